// The select and create jobs in the real main window: a workspace written by the test is
// opened at start, the pointer is put on the projections of cells with QTest mouse events on
// the Main view, and after each step the groups, the blocks, the undo kinds pushed and the
// newest snapshot in TempSave (equal to the workspace) are checked. The create scenario keeps
// a picture of the result.

#include "ProgramWorkspace.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramPanelHost.h"
#include "app/ProgramViewHost.h"
#include "app/StartupFile.h"
#include "controller/C_CTRL.h"
#include "controller/PlacementMath.h"
#include "dialogs/ModelTypeDialog.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "model/edits/UndoPushHook.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"
#include "model/files/VxwFormat.h"
#include "model/primitives/Primitives.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuTables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

class QuietModelHost : public ProgramModelHost {
public:
    int ShowMessageBox(const QString &text, int, int, const QString &) override
    {
        messages << text;
        return 1;
    }
    void LogMessage(const QString &text) override { logs << text; }
    QStringList messages, logs;
};

class JobScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString folder = TestEnv::MakeDir(QStringLiteral("jobscenario"));
        const QString file = folder + QStringLiteral("/boxes.vxw");
        ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
        qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
        WriteLanguageToRegistry(0);
        SetViewHost(&viewHost);
        SetModelHost(&modelHost);
        SetFileHost(&fileHost);
        SetPanelHost(&panelHost);
        ParseStartupFile({QStringLiteral("moldaris"), file}, &g_startupFilePath, &g_openStartupFile);
        window = std::make_unique<Kivo3D>();
        window->resize(1024, 768);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(WaitFor([] { return g_appReady == 2; }, 120000)) << "stage " << g_startStage;
        SetUndoPushHook([this](int, int kind) { kinds << kind; });
        view = window->MainView();
        vp = g_pView->m_vp3D;
        // A fixed camera, so the cells project where the test expects them.
        vp->m_distance = 1400;
        vp->SetTarget(0, 0, 0);
        vp->SetOrbit(20, 55, 0);
        vp->m_panX = vp->m_panY = 0;
        window->Update_view();
    }
    void TearDown() override
    {
        SetUndoPushHook(nullptr);
        window.reset();
        SetViewHost(nullptr);
        SetModelHost(nullptr);
        SetFileHost(nullptr);
        SetPanelHost(nullptr);
    }
    // The Main view's pixel of a world point (the camera of the last frame).
    QPoint At(double x, double y, double z)
    {
        double sx = 0, sy = 0;
        const double p[3] = {x, y, z};
        vp->WorldToScreenV(p, &sx, &sy);
        return QPoint(int(std::lround(sx)), vp->m_height - int(std::lround(sy)));
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mousePress(view, b, m, p);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseRelease(view, b, m, p);
    }
    // A move with the buttons held (QTest's move carries no buttons to the widget).
    void Move(QPoint p, Qt::MouseButtons held = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Press(from, Qt::LeftButton, m);
        for (int i = 1; i <= 4; ++i)
            Move(from + (to - from) * i / 4);
        Release(to, Qt::LeftButton, m);
    }
    // The shape menu's entry (type - 1), then the colour button of the colour menu that opens
    // at the pointer.
    void Choose(int type, int colourIndex)
    {
        const STMENUITEM *solid = FindMenuItem(MENU_MODEL_SOLID);
        ASSERT_TRUE(solid && type - 1 < solid->subItems.size());
        const STMENUSUBITEM *entry = solid->subItems[type - 1];
        const QPoint e(int((entry->quad[0] + entry->quad[4]) / 2),
                       vp->m_height - int((entry->quad[1] + entry->quad[3]) / 2));
        Move(e, Qt::NoButton);
        Press(e);
        Release(e);
        const STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR);
        ASSERT_TRUE(colour && colour->visible && colourIndex < colour->subItems.size());
        const STMENUSUBITEM *button = colour->subItems[colourIndex];
        const QPoint b(int((button->quad[0] + button->quad[4]) / 2),
                       vp->m_height - int((button->quad[1] + button->quad[3]) / 2));
        Move(b, Qt::NoButton);
        Press(b);
        Release(b);
    }
    C_GROUP *GroupOfColour(int r)
    {
        for (C_GROUP *g : gc_groupList)
            if (g->m_groupID >= 0 && g->CubeCount() > 0 && g->Cubes()[0].m_r == r)
                return g;
        return nullptr;
    }
    void ExpectNewestSnapshotIsTheWorkspace()
    {
        const Content file = FileContent(NewestSnapshot()), now = WorkspaceContent();
        EXPECT_EQ(file.size(), now.size());
        EXPECT_TRUE(file == now) << "newest snapshot " << NewestSnapshot().toStdString();
    }

    QuietProgramViewHost viewHost;
    QuietModelHost modelHost;
    ProgramFileHost fileHost;
    ProgramPanelHost panelHost;
    std::unique_ptr<Kivo3D> window;
    QWidget *view = nullptr;
    qzViewport *vp = nullptr;
    QList<int> kinds;
};

} // namespace

TEST_F(JobScenario, MoveDragsGroupsAndBlocks)
{
    C_GROUP *red = GroupOfColour(220), *green = GroupOfColour(40);
    ASSERT_TRUE(red && green);
    C_GROUP *blue = nullptr, *yellow = GroupOfColour(235);
    for (C_GROUP *g : gc_groupList)
        if (g->m_groupID >= 0 && g->CubeCount() > 0 && g->Cubes()[0].m_b == 230)
            blue = g;
    ASSERT_TRUE(blue && yellow);
    green = nullptr;
    for (C_GROUP *g : gc_groupList)
        if (g->m_groupID >= 0 && g->CubeCount() > 0 && g->Cubes()[0].m_g == 190)
            green = g;
    ASSERT_NE(green, nullptr);
    const int redX = red->m_xmin, greenX = green->m_xmin;
    const auto blueBlocks = WorkspaceContent()[blue->m_groupName];

    // 1. The red box dragged five cells along x on its top.
    const double top = red->m_zmax + 10;
    const double cx = (red->m_xmin + red->m_xmax) / 2.0, cy = (red->m_ymin + red->m_ymax) / 2.0;
    Drag(At(cx, cy, top), At(cx + 100, cy, top));
    EXPECT_EQ(red->m_xmin, redX + 100);
    EXPECT_EQ(kinds, QList<int>{21});
    ExpectNewestSnapshotIsTheWorkspace();
    EXPECT_EQ(WorkspaceContent()[blue->m_groupName], blueBlocks) << "other groups stay";

    // 2. Ctrl adds the green box; a drag of either moves both, one snapshot.
    kinds.clear();
    const double gtop = green->m_zmax + 10;
    const double gx = (green->m_xmin + green->m_xmax) / 2.0, gy = (green->m_ymin + green->m_ymax) / 2.0;
    Press(At(gx, gy, gtop), Qt::LeftButton, Qt::ControlModifier);
    Release(At(gx, gy, gtop), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(g_pData->m_selectedGroupIDList, (QList<int>{red->m_groupID, green->m_groupID}));
    Drag(At(gx, gy, gtop), At(gx, gy - 60, gtop));
    EXPECT_EQ(green->m_ymin, -600 - 60);
    EXPECT_EQ(red->m_ymin, -600 - 60);
    EXPECT_EQ(green->m_xmin, greenX);
    EXPECT_EQ(kinds, QList<int>{21});
    ExpectNewestSnapshotIsTheWorkspace();

    // 3. Vertical: a right press turns the plane; down into the floor the box stops on it and
    // right presses wait for the release.
    kinds.clear();
    const double ytop = yellow->m_zmax + 10;
    const double yx = (yellow->m_xmin + yellow->m_xmax) / 2.0, yy = (yellow->m_ymin + yellow->m_ymax) / 2.0;
    const QPoint start = At(yx, yy, ytop);
    Press(start);
    Move(start + QPoint(1, 0));
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, start + QPoint(1, 0));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, start + QPoint(1, 0));
    EXPECT_EQ(g_pCtrl->m_dragHoriz, 0);
    Move(start + QPoint(1, 300));
    EXPECT_EQ(yellow->m_zmin + yellow->m_moveOffsetZ, 10);
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, start + QPoint(1, 300));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, start + QPoint(1, 300));
    EXPECT_EQ(g_pCtrl->m_dragHoriz, 0) << "ignored while the box digs";
    Release(start + QPoint(1, 300));
    EXPECT_EQ(yellow->m_zmin, 10);

    // 4. A right press between drags moves nothing; a press on empty space deselects and
    // pans without a snapshot.
    kinds.clear();
    const Content before = WorkspaceContent();
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, QPoint(5, 300));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, QPoint(5, 300));
    Drag(At(900, 900, 0), At(880, 900, 0));
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
    EXPECT_TRUE(kinds.isEmpty());
    EXPECT_TRUE(WorkspaceContent() == before);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_TRUE(modelHost.messages.isEmpty()) << modelHost.messages.join('\n').toStdString();
}

// A drag whose release the view never got (a dialog opened under the held button took it)
// ends at the view's next event that shows the button up, as that release would have ended it
// at the last point the view saw: once, with its one snapshot, and nothing follows the pointer
// afterwards.
TEST_F(JobScenario, ADragWhoseReleaseWentElsewhereEndsAtTheNextEvent)
{
    auto ungrouped = [] { return g_pData->GetUngroup()->CubeCount(); };
    // 1. A box of 4 x 3 cells; the next move comes without the button.
    Choose(1, 4);
    const QPoint a = At(-200, 400, 10), b = At(-140, 440, 10);
    Move(a, Qt::NoButton);
    Press(a);
    Move((a + b) / 2);
    Move(b);
    Move(At(0, -400, 10), Qt::NoButton);
    EXPECT_EQ(ungrouped(), 12);
    EXPECT_EQ(kinds, QList<int>{10});
    Move(At(100, -300, 10), Qt::NoButton);
    EXPECT_EQ(ungrouped(), 12) << "nothing follows the pointer";
    EXPECT_EQ(kinds, QList<int>{10});
    ExpectNewestSnapshotIsTheWorkspace();

    // 2. A box of 3 x 1 cells; the next press comes with no move before it and starts a box
    // of its own.
    kinds.clear();
    Choose(1, 8);
    const QPoint c = At(0, 200, 10), d = At(40, 200, 10);
    Move(c, Qt::NoButton);
    Press(c);
    Move(d);
    Press(d);
    EXPECT_EQ(ungrouped(), 15);
    EXPECT_EQ(kinds, QList<int>{10});
    Release(d);
    EXPECT_EQ(ungrouped(), 16) << "the new press makes a box of its one cell";
    EXPECT_EQ(kinds, (QList<int>{10, 10}));
    ExpectNewestSnapshotIsTheWorkspace();

    // 3. The red box moved five cells along x on its top.
    kinds.clear();
    g_pCtrl->CancelJobAndResetTools();
    C_GROUP *red = GroupOfColour(220);
    ASSERT_NE(red, nullptr);
    const int redX = red->m_xmin;
    const double top = red->m_zmax + 10;
    const double cx = (red->m_xmin + red->m_xmax) / 2.0, cy = (red->m_ymin + red->m_ymax) / 2.0;
    Press(At(cx, cy, top));
    Move(At(cx + 50, cy, top));
    Move(At(cx + 100, cy, top));
    Move(At(cx + 300, cy + 200, top), Qt::NoButton);
    EXPECT_EQ(red->m_xmin, redX + 100);
    EXPECT_EQ(kinds, QList<int>{21});
    ExpectNewestSnapshotIsTheWorkspace();

    // 4. The view jobs: a left press on nothing pans, a right press turns the camera; both
    // end, and the camera stays where the drag left it.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "pan" : "turn");
        const QPoint from = At(900, 900, 0);
        Move(from, Qt::NoButton);
        Press(from, button);
        Move(from + QPoint(40, 10), button);
        Move(from + QPoint(80, 20), button);
        double azimuth = 0, inclination = 0, roll = 0;
        vp->GetOrbit(&azimuth, &inclination, &roll);
        const double panX = vp->m_panX, panY = vp->m_panY;
        Move(from + QPoint(200, -100), Qt::NoButton);
        EXPECT_EQ(g_pCtrl->m_currentJob, 0);
        EXPECT_FALSE(g_pCtrl->m_leftButtonDown || g_pCtrl->m_rightButtonDown);
        Move(from + QPoint(300, -200), Qt::NoButton);
        double azimuthAfter = 0, inclinationAfter = 0;
        vp->GetOrbit(&azimuthAfter, &inclinationAfter, &roll);
        EXPECT_EQ(azimuthAfter, azimuth);
        EXPECT_EQ(inclinationAfter, inclination);
        EXPECT_EQ(vp->m_panX, panX);
        EXPECT_EQ(vp->m_panY, panY);
    }
    EXPECT_TRUE(modelHost.messages.isEmpty()) << modelHost.messages.join('\n').toStdString();
}

TEST_F(JobScenario, CreateBoxesLinesPenASphereAndText)
{
    const int groupsAtStart = gc_groupList.size();
    auto colourOf = [](int colourIndex) { return g_modelColorTable[colourIndex]; };
    auto ungrouped = [] { return g_pData->GetUngroup()->CubeCount(); };
    auto hoverAt = [this](QPoint p) { Move(p, Qt::NoButton); };

    // 1. A 3 x 2-cell drag fills 4 x 3 x 1 in magenta, at cells away from the boxes.
    Choose(1, 4); // magenta
    const QPoint a = At(-200, 400, 10), b = At(-140, 440, 10);
    hoverAt(a);
    Drag(a, b);
    EXPECT_EQ(ungrouped(), 12);
    EXPECT_EQ(kinds, QList<int>{10});
    ExpectNewestSnapshotIsTheWorkspace();
    // 2. A second box in cyan keeps both colours.
    kinds.clear();
    Choose(1, 8); // cyan
    hoverAt(At(0, 200, 10));
    Drag(At(0, 200, 10), At(40, 200, 10));
    EXPECT_EQ(ungrouped(), 15);
    EXPECT_EQ(kinds, QList<int>{10});

    // 3. A line gives one LINE_ group; on one cell none.
    kinds.clear();
    Choose(8, 1); // orange
    hoverAt(At(-100, -200, 10));
    Drag(At(-100, -200, 10), At(0, -200, 10));
    EXPECT_EQ(gc_groupList.size(), groupsAtStart + 1);
    EXPECT_TRUE(gc_groupList.last()->m_groupName.startsWith("LINE_"));
    hoverAt(At(-100, -100, 10));
    Drag(At(-100, -100, 10), At(-100, -100, 10));
    EXPECT_EQ(gc_groupList.size(), groupsAtStart + 1);
    EXPECT_EQ(kinds, QList<int>{13}) << "the line on one cell changes nothing: no snapshot";
    ExpectNewestSnapshotIsTheWorkspace();

    // 4. A fast pen jump fills the gap.
    kinds.clear();
    Choose(9, 5); // green
    const int before = ungrouped();
    hoverAt(At(200, -200, 10));
    Press(At(200, -200, 10));
    Move(At(280, -200, 10));
    Release(At(280, -200, 10));
    EXPECT_EQ(ungrouped(), before + 5);
    EXPECT_EQ(kinds, QList<int>{12});

    // 5. A sphere sized in its dialog follows the pointer and drops on the hover cell.
    kinds.clear();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ModelTypeDialog *>(w); d && d->isVisible()) {
                d->SetSizes(5, 5, 5, 5);
                QTest::keyClick(d, Qt::Key_Return);
            }
    });
    answer.start(50);
    Choose(3, 6); // blue
    answer.stop();
    ASSERT_NE(g_pView->m_pCursorGroup, nullptr);
    C_GROUP *sphere = g_pView->m_pCursorGroup;
    WaitFor([&] { return sphere->m_renderStippedFace == 1; }, 5000);
    hoverAt(At(0, -600, 10));
    Drag(At(0, -600, 10), At(0, -600, 10));
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(sphere->m_zmin, 10);
    EXPECT_EQ(sphere->Cubes()[0].m_b, colourOf(6)[2]);
    EXPECT_EQ(kinds, QList<int>{11});
    ExpectNewestSnapshotIsTheWorkspace();

    // The picture, each model's colour at its projected centre.
    window->Update_view();
    const QString path = ArtifactFolder() + QStringLiteral("/create_scenario.png");
    EXPECT_TRUE(CaptureProgramView(path));
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    const struct {
        double x, y, z;
        int r, g, b;
    } expect[] = {
        {-170, 420, 20, colourOf(4)[0], colourOf(4)[1], colourOf(4)[2]},
        {20, 200, 20, colourOf(8)[0], colourOf(8)[1], colourOf(8)[2]},
        {(sphere->m_xmin + sphere->m_xmax) / 2.0, (sphere->m_ymin + sphere->m_ymax) / 2.0,
         sphere->m_zmax + 10.0, colourOf(6)[0], colourOf(6)[1], colourOf(6)[2]},
    };
    for (const auto &e : expect) {
        const QPoint p = At(e.x, e.y, e.z);
        const ColouredBox colour{0, 0, 1, 1, 1, e.r, e.g, e.b};
        EXPECT_GT(CountHueAround(shot, p.x(), shot.height() - 1 - (vp->m_height - p.y()), 3, colour), 10)
            << e.r << "," << e.g << "," << e.b;
    }

    // 6. Text: "I" typed in the count panel and accepted follows the pointer, flat on the
    // floor (the sliders, which the sphere left away from 0, do not choose its plane as they
    // start over); the X axis picture stands it up at x = 0 and Z lays it down again; a right
    // click turns it; a click drops it.
    kinds.clear();
    auto textGroups = [] {
        QList<C_GROUP *> found;
        for (C_GROUP *g : gc_groupList)
            if (g->m_groupName.startsWith(QStringLiteral("TEXT_")))
                found << g;
        return found;
    };
    auto cubes = [](const C_GROUP *g) {
        return std::vector<STCUBE>(g->Cubes(), g->Cubes() + g->CubeCount());
    };
    Choose(10, 2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 3);
    EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 10);
    EXPECT_EQ(g_pView->m_pCursorGroup, nullptr) << "nothing follows before the accept";
    EXPECT_EQ(g_modelingJob1->PanelType(), 0);
    g_modelingJob1->blocksOrText->setText(QStringLiteral("I"));
    QTest::mouseClick(g_modelingJob1, Qt::LeftButton, Qt::NoModifier,
                      g_modelingJob1->wCheck->geometry().center());
    ASSERT_EQ(textGroups().size(), 1);
    C_GROUP *text = g_pView->m_pCursorGroup;
    ASSERT_EQ(text, textGroups()[0]);
    for (const STCUBE &c : cubes(text))
        EXPECT_EQ(c.m_xlatZ32, 10) << "one block high";
    QTest::mousePress(g_modelingJob, Qt::LeftButton, Qt::NoModifier,
                      g_modelingJob->wImageX->geometry().center());
    ASSERT_EQ(textGroups().size(), 1) << "rebuilt, not added";
    text = g_pView->m_pCursorGroup;
    ASSERT_NE(text, nullptr);
    for (const STCUBE &c : cubes(text))
        EXPECT_EQ(c.m_xlatX32, 0) << "upright in the YZ plane";
    EXPECT_GT(text->m_zmax, text->m_zmin);
    QTest::mousePress(g_modelingJob, Qt::LeftButton, Qt::NoModifier,
                      g_modelingJob->wImageZ->geometry().center());
    text = g_pView->m_pCursorGroup;
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(WaitFor([&] { return text->m_renderStippedFace == 1; }, 5000));
    text->UpdateBounds();
    const int wide = text->m_xmax - text->m_xmin, deep = text->m_ymax - text->m_ymin;
    ASSERT_NE(wide, deep);
    const QPoint drop = At(400, -400, 10);
    hoverAt(drop);
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, drop);
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, drop);
    text->UpdateBounds();
    EXPECT_EQ(text->m_xmax - text->m_xmin, deep) << "turned by 90 degrees";
    EXPECT_EQ(text->m_ymax - text->m_ymin, wide);
    hoverAt(drop);
    Press(drop);
    Release(drop);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(g_pView->m_pCursorGroup, nullptr);
    EXPECT_EQ(textGroups(), QList<C_GROUP *>{text});
    EXPECT_EQ(text->m_zmin, 10);
    EXPECT_EQ(text->Cubes()[0].m_r, colourOf(2)[0]);
    EXPECT_EQ(g_modelingJob->PanelType(), 2) << "the panels show sizes again";
    EXPECT_EQ(kinds, QList<int>{11});
    ExpectNewestSnapshotIsTheWorkspace();
}

// A torus 21 x 21 with a ring of 11 cannot be accepted in its dialog; 10 builds.
TEST_F(JobScenario, TorusDialogRefusesATooThickRing)
{
    int tries = 0;
    bool refused = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<ModelTypeDialog *>(w);
            if (!d || !d->isVisible())
                continue;
            if (tries++ == 0) {
                d->SetSizes(21, 21, 7, 11);
                QTest::keyClick(d, Qt::Key_Return);
                refused = d->isVisible();
            } else {
                d->SetSizes(21, 21, 7, 10);
                QTest::keyClick(d, Qt::Key_Return);
            }
        }
    });
    answer.start(50);
    const int32_t model = 7;
    g_pCtrl->CreatePrimitiveByType(&model);
    answer.stop();
    EXPECT_TRUE(refused) << "H 11 is more than half of 21";
    ASSERT_NE(g_pView->m_pCursorGroup, nullptr);
    EXPECT_TRUE(g_pView->m_pCursorGroup->m_groupName.startsWith("TORUS_"));
    EXPECT_EQ(g_pCtrl->m_currentJob, 3);
}

// The placement jobs with the state their entry points set: a copy dropped at the hover cell,
// the eyedropper while a model is placed, library groups on the grid, and the snapshot
// frame's shutter completing a save.
TEST_F(JobScenario, PlacementJobs)
{
    C_GROUP *red = GroupOfColour(220), *yellow = GroupOfColour(235);
    ASSERT_TRUE(red && yellow);
    // 1. The copy of the red box, as the Copy job's commit leaves it.
    g_editHost->JobState()->m_selectMode = 1;
    g_pData->m_selectedGroupIDList = {red->m_groupID};
    g_pData->CopySelectionToNewGroup(red);
    C_GROUP *copy = g_editHost->JobState()->m_jobGroup;
    ASSERT_NE(copy, nullptr);
    if (!g_pView->m_pCursorGroup) {
        g_pView->m_pCursorGroup = copy;
        copy->m_hidden = 1;
    }
    g_pCtrl->SetCurrentJob(24);
    g_pCtrl->m_currentDefaultModel = 11;
    const QPoint drop = At(0, 200, 10);
    Move(drop, Qt::NoButton);
    Press(drop);
    Release(drop);
    EXPECT_EQ(copy->m_xmin, 0);
    EXPECT_EQ(copy->m_ymin, 200);
    EXPECT_EQ(copy->m_zmin, 10) << "on the floor";
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(kinds, QList<int>{57});
    ExpectNewestSnapshotIsTheWorkspace();

    // 2. The eyedropper while a cube is placed: the cube takes the yellow at the press, the
    // release ends the eyedropper back in the create job.
    kinds.clear();
    g_pCtrl->BuildCube(2, 2, 2, STBRUSH());
    g_pCtrl->m_currentDefaultModel = 2;
    C_GROUP *cube = g_pView->m_pCursorGroup;
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(g_pPaletteDlg, nullptr);
    g_pPaletteDlg->SetEyedropper(true);
    EXPECT_EQ(g_pCtrl->m_currentJob, 25);
    const QPoint onYellow = At((yellow->m_xmin + yellow->m_xmax) / 2.0,
                               (yellow->m_ymin + yellow->m_ymax) / 2.0, yellow->m_zmax + 10);
    Press(onYellow);
    EXPECT_EQ(cube->Cubes()[0].m_r, 235);
    Release(onYellow);
    EXPECT_EQ(g_pCtrl->m_currentJob, 3);
    EXPECT_EQ(g_spoidOn, 0);
    EXPECT_EQ(g_currentColor[0], 235);
    g_pCtrl->CancelPendingCreation();
    EXPECT_TRUE(kinds.isEmpty());

    // 3. Two library groups, as the loader prepares them, dragged onto the floor.
    C_GROUP *a = BuildCube(g_pData, 1, 1, 1, STBRUSH()).m_group,
            *b = BuildCube(g_pData, 2, 1, 1, STBRUSH()).m_group;
    ASSERT_TRUE(a && b);
    g_pData->RebuildGroup(a);
    g_pData->RebuildGroup(b);
    a->m_hidden = b->m_hidden = 1;
    g_pView->m_pCursorGroup = a;
    g_pView->m_pCursorGroupList = {a, b};
    STCURSOROFFSET ob;
    ob.x = 40;
    g_pView->m_cursorGroupOffsets = {STCURSOROFFSET(), ob};
    g_pData->m_selectedGroupIDList = {a->m_groupID, b->m_groupID};
    g_pCtrl->m_currentDefaultModel = 12;
    g_pCtrl->SetCurrentJob(29);
    Drag(At(-100, 100, 0), At(-100, 100, 0));
    EXPECT_EQ(a->m_xmin, -100);
    EXPECT_EQ(a->m_ymin, 100);
    EXPECT_EQ(b->m_xmin, -60);
    EXPECT_EQ(a->m_zmin, 10);
    EXPECT_EQ(kinds, QList<int>{11});
    g_pCtrl->CancelPendingCreation();
    EXPECT_TRUE(gc_groupList.contains(a) && gc_groupList.contains(b)) << "placed groups survive the cancel";
    ExpectNewestSnapshotIsTheWorkspace();

    // 4. A save by the thumbnail route arms the snapshot frame; its shutter writes the file.
    const QString target = TestEnv::MakeDir(QStringLiteral("shutter")) + QStringLiteral("/saved.vxw");
    // (Nothing selected: the thumbnail route writes the selected group alone when one is.)
    g_pData->SelectGroup(-1, false);
    g_pCtrl->m_selectedGroupID = -1;
    ASSERT_EQ(SaveWorkspaceFile(g_pData, target, 0), SaveResult::Pending);
    EXPECT_EQ(g_pView->m_captureState, 1);
    EXPECT_EQ(g_pCtrl->m_currentJob, 20);
    int32_t frame[4];
    g_pView->CaptureFrameSquare(frame);
    QPoint shutter(-1, -1);
    for (int y = 0; y < vp->m_height && shutter.x() < 0; ++y)
        for (int x = 0; x < vp->m_width && shutter.x() < 0; ++x)
            if (ShutterButtonHit(frame, x, vp->m_height - y))
                shutter = QPoint(x + 2, y + 2);
    ASSERT_GE(shutter.x(), 0);
    EXPECT_FALSE(QFile::exists(target));
    // The frame shows on the next frames; the user clicks its shutter.
    ASSERT_TRUE(WaitFor([] { return g_pView->m_captureFrame[3] > g_pView->m_captureFrame[2]; }, 5000));
    Press(shutter);
    Release(shutter);
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(target); }, 10000))
        << modelHost.logs.join('\n').toStdString();
    EXPECT_TRUE(FileContent(target) == WorkspaceContent());
}
