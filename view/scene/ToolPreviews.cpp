// Previews of the create tools and of the Repeat tool's block fill: the translucent face box
// of a model being placed, the line tool's box and reach circle, the text tool's plane and
// the box dragged out of one pressed block.

#include "view/scene/ToolPreviews.h"

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/scene/BlockDrawing.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Written by DrawFaceBoxPreview and DrawLinePreview and read by DrawFaceBox, so DrawFaceBox draws
// whatever box the last writer left.
int32_t g_previewBox[6] = {0, 0, 0, 0, 0, 0};

namespace {

// For each of the four corners, the first index selects from the x or y pair and the second from
// the y or z pair. The order (0, 1), (0, 0), (1, 0), (1, 1) walks once around the rectangle.
const int kOuterCornerOrder[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}}; // (low, high) ...

// Draws the 72-point table scaled by radius in the plane at z, centred at (cx, cy). GL_LINE_LOOP
// gives an outline and GL_TRIANGLE_FAN a filled disc, and the pushed matrix keeps the translation
// local.
void CircleLoop(GLenum mode, double cx, double cy, double z, double radius)
{
    const double(*circle)[2] = SceneCircleTable();
    ScenePushMatrix();
    glTranslated(cx, cy, z);
    glBegin(mode);
    for (int i = 0; i < 72; ++i) {
        glVertex3d(circle[i][0] * radius, circle[i][1] * radius, 0);
    }
    glEnd();
    ScenePopMatrix();
}

} // namespace

// Enables lighting and texturing and leaves them enabled. Each axis of g_previewBox is the offset
// plus the smaller and the larger of the two extents, so reversed extents still give min <= max.
// Each axis's cell count is the span divided by the block resolution, which is clamped to at least
// 1. For example, extents 30 and 0 with resolution 10 give a span of 30 and 3 cells.
void DrawFaceBoxPreview(C_VIEW *)
{
    if (!g_pData || !g_pCtrl) {
        return;
    }
    STFACEBOX &B = g_pData->m_faceBox;
    const int r = g_blockRes > 0 ? g_blockRes : 1;
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glEnable(GL_TEXTURE_2D);
    UpdateFaceBoxPlanes(&B);
    // The palette dialog's current colour wins; otherwise the box's own colour is used at alpha
    // 100.
    if (PaletteDialogShown()) {
        glColor3ubv(g_currentColor);
    } else {
        glColor4ub(B.m_color[0], B.m_color[1], B.m_color[2], 100);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t a = B.m_extent[axis], b = B.m_extent[axis + 3];
        g_previewBox[2 * axis] = B.m_offset[axis] + std::min(a, b);
        g_previewBox[2 * axis + 1] = B.m_offset[axis] + std::max(a, b);
    }
    // A negative z offset replaces the chosen colour with translucent red.
    if (B.m_offset[2] < 0) {
        // The box would reach under the floor.
        glColor4ub(255, 0, 0, 100);
    }
    for (int axis = 0; axis < 3; ++axis) {
        g_pCtrl->m_faceBoxCells[axis] = std::abs(g_previewBox[2 * axis + 1] - g_previewBox[2 * axis]) / r;
    }
    DrawFaceBox(&B);
}

// Draws up to m_nofFace faces of g_previewBox (capped at 6) in a fixed order, with normal
// g_faceNormal[f], inside a full attribute push. Texture coordinates count whole blocks, using
// integer division before the float conversion: a span of 25 with resolution 10 gives 2.
void DrawFaceBox(STFACEBOX *B)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    SetFaceBoxExtents(B, B->m_extent[0], B->m_extent[3], B->m_extent[1], B->m_extent[4], B->m_extent[2],
                      B->m_extent[5]);
    const int r = g_blockRes > 0 ? g_blockRes : 1;
    const int32_t *p = g_previewBox;
    const double x0 = p[0], x1 = p[1], y0 = p[2], y1 = p[3], z0 = p[4], z1 = p[5];
    const float X = float((p[1] - p[0]) / r), Y = float((p[3] - p[2]) / r), Z = float((p[5] - p[4]) / r);
    struct Corner {
        double x, y, z;
        float s, t;
    };
    const Corner faces[6][4] = {
        {{x0, y0, z0, 0, 0}, {x0, y1, z0, 0, Y}, {x1, y1, z0, X, Y}, {x1, y0, z0, X, 0}},
        {{x0, y1, z1, 0, Z}, {x0, y1, z0, 0, 0}, {x0, y0, z0, Y, 0}, {x0, y0, z1, Y, Z}},
        {{x1, y0, z1, 0, Z}, {x1, y0, z0, 0, 0}, {x1, y1, z0, Y, 0}, {x1, y1, z1, Y, Z}},
        {{x1, y1, z1, 0, 0}, {x1, y1, z0, 0, Z}, {x0, y1, z0, X, Z}, {x0, y1, z1, X, 0}},
        {{x0, y0, z1, 0, Z}, {x0, y0, z0, 0, 0}, {x1, y0, z0, X, 0}, {x1, y0, z1, X, Z}},
        {{x0, y1, z1, 0, Y}, {x0, y0, z1, 0, 0}, {x1, y0, z1, X, 0}, {x1, y1, z1, X, Y}},
    };
    const int n = std::min<int>(B->m_nofFace, 6);
    for (int f = 0; f < n; ++f) {
        glNormal3fv(g_faceNormal[f]);
        glBegin(GL_POLYGON);
        for (const Corner &c : faces[f]) {
            glTexCoord2f(c.s, c.t);
            glVertex3d(c.x, c.y, c.z);
        }
        glEnd();
    }
    glPopAttrib();
}

// Returns unless both the anchor and the drag point have z >= 0. g_previewBox becomes the two
// points' bounds widened by half a block on each side. Only while the left button is down does it
// add the overlay: a magenta circle at the anchor in the drag point's z plane, then the cell wire
// box.
void DrawLinePreview(C_VIEW *view)
{
    if (!g_pCtrl) {
        return;
    }
    const int32_t *A = g_pCtrl->m_anchor, *D = g_pCtrl->m_iDragGridPos;
    if (A[2] < 0 || D[2] < 0) {
        return;
    }
    const int h = g_halfBlockRes;
    for (int axis = 0; axis < 3; ++axis) {
        g_previewBox[2 * axis] = std::min(A[axis], D[axis]) - h;
        g_previewBox[2 * axis + 1] = std::max(A[axis], D[axis]) + h;
    }
    SceneCircleTable();
    if (g_pCtrl->m_leftButtonDown != 1) {
        return;
    }
    view->BeginOverlay();
    glColor3ub(255, 0, 255);
    // The radius is the horizontal distance from anchor to drag point; for example A at (0, 0) and
    // D at (30, 40) give 50.
    const double d = std::hypot(double(D[0]) - A[0], double(D[1]) - A[1]);
    ScenePushMatrix();
    glTranslated(A[0], A[1], D[2]);
    glScaled(d, d, 1);
    const double(*circle)[2] = SceneCircleTable();
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 72; ++i) {
        glVertex3d(circle[i][0], circle[i][1], 0);
    }
    glEnd();
    ScenePopMatrix();
    DrawCellBoxWire(A, D);
    view->EndOverlay();
}

// Entries 0 to 5 of the box from SelectionBoxOfCells are bounds, and entries 6 and 7 centre the
// disc. Two horizontal loops at z0 and z1 are joined by four verticals. The circle and disc radius
// is a tenth of the box's xy diagonal: a 30 by 40 box gives 5. The outline uses the caller's
// colour, while the disc switches to cyan at alpha 100 and leaves that colour current.
void DrawCellBoxWire(const int32_t a[3], const int32_t b[3])
{
    const int32_t *box = C_VIEW::SelectionBoxOfCells(a, b);
    const int x0 = box[0], x1 = box[1], y0 = box[2], y1 = box[3], z0 = box[4], z1 = box[5];
    for (int z : {z0, z1}) {
        glBegin(GL_LINE_LOOP);
        glVertex3i(x0, y1, z), glVertex3i(x0, y0, z), glVertex3i(x1, y0, z), glVertex3i(x1, y1, z);
        glEnd();
    }
    glBegin(GL_LINES);
    const int columns[4][2] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
    for (const auto &c : columns) {
        glVertex3i(c[0], c[1], z0), glVertex3i(c[0], c[1], z1);
    }
    glEnd();
    if (g_pCtrl && !g_pCtrl->m_dragHoriz) {
        const double s = 0.1 * std::hypot(double(x1) - x0, double(y1) - y0);
        const int32_t *save = g_pCtrl->m_dDragGridPosSave;
        CircleLoop(GL_LINE_LOOP, save[0], save[1], z0, s);
        glColor4ub(0, 255, 255, 100);
        CircleLoop(GL_TRIANGLE_FAN, box[6], box[7], z0, s);
    }
}

void DrawTextPlane(C_VIEW *view)
{
    DrawTextPlaneAt(view, GetViewHost()->FontPlaneID());
}

// Ignores a plane outside 0 to 2 and a resolution that is not positive. The negative polygon
// offset pulls the fill toward the viewer so that it wins over coplanar faces.
void DrawTextPlaneAt(C_VIEW *view, int plane)
{
    if (plane < 0 || plane > 2 || g_blockRes <= 0) {
        return;
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, 1);
    const int r = g_blockRes;
    // When the half-extent is a multiple of the resolution, the plane shifts by r / 2 using
    // integer division. For example, half-width 100 with r 10 gives ex 5 and x running from -95 to
    // 105.
    const double ex = g_workspaceHalfX % r == 0 ? r / 2 : 0, ey = g_workspaceHalfY % r == 0 ? r / 2 : 0;
    const double H = 2.0 * g_workspaceHeight;
    const double xs[2] = {ex - g_workspaceHalfX, ex + g_workspaceHalfX};
    const double ys[2] = {ey - g_workspaceHalfY, ey + g_workspaceHalfY};
    const double zs[2] = {0, H};
    double corners[4][3];
    for (int k = 0; k < 4; ++k) {
        const int lo = kOuterCornerOrder[k][0], hi = kOuterCornerOrder[k][1];
        double *c = corners[k];
        // The X and Y planes sit at the split cell's centre (index * r + r / 2); the Z plane sits
        // at index * r with no half-block added.
        if (plane == 0) {
            c[0] = view->m_splitXmin * r + r / 2, c[1] = ys[lo], c[2] = zs[hi];
        } else if (plane == 1) {
            c[0] = xs[lo], c[1] = view->m_splitYmin * r + r / 2, c[2] = zs[hi];
        } else {
            c[0] = xs[lo], c[1] = ys[hi], c[2] = double(view->m_splitZmin) * r;
        }
    }
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(2);
    glColor3ub(255, 255, 255);
    glBegin(GL_LINE_LOOP);
    for (const auto &c : corners) {
        glVertex3dv(c);
    }
    glEnd();
    glColor4ub(0, 255, 255, 50);
    glBegin(GL_POLYGON);
    for (const auto &c : corners) {
        glVertex3dv(c);
    }
    glEnd();
    glPopAttrib();
}

// Draws only while a block is pressed. The box is m_dragBox widened by half a block on each side,
// computed in 64 bits so the widening cannot overflow. Each corner is then pulled inward by 1% of
// half a block. With E[0] 0, E[1] 20, h 5 and r 10, x runs from -5 to 25 and U is 3 blocks.
void DrawBlockExtendPreview(C_VIEW *)
{
    if (!g_pCtrl || !g_pCtrl->m_pressedPICK.picked) {
        return;
    }
    const int h = g_halfBlockRes, r = g_blockRes > 0 ? g_blockRes : 1;
    const int32_t *E = g_pCtrl->m_dragBox;
    const int64_t X0 = int64_t(E[0]) - h, X1 = int64_t(E[1]) + h, Y0 = int64_t(E[2]) - h,
                  Y1 = int64_t(E[3]) + h;
    const int64_t Z0 = int64_t(E[4]) - h, Z1 = int64_t(E[5]) + h;
    const int U = int((X1 - X0) / r), V = int((Y1 - Y0) / r), W = int((Z1 - Z0) / r);
    const double e = 0.01 * h;
    const double c[8][3] = {
        {X0 + e, Y1 - e, Z0 + e}, {X0 + e, Y0 + e, Z0 + e}, {X1 - e, Y0 + e, Z0 + e},
        {X1 - e, Y1 - e, Z0 + e}, {X0 + e, Y1 - e, Z1 - e}, {X0 + e, Y0 + e, Z1 - e},
        {X1 - e, Y0 + e, Z1 - e}, {X1 - e, Y1 - e, Z1 - e},
    };
    // Without a pressed cube, the current colour is left as it is.
    if (const STCUBE *cube = PickedCubeOf(g_pCtrl->m_pressedPICK)) {
        if (PaletteDialogShown()) {
            glColor3ubv(g_currentColor);
        } else {
            glColor3ub(cube->m_r, cube->m_g, cube->m_b);
        }
    }
    BindSceneTexture(SceneTextureId(kTexCubeEdge));
    // The depth test is enabled and not restored afterwards.
    glEnable(GL_DEPTH_TEST);
    struct Face {
        float n[3];
        int corner[4];
        int tex[4][2];
    };
    const Face faces[6] = {
        {{0, 0, -1}, {3, 2, 1, 0}, {{0, 0}, {0, V}, {U, V}, {U, 0}}},
        {{-1, 0, 0}, {4, 0, 1, 5}, {{0, W}, {0, 0}, {V, 0}, {V, W}}},
        {{1, 0, 0}, {6, 2, 3, 7}, {{0, W}, {0, 0}, {V, 0}, {V, W}}},
        {{0, 1, 0}, {7, 3, 0, 4}, {{0, W}, {0, 0}, {U, 0}, {U, W}}},
        {{0, -1, 0}, {5, 1, 2, 6}, {{0, W}, {0, 0}, {U, 0}, {U, W}}},
        {{0, 0, 1}, {4, 5, 6, 7}, {{0, V}, {0, 0}, {U, 0}, {U, V}}},
    };
    for (const Face &f : faces) {
        glNormal3fv(f.n);
        glBegin(GL_POLYGON);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2i(f.tex[k][0], f.tex[k][1]);
            glVertex3dv(c[f.corner[k]]);
        }
        glEnd();
    }
    BindSceneTexture(SceneTextureId(kTexCubeSurface));
    // Places one stud per block column from E[0] to E[1] and from E[2] to E[3] in steps of r, all
    // at the top z E[5].
    if (g_legoMode == 1) {
        STCUBE stud{};
        for (int64_t x = E[0]; x <= E[1]; x += r) {
            for (int64_t y = E[2]; y <= E[3]; y += r) {
                stud.m_xlatX32 = int32_t(x), stud.m_xlatY32 = int32_t(y), stud.m_xlatZ32 = E[5];
                DrawStud(stud);
            }
        }
    }
}
