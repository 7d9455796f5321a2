// Questions asked of the whole model: cubes of a group, groups in a box, cubes in the
// selection region, the model's extent, the face corner table, fitting imported triangles.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// A point counts as inside when a*x + b*y + c*z + d is zero or negative for all four planes, so a
// point lying exactly on a plane is inside.
bool Inside(const double planes[4][4], double x, double y, double z)
{
    for (int p = 0; p < 4; ++p)
        if (planes[p][0] * x + planes[p][1] * y + planes[p][2] * z + planes[p][3] > 0)
            return false;
    return true;
}

// Calls visit(cube) for each cube of the group inside the renderer's selection region (in
// LEGO layer mode only the cubes of the layer worked on), in record order, until visit
// answers false. Does nothing when there is no region.
template <typename Visit> void ForEachCubeInRegion(C_GROUP *g, Visit visit)
{
    double planes[4][4];
    if (!g_modelHost->SelectionPlanes(planes))
        return;
    int level = 0;
    const bool layer = g_modelHost->LegoSliceMode(&level);
    // The centre z of the cubes on a layer, with layers counted from 1: level 1 gives
    // g_halfBlockRes, and level 2 gives g_blockRes + g_halfBlockRes.
    const int layerZ = (level - 1) * g_blockRes + g_halfBlockRes;
    STCUBE *c = g->Cubes();
    // Each cube is tested only at its centre, so a cube that crosses a plane belongs to the region
    // by where its centre lies.
    for (int q = 0; q < g->CubeCount(); ++q) {
        if (layer && c[q].m_xlatZ32 != layerZ)
            continue;
        if (Inside(planes, c[q].m_xlatX32, c[q].m_xlatY32, c[q].m_xlatZ32) && !visit(c[q]))
            return;
    }
}
} // namespace

// For an unknown id the count is set to 0 and null is returned; count itself may be null.
STCUBE *C_DATA::GetGroupCubes(int id, int *count) const
{
    const C_GROUP *g = FindGroupById(id);
    if (count)
        *count = g ? g->CubeCount() : 0;
    return g ? g->Cubes() : nullptr;
}

// The boxes are compared inclusively, so a group whose stored bounds only touch the box is listed.
// The test uses the bounds from the group's last UpdateBounds.
QList<C_GROUP *> C_DATA::FindGroupsInBox(int xmin, int xmax, int ymin, int ymax, int zmin, int zmax) const
{
    QList<C_GROUP *> out;
    for (C_GROUP *g : gc_groupList)
        if (g->m_xmin <= xmax && g->m_xmax >= xmin && g->m_ymin <= ymax && g->m_ymax >= ymin &&
            g->m_zmin <= zmax && g->m_zmax >= zmin)
            out.append(g);
    return out;
}

// Clears the group's selection and then stops at the first cube in the region without selecting
// it. Answers null when there is no such group, no region, or no cube inside.
STCUBE *C_DATA::FindFirstCubeInRegion(int id)
{
    C_GROUP *g = FindGroupById(id);
    if (!g)
        return nullptr;
    ClearGroupSelection(id);
    STCUBE *first = nullptr;
    ForEachCubeInRegion(g, [&first](STCUBE &c) {
        first = &c;
        return false;
    });
    return first;
}

// The selection is cleared first, so afterwards only the cubes inside the region carry
// CUBE_SELECTED.
void C_DATA::SelectCubesInRegion(int id)
{
    C_GROUP *g = FindGroupById(id);
    if (!g)
        return;
    ClearGroupSelection(id);
    ForEachCubeInRegion(g, [](STCUBE &c) {
        c.m_flag |= CUBE_SELECTED;
        return true;
    });
}

// box holds min and max per axis in [0..5], the number of grid steps along x, y and z in [6..8],
// and the answer for no overlapping group in [9]. A grid point is counted once even when several
// groups hold a cube there. For example, steps 2, 1, 1 test only (box[0], box[2], box[4]) and
// (box[0] + r, box[2], box[4]).
int C_DATA::CountOccupiedCellsInBox(const int box[10], QList<C_GROUP *> *out) const
{
    const QList<C_GROUP *> groups = FindGroupsInBox(box[0], box[1], box[2], box[3], box[4], box[5]);
    if (out)
        *out = groups;
    if (groups.isEmpty())
        return box[9];
    const int r = g_blockRes;
    int n = 0;
    for (int k = 0; k < box[8]; ++k)
        for (int j = 0; j < box[7]; ++j)
            for (int i = 0; i < box[6]; ++i) {
                const int x = box[0] + i * r, y = box[2] + j * r, z = box[4] + k * r;
                for (const C_GROUP *g : groups)
                    if (g->CubeCount() > 0 && g->FindCubeAtPos(x, y, z) >= 0) {
                        ++n;
                        break;
                    }
            }
    return n;
}

// Stores min and max per axis of the cube faces (centre minus and plus half a block) in
// m_modelExtent. One cube at (0, 0, h) gives x from -h to h and z from 0 to 2h. An empty model
// leaves all six values at 0.
void C_DATA::ComputeModelExtent()
{
    double *e = m_modelExtent;
    std::fill(e, e + 6, 0.0);
    bool first = true;
    const int h = g_halfBlockRes;
    for (int gi = gc_groupList.size() - 1; gi >= 0; --gi) {
        const C_GROUP *g = gc_groupList[gi];
        const STCUBE *c = g->Cubes();
        for (int q = 0; q < g->CubeCount(); ++q) {
            const double lo[3] = {double(c[q].m_xlatX32) - h, double(c[q].m_xlatY32) - h,
                                  double(c[q].m_xlatZ32) - h};
            for (int a = 0; a < 3; ++a) {
                if (first || lo[a] < e[2 * a])
                    e[2 * a] = lo[a];
                if (first || lo[a] + 2 * h > e[2 * a + 1])
                    e[2 * a + 1] = lo[a] + 2 * h;
            }
            first = false;
        }
    }
}

// Each size is the truncated difference of the extent, so a single cube gives 2h on every axis.
void C_DATA::GetModelExtent(int *width, int *depth, int *height)
{
    ComputeModelExtent();
    *width = int(m_modelExtent[1] - m_modelExtent[0]);
    *depth = int(m_modelExtent[3] - m_modelExtent[2]);
    *height = int(m_modelExtent[5] - m_modelExtent[4]);
}

// Fills 6 faces x 4 corners x 3 axes = 72 values of plus or minus h. The face order -z, -x, +x,
// +y, -y, +z matches the visibility bits 0x01 to 0x20 of STCUBE.
void C_DATA::BuildCubeFaceVertexTable(int h)
{
    // Corners per face, counter-clockwise seen from outside: signs of x, y, z.
    static const int8_t kSign[6][4][3] = {{{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},
                                          {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
                                          {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
                                          {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
                                          {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
                                          {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}};
    for (int f = 0; f < 6; ++f)
        for (int v = 0; v < 4; ++v)
            for (int a = 0; a < 3; ++a)
                g_cubeFaceCorners[(f * 4 + v) * 3 + a] = kSign[f][v][a] * h;
}

// Triangles lie in g_arenaScratch as 172-byte records, with three float corners at byte 36, 60 and
// 84. A count below 1 reuses the last count. Nothing is changed when the records would not fit the
// scratch area.
bool C_DATA::FitStlTrianglesToWorkspace(int count)
{
    static int s_lastCount = 0;
    if (count < 1)
        count = s_lastCount;
    s_lastCount = count;
    constexpr int kRecord = 172;
    if (count < 1 || !g_arenaScratch || int64_t(count) * kRecord > g_arenaScratchSize)
        return false;
    uint8_t *base = g_arenaScratch;
    auto corner = [base](int t, int k) {
        return reinterpret_cast<float *>(base + int64_t(t) * kRecord + 36 + 24 * k);
    };
    // The extent reads only each triangle's first corner and truncates it to int.
    auto extent = [&](int out[6]) {
        for (int t = 0; t < count; ++t) {
            float p[3];
            std::memcpy(p, corner(t, 0), sizeof(p));
            for (int a = 0; a < 3; ++a) {
                const int v = int(p[a]);
                if (t == 0 || v < out[2 * a])
                    out[2 * a] = v;
                if (t == 0 || v > out[2 * a + 1])
                    out[2 * a + 1] = v;
            }
        }
    };
    int e[6] = {};
    extent(e);
    // A set without width or depth cannot be scaled to the workspace.
    if (e[1] == e[0] || e[3] == e[2])
        return false;
    // The smaller ratio makes both x and y fit. For example, spans of 100 by 50 with both half
    // sizes 500 give min(10, 20) = 10.
    const double scale =
        std::min(2.0 * g_workspaceHalfX / (e[1] - e[0]), 2.0 * g_workspaceHalfY / (e[3] - e[2]));
    const double cx = (e[1] + e[0]) * 0.5, cy = (e[3] + e[2]) * 0.5;
    for (int t = 0; t < count; ++t)
        for (int k = 0; k < 3; ++k) {
            float p[3];
            std::memcpy(p, corner(t, k), sizeof(p));
            // x and y are centred on the origin plus half a block, and z is measured from the
            // lowest first-corner z.
            p[0] = float((p[0] - cx) * scale + g_halfBlockRes);
            p[1] = float((p[1] - cy) * scale + g_halfBlockRes);
            p[2] = float((p[2] - e[4]) * scale);
            std::memcpy(corner(t, k), p, sizeof(p));
        }
    // Records the extent after scaling, computed by the same first-corner rule.
    extent(g_stlExtent);
    return true;
}
