// The library panel's side of the controller: the item under the pointer, a click or a drag
// that opens an item for placing, the tabs and the removal of an item.
#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"
#include "controller/JobGlobals.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditSupport.h"
#include "model/files/FileHost.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/VxwFile.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/library/LibraryPage.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuLayout.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>
#include <cstdlib>

// Handles the library panel for the controller: finding the item under the pointer, opening an
// item for placing on a click or a drag, switching tabs and removing an item. LibraryPanelEvent
// takes the press (1), drag (2) and release (3) events. A press records the item in
// g_libItemDragged, a drag past 4 pixels sets g_libDragInPanel, and a release fires a tab, opens
// the item under the pointer through OpenLibraryItemAt, or removes the held item when
// g_libRemoveArmed is set. Opening loads the item according to its kind and makes the newly added
// groups the cursor groups that follow the pointer for placing.
double LibraryScrollOffset();

namespace {

// The groups appended since `before` groups were in the list become the cursor groups, each
// moved to the origin and kept at its offset from the smallest corner of them all.
void HoldNewGroups(C_VIEW *view, int before, bool relativeToFirst)
{
    QList<C_GROUP *> fresh;
    for (int i = before; i < gc_groupList.size(); ++i)
        fresh << gc_groupList[i];
    // When nothing was appended, only the ungrouped group is rebuilt and the cursor lists keep
    // their contents.
    if (fresh.isEmpty()) {
        g_pData->RebuildGroup(g_pData->GetUngroup());
        return;
    }
    // low starts at the first new group's corner; with relativeToFirst it stays there, so a group
    // lying below or left of the first gets a negative offset.
    int32_t low[3] = {fresh[0]->m_xmin, fresh[0]->m_ymin, fresh[0]->m_zmin};
    if (!relativeToFirst) {
        for (C_GROUP *g : fresh) {
            low[0] = std::min(low[0], g->m_xmin);
            low[1] = std::min(low[1], g->m_ymin);
            low[2] = std::min(low[2], g->m_zmin);
        }
    }
    // All three lists are cleared and then appended in the same loop, so index i of the offsets,
    // the cursor groups and the selected IDs names the same group.
    view->m_cursorGroupOffsets.clear();
    view->m_pCursorGroupList.clear();
    g_pData->m_selectedGroupIDList.clear();
    for (C_GROUP *g : fresh) {
        // Offsets of far-apart groups need the full width of an int.
        view->m_cursorGroupOffsets.append(
            STCURSOROFFSET{g->m_xmin - low[0], g->m_ymin - low[1], g->m_zmin - low[2]});
        // The offset is taken before the group moves to the origin, because it reads the group's
        // old corner; groups at x 10 and 25 get offsets 0 and 15.
        PlaceGroupAtOrigin(g);
        g_pData->m_selectedGroupIDList.append(g->m_groupID);
        view->m_pCursorGroupList.append(g);
        g_pData->RebuildGroup(g);
    }
    // The first new group becomes the cursor group, which OpenLibraryItemAt then tests before it
    // switches the job.
    view->m_pCursorGroup = fresh.first();
}

// The add box is a fixed region measured right from the panel's left edge and down from its top,
// with yGL growing upward: for example, area[0] 100, area[3] 600, x 120 and yGL 570 give dx 20 and
// dy 30, which is inside.
bool InAddBox(const STMENUITEM *lib, int x, int yGL)
{
    const double dx = x - lib->area[0], dy = lib->area[3] - yGL;
    return dx >= 13 && dx <= 47 && dy >= 11 && dy <= 49;
}

} // namespace

// Answers null without a view, when the current library's page is not shown, or when the "LibView"
// viewport is missing.
STLIBITEM *C_CTRL::FindLibraryItemAt()
{
    if (!g_pView)
        return nullptr;
    STLIBPAGE *page = g_pView->FindLibraryPage(g_currentLibraryId, -1);
    qzViewport *vp = g_mainGLWidget ? g_mainGLWidget->FindViewport("LibView") : nullptr;
    if (!g_pView->LibraryPageShown(page) || !vp)
        return nullptr;
    // The pointer is turned into viewport pixels with y pointing up, then shifted by the scroll
    // offset to match the page-space item rects. The bounds are strict, so a point on an edge hits
    // no item, and the first match in page order wins.
    const double x = m_mouseX - vp->m_pixelX;
    const double y = ViewHeight() - vp->m_pixelY - m_mouseY - LibraryScrollOffset();
    for (STLIBITEM *item : page->items)
        if (x > item->rect[0] && x < item->rect[1] && y > item->rect[2] && y < item->rect[3])
            return item;
    return nullptr;
}

// A non-null item means it came from a drag; null means a release, which may first open page 16
// from the add box and then looks for the item under the pointer.
void C_CTRL::OpenLibraryItemAt(int x, int yGL, int event, STLIBITEM *item)
{
    C_VIEW *view = g_pView;
    if (!view || !g_pData)
        return;
    const bool drag = item != nullptr;
    if (!item) {
        const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
        if (lib && event == 3 && InAddBox(lib, x, yGL)) {
            ReleaseToolbox();
            // An answer of 0 ends the call; any other answer goes on to find an item.
            if (view->OpenLibraryPage(16, -1) == 0)
                return;
        }
        item = FindLibraryItemAt();
        if (!item)
            return;
    }
    if (g_dXlatOn)
        CommitPendingMove(1);
    // A click is a release within 4 pixels of the press on both axes; a release that moved without
    // a dragged item does nothing.
    const bool click =
        std::abs(m_leftReleaseX - m_leftPressX) < 5 && std::abs(m_leftReleaseY - m_leftPressY) < 5;
    if (!click && !drag)
        return;
    if (view->m_pCursorGroup)
        CancelJobAndResetTools();
    if (g_zoomReady) {
        g_pData->ApplyGroupScale();
        g_zoomReady = 0;
        ReleaseToolbox();
    }
    // The cursor state is cleared first, so a load that adds no groups leaves no stale cursor
    // group behind.
    view->m_pCursorGroupList.clear();
    view->m_cursorGroupOffsets.clear();
    view->m_pCursorGroup = nullptr;
    // The count taken before loading lets HoldNewGroups pick out exactly the groups that the load
    // appended.
    const int before = gc_groupList.size();
    switch (item->kind) {
    case 0: {
        // After a model load, the first selected group becomes the only cursor group at a zero
        // offset, but only if groups were added and something is selected.
        const int jobGroups = gc_groupList.size();
        g_pData->LoadLibraryModel(item->path, item->jk != 0);
        if (gc_groupList.size() > jobGroups && !g_pData->m_selectedGroupIDList.isEmpty()) {
            C_GROUP *g = g_pData->FindGroupById(g_pData->m_selectedGroupIDList.first());
            if (g) {
                view->m_pCursorGroup = g;
                view->m_pCursorGroupList = {g};
                view->m_cursorGroupOffsets = {STCURSOROFFSET{}};
            }
        }
        break;
    }
    case 2:
        ReadWorkspaceFile(g_pData, item->path, 1);
        HoldNewGroups(view, before, false);
        break;
    // When the open fails, the current list size is passed, so HoldNewGroups finds no new groups
    // and only rebuilds the ungrouped group.
    case 3:
        // These are the older kinds, whose open asks to save and empties the workspace first:
        // once opened, every group but the ungrouped one came from the file.
        if (OpenWorkspaceFile(g_pData, item->path, g_pData->FindSpriteByName(QStringLiteral("Me")), 0))
            HoldNewGroups(view, 1, true);
        else
            HoldNewGroups(view, int(gc_groupList.size()), true);
        break;
    // Any other kind returns before the job changes.
    default:
        return;
    }
    // A workspace item hides its cursor group and enters job 3 with default model 12; a dragged
    // item then sets the job back to 0 and keeps model 12.
    if (item->kind != 0 && view->m_pCursorGroup) {
        view->m_pCursorGroup->m_hidden = 1;
        m_currentJob = 3;
        m_currentDefaultModel = 12;
    }
    if (drag && view->m_pCursorGroup) {
        m_currentJob = 0;
        m_currentDefaultModel = 12;
    }
}

// Answers 1 when the panel takes the event, 0 to pass it to the scene, and -1 when the caller
// should keep looking. Nothing is taken while job 3 is current.
int C_CTRL::LibraryPanelEvent(int event, int x, int yGL)
{
    if (!g_pView || m_currentJob == 3)
        return 0;
    const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
    STMENUITEM *tabUnder = nullptr;
    // When several tabs overlap the pointer, the last visible one in this list wins.
    for (int32_t id : {MENU_MY_LIB, MENU_LEGO_LIB, MENU_KIVO_LIB}) {
        STMENUITEM *tab = FindMenuItem(id);
        if (tab && tab->visible && PointInMenuArea(tab, x, yGL))
            tabUnder = tab;
    }
    switch (event) {
    case 1: {
        STLIBITEM *item = FindLibraryItemAt();
        // Every press resets the drag state, even one that lands on nothing in the panel.
        g_libItemDragged = item;
        g_libDragInPanel = 0;
        if (!item && !tabUnder && !(lib && InAddBox(lib, x, yGL)))
            return 0; // nothing of the panel here: the press goes on to the scene
        ReleaseToolbox();
        return 1;
    }
    case 2:
        // A drag counts only beyond 4 pixels on either axis; ViewHeight() - yGL turns yGL back
        // into widget y to compare it with the press.
        if (g_libItemDragged &&
            (std::abs(x - m_leftPressX) > 4 || std::abs(ViewHeight() - yGL - m_leftPressY) > 4)) {
            g_libDragInPanel = 1;
            return 1;
        }
        return -1;
    case 3: {
        const bool held = g_libItemDragged != nullptr;
        // A release on a tab fires that tab, resets the other tabs' state and drops the held item.
        if (tabUnder) {
            if (g_pView->m_pCursorGroup)
                CancelJobAndResetTools();
            FireMenuItem(tabUnder, x, yGL, 3);
            for (int32_t id : {MENU_MY_LIB, MENU_LEGO_LIB, MENU_KIVO_LIB})
                if (STMENUITEM *tab = FindMenuItem(id); tab && tab != tabUnder)
                    tab->state = 0;
            g_libItemDragged = nullptr;
            return 1;
        }
        if (!held && !(lib && InAddBox(lib, x, yGL)))
            return 0;
        if (g_pView->m_pCursorGroup)
            CancelJobAndResetTools();
        // With removal armed, no item is opened; the held item is removed instead.
        if (!g_libRemoveArmed)
            OpenLibraryItemAt(x, yGL, 3, nullptr);
        g_libDragInPanel = 0;
        if (g_libRemoveArmed && g_libItemDragged) {
            g_pView->RemoveLibraryItem(g_libItemDragged);
            ReleaseToolbox();
        }
        // Both flags are reset on every release that gets this far.
        g_libRemoveArmed = 0;
        g_libItemDragged = nullptr;
        return 1;
    }
    default:
        return -1;
    }
}
