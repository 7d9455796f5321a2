// Edits of whole groups that add, move or drop cube records.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Pools.h"
#include "model/VisiCube.h"
#include "model/edits/EditSupport.h"

#include <algorithm>
#include <climits>

namespace {
// Checks whether any non-null group in the list has a cube at the world position.
bool AvoidedCell(const QList<C_GROUP *> &avoid, int x, int y, int z)
{
    for (const C_GROUP *g : avoid)
        if (g && g->FindCubeAtPos(x, y, z) >= 0)
            return true;
    return false;
}
} // namespace

// Creates the group and reserves n cube records for it. If the reservation is refused, the new
// group is discarded and the out-of-memory message is shown, so no group without a run is left
// behind.
C_GROUP *C_DATA::CreateGroupWithRoom(int kind, const QString &name, const QString &parentName, int n)
{
    C_GROUP *g = CreateGroup(kind, name, parentName);
    if (!g)
        return nullptr;
    if (!g_CUBE.Alloc(n, g->m_groupID)) {
        DiscardNewGroup(g->m_groupID);
        ShowOutOfMemoryForCubes();
        return nullptr;
    }
    return g;
}

// Sums the entries the groups' cell tables would need, 512 per occupied block, and asks the cell
// pool whether a new run of that size fits. Bounds are updated first because the block count
// depends on the box, and CountCellBlocks also rebuilds each group's block map. A box too large to
// index counts as zero.
bool C_DATA::CellIndexFits(const QList<C_GROUP *> &groups)
{
    int64_t need = 0;
    for (C_GROUP *g : groups) {
        if (!g || g->CubeCount() == 0)
            continue;
        g->UpdateBounds();
        need += int64_t(std::max(0, g->CountCellBlocks())) * 512;
    }
    return g_CELL.HasRoomForNewRun(need);
}

// box[0..2] is the first cube's position and box[3..5] the cube count per axis, with cubes spaced
// g_blockRes apart. Example: counts 2 x 3 x 4 ask for 24 records, and with r = 10 the last cube
// lies at the origin plus (10, 20, 30). Cells held by a group in avoid are skipped, so fewer
// records may be written than reserved. The new cubes go to the ungrouped run, and the ungrouped
// group is rebuilt.
bool C_DATA::FillBoxWithCubes(const int box[7], const uint8_t rgb[3], int, const QList<C_GROUP *> &avoid)
{
    const int nx = box[3], ny = box[4], nz = box[5];
    const int64_t total = int64_t(nx) * ny * nz;
    C_GROUP *u = GetUngroup();
    // Negative counts and totals over INT_MAX are refused before any room is asked for.
    STSEGMENT *run = (nx < 0 || ny < 0 || nz < 0 || total > INT_MAX || !u)
                         ? nullptr
                         : g_CUBE.Alloc(static_cast<int>(total), -1);
    if (!run) {
        ShowOutOfMemoryForCubes();
        return false;
    }
    u->m_cubeTbl = run;
    // New records are written after the ungrouped cubes already there.
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink) + run->m_count;
    int written = 0;
    const int r = g_blockRes;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int x = box[0] + i * r, y = box[1] + j * r, z = box[2] + k * r;
                if (!avoid.isEmpty() && AvoidedCell(avoid, x, y, z))
                    continue;
                STCUBE &c = out[written++];
                c = STCUBE{};
                c.m_xlatX32 = x;
                c.m_xlatY32 = y;
                c.m_xlatZ32 = z;
                c.m_r = rgb[0];
                c.m_g = rgb[1];
                c.m_b = rgb[2];
                c.m_groupID = -1;
            }
    run->m_count += written;
    run->m_drawCount = run->m_count;
    RebuildGroup(u);
    return true;
}

// Copies the cubes of b into a and deletes b. Returns 0, or -1 when either group is missing, they
// are the same group, a is the ungrouped group, or room is refused.
int C_DATA::MergeGroupInto(int a, int b)
{
    C_GROUP *ga = FindGroupById(a);
    C_GROUP *gb = FindGroupById(b);
    if (!ga || !gb || ga == gb || a < 0)
        return -1;
    // With a on top of the pool, its run can grow in place.
    if (!g_CUBE.IsTop(a))
        g_CUBE.MoveSegmentToTop(a);
    const int countA = ga->CubeCount();
    const int countB = gb->CubeCount();
    // Room for every cube of b first; a refusal changes nothing.
    STSEGMENT *run = g_CUBE.Alloc(countA + countB, a);
    if (!run) {
        ShowOutOfMemoryForCubes();
        return -1;
    }
    ga->m_cubeTbl = run;
    STCUBE *dst = static_cast<STCUBE *>(run->m_cubeBuffLink);
    const STCUBE *src = gb->Cubes();
    int n = countA;
    for (int q = 0; q < countB; ++q) {
        const STCUBE &c = src[q];
        // Cubes on cells a already holds are not copied; they are tested against a's cell index as
        // it was before the merge. Example: 10 and 5 cubes with 2 shared cells reserve 15 records
        // and keep 13.
        if (ga->FindCubeAtPos(c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32) >= 0)
            continue;
        dst[n] = c;
        dst[n].m_groupID = static_cast<int16_t>(a);
        ++n;
    }
    run->m_count = run->m_drawCount = n;
    // Give back what was reserved for the cubes of b that a already had.
    g_CUBE.ShrinkSpan(g_CUBE.IndexOf(a), n);
    // b is deleted only after its cubes have been copied.
    DeleteGroup(b, 0);
    return 0;
}

STSEGMENT *C_DATA::RemoveSelectedCubesById(int id)
{
    return RemoveSelectedCubes(FindGroupById(id));
}

namespace {
// Moves the kept records down in their original order, dropping either marked cubes (any flag at
// or above CUBE_MARKED) or selected cubes, and trims the run to the kept count.
STSEGMENT *CompactGroup(C_GROUP *group, bool marked)
{
    if (!group || !group->m_cubeTbl)
        return nullptr;
    STSEGMENT *run = group->m_cubeTbl;
    STCUBE *c = group->Cubes();
    int kept = 0;
    for (int q = 0; q < run->m_count; ++q) {
        const bool drop = marked ? c[q].m_flag >= CUBE_MARKED : (c[q].m_flag & CUBE_SELECTED);
        if (!drop)
            c[kept++] = c[q];
    }
    if (kept < run->m_count)
        group->m_pickIndex.Drop(); // records moved down: read one by one until the refresh
    run->m_count = run->m_drawCount = kept;
    // The ungrouped run's capacity is set directly, and an emptied group run keeps its capacity.
    if (group->m_groupID == -1) {
        run->m_capacity = kept;
        return run;
    }
    if (kept == 0)
        return run;
    // A run that is not in the segment list is not shrunk.
    const int idx = g_CUBE.m_segList.indexOf(run);
    if (idx >= 0)
        g_CUBE.ShrinkSpan(idx, kept);
    return run;
}
} // namespace

STSEGMENT *C_DATA::RemoveSelectedCubes(C_GROUP *group)
{
    return CompactGroup(group, false);
}

STSEGMENT *C_DATA::RemoveMarkedCubes(C_GROUP *group)
{
    return CompactGroup(group, true);
}

// Copies a group's selected cubes into the ungrouped run, first dropping any ungrouped cubes on
// the same cells, so no cell holds two ungrouped cubes. The group's own records are left as they
// were. Returns the number of its unselected cubes, or -1.
int C_DATA::MoveSelectedCubesToUngroup(C_GROUP *group)
{
    C_GROUP *u = GetUngroup();
    if (!group || !u || group == u)
        return -1;
    const STCUBE *gc = group->Cubes();
    const int count = group->CubeCount();
    int selected = 0;
    for (int q = 0; q < count; ++q)
        selected += (gc[q].m_flag & CUBE_SELECTED) ? 1 : 0;
    // Make room before anything leaves the ungrouped run: a refusal after the removal below
    // would lose the ungrouped cubes that lay on the moved cells. The removal only frees
    // records, so the allocation after it cannot fail once this one succeeded.
    STSEGMENT *room = g_CUBE.Alloc(selected, -1);
    if (!room)
        return -1;
    u->m_cubeTbl = room;
    STCUBE *uc = u->Cubes();
    for (int q = 0; q < count; ++q) {
        if (!(gc[q].m_flag & CUBE_SELECTED))
            continue;
        const int hit = u->FindCubeAtPos(gc[q].m_xlatX32, gc[q].m_xlatY32, gc[q].m_xlatZ32);
        // The hit index is checked against the count before the record is marked.
        if (hit >= 0 && hit < u->CubeCount())
            uc[hit].m_flag |= CUBE_SELECTED;
    }
    RemoveSelectedCubes(u);
    // RemoveSelectedCubes trims the ungrouped capacity to what it kept, so room is asked for
    // again.
    STSEGMENT *run = g_CUBE.Alloc(selected, -1);
    if (!run)
        return -1;
    u->m_cubeTbl = run;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink) + run->m_count;
    gc = group->Cubes();
    int n = 0;
    for (int q = 0; q < count; ++q) {
        if (!(gc[q].m_flag & CUBE_SELECTED))
            continue;
        out[n] = gc[q];
        // The copies lose the selected mark and take group id -1.
        out[n].m_flag &= static_cast<uint8_t>(~CUBE_SELECTED);
        out[n].m_groupID = -1;
        ++n;
    }
    run->m_count += n;
    run->m_drawCount = run->m_count;
    // Example: 8 cubes with 3 selected return 5.
    return count - n;
}

// Moves the group's runs to the top of every pool; the result reports only whether the
// visible-cube list moved.
bool C_DATA::MoveGroupSegmentsToTop(int id)
{
    g_CUBE.MoveSegmentToTop(id);
    g_CELL.MoveSegmentToTop(id);
    const bool moved = g_VISICUBE.MoveGroupToEnd(id);
    g_STRIP.MoveSegmentToTop(id);
    return moved;
}
