// The Group, Ungroup, Paint, Copy and Delete jobs driven with mouse events on a CPU camera:
// what each selection mode selects, makes or removes, and the undo kinds each action pushes.

#include "ToolTestSupport.h"

#include "model/Refresh.h"
#include "model/files/FileHost.h"
#include "model/files/UndoSnapshots.h"

namespace {

// Builds small scenes of blocks, starts one edit job, picks a selection mode and sends mouse
// events at the pixels where chosen cells show their top faces. It then checks the groups, cells,
// selection flags, current job and recorded undo kinds that result. The fixture's helpers turn a
// cell coordinate into a screen point through TopOf, so each click lands on a known block, and
// count selection by the CUBE_SELECTED bit. Most tests keep the same order: cells first, then the
// job's Begin call, then Mode, then events, because the job and the mode decide how each press is
// read.
class EditJobsTest : public ToolTest {
protected:
    // The pixel of a cell's top face centre.
    std::pair<int, int> Top(int i, int j, int k = 0) const
    {
        // TopOf reports the pixel through two out-pointers; the pair packs them for callers such
        // as Drag.
        int x = 0, y = 0;
        TopOf(i, j, k, &x, &y);
        return {x, y};
    }
    void ClickTop(int i, int j, int k = 0)
    {
        const auto p = Top(i, j, k);
        Click(p.first, p.second);
    }
    static int Selected(const C_GROUP *g)
    {
        int n = 0;
        // Counts up to CubeCount, which still includes records gathered behind the live count, so
        // a flagged block that is deleted but not yet dropped is counted.
        for (int q = 0; q < g->CubeCount(); ++q)
            n += (g->Cubes()[q].m_flag & CUBE_SELECTED) ? 1 : 0;
        return n;
    }
    // Ungrouped blocks: cells 0..n-1 along x, the listed ones red.
    void Row(int n, QList<int> red = {})
    {
        // Cells run along x at y = z = 0, one block each.
        std::vector<std::array<int, 3>> cells;
        for (int i = 0; i < n; ++i)
            cells.push_back({i, 0, 0});
        AddUngrouped(cells);
        // The loop indexes records by cell number, which relies on the ungrouped records lying in
        // the order the cells were added.
        for (int i : red) {
            STCUBE &c = g_pData->GetUngroup()->Cubes()[i];
            // Pure red, the same colour the paint test later sets as current, so painting red over
            // these blocks changes nothing.
            c.m_r = 255, c.m_g = 0, c.m_b = 0;
        }
    }
};

} // namespace

TEST_F(EditJobsTest, GroupPickModeTogglesBlocksAndGroups)
{
    // Three ungrouped blocks along x plus a one-block group at cell (0, 3), away from them, so a
    // single click hits either one or the other.
    Row(3);
    C_GROUP *g = MakeGroup({{0, 3, 0}});
    g_pData->BeginGroupJob();
    // Mode 1 is the pick mode, where each click toggles whatever it hits.
    Mode(1);
    C_GROUP *u = g_pData->GetUngroup();
    // An ungrouped block toggles only its own flag, so the second click on it clears it again.
    ClickTop(1, 0);
    EXPECT_EQ(Selected(u), 1);
    ClickTop(1, 0);
    EXPECT_EQ(Selected(u), 0);
    // A click on a grouped block selects the whole group by its id instead of flagging the cube.
    ClickTop(0, 3);
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{g->m_groupID});
    ClickTop(0, 3);
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
    EXPECT_TRUE(pushes.isEmpty()); // the toolbox's second click groups
    // Toggling never ends the job, so it stays 9, the value BeginGroupJob set.
    EXPECT_EQ(ctrl.m_currentJob, 9);
}

TEST_F(EditJobsTest, GroupColourModeGroupsEveryBlockOfThatColourAtOnce)
{
    // Five blocks with cells 1, 3 and 4 red; cells 0 and 2 keep the colour Row leaves them.
    Row(5, {1, 3, 4});
    g_pData->BeginGroupJob();
    Mode(4);
    // One click on red cell 3 in Mode 4 takes every red block, 1 and 4 included.
    ClickTop(3, 0);
    // gc_groupList already holds the ungrouped set at index 0, so the new group is index 1 and the
    // list grows to two.
    ASSERT_EQ(gc_groupList.size(), 2);
    EXPECT_EQ(CellsOf(gc_groupList[1]), (QList<std::array<int, 3>>{{1, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
    EXPECT_EQ(CellsOf(g_pData->GetUngroup()), (QList<std::array<int, 3>>{{0, 0, 0}, {2, 0, 0}}));
    // A single push of kind 24 covers the whole colour, not one push per block.
    EXPECT_EQ(PushKinds(), QList<int>{24});
    EXPECT_EQ(ctrl.m_currentJob, 9);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditJobsTest, GroupDragModeClickOnNothingDeselectsBeforeTheReleaseGroups)
{
    Row(3);
    g_pData->BeginGroupJob();
    Mode(2);
    // Two blocks are flagged before the press, so the test can see the empty click clear them.
    SelectCubes(g_pData->GetUngroup(), {0, 1});
    Click(2, 2); // the sky: nothing picked
    EXPECT_EQ(Selected(g_pData->GetUngroup()), 0);
    // Still only the ungrouped entry: the press cleared the flags, so the release had nothing to
    // group and pushed nothing.
    EXPECT_EQ(gc_groupList.size(), 1);
    EXPECT_TRUE(pushes.isEmpty());
}

TEST_F(EditJobsTest, GroupLayerBoxMakesAGroupOfTheBoxAtTheRelease)
{
    Row(6);
    g_pData->BeginGroupJob();
    Mode(3);
    // Press on cell 1 and release on cell 3; both ends count, so cells 1, 2 and 3 form the group
    // and 0, 4 and 5 stay ungrouped.
    const auto a = Top(1, 0), b = Top(3, 0);
    Drag(a.first, a.second, b.first, b.second);
    ASSERT_EQ(gc_groupList.size(), 2);
    EXPECT_EQ(CellsOf(gc_groupList[1]), (QList<std::array<int, 3>>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(PushKinds(), QList<int>{24});
}

TEST_F(EditJobsTest, UngroupPickModeUngroupsTheWholeGroupAtOnce)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    const int id = g->m_groupID;
    g_pData->BeginUngroupJob();
    Mode(1);
    // Clicking cell 1 ungroups both blocks at once: the id no longer resolves and the ungrouped
    // set gains both records, with one kind 25 push.
    ClickTop(1, 0);
    EXPECT_EQ(g_pData->FindGroupById(id), nullptr);
    EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 2);
    EXPECT_EQ(PushKinds(), QList<int>{25});
    EXPECT_EQ(ctrl.m_currentJob, 10);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditJobsTest, UngroupForgetsAGroupRemovedSinceAndDoesNothingWithIt)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}});
    g_pData->BeginUngroupJob();
    g_pData->m_unGroupID = g->m_groupID + 7; // gone (an undo)
    Mode(4);
    // A click on empty sky is enough for the job to notice the missing group: the id falls back to
    // -1 and nothing is pushed.
    Click(2, 2);
    EXPECT_EQ(g_pData->m_unGroupID, -1);
    EXPECT_TRUE(pushes.isEmpty());
}

TEST_F(EditJobsTest, PaintColourModeReplacesOneColourAndSkipsAnUnchangedPaint)
{
    // Cells 0 and 2 are red; cells 1 and 3 keep the colour Row leaves them.
    Row(4, {0, 2});
    g_currentColor[0] = 255, g_currentColor[1] = 0, g_currentColor[2] = 0;
    g_pData->ResetCtrlDragState();
    Mode(4);
    ClickTop(2, 0); // red on red: nothing changes, no snapshot
    EXPECT_TRUE(pushes.isEmpty());
    g_currentColor[0] = 0, g_currentColor[1] = 0, g_currentColor[2] = 255;
    // Blue clicked on red cell 0 repaints every red block, cell 2 as well, so exactly two records
    // end with m_b at 255, and one kind 29 snapshot is pushed.
    ClickTop(0, 0);
    const STCUBE *c = g_pData->GetUngroup()->Cubes();
    int blue = 0;
    for (int q = 0; q < 4; ++q)
        blue += c[q].m_b == 255 ? 1 : 0;
    EXPECT_EQ(blue, 2);
    EXPECT_EQ(PushKinds(), QList<int>{29});
    EXPECT_EQ(ctrl.m_currentJob, 11);
}

TEST_F(EditJobsTest, PaintStrokeTakesOneSnapshotAtItsRelease)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // An odd colour, so a count of m_r == 1 can only come from this stroke.
    g_currentColor[0] = 1, g_currentColor[1] = 2, g_currentColor[2] = 3;
    g_pData->ResetCtrlDragState();
    Mode(2);
    const auto a = Top(0, 0), b = Top(3, 0);
    // The drag from cell 0 to cell 3 paints all four blocks on its way but pushes a single kind 29
    // at the release, not one per block.
    Drag(a.first, a.second, b.first, b.second);
    int painted = 0;
    for (int q = 0; q < g->CubeCount(); ++q)
        painted += g->Cubes()[q].m_r == 1 ? 1 : 0;
    EXPECT_EQ(painted, 4);
    EXPECT_EQ(PushKinds(), QList<int>{29});
}

TEST_F(EditJobsTest, PaintPressOnNothingPansAndEndsThePress)
{
    MakeGroup({{0, 0, 0}});
    g_pData->ResetCtrlDragState();
    // All four modes behave alike: a press (event 1) on empty sky hands over to job 1, and the
    // release (event 3) returns to paint job 11 without a push.
    for (int mode = 1; mode <= 4; ++mode) {
        Mode(mode);
        Event(1, 2, 2);
        EXPECT_EQ(ctrl.m_currentJob, 1) << mode;
        Event(3, 2, 2);
        EXPECT_EQ(ctrl.m_currentJob, 11) << mode;
    }
    EXPECT_TRUE(pushes.isEmpty());
}

TEST_F(EditJobsTest, CopyDragModeReleaseNearThePressDeselects)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}});
    g_pData->BeginCopyJob();
    Mode(2);
    // The group is selected after Mode, so only the release can be what clears it.
    g_pData->SelectGroup(g->m_groupID, false);
    const auto p = Top(0, 0);
    Event(1, p.first, p.second);
    // The release lands four pixels from the press on each axis, close enough to count as near the
    // press: it deselects and makes no copy, leaving just the ungrouped entry and the group.
    Event(3, p.first + 4, p.second + 4);
    EXPECT_EQ(ctrl.m_selectedGroupID, -1);
    EXPECT_EQ(gc_groupList.size(), 2);
}

TEST_F(EditJobsTest, CopyPickModeCopiesTheClickedGroupForThePaste)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    g_pData->BeginCopyJob();
    Mode(1);
    // Picking a cell of the group adds a third list entry with the same cube count and moves the
    // controller to job 24, where the copy waits for the paste.
    ClickTop(0, 0);
    ASSERT_EQ(gc_groupList.size(), 3);
    EXPECT_EQ(gc_groupList[2]->CubeCount(), g->CubeCount());
    EXPECT_EQ(ctrl.m_currentJob, 24);
}

TEST_F(EditJobsTest, DeletePickModeTakesABlockOrAWholeGroup)
{
    Row(3);
    // The group sits at y = 3, so clicks on the row and clicks on the group never overlap.
    C_GROUP *g = MakeGroup({{0, 3, 0}, {1, 3, 0}});
    const int id = g->m_groupID;
    ctrl.BeginDeleteJob();
    Mode(1);
    // A click on an ungrouped block takes only that block: it leaves the live cells but stays
    // stored until the job ends.
    ClickTop(1, 0);
    C_GROUP *u = g_pData->GetUngroup();
    EXPECT_EQ(LiveCells(u), (QList<std::array<int, 3>>{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(u->CubeCount(), 3); // gathered behind the live count until the job ends
    // A click on a grouped block removes the whole group at once.
    ClickTop(0, 3);
    EXPECT_EQ(g_pData->FindGroupById(id), nullptr);
    // The block deletion pushed kind 0 and the group deletion kind 53, in click order.
    EXPECT_EQ(PushKinds(), (QList<int>{0, 53}));
    // Finishing drops the gathered record, so the count falls to the two live blocks, and the
    // controller returns to job 0.
    ctrl.FinishToolJob();
    EXPECT_EQ(u->CubeCount(), 2);
    EXPECT_EQ(ctrl.m_currentJob, 0);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditJobsTest, DeletePickModeInTheLegoLayerTakesOnlyThatLayer)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    mhost.legoSlice = true;
    mhost.legoLevel = 2;
    ctrl.BeginDeleteJob();
    Mode(1);
    // The click on cell (1, 0, 1) takes every block at k = 1, cell (0, 0, 1) as well, and keeps
    // the block at k = 0, so the group survives with one kind 0 push.
    ClickTop(1, 0, 1);
    EXPECT_EQ(LiveCells(g), (QList<std::array<int, 3>>{{0, 0, 0}}));
    EXPECT_EQ(PushKinds(), QList<int>{0});
}

TEST_F(EditJobsTest, DeleteColourModeTakesEveryBlockOfThatColourWithOneSnapshot)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Records 1 and 3 are made red, which relies on MakeGroup keeping the listed cell order.
    for (int q : {1, 3})
        g->Cubes()[q].m_r = 255, g->Cubes()[q].m_g = 0, g->Cubes()[q].m_b = 0;
    ctrl.BeginDeleteJob();
    Mode(4);
    // One click on a red block removes both red blocks and pushes a single kind 53, even though
    // the group survives.
    ClickTop(3, 0);
    EXPECT_EQ(CellsOf(g), (QList<std::array<int, 3>>{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(PushKinds(), QList<int>{53});
}

TEST_F(EditJobsTest, DeleteStrokeTakesABlockOnceAndTheLastBlockTakesTheGroup)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const int id = g->m_groupID;
    ctrl.BeginDeleteJob();
    Mode(2);
    const auto a = Top(0, 0), b = Top(1, 0);
    // The stroke presses on cell 0, drags to 1, back over 0 and onto 1 again, then releases; each
    // block is taken once however often the pointer passes it, leaving cell 2 and one kind 0 push.
    Event(1, a.first, a.second);
    Event(2, b.first, b.second);
    Event(2, a.first, a.second); // back over the first block
    Event(2, b.first, b.second);
    Event(3, b.first, b.second);
    EXPECT_EQ(CellsOf(g), (QList<std::array<int, 3>>{{2, 0, 0}}));
    EXPECT_EQ(PushKinds(), QList<int>{0});
    // Reset so the next press is read as a fresh one and not as a return from a pan, unlike the
    // m_prevJob = 12 case further down.
    ctrl.m_prevJob = 0;
    // Taking the group's last block deletes the group itself, and the push is still kind 0.
    ClickTop(2, 0);
    EXPECT_EQ(g_pData->FindGroupById(id), nullptr);
    EXPECT_EQ(PushKinds(), (QList<int>{0, 0}));
}

TEST_F(EditJobsTest, DeleteLayerModeTakingTheLastBlockDeletesTheGroupWithASnapshot)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    const int id = g->m_groupID;
    ctrl.BeginDeleteJob();
    Mode(3);
    // The box grows in whole blocks from the pressed hit point: a pointer a block and a
    // half further takes the second block.
    const auto a = Top(0, 0);
    int bx = 0, by = 0;
    // The point lies on the top plane (z = g_blockRes) at x = 1.5 blocks, the edge between cells 1
    // and 2, since cell i is centred at i * g_blockRes.
    Pixel(1.5 * g_blockRes, 0, g_blockRes, &bx, &by);
    Drag(a.first, a.second, bx, by);
    // Both blocks go, so the group goes with them, and only kind 0 is pushed.
    EXPECT_EQ(g_pData->FindGroupById(id), nullptr);
    EXPECT_EQ(PushKinds(), QList<int>{0});
}

TEST_F(EditJobsTest, DeleteLayerModeTakesTheBoxInWholeBlocks)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    ctrl.BeginDeleteJob();
    Mode(3);
    const auto a = Top(0, 0), b = Top(2, 0);
    // The box from cell 0 to cell 2 takes three whole blocks, leaving cell 3.
    Drag(a.first, a.second, b.first, b.second);
    EXPECT_EQ(LiveCells(g), (QList<std::array<int, 3>>{{3, 0, 0}}));
    EXPECT_EQ(PushKinds(), QList<int>{0});
}

TEST_F(EditJobsTest, DeletePressAfterAPendingDeletionThatLeavesNothingEndsWithTheMessage)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    ctrl.BeginDeleteJob();
    Mode(2);
    g->Cubes()[1].m_flag |= CUBE_SELECTED; // waiting from an earlier stroke
    ctrl.m_prevJob = 12;                   // back from a pan
    // Coming back from the pan, the press applies the pending deletion of cell 1 first; the block
    // it pressed is then gone, so it shows the message, clears the pick, turns the stroke off and
    // keeps only cell 0.
    ClickTop(1, 0);
    EXPECT_EQ(mhost.messages, QStringList{"Error occurred!"});
    EXPECT_EQ(ctrl.m_pressedPICK.picked, 0);
    EXPECT_EQ(CellsOf(g), (QList<std::array<int, 3>>{{0, 0, 0}}));
    EXPECT_EQ(g_delStrokeOn, 0);
}

TEST_F(EditJobsTest, LiveOnlySnapshotHoldsNoGatheredBlockAndUndoBringsItBack)
{
    Row(3);
    g_pData->PushUndo(1, 0); // the workspace before the job
    ctrl.BeginDeleteJob();
    Mode(1);
    // The deletion gathers cell 1 behind the live count.
    ClickTop(1, 0);
    // Reloading shows that the snapshot stored only the live records, so the gathered one is
    // absent.
    ReloadCurrentSnapshot(g_pData);
    EXPECT_EQ(CellsOf(g_pData->GetUngroup()), (QList<std::array<int, 3>>{{0, 0, 0}, {2, 0, 0}}));
    // Undoing back to the kind 1 snapshot taken before the job restores all three blocks.
    Undo(g_pData, 0);
    EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 3);
}

TEST_F(EditJobsTest, LayerBoxInDepthGrowsInwardFromTheTopFaceOnly)
{
    // The depth drag is set up directly: a pick at z = 50 on face 5, whose outward normal is +z in
    // the face table, with drag state 2.
    const int32_t at[3] = {0, 0, 50};
    ctrl.m_jobCamera = &vp;
    std::copy(at, at + 3, ctrl.m_iPickGridPos);
    std::copy(at, at + 3, ctrl.m_iDragGridPos);
    ctrl.m_layerFace = 5;
    ctrl.m_layerDragState = 2;
    ctrl.SetLayerPlanes(5, false);
    int x = 0, y = 0;
    Pixel(0, 0, 200, &x, &y); // far above the block
    ctrl.DragLayerBox(&vp, x, y);
    // Pulling the pointer above the face does not grow the box outward, so the depth stays at 50.
    EXPECT_EQ(ctrl.m_iDragGridPos[2], 50);
    // Below the block the depth falls under 50, while x and y stay at the pick.
    Pixel(0, 0, -60, &x, &y);
    ctrl.DragLayerBox(&vp, x, y);
    EXPECT_LT(ctrl.m_iDragGridPos[2], 50);
    EXPECT_EQ(ctrl.m_iDragGridPos[0], 0);
    EXPECT_EQ(ctrl.m_iDragGridPos[1], 0);
}

TEST_F(EditJobsTest, GatherMovesFlaggedBlocksBehindTheLiveCount)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    // Records 0 and 3 are flagged; the pick names the group and record 2, which is unflagged.
    g->Cubes()[0].m_flag |= CUBE_MARKED;
    g->Cubes()[3].m_flag |= CUBE_MARKED;
    ctrl.m_pressedPICK.picked = 1;
    ctrl.m_pressedPICK.groupIdx = g->m_groupID;
    ctrl.m_pressedPICK.cubeIdx = 2;
    // The two flagged records move behind the live count, so 3 stay drawn and g_deleteCounter ends
    // at 3 as well.
    ctrl.GatherFlaggedCubes(CUBE_MARKED);
    EXPECT_EQ(g->m_cubeTbl->m_drawCount, 3);
    EXPECT_EQ(g_deleteCounter, 3);
    // The survivors keep their relative order: cells 1, 2, 4.
    EXPECT_EQ(LiveCells(g), (QList<std::array<int, 3>>{{1, 0, 0}, {2, 0, 0}, {4, 0, 0}}));
    // Both gathered records carry both bits of the 0xC0 mask.
    for (int q = 3; q < 5; ++q)
        EXPECT_EQ(g->Cubes()[q].m_flag & 0xC0, 0xC0);
    // The x bounds are recomputed from the live cells 1 to 4 rather than kept from the full row.
    EXPECT_EQ(g->m_xmin, 20);
    EXPECT_EQ(g->m_xmax, 80);
    // The cell table names the live records by their new index.
    for (int q = 0; q < 3; ++q) {
        const STCUBE &b = g->Cubes()[q];
        EXPECT_EQ(g->FindCubeAtPos(b.m_xlatX32, b.m_xlatY32, b.m_xlatZ32), q);
    }
    // Without a pick (or with one on a group gone) nothing moves.
    ctrl.m_pressedPICK.groupIdx = 999;
    ctrl.GatherFlaggedCubes(CUBE_SELECTED);
    EXPECT_EQ(g->m_cubeTbl->m_drawCount, 3);
}

TEST_F(EditJobsTest, GatherInsideTheBoxKeepsTheCellTableOnTheLiveRecords)
{
    // A 3 x 3 slab; the blocks taken lie inside, so the box stays and the table is patched.
    std::vector<std::array<int, 3>> cells;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            cells.push_back({i, j, 0});
    C_GROUP *g = MakeGroup(cells);
    // Records follow row-major order, index j * 3 + i, so cell (1, 1) is 4 and cell (1, 0) is 1.
    const int centre = 4; // cell (1, 1)
    ctrl.m_pressedPICK.picked = 1;
    ctrl.m_pressedPICK.groupIdx = g->m_groupID;
    ctrl.m_pressedPICK.cubeIdx = centre;
    g->Cubes()[centre].m_flag |= CUBE_SELECTED;
    g->Cubes()[1].m_flag |= CUBE_SELECTED; // cell (1, 0), on the edge but not a corner
    ctrl.GatherFlaggedCubes(CUBE_SELECTED);
    const int k = g->m_cubeTbl->m_drawCount;
    ASSERT_EQ(k, 7);
    // Each live record's cell maps back to its new index.
    for (int q = 0; q < k; ++q) {
        const STCUBE &b = g->Cubes()[q];
        EXPECT_EQ(g->FindCubeAtPos(b.m_xlatX32, b.m_xlatY32, b.m_xlatZ32), q);
    }
    // The two taken cells, at the centre height g_halfBlockRes, either find no record or one at or
    // past the live count, so a lookup never returns them as live.
    for (const auto &cell : {std::array<int, 2>{1, 1}, std::array<int, 2>{1, 0}}) {
        const int q = g->FindCubeAtPos(cell[0] * g_blockRes, cell[1] * g_blockRes, g_halfBlockRes);
        EXPECT_TRUE(q < 0 || q >= k) << cell[0] << "," << cell[1] << " -> " << q;
    }
}
