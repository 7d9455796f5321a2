// Job 29: a model dragged in from the library follows the floor point under the pointer;
// the release lays its groups on the grid.

#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "controller/PlacementMath.h"
#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <vector>

namespace {

void FollowFloor(C_CTRL *ctrl, qzViewport *vp, int x, int y)
{
    if (!vp)
        return;
    vp->SetPickPlane(0, 0, 1, 0);
    double hit[3] = {0, 0, 0};
    int32_t cell[3];
    // A ray that misses the floor, or a point far outside, moves nothing.
    if (!vp->ScreenToPlane(x, vp->m_height - y, hit) || !NudgedGridPoint(hit, cell))
        return;
    for (int a = 0; a < 3; ++a) {
        ctrl->m_current3DPos[a] = cell[a];
        ctrl->m_groupMoveOffset[a] = cell[a];
    }
}

void DropLibraryModel(C_CTRL *ctrl)
{
    C_VIEW *view = g_pView;
    if (!view || !g_pData || !view->m_pCursorGroup || !view->m_pCursorGroup->m_renderStippedFace ||
        g_pData->m_selectedGroupIDList.isEmpty())
        return;
    const int32_t *m = ctrl->m_groupMoveOffset;
    std::vector<STGROUPMOVE> drops;
    for (int i = 0; i < view->m_pCursorGroupList.size(); ++i) {
        const STCURSOROFFSET o =
            i < view->m_cursorGroupOffsets.size() ? view->m_cursorGroupOffsets[i] : STCURSOROFFSET();
        drops.push_back({view->m_pCursorGroupList[i],
                         {SnapToGrid(double(m[0]) + o.x), SnapToGrid(double(m[1]) + o.y),
                          SnapToLayer(double(m[2]) + o.z)}});
    }
    // Beyond the reader's range the model is refused and stays at the pointer.
    if (!MovesWithinReach(drops)) {
        ShowMoveTooFar();
        return;
    }
    for (const STGROUPMOVE &d : drops) {
        C_GROUP *g = d.group;
        const int32_t at[3] = {int32_t(d.offset[0]), int32_t(d.offset[1]), int32_t(d.offset[2])};
        g->Translate(at);
        g->ClearMoveOffset();
        g_pData->TranslateGroupStrips(g, at);
        g->UpdateBounds();
    }
    g_editHost->UpdateJobSliders();
    view->m_pCursorGroup->m_hidden = 0;
    view->m_pCursorGroup = nullptr;
    view->m_pCursorGroupList.clear();
    view->m_cursorGroupOffsets.clear();
    g_libItemDragged = nullptr;
    // The groups are placed: the cancel only ends the placement.
    ctrl->CancelPendingCreation();
    ctrl->SetCurrentJob(0);
    g_pData->PushUndo(1, 11);
}

} // namespace

QString C_CTRL::JobPlaceLibraryModel(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *)
{
    if (event == 2) {
        FollowFloor(ctrl, vp, x, y);
    } else if (event == 3) {
        DropLibraryModel(ctrl);
    } else if (event == 4 || event == 7) {
        if (event == 4)
            g_hoverPickOn = 0;
        ctrl->HandOverToViewJob(event, x, y); // a right press orbits, a middle press pans
    }
    return QStringLiteral("Ok:");
}

STLIBITEM *g_libItemDragged = nullptr;
uint8_t g_libDragInPanel = 0, g_libRemoveArmed = 0;
