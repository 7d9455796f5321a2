// F3's presentation screen: start and end. The renderer turns the camera and draws the
// Close button; the mouse handlers wake it and take the Close click.
#include "controller/C_CTRL.h"
#include "view/C_VIEW.h"
#include "view/ViewHost.h"
#include "view/qz/qzCanvas.h"

#include <cstdlib>

void C_CTRL::StartScreenSaver()
{
    if (!g_pView || g_screenSaverState != 0)
        return;
    g_pView->m_startScreenSaver = 1;
    ViewHost *host = GetViewHost();
    host->ShowScreenSaverChrome(false);
    host->ShowScreenSaverWindow(true);
    C_VIEW::HideSaverCursor(true);
    g_screenSaverState = 1;
    g_pView->m_saverTurnTime = C_VIEW::SaverRunningMs();
}

void C_CTRL::StopScreenSaver()
{
    if (g_pView) {
        // Before the first saver frame nothing was moved or saved yet.
        if (g_pView->m_startScreenSaver)
            g_pView->m_startScreenSaver = 0;
        else
            g_pView->RestoreSaverCamera();
    }
    g_screenSaverState = 0;
    ViewHost *host = GetViewHost();
    host->ShowScreenSaverChrome(true);
    C_VIEW::HideSaverCursor(false);
    host->ShowScreenSaverWindow(false);
}

void C_CTRL::WakeScreenSaver(int x, int y)
{
    if (g_screenSaverState == 0)
        return;
    const bool far = std::abs(x - m_lastMoveX) + std::abs(y - m_lastMoveY) > 200;
    // The distance counts from the previous move, whoever took that one.
    m_lastMoveX = x, m_lastMoveY = y;
    if (g_screenSaverState == 1 && !far)
        return;
    if (g_pView)
        g_pView->m_lastPointerMoveTime = C_VIEW::SaverPointerMs();
    if (g_screenSaverState == 1) {
        g_screenSaverState = 2;
        C_VIEW::HideSaverCursor(false);
    }
}

bool C_CTRL::OnSaverCloseButton(int x, int y) const
{
    const qzViewport *vp = g_pView ? g_pView->m_vp3D : nullptr;
    const int w = vp ? vp->m_width : 0;
    return g_screenSaverState == 2 && x > w - 50 && x < w - 10 && y > 10 && y < 50;
}
