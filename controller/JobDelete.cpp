// Job 12, Delete (toolbox letter J): blocks or whole groups under the mouse go. Taken blocks
// get the selected bit and are gathered behind their group's live count at once, so they
// vanish and one undo step (a snapshot of the live records) brings them back; the records
// are removed at the end of the job (DeleteBlocks.cpp).

#include "controller/ToolJobSupport.h"

#include "controller/Picking.h"
#include "model/Refresh.h"
#include "model/files/FileHost.h"
#include "view/C_VIEW.h"

using namespace tooljob;

namespace {

// The live-only switch is raised just around this push and lowered right after, so only this undo
// step records the live records alone and later pushes take their usual snapshot.
void PushLiveOnly(int kind)
{
    g_snapshotLiveOnly = 1;
    g_pData->PushUndo(1, kind);
    g_snapshotLiveOnly = 0;
}

// The group has no block records or no live ones left.
bool GroupUsedUp(const C_GROUP *g)
{
    // The null check on the table comes before its draw count is read; a group with records but a
    // draw count of 0 or less also counts as used up.
    return g->CubeCount() == 0 || !g->m_cubeTbl || g->m_cubeTbl->m_drawCount <= 0;
}

// The renderer's copy of the layer box (its outer faces), for the faces it lays open.
void ShowDeleteBox(const C_CTRL *c)
{
    if (!g_pView)
        return;
    for (int k = 0; k < 3; ++k) {
        // With the pick at x 10, the drag at x 4 and a half resolution of 5, the box spans -1 to
        // 15: min and max let the drag run either way from the pressed block.
        g_pView->m_deleteBox[2 * k] = std::min(c->m_iPickGridPos[k], c->m_iDragGridPos[k]) - g_halfBlockRes;
        g_pView->m_deleteBox[2 * k + 1] =
            std::max(c->m_iPickGridPos[k], c->m_iDragGridPos[k]) + g_halfBlockRes;
    }
}

// Only marks the block and has the group open the faces around it; the record stays until a gather
// or a removal moves or drops it.
void TakeBlock(C_GROUP *g, int index)
{
    g->Cubes()[index].m_flag |= CUBE_SELECTED;
    g->RevealFacesAroundCube(index);
}

// Three cases: an ungrouped block is taken alone; a group while no layer is set goes at once
// through DeleteGroupAtOnce and returns before this function's own undo push; a group with a layer
// loses every live block on that layer's z.
void PressPickMode(C_CTRL *c, const STPICK &pick)
{
    C_GROUP *g = C_CTRL::LiveGroupOf(pick);
    if (!g)
        return;
    int32_t layerZ = 0;
    if (pick.groupIdx < 0) {
        TakeBlock(g, pick.cubeIdx);
        c->GatherFlaggedCubes(CUBE_SELECTED);
        ClearUngroupStipple();
    } else if (!LegoLayerZ(&layerZ)) {
        c->DeleteGroupAtOnce(pick.groupIdx);
        return;
    } else {
        // Bounded by both the draw count and the record count, so the loop reads only live records
        // that exist.
        const int n = std::min(g->m_cubeTbl->m_drawCount, g->CubeCount());
        for (int q = 0; q < n; ++q) {
            if (g->Cubes()[q].m_xlatZ32 == layerZ)
                TakeBlock(g, q);
        }
        c->GatherFlaggedCubes(CUBE_SELECTED);
        g->m_renderStippedFace = 0;
    }
    // The gather above runs first, so the snapshot holds the remaining live records and undo can
    // bring the taken ones back.
    PushLiveOnly(0);
    c->m_delGroupID = -1;
    c->m_selectedGroupID = -1;
    c->m_pDragCube = nullptr;
    Select(-1);
}

// Takes every live block of the picked group with the picked block's exact colour, limited to the
// layer's z when a layer is set, and removes them at once with undo kind 53.
void PressColourMode(C_CTRL *c, const STPICK &pick)
{
    C_GROUP *g = C_CTRL::LiveGroupOf(pick);
    if (!g)
        return;
    const STCUBE b = g->Cubes()[pick.cubeIdx];
    int32_t layerZ = 0;
    const bool layer = LegoLayerZ(&layerZ);
    const int n = std::min(g->m_cubeTbl->m_drawCount, g->CubeCount());
    for (int q = 0; q < n; ++q) {
        const STCUBE &e = g->Cubes()[q];
        if (e.m_r == b.m_r && e.m_g == b.m_g && e.m_b == b.m_b && (!layer || e.m_xlatZ32 == layerZ))
            TakeBlock(g, q);
    }
    // Nothing is removed and no undo step is pushed when no block was taken.
    if (C_CTRL::GroupHasSelectedCubes(g)) {
        g_pData->RemoveMarkedCubes(g);
        g_snapshotPending = true;
        g_pData->MarkOnlyGroupDirty(c->m_delGroupID);
        g_pData->PushUndo(1, 53);
    }
    Select(pick.groupIdx < 0 ? -1 : pick.groupIdx);
}

void Press(C_CTRL *c, qzViewport *vp, int x, int y)
{
    c->m_layerDragState = 0;
    STPICK pick;
    // Drag and Release in the layer mode read this flag, so a layer drag whose press missed does
    // nothing.
    g_delPressHit = 0;
    if (!PickForDelete(c, vp, x, y, &pick)) {
        c->HandOverToViewJob(1, x, y);
        g_delStrokeOn = 0;
        return;
    }
    g_delPressHit = 1;
    Record(c, pick);
    c->m_delGroupID = pick.groupIdx < 0 ? -1 : pick.groupIdx;
    // Only when the job before was this one and the pressed group still holds selected blocks from
    // an earlier stroke.
    if (c->m_prevJob == 12 && C_CTRL::GroupHasSelectedCubes(C_CTRL::LiveGroupOf(pick))) {
        // Blocks of an earlier stroke are still waiting: remove them first. That moves the
        // runs, so the block under the pointer is picked again.
        g_snapshotPending = true;
        c->DeleteSelectedBlocks(true);
        g_snapshotPending = false;
        if (!PickForDelete(c, vp, x, y, &pick)) {
            Clear(c);
            g_delPressHit = 0;
            g_modelHost->ShowMessageBox(QStringLiteral("Error occurred!"), g_uiLanguage, 0, QString());
            return;
        }
        Record(c, pick);
        c->m_delGroupID = pick.groupIdx < 0 ? -1 : pick.groupIdx;
    }
    switch (c->m_selectMode) {
    case 1:
        PressPickMode(c, pick);
        break;
    case 2:
        // The paint stroke starts here and remembers the group and block, so Drag can skip the
        // block it just took.
        if (C_GROUP *g = C_CTRL::LiveGroupOf(pick)) {
            g_delStrokeOn = 1;
            TakeBlock(g, pick.cubeIdx);
            g->m_renderStippedFace = 0;
            c->m_paintGroupID = c->m_delGroupID;
            c->m_lastPaintedIdx = pick.cubeIdx;
        }
        break;
    case 3:
        // State 1 marks a layer drag in progress; event 6 toggles it between 1 and 2.
        c->m_layerDragState = 1;
        c->DragDeleteLayerBox(vp, x, y, 1, &pick);
        // Both corners start at the pressed block's grid position, so the box first covers that
        // one block.
        c->m_iPickGridPos[0] = c->m_iDragGridPos[0] = pick.pCube->m_xlatX32;
        c->m_iPickGridPos[1] = c->m_iDragGridPos[1] = pick.pCube->m_xlatY32;
        c->m_iPickGridPos[2] = c->m_iDragGridPos[2] = pick.pCube->m_xlatZ32;
        C_CTRL::FlagCubesInBox(c->m_delGroupID, c->m_iPickGridPos, c->m_iDragGridPos);
        ShowDeleteBox(c);
        Select(c->m_delGroupID);
        break;
    case 4:
        PressColourMode(c, pick);
        break;
    default:
        break;
    }
}

void Drag(C_CTRL *c, qzViewport *vp, int x, int y)
{
    if (c->m_selectMode == 2 && g_delStrokeOn) {
        STPICK pick;
        if (!PickForDelete(c, vp, x, y, &pick))
            return;
        const int gid = pick.groupIdx < 0 ? -1 : pick.groupIdx;
        // With a stroke begun in group 7, a pointer over group 3 or over the block just taken adds
        // nothing.
        if (gid != c->m_delGroupID || (gid == c->m_paintGroupID && pick.cubeIdx == c->m_lastPaintedIdx))
            return;
        if (C_GROUP *g = C_CTRL::LiveGroupOf(pick)) {
            TakeBlock(g, pick.cubeIdx);
            c->m_paintGroupID = gid;
            c->m_lastPaintedIdx = pick.cubeIdx;
            g->m_renderStippedFace = 0;
        }
    } else if (c->m_selectMode == 3 && g_delPressHit) {
        // Each drag event grows the box to the pointer and flags the blocks inside it again.
        c->DragDeleteLayerBox(vp, x, y, 2, nullptr);
        C_CTRL::FlagCubesInBox(c->m_delGroupID, c->m_iPickGridPos, c->m_iDragGridPos);
        ShowDeleteBox(c);
        if (C_GROUP *g = g_pData->FindGroupById(c->m_delGroupID))
            g->m_renderStippedFace = 0;
    }
}

void Release(C_CTRL *c, qzViewport *vp, int x, int y)
{
    STPICK pick;
    // The release position is picked before the press check, so a hit can replace the recorded
    // pick.
    const bool hit = PickForDelete(c, vp, x, y, &pick);
    // A press that hit nothing leaves nothing to finish; only the hit flag is reset.
    if (!c->m_pressedPICK.picked) {
        g_delPressHit = 0;
        return;
    }
    C_DATA &d = *g_pData;
    switch (c->m_selectMode) {
    case 1:
    case 4:
        if (hit)
            Record(c, pick);
        // Picking and colour modes took their blocks at the press; here only an emptied group is
        // deleted, with no undo push of its own.
        if (C_GROUP *g = d.FindGroupById(c->m_delGroupID)) {
            g->m_pTempVisiCubeList.clear();
            if (GroupUsedUp(g))
                d.DeleteGroup(c->m_delGroupID, 0);
        }
        break;
    case 2:
        if (hit)
            Record(c, pick);
        c->GatherFlaggedCubes(CUBE_SELECTED);
        if (C_GROUP *g = d.FindGroupById(c->m_delGroupID)) {
            g->m_pTempVisiCubeList.clear();
            // Either branch pushes one undo step: the group goes whole, or its marked blocks go
            // and its parts are rebuilt.
            if (GroupUsedUp(g)) {
                d.DeleteGroup(c->m_delGroupID, 0);
                d.PushUndo(1, 0);
            } else if (C_CTRL::GroupHasSelectedCubes(g)) {
                d.RemoveMarkedCubes(g);
                d.RebuildGroupParts(g, 31);
                d.PushUndo(1, 0);
            }
        }
        break;
    case 3:
        if (!g_delPressHit)
            break;
        c->DragDeleteLayerBox(vp, x, y, 3, nullptr);
        ShowDeleteBox(c);
        C_CTRL::RevealFacesInBox(c->m_delGroupID, c->m_iPickGridPos, c->m_iDragGridPos);
        if (C_GROUP *g = d.FindGroupById(c->m_delGroupID)) {
            g->RevealFacesAroundUnmarkedCubes();
            c->GatherFlaggedCubes(CUBE_MARKED);
            g->m_pTempVisiCubeList.clear();
            if (!GroupUsedUp(g)) {
                // The box corners and drag state are cleared only while the group survives.
                for (int k = 0; k < 3; ++k)
                    c->m_iPickGridPos[k] = c->m_iDragGridPos[k] = 0;
                c->m_layerDragState = 0;
                PushLiveOnly(0);
            } else {
                // The last live block went: the group goes too, with its own snapshot, so
                // that undo and crash restore see the deletion.
                d.DeleteGroup(c->m_delGroupID, 0);
                d.PushUndo(1, 0);
            }
        }
        break;
    default:
        break;
    }
    // Reset in every mode, so the next drag does not continue this stroke.
    g_delPressHit = 0;
}

} // namespace

QString C_CTRL::JobDelete(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    if (!g_pData)
        return "Ok:";
    c->m_jobCamera = vp;
    // A group removed since (undo) is no longer worked on.
    if (c->m_delGroupID >= 0 && !g_pData->FindGroupById(c->m_delGroupID))
        c->m_delGroupID = -1;
    switch (event) {
    case 1:
        Press(c, vp, x, y);
        break;
    case 2:
        Drag(c, vp, x, y);
        break;
    case 3:
        Release(c, vp, x, y);
        break;
    case 4:
    case 7:
        RightOrMiddlePress(c, event, x, y);
        break;
    case 6:
        if (c->m_layerDragState != 0) {
            c->m_layerDragState = c->m_layerDragState == 1 ? 2 : 1;
            c->PrepareDeleteLayerPlanes(c->m_layerFace, c->m_layerDragState == 1);
        }
        break;
    case 9:
        // A press at (100,100) and a release at (104,97) count as a click; a release at (105,100)
        // does not.
        if (std::abs(x - c->m_middlePressX) <= 4 && std::abs(y - c->m_middlePressY) <= 4) {
            STPICK pick;
            if (Pick(c, vp, x, y, &pick))
                Select(pick.groupIdx < 0 ? -1 : pick.groupIdx);
        }
        break;
    default:
        break;
    }
    return "Ok:";
}
