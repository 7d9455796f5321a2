// Drawing the library page in the "LibView" viewport and the item held by a drag.
#include "view/library/LibraryPage.h"

#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "glview/idGL.h"
#include "model/files/FileHost.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

// Texture t runs only from 0 to 0.95, so the top 5 percent of each picture is not shown. The
// corners go top-left, bottom-left, bottom-right, top-right.
void TexturedItemQuad(double x0, double x1, double y0, double y1)
{
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0.95), glVertex2d(x0, y1);
    glTexCoord2d(0, 0), glVertex2d(x0, y0);
    glTexCoord2d(1, 0), glVertex2d(x1, y0);
    glTexCoord2d(1, 0.95), glVertex2d(x1, y1);
    glEnd();
}

// Every kind 3 item shares the KIVO model texture. Other items use their own id, which may be 0
// (no picture) or -1 (queued).
int ItemTexture(const STLIBITEM *item)
{
    return item->kind == 3 ? g_kivoModelTextureId : item->textureId;
}

} // namespace

// Slider top minus scroll value minus slider bottom; for example, top 700, bottom 100 and scroll
// 50 give 550, the amount every item's y is shifted by.
double LibraryScrollOffset()
{
    return double(g_mdlSlider.m_top) - g_libScrollValue - g_mdlSlider.m_bottom;
}

void C_VIEW::DrawLibraryPass()
{
    qzViewport *vp = g_mainGLWidget ? g_mainGLWidget->FindViewport("LibView") : nullptr;
    const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
    // Nothing is drawn without the viewport, the panel item, or a 3-D view of positive size.
    if (!vp || !lib || !m_vp3D || m_vp3D->m_width <= 0 || m_vp3D->m_height <= 0)
        return;
    const double W = m_vp3D->m_width, H = m_vp3D->m_height;
    const S_SLIDER &s = g_mdlSlider;
    // LibView runs from 5 pixels inside the panel's left edge to 10 pixels short of the slider,
    // spans the slider's height, and is set as percentages of the 3-D view.
    g_mainGLWidget->SetViewportRect("LibView", (lib->area[0] + 5) / W * 100, s.m_bottom / H * 100,
                                    (s.m_left - lib->area[0] - 5 - 10) / W * 100,
                                    (s.m_top - s.m_bottom) / H * 100);
    vp->SetGLViewport();
    vp->m_mode = 2;
    vp->m_near = 1;
    vp->m_far = 1100000;
    vp->Apply(1.0);
    vp->m_active = 1;
    glEnable(GL_TEXTURE_2D);
    // DrawLibraryPage ignores this argument and reads the scroll through LibraryScrollOffset.
    DrawLibraryPage(g_libScrollValue);
}

void C_VIEW::DrawLibraryPage(double)
{
    STLIBPAGE *page = FindLibraryPage(g_currentLibraryId, -1);
    if (!LibraryPageShown(page))
        return;
    // Every item is tinted by the panel's alpha, so the page fades with the panel.
    glColor4d(1, 1, 1, g_libPanelAlpha);
    PushFlatTextureState(GL_MODULATE);
    const double offset = LibraryScrollOffset();
    // The whole-pixel offset is also kept in g_adjOffsetY.
    g_adjOffsetY = int(offset);
    for (const STLIBITEM *item : page->items) {
        const int tex = ItemTexture(item);
        // A non-positive id (no picture or still queued) draws the quad untextured in the tint
        // colour.
        if (tex <= 0)
            glDisable(GL_TEXTURE_2D);
        else
            glEnable(GL_TEXTURE_2D), glBindTexture(GL_TEXTURE_2D, GLuint(tex));
        TexturedItemQuad(item->rect[0], item->rect[1], offset + item->rect[2], offset + item->rect[3]);
    }
    glPopAttrib();
    // The loop bound textures directly, so the bound-texture cache is reset to "unknown".
    g_boundTexture = -1;
    // Restores the 3-D viewport for the drawing that follows.
    if (m_vp3D)
        m_vp3D->SetGLViewport();
}

void C_VIEW::DrawLibraryDrag()
{
    const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
    if (!g_pCtrl || !lib)
        return;
    // The pointer now: once it has left the panel the held item is the placing job's.
    const int x = g_pCtrl->m_mouseX, yGL = g_pCtrl->ViewHeight() - g_pCtrl->m_mouseY;
    // Once the pointer leaves the panel, g_libDragInPanel is cleared; nothing here sets it again,
    // so the held item stops being drawn.
    if (!(x >= lib->area[0] && x <= lib->area[1] && yGL >= lib->area[2] && yGL <= lib->area[3])) {
        g_libDragInPanel = 0;
        return;
    }
    const STLIBITEM *item = g_libItemDragged;
    if (!g_libDragInPanel || !item)
        return;
    // The target lies 30 pixels in from the panel's top-right corner. The held item shrinks as
    // size = half × dist / 50. Example: half 40 and dist 25 give 20. A dist of 12.5 or less clamps
    // size to 10 and arms removal. A dist of 50 or more clamps it to 40 and disarms removal. In
    // between, the armed flag is left as it was.
    const double tx = (lib->area[1] - 10) - 20, ty = (lib->area[3] - 10) - 20;
    const double dist = std::hypot(x - tx, yGL - ty);
    const double half = (item->rect[1] - item->rect[0]) / 2;
    double size = half * dist / 50;
    if (size >= half) {
        size = half;
        g_libRemoveArmed = 0;
    } else if (size <= half * 0.25) {
        size = half * 0.25;
        g_libRemoveArmed = 1;
    }
    // A zero-width item returns before drawing, so size / half below never divides by zero.
    if (half <= 0)
        return;
    PushFlatTextureState(GL_MODULATE);
    const int tex = ItemTexture(item);
    if (tex > 0)
        glBindTexture(GL_TEXTURE_2D, GLuint(tex));
    else
        glDisable(GL_TEXTURE_2D);
    // Alpha follows size / half, from 0.25 at the target up to 1 far away from it.
    glColor4d(1, 1, 1, size / half);
    TexturedItemQuad(x - size, x + size, yGL - size, yGL + size);
    glPopAttrib();
    g_boundTexture = -1;
}
