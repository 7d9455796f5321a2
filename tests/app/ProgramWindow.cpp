/*
 * Runs the whole program inside a test process and drives its main window. SetUp writes the box
 * workspace, installs the four hosts, names the file as the start-up file, shows the window and
 * waits for start-up to finish; TearDown undoes this in reverse order. The mouse helpers build Qt
 * events in widget pixels and deliver them straight to the main view. At, Screen and ChooseShape
 * turn menu rectangles and world points into those pixels, flipping y because the program counts
 * it up from the bottom. The XInput functions share one lazily opened X connection and send real
 * key and pointer events through XTest.
 */
#include "ProgramWindow.h"

#include "app/AppGlobals.h"
#include "app/StartupFile.h"
#include "dialogs/ModelTypeDialog.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "model/edits/EditHost.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <vector>

namespace {
#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ under -fsanitize=address and Clang reports it through
// __has_feature; any other compiler counts as a build without the sanitizer.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
} // namespace

bool RanAgainWithFreedMemoryReused()
{
    // Set only in the re-run child, so the child runs the test body instead of starting yet
    // another child.
    const char *const kChild = "MOLDARIS_TEST_FREED_MEMORY_REUSED";
    if (!kAddressSanitizer || qEnvironmentVariableIsSet(kChild))
        return false;
    const ::testing::TestInfo *me = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
    // Appends to any options already given, joined by a colon, so only the two quarantine sizes
    // change; zero sizes let freed memory be reused at once.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (options.isEmpty() ? QString() : options + QLatin1Char(':')) +
                   QStringLiteral("quarantine_size_mb=0:thread_local_quarantine_size_kb=0"));
    env.insert(QLatin1String(kChild), QStringLiteral("1"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setProcessEnvironment(env);
    // The child is this same test binary filtered to the current test alone, e.g.
    // --gtest_filter=Suite.Name.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(me->test_suite_name(), me->name())});
    // These are EXPECTs, not ASSERTs, so every check reports and the function still answers true;
    // the caller ends its own test on that answer.
    EXPECT_TRUE(child.waitForStarted(10000));
    EXPECT_TRUE(child.waitForFinished(240000)) << "the child did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << "the test failed in the child (its output is above)";
    return true;
}

void ProgramWindowTest::SetUp()
{
    const QString folder = TestEnv::MakeDir(QStringLiteral("programwindow"));
    m_file = folder + QStringLiteral("/boxes.vxw");
    // Boxes() is virtual, so a suite's own boxes are written; m_boxes keeps them for the test's
    // pixel checks.
    m_boxes = Boxes();
    // A fatal failure ends SetUp here, and gtest then skips the test body.
    ASSERT_TRUE(WriteColouredWorkspace(m_file, m_boxes));
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
    // The hosts go in before Kivo3D is made; TearDown removes them in the reverse order.
    SetViewHost(&m_viewHost);
    SetModelHost(&m_modelHost);
    SetFileHost(&m_fileHost);
    SetEditHost(&m_editHost);
    // Parses an argument list shaped like main's, program name then workspace file, into the
    // globals that start-up reads.
    ParseStartupFile({QStringLiteral("moldaris"), m_file}, &g_startupFilePath, &g_openStartupFile);
    WriteLanguageToRegistry(0); // else the first start asks with the picker
    m_window = std::make_unique<Kivo3D>();
    m_window->resize(WindowSize());
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // Waits up to two minutes; the message prints g_startStage so a timeout shows how far start-up
    // got.
    ASSERT_TRUE(WaitFor([] { return g_appReady == 2; }, 120000)) << "stopped at stage " << g_startStage;
    m_view = m_window->MainView();
    Frames(3);
}

void ProgramWindowTest::TearDown()
{
    // The window is destroyed first, while its hosts are still installed; only then are the hosts
    // cleared.
    m_window.reset();
    g_appReady = 0; // the next window of this process starts over
    SetEditHost(nullptr);
    SetFileHost(nullptr);
    SetModelHost(nullptr);
    SetViewHost(nullptr);
}

void ProgramWindowTest::Frames(int n)
{
    for (int i = 0; i < n; ++i) {
        m_window->Update_view();
        // The short wait lets queued events and timers run between ticks.
        QTest::qWait(5);
    }
}

int ProgramWindowTest::H() const
{
    // Used to flip the program's bottom-up y into Qt's top-down widget y.
    return g_pView->m_vp3D->m_height;
}
int ProgramWindowTest::W() const
{
    return g_pView->m_vp3D->m_width;
}

QPoint ProgramWindowTest::At(int32_t id) const
{
    const STMENUITEM *item = FindMenuItem(id);
    // With area {100, 140, 20, 40} and H() 800 this gives (120, 770).
    return item ? QPoint(int((item->area[0] + item->area[1]) / 2),
                         H() - int((item->area[2] + item->area[3]) / 2))
                : QPoint(-1, -1);
}

void ProgramWindowTest::Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
{
    // sendEvent delivers synchronously, so the view has handled the event when this returns; the
    // global position comes from mapToGlobal so it agrees with the local one.
    QMouseEvent e(type, p, m_view->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(m_view, &e);
}

void ProgramWindowTest::Move(QPoint p, Qt::MouseButtons held)
{
    Send(QEvent::MouseMove, p, Qt::NoButton, held);
}

void ProgramWindowTest::Press(QPoint p, Qt::MouseButton b)
{
    // A press lists its own button among the held ones; a release lists none.
    Send(QEvent::MouseButtonPress, p, b, b);
}

void ProgramWindowTest::Release(QPoint p, Qt::MouseButton b)
{
    Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}

void ProgramWindowTest::Click(QPoint p)
{
    Move(p);
    Press(p);
    Release(p);
    Frames(1);
}

void ProgramWindowTest::Drag(QPoint from, QPoint to, Qt::MouseButton b, const std::function<void()> &during)
{
    Move(from);
    Press(from, b);
    // Four even steps: from (0,0) to (100,40) moves to (25,10), (50,20), (75,30) and (100,40), so
    // the last move lands on to.
    for (int k = 1; k <= 4; ++k) {
        Move(from + (to - from) * k / 4, b);
    }
    // Runs with the button still down, before the release.
    during();
    Release(to, b);
}

void ProgramWindowTest::Wheel(QPoint p, int delta)
{
    // Only the vertical angle delta is set; in Qt's convention 120 is one wheel notch.
    QWheelEvent e(p, m_view->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_view, &e);
}

QPoint ProgramWindowTest::Screen(double x, double y, double z) const
{
    double sx = 0, sy = 0;
    g_pView->m_vp3D->WorldToScreen(x, y, z, &sx, &sy);
    // WorldToScreen answers bottom-up y, flipped here like At.
    return QPoint(int(sx), H() - int(sy));
}

void ProgramWindowTest::ChooseShape(int entry, int colour, int size)
{
    auto middle = [this](const STMENUSUBITEM *e) {
        // Sub-items use quad: x is the midpoint of quad[0] and quad[4], y of quad[1] and quad[3].
        return QPoint(int((e->quad[0] + e->quad[4]) / 2), H() - int((e->quad[1] + e->quad[3]) / 2));
    };
    // The size dialog can appear during the shape click, so a timer polling every 50 ms fills in
    // any visible ModelTypeDialog and presses Return; it stops when answer leaves scope.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [size] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ModelTypeDialog *>(w); d && d->isVisible()) {
                d->SetSizes(size, size, size, size);
                QTest::keyClick(d, Qt::Key_Return);
            }
    });
    answer.start(50);
    const STMENUITEM *solid = FindMenuItem(MENU_MODEL_SOLID);
    ASSERT_TRUE(solid && entry < solid->subItems.size());
    Click(middle(solid->subItems[entry]));
    const STMENUITEM *menu = FindMenuItem(MENU_MODEL_COLOR);
    // The colour menu must be visible, which it becomes after the shape click.
    ASSERT_TRUE(menu && menu->visible && colour < menu->subItems.size());
    Click(middle(menu->subItems[colour]));
}

// One connection of our own to the test's X server: fake input sent on it reaches the
// program's windows like the keyboard's, and XSync on it says the server has handled it.
namespace {
Display *XDisplay()
{
    // Opened once, on first use, from the DISPLAY variable and never closed; stays null when no X
    // server can be reached.
    static Display *display = XOpenDisplay(nullptr);
    return display;
}

bool FakeKeys(std::initializer_list<unsigned long> keysyms, bool down)
{
    Display *d = XDisplay();
    if (!d)
        return false;
    // Releases run in reverse so modifiers stay down to the end: XK_Control_L, XK_z presses Ctrl
    // then z and releases z then Ctrl.
    std::vector<unsigned long> order(keysyms);
    if (!down)
        std::reverse(order.begin(), order.end());
    for (unsigned long sym : order) {
        const KeyCode code = XKeysymToKeycode(d, KeySym(sym));
        // Keycode 0 means the keysym has no key in the keyboard map; the loop stops at the first
        // key that fails.
        if (code == 0 || !XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime))
            return false;
    }
    // Waits until the server has handled every fake event sent above.
    XSync(d, False);
    return true;
}
} // namespace

bool XInput::Available()
{
    int event = 0, error = 0, major = 0, minor = 0;
    return XDisplay() && XTestQueryExtension(XDisplay(), &event, &error, &major, &minor);
}

void XInput::PointAndFocus(QWidget *w, QPoint p)
{
    Display *d = XDisplay();
    if (!d || !w)
        return;
    const QPoint global = w->mapToGlobal(p);
    // Screen -1 means the pointer's current screen.
    XTestFakeMotionEvent(d, -1, global.x(), global.y(), CurrentTime);
    XSync(d, False);
    w->window()->activateWindow();
    w->setFocus();
    // Waits up to 5 s for Qt's focus; the outcome is not checked.
    WaitFor([w] { return QApplication::focusWidget() == w; }, 5000);
    QTest::qWait(50); // the pointer's move event
}

bool XInput::Hold(std::initializer_list<unsigned long> keysyms, const std::function<bool()> &arrived)
{
    // A loaded machine can hold a key past the server's repeat delay: a repeated press would
    // toggle a key's effect twice. The test display is ours alone, so its repeat goes off.
    if (Display *d = XDisplay()) {
        XAutoRepeatOff(d);
        XSync(d, False);
    }
    if (!FakeKeys(keysyms, true))
        return false;
    // The result is taken while the keys are still held, so the caller learns whether arrived()
    // happened during the hold.
    const bool ok = WaitFor(arrived, 5000);
    // Releases run even after a timeout.
    FakeKeys(keysyms, false);
    QTest::qWait(50); // the releases
    return ok;
}
