// The screen saver in the whole program: F3 and Esc, the "Blind" strip, the wake by the mouse
// and its timeout on an injected clock, the drift, the Close button and the camera given back.

#include "ProgramWindow.h"

#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "support/ArtifactFolder.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QStatusBar>
#include <QTest>

namespace {

double s_now = 0;
double FakeClock()
{
    return s_now;
}

class ScreenSaverProgram : public ProgramWindowTest {
protected:
    void TearDown() override
    {
        g_saverClock = nullptr;
        ProgramWindowTest::TearDown();
    }
    static int Blinds()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->objectName() == QLatin1String("Blind") ? 1 : 0;
        return n;
    }
    void Key(int key)
    {
        g_pCtrl->KeyPress(key);
        Frames(1);
    }
};

TEST_F(ScreenSaverProgram, F3ShowsTheModelAloneAndEscGivesEverythingBack)
{
    s_now = 1000;
    g_saverClock = FakeClock;
    const QCursor *cursorBefore = QGuiApplication::overrideCursor();
    qzViewport *cam = g_pView->m_vp3D;
    const double target[3] = {cam->m_target[0], cam->m_target[1], cam->m_target[2]};
    const double az = g_pView->m_azimuth, inc = g_pView->m_inclination, dist = g_pView->m_distance;
    const double pan[2] = {cam->m_panX, cam->m_panY};
    const QSize viewSize = m_view->size();
    const QImage before = m_view->grabFrameBuffer();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_pCtrl->KeyPress(Qt::Key_F3);
        // The clock runs on before the saver's first frame, as it does for the user.
        s_now += 250;
        Frames(2);
        // The hidden status bar gives the view its room: a resize the view must undo unseen.
        EXPECT_NE(m_view->size(), viewSize);
        EXPECT_EQ(g_screenSaverState, 1);
        EXPECT_EQ(Blinds(), 1);
        EXPECT_NE(QGuiApplication::overrideCursor(), cursorBefore);
        EXPECT_FALSE(m_window->statusBar()->isVisible());
        const QImage black = m_view->grabFrameBuffer();
        if (round == 0)
            black.save(ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR)) +
                       QStringLiteral("/screen-saver.png"));
        // The background and the tool bar's place are black; no grid, no menus.
        EXPECT_EQ(black.pixelColor(5, 5), QColor(Qt::black));
        EXPECT_EQ(black.pixelColor(W() / 2, H() - 5), QColor(Qt::black));

        // The camera keys change the view; Esc puts back the camera of before F3.
        for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_F6, Qt::Key_F7})
            Key(key);
        Key(Qt::Key_Escape);
        EXPECT_EQ(g_screenSaverState, 0);
        EXPECT_EQ(cam->m_target[0], target[0]);
        EXPECT_EQ(cam->m_target[1], target[1]);
        EXPECT_EQ(cam->m_target[2], target[2]);
        EXPECT_EQ(g_pView->m_azimuth, az);
        EXPECT_EQ(g_pView->m_inclination, inc);
        EXPECT_EQ(g_pView->m_distance, dist);
        EXPECT_EQ(cam->m_panX, pan[0]);
        EXPECT_EQ(cam->m_panY, pan[1]);
        EXPECT_EQ(cam->m_mirrorX, 0);
        EXPECT_EQ(cam->m_mirrorY, 0);
        EXPECT_TRUE(m_window->statusBar()->isVisible());
        EXPECT_EQ(QGuiApplication::overrideCursor(), cursorBefore);
        EXPECT_EQ(Blinds(), 0);
    }
    Frames(2);
    // Without a move of the mouse the view comes back pixel for pixel: the camera of before F3
    // and the LEGO layer slider's knob where it was.
    ASSERT_EQ(m_view->size(), viewSize);
    const QImage after = m_view->grabFrameBuffer();
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            differing += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(differing, 0);
    if (differing) {
        const QString folder = ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR));
        before.save(folder + QStringLiteral("/screen-saver-before-f3.png"));
        after.save(folder + QStringLiteral("/screen-saver-after-esc.png"));
    }
}

TEST_F(ScreenSaverProgram, TheMouseWakesItTheClockPutsItBackAndCloseEndsIt)
{
    s_now = 1000;
    g_saverClock = FakeClock;
    const QPoint start(W() / 2, H() / 2);
    Move(start);
    Key(Qt::Key_F3);
    Frames(2);
    ASSERT_EQ(g_screenSaverState, 1);

    // 20 degrees a second on the running clock; a mouse move makes no jump.
    const double az0 = g_pView->m_azimuth;
    s_now += 1000;
    Frames(1);
    EXPECT_NEAR(g_pView->m_azimuth, az0 - 20, 1e-6);
    Move(start + QPoint(10, 0));
    Frames(1);
    EXPECT_NEAR(g_pView->m_azimuth, az0 - 20, 1e-6);

    // The Close button is dead in state 1.
    const QPoint close(W() - 30, 30);
    Press(close);
    Release(close);
    EXPECT_EQ(g_screenSaverState, 1);

    // 100 + 100 does not wake it; 150 + 60 does.
    Move(start);
    Move(start + QPoint(100, 100));
    EXPECT_EQ(g_screenSaverState, 1);
    Move(start + QPoint(250, 160));
    EXPECT_EQ(g_screenSaverState, 2);
    // 3000 ms later without a move it sleeps again.
    s_now += 3001;
    Frames(1);
    EXPECT_EQ(g_screenSaverState, 1);

    // Woken, the Close button's edges are outside it; inside it ends the saver.
    Move(start);
    Move(start + QPoint(250, 160));
    ASSERT_EQ(g_screenSaverState, 2);
    for (QPoint edge :
         {QPoint(W() - 50, 30), QPoint(W() - 10, 30), QPoint(W() - 30, 10), QPoint(W() - 30, 50)}) {
        Press(edge);
        Release(edge);
        EXPECT_EQ(g_screenSaverState, 2);
    }
    Press(close);
    Release(close);
    EXPECT_EQ(g_screenSaverState, 0);
    EXPECT_EQ(Blinds(), 0);
}

} // namespace
