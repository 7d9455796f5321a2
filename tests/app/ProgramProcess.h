#pragma once
// The real program as a child process on an X server: starting it with the test's home,
// finding the windows it shows, reading their pixels, pressing keys through XTest and
// closing it as a window manager's close button does. Xlib stays inside the .cpp (its
// macros clash with Qt's and GoogleTest's names); X window ids are plain numbers here.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

// A top-level window shown by a process.
struct ShownWindow {
    unsigned long id = 0;
    QString title;
    int width = 0, height = 0;
};

// The top-level windows that the process pid has mapped on the display (the default one
// when displayName is empty). Other tests may show windows with the same title on the same
// display at the same time.
std::vector<ShownWindow> WindowsOf(qint64 pid, const QByteArray &displayName = QByteArray());
// Their titles.
QStringList WindowTitlesOf(qint64 pid, const QByteArray &displayName = QByteArray());
// Waits until the process shows a window with this title; false after timeoutMs.
bool WaitForWindowTitled(qint64 pid, const QString &title, int timeoutMs,
                         const QByteArray &displayName = QByteArray());

// The pixels of a window as the X server holds them (what the user sees of it); a null
// image when the display or the window cannot be read.
QImage GrabWindow(const QByteArray &displayName, unsigned long window);

// The whole screen of the display; a null image when it cannot be read.
QImage GrabScreen(const QByteArray &displayName);

// Asks the window to close as a window manager's close button does; false when the display
// cannot be opened or the event not sent.
bool SendDeleteWindow(const QByteArray &displayName, unsigned long window);

// Presses and releases the key (an X keysym, e.g. 'a' or 0xff1b for Escape) on the window
// as a user does: the pointer is moved over the window and the keyboard focus given to it
// first (a bare X server has no window manager to do that); with ctrl the left Control key
// is held around it. False when the display cannot be opened or the server lacks the XTest
// extension.
bool PressKeyOn(const QByteArray &displayName, unsigned long window, unsigned long keysym, bool ctrl = false);

// An X server of the test's own (Xvfb, 1280 x 1024), so that no window of another test lies
// over the program's windows and no key press of another test reaches them. Stopped by the
// destructor.
struct PrivateDisplay {
    QProcess server;
    QByteArray name; // ":N" once started
    // Starts the server and waits until it takes connections; false when it does not.
    bool Start();
    ~PrivateDisplay();
};

// The program started as a user starts it, with the test's temporary home (the test main
// moved HOME and the XDG folders; the child inherits them) and a language already stored,
// so that no language question comes up. Killed by the destructor if still running.
struct Program {
    QProcess process;
    // Set before Start: the program's error output is kept for readAllStandardError instead
    // of going to the test's own.
    bool keepErrors = false;
    void Start(const QStringList &arguments = {}, const QByteArray &displayName = QByteArray());
    // Lets the test's event loop run (servers of the test keep answering) until the program
    // has ended or timeoutMs have passed; answers whether it ended.
    bool WaitForExit(int timeoutMs);
    ~Program();
};

// Waits, letting the event loop run, until the file exists; false after timeoutMs.
bool WaitForFile(const QString &path, int timeoutMs);
