// Job 8, the Mirror tool: a click on a face of the selected group's box mirrors the group
// inside its own box along that face's axis (C_DATA::FlipGroup).

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"

int32_t g_mirrorPressedGroup = -1;

QString C_CTRL::JobMirror(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    RunTurnJobEvent(c, vp, event, x, y, true);
    return "Ok:";
}

// Every mirror is committed at its click: nothing is left to finish.
void C_CTRL::FinishMirrorJob() {}

void C_CTRL::CancelMirrorJob()
{
    g_mirrorPressedGroup = -1;
    ForgetKeptCubePointers(this);
}
