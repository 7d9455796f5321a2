// The cell index of a group: which cube sits on a cell, in constant time. The group's box
// is cut into 8 x 8 x 8 blocks; only occupied blocks take 512 entries in g_CELL.
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/VisiCube.h"

#include <algorithm>
#include <cstring>

namespace {
// More block slots than this is not a real group (1,024^3 cells of box): such a group is
// refused rather than allocating a multi-gigabyte map.
constexpr int64_t kMaxBlockSlots = 1 << 21;

// Ceiling division into blocks of 8 cells: 20 cells give 2 + 1 = 3 blocks, and 16 cells give
// exactly 2.
inline int32_t BlocksFor(int32_t size)
{
    return size / 8 + (size % 8 ? 1 : 0);
}
} // namespace

// Sizes the block map from the box in cells and counts the cubes on each block, then renumbers the
// blocks. An empty block becomes -1 and each occupied block takes the next index in slot order, so
// the count returned is also how many 512-entry blocks the group needs in g_CELL. A zero or
// negative size, or a box over kMaxBlockSlots, empties the map and returns -1.
int C_GROUP::CountCellBlocks()
{
    const int64_t nbx = BlocksFor(m_sizeX), nby = BlocksFor(m_sizeY), nbz = BlocksFor(m_sizeZ);
    // Each factor is checked first, so that the product cannot overflow.
    const bool tooLarge = nbx > kMaxBlockSlots || nby > kMaxBlockSlots || nbz > kMaxBlockSlots ||
                          nbx * nby > kMaxBlockSlots || nbx * nby * nbz > kMaxBlockSlots;
    const int64_t nslots = tooLarge ? 0 : nbx * nby * nbz;
    if (m_sizeX <= 0 || m_sizeY <= 0 || m_sizeZ <= 0 || tooLarge) {
        m_blocksX = m_blocksY = m_blocksZ = m_blockStride = m_blockSlots = 0;
        m_blockNumber.clear();
        m_nofBlocks = 0;
        g_modelHost->LogMessage(QStringLiteral("group %1: box %2 x %3 x %4 too large for the cell index")
                                    .arg(m_groupID)
                                    .arg(m_sizeX)
                                    .arg(m_sizeY)
                                    .arg(m_sizeZ));
        return -1;
    }
    m_blocksX = int32_t(nbx);
    m_blocksY = int32_t(nby);
    m_blocksZ = int32_t(nbz);
    m_blockStride = int32_t(nbx * nby);
    m_blockSlots = int32_t(nslots);
    m_blockNumber.fill(0, m_blockSlots);
    const STCUBE *c = Cubes();
    const int n = CubeCount();
    const int r = g_blockRes;
    for (int q = 0; q < n; ++q) {
        // Cubes whose cell falls outside the box are not counted, so no block is kept for them.
        const int i = (c[q].m_xlatX32 - m_xmin) / r;
        const int j = (c[q].m_xlatY32 - m_ymin) / r;
        const int k = (c[q].m_xlatZ32 - m_zmin) / r;
        if (i < 0 || j < 0 || k < 0 || i >= m_sizeX || j >= m_sizeY || k >= m_sizeZ)
            continue;
        // Slot order is x fastest, then y, then z; every lookup below uses this same formula.
        ++m_blockNumber[(k / 8) * m_blockStride + (j / 8) * m_blocksX + i / 8];
    }
    int next = 0;
    // Example: counts {3, 0, 1} become {0, -1, 1}, and two blocks are reported.
    for (int &b : m_blockNumber)
        b = b < 1 ? -1 : next++;
    m_nofBlocks = next;
    return next;
}

// Returns the record of the block at these block coordinates. It returns null outside the map, on
// an empty block, or while the records are not yet sized to hold that block number.
STCELLBLOCK *C_GROUP::CellBlockAt(int bx, int by, int bz)
{
    if (bx < 0 || by < 0 || bz < 0 || bx >= m_blocksX || by >= m_blocksY || bz >= m_blocksZ)
        return nullptr;
    const int b = m_blockNumber[bz * m_blockStride + by * m_blocksX + bx];
    return b < 0 || b >= m_blocks.size() ? nullptr : &m_blocks[b];
}

// Turns a world position into its entry in the group's table: the block number times 512, plus the
// cell's place inside its 8 x 8 x 8 block with z slowest. Example with r = 10 and origin 0:
// position (95, 20, 0) is cell (9, 2, 0), in block (1, 0, 0), at inner offset 0 + 16 + 1 = 17.
// Returns null when there is no table, the cell is off the box or on an empty block, or the entry
// lies past the table's count.
int32_t *C_GROUP::CellEntryAt(const int32_t pos[3])
{
    if (!m_cellTbl || m_blockSlots == 0)
        return nullptr;
    const int r = g_blockRes;
    const int i = (pos[0] - m_xmin) / r, j = (pos[1] - m_ymin) / r, k = (pos[2] - m_zmin) / r;
    // Positions below the minimum are tested directly, because integer division would round small
    // negative offsets up to cell 0.
    if (pos[0] < m_xmin || pos[1] < m_ymin || pos[2] < m_zmin || i >= m_sizeX || j >= m_sizeY || k >= m_sizeZ)
        return nullptr;
    const int b = m_blockNumber[(j / 8) * m_blocksX + (k / 8) * m_blockStride + i / 8];
    if (b < 0)
        return nullptr;
    const int64_t e = int64_t(b) * 512 + (k % 8) * 64 + (j % 8) * 8 + (i % 8);
    if (e >= m_cellTbl->m_count)
        return nullptr;
    return static_cast<int32_t *>(m_cellTbl->m_cubeBuffLink) + e;
}

// Does the same lookup as CellEntryAt, but by cell indices; the shifts and masks equal / 8 and % 8
// because the indices were checked to be non-negative. Returns the cube's index in the group's
// records, or -1, which is also what an unused entry holds.
int C_GROUP::FindCubeAtCell(int i, int j, int k) const
{
    if (i < 0 || j < 0 || k < 0 || i >= m_sizeX || j >= m_sizeY || k >= m_sizeZ || !m_cellTbl ||
        m_blockSlots == 0)
        return -1;
    const int b = m_blockNumber[(j >> 3) * m_blocksX + (k >> 3) * m_blockStride + (i >> 3)];
    if (b < 0)
        return -1;
    const int64_t e = int64_t(b) * 512 + (k & 7) * 64 + (j & 7) * 8 + (i & 7);
    if (e >= m_cellTbl->m_count)
        return -1;
    return static_cast<const int32_t *>(m_cellTbl->m_cubeBuffLink)[e];
}

// The box test includes the maximum on each axis.
int C_GROUP::FindCubeAtPos(int x, int y, int z) const
{
    if (x < m_xmin || x > m_xmax || y < m_ymin || y > m_ymax || z < m_zmin || z > m_zmax)
        return -1;
    const int r = g_blockRes;
    return FindCubeAtCell((x - m_xmin) / r, (y - m_ymin) / r, (z - m_zmin) / r);
}

// Refreshes both lookups after the records change: the cell table first, then the pick index over
// the same records.
void C_GROUP::FillCellTable(int n)
{
    FillCellLookup(n);
    // Whatever moved the records that the lookup follows moved them for the pick as well.
    m_pickIndex.Build(Cubes(), CubeCount(), g_blockRes);
}

// Sets up one record per occupied block with its six neighbours, its origin and its base entry,
// then clears the table and writes each cube's index at its cell. An n below zero means all cubes;
// an n of 0 returns with nothing changed.
void C_GROUP::FillCellLookup(int n)
{
    if (n < 0)
        n = CubeCount();
    if (n == 0)
        return;
    // The records are sized before the neighbour links are taken, so CellBlockAt hands out
    // pointers into the resized list.
    m_blocks.resize(m_nofBlocks);
    const int r = g_blockRes;
    for (int slot = 0; slot < m_blockSlots; ++slot) {
        const int b = m_blockNumber[slot];
        if (b < 0)
            continue;
        const int bx = slot % m_blocksX, by = (slot % m_blockStride) / m_blocksX;
        const int bz = slot / m_blockStride;
        STCELLBLOCK &rec = m_blocks[b];
        // Neighbours follow the face order of g_faceNormal (-z, -x, +x, +y, -y, +z); a neighbour
        // off the map or empty is null.
        rec.m_neighbour[0] = CellBlockAt(bx, by, bz - 1);
        rec.m_neighbour[1] = CellBlockAt(bx - 1, by, bz);
        rec.m_neighbour[2] = CellBlockAt(bx + 1, by, bz);
        rec.m_neighbour[3] = CellBlockAt(bx, by + 1, bz);
        rec.m_neighbour[4] = CellBlockAt(bx, by - 1, bz);
        rec.m_neighbour[5] = CellBlockAt(bx, by, bz + 1);
        // Example: block (1, 0, 2) with r = 10 starts 80 world units past m_xmin and 160 past
        // m_zmin.
        rec.m_originX = m_xmin + 8 * bx * r;
        rec.m_originY = m_ymin + 8 * by * r;
        rec.m_originZ = m_zmin + 8 * bz * r;
        rec.m_base = 512 * b;
    }
    if (!m_cellTbl)
        return;
    // Setting every byte to 0xff makes every entry -1, the empty mark.
    std::memset(m_cellTbl->m_cubeBuffLink, 0xff, sizeof(int32_t) * size_t(m_cellTbl->m_count));
    STCUBE *c = Cubes();
    n = std::min(n, CubeCount());
    for (int q = 0; q < n; ++q) {
        const int32_t pos[3] = {c[q].m_xlatX32, c[q].m_xlatY32, c[q].m_xlatZ32};
        int32_t *e = CellEntryAt(pos);
        if (!e)
            continue; // a cube off the grid has no entry; the others still get theirs
        // The first cube on a cell keeps the entry; any later cube on the same cell is marked
        // selected.
        if (*e == -1)
            *e = q;
        else
            c[q].m_flag |= CUBE_SELECTED;
    }
    // For the ungrouped cubes, in the host state tested here, every cube marked selected is
    // removed at once, including the duplicates marked above.
    if (m_groupID == -1 && g_modelHost->HasController() && g_modelHost->CurrentJob() == 3 &&
        g_modelHost->CurrentDefaultModel() == 9 && g_pData)
        g_pData->RemoveSelectedCubes(this);
}

// An n below zero again means all cubes. The visible faces are then recomputed into the scratch
// list and copied into a list of exactly that size from g_VISICUBE, which the group keeps.
void C_GROUP::RebuildCellTable(int n)
{
    FillCellTable(n < 0 ? CubeCount() : n);
    if (!m_cubeTbl || !g_visiScratch)
        return;
    const int nv = ComputeVisibleFaces(Cubes(), CubeCount(), g_visiScratch);
    if (STGROUPTBL *t = g_VISICUBE.AllocGroupList(m_groupID, nv)) {
        std::memcpy(t->m_pVisiCubes, g_visiScratch, sizeof(int) * size_t(nv));
        m_visiCubeList = t->m_pVisiCubes;
        m_nofVisiCubes = nv;
    } else {
        // When no list can be had, the group is left with no visible cubes instead of a stale
        // list.
        g_modelHost->LogMessage(QStringLiteral("visible-cube table full"));
        m_visiCubeList = nullptr;
        m_nofVisiCubes = 0;
    }
}
