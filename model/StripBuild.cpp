// Strip meshing. Per direction, the visible cubes that show that face are bucketed by slice;
// each slice is laid on a grid of cube pointers and covered greedily, in scan order, with
// rectangles of one colour (a rectangle grows along the longer of its row run and column
// run, columns on a tie). Strips go into the group's strip run under the model's lock.
#include "model/StripBuild.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

STSTRIP g_stripStage[6];
STSEGMENT *g_homeStrips = nullptr;
STSTRIP *g_homeStripRecords = nullptr;
int g_homeHalfX = 0, g_homeHalfY = 0, g_homeHalfZ = 0;
STSTRIPQUEUE g_stripQueue;

namespace {

// Axes per direction: slice, grid columns, grid rows (0 x, 1 y, 2 z).
constexpr int kAxes[6][3] = {{2, 0, 1}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}};
// A slice grid larger than this many cells is not meshed (the group is drawn cube by cube).
constexpr int64_t kMaxSliceCells = int64_t(1) << 26;

inline int32_t Coord(const STCUBE &c, int axis)
{
    return axis == 0 ? c.m_xlatX32 : axis == 1 ? c.m_xlatY32 : c.m_xlatZ32;
}

inline bool SameColour(const STCUBE *a, const STCUBE *b)
{
    return b && a->m_r == b->m_r && a->m_g == b->m_g && a->m_b == b->m_b;
}

struct BuildState {
    C_GROUP *group;
    STSEGMENT *run;
    int64_t room; // records the run may hold
    bool full = false;
};

// Strips of one task wait in a small batch and enter the table under the model's lock a
// batch at a time: six tasks contending for the lock once per strip would spend more time
// on the lock than on meshing. The table order is not defined either way.
constexpr int kBatch = 256;
struct TaskOut {
    STSTRIP buf[kBatch];
    int n = 0;
};

// Moves the batch into the table; records past the table's room are dropped. True when the
// table is full.
bool Flush(BuildState &st, TaskOut &out)
{
    QMutexLocker lock(&g_pData->m_faceAppendLock);
    const int64_t free = st.full ? 0 : st.room - st.run->m_count;
    const int k = int(std::min<int64_t>(std::max<int64_t>(free, 0), out.n));
    if (k > 0) {
        std::copy_n(out.buf, k, static_cast<STSTRIP *>(st.run->m_cubeBuffLink) + st.run->m_count);
        st.run->m_count += k;
    }
    if (k < out.n || st.run->m_count >= st.room)
        st.full = true;
    out.n = 0;
    return st.full;
}

// Stages one strip; true when the table is full and the direction must stop.
bool AppendStrip(BuildState &st, TaskOut &out, const STSTRIP &rec)
{
    out.buf[out.n++] = rec;
    return out.n == kBatch && Flush(st, out);
}

// Per-direction scratch (grow-only, owned by the model).
STCUBE **SliceCells(int dir, int64_t cells)
{
    if (g_pData->m_sliceCapacity[dir] < cells) {
        delete[] g_pData->m_sliceCells[dir];
        delete[] g_pData->m_sliceMask[dir];
        g_pData->m_sliceCells[dir] = new STCUBE *[size_t(cells)]();
        g_pData->m_sliceMask[dir] = nullptr; // the cover works on the cells directly
        g_pData->m_sliceCapacity[dir] = int(cells);
    }
    return g_pData->m_sliceCells[dir];
}

// Covers one slice whose cubes lie on `cells` at the (sorted) indices `used`.
bool MeshSlice(BuildState &st, TaskOut &out, int dir, STCUBE **cells, int cols, int rows,
               const std::vector<int> &used)
{
    STSTRIP &rec = g_stripStage[dir];
    rec.m_dir = uint8_t(dir);
    for (int idx : used) {
        STCUBE *c = cells[idx];
        if (!c)
            continue;
        const int b = idx / cols, i = idx % cols;
        int l = 1, m = 1;
        while (i + l < cols && SameColour(c, cells[idx + l]))
            ++l;
        while (b + m < rows && SameColour(c, cells[idx + int64_t(m) * cols]))
            ++m;
        int w, h;
        if (l > m) {
            w = l;
            h = 1;
            for (;; ++h) {
                if (b + h >= rows)
                    break;
                const int64_t row = int64_t(b + h) * cols + i;
                bool full = true;
                for (int x = 0; x < w && full; ++x)
                    full = SameColour(c, cells[row + x]);
                if (!full)
                    break;
            }
        } else {
            h = m;
            w = 1;
            for (;; ++w) {
                if (i + w >= cols)
                    break;
                bool full = true;
                for (int y = 0; y < h && full; ++y)
                    full = SameColour(c, cells[int64_t(b + y) * cols + i + w]);
                if (!full)
                    break;
            }
        }
        const STCUBE *last = cells[int64_t(b + h - 1) * cols + i + w - 1];
        rec.m_r = c->m_r;
        rec.m_g = c->m_g;
        rec.m_b = c->m_b;
        rec.m_width = w;
        rec.m_height = h;
        StripCorners(dir, *c, *last, rec.m_corner);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                cells[int64_t(b + y) * cols + i + x] = nullptr;
        if (AppendStrip(st, out, rec)) {
            // Leave the grid empty for the next build.
            for (int rest : used)
                cells[rest] = nullptr;
            return true;
        }
    }
    return false;
}

void BuildDirection(BuildState *st, int dir)
{
    C_GROUP *g = st->group;
    const int r = g_blockRes;
    const int as = kAxes[dir][0], ac = kAxes[dir][1], ar = kAxes[dir][2];
    const int32_t size[3] = {g->m_sizeX, g->m_sizeY, g->m_sizeZ};
    const int32_t lo[3] = {g->m_xmin, g->m_ymin, g->m_zmin};
    const int cols = size[ac], rows = size[ar], slices = size[as];
    const int64_t gridCells = int64_t(cols) * rows;
    if (cols <= 0 || rows <= 0 || slices <= 0 || !g->m_visiCubeList)
        return;
    if (gridCells > kMaxSliceCells) {
        QMutexLocker lock(&g_pData->m_faceAppendLock);
        st->full = true;
        return;
    }
    const uint8_t bit = uint8_t(1u << dir);
    const STCUBE *cubes = g->Cubes();
    // Bucket the cubes showing this face by slice, keeping list order within a slice.
    std::vector<int> start(size_t(slices) + 1, 0);
    std::vector<int> order;
    for (int v = 0; v < g->m_nofVisiCubes; ++v) {
        const STCUBE &c = cubes[g->m_visiCubeList[v]];
        if (!(c.m_flag & bit))
            continue;
        const int s = (Coord(c, as) - lo[as]) / r;
        if (s >= 0 && s < slices)
            ++start[size_t(s) + 1];
    }
    for (int s = 0; s < slices; ++s)
        start[size_t(s) + 1] += start[size_t(s)];
    order.resize(size_t(start[size_t(slices)]));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int v = 0; v < g->m_nofVisiCubes; ++v) {
        const STCUBE &c = cubes[g->m_visiCubeList[v]];
        if (!(c.m_flag & bit))
            continue;
        const int s = (Coord(c, as) - lo[as]) / r;
        if (s >= 0 && s < slices)
            order[size_t(fill[size_t(s)]++)] = g->m_visiCubeList[v];
    }
    STCUBE **cells = SliceCells(dir, gridCells);
    std::vector<int> used;
    std::unique_ptr<TaskOut> out(new TaskOut);
    for (int s = 0; s < slices; ++s) {
        if (start[size_t(s)] == start[size_t(s) + 1])
            continue;
        used.clear();
        for (int q = start[size_t(s)]; q < start[size_t(s) + 1]; ++q) {
            STCUBE *c = const_cast<STCUBE *>(&cubes[order[size_t(q)]]);
            const int col = (Coord(*c, ac) - lo[ac]) / r, row = (Coord(*c, ar) - lo[ar]) / r;
            if (col < 0 || col >= cols || row < 0 || row >= rows)
                continue;
            const int idx = row * cols + col;
            cells[idx] = c;
            used.push_back(idx);
        }
        if (!std::is_sorted(used.begin(), used.end()))
            std::sort(used.begin(), used.end());
        if (MeshSlice(*st, *out, dir, cells, cols, rows, used))
            return;
    }
    Flush(*st, *out);
}

// Copies the intro model's strips in cell units centred on the origin.
void MakeHomeCopy(const STSEGMENT *run)
{
    const int n = run->m_count;
    g_homeStripRecords = new STSTRIP[size_t(n > 0 ? n : 1)];
    std::copy_n(static_cast<const STSTRIP *>(run->m_cubeBuffLink), n, g_homeStripRecords);
    g_homeStrips = new STSEGMENT(-1);
    g_homeStrips->m_count = g_homeStrips->m_capacity = n;
    g_homeStrips->m_cubeBuffLink = g_homeStripRecords;
}

void CentreHomeCopy()
{
    const int n = g_homeStrips->m_count;
    int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (int q = 0; q < n; ++q)
        for (auto &corner : g_homeStripRecords[q].m_corner)
            for (int a = 0; a < 3; ++a) {
                corner[a] = int32_t(std::trunc(double(corner[a]) / g_blockRes));
                lo[a] = std::min(lo[a], corner[a]);
                hi[a] = std::max(hi[a], corner[a]);
            }
    if (n == 0)
        lo[0] = lo[1] = lo[2] = hi[0] = hi[1] = hi[2] = 0;
    g_homeHalfX = (hi[0] - lo[0]) / 2;
    g_homeHalfY = (hi[1] - lo[1]) / 2;
    g_homeHalfZ = (hi[2] - lo[2]) / 2;
    const int32_t shift[3] = {lo[0] + g_homeHalfX, lo[1] + g_homeHalfY, lo[2] + g_homeHalfZ};
    for (int q = 0; q < n; ++q)
        for (auto &corner : g_homeStripRecords[q].m_corner)
            for (int a = 0; a < 3; ++a)
                corner[a] -= shift[a];
}

// The strips of a group never outnumber its visible faces: when the run cannot hold that
// many, the ungrouped strip run is moved out of the way (if the pool has the room), so that
// a large group is not left half meshed while the pool still has space.
void ReserveRoom(const C_GROUP *g, STSEGMENT *run)
{
    int64_t faces = 0;
    const STCUBE *cubes = g->Cubes();
    for (int v = 0; v < g->m_nofVisiCubes && g->m_visiCubeList; ++v)
        faces += __builtin_popcount(cubes[g->m_visiCubeList[v]].m_flag & CUBE_FACE_BITS);
    if (g_STRIP.WritableRoom(run) >= faces)
        return;
    if (run == g_STRIP.m_ungroup)
        g_STRIP.MakeRoom(0, faces);
    else
        g_STRIP.MakeRoom(int64_t(run->m_begin) + faces - g_STRIP.m_used, 0);
}

} // namespace

void StripCorners(int dir, const STCUBE &f, const STCUBE &l, int32_t c[4][3])
{
    // For each face direction, the end (0 low, 1 high) of x, y and z that each corner takes;
    // the corners run counter-clockwise seen from outside.
    static const uint8_t kCornerEnds[6][4][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, // -z
        {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}}, // -x
        {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, // +x
        {{1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}}, // +y
        {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, // -y
        {{0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, // +z
    };
    const int h = g_halfBlockRes;
    const int32_t lo[3] = {f.m_xlatX32 - h, f.m_xlatY32 - h, f.m_xlatZ32 - h};
    const int32_t hi[3] = {l.m_xlatX32 + h, l.m_xlatY32 + h, l.m_xlatZ32 + h};
    const int d = (dir >= 0 && dir < 5) ? dir : 5;
    for (int k = 0; k < 4; ++k)
        for (int a = 0; a < 3; ++a)
            c[k][a] = kCornerEnds[d][k][a] ? hi[a] : lo[a];
}

StripBuildResult BuildGroupStrips(C_GROUP *group)
{
    if (!group || !g_pData)
        return StripBuildResult::Incomplete;
    group->m_renderStippedFace = 0;
    const int id = group->m_groupID;
    if (!g_STRIP.Find(id) || !group->m_stripTbl) {
        group->m_stripTbl = nullptr;
        if (!g_STRIP.Alloc(group, 0)) {
            g_modelHost->LogMessage(
                QStringLiteral("strip pool full: group %1 is drawn cube by cube").arg(id));
            return StripBuildResult::Incomplete;
        }
    }
    if (id >= 0 && !g_STRIP.IsTop(id))
        g_STRIP.MoveSegmentToTop(id);
    STSEGMENT *run = group->m_stripTbl;
    run->m_count = 0;
    ReserveRoom(group, run);
    BuildState st{group, run, g_STRIP.WritableRoom(run)};
    if (st.room > 0) {
        QFuture<void> tasks[6];
        for (int d = 0; d < 6; ++d)
            tasks[d] = QtConcurrent::run(QThreadPool::globalInstance(), BuildDirection, &st, d);
        for (QFuture<void> &t : tasks)
            t.waitForFinished();
    } else {
        st.full = group->m_nofVisiCubes > 0;
    }
    g_STRIP.CloseRun(run, run->m_count);

    if (QFileInfo(group->m_fileName).completeBaseName() == QLatin1String("Home") && !g_homeStrips) {
        MakeHomeCopy(run);
        g_pData->DeleteGroup(id, 0);
        g_pData->ResetWorkspace(false);
        CentreHomeCopy();
        g_modelHost->SetStartStage(2);
        return StripBuildResult::HomeConsumed;
    }
    if (st.full) {
        g_modelHost->LogMessage(QStringLiteral("strip table full: group %1 is drawn cube by cube").arg(id));
        return StripBuildResult::Incomplete;
    }
    group->m_renderStippedFace = 1;
    return StripBuildResult::Complete;
}
