// Job 6, the Rot90 tool: a click on a face of the selected group's box turns the group a
// quarter turn about that face's axis (C_DATA::RotateGroup, undo kind 50).

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

int32_t g_rot90PressedGroup = -1;

QString C_CTRL::JobRotate90(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    RunTurnJobEvent(c, vp, event, x, y, false);
    return "Ok:";
}

void C_CTRL::FinishRotate90Job()
{
    if (g_pData) {
        g_pData->ReturnToDefaultJob();
    }
}

void C_CTRL::CancelRotate90Job()
{
    g_rot90PressedGroup = -1;
    ForgetKeptCubePointers(this);
}
