// The Repeat, Scale, Rot90 and Mirror tools in the whole program, by mouse: each tool is
// chosen on the GL toolbox, the mouse goes to the "Main" view (and to the side panel's
// sliders) as the window system sends it, and the model, the undo kinds pushed and the newest
// snapshot in TempSave are checked after each step.

#include "EditToolsWindow.h"

namespace {

// ---------------------------------------------------------------------------------------
// Repeat
// ---------------------------------------------------------------------------------------

TEST_F(EditTools, RepeatLengthFollowsTheDragOutwardInWholeBlocks)
{
    Click(Top(0)); // the select job picks the red box
    ASSERT_EQ(C().m_selectedGroupID, Id(0));
    Tool(MENU_REPEAT);
    ASSERT_EQ(C().m_currentJob, 4);
    const int face = SideFaceInView(Box(0));
    ASSERT_GE(face, 0) << "no side face of the red box in view";
    const int axis = kFaceAxis[face];
    QSlider *sliders[3] = {g_modelingJob->sliderX, g_modelingJob->sliderY, g_modelingJob->sliderZ};
    const int *lengths[3] = {&C().m_nofRepeatX, &C().m_nofRepeatY, &C().m_nofRepeatZ};

    // Backward (into the box) gives 0, never a negative length; 2.6 blocks outward give 2.
    const struct {
        double blocks;
        int length;
    } rows[] = {{-1.5, 0}, {2.6, 2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.blocks);
        m_kinds.clear();
        const int before = Box(0)->CubeCount();
        QPoint at;
        ASSERT_TRUE(HoverFace(Box(0), face, &at));
        Press(at);
        ASSERT_EQ(C().m_extendedGroupID, Id(0));
        ASSERT_EQ(C().m_activeSlideID, face);
        double to[3] = {double(C().m_anchor[0]), double(C().m_anchor[1]), double(C().m_anchor[2])};
        to[axis] += kNormal[face][axis] * row.blocks * g_blockRes;
        const QPoint end = Screen(to[0], to[1], to[2]);
        for (int k = 1; k <= 4; ++k) {
            Move(at + (end - at) * k / 4, Qt::LeftButton);
            Frames(1);
        }
        EXPECT_EQ(*lengths[axis], row.length);
        EXPECT_EQ(sliders[axis]->value(), row.length) << "the panel's slider of the axis";
        Release(end);
        Frames(1);
        if (row.length == 0) {
            EXPECT_TRUE(m_kinds.isEmpty());
            EXPECT_EQ(Box(0)->CubeCount(), before);
        } else {
            EXPECT_EQ(m_kinds, QList<int>{27});
            const int perLayer = before / (axis == 0   ? m_boxes[0].nx
                                           : axis == 1 ? m_boxes[0].ny
                                                       : m_boxes[0].nz);
            EXPECT_EQ(Box(0)->CubeCount(), before + row.length * perLayer);
            ExpectSnapshotIsTheWorkspace();
        }
    }
    Tool(MENU_REPEAT);
    EXPECT_EQ(C().m_currentJob, 0);
    EXPECT_EQ(FindMenuItem(MENU_REPEAT)->state, 0);
}

TEST_F(EditTools, RepeatTowardTheHorizonStaysInsideTheWorkspaceAndKeepsDrawing)
{
    Click(Top(0));
    Tool(MENU_REPEAT);
    const int face = SideFaceInView(Box(0));
    ASSERT_GE(face, 0);
    const int axis = kFaceAxis[face];
    const int *lengths[3] = {&C().m_nofRepeatX, &C().m_nofRepeatY, &C().m_nofRepeatZ};
    const int span[3] = {(g_gridBounds[1] - g_gridBounds[0]) / g_blockRes + 1,
                         (g_gridBounds[3] - g_gridBounds[2]) / g_blockRes + 1,
                         (g_gridBounds[5] - g_gridBounds[4]) / g_blockRes + 1};
    const int before = Box(0)->CubeCount();
    QPoint at;
    ASSERT_TRUE(HoverFace(Box(0), face, &at));
    Press(at);
    // Along the face's normal on the screen, out to the view's edge and past the horizon.
    double a[3] = {double(C().m_anchor[0]), double(C().m_anchor[1]), double(C().m_anchor[2])};
    a[axis] += kNormal[face][axis] * 10.0 * g_blockRes;
    const QPoint dir = Screen(a[0], a[1], a[2]) - at;
    ASSERT_GT(dir.manhattanLength(), 0);
    QPoint last = at;
    for (int step = 1; step <= 40; ++step) {
        QPoint p = at + dir * step / 2;
        p.setX(std::clamp(p.x(), 1, W() - 2));
        p.setY(std::clamp(p.y(), 140, H() - 2)); // below the GL menus along the top
        last = p;
        Move(p, Qt::LeftButton);
        Frames(1); // each frame draws the preview and comes back
        ASSERT_GE(*lengths[axis], 0);
        ASSERT_LE(*lengths[axis], span[axis]) << "the length stays inside the workspace grid";
        ASSERT_LE(int64_t(g_repeatPreviewBlocks), int64_t(before) * (span[axis] + 1));
    }
    const int length = *lengths[axis];
    EXPECT_GT(length, 0);
    Release(last);
    Frames(1);
    EXPECT_EQ(m_kinds, QList<int>{27});
    const C_GROUP *red = Box(0);
    ASSERT_NE(red, nullptr);
    EXPECT_GE(red->m_xmin, g_gridBounds[0]);
    EXPECT_LE(red->m_xmax, g_gridBounds[1]);
    EXPECT_GE(red->m_ymin, g_gridBounds[2]);
    EXPECT_LE(red->m_ymax, g_gridBounds[3]);
    ExpectSnapshotIsTheWorkspace();
    // The program goes on drawing after the commit.
    const QImage shot = m_view->grabFrameBuffer();
    EXPECT_FALSE(shot.isNull());
}

TEST_F(EditTools, RepeatSetOnThePanelSliderIsCommittedByTheSecondToolboxClick)
{
    Click(Top(0));
    Tool(MENU_REPEAT);
    const C_GROUP *red = Box(0);
    QSlider *x = g_modelingJob->sliderX;
    ASSERT_TRUE(x->isVisible());
    EXPECT_EQ(x->minimum(), -red->m_sizeX);
    EXPECT_EQ(x->maximum(), red->m_sizeX);
    EXPECT_EQ(g_modelingJob->editRes->text(),
              g_pView->SetDemensionString(red->m_sizeX, red->m_sizeY, red->m_sizeZ));
    const int before = red->CubeCount();
    DragSlider(x, 3);
    Frames(3);
    EXPECT_EQ(C().m_nofRepeatX, 3);
    EXPECT_TRUE(m_kinds.isEmpty()) << "the length waits for its commit";
    Tool(MENU_REPEAT);
    EXPECT_EQ(C().m_currentJob, 0);
    EXPECT_EQ(m_kinds, QList<int>{27}) << "the second click repeats the box three times along +x";
    EXPECT_EQ(Box(0)->CubeCount(), before / m_boxes[0].nx * (m_boxes[0].nx + 3));
    ExpectSnapshotIsTheWorkspace();
}

TEST_F(EditTools, RepeatFillsABoxFromAnUngroupedBlock)
{
    UngroupBox(1); // the green box's blocks become ungrouped
    const ColouredBox &g = m_boxes[1];
    const int r = g_blockRes;
    Tool(MENU_REPEAT);
    ASSERT_EQ(C().m_currentJob, 4);
    ASSERT_EQ(C().m_selectedGroupID, -1);
    const int top = (g.nz - 1) * r + g_halfBlockRes; // centre height of the top layer
    const int edgeX = (g.x0 + g.nx - 1) * r;         // the +x column
    auto pixel = [&](double x, double y) { return Screen(x, y, top + g_halfBlockRes); };

    // Press and release on one block without moving: the box is its own cell, which is
    // occupied, so no block is added.
    const int blocks = g_pData->GetUngroup()->CubeCount();
    const QPoint still = pixel(edgeX, g.y0 * r);
    Move(still);
    Press(still);
    Release(still);
    Frames(1);
    const int *box = C().m_dragBox;
    EXPECT_EQ(box[0], box[1]);
    EXPECT_EQ(box[2], box[3]);
    EXPECT_EQ(box[4], box[5]);
    EXPECT_EQ(box[0], edgeX);
    EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), blocks);
    ExpectSnapshotIsTheWorkspace();

    // A drag two cells out from the +x column: two new blocks (kind 26). The press on an
    // ungrouped block shows the palette (no group is selected), so the fill takes the
    // palette's colour even where the palette was hidden by a selected group before.
    ASSERT_NE(g_pPaletteDlg, nullptr);
    g_pPaletteDlg->SetCurrentColor(250, 120, 10);
    for (int row : {g.y0 + 1, g.y0 + 3}) {
        SCOPED_TRACE(row);
        m_kinds.clear();
        if (row == g.y0 + 3) {
            Click(Top(0)); // the red box selected in the Repeat job hides the palette
            ASSERT_EQ(C().m_selectedGroupID, Id(0));
            ASSERT_FALSE(g_pPaletteDlg->isVisible());
            Click(Empty()); // and nothing pressed deselects it
            m_kinds.clear();
        }
        const QPoint from = pixel(edgeX, row * r), to = pixel(edgeX + 2 * r, row * r);
        Drag(from, to, Qt::LeftButton, [] {});
        Frames(1);
        EXPECT_TRUE(g_pPaletteDlg->isVisible());
        EXPECT_EQ(m_kinds, QList<int>{26});
        for (int k = 1; k <= 2; ++k) {
            const STCUBE *b = UngroupedAt(edgeX + k * r, row * r, top);
            ASSERT_NE(b, nullptr) << "cell " << k;
            EXPECT_EQ(b->m_r, 250);
            EXPECT_EQ(b->m_g, 120);
            EXPECT_EQ(b->m_b, 10);
        }
        ExpectSnapshotIsTheWorkspace();
    }

    // A right click while the left button holds a fill drag turns the drag plane upright;
    // the next turns it back.
    const QPoint from = pixel(edgeX, (g.y0 + 5) * r);
    Move(from);
    Press(from);
    Move(from + QPoint(3, 0), Qt::LeftButton);
    ASSERT_EQ(C().m_dragHoriz, 1);
    for (int expected : {0, 1}) {
        Send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        Send(QEvent::MouseButtonRelease, from, Qt::RightButton, Qt::LeftButton);
        EXPECT_EQ(C().m_dragHoriz, expected);
        EXPECT_EQ(C().m_currentJob, 4) << "the right press is no orbit while the left is held";
    }
    Release(from + QPoint(3, 0));
    Frames(1);
    Tool(MENU_REPEAT);
    EXPECT_EQ(C().m_currentJob, 0);
}

// ---------------------------------------------------------------------------------------
// Rot90 and Mirror
// ---------------------------------------------------------------------------------------

TEST_F(EditTools, TurnAndMirrorSelectAtTheReleaseAndActOnAFace)
{
    UngroupBox(3); // yellow: ungrouped blocks
    const struct {
        int32_t button;
        int job;
        int kind;
        int box;
    } rows[] = {{MENU_ROTATE, 6, 50, 1}, {MENU_FLIP, 8, 51, 2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.job);
        Click(Empty()); // the select job: nothing selected
        Frames(1);
        Tool(row.button);
        ASSERT_EQ(C().m_currentJob, row.job);
        ASSERT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
        m_kinds.clear();

        // A click on an ungrouped block selects nothing.
        Click(Top(3));
        EXPECT_EQ(C().m_selectedGroupID, -1);
        EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());

        // A click on a group selects it at the release.
        Move(Top(row.box));
        Frames(1);
        Press(Top(row.box));
        EXPECT_EQ(C().m_selectedGroupID, -1) << "not at the press";
        Release(Top(row.box));
        EXPECT_EQ(C().m_selectedGroupID, Id(row.box));
        EXPECT_TRUE(m_kinds.isEmpty());

        // A click on a side face turns the box a quarter about that face's axis (its sizes
        // across the axis swap) or mirrors it (a marked corner block goes to the far side).
        C_GROUP *g = Box(row.box);
        STCUBE &corner = g->Cubes()[0];
        const int cx = corner.m_xlatX32, cy = corner.m_xlatY32, cz = corner.m_xlatZ32;
        corner.m_b = 1; // the mark: the group stays Box(row.box) by its first block's r and g
        const int sx = g->m_sizeX, sy = g->m_sizeY, sz = g->m_sizeZ, xmin = g->m_xmin, xmax = g->m_xmax,
                  ymin = g->m_ymin, ymax = g->m_ymax;
        const int face = SideFaceInView(g);
        ASSERT_GE(face, 0);
        QPoint at;
        ASSERT_TRUE(HoverFace(g, face, &at));
        Press(at);
        Release(at);
        Frames(1);
        EXPECT_EQ(m_kinds, QList<int>{row.kind});
        g = g_pData->FindGroupById(C().m_selectedGroupID);
        ASSERT_NE(g, nullptr);
        if (row.job == 6) {
            // About x (faces 1, 2) y and z swap; about y (3, 4) x and z.
            EXPECT_EQ(g->m_sizeZ, kFaceAxis[face] == 0 ? sy : sx);
            EXPECT_EQ(kFaceAxis[face] == 0 ? g->m_sizeY : g->m_sizeX, sz);
        } else {
            int marked = 0, mx = 0, my = 0, mz = 0;
            for (int q = 0; q < g->CubeCount(); ++q) {
                if (g->Cubes()[q].m_b == 1) {
                    ++marked;
                    mx = g->Cubes()[q].m_xlatX32, my = g->Cubes()[q].m_xlatY32, mz = g->Cubes()[q].m_xlatZ32;
                }
            }
            ASSERT_EQ(marked, 1);
            EXPECT_EQ(mz, cz);
            if (kFaceAxis[face] == 0) {
                EXPECT_EQ(mx, xmin + xmax - cx);
                EXPECT_EQ(my, cy);
            } else {
                EXPECT_EQ(my, ymin + ymax - cy);
                EXPECT_EQ(mx, cx);
            }
            EXPECT_EQ(g->m_sizeX, sx);
        }
        ExpectSnapshotIsTheWorkspace();

        // Right clicks: in Rot90 one under 5 pixels leaves the drag plane and a longer one
        // flips it; in Mirror every right click flips it.
        const QPoint empty = Empty();
        const uint8_t horiz = C().m_dragHoriz;
        Drag(empty, empty + QPoint(2, 2), Qt::RightButton, [] {});
        EXPECT_EQ(C().m_dragHoriz, row.job == 6 ? horiz : 1 - horiz);
        EXPECT_EQ(C().m_currentJob, row.job) << "the orbit returns to the tool";
        Drag(empty, empty + QPoint(12, 0), Qt::RightButton, [] {});
        EXPECT_EQ(C().m_dragHoriz, row.job == 6 ? 1 - horiz : horiz);

        Tool(row.button);
        EXPECT_EQ(C().m_currentJob, 0);
    }
}

// ---------------------------------------------------------------------------------------
// Scale
// ---------------------------------------------------------------------------------------

TEST_F(EditTools, ScaleCommitsTheFirstGroupsStepBeforePreparingTheNext)
{
    Click(Top(3)); // yellow
    ASSERT_EQ(C().m_selectedGroupID, Id(3));
    const int yellow = Box(3)->CubeCount();
    Tool(MENU_RESIZE);
    ASSERT_EQ(C().m_currentJob, 5);
    EXPECT_EQ(g_zoomReady, 1);
    EXPECT_EQ(C().m_scaleGroupID, Id(3));
    EXPECT_TRUE(m_kinds.isEmpty()) << "preparing the copies writes no snapshot";

    // The x2 step on the toolbox's scale row.
    const QPoint x2 = At(MENU_ZOOM_1_3 + 3);
    ASSERT_GE(x2.x(), 0);
    Click(x2);
    EXPECT_EQ(C().m_zoomLevel, 3);

    // A press on the green box commits the yellow box's x2 first, then prepares green's copies.
    Click(Top(1));
    Frames(1);
    EXPECT_EQ(m_kinds, QList<int>{56});
    ASSERT_NE(Box(3), nullptr);
    EXPECT_EQ(Box(3)->CubeCount(), yellow * 8);
    EXPECT_EQ(C().m_scaleGroupID, Id(1));
    EXPECT_EQ(C().m_selectedGroupID, Id(1));
    EXPECT_EQ(g_zoomReady, 1);
    {
        // The snapshot was written before the green box's reduced copies were made.
        Content now = WorkspaceContent();
        now.erase(g_editHost->JobState()->m_scaleThirdName);
        now.erase(g_editHost->JobState()->m_scaleHalfName);
        EXPECT_TRUE(FileContent(NewestSnapshot()) == now);
    }

    // A press on an ungrouped block with copies prepared ends the tool; the green box was left
    // at its unchanged step.
    const int green = Box(1)->CubeCount();
    UngroupBox(2);
    Click(Top(2));
    Frames(1);
    EXPECT_EQ(C().m_currentJob, 0);
    EXPECT_EQ(FindMenuItem(MENU_RESIZE)->state, 0);
    EXPECT_EQ(C().m_selectedGroupID, -1);
    ASSERT_NE(Box(1), nullptr);
    EXPECT_EQ(Box(1)->CubeCount(), green);
    EXPECT_EQ(LiveGroups(), 3) << "red, green and yellow: no reduced copy left behind";
    EXPECT_TRUE(m_viewHost.messages.isEmpty()) << m_viewHost.messages.join('\n').toStdString();
}

// ---------------------------------------------------------------------------------------
// A selection whose group went
// ---------------------------------------------------------------------------------------

TEST_F(EditTools, ToolsOnASelectedIdWhoseGroupIsGoneDoNothing)
{
    Click(Top(2)); // blue selected in the select job
    const int blue = Id(2);
    ASSERT_EQ(C().m_selectedGroupID, blue);
    const QPoint where = Top(2);
    // The blue box goes as an undo or another view's delete takes it, the id left behind.
    g_pData->DeleteGroup(blue, 0);
    Frames(1);
    ASSERT_EQ(g_pData->FindGroupById(blue), nullptr);
    const int groups = LiveGroups();
    for (int32_t button : {MENU_REPEAT, MENU_ROTATE, MENU_FLIP, MENU_RESIZE}) {
        SCOPED_TRACE(button);
        C().m_selectedGroupID = blue;
        g_pData->m_selectedGroupIDList = {blue};
        m_kinds.clear();
        Tool(button);
        Move(where);
        Frames(2);
        Drag(where, where + QPoint(40, -20), Qt::LeftButton, [this] { Frames(1); });
        Frames(1);
        if (button == MENU_REPEAT) {
            C().m_selectedGroupID = blue;
            DragSlider(g_modelingJob->sliderX, 2);
            Frames(2);
        }
        EXPECT_TRUE(m_kinds.isEmpty());
        EXPECT_EQ(LiveGroups(), groups);
        C().CancelJobAndResetTools();
        Frames(1);
    }
}

} // namespace
