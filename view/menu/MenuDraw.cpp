// Drawing of the GL menu items: each item a textured quad in the 2DView's pixel camera, a
// few with special looks (the toolbox folded to its icon, the blended colour menu and
// library background, STRETCH items drawn in three bands), then its render manager.

#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/library/LibraryPage.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzResource.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

namespace {

// The area is left, right, bottom, top. Each item's u/v bounds select its part of the bound
// texture.
void Quad(const STMENUITEM *it)
{
    const double l = it->area[0], r = it->area[1], b = it->area[2], t = it->area[3];
    glBegin(GL_POLYGON);
    glTexCoord2d(it->uLeft, it->vTop), glVertex2d(l, t);
    glTexCoord2d(it->uLeft, it->vBottom), glVertex2d(l, b);
    glTexCoord2d(it->uRight, it->vBottom), glVertex2d(r, b);
    glTexCoord2d(it->uRight, it->vTop), glVertex2d(r, t);
    glEnd();
}

// Top and bottom tenths keep the texture's ends at the item's scale; the middle stretches.
void StretchBands(const STMENUITEM *it, double P)
{
    // The bands run vertically from T down to 0, not over area[2..3]. Example: P=600, y=100 and
    // height*scale=1000 give T=500 and t=0.05, so the top 50 px show v 1..0.95. With zero height
    // or scale t is 0, and the end bands sample only the texture's edge rows.
    const double T = P - it->y;
    const double denom = it->height * it->scale;
    const double t = denom != 0 ? 0.1 * T / denom : 0;
    const double bands[3][4] = {{T, 1, 0.9 * T, 1 - t}, {0.9 * T, 1 - t, 0.1 * T, t}, {0.1 * T, t, 0, 0}};
    for (const auto &band : bands) {
        glBegin(GL_POLYGON);
        glTexCoord2d(it->uLeft, band[1]), glVertex2d(it->area[0], band[0]);
        glTexCoord2d(it->uLeft, band[3]), glVertex2d(it->area[0], band[2]);
        glTexCoord2d(it->uRight, band[3]), glVertex2d(it->area[1], band[2]);
        glTexCoord2d(it->uRight, band[1]), glVertex2d(it->area[1], band[0]);
        glEnd();
    }
}

// A texture on the rectangle w x h whose top-left corner is (x0, top), GL window pixels.
void TexturedRect(GLuint texture, int x0, int top, int w, int h)
{
    // Binds the texture itself, but the caller must have GL_TEXTURE_2D enabled. v=1 is the
    // rectangle's top.
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 1), glVertex2i(x0, top);
    glTexCoord2d(0, 0), glVertex2i(x0, top - h);
    glTexCoord2d(1, 0), glVertex2i(x0 + w, top - h);
    glTexCoord2d(1, 1), glVertex2i(x0 + w, top);
    glEnd();
}

// A state outside 0..3 counts as 0. Slots point into the shared texture id table, so ids loaded
// later are seen. -1 means there is nothing to draw.
int32_t StateTextureId(const STMENUITEM *item)
{
    const int s = item->state >= 0 && item->state < 4 ? item->state : 0;
    return item->textureIdSlots[s] ? *item->textureIdSlots[s] : -1;
}

} // namespace

// Expects the caller to have set g_boundTexture to the item's state texture. Home is skipped while
// a picture is shown, children of hidden parents are skipped, and the toolbox is skipped while
// hidden.
void C_VIEW::DrawMenuItem(STMENUITEM *item)
{
    if (!item) {
        return;
    }
    if ((item->id == MENU_HOME && m_pictureShown > 0) || (item->parent && !item->parent->visible) ||
        (item->id == MENU_MODELING_JOB && g_toolboxHidden == 1)) {
        return;
    }
    // With no current job the Move button is drawn pressed.
    if (item->id == MENU_MOVE && g_pCtrl && g_pCtrl->m_currentJob == 0) {
        item->state = 1;
    }
    // GL_MODULATE lets glColor tint the texture and set the panel alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, GLuint(g_boundTexture));
    // P is the 3D viewport height, or 0 without that viewport.
    const double P = m_vp3D ? m_vp3D->m_height : 0;
    // widthMode 2 is STRETCH across, drawn as one quad. A REPEAT or STRETCH height is drawn in the
    // three bands.
    if (item->widthMode == 2) {
        Quad(item);
    } else if (item->heightMode == 2 || item->heightMode == 1) {
        if (item->id == MENU_GROUPTREE_BKGND) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4d(1, 1, 1, g_libPanelAlpha);
        }
        StretchBands(item, P);
    } else if (item->id == MENU_MODEL_COLOR) {
        glEnable(GL_TEXTURE_2D);
        g_boundTexture = StateTextureId(item);
        glBindTexture(GL_TEXTURE_2D, GLuint(g_boundTexture));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        Quad(item);
        glEnable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_TEXTURE_2D);
        // A disabled item is darkened by the tint through GL_MODULATE.
        if (item->disabled) {
            glColor3ub(64, 128, 128);
        }
        glBindTexture(GL_TEXTURE_2D, GLuint(g_boundTexture));
        Quad(item);
    }
    if (item->id == MENU_GROUPTREE_BKGND) {
        glColor3ub(255, 255, 255);
    }
    // The render manager draws the item's own contents on top, called with 1.
    if (item->renderManager) {
        item->renderManager(item, 1);
    }
    // Back to white, so the next item is not tinted.
    glColor3ub(255, 255, 255);
}

// Draws each visible, sized item with a state texture, in table order. The colour menu waits for
// DrawColorMenu, and MENU_MINE is never drawn here.
void C_VIEW::DrawMenuItems()
{
    BeginOverlay();
    glEnable(GL_TEXTURE_2D);
    for (STMENUITEM *item : g_menuItems) {
        const int32_t id = StateTextureId(item);
        if (id == -1 || !item->visible || item->id == MENU_MODEL_COLOR || item->id == MENU_MINE) {
            continue;
        }
        if (item->sized) {
            // DrawMenuItem binds g_boundTexture, so it is set per item first.
            g_boundTexture = id;
            glColor3ub(255, 255, 255);
            DrawMenuItem(item);
        }
    }
    EndOverlay();
}

// Drawn after the MiniView pass so it lies above the other menu items, with the same checks as
// DrawMenuItems.
void C_VIEW::DrawColorMenu()
{
    STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR);
    if (!colour || !colour->visible || !colour->sized || StateTextureId(colour) == -1) {
        return;
    }
    // The MiniView pass ran last: back to the 2DView's viewport and pixel camera.
    if (m_vp2D) {
        m_vp2D->SetGLViewport();
        m_vp2D->m_mode = 2;
        m_vp2D->Apply(1.0);
    }
    BeginOverlay();
    // Depth testing is off for this quad; DrawMenuItem turns it back on afterwards.
    glDisable(GL_DEPTH_TEST);
    glColor3ub(255, 255, 255);
    DrawMenuItem(colour);
    EndOverlay();
}

// Render manager for items that draw nothing beyond their quad.
void RenderNothing(STMENUITEM *, int) {}

// Draws the library tabs and icons only while m_libPanelMode is zero.
void RenderGroupTree(STMENUITEM *item, int)
{
    if (g_pView && !g_pView->m_libPanelMode) {
        g_pView->DrawLibraryTabs(item);
    }
}

void RenderModelingJob(STMENUITEM *item, int)
{
    if (g_pView) {
        g_pView->DrawToolboxState(item);
    }
}

void RenderColorModel(STMENUITEM *item, int)
{
    if (g_pView) {
        g_pView->DrawColorModelGrid(item);
    }
}

// Runs only from start stage 4 on. Tabs appear while the panel is hovered and the colour menu is
// hidden, and only for pages that hold items; state 1 marks the current library.
void C_VIEW::DrawLibraryTabs(STMENUITEM *item)
{
    if (g_startStage < 4) {
        return;
    }
    STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR);
    const bool show = item->hovered && !(colour && colour->visible);
    // The LEGO tab stands for the first LEGO page there is, and only in LEGO mode.
    const STLIBPAGE *lego = FindLibraryPage(32, 0);
    lego = lego ? lego : FindLibraryPage(32, 1);
    lego = lego ? lego : FindLibraryPage(32, 2);
    const struct {
        int32_t id;
        int libraryId;
        const STLIBPAGE *page;
    } tabs[] = {{MENU_MY_LIB, 16, FindLibraryPage(16, -1)},
                {MENU_LEGO_LIB, 32, g_legoMode ? lego : nullptr},
                {MENU_KIVO_LIB, 64, FindLibraryPage(64, -1)}};
    for (const auto &t : tabs) {
        if (STMENUITEM *tab = FindMenuItem(t.id)) {
            tab->visible = show && t.page && !t.page->items.isEmpty();
            tab->state = g_currentLibraryId == t.libraryId ? 1 : 0;
        }
    }
    const STTEXTURE *add = FindLoadedTexture("Group_Add");
    const STTEXTURE *del = FindLoadedTexture("Group_Del");
    BeginOverlay();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // Black at the panel's alpha, through GL_MODULATE, tints the add and delete icons. These are
    // 40 px squares placed 10 px in from the top corners.
    glColor4d(0, 0, 0, g_libPanelAlpha);
    const int top = int(item->area[3] - 10);
    if (add) {
        TexturedRect(add->glId, int(item->area[0] + 10), top, 40, 40);
    }
    if (del) {
        TexturedRect(del->glId, int(item->area[1] - 10) - 40, top, 40, 40);
    }
    // TexturedRect changed the binding, so it is marked unknown.
    g_boundTexture = -1;
    EndOverlay();
}

namespace {

// Whether the palette belongs on screen in the job: colours matter only while something is
// placed, painted, pasted or picked, or a fill is dragged in Repeat, and only once some group
// holds a block.
bool PaletteWantedInJob(const C_CTRL &c)
{
    // A pan or orbit in the middle of a job keeps that job's palette.
    const int job = (c.m_currentJob == 1 || c.m_currentJob == 22) ? c.m_prevJob : c.m_currentJob;
    // A job or model not listed below hides the palette; job 3 needs a default model other than 0.
    const bool cubes = g_pData && g_pData->HasAnyCubes();
    if ((job == 3 && c.m_currentDefaultModel != 0) || job == 11 || job == 24 || job == 25) {
        return cubes;
    }
    if (job == 4) {
        return c.m_selectedGroupID < 0 && cubes;
    }
    return false;
}

} // namespace

// lastDrawn is the tool handled last and starts at 1. Panels and button states are redone only
// when the tool changes, or on every frame while placing. Palette visibility and position are
// updated on every call.
void C_VIEW::DrawToolboxState(STMENUITEM *item)
{
    static int lastDrawn = 1;
    C_CTRL *c = g_pCtrl;
    if (!c) {
        return;
    }
    ViewHost *host = GetViewHost();
    const int model = c->m_currentDefaultModel;
    const int job = c->m_currentJob;
    const bool placing = (job == 3 && ((model >= 1 && model <= 9) || model == 11 || model == 12)) ||
                         (job == 22 && c->m_prevJob == 3);
    // A hidden palette keeps no keyboard focus in its colour edits.
    if (!placing && (job == 4 || job == 11 || job == 24 || model == 10) && !host->PaletteVisible()) {
        host->ClearPaletteEditFocus();
    }
    host->ShowPalette(PaletteWantedInJob(*c));
    const int tool = m_idCurrModelingJob;
    if (tool != lastDrawn || placing) {
        // Indexed by tool 0..11. kStates gives the toolbox item's state and kLayouts the panel
        // layout, where -1 passes no item to ShowJobPanels.
        static const int kStates[12] = {0, 2, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0};
        static const int kLayouts[12] = {2, -1, 4, 2, 5, 3, -1, -1, -1, -1, -1, -1};
        if (tool >= 0 && tool < 12) {
            item->state = kStates[tool];
            int layout = kLayouts[tool];
            // Tool 0 with default model 10 uses layout 0 instead of 2.
            if (tool == 0 && model == 10) {
                layout = 0;
            }
            ShowJobPanels(layout >= 0 ? item : nullptr, layout);
        }
        // Paint and Repeat (and placing) take colours from the whole palette; whether it is
        // shown stays the job's rule above.
        if (tool == 10 || tool == 3 || placing) {
            if (!host->PaletteVisible()) {
                host->ClearPaletteEditFocus();
            }
            host->SetPaletteFullView();
        }
        auto hasPressed = [](STMENUITEM *b) {
            return b && b->textureIdSlots[1] && *b->textureIdSlots[1] != -1;
        };
        STMENUITEM *now = tool >= 0 && tool < 12 ? FindMenuItem(g_toolboxButtonIds[tool]) : nullptr;
        STMENUITEM *before =
            lastDrawn >= 0 && lastDrawn < 12 ? FindMenuItem(g_toolboxButtonIds[lastDrawn]) : nullptr;
        // Only buttons that have a pressed texture in slot 1 change state. The previous tool's
        // button is released unless it is also the current one.
        if (hasPressed(before) && before != now) {
            before->state = 0;
        }
        if (hasPressed(now)) {
            now->state = 1;
        }
        lastDrawn = tool;
    }
    PlacePaletteUnderToolbox(item);
    // The 18x16 click image sits 231 px from the toolbox's left and 4 px below its top.
    if (g_minimiseHovered && g_toolboxMiniClickTextureId > 0) {
        const int x0 = int(item->area[0] + 231), top = int(item->area[3] - 4);
        glEnable(GL_TEXTURE_2D);
        TexturedRect(GLuint(g_toolboxMiniClickTextureId), x0, top, 18, 16);
        g_boundTexture = -1;
    }
}

void C_VIEW::DrawColorModelGrid(STMENUITEM *item)
{
    // The ids are looked up once and cached, starting only after "Pen_Model" is loaded. The lookup
    // is repeated on each call until "Text_Model" is present too.
    static int32_t ids[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    static bool looked = false;
    if (!g_mainGLWidget) {
        return;
    }
    static const char *const kNames[10] = {"Cube_Model",    "Block_Model", "Sphere_Model", "Cylinder_Model",
                                           "Pyramid_Model", "Cone_Model",  "Torus_Model",  "Line_Model",
                                           "Pen_Model",     "Text_Model"};
    // GetTextureId gives ~0u for a name it does not know.
    auto present = [](const char *name) { return g_mainGLWidget->GetTextureId(name) != ~0u; };
    if (!looked) {
        if (!present("Pen_Model")) {
            return;
        }
        for (int i = 0; i < 10; ++i) {
            ids[i] = present(kNames[i]) ? int32_t(g_mainGLWidget->GetTextureId(kNames[i])) : -1;
        }
        looked = present("Text_Model");
        if (!looked) {
            return;
        }
    }
    const int kind = g_pCtrl ? g_pCtrl->m_currentDefaultModel : 0;
    // Only default models 0..9 have a shape texture; any other model draws no grid.
    if (kind < 0 || kind > 9 || ids[kind] < 0) {
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GLuint(ids[kind]));
    // The grid is laid out on a 152x208 plan scaled to the item, with 40x42 cells at a 48x50 pitch
    // inset by 8. Example: an item 304 wide gives a=2, so column 2 starts 8+192 px in and is 80 px
    // wide.
    const double a = (item->area[1] - item->area[0]) / 152.0;
    const double b = (item->area[3] - item->area[2]) / 208.0;
    // 4 rows of 3 cells, each cell tinted by its entry in g_modelColorTable.
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 3; ++col) {
            const uint8_t *rgb = g_modelColorTable[3 * r + col];
            glColor3ub(rgb[0], rgb[1], rgb[2]);
            const double left = item->area[0] + 8 + 48 * col * a, right = left + 40 * a;
            const double top = item->area[3] - 8 - 50 * r * b, bottom = top - 42 * b;
            glBegin(GL_QUADS);
            // The coordinates stay just inside the texture's edges.
            glTexCoord2d(0.01, 0.99), glVertex2d(left, top);
            glTexCoord2d(0.01, 0.01), glVertex2d(left, bottom);
            glTexCoord2d(0.99, 0.01), glVertex2d(right, bottom);
            glTexCoord2d(0.99, 0.99), glVertex2d(right, top);
            glEnd();
        }
    }
    g_boundTexture = -1;
}
