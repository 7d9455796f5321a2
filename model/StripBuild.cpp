// Strip meshing. The group's visible faces are first sorted by direction and slice
// (StripFaces). Per direction, each slice is laid on a grid and covered greedily, in scan
// order, with rectangles of one colour (a rectangle grows along the longer of its row run and
// column run, columns on a tie). Strips go into the group's strip run under the model's lock.
//
// Why it is built this way; bench_model_geometry measures it beside writing one strip per
// face, the floor any build has to pay:
// - Each cube is read once, on the calling thread, for all six directions; its cell is found
//   there with multiplications instead of divisions. The six tasks then walk only the faces
//   of their own direction, which carry their grid cell and colour.
// - A grid cell holds the colour as one integer (0 when empty), so growing a rectangle
//   compares integers within one array; a second grid holds the cube of each cell, read only
//   for a rectangle's first and last cube (its corners).
// - The mesher is a template on the direction: its axes and the corner ends are constants.
// - A slice whose faces fill most of their span of the grid is scanned cell by cell; a
//   sparse one is walked through its faces' cells in scan order, so that a large, mostly
//   empty box costs what its faces cost.
// - Scratch only grows (grids per direction, the face lists up to a bound), so a rebuild
//   faults in no fresh pages; the grid is left empty after every slice.
#include "model/StripBuild.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/StripFaces.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <vector>

STSEGMENT *g_homeStrips = nullptr;
STSTRIP *g_homeStripRecords = nullptr;
int g_homeHalfX = 0, g_homeHalfY = 0, g_homeHalfZ = 0;
STSTRIPQUEUE g_stripQueue;

namespace {

// A slice grid larger than this many cells is not meshed (the group is drawn cube by cube).
constexpr int64_t kMaxSliceCells = int64_t(1) << 26;

// For each face direction, the end (0 low, 1 high) of x, y and z that each corner takes;
// the corners run counter-clockwise seen from outside.
constexpr uint8_t kCornerEnds[6][4][3] = {
    {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, // -z
    {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}}, // -x
    {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, // +x
    {{1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}}, // +y
    {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, // -y
    {{0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, // +z
};

// Corners of a strip from the centres of its first and last cube.
template <int D> inline void CornersOf(const int32_t f[3], const int32_t l[3], int32_t h, int32_t c[4][3])
{
    for (int k = 0; k < 4; ++k)
        for (int a = 0; a < 3; ++a)
            c[k][a] = kCornerEnds[D][k][a] ? l[a] + h : f[a] - h;
}

// The table is shared by the six tasks: each claims a block of slots at a time under the
// model's lock and writes its strips straight into them (six tasks contending for the lock
// once per strip would spend more time on the lock than on meshing). A task's last block is
// rarely filled; the slots it leaves are closed up after the tasks end. Blocks are claimed
// only when the room holds every face plus a block per task, so that slots held by one task
// never leave another without room; in a tighter room each claim is one slot, written at
// once. The table order is not defined either way.
constexpr int kClaim = 256;
constexpr int64_t kClaimSlack = 6 * kClaim;

struct BuildState {
    C_GROUP *group;
    const StripFaceLists *faces;
    STSTRIP *table;
    int64_t room;        // records the run may hold
    int64_t claim;       // slots per claim
    int64_t claimed = 0; // slots handed out, from the table's start
    bool full = false;   // a claim found no room: the build is incomplete
    struct Gap {
        int64_t at, n;
    } gaps[6] = {};
    int nofGaps = 0;
};

// One task's block of claimed slots.
struct TaskOut {
    STSTRIP *next = nullptr;
    STSTRIP *end = nullptr;
};

// Claims the next block of slots; false (and the build marked full) when none is left.
bool Claim(BuildState &st, TaskOut &out)
{
    QMutexLocker lock(&g_pData->m_faceAppendLock);
    const int64_t k = st.full ? 0 : std::min(st.claim, st.room - st.claimed);
    if (k <= 0) {
        st.full = true;
        return false;
    }
    out.next = st.table + st.claimed;
    out.end = out.next + k;
    st.claimed += k;
    return true;
}

// Hands back the slots a task claimed and did not fill.
void EndTask(BuildState &st, TaskOut &out)
{
    if (out.next == out.end)
        return;
    QMutexLocker lock(&g_pData->m_faceAppendLock);
    st.gaps[st.nofGaps++] = BuildState::Gap{out.next - st.table, out.end - out.next};
    out.next = out.end;
}

// After the tasks: moves the strips that lie above the final count into the gaps below it.
// Answers the count.
int64_t CloseGaps(BuildState &st)
{
    int64_t count = st.claimed;
    for (int q = 0; q < st.nofGaps; ++q)
        count -= st.gaps[q].n;
    auto inGap = [&st](int64_t p) {
        for (int q = 0; q < st.nofGaps; ++q)
            if (p >= st.gaps[q].at && p < st.gaps[q].at + st.gaps[q].n)
                return true;
        return false;
    };
    int64_t from = count;
    for (int q = 0; q < st.nofGaps; ++q)
        for (int64_t to = st.gaps[q].at; to < std::min(count, st.gaps[q].at + st.gaps[q].n); ++to) {
            while (inGap(from))
                ++from;
            st.table[to] = st.table[from++];
        }
    return count;
}

// One direction's slice grids (grow-only, owned by the model; every cell of the colour grid
// is 0 between slices). The cube grid is made only for a group off the grid; once made it has
// the colour grid's capacity.
struct SliceGrid {
    uint32_t *colour; // StripFace::colour of the cell's face, 0 when empty
    STCUBE **cube;    // the cell's cube; read only where colour is set
    int cols;
    int rows;
};

SliceGrid GridOf(int dir, int cols, int rows, bool withCubes)
{
    const int64_t cells = int64_t(cols) * rows;
    if (g_pData->m_sliceCapacity[dir] < cells) {
        delete[] g_pData->m_sliceCells[dir];
        delete[] g_pData->m_sliceMask[dir];
        g_pData->m_sliceCells[dir] = nullptr;
        g_pData->m_sliceMask[dir] = new uint32_t[size_t(cells)]();
        g_pData->m_sliceCapacity[dir] = int(cells);
    }
    if (withCubes && !g_pData->m_sliceCells[dir])
        g_pData->m_sliceCells[dir] = new STCUBE *[size_t(g_pData->m_sliceCapacity[dir])];
    return SliceGrid{g_pData->m_sliceMask[dir], g_pData->m_sliceCells[dir], cols, rows};
}

// The mesher of direction D. OnGrid: every cube lies exactly on its cell, so a strip's
// corners follow from its cells and the cube grid is neither filled nor read.
template <int D, bool OnGrid> class Mesher {
public:
    static constexpr int kS = kStripAxes[D][0], kC = kStripAxes[D][1], kR = kStripAxes[D][2];

    Mesher(BuildState &st, TaskOut &out, const SliceGrid &grid) : m_st(st), m_out(out), m_g(grid)
    {
        const C_GROUP *g = st.group;
        m_lo[0] = g->m_xmin;
        m_lo[1] = g->m_ymin;
        m_lo[2] = g->m_zmin;
        m_res = g_blockRes;
        m_half = g_halfBlockRes;
        m_cubes = g->Cubes();
    }

    // Takes the faces [f, end) from the first on, with their cubes' indices off the grid;
    // lays those of the first face's slice (a run) on the grid and covers them. Answers the
    // end of the run, or null when the table is full (the grid is emptied either way).
    const StripFace *MeshSlice(const StripFace *f, const StripFace *end, const int32_t *cube)
    {
        const uint32_t s = f->slice;
        m_slice = int(s);
        uint32_t lo = UINT32_MAX, hi = 0, prev = 0, outOfOrder = 0;
        const StripFace *e = f;
        for (; e != end && e->slice == s; ++e) {
            m_g.colour[e->cell] = e->colour;
            if (!OnGrid)
                m_g.cube[e->cell] = const_cast<STCUBE *>(m_cubes + cube[e - f]);
            outOfOrder |= uint32_t(e->cell < prev);
            prev = e->cell;
            lo = std::min(lo, e->cell);
            hi = std::max(hi, e->cell);
        }
        const int64_t n = e - f;
        const uint32_t cols = uint32_t(m_g.cols);
        bool full = false;
        if (int64_t(hi) - lo < 4 * n) {
            // Dense: scan the span cell by cell.
            int b = int(lo / cols), i = int(lo % cols);
            for (int64_t idx = lo; idx <= hi && !full; ++idx) {
                if (m_g.colour[idx])
                    full = CoverFrom(idx, b, i);
                if (++i == m_g.cols) {
                    i = 0;
                    ++b;
                }
            }
        } else {
            // Sparse: only the faces' cells, in scan order.
            m_order.resize(size_t(n));
            for (int64_t q = 0; q < n; ++q)
                m_order[size_t(q)] = f[q].cell;
            if (outOfOrder)
                std::sort(m_order.begin(), m_order.end());
            for (uint32_t idx : m_order)
                if (m_g.colour[idx] && CoverFrom(idx, int(idx / cols), int(idx % cols))) {
                    full = true;
                    break;
                }
        }
        if (full)
            for (const StripFace *p = f; p != e; ++p)
                m_g.colour[p->cell] = 0;
        return full ? nullptr : e;
    }

private:
    // Covers the rectangle of one colour that starts at cell idx (row b, column i) and
    // stages its strip. True when the table is full.
    bool CoverFrom(int64_t idx, int b, int i)
    {
        uint32_t *const K = m_g.colour;
        const uint32_t k = K[idx];
        const int64_t cols = m_g.cols;
        int l = 1, m = 1;
        while (i + l < m_g.cols && K[idx + l] == k)
            ++l;
        while (b + m < m_g.rows && K[idx + m * cols] == k)
            ++m;
        int w, h;
        if (l > m) {
            // Each further row starts in column i, so the height never passes m.
            w = l;
            for (h = 1; h < m; ++h) {
                const uint32_t *row = K + idx + h * cols;
                int x = 1;
                while (x < w && row[x] == k)
                    ++x;
                if (x < w)
                    break;
            }
        } else {
            // Each further column starts in row b, so the width never passes l.
            h = m;
            for (w = 1; w < l; ++w) {
                const uint32_t *col = K + idx + w;
                int y = 1;
                while (y < h && col[y * cols] == k)
                    ++y;
                if (y < h)
                    break;
            }
        }
        if (m_out.next == m_out.end && !Claim(m_st, m_out))
            return true;
        // Made whole and then copied: the copy is a few wide stores.
        STSTRIP rec;
        rec.m_r = uint8_t(k);
        rec.m_g = uint8_t(k >> 8);
        rec.m_b = uint8_t(k >> 16);
        rec.m_dir = uint8_t(D);
        rec.m_width = w;
        rec.m_height = h;
        int32_t first[3], last[3];
        if (OnGrid) {
            first[kS] = last[kS] = m_lo[kS] + m_slice * m_res;
            first[kC] = m_lo[kC] + i * m_res;
            last[kC] = first[kC] + (w - 1) * m_res;
            first[kR] = m_lo[kR] + b * m_res;
            last[kR] = first[kR] + (h - 1) * m_res;
        } else {
            const STCUBE &f = *m_g.cube[idx], &l2 = *m_g.cube[idx + (h - 1) * cols + w - 1];
            first[0] = f.m_xlatX32, first[1] = f.m_xlatY32, first[2] = f.m_xlatZ32;
            last[0] = l2.m_xlatX32, last[1] = l2.m_xlatY32, last[2] = l2.m_xlatZ32;
        }
        CornersOf<D>(first, last, m_half, rec.m_corner);
        *m_out.next++ = rec;
        // Most strips of a busy slice are single faces: clear those without a call.
        if (w == 1)
            for (int y = 0; y < h; ++y)
                K[idx + y * cols] = 0;
        else
            for (int y = 0; y < h; ++y)
                std::fill_n(K + idx + y * cols, w, 0u);
        return false;
    }

    BuildState &m_st;
    TaskOut &m_out;
    const SliceGrid m_g;
    const STCUBE *m_cubes;
    int32_t m_lo[3];
    int32_t m_res;
    int32_t m_half;
    int m_slice = 0;
    std::vector<uint32_t> m_order;
};

template <int D, bool OnGrid> void MeshDirection(BuildState &st, const SliceGrid &grid)
{
    const StripFaceLists &lists = *st.faces;
    const int64_t n = lists.Count(D);
    const StripFace *faces = lists.Faces(D);
    const int32_t *cubes = lists.Cubes(D);
    TaskOut out;
    Mesher<D, OnGrid> mesher(st, out, grid);
    for (const StripFace *f = faces; f && f != faces + n;)
        f = mesher.MeshSlice(f, faces + n, OnGrid ? nullptr : cubes + (f - faces));
    EndTask(st, out);
}

template <int D> void BuildDirection(BuildState *st)
{
    if (st->faces->Count(D) <= 0)
        return;
    const C_GROUP *g = st->group;
    const int32_t size[3] = {g->m_sizeX, g->m_sizeY, g->m_sizeZ};
    const SliceGrid grid = GridOf(D, size[kStripAxes[D][1]], size[kStripAxes[D][2]], !st->faces->OnGrid());
    if (st->faces->OnGrid())
        MeshDirection<D, true>(*st, grid);
    else
        MeshDirection<D, false>(*st, grid);
}

using DirectionTask = void (*)(BuildState *);
constexpr DirectionTask kDirectionTasks[6] = {&BuildDirection<0>, &BuildDirection<1>, &BuildDirection<2>,
                                              &BuildDirection<3>, &BuildDirection<4>, &BuildDirection<5>};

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
bool ReserveRoom(STSEGMENT *run, int64_t faces)
{
    if (g_STRIP.WritableRoom(run) >= faces)
        return true;
    if (run == g_STRIP.m_ungroup)
        return g_STRIP.MakeRoom(0, faces);
    return g_STRIP.MakeRoom(int64_t(run->m_begin) + faces - g_STRIP.m_used, 0);
}

} // namespace

void StripCorners(int dir, const STCUBE &f, const STCUBE &l, int32_t c[4][3])
{
    // The mesher takes the direction as a constant (CornersOf); this form serves callers
    // with a direction known only at run time.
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
    // A slice grid past the bound leaves the whole group to cube-by-cube drawing.
    const int32_t size[3] = {group->m_sizeX, group->m_sizeY, group->m_sizeZ};
    bool tooLarge = false;
    for (int d = 0; d < 6; ++d)
        tooLarge = tooLarge || int64_t(size[kStripAxes[d][1]]) * size[kStripAxes[d][2]] > kMaxSliceCells;
    if (!g_pData->m_stripFaces)
        g_pData->m_stripFaces.reset(new StripFaceLists);
    StripFaceLists &faces = *g_pData->m_stripFaces;
    const int64_t nofFaces = tooLarge ? 0 : faces.Sort(*group);
    if (!ReserveRoom(run, nofFaces + kClaimSlack))
        ReserveRoom(run, nofFaces);
    const int64_t room = g_STRIP.WritableRoom(run);
    BuildState st{group, &faces, static_cast<STSTRIP *>(run->m_cubeBuffLink), room,
                  room >= nofFaces + kClaimSlack ? kClaim : 1};
    if (tooLarge) {
        st.full = true;
    } else if (st.room > 0) {
        QFuture<void> tasks[6];
        for (int d = 0; d < 6; ++d)
            tasks[d] = QtConcurrent::run(QThreadPool::globalInstance(), kDirectionTasks[d], &st);
        for (QFuture<void> &t : tasks)
            t.waitForFinished();
        run->m_count = int(CloseGaps(st));
    } else {
        st.full = nofFaces > 0;
    }
    faces.TrimAfterBuild();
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
