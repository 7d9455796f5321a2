// Job 20: the snapshot frame waits for a click on its shutter button.

#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "controller/PlacementMath.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"

QString C_CTRL::JobScreenCapture(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *)
{
    if (event == 1 && g_pView && vp && g_pView->m_captureState == 1) {
        // The frame as it is drawn: the press must land on the button the user sees.
        int32_t frame[4];
        g_pView->CaptureFrameSquare(frame);
        if (ShutterButtonHit(frame, ctrl->m_leftPressX, vp->m_height - ctrl->m_leftPressY))
            g_pView->BeginScreenCapture(QStringLiteral("__snapshot_img__.bmp"), g_pView->m_captureKind);
        else
            ctrl->HandOverToViewJob(1, x, y);
    } else if (event == 3) {
        ctrl->m_leftButtonDown = 0;
        ctrl->m_rightButtonDown = 0;
    } else if (event == 4 || event == 7) {
        ctrl->HandOverToViewJob(event, x, y); // a right press orbits, a middle press pans
    }
    return QStringLiteral("Ok:");
}

bool ArmCaptureFrame(int kind, const QString &target)
{
    if (!g_pView || !g_pCtrl)
        return false;
    g_pView->m_captureKind = kind;
    if (kind == 2)
        g_pView->m_thumbTargetFile = target;
    else if (kind == 3)
        g_pView->m_legoTargetFile = target;
    g_pView->m_captureState = 1;
    g_pCtrl->SetCurrentJob(20);
    return true;
}
