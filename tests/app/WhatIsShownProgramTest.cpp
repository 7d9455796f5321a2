// What the program shows is true, checked in the whole program on the four-box workspace with
// real mouse and key events: the side panel follows the model through placement, undo, redo,
// New and the selection; the snapshot frame's shutter takes a press where it is drawn; every
// file dialog lists the files its filter names; hint bubbles go with their item, the pointer
// and under a dialog; disabled menu entries are drawn tinted; a click on the mini view turns
// the camera to that face; an OK-only message box closes on Enter and Space. Read from the X
// screen itself: while a frame waits for a dialog the view shows what it drew, not a bubble
// that was over it, and a press that opens a dialog leaves no bubble.

#include "ProgramWindow.h"
#include "ShellTestSupport.h"

#include "app/FileDialogs.h"
#include "app/ProgramPanelHost.h"
#include "controller/C_CTRL.h"
#include "controller/PlacementMath.h"
#include "dialogs/LegoModeDialog.h"
#include "dialogs/ModelTypeDialog.h"
#include "dialogs/MyLineEdit.h"
#include "dialogs/PixmapFontDlg.h"
#include "dialogs/SpeechBubble.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "glview/FramePicture.h"
#include "glview/idGL.h"
#include "hints/Help.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/VxwFile.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzResource.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

class WhatIsShown : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // A fixed camera, so the cells project where the test expects them.
        qzViewport *vp = g_pView->m_vp3D;
        vp->m_distance = 2600;
        vp->m_panX = vp->m_panY = 0;
        vp->SetOrbit(30, 50, 0);
        vp->SetTarget(0, 0, 0);
        Frames(3);
    }

    static int GroupIdOf(const ColouredBox &box)
    {
        for (C_GROUP *g : gc_groupList)
            if (g->m_groupID >= 0 && g->CubeCount() > 0 && g->Cubes()[0].m_r == box.r &&
                g->Cubes()[0].m_g == box.g && g->Cubes()[0].m_b == box.b)
                return g->m_groupID;
        return -2;
    }

    // The middle of a sub-entry of a menu item in widget pixels.
    QPoint EntryAt(const STMENUSUBITEM *e) const
    {
        return QPoint(int((e->quad[0] + e->quad[4]) / 2), H() - int((e->quad[1] + e->quad[3]) / 2));
    }

    // Clicks a creation-menu entry (type - 1) and a colour of the colour menu that opens.
    void ChooseModel(int type, int colourIndex)
    {
        const STMENUITEM *solid = FindMenuItem(MENU_MODEL_SOLID);
        ASSERT_TRUE(solid && type - 1 < solid->subItems.size());
        Click(EntryAt(solid->subItems[type - 1]));
        const STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR);
        ASSERT_TRUE(colour && colour->visible && colourIndex < colour->subItems.size());
        Click(EntryAt(colour->subItems[colourIndex]));
    }

    // What the side panel shows: the X, Y, Z edits, the size text and the block count.
    struct Panel {
        QString x, y, z, size, count;
    };
    static Panel Shown()
    {
        return {g_modelingJob->editX->text(), g_modelingJob->editY->text(), g_modelingJob->editZ->text(),
                g_modelingJob->editRes->text(), g_modelingJob1->blocksOrText->text()};
    }
    // What it must show in the Move job: the selected group's place, size and count; without
    // a selection the ungrouped blocks' size and count and the sliders at 0.
    static Panel Expected()
    {
        const int r = g_blockRes, h = g_halfBlockRes;
        const int id = g_pCtrl->m_selectedGroupID;
        const C_GROUP *g = id >= 0 ? g_pData->FindGroupById(id) : nullptr;
        const C_GROUP *shown = g ? g : g_pData->GetUngroup();
        const auto mm = [h](int n) { return QString::number(h * n / 10.0, 'g'); };
        Panel p;
        // Without blocks there is no size, whatever box the group keeps.
        p.size = shown->CubeCount() == 0
                     ? QStringLiteral("0 x 0 x 0")
                     : mm(shown->m_sizeX) + " x " + mm(shown->m_sizeY) + " x " + mm(shown->m_sizeZ);
        p.count = QString::number(shown->CubeCount());
        p.x = QString::number(g ? g->m_xmin / r : 0);
        p.y = QString::number(g ? g->m_ymin / r : 0);
        p.z = QString::number(g ? (g->m_zmin - h) / r : 0);
        return p;
    }
    // withPlace: the X, Y, Z numbers too (the Move job's; the other tools give the sliders
    // their own ranges).
    void ExpectPanelShowsTheModel(const char *when, bool withPlace = true)
    {
        Frames(2);
        const Panel shown = Shown(), want = Expected();
        EXPECT_EQ(shown.size.toStdString(), want.size.toStdString()) << when;
        EXPECT_EQ(shown.count.toStdString(), want.count.toStdString()) << when;
        if (!withPlace)
            return;
        EXPECT_EQ(shown.x.toStdString(), want.x.toStdString()) << when;
        EXPECT_EQ(shown.y.toStdString(), want.y.toStdString()) << when;
        EXPECT_EQ(shown.z.toStdString(), want.z.toStdString()) << when;
    }
    // The panel shows the group that has the corner marks (the one the Delete key removes),
    // or nothing selected when no group has them.
    void ExpectPanelAndSelectionAgree(const char *when)
    {
        ExpectPanelShowsTheModel(when, g_pCtrl->m_currentJob == 0);
        const int id = g_pCtrl->m_selectedGroupID;
        EXPECT_EQ(g_pData->m_selectedGroupIDList, id >= 0 ? QList<int>{id} : QList<int>{}) << when;
    }
    // Where the middle of a box's top shows, dx world units aside along x.
    QPoint TopOf(const ColouredBox &box, double dx = 0) const
    {
        double c[3];
        BoxCentre(box, c);
        return Screen(c[0] + dx, c[1], box.nz * 20);
    }
    // A click on the box's top selects its group, and the panel shows it.
    void Pick(const ColouredBox &box, const char *when)
    {
        Click(TopOf(box));
        ASSERT_EQ(g_pCtrl->m_selectedGroupID, GroupIdOf(box));
        ExpectPanelShowsTheModel(when);
    }

    // Runs a command word; the answerer takes what it opens.
    void Run(const QString &word, Answerer &answers)
    {
        g_commandQueue << word;
        ASSERT_TRUE(WaitFor(
            [&] {
                Frames(1);
                return !g_commandQueue.contains(word) && answers.Done();
            },
            20000));
        Frames(2);
    }

    bool BubbleShown() const { return g_hintBubble && g_hintBubble->isVisible(); }

    // LEGO mode through its button, the Original brick pressed in the kind dialog.
    void EnterLegoMode()
    {
        QPoint original(-1, -1);
        for (int y = 0; y < 92 && original.x() < 0; ++y)
            for (int x = 0; x < 303 && original.x() < 0; ++x)
                if (LegoKindAt(x, y) == 0)
                    original = QPoint(x, y);
        Answerer kind({[original](QWidget *w) {
            if (w->objectName() != QLatin1String("LegoModeDialog") || !w->isVisible())
                return false;
            QTimer::singleShot(0, w, [w, original] { QTest::mouseClick(w, Qt::LeftButton, {}, original); });
            return true;
        }});
        Click(At(MENU_LEGO));
        ASSERT_TRUE(WaitFor(
            [&] {
                Frames(1);
                return g_legoMode == 1 && kind.Done();
            },
            20000));
        Frames(2);
    }
};

// The names the list of an open file dialog shows (its folder loads in the background).
QStringList ListedNames(QFileDialog *dialog)
{
    QListView *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QStringList names;
    if (!list || !list->model())
        return names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names << list->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

// Waits for the file dialog, reads what its list shows until done() accepts it (or 3 s have
// passed) and cancels the dialog.
class ListReader {
public:
    explicit ListReader(std::function<bool(const QStringList &)> done) : m_done(std::move(done))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(20);
    }
    std::string Listed() const { return listed.join(", ").toStdString(); }
    QStringList listed;
    bool seen = false;

private:
    void Tick()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (!seen) {
            seen = true;
            m_clock.start();
        }
        listed = ListedNames(dialog);
        if (m_done(listed) || m_clock.elapsed() > 3000) {
            m_timer.stop();
            dialog->reject();
        }
    }
    std::function<bool(const QStringList &)> m_done;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace

TEST_F(WhatIsShown, SidePanelFollowsSelectionPlacementUndoRedoAndNew)
{
    // A click on the green box selects it: its place, size and count.
    const ColouredBox green = FourColouredBoxes()[1];
    ASSERT_NO_FATAL_FAILURE(Pick(green, "green box picked"));
    EXPECT_EQ(Shown().size.toStdString(), "8 x 8 x 6");

    // A 21 x 21 x 21 cone, sized in its dialog, dropped on the floor: the panel shows the cone.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ModelTypeDialog *>(w); d && d->isVisible())
                QTest::keyClick(d, Qt::Key_Return);
    });
    answer.start(50);
    ChooseModel(6, 6);
    answer.stop();
    ASSERT_NE(g_pView->m_pCursorGroup, nullptr);
    C_GROUP *cone = g_pView->m_pCursorGroup;
    ASSERT_TRUE(WaitFor([&] { return cone->m_renderStippedFace == 1; }, 5000));
    const QPoint floor = Screen(0, 0, 10);
    Move(floor);
    Click(floor);
    ASSERT_EQ(g_pCtrl->m_selectedGroupID, cone->m_groupID);
    ExpectPanelShowsTheModel("cone placed");
    EXPECT_EQ(Shown().size.toStdString(), "21 x 21 x 21");
    EXPECT_EQ(Shown().count.toStdString(), std::to_string(cone->CubeCount()));

    {
        Answerer none;
        Run(QStringLiteral("Undo"), none);
        ExpectPanelShowsTheModel("after Undo");
        Run(QStringLiteral("Redo"), none);
        ExpectPanelShowsTheModel("after Redo");
    }

    // The blue box picked, then New without saving: an empty workspace, the sliders at 0.
    ASSERT_NO_FATAL_FAILURE(Pick(FourColouredBoxes()[2], "blue box picked"));
    Answerer notSave({}, {2});
    Run(QStringLiteral("New"), notSave);

    ASSERT_FALSE(g_pData->HasAnyCubes()) << notSave.boxes.join(" / ").toStdString();
    ExpectPanelShowsTheModel("after New");
    EXPECT_EQ(Shown().x.toStdString(), "0");
    EXPECT_EQ(Shown().count.toStdString(), "0");

    // The empty workspace has no size, in the block tool (whose ungrouped group keeps the box
    // of one block) and in LEGO mode (whose heights count from a brick's base).
    ChooseModel(1, 0);
    ASSERT_EQ(g_pCtrl->m_currentDefaultModel, 1);
    Frames(2);
    EXPECT_EQ(Shown().size.toStdString(), "0 x 0 x 0") << "block tool";
    EXPECT_EQ(Shown().count.toStdString(), "0") << "block tool";
    Click(At(MENU_ESC));
    EnterLegoMode();
    ASSERT_EQ(g_legoMode, 1);
    ASSERT_FALSE(g_pData->HasAnyCubes());
    EXPECT_EQ(Shown().size.toStdString(), "0 x 0 x 0") << "LEGO mode";
    EXPECT_EQ(Shown().count.toStdString(), "0") << "LEGO mode";
}

// A click on the floor after a drag deselects, and the panel shows nothing selected (the
// sliders at 0 beside the ungrouped blocks' size and count) however the drag ended: released
// in the view, or in the Open dialog that Ctrl+O brought up while the button was held (the
// view ends that drag at its next event). The click's button is held over frames, as a hand
// holds it: meanwhile the pan job has the press.
TEST_F(WhatIsShown, AClickOnTheFloorAfterADragShowsNothingSelected)
{
    const ColouredBox green = FourColouredBoxes()[1];
    const int id = GroupIdOf(green);
    auto ctrlKey = [this](Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(m_view, &e);
    };
    for (const bool inTheDialog : {false, true}) {
        SCOPED_TRACE(inTheDialog ? "released in the Open dialog" : "released in the view");
        ColouredBox box = green;
        box.x0 = g_pData->FindGroupById(id)->m_xmin / g_blockRes;
        ASSERT_NO_FATAL_FAILURE(Pick(box, "picked"));
        const int before = g_pData->FindGroupById(id)->m_xmin;
        const QPoint from = TopOf(box), to = TopOf(box, -3 * g_blockRes);
        Press(from);
        Move((from + to) / 2, Qt::LeftButton);
        Move(to, Qt::LeftButton);
        Frames(2);
        if (inTheDialog) {
            Answerer escape({AnswerFileDialog(QString())});
            ctrlKey(Qt::Key_Control);
            ctrlKey(Qt::Key_O);
            ASSERT_TRUE(WaitFor(
                [&] {
                    Frames(1);
                    return !g_commandQueue.contains(QStringLiteral("OpenVXW")) && escape.Done();
                },
                20000));
        } else {
            Release(to);
        }
        const QPoint floor = Screen(0, 600, 10);
        Move(floor);
        EXPECT_LT(g_pData->FindGroupById(id)->m_xmin, before) << "the drag landed";
        Press(floor);
        Frames(2);
        Release(floor);
        ASSERT_EQ(g_pCtrl->m_selectedGroupID, -1);
        ExpectPanelShowsTheModel("floor clicked");
    }
}

// Undo and Redo in a tool: the panel shows what is selected. Undo selects the tool's group
// again and the panel shows it; Redo selects nothing and the panel shows nothing selected.
// Mirror and Rot90 keep the group's box and block count, so only the group's identity tells
// the panel that the reload made the group anew, and the program users run often makes it
// where the old one lay in memory.
TEST_F(WhatIsShown, UndoAndRedoInAToolKeepThePanelOnTheSelection)
{
    if (RanAgainWithFreedMemoryReused())
        return;
    const ColouredBox green = FourColouredBoxes()[1];
    const struct {
        const char *tool;
        int32_t button;
        int job;
        const char *control; // pressed on the side panel; none: the group dragged
    } rows[] = {
        {"Mirror", MENU_FLIP, 8, "wImageY"},
        {"Rot90", MENU_ROTATE, 6, "RotateCW_Z"},
        {"Move", MENU_MOVE, 0, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tool);
        Click(At(MENU_ESC));
        ASSERT_NO_FATAL_FAILURE(Pick(green, "picked"));
        const int id = g_pCtrl->m_selectedGroupID;
        if (row.job != 0)
            Click(At(row.button));
        ASSERT_EQ(g_pCtrl->m_currentJob, row.job);
        const int step = g_pData->m_undoPtr;
        if (row.control) {
            const QWidget *control = g_modelingJob->findChild<QWidget *>(QLatin1String(row.control));
            ASSERT_NE(control, nullptr);
            QTest::mouseClick(g_modelingJob, Qt::LeftButton, {}, control->geometry().center());
        } else {
            Drag(TopOf(green), TopOf(green, 3 * g_blockRes), Qt::LeftButton, [] {});
        }
        ASSERT_EQ(g_pData->m_undoPtr, step + 1) << "one edit";
        ExpectPanelAndSelectionAgree("edited");

        Answerer none;
        Run(QStringLiteral("Undo"), none);
        EXPECT_EQ(g_pCtrl->m_selectedGroupID, id) << "Undo selects the group again";
        ExpectPanelAndSelectionAgree("after Undo");
        Run(QStringLiteral("Redo"), none);
        ExpectPanelAndSelectionAgree("after Redo");
    }
}

TEST_F(WhatIsShown, ALineDrawnAfterAPickShowsItsOwnPlace)
{
    const ColouredBox green = FourColouredBoxes()[1];
    ASSERT_NO_FATAL_FAILURE(Pick(green, "green box picked"));

    // The line tool and a colour, then a line dragged on the free floor between the boxes:
    // its release selects it and the tool stays for the next line.
    ChooseModel(8, 8);
    ASSERT_EQ(g_pCtrl->m_currentJob, 3);
    ASSERT_EQ(g_pCtrl->m_currentDefaultModel, 8);
    Drag(Screen(-200, 60, 10), Screen(160, 180, 10), Qt::LeftButton, [] {});
    const int line = g_pCtrl->m_selectedGroupID;
    ASSERT_GE(line, 0);
    ASSERT_NE(line, GroupIdOf(green));
    EXPECT_EQ(g_pCtrl->m_currentJob, 3);
    ASSERT_GT(g_pData->FindGroupById(line)->CubeCount(), 0);
    ExpectPanelShowsTheModel("line drawn");
    EXPECT_NE(Shown().x.toStdString(), std::to_string(green.x0)) << "the line lies elsewhere";
}

// One bar longer than the workspace is wide: 210 blocks on a floor of 200. The side panel
// reaches the controller as in the program, so that a typed value moves it.
class WideGroupShown : public WhatIsShown {
protected:
    std::vector<ColouredBox> Boxes() const override { return {{-95, 10, 210, 2, 2, 220, 40, 40}}; }
    void SetUp() override
    {
        WhatIsShown::SetUp();
        SetPanelHost(&m_panelHost);
    }
    void TearDown() override
    {
        SetPanelHost(nullptr);
        WhatIsShown::TearDown();
    }
    ProgramPanelHost m_panelHost;
};

TEST_F(WideGroupShown, AGroupWiderThanTheWorkspaceShowsItsOwnPlace)
{
    const ColouredBox bar = Boxes()[0];
    ASSERT_LT(g_gridBounds[1] - g_gridBounds[0], bar.nx * g_blockRes) << "the bar is wider than the floor";
    ASSERT_NO_FATAL_FAILURE(Pick(bar, "bar picked"));
    const int id = GroupIdOf(bar);
    EXPECT_EQ(Shown().x.toStdString(), "-95");
    const QSlider *x = g_modelingJob->sliderX;
    EXPECT_EQ(x->value(), -95) << "the knob at the bar's place";
    EXPECT_LT(x->minimum(), x->maximum());

    // A typed place still moves the bar there.
    g_modelingJob->editX->setText(QStringLiteral("-98"));
    QTest::keyClick(g_modelingJob->editX, Qt::Key_Return);
    EXPECT_EQ(g_pData->FindGroupById(id)->m_xmin, -98 * g_blockRes);
    ExpectPanelShowsTheModel("-98 typed");
    EXPECT_EQ(x->value(), -98);

    // Dragged ten blocks further out, the bar shows where it is while it moves.
    const C_GROUP *g = g_pData->FindGroupById(id);
    Drag(TopOf(bar, -3 * g_blockRes), TopOf(bar, -13 * g_blockRes), Qt::LeftButton, [&] {
        const int shown = (g->m_xmin + g->m_moveOffsetX) / g_blockRes;
        EXPECT_LT(shown, g_gridBounds[0] / g_blockRes) << "beyond the floor's edge";
        EXPECT_EQ(Shown().x.toStdString(), std::to_string(shown)) << "while dragged";
    });
    ExpectPanelShowsTheModel("dragged");
}

TEST_F(WhatIsShown, ShutterTakesThePressWhereItIsDrawn)
{
    const QString target = TestEnv::MakeDir(QStringLiteral("shutter")) + QStringLiteral("/saved.vxw");
    ASSERT_EQ(SaveWorkspaceFile(g_pData, target, 0), SaveResult::Pending);
    ASSERT_EQ(g_pCtrl->m_currentJob, 20);
    Frames(3);
    const int32_t *f = g_pView->m_captureFrame;
    ASSERT_GT(f[1], f[0]);
    EXPECT_LT(f[3], H()) << "the frame lies below the tool bar";
    // The button's box in widget pixels, as the frame is drawn.
    const double u = (f[1] - f[0]) / 512.0;
    const int left = int(std::ceil(f[1] - kShutterFromRight[0] * u)),
              right = int(f[1] - kShutterFromRight[1] * u);
    const int top = H() - int(f[2] + kShutterFromBottom[1] * u),
              bottom = H() - int(f[2] + kShutterFromBottom[0] * u);
    const QPoint upper((left + right) / 2, top + (bottom - top) / 4);
    // The button is drawn there: red under the frame's grey.
    const QImage shot = m_view->grabFrameBuffer();
    const QRgb px = shot.pixel(upper);
    EXPECT_GT(qRed(px), qGreen(px) + 20) << "no button drawn at " << upper.x() << "," << upper.y();

    // Just above the button: no picture (the press pans the view).
    Click(QPoint(upper.x(), top - 4));
    Frames(3);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(g_pView->m_captureState, 1);
    // On its upper part: the picture is taken and the file written.
    Click(upper);
    EXPECT_TRUE(WaitFor(
        [&] {
            Frames(1);
            return QFile::exists(target);
        },
        10000));
}

// A save's capture frame left without its shutter gives the save up, and the view is as it
// was before: the floor grid and axes show again, and a later pan draws no frame.
TEST_F(WhatIsShown, ACaptureFrameLeftWithoutItsShutterGivesTheGridBack)
{
    const QString target = TestEnv::MakeDir(QStringLiteral("leftframe")) + QStringLiteral("/saved.vxw");
    // A patch of floor away from the pointer's marks (the hover cell, the pan's fine grid).
    const QRect floor(Screen(0, 600, 0) - QPoint(40, 40), QSize(80, 80));
    auto patch = [&] { return m_view->grabFrameBuffer().copy(floor); };
    const QImage before = patch();
    const struct {
        const char *road;
        std::function<void()> leave;
    } roads[] = {
        {"Esc", [] { g_pCtrl->KeyPress(Qt::Key_Escape); }},
        {"another tool", [this] { ChooseModel(1, 4); }},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        ASSERT_EQ(SaveWorkspaceFile(g_pData, target, 0), SaveResult::Pending);
        Frames(3);
        ASSERT_NE(patch(), before) << "the frame hides the grid and the axes";
        r.leave();
        Frames(2);
        EXPECT_EQ(g_pView->m_captureState, 0);
        EXPECT_EQ(patch(), before) << "the grid stayed hidden";
        g_pCtrl->KeyPress(Qt::Key_Escape);
        const QPoint nothing = Screen(-300, -600, 0);
        Move(nothing);
        Press(nothing);
        ASSERT_EQ(g_pCtrl->m_currentJob, 1);
        Frames(2);
        EXPECT_EQ(patch(), before) << "the pan drew the frame";
        Release(nothing);
        Frames(1);
    }
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(WhatIsShown, EveryFileDialogListsTheFilesItsFilterNames)
{
    // The Open entry of the Open menu lists the workspace files of the program's folder.
    const QString folder = m_window->CurrentFolder();
    for (const char *name : {"second.vxw", "notes.txt", "part.stl"}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(folder + name);
        f.write("x");
    }
    {
        const auto workspaces = [](const QStringList &names) {
            return names.contains("second.vxw") && !names.contains("notes.txt") &&
                   !names.contains("part.stl");
        };
        ListReader reader(workspaces);
        Click(At(MENU_OPEN));
        const STMENUITEM *sub = FindMenuItem(MENU_OPENSUB);
        ASSERT_TRUE(sub && sub->visible && sub->subItems.size() > 1);
        Click(EntryAt(sub->subItems[1]));
        ASSERT_TRUE(WaitFor(
            [&] {
                Frames(1);
                return reader.seen && !QApplication::activeModalWidget();
            },
            20000));
        EXPECT_TRUE(workspaces(reader.listed)) << reader.Listed();
    }

    // Every filter text of the program, through each door, in a folder of every kind.
    const QString all = TestEnv::MakeDir(QStringLiteral("filters"));
    const QStringList names = {"a.vxw", "b.lego", "c.stl", "d.mdl",     "e.png", "f.jpg",
                               "g.bmp", "h.obj",  "i.fbx", "level.dat", "k.txt"};
    for (const QString &name : names) {
        QFile f(all + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The open doors show the first entry's files; the save door the selected entry's.
    const struct {
        const char *filters, *selected;
        QStringList first, chosen;
    } cases[] = {
        {"MOLDARIS Files (*.vxw);", "", {"a.vxw"}, {}},
        {"MOLDARIS Files (*.vxw)", "", {"a.vxw"}, {}},
        {"MOLDARIS Files (*.vxw);;lego Files (*.lego)", "lego Files (*.lego)", {"a.vxw"}, {"b.lego"}},
        {"STL Files (*.stl);", "", {"c.stl"}, {}},
        {"STL files (*.stl);;OBJ files (*.obj);;FBX files (*.fbx)",
         "FBX files (*.fbx)",
         {"c.stl"},
         {"i.fbx"}},
        {"Minecraft (*.dat)", "", {"level.dat"}, {}},
        {"Image Files (*.png *.jpg *.bmp)", "", {"e.png", "f.jpg", "g.bmp"}, {}},
        {"Bmp Images (*.bmp);;Jpeg Images (*.jpg);;Png Images (*.png)", "", {"g.bmp"}, {}},
        {"MOLDARIS model files (*.vxw *.mdl);", "", {"a.vxw", "d.mdl"}, {}},
    };
    QWidget *parent = m_window.get();
    const std::function<void(const char *, const char *)> doors[] = {
        [&](const char *filters, const char *) { filedialogs::AskOpenFile(parent, "Open", all, filters); },
        [&](const char *filters, const char *) { filedialogs::AskOpenFiles(parent, "Open", all, filters); },
        [&](const char *filters, const char *selected) {
            filedialogs::AskSaveFile(parent, "Save", all + "/new", filters, selected);
        },
    };
    for (const auto &c : cases)
        for (int door = 0; door < 3; ++door) {
            SCOPED_TRACE(std::string(c.filters) + ", door " + std::to_string(door));
            QStringList want = door == 2 && *c.selected ? c.chosen : c.first;
            want.sort();
            ListReader reader([&](const QStringList &names) { return names == want; });
            doors[door](c.filters, c.selected);
            EXPECT_TRUE(reader.seen);
            EXPECT_EQ(reader.Listed(), want.join(", ").toStdString());
        }
}

TEST_F(WhatIsShown, HintBubblesGoWithTheirItemThePointerAndUnderADialog)
{
    // A sub-menu entry's hint, then the menu folds (Esc) with the pointer still on it.
    Click(At(MENU_OPEN));
    const STMENUITEM *sub = FindMenuItem(MENU_OPENSUB);
    ASSERT_TRUE(sub && sub->visible);
    const QPoint entry = EntryAt(sub->subItems[1]);
    Move(entry);
    ASSERT_TRUE(BubbleShown());
    EXPECT_EQ(g_help->BubbleText(), "Open a workspace file");
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_Escape);
    Frames(2);
    ASSERT_EQ(sub->visible, 0) << "Esc folds the menu";
    EXPECT_FALSE(BubbleShown()) << "the hint of a folded entry";

    // The pointer leaves the view.
    Move(At(MENU_UNDO));
    ASSERT_TRUE(BubbleShown());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_view, &leave);
    Frames(1);
    EXPECT_FALSE(BubbleShown()) << "the pointer left the view";

    // A dialog opens over the view while the pointer rests on a button.
    Move(At(MENU_SAVE));
    ASSERT_TRUE(BubbleShown());
    bool shownUnderDialog = true;
    Answerer look({[&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog || !dialog->isVisible())
            return false;
        QTest::qWait(100); // a few ticks with the dialog open
        shownUnderDialog = BubbleShown();
        dialog->reject();
        return true;
    }});
    Run(QStringLiteral("OpenVXW"), look);
    EXPECT_FALSE(shownUnderDialog) << "the hint stayed over the file dialog";

    // F3 with the pointer on a button: the screen saver shows the model alone, and the
    // buttons it hides give no hint either.
    Move(At(MENU_UNDO));
    ASSERT_TRUE(BubbleShown());
    g_pCtrl->KeyPress(Qt::Key_F3);
    Frames(2);
    ASSERT_GT(g_screenSaverState, 0);
    EXPECT_FALSE(BubbleShown()) << "the hint stayed over the screen saver";
    Move(At(MENU_SAVE));
    Move(At(MENU_UNDO));
    Frames(1);
    EXPECT_FALSE(BubbleShown()) << "a hidden button's hint over the screen saver";
    g_pCtrl->KeyPress(Qt::Key_Escape);
    Frames(1);
    ASSERT_EQ(g_screenSaverState, 0);
    Move(At(MENU_SAVE));
    EXPECT_TRUE(BubbleShown()) << "the hints come back with the view";
}

TEST_F(WhatIsShown, LegoModeTintsTheEntriesItDisables)
{
    EnterLegoMode();
    ASSERT_EQ(g_legoMode, 1);

    // The Save menu: OBJ, FBX and DXF are drawn in the disabled tint, STL above them is not.
    Click(At(MENU_SAVE));
    const STMENUITEM *sub = FindMenuItem(MENU_SAVESUB);
    ASSERT_TRUE(sub && sub->visible);
    Move(QPoint(W() / 2, H() - 40)); // the pointer away from the entries
    Frames(2);
    const QImage shot = m_view->grabFrameBuffer();
    shot.save(ArtifactFolder() + QStringLiteral("/lego_save_menu.png"));
    const auto tinted = [&](int entry) {
        const STMENUITEM *hi = FindMenuItem(MENU_SAVEVXW_CLK + entry);
        if (!hi)
            return false;
        EXPECT_EQ(hi->disabled, entry >= 3 && entry <= 5 ? 1 : 0) << "entry " << entry;
        // Right of the entry's caption, where the menu's picture is near white.
        const QPoint p(int(hi->area[0] + 0.85 * (hi->area[1] - hi->area[0])), At(hi->id).y());
        const QRgb px = shot.pixel(p);
        // (64, 128, 128) modulates the highlight: darker, red lowest.
        return qRed(px) + qGreen(px) + qBlue(px) < 3 * 225 && qRed(px) < qGreen(px);
    };
    for (int entry : {3, 4, 5})
        EXPECT_TRUE(tinted(entry)) << "entry " << entry;
    for (int entry : {0, 1, 2, 6})
        EXPECT_FALSE(tinted(entry)) << "entry " << entry;
}

TEST_F(WhatIsShown, TextsInTheViewAreSpacedForThePanelsFont)
{
    // The side panel's text font is fitted to its size field; the 3-D texts (the size at the
    // pointer, the LEGO level) follow it from the view's first layout on, and after a resize.
    const int points = g_modelingJob->m_textFont.pointSize();
    ASSERT_GT(points, 0);
    ASSERT_NE(points, 11) << "the spacing the texts had before any layout";
    EXPECT_EQ(g_glyphSpacing, points);
    g_glyphSpacing = 11;
    m_window->resize(m_window->size() - QSize(40, 30));
    ASSERT_TRUE(WaitFor(
        [&] {
            Frames(1);
            return g_glyphSpacing != 11;
        },
        5000));
    EXPECT_EQ(g_glyphSpacing, points);
}

TEST_F(WhatIsShown, MiniViewClickTurnsTheCameraToThatFace)
{
    const int32_t *r = g_miniViewRect;
    ASSERT_GT(r[1], r[0]);
    qzViewport *vp = g_pView->m_vp3D;
    // The camera from above and in front: the top face (+z) shows above the middle of the
    // mini view.
    QPoint top(-1, -1);
    int arrow = -1;
    for (int y = H() - (r[2] + r[3]) / 2; y > H() - r[3] && top.x() < 0; --y) {
        Move(QPoint((r[0] + r[1]) / 2, y));
        if (g_pCtrl->PickMiniViewFace(&arrow) == 5)
            top = QPoint((r[0] + r[1]) / 2, y - 3);
    }
    ASSERT_GE(top.x(), 0) << "no top face in the mini view";
    // A click: the hand moves a little between press and release.
    Move(top);
    Press(top);
    Move(top + QPoint(2, 1), Qt::LeftButton);
    Release(top + QPoint(2, 1));
    EXPECT_EQ(g_currentPOVFace, 5);
    Frames(14);
    double az, in, roll;
    vp->GetOrbit(&az, &in, &roll);
    EXPECT_NEAR(az, 0, 1e-6);
    EXPECT_NEAR(in, 0, 1e-6) << "looking straight down";
}

TEST_F(WhatIsShown, OkOnlyMessageBoxClosesOnEnterAndSpace)
{
    // A file that is no workspace, opened through the Open command: the program says so in
    // an OK box, which the default button's keys close.
    const QString bad = QFileInfo(m_file).absolutePath() + QStringLiteral("/broken.vxw");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workspace at all");
    f.close();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(int(key));
        // The box runs inside the frame that opened it: a box the key leaves open is closed
        // by its button a second later, so the test goes on to report it.
        bool keySent = false, stayedOpen = false;
        QElapsedTimer sinceKey;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (g_msgBox && g_msgBox->isVisible() && g_msgBox->ButtonMode() == 0) {
                if (!keySent) {
                    keySent = true;
                    sinceKey.start();
                    QTest::keyClick(g_msgBox, key);
                } else if (sinceKey.elapsed() > 1000) {
                    stayedOpen = true;
                    g_msgBox->OkPressed();
                }
            } else if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                       dialog && dialog->isVisible()) {
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(bad);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        user.start(40);
        g_commandQueue << QStringLiteral("OpenVXW");
        EXPECT_TRUE(WaitFor(
            [&] {
                Frames(1);
                return keySent && !g_msgBox && g_commandQueue.isEmpty();
            },
            10000))
            << "no OK box came up";
        user.stop();
        EXPECT_FALSE(stayedOpen) << "the key left the box open";
        Frames(2);
    }
}

namespace {

// The same window, with what the X server shows read back: the suite runs alone.
class WhatIsShownOnScreen : public WhatIsShown {
protected:
    // The screen where the three hint bubbles are, within the view.
    QRect HintArea() const
    {
        QRect area;
        for (const SpeechBubble *b : {g_hintSmallDot, g_hintLargeDot, g_hintBubble})
            area = area.united(b->frameGeometry());
        return area.intersected(QRect(m_view->mapToGlobal(QPoint(0, 0)), m_view->size()));
    }
    // Pixels of the hint bubbles' colour within the screen rectangle.
    static int BubblePixels(const QImage &screen, const QRect &r)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (screen.pixel(x, y) & 0xffffff) == 0x00ffde;
        return n;
    }
    // Pixels of the screen rectangle r that differ from what the view drew there.
    int DifferFromDrawn(const QImage &screen, const QImage &drawn, const QRect &r) const
    {
        const QPoint origin = m_view->mapToGlobal(QPoint(0, 0));
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (screen.pixel(x, y) & 0xffffff) != (drawn.pixel(QPoint(x, y) - origin) & 0xffffff);
        return n;
    }
    static QImage Screen()
    {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    // Shows the hint of the item at p and waits until the X server shows the bubble.
    void ShowHint(QPoint p)
    {
        Move(p);
        ASSERT_TRUE(BubbleShown());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g_hintBubble));
        const QRect bubble = g_hintBubble->frameGeometry();
        ASSERT_TRUE(WaitFor(
            [&] { return BubblePixels(Screen(), bubble) > bubble.width() * bubble.height() / 4; }, 5000))
            << "the bubble never reached the screen";
    }

    // What the screen showed over area while the first dialog of the next frames was up.
    struct UnderDialog {
        bool seen = false;
        bool bubbleShown = true;
        int differing = -1;
        int bubblePixels = -1;
    };
    // Runs frames until word (queued already, or by a click) has opened its dialog and ended;
    // inside the dialog the screen over area is compared with the frame the view drew (until
    // it matches, at most 3 s), then the dialog is cancelled.
    UnderDialog LookUnderDialog(const QRect &area)
    {
        UnderDialog seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *dialog =
                g_msgBox && g_msgBox->isVisible() ? g_msgBox : QApplication::activeModalWidget();
            if (seen.seen || !dialog || !dialog->isVisible())
                return;
            seen.seen = true;
            poll.stop();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            seen.bubbleShown = BubbleShown();
            const QImage drawn = m_view->grabFrameBuffer();
            QImage screen;
            WaitFor(
                [&] {
                    screen = Screen();
                    seen.differing = DifferFromDrawn(screen, drawn, area);
                    return seen.differing == 0;
                },
                3000);
            seen.bubblePixels = BubblePixels(screen, area);
            if (seen.differing)
                screen.save(ArtifactFolder() + QStringLiteral("/under_dialog_") +
                            dialog->metaObject()->className() + QStringLiteral(".png"));
            if (dialog == g_msgBox)
                g_msgBox->CancelPressed();
            else
                static_cast<QDialog *>(dialog)->reject();
        });
        poll.start(40);
        EXPECT_TRUE(WaitFor(
            [&] {
                Frames(1);
                return seen.seen && g_commandQueue.isEmpty();
            },
            20000))
            << "no dialog came up";
        Frames(2);
        const FramePicture *picture = m_view->HeldFramePicture();
        EXPECT_FALSE(picture && picture->isVisible()) << "the frame's picture stayed after the frame";
        return seen;
    }
};

} // namespace

TEST_F(WhatIsShownOnScreen, ADialogOfAFrameShowsTheViewNotTheBubbleThatWasOverIt)
{
    // The save question of New (the message box) and the Open dialog, each opened by its command
    // word inside a frame while a hint bubble lies over the view.
    const struct {
        const char *word;
        uint8_t changed; // New asks only for a changed workspace; Open would ask first
    } cases[] = {{"New", 1}, {"OpenVXW", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        g_workspaceChanged = c.changed;
        ShowHint(At(MENU_SAVE));
        const QRect area = HintArea();
        g_commandQueue << QString::fromLatin1(c.word);
        const UnderDialog seen = LookUnderDialog(area);
        ASSERT_TRUE(seen.seen);
        EXPECT_FALSE(seen.bubbleShown);
        EXPECT_EQ(seen.differing, 0) << "the screen under the former bubble is not the view's frame";
        EXPECT_EQ(seen.bubblePixels, 0);
    }
    g_workspaceChanged = 0;
}

TEST_F(WhatIsShownOnScreen, APressThatOpensADialogLeavesNoBubble)
{
    // The pointer comes onto LEGO from CUBE, whose hint is on the screen, and presses at once:
    // the brick picker opens.
    ShowHint(At(MENU_CUBE));
    Move(At(MENU_LEGO));
    ASSERT_TRUE(BubbleShown());
    const QRect area = HintArea();
    Press(At(MENU_LEGO));
    EXPECT_FALSE(BubbleShown()) << "the press ends the hint";
    Release(At(MENU_LEGO));
    const UnderDialog seen = LookUnderDialog(area);
    ASSERT_TRUE(seen.seen);
    EXPECT_FALSE(seen.bubbleShown);
    EXPECT_EQ(seen.differing, 0) << "the screen under the former bubble is not the view's frame";
    EXPECT_EQ(seen.bubblePixels, 0);
    EXPECT_EQ(g_legoMode, 0) << "the picker was cancelled";
}
