// The placement jobs on a running view, each started with the state its entry point sets:
// the snapshot frame's shutter (job 20), the drop of a pasted copy (job 24) and of a library
// model (job 29), with the undo snapshot each drop pushes.

#include "ViewFixture.h"

#include "controller/C_CTRL.h"
#include "controller/PlacementMath.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "model/edits/UndoPushHook.h"
#include "model/primitives/Primitives.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"

#include <QApplication>
#include <QCursor>

namespace {

class PlacementJobsTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeProgramFolder(MenuFile::Full);
        StartView(320, 240);
        SetUndoPushHook([this](int force, int kind) { pushes << QList<int>{force, kind}; });
    }
    void TearDown() override
    {
        SetUndoPushHook(nullptr);
        ViewTest::TearDown();
    }
    // A group of x by y by z blocks at the origin, shown.
    static C_GROUP *Box(int x, int y, int z)
    {
        C_GROUP *g = BuildCube(g_pData, x, y, z, STBRUSH()).m_group;
        if (g)
            g->m_hidden = 0;
        return g;
    }
    static std::array<int, 6> Bounds(const C_GROUP *g)
    {
        return {g->m_xmin, g->m_xmax, g->m_ymin, g->m_ymax, g->m_zmin, g->m_zmax};
    }
    QList<QList<int>> pushes;
};

} // namespace

TEST_F(PlacementJobsTest, ShutterArmsTheCaptureAndAPressElsewherePans)
{
    qzViewport *vp = g_pView->m_vp3D;
    ASSERT_NE(vp, nullptr);
    C_CTRL *ctrl = g_pCtrl;
    ctrl->SetCurrentJob(20);
    g_pView->m_captureState = 1;
    g_pView->m_captureKind = 2;
    // Away from the button: a screen pan, the frame still waits.
    ctrl->m_leftPressX = 20, ctrl->m_leftPressY = 20;
    C_CTRL::JobScreenCapture(ctrl, vp, 1, 20, 20, nullptr);
    EXPECT_EQ(ctrl->m_currentJob, 1);
    EXPECT_EQ(g_pView->m_captureState, 1);
    C_CTRL::JobPanView(ctrl, vp, 3, 20, 20, nullptr);
    ASSERT_EQ(ctrl->m_currentJob, 20);
    // On the button (found by the frame's rule for this view's size).
    int32_t frame[4];
    g_pView->CaptureFrameSquare(frame);
    int bx = -1, by = -1;
    for (int y = 0; y < vp->m_height && bx < 0; ++y)
        for (int x = 0; x < vp->m_width && bx < 0; ++x)
            if (ShutterButtonHit(frame, x, vp->m_height - y))
                bx = x, by = y;
    ASSERT_GE(bx, 0);
    ctrl->m_leftPressX = bx, ctrl->m_leftPressY = by;
    C_CTRL::JobScreenCapture(ctrl, vp, 1, bx, by, nullptr);
    EXPECT_EQ(g_pView->m_captureState, 2);
    EXPECT_EQ(ctrl->m_currentJob, 20);
    // Not waiting: a press does nothing.
    g_pView->m_captureState = 0;
    ctrl->SetCurrentJob(20);
    C_CTRL::JobScreenCapture(ctrl, vp, 1, bx, by, nullptr);
    EXPECT_EQ(ctrl->m_currentJob, 20);
    EXPECT_EQ(g_pView->m_captureState, 0);
}

TEST_F(PlacementJobsTest, PastedCopyDropsAtTheReleaseLiftedToTheFloor)
{
    C_GROUP *source = Box(2, 1, 1);
    ASSERT_NE(source, nullptr);
    // What the Copy commit and the program's edit host leave: the copy placed at the origin,
    // job 24, model 11, the copy as the view's placing group.
    g_editHost->JobState()->m_selectMode = 1;
    g_pData->m_selectedGroupIDList = {source->m_groupID};
    g_pData->CopySelectionToNewGroup(source);
    C_GROUP *copy = g_editHost->JobState()->m_jobGroup;
    ASSERT_NE(copy, nullptr);
    copy->m_hidden = 1;
    g_pView->m_pCursorGroup = copy;
    C_CTRL *ctrl = g_pCtrl;
    ctrl->SetCurrentJob(24);
    ctrl->m_currentDefaultModel = 11;
    const auto before = Bounds(source);

    // A hover point below the floor: the copy lands on it.
    ctrl->m_current3DPos[0] = 100, ctrl->m_current3DPos[1] = 60, ctrl->m_current3DPos[2] = -30;
    C_CTRL::JobPasteCopy(ctrl, g_pView->m_vp3D, 3, 0, 0, nullptr);
    EXPECT_EQ(Bounds(copy), (std::array<int, 6>{100, 120, 60, 60, 10, 10}));
    EXPECT_EQ(copy->m_hidden, 0);
    EXPECT_EQ(g_pView->m_pCursorGroup, nullptr);
    EXPECT_EQ(ctrl->m_currentJob, 0);
    EXPECT_EQ(ctrl->m_currentDefaultModel, 0);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 57}}));
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{copy->m_groupID});
    EXPECT_EQ(ctrl->m_pressedPICK.picked, 1);
    EXPECT_EQ(ctrl->m_pressedPICK.pGroup, copy);
    EXPECT_EQ(ctrl->m_pressedPICK.groupIdx, copy->m_groupID);
    EXPECT_EQ(ctrl->m_pressedPICK.pCube, copy->Cubes());
    EXPECT_EQ(ctrl->m_keyMoveReady, 1);
    EXPECT_EQ(Bounds(source), before);
    // With nothing to drop a release changes nothing.
    C_CTRL::JobPasteCopy(ctrl, g_pView->m_vp3D, 3, 0, 0, nullptr);
    EXPECT_EQ(pushes.size(), 1);
}

TEST_F(PlacementJobsTest, LibraryModelLandsOnTheGridAtTheDrag)
{
    C_GROUP *a = Box(1, 1, 1), *b = Box(2, 1, 1);
    ASSERT_TRUE(a && b);
    // What the library drag leaves: both groups follow the pointer with their offsets, the
    // first is the placing group drawn stippled, and it is selected.
    a->m_hidden = 1;
    a->m_renderStippedFace = 1;
    g_pView->m_pCursorGroup = a;
    g_pView->m_pCursorGroupList = {a, b};
    STCURSOROFFSET ob;
    ob.x = 40;
    ob.z = 25;
    g_pView->m_cursorGroupOffsets = {STCURSOROFFSET(), ob};
    C_CTRL *ctrl = g_pCtrl;
    ctrl->SetCurrentJob(29);
    ctrl->m_currentDefaultModel = 12;

    // Without a selection the release does nothing.
    g_pData->m_selectedGroupIDList.clear();
    C_CTRL::JobPlaceLibraryModel(ctrl, g_pView->m_vp3D, 3, 0, 0, nullptr);
    EXPECT_EQ(g_pView->m_pCursorGroup, a);
    EXPECT_TRUE(pushes.isEmpty());

    // A drag follows the floor under the pointer, as a grid point.
    qzViewport *vp = g_pView->m_vp3D;
    vp->SetPickPlane(0, 0, 1, 0);
    double floor[3];
    int32_t cell[3];
    ASSERT_TRUE(vp->ScreenToPlane(160, vp->m_height - 200, floor) && NudgedGridPoint(floor, cell));
    C_CTRL::JobPlaceLibraryModel(ctrl, vp, 2, 160, 200, nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ctrl->m_groupMoveOffset[k], cell[k]);
        EXPECT_EQ(ctrl->m_current3DPos[k], cell[k]);
    }
    EXPECT_EQ(cell[2], 0);

    g_pData->m_selectedGroupIDList = {a->m_groupID};
    ctrl->m_groupMoveOffset[0] = 49, ctrl->m_groupMoveOffset[1] = -9, ctrl->m_groupMoveOffset[2] = 10;
    C_CTRL::JobPlaceLibraryModel(ctrl, g_pView->m_vp3D, 3, 0, 0, nullptr);
    // a: (snap 49, snap -9, layer 10) = (40, 0, 0); b: (snap 89, 0, layer 35) = (80, 0, 20).
    EXPECT_EQ(Bounds(a), (std::array<int, 6>{40, 40, 0, 0, 10, 10}));
    EXPECT_EQ(Bounds(b), (std::array<int, 6>{80, 100, 0, 0, 30, 30}));
    EXPECT_EQ(a->m_hidden, 0);
    EXPECT_EQ(g_pView->m_pCursorGroup, nullptr);
    EXPECT_TRUE(g_pView->m_pCursorGroupList.isEmpty());
    EXPECT_TRUE(g_pView->m_cursorGroupOffsets.isEmpty());
    EXPECT_EQ(ctrl->m_currentJob, 0);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 11}}));
}

// After a failed build the pointer's floor point is taken from the pointer as the view sees
// it: the desktop position mapped into the view, not the desktop position itself.
TEST_F(PlacementJobsTest, NewModelPointIsTheFloorUnderThePointerInTheView)
{
    qzViewport *vp = g_pView->m_vp3D;
    m_view->window()->move(200, 150);
    QApplication::processEvents();
    const QPoint inView(150, 170);
    ASSERT_NE(m_view->mapToGlobal(inView), inView) << "the view must not sit at the desktop's origin";
    QCursor::setPos(m_view->mapToGlobal(inView));
    QApplication::processEvents();
    ASSERT_EQ(m_view->mapFromGlobal(QCursor::pos()), inView) << "the test display does not move the pointer";
    vp->SetPickPlane(0, 0, 1, 0);
    double floor[3];
    ASSERT_TRUE(vp->ScreenToPlane(inView.x(), vp->m_height - inView.y(), floor));
    g_pCtrl->PlaceNewModelAtCursor();
    EXPECT_DOUBLE_EQ(g_pCtrl->m_current3DPos[0], floor[0]);
    EXPECT_DOUBLE_EQ(g_pCtrl->m_current3DPos[1], floor[1]);
    EXPECT_DOUBLE_EQ(g_pCtrl->m_current3DPos[2], floor[2] + g_blockRes / 2);
    EXPECT_EQ(g_pCtrl->m_stlXlatX, int32_t(floor[0]));
    EXPECT_EQ(g_pCtrl->m_stlXlatY, int32_t(floor[1]));
    EXPECT_EQ(g_pCtrl->m_stlXlatZ, int32_t(floor[2] + g_blockRes / 2));
}
