// The keys of the edit tools in the whole program, sent as real key events through the X
// server (XTest): the frame re-reads Ctrl from the server, so a Ctrl sent as a Qt event alone
// would be forgotten by the next frame. Ctrl letters, Esc, Space, the arrows, Delete and +/-
// in the select job and in the Repeat, Scale, Rot90 and Mirror tools. The suite moves the X
// pointer and keyboard: it runs alone (...OnScreen).

#include "EditToolsWindow.h"

#include <X11/keysym.h>

namespace {

// ---------------------------------------------------------------------------------------
// Keys through the X server
// ---------------------------------------------------------------------------------------

class EditToolsKeysOnScreen : public EditToolsWithKeys {
protected:
    void SetUp() override
    {
        EditToolsWithKeys::SetUp();
        if (HasFatalFailure())
            return;
        XInput::PointAndFocus(m_view, Empty());
    }
    // The words a key posts, taken before a frame runs them.
    QStringList Words(unsigned long keysym, bool ctrl)
    {
        m_window->RepaintTimer()->stop();
        g_commandQueue.clear();
        EXPECT_TRUE(Key(keysym, ctrl));
        const QStringList words = g_commandQueue;
        g_commandQueue.clear();
        m_window->RepaintTimer()->start();
        return words;
    }
};

TEST_F(EditToolsKeysOnScreen, CtrlLettersReachTheProgramThroughTheServer)
{
    // Ctrl held on the server while the frames run: the frame's re-read keeps it.
    EXPECT_EQ(Words(XK_s, true), QStringList{"Save"});
    Click(Top(0));
    ASSERT_EQ(C().m_selectedGroupID, Id(0));
    EXPECT_EQ(Words(XK_s, true), QStringList{"SaveSelected"});
    EXPECT_TRUE(Words(XK_s, false).isEmpty()) << "a letter alone posts nothing";
    EXPECT_EQ(Words(XK_m, true), (QStringList{"MoldPressed", "NOP", "NOP", "MoldReleased"}));
    EXPECT_EQ(C().m_ctrlPressed, 0) << "the release reached the program";

    // Ctrl+Z after a quarter turn: one undo puts the red box back as it was.
    const Content before = WorkspaceContent();
    m_kinds.clear();
    Tool(MENU_ROTATE);
    const int face = SideFaceInView(Box(0));
    ASSERT_GE(face, 0);
    QPoint at;
    ASSERT_TRUE(HoverFace(Box(0), face, &at));
    Press(at);
    Release(at);
    Frames(1);
    ASSERT_EQ(m_kinds, QList<int>{50});
    ASSERT_FALSE(WorkspaceContent() == before);
    XInput::PointAndFocus(m_view, Empty());
    ASSERT_TRUE(Key(XK_z, true));
    // A snapshot read back names its groups afresh: the blocks are compared.
    ASSERT_TRUE(WaitFor([&] { return BlocksOf(WorkspaceContent()) == BlocksOf(before); }, 10000))
        << "Ctrl+Z undid the turn";
    EXPECT_EQ(m_kinds, QList<int>{50}) << "the undo writes no snapshot";
}

// Ctrl+Z while the Scale tool has copies prepared ends the tool at the unchanged step instead
// of going back a snapshot: the copies go, the boxes stay.
TEST_F(EditToolsKeysOnScreen, UndoInTheScaleJobEndsItAtTheUnchangedStep)
{
    const Content unscaled = WorkspaceContent();
    Click(Top(3));
    Tool(MENU_RESIZE);
    ASSERT_EQ(g_zoomReady, 1);
    ASSERT_EQ(LiveGroups(), 6);
    XInput::PointAndFocus(m_view, Empty());
    ASSERT_TRUE(Key(XK_z, true));
    ASSERT_TRUE(WaitFor([this] { return C().m_currentJob == 0; }, 10000));
    Frames(2);
    EXPECT_EQ(g_zoomReady, 0);
    EXPECT_EQ(LiveGroups(), 4);
    EXPECT_EQ(BlocksOf(WorkspaceContent()), BlocksOf(unscaled));
    EXPECT_EQ(FindMenuItem(MENU_RESIZE)->state, 0);
}

TEST_F(EditToolsKeysOnScreen, UndoInTheRepeatJobLeavesNoStaleSelection)
{
    // A Repeat drag commits (kind 27); Ctrl+Z reads the earlier snapshot back, whose groups
    // are new ones. The tool then goes on with the red box found again by a press.
    const Content before = WorkspaceContent();
    Click(Top(0));
    Tool(MENU_REPEAT);
    const int face = SideFaceInView(Box(0));
    ASSERT_GE(face, 0);
    const int axis = kFaceAxis[face];
    auto dragOut = [&](double blocks) {
        QPoint at;
        ASSERT_TRUE(HoverFace(Box(0), face, &at));
        Press(at);
        double to[3] = {double(C().m_anchor[0]), double(C().m_anchor[1]), double(C().m_anchor[2])};
        to[axis] += kNormal[face][axis] * blocks * g_blockRes;
        const QPoint end = Screen(to[0], to[1], to[2]);
        Drag(at, end, Qt::LeftButton, [this] { Frames(1); });
        Frames(1);
    };
    dragOut(2.5);
    ASSERT_EQ(m_kinds, QList<int>{27});
    XInput::PointAndFocus(m_view, Empty());
    ASSERT_TRUE(Key(XK_z, true));
    ASSERT_TRUE(WaitFor([&] { return BlocksOf(WorkspaceContent()) == BlocksOf(before); }, 10000));
    Frames(2);
    // Whatever the tool kept names a live group or none.
    EXPECT_TRUE(C().m_selectedGroupID < 0 || g_pData->FindGroupById(C().m_selectedGroupID));
    EXPECT_TRUE(C().m_extendedGroupID < 0 || g_pData->FindGroupById(C().m_extendedGroupID));

    // The tool (or the select job, if the undo ended it) goes on: the red box picked again
    // and repeated once more.
    if (C().m_currentJob != 4)
        Tool(MENU_REPEAT);
    Click(Top(0));
    ASSERT_EQ(C().m_selectedGroupID, Id(0));
    m_kinds.clear();
    const int red = Box(0)->CubeCount();
    dragOut(1.5);
    EXPECT_EQ(m_kinds, QList<int>{27});
    const int cells[3] = {m_boxes[0].nx, m_boxes[0].ny, m_boxes[0].nz};
    EXPECT_EQ(Box(0)->CubeCount(), red / cells[axis] * (cells[axis] + 1));
    ExpectSnapshotIsTheWorkspace();
}

TEST_F(EditToolsKeysOnScreen, EscCancelsEachToolAndReleasesTheToolbox)
{
    // Repeat with a length pending on the panel, Scale with copies prepared, Rot90, Mirror:
    // Esc ends each as its second toolbox click would (the pending length is repeated, the
    // copies go at the unchanged step) and leaves for the select job with nothing selected.
    const struct {
        int32_t button;
        int job;
        QList<int> kinds;
    } rows[] = {{MENU_REPEAT, 4, {27}}, {MENU_RESIZE, 5, {}}, {MENU_ROTATE, 6, {}}, {MENU_FLIP, 8, {}}};
    const int groups = LiveGroups();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.job);
        Click(Top(0));
        ASSERT_EQ(C().m_selectedGroupID, Id(0));
        const int red = Box(0)->CubeCount();
        Tool(row.button);
        ASSERT_EQ(C().m_currentJob, row.job);
        if (row.job == 4) {
            DragSlider(g_modelingJob->sliderX, 2);
            ASSERT_EQ(C().m_nofRepeatX, 2);
        }
        if (row.job == 5) {
            ASSERT_EQ(g_zoomReady, 1);
        }
        m_kinds.clear();
        XInput::PointAndFocus(m_view, Empty());
        ASSERT_TRUE(Key(XK_Escape));
        Frames(2);
        EXPECT_EQ(m_kinds, row.kinds);
        EXPECT_EQ(Box(0)->CubeCount(), row.job == 4 ? red / m_boxes[0].nx * (m_boxes[0].nx + 2) : red);
        EXPECT_EQ(C().m_currentJob, 0);
        EXPECT_EQ(C().m_selectedGroupID, -1);
        EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
        EXPECT_EQ(FindMenuItem(row.button)->state, 0);
        EXPECT_EQ(FindMenuItem(MENU_MOVE)->state, 1);
        EXPECT_EQ(g_pView->m_idCurrModelingJob, 0);
        EXPECT_EQ(LiveGroups(), groups) << "no copy left behind";
        EXPECT_EQ(g_zoomReady, 0);
    }

    // Esc with the left button held on a Repeat drag does not cancel.
    Click(Top(0));
    Tool(MENU_REPEAT);
    const int face = SideFaceInView(Box(0));
    ASSERT_GE(face, 0);
    QPoint at;
    ASSERT_TRUE(HoverFace(Box(0), face, &at));
    Press(at);
    ASSERT_TRUE(Key(XK_Escape));
    EXPECT_EQ(C().m_currentJob, 4);
    Release(at);
    Tool(MENU_REPEAT);
}

TEST_F(EditToolsKeysOnScreen, SpaceTurnsTheRepeatFillsDragPlane)
{
    UngroupBox(1);
    const ColouredBox &g = m_boxes[1];
    const int r = g_blockRes;
    Tool(MENU_REPEAT);
    const QPoint from = Screen((g.x0 + g.nx - 1) * r, g.y0 * r, g.nz * r);
    Move(from);
    Frames(1);
    Press(from);
    Move(from + QPoint(3, 0), Qt::LeftButton);
    ASSERT_EQ(C().m_dragHoriz, 1);
    for (int expected : {0, 1}) {
        ASSERT_TRUE(Key(XK_space));
        EXPECT_EQ(C().m_dragHoriz, expected);
        EXPECT_NEAR(C().m_dragPlane[2], expected == 0 ? 0.0 : 1.0, 1e-9) << "upright, then horizontal";
    }
    Release(from);
    Tool(MENU_REPEAT);

    // In Rot90 and Mirror Space has no meaning: the plane stays.
    for (int32_t button : {MENU_ROTATE, MENU_FLIP}) {
        Tool(button);
        const uint8_t horiz = C().m_dragHoriz;
        ASSERT_TRUE(Key(XK_space));
        EXPECT_EQ(C().m_dragHoriz, horiz);
        Tool(button);
    }
}

TEST_F(EditToolsKeysOnScreen, ArrowsAndDeleteAfterRepeatAndScaleMovedTheRuns)
{
    // The select job picks a red block; a Repeat set on the panel grows the red run (moving
    // it in the pool), committed by the toolbox's second click. The arrow key then moves the
    // red box one cell from the block found again by its group and index.
    Click(Top(0));
    ASSERT_TRUE(C().m_pressedPICK.picked);
    Tool(MENU_REPEAT);
    DragSlider(g_modelingJob->sliderX, 4);
    Frames(3);
    Tool(MENU_REPEAT);
    ASSERT_EQ(C().m_currentJob, 0);
    ASSERT_EQ(m_kinds, QList<int>{27});
    XInput::PointAndFocus(m_view, Empty());
    ASSERT_TRUE(Key(XK_Right));
    Frames(1);
    const C_GROUP *red = Box(0);
    EXPECT_EQ(std::abs(red->m_moveOffsetX) + std::abs(red->m_moveOffsetY), g_blockRes)
        << "one cell across the floor";
    EXPECT_EQ(red->m_moveOffsetZ, 0);

    // The Scale tool replaces the picked group by its copy: the pick's group is gone, so
    // the arrow pans the view instead of moving a block.
    Click(Top(3));
    const int yellow = Id(3);
    ASSERT_EQ(C().m_pressedPICK.groupIdx, yellow);
    Tool(MENU_RESIZE);
    Click(At(MENU_ZOOM_1_3 + 3));
    Tool(MENU_RESIZE); // the second click applies x2
    Frames(1);
    ASSERT_EQ(C().m_currentJob, 0);
    ASSERT_EQ(g_pData->FindGroupById(yellow), nullptr) << "the x2 copy took the yellow box's place";
    const double pan = g_pView->m_vp3D->m_panX + g_pView->m_vp3D->m_panY;
    XInput::PointAndFocus(m_view, Empty());
    ASSERT_TRUE(Key(XK_Left));
    Frames(1);
    EXPECT_NE(g_pView->m_vp3D->m_panX + g_pView->m_vp3D->m_panY, pan);

    // Delete with two groups selected (the second by a Ctrl click) deletes both and writes
    // one kind-53 snapshot.
    Click(Top(1));
    ASSERT_EQ(C().m_selectedGroupID, Id(1));
    const QPoint blue = Top(2);
    Move(blue);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, blue, m_view->mapToGlobal(blue), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(m_view, &e);
    }
    Frames(1);
    ASSERT_EQ(g_pData->m_selectedGroupIDList.size(), 2);
    const int groups = LiveGroups();
    m_kinds.clear();
    XInput::PointAndFocus(m_view, Empty());
    ASSERT_TRUE(Key(XK_Delete));
    Frames(1);
    EXPECT_EQ(LiveGroups(), groups - 2);
    EXPECT_EQ(Box(1), nullptr);
    EXPECT_EQ(Box(2), nullptr);
    EXPECT_EQ(m_kinds, QList<int>{53});
    ExpectSnapshotIsTheWorkspace();
}

TEST_F(EditToolsKeysOnScreen, ArrowAndDeleteAfterAnUndoLeaveTheRebuiltBlocksAlone)
{
    // Two boxes handed to the loose blocks (two snapshots); the select job picks a green
    // loose block; Ctrl+Z reads the first snapshot back (the blue blocks grouped again),
    // which rebuilds the loose run under the kept pick. The undo drops the pick: the arrow
    // key pans the view and Delete removes nothing.
    UngroupBox(1);
    UngroupBox(2);
    const ColouredBox &g = m_boxes[1];
    const int r = g_blockRes;
    Click(Screen(g.x0 * r, g.y0 * r, g.nz * r));
    ASSERT_TRUE(C().m_pressedPICK.picked);
    ASSERT_EQ(C().m_pressedPICK.groupIdx, -1);
    ASSERT_NE(C().m_pDragCube, nullptr);
    XInput::PointAndFocus(m_view, Empty());
    ASSERT_TRUE(Key(XK_z, true));
    ASSERT_TRUE(WaitFor([this] { return Box(2) != nullptr; }, 10000)) << "the blue box grouped again";
    Frames(2);
    const Content before = WorkspaceContent();
    const double pan = g_pView->m_vp3D->m_panX + g_pView->m_vp3D->m_panY;
    m_kinds.clear();
    ASSERT_TRUE(Key(XK_Right));
    ASSERT_TRUE(Key(XK_Delete));
    Frames(1);
    EXPECT_TRUE(WorkspaceContent() == before);
    EXPECT_NE(g_pView->m_vp3D->m_panX + g_pView->m_vp3D->m_panY, pan);
    EXPECT_TRUE(m_kinds.isEmpty());
}

TEST_F(EditToolsKeysOnScreen, PlusAndMinusZoomWithinTheWheelsBounds)
{
    qzViewport *vp = g_pView->m_vp3D;
    ASSERT_EQ(C().m_currentJob, 0);
    const double d0 = vp->m_distance;
    ASSERT_TRUE(Key(XK_KP_Add));
    EXPECT_NEAR(vp->m_distance, d0 / std::sqrt(2.0), 1e-6);
    ASSERT_TRUE(Key(XK_KP_Subtract));
    EXPECT_NEAR(vp->m_distance, d0, 1e-6);
    vp->m_distance = 12;
    ASSERT_TRUE(Key(XK_KP_Add));
    EXPECT_EQ(vp->m_distance, 10) << "held at the wheel's nearest";
    vp->m_distance = 900000;
    ASSERT_TRUE(Key(XK_KP_Subtract));
    EXPECT_EQ(vp->m_distance, 1000000) << "held at the wheel's farthest";
    vp->m_distance = d0;
    Frames(2);

    // In the Scale job the keys step the scale level instead: 3 goes to 4, 0 stays 0.
    Click(Top(3));
    Tool(MENU_RESIZE);
    ASSERT_EQ(C().m_currentJob, 5);
    XInput::PointAndFocus(m_view, Empty());
    C().m_zoomLevel = 3;
    ASSERT_TRUE(Key(XK_KP_Add));
    EXPECT_EQ(C().m_zoomLevel, 4);
    C().m_zoomLevel = 0;
    ASSERT_TRUE(Key(XK_KP_Subtract));
    EXPECT_EQ(C().m_zoomLevel, 0);
    EXPECT_EQ(vp->m_distance, d0) << "no camera zoom in the Scale job";
    Tool(MENU_RESIZE);
}

} // namespace
