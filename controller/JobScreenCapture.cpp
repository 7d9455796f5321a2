// Job 20: the snapshot frame waits for a click on its shutter button.

#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "controller/PlacementMath.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"

bool ShutterButtonHit(int width, int height, int x, int y)
{
    // The frame is the largest square centred in the view; the button sits in its lower
    // right corner, in units of a 512-pixel frame.
    const int s = std::min(width, height);
    const double u = s / 512.0;
    const int right = width >= height ? s + (width - height) / 2 : s;
    const int bottom = width < height ? (height - width) / 2 : 0;
    const int up = height - y;
    return right - 100 * u < x && x < right - 31 * u && bottom + 33 * u < up && up < bottom + 75 * u;
}

QString C_CTRL::JobScreenCapture(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *)
{
    if (event == 1 && g_pView && vp && g_pView->m_captureState == 1) {
        if (ShutterButtonHit(vp->m_width, vp->m_height, ctrl->m_leftPressX, ctrl->m_leftPressY))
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
    if (kind == 3)
        g_pView->m_legoTargetFile = target;
    g_pView->m_captureState = 1;
    g_pCtrl->SetCurrentJob(20);
    return true;
}
