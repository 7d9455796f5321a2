// The end of a drag of the select job: the commit of the pending move with its undo
// snapshot, the turn of the drag plane at a right press, and the rubber band.

#include "controller/C_CTRL.h"
#include "controller/JobTexts.h"
#include "controller/Picking.h"
#include "controller/PlacementMath.h"
#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>
#include <cmath>

void ShowJobMessage(const char *joined)
{
    g_modelHost->ShowMessageBox(PickLanguage(QString::fromUtf8(joined)), g_uiLanguage, 0, QString());
}

namespace {

// Takes one record out of the ungrouped run, keeping the order of the others.
void RemoveUngroupedCube(C_GROUP *u, int index)
{
    STSEGMENT *run = u->m_cubeTbl;
    STCUBE *c = u->Cubes();
    const int n = u->CubeCount();
    if (!run || !c || index < 0 || index >= n)
        return;
    std::copy(c + index + 1, c + n, c + index);
    run->m_count = run->m_drawCount = n - 1;
}

// The lone ungrouped block's commit. Answers whether it moved.
bool CommitLoneBlock(C_CTRL *c, int push)
{
    C_GROUP *u = g_pData->GetUngroup();
    STCUBE *cube = c->m_pressedPICK.pCube;
    const int32_t *off = c->m_groupMoveOffset;
    const int32_t ref[3] = {c->m_refCubePosX, c->m_refCubePosY, c->m_refCubePosZ};
    if (!u || !cube || c->m_pressedPICK.groupIdx >= 0 || (!off[0] && !off[1] && !off[2]))
        return false;
    int32_t *pos[3] = {&cube->m_xlatX32, &cube->m_xlatY32, &cube->m_xlatZ32};
    if (*pos[0] == ref[0] && *pos[1] == ref[1] && *pos[2] == ref[2])
        return false;
    // Ten workspace diagonals, summed in 64 bits: half widths far above 16,000 units are
    // allowed by the settings.
    const double hx = g_workspaceHalfX, hy = g_workspaceHalfY, h = g_workspaceHeight;
    const double diagonal = std::sqrt(4.0 * (hx * hx + hy * hy) + h * h);
    double moved = 0;
    for (int a = 0; a < 3; ++a)
        moved += (double(*pos[a]) - ref[a]) * (double(*pos[a]) - ref[a]);
    // Where the block lands (a block under the floor stands on it): the reader must keep it.
    const int64_t lands[3] = {*pos[0], *pos[1], *pos[2] < 0 || g_digging ? g_halfBlockRes : *pos[2]};
    if (std::sqrt(moved) > 10 * diagonal || !BlocksWithinReach(lands, lands)) {
        ShowMoveTooFar();
        for (int a = 0; a < 3; ++a)
            *pos[a] = ref[a];
        g_pData->RebuildGroupParts(u, 31);
        return false;
    }
    if (*pos[2] < 0 || g_digging)
        *pos[2] = g_halfBlockRes;
    // The cell table still shows the cells before the drag.
    const int other = u->FindCubeAtPos(*pos[0], *pos[1], *pos[2]);
    const bool atStart =
        *pos[0] == c->m_ref3DPosi[0] && *pos[1] == c->m_ref3DPosi[1] && *pos[2] == c->m_ref3DPosi[2];
    if (atStart || other < 0 || other == c->m_dragCubeIdx) {
        for (int a = 0; a < 3; ++a)
            *pos[a] = int32_t(int64_t(ref[a]) + off[a]);
        if (*pos[2] < 0)
            *pos[2] = g_halfBlockRes;
    } else {
        // Another ungrouped block holds the cell: the dragged block goes, and it alone
        // (blocks still flagged by an earlier selection stay).
        RemoveUngroupedCube(u, c->m_dragCubeIdx);
        c->m_pDragCube = nullptr;
        c->m_dragCubeIdx = -1;
        c->m_pressedPICK.picked = 0;
        c->m_pressedPICK.pCube = nullptr;
        c->m_pressedPICK.pGroup = nullptr;
        g_pData->SelectGroup(-1, false);
    }
    u->ClearMoveOffset();
    if (!push)
        return false;
    g_pData->RebuildGroupParts(u, 31);
    g_pData->PushUndo(1, 21);
    return true;
}

// The selected groups' commit (with an empty list: the picked group). Answers whether one
// moved.
bool CommitGroups(C_CTRL *c)
{
    QList<C_GROUP *> groups;
    if (g_pData->m_selectedGroupIDList.isEmpty()) {
        if (c->m_pressedPICK.pGroup && c->m_pressedPICK.groupIdx >= 0)
            groups << c->m_pressedPICK.pGroup;
    } else {
        for (int id : g_pData->m_selectedGroupIDList)
            if (C_GROUP *g = g_pData->FindGroupById(id))
                groups << g;
    }
    // A move that would take any block beyond the reader's range moves no group: they go back
    // to where the drag found them.
    std::vector<STGROUPMOVE> moves;
    for (C_GROUP *g : groups)
        if (g->m_groupID >= 0)
            moves.push_back({g, {g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ}});
    if (!MovesWithinReach(moves)) {
        for (C_GROUP *g : groups)
            g->ClearMoveOffset();
        ShowMoveTooFar();
        return false;
    }
    bool moved = false;
    for (C_GROUP *g : groups) {
        const int32_t off[3] = {g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ};
        if (g->m_groupID < 0 || (!off[0] && !off[1] && !off[2]))
            continue;
        g->Translate(off);
        g->ClearMoveOffset();
        g_pData->TranslateGroupStrips(g, off);
        g_pData->BuildGroupHandles(g);
        moved = true;
    }
    if (moved)
        g_pData->PushUndo(1, 21);
    return moved;
}

} // namespace

void C_CTRL::CommitPendingMove(int push)
{
    if (g_pData) {
        const bool lone = m_pressedPICK.pCube && m_pressedPICK.groupIdx < 0;
        if (lone)
            CommitLoneBlock(this, push);
        else
            CommitGroups(this);
        if (lone && g_cubeDetached && g_pData->GetUngroup()) {
            // The faces opened around the lifted block close again.
            g_pData->GetUngroup()->m_renderStippedFace = 1;
        }
        g_cubeDetached = 0;
        // The hover pick may point at records the commit moved.
        g_hoverPickOn = 0;
    }
    g_dXlatOn = 0;
    std::fill(m_groupMoveOffset, m_groupMoveOffset + 3, 0);
}

void C_CTRL::CommitKeyMove()
{
    if (g_dXlatOn && !m_leftButtonDragging)
        CommitPendingMove(1);
}

void C_CTRL::SelectCubesInScreenRect(int groupID, int x0, int y0, int x1, int y1)
{
    if (!g_pView || !g_pView->m_vp3D || !g_pData)
        return;
    const int h = g_pView->m_vp3D->m_height;
    m_rubberBand[0] = std::min(x0, x1);
    m_rubberBand[1] = h - std::max(y0, y1);
    m_rubberBand[2] = std::max(x0, x1);
    m_rubberBand[3] = h - std::min(y0, y1);
    g_pView->UpdateFrustumPlanes(m_rubberBand[0], m_rubberBand[2], m_rubberBand[1], m_rubberBand[3]);
    g_pData->SelectCubesInRegion(groupID);
}
