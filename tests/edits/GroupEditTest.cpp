// Group, ungroup, copy, paint and mould: what each commit changes, the snapshots it pushes,
// and the pools after it.

#include "EditTestSupport.h"

#include "model/C_DATA.h"
#include "model/Refresh.h"
#include "model/edits/EditSupport.h"
#include "model/files/LegoFile.h"
#include "model/files/LibraryModelFile.h"
#include "model/files/VxwFormat.h"
#include "model/primitives/Primitives.h"
#include "model/users/BlockStore.h"
#include "model/users/NameCounters.h"
#include "model/users/Users.h"
#include "support/MdlBytes.h"
#include "support/TestEnv.h"

#include <QImage>

#include <functional>

using Cells = QList<std::array<int, 3>>;

TEST_F(EditTest, GroupMovesSelectedUngroupedCubesIntoANewGroup)
{
    AddUngrouped({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    C_GROUP *u = g_pData->GetUngroup();
    // Alternate cubes are taken so that the two left behind, cells 1 and 3, show whether the
    // ungrouped set keeps its order.
    SelectCubes(u, {0, 2, 4});
    const int id = g_pData->GroupSelection();
    ASSERT_GE(id, 0);
    C_GROUP *g = g_pData->FindGroupById(id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(CellsOf(g), (Cells{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}));
    for (int i = 0; i < g->CubeCount(); ++i) {
        EXPECT_EQ(g->Cubes()[i].m_groupID, id);
        EXPECT_FALSE(g->Cubes()[i].m_flag & CUBE_SELECTED);
    }
    // The unselected ungrouped cubes close up in their order.
    ASSERT_EQ(u->CubeCount(), 2);
    // Cells 1 and 3 lie at x 20 and 60: x is the cell times the block resolution.
    EXPECT_EQ(u->Cubes()[0].m_xlatX32, 20);
    EXPECT_EQ(u->Cubes()[1].m_xlatX32, 60);
    EXPECT_EQ(PushKinds(), QList<int>{24});
    // The group with id -1 is the ungrouped set; it and the new group must both be flagged before
    // the push.
    EXPECT_EQ(pushes[0].dirty, (QSet<int>{-1, id}));
    EXPECT_EQ(edit.CurrentJob(), 0);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, GroupWithNothingSelectedOnlyReturnsToTheDefaultJob)
{
    AddUngrouped({{0, 0, 0}});
    // A non-default job is set first, so returning to job 0 is visible even though GroupSelection
    // does nothing.
    edit.SetCurrentJob(9);
    EXPECT_EQ(g_pData->GroupSelection(), -1);
    EXPECT_TRUE(pushes.isEmpty());
    EXPECT_EQ(edit.CurrentJob(), 0);
    EXPECT_EQ(gc_groupList.size(), 1);
}

TEST_F(EditTest, GroupOfTwoGroupsMergesTheSecondIntoTheFirst)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    // b overlaps a at cell 1, which the merge must resolve in favour of a.
    C_GROUP *b = MakeGroup({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    const int ida = a->m_groupID, idb = b->m_groupID;
    // The selection list is written directly; GroupSelection reads it to find the groups to merge.
    g_pData->m_selectedGroupIDList = {ida, idb};
    EXPECT_EQ(g_pData->GroupSelection(), ida);
    EXPECT_EQ(g_pData->FindGroupById(idb), nullptr);
    // The cube of b on a's cell is dropped.
    EXPECT_EQ(CellsOf(a), (Cells{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    // One push inside the merge and one by the Group commit.
    EXPECT_EQ(PushKinds(), (QList<int>{24, 24}));
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{ida});
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, GroupRefusesWhenThePoolHasNoRoom)
{
    AddUngrouped({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Only 2 records stay free, fewer than the 3 selected cubes need, so the grouping is refused
    // before anything moves.
    FillPoolLeaving(2);
    C_GROUP *u = g_pData->GetUngroup();
    SelectCubes(u, {0, 1, 2});
    const int groups = gc_groupList.size();
    EXPECT_EQ(g_pData->GroupSelection(), -1);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], QStringLiteral("Out of memory for cubes !"));
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_EQ(u->CubeCount(), 4);
    EXPECT_TRUE(pushes.isEmpty());
    EXPECT_POOLS_CONSISTENT();
}

// A new group that a loader, an import or a builder makes and then refuses was never the
// user's: taking it back leaves the selection, the job, its group, the pick and the palette
// as they were (a deletion by the user would empty the selection).
TEST_F(EditTest, RefusedNewGroupsLeaveTheSelectionAndTheJob)
{
    C_GROUP *mine = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    const int id = mine->m_groupID;
    host.job = 4; // Repeat: there a deletion would show the palette
    edit.ForceCurrentJob(4);
    const QString board = TestEnv::MakeDir(QStringLiteral("refused")) + QStringLiteral("/one.lego");
    ASSERT_TRUE(TestEnv::WriteFile(board, "1.0\ntest01\nfalse\n0, 0, 0\n8, 1.0, 2.0, 0, 1, 0\n"));
    // Each block alone in its 8x8x8 block of the cell index: more index than the pool holds.
    const std::vector<MdlBlock> scattered = ScatteredMdlBlocks(g_maxNofCells);
    const auto mdl = [](const QByteArray &bytes) {
        vxw::MemorySource source(bytes.constData(), bytes.size());
        return mdl::LoadLibraryModel(g_pData, source, QStringLiteral("/m/KIVOModel/Car.mdl"), false) !=
               nullptr;
    };
    QImage ink(8, 8, QImage::Format_RGB32);
    ink.fill(Qt::black);
    const uint8_t rgb[3] = {1, 2, 3};
    struct Case {
        const char *what;
        bool fullPool;              // else the cell index refuses
        std::function<bool()> make; // true when something was made
    };
    const Case cases[] = {
        {"library model, cell index", false, [&] { return mdl(MdlFile(scattered)); }},
        {"new group", true, [] { return g_pData->CreateGroupWithRoom(1, "Big", QString(), 4) != nullptr; }},
        {"library model", true,
         [&] {
             return mdl(MdlFile({{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}}));
         }},
        {"picture split", true,
         [&] { return g_pData->CreateImageSplitBlocks(ink, 0, 8, 0, 8, 4, 4) != nullptr; }},
        {"text", true, [&] { return g_pData->CreateTextGroup(ink, 2, rgb, false, nullptr) != nullptr; }},
        {"primitive", true,
         [] { return RunShapePlan(g_pData, MakeCubePlan(2, 2, 1), STBRUSH()).m_group != nullptr; }},
        {"board brick", true,
         [&] {
             LegoReadResult r;
             g_pData->ReadLegoBoardFile(board, &r);
             return r.m_added > 0;
         }},
    };
    // The pool is filled once, before the first case that needs it, and stays full for the later
    // cases; the first case runs with free records so only the cell index can refuse it.
    bool full = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fullPool && !full)
            full = FillPoolLeaving(1) != nullptr;
        // Each case starts from the same selection, job group, empty palette and zero pick resets,
        // so every expectation measures only that case.
        Select(id);
        edit.State().m_jobGroup = mine;
        host.palette.clear();
        host.pickResets = 0;
        const int groups = gc_groupList.size();
        EXPECT_FALSE(c.make());
        EXPECT_EQ(gc_groupList.size(), groups);
        EXPECT_EQ(host.selected, id);
        EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{id});
        EXPECT_EQ(edit.CurrentJob(), 4);
        EXPECT_EQ(edit.State().m_jobGroup, mine);
        EXPECT_TRUE(host.palette.isEmpty());
        EXPECT_EQ(host.pickResets, 0);
        EXPECT_POOLS_CONSISTENT();
    }
    // The user's group keeps both cubes through all the refused cases.
    EXPECT_EQ(mine->CubeCount(), 2);
}

TEST_F(EditTest, MergeAllGroupsOfOneGroupPushesNothing)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}});
    // With one group there is nothing to merge: its id comes back and no snapshot is written.
    EXPECT_EQ(g_pData->MergeAllGroups(), a->m_groupID);
    EXPECT_TRUE(pushes.isEmpty());
    g_pData->DeleteGroup(a->m_groupID, 0);
    // Only the empty ungrouped set is left, so there is nothing to return.
    EXPECT_EQ(g_pData->MergeAllGroups(), -1);

    AddUngrouped({{0, 0, 0}, {1, 0, 0}});
    // The returned id is 1 although group 0 was deleted.
    EXPECT_EQ(g_pData->MergeAllGroups(), 1);
    // The grouping writes its snapshot; the merge of the one group then changes nothing and
    // writes none.
    EXPECT_EQ(PushKinds(), QList<int>{24});
    ASSERT_EQ(gc_groupList.size(), 2);
    EXPECT_EQ(gc_groupList[1]->CubeCount(), 2);
    EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 0);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, MergeAllGroupsTakesTheUngroupedCubesToo)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}});
    MakeGroup({{5, 0, 0}});
    AddUngrouped({{9, 0, 0}});
    // The first group made, a, with id 0, receives the other group and the ungrouped cube.
    EXPECT_EQ(g_pData->MergeAllGroups(), 0);
    EXPECT_EQ(PushKinds(), QList<int>{24});
    ASSERT_EQ(gc_groupList.size(), 2);
    EXPECT_EQ(CellsOf(a), (Cells{{0, 0, 0}, {5, 0, 0}, {9, 0, 0}}));
    EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 0);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, UngroupOfAFullySelectedGroupDeletesItAndReplacesUngroupedCubes)
{
    AddUngrouped({{1, 0, 0}, {7, 0, 0}});
    // The group's colour 9 tells its cubes apart from the ungrouped ones; its cell 1 clashes with
    // the ungrouped cube at cell 1.
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}}, 9, 9, 9);
    const int id = g->m_groupID;
    Select(id);
    SelectCubes(g, {0, 1});
    g_pData->UngroupSelectedGroup();
    EXPECT_EQ(g_pData->FindGroupById(id), nullptr);
    C_GROUP *u = g_pData->GetUngroup();
    EXPECT_EQ(CellsOf(u), (Cells{{0, 0, 0}, {1, 0, 0}, {7, 0, 0}}));
    for (int i = 0; i < u->CubeCount(); ++i)
        if (u->Cubes()[i].m_xlatX32 <= 20) {
            EXPECT_EQ(u->Cubes()[i].m_r, 9) << "the group's cube replaces the ungrouped one";
        }
    EXPECT_EQ(PushKinds(), QList<int>{25});
    // The ungroup target id is cleared once the commit is done.
    EXPECT_EQ(g_pData->m_unGroupID, -1);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, UngroupOfSomeCubesKeepsTheRestGrouped)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const int id = g->m_groupID;
    Select(id);
    SelectCubes(g, {1});
    g_pData->UngroupSelectedGroup();
    EXPECT_EQ(CellsOf(g), (Cells{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(CellsOf(g_pData->GetUngroup()), (Cells{{1, 0, 0}}));
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes[0].dirty, (QSet<int>{-1, id}));
    EXPECT_POOLS_CONSISTENT();

    Select(-1);
    g_pData->UngroupSelectedGroup(); // no selected group: nothing
    EXPECT_EQ(pushes.size(), 1);
}

TEST_F(EditTest, UngroupWithoutRoomTouchesNothing)
{
    AddUngrouped({{0, 0, 0}, {5, 0, 0}});
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 9, 9, 9);
    // One free record cannot hold the three cubes, so the ungroup must leave both sets as they
    // were.
    FillPoolLeaving(1);
    Select(g->m_groupID);
    SelectCubes(g, {0, 1, 2});
    g_pData->UngroupSelectedGroup();
    EXPECT_EQ(CellsOf(g_pData->GetUngroup()), (Cells{{0, 0, 0}, {5, 0, 0}}));
    EXPECT_EQ(g->CubeCount(), 3);
    EXPECT_TRUE(pushes.isEmpty());
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, CopyInItsFourModes)
{
    C_GROUP *g = MakeGroup({{3, 4, 2}, {4, 4, 2}, {3, 4, 3}});
    const int groups = gc_groupList.size();

    // Mode 1: the whole group, standing at the origin on the floor.
    Select(g->m_groupID);
    edit.State().m_selectMode = 1;
    g_pData->CopySelectionToNewGroup(g);
    ASSERT_EQ(gc_groupList.size(), groups + 1);
    C_GROUP *c1 = gc_groupList.last();
    // The minimum corner (3, 4, 2) is taken off every cell: (3,4,2) becomes (0,0,0), (4,4,2)
    // becomes (1,0,0) and (3,4,3) becomes (0,0,1).
    EXPECT_EQ(CellsOf(c1), (Cells{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}));
    EXPECT_EQ(edit.CurrentJob(), 24);
    EXPECT_EQ(edit.State().m_jobGroup, c1);
    EXPECT_EQ(edit.State().m_defaultModel, 11);
    // The copy starts a job on the new group rather than writing a snapshot.
    EXPECT_TRUE(pushes.isEmpty());
    EXPECT_POOLS_CONSISTENT();

    // Mode 1 in LEGO slice mode: only the current layer (level 4 = cell z 3).
    host.legoSlice = true;
    host.legoLevel = 4;
    g_pData->CopySelectionToNewGroup(g);
    host.legoSlice = false;
    C_GROUP *c2 = gc_groupList.last();
    // Only the cube at cell z 3 is taken, and it too is moved to the origin.
    EXPECT_EQ(CellsOf(c2), (Cells{{0, 0, 0}}));

    // Modes 2 to 4: the selected cubes; their marks in the source are cleared.
    for (int mode = 2; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        edit.State().m_selectMode = mode;
        // The marks are set again on each pass because the previous copy cleared them.
        SelectCubes(g, {0, 1});
        g_pData->CopySelectionToNewGroup(g);
        C_GROUP *c3 = gc_groupList.last();
        // Cubes 0 and 1, at (3,4,2) and (4,4,2), shifted by the same minimum corner.
        EXPECT_EQ(CellsOf(c3), (Cells{{0, 0, 0}, {1, 0, 0}}));
        for (int i = 0; i < g->CubeCount(); ++i)
            EXPECT_FALSE(g->Cubes()[i].m_flag & CUBE_SELECTED);
    }

    // Nothing selected: no copy, back to job 0.
    const int before = gc_groupList.size();
    // The last loop pass cleared the marks, so mode 4 finds nothing selected.
    g_pData->CopySelectionToNewGroup(g);
    EXPECT_EQ(gc_groupList.size(), before);
    EXPECT_EQ(edit.CurrentJob(), 0);
    EXPECT_EQ(edit.State().m_viewPasteFlag, 0);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, CopyRefusedByThePoolLeavesNoGroup)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // One free record cannot hold the three-cube copy.
    FillPoolLeaving(1);
    Select(g->m_groupID);
    const int groups = gc_groupList.size();
    g_pData->CopySelectionToNewGroup(g);
    EXPECT_EQ(gc_groupList.size(), groups);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], QStringLiteral("Out of memory for cubes !"));
    EXPECT_EQ(edit.CurrentJob(), 0);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, PaintRepaintsOnlyTheSelectedCubesOfTheSelectedGroup)
{
    QList<C_GROUP *> groups;
    for (int i = 0; i < 5; ++i)
        groups << MakeGroup({{i * 3, 0, 0}, {i * 3 + 1, 0, 0}, {i * 3 + 2, 0, 0}}, 1, 2, 3);
    C_GROUP *g4 = groups[4];
    ASSERT_EQ(g4->m_groupID, 4);
    Select(4);
    SelectCubes(g4, {0, 2});
    SelectCubes(groups[1], {0}); // another group's mark is not the selected group's
    // The comma operator sets all three channels of the current colour in one statement.
    g_currentColor[0] = 200, g_currentColor[1] = 100, g_currentColor[2] = 50;
    g_pData->PaintSelection();
    EXPECT_EQ(g4->Cubes()[0].m_r, 200);
    // The unselected middle cube keeps its old red of 1.
    EXPECT_EQ(g4->Cubes()[1].m_r, 1);
    EXPECT_EQ(g4->Cubes()[2].m_b, 50);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(g4->Cubes()[i].m_flag & CUBE_SELECTED);
    EXPECT_EQ(groups[1]->Cubes()[0].m_r, 1);
    ASSERT_EQ(PushKinds(), QList<int>{29});
    EXPECT_EQ(pushes[0].dirty, QSet<int>{4}); // only group 4 is refreshed

    g_pData->PaintSelection(); // nothing selected any more: no snapshot
    EXPECT_EQ(pushes.size(), 1);
    // A non-default job is set so that PaintSelectionAndEndJob's return to job 0 can be seen.
    edit.SetCurrentJob(11);
    SelectCubes(g4, {1});
    g_pData->PaintSelectionAndEndJob();
    EXPECT_EQ(edit.CurrentJob(), 0);
    // The one cube marked again gives a second snapshot.
    EXPECT_EQ(pushes.size(), 2);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, MouldCarvesTwoGroupsAndDeletesAnEmptiedOne)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    C_GROUP *b = MakeGroup({{2, 1, 0}});
    C_GROUP *far = MakeGroup({{9, 9, 0}});
    // carve covers a's cells 1 and 2 and b's only cell; far lies away from it, so a keeps cell 0,
    // b is emptied and deleted, and far is untouched.
    C_GROUP *carve = MakeGroup({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    const int idb = b->m_groupID;
    g_pData->SubtractGroupFromOthers(carve->m_groupID);
    EXPECT_EQ(CellsOf(a), (Cells{{0, 0, 0}}));
    EXPECT_EQ(g_pData->FindGroupById(idb), nullptr);
    EXPECT_EQ(CellsOf(far), (Cells{{9, 9, 0}}));
    EXPECT_EQ(CellsOf(carve), (Cells{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
    EXPECT_TRUE(pushes.isEmpty()); // the button handler pushes kind 58 afterwards
    // The edit leaves the snapshot pending for its caller.
    EXPECT_TRUE(g_snapshotPending);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, JobStartersSetTheirJobs)
{
    AddUngrouped({{0, 0, 0}});
    C_GROUP *g = MakeGroup({{0, 0, 0}, {3, 0, 0}});
    // A nonzero offset shows that starting the group job clears it.
    g->m_moveOffsetX = 40;
    g_pData->GetUngroup()->Cubes()[0].m_flag |= CUBE_SELECTED;
    g_pData->BeginGroupJob();
    EXPECT_EQ(edit.CurrentJob(), 9);
    EXPECT_EQ(g->m_moveOffsetX, 0);
    // The centre is the midpoint of the cubes at cells 0 and 3, x 0 and 60, so 30.
    EXPECT_EQ(g->m_centerX, 30);
    EXPECT_FALSE(g_pData->GetUngroup()->Cubes()[0].m_flag & CUBE_SELECTED);

    Select(g->m_groupID);
    g_pData->BeginCopyJob();
    EXPECT_EQ(edit.CurrentJob(), 15);
    // Starting the copy job empties the group selection list.
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());

    Select(g->m_groupID);
    SelectCubes(g, {1});
    EXPECT_TRUE(g_pData->BeginUngroupJob());
    EXPECT_EQ(g_pData->m_unGroupID, g->m_groupID);
    EXPECT_FALSE(g->Cubes()[1].m_flag & CUBE_SELECTED);
    EXPECT_EQ(edit.CurrentJob(), 10);

    g_pData->BeginMirrorJob();
    EXPECT_EQ(edit.CurrentJob(), 8);
    g_pData->BeginRotate90Job();
    EXPECT_EQ(edit.CurrentJob(), 6);
    // Exactly one slider update has been counted across all the starters so far.
    EXPECT_EQ(edit.jobSliderUpdates, 1);
    g_pData->ReturnToDefaultJob();
    EXPECT_EQ(edit.CurrentJob(), 0);
    // The number of recorded job changes before the reset.
    const int changes = edit.jobs.size();
    g_pData->ResetCtrlDragState();
    EXPECT_EQ(edit.CurrentJob(), 11);
    EXPECT_EQ(edit.jobs.size(), changes); // written directly, no previous job recorded
}

TEST_F(EditTest, NodeNamesAndGroupNamesShareTheirCounters)
{
    // Counters are reset first so the names below start at 0.
    ResetNameCounters();
    ClearUsersAndModels();
    STBLOCKSTORE store;
    AddUser(QStringLiteral("Me"), &store);
    store.GetOrCreateCurrentModel();
    // One counter serves both kinds of name, so the numbers run 0, 1, 2, 3 whichever function
    // asks; the kind argument chooses only the prefix.
    EXPECT_EQ(g_pData->MakeUniqueGroupName(1, QString()), QStringLiteral("CUBE_0"));
    EXPECT_EQ(store.MakeUniqueNodeName(2), QStringLiteral("BLOCK_1"));
    EXPECT_EQ(g_pData->MakeUniqueGroupName(0, QString()), QStringLiteral("S_GROUP2"));
    EXPECT_EQ(store.MakeUniqueNodeName(0), QStringLiteral("GROUP_3"));
    ClearUsersAndModels();
}
