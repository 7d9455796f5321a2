// Hit tests of the GL menu items and their sub-entries, the hover hint, and firing an item's
// handler.

#include "controller/C_CTRL.h"

#include "model/ModelHost.h"
#include "view/C_VIEW.h"
#include "view/menu/MenuLayout.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <QDebug>

// Hover hint state, written only through SetHoverHint: the hint text, the item it belongs to, and
// the GL point where it was set.
QString g_hoverHintText;
// Set by HitTestMenuItem only for items whose first balloon text is non-empty; MouseMove resets it
// to null before each menu pass.
STMENUITEM *g_hoveredMenuItem = nullptr;
const STMENUITEM *g_hoverHintItem = nullptr;
double g_hoverHintPoint[2] = {0, 0};
uint8_t g_toolboxAutoHide = 0, g_savedPanelsVisible = 1, g_minimiseHovered = 0;
STMENUITEM *g_toolboxDragItem = nullptr;
double g_toolboxDragOffsets[2] = {0, 0};
double g_libPanelAlpha = 0.1;

namespace {
// The hint rule of an item id: 0 none, 1 its balloon, 2 "사용 불가" while disabled, 3 the
// zoom steps (only in the Scale job), 4 emptied.
int HintRule(int32_t id)
{
    // Ids named here take their rule before the range tests below, so a named id inside one of
    // those ranges keeps its listed rule.
    switch (id) {
    case MENU_CUBE:
    case MENU_LEGO:
    case MENU_COLOR:
    case MENU_MODEL_SOLID:
    case MENU_MODEL_COLOR:
    case MENU_MODELING_JOB:
        return 1;
    case MENU_ESC:
    case MENU_OPEN:
    case MENU_OPENSUB:
    case MENU_SAVE:
    case MENU_SAVESUB:
    case MENU_UNDO:
    case MENU_REDO:
    case MENU_LIB:
    case MENU_SETTING:
    case MENU_HOME:
        return 2;
    case MENU_MODEL_BKGND:
    case MENU_MODEL_LINEART:
    case MENU_GROUPTREE_BKGND:
    case MENU_KIVOLOGO:
    case MENU_TOOLBAR_REPEAT:
        return 4;
    default:
        break;
    }
    if (id >= MENU_COPY && id <= MENU_UNGROUP) {
        return 1;
    }
    // Inclusive runs: four ids from MENU_OPENNEW_CLK and seven from MENU_SAVEVXW_CLK.
    if ((id >= MENU_OPENNEW_CLK && id <= MENU_OPENNEW_CLK + 3) ||
        (id >= MENU_SAVEVXW_CLK && id <= MENU_SAVEVXW_CLK + 6)) {
        return 2;
    }
    if (id >= MENU_ZOOM_1_3 && id <= MENU_ZOOM_1_3 + 4) {
        return 3;
    }
    return 0;
}
} // namespace

// An empty text drops the item, so no item is left paired with a blank hint; the point is stored
// either way.
void SetHoverHint(const QString &text, const STMENUITEM *item, double x, double yGL)
{
    g_hoverHintText = text;
    g_hoverHintItem = text.isEmpty() ? nullptr : item;
    g_hoverHintPoint[0] = x;
    g_hoverHintPoint[1] = yGL;
}

// Language 1 reads slot 0, 2 reads slot 2, 3 reads slot 3, and any other value, 0 included, reads
// slot 1; a null item gives an empty string.
QString C_CTRL::MenuItemBalloonText(const STMENUITEM *item)
{
    if (!item) {
        return QString();
    }
    switch (g_uiLanguage) {
    case 1:
        return item->balloon[0];
    case 2:
        return item->balloon[2];
    case 3:
        return item->balloon[3];
    default:
        return item->balloon[1];
    }
}

// Height of the 3D viewport, 0 without a view or viewport; callers flip window y with it, yGL =
// height - y.
int C_CTRL::ViewHeight() const
{
    return g_pView && g_pView->m_vp3D ? g_pView->m_vp3D->m_height : 0;
}

STMENUITEM *C_CTRL::HitTestMenuItem(int32_t id, int x, int yGL)
{
    STMENUITEM *item = FindMenuItem(id);
    if (!item || !PointInMenuArea(item, x, yGL)) {
        return nullptr;
    }
    m_lastMenuHit[0] = x, m_lastMenuHit[1] = yGL;
    if (!item->balloon[0].isEmpty()) {
        g_hoveredMenuItem = item;
    }
    // Rule 0 leaves the current hint as it is. Rule 3 also leaves it when the job is not 5.
    switch (HintRule(id)) {
    case 1:
        SetHoverHint(MenuItemBalloonText(item), item, x, yGL);
        break;
    case 2:
        SetHoverHint(item->disabled ? QStringLiteral("사용 불가") : MenuItemBalloonText(item), item, x, yGL);
        break;
    case 3:
        if (m_currentJob == 5) {
            SetHoverHint(MenuItemBalloonText(item), item, x, yGL);
        }
        break;
    case 4:
        SetHoverHint(QString(), nullptr, x, yGL);
        break;
    default:
        break;
    }
    return item;
}

STMENUSUBITEM *C_CTRL::HitTestPickBox(int32_t id, int x, int yGL, int index)
{
    STMENUITEM *item = FindMenuItem(id);
    // The index is checked before the subscript, so a negative index or an index past the end
    // returns null.
    if (!item || index < 0 || index >= item->subItems.size()) {
        return nullptr;
    }
    STMENUSUBITEM *sub = item->subItems[index];
    if (!PointInSubQuad(sub, x, yGL)) {
        return nullptr;
    }
    m_lastPickHit[0] = x, m_lastPickHit[1] = yGL;
    return sub;
}

STMENUITEM *C_CTRL::FireMenuItem(STMENUITEM *item, int x, int yGL, int event)
{
    // Null is returned only for a null or mistagged item; an item whose sub-entries all miss comes
    // back unchanged without any handler call.
    if (!item || item->tag != kMenuItemTag) {
        return nullptr;
    }
    STMENUSUBITEM *box = nullptr;
    // The loop stops at the first sub-entry hit, so with overlapping quads the lower index wins.
    for (int i = 0; i < item->subItems.size() && !box; ++i) {
        box = HitTestPickBox(item->id, x, yGL, i);
        // Items outside the name table (id -1) are tested by their own list.
        if (!box && item->id < 0 && PointInSubQuad(item->subItems[i], x, yGL)) {
            box = item->subItems[i];
        }
    }
    if (!box) {
        return item;
    }
    // On a press, an open submenu other than this item or its parent is closed: its click entries,
    // counted from the first id, are hidden too, and closing the colour submenu also cancels a
    // pending creation.
    if (event == 1) {
        // An arrow-key move still pending lands before the menu acts on the workspace.
        CommitKeyMove();
        STMENUITEM *open = m_openSubMenu;
        if (open && item != open && item != open->parent) {
            const int32_t first = open->id == MENU_OPENSUB   ? MENU_OPENNEW_CLK
                                  : open->id == MENU_SAVESUB ? MENU_SAVEVXW_CLK
                                                             : -1;
            for (int i = 0; first >= 0 && i < open->subItems.size(); ++i) {
                if (STMENUITEM *hi = FindMenuItem(first + i)) {
                    hi->visible = 0;
                }
            }
            if (open->id == MENU_MODEL_COLOR) {
                CancelPendingCreation();
            }
            open->visible = 0;
            m_openSubMenu = nullptr;
        }
    }
    // A hand-edited menu file may name a handler that does not exist: such an entry does
    // nothing (the reader logged it).
    if (box->handler) {
        box->handler(box, x, yGL, box->eventId, event);
    }
    return item;
}

bool PointerOverMenuItem(uint32_t itemId)
{
    C_CTRL *c = g_pCtrl;
    // False without a controller; the stored window y is flipped to GL before the area test.
    return c && PointInMenuArea(FindMenuItem(int32_t(itemId)), c->m_mouseX, c->ViewHeight() - c->m_mouseY);
}
