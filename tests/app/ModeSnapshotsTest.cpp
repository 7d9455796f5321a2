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

// The child's side: the window on the two boxes, the sphere, then the change of block size.
// What the window then shows is written to shownPath; then it waits to be killed.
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
        else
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

// The parent's side: runs this test's own program as the child on the same home, kills it
// outright once the change is made, starts the window again with nothing on its command line
// and compares what the restore shows (mode, brick kind, block size, blocks) with what the
// child showed.
void ExpectRestoreAfterKill(const char *scenario)
{
    const QString shown = TestEnv::Home() + QStringLiteral("/shown_") + QLatin1String(scenario);
    if (qEnvironmentVariableIsSet(kKilledScenario)) {
        KilledScenario child;
        child.Perform(QString::fromLocal8Bit(qgetenv(kKilledScenario)), shown);
        return;
    }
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
    const QString tempSave = TempSaveFolder();
    ASSERT_FALSE(QFile::exists(tempSave + QStringLiteral("/_Closed_")));

    if (!ModelGlobalsReady()) {
        QString error;
        ASSERT_TRUE(InitModelGlobals(64, &error)) << error.toStdString();
    }
    ProgramHosts hosts;
    Answerer boxes({}, QVector<int>(10, 1).toList());
    ParseStartupFile({QStringLiteral("moldaris")}, &g_startupFilePath, &g_openStartupFile);
    auto window = std::make_unique<Kivo3D>();
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(WaitFor([] { return g_appReady == 2; }, 120000)) << "stopped at stage " << g_startStage;
    EXPECT_EQ(g_pData->m_restoreResult, 1);
    const QByteArray before = TestEnv::ReadFile(shown);
    const int modeEnd = before.indexOf('\n');
    EXPECT_EQ(ModeText().toStdString(), before.left(modeEnd).toStdString())
        << "the restore comes back in another mode";
    EXPECT_EQ(PlacedText(PlacedBlocks()), before.mid(modeEnd + 1))
        << "the restore shows the model at another size or without some of its blocks";
    EXPECT_TRUE(LossesTold(boxes.boxes).isEmpty()) << boxes.boxes.join('\n').toStdString();
    window->RepaintTimer()->stop();
    window.reset();
    g_appReady = 0;
}

TEST(ModeSnapshotsKilled, RightAfterTheLegoEntryTheRestoreShowsTheModelWhole)
{
    ExpectRestoreAfterKill("lego");
}

TEST(ModeSnapshotsKilled, RightAfterAGridChangeTheRestoreShowsTheModelWhole)
{
    ExpectRestoreAfterKill("grid");
}

} // namespace
