// Stand-ins for the rows of the tool jobs until those jobs are built: every tool job hands a
// press on to the view jobs (left or middle pans, right orbits), so the camera works in every
// tool; the select job (0) also picks the block under a click.

#include "controller/C_CTRL.h"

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

void PickAtClick(C_CTRL *ctrl, int x, int y);

// TODO: the select job (drag and group moves) replaces this stand-in.
QString JobSelectStandIn(C_CTRL *ctrl, qzViewport *, int event, int x, int y, void *)
{
    if (event == 3 && std::abs(x - ctrl->m_leftPressX) <= 5 && std::abs(y - ctrl->m_leftPressY) <= 5) {
        // A click (not a drag) outlines the face under the pointer.
        PickAtClick(ctrl, x, y);
        return "Ok:";
    }
    return HandOn(ctrl, event, x, y);
}

// Until picking exists nothing is under the pointer.
void PickAtClick(C_CTRL *ctrl, int, int)
{
    ctrl->m_pickList.clear();
    ctrl->m_pressedPICK = STPICK();
}

bool PickHoverBlock(C_CTRL *, int, int, double *)
{
    return false;
}
