// The Repeat tool: a group extended along one face by repeating its own cubes, and the slice
// tables that the scene's Repeat preview reads.
//
// Slice tables (scratch, taken downward from the top end of g_arenaScratch, int32 each):
//   m_sliceCount  (S / 64 + 1) x 64   cubes per slice
//   m_sliceStart  (S / 64 + 1) x 64   first position of each slice in the list
//   m_sliceCubes  (N / 64 + 1) x 64   cube indices ordered by slice
// with S the group's size in cells along the axis and N its cube count. The start of a Repeat
// drag gives all of that room back.

#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"

#include <climits>

namespace {

// Bytes of the scratch's top end taken by slice tables since the last drag start.
int64_t g_sliceScratchTaken = 0;

// The slice tables share the scratch with the reduction grid of the Scale tool at its start;
// they never take more than this part of it from the top end.
int64_t SliceScratchLimit()
{
    return g_arenaScratchSize / 2;
}

int AxisOfFace(int face)
{
    switch (face) {
    case 1:
    case 2:
        return 0;
    case 3:
    case 4:
        return 1;
    default:
        return 2;
    }
}

int32_t &Coord(STCUBE &c, int axis)
{
    return axis == 0 ? c.m_xlatX32 : axis == 1 ? c.m_xlatY32 : c.m_xlatZ32;
}

void BoundsOnAxis(const C_GROUP *g, int axis, int32_t *mn, int32_t *mx, int32_t *size)
{
    if (axis == 0) {
        *mn = g->m_xmin, *mx = g->m_xmax, *size = g->m_sizeX;
    } else if (axis == 1) {
        *mn = g->m_ymin, *mx = g->m_ymax, *size = g->m_sizeY;
    } else {
        *mn = g->m_zmin, *mx = g->m_zmax, *size = g->m_sizeZ;
    }
}

bool PrepareSlices(C_DATA &data, int id, int axis)
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    s->m_extendedGroupID = id;
    C_GROUP *g = data.FindGroupById(id);
    if (!g)
        return false;
    g->m_sliceCount = g->m_sliceStart = g->m_sliceCubes = nullptr;
    g->m_nofSlices = 0;
    int32_t mn, mx, size;
    BoundsOnAxis(g, axis, &mn, &mx, &size);
    const int n = g->CubeCount();
    if (size <= 0 || !g_arenaScratch)
        return false;
    const int64_t sliceInts = (int64_t(size) / 64 + 1) * 64;
    const int64_t listInts = (int64_t(n) / 64 + 1) * 64;
    const int64_t bytes = (2 * sliceInts + listInts) * int64_t(sizeof(int));
    // Tables stack downward; once they would pass the limit, the preview goes without them.
    if (g_sliceScratchTaken + bytes > SliceScratchLimit())
        return false;
    g_sliceScratchTaken += bytes;
    int *base = reinterpret_cast<int *>(g_arenaScratch + g_arenaScratchSize - g_sliceScratchTaken);
    int *count = base;
    int *start = base + sliceInts;
    int *list = base + 2 * sliceInts;
    for (int64_t i = 0; i < sliceInts; ++i)
        count[i] = start[i] = 0;
    STCUBE *c = g->Cubes();
    const int r = g_blockRes;
    auto sliceOf = [&](STCUBE &cube) -> int64_t {
        const int64_t sl = (int64_t(Coord(cube, axis)) - mn) / r;
        return (sl >= 0 && sl < size) ? sl : -1;
    };
    for (int i = 0; i < n; ++i) {
        const int64_t sl = sliceOf(c[i]);
        if (sl >= 0)
            ++count[sl];
    }
    int running = 0;
    for (int sl = 0; sl < size; ++sl) {
        start[sl] = running;
        running += count[sl];
        count[sl] = 0;
    }
    for (int i = 0; i < n; ++i) {
        const int64_t sl = sliceOf(c[i]);
        if (sl >= 0)
            list[start[sl] + count[sl]++] = i;
    }
    g->m_sliceCount = count;
    g->m_sliceStart = start;
    g->m_sliceCubes = list;
    g->m_nofSlices = size;
    return true;
}

} // namespace

void ForgetRepeatSliceTables()
{
    for (C_GROUP *g : gc_groupList) {
        g->m_sliceCount = g->m_sliceStart = g->m_sliceCubes = nullptr;
        g->m_nofSlices = 0;
    }
    g_sliceScratchTaken = 0;
}

bool C_DATA::PrepareExtendSlicesX(int id)
{
    return PrepareSlices(*this, id, 0);
}

bool C_DATA::PrepareExtendSlicesY(int id)
{
    return PrepareSlices(*this, id, 1);
}

bool C_DATA::PrepareExtendSlicesZ(int id)
{
    return PrepareSlices(*this, id, 2);
}

void C_DATA::BeginExtendFromPickedFace()
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    MoveGroupSegmentsToTop(s->m_extendedGroupID);
    g_sliceScratchTaken = 0;
    const int face = s->m_jobFaceID;
    s->m_dragFace = face;
    static const double normals[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
    double n[3] = {0, 0, 0};
    if (face >= 0 && face <= 5) {
        for (int a = 0; a < 3; ++a)
            n[a] = normals[face][a];
        PrepareSlices(*this, s->m_extendedGroupID, AxisOfFace(face));
    }
    const double *p = s->m_facePoint;
    const double v[3] = {s->m_cameraEye[0] - p[0], s->m_cameraEye[1] - p[1], s->m_cameraEye[2] - p[2]};
    const double w[3] = {v[1] * n[2] - v[2] * n[1], v[2] * n[0] - v[0] * n[2], v[0] * n[1] - v[1] * n[0]};
    const double N[3] = {n[1] * w[2] - n[2] * w[1], n[2] * w[0] - n[0] * w[2], n[0] * w[1] - n[1] * w[0]};
    // No face, or an eye on the face normal, defines no plane: the drag keeps the last one.
    if (N[0] * N[0] + N[1] * N[1] + N[2] * N[2] < 1e-12)
        return;
    s->m_dragPlane[0] = N[0];
    s->m_dragPlane[1] = N[1];
    s->m_dragPlane[2] = N[2];
    s->m_dragPlane[3] = -(N[0] * p[0] + N[1] * p[1] + N[2] * p[2]);
}

namespace {

// Whether the group grown by A cells beyond its face on the axis (and lifted onto the floor
// when it grew downward under it) stays where the reader keeps every block.
bool RepeatWithinReach(const C_GROUP *g, int axis, bool positive, bool down, int64_t A)
{
    const int64_t r = g_blockRes, h = g_halfBlockRes;
    int64_t lo[3] = {g->m_xmin, g->m_ymin, g->m_zmin}, hi[3] = {g->m_xmax, g->m_ymax, g->m_zmax};
    if (positive)
        hi[axis] += A * r;
    else
        lo[axis] -= A * r;
    const int64_t lift = down && lo[2] - h < 0 ? h - lo[2] : 0;
    const int64_t offset[3] = {0, 0, lift};
    return BlocksWithinReach(lo, hi, offset);
}

void EndRepeat(C_DATA &data, STEDITJOBSTATE *s)
{
    s->m_extendAxis = -1;
    s->m_nofRepeatX = s->m_nofRepeatY = s->m_nofRepeatZ = 0;
    for (int axis = 0; axis < 3; ++axis)
        data.SetModelingJobSlider(axis, 0, s->m_repeatLimits[2 * axis], s->m_repeatLimits[2 * axis + 1], 1,
                                  1);
}

} // namespace

void C_DATA::RepeatGroupAlongFace()
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    const int id = s->m_extendedGroupID;
    if (id < 0)
        return;
    MoveGroupSegmentsToTop(id);
    C_GROUP *g = FindGroupById(id);
    if (!g)
        return;

    const int face = s->m_jobFaceID;
    const bool known = face >= 0 && face <= 5;
    const int axis = AxisOfFace(face);
    const int64_t A = axis == 0 ? s->m_nofRepeatX : axis == 1 ? s->m_nofRepeatY : s->m_nofRepeatZ;
    int32_t mn, mx, size;
    BoundsOnAxis(g, axis, &mn, &mx, &size);
    const int64_t r = g_blockRes, h = g_halfBlockRes;
    const int N = g->CubeCount();
    // An empty group has no size to repeat by.
    const int64_t S = size > 0 && N > 0 ? size : 0;
    const int64_t copies = (known && S > 0 && A > 0) ? A / S : 0;
    const bool positive = face == 2 || face == 3 || face == 5;
    if (known && S > 0 && A > 0 && !RepeatWithinReach(g, axis, positive, face == 0, A)) {
        ShowMoveTooFar();
        s->m_showExtendedPortion = 0;
        EndRepeat(*this, s);
        return;
    }

    // Which cubes the last, partial copy takes.
    auto inPartial = [&](STCUBE &c) {
        const int64_t v = Coord(c, axis);
        return positive ? v + copies * S * r <= mn + A * r - h : v - copies * S * r >= mx + h - A * r;
    };
    int64_t partial = 0;
    if (known && S > 0 && A > 0) {
        STCUBE *c = g->Cubes();
        for (int i = 0; i < N; ++i)
            if (inPartial(c[i]))
                ++partial;
    }
    const int64_t total = int64_t(N) + copies * N + partial;
    if (total > N) {
        // The copies go behind the group's cubes: room first, through the pool's room check.
        STSEGMENT *run = total <= INT_MAX ? g_CUBE.Alloc(int(total), id) : nullptr;
        if (!run) {
            ShowOutOfMemoryForCubes();
            s->m_showExtendedPortion = 0;
            EndRepeat(*this, s);
            return;
        }
        g->m_cubeTbl = run;
        STCUBE *c = g->Cubes();
        const int64_t sign = positive ? 1 : -1;
        int64_t w = N;
        for (int64_t i = 1; i <= copies; ++i)
            for (int k = 0; k < N; ++k) {
                c[w] = c[k];
                Coord(c[w], axis) += int32_t(sign * i * S * r);
                ++w;
            }
        for (int k = 0; k < N; ++k)
            if (inPartial(c[k])) {
                c[w] = c[k];
                Coord(c[w], axis) += int32_t(sign * (copies + 1) * S * r);
                ++w;
            }
        run->m_count = int(w);
        run->m_drawCount = int(w);
    }
    if (face == 0 && N > 0) {
        const int64_t bottom = int64_t(g->m_zmin) - A * r - h;
        if (bottom < 0) {
            STCUBE *c = g->Cubes();
            for (int i = 0; i < g->CubeCount(); ++i)
                c[i].m_xlatZ32 += int32_t(-bottom);
        }
    }
    RebuildGroup(g);
    s->m_showExtendedPortion = 0;
    MarkOnlyGroupDirty(id);
    PushUndo(1, 27);
    EndRepeat(*this, s);
}
