// The GL half of qzCamera: loading projection, view and lights into the current context.
#include "view/qz/qzCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cstdio>

void qzCamera::Apply(double zScale)
{
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    // The check comes first, so a mismatch leaves both the GL matrices and the CPU state as they
    // were.
    if (vp[2] != m_width || vp[3] != m_height) {
        std::snprintf(m_message, kMessageSize, "qzCamera frame mismatch!\n");
        return;
    }
    // Two flips together are a half turn about the view axis.
    double mx = m_mirrorX == 1 ? -1.0 : 1.0, my = m_mirrorY == 1 ? -1.0 : 1.0, e = 0.0;
    if (m_mirrorX == 1 && m_mirrorY == 1) {
        mx = my = 1.0;
        e = 180.0;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    switch (m_mode) {
    case 0:
        // The aspect comes from pixel width over height; near and far are the camera's own m_near
        // and m_far.
        gluPerspective(m_fov, double(m_width) / double(m_height), m_near, m_far);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glScaled(1.0, my, 1.0);
        glTranslated(-m_panX, -m_panY, -m_distance);
        glRotated(e, 0.0, 0.0, 1.0);
        glRotated(-m_inclination, 1.0, 0.0, 0.0);
        glRotated(-m_azimuth, 0.0, 0.0, 1.0);
        glScaled(mx, 1.0, zScale);
        glTranslated(-m_target[0], -m_target[1], -m_target[2]);
        // Lights are loaded after the full view, so GL transforms their positions as world
        // coordinates.
        glLightfv(GL_LIGHT0, GL_POSITION, m_dLightPos0);
        glLightfv(GL_LIGHT1, GL_POSITION, m_dLightPos1);
        break;
    case 1:
        gluPerspective(m_fov, double(m_width) / double(m_height), m_near, m_far);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Here lights are loaded before any view transform, so they stay fixed relative to the
        // camera.
        glLightfv(GL_LIGHT0, GL_POSITION, m_dLightPos0);
        glLightfv(GL_LIGHT1, GL_POSITION, m_dLightPos1);
        glTranslated(0.0, 0.0, -m_distance);
        glRotated(m_fpRoll, 0.0, 0.0, 1.0);
        glRotated(-90.0 - m_fpPitch, 1.0, 0.0, 0.0);
        glRotated(-m_fpHeading, 0.0, 0.0, 1.0);
        glTranslated(-m_position[0], -m_position[1], -m_position[2]);
        break;
    case 2:
    case 3:
    case 4: {
        // glOrtho reads the window that UpdateMatrices computes, so it runs first. The early
        // return skips the second call at the end.
        UpdateMatrices(zScale); // the window of modes 2 and 3
        glOrtho(m_winLeft, m_winRight, m_winBottom, m_winTop, -m_near / 2.0, m_far / 2.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, m_dLightPos0);
        glLightfv(GL_LIGHT1, GL_POSITION, m_dLightPos1);
        glTranslated(0.0, 0.0, m_mode == 2 ? -100.0 : -500.0);
        return;
    }
    default:
        return;
    }
    UpdateMatrices(zScale);
}

void qzCamera::ApplyPixelOverlay()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Pixel units with the origin at the viewport's lower-left corner, matching the window
    // coordinates of WorldToScreen.
    glOrtho(0.0, m_width, 0.0, m_height, -m_far / 2.0, m_far / 2.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.0, 0.0, -m_far / 2.0);
}
