#pragma once
// The whole program as main starts it, for tests that drive the real main window: the
// program's four hosts (view, model, file, edit), a workspace file of coloured boxes (four,
// unless the suite chooses others) named on the command line, the window shown and run up to the last
// start-up stage. The helpers send mouse and wheel events to the "Main" view as the window system does and
// find the menu items and world points on the screen.

#include "ProgramWorkspace.h"

#include "app/Kivo3D.h"
#include "app/ProgramEditHost.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QPoint>

#include <functional>
#include <initializer_list>
#include <memory>

class idGL;
class QWidget;

// Real input through the X server (its XTest extension), for tests of what the program reads
// from the server itself: the frame re-reads Ctrl and Shift from the keyboard state, so a
// Ctrl sent as a Qt event alone is forgotten by the next frame. These move the one X pointer
// and keyboard of the display: tests using them belong in a suite named ...OnScreen, which
// runs alone. Keys are X keysyms (X11/keysym.h: XK_Control_L, XK_z, XK_KP_Add ...).
namespace XInput {
// Whether the display has XTest (false off X).
bool Available();
// Puts the X pointer on widget point p (X focus follows the pointer under a bare X server),
// gives w's window the X input focus and w Qt's focus, and lets the events that causes
// arrive. The program sees a pointer move to p.
void PointAndFocus(QWidget *w, QPoint p);
// Presses the keys in order and lets the events run until arrived() answers true (at most 5 s),
// the keys still held on the server, then releases them in reverse order and waits for the
// releases. A modifier is thus down whenever the program asks the server. Answers arrived().
bool Hold(std::initializer_list<unsigned long> keysyms, const std::function<bool()> &arrived);
} // namespace XInput

// AddressSanitizer keeps freed memory from use for a while (its quarantine), so there an
// object made after another was removed never takes the removed one's address, as it often
// does in the program users run. Under AddressSanitizer this runs the current test again in a
// child process without the quarantine, waits for it and answers true (the child's failures
// fail the test); in that child, and in builds without AddressSanitizer, it answers false and
// the test goes on in this process.
bool RanAgainWithFreedMemoryReused();

class ProgramWindowTest : public ::testing::Test {
protected:
    // Starts the program on Boxes() in a window of WindowSize().
    void SetUp() override;
    // Closes the window and puts the do-nothing hosts back.
    void TearDown() override;
    virtual QSize WindowSize() const { return QSize(1200, 800); }
    virtual std::vector<ColouredBox> Boxes() const { return FourColouredBoxes(); }

    // Runs n frames of the program's own tick.
    void Frames(int n);
    int H() const;
    int W() const;
    // The middle of a menu item in widget pixels; (-1, -1) when the item does not exist.
    QPoint At(int32_t id) const;
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held);
    void Move(QPoint p, Qt::MouseButtons held = Qt::NoButton);
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton);
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton);
    // Move, press and release at p, then one frame.
    void Click(QPoint p);
    // Press at from, four moves to to with the button held, during(), release at to.
    void Drag(QPoint from, QPoint to, Qt::MouseButton b, const std::function<void()> &during);
    void Wheel(QPoint p, int delta);
    // Where the camera shows a world point, in widget pixels.
    QPoint Screen(double x, double y, double z) const;
    // Clicks entry of the shape menu (0 block box, 1 cube, 2 sphere ...), then button colour
    // of the colour menu that opens; a primitive's size dialog is answered with size. The
    // model then follows the pointer (job 3).
    void ChooseShape(int entry, int colour, int size = 5);

    std::vector<ColouredBox> m_boxes;
    QString m_file;
    QuietProgramViewHost m_viewHost;
    ProgramModelHost m_modelHost;
    ProgramFileHost m_fileHost;
    ProgramEditHost m_editHost;
    std::unique_ptr<Kivo3D> m_window;
    idGL *m_view = nullptr;
};
