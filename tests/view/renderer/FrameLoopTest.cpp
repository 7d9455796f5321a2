// The frame loop of the "Main" view: the 16-ms tick draws frames, paints outside the tick or
// inside a running frame draw nothing, a frame that waits for a dialog shows what it drew
// until it ends, and the GL context brackets nest.

#include "ViewFixture.h"

#include "glview/FramePicture.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGLContext>
#include <QOffscreenSurface>
#include <QOpenGLContext>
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

namespace {
// A red square of 40 pixels in the bottom right corner of a 320 x 240 frame, drawn with the
// frame's clear colour and scissor as they were.
void MarkCorner()
{
    GLfloat clear[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(280, 0, 40, 40);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (!scissor)
        glDisable(GL_SCISSOR_TEST);
}
} // namespace

TEST_F(ViewTest, AFrameWaitingForADialogShowsWhatItDrewAndKeepsItsGlState)
{
    MakeProgramFolder(MenuFile::Full);
    StartView(320, 240, true);
    const uint8_t colour[3] = {30, 140, 200};
    g_pView->SetWorkspaceColor(colour);
    Tick();
    QImage drawn, shown, grown, shrunk;
    bool held = false;
    int framesWhileHeld = -1;
    GLint alignment = 0, readBuffer = 0;
    bool sameContext = false;
    // The command opens "a dialog": an event loop that waits for the user, with some GL state
    // of the frame's own and another context current, as a dialog of its own might leave it.
    m_host.onUndo = [&]() {
        MarkCorner();
        drawn = m_view->grabFrameBuffer();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_FRONT);
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext other;
        ASSERT_TRUE(other.create());
        ASSERT_TRUE(other.makeCurrent(&surface));
        const int frames = m_view->FrameCount();
        QEventLoop dialog;
        QTimer::singleShot(50, &dialog, [&] {
            const FramePicture *picture = m_view->HeldFramePicture();
            held = picture && picture->isVisible() && picture->Holding();
            if (held) {
                shown = picture->Picture();
                // The window resized under the dialog: the picture still covers the view.
                for (const QSize size : {QSize(480, 240), QSize(160, 240)}) {
                    m_window->resize(size);
                    m_view->resize(size);
                    (size.width() > 320 ? grown : shrunk) = m_view->HeldFramePicture()->grab().toImage();
                }
                m_view->resize(320, 240);
                m_window->resize(320, 240);
                // The view's resize made its own context current; the dialog's is again.
                other.makeCurrent(&surface);
            }
            Tick(); // the repaint tick keeps coming while the dialog waits
            dialog.quit();
        });
        dialog.exec();
        framesWhileHeld = m_view->FrameCount() - frames;
        sameContext = QOpenGLContext::currentContext() == &other && other.surface() == &surface;
        m_view->makeCurrent();
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        glGetIntegerv(GL_READ_BUFFER, &readBuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadBuffer(GL_BACK);
    };
    g_commandQueue = QStringList{"Undo"};
    Tick();
    EXPECT_TRUE(held) << "no picture over the view while the frame waited";
    EXPECT_EQ(framesWhileHeld, 0) << "the waiting frame was re-entered";
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
    // Grown to 480 x 240, the whole frame in the middle and the workspace colour beside it;
    // shrunk to 160 x 240, the whole frame at half its size between two strips of that colour.
    const QRgb workspace = qRgb(colour[0], colour[1], colour[2]);
    ASSERT_EQ(grown.size(), QSize(480, 240));
    ASSERT_EQ(shrunk.size(), QSize(160, 240));
    for (const QPoint p : {QPoint(2, 120), QPoint(477, 120), QPoint(477, 2), QPoint(79, 239)})
        EXPECT_EQ(grown.pixel(p), workspace) << p.x() << "," << p.y();
    EXPECT_EQ(grown.copy(80, 0, 320, 240).convertToFormat(QImage::Format_RGB32),
              drawn.convertToFormat(QImage::Format_RGB32));
    for (const QPoint p : {QPoint(80, 2), QPoint(2, 59), QPoint(157, 181), QPoint(80, 237)})
        EXPECT_EQ(shrunk.pixel(p), workspace) << p.x() << "," << p.y();
    EXPECT_EQ(shrunk.pixel(150, 170), qRgb(255, 0, 0)) << "the frame's corner was cropped";
    EXPECT_TRUE(sameContext);
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(readBuffer, GL_FRONT);
    ASSERT_NE(m_view->HeldFramePicture(), nullptr);
    EXPECT_FALSE(m_view->HeldFramePicture()->isVisible()) << "the picture goes when the frame ends";
    EXPECT_FALSE(m_view->HeldFramePicture()->Holding());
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
