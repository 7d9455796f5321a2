// The renderer's side of the GL menus: reading Kivo.cfg into the view's texture queue, the
// layout in the "3DView" viewport's pixels, binding item textures as they load, and the
// resize layout of the tool bar, toolbox and sliders.

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewHost.h"
#include "view/menu/MenuFile.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuLayout.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <QDebug>

namespace {
double ViewW(const C_VIEW *v)
{
    return v->m_vp3D ? v->m_vp3D->m_width : 0;
}
double ViewH(const C_VIEW *v)
{
    return v->m_vp3D ? v->m_vp3D->m_height : 0;
}
} // namespace

bool C_VIEW::LoadMenuFile(const QString &path)
{
    MenuFileSink sink;
    sink.queueTexture = [this](int32_t *slot, const QString &name, const QString &file, uint32_t key) {
        QueueTextureLoad(slot, name, file, key, nullptr, -1, -1);
    };
    sink.findTexture = [](const QString &name) -> STTEXTURE * {
        return g_mainGLWidget ? g_mainGLWidget->FindTexture(name.toLocal8Bit().constData()) : nullptr;
    };
    QString error;
    const bool ok = ReadMenuFilePath(path, sink, &error);
    if (!ok) {
        qWarning().noquote() << "Kivo.cfg:" << error;
    }
    return ok;
}

void BindMenuTextures(C_VIEW *view, const QString &loaded)
{
    if (loaded == g_lastMenuTextureName) {
        view->LayoutAllMenuItems();
    }
    if (!g_mainGLWidget) {
        return;
    }
    const QByteArray key = loaded.toLocal8Bit();
    for (STMENUITEM *item : g_menuItems) {
        // Later state pictures arrive after the first: bind each as it loads.
        for (int s = 1; s < 4; ++s) {
            if (item->textureNames[s] == loaded) {
                item->textures[s] = g_mainGLWidget->FindTexture(key.constData());
            }
        }
        if (item->textureNames[0] != loaded) {
            continue;
        }
        const int state = item->state >= 0 && item->state < 4 ? item->state : 0;
        const QByteArray name = item->textureNames[state].toLocal8Bit();
        if (STTEXTURE *t = g_mainGLWidget->FindTexture(name.constData())) {
            item->textures[state] = t;
            view->SizeMenuItem(item);
            item->textured = 1;
        }
    }
}

bool C_VIEW::SizeMenuItem(STMENUITEM *item)
{
    return SizeMenuItemIn(item, ViewW(this), ViewH(this));
}

void C_VIEW::LayoutMenuItem(STMENUITEM *item)
{
    LayoutMenuItemIn(item, ViewW(this), ViewH(this));
}

void C_VIEW::LayoutMenuSubItem(int index, STMENUITEM *item)
{
    LayoutMenuSubItemIn(index, item, ViewW(this), ViewH(this));
}

void C_VIEW::LayoutAllMenuItems()
{
    LayoutAllMenuItemsIn(ViewW(this), ViewH(this));
}

void C_VIEW::LayoutMenuItemWithChildren(STMENUITEM *item)
{
    LayoutMenuItem(item);
    for (STMENUITEM *child : g_menuItems) {
        if (child->parent == item) {
            LayoutMenuItem(child);
        }
    }
}

void C_VIEW::LayoutSliders()
{
    STMENUITEM *bar = FindMenuItem(MENU_TOOLBAR_REPEAT);
    const int W = int(ViewW(this));
    // The level stays: the view resizes whenever the status bar hides or shows (the screen
    // saver), and the knob must come back where start-up or the user left it.
    g_legoSlider.Layout(W - 1 - 30, W - 1, 1, bar ? int(bar->area[2] - 1) : int(ViewH(this)) - 1);
    g_legoSlider.SetLevel(g_legoLevel);
    LayoutLibrarySlider();
}

void C_VIEW::OnResize()
{
    // The texts drawn in the view are spaced for the side panel's text font.
    if (const int points = GetViewHost()->JobPanelFontPointSize(); points > 0) {
        g_glyphSpacing = points;
    }
    STMENUITEM *bar = FindMenuItem(MENU_TOOLBAR_REPEAT);
    if (!bar) {
        return;
    }
    SizeMenuItem(bar);
    LayoutAllMenuItems();
    STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
    if (box) {
        if (box->area[0] == box->area[1]) {
            return;
        }
        // Keep the toolbox inside the view and under the tool bar.
        if (bar->area[0] + 5 > box->area[0]) {
            box->hOffset = -(bar->area[1] - bar->area[0] - 5);
        } else if (box->area[1] > bar->area[1] - 5) {
            box->hOffset = -(box->width + 5 + 30);
        }
        if (box->area[2] < 5) {
            box->vOffset = bar->area[2] - box->height - 5;
        } else if (box->area[3] > bar->area[2] - 5) {
            box->vOffset = 5;
        }
        LayoutMenuItemWithChildren(box);
        ViewHost *host = GetViewHost();
        if (host->JobPanelsVisible()) {
            host->ShowJobPanels(true, int(box->x + 7), int(box->y + 2 + 70), -1);
        }
    }
    LayoutSliders();
}
