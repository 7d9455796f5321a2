// The image split's picture on the floor (job 18 before the blocks are made): the picture's
// texture centred on the origin at one world unit a pixel, the magenta frame of its crop
// rectangle, and in step 0 the drag handle on the crop edge under the pointer.

#include "view/C_VIEW.h"

#include "view/ViewGlobals.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// The handle's point: on the hovered (or held) edge at the pointer, else the crop's corner
// of the largest x and y.
void HandlePoint(const C_VIEW &v, const double rect[4], double p[2])
{
    const int edge = v.m_imageSplitHeldEdge >= 0 ? v.m_imageSplitHeldEdge : v.m_imageSplitHoverEdge;
    const double *g = v.m_imageSplitGroundPoint;
    p[0] = rect[1], p[1] = rect[3];
    if (edge == 0 || edge == 1)
        p[0] = rect[edge], p[1] = std::fmin(std::fmax(g[1], rect[2]), rect[3]);
    else if (edge == 2 || edge == 3)
        p[1] = rect[edge], p[0] = std::fmin(std::fmax(g[0], rect[0]), rect[1]);
}

} // namespace

void C_VIEW::DrawImageSplitPicture()
{
    if (m_splitTextureId <= 0 || !m_vp3D)
        return;
    const double w = m_imageSplitSize[0], h = m_imageSplitSize[1];
    double rect[4] = {m_imageSplitRect[0], m_imageSplitRect[1], m_imageSplitRect[2], m_imageSplitRect[3]};
    if (!(rect[1] > rect[0] || rect[3] > rect[2]))
        rect[0] = -w / 2, rect[1] = w / 2, rect[2] = -h / 2, rect[3] = h / 2;
    BeginOverlay();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, GLuint(m_splitTextureId));
    g_boundTexture = -1;
    glColor3ub(255, 255, 255);
    glBegin(GL_QUADS);
    glTexCoord2i(0, 1), glVertex3d(-w / 2, h / 2, 0);
    glTexCoord2i(0, 0), glVertex3d(-w / 2, -h / 2, 0);
    glTexCoord2i(1, 0), glVertex3d(w / 2, -h / 2, 0);
    glTexCoord2i(1, 1), glVertex3d(w / 2, h / 2, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(1.5f);
    glColor3ub(255, 0, 255);
    glBegin(GL_LINE_LOOP);
    glVertex3d(rect[0], rect[3], 0);
    glVertex3d(rect[0], rect[2], 0);
    glVertex3d(rect[1], rect[2], 0);
    glVertex3d(rect[1], rect[3], 0);
    glEnd();
    if (g_imageSplitStep == 0) {
        double p[2];
        HandlePoint(*this, rect, p);
        const double *eye = m_vp3D->m_eyePoint;
        const double d = std::sqrt((eye[0] - p[0]) * (eye[0] - p[0]) + (eye[1] - p[1]) * (eye[1] - p[1]) +
                                   eye[2] * eye[2]);
        const double s = d / 50;
        const bool active = m_imageSplitHeldEdge >= 0 || m_imageSplitHoverEdge >= 0;
        if (g_edgeDragTextureId > 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, GLuint(g_edgeDragTextureId));
        }
        if (active)
            glColor3ub(255, 0, 255);
        else
            glColor3ub(0, 0, 0);
        glBegin(GL_QUADS);
        glTexCoord2i(0, 1), glVertex3d(p[0] - s, p[1] + s, 0);
        glTexCoord2i(0, 0), glVertex3d(p[0] - s, p[1] - s, 0);
        glTexCoord2i(1, 0), glVertex3d(p[0] + s, p[1] - s, 0);
        glTexCoord2i(1, 1), glVertex3d(p[0] + s, p[1] + s, 0);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }
    glEnable(GL_DEPTH_TEST);
    EndOverlay();
}
