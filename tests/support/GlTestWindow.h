#pragma once
// A small GL window for tests that need a real context (run under xvfb-run with Mesa's
// software OpenGL). The constructor shows the window and makes its context current; tests
// draw into the back buffer and read it back.

#include <QGLWidget>
#include <QImage>
#include <QString>

class GlTestWindow : public QGLWidget {
public:
    // A width x height window with depth buffer and double buffering; shown, exposed and
    // current when the constructor returns. IsReady() tells whether that worked.
    GlTestWindow(int width, int height);
    bool IsReady() const { return m_ready; }

    // Makes the context current again (after other windows or Qt took it).
    void MakeCurrent() { makeCurrent(); }
    // glFinish, then the back buffer as a top-down RGBA image.
    QImage ReadPixels();

    // The folder where tests leave pictures for a person to look at: $MOLDARIS_TEST_ARTIFACTS
    // when set, else the test executable's folder. Saves image there as name; answers the path.
    static QString SaveArtifact(const QImage &image, const QString &name);

protected:
    void initializeGL() override {}
    void paintGL() override {}
    void resizeGL(int, int) override {}

private:
    bool m_ready = false;
};
