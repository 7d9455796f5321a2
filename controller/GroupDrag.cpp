// The drag of the select job: its start from a press pick and its move steps. A dragged
// group is not moved block by block: each step only sets the pending move offset of the
// selected groups, which the scene applies when it draws and the commit (DragCommit.cpp)
// writes into the blocks. A single ungrouped block has its own record moved at every step.

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"
#include "controller/JobGlobals.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>
#include <climits>

namespace {

// The property panel's X and Y sliders at a world position, within the grid span (widened
// to hold a place beyond it).
void SetFloorSliders(int x, int y)
{
    if (!g_pData || g_blockRes <= 0)
        return;
    const int r = g_blockRes;
    g_pData->SetPlaceSlider(0, x / r, g_gridXmin / r, g_gridXmax / r, 1, 1);
    g_pData->SetPlaceSlider(1, y / r, g_gridYmin / r, g_gridYmax / r, 1, 1);
}

void SetHeightSlider(int z)
{
    if (!g_pData || g_blockRes <= 0)
        return;
    g_pData->SetPlaceSlider(2, z / g_blockRes, 0, 2 * (g_workspaceHeight / g_blockRes), 1, 1);
}

// The selection list after a press on a group: Ctrl toggles it, a press on a group already
// selected keeps the whole selection, any other makes it the only one.
void UpdateSelection(C_CTRL *c, int id)
{
    QList<int> &list = g_pData->m_selectedGroupIDList;
    if (c->m_ctrlPressed) {
        if (!list.removeOne(id))
            list.append(id);
    } else if (!list.contains(id)) {
        list.clear();
        list.append(id);
    }
}

// The box of the selected groups (block centres; z less half a block) into g_groupBBOX,
// each group's bounds and centre refreshed and its pending move cleared.
void TakeSelectionBox()
{
    int32_t box[6] = {INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    bool any = false;
    for (int id : g_pData->m_selectedGroupIDList) {
        C_GROUP *g = g_pData->FindGroupById(id);
        if (!g || id < 0)
            continue;
        g->UpdateBounds();
        g->m_centerX = (int64_t(g->m_xmin) + g->m_xmax) / 2;
        g->m_centerY = (int64_t(g->m_ymin) + g->m_ymax) / 2;
        g->m_centerZ = (int64_t(g->m_zmin) + g->m_zmax) / 2;
        g->ClearMoveOffset();
        box[0] = std::min(box[0], g->m_xmin), box[1] = std::max(box[1], g->m_xmax);
        box[2] = std::min(box[2], g->m_ymin), box[3] = std::max(box[3], g->m_ymax);
        box[4] = std::min(box[4], g->m_zmin), box[5] = std::max(box[5], g->m_zmax);
        any = true;
    }
    if (!any)
        return;
    box[4] -= g_halfBlockRes;
    box[5] -= g_halfBlockRes;
    std::copy(box, box + 6, g_groupBBOX);
}

} // namespace

bool C_CTRL::StorePressedPick(const STPICK &pick)
{
    if (pick.picked) {
        m_pressedPICK = pick;
        return true;
    }
    m_pressedPICK.picked = 0;
    m_pressedPICK.pCube = nullptr;
    m_pressedPICK.pGroup = nullptr;
    m_pDragCube = nullptr;
    m_dragCubeIdx = -1;
    return false;
}

bool C_CTRL::BeginGroupDrag(const STPICK &pick)
{
    if (!g_pData)
        return false;
    if (pick.picked)
        CommitPendingMove(1);
    if (!m_shiftPressed && !StorePressedPick(pick))
        return false;
    // A Shift press continues from the earlier press; it must hold a block.
    const STPICK &p = m_pressedPICK;
    if (!p.picked || !p.pCube)
        return false;
    std::fill(m_groupMoveOffset, m_groupMoveOffset + 3, 0);
    const STCUBE &cube = *p.pCube;
    if (p.groupIdx < 0) {
        m_pDragCube = p.pCube;
        m_dragCubeIdx = p.cubeIdx;
        g_pData->SelectGroup(-1, false);
        g_cubeDetached = 0;
        m_ref3DPosi[0] = cube.m_xlatX32, m_ref3DPosi[1] = cube.m_xlatY32, m_ref3DPosi[2] = cube.m_xlatZ32;
        SetFloorSliders(cube.m_xlatX32, cube.m_xlatY32);
        SetHeightSlider(cube.m_xlatZ32);
    } else {
        m_selectedGroupID = p.groupIdx;
        UpdateSelection(this, p.groupIdx);
        TakeSelectionBox();
        SetFloorSliders(g_groupBBOX[0], g_groupBBOX[2]);
        SetHeightSlider(g_groupBBOX[4] + g_halfBlockRes);
        g_modelHost->SetSelectedGroupID(p.groupIdx);
    }
    for (int a = 0; a < 3; ++a) {
        m_pressHitPos[a] = p.crossPosD[a];
        m_dragAnchor[a] = p.crossPosD[a];
    }
    m_refCubePosX = cube.m_xlatX32, m_refCubePosY = cube.m_xlatY32, m_refCubePosZ = cube.m_xlatZ32;
    m_dragHoriz = 1;
    g_dXlatOn = 0;
    g_modelHost->UpdateDimensionText();
    return true;
}

namespace {

// An edit that moves runs (Repeat, Scale, a fill) drops the pick's pointers but keeps its
// group and index; the arrow keys and the move slider start from that pick later, so the
// block and group are taken again from them. Answers whether the pick names a block.
bool TakePickedBlockAgain(C_CTRL *c)
{
    STPICK &p = c->m_pressedPICK;
    if (p.pCube)
        return true;
    p.pCube = PickedCubeOf(p);
    if (!p.pCube)
        return false;
    p.pGroup = C_CTRL::LiveGroupOf(p);
    if (p.groupIdx < 0 && !c->m_pDragCube && c->m_dragCubeIdx == p.cubeIdx)
        c->m_pDragCube = p.pCube;
    return true;
}

// The ungrouped block's step. slider: the step of the view's move slider.
void MoveLoneBlock(C_CTRL *c, int32_t target[3], bool slider, bool panel)
{
    C_GROUP *u = g_pData->GetUngroup();
    const int32_t ref[3] = {c->m_refCubePosX, c->m_refCubePosY, c->m_refCubePosZ};
    for (int a = 0; a < 3; ++a)
        c->m_groupMoveOffset[a] = int32_t(int64_t(target[a]) - ref[a]);
    // Detached at its first step (whatever its offset), so the hole it leaves is drawn closed
    // from the start.
    if (u && c->m_dragCubeIdx >= 0 && c->m_dragCubeIdx < u->CubeCount() &&
        (panel || (!g_cubeDetached && !slider))) {
        g_cubeDetached = 1;
        u->m_renderStippedFace = 0;
        u->RevealFacesAroundCube(c->m_dragCubeIdx);
    }
    if (target[2] < 0) {
        if (panel)
            return;
        g_digging = 1;
        target[2] = g_halfBlockRes;
    } else if (!panel) {
        g_digging = 0;
    }
    if (c->m_pDragCube) {
        // Until the commit's refresh the block is read record by record.
        if (u)
            u->m_pickIndex.Drop();
        c->m_pDragCube->m_xlatX32 = target[0];
        c->m_pDragCube->m_xlatY32 = target[1];
        c->m_pDragCube->m_xlatZ32 = target[2];
    }
    SetFloorSliders(target[0], target[1]);
    SetHeightSlider(target[2]);
}

void MoveGroups(C_CTRL *c, int32_t target[3], bool panel)
{
    const int64_t lowest = int64_t(g_groupBBOX[4]) + target[2] - c->m_refCubePosZ;
    if (lowest < 0) {
        if (panel)
            return;
        // The lowest blocks stand on the floor.
        g_digging = 1;
        target[2] = int32_t(int64_t(c->m_refCubePosZ) - g_groupBBOX[4]);
    } else if (!panel) {
        g_digging = 0;
    }
    const int32_t ref[3] = {c->m_refCubePosX, c->m_refCubePosY, c->m_refCubePosZ};
    for (int a = 0; a < 3; ++a)
        c->m_groupMoveOffset[a] = int32_t(int64_t(target[a]) - ref[a]);
    QList<C_GROUP *> moved;
    if (g_pData->m_selectedGroupIDList.isEmpty()) {
        if (c->m_pressedPICK.pGroup)
            moved << c->m_pressedPICK.pGroup;
    } else {
        for (int id : g_pData->m_selectedGroupIDList)
            if (C_GROUP *g = g_pData->FindGroupById(id))
                moved << g;
    }
    if (moved.isEmpty())
        return;
    int32_t lo[3] = {INT_MAX, INT_MAX, INT_MAX};
    for (C_GROUP *g : moved) {
        g->m_moveOffsetX = c->m_groupMoveOffset[0];
        g->m_moveOffsetY = c->m_groupMoveOffset[1];
        g->m_moveOffsetZ = c->m_groupMoveOffset[2];
        lo[0] = std::min(lo[0], g->m_xmin), lo[1] = std::min(lo[1], g->m_ymin),
        lo[2] = std::min(lo[2], g->m_zmin);
    }
    SetFloorSliders(lo[0] + c->m_groupMoveOffset[0], lo[1] + c->m_groupMoveOffset[1]);
    SetHeightSlider(lo[2] + c->m_groupMoveOffset[2] - g_halfBlockRes);
}

} // namespace

void C_CTRL::MovePickedGroupTo(int32_t target[3], int sliderFlag)
{
    if (!g_pData || !TakePickedBlockAgain(this))
        return;
    if (m_pressedPICK.groupIdx < 0)
        MoveLoneBlock(this, target, sliderFlag != 0, false);
    else
        MoveGroups(this, target, false);
}

void C_CTRL::MovePickedGroupToSliderPos(const int32_t target[3])
{
    if (!g_pData || !TakePickedBlockAgain(this))
        return;
    int32_t t[3] = {target[0], target[1], target[2]};
    if (m_pressedPICK.groupIdx < 0)
        MoveLoneBlock(this, t, true, true);
    else
        MoveGroups(this, t, true);
}
