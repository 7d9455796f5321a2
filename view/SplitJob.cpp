// The Split job's renderer side (job 17): which face of the split group's box is under the
// pointer, the active cut plane, the slider and dialog receivers and the cut itself.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "controller/Picking.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/edits/EditHost.h"
#include "model/geometry/Geometry.h"

#include <cmath>
#include <vector>

namespace {

// Corners of each face in the widened box's corner numbering (counter-clockwise seen from
// outside, so only faces turned toward the eye hold the pointer).
const int kFaceCorners[6][4] = {{3, 2, 1, 0}, {4, 0, 1, 5}, {6, 2, 3, 7},
                                {7, 3, 0, 4}, {5, 1, 2, 6}, {4, 5, 6, 7}};

void WidenedCorners(const C_GROUP *g, double c[8][3])
{
    const double m = 1.1 * g_halfBlockRes;
    const double x0 = g->m_xmin - m, x1 = g->m_xmax + m, y0 = g->m_ymin - m, y1 = g->m_ymax + m;
    const double z0 = g->m_zmin - m, z1 = g->m_zmax + m;
    const double corners[8][3] = {{x0, y1, z0}, {x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0},
                                  {x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            c[i][k] = corners[i][k];
}

// The axis of the plane that lies across a face: faces 0, 5 -> z (2), 1, 2 -> x (0), 3, 4 -> y (1).
int AxisAcross(int face)
{
    return (face == 0 || face == 5) ? 2 : (face == 1 || face == 2) ? 0 : 1;
}

} // namespace

int C_VIEW::FaceOfGroupBoxAt(C_GROUP *group, double x, double yGL)
{
    if (!group || !m_vp3D)
        return -1;
    double c[8][3];
    WidenedCorners(group, c);
    double screen[8][2];
    for (int i = 0; i < 8; ++i)
        m_vp3D->WorldToScreenV(c[i], &screen[i][0], &screen[i][1]);
    int found = -1;
    for (int f = 0; f < 6; ++f) {
        double quad[8];
        for (int v = 0; v < 4; ++v) {
            quad[2 * v] = screen[kFaceCorners[f][v]][0];
            quad[2 * v + 1] = screen[kFaceCorners[f][v]][1];
        }
        if (PointInConvexPolygon2D(x, yGL, quad, 4, 0))
            found = f; // a later face wins where projections meet
    }
    return found;
}

void C_VIEW::PickGroupBoxFace(C_GROUP *group, int job)
{
    if (!group || !m_vp3D || !g_pCtrl)
        return;
    const int face = FaceOfGroupBoxAt(group, g_pCtrl->m_mouseX, m_vp3D->m_height - g_pCtrl->m_mouseY);
    m_jobFaceID = -1;
    if (m_sliderStatus == 1)
        return; // the slider holds the plane where it is
    m_jobFaceID = face;
    if (face >= 0)
        FollowHoveredFace(group, face, job);
}

void C_VIEW::FollowHoveredFace(C_GROUP *group, int face, int job)
{
    if (!group || !m_vp3D || !g_pCtrl || face < 0 || face > 5)
        return;
    const C_CTRL &c = *g_pCtrl;
    if (m_prevJobFaceID == -1) {
        m_prevJobFaceID = face;
        m_splitGroupPlaneID = (face == 0 || face == 5) ? 0 : 2;
    } else if (m_prevJobFaceID != face) {
        m_splitGroupPlaneID = AxisAcross(m_prevJobFaceID);
        m_prevJobFaceID = face;
    }
    double corners[8][3];
    WidenedCorners(group, corners);
    const double *first = corners[kFaceCorners[face][0]];
    const float *n = g_cubeFaceNormals[face];
    m_vp3D->SetPickPlane(n[0], n[1], n[2], -(n[0] * first[0] + n[1] * first[1] + n[2] * first[2]));
    int px = c.m_mouseX, py = c.m_mouseY;
    if (c.m_leftButtonDown && job != 17)
        px = c.m_leftPressX, py = c.m_leftPressY;
    m_vp3D->ScreenToPlane(px, m_vp3D->m_height - py, m_jobFacePoint);
}

bool C_VIEW::BeginSplitJob()
{
    if (!g_pCtrl || !g_pData)
        return false;
    m_splitGroupID = g_pCtrl->m_selectedGroupID;
    C_GROUP *g = g_pData->FindGroupById(m_splitGroupID);
    if (m_splitGroupID < 0 || !g)
        return false;
    m_splitXmax = g->m_sizeX, m_splitYmax = g->m_sizeY, m_splitZmax = g->m_sizeZ;
    m_splitXmin = g->m_sizeX / 2, m_splitYmin = g->m_sizeY / 2, m_splitZmin = g->m_sizeZ / 2;
    g_pCtrl->SetCurrentJob(17);
    g_editHost->UpdateJobSliders();
    m_jobFaceID = -1;
    m_prevJobFaceID = -1;
    return true;
}

bool C_VIEW::EndSplitJob()
{
    if (g_pCtrl) {
        g_pCtrl->SetCurrentJob(0);
        g_pCtrl->m_pressedPICK.cubeIdx = -1;
    }
    return true;
}

void C_VIEW::SplitGroupBySlide(int, int axis, int value)
{
    if (!g_pData || !g_pCtrl || axis < 0 || axis > 2)
        return;
    C_GROUP *s = g_pData->FindGroupById(g_pCtrl->m_selectedGroupID);
    if (g_pCtrl->m_selectedGroupID < 0 || !s)
        return; // no group (or one removed since): nothing to place the plane on
    const int32_t low[3] = {s->m_xmin, s->m_ymin, s->m_zmin};
    m_splitGroupPlaneID = axis;
    m_jobFacePoint[axis] = double(value) * g_blockRes + low[axis] - g_halfBlockRes;
    m_splitCutPos[axis] = int32_t(m_jobFacePoint[axis]);
}

void C_VIEW::DragSliderSlot(int id, int value)
{
    int32_t *mins[3] = {&m_splitXmin, &m_splitYmin, &m_splitZmin};
    int32_t *maxs[3] = {&m_splitXmax, &m_splitYmax, &m_splitZmax};
    if (id >= 0 && id <= 2)
        *mins[id] = value * g_blockRes;
    else if (id >= 10 && id <= 12)
        *mins[id - 10] = value;
    else if (id >= 3 && id <= 5)
        *maxs[id - 3] = value * g_blockRes;
}

void C_VIEW::SlotSplitImage()
{
    if (m_splitGroupID < 0 || m_splitGroupPlaneID < 0 || m_splitGroupPlaneID > 2)
        return;
    SplitGroupAtPosition(m_splitGroupID, m_splitCutPos[m_splitGroupPlaneID], m_splitGroupPlaneID);
    if (g_pCtrl)
        g_pCtrl->SetCurrentJob(17);
}

int C_VIEW::SplitGroupAtPosition(int groupId, int position, int axis)
{
    if (!g_pData || axis < 0 || axis > 2)
        return 0;
    C_DATA &d = *g_pData;
    if (!d.FindGroupById(groupId) || groupId < 0)
        return 0;
    d.MoveGroupSegmentsToTop(groupId);
    C_GROUP *g = d.FindGroupById(groupId);
    STCUBE *cubes = g->Cubes();
    const int count = g->CubeCount();
    auto coord = [axis](const STCUBE &c) {
        return axis == 0 ? c.m_xlatX32 : axis == 1 ? c.m_xlatY32 : c.m_xlatZ32;
    };
    std::vector<STCUBE> moved;
    for (int q = 0; q < count; ++q) {
        if (coord(cubes[q]) > position) {
            cubes[q].m_flag |= CUBE_SELECTED;
            moved.push_back(cubes[q]);
        }
    }
    const int n = int(moved.size());
    auto clearMarks = [&] {
        for (int q = 0; q < count; ++q)
            cubes[q].m_flag &= uint8_t(~CUBE_SELECTED);
    };
    if (n == 0 || n == count) {
        clearMarks();
        return 0;
    }
    const int shift = 5 * g_blockRes;
    for (STCUBE &c : moved) {
        (axis == 0 ? c.m_xlatX32 : axis == 1 ? c.m_xlatY32 : c.m_xlatZ32) += shift;
        c.m_flag &= uint8_t(~CUBE_SELECTED);
    }
    // The new group takes its room before the blocks leave the old one: a refusal then
    // leaves the workspace as it was (the room check shows its message).
    const QString name = g->m_groupName + QStringLiteral("_SPLIT");
    const bool nameFree = d.FindGroupByName(name) == nullptr;
    C_GROUP *split = d.CreateGroupWithRoom(0, name, QString(), n);
    // The new group carries the old one's name with "_SPLIT" (made unique only when taken).
    if (split && nameFree)
        split->m_groupName = name;
    g = d.FindGroupById(groupId);
    if (!split || !g) {
        if (g) {
            cubes = g->Cubes();
            clearMarks();
        }
        return 0;
    }
    d.RemoveSelectedCubes(g);
    STCUBE *out = split->Cubes();
    for (int q = 0; q < n && out; ++q) {
        out[q] = moved[q];
        out[q].m_groupID = int16_t(split->m_groupID);
    }
    if (split->m_cubeTbl)
        split->m_cubeTbl->m_count = split->m_cubeTbl->m_drawCount = n;
    d.MarkOnlyGroupDirty(groupId);
    d.MarkGroupDirty(split->m_groupID);
    d.PushUndo(1, 55);
    if (g_pCtrl) {
        g_pCtrl->SetCurrentJob(0);
        g_pCtrl->m_currentDefaultModel = 0;
    }
    return 0;
}
