// Walks over a group's block records that the edit tools share: box and colour selection,
// the Delete job's marks, and the gathering of flagged blocks behind a group's live count.
// They run over every block of a group, so they stay plain loops over the records.

#include "controller/C_CTRL.h"

#include "controller/Picking.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Records.h"

#include <algorithm>

uint8_t g_delPressHit = 0;
uint8_t g_delStrokeOn = 0;

namespace {

// Widened box test: the centre strictly inside min(a, b) - h .. max(a, b) + h on all axes.
struct Box {
    int32_t lo[3], hi[3];
    Box(const int32_t a[3], const int32_t b[3])
    {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(a[k], b[k]) - g_halfBlockRes;
            hi[k] = std::max(a[k], b[k]) + g_halfBlockRes;
        }
    }
    bool Holds(const STCUBE &c) const
    {
        return c.m_xlatX32 > lo[0] && c.m_xlatX32 < hi[0] && c.m_xlatY32 > lo[1] && c.m_xlatY32 < hi[1] &&
               c.m_xlatZ32 > lo[2] && c.m_xlatZ32 < hi[2];
    }
};

int SetBitInBox(int groupId, const int32_t a[3], const int32_t b[3], uint8_t bit)
{
    C_GROUP *g = g_pData ? g_pData->FindGroupById(groupId) : nullptr;
    if (!g || !g->Cubes())
        return 0;
    const Box box(a, b);
    STCUBE *c = g->Cubes();
    const int n = g->CubeCount();
    int inside = 0;
    for (int q = 0; q < n; ++q) {
        if (box.Holds(c[q])) {
            c[q].m_flag |= bit;
            ++inside;
        } else {
            c[q].m_flag &= uint8_t(~bit);
        }
    }
    return inside;
}

} // namespace

int C_CTRL::SelectCubesInBox(int groupId, const int32_t a[3], const int32_t b[3])
{
    return SetBitInBox(groupId, a, b, CUBE_SELECTED);
}

int C_CTRL::FlagCubesInBox(int groupId, const int32_t a[3], const int32_t b[3])
{
    return SetBitInBox(groupId, a, b, CUBE_MARKED);
}

void C_CTRL::RevealFacesInBox(int groupId, const int32_t a[3], const int32_t b[3])
{
    C_GROUP *g = g_pData ? g_pData->FindGroupById(groupId) : nullptr;
    if (!g || !g->Cubes())
        return;
    const Box box(a, b);
    for (int q = 0; q < g->CubeCount(); ++q) {
        if (box.Holds(g->Cubes()[q]))
            g->RevealFacesAroundCube(q);
    }
}

int C_CTRL::SelectCubesOfColour(int groupId, const uint8_t rgb[3], bool select, bool legoRule)
{
    C_GROUP *g = g_pData ? g_pData->FindGroupById(groupId) : nullptr;
    if (!g || !g->Cubes())
        return 0;
    int level = 0;
    const bool layerOnly = legoRule && g_modelHost->LegoSliceMode(&level);
    const int32_t layerZ = (level - 1) * g_blockRes + g_halfBlockRes;
    STCUBE *c = g->Cubes();
    const int n = g->CubeCount();
    int count = 0;
    for (int q = 0; q < n; ++q) {
        if (c[q].m_r != rgb[0] || c[q].m_g != rgb[1] || c[q].m_b != rgb[2])
            continue;
        if (layerOnly && c[q].m_xlatZ32 != layerZ)
            continue;
        if (select)
            c[q].m_flag |= CUBE_SELECTED;
        else
            c[q].m_flag &= uint8_t(~CUBE_SELECTED);
        ++count;
    }
    return count;
}

bool C_CTRL::GroupHasSelectedCubes(const C_GROUP *group)
{
    if (!group || !group->Cubes())
        return false;
    const STCUBE *c = group->Cubes();
    const int n = group->CubeCount();
    for (int q = 0; q < n; ++q) {
        if (c[q].m_flag & CUBE_SELECTED)
            return true;
    }
    return false;
}

C_GROUP *C_CTRL::LiveGroupOf(const STPICK &pick)
{
    // The pick's pointers go stale when an edit moves or frees a run: trust the id only.
    if (!pick.picked || !g_pData)
        return nullptr;
    C_GROUP *g = g_pData->FindGroupById(pick.groupIdx < 0 ? -1 : pick.groupIdx);
    if (!g || !g->Cubes() || pick.cubeIdx < 0 || pick.cubeIdx >= g->CubeCount())
        return nullptr;
    return g;
}

void C_CTRL::GatherFlaggedCubes(uint8_t mask)
{
    C_GROUP *g = LiveGroupOf(m_pressedPICK);
    if (!g)
        return;
    STCUBE *c = g->Cubes();
    // Only the live part takes part: records behind it were gathered before.
    const int n = std::min(g->m_cubeTbl->m_drawCount, g->CubeCount());
    bool any = false;
    for (int q = n - 1; q >= 0; --q) {
        if (c[q].m_flag & mask) {
            c[q].m_flag |= CUBE_SELECTED;
            any = true;
        }
    }
    if (!any)
        return;
    // The cell table keeps pointing at the live records: each swap is written into it as it
    // happens (valid while the box stays the same; otherwise it is filled again below).
    const int32_t box[6] = {g->m_xmin, g->m_xmax, g->m_ymin, g->m_ymax, g->m_zmin, g->m_zmax};
    auto entry = [g](const STCUBE &cube) {
        const int32_t pos[3] = {cube.m_xlatX32, cube.m_xlatY32, cube.m_xlatZ32};
        return g->CellEntryAt(pos);
    };
    int front = 0, back = n - 1;
    while (front < back) {
        while (front < back && !(c[front].m_flag & CUBE_SELECTED))
            ++front;
        while (front < back && (c[back].m_flag & CUBE_SELECTED))
            --back;
        if (front < back) {
            const STCUBE moved = c[front];
            c[front] = c[back];
            c[back] = moved;
            c[back].m_flag = CUBE_SELECTED | CUBE_MARKED;
            if (int32_t *e = entry(c[front]); e && *e == back)
                *e = front;
            // The taken block's cell no longer names the record now in its old place. Taken
            // blocks that did not move keep entries at or past the live count, which every
            // neighbour walk of the job stops at.
            if (int32_t *e = entry(moved); e && *e == front)
                *e = -1;
        }
    }
    int k = front;
    while (k < n && !(c[k].m_flag & CUBE_SELECTED))
        ++k;
    g->UpdateBoundsOfUnmarked();
    g_pData->BuildGroupHandles(g);
    const int32_t now[6] = {g->m_xmin, g->m_xmax, g->m_ymin, g->m_ymax, g->m_zmin, g->m_zmax};
    if (!std::equal(box, box + 6, now)) {
        // A new box moves every cell: the live part's table is made again. The faces the
        // taken blocks open were revealed as they were taken, so no visible-face pass is
        // needed (it would also clear the taken tail's marks); the visible list is rebuilt
        // when the job removes the records (DeleteSelectedBlocks).
        g->FillCellTable(k);
    } else {
        // The records changed places: the pick's bins name them by index.
        g->m_pickIndex.Build(c, g->CubeCount(), g_blockRes);
    }
    g->m_cubeTbl->m_drawCount = k;
    g_deleteCounter = k;
    g_pData->SelectGroup(g->m_groupID, false);
}
