// The settings dialog, the LEGO switch and the close in the real program, and setting.cfg
// applied by the real constructor.

#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ShellHooks.h"
#include "dialogs/LegoModeDialog.h"
#include "dialogs/WorkspaceDialog.h"
#include "glview/UiLanguage.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Pools.h"
#include "model/StudMesh.h"
#include "model/files/FileHost.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFormat.h"
#include "platform/AppPaths.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

// The tests below delete this file, read it after an apply or a close, and write it before a
// constructor runs, so each test sees only what its own step put there.
QString SettingFile()
{
    return platform::DocumentsFolder() + QStringLiteral("/setting.cfg");
}

// The first cube of every group with cubes, in list order.
std::vector<std::array<int, 3>> FirstCubes()
{
    // Entry i of the result lines up with entry i of an earlier call only while the group list
    // keeps its order and the same groups keep cubes.
    std::vector<std::array<int, 3>> out;
    for (C_GROUP *g : gc_groupList) {
        // Groups with a negative id or without cubes are left out, so the workspace of four
        // coloured boxes gives exactly four entries.
        if (g->m_groupID < 0 || g->CubeCount() <= 0)
            continue;
        // The cube buffer's first entry is read as an STCUBE; the tests expect its three
        // translations multiplied by 2 after a change to grid 40 and by 8 after LEGO's grid 160.
        const STCUBE *c = static_cast<const STCUBE *>(g->m_cubeTbl->m_cubeBuffLink);
        out.push_back({c->m_xlatX32, c->m_xlatY32, c->m_xlatZ32});
    }
    return out;
}

void Shot(QWidget *w, const char *name)
{
    // Each picture goes to the artifact folder under the given name, so a failing run leaves the
    // dialog or window to look at.
    w->grab().save(ArtifactFolder() + QLatin1Char('/') + QLatin1String(name));
}

// The mode buttons show the mode; the outside-format entries are off in LEGO mode only.
void ExpectModeInMenus(bool lego)
{
    // An ASSERT in this void helper ends only the helper; the calling test goes on with its next
    // line.
    ASSERT_TRUE(FindMenuItem(MENU_CUBE) && FindMenuItem(MENU_LEGO));
    EXPECT_EQ(FindMenuItem(MENU_CUBE)->state, lego ? 0 : 1);
    EXPECT_EQ(FindMenuItem(MENU_LEGO)->state, lego ? 1 : 0);
    for (int32_t id :
         {MENU_OPENSTL_CLK, MENU_OPENIMG_CLK, MENU_SAVEOBJ_CLK, MENU_SAVEFBX_CLK, MENU_SAVEDXF_CLK}) {
        // std::hex prints the id in hex, as the MENU_ constants are easier to match that way.
        ASSERT_TRUE(FindMenuItem(id)) << std::hex << id;
        EXPECT_EQ(FindMenuItem(id)->disabled, lego ? 1 : 0) << std::hex << id;
    }
    // Entries that every mode keeps.
    for (int32_t id : {MENU_OPENVXW_CLK, MENU_SAVEVXW_CLK, MENU_SAVESTL_CLK})
        EXPECT_EQ(FindMenuItem(id) ? FindMenuItem(id)->disabled : 0, 0) << std::hex << id;
}

} // namespace

TEST(ShellSettings, DialogTables)
{
    ShellHosts hosts;
    QWidget parent;
    // false gives the modal form; the non-modal one further down passes true.
    WorkspaceDialog dialog(false, &parent);
    auto *slider = dialog.findChild<QSlider *>(QStringLiteral("slider"));
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("gridR"));
    auto *sizeX = dialog.findChild<QLineEdit *>(QStringLiteral("sizeX"));
    // The slider and the list move together: grid 160 is slider 16, and slider 9 shows " 1.0" and
    // gives grid 20.
    dialog.SetValues(2000, 2000, 2000, 160);
    EXPECT_EQ(slider->value(), 16);
    EXPECT_EQ(dialog.GetGridRes(), 160);
    slider->setValue(9);
    EXPECT_EQ(list->currentText(), QStringLiteral(" 1.0"));
    EXPECT_EQ(dialog.GetGridRes(), 20);
    dialog.SetValues(2000, 2000, 2000, 30); // not in the table: slider 0, grid 8
    EXPECT_EQ(dialog.GetGridRes(), 8);

    // The size check of every accept, in 64 bits.
    const struct {
        const char *x;
        int grid;
        bool ok;
    } sizes[] = {{"1625", 20, true}, {"3250", 2, false}, {"99999999999", 20, false}, {"abc", 20, true}};
    {
        Answerer boxes;
        for (const auto &c : sizes) {
            SCOPED_TRACE(c.x);
            dialog.SetValues(2000, 2000, 2000, c.grid);
            sizeX->setText(QLatin1String(c.x));
            EXPECT_EQ(dialog.VolumeCheck(), c.ok);
        }
        // One message for each refused row and none for the accepted ones: two in all.
        EXPECT_EQ(boxes.boxes.size(), 2);
    }
    EXPECT_EQ(WorkspaceDialog::VolumeText(0, 32500),
              QStringLiteral("Workspace volume is too large. Please adjust workspace size. (32500 > 32500)"));

    // The non-modal OK and Return check the size too: nothing is applied or accepted.
    {
        WorkspaceDialog nonModal(true, &parent);
        // Grid 2 with a height of 3250 repeats the refused row of the table above.
        nonModal.SetValues(2000, 2000, 2000, 2);
        nonModal.findChild<QLineEdit *>(QStringLiteral("sizeZ"))->setText(QStringLiteral("3250"));
        nonModal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&nonModal));
        int accepted = 0;
        QObject::connect(&nonModal, &WorkspaceDialog::signalWorkspaceAccepted, [&] { ++accepted; });
        Answerer refuse;
        // (210, 20) is where the tests press OK; the same press applies the settings in the grid
        // test below.
        QTest::mousePress(&nonModal, Qt::LeftButton, Qt::NoModifier, QPoint(210, 20));
        EXPECT_EQ(accepted, 0);
        QTest::keyClick(&nonModal, Qt::Key_Return);
        EXPECT_NE(nonModal.result(), int(QDialog::Accepted));
        EXPECT_TRUE(nonModal.isVisible());
        // Two messages: one from the press on OK and one from Return, neither of which accepted
        // the dialog.
        EXPECT_EQ(refuse.boxes.size(), 2);
    }

    // Language list index and UI language.
    const int languages[4] = {2, 0, 3, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(WorkspaceDialog::LanguageOfIndex(i), languages[i]);
        EXPECT_EQ(WorkspaceDialog::IndexOfLanguage(languages[i]), i);
    }
    // An index past the four entries of the list maps to language 1.
    EXPECT_EQ(WorkspaceDialog::LanguageOfIndex(7), 1);

    // A colour outside the palette leaves the chosen cell (white) as it was.
    dialog.SetWorkspaceColor(1, 2, 3);
    uint8_t r = 0, g = 0, b = 0;
    dialog.GetWorkspaceColor(&r, &g, &b);
    EXPECT_EQ(r, 255);
    // A press on a palette cell chooses it (row 2, column 9: E60012).
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(55 + 19 * 9 + 5, 195 + 14 * 2 + 5));
    dialog.GetWorkspaceColor(&r, &g, &b);
    // The three channels are packed as 0xRRGGBB to compare with the cell's colour in one value.
    EXPECT_EQ((r << 16) | (g << 8) | b, 0xE60012);
}

TEST(ShellSettings, SettingConvertsEveryGroupAndRewritesTheFile)
{
    ShellHosts hosts;
    const QString file = TestEnv::MakeDir(QStringLiteral("grid")) + QStringLiteral("/boxes.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
    auto window = StartWindow(file);
    ASSERT_TRUE(window);
    const auto before = FirstCubes();
    ASSERT_EQ(before.size(), 4u);

    // The non-modal form: 2.0 mm in the list, a width of 205 mm, then OK.
    Answerer none;
    // The command word is queued as the menus queue it; the dialog shows later, from the queue, so
    // the test waits for it.
    g_commandQueue.append(QStringLiteral("Setting"));
    ASSERT_TRUE(WaitFor([] { return g_workspaceDialog && g_workspaceDialog->isVisible(); }, 20000));
    WorkspaceDialog *dialog = g_workspaceDialog;
    Shot(dialog, "settings_nonmodal.png");
    {
        // It stands right of the settings button, its bottom 23 pixels above the window's.
        const STMENUITEM *item = FindMenuItem(MENU_SETTING);
        ASSERT_TRUE(item);
        QWidget *view = window->Form().MainView;
        // area[1] is taken as the settings button's right edge in the view's coordinates and
        // mapped to the screen.
        const QPoint itemRight = view->mapToGlobal(QPoint(int(item->area[1]), 0));
        EXPECT_EQ(dialog->x(), itemRight.x());
        EXPECT_EQ(dialog->y() + dialog->height(), window->mapToGlobal(QPoint(0, window->height() - 23)).y());
    }
    // Index 10 is the 2.0 mm entry, which the checks below expect as grid 40; index 9 is 1.0 mm,
    // grid 20.
    dialog->findChild<QComboBox *>(QStringLiteral("gridR"))->setCurrentIndex(10);
    dialog->findChild<QLineEdit *>(QStringLiteral("sizeX"))->setText(QStringLiteral("205"));
    QTest::mousePress(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(210, 20));
    // The apply clears g_workspaceDialog, so its return to nullptr marks the end of the apply
    // without a fixed wait.
    ASSERT_TRUE(WaitFor([] { return g_workspaceDialog == nullptr; }, 10000));
    EXPECT_EQ(g_blockRes, 40);
    EXPECT_EQ(g_workspaceHalfX, 2040); // 2050 / 20 = 102 half blocks
    const auto after = FirstCubes();
    for (size_t i = 0; i < before.size(); ++i)
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(after[i][a], before[i][a] * 2) << i << " " << a;
    // The file's lines start with a blank and end in CR LF; the checks match those bytes exactly.
    EXPECT_TRUE(TestEnv::ReadFile(SettingFile()).contains(" GridResolution = 40;\r\n"));
    EXPECT_TRUE(TestEnv::ReadFile(SettingFile()).contains(" Dimension = 2040x2000x2000;\r\n"));
    EXPECT_TRUE(none.boxes.isEmpty());
    window->RepaintTimer()->stop();
}

TEST(ShellSettings, LegoAndCubeSwitch)
{
    ShellHosts hosts;
    const QString file = TestEnv::MakeDir(QStringLiteral("lego")) + QStringLiteral("/boxes.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
    g_workspaceHalfY = 2050;
    auto window = StartWindow(file);
    ASSERT_TRUE(window);
    // Set again after the start, so that the LEGO switch starts from 2050 whatever the start did
    // with it.
    g_workspaceHalfY = 2050;
    const auto before = FirstCubes();
    int asked = 0;
    // The hook stands in for the brick kind dialog: it counts its calls, chooses kind 0 and
    // accepts by returning 1.
    GetShellHooks().askBrickKind = [&](QWidget *, int *kind) {
        ++asked;
        *kind = 0;
        return 1;
    };
    Answerer none;
    g_commandQueue.append(QStringLiteral("LEGO"));
    // Waiting also for an empty queue lets the LEGO command finish all its steps before the
    // checks.
    ASSERT_TRUE(WaitFor([] { return g_legoMode == 1 && g_commandQueue.isEmpty(); }, 20000));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g_blockRes, 160);
    EXPECT_EQ(g_legoKind, 0);
    EXPECT_EQ(g_workspaceHalfX, 2000);
    EXPECT_EQ(g_workspaceHalfY, 2000); // 2050 div 80 = 25, 25 x 160 div 2
    EXPECT_TRUE(TestEnv::ReadFile(SettingFile()).contains(" GridResolution = 160;\r\n"));
    // In LEGO mode the first tab is named LEGO and the second tab cannot be chosen.
    EXPECT_EQ(window->Form().tabWidget->tabText(0), QStringLiteral("LEGO"));
    EXPECT_FALSE(window->Form().tabWidget->isTabEnabled(1));
    ExpectModeInMenus(true);
    const auto lego = FirstCubes();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(lego[i][0], before[i][0] * 8) << i;
    // Snapshots of LEGO mode carry the brick kind; then "CUBE" asks the cube settings and
    // starts a fresh history of one snapshot.
    MakeEdit();
    {
        const QStringList snaps =
            QDir(TempSaveFolder()).entryList({QStringLiteral("*.vxw")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(snaps.isEmpty());
        const QByteArray head = TestEnv::ReadFile(TempSaveFolder() + QLatin1Char('/') + snaps.last()).left(4);
        uint32_t magic = 0;
        // memcpy reads the four bytes in host byte order without an unaligned load, as the magic
        // is compared as a number.
        std::memcpy(&magic, head.constData(), 4);
        EXPECT_EQ(magic, vxw::kMagicOriginal);
    }
    // A short wait so that posted paints run before the window's picture is taken.
    QTest::qWait(300);
    Shot(window.get(), "lego_mode.png");
    {
        // The settings dialog that CUBE opens is answered with list index 9, the 1.0 mm entry,
        // which the checks below expect as grid 20.
        Answerer settings({AnswerSettings([](QWidget *w) {
            Shot(w, "settings_modal.png");
            w->findChild<QComboBox *>(QStringLiteral("gridR"))->setCurrentIndex(9);
        })});
        g_commandQueue.append(QStringLiteral("CUBE"));
        // settings.Done() in the wait makes sure the dialog was answered, not just that the mode
        // flag changed.
        ASSERT_TRUE(
            WaitFor([&] { return settings.Done() && g_legoMode == 0 && g_commandQueue.isEmpty(); }, 20000));
    }
    QTest::qWait(200);
    EXPECT_EQ(g_blockRes, 20);
    EXPECT_EQ(window->Form().tabWidget->tabText(0), QStringLiteral("MyModel"));
    EXPECT_TRUE(window->Form().tabWidget->isTabEnabled(1));
    ExpectModeInMenus(false);
    // Only the snapshot 0000.vxw is left in TempSave: the history starts over at one step.
    EXPECT_EQ(QDir(TempSaveFolder()).entryList({QStringLiteral("*.vxw")}, QDir::Files),
              QStringList{QStringLiteral("0000.vxw")});
    // "CUBE" in cube mode changes nothing.
    g_commandQueue.append(QStringLiteral("CUBE"));
    ASSERT_TRUE(WaitFor([] { return g_commandQueue.isEmpty(); }, 5000));
    EXPECT_EQ(g_legoMode, 0);
    // A refused kind leaves cube mode and still resets the layer state.
    GetShellHooks().askBrickKind = [](QWidget *, int *) { return 0; };
    // A layer set beforehand shows that the refused switch puts the layer back to 0.
    g_legoLevel = 3;
    g_commandQueue.append(QStringLiteral("LEGO"));
    ASSERT_TRUE(WaitFor([] { return g_commandQueue.isEmpty(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(g_legoMode, 0);
    EXPECT_EQ(g_legoLevel, 0);
    ASSERT_TRUE(FindMenuItem(MENU_LEGO));
    EXPECT_EQ(FindMenuItem(MENU_LEGO)->state, 0);
    // The real hooks are put back so later tests ask the real brick kind dialog.
    ResetShellHooks();
    window->RepaintTimer()->stop();
}

TEST(ShellSettings, CloseTable)
{
    ShellHosts hosts;
    const QString dir = TestEnv::MakeDir(QStringLiteral("close"));
    const QString file = dir + QStringLiteral("/w.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
    auto window = StartWindow(file);
    ASSERT_TRUE(window);
    // The marker that a finished close writes into TempSave; its absence lets a start restore.
    const QString closed = TempSaveFolder() + QStringLiteral("/_Closed_");

    // Changed + Cancel: the window stays, nothing is written.
    MakeEdit();
    // Removed first, so that a setting.cfg seen afterwards can only come from this close.
    QFile::remove(SettingFile());
    {
        Answerer cancel({}, {0});
        // CloseManager returns false while the window stays open and true once it closes.
        EXPECT_FALSE(window->CloseManager(true));
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(SettingFile()));
    EXPECT_FALSE(QFile::exists(closed));

    // Changed + Save on an untitled workspace whose dialog is cancelled: the window stays.
    const QString docFile = window->DocFilePath();
    QFile::rename(file, file + QStringLiteral(".away")); // the document's file is gone: Save asks
    {
        Answerer saveCancelled({AnswerFileDialog(QString())}, {1});
        EXPECT_FALSE(window->CloseManager(true));
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(g_workspaceChanged, 1);
    QFile::rename(file + QStringLiteral(".away"), file);

    // Changed + Save: written in place at once (no shutter at the close), then closed with
    // setting.cfg and the marker.
    const QByteArray old = TestEnv::ReadFile(file);
    {
        Answerer save({}, {1});
        // The Save answer writes the document's file at once, with no shutter step.
        EXPECT_TRUE(window->CloseManager(true));
    }
    EXPECT_NE(TestEnv::ReadFile(file), old);
    EXPECT_EQ(window->DocFilePath(), docFile);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists(SettingFile()));
    EXPECT_TRUE(QFile::exists(closed));

    // Unchanged: no question. Closed at stage 4 or lower after a crash: no marker, also not
    // from the quit signal, so the next start restores.
    window->show();
    g_workspaceChanged = 0;
    g_startStage = 4;
    QFile::remove(closed);
    // A snapshot beside the missing marker; with both, NeedsCrashRestore is expected to be true.
    ASSERT_TRUE(TestEnv::WriteFile(TempSaveFolder() + QStringLiteral("/0005.vxw"), "snapshot"));
    {
        Answerer none;
        EXPECT_TRUE(window->CloseManager(true));
        EXPECT_TRUE(none.boxes.isEmpty());
    }
    // The quit signal's handler must not write the marker either at this stage.
    window->quitMyApp();
    EXPECT_FALSE(QFile::exists(closed));
    EXPECT_TRUE(NeedsCrashRestore());

    // Changed + Not save after start-up: TempSave emptied and the marker written.
    window->show();
    // Stage 10 stands for a finished start-up, where the close writes the marker.
    g_startStage = 10;
    MakeEdit();
    {
        Answerer notSave({}, {2});
        EXPECT_TRUE(window->CloseManager(true));
    }
    EXPECT_TRUE(QFile::exists(closed));
    EXPECT_FALSE(NeedsCrashRestore());
    EXPECT_EQ(g_workspaceChanged, 0);
    window->RepaintTimer()->stop();
}

TEST(ShellSettings, ConstructorAppliesTheFileAndItsLimits)
{
    ShellHosts hosts;
    QString error;
    // The model globals are set up only once per process; a failure fills error and ends the test.
    ASSERT_TRUE(ModelGlobalsReady() || InitModelGlobals(64, &error));
    QDir().mkpath(platform::DocumentsFolder());
    // A stored language: the first start's language picker stays away.
    WriteLanguageToRegistry(0);
    // Missing, header-only and 4x4x4 keep the defaults without a message; grid 30 is not in the
    // table and is told once; 1600x1600x800 at grid 160 is taken; the oversized width ends as 3000
    // for both checked sizes.
    const struct {
        const char *name;
        QByteArray text;
        int halfX, height, grid;
        int boxes; // messages shown
    } cases[] = {
        {"missing", QByteArray(), 2000, 2000, 20, 0},
        {"header only", "KIVO\r\n{\r\n}\r\n", 2000, 2000, 20, 0},
        {"4x4x4", "KIVO\r\n{\r\n Dimension = 4x4x4;\r\n}\r\n", 2000, 2000, 20, 0},
        {"grid 30", "KIVO\r\n{\r\n GridResolution = 30;\r\n Dimension = 900x900x900;\r\n}\r\n", 2000, 2000,
         20, 1},
        {"8 mm cells", "KIVO\r\n{\r\n GridResolution = 160;\r\n Dimension = 1600x1600x800;\r\n}\r\n", 1600,
         800, 160, 0},
        {"too large", "KIVO\r\n{\r\n Dimension = 2000000000x10x10;\r\n}\r\n", 3000, 3000, 20, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SettingFile());
        // QByteArray() is null, so only the "missing" case leaves no file; the other texts are
        // written.
        if (!c.text.isNull()) {
            ASSERT_TRUE(TestEnv::WriteFile(SettingFile(), c.text));
        }
        // The Answerer is made before the window, so messages shown by the constructor are
        // counted.
        Answerer boxes;
        // A new window for each case, destroyed at the end of the iteration, so each reads the
        // file afresh.
        Kivo3D window;
        EXPECT_EQ(g_workspaceHalfX, c.halfX);
        EXPECT_EQ(g_workspaceHeight, c.height);
        EXPECT_EQ(g_blockRes, c.grid);
        EXPECT_EQ(boxes.boxes.size(), c.boxes);
        // The repaint timer is stopped before the window is destroyed at the end of the iteration.
        window.RepaintTimer()->stop();
    }
}

TEST(ShellSettings, LegoAsksTheBrickKindWithItsDialog)
{
    ShellHosts hosts;
    // The real hooks, so LEGO shows its own dialog here.
    ResetShellHooks();
    const QString file = TestEnv::MakeDir(QStringLiteral("legokind")) + QStringLiteral("/boxes.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
    auto window = StartWindow(file);
    ASSERT_TRUE(window);
    QPoint nano(-1, -1);
    // Row by row over the 303 by 92 area, the first point where LegoKindAt gives kind 2 ends both
    // loops.
    for (int y = 0; y < 92 && nano.x() < 0; ++y)
        for (int x = 0; x < 303 && nano.x() < 0; ++x)
            if (LegoKindAt(x, y) == 2)
                nano = QPoint(x, y);
    ASSERT_GE(nano.x(), 0);
    // The step knows the dialog by its object name and acts on it from a zero timer, so the key or
    // click arrives from the event loop after the step has returned true.
    auto dialogStep = [](std::function<void(QWidget *)> answer) {
        return [answer](QWidget *w) {
            if (w->objectName() != QLatin1String("LegoModeDialog") || !w->isVisible())
                return false;
            QTimer::singleShot(0, w, [w, answer] { answer(w); });
            return true;
        };
    };
    // Escape refuses: cube mode stays and the button drops its look.
    {
        Answerer refuse({dialogStep([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); })});
        // 20000 is the wait in milliseconds for the command and its answers.
        ASSERT_TRUE(RunCommand(QStringLiteral("LEGO"), refuse, 20000));
    }
    EXPECT_EQ(g_legoMode, 0);
    EXPECT_EQ(FindMenuItem(MENU_LEGO)->state, 0);
    // A press on the third brick enters that kind.
    {
        Answerer choose({dialogStep([nano](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, nano); })});
        ASSERT_TRUE(RunCommand(QStringLiteral("LEGO"), choose, 20000));
    }
    // The mode flag is awaited on its own, as the switch may end after the command's answers.
    ASSERT_TRUE(WaitFor([] { return g_legoMode == 1; }, 10000));
    double w = 0, h = 0, bump = 0, bumpH = 0, hole = 0;
    EXPECT_EQ(g_legoKind, 2);
    // The grid must equal the value that GetLegoBrickDimensions returns for kind 2; its outputs
    // are not checked.
    EXPECT_EQ(g_blockRes, GetLegoBrickDimensions(2, &w, &h, &bump, &bumpH, &hole));
    ExpectModeInMenus(true);
    {
        // AnswerSettings is given no callback here, so the settings dialog that CUBE opens is
        // answered without setting any field.
        Answerer settings({AnswerSettings()});
        ASSERT_TRUE(RunCommand(QStringLiteral("CUBE"), settings, 20000));
    }
    EXPECT_EQ(g_legoMode, 0);
    ExpectModeInMenus(false);
    window->RepaintTimer()->stop();
}
