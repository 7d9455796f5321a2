// C_CTRL::HandleMenuEvent: whether a hover, left press, drag or release belongs to a GL menu
// item (tool bar, mode strip, toolbox, sub-menus, model menus, library panel), and what it
// does there. y arrives as a widget y and is turned upward (yGL) for the item rectangles.

#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "view/library/LibraryPage.h"

#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuLayout.h"
#include "view/menu/MenuTables.h"

// Decides whether a hover (0), press (1), drag (2) or release (3) belongs to a GL menu item,
// trying handlers in a fixed order: a toolbox drag in progress, the LEGO layer slider, the colour
// menu, the library scroll bar, the toolbox or its minimised rectangle, and the logo's cube and
// LEGO switches. Away from the tool bar it then tries the library panel, the open and save
// sub-menus and the model menus; over the tool bar it tries the bar buttons. An answer of 1 keeps
// the event and 0 lets it reach the scene, while the helpers' -1 means "keep looking". The globals
// g_toolboxDragItem, g_toolboxAutoHide and g_toolboxHidden carry toolbox state between events, so
// a press on the title strip must come before the drag and release that ToolboxDrag handles.
void HideToolboxForMinimise();

namespace {

// The tool bar's buttons in firing order (the about item of older menus is not built).
const int32_t kBarButtons[] = {MENU_ESC,  MENU_OPEN, MENU_SAVE,    MENU_UNDO,
                               MENU_REDO, MENU_LIB,  MENU_SETTING, MENU_HOME};

bool Over(int32_t id, int x, int yGL)
{
    return PointInMenuArea(FindMenuItem(id), x, yGL);
}

// An item has a hover look only when its third texture slot is set; without one its state stays 0
// even under the pointer.
bool HasHover(const STMENUITEM *item)
{
    return item->textureIdSlots[2] != nullptr;
}

// Runs on every hover and sets state 2 on the hovered bar buttons and zoom steps and 0 on all the
// others, so a look never outlasts the pointer.
void HoverLooks(int x, int yGL)
{
    for (int32_t id : kBarButtons) {
        if (STMENUITEM *item = FindMenuItem(id)) {
            item->state = PointInMenuArea(item, x, yGL) && HasHover(item) ? 2 : 0;
        }
    }
    for (int j = 0; j < 5; ++j) {
        if (STMENUITEM *item = FindMenuItem(MENU_ZOOM_1_3 + j)) {
            item->state = PointInMenuArea(item, x, yGL) && HasHover(item) ? 2 : 0;
        }
    }
}

// The title strip and the minimise corner of the toolbox, in pixels from its edges.
constexpr double kTitleHeight = 21.45, kCornerWidth = 28.45;

// The corner is the toolbox's top-right area: within 21.45 pixels of the top edge and 28.45 pixels
// of the right edge, with y measured upward.
bool InMinimiseCorner(const STMENUITEM *box, int x, int yGL)
{
    return yGL > box->area[3] - kTitleHeight && x > box->area[1] - kCornerWidth;
}

// Selection mode of a point in toolbox units: 1 Click, 2 Drag, 3 Layer, 4 Color, 0 none.
int SelectionZone(int u, int v)
{
    // The columns split at u 160 (left up to 159, right 161 to 307), and the rows are v 171 and up
    // for Click/Drag and v 71 to 169 for Layer/Color. u 160, v 170 and v below 71 give 0; for
    // example, u 200 and v 100 give 4 (Color).
    const bool leftCol = u <= 159, rightCol = u >= 161 && u <= 307;
    if (v >= 171) {
        return leftCol ? 1 : rightCol ? 2 : 0;
    }
    if (v >= 71 && v <= 169) {
        return leftCol ? 3 : rightCol ? 4 : 0;
    }
    return 0;
}

} // namespace

// Gives outside callers direct access to SelectionZone.
int SelectionZoneForTest(int u, int v)
{
    return SelectionZone(u, v);
}

namespace {

// Moves the toolbox by the drag delta from the offsets saved at press, clamped against the tool
// bar. On release it ends the drag and toggles minimise mode when the release lands in the corner.
// It always answers 1.
int ToolboxDrag(C_CTRL &c, int event, int x, int yGL)
{
    STMENUITEM *box = g_toolboxDragItem;
    STMENUITEM *bar = FindMenuItem(MENU_TOOLBAR_REPEAT);
    if (event == 2 && bar) {
        g_toolboxAutoHide = 0;
        double h = g_toolboxDragOffsets[0] + c.m_dragDeltaX;
        // h is kept between area[0] - area[1] + 5 and -width - 35; for example, a bar from 0 to
        // 1000 and a box width of 300 allow h from -995 to -335.
        if (int(bar->area[1]) + h < int(bar->area[0]) + 5) {
            h = int(bar->area[0]) - int(bar->area[1]) + 5;
        } else if (h > -int(box->width) - 35) {
            h = -int(box->width) - 35;
        }
        // v is kept between 5 and B - 5, where B is the bar's bottom minus the box height; for
        // example, area[2] 800 and height 400 give B 400, so v runs from 5 to 395.
        double v = g_toolboxDragOffsets[1] + c.m_dragDeltaY;
        if (v <= 4) {
            v = 5;
        } else {
            const int B = int(bar->area[2]) - int(box->height);
            if (!(B - v > 4)) {
                v = B - 5;
            }
        }
        box->hOffset = h, box->vOffset = v;
        // The toolbox is laid out again, and then any visible job panels follow it at an offset of
        // 7 and 72.
        if (g_pView) {
            g_pView->LayoutMenuItemWithChildren(box);
        }
        ViewHost *host = GetViewHost();
        if (host->JobPanelsVisible()) {
            host->ShowJobPanels(true, int(box->x + 7), int(box->y + 72), -1);
        }
        // The Repeat and Paint tools keep their palette under the toolbox.
        if (g_pView && (g_pView->m_idCurrModelingJob == 3 || g_pView->m_idCurrModelingJob == 10)) {
            PlacePaletteUnderToolbox(box);
        }
    } else if (event == 3) {
        g_toolboxDragItem = nullptr;
        // A shown palette sits under the toolbox: the toolbox stays while it is there.
        if (c.HitTestMenuItem(MENU_MODELING_JOB, x, yGL) && InMinimiseCorner(box, x, yGL) &&
            !GetViewHost()->PaletteVisible()) {
            // The first corner release turns minimise mode on and hides the toolbox at once; the
            // next one turns it off and shows the toolbox again.
            if (!g_toolboxAutoHide) {
                g_toolboxAutoHide = 1;
                HideToolboxForMinimise();
            } else {
                g_toolboxAutoHide = 0;
                g_toolboxHidden = 0;
                box->visible = 1;
            }
        }
    }
    return 1;
}

// The pointer over the shown toolbox: buttons, title drag, selection modes, zoom steps.
int ToolboxEvent(C_CTRL &c, STMENUITEM *box, int event, int x, int yGL)
{
    const int job = c.m_currentJob;
    const double s = box->scale > 0 ? box->scale : 1;
    // u and v are the pointer in toolbox units, measured from the left and bottom edges and
    // divided by the scale (1 when unset); for example, scale 2, x 300 and area[0] 100 give u 100.
    // v is taken from m_mouseY, not from the passed y.
    const int u = int((x - box->area[0]) / s);
    const int v = int((c.ViewHeight() - c.m_mouseY - box->area[2]) / s);
    // On hover, the selection jobs show the mode's word for the zone under the pointer, and the
    // minimise corner flag is updated.
    if (event == 0) {
        if (job == 9 || job == 10 || job == 11 || job == 12 || job == 15) {
            static const char *const kWords[] = {"", "Click", "Drag", "Layer", "Color"};
            const int zone = SelectionZone(u, v);
            if (zone > 0) {
                SetHoverHint(QString::fromLatin1(kWords[zone]), box, x, yGL);
            }
        }
        g_minimiseHovered = InMinimiseCorner(box, x, yGL) ? 1 : 0;
    }
    // A press on the title strip, inset by 1.95 on the left and 7.8 on the right, starts a drag
    // and saves the current offsets as its base.
    if (event == 1 && x > box->area[0] + 1.95 && x < box->area[1] - 7.8 &&
        yGL > box->area[3] - kTitleHeight && yGL < box->area[3] - 1.95) {
        g_toolboxDragItem = box;
        g_toolboxDragOffsets[0] = box->hOffset;
        g_toolboxDragOffsets[1] = box->vOffset;
        return 1;
    }
    // The first toolbox button under the pointer takes the event.
    for (int32_t id : g_toolboxButtonIds) {
        if (STMENUITEM *b = c.HitTestMenuItem(id, x, yGL)) {
            c.FireMenuItem(b, x, yGL, event);
            return 1;
        }
    }
    // In job 5 only the zoom steps respond, selection zones are never reached, and the event is
    // kept either way.
    if (job == 5) {
        for (int j = 0; j < 5; ++j) {
            if (STMENUITEM *z = c.HitTestMenuItem(MENU_ZOOM_1_3 + j, x, yGL)) {
                c.FireMenuItem(z, x, yGL, event);
                break;
            }
        }
        return 1;
    }
    // Only a release changes the mode, and only to a different nonzero zone. The job's handler
    // runs before m_selectMode is updated, so it sees both the old and the new mode.
    if (event == 3) {
        const int mode = SelectionZone(u, v);
        if (mode > 0 && mode != c.m_selectMode) {
            // The selection jobs commit or drop what the old mode selected.
            const int old = c.m_selectMode;
            switch (c.m_currentJob) {
            case 9:
                c.OnSelectModeChangedGroupJob(old, mode);
                break;
            case 10:
                c.OnSelectModeChangedUngroupJob(old, mode);
                break;
            case 11:
                c.OnSelectModeChangedPaintJob(old, mode);
                break;
            case 12:
                c.OnSelectModeChangedDeleteJob(old, mode);
                break;
            case 15:
                c.OnSelectModeChangedCopyJob(old, mode);
                break;
            default:
                break;
            }
            c.m_selectMode = mode;
        }
    }
    return 1;
}

// A visible sub-menu under the pointer takes the event (a hover lights its entry).
int SubMenuEvent(C_CTRL &c, int32_t menuId, int32_t firstHighlight, int event, int x, int yGL, bool *taken)
{
    STMENUITEM *menu = FindMenuItem(menuId);
    *taken = false;
    if (!menu || !menu->visible) {
        return 0;
    }
    // A hover is tested at the menu's horizontal centre, so any height along the menu lights the
    // entry there; entry IDs are hit-tested one after another starting from firstHighlight.
    const int hx = event == 0 ? int((menu->area[0] + menu->area[1]) / 2) : x;
    if (PointInMenuArea(menu, hx, yGL)) {
        if (event == 0) {
            for (int i = 0; i < menu->subItems.size(); ++i) {
                c.HitTestMenuItem(firstHighlight + i, hx, yGL);
            }
        }
        c.FireMenuItem(menu, hx, yGL, event);
        *taken = true;
        return 1;
    }
    // A release outside closes the menu and clears m_openSubMenu if it pointed at this menu.
    if (event == 3) {
        menu->visible = 0;
        if (c.m_openSubMenu == menu) {
            c.m_openSubMenu = nullptr;
        }
    }
    return 0;
}

// Answers -1 unless the solid menu and the view exist and the pointer is over the line-art area
// but not over a visible colour menu; otherwise it answers 1.
int ModelMenuEvent(C_CTRL &c, int event, int x, int yGL)
{
    STMENUITEM *solid = FindMenuItem(MENU_MODEL_SOLID);
    STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR);
    const bool overColour = colour && colour->visible && PointInMenuArea(colour, x, yGL);
    if (!solid || !g_pView || overColour || !Over(MENU_MODEL_LINEART, x, yGL)) {
        return -1;
    }
    const int model = c.m_currentDefaultModel;
    auto boxUnder = [&](int *index) -> STMENUSUBITEM * {
        for (int i = 0; i < solid->subItems.size(); ++i) {
            if (PointInSubQuad(solid->subItems[i], x, yGL)) {
                *index = i;
                return solid->subItems[i];
            }
        }
        return nullptr;
    };
    int index = -1;
    // For models 1 and 9, a release on a box with a release handler lays that box out and runs it;
    // a release anywhere else cancels the pending creation, hides the menu and returns to job 0.
    // For the other models the solid menu is hidden and shown again only while the pointer is over
    // a box.
    if (model == 1 || model == 9) {
        if (event == 3) {
            STMENUSUBITEM *box = boxUnder(&index);
            if (box && box->release && box->handler) {
                g_pView->LayoutMenuSubItem(index, solid);
                box->handler(box, x - 10, yGL + 10, box->eventId, 3);
            } else {
                c.CancelPendingCreation();
                solid->visible = 0;
                c.SetCurrentJob(0);
            }
            return 1;
        }
    } else {
        solid->visible = 0;
    }
    STMENUSUBITEM *box = boxUnder(&index);
    if (box) {
        solid->visible = 1;
        if (event == 3 && box->release && box->handler) {
            box->handler(box, x - 10, yGL + 10, box->eventId, 3);
        } else if (event == 0 && model != 1 && model != 9 && !overColour) {
            g_pView->LayoutMenuSubItem(index, solid);
        }
    }
    return 1;
}

} // namespace

int C_CTRL::HandleMenuEvent(int event, int x, int y)
{
    // Item rectangles grow upward, so y is flipped against the view height.
    const int yGL = ViewHeight() - y;
    STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
    STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
    STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR);
    // On hover, the library panel is fully opaque while the pointer is over it and not over the
    // colour menu, and dimmed to 0.1 elsewhere; in job 3 it stays dimmed and the hover passes to
    // the scene.
    if (event == 0) {
        HoverLooks(x, yGL);
        if (lib && PointInMenuArea(lib, x, yGL)) {
            if (m_currentJob == 3) {
                g_libPanelAlpha = 0.1;
                return 0;
            }
            if (!(colour && PointInMenuArea(colour, x, yGL))) {
                g_libPanelAlpha = 1.0;
            }
        } else {
            g_libPanelAlpha = 0.1;
        }
        // The minimise mode hides the toolbox once the pointer has left it to the left or
        // below.
        if (g_toolboxAutoHide && !g_toolboxHidden && box && (x < box->area[0] || yGL < box->area[2]) &&
            !GetViewHost()->PaletteVisible()) {
            HideToolboxForMinimise();
        }
    }
    // While the toolbox is being dragged, every event goes to the drag, whatever lies under the
    // pointer.
    if (g_toolboxDragItem) {
        return ToolboxDrag(*this, event, x, yGL);
    }
    // The LEGO layer slider goes first: a grabbed knob keeps its drag even off the slider.
    if ((x > g_legoSlider.m_left && x < g_legoSlider.m_right) || g_legoSlider.m_siderBtnGrabbed) {
        // A hit value of 1 means the slider took the event; any other value lets the event carry
        // on.
        g_legoSlider.m_lastHit = uint8_t(g_legoSlider.HitTest(event, x, yGL));
        if (g_legoSlider.m_lastHit == 1) {
            return 1;
        }
    }
    if (colour && colour->visible && PointInMenuArea(colour, x, yGL)) {
        FireMenuItem(colour, x, yGL, event);
        return 1;
    }
    // The library scroll bar, while a page is shown; a grabbed knob keeps its drag.
    if (g_pView && g_pView->LibraryPageShown(g_pView->FindLibraryPage(g_currentLibraryId, -1)) &&
        ((x > g_mdlSlider.m_left && x < g_mdlSlider.m_right && lib && PointInMenuArea(lib, x, yGL)) ||
         g_mdlSlider.m_siderBtnGrabbed)) {
        g_mdlSlider.m_lastHit = uint8_t(g_mdlSlider.HitTest(event, x, yGL));
        if (g_mdlSlider.m_lastHit == 1) {
            return 1;
        }
    }
    g_minimiseHovered = 0;
    // A hidden toolbox comes back when the pointer enters the mini rectangle, once start stage 6
    // has been reached; the event then carries on.
    if (g_toolboxHidden) {
        const int32_t *r = g_miniToolboxRect;
        if (x > r[0] && x < r[1] && yGL > r[2] && yGL < r[3] && g_startStage >= 6) {
            ShowToolbox();
        }
    } else if (box && HitTestMenuItem(MENU_MODELING_JOB, x, yGL)) {
        return ToolboxEvent(*this, box, event, x, yGL);
    }
    // Over the logo, job 3 takes the event with no other effect. Otherwise the cube or LEGO switch
    // under the pointer fires, and the switch for the mode that is off has its state reset.
    if (Over(MENU_KIVOLOGO, x, yGL)) {
        if (m_currentJob == 3) {
            return 1;
        }
        if (STMENUITEM *cube = HitTestMenuItem(MENU_CUBE, x, yGL)) {
            FireMenuItem(cube, x, yGL, event);
        } else if (STMENUITEM *c = FindMenuItem(MENU_CUBE); c && g_legoMode) {
            c->state = 0;
        }
        if (STMENUITEM *lego = HitTestMenuItem(MENU_LEGO, x, yGL)) {
            FireMenuItem(lego, x, yGL, event);
        } else if (STMENUITEM *l = FindMenuItem(MENU_LEGO); l && !g_legoMode) {
            l->state = 0;
        }
        return 1;
    }
    if (!Over(MENU_TOOLBAR_REPEAT, x, yGL)) {
        const bool overLib = lib && PointInMenuArea(lib, x, yGL);
        // The area test here uses m_mouseX, while the sub-item quads are tested with x.
        if (g_pView && Over(MENU_MODEL_BKGND, m_mouseX, yGL)) {
            if (STMENUITEM *solid = FindMenuItem(MENU_MODEL_SOLID)) {
                for (int i = 0; i < solid->subItems.size(); ++i) {
                    if (PointInSubQuad(solid->subItems[i], x, yGL)) {
                        g_pView->LayoutMenuSubItem(i, solid);
                    }
                }
            }
        }
        const bool overColour = colour && PointInMenuArea(colour, m_mouseX, yGL);
        // The panel lies below the model menu, so a press or release over it is the panel's
        // (the open colour menu over it took the event above).
        if (overLib && event != 0) {
            // An answer of 0 or 1 from the panel ends the event here; -1 lets it go on to the
            // menus below.
            const int panel = LibraryPanelEvent(event, x, yGL);
            if (panel >= 0) {
                return panel;
            }
        }
        // Moving onto the panel away from the model and colour menus, or away from an open colour
        // menu elsewhere, clears the creation menu state.
        if (overLib && event == 0 && !Over(MENU_MODEL_BKGND, m_mouseX, yGL) && !overColour) {
            ClearCreationMenuState();
        } else if (!overLib && colour && colour->visible && !overColour) {
            ClearCreationMenuState();
        }
        bool taken = false;
        // The open sub-menu is tried before the save sub-menu.
        if (SubMenuEvent(*this, MENU_OPENSUB, MENU_OPENNEW_CLK, event, x, yGL, &taken) || taken) {
            return 1;
        }
        if (SubMenuEvent(*this, MENU_SAVESUB, MENU_SAVEVXW_CLK, event, x, yGL, &taken) || taken) {
            return 1;
        }
        const int model = ModelMenuEvent(*this, event, x, yGL);
        if (model >= 0) {
            return model;
        }
        if (!overLib) {
            return 0;
        }
        // The panel keeps only what it has a use for: a tab, or a held item's short drag;
        // the rest reaches the scene under it.
        int kept = event == 2 && g_libItemDragged ? 1 : 0;
        // A visible tab under the pointer shows its hint, becomes the hovered item and keeps the
        // event; a hidden tab clears the hint.
        for (int32_t id : {MENU_MY_LIB, MENU_LEGO_LIB, MENU_KIVO_LIB}) {
            STMENUITEM *tab = FindMenuItem(id);
            if (tab && PointInMenuArea(tab, x, yGL)) {
                if (tab->visible) {
                    SetHoverHint(MenuItemBalloonText(tab), tab, x, yGL);
                    g_hoveredMenuItem = tab;
                    tab->hovered = 1;
                    kept = 1;
                } else {
                    SetHoverHint(QString(), nullptr, x, yGL);
                }
            }
        }
        return kept;
    }
    // Over the tool bar, each button under the pointer fires, the others return to state 0 (except
    // MENU_LIB, which keeps its state), and the event is always kept.
    for (int32_t id : kBarButtons) {
        if (STMENUITEM *b = HitTestMenuItem(id, x, yGL)) {
            FireMenuItem(b, x, yGL, event);
        } else if (id != MENU_LIB) {
            if (STMENUITEM *item = FindMenuItem(id)) {
                item->state = 0;
            }
        }
    }
    return 1;
}
