// The side panel's slider jobs and what the panel shows for each job: slider ranges per job,
// the size text, the slider phases per job, the move slider's phases and the Repeat slider's
// resets, driven as the panel drives them.

#include "EditJobsFixture.h"

#include "app/ProgramViewHost.h"

#include "view/CommandQueue.h"
#include "view/SliderJobs.h"
#include "view/ViewGlobals.h"
#include "view/scene/SceneGlobals.h"

namespace {

class SliderTest : public EditJobsTest {
protected:
    void SetUp() override
    {
        EditJobsTest::SetUp();
        g_lastExtendAxis = -1;
        g_slideDown = 0;
        g_repeatPreviewBlocks = 0;
    }
    void TearDown() override
    {
        g_legoMode = 0;
        g_legoKind = 0;
        ctrl->m_currentDefaultModel = 0;
        EditJobsTest::TearDown();
    }
};

} // namespace

TEST_F(SliderTest, JobSlidersPerJob)
{
    C_GROUP *g = MakeBox(0, 4, 2, 7);
    ASSERT_NE(g, nullptr);
    const int32_t saved[6] = {g_gridBounds[0], g_gridBounds[1], g_gridBounds[2],
                              g_gridBounds[3], g_gridBounds[4], g_gridBounds[5]};
    g_gridBounds[0] = g_gridBounds[2] = -1000;
    g_gridBounds[1] = g_gridBounds[3] = 1000;
    g_gridBounds[4] = 0, g_gridBounds[5] = 2000;
    const struct {
        int job;
        QList<SliderCall> sliders;
    } cases[] = {
        {0, {{0, 0, -50, 47, 1, 10}, {1, 0, -50, 49, 1, 10}, {2, 0, 0, 100, 1, 10}}},
        {4, {{0, 0, -4, 4, 1, 1}, {1, 0, -2, 2, 1, 1}, {2, 0, -7, 7, 1, 1}}},
        {6, {{0, 0, -180, 180, 90, 90}, {1, 0, -180, 180, 90, 90}, {2, 0, -180, 180, 90, 90}}},
        {17, {{0, 2, 0, 4, 1, 1}, {1, 1, 0, 2, 1, 1}, {2, 3, 0, 7, 1, 1}}},
        {9, {}},
    };
    for (const auto &c : cases) {
        m_model.sliders.clear();
        ctrl->m_currentJob = c.job;
        Select(nullptr);
        g_pView->UpdateJobSliders();
        EXPECT_TRUE(m_model.sliders.isEmpty()) << "no selection, job " << c.job;
        Select(g);
        g_pView->UpdateJobSliders();
        EXPECT_EQ(m_model.sliders, c.sliders) << "job " << c.job;
    }
    const int *lim = g_editHost->JobState()->m_repeatLimits;
    EXPECT_EQ((std::vector<int>(lim, lim + 6)), (std::vector<int>{-4, 4, -2, 2, -7, 7}));
    std::copy(saved, saved + 6, g_gridBounds);
}

TEST_F(SliderTest, DimensionStrings)
{
    const struct {
        int lego, kind, x, y, z;
        const char *text;
    } cases[] = {
        {0, 0, 3, 4, 5, "3 x 4 x 5"}, {1, 0, 2, 2, 2, "2 x 2 x 20.9"}, {1, 1, 2, 2, 2, "2 x 2 x 8.1"},
        {1, 2, 2, 2, 2, "2 x 2 x 8"}, {1, 4, 2, 2, 2, "2 x 2 x 2"},    {0, 0, 1, 3, 7, "1 x 3 x 7"},
    };
    for (const auto &c : cases) {
        g_legoMode = uint8_t(c.lego);
        g_legoKind = c.kind;
        EXPECT_EQ(g_pView->SetDemensionString(c.x, c.y, c.z), QString(c.text));
    }
}

TEST_F(SliderTest, SizeTextFollowsTheJob)
{
    C_GROUP *g = MakeBox(0, 3, 1, 2);
    ctrl->m_currentJob = 4;
    Select(nullptr);
    g_pView->UpdateDimensionText();
    EXPECT_EQ(m_panel.sizeText, QString());
    EXPECT_EQ(m_panel.countText, QString());
    Select(g);
    ctrl->m_nofRepeatX = 2;
    g_repeatPreviewBlocks = 4;
    g_pView->UpdateDimensionText();
    EXPECT_EQ(m_panel.sizeText, QString("5 x 1 x 2"));
    EXPECT_EQ(m_panel.countText, QString("10"));
    // The text model being placed keeps its own count.
    ctrl->m_currentJob = 3;
    ctrl->m_currentDefaultModel = 10;
    m_panel.countText = "kept";
    g_pView->UpdateDimensionText();
    EXPECT_EQ(m_panel.sizeText, QString("3 x 1 x 2"));
    EXPECT_EQ(m_panel.countText, QString("kept"));
}

TEST_F(SliderTest, SlideEventsGoToTheCurrentJob)
{
    C_GROUP *g = MakeBox(0, 3, 1, 1);
    Select(g);
    ctrl->m_currentJob = 5;
    g_pView->SlotSlideMoved(1, 3, 4);
    EXPECT_EQ(ctrl->m_zoomLevel, 4);
    EXPECT_EQ(g_pView->m_sliderStatus, 1);
    // Repeat: value 0 names the negative face first, the move stores the positive one.
    ctrl->m_currentJob = 4;
    g_pView->SlotSlideMoved(0, 0, 0);
    EXPECT_EQ(g_extendFace, 1);
    g_pView->SlotSlideMoved(1, 0, 0);
    EXPECT_EQ(g_pView->m_jobFaceID, 2);
    EXPECT_EQ(g_extendFace, 2);
    g_pView->SlotSlideMoved(1, 1, -2);
    EXPECT_EQ(g_pView->m_jobFaceID, 4);
    EXPECT_EQ(ctrl->m_nofRepeatY, 2);
    EXPECT_EQ(ctrl->m_extendAxis, 1);
    // Another job: only the phase is kept.
    ctrl->m_currentJob = 7;
    g_pView->SlotSlideMoved(2, 0, 9);
    EXPECT_EQ(g_pView->m_sliderStatus, 2);
    EXPECT_TRUE(pushes.isEmpty());
    // The end of a job: job 7 only forgets the slider.
    g_pView->FinishCurrentJob();
    EXPECT_EQ(g_pView->m_sliderStatus, -1);
    EXPECT_EQ(ctrl->m_currentJob, 7);
}

TEST_F(SliderTest, MoveSliderPhases)
{
    C_GROUP *a = MakeBox(0, 2, 1, 1);
    C_GROUP *b = MakeBox(5, 1, 1, 1);
    ctrl->m_currentJob = 0;
    Select(a);
    // Press and release at the reference: nothing committed, the slider stays held.
    g_pView->SlotSlideMoved(0, 0, 0);
    EXPECT_EQ(g_slideDown, 1);
    g_pView->SlotSlideMoved(2, 0, 0);
    EXPECT_EQ(g_slideDown, 1);
    EXPECT_TRUE(pushes.isEmpty());
    // Both selected groups move by the blocks measured from a's reference; one snapshot.
    g_pData->SelectGroup(b->m_groupID, true);
    ctrl->m_selectedGroupID = a->m_groupID;
    g_pView->SlotSlideMoved(0, 0, 0);
    g_pView->SlotSlideMoved(1, 0, 3);
    EXPECT_EQ(b->m_moveOffsetX, 60);
    EXPECT_EQ(b->m_xmin, 100) << "a move only shows";
    g_pView->SlotSlideMoved(2, 0, 3);
    EXPECT_EQ(a->m_xmin, 60);
    EXPECT_EQ(b->m_xmin, 160);
    EXPECT_EQ(g_slideDown, 0);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 23}}));
    // A typed Z of -100 puts a group standing on the floor on the floor: nothing changes, so
    // no snapshot is written.
    pushes.clear();
    Select(a);
    g_pView->SlotSlideMoved(12, 2, -100);
    EXPECT_EQ(a->m_zmin, 10);
    EXPECT_TRUE(pushes.isEmpty());
}

TEST_F(SliderTest, RepeatSliderPressOnANewAxisResetsTheOthers)
{
    C_GROUP *g = MakeBox(0, 3, 2, 2);
    Select(g);
    ctrl->m_currentJob = 4;
    g_pView->UpdateJobSliders();
    g_pView->SlotSlideMoved(0, 1, 0);
    g_pView->SlotSlideMoved(1, 1, 2);
    EXPECT_EQ(ctrl->m_nofRepeatY, 2);
    ctrl->m_nofRepeatX = 5;
    m_model.sliders.clear();
    g_pView->SlotSlideMoved(0, 0, 1);
    EXPECT_EQ(m_model.sliders, (QList<SliderCall>{{1, 0, -2, 2, 1, 1}, {2, 0, -2, 2, 1, 1}}));
    EXPECT_EQ(ctrl->m_nofRepeatX, 0);
    EXPECT_EQ(ctrl->m_showExtendedPortion, 1);
    EXPECT_EQ(ctrl->m_activeSlideID, 2);
    m_model.sliders.clear();
    ctrl->m_nofRepeatX = 1;
    g_pView->SlotSlideMoved(0, 0, 1);
    EXPECT_TRUE(m_model.sliders.isEmpty());
    EXPECT_EQ(ctrl->m_nofRepeatX, 1);
    // Z below the floor is ignored; "FinishRepeat" is queued with the face.
    g_pView->SlotSlideMoved(1, 2, -3);
    EXPECT_EQ(ctrl->m_nofRepeatZ, 0);
    g_pView->SlotExtendGroup();
    EXPECT_EQ(g_commandQueue.last(), QString("FinishRepeat 2"));
    g_commandQueue.clear();
    // The program's host runs the command's repeat: one block along +x, one snapshot.
    ProgramViewHost program;
    program.RepeatGroupAlongFace();
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 27}}));
    EXPECT_EQ(g->CubeCount(), 16);
    program.RepeatGroupAlongFace();
    EXPECT_EQ(pushes.size(), 1) << "nothing pending: no empty snapshot";
}

// The text model's axis slider moves its plane and turns the create job's drag plane to that
// axis, facing the camera.
TEST_F(SliderTest, TextSliderSetsThePlaneAndTheDragPlaneAxis)
{
    g_pCtrl->m_currentDefaultModel = 10;
    for (int axis = 0; axis < 3; ++axis) {
        g_pCtrl->m_dragPlane[0] = g_pCtrl->m_dragPlane[1] = g_pCtrl->m_dragPlane[2] = 0;
        g_pView->CreateBySlide(1, axis, 4, true);
        const int32_t mins[3] = {g_pView->m_splitXmin, g_pView->m_splitYmin, g_pView->m_splitZmin};
        EXPECT_EQ(mins[axis], 4) << axis;
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(g_pCtrl->m_dragPlane[a] != 0.0, a == axis) << axis << " " << a;
    }
}

// A lone ungrouped block on the move slider goes through the select job's move and commit:
// the whole slide lands at the release with one move snapshot, even when the block's kept
// pointers went stale and the last step moved nothing.
TEST_F(SliderTest, MoveSliderOnALoneBlockCommitsThroughTheSelectJob)
{
    AddUngrouped({{0, 0, 0}, {5, 0, 0}}, 90);
    ctrl->m_currentJob = 0;
    Select(nullptr);
    ctrl->m_dragCubeIdx = 0;
    ctrl->m_pDragCube = nullptr;
    ctrl->m_pressedPICK = STPICK();
    C_GROUP *u = g_pData->GetUngroup();
    g_pView->SlotSlideMoved(0, 0, 0);
    EXPECT_EQ(g_slideDown, 1);
    EXPECT_EQ(u->m_renderStippedFace, 0);
    g_pView->SlotSlideMoved(1, 0, 2);
    EXPECT_EQ(u->Cubes()[0].m_xlatX32, 40) << "the block follows the knob";
    EXPECT_TRUE(pushes.isEmpty());
    g_pView->SlotSlideMoved(1, 0, 2);
    g_pView->SlotSlideMoved(2, 0, 2);
    EXPECT_EQ(g_slideDown, 0);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 21}}));
    EXPECT_EQ(u->Cubes()[0].m_xlatX32, 40);
    EXPECT_EQ(u->FindCubeAtPos(40, 0, 10), 0) << "the cell table knows the new place";
    EXPECT_EQ(u->m_renderStippedFace, 1);
    EXPECT_EQ(g_dXlatOn, 0);

    // A typed Y places the block there and commits it the same way.
    pushes.clear();
    g_pView->ProcessEditSliderValue(1, 3);
    EXPECT_EQ(u->Cubes()[0].m_xlatY32, 60);
    EXPECT_EQ(u->Cubes()[0].m_xlatX32, 40);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 21}}));
}

// A move-slider press on a selection first lands a drag move still pending, which the slide
// would otherwise drop.
TEST_F(SliderTest, MoveSliderPressCommitsAPendingDragMove)
{
    C_GROUP *a = MakeBox(0, 2, 1, 1);
    ctrl->m_currentJob = 0;
    Select(a);
    ctrl->m_selectedGroupID = a->m_groupID;
    a->m_moveOffsetX = 40; // left by a drag of the select job
    g_dXlatOn = 1;
    g_pView->SlotSlideMoved(0, 1, 0);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 21}}));
    EXPECT_EQ(a->m_xmin, 40);
    EXPECT_EQ(a->m_moveOffsetX, 0);
    EXPECT_EQ(g_dXlatOn, 0);
    EXPECT_EQ(g_slideDown, 1);
}
