// The Group, Ungroup, Paint, Copy, Delete and Split tools in the whole program: the real main
// window with the program's hosts opens a workspace of four coloured boxes; each tool is
// chosen on the toolbox, each selection mode on its icon in the toolbox, and the blocks by
// clicks, strokes, rubber bands and layer boxes on the "Main" view, as the user does. After
// each step the model and the kinds of the undo snapshots pushed are checked.

#include "ProgramWindow.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "dialogs/PaletteDialog.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/edits/UndoPushHook.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <QTest>

#include <algorithm>
#include <array>

namespace {

constexpr int kRes = 20; // the workspace's block size

enum { PICK = 1, DRAG = 2, LAYER = 3, COLOUR = 4 };

// The program's model host with its message boxes written down: a box would wait for a click.
class QuietProgramModelHost : public ProgramModelHost {
public:
    int ShowMessageBox(const QString &text, int, int, const QString &) override
    {
        messages << text;
        return 0;
    }
    QStringList messages;
};

class EditToolsWindow : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        SetModelHost(&m_quietModel);
        SetUndoPushHook([this](int, int kind) { m_kinds << kind; });
        ASSERT_EQ(Groups().size(), 4);
        for (int i = 0; i < 4; ++i)
            m_ids[i] = GroupOf(m_boxes[i])->m_groupID;
    }
    void TearDown() override
    {
        SetUndoPushHook(nullptr);
        ProgramWindowTest::TearDown();
    }

    C_CTRL &Ctrl() { return *g_pCtrl; }
    C_DATA &Data() { return *g_pData; }

    // A toolbox button's click, then a frame.
    void Tool(int32_t button)
    {
        const QPoint p = At(button);
        ASSERT_GE(p.x(), 0) << std::hex << button;
        Click(p);
        Frames(1);
    }

    // A click on the selection-mode icon (pick, drag, layer, colour) that the toolbox shows
    // while a selection tool is current.
    void Mode(int mode)
    {
        static const int kCentres[4][2] = {{85, 260}, {235, 260}, {85, 132}, {235, 132}};
        const STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
        ASSERT_NE(box, nullptr);
        const double s = box->scale;
        const QPoint p(int(box->area[0] + kCentres[mode - 1][0] * s),
                       H() - int(box->area[2] + kCentres[mode - 1][1] * s));
        Click(p);
        ASSERT_EQ(Ctrl().m_selectMode, mode);
    }

    // World point of block (i, j, k) of a box (k counted from the floor): its centre, or
    // with top set the middle of its top face.
    static std::array<double, 3> Cell(const ColouredBox &b, int i, int j, int k, bool top = false)
    {
        return {double((b.x0 + i) * kRes), double((b.y0 + j) * kRes),
                double(k * kRes + kRes / 2 + (top ? kRes / 2 : 0))};
    }
    QPoint Pixel(const std::array<double, 3> &p) const { return Screen(p[0], p[1], p[2]); }
    // The top face of the box's top block in column (i, j).
    QPoint Top(const ColouredBox &b, int i, int j) const { return Pixel(Cell(b, i, j, b.nz - 1, true)); }

    // The block of a group (-1 the ungrouped blocks) at a world cell, or null.
    STCUBE *BlockAt(int groupId, const std::array<double, 3> &cell)
    {
        C_GROUP *g = Data().FindGroupById(groupId);
        if (!g)
            return nullptr;
        const int q = g->FindCubeAtPos(int(cell[0]), int(cell[1]), int(cell[2]));
        return q >= 0 && q < g->CubeCount() ? g->Cubes() + q : nullptr;
    }

    static QList<C_GROUP *> Groups()
    {
        QList<C_GROUP *> out;
        for (C_GROUP *g : gc_groupList)
            if (g->m_groupID >= 0 && g->CubeCount() > 0)
                out << g;
        return out;
    }
    // The first group whose first block has the box's colour.
    static C_GROUP *GroupOf(const ColouredBox &b)
    {
        for (C_GROUP *g : Groups())
            if (g->Cubes()[0].m_r == b.r && g->Cubes()[0].m_g == b.g && g->Cubes()[0].m_b == b.b)
                return g;
        return nullptr;
    }
    int Count(int groupId)
    {
        C_GROUP *g = Data().FindGroupById(groupId);
        return g ? g->CubeCount() : -1;
    }
    int Live(int groupId)
    {
        C_GROUP *g = Data().FindGroupById(groupId);
        return g && g->m_cubeTbl ? std::min(g->m_cubeTbl->m_drawCount, g->CubeCount()) : -1;
    }
    // Blocks of a group with the colour.
    int CountColour(int groupId, int r, int g, int b)
    {
        C_GROUP *grp = Data().FindGroupById(groupId);
        int n = 0;
        for (int q = 0; grp && q < grp->CubeCount(); ++q) {
            const STCUBE &c = grp->Cubes()[q];
            n += c.m_r == r && c.m_g == g && c.m_b == b;
        }
        return n;
    }
    int Ungrouped() { return Data().GetUngroup()->CubeCount(); }
    void Colour(int r, int g, int b)
    {
        ASSERT_NE(g_pPaletteDlg, nullptr);
        g_pPaletteDlg->SetCurrentColor(uint8_t(r), uint8_t(g), uint8_t(b));
    }
    // Press at from, the pointer through each point with the button held, release at the last.
    void Stroke(
        QPoint from, const QList<QPoint> &through, const std::function<void()> &during = [] {})
    {
        Move(from);
        Press(from);
        for (const QPoint &p : through)
            Move(p, Qt::LeftButton);
        during();
        Release(through.isEmpty() ? from : through.last());
        Frames(1);
    }
    // A layer-box drag on the box's top layer from column (0, 0) to column (n - 1, n - 1).
    void LayerStroke(const ColouredBox &b, int n)
    {
        const int top = b.nz - 1;
        Stroke(Top(b, 0, 0), {Pixel(Cell(b, n / 2, n / 2, top)), Pixel(Cell(b, n - 1, n - 1, top))});
    }
    // A right click with the left button held (the layer box's switch to depth).
    void RightClickWhileHeld(QPoint p)
    {
        Send(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        Send(QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::LeftButton);
    }
    void RightClick(QPoint p)
    {
        Move(p);
        Press(p, Qt::RightButton);
        Release(p, Qt::RightButton);
        Frames(1);
    }
    // The Ungroup tool in pick mode takes a whole box back to the ungrouped blocks.
    void UngroupBox(int box)
    {
        Tool(MENU_UNGROUP);
        ASSERT_EQ(Ctrl().m_currentJob, 10);
        Mode(PICK);
        Click(Top(m_boxes[box], 1, 1));
        ASSERT_EQ(Data().FindGroupById(m_ids[box]), nullptr);
        Tool(MENU_UNGROUP);
        ASSERT_EQ(Ctrl().m_currentJob, 0);
    }
    // The screen rectangle around the centres of a group's blocks (-1 the ungrouped ones).
    QRect ScreenRect(int groupId)
    {
        QRect r;
        for (const auto &b : OnScreen(groupId))
            r |= QRect(b.second, QSize(1, 1));
        return r;
    }
    // The blocks of a group (-1 the ungrouped ones) with their centres on the screen.
    QList<QPair<std::array<double, 3>, QPoint>> OnScreen(int groupId)
    {
        QList<QPair<std::array<double, 3>, QPoint>> out;
        C_GROUP *u = Data().FindGroupById(groupId);
        for (int q = 0; q < u->CubeCount(); ++q) {
            const STCUBE &c = u->Cubes()[q];
            const std::array<double, 3> w{double(c.m_xlatX32), double(c.m_xlatY32), double(c.m_xlatZ32)};
            out << qMakePair(w, Screen(w[0], w[1], w[2]));
        }
        return out;
    }
    // After a rubber band over band: the blocks that left group (-1 the ungrouped blocks)
    // had their centres in it, those that stayed had not (2 pixels of rounding either way).
    // Answers how many left.
    int CheckBand(int groupId, const QList<QPair<std::array<double, 3>, QPoint>> &before, const QRect &band)
    {
        int gone = 0;
        for (const auto &b : before) {
            if (BlockAt(groupId, b.first)) {
                EXPECT_FALSE(band.adjusted(2, 2, -2, -2).contains(b.second))
                    << b.second.x() << "," << b.second.y();
            } else {
                ++gone;
                EXPECT_TRUE(band.adjusted(-2, -2, 2, 2).contains(b.second))
                    << b.second.x() << "," << b.second.y();
            }
        }
        return gone;
    }
    // An empty floor point, away from the boxes.
    QPoint Floor(double x = 0, double y = 0) const { return Screen(x, y, 0); }

    // Every message shown, by the renderer's and the model's hosts.
    QStringList Messages() const { return m_viewHost.messages + m_quietModel.messages; }

    int m_ids[4] = {-1, -1, -1, -1};
    QList<int> m_kinds;
    QuietProgramModelHost m_quietModel;
};

} // namespace

// Group: pick toggles groups and ungrouped blocks and the button's second click groups; colour
// mode groups every ungrouped block of the pressed colour at once; a layer box (flat and, after
// a right click, in depth) and a rubber band group at their release.
TEST_F(EditToolsWindow, GroupInEveryMode)
{
    const ColouredBox &red = m_boxes[0], &yellow = m_boxes[3];
    UngroupBox(0);
    UngroupBox(3);
    EXPECT_EQ(m_kinds, (QList<int>{25, 25}));
    EXPECT_EQ(Ungrouped(), 512);
    m_kinds.clear();

    Tool(MENU_GROUP);
    ASSERT_EQ(Ctrl().m_currentJob, 9);
    Mode(PICK);
    // The same ungrouped block twice: selected, then not.
    const auto a = Cell(red, 0, 0, red.nz - 1), b = Cell(red, 1, 0, red.nz - 1);
    Click(Top(red, 0, 0));
    ASSERT_NE(BlockAt(-1, a), nullptr);
    EXPECT_TRUE(BlockAt(-1, a)->m_flag & CUBE_SELECTED);
    Click(Top(red, 0, 0));
    EXPECT_FALSE(BlockAt(-1, a)->m_flag & CUBE_SELECTED);
    // The same group twice: selected, then not.
    Click(Top(m_boxes[1], 2, 2));
    EXPECT_EQ(Data().m_selectedGroupIDList, QList<int>{m_ids[1]});
    Click(Top(m_boxes[1], 2, 2));
    EXPECT_TRUE(Data().m_selectedGroupIDList.isEmpty());
    // Two blocks, then the button's second click groups them.
    Click(Top(red, 0, 0));
    Click(Top(red, 1, 0));
    EXPECT_TRUE(m_kinds.isEmpty());
    Tool(MENU_GROUP);
    EXPECT_EQ(m_kinds, QList<int>{24});
    EXPECT_EQ(Ctrl().m_currentJob, 0);
    EXPECT_EQ(Ungrouped(), 510);
    C_GROUP *two = Data().FindGroupById(Ctrl().m_selectedGroupID);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->CubeCount(), 2);
    EXPECT_EQ(BlockAt(-1, a), nullptr);
    EXPECT_EQ(BlockAt(-1, b), nullptr);

    // A block picked, then a change of mode: the change groups it.
    Tool(MENU_GROUP);
    Click(Top(red, 2, 0));
    EXPECT_EQ(m_kinds, QList<int>{24});
    Mode(COLOUR);
    EXPECT_EQ(m_kinds, (QList<int>{24, 24}));
    EXPECT_EQ(Ungrouped(), 509);
    EXPECT_EQ(BlockAt(-1, Cell(red, 2, 0, red.nz - 1)), nullptr);

    // Colour: one click on an unselected red block groups every ungrouped red block.
    Click(Top(red, 4, 4));
    EXPECT_EQ(m_kinds, (QList<int>{24, 24, 24}));
    EXPECT_EQ(Ctrl().m_currentJob, 9);
    EXPECT_EQ(Ungrouped(), 256) << "the yellow blocks stay";
    int reds = 0;
    for (C_GROUP *g : Groups())
        reds += CountColour(g->m_groupID, red.r, red.g, red.b);
    EXPECT_EQ(reds, 256);

    // Layer: a box over 3 x 3 columns of the yellow top layer.
    Mode(LAYER);
    const int top = yellow.nz - 1;
    LayerStroke(yellow, 3);
    EXPECT_EQ(m_kinds.last(), 24);
    EXPECT_EQ(Ungrouped(), 256 - 9);
    EXPECT_EQ(BlockAt(-1, Cell(yellow, 2, 2, top)), nullptr);
    EXPECT_NE(BlockAt(-1, Cell(yellow, 3, 3, top)), nullptr);
    EXPECT_NE(BlockAt(-1, Cell(yellow, 2, 2, top - 1)), nullptr) << "the box stays in the top layer";
    // In depth (after a right click) the box on a top face grows downward, never above it.
    const int before = Ungrouped();
    const QPoint press = Top(yellow, 5, 5);
    Stroke(press, {}, [&] {
        RightClickWhileHeld(press);
        EXPECT_EQ(Ctrl().m_layerDragState, 2);
        Move(press - QPoint(0, 80), Qt::LeftButton);
        EXPECT_LE(Ctrl().m_iDragGridPos[2], Ctrl().m_iPickGridPos[2]) << "not above the pressed block";
        Move(Pixel(Cell(yellow, 5, 5, 0)) + QPoint(0, 4), Qt::LeftButton);
        EXPECT_EQ(Ctrl().m_iDragGridPos[2], kRes / 2) << "down to the floor layer";
        EXPECT_EQ(Ctrl().m_iDragGridPos[0], Ctrl().m_iPickGridPos[0]);
        EXPECT_EQ(Ctrl().m_iDragGridPos[1], Ctrl().m_iPickGridPos[1]);
    });
    EXPECT_EQ(m_kinds.last(), 24);
    EXPECT_EQ(Ungrouped(), before - yellow.nz) << "the whole column";
    EXPECT_EQ(BlockAt(-1, Cell(yellow, 5, 5, 0)), nullptr);

    // Drag: a click on the floor groups nothing; a rubber band over the yellow box's left
    // columns groups what it covers at the release.
    Mode(DRAG);
    const int kinds = m_kinds.size(), left = Ungrouped();
    Click(Floor());
    EXPECT_EQ(m_kinds.size(), kinds);
    EXPECT_EQ(Ungrouped(), left);
    EXPECT_EQ(Ctrl().m_currentJob, 9);
    // The band over the left part of the box: the blocks whose centres it covers are grouped.
    const QRect box = ScreenRect(-1);
    const QRect band(box.topLeft() - QPoint(10, 10), QPoint(box.center().x(), box.bottom() + 10));
    const auto onScreen = OnScreen(-1);
    Stroke(band.topLeft(), {band.center(), band.bottomRight()});
    EXPECT_EQ(m_kinds.size(), kinds + 1);
    EXPECT_EQ(m_kinds.last(), 24);
    const int gone = CheckBand(-1, onScreen, band);
    EXPECT_GT(gone, 0);
    EXPECT_LT(gone, left);
    EXPECT_EQ(Ungrouped(), left - gone);
    EXPECT_EQ(Ctrl().m_currentJob, 9);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// Ungroup: a band only 4 pixels high counts as a click (it picks the group); a real band,
// a layer box and a colour click (one colour of a two-coloured group) take those blocks of
// the group back to the ungrouped ones.
TEST_F(EditToolsWindow, UngroupInEveryMode)
{
    const ColouredBox &green = m_boxes[1], &blue = m_boxes[2], &red = m_boxes[0];
    Tool(MENU_UNGROUP);
    ASSERT_EQ(Ctrl().m_currentJob, 10);
    Mode(DRAG);
    const QPoint p = Top(green, 4, 4);
    Stroke(p, {p + QPoint(5, 2), p + QPoint(10, 4)});
    EXPECT_TRUE(m_kinds.isEmpty()) << "10 x 4 pixels is a click";
    EXPECT_EQ(Count(m_ids[1]), 384);
    EXPECT_EQ(Data().m_unGroupID, m_ids[1]) << "the click picked the group";
    EXPECT_EQ(Ctrl().m_selectedGroupID, m_ids[1]);

    const QRect box = ScreenRect(m_ids[1]);
    const QRect band(box.topLeft() - QPoint(10, 10), QPoint(box.center().x(), box.bottom() + 10));
    const auto onScreen = OnScreen(m_ids[1]);
    Stroke(band.topLeft(), {band.center(), band.bottomRight()});
    EXPECT_EQ(m_kinds, QList<int>{25});
    const int gone = CheckBand(m_ids[1], onScreen, band);
    EXPECT_GT(gone, 0);
    EXPECT_LT(gone, 384);
    EXPECT_EQ(Ungrouped(), gone);
    EXPECT_EQ(Count(m_ids[1]), 384 - gone);

    // Layer: 3 x 3 blocks of the blue top layer.
    Mode(LAYER);
    const int top = blue.nz - 1;
    LayerStroke(blue, 3);
    EXPECT_EQ(m_kinds, (QList<int>{25, 25}));
    EXPECT_EQ(Count(m_ids[2]), 384 - 9);
    EXPECT_NE(BlockAt(-1, Cell(blue, 2, 2, top)), nullptr);
    EXPECT_NE(BlockAt(m_ids[2], Cell(blue, 3, 3, top)), nullptr);
    EXPECT_NE(BlockAt(m_ids[2], Cell(blue, 2, 2, top - 1)), nullptr);
    EXPECT_EQ(Ungrouped(), gone + 9);

    // Colour: with 3 x 3 blocks of the red top painted white (Paint, layer box), a click on
    // a red block takes the red blocks; the white ones stay in the group. Then a click on a
    // white one takes the rest, and the group goes.
    Tool(MENU_COLOR);
    Mode(LAYER);
    Colour(250, 250, 250);
    LayerStroke(red, 3);
    ASSERT_EQ(CountColour(m_ids[0], 250, 250, 250), 9);
    EXPECT_EQ(m_kinds.last(), 29);
    m_kinds.clear();
    Tool(MENU_UNGROUP);
    ASSERT_EQ(Ctrl().m_currentJob, 10);
    Mode(COLOUR);
    Click(Top(red, 5, 5));
    EXPECT_EQ(m_kinds, QList<int>{25});
    EXPECT_EQ(Count(m_ids[0]), 9);
    EXPECT_EQ(CountColour(m_ids[0], 250, 250, 250), 9);
    EXPECT_EQ(Ungrouped(), gone + 9 + 256 - 9);
    Click(Top(red, 1, 1));
    EXPECT_EQ(m_kinds, (QList<int>{25, 25}));
    EXPECT_EQ(Data().FindGroupById(m_ids[0]), nullptr);
    EXPECT_EQ(Ungrouped(), gone + 9 + 256);
    EXPECT_EQ(Ctrl().m_currentJob, 10);
    Tool(MENU_UNGROUP);
    EXPECT_EQ(Ctrl().m_currentJob, 0);
    EXPECT_EQ(m_kinds.size(), 2);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// Paint: pick paints a whole group, a drag stroke paints the blocks it passes with one
// snapshot, a layer box paints at its release, colour mode replaces one colour; painting
// ungrouped blocks the colour they have changes nothing and pushes nothing.
TEST_F(EditToolsWindow, PaintInEveryMode)
{
    const ColouredBox &red = m_boxes[0], &green = m_boxes[1], &blue = m_boxes[2], &yellow = m_boxes[3];
    Tool(MENU_COLOR);
    ASSERT_EQ(Ctrl().m_currentJob, 11);
    Mode(PICK);
    Colour(250, 250, 250);
    Click(Top(red, 1, 1));
    EXPECT_EQ(CountColour(m_ids[0], 250, 250, 250), 256);
    EXPECT_EQ(m_kinds, QList<int>{29});
    EXPECT_EQ(Ctrl().m_selectedGroupID, m_ids[0]);

    // A stroke along four top blocks of the green box, back over one of them.
    Mode(DRAG);
    Colour(10, 10, 10);
    Stroke(Top(green, 0, 0), {Top(green, 1, 0), Top(green, 2, 0), Top(green, 3, 0), Top(green, 2, 0)});
    EXPECT_EQ(CountColour(m_ids[1], 10, 10, 10), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(BlockAt(m_ids[1], Cell(green, i, 0, green.nz - 1))->m_r, 10) << i;
    EXPECT_EQ(m_kinds, (QList<int>{29, 29})) << "one snapshot for the stroke";

    Mode(LAYER);
    Colour(120, 60, 200);
    const int top = blue.nz - 1;
    LayerStroke(blue, 3);
    EXPECT_EQ(CountColour(m_ids[2], 120, 60, 200), 9);
    EXPECT_EQ(BlockAt(m_ids[2], Cell(blue, 2, 2, top))->m_r, 120);
    EXPECT_EQ(m_kinds, (QList<int>{29, 29, 29}));

    // Colour mode on a group: its green blocks turn red, the stroke's four stay.
    Mode(COLOUR);
    Colour(200, 0, 0);
    Click(Top(green, 6, 6));
    EXPECT_EQ(CountColour(m_ids[1], 200, 0, 0), 380);
    EXPECT_EQ(CountColour(m_ids[1], 10, 10, 10), 4);
    EXPECT_EQ(m_kinds.last(), 29);

    // On ungrouped blocks: their own colour is no change and no snapshot; another colour
    // repaints every ungrouped block of the pressed colour.
    UngroupBox(3);
    m_kinds.clear();
    Tool(MENU_COLOR);
    Mode(COLOUR);
    Colour(yellow.r, yellow.g, yellow.b);
    Click(Top(yellow, 2, 2));
    EXPECT_TRUE(m_kinds.isEmpty());
    Colour(30, 30, 30);
    Click(Top(yellow, 2, 2));
    EXPECT_EQ(CountColour(-1, 30, 30, 30), 256);
    EXPECT_EQ(m_kinds, QList<int>{29});
    Tool(MENU_COLOR);
    EXPECT_EQ(Ctrl().m_currentJob, 0);
    EXPECT_EQ(m_kinds, QList<int>{29});
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// Copy: in each mode the release copies (pick: the whole group; drag: the band; layer: the
// box; colour: the pressed colour) into a group that follows the pointer until a click
// drops it. A drag-mode click deselects instead.
TEST_F(EditToolsWindow, CopyInEveryMode)
{
    const ColouredBox &red = m_boxes[0], &green = m_boxes[1], &blue = m_boxes[2], &yellow = m_boxes[3];
    STEDITJOBSTATE *s = m_editHost.JobState();
    auto dropAt = [&](double x, double y) {
        ASSERT_EQ(Ctrl().m_currentJob, 24);
        ASSERT_NE(s->m_jobGroup, nullptr);
        const int n = s->m_jobGroup->CubeCount(), id = s->m_jobGroup->m_groupID;
        Move(Floor(x, y));
        Frames(1);
        Click(Floor(x, y));
        Frames(1);
        ASSERT_FALSE(m_kinds.isEmpty());
        EXPECT_EQ(m_kinds.last(), 57);
        EXPECT_EQ(Count(id), n) << "the copy was dropped whole";
        C_GROUP *dropped = Data().FindGroupById(id);
        ASSERT_NE(dropped, nullptr);
        EXPECT_NEAR(dropped->m_xmin, x, kRes);
        EXPECT_NEAR(dropped->m_ymin, y, kRes);
        EXPECT_EQ(dropped->m_zmin, kRes / 2) << "on the floor";
        EXPECT_NE(Ctrl().m_currentJob, 24);
    };

    Tool(MENU_COPY);
    ASSERT_EQ(Ctrl().m_currentJob, 15);
    Mode(PICK);
    Click(Top(red, 1, 1));
    ASSERT_NE(s->m_jobGroup, nullptr);
    EXPECT_EQ(s->m_jobGroup->CubeCount(), 256);
    EXPECT_EQ(CountColour(s->m_jobGroup->m_groupID, red.r, red.g, red.b), 256);
    // The copy is drawn where the pointer is.
    Move(Floor(-250, 250));
    Frames(3);
    const QImage shot = m_view->grabFrameBuffer();
    const QPoint middle = Screen(-250 + 70, 250 + 70, 40);
    EXPECT_GT(CountHueAround(shot, middle.x(), middle.y(), 20, red), 50) << "no red copy at the pointer";
    dropAt(-250, -250);
    EXPECT_EQ(Groups().size(), 5);

    // Drag: a click deselects and copies nothing; a band over part of the green box copies
    // the blocks it covers.
    Tool(MENU_COPY);
    Mode(DRAG);
    Click(Top(green, 2, 2));
    EXPECT_EQ(Ctrl().m_selectedGroupID, -1);
    EXPECT_EQ(Ctrl().m_currentJob, 15);
    const QRect box = ScreenRect(m_ids[1]);
    const QPoint from = Top(green, 0, 0);
    const QRect band = QRect(from, box.bottomRight() + QPoint(10, 10)).normalized();
    int strict = 0, loose = 0;
    for (const auto &b : OnScreen(m_ids[1])) {
        strict += band.adjusted(2, 2, -2, -2).contains(b.second);
        loose += band.adjusted(-2, -2, 2, 2).contains(b.second);
    }
    ASSERT_GT(strict, 0);
    ASSERT_LT(loose, 384);
    Stroke(from, {band.center(), box.bottomRight() + QPoint(10, 10)});
    ASSERT_NE(s->m_jobGroup, nullptr);
    EXPECT_GE(s->m_jobGroup->CubeCount(), strict);
    EXPECT_LE(s->m_jobGroup->CubeCount(), loose);
    EXPECT_EQ(Count(m_ids[1]), 384) << "the green box keeps its blocks";
    dropAt(-50, -250);

    Tool(MENU_COPY);
    Mode(LAYER);
    LayerStroke(blue, 3);
    ASSERT_NE(s->m_jobGroup, nullptr);
    EXPECT_EQ(s->m_jobGroup->CubeCount(), 9);
    dropAt(150, -250);

    Tool(MENU_COPY);
    Mode(COLOUR);
    Click(Top(yellow, 4, 4));
    ASSERT_NE(s->m_jobGroup, nullptr);
    EXPECT_EQ(s->m_jobGroup->CubeCount(), 256);
    dropAt(350, -250);
    EXPECT_EQ(m_kinds, (QList<int>{57, 57, 57, 57}));
    EXPECT_EQ(Groups().size(), 8);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// Delete in each mode: pick takes a whole group at once (and one Undo click brings it back)
// or one ungrouped block; colour mode takes every block of the pressed colour of a group at
// the press; a drag stroke passing twice over a block takes it once; the layer box takes
// whole blocks from the pressed point, and in depth only inward; the button's second click
// removes the taken records.
TEST_F(EditToolsWindow, DeleteInEveryMode)
{
    const ColouredBox &red = m_boxes[0], &green = m_boxes[1], &blue = m_boxes[2];
    Tool(MENU_DELETE);
    ASSERT_EQ(Ctrl().m_currentJob, 12);
    Mode(PICK);
    Click(Top(red, 2, 2));
    EXPECT_EQ(Data().FindGroupById(m_ids[0]), nullptr);
    EXPECT_EQ(m_kinds, QList<int>{53});
    Click(At(MENU_UNDO));
    Frames(2);
    ASSERT_NE(GroupOf(red), nullptr) << "the Undo button brought the red box back";
    EXPECT_EQ(GroupOf(red)->CubeCount(), 256);
    EXPECT_EQ(m_kinds, QList<int>{53});

    // Colour: the green top layer painted white first; a press on a white block takes the
    // 64 white blocks at once.
    Tool(MENU_COLOR);
    Mode(LAYER);
    Colour(250, 250, 250);
    const int gTop = green.nz - 1;
    LayerStroke(green, 8);
    ASSERT_EQ(CountColour(m_ids[1], 250, 250, 250), 64);
    Tool(MENU_DELETE);
    ASSERT_EQ(Ctrl().m_currentJob, 12);
    m_kinds.clear();
    Mode(COLOUR);
    Click(Top(green, 3, 3));
    EXPECT_EQ(m_kinds, QList<int>{53});
    EXPECT_EQ(Count(m_ids[1]), 384 - 64);
    EXPECT_EQ(CountColour(m_ids[1], 250, 250, 250), 0);

    // Drag: a stroke over two blocks and back over the first takes the two.
    Mode(DRAG);
    const auto topFace = [&](int i, int j) { return Pixel(Cell(green, i, j, gTop - 1, true)); };
    Stroke(topFace(0, 0), {topFace(1, 0), topFace(0, 0)});
    EXPECT_EQ(m_kinds, (QList<int>{53, 0}));
    EXPECT_EQ(Count(m_ids[1]), 384 - 66);
    EXPECT_EQ(BlockAt(m_ids[1], Cell(green, 0, 0, gTop - 1)), nullptr);
    EXPECT_EQ(BlockAt(m_ids[1], Cell(green, 1, 0, gTop - 1)), nullptr);
    EXPECT_NE(BlockAt(m_ids[1], Cell(green, 2, 0, gTop - 1)), nullptr);

    // Layer: from the pressed point two and a half blocks along x and y on the blue top: 3 x 3
    // blocks leave the live part (a live-only snapshot).
    Mode(LAYER);
    const int bTop = blue.nz - 1;
    auto at = Cell(blue, 0, 0, bTop, true);
    const auto far = std::array<double, 3>{at[0] + 2.5 * kRes, at[1] + 2.5 * kRes, at[2]};
    Stroke(Pixel(at), {Pixel(Cell(blue, 1, 1, bTop, true)), Pixel(far)});
    EXPECT_EQ(m_kinds, (QList<int>{53, 0, 0}));
    EXPECT_EQ(Live(m_ids[2]), 384 - 9);
    const auto liveAt = [&](int groupId, const std::array<double, 3> &cell) {
        STCUBE *b = BlockAt(groupId, cell);
        C_GROUP *g = Data().FindGroupById(groupId);
        return b && int(b - g->Cubes()) < Live(groupId);
    };
    EXPECT_FALSE(liveAt(m_ids[2], Cell(blue, 2, 2, bTop)));
    EXPECT_TRUE(liveAt(m_ids[2], Cell(blue, 3, 2, bTop)));
    EXPECT_TRUE(liveAt(m_ids[2], Cell(blue, 2, 2, bTop - 1)));
    // In depth after a right click the box on the top face grows downward only: a column.
    const QPoint press = Top(blue, 5, 5), floor = Pixel(Cell(blue, 5, 5, 0));
    Move(press);
    Press(press);
    RightClickWhileHeld(press);
    EXPECT_EQ(Ctrl().m_layerDragState, 2);
    Move(press - QPoint(0, 60), Qt::LeftButton);
    EXPECT_EQ(Ctrl().m_iDragGridPos[2], Ctrl().m_iPickGridPos[2]) << "never above the pressed block";
    Move(floor, Qt::LeftButton);
    EXPECT_EQ(Ctrl().m_iDragGridPos[2], kRes / 2) << "down to the floor layer";
    Release(floor);
    Frames(1);
    EXPECT_EQ(m_kinds.last(), 0);
    EXPECT_EQ(Live(m_ids[2]), 384 - 9 - blue.nz);
    for (int k = 0; k < blue.nz; ++k)
        EXPECT_FALSE(liveAt(m_ids[2], Cell(blue, 5, 5, k))) << k;
    EXPECT_TRUE(liveAt(m_ids[2], Cell(blue, 4, 5, 0)));
    // The button's second click removes what the job gathered.
    Tool(MENU_DELETE);
    EXPECT_EQ(Ctrl().m_currentJob, 0);
    EXPECT_EQ(Count(m_ids[2]), 384 - 9 - blue.nz);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// The Delete job's waiting blocks and its faults: a block taken in pick mode waits behind the
// live part until the next press after a pan removes it first; the last block of a group
// taken by a layer box deletes the group with a snapshot; the Delete key in the select job
// takes the pressed block itself; a press whose block goes with the waiting ones shows
// "Error occurred!" and ends.
TEST_F(EditToolsWindow, DeleteWaitingBlocksKeyAndMessage)
{
    const ColouredBox &yellow = m_boxes[3];
    UngroupBox(3);
    m_kinds.clear();
    const int top = yellow.nz - 1;
    Tool(MENU_DELETE);
    Mode(PICK);
    Click(Top(yellow, 2, 2));
    EXPECT_EQ(m_kinds, QList<int>{0});
    EXPECT_EQ(Count(-1), 256);
    EXPECT_EQ(Live(-1), 255) << "the block waits behind the live part";
    // A pan, then a press on another block: the waiting block is removed first.
    Stroke(Floor(0, 0), {Floor(0, 0) + QPoint(20, 0), Floor(0, 0) + QPoint(40, 0)});
    Frames(2);
    EXPECT_EQ(Ctrl().m_currentJob, 12);
    EXPECT_EQ(Ctrl().m_prevJob, 12);
    Click(Top(yellow, 4, 4));
    // Removing the waiting block changes nothing its snapshot left out; the new pick writes one.
    EXPECT_EQ(m_kinds, (QList<int>{0, 0}));
    EXPECT_EQ(Count(-1), 255);
    EXPECT_EQ(Live(-1), 254);

    // A one-block group, then a layer-box click on it: the group goes, with a snapshot.
    Tool(MENU_DELETE);
    Tool(MENU_GROUP);
    Mode(PICK);
    Click(Top(yellow, 6, 6));
    Tool(MENU_GROUP);
    const int single = Ctrl().m_selectedGroupID;
    ASSERT_EQ(Count(single), 1);
    EXPECT_EQ(m_kinds.last(), 24);
    Tool(MENU_DELETE);
    Mode(LAYER);
    Click(Top(yellow, 6, 6));
    EXPECT_EQ(Data().FindGroupById(single), nullptr);
    EXPECT_EQ(m_kinds.last(), 0) << "undo and crash restore see the deletion";
    Tool(MENU_DELETE);
    EXPECT_EQ(Ctrl().m_currentJob, 0);

    // The Delete key after a click on an ungrouped block in the select job takes that block.
    m_kinds.clear();
    const int before = Count(-1);
    Click(Top(yellow, 3, 3));
    ASSERT_TRUE(Ctrl().m_pressedPICK.picked);
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_Delete);
    Frames(1);
    EXPECT_EQ(Count(-1), before - 1);
    EXPECT_EQ(BlockAt(-1, Cell(yellow, 3, 3, top)), nullptr);
    EXPECT_NE(BlockAt(-1, Cell(yellow, 3, 3, top - 1)), nullptr);
    EXPECT_EQ(m_kinds, QList<int>{0});
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();

    // Blocks left selected (as by a stroke cut short; set here) wait in the ungrouped group;
    // after a pan a press on one of them removes them all first, the pick then finds nothing
    // under the pointer: the message, and the press ends there.
    Tool(MENU_DELETE);
    Mode(PICK);
    Stroke(Floor(0, 0), {Floor(0, 0) + QPoint(-20, 0), Floor(0, 0) + QPoint(-40, 0)});
    Frames(2);
    ASSERT_EQ(Ctrl().m_prevJob, 12);
    C_GROUP *u = Data().GetUngroup();
    for (int q = 0; q < u->CubeCount(); ++q)
        u->Cubes()[q].m_flag |= CUBE_SELECTED;
    m_kinds.clear();
    Click(Top(yellow, 1, 1));
    EXPECT_EQ(Messages(), QStringList{"Error occurred!"});
    EXPECT_EQ(Ungrouped(), 0);
    EXPECT_EQ(Ctrl().m_pressedPICK.picked, 0);
    EXPECT_EQ(Ctrl().m_currentJob, 12) << "no pan started";
    EXPECT_EQ(m_kinds, QList<int>{0});
}

// A selected group removed since (here by Undo) counts as no selection: the Delete key, the
// Split, Copy and Delete buttons do nothing with it.
TEST_F(EditToolsWindow, SelectedGroupGoneDoesNothing)
{
    const ColouredBox &yellow = m_boxes[3];
    UngroupBox(3);
    Tool(MENU_GROUP);
    Mode(PICK);
    Click(Top(yellow, 6, 6));
    Tool(MENU_GROUP);
    const int single = Ctrl().m_selectedGroupID;
    ASSERT_EQ(Count(single), 1);
    Click(At(MENU_UNDO));
    Frames(2);
    ASSERT_EQ(Data().FindGroupById(single), nullptr);
    EXPECT_EQ(Ctrl().m_selectedGroupID, -1) << "the undo drops a selection whose group went";
    Ctrl().m_selectedGroupID = single; // as a slot or a job may still hold it
    m_kinds.clear();
    const int groups = Groups().size(), ungrouped = Ungrouped();
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_Delete);
    Tool(MENU_SPLIT);
    EXPECT_NE(Ctrl().m_currentJob, 17);
    Tool(MENU_SPLIT);
    Tool(MENU_COPY);
    Tool(MENU_COPY);
    EXPECT_NE(Ctrl().m_currentJob, 24);
    Tool(MENU_DELETE);
    Click(Floor(0, 0));
    Tool(MENU_DELETE);
    Tool(MENU_UNGROUP);
    Mode(DRAG);
    Tool(MENU_UNGROUP);
    Frames(2);
    EXPECT_TRUE(m_kinds.isEmpty());
    EXPECT_EQ(Groups().size(), groups);
    EXPECT_EQ(Ungrouped(), ungrouped);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// Split: the pointer on the yellow box's top face; right clicks take the cut between X and Y,
// a drag across the face cuts nothing, a click cuts at the pointer and the job stays; a middle
// click on another group makes it the group to cut.
TEST_F(EditToolsWindow, SplitOnTheTopFace)
{
    const ColouredBox &yellow = m_boxes[3], &green = m_boxes[1];
    Click(Top(yellow, 4, 4));
    ASSERT_EQ(Ctrl().m_selectedGroupID, m_ids[3]);
    Tool(MENU_SPLIT);
    ASSERT_EQ(Ctrl().m_currentJob, 17);
    EXPECT_EQ(g_pView->m_splitGroupID, m_ids[3]);
    // Over column 4 of the top face: the cut snaps to the column's near edge.
    const QPoint p = Pixel(Cell(yellow, 4, 4, yellow.nz - 1, true));
    Move(p);
    ASSERT_TRUE(WaitFor(
        [this] {
            Frames(1);
            return g_pView->m_jobFaceID == 5;
        },
        30000))
        << g_pView->m_jobFaceID;
    EXPECT_EQ(g_pView->m_splitGroupPlaneID, 0);
    RightClick(p);
    EXPECT_EQ(g_pView->m_splitGroupPlaneID, 1);
    RightClick(p);
    EXPECT_EQ(g_pView->m_splitGroupPlaneID, 0);
    EXPECT_EQ(Ctrl().m_currentJob, 17);

    auto faceAgain = [this] {
        return WaitFor(
            [this] {
                Frames(1);
                return g_pView->m_jobFaceID == 5;
            },
            30000);
    };
    // The pointer resting on a point of the face: the renderer finds the face point there
    // each frame, the next hover event takes the cut from it.
    auto restOn = [&](QPoint at) {
        Move(at);
        ASSERT_TRUE(faceAgain());
        Move(at);
    };
    // A drag across the face: the release 12 pixels away in x cuts nothing.
    Move(p);
    Press(p);
    ASSERT_TRUE(faceAgain());
    Move(p + QPoint(12, 0), Qt::LeftButton);
    Release(p + QPoint(12, 0));
    Frames(1);
    EXPECT_TRUE(m_kinds.isEmpty());
    EXPECT_EQ(Count(m_ids[3]), 256);

    // A click on the face's margin before the first column: the cut snaps onto the box's
    // boundary, which cuts nothing.
    const QPoint edge = Pixel({yellow.x0 * kRes - 4.0, (yellow.y0 + 4.0) * kRes, double(yellow.nz * kRes)});
    restOn(edge);
    Press(edge);
    ASSERT_TRUE(faceAgain());
    Release(edge);
    Frames(1);
    EXPECT_TRUE(m_kinds.isEmpty());
    EXPECT_EQ(Count(m_ids[3]), 256);
    EXPECT_EQ(Ctrl().m_currentJob, 17);

    // A click: columns 4 to 7 move five blocks along x into a new group.
    restOn(p);
    Press(p);
    ASSERT_TRUE(faceAgain());
    Release(p);
    Frames(1);
    EXPECT_EQ(m_kinds, QList<int>{55});
    EXPECT_EQ(Ctrl().m_currentJob, 17);
    C_GROUP *yellowNow = Data().FindGroupById(m_ids[3]);
    ASSERT_NE(yellowNow, nullptr);
    C_GROUP *cut = Data().FindGroupByName(yellowNow->m_groupName + QStringLiteral("_SPLIT"));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(yellowNow->CubeCount(), 128);
    EXPECT_EQ(cut->CubeCount(), 128);
    EXPECT_EQ(yellowNow->m_xmax, (yellow.x0 + 3) * kRes);
    EXPECT_EQ(cut->m_xmin, (yellow.x0 + 4 + 5) * kRes);

    // A middle click on the green box: it becomes the group to cut.
    const QPoint g = Top(green, 4, 4);
    Move(g);
    Press(g, Qt::MiddleButton);
    Release(g, Qt::MiddleButton);
    Frames(1);
    EXPECT_EQ(Ctrl().m_currentJob, 17);
    EXPECT_EQ(Ctrl().m_selectedGroupID, m_ids[1]);
    EXPECT_EQ(g_pView->m_splitGroupID, m_ids[1]);
    Tool(MENU_SPLIT);
    EXPECT_EQ(Ctrl().m_currentJob, 0);
    EXPECT_EQ(m_kinds, QList<int>{55});
    // The Undo button puts the yellow box back whole.
    const QString cutName = cut->m_groupName;
    Click(At(MENU_UNDO));
    Frames(2);
    EXPECT_EQ(Data().FindGroupByName(cutName), nullptr);
    ASSERT_NE(GroupOf(yellow), nullptr);
    EXPECT_EQ(GroupOf(yellow)->CubeCount(), 256);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// In the LEGO layer view a pick-mode Delete on a group takes only the group's blocks of the
// current layer (a live-only snapshot), not the group. The view is switched on with the
// toggle square under its slider (layer 1) and the slider's upper arrow takes it to layer 2.
TEST_F(EditToolsWindow, DeleteInTheLegoLayerView)
{
    const ColouredBox &green = m_boxes[1];
    auto onSlider = [this](const int32_t *range) {
        return QPoint((g_legoSlider.m_left + g_legoSlider.m_right) / 2, H() - (range[0] + range[1]) / 2);
    };
    Click(onSlider(&g_legoSlider.m_toggle[2]));
    ASSERT_EQ(g_legoSliceMode, 1);
    ASSERT_EQ(g_legoLevel, 1);
    Click(onSlider(&g_legoSlider.m_upArrow[2]));
    ASSERT_EQ(g_legoLevel, 2);
    Frames(2);
    Tool(MENU_DELETE);
    Mode(PICK);
    Click(Pixel(Cell(green, 4, 4, 1, true))); // the layer's top face: the layers above are not drawn
    Click(onSlider(&g_legoSlider.m_toggle[2]));
    ASSERT_EQ(g_legoSliceMode, 0);
    ASSERT_NE(Data().FindGroupById(m_ids[1]), nullptr);
    EXPECT_EQ(m_kinds, QList<int>{0});
    EXPECT_EQ(Live(m_ids[1]), 384 - 64);
    C_GROUP *g = Data().FindGroupById(m_ids[1]);
    for (int q = 0; q < g->CubeCount(); ++q)
        EXPECT_EQ(q < Live(m_ids[1]), g->Cubes()[q].m_xlatZ32 != kRes + kRes / 2) << q;
    // A change of mode removes the taken records.
    Mode(DRAG);
    EXPECT_EQ(Count(m_ids[1]), 384 - 64);
    Tool(MENU_DELETE);
    EXPECT_EQ(Ctrl().m_currentJob, 0);
}
