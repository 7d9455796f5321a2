// The select job (0) and the create job (3) on a running view, driven through the job table
// with the pointer at the projections of cells, each step checked against the groups, the
// blocks and the undo snapshots it pushes. Also the image split (18), the eyedropper (25),
// the capture frame's arming and the slice side the text and pen planes use.

#include "ViewFixture.h"

#include "app/AppGlobals.h"
#include "app/ProgramEditHost.h"
#include "app/ProgramFileHost.h"
#include "controller/C_CTRL.h"
#include "controller/CreateJob.h"
#include "controller/JobGlobals.h"
#include "dialogs/PaletteDialog.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"
#include "model/edits/UndoPushHook.h"
#include "model/primitives/Primitives.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <array>
#include <cmath>

namespace {

class CountingModelHost : public ModelHost {
public:
    int ShowMessageBox(const QString &text, int, int, const QString &) override
    {
        messages << text;
        return 1;
    }
    QStringList messages;
};

class SelectCreateJobsTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeProgramFolder(MenuFile::Full);
        StartView(400, 300);
        SetModelHost(&host);
        SetUndoPushHook([this](int force, int kind) { pushes << QList<int>{force, kind}; });
        vp = g_pView->m_vp3D;
        vp->m_distance = 1500;
        vp->SetTarget(0, 0, 0);
        vp->SetOrbit(30, 50, 0);
        vp->UpdateMatrices(1.0);
        c = g_pCtrl;
        c->m_currentJob = c->m_prevJob = 0;
        c->m_pressToJob = 1;
        g_lastSelectX = g_lastSelectY = g_lastSelectEvent = -1;
        g_workspaceHalfX = g_workspaceHalfY = 1000;
        g_workspaceHeight = 2000;
        g_currentColor[0] = 200, g_currentColor[1] = 30, g_currentColor[2] = 40;
        // The corners the pick projects (the program's view host builds them with the size).
        C_DATA::BuildCubeFaceVertexTable(g_halfBlockRes);
    }
    void TearDown() override
    {
        SetUndoPushHook(nullptr);
        SetModelHost(nullptr);
        ViewTest::TearDown();
    }
    // The widget pixel showing a world point.
    void At(double x, double y, double z, int *px, int *py)
    {
        double sx = 0, sy = 0;
        const double p[3] = {x, y, z};
        vp->WorldToScreenV(p, &sx, &sy);
        *px = int(std::lround(sx));
        *py = vp->m_height - int(std::lround(sy));
    }
    // Sends an event to the current job with the pointer at a world point.
    void Event(int event, double x, double y, double z)
    {
        int px = 0, py = 0;
        At(x, y, z, &px, &py);
        if (event == 1)
            c->m_leftPressX = px, c->m_leftPressY = py, c->m_leftButtonDown = 1;
        if (event == 4)
            c->m_rightPressX = px, c->m_rightPressY = py;
        if (event == 3)
            c->m_leftButtonDown = 0;
        c->DispatchJobEvent(c->m_currentJob, event, px, py);
    }
    // A shown group of x by y by z blocks with its lowest corner block at cell (i, j, 0).
    C_GROUP *Box(int x, int y, int z, int i, int j)
    {
        C_GROUP *g = BuildCube(g_pData, x, y, z, STBRUSH()).m_group;
        if (!g)
            return nullptr;
        const int32_t at[3] = {i * 20 - g->m_xmin, j * 20 - g->m_ymin, 0};
        g->Translate(at);
        g->m_hidden = 0;
        g_pData->RebuildGroup(g);
        return g;
    }
    // Ungrouped blocks on floor cells.
    void Blocks(const std::vector<std::array<int, 2>> &cells, uint8_t flag = 0)
    {
        for (const auto &cell : cells) {
            STCUBE *b = c->AppendUngroupedCube(cell[0] * 20, cell[1] * 20, 10, nullptr);
            ASSERT_NE(b, nullptr);
            b->m_flag = flag;
        }
        g_pData->RebuildGroup(g_pData->GetUngroup());
    }
    static std::array<int, 6> Bounds(const C_GROUP *g)
    {
        return {g->m_xmin, g->m_xmax, g->m_ymin, g->m_ymax, g->m_zmin, g->m_zmax};
    }
    int Ungrouped() const { return g_pData->GetUngroup()->CubeCount(); }

    CountingModelHost host;
    QList<QList<int>> pushes;
    qzViewport *vp = nullptr;
    C_CTRL *c = nullptr;
};

} // namespace

TEST_F(SelectCreateJobsTest, DragMovesAGroupFiveCellsWithOneSnapshot)
{
    C_GROUP *g = Box(2, 2, 1, 0, 0), *other = Box(1, 1, 1, -10, -10);
    ASSERT_TRUE(g && other);
    const auto otherBefore = Bounds(other);
    // Pressed on the top face of a block, dragged five cells along x on the top plane.
    Event(1, 0, 0, 20);
    ASSERT_EQ(c->m_pressedPICK.pGroup, g);
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{g->m_groupID});
    Event(2, 50, 0, 20);
    Event(2, 100, 0, 20);
    EXPECT_EQ(g->m_moveOffsetX, 100);
    EXPECT_TRUE(pushes.isEmpty()) << "steps only set the pending move";
    Event(3, 100, 0, 20);
    EXPECT_EQ(Bounds(g), (std::array<int, 6>{100, 120, 0, 20, 10, 10}));
    EXPECT_EQ(g->m_moveOffsetX, 0);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 21}}));
    EXPECT_EQ(Bounds(other), otherBefore);

    // Ctrl adds the other group; both move with one snapshot.
    pushes.clear();
    c->m_ctrlPressed = 1;
    g_lastSelectEvent = -1;
    c->m_pressedPICK = STPICK();
    c->BeginGroupDrag([&] {
        STPICK p;
        c->PickBlock(vp, 0, 0, &p);
        p.picked = 1, p.pGroup = other, p.groupIdx = other->m_groupID, p.pCube = other->Cubes();
        p.crossPosD[0] = other->m_xmin, p.crossPosD[1] = other->m_ymin, p.crossPosD[2] = 20;
        return p;
    }());
    c->m_ctrlPressed = 0;
    EXPECT_EQ(g_pData->m_selectedGroupIDList, (QList<int>{g->m_groupID, other->m_groupID}));
    int32_t target[3] = {other->m_xmin + 40, other->m_ymin, other->m_zmin};
    c->MovePickedGroupTo(target, 0);
    c->CommitPendingMove(1);
    EXPECT_EQ(g->m_xmin, 140);
    EXPECT_EQ(other->m_xmin, otherBefore[0] + 40);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 21}}));
}

TEST_F(SelectCreateJobsTest, VerticalDragStopsAtTheFloorAndRightPressesWaitForTheRelease)
{
    C_GROUP *g = Box(1, 1, 2, 0, 0);
    ASSERT_NE(g, nullptr);
    Event(1, 0, 0, 40);
    ASSERT_EQ(c->m_pressedPICK.pGroup, g);
    // A right press turns the plane vertical (facing the camera) without moving anything.
    Event(4, 0, 0, 40);
    EXPECT_EQ(c->m_dragHoriz, 0);
    EXPECT_EQ(g->m_moveOffsetZ, 0);
    EXPECT_TRUE(std::isfinite(c->m_vertScreenSlope));
    // Down through the floor: the lowest blocks stand on it.
    Event(2, 0, 0, -300);
    EXPECT_EQ(g_digging, 1);
    EXPECT_EQ(g->m_zmin + g->m_moveOffsetZ, 10);
    Event(4, 0, 0, -300);
    EXPECT_EQ(c->m_dragHoriz, 0) << "right presses wait for the release";
    Event(3, 0, 0, -300);
    EXPECT_EQ(g_digging, 0);
    EXPECT_EQ(g->m_zmin, 10);
    EXPECT_TRUE(pushes.isEmpty()) << "the group came back to where it was";
}

// The right press casts on the plane the drag steps use, whatever the camera's azimuth: a
// drag step at the pointer of the press leaves the group where it is.
TEST_F(SelectCreateJobsTest, RightPressAnchorsOnTheDragPlaneInEveryDirection)
{
    C_GROUP *g = Box(1, 1, 1, 0, 0);
    ASSERT_NE(g, nullptr);
    for (double az : {30.0, 100.0, 170.0, 200.0, -100.0, 300.0}) {
        vp->SetOrbit(az, 40, 0);
        vp->UpdateMatrices(1.0);
        g_lastSelectEvent = -1;
        const double x = g->m_xmin, y = g->m_ymin;
        Event(1, x, y, 20);
        ASSERT_EQ(c->m_pressedPICK.pGroup, g) << az;
        Event(2, x + 30, y + 10, 20); // horizontal step
        Event(4, x + 30, y + 10, 20); // vertical from here
        const int32_t before[3] = {g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ};
        EXPECT_NE(before[0], 0) << az;
        Event(2, x + 30, y + 10, 20);
        EXPECT_EQ(g->m_moveOffsetX, before[0]) << az;
        EXPECT_EQ(g->m_moveOffsetY, before[1]) << az;
        EXPECT_EQ(g->m_moveOffsetZ, before[2]) << az;
        Event(3, x + 30, y + 10, 20);
    }
}

// Space while the left button drags turns the plane as a right press does: a step at the
// pointer of the key leaves the group where it is, and the next Space turns it back.
TEST_F(SelectCreateJobsTest, SpaceWhileDraggingReanchorsLikeARightPress)
{
    C_GROUP *g = Box(1, 1, 1, 0, 0);
    ASSERT_NE(g, nullptr);
    const double x = g->m_xmin, y = g->m_ymin;
    Event(1, x, y, 20);
    ASSERT_EQ(c->m_pressedPICK.pGroup, g);
    Event(2, x + 30, y + 10, 20);
    const int horizontal = c->m_dragHoriz;
    int px = 0, py = 0;
    At(x + 30, y + 10, 20, &px, &py);
    c->m_mouseX = px, c->m_mouseY = py;
    c->KeyPress(Qt::Key_Space);
    EXPECT_NE(c->m_dragHoriz, horizontal);
    EXPECT_EQ(c->m_vertScreenX0, px);
    EXPECT_EQ(c->m_vertScreenY0, py);
    const int32_t before[3] = {g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ};
    Event(2, x + 30, y + 10, 20);
    EXPECT_EQ(g->m_moveOffsetX, before[0]);
    EXPECT_EQ(g->m_moveOffsetY, before[1]);
    EXPECT_EQ(g->m_moveOffsetZ, before[2]);
    c->KeyPress(Qt::Key_Space);
    EXPECT_EQ(c->m_dragHoriz, horizontal);
    Event(3, x + 30, y + 10, 20);
}

TEST_F(SelectCreateJobsTest, PressOnNothingDeselectsAndPansWithoutSnapshot)
{
    C_GROUP *g = Box(1, 1, 1, 0, 0);
    ASSERT_NE(g, nullptr);
    g_pData->m_selectedGroupIDList = {g->m_groupID};
    Event(1, 400, 400, 0);
    EXPECT_EQ(c->m_currentJob, 1);
    EXPECT_EQ(c->m_prevJob, 0);
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
    EXPECT_TRUE(pushes.isEmpty());
    Event(3, 400, 400, 0);
    EXPECT_EQ(c->m_currentJob, 0);
}

// A lone block dropped on another's cell goes, and only it: blocks still flagged by an
// earlier selection stay. Dropped back on its own cell it stays without a snapshot.
TEST_F(SelectCreateJobsTest, LoneBlockDroppedOnAnotherIsRemovedAlone)
{
    Blocks({{0, 0}, {3, 0}});
    Blocks({{6, 0}}, CUBE_SELECTED);
    ASSERT_EQ(Ungrouped(), 3);
    Event(1, 0, 0, 20);
    ASSERT_TRUE(c->m_pressedPICK.pCube);
    ASSERT_LT(c->m_pressedPICK.groupIdx, 0);
    Event(2, 0, 0, 20);
    Event(3, 0, 0, 20);
    EXPECT_EQ(Ungrouped(), 3);
    EXPECT_TRUE(pushes.isEmpty());

    g_lastSelectEvent = -1;
    Event(1, 0, 0, 20);
    Event(2, 60, 0, 20);
    Event(3, 60, 0, 20);
    ASSERT_EQ(Ungrouped(), 2);
    const STCUBE *u = g_pData->GetUngroup()->Cubes();
    EXPECT_EQ(u[0].m_xlatX32, 60);
    EXPECT_EQ(u[1].m_xlatX32, 120) << "the flagged block survives";
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 21}}));
}

// Ten workspace diagonals measured in 64 bits: workspaces far wider than 32,000 units.
TEST_F(SelectCreateJobsTest, TooFarIsMeasuredOnWideWorkspaces)
{
    g_workspaceHalfX = g_workspaceHalfY = 40000;
    Blocks({{0, 0}});
    Event(1, 0, 0, 20);
    ASSERT_TRUE(c->m_pressedPICK.pCube);
    int32_t near[3] = {300000, 0, 10};
    c->MovePickedGroupTo(near, 0);
    c->CommitPendingMove(1);
    EXPECT_EQ(g_pData->GetUngroup()->Cubes()[0].m_xlatX32, 300000);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(pushes.size(), 1);

    g_workspaceHalfX = g_workspaceHalfY = 1000;
    g_lastSelectEvent = -1;
    c->StorePressedPick(STPICK());
    STPICK p;
    p.picked = 1, p.pCube = g_pData->GetUngroup()->Cubes(), p.cubeIdx = 0, p.groupIdx = -1;
    c->BeginGroupDrag(p);
    int32_t far[3] = {300000 + 200000, 0, 10};
    c->MovePickedGroupTo(far, 0);
    c->CommitPendingMove(1);
    EXPECT_EQ(g_pData->GetUngroup()->Cubes()[0].m_xlatX32, 300000) << "back at its start";
    EXPECT_EQ(host.messages, QStringList{"You can't move too far at once!"});
    EXPECT_EQ(pushes.size(), 1);
}

TEST_F(SelectCreateJobsTest, BlockBoxFillsFreeCellsAndGrowsUpAfterARightClick)
{
    Blocks({{1, 1}});
    const int32_t model = 1;
    ASSERT_TRUE(c->CreatePrimitiveByType(&model));
    EXPECT_EQ(c->m_currentJob, 3);
    // Over cells (0..3) x (0..2): twelve cells, one held already.
    Event(0, 0, 0, 10);
    Event(1, 0, 0, 10);
    Event(2, 60, 40, 10);
    EXPECT_EQ(c->m_faceBoxCells[0], 4);
    EXPECT_EQ(c->m_faceBoxCells[1], 3);
    Event(3, 60, 40, 10);
    EXPECT_EQ(Ungrouped(), 12);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 10}}));
    EXPECT_EQ(c->m_currentJob, 3) << "the block box stays for more boxes";

    // A right click during the drag lets the next box grow upward.
    pushes.clear();
    Event(0, 200, 0, 10);
    Event(1, 200, 0, 10);
    c->m_rightPressX = 0, c->m_rightPressY = 0;
    c->DispatchJobEvent(3, 6, 0, 0);
    EXPECT_EQ(c->m_dragHoriz, 0);
    Event(2, 200, 0, 50);
    Event(3, 200, 0, 50);
    EXPECT_EQ(Ungrouped(), 12 + 3);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 10}}));
}

// A box toward the horizon: counts beyond 32 bits are refused before any cell is walked.
TEST_F(SelectCreateJobsTest, HugeBlockBoxIsRefusedWithTheOutOfMemoryMessage)
{
    const int32_t model = 1;
    c->CreatePrimitiveByType(&model);
    c->m_anchor[0] = c->m_anchor[1] = 0, c->m_anchor[2] = 10;
    c->m_iDragGridPos[0] = c->m_iDragGridPos[1] = 2000000000, c->m_iDragGridPos[2] = 20000010;
    g_boxDragOn = 1;
    c->DispatchJobEvent(3, 3, 0, 0);
    EXPECT_EQ(Ungrouped(), 0);
    EXPECT_TRUE(pushes.isEmpty());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("Out of memory for cubes"));
}

TEST_F(SelectCreateJobsTest, UnderTheFloorRefusesTheBlockBox)
{
    const int32_t model = 1;
    c->CreatePrimitiveByType(&model);
    c->m_current3DPos[2] = -10;
    c->m_leftButtonDown = 1;
    c->DispatchJobEvent(3, 1, 0, 0);
    EXPECT_EQ(g_boxDragOn, 0);
    EXPECT_EQ(c->m_leftButtonDown, 0);
    EXPECT_EQ(host.messages,
              QStringList{"Cannot create model out side of the workspace.Please adjust workspace size."});
}

TEST_F(SelectCreateJobsTest, LineMakesOneGroupAndNoneOnOneCell)
{
    const int32_t model = 8;
    c->CreatePrimitiveByType(&model);
    const int groups = gc_groupList.size();
    Event(0, 0, 0, 10);
    Event(1, 0, 0, 10);
    ASSERT_NE(c->m_lineGroup, nullptr);
    Event(2, 100, 0, 10);
    const int atFive = c->m_lineGroup->CubeCount();
    EXPECT_GE(atFive, 6);
    c->KeyPress(Qt::Key_9);
    EXPECT_EQ(g_pData->m_lineWidth, 9.0);
    EXPECT_GT(c->m_lineGroup->CubeCount(), atFive) << "a wider line has more blocks";
    c->KeyPress(Qt::Key_2);
    Event(3, 100, 0, 10);
    c->KeyPress(Qt::Key_5);
    EXPECT_EQ(g_pData->m_lineWidth, 2.0) << "digits change only the line being placed";
    EXPECT_EQ(c->m_lineGroup, nullptr);
    ASSERT_EQ(gc_groupList.size(), groups + 1);
    C_GROUP *line = gc_groupList.last();
    EXPECT_TRUE(line->m_groupName.startsWith("LINE_"));
    EXPECT_EQ(line->CubeCount(), atFive);
    EXPECT_EQ(line->m_cubeTbl->m_capacity, line->CubeCount()) << "the run is cut to its blocks";
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 13}}));

    pushes.clear();
    Event(0, 200, 200, 10);
    Event(1, 200, 200, 10);
    Event(2, 200, 200, 10);
    Event(3, 200, 200, 10);
    EXPECT_EQ(gc_groupList.size(), groups + 1) << "a line on one cell places nothing";
    EXPECT_TRUE(pushes.isEmpty()) << "and writes no snapshot";
}

TEST_F(SelectCreateJobsTest, PenFillsAJumpAndDrawsNoCellTwice)
{
    Blocks({{2, 0}});
    const int32_t model = 9;
    c->CreatePrimitiveByType(&model);
    g_pView->m_splitZmin = 0;
    Event(0, 0, 0, 10);
    Event(1, 0, 0, 10);
    EXPECT_EQ(Ungrouped(), 2);
    Event(2, 80, 0, 10); // jumps over cells 1 .. 3; cell 2 held a block already
    EXPECT_EQ(Ungrouped(), 2 + 3);
    Event(2, 40, 0, 10); // back over drawn cells
    Event(2, 20, 0, 10);
    Event(3, 20, 0, 10);
    EXPECT_EQ(Ungrouped(), 5);
    EXPECT_EQ(pushes, (QList<QList<int>>{{1, 12}}));
}

// A primitive, and a group placed as the text (model 10), dropped after a right click: turned,
// with the bottom layer in the hover cell, in the current colour, selected, and the panel shows
// its size and block count (not those of the group selected before).
TEST_F(SelectCreateJobsTest, PreparedPrimitiveTurnsOnARightClickAndDropsInTheCurrentColour)
{
    ProgramEditHost edits;
    SetEditHost(&edits);
    for (const int model : {4, 10}) {
        pushes.clear();
        C_GROUP *before = Box(2, 2, 2, 20, 20);
        ASSERT_NE(before, nullptr);
        c->m_selectedGroupID = before->m_groupID;
        ASSERT_EQ(c->BuildCylinder(3, 1, 2, STBRUSH()).left(3), QString("OK:"));
        C_GROUP *g = g_pView->m_pCursorGroup;
        ASSERT_NE(g, nullptr);
        c->m_currentDefaultModel = model;
        EXPECT_EQ(c->m_currentJob, 3);
        g_pData->RebuildGroup(g);
        ASSERT_EQ(g->m_renderStippedFace, 1);
        g->UpdateBounds();
        const int wide = g->m_xmax - g->m_xmin;
        c->m_rightPressX = 10, c->m_rightPressY = 10;
        c->DispatchJobEvent(3, 6, 12, 11);
        g->UpdateBounds();
        EXPECT_NE(g->m_xmax - g->m_xmin, wide) << "turned by 90 degrees";
        Event(0, 100, 60, 0);
        Event(1, 100, 60, 0);
        Event(3, 100, 60, 0);
        EXPECT_EQ(c->m_currentJob, 0) << model;
        EXPECT_EQ(c->m_currentDefaultModel, 0);
        EXPECT_EQ(g_pView->m_pCursorGroup, nullptr);
        EXPECT_EQ(g->m_zmin, 10) << "the bottom layer in the hover cell";
        EXPECT_EQ(g->Cubes()[0].m_r, 200);
        EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{g->m_groupID});
        EXPECT_EQ(pushes, (QList<QList<int>>{{1, 11}}));
        ASSERT_FALSE(m_host.sizeTexts.isEmpty());
        EXPECT_EQ(m_host.sizeTexts.last(), g_pView->SetDemensionString(g->m_sizeX, g->m_sizeY, g->m_sizeZ))
            << model;
        EXPECT_EQ(m_host.counts.last(), QString::number(g->CubeCount())) << model;
        g_pData->DeleteGroup(before->m_groupID, 0);
    }
    SetEditHost(nullptr);
}

TEST_F(SelectCreateJobsTest, CancelDeletesThePreparedGroup)
{
    c->BuildSphere(3, 3, 3, STBRUSH());
    c->m_currentDefaultModel = 3;
    const int groups = gc_groupList.size();
    ASSERT_NE(g_pView->m_pCursorGroup, nullptr);
    c->CancelPendingCreation();
    EXPECT_EQ(gc_groupList.size(), groups - 1);
    EXPECT_EQ(g_pView->m_pCursorGroup, nullptr);
    EXPECT_EQ(c->m_currentJob, 0);
    EXPECT_EQ(c->m_currentDefaultModel, 0);
}

TEST_F(SelectCreateJobsTest, EyedropperPaintsThePlacedModelAndReturns)
{
    C_GROUP *source = Box(1, 1, 1, 10, 10);
    ASSERT_NE(source, nullptr);
    source->FillColor(0, 10, 220, 30);
    c->BuildCube(2, 2, 2, STBRUSH());
    c->m_currentDefaultModel = 2;
    C_GROUP *placing = g_pView->m_pCursorGroup;
    ASSERT_NE(placing, nullptr);
    SetEyedropper(true);
    EXPECT_EQ(c->m_currentJob, 25);
    Event(1, 200, 200, 20);
    EXPECT_EQ(placing->Cubes()[0].m_g, 220) << "painted at the press";
    Event(3, 200, 200, 20);
    EXPECT_EQ(c->m_currentJob, 3);
    EXPECT_EQ(g_spoidOn, 0);
    EXPECT_EQ(g_currentColor[1], 220);
}

// The key colour of the image split: a group from a file may hold fewer blocks than its box.
TEST_F(SelectCreateJobsTest, ImageSplitKeyColourOnlyFromBlocksThatExist)
{
    C_GROUP *g = Box(4, 4, 1, 0, 0);
    ASSERT_NE(g, nullptr);
    g->m_groupName = "IMAGE_SPLIT";
    g->Cubes()[5].m_r = 77;
    g->m_cubeTbl->m_count = 6; // fewer than 4 x 4
    c->m_currentJob = 18;
    g_imageSplitStep = 2;
    Event(1, 20, 20, 0); // column 1, row 1: index 5
    EXPECT_EQ(g_pView->m_imageKeyColor[0], 77);
    g_pView->m_imageKeyColor[0] = 0;
    Event(1, 60, 60, 0); // index 15, past the blocks
    EXPECT_EQ(g_pView->m_imageSplitPickCell[0], 3);
    EXPECT_EQ(g_pView->m_imageKeyColor[0], 0);
    g_imageSplitStep = 0;
}

TEST_F(SelectCreateJobsTest, SliceSideFollowsTheEyeAndTheOrbitReleaseTurnsThePlane)
{
    const double *eye = vp->m_eyePoint;
    g_pView->m_splitZmin = 0;
    double plane[4];
    EXPECT_EQ(g_pView->SlicePlaneTowardCamera(2, plane), eye[2] < 0 ? 0 : 5);
    EXPECT_EQ(plane[2], eye[2] < 0 ? -1 : 1);
    EXPECT_EQ(plane[3], eye[2] < 0 ? -10 : -10);
    g_pView->m_splitXmin = int(eye[0] / 20) + 2;
    EXPECT_EQ(g_pView->SlicePlaneTowardCamera(0, plane), 1);
    EXPECT_EQ(plane[0], -1);
    EXPECT_EQ(plane[3], g_pView->m_splitXmin * 20.0);
    EXPECT_EQ(g_pView->SlicePlaneTowardCamera(3, plane), -1);

    // An orbit from the create job that brings the other side to the camera turns the plane.
    // (The text model with its group following the pointer, which a drag does not turn.)
    c->BuildCube(1, 1, 1, STBRUSH());
    ASSERT_NE(g_pView->m_pCursorGroup, nullptr);
    c->m_currentJob = 3;
    c->m_currentDefaultModel = 10;
    c->m_dragPlane[0] = c->m_dragPlane[1] = c->m_dragPlane[2] = c->m_dragPlane[3] = 0;
    c->m_rightPressX = c->m_rightPressY = 0;
    ASSERT_TRUE(c->HandOverToViewJob(4, 0, 0));
    vp->SetOrbit(30, 130, 0); // from below
    vp->UpdateMatrices(1.0);
    c->DispatchJobEvent(22, 6, 100, 0);
    EXPECT_EQ(c->m_currentJob, 3);
    EXPECT_EQ(c->m_dragPlane[2], -1) << "the plane faces the eye below";
}

// The text reads from the side of its plane that faces the camera; the side is decided by the
// plane's world position s x 20, also when the eye lies between s and s x 20.
TEST_F(SelectCreateJobsTest, TextIsSeenFromBehindOnTheFarSideOfItsPlane)
{
    vp->SetOrbit(135, 50, 0);
    vp->UpdateMatrices(1.0);
    const double *eye = vp->m_eyePoint;
    int32_t *split[3] = {&g_pView->m_splitXmin, &g_pView->m_splitYmin, &g_pView->m_splitZmin};
    for (int a = 0; a < 3; ++a)
        ASSERT_GT(eye[a], 100) << "an eye whose cell index s < eye < s x 20";
    const struct {
        int plane;
        int cellsBeyondEye; // the plane's cell against the eye's cell
        bool behind;
    } cases[] = {
        {0, 2, true}, {0, -2, false}, {1, 2, false}, {1, -2, true}, {2, 2, true}, {2, -2, false},
    };
    for (const auto &k : cases) {
        *split[k.plane] = int(eye[k.plane] / 20) + k.cellsBeyondEye;
        EXPECT_EQ(g_pView->TextSeenFromBehind(k.plane), k.behind) << k.plane << " " << k.cellsBeyondEye;
    }
}

// With the minimised toolbox hidden, a pointer move without buttons ends a pen or text
// placement (the text being placed goes); other models and a shown toolbox keep theirs.
TEST_F(SelectCreateJobsTest, HiddenToolboxEndsAPenOrTextPlacement)
{
    const int ready = g_appReady;
    g_appReady = 2;
    const struct {
        int model;
        uint8_t hidden;
        bool ends;
    } cases[] = {{10, 1, true}, {9, 1, true}, {2, 1, false}, {10, 0, false}};
    for (const auto &k : cases) {
        c->BuildCube(1, 1, 1, STBRUSH());
        C_GROUP *placing = g_pView->m_pCursorGroup;
        ASSERT_NE(placing, nullptr);
        c->m_currentDefaultModel = k.model;
        g_toolboxAutoHide = 1;
        g_toolboxHidden = k.hidden;
        c->MouseMove(200, 150, true);
        EXPECT_EQ(c->m_currentJob, k.ends ? 0 : 3) << k.model << " " << int(k.hidden);
        EXPECT_EQ(gc_groupList.contains(placing), !k.ends);
        c->CancelPendingCreation();
    }
    g_toolboxAutoHide = g_toolboxHidden = 0;
    g_appReady = ready;
}

TEST_F(SelectCreateJobsTest, SaveThumbnailArmsTheCaptureFrame)
{
    ProgramFileHost files;
    files.RequestThumbnailCapture();
    EXPECT_EQ(g_pView->m_captureState, 1);
    EXPECT_EQ(g_pView->m_captureKind, 2);
    EXPECT_EQ(c->m_currentJob, 20);
    g_pView->m_captureState = 0;
}

// A press on a group of the selection drags the whole selection; Ctrl takes a selected group
// out; a repeated event is dropped; a right press between drags moves nothing.
TEST_F(SelectCreateJobsTest, SelectionRulesOfThePress)
{
    C_GROUP *a = Box(1, 1, 1, 0, 0), *b = Box(1, 1, 1, 5, 0);
    ASSERT_TRUE(a && b);
    g_pData->m_selectedGroupIDList = {a->m_groupID, b->m_groupID};
    Event(1, 0, 0, 20);
    EXPECT_EQ(g_pData->m_selectedGroupIDList, (QList<int>{a->m_groupID, b->m_groupID}));
    Event(2, 40, 0, 20);
    EXPECT_EQ(a->m_moveOffsetX, 40);
    EXPECT_EQ(b->m_moveOffsetX, 40);
    // The same event again changes nothing.
    const int32_t at[3] = {a->m_moveOffsetX, 0, 0};
    a->m_moveOffsetX = 0;
    Event(2, 40, 0, 20);
    EXPECT_EQ(a->m_moveOffsetX, 0);
    a->m_moveOffsetX = at[0];
    Event(3, 40, 0, 20);
    EXPECT_EQ(a->m_xmin, 40);
    EXPECT_EQ(b->m_xmin, 140);
    EXPECT_EQ(pushes.size(), 1);

    // A right press between drags: no group moves, no snapshot.
    Event(4, 300, 300, 0);
    EXPECT_EQ(a->m_xmin, 40);
    EXPECT_EQ(pushes.size(), 1);

    c->m_ctrlPressed = 1;
    g_lastSelectEvent = -1;
    Event(1, 40, 0, 20);
    c->m_ctrlPressed = 0;
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{b->m_groupID});
    Event(3, 40, 0, 20);
    EXPECT_EQ(pushes.size(), 1);
}

// A tool change ends the job in progress: the placement of job 3 is cancelled, a pending
// move of job 0 is written.
TEST_F(SelectCreateJobsTest, FinishingTheJobCancelsThePlacementOrWritesTheMove)
{
    c->BuildTorus(5, 5, 2, 2, STBRUSH());
    c->m_currentDefaultModel = 7;
    const int groups = gc_groupList.size();
    g_pView->m_sliderStatus = 1;
    g_pView->FinishCurrentJob();
    EXPECT_EQ(gc_groupList.size(), groups - 1);
    EXPECT_EQ(c->m_currentJob, 0);
    EXPECT_EQ(g_pView->m_sliderStatus, -1);

    C_GROUP *g = Box(1, 1, 1, 0, 0);
    ASSERT_NE(g, nullptr);
    c->m_selectedGroupID = g->m_groupID;
    g->m_moveOffsetY = 60;
    g_pView->FinishCurrentJob();
    EXPECT_EQ(g->m_ymin, 60);
    EXPECT_EQ(g->m_moveOffsetY, 0);
}
