// Job 11, Paint (toolbox letter K): blocks get the palette's current colour. Pick mode paints
// a block or a whole group, drag mode paints a stroke (one snapshot at its release), layer
// mode paints the layer box at the release, colour mode replaces one colour.

#include "controller/ToolJobSupport.h"

#include "model/Refresh.h"

using namespace tooljob;

namespace {

// Copies the palette's current colour (g_currentColor, three channels) into the block's r, g and b
// and leaves its other fields as they are.
void SetColour(STCUBE &c)
{
    c.m_r = g_currentColor[0];
    c.m_g = g_currentColor[1];
    c.m_b = g_currentColor[2];
}

// Paints what is still selected and starts over in job 11 with a clean pressed pick.
void Commit()
{
    g_pData->PaintSelectionAndEndJob();
    g_pData->ResetCtrlDragState();
}

// Marks only the given group dirty, passing any negative id as -1 for the ungrouped blocks, then
// pushes one undo step of kind 29. The pick and colour modes call it from Press, and a drag stroke
// calls it once at its release.
void Snapshot(int groupId)
{
    g_pData->MarkOnlyGroupDirty(groupId < 0 ? -1 : groupId);
    g_pData->PushUndo(1, 29);
}

// The picked block again, from its group and index: a commit may have moved the run.
STCUBE *BlockOf(const STPICK &pick)
{
    // Gives null when the pick's group is no longer live, and callers then paint nothing.
    C_GROUP *g = C_CTRL::LiveGroupOf(pick);
    return g ? g->Cubes() + pick.cubeIdx : nullptr;
}

// On a miss the selection is cleared and the press goes to view job 1, so a click on empty space
// drives the view instead of painting. The result says whether a block was hit.
bool PressPick(C_CTRL *c, qzViewport *vp, int x, int y, STPICK *pick)
{
    if (Pick(c, vp, x, y, pick))
        return true;
    Clear(c);
    c->HandOverToViewJob(1, x, y);
    return false;
}

// Skips blocks that are off the layer height when LegoLayerZ reports a layer. When onlyColour is
// given, it also skips blocks whose r, g, b differ from it, so onlyColour {255,0,0} repaints only
// pure red blocks.
void PaintGroupBlocks(C_GROUP *g, const uint8_t *onlyColour)
{
    int32_t z = 0;
    const bool layer = LegoLayerZ(&z);
    STCUBE *cubes = g->Cubes();
    for (int q = 0; q < g->CubeCount(); ++q) {
        STCUBE &b = cubes[q];
        if (layer && b.m_xlatZ32 != z)
            continue;
        if (onlyColour && (b.m_r != onlyColour[0] || b.m_g != onlyColour[1] || b.m_b != onlyColour[2]))
            continue;
        SetColour(b);
    }
}

void Press(C_CTRL *c, qzViewport *vp, int x, int y)
{
    // Cleared on every press, so a stroke or layer box snapshots only if this press sets it again.
    g_snapshotPending = false;
    STPICK pick;
    const int mode = c->m_selectMode;
    // Any mode but layer mode drops a layer drag left from before.
    if (mode != 3)
        c->m_layerDragState = 0;
    if (!PressPick(c, vp, x, y, &pick))
        return;
    if (mode != 1)
        Record(c, pick);
    const int gid = pick.groupIdx < 0 ? -1 : pick.groupIdx;
    if (mode == 1 || mode == 4) {
        // The colour is copied before Commit, because Commit paints the selection and may move the
        // run, leaving pick.pCube stale. The block and group are then found again from their
        // index.
        const STCUBE before = *pick.pCube;
        Commit();
        STCUBE *b = BlockOf(pick);
        C_GROUP *g = C_CTRL::LiveGroupOf(pick);
        if (!b || !g)
            return;
        if (mode == 1) {
            // An ungrouped block is painted alone, while a picked group is painted whole and stays
            // selected.
            if (gid < 0) {
                SetColour(*b);
            } else {
                PaintGroupBlocks(g, nullptr);
                Select(gid);
            }
        } else {
            // Colour mode repaints every block of the group that has the picked block's old
            // colour. For example, picking a blue block while red is current turns every blue
            // block red.
            const uint8_t colour[3] = {before.m_r, before.m_g, before.m_b};
            if (gid < 0 && colour[0] == g_currentColor[0] && colour[1] == g_currentColor[1] &&
                colour[2] == g_currentColor[2])
                return; // nothing would change: no snapshot
            if (gid >= 0)
                Select(gid);
            PaintGroupBlocks(g, colour);
        }
        Snapshot(gid);
        return;
    }
    if (mode == 2) {
        // The stroke is marked pending, so the release takes one snapshot for the whole stroke
        // instead of one per block.
        c->m_paintStrokePending = 1;
        Commit();
        Record(c, pick);
        g_snapshotPending = true;
        STCUBE *b = BlockOf(pick);
        if (!b)
            return;
        if (!(b->m_flag & CUBE_SELECTED))
            SetColour(*b);
        // The group and index of the last painted block let Drag skip the same block while the
        // pointer rests on it.
        c->m_paintGroupID = gid;
        c->m_lastPaintedIdx = pick.cubeIdx;
        Select(gid);
        return;
    }
    // Layer mode.
    if (gid != c->m_selectedGroupID)
        Commit();
    g_snapshotPending = true;
    Record(c, pick);
    StartLayerBox(c, pick);
    C_CTRL::SelectCubesInBox(gid, c->m_iPickGridPos, c->m_iDragGridPos);
    Select(gid);
    // Tells Drag that a layer box is being dragged.
    c->m_pressedPICK.picked = 1;
}

void Drag(C_CTRL *c, qzViewport *vp, int x, int y)
{
    if (c->m_selectMode == 2) {
        STPICK pick;
        if (!Pick(c, vp, x, y, &pick))
            return;
        const int gid = pick.groupIdx < 0 ? -1 : pick.groupIdx;
        // The stroke only paints inside the group selected at the press, and it ignores the block
        // it painted last.
        if (gid != c->m_selectedGroupID || (gid == c->m_paintGroupID && pick.cubeIdx == c->m_lastPaintedIdx))
            return;
        if (STCUBE *b = BlockOf(pick)) {
            SetColour(*b);
            c->m_paintGroupID = gid;
            c->m_lastPaintedIdx = pick.cubeIdx;
            g_snapshotPending = true;
        }
    } else if (c->m_selectMode == 3 && c->m_pressedPICK.picked) {
        c->DragLayerBox(vp, x, y);
        const int gid = c->m_pressedPICK.groupIdx < 0 ? -1 : c->m_pressedPICK.groupIdx;
        // A snapshot is pending only while the box selects at least one block.
        g_snapshotPending = C_CTRL::SelectCubesInBox(gid, c->m_iPickGridPos, c->m_iDragGridPos) > 0;
    }
}

} // namespace

QString C_CTRL::JobPaint(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    if (!g_pData)
        return "Ok:";
    c->m_jobCamera = vp;
    switch (event) {
    case 1:
        Press(c, vp, x, y);
        break;
    case 2:
        Drag(c, vp, x, y);
        break;
    case 3:
        // At the release, a drag stroke takes its single snapshot, while layer mode paints what
        // its box selected and ends the layer drag.
        if (c->m_selectMode == 2 && c->m_paintStrokePending) {
            Snapshot(c->m_pressedPICK.groupIdx);
            c->m_paintStrokePending = 0;
        } else if (c->m_selectMode == 3) {
            g_pData->PaintSelection();
            c->m_layerDragState = 0;
        }
        break;
    default:
        // Every other event goes to the shared selection handling.
        SharedSelectionEvent(c, event, x, y);
        break;
    }
    return "Ok:";
}

void C_CTRL::OnSelectModeChangedPaintJob(int oldMode, int newMode)
{
    // A real mode change empties the group selection, and the mode is stored either way.
    if (oldMode != newMode) {
        g_pData->SelectGroup(-1, false);
        g_pData->m_selectedGroupIDList.clear();
    }
    m_selectMode = newMode;
}
