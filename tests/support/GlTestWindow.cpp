/*
 * Opens a visible, double-buffered GL widget with a 24-bit depth buffer and alpha. Tests draw into
 * its back buffer, read that back as a top-down image, and save images to a folder for a person to
 * inspect.
 */
#include "support/GlTestWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <GL/gl.h>

namespace {
QGLFormat TestFormat()
{
    QGLFormat format;
    format.setDoubleBuffer(true);
    format.setDepth(true);
    format.setDepthBufferSize(24);
    format.setAlpha(true);
    return format;
}
} // namespace

GlTestWindow::GlTestWindow(int width, int height) : QGLWidget(TestFormat())
{
    // Buffers are never swapped on their own, so a test's drawing stays in the back buffer until
    // ReadPixels reads it.
    setAutoBufferSwap(false);
    setFixedSize(width, height);
    show();
    // The window counts as ready only if it was exposed and its context is valid. Otherwise no GL
    // call is made.
    m_ready = QTest::qWaitForWindowExposed(this) && isValid();
    if (m_ready) {
        makeCurrent();
        glViewport(0, 0, width, height);
    }
}

QImage GlTestWindow::ReadPixels()
{
    makeCurrent();
    glFinish();
    const int w = width(), h = height();
    QImage image(w, h, QImage::Format_RGBA8888);
    // Packing rows without padding matches the QImage rows of w*4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // glReadPixels returns rows from the bottom up, and mirrored() flips them into top-down order.
    return image.mirrored();
}

QString GlTestWindow::SaveArtifact(const QImage &image, const QString &name)
{
    QString folder = qEnvironmentVariable("MOLDARIS_TEST_ARTIFACTS");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path);
    return path;
}
