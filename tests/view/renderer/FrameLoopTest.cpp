// The frame loop of the "Main" view: the 16-ms tick draws frames, paints outside the tick or
// inside a running frame draw nothing, and the GL context brackets nest.

#include "ViewFixture.h"

#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"

#include <QElapsedTimer>
#include <QGLContext>
#include <QTest>
#include <QTimer>

#include <GL/gl.h>

TEST_F(ViewTest, RepaintTimerTicksEvery16MsAndDrawsFrames)
{
    MakeProgramFolder(MenuFile::Full);
    StartView();
    QTimer *timer = m_view->StartRepaintTimer();
    EXPECT_EQ(timer->interval(), 16);
    const int before = m_view->FrameCount();
    // The tick alone draws the frames: nothing else asks for one while the events run. How fast
    // depends on the renderer and the machine's load, so the test waits for several.
    QElapsedTimer waited;
    waited.start();
    while (m_view->FrameCount() - before < 4 && waited.elapsed() < 10000)
        QTest::qWait(16);
    EXPECT_GE(m_view->FrameCount() - before, 4);
    timer->stop();
}

TEST_F(ViewTest, WindowSystemPaintsOutsideTheTickDrawNothing)
{
    MakeProgramFolder(MenuFile::Full);
    StartView();
    EXPECT_EQ(m_view->FrameCount(), 0) << "the window system's first paint draws nothing either";
    Tick();
    const int frames = m_view->FrameCount();
    const int refused = m_view->RefusedPaints();
    m_view->repaint(); // an expose of the window system
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view->FrameCount(), frames);
    EXPECT_GT(m_view->RefusedPaints(), refused);
    Tick();
    EXPECT_EQ(m_view->FrameCount(), frames + 1);
}

TEST_F(ViewTest, TickInsideARunningFrameDrawsNothingAndRunsNoSecondCommand)
{
    MakeProgramFolder(MenuFile::Full);
    StartView();
    int nestedFrames = -1;
    // The first command ticks the view as a modal dialog's event loop would.
    m_host.onUndo = [&]() {
        const int frames = m_view->FrameCount();
        Tick();
        nestedFrames = m_view->FrameCount() - frames;
    };
    g_commandQueue = QStringList{"Undo", "Redo"};
    Tick();
    EXPECT_EQ(nestedFrames, 0);
    EXPECT_EQ(m_host.calls.filter("Redo").size(), 0);
    EXPECT_EQ(g_commandQueue, QStringList{"Redo"});
    EXPECT_EQ(g_commandBusy, 0);
    Tick();
    EXPECT_EQ(m_host.calls.filter("Redo").size(), 1);
}

TEST_F(ViewTest, ContextBracketsNestAndOnlyTheOutermostReleases)
{
    MakeProgramFolder(MenuFile::Full);
    StartView();
    m_view->doneCurrent();
    g_glCurrentDepth = 0;
    const QGLContext *main = m_view->context();

    C_VIEW::MakeCurrent();
    C_VIEW::MakeCurrent();
    EXPECT_EQ(g_glCurrentDepth, 2);
    C_VIEW::DoneCurrent();
    EXPECT_EQ(QGLContext::currentContext(), main) << "an inner release dropped the context";
    C_VIEW::DoneCurrent();
    EXPECT_EQ(g_glCurrentDepth, 0);
    EXPECT_EQ(QGLContext::currentContext(), nullptr);
    // An unmatched release changes nothing.
    C_VIEW::DoneCurrent();
    EXPECT_EQ(g_glCurrentDepth, 0);
}

TEST_F(ViewTest, FrameClearsToTheWorkspaceColour)
{
    MakeProgramFolder(MenuFile::Full);
    StartView(200, 150);
    const uint8_t colour[3] = {30, 140, 200};
    g_pView->SetWorkspaceColor(colour);
    C_VIEW::MakeCurrent();
    g_pView->Paint();
    QImage frame(200, 150, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 200, 150, GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    C_VIEW::DoneCurrent();
    const QColor corner = frame.pixelColor(3, 3);
    EXPECT_EQ(corner.red(), 30);
    EXPECT_EQ(corner.green(), 140);
    EXPECT_EQ(corner.blue(), 200);
}
