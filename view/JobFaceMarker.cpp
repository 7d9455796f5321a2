// The job face marker of the face tools (Repeat 4, Rot90 6, Mirror 8, Split 17): the tool's
// icon lying in the face of the group's box under the pointer, keeping its size on screen;
// and the flat drawing of a group at its x, y positions (the image split's second step).

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

namespace {

// Gives the texture of the job's icon on the main GL widget for Repeat, Rot90, Mirror and Split
// only. Any other job, or no widget, gives -1, which DrawJobIconQuad takes as nothing to draw.
int JobIcon(int job)
{
    const idGL *v = g_mainGLWidget;
    if (!v)
        return -1;
    switch (job) {
    case 4:
        return v->m_extendJobTexId;
    case 6:
        return v->m_rot90CWJobTexId;
    case 8:
        return v->m_flipJobTexId;
    case 17:
        return v->m_splitJobTexId;
    default:
        return -1;
    }
}

// Turns the unit square, which faces +z, onto the face.
void TurnOntoFace(int face)
{
    // Each later glRotated is applied to the vertices first: for face 1 the square turns -90 about
    // y, then 90 about x. Face 5 and any other value leave the square facing +z.
    switch (face) {
    case 0:
        glRotated(-180, 0, 1, 0);
        break;
    case 1:
        glRotated(90, 1, 0, 0);
        glRotated(-90, 0, 1, 0);
        break;
    case 2:
        glRotated(90, 0, 0, 1);
        glRotated(90, 1, 0, 0);
        break;
    case 3:
        glRotated(180, 0, 0, 1);
        glRotated(90, 1, 0, 0);
        break;
    case 4:
        glRotated(90, 1, 0, 0);
        break;
    default:
        break;
    }
}

// Batches of one drawing call each bound the call's length.
constexpr int kPointBatch = 1025;
// Quads restart every 1024 cubes scanned, skipped cubes included, while points restart after 1025
// points actually drawn.
constexpr int kQuadBatch = 1024;
// Groups of at least this many cubes are drawn as 2-pixel points, smaller groups as full squares.
constexpr int kPointsFrom = 262144;

} // namespace

void C_VIEW::DrawJobIconQuad(int textureId)
{
    // Texturing and blending are switched on even when no icon follows; the glPushAttrib in
    // HighlightJobFace restores them afterwards.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (textureId < 0)
        return;
    g_boundTexture = textureId;
    glBindTexture(GL_TEXTURE_2D, GLuint(textureId));
    glBegin(GL_QUADS);
    glTexCoord2d(0, 1);
    glVertex2d(-0.5, 0.5);
    glTexCoord2d(0, 0);
    glVertex2d(-0.5, -0.5);
    glTexCoord2d(1, 0);
    glVertex2d(0.5, -0.5);
    glTexCoord2d(1, 1);
    glVertex2d(0.5, 0.5);
    glEnd();
}

void C_VIEW::HighlightJobFace(C_GROUP *group, int job)
{
    if (!group || !m_vp3D || !g_pCtrl)
        return;
    const C_CTRL &c = *g_pCtrl;
    int face = m_jobFaceID;
    // While m_sliderStatus is 1, the face found on an earlier frame is kept. Otherwise the face is
    // picked again under the pointer, with y turned to GL's bottom-up rows: a 600-pixel view and
    // mouse y 100 give 500.
    if (m_sliderStatus != 1) {
        face = FaceOfGroupBoxAt(group, c.m_mouseX, m_vp3D->m_height - c.m_mouseY);
        m_jobFaceID = face;
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (face >= 0 && face <= 5) {
        FollowHoveredFace(group, face, job);
        // While the left button is down the icon is hidden, except for Split (17).
        const bool held = c.m_leftButtonDown && job != 17;
        const int icon = held ? -1 : JobIcon(job);
        glDisable(GL_DEPTH_TEST);
        const double *eye = m_vp3D->m_eyePoint;
        const double dx = m_jobFacePoint[0] - eye[0], dy = m_jobFacePoint[1] - eye[1],
                     dz = m_jobFacePoint[2] - eye[2];
        // The icon grows with its distance from the eye, so its size on screen stays put: at 250
        // units the unit quad is 10 units wide, at 500 units it is 20.
        const double s = std::sqrt(dx * dx + dy * dy + dz * dz) / 25.0;
        glColor3ub(0, 0, 0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(m_jobFacePoint[0], m_jobFacePoint[1], m_jobFacePoint[2]);
        TurnOntoFace(face);
        glScaled(s, s, s);
        DrawJobIconQuad(icon);
        glPopMatrix();
    }
    glPopAttrib();
}

void C_VIEW::DrawGroupFlat(C_GROUP *group)
{
    if (!group || !g_pData)
        return;
    BeginOverlay();
    if (const idGL *v = g_mainGLWidget)
        g_boundTexture = v->m_cubeEdgeTexId;
    int n = 0;
    const STCUBE *cubes = g_pData->GetGroupCubes(group->m_groupID, &n);
    auto drawn = [this](const STCUBE &b) {
        const int tol = m_imageKeyTolerance;
        // A cube is left out only when all three channels lie within the tolerance of the key
        // colour. With key 255, 0, 255 and tolerance 10, the cube 250, 5, 250 is hidden, while
        // 240, 5, 250 is drawn since 15 ≥ 10.
        return std::abs(b.m_r - m_imageKeyColor[0]) >= tol || std::abs(b.m_g - m_imageKeyColor[1]) >= tol ||
               std::abs(b.m_b - m_imageKeyColor[2]) >= tol;
    };
    if (cubes && n >= kPointsFrom) {
        glPointSize(2);
        int inBatch = 0;
        glBegin(GL_POINTS);
        for (int q = 0; q < n; ++q) {
            if (!drawn(cubes[q]))
                continue;
            if (inBatch == kPointBatch) {
                glEnd();
                glBegin(GL_POINTS);
                inBatch = 0;
            }
            glColor3ub(cubes[q].m_r, cubes[q].m_g, cubes[q].m_b);
            glVertex2i(cubes[q].m_xlatX32, cubes[q].m_xlatY32);
            ++inBatch;
        }
        glEnd();
    } else if (cubes) {
        const int h = g_halfBlockRes;
        for (int first = 0; first < n; first += kQuadBatch) {
            glBegin(GL_QUADS);
            for (int q = first; q < n && q < first + kQuadBatch; ++q) {
                const STCUBE &b = cubes[q];
                if (!drawn(b))
                    continue;
                glColor3ub(b.m_r, b.m_g, b.m_b);
                const int x = b.m_xlatX32, y = b.m_xlatY32;
                // Each block is a square of side 2 * g_halfBlockRes around its flat x, y position.
                glVertex2i(x - h, y + h);
                glVertex2i(x - h, y - h);
                glVertex2i(x + h, y - h);
                glVertex2i(x + h, y + h);
            }
            glEnd();
        }
    }
    EndOverlay();
}
