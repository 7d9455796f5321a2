// The two temporary view jobs: screen pan (job 1) and orbit (job 22). Both act on the
// "3DView" camera while their button is held and give control back at its release.

#include "controller/C_CTRL.h"

#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"

#include <cmath>

QString C_CTRL::JobPanView(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *)
{
    // Without a camera the job still hands the release back.
    if (!vp && event != 3 && event != 9) {
        return "Ok:";
    }
    switch (event) {
    case 1:
    case 7:
        ctrl->m_savedPanX = vp->m_panX;
        ctrl->m_savedPanY = vp->m_panY;
        break;
    case 2:
    case 8: {
        // World units per pixel at the target, so the scene follows the pointer.
        const double height = vp->m_height > 0 ? vp->m_height : 1;
        const double k = 2.0 * std::tan(vp->m_fov * M_PI / 180.0 * 0.5) * vp->m_distance / height;
        vp->m_panX = ctrl->m_savedPanX - ctrl->m_dragDeltaX * k;
        vp->m_panY = ctrl->m_savedPanY + ctrl->m_dragDeltaY * k;
        if (event == 2) {
            g_currentPOVFace = -1;
        }
        break;
    }
    case 3:
    case 9:
        ctrl->ReturnFromViewJob(event, x, y);
        break;
    default:
        break;
    }
    return "Ok:";
}

QString C_CTRL::JobRotateView(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *)
{
    if (!vp && event != 6) {
        return "Ok:";
    }
    switch (event) {
    case 4: {
        double roll = 0;
        vp->GetOrbit(&ctrl->m_savedAzimuth, &ctrl->m_savedInclination, &roll);
        ctrl->m_orbitStartFace = g_pView ? g_pView->SliceFaceTowardCamera() : -1;
        break;
    }
    case 5:
        // Half a degree per pixel.
        vp->SetOrbit(ctrl->m_savedAzimuth - 0.5 * (x - ctrl->m_rightPressX),
                     ctrl->m_savedInclination - 0.5 * (y - ctrl->m_rightPressY), 0);
        g_currentPOVFace = -1;
        break;
    case 6:
        // A model being placed turns its drawing plane to the side now facing the camera.
        if (ctrl->m_prevJob == 3 && g_pView && g_pView->SliceFaceTowardCamera() != ctrl->m_orbitStartFace)
            ctrl->SetSplitAxis(-1, 1);
        ctrl->ReturnFromViewJob(6, x, y);
        break;
    default:
        break;
    }
    return "Ok:";
}
