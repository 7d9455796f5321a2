// The order in which a group's derived parts are rebuilt after its cubes changed.
#include "model/Refresh.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/StripBuild.h"
#include "model/VisiCube.h"

#include <algorithm>
#include <cstring>

// The union of the boxes of the groups that have cubes, kept by UpdateModelBounds. When no group
// has cubes the old values stay.
int g_modelXmin = 0, g_modelXmax = 0, g_modelYmin = 0, g_modelYmax = 0, g_modelZmin = 0, g_modelZmax = 0;
bool g_snapshotPending = false;

// Maps an undo kind to the RebuildGroupParts mask. 0x01 reallocates the cell run, 0x02 builds
// handles, 0x04 fills the cell table, 0x08 builds the visible list, 0x10 builds strips, and 0x40
// without 0x20 recolours strips. So 31 rebuilds all five parts, 28 is fill, visible list and
// strips, and 7 is cells, handles and fill. Unknown kinds give 0, which skips the refresh.
int RefreshMaskForUndoKind(int kind)
{
    switch (kind) {
    case 2:
        return 31;
    case 11:
    case 14:
    case 21:
    case 23:
        return 32;
    case 12:
    case 20:
    case 22:
    case 24:
    case 25:
    case 26:
    case 27:
    case 50:
    case 51:
    case 54:
    case 55:
        return 31;
    case 28:
        return 64;
    case 29:
    case 52:
    case 53:
        return 28;
    case 59:
        return 7;
    default:
        return 0;
    }
}

namespace {

// Leaves the visible list pointer alone and zeroes only the count, bounds, centre and size.
void ClearEmptyGroup(C_GROUP *g)
{
    g->m_nofVisiCubes = 0;
    g->m_xmin = g->m_xmax = g->m_ymin = g->m_ymax = g->m_zmin = g->m_zmax = 0;
    g->m_centerX = g->m_centerY = g->m_centerZ = 0;
    g->m_sizeX = g->m_sizeY = g->m_sizeZ = 0;
}

// The cell run was sized for another box or another set of blocks: the lookup cannot be
// refilled in place.
bool CellRunStale(C_GROUP *g)
{
    // The run is stale when it is missing, when its recorded box differs from the group's, or when
    // 512 entries per occupied block differs from the recorded need. For example, growing from 2
    // to 3 blocks needs 1536 entries, not 1024.
    const STSEGMENT *c = g->m_cellTbl;
    if (!c || c->m_minX != g->m_xmin || c->m_minY != g->m_ymin || c->m_minZ != g->m_zmin ||
        c->m_sizeX != g->m_sizeX || c->m_sizeY != g->m_sizeY || c->m_sizeZ != g->m_sizeZ)
        return true;
    const int blocks = g->CubeCount() > 0 ? g->CountCellBlocks() : 0;
    return blocks < 0 || int64_t(blocks) * 512 != c->m_need;
}

void UpdateVisibleList(C_GROUP *g)
{
    // The indices are built in g_visiScratch and copied into the group's table. When the table has
    // no room, the group is logged and drawn with no visible cubes.
    const int n = g->ComputeVisibleFaces(g->Cubes(), g->CubeCount(), g_visiScratch);
    if (STGROUPTBL *t = g_VISICUBE.AllocGroupList(g->m_groupID, n)) {
        std::memcpy(t->m_pVisiCubes, g_visiScratch, sizeof(int) * size_t(n));
        g->m_visiCubeList = t->m_pVisiCubes;
        g->m_nofVisiCubes = n;
    } else {
        g_modelHost->LogMessage(
            QStringLiteral("visible-cube table full: group %1 not drawn").arg(g->m_groupID));
        g->m_visiCubeList = nullptr;
        g->m_nofVisiCubes = 0;
    }
}

// The first group with cubes seeds the bounds and later ones widen them. The layer slider spans
// twice the top in blocks, at least 10: a zmax of 12 blocks gives 24.
void UpdateModelBounds()
{
    bool first = true;
    for (const C_GROUP *g : gc_groupList) {
        if (g->CubeCount() == 0)
            continue;
        if (first) {
            g_modelXmin = g->m_xmin;
            g_modelXmax = g->m_xmax;
            g_modelYmin = g->m_ymin;
            g_modelYmax = g->m_ymax;
            g_modelZmin = g->m_zmin;
            g_modelZmax = g->m_zmax;
            first = false;
            continue;
        }
        g_modelXmin = std::min(g_modelXmin, g->m_xmin);
        g_modelXmax = std::max(g_modelXmax, g->m_xmax);
        g_modelYmin = std::min(g_modelYmin, g->m_ymin);
        g_modelYmax = std::max(g_modelYmax, g->m_ymax);
        g_modelZmin = std::min(g_modelZmin, g->m_zmin);
        g_modelZmax = std::max(g_modelZmax, g->m_zmax);
    }
    g_modelHost->SetLegoSliderRange(std::max(10, 2 * (g_modelZmax / g_blockRes)));
}

// Does nothing when there is no controller, while job 4 runs, or when no group is selected.
void MovePositionSliders()
{
    if (!g_modelHost->HasController() || g_modelHost->CurrentJob() == 4 || !g_pData)
        return;
    const int id = g_modelHost->SelectedGroupID();
    const C_GROUP *g = id >= 0 ? g_pData->FindGroupById(id) : nullptr;
    if (!g)
        return;
    // The workspace grid's limits in world units, as the block size last laid them out.
    const int *grid = g_gridBounds;
    const int r = g_blockRes;
    // The value is clamped into lo .. max(lo, hi), so an inverted range still yields lo. For
    // example, v = -7 with lo = -5 and hi = 5 sets -5.
    auto put = [](void (ModelHost::*set)(int, int, int, int, int), int v, int lo, int hi) {
        (g_modelHost->*set)(std::min(std::max(v, lo), std::max(lo, hi)), lo, hi, 1, 1);
    };
    put(&ModelHost::SetSliderX, g->m_xmin / r, grid[0] / r, grid[1] / r);
    put(&ModelHost::SetSliderY, g->m_ymin / r, grid[2] / r, grid[3] / r);
    // The z slider runs from 0 to twice the workspace height in blocks.
    put(&ModelHost::SetSliderZ, g->m_zmin / r, 0, 2 * (g_workspaceHeight / r));
}

} // namespace

// Bounds are updated first because the cell run sizing and the handles read them. The cell run is
// allocated before it is filled. A fill on a stale run is upgraded to a reallocation. A null cell
// run drops the pick index and still answers true.
bool C_DATA::RebuildGroupParts(C_GROUP *group, int mask)
{
    if (!group)
        return true;
    g_modelHost->UpdateDimensionText();
    if (group->CubeCount() == 0)
        ClearEmptyGroup(group);
    group->UpdateBounds();
    if ((mask & 0x04) && !(mask & 0x01) && CellRunStale(group))
        mask |= 0x01;
    if (mask & 0x01) {
        if (!g_CELL.AllocGroupCells(group)) {
            group->m_pickIndex.Drop(); // not made again below: picks read record by record
            return true;
        }
    }
    if (mask & 0x02)
        BuildGroupHandles(group);
    if (mask & 0x04)
        group->FillCellTable(-1);
    if (mask & 0x08)
        UpdateVisibleList(group);
    UpdateModelBounds();
    // HomeConsumed answers false, which stops the caller's loop.
    if (mask & 0x10) {
        if (BuildGroupStrips(group) == StripBuildResult::HomeConsumed)
            return false;
    }
    // Only the first count records of an existing strip run take the current colour.
    if ((mask & 0x40) && !(mask & 0x20) && group->m_stripTbl) {
        STSTRIP *s = static_cast<STSTRIP *>(group->m_stripTbl->m_cubeBuffLink);
        for (int q = 0; q < group->m_stripTbl->m_count; ++q) {
            s[q].m_r = g_currentColor[0];
            s[q].m_g = g_currentColor[1];
            s[q].m_b = g_currentColor[2];
        }
    }
    return true;
}

// Always rebuilds every part, unlike the masked form. An empty group is cleared and answers false.
// removed is set only when the strip build reports HomeConsumed.
bool C_DATA::RebuildGroup(C_GROUP *group, bool *removed)
{
    if (removed)
        *removed = false;
    if (!group)
        return false;
    g_modelHost->UpdateDimensionText();
    if (group->CubeCount() == 0) {
        ClearEmptyGroup(group);
        return false;
    }
    group->UpdateBounds();
    if (!g_CELL.AllocGroupCells(group)) {
        group->m_pickIndex.Drop();
        return false;
    }
    BuildGroupHandles(group);
    group->FillCellTable(-1);
    UpdateVisibleList(group);
    UpdateModelBounds();
    if (BuildGroupStrips(group) == StripBuildResult::HomeConsumed) {
        if (removed)
            *removed = true;
        return false;
    }
    return true;
}

// Walks a copy because a rebuild may change the live list. A group's flag is cleared only after
// its rebuild succeeds, so the groups after an early stop keep it.
void C_DATA::RefreshDirtyGroups(int mask)
{
    g_snapshotPending = false;
    const QList<C_GROUP *> groups = gc_groupList;
    for (C_GROUP *g : groups) {
        // Only groups with cubes, or the ungrouped group, that carry m_needRefresh are rebuilt.
        if (!gc_groupList.contains(g))
            break; // the workspace was reset under us (intro model)
        if ((g->CubeCount() > 0 || g->m_groupID == -1) && g->m_needRefresh) {
            g->m_pTempVisiCubeList.clear();
            if (!RebuildGroupParts(g, mask))
                break;
            g->m_needRefresh = 0;
        }
    }
    MovePositionSliders();
}

void C_DATA::RefreshAfterSnapshot(int kind)
{
    // Kind 2 empties the cell, strip and visible pools and marks every group dirty. The ungrouped
    // group is pointed back at the runs the resets re-made.
    if (kind == 2) {
        g_CELL.Clear();
        g_STRIP.Clear();
        g_VISICUBE.Reset();
        g_nofVisibleCubes = 0;
        if (C_GROUP *u = GetUngroup()) {
            u->m_cellTbl = g_CELL.m_ungroup;
            u->m_stripTbl = g_STRIP.m_ungroup;
        }
        MarkOnlyGroupDirty(-1);
        for (C_GROUP *g : gc_groupList)
            g->m_needRefresh = 1;
    }
    const int mask = RefreshMaskForUndoKind(kind);
    if (mask)
        RefreshDirtyGroups(mask);
}

// The pools are emptied first, so each group's runs are appended anew in list order. The walk
// stops once a group is gone from the live list or its strip build consumes the home group.
void C_DATA::RebuildAllGroups()
{
    g_snapshotPending = false;
    g_CELL.Clear();
    g_STRIP.Clear();
    g_VISICUBE.Reset();
    g_nofVisibleCubes = 0;
    const QList<C_GROUP *> groups = gc_groupList;
    for (int q = 0; q < groups.size(); ++q) {
        C_GROUP *g = groups[q];
        if (!gc_groupList.contains(g))
            break;
        if (g->m_groupID == -1) {
            // The pools' resets re-made the ungrouped runs: point the group at them again.
            g->m_cellTbl = g_CELL.m_ungroup;
            g->m_stripTbl = g_STRIP.m_ungroup;
        } else {
            g->m_cellTbl = nullptr;
            g->m_stripTbl = nullptr;
        }
        g->m_visiCubeList = nullptr;
        g->m_nofVisiCubes = 0;
        g->m_pTempVisiCubeList.clear();
        bool removed = false;
        RebuildGroup(g, &removed);
        if (removed)
            break;
    }
    MovePositionSliders();
}

// Sets the flag on the group with the given id and clears it on all others.
void C_DATA::MarkOnlyGroupDirty(int id)
{
    for (C_GROUP *g : gc_groupList)
        g->m_needRefresh = g->m_groupID == id ? 1 : 0;
}

void C_DATA::BuildGroupHandles(C_GROUP *g)
{
    if (!g)
        return;
    // Handle padding of 0.6 block, rounded through float: a block size of 10 gives 6.
    const double c = double(float(g_blockRes * 0.6));
    const double xmin = g->m_xmin, ymin = g->m_ymin, zmin = g->m_zmin;
    const double xmax = g->m_xmax, ymax = g->m_ymax, zmax = g->m_zmax;
    // The edge items are relative to the group's minimum corner. Items 0-3 are the vertical edges,
    // 4-7 the top ring and 8-11 the bottom ring.
    const double L = -c, Xf = (xmax - xmin) + c, Yf = (ymax - ymin) + c, Zf = (zmax - zmin) + c;
    const double ring[4][2] = {{L, Yf}, {L, L}, {Xf, L}, {Xf, Yf}};
    for (int e = 0; e < 4; ++e) {
        g->SetEdgeItem(ring[e][0], ring[e][1], L, ring[e][0], ring[e][1], Zf, 0.2, e);
        const double *a = ring[e], *b = ring[(e + 1) % 4];
        g->SetEdgeItem(a[0], a[1], Zf, b[0], b[1], Zf, 0.2, 4 + e);
        g->SetEdgeItem(a[0], a[1], L, b[0], b[1], L, 0.2, 8 + e);
    }
    g->m_centerX = (xmin + xmax) / 2;
    g->m_centerY = (ymin + ymax) / 2;
    g->m_centerZ = (zmin + zmax) / 2;
    const double cx = g->m_centerX, cy = g->m_centerY, cz = g->m_centerZ, r = g_blockRes;
    // Face handles sit one block outside each face centre, in the order -x, -y, +x, +y, +z, -z.
    const double faces[6][3] = {{xmin - r, cy, cz}, {cx, ymin - r, cz}, {xmax + r, cy, cz},
                                {cx, ymax + r, cz}, {cx, cy, zmax + r}, {cx, cy, zmin - r}};
    std::memcpy(g->m_faceHandle, faces, sizeof(faces));
    const double corners[8][3] = {{xmin - c, ymax + c, zmin - c}, {xmin - c, ymin - c, zmin - c},
                                  {xmax + c, ymin - c, zmin - c}, {xmax + c, ymax + c, zmin - c},
                                  {xmin - c, ymax + c, zmax + c}, {xmin - c, ymin - c, zmax + c},
                                  {xmax + c, ymin - c, zmax + c}, {xmax + c, ymax + c, zmax + c}};
    std::memcpy(g->m_boxCorner, corners, sizeof(corners));
    for (int k = 0; k < 8; ++k) {
        double screen[3] = {0, 0, 0};
        // A corner whose projection fails keeps its previous screen position.
        if (g_modelHost->WorldToScreen(corners[k], screen)) {
            g->m_boxCornerScreen[k][0] = screen[0];
            g->m_boxCornerScreen[k][1] = screen[1];
        }
    }
}
