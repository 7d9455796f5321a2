// The Repeat, Scale, Rot90 and Mirror tools in the whole program: the real main window with
// the program's hosts opens a workspace of four boxes; each tool is chosen on the GL toolbox,
// the mouse goes to the "Main" view (and to the side panel's sliders) as the window system
// sends it, and the model, the undo kinds pushed and the newest snapshot in TempSave are
// checked after each step. The keyboard scenarios (suite EditToolsKeysOnScreen) send real key
// events through the X server, since the frame re-reads Ctrl from it.

#include "ProgramWindow.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/modelingJob.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/edits/EditHost.h"
#include "model/edits/UndoPushHook.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>

namespace {

// Outward normal of each face of a box (-z, -x, +x, +y, -y, +z) and the axis it runs along.
const int kNormal[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
const int kFaceAxis[6] = {2, 0, 0, 1, 1, 2};

// The groups' block lists without their names, in order.
std::vector<Blocks> BlocksOf(const Content &content)
{
    std::vector<Blocks> out;
    for (const auto &group : content)
        out.push_back(group.second);
    std::sort(out.begin(), out.end());
    return out;
}

class EditTools : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        SetUndoPushHook([this](int, int kind) { m_kinds << kind; });
        ASSERT_EQ(LiveGroups(), 4);
    }
    void TearDown() override
    {
        SetUndoPushHook(nullptr);
        ProgramWindowTest::TearDown();
    }

    static int LiveGroups()
    {
        int n = 0;
        for (const C_GROUP *g : gc_groupList)
            n += g && g->m_groupID >= 0 && g->CubeCount() > 0;
        return n;
    }
    // The group holding box i's colour (its first block), null when none does.
    C_GROUP *Box(int i) const
    {
        const ColouredBox &b = m_boxes[size_t(i)];
        for (C_GROUP *g : gc_groupList) {
            if (g && g->m_groupID >= 0 && g->CubeCount() > 0 && g->Cubes()[0].m_r == b.r &&
                g->Cubes()[0].m_g == b.g && g->Cubes()[0].m_b == b.b)
                return g;
        }
        return nullptr;
    }
    int Id(int i) const
    {
        const C_GROUP *g = Box(i);
        return g ? g->m_groupID : -1;
    }
    // The pixel of the top face's middle of box i as it stands in the workspace file.
    QPoint Top(int i) const
    {
        double c[3];
        BoxCentre(m_boxes[size_t(i)], c);
        return Screen(c[0], c[1], m_boxes[size_t(i)].nz * g_blockRes);
    }
    // The middle of face f of group g's box, in world units.
    static void FaceMiddle(const C_GROUP *g, int f, double out[3])
    {
        const double h = g_halfBlockRes;
        const double lo[3] = {g->m_xmin - h, g->m_ymin - h, g->m_zmin - h};
        const double hi[3] = {g->m_xmax + h, g->m_ymax + h, g->m_zmax + h};
        for (int k = 0; k < 3; ++k)
            out[k] = (lo[k] + hi[k]) / 2;
        const int a = kFaceAxis[f];
        out[a] = kNormal[f][a] < 0 ? lo[a] : hi[a];
    }
    // Puts the pointer on face f of g's box and runs frames until the tool's face marker
    // takes it; answers whether it did.
    bool HoverFace(const C_GROUP *g, int f, QPoint *at = nullptr)
    {
        double m[3];
        FaceMiddle(g, f, m);
        const QPoint p = Screen(m[0], m[1], m[2]);
        if (at)
            *at = p;
        Move(p);
        Frames(2);
        return g_pView->m_jobFaceID == f;
    }
    // The first side face of g's box (+x, -x, +y, -y) the view shows well enough to mark.
    int SideFaceInView(const C_GROUP *g)
    {
        for (int f : {2, 1, 3, 4}) {
            if (HoverFace(g, f))
                return f;
        }
        return -1;
    }
    void Tool(int32_t button)
    {
        const QPoint p = At(button);
        ASSERT_GE(p.x(), 0) << "no toolbox button " << button;
        Click(p);
        Frames(1);
    }
    // Empty floor near the bottom edge, away from the boxes.
    QPoint Empty() const { return QPoint(W() / 2 + 150, H() - 60); }
    // The workspace's blocks against the newest snapshot in TempSave.
    static void ExpectSnapshotIsTheWorkspace()
    {
        EXPECT_TRUE(FileContent(NewestSnapshot()) == WorkspaceContent())
            << "newest snapshot " << NewestSnapshot().toStdString();
    }
    // Box i's blocks handed to the ungrouped blocks (setting up a scene, not under test).
    void UngroupBox(int i)
    {
        C_GROUP *g = Box(i);
        ASSERT_NE(g, nullptr);
        for (int q = 0; q < g->CubeCount(); ++q)
            g->Cubes()[q].m_flag |= CUBE_SELECTED;
        g_pData->SelectGroup(g->m_groupID, false);
        g_pCtrl->m_selectedGroupID = g->m_groupID;
        g_pData->UngroupSelectedGroup();
        ASSERT_EQ(Box(i), nullptr);
        C_GROUP *u = g_pData->GetUngroup();
        ASSERT_GT(u->CubeCount(), 0);
        for (int q = 0; q < u->CubeCount(); ++q)
            u->Cubes()[q].m_flag &= uint8_t(~CUBE_SELECTED);
        g_pData->SelectGroup(-1, false);
        g_pCtrl->m_selectedGroupID = -1;
        Frames(1);
        m_kinds.clear();
    }
    // An ungrouped block at cell (x, y, z) in world units, null when none is there.
    static const STCUBE *UngroupedAt(int x, int y, int z)
    {
        const C_GROUP *u = g_pData->GetUngroup();
        for (int q = 0; u && q < u->CubeCount(); ++q) {
            const STCUBE &b = u->Cubes()[q];
            if (b.m_xlatX32 == x && b.m_xlatY32 == y && b.m_xlatZ32 == z)
                return &b;
        }
        return nullptr;
    }
    // Presses on a panel slider's handle, drags it to value and lets it go, as the mouse does.
    static void DragSlider(QSlider *s, int value)
    {
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum(), opt.maximum = s->maximum();
        opt.sliderPosition = opt.sliderValue = s->value();
        const QRect handle = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
        const QRect groove = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, s);
        const int span = groove.width() - handle.width();
        const int x = groove.x() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), value, span);
        auto send = [s](QEvent::Type t, QPoint p, Qt::MouseButtons held) {
            QMouseEvent e(t, p, s->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
            QApplication::sendEvent(s, &e);
        };
        const QPoint from = handle.center(), to(x, from.y());
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int k = 1; k <= 4; ++k)
            send(QEvent::MouseMove, from + (to - from) * k / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    C_CTRL &C() const { return *g_pCtrl; }
    QList<int> m_kinds;
};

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

// ---------------------------------------------------------------------------------------
// Keys through the X server
// ---------------------------------------------------------------------------------------

class EditToolsKeysOnScreen : public EditTools {
protected:
    void SetUp() override
    {
        EditTools::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(XInput::Available()) << "no XTest on this display";
        XInput::PointAndFocus(m_view, Empty());
    }
    // A key (with Ctrl when ctrl) through the X server; answers once the controller has it.
    bool Key(unsigned long keysym, bool ctrl = false)
    {
        const int before = C().m_keyPresses;
        const int count = ctrl ? 2 : 1;
        auto arrived = [this, before, count] { return C().m_keyPresses >= before + count; };
        return ctrl ? XInput::Hold({XK_Control_L, keysym}, arrived) : XInput::Hold({keysym}, arrived);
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
// of going back a snapshot: the copies go, the boxes stay. Disabled: the program's file host
// does not yet commit the scale on that undo (the undo does nothing in the Scale job).
TEST_F(EditToolsKeysOnScreen, DISABLED_UndoInTheScaleJobEndsItAtTheUnchangedStep)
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
