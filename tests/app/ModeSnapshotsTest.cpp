// A group far from the origin through LEGO mode and a coarser grid in the real window. Both
// keep every block on its cell while the block size grows, which puts the far group many
// workspaces out in world units; every undo snapshot, export revert, saved file and crash
// restore of the program's own must still read all of its blocks back, and the restore must
// come back in the mode the change left.

#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/StartupFile.h"
#include "controller/C_CTRL.h"
#include "dialogs/LegoModeDialog.h"
#include "dialogs/WorkspaceDialog.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFormat.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

// A box at the origin and one 64 to 71 mm out on -y at the 1 mm grid: eight or ten times
// that lies beyond four of the coarser workspaces.
std::vector<ColouredBox> NearAndFarBoxes()
{
    return {{-2, -2, 4, 4, 3, 220, 40, 40}, {-4, -71, 8, 8, 8, 40, 80, 230}};
}

int Blocks()
{
    int n = 0;
    for (const C_GROUP *g : gc_groupList)
        n += g->CubeCount();
    return n;
}

// Every block's centre and colour, sorted: the model whatever its groups are called.
using Placed = std::vector<std::array<int, 6>>;
Placed PlacedBlocks()
{
    Placed out;
    for (const C_GROUP *g : gc_groupList) {
        const STCUBE *c = g->Cubes();
        for (int q = 0; q < g->CubeCount(); ++q)
            out.push_back({c[q].m_xlatX32, c[q].m_xlatY32, c[q].m_xlatZ32, c[q].m_r, c[q].m_g, c[q].m_b});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The mode the window is in: LEGO with its brick kind, or cube mode.
QByteArray ModeText()
{
    return g_legoMode ? "LEGO kind " + QByteArray::number(g_legoKind) : QByteArray("cube");
}

QByteArray PlacedText(const Placed &placed)
{
    QByteArray text = QByteArray::number(g_blockRes) + '\n';
    for (const auto &b : placed)
        text += QByteArray::number(b[0]) + ' ' + QByteArray::number(b[1]) + ' ' + QByteArray::number(b[2]) +
                ' ' + QByteArray::number(b[3]) + ' ' + QByteArray::number(b[4]) + ' ' +
                QByteArray::number(b[5]) + '\n';
    return text;
}

// The messages that tell of blocks or groups a read left out.
QStringList LossesTold(const QStringList &boxes)
{
    QStringList told;
    for (const QString &b : boxes)
        if (b.contains(QLatin1String("left out")) ||
            b.contains(QLatin1String("damaged"), Qt::CaseInsensitive) ||
            b.contains(QLatin1String("removed while loading")))
            told << b;
    return told;
}

// Presses on the middle of a dialog's child area, as the user's click does.
Answerer::Step PressArea(const char *dialogName, const char *areaName)
{
    return [dialogName, areaName](QWidget *w) {
        if (w->objectName() != QLatin1String(dialogName) || !w->isVisible())
            return false;
        QWidget *area = w->findChild<QWidget *>(QLatin1String(areaName));
        if (!area)
            return false;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, area->geometry().center());
        return true;
    };
}

class ModeSnapshots : public ProgramWindowTest {
protected:
    std::vector<ColouredBox> Boxes() const override { return NearAndFarBoxes(); }

    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Message boxes are answered OK and written down: none may tell of blocks left out.
        m_boxAnswers = std::make_unique<Answerer>(QList<Answerer::Step>{}, QVector<int>(100, 1).toList());
    }
    void TearDown() override
    {
        m_boxAnswers.reset();
        ProgramWindowTest::TearDown();
    }

    // Runs a command word as the menus queue it, with the answers to its dialogs.
    void Run(const QString &word, QList<Answerer::Step> steps = {})
    {
        Answerer answers(std::move(steps), {1});
        ASSERT_TRUE(RunCommand(word, answers)) << word.toStdString();
        Frames(2);
        EXPECT_TRUE(LossesTold(answers.boxes).isEmpty())
            << word.toStdString() << ": " << answers.boxes.join('\n').toStdString();
    }

    // The scenario's edit: a sphere from the shape menu, sized in its dialog, dropped beside
    // the near box. Its snapshot follows the one of the opened file.
    void PlaceSphere()
    {
        qzViewport *vp = g_pView->m_vp3D;
        vp->m_distance = 1400;
        vp->SetTarget(0, 0, 0);
        vp->SetOrbit(20, 55, 0);
        vp->m_panX = vp->m_panY = 0;
        Frames(1);
        ChooseShape(2, 5);
        ASSERT_NE(g_pView->m_pCursorGroup, nullptr);
        const int undoPtr = g_pData->m_undoPtr;
        const QPoint drop = Screen(200, 200, 10);
        Move(drop);
        Frames(1);
        Click(drop);
        ASSERT_EQ(g_pCtrl->m_currentJob, 0);
        ASSERT_EQ(g_pData->m_undoPtr, undoPtr + 1) << "the sphere's snapshot";
    }

    // The LEGO button, then the picker's first brick.
    void EnterLego()
    {
        Answerer pick({PressArea("LegoModeDialog", "lego")});
        Click(At(MENU_LEGO));
        ASSERT_TRUE(WaitFor([&] { return g_legoMode == 1 && g_commandQueue.isEmpty(); }, 30000));
        EXPECT_TRUE(pick.Done());
        EXPECT_EQ(g_blockRes, 160);
    }

    // "Setting": the 10 mm grid from the list, then OK.
    void ChooseCoarseGrid()
    {
        g_commandQueue.append(QStringLiteral("Setting"));
        ASSERT_TRUE(WaitFor([] { return g_workspaceDialog && g_workspaceDialog->isVisible(); }, 20000));
        g_workspaceDialog->findChild<QComboBox *>(QStringLiteral("gridR"))->setCurrentIndex(18);
        QTest::mousePress(g_workspaceDialog, Qt::LeftButton, Qt::NoModifier, QPoint(210, 20));
        ASSERT_TRUE(WaitFor([] { return g_workspaceDialog == nullptr; }, 10000));
        EXPECT_EQ(g_blockRes, 200);
    }

    // After the change of block size: Undo and Redo, each export, Save As and the file
    // opened again find every block on its cell.
    void ExpectEveryReadBackWhole(const QStringList &exports)
    {
        const Placed shown = PlacedBlocks();
        const int all = int(shown.size());
        ASSERT_EQ(all, Blocks());
        const int sphere = all - 4 * 4 * 3 - 8 * 8 * 8;
        ASSERT_GT(sphere, 0);
        const QString folder = TestEnv::MakeDir(QStringLiteral("readback"));

        Click(At(MENU_UNDO));
        Frames(2);
        EXPECT_EQ(Blocks(), all - sphere) << "undo: the opened file's snapshot, both boxes";
        Click(At(MENU_REDO));
        Frames(2);
        EXPECT_EQ(PlacedBlocks(), shown) << "redo";

        for (const QString &word : exports) {
            const QString target = folder + QStringLiteral("/model.") + word.mid(4).toLower();
            QList<Answerer::Step> steps;
            if (word == QLatin1String("SaveSTL"))
                steps << PressArea("SaveSTLDialog", "wAccept");
            steps << AnswerFileDialog(target);
            Run(word, steps);
            EXPECT_TRUE(QFile::exists(target)) << word.toStdString();
            EXPECT_EQ(PlacedBlocks(), shown) << "after " << word.toStdString();
        }

        const QString saved = folder + QStringLiteral("/model.vxw");
        Run(QStringLiteral("SaveAs"), {AnswerFileDialog(saved)});
        ClickShutter(*m_window);
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(saved) && g_workspaceChanged == 0; }, 20000));
        Run(QStringLiteral("New"));
        ASSERT_EQ(Blocks(), 0);
        Run(QStringLiteral("OpenVXW"), {AnswerFileDialog(saved)});
        EXPECT_EQ(PlacedBlocks(), shown) << "the saved file opened again";
        EXPECT_TRUE(LossesTold(m_boxAnswers->boxes).isEmpty())
            << m_boxAnswers->boxes.join('\n').toStdString();
    }

    std::unique_ptr<Answerer> m_boxAnswers;
};

TEST_F(ModeSnapshots, LegoModeReadsEverySnapshotExportAndSaveBackWhole)
{
    PlaceSphere();
    const int all = Blocks();
    EnterLego();
    EXPECT_EQ(Blocks(), all);
    // The entry is a step of its own: Undo over it reads the cube-mode snapshot at the brick's
    // grid, every block on its cell, and LEGO mode stays.
    const Placed entered = PlacedBlocks();
    Click(At(MENU_UNDO));
    Frames(2);
    EXPECT_EQ(PlacedBlocks(), entered) << "undo across the entry";
    EXPECT_EQ(ModeText().toStdString(), "LEGO kind 0");
    // Outside formats other than STL are closed in LEGO mode.
    ExpectEveryReadBackWhole({QStringLiteral("SaveSTL")});
    // Leaving LEGO mode begins a new history with the blocks the user leaves it with: Undo
    // right after keeps them.
    const int shown = Blocks();
    Run(QStringLiteral("CUBE"), {AnswerSettings()});
    ASSERT_EQ(ModeText().toStdString(), "cube");
    ASSERT_EQ(Blocks(), shown);
    Click(At(MENU_UNDO));
    Frames(2);
    EXPECT_EQ(Blocks(), shown) << "undo right after leaving LEGO mode";
}

TEST_F(ModeSnapshots, CoarserGridReadsEverySnapshotExportAndSaveBackWhole)
{
    PlaceSphere();
    const int all = Blocks();
    ChooseCoarseGrid();
    EXPECT_EQ(Blocks(), all);
    ExpectEveryReadBackWhole(
        {QStringLiteral("SaveSTL"), QStringLiteral("SaveOBJ"), QStringLiteral("SaveFBX")});
}

// ---------------------------------------------------------------------------------------
// Killed right after the change
// ---------------------------------------------------------------------------------------

// The scenario a child process runs until it is killed, named by this variable.
constexpr const char *kKilledScenario = "MOLDARIS_KILLED_SCENARIO";

// The child's side: the window on the two boxes, the sphere, then the scenario's change: the
// LEGO entry ("lego"), the coarser grid ("grid") or none ("sphere"). What the window then
// shows is written to shownPath; then it waits to be killed.
class KilledScenario : public ModeSnapshots {
public:
    void TestBody() override {}
    void Perform(const QString &scenario, const QString &shownPath)
    {
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        PlaceSphere();
        ASSERT_FALSE(HasFatalFailure());
        if (scenario == QLatin1String("lego"))
            EnterLego();
        else if (scenario == QLatin1String("grid"))
            ChooseCoarseGrid();
        ASSERT_FALSE(HasFatalFailure());
        Frames(2);
        ASSERT_TRUE(TestEnv::WriteFile(shownPath + QStringLiteral(".part"),
                                       ModeText() + '\n' + PlacedText(PlacedBlocks())));
        ASSERT_TRUE(QFile::rename(shownPath + QStringLiteral(".part"), shownPath));
        for (;;)
            Frames(10);
    }
};

QString ShownPath(const char *scenario)
{
    return TestEnv::Home() + QStringLiteral("/shown_") + QLatin1String(scenario);
}

// In the child process, runs the scenario until it is killed and answers true.
bool RunAsKilledChild(const char *scenario)
{
    if (!qEnvironmentVariableIsSet(kKilledScenario))
        return false;
    KilledScenario child;
    child.Perform(QString::fromLocal8Bit(qgetenv(kKilledScenario)), ShownPath(scenario));
    return true;
}

// The parent's side: runs this test's own program as the child on the same home and kills it
// outright once the change is made.
void KillChildAfterTheChange(const char *scenario)
{
    const QString shown = ShownPath(scenario);
    const ::testing::TestInfo *me = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(TestEnv::kSharedHome), TestEnv::Home());
    env.insert(QLatin1String(kKilledScenario), QLatin1String(scenario));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(me->test_suite_name(), me->name())});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(WaitForFile(shown, 200000)) << "the child did not make the change";
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_FALSE(QFile::exists(TempSaveFolder() + QStringLiteral("/_Closed_")));
}

// Starts the window again as main does, with the command line given, and runs it up to the
// last start-up stage.
void RestartWindow(const QStringList &commandLine, std::unique_ptr<Kivo3D> *window)
{
    if (!ModelGlobalsReady()) {
        QString error;
        ASSERT_TRUE(InitModelGlobals(64, &error)) << error.toStdString();
    }
    ParseStartupFile(commandLine, &g_startupFilePath, &g_openStartupFile);
    *window = std::make_unique<Kivo3D>();
    (*window)->resize(1200, 800);
    (*window)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->get()));
    ASSERT_TRUE(WaitFor([] { return g_appReady == 2; }, 120000)) << "stopped at stage " << g_startStage;
}

void CloseWindow(std::unique_ptr<Kivo3D> *window)
{
    (*window)->RepaintTimer()->stop();
    window->reset();
    g_appReady = 0;
}

// Kills the child once the change is made, starts the window again with nothing on its
// command line and compares what the restore shows (mode, brick kind, block size, blocks)
// with what the child showed.
void ExpectRestoreAfterKill(const char *scenario)
{
    if (RunAsKilledChild(scenario))
        return;
    KillChildAfterTheChange(scenario);
    if (::testing::Test::HasFatalFailure())
        return;
    const QString shown = ShownPath(scenario);
    ProgramHosts hosts;
    Answerer boxes({}, QVector<int>(10, 1).toList());
    std::unique_ptr<Kivo3D> window;
    RestartWindow({QStringLiteral("moldaris")}, &window);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(g_pData->m_restoreResult, 1);
    const QByteArray before = TestEnv::ReadFile(shown);
    const int modeEnd = before.indexOf('\n');
    EXPECT_EQ(ModeText().toStdString(), before.left(modeEnd).toStdString())
        << "the restore comes back in another mode";
    EXPECT_EQ(PlacedText(PlacedBlocks()), before.mid(modeEnd + 1))
        << "the restore shows the model at another size or without some of its blocks";
    EXPECT_TRUE(LossesTold(boxes.boxes).isEmpty()) << boxes.boxes.join('\n').toStdString();
    CloseWindow(&window);
}

TEST(ModeSnapshotsKilled, RightAfterTheLegoEntryTheRestoreShowsTheModelWhole)
{
    ExpectRestoreAfterKill("lego");
}

TEST(ModeSnapshotsKilled, RightAfterAGridChangeTheRestoreShowsTheModelWhole)
{
    ExpectRestoreAfterKill("grid");
}

// ---------------------------------------------------------------------------------------
// Killed, then started with a file on the command line (as a double click on one does)
// ---------------------------------------------------------------------------------------

struct StartWithFileCase {
    const char *scenario; // the child's change before the kill
    uint32_t magic;       // the kind of the named file
    bool added;           // whether the file's box joins the restored blocks
    const char *mode;     // the mode after the start
    const char *told;     // what the open says, or null
};

// In cube mode the file joins the restored work. A LEGO workspace comes back in its mode
// before the file comes in, so the file meets that mode's checks as an open from the menu
// does: the Original bricks refuse a Mixed file.
const StartWithFileCase kStartWithFile[] = {
    {"sphere", vxw::kMagicCube, true, "cube", nullptr},
    {"lego", vxw::kMagicMixed, false, "LEGO kind 0", "Cannot load LEGO Mixed block in LEGO Original mode."},
};

class StartedWithAFile : public ::testing::TestWithParam<int> {};

TEST_P(StartedWithAFile, TheRestoreComesFirstAndTheFileIsOpenedIntoIt)
{
    const StartWithFileCase &c = kStartWithFile[GetParam()];
    if (RunAsKilledChild(c.scenario))
        return;
    KillChildAfterTheChange(c.scenario);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray shown = TestEnv::ReadFile(ShownPath(c.scenario));
    const QByteArray restored = shown.mid(shown.indexOf('\n') + 1);
    const int restoredBlocks = restored.count('\n') - 1; // after the block size's line
    const int newest = FindNewestSnapshotIndex();
    ASSERT_GE(newest, 0);

    // One box apart from the child's, in the case's kind.
    const QString file = TestEnv::MakeDir(QStringLiteral("named")) + QStringLiteral("/named.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(file, {{-30, 20, 3, 3, 2, 230, 230, 40}}));
    QByteArray bytes = TestEnv::ReadFile(file);
    qToLittleEndian(c.magic, bytes.data());
    ASSERT_TRUE(TestEnv::WriteFile(file, bytes));

    ProgramHosts hosts;
    Answerer boxes({}, QVector<int>(10, 1).toList());
    std::unique_ptr<Kivo3D> window;
    RestartWindow({QStringLiteral("moldaris"), file}, &window);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(g_pData->m_restoreResult, 1) << "the work the crash left was not restored";
    EXPECT_EQ(ModeText().toStdString(), c.mode);
    EXPECT_EQ(Blocks(), restoredBlocks + (c.added ? 3 * 3 * 2 : 0));
    EXPECT_EQ(g_workspaceChanged, 1) << "the workspace is in no file";
    EXPECT_EQ(window->DocName().toStdString(), "boxes.vxw") << "the document keeps the restored name";
    if (c.told) {
        EXPECT_TRUE(boxes.boxes.contains(QLatin1String(c.told))) << boxes.boxes.join('\n').toStdString();
    }
    EXPECT_TRUE(LossesTold(boxes.boxes).isEmpty()) << boxes.boxes.join('\n').toStdString();
    const Placed started = PlacedBlocks();
    if (c.added) {
        // The open's snapshot follows the restored ones.
        EXPECT_EQ(g_pData->m_undoPtr, newest + 1);
        Answerer none;
        ASSERT_TRUE(RunCommand(QStringLiteral("Undo"), none));
        EXPECT_EQ(PlacedText(PlacedBlocks()), restored) << "one Undo gives the restored blocks alone";
    }
    // The open from the menu in the same mode brings the same.
    Answerer open({AnswerFileDialog(file)}, {1});
    ASSERT_TRUE(RunCommand(QStringLiteral("OpenVXW"), open));
    EXPECT_EQ(PlacedBlocks(), started) << "the menu's open brings the file otherwise";
    EXPECT_EQ(ModeText().toStdString(), c.mode);
    CloseWindow(&window);
}

INSTANTIATE_TEST_SUITE_P(ModeSnapshotsKilled, StartedWithAFile, ::testing::Range(0, 2));

} // namespace
