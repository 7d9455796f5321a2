// The renderer's side of the screen saver: the camera it gives back, the cursor and clocks.
#include "glview/idGL.h"
#include "view/C_VIEW.h"

#include <QGuiApplication>

// When set, both saver clocks below answer with this function instead of the main widget's frame
// timer.
double (*g_saverClock)() = nullptr;

namespace {
// Lets HideSaverCursor push and pop Qt's override cursor only once per real change, keeping the
// override stack balanced.
bool s_cursorHidden = false;
}

void C_VIEW::SaveSaverCamera()
{
    // Without a 3-D viewport the previous snapshot stays as it was.
    if (!m_vp3D)
        return;
    for (int a = 0; a < 3; ++a)
        m_saverCamera.target[a] = m_vp3D->m_target[a];
    m_saverCamera.azimuth = m_azimuth;
    m_saverCamera.inclination = m_inclination;
    m_saverCamera.distance = m_distance;
    m_saverCamera.pan[0] = m_vp3D->m_panX;
    m_saverCamera.pan[1] = m_vp3D->m_panY;
}

void C_VIEW::RestoreSaverCamera()
{
    const SaverCamera &c = m_saverCamera;
    m_azimuth = c.azimuth;
    m_inclination = c.inclination;
    m_distance = c.distance;
    // The view's own angles and distance are restored even without a viewport; the viewport also
    // gets the current roll, since roll is not saved.
    if (!m_vp3D)
        return;
    m_vp3D->SetTarget(c.target[0], c.target[1], c.target[2]);
    m_vp3D->SetOrbit(c.azimuth, c.inclination, m_roll);
    m_vp3D->m_distance = c.distance;
    m_vp3D->m_panX = c.pan[0];
    m_vp3D->m_panY = c.pan[1];
    m_vp3D->m_mirrorX = m_vp3D->m_mirrorY = 0;
}

void C_VIEW::HideSaverCursor(bool hide)
{
    if (hide == s_cursorHidden)
        return;
    s_cursorHidden = hide;
    if (hide)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

double C_VIEW::SaverRunningMs()
{
    if (g_saverClock)
        return g_saverClock();
    // Without a clock hook or main widget, this reports 0.
    return g_mainGLWidget ? g_mainGLWidget->m_frameTimer.ElapsedMs() : 0;
}

double C_VIEW::SaverPointerMs()
{
    if (g_saverClock)
        return g_saverClock();
    return g_mainGLWidget ? g_mainGLWidget->m_frameTimer.SinceStamp(1) : 0;
}
