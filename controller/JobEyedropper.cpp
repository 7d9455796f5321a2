// Job 25, the eyedropper: a click on a block takes its colour for the palette. While a model
// or a copy is being placed the placing group takes the colour at the press already.

#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "dialogs/PaletteDialog.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/C_VIEW.h"
#include "view/menu/MenuItem.h"
#include "view/qz/qzCanvas.h"

int32_t g_eyedropperReturnJob = -1;

void SetEyedropper(bool on)
{
    if (g_pPaletteDlg) {
        g_pPaletteDlg->SetEyedropper(on);
        return;
    }
    if (!g_pCtrl)
        return;
    if (on) {
        g_eyedropperReturnJob = g_pCtrl->m_currentJob;
        g_spoidOn = 1;
        g_pCtrl->SetCurrentJob(25);
    } else {
        g_spoidOn = 0;
        if (g_eyedropperReturnJob >= 0)
            g_pCtrl->SetCurrentJob(g_eyedropperReturnJob);
    }
}

namespace {

// The job the eyedropper returns to: the palette's, or the one kept without a palette.
int ReturnJob()
{
    return g_pPaletteDlg ? g_pPaletteDlg->PrevJob() : g_eyedropperReturnJob;
}

// Takes the block's colour: the palette's current colour (without a palette the current
// colour of new blocks).
void TakeColour(const STCUBE &c)
{
    if (g_pPaletteDlg)
        g_pPaletteDlg->SetCurrentColor(c.m_r, c.m_g, c.m_b);
    else
        g_currentColor[0] = c.m_r, g_currentColor[1] = c.m_g, g_currentColor[2] = c.m_b;
}

void TakePosition(C_CTRL *ctrl, const STCUBE &c)
{
    ctrl->m_current3DPos[0] = c.m_xlatX32, ctrl->m_current3DPos[1] = c.m_xlatY32;
    ctrl->m_current3DPos[2] = c.m_xlatZ32;
}

void Press(C_CTRL *ctrl, qzViewport *vp, int x, int y)
{
    STPICK pick;
    if (!vp || !ctrl->PickBlock(vp, x, y, &pick) || !pick.pCube) {
        ctrl->HandOverToViewJob(1, x, y);
        return;
    }
    const STCUBE cube = *pick.pCube;
    const int back = ReturnJob();
    if ((back == 3 || back == 24) && g_spoidOn) {
        TakeColour(cube);
        // Not while the pointer is over the toolbox.
        if (g_pView && g_pView->m_pCursorGroup &&
            !ctrl->HitTestMenuItem(MENU_MODELING_JOB, x, ctrl->ViewHeight() - y))
            g_pView->m_pCursorGroup->FillColorOrCurrent(nullptr);
    } else if (back == 4) {
        TakeColour(cube);
        SetEyedropper(false);
        TakePosition(ctrl, cube);
        // An ungrouped block starts the Repeat job's block fill with this very press.
        if (cube.m_groupID < 0)
            ctrl->DispatchJobEvent(4, 1, x, y);
    }
}

void Release(C_CTRL *ctrl, qzViewport *vp, int x, int y)
{
    STPICK pick;
    if (ReturnJob() == 4 || !vp || !ctrl->PickBlock(vp, x, y, &pick) || !pick.pCube)
        return;
    const STCUBE cube = *pick.pCube;
    TakeColour(cube);
    SetEyedropper(false);
    TakePosition(ctrl, cube);
}

} // namespace

QString C_CTRL::JobEyedropper(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *)
{
    if (event == 1)
        Press(ctrl, vp, x, y);
    else if (event == 3)
        Release(ctrl, vp, x, y);
    else if (event == 4 || event == 7)
        ctrl->HandOverToViewJob(event, x, y);
    return QStringLiteral("Ok");
}
