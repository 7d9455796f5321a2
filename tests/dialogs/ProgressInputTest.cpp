// While a progress box is up, the long operation that opened it is still running: a key or
// click that arrives from the X server meanwhile must wait until the operation is over, and
// must not be handed to the program in the middle of it.

#include "glview/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Sends the key 'a' to the X window from a client of its own, as the server would deliver a
// real key press, and waits until the server has passed it on.
void SendKeyA(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XKeyEvent ev{};
    ev.display = display;
    ev.window = window;
    ev.root = DefaultRootWindow(display);
    ev.subwindow = None;
    ev.time = CurrentTime;
    ev.same_screen = True;
    ev.keycode = XKeysymToKeycode(display, XK_a);
    ev.state = 0;
    ev.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent *>(&ev));
    ev.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent *>(&ev));
    XSync(display, False);
    XCloseDisplay(display);
}

} // namespace

TEST(ProgressBox, KeepsUserInputQueuedWhileTheOperationRuns)
{
    QLineEdit field;
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.setFocus();
    QApplication::processEvents();

    SendKeyA(field.winId());
    // Give Qt's X reader time to queue the key without letting the program handle it.
    QThread::msleep(300);

    ShowProgressMessage(QStringLiteral("Working"));
    AppendProgressMessage(QStringLiteral("half way"), false);
    EXPECT_TRUE(field.text().isEmpty()) << "a key reached the program during the operation";

    CloseProgressMessage(1);
    CloseProgressMessage(0);
    QElapsedTimer clock;
    clock.start();
    while (field.text().isEmpty() && clock.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_EQ(field.text(), QStringLiteral("a")) << "the queued key was lost";
}
