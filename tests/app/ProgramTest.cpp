// The real program, started as a user starts it: it shows its window with the title of a
// fresh start, a second copy ends at once, and a copy killed outright does not keep the
// next one from starting.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const char *const kTitle = "MOLDARIS V5.1.5 untitled.vxw";

// The titles of the top-level windows that the process pid shows on the X display. Other
// tests may show windows with the same title on the same display at the same time.
QStringList WindowTitlesOf(qint64 pid)
{
    QStringList titles;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return titles;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", True);
    const Atom utf8Atom = XInternAtom(display, "UTF8_STRING", True);
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (pidAtom != None &&
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char *data = nullptr;
            if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) != Success ||
                !data)
                continue;
            const qint64 windowPid = items == 1 ? qint64(*reinterpret_cast<unsigned long *>(data)) : -1;
            XFree(data);
            if (windowPid != pid)
                continue;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            data = nullptr;
            if (nameAtom != None &&
                XGetWindowProperty(display, children[i], nameAtom, 0, 1024, False, utf8Atom, &type, &format,
                                   &items, &after, &data) == Success &&
                data) {
                titles << QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
                XFree(data);
            }
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return titles;
}

bool WaitForWindowTitled(qint64 pid, const QString &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (WindowTitlesOf(pid).contains(title))
            return true;
        QTest::qWait(100);
    }
    return false;
}

struct Program {
    QProcess process;
    void Start(const QStringList &arguments = {})
    {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(MOLDARIS_PROGRAM_PATH), arguments);
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

} // namespace

TEST(Program, OneCopyAtATimeAndNoStaleLockAfterAKill)
{
    const QString title = QString::fromLatin1(kTitle);

    Program first;
    first.Start();
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(WaitForWindowTitled(first.process.processId(), title, 60000))
        << "the first copy shows no window";

    Program second;
    second.Start({QStringLiteral("/tmp/some.vxw")});
    const qint64 secondPid = second.process.processId();
    ASSERT_TRUE(second.process.waitForFinished(20000)) << "a second copy keeps running";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_TRUE(WindowTitlesOf(secondPid).isEmpty());
    EXPECT_EQ(WindowTitlesOf(first.process.processId()), QStringList{title});

    // Killed outright, as by a crash: no chance to clean anything up.
    first.process.kill();
    ASSERT_TRUE(first.process.waitForFinished(10000));

    Program third;
    third.Start();
    ASSERT_TRUE(third.process.waitForStarted(10000));
    EXPECT_TRUE(WaitForWindowTitled(third.process.processId(), title, 60000))
        << "the lock of the killed copy blocks the next start";
    EXPECT_EQ(third.process.state(), QProcess::Running);
}
