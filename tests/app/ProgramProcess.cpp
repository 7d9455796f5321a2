/*
 * Drives the program under test from outside, through QProcess and Xlib. Each Xlib helper opens
 * its own connection to the named display, does its queries or requests, and closes it before
 * returning, so no X state is kept between calls and window ids travel as plain numbers. WindowsOf
 * underlies the title lookups. The polling loops wait with QTest::qWait, so the test's own event
 * loop keeps running between checks. A PrivateDisplay must have started before its name is handed
 * to Program::Start or to the window helpers.
 */
#include "ProgramProcess.h"

#include "glview/UiLanguage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

std::vector<ShownWindow> WindowsOf(qint64 pid, const QByteArray &displayName)
{
    std::vector<ShownWindow> windows;
    // An empty name passes nullptr, so Xlib falls back to the DISPLAY environment variable.
    Display *display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return windows;
    // With only_if_exists True an atom nobody has interned comes back as None; then no window can
    // carry the property, and the scan is skipped.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", True);
    const Atom utf8Atom = XInternAtom(display, "UTF8_STRING", True);
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (pidAtom != None &&
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // Only direct children of the root are scanned, so windows nested deeper are never
        // reported.
        for (unsigned int i = 0; i < count; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char *data = nullptr;
            // Length 1 reads one 32-bit item; Xlib hands format-32 data to the client as longs,
            // hence the unsigned long read below.
            if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) != Success ||
                !data)
                continue;
            // A property with no item gives -1, which matches no running process's pid.
            const qint64 windowPid = items == 1 ? qint64(*reinterpret_cast<unsigned long *>(data)) : -1;
            XFree(data);
            if (windowPid != pid)
                continue;
            XWindowAttributes attributes;
            // Windows that are unmapped or not yet shown count as absent, so the wait below keeps
            // polling until the window is really up.
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            ShownWindow shown;
            shown.id = children[i];
            shown.width = attributes.width;
            shown.height = attributes.height;
            data = nullptr;
            // Up to 1024 32-bit units (4096 bytes) of title are read; a window without the
            // property is still listed, with an empty title.
            if (nameAtom != None &&
                XGetWindowProperty(display, children[i], nameAtom, 0, 1024, False, utf8Atom, &type, &format,
                                   &items, &after, &data) == Success &&
                data) {
                // For format-8 data, items is the byte count of the UTF-8 title.
                shown.title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
                XFree(data);
            }
            windows.push_back(shown);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return windows;
}

QStringList WindowTitlesOf(qint64 pid, const QByteArray &displayName)
{
    QStringList titles;
    for (const ShownWindow &w : WindowsOf(pid, displayName))
        titles << w.title;
    return titles;
}

bool WaitForWindowTitled(qint64 pid, const QString &title, int timeoutMs, const QByteArray &displayName)
{
    QElapsedTimer clock;
    clock.start();
    // Each pass rescans with a fresh connection every 100 ms; a 60000 ms timeout allows about 600
    // scans.
    while (clock.elapsed() < timeoutMs) {
        if (WindowTitlesOf(pid, displayName).contains(title))
            return true;
        QTest::qWait(100);
    }
    return false;
}

QImage GrabWindow(const QByteArray &displayName, unsigned long window)
{
    QImage image;
    Display *display = XOpenDisplay(displayName.constData());
    if (!display)
        return image;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes)) {
        // The read fails, and a null image is returned, when the window cannot be read as a whole
        // image.
        XImage *x = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
        if (x) {
            image = QImage(attributes.width, attributes.height, QImage::Format_RGB32);
            for (int y = 0; y < attributes.height; ++y)
                for (int i = 0; i < attributes.width; ++i)
                    image.setPixel(i, y, QRgb(XGetPixel(x, i, y) & 0xffffff));
            XDestroyImage(x);
        }
    }
    XCloseDisplay(display);
    return image;
}

QImage GrabScreen(const QByteArray &displayName)
{
    Display *display = XOpenDisplay(displayName.constData());
    if (!display)
        return QImage();
    // The root id is a server-side number, so it stays usable after this connection closes and
    // GrabWindow opens its own.
    const Window root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return GrabWindow(displayName, root);
}

bool SendDeleteWindow(const QByteArray &displayName, unsigned long window)
{
    Display *display = XOpenDisplay(displayName.constData());
    if (!display)
        return false;
    // Zero-initialised, so the unused data slots go out as 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the ClientMessage goes to the window's owner; true only means the
    // request was queued, not that the program acted on it.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}

namespace {

// The window may go away between the look and the press (the box answered by the last
// press): that X error must not end the test.
int IgnoreXError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

bool PressKeyOn(const QByteArray &displayName, unsigned long window, unsigned long keysym, bool ctrl)
{
    Display *display = XOpenDisplay(displayName.constData());
    if (!display)
        return false;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    const KeyCode code = XKeysymToKeycode(display, KeySym(keysym));
    // A keycode of 0 means the keysym is not in the server's keymap, so no key could be faked.
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) || code == 0) {
        XCloseDisplay(display);
        return false;
    }
    // The handler is installed before the pointer and focus requests that could name a vanished
    // window, and it is kept until the XSync at 173 has collected their errors.
    const XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes))
        XWarpPointer(display, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // The focus change must reach the server before the fake key events, or they could go to
    // another window.
    XSync(display, False);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    if (ctrl)
        XTestFakeKeyEvent(display, control, True, CurrentTime);
    // The order is Control down, key down, key up, Control up, so the program sees a single
    // Ctrl+key press.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (ctrl)
        XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return true;
}

bool PrivateDisplay::Start()
{
    // -displayfd 1 makes Xvfb pick a free display number and write it to its standard output;
    // -noreset is explained below.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server.waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // The number is complete once a newline arrives; 30 s are allowed for it.
    while (!out.contains('\n') && clock.elapsed() < 30000) {
        server.waitForReadyRead(500);
        out += server.readAllStandardOutput();
    }
    bool ok = false;
    // For example, output "5\n" gives the name ":5".
    const int number = out.trimmed().toInt(&ok);
    if (!ok)
        return false;
    name = ":" + QByteArray::number(number);
    // On a loaded machine the server may answer its number a moment before it takes
    // connections: wait until a client gets in. The server does not reset when that client
    // leaves (-noreset), or the program could knock while it resets.
    while (clock.elapsed() < 60000) {
        if (Display *d = XOpenDisplay(name.constData())) {
            XCloseDisplay(d);
            return true;
        }
        // Stops early when the server has died instead of knocking until the 60 s deadline.
        if (server.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(200);
    }
    return false;
}

PrivateDisplay::~PrivateDisplay()
{
    if (server.state() != QProcess::NotRunning) {
        // A polite stop first; kill only when the server has not ended within 10 s.
        server.terminate();
        if (!server.waitForFinished(10000)) {
            server.kill();
            server.waitForFinished(10000);
        }
    }
}

void Program::Start(const QStringList &arguments, const QByteArray &displayName)
{
    // ForwardedOutputChannel forwards only stdout and keeps stderr buffered for
    // readAllStandardError; ForwardedChannels forwards both.
    process.setProcessChannelMode(keepErrors ? QProcess::ForwardedOutputChannel
                                             : QProcess::ForwardedChannels);
    // The program asks the language with its picker at a first start: store one first
    // (in the test's home, which the program shares).
    if (ReadLanguageFromRegistry() < 0)
        WriteLanguageToRegistry(0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no name the child inherits the test's own DISPLAY.
    if (!displayName.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(displayName));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(MOLDARIS_PROGRAM_PATH), arguments);
}

bool Program::WaitForExit(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Polls with qWait instead of waitForFinished, so the test's event loop keeps serving while
    // the program runs.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs)
        QTest::qWait(100);
    return process.state() == QProcess::NotRunning;
}

Program::~Program()
{
    if (process.state() != QProcess::NotRunning) {
        // Killed outright, with no terminate first, since a test that left it running has already
        // failed or ended.
        process.kill();
        process.waitForFinished(10000);
    }
}

bool WaitForFile(const QString &path, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path) && clock.elapsed() < timeoutMs)
        QTest::qWait(100);
    // Checked once more after the loop, so a file that appears right at the deadline still counts.
    return QFile::exists(path);
}
