// Thin line graphics over the blocks: corner brackets of the selected groups, the dashed box,
// locators of dragged groups, the translucent slice plane, the box of a box selection and
// the rubber band. Each draws inside an overlay, so the block drawing around it is untouched.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// cos and sin at 5-degree steps, shared with the line preview.
const double (*CircleTable())[2]
{
    // Filled on the first call only: 72 steps of 5 degrees make a full circle.
    static double table[72][2];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 72; ++i) {
            const double a = i * 5.0 * M_PI / 180.0;
            table[i][0] = std::cos(a);
            table[i][1] = std::sin(a);
        }
        made = true;
    }
    return table;
}

bool IsSelected(int id)
{
    // False when there is no data object.
    return g_pData && g_pData->m_selectedGroupIDList.contains(id);
}

void SmoothLines(float width)
{
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(width);
}

// The 24 bracket strokes: start to 20 % and 80 % to end of each of the twelve box edges.
void BracketStrokes(const C_GROUP *g)
{
    glBegin(GL_LINES);
    // Each edge item gives two segments, pt0 to pt1 and pt2 to pt3. The points are relative to the
    // group minimum, so callers translate first.
    for (const STEDGEITEM &e : g->m_boxEdge) {
        glVertex3dv(e.m_pt[0]), glVertex3dv(e.m_pt[1]);
        glVertex3dv(e.m_pt[2]), glVertex3dv(e.m_pt[3]);
    }
    glEnd();
}

// e of the unbounded plane: half a block when the half size is a multiple of the block,
// so that the plane spans the cell borders as the grid does.
double PlaneShift(int half)
{
    // Same rule as the grid's span, so the plane and the grid lines line up. Here it uses floating
    // division.
    return g_blockRes > 0 && half % g_blockRes == 0 ? g_blockRes / 2.0 : 0.0;
}

} // namespace

const double (*SceneCircleTable())[2]
{
    return CircleTable();
}

void C_VIEW::DrawSelectionBrackets()
{
    if (!g_pData || g_pData->m_selectedGroupIDList.isEmpty()) {
        return;
    }
    BeginOverlay();
    glColor3ub(255, 0, 255);
    SmoothLines(2);
    for (const C_GROUP *g : gc_groupList) {
        if (!g || g->CubeCount() == 0 || !IsSelected(g->m_groupID)) {
            continue;
        }
        ScenePushMatrix();
        // Adding the pending move offset makes the brackets follow a group being dragged.
        glTranslated(g->m_xmin + g->m_moveOffsetX, g->m_ymin + g->m_moveOffsetY,
                     g->m_zmin + g->m_moveOffsetZ);
        BracketStrokes(g);
        ScenePopMatrix();
    }
    EndOverlay();
}

// Unlike DrawSelectionBrackets, this draws any group passed in, selected or empty, and ignores the
// move offset.
void C_VIEW::DrawGroupBrackets(C_GROUP *g)
{
    if (!g) {
        return;
    }
    BeginOverlay();
    glColor3ub(255, 0, 255);
    SmoothLines(2);
    ScenePushMatrix();
    glTranslated(g->m_xmin, g->m_ymin, g->m_zmin);
    BracketStrokes(g);
    ScenePopMatrix();
    EndOverlay();
}

namespace {
void DrawDashedBoxEdges(const C_GROUP *g, int a, int b, int c, int d)
{
    glPushAttrib(GL_LINE_BIT);
    glEnable(GL_LINE_STIPPLE);
    // Pattern 0xF0F0 alternates four pixels on and four off.
    glLineStipple(1, 0xF0F0);
    glBegin(GL_LINES);
    for (int e : {a, b, c, d}) {
        // Draws pt0 to pt3, the whole edge, as one dashed line instead of two bracket strokes.
        glVertex3dv(g->m_boxEdge[e].m_pt[0]), glVertex3dv(g->m_boxEdge[e].m_pt[3]);
    }
    glEnd();
    glPopAttrib();
}
} // namespace

void C_VIEW::DrawDashedGroupBox(C_GROUP *g)
{
    BeginOverlay();
    glColor3ub(255, 0, 255);
    SmoothLines(2);
    // The overlay is begun and ended even when nothing qualifies.
    if (g && g->CubeCount() > 0 && IsSelected(g->m_groupID)) {
        ScenePushMatrix();
        glTranslated(g->m_xmin, g->m_ymin, g->m_zmin);
        DrawDashedBoxEdges(g, 0, 1, 2, 3);
        DrawDashedBoxEdges(g, 5, 7, 9, 11);
        DrawDashedBoxEdges(g, 4, 6, 8, 10);
        ScenePopMatrix();
    }
    EndOverlay();
}

void C_VIEW::DrawGroupLocators()
{
    // Needs a selected group and at least two groups.
    if (!g_pCtrl || g_pCtrl->m_selectedGroupID < 0 || gc_groupList.size() < 2) {
        return;
    }
    const C_GROUP *S = FindGroupInList(g_pCtrl->m_selectedGroupID);
    if (!S) {
        return;
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    BeginOverlay();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SmoothLines(2);
    const double(*circle)[2] = CircleTable();

    // top is the highest block top among non-empty groups, with pending moves. Every locator rises
    // to two blocks above it.
    double top = 0;
    bool any = false;
    for (const C_GROUP *g : gc_groupList) {
        if (g && g->CubeCount() > 0) {
            const double z = g->m_zmax + g->m_moveOffsetZ;
            top = any ? std::max(top, z) : z;
            any = true;
        }
    }
    const double lift = top + 2.0 * g_blockRes;
    const double *eye = m_vp3D ? m_vp3D->m_eyePoint : nullptr;
    // Integer division truncates the selected group's centre.
    const int sx = (S->m_xmin + S->m_xmax) / 2 + S->m_moveOffsetX;
    const int sy = (S->m_ymin + S->m_ymax) / 2 + S->m_moveOffsetY;
    // The loop starts at 1, so the group at index 0 gets no locator.
    for (int i = 1; i < gc_groupList.size(); ++i) {
        const C_GROUP *g = gc_groupList[i];
        if (!g) {
            continue;
        }
        const double px = (g->m_xmin + g->m_xmax) / 2 + g->m_moveOffsetX;
        const double py = (g->m_ymin + g->m_ymax) / 2 + g->m_moveOffsetY;
        if (g == S || IsSelected(g->m_groupID)) {
            glColor3ub(255, 0, 255);
        } else {
            // An unselected group whose centre is within 0.9 block of the selected group's centre
            // horizontally gets no locator.
            if (std::hypot(px - sx, py - sy) < 0.9 * g_blockRes) {
                continue; // stands on the selected group's spot
            }
            glColor3ub(255, 150, 100);
        }
        double r = 1;
        if (eye) {
            // The radius is the eye distance to the group's own top plus two blocks, over 50. The
            // circle thus keeps roughly the same screen size at any distance.
            const double dz = g->m_zmax + 2.0 * g_blockRes - eye[2];
            r = std::sqrt((px - eye[0]) * (px - eye[0]) + (py - eye[1]) * (py - eye[1]) + dz * dz) / 50;
        }
        ScenePushMatrix();
        glTranslated(px, py, 0);
        glBegin(GL_LINES);
        glVertex3d(0, 0, 0), glVertex3d(0, 0, lift);
        glEnd();
        glTranslated(0, 0, lift);
        // Scaling only x and y turns the unit circle into radius r while the lift stays unscaled.
        glScaled(r, r, 1);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 72; ++k) {
            glVertex2d(circle[k][0], circle[k][1]);
        }
        glEnd();
        ScenePopMatrix();
    }
    EndOverlay();
    glPopAttrib();
}

void C_VIEW::DrawSlicePlane(int axis, bool bounded)
{
    BeginOverlay();
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, 1);
    if (axis >= 0 && axis <= 2) {
        // Corners 1 and 7 of g_BBOX are used as the box minimum and maximum.
        const double *lo = g_BBOX[1], *hi = g_BBOX[7];
        const double bx0 = std::trunc(lo[0]), bx1 = std::trunc(hi[0]);
        const double by0 = std::trunc(lo[1]), by1 = std::trunc(hi[1]);
        const double bz0 = std::trunc(lo[2]), bz1 = std::trunc(hi[2]);
        const double ex = PlaneShift(g_workspaceHalfX), ey = PlaneShift(g_workspaceHalfY);
        const double wx0 = -g_workspaceHalfX + ex, wx1 = g_workspaceHalfX + ex;
        const double wy0 = -g_workspaceHalfY + ey, wy1 = g_workspaceHalfY + ey;
        // The unbounded plane reaches from the floor to twice the workspace height.
        const double wz1 = 2.0 * g_workspaceHeight;
        double q[4][3];
        if (axis == 0) {
            // The x plane lies on a cell face: cell 3 with block 10 gives x = 35. The z plane
            // below uses whole blocks with no half step.
            const double x = m_splitXmin * g_blockRes + g_blockRes / 2;
            const double y0 = bounded ? by0 : wy0, y1 = bounded ? by1 : wy1;
            const double z0 = bounded ? bz0 : 0, z1 = bounded ? bz1 : wz1;
            const double c[4][3] = {{x, y0, z0}, {x, y1, z0}, {x, y1, z1}, {x, y0, z1}};
            std::copy(&c[0][0], &c[0][0] + 12, &q[0][0]);
        } else if (axis == 1) {
            const double y = m_splitYmin * g_blockRes + g_blockRes / 2;
            const double x0 = bounded ? bx0 : wx0, x1 = bounded ? bx1 : wx1;
            const double z0 = bounded ? bz0 : 0, z1 = bounded ? bz1 : wz1;
            const double c[4][3] = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
            std::copy(&c[0][0], &c[0][0] + 12, &q[0][0]);
        } else {
            const double z = double(m_splitZmin) * g_blockRes;
            const double x0 = bounded ? bx0 : wx0, x1 = bounded ? bx1 : wx1;
            const double y0 = bounded ? by0 : wy0, y1 = bounded ? by1 : wy1;
            const double c[4][3] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
            std::copy(&c[0][0], &c[0][0] + 12, &q[0][0]);
        }
        // The white outline is drawn first, then the translucent fill over the same corners.
        glColor3ub(255, 255, 255);
        SmoothLines(2);
        glBegin(GL_LINE_LOOP);
        for (const auto &p : q) {
            glVertex3dv(p);
        }
        glEnd();
        glColor4ub(0, 255, 255, 50);
        glBegin(GL_POLYGON);
        for (const auto &p : q) {
            glVertex3dv(p);
        }
        glEnd();
    }
    EndOverlay();
}

void C_VIEW::DrawSelectionBox(const int a[3], const int b[3])
{
    BeginOverlay();
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    SmoothLines(2);
    glLineStipple(1, 0xF0F0);
    const int h = g_halfBlockRes;
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        // a and b are block centres, and the box reaches h past both. Example: x 10 and 30 with h
        // 5 gives 5..35.
        lo[k] = std::min(a[k], b[k]) - h;
        hi[k] = std::max(a[k], b[k]) + h;
    }
    const int f = g_pCtrl ? g_pCtrl->m_boxDragFace : -1;
    // Axis and side of the dragged face; the opposite face is on the other side.
    static const int kAxis[6] = {2, 0, 0, 1, 1, 2};
    static const int kHigh[6] = {0, 0, 1, 1, 0, 1};
    // Without a valid dragged face, nothing but state setup and restore happens.
    if (f >= 0 && f <= 5) {
        const int ax = kAxis[f], u = (ax + 1) % 3, v = (ax + 2) % 3;
        // k from 0 to 3 walks the face rectangle in order: (lo,lo), (hi,lo), (hi,hi), (lo,hi) on
        // the other two axes.
        auto corner = [&](bool high, int k, double out[3]) {
            out[ax] = high ? hi[ax] : lo[ax];
            out[u] = (k == 1 || k == 2) ? hi[u] : lo[u];
            out[v] = (k >= 2) ? hi[v] : lo[v];
        };
        const bool near = kHigh[f] == 1;
        double p[3];
        glColor3ub(255, 0, 255);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 4; ++k) {
            // The dragged face's side gets the solid loop. The opposite face and the four joining
            // edges are drawn with stipple on, so they are dashed.
            corner(near, k, p), glVertex3dv(p);
        }
        glEnd();
        glEnable(GL_LINE_STIPPLE);
        glColor3ub(200, 0, 200);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 4; ++k) {
            corner(!near, k, p), glVertex3dv(p);
        }
        glEnd();
        glBegin(GL_LINES);
        for (int k = 0; k < 4; ++k) {
            corner(near, k, p), glVertex3dv(p);
            corner(!near, k, p), glVertex3dv(p);
        }
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
    glPopAttrib();
    EndOverlay();
}

void C_VIEW::DrawRubberBand()
{
    if (!m_vpScreen || !g_pCtrl) {
        return;
    }
    // The pixel overlay is applied first so that the rubber-band values are used directly as 2D
    // vertex coordinates.
    m_vpScreen->ApplyPixelOverlay();
    BeginOverlay();
    glDisable(GL_DEPTH_TEST);
    glColor3ub(0, 0, 0);
    const int32_t *r = g_pCtrl->m_rubberBand;
    glBegin(GL_LINE_LOOP);
    // Uses r[0],r[1] and r[2],r[3] as opposite corners, in whatever order the drag left them.
    glVertex2i(r[0], r[1]), glVertex2i(r[0], r[3]), glVertex2i(r[2], r[3]), glVertex2i(r[2], r[1]);
    glEnd();
    EndOverlay();
}
