// Stand-ins for the rows of the tool jobs until those jobs are built: every tool job hands a
// press on to the view jobs (left or middle pans, right orbits), so the camera works in every
// tool. The double click's pick lives here too.

#include "controller/C_CTRL.h"

#include "model/C_GROUP.h"
#include "model/Records.h"
#include "view/C_VIEW.h"

#include <cstdlib>

namespace {

QString HandOn(C_CTRL *ctrl, int event, int x, int y)
{
    if (event == 1 || event == 4 || event == 7) {
        ctrl->HandOverToViewJob(event, x, y);
    }
    return "Ok:";
}

} // namespace

// TODO: each tool job's own handler replaces its stand-in row.
QString JobToolStandIn(C_CTRL *ctrl, qzViewport *, int event, int x, int y, void *)
{
    return HandOn(ctrl, event, x, y);
}

// The double click's target: the block under the pointer (its own place when ungrouped,
// else the centre of its group's box). False when no block is there.
bool PickHoverBlock(C_CTRL *ctrl, int x, int y, double target[3])
{
    STPICK pick;
    double cell[3];
    if (!ctrl->PickHoverPoint(x, y, cell, &pick) || !pick.pCube) {
        return false;
    }
    const STCUBE &c = *pick.pCube;
    if (c.m_groupID < 0 || !pick.pGroup) {
        target[0] = c.m_xlatX32, target[1] = c.m_xlatY32, target[2] = c.m_xlatZ32;
    } else {
        // The centre of the group's box (its kept centre is refreshed only by some tools).
        const C_GROUP &g = *pick.pGroup;
        target[0] = (g.m_xmin + g.m_xmax) / 2.0, target[1] = (g.m_ymin + g.m_ymax) / 2.0;
        target[2] = (g.m_zmin + g.m_zmax) / 2.0;
    }
    return true;
}
