// Job 24: the copy the Copy tool made follows the pointer and drops where the left button
// is released, lifted onto the floor when the point lies below it.

#include "controller/C_CTRL.h"
#include "controller/PlacementMath.h"
#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"

#include <algorithm>
#include <cmath>

namespace {

void DropPastedCopy(C_CTRL *ctrl)
{
    C_GROUP *g = g_pView ? g_pView->m_pCursorGroup : nullptr;
    if (!g || !g_pData)
        return;
    const double at[3] = {ctrl->m_current3DPos[0], ctrl->m_current3DPos[1],
                          std::max(ctrl->m_current3DPos[2] - g_halfBlockRes, 0.0)};
    int32_t drop[3];
    // A point that is no grid point (not finite, far outside) drops nothing.
    for (int a = 0; a < 3; ++a)
        if (!std::isfinite(at[a]) || std::fabs(at[a]) > double(kMaxGridCoordinate))
            return;
    for (int a = 0; a < 3; ++a)
        drop[a] = int32_t(at[a]);
    // Beyond the reader's range the copy is refused and stays at the pointer.
    const int64_t offset[3] = {drop[0], drop[1], drop[2]};
    if (!GroupWithinReach(g, offset)) {
        ShowMoveTooFar();
        return;
    }
    g->Translate(drop);
    g->ClearMoveOffset();
    g_pData->TranslateGroupStrips(g, drop);
    g_pData->SelectGroup(g->m_groupID, false);
    g->UpdateBounds();
    g_pData->MarkOnlyGroupDirty(g->m_groupID);
    g_pData->PushUndo(1, 57);
    g->m_hidden = 0;
    g_pView->m_pCursorGroup = nullptr;
    // The copy is placed: the cancel only ends the placement (job 0, no model placed).
    ctrl->CancelPendingCreation();
    // The dropped copy is the pressed pick, so the arrow keys can nudge it.
    ctrl->m_pressedPICK = STPICK();
    ctrl->m_pressedPICK.picked = 1;
    ctrl->m_pressedPICK.groupIdx = g->m_groupID;
    ctrl->m_pressedPICK.cubeIdx = 0;
    ctrl->m_pressedPICK.pGroup = g;
    ctrl->m_pressedPICK.pCube = g->Cubes();
    ctrl->m_keyMoveReady = 1;
}

} // namespace

QString C_CTRL::JobPasteCopy(C_CTRL *ctrl, qzViewport *, int event, int x, int y, void *)
{
    if (event == 0) {
        // The renderer draws the copy at the hover cell.
        STPICK pick;
        double p[3] = {ctrl->m_current3DPos[0], ctrl->m_current3DPos[1], ctrl->m_current3DPos[2]};
        ctrl->PickHoverPoint(x, y, p, &pick);
        int32_t cell[3];
        if (NudgedGridPoint(p, cell))
            for (int a = 0; a < 3; ++a)
                ctrl->m_current3DPos[a] = cell[a];
    } else if (event == 3)
        DropPastedCopy(ctrl);
    else if (event == 4 || event == 7) // a right press orbits, a middle press pans
        ctrl->HandOverToViewJob(event, x, y);
    return QStringLiteral("Ok:");
}
