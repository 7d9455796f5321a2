// The Repeat, Scale, Rot90 and Mirror jobs on a running view, each started with the state its
// entry point sets, with the snapshots each commit pushes; and the faults they guard against:
// a drag near the horizon, a selected id whose group went away, kept block pointers.

#include "EditJobsFixture.h"

#include "app/AppGlobals.h"
#include "app/ProgramFileHost.h"
#include "controller/EditJobSteps.h"
#include "model/files/FileHost.h"
#include "view/scene/SceneGlobals.h"

#include <cmath>
#include <functional>

namespace {

class JobsTest : public EditJobsTest {
protected:
    void SetUp() override
    {
        EditJobsTest::SetUp();
        vp->SetTarget(0, 0, 0);
        vp->SetOrbit(30, 55, 0);
        vp->m_distance = 900;
        vp->UpdateMatrices(1.0);
        g_paletteShown = 0;
    }
    void TearDown() override
    {
        g_paletteShown = 0;
        g_zoomReady = 0;
        g_pView->m_jobFaceID = -1;
        EditJobsTest::TearDown();
    }
    // The Repeat job on group g with face f of its box under the pointer at point p.
    void StartRepeatOnFace(C_GROUP *g, int f, double px, double py, double pz)
    {
        Select(g);
        ctrl->StartOrFinishRepeat(true);
        g_pView->m_jobFaceID = f;
        double *p = g_editHost->JobState()->m_facePoint;
        p[0] = px, p[1] = py, p[2] = pz;
        Job(1, 0, 0);
    }
    void DragTo(double x, double y, double z)
    {
        ctrl->m_current3DPos[0] = x, ctrl->m_current3DPos[1] = y, ctrl->m_current3DPos[2] = z;
        // No viewport: the point is the test's, as if cast onto the drag plane.
        C_CTRL::JobRepeat(ctrl, nullptr, 2, 0, 0, nullptr);
    }
};

} // namespace

TEST_F(JobsTest, RepeatDragLengthIsWholeBlocksOutwardAndStaysInsideTheGrid)
{
    C_GROUP *g = MakeBox(0, 3, 1, 1);
    ASSERT_NE(g, nullptr);
    StartRepeatOnFace(g, 2, 50, 0, 10); // the +x face at x = 40 + 10
    EXPECT_EQ(ctrl->m_currentJob, 4);
    EXPECT_EQ(ctrl->m_extendedGroupID, g->m_groupID);
    EXPECT_EQ(ctrl->m_activeSlideID, 2);
    EXPECT_EQ(ctrl->m_extendAxis, 0);
    EXPECT_EQ(ctrl->m_anchor[0], 50);
    const struct {
        double x;
        int n;
        const char *what;
    } cases[] = {
        {50 + 2.9 * 20, 2, "2.9 blocks give 2"},
        {20, 0, "backwards gives 0"},
        {1e12, 48, "near the horizon: up to the grid's edge at 1010"},
        {NAN, 0, "no point"},
        {-1e12, 0, "far backwards"},
    };
    for (const auto &c : cases) {
        m_model.sliders.clear();
        DragTo(c.x, 0, 10);
        EXPECT_EQ(ctrl->m_nofRepeatX, c.n) << c.what;
        ASSERT_FALSE(m_model.sliders.isEmpty()) << c.what;
        // The slider shows it inside the range the job gave it (+-3).
        EXPECT_EQ(m_model.sliders.last(), (SliderCall{0, std::min(c.n, 3), -3, 3, 1, 1})) << c.what;
    }
    DragTo(50 + 2.9 * 20, 0, 10);
    ctrl->m_pressedPICK.pCube = g->Cubes(); // a pointer kept from an earlier press
    Job(3, 0, 0);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 27}}));
    EXPECT_EQ(g_pData->FindGroupById(g->m_groupID)->CubeCount(), 5);
    EXPECT_EQ(ctrl->m_pressedPICK.pCube, nullptr) << "the commit moved the run";
    EXPECT_EQ(ctrl->m_showExtendedPortion, 0);
}

TEST_F(JobsTest, RepeatDownwardNeverReachesBelowTheFloor)
{
    C_GROUP *g = MakeGroup({{0, 0, 2}, {0, 0, 3}});
    ASSERT_NE(g, nullptr);
    StartRepeatOnFace(g, 0, 0, 0, 40);
    DragTo(0, 0, 10);
    EXPECT_EQ(ctrl->m_nofRepeatZ, 1);
    DragTo(0, 0, -15);
    EXPECT_EQ(ctrl->m_nofRepeatZ, 1) << "a point below the floor changes nothing";
}

TEST_F(JobsTest, RepeatLengthFromThePanelIsCommittedByAPressAwayFromTheGroup)
{
    C_GROUP *g = MakeBox(0, 2, 1, 1);
    ASSERT_NE(g, nullptr);
    Select(g);
    ctrl->StartOrFinishRepeat(true);
    ctrl->m_extendedGroupID = g->m_groupID;
    ctrl->m_activeSlideID = 2;
    ctrl->m_extendAxis = 0;
    ctrl->m_nofRepeatX = 2;
    g_pView->m_jobFaceID = -1;
    // A press on nothing (the sky above the workspace).
    Job(1, 160, 2);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 27}}));
    EXPECT_EQ(g_pData->FindGroupById(g->m_groupID)->CubeCount(), 4);
    EXPECT_EQ(ctrl->m_selectedGroupID, -1);
    EXPECT_EQ(ctrl->m_currentJob, 1) << "the press pans the view";
}

TEST_F(JobsTest, FillDragBoxStaysInsideTheGridAndTakesThePressedColour)
{
    AddUngrouped({{5, 5, 0}}, 77);
    C_GROUP *u = g_pData->GetUngroup();
    ASSERT_EQ(u->CubeCount(), 1);
    ctrl->StartOrFinishRepeat(true);
    int px = 0, py = 0;
    ASSERT_TRUE(Pixel(100, 100, 20, &px, &py));
    Job(0, px, py); // the hover finds the block
    EXPECT_EQ(ctrl->m_current3DPos[0], 100);
    Job(1, px, py);
    ASSERT_TRUE(ctrl->m_pressedPICK.picked);
    EXPECT_EQ(ctrl->m_dragHoriz, 1);
    const int cell[6] = {100, 100, 100, 100, 10, 10};
    EXPECT_TRUE(std::equal(cell, cell + 6, ctrl->m_dragBox)) << "the pressed block's own cell";

    // A right click while the left button is held turns the drag plane upright, the next back.
    ctrl->m_leftButtonDown = 1;
    C_CTRL::JobRepeat(ctrl, vp, 6, px, py, nullptr);
    EXPECT_EQ(ctrl->m_dragHoriz, 0);
    EXPECT_DOUBLE_EQ(ctrl->m_dragPlane[2], 0);
    C_CTRL::JobRepeat(ctrl, vp, 6, px, py, nullptr);
    EXPECT_EQ(ctrl->m_dragHoriz, 1);
    EXPECT_DOUBLE_EQ(ctrl->m_dragPlane[2], 1);

    // Towards the horizon: the box ends at the grid's last cells (x, y up to 1000).
    DragTo(1e15, 1e15, 10);
    EXPECT_EQ(ctrl->m_dragBox[1], 1000);
    EXPECT_EQ(ctrl->m_dragBox[3], 1000);
    EXPECT_EQ(ctrl->m_dragBox[5], 10);
    Job(3, px, py);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 26}}));
    ASSERT_EQ(u->CubeCount(), 46 * 46);
    const STCUBE *c = u->Cubes();
    for (int i = 0; i < u->CubeCount(); ++i)
        ASSERT_EQ(c[i].m_r, 77) << "with the palette hidden the fill takes the pressed block's colour";
}

TEST_F(JobsTest, FillTakesThePaletteColourWhileThePaletteIsShown)
{
    AddUngrouped({{0, 0, 0}}, 77);
    g_paletteShown = 1;
    g_currentColor[0] = 11, g_currentColor[1] = 22, g_currentColor[2] = 33;
    ctrl->StartOrFinishRepeat(true);
    int px = 0, py = 0;
    ASSERT_TRUE(Pixel(0, 0, 20, &px, &py));
    Job(0, px, py);
    Job(1, px, py);
    DragTo(40, 0, 10);
    Job(3, px, py);
    C_GROUP *u = g_pData->GetUngroup();
    ASSERT_EQ(u->CubeCount(), 3);
    EXPECT_EQ(u->Cubes()[2].m_r, 11);
}

TEST_F(JobsTest, TurnAndMirrorRightClicks)
{
    for (int job : {6, 8}) {
        ctrl->m_currentJob = job;
        ctrl->m_dragHoriz = 1;
        // A right click of 3 pixels: only the Mirror job turns the drag plane.
        ctrl->m_rightPressX = 100, ctrl->m_rightReleaseX = 103;
        ctrl->m_rightPressY = ctrl->m_rightReleaseY = 50;
        Job(6, 103, 50);
        EXPECT_EQ(ctrl->m_dragHoriz, job == 8 ? 0 : 1) << "job " << job;
        ctrl->m_dragHoriz = 1;
        ctrl->m_rightReleaseX = 110;
        Job(6, 110, 50);
        EXPECT_EQ(ctrl->m_dragHoriz, 0) << "job " << job;
    }
}

TEST_F(JobsTest, TurnAndMirrorSelectAGroupAtTheReleaseButNotAnUngroupedBlock)
{
    C_GROUP *g = MakeBox(0, 2, 2, 1);
    AddUngrouped({{-6, -6, 0}}, 90);
    int gx = 0, gy = 0, ux = 0, uy = 0;
    ASSERT_TRUE(Pixel(10, 10, 20, &gx, &gy));
    ASSERT_TRUE(Pixel(-120, -120, 20, &ux, &uy));
    for (int job : {6, 8}) {
        Select(nullptr);
        ctrl->m_currentJob = job;
        g_pView->m_jobFaceID = -1;
        Job(1, ux, uy);
        Job(3, ux, uy);
        EXPECT_EQ(ctrl->m_selectedGroupID, -1) << "job " << job;
        Job(1, gx, gy);
        Job(3, gx, gy);
        EXPECT_EQ(ctrl->m_selectedGroupID, g->m_groupID) << "job " << job;
        EXPECT_TRUE(pushes.isEmpty());
    }
    // A click with a face shown turns the selected group (kind 50).
    ctrl->m_currentJob = 6;
    g_pView->m_jobFaceID = 5;
    Job(1, gx, gy);
    Job(3, gx, gy);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 50}}));
}

TEST_F(JobsTest, ASelectedIdWithoutItsGroupChangesNothing)
{
    C_GROUP *g = MakeBox(0, 2, 1, 1);
    const int gone = g->m_groupID + 40;
    auto selectGone = [&] {
        g_pData->m_selectedGroupIDList = {gone};
        ctrl->m_selectedGroupID = gone;
    };
    for (int job : {6, 8}) {
        selectGone();
        ctrl->m_currentJob = job;
        g_pView->m_jobFaceID = 2;
        ctrl->m_pressedPICK = STPICK();
        ctrl->DispatchJobEvent(job, 3, 0, 0);
    }
    selectGone();
    ctrl->m_currentJob = 4;
    ctrl->m_nofRepeatX = 2;
    m_model.sliders.clear();
    g_pView->UpdateJobSliders();
    g_pView->ExtendGroupBySlide(0, 0, 2);
    g_pView->SlotAxisSelected(1);
    g_pView->slotRotate(0, 90);
    ctrl->m_currentJob = 8;
    g_pView->SlotAxisSelected(0);
    EXPECT_TRUE(pushes.isEmpty());
    EXPECT_TRUE(m_model.sliders.isEmpty());
    EXPECT_EQ(g->CubeCount(), 2);
}

TEST_F(JobsTest, ScalePressOnASecondGroupCommitsTheFirstGroupsStep)
{
    C_GROUP *a = MakeBox(-10, 2, 2, 2, 150);
    C_GROUP *b = MakeBox(6, 2, 2, 2, 250);
    ASSERT_TRUE(a && b);
    const int aId = a->m_groupID, bId = b->m_groupID;
    ctrl->m_currentJob = 5;
    int ax = 0, ay = 0, bx = 0, by = 0;
    ASSERT_TRUE(Pixel(-190, 10, 40, &ax, &ay));
    ASSERT_TRUE(Pixel(130, 10, 40, &bx, &by));
    Job(1, ax, ay);
    EXPECT_EQ(g_zoomReady, 1);
    EXPECT_EQ(ctrl->m_scaleGroupID, aId);
    ctrl->m_zoomLevel = 3; // x2 chosen on the panel
    Job(1, bx, by);
    EXPECT_TRUE(pushes.contains(QList<int>{1, 56})) << "the first group's x2 committed";
    EXPECT_EQ(ctrl->m_scaleGroupID, bId);
    EXPECT_EQ(g_zoomReady, 1);
    EXPECT_EQ(ctrl->m_currentJob, 5);
}

TEST_F(JobsTest, PickedCubeIsFoundAgainByGroupAndIndex)
{
    C_GROUP *g = MakeBox(0, 3, 1, 1);
    STPICK pick;
    pick.picked = 1;
    pick.groupIdx = g->m_groupID;
    pick.cubeIdx = 2;
    EXPECT_EQ(PickedCubeOf(pick), g->Cubes() + 2);
    pick.cubeIdx = 3;
    EXPECT_EQ(PickedCubeOf(pick), nullptr);
    pick.cubeIdx = 0;
    pick.groupIdx = g->m_groupID + 9;
    EXPECT_EQ(PickedCubeOf(pick), nullptr);
}

TEST_F(JobsTest, RepeatMiddleReleaseOnAGroupStartsItsExtensionAndScaleEndsOnAnUngroupedBlock)
{
    C_GROUP *g = MakeBox(0, 2, 2, 1);
    AddUngrouped({{-6, -6, 0}}, 90);
    int gx = 0, gy = 0, ux = 0, uy = 0;
    ASSERT_TRUE(Pixel(10, 10, 20, &gx, &gy));
    ASSERT_TRUE(Pixel(-120, -120, 20, &ux, &uy));
    ctrl->StartOrFinishRepeat(true);
    g_pView->m_jobFaceID = -1;
    C_CTRL::JobRepeat(ctrl, vp, 9, gx, gy, nullptr);
    EXPECT_EQ(ctrl->m_selectedGroupID, g->m_groupID);
    EXPECT_EQ(ctrl->m_extendedGroupID, g->m_groupID);
    EXPECT_EQ(ctrl->m_currentJob, 4);
    C_CTRL::JobRepeat(ctrl, vp, 9, ux, uy, nullptr);
    EXPECT_EQ(ctrl->m_selectedGroupID, -1);
    EXPECT_EQ(ctrl->m_activeSlideID, -1);

    // Scale: copies prepared for the group, then a press on the ungrouped block ends the tool.
    ctrl->SetCurrentJob(0);
    ctrl->SetCurrentJob(5);
    Job(1, gx, gy);
    ASSERT_EQ(g_zoomReady, 1);
    Job(1, ux, uy);
    EXPECT_EQ(ctrl->m_currentJob, 0);
    EXPECT_EQ(ctrl->m_selectedGroupID, -1);
    EXPECT_EQ(ctrl->m_scaleGroupID, -1);
}

// Every undo push that writes a snapshot sets the controller's snapshot-taken byte; the Delete
// job's start clears it.
TEST_F(JobsTest, UndoPushesSetTheSnapshotTakenByteAndTheDeleteJobClearsIt)
{
    ProgramFileHost files;
    SetFileHost(&files);
    C_GROUP *a = MakeBox(0, 2, 1, 1);
    ASSERT_NE(a, nullptr);
    ctrl->m_snapshotTaken = 0;
    g_pData->PushUndo(1, 0);
    EXPECT_EQ(ctrl->m_snapshotTaken, 1);
    Select(a);
    ctrl->BeginDeleteJob();
    EXPECT_EQ(ctrl->m_snapshotTaken, 0);
    g_pData->PushUndo(1, 53);
    EXPECT_EQ(ctrl->m_snapshotTaken, 0) << "nothing changed: no snapshot";
    MakeBox(4, 1, 1, 1);
    g_pData->PushUndo(1, 53);
    EXPECT_EQ(ctrl->m_snapshotTaken, 1);
    SetFileHost(nullptr);
}

// Esc in the face tools that need the view: what each leaves behind (job 0, the toolbox
// released, nothing selected, no cursor group) and the snapshot its end writes. A Repeat
// length set on the panel is made as the tool's second click would make it; a split plane
// placed but not cut leaves the group whole.
TEST_F(JobsTest, CancelRecipeOfTheRepeatAndSplitJobs)
{
    const int ready = g_appReady;
    g_appReady = 2;
    struct Row {
        int job, tool;
        std::function<void(C_GROUP *)> arrange;
        QList<QList<int>> kinds;
        int cubesAfter;
    };
    const QList<Row> rows = {
        {4,
         3,
         [this](C_GROUP *g) {
             Select(g);
             ctrl->StartOrFinishRepeat(true);
             g_pView->SlotSlideMoved(0, 0, 2);
             g_pView->SlotSlideMoved(1, 0, 2);
             ASSERT_EQ(ctrl->m_nofRepeatX, 2);
         },
         {{1, 27}},
         4},
        {17,
         5,
         [](C_GROUP *g) {
             g_pData->SelectGroup(g->m_groupID, false);
             ASSERT_TRUE(g_pView->BeginSplitJob());
             g_pView->SplitGroupBySlide(1, 0, 1);
         },
         {},
         2},
    };
    for (const Row &r : rows) {
        g_pData->ResetWorkspace(false);
        C_GROUP *g = MakeBox(0, 2, 1, 1);
        ASSERT_NE(g, nullptr);
        ctrl->m_currentJob = ctrl->m_prevJob = 0;
        g_pView->m_idCurrModelingJob = r.tool;
        r.arrange(g);
        ASSERT_EQ(ctrl->m_currentJob, r.job);
        pushes.clear();
        ctrl->CancelJobAndResetTools();
        EXPECT_EQ(ctrl->m_currentJob, 0) << r.job;
        EXPECT_EQ(ctrl->m_prevJob, 0) << r.job;
        EXPECT_EQ(g_pView->m_idCurrModelingJob, 0) << r.job;
        EXPECT_EQ(ctrl->m_selectedGroupID, -1) << r.job;
        EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty()) << r.job;
        EXPECT_EQ(g_pView->m_pCursorGroup, nullptr) << r.job;
        EXPECT_TRUE(g_pView->m_pCursorGroupList.isEmpty()) << r.job;
        EXPECT_EQ(pushes, r.kinds) << r.job;
        int cubes = 0;
        for (const C_GROUP *grp : gc_groupList)
            cubes += grp->CubeCount();
        EXPECT_EQ(cubes, r.cubesAfter) << r.job;
        EXPECT_EQ(gc_groupList.size(), 2) << r.job;
    }
    g_appReady = ready;
}

// A cut refused for room leaves the group whole, selected and in the Split job: the new group
// that took no room was never the user's.
TEST_F(JobsTest, ACutRefusedForRoomKeepsTheSelectionAndTheSplitJob)
{
    const int ready = g_appReady;
    g_appReady = 2;
    C_GROUP *g = MakeBox(0, 4, 1, 1);
    ASSERT_NE(g, nullptr);
    const int id = g->m_groupID;
    Select(g);
    ASSERT_TRUE(g_pView->BeginSplitJob());
    ASSERT_EQ(ctrl->m_currentJob, 17);
    // The rest of the cube pool taken by fillers, one allocation at most as large as a list.
    for (;;) {
        const int64_t room = int64_t(g_CUBE.m_capacity) - g_CUBE.m_used - g_CUBE.m_ungroup->m_count - 256;
        if (room <= 0)
            break;
        C_GROUP *filler = g_pData->CreateGroup(0, QStringLiteral("FILL"), QString());
        ASSERT_NE(g_CUBE.Alloc(int(std::min<int64_t>(room, g_maxNofVisiCubes)), filler->m_groupID), nullptr);
    }
    const int groups = gc_groupList.size();
    m_model.messages.clear();
    pushes.clear();
    g_pView->SplitGroupAtPosition(id, 30, 0);
    EXPECT_EQ(m_model.messages, QStringList{QStringLiteral("Out of memory for cubes !")});
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_EQ(g->CubeCount(), 4);
    EXPECT_EQ(g_pData->CountSelectedCubes(id), 0);
    EXPECT_EQ(ctrl->m_selectedGroupID, id);
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{id});
    EXPECT_EQ(ctrl->m_currentJob, 17);
    EXPECT_EQ(g_pView->m_splitGroupID, id);
    EXPECT_TRUE(pushes.isEmpty());
    g_appReady = ready;
}

// The rubber band of the drag selection mode selects through the running view: the model
// reads the band's side planes from the renderer through the program's model host, and the
// size text follows the model's changes. Only the blocks inside the band are flagged.
TEST_F(JobsTest, RubberBandSelectsTheBlocksInsideIt)
{
    AddUngrouped({{0, 0, 0}, {8, 0, 0}}, 90);
    int ax = 0, ay = 0;
    ASSERT_TRUE(Pixel(0, 0, 10, &ax, &ay));
    ctrl->SelectCubesInScreenRect(-1, ax - 6, ay - 6, ax + 6, ay + 6);
    const C_GROUP *u = g_pData->GetUngroup();
    EXPECT_TRUE(u->Cubes()[0].m_flag & CUBE_SELECTED);
    EXPECT_FALSE(u->Cubes()[1].m_flag & CUBE_SELECTED);

    // With the LEGO-layer slider on one layer only that layer's blocks are taken.
    AddUngrouped({{0, 0, 1}}, 90);
    for (int q = 0; q < u->CubeCount(); ++q)
        u->Cubes()[q].m_flag &= uint8_t(~CUBE_SELECTED);
    g_legoSliceMode = 1;
    g_legoLevel = 2;
    ctrl->SelectCubesInScreenRect(-1, ax - 30, ay - 40, ax + 30, ay + 20);
    g_legoSliceMode = 0;
    g_legoLevel = 0;
    EXPECT_FALSE(u->Cubes()[0].m_flag & CUBE_SELECTED) << "layer 1";
    EXPECT_TRUE(u->Cubes()[2].m_flag & CUBE_SELECTED) << "layer 2";

    C_GROUP *g = MakeBox(0, 3, 1, 2);
    Select(g);
    ctrl->m_selectedGroupID = g->m_groupID;
    m_panel.sizeText = "unset";
    g_modelHost->UpdateDimensionText();
    EXPECT_NE(m_panel.sizeText, QString("unset"));
}
