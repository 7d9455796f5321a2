#include "glview/idGL.h"

#include "app/AppGlobals.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QWindow>

idGL *g_mainGLWidget = nullptr;
unsigned char g_mainViewInitialised = 0;

idGL::idGL(const QString &kind, QWidget *parent, idGL *mainView, Kivo3D *mainWindow, QGLWidget *share)
    : QGLWidget(parent, share)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The paint gate swaps the buffers itself, once per drawn frame.
    setAutoBufferSwap(false);
    m_paintReady = 1;
    const bool isMain = kind == QLatin1String("Main");
    m_pMainView = isMain ? this : mainView;
    if (isMain)
        g_mainGLWidget = this;
    m_viewKind = kind;
    m_pMainWindow = mainWindow;
}

idGL::~idGL()
{
    if (m_pMainView == this) {
        // TODO: delete the controller, the renderer and the model here, in that order, and
        // clear g_pCtrl, g_pView and g_pData, once they exist.
        g_mainGLWidget = nullptr;
        g_mainViewInitialised = 0;
    }
}

void idGL::initializeGL()
{
    if (g_mainViewInitialised == 1)
        return;
    makeCurrent();
    glClearColor(0.1f, 0.1f, 0.1f, 0.0f);
    g_mainViewInitialised = 1;
    InitViewKind();
    doneCurrent();
}

void idGL::InitViewKind()
{
    if (m_viewKind != QLatin1String("Main"))
        return;
    g_halfBlockRes = g_blockRes / 2;
    g_workspaceChanged = 0;
    // Every edit ends with a snapshot in TempSave: undo, redo and the recovery after a crash
    // all depend on it, so the result is kept for the main window to report.
    m_tempSavePath = g_documentsFolder + QStringLiteral("/TempSave");
    const bool made = QDir().mkpath(m_tempSavePath);
    const QFileInfo info(m_tempSavePath);
    m_tempSaveReady = made && info.isDir() && info.isWritable();
    // TODO: create the model (g_pData), the renderer (g_pView, handed the viewports
    // "3DView", "2DView" and "ScreenView") and the controller (g_pCtrl) here, in that order.
}

void idGL::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
}

void idGL::paintGL()
{
    {
        QMutexLocker lock(&m_paintLock);
        if (m_pMainView->m_paintReady == 0)
            return;
        m_pMainView->m_paintReady = 0;
    }
    makeCurrent();
    DrawFrame();
    swapBuffers();
    doneCurrent();
    QMutexLocker lock(&m_paintLock);
    m_pMainView->m_paintReady = 1;
}

void idGL::updateGL()
{
    // A window that is not on screen yet (or no more) has nothing to show a frame in.
    const QWindow *window = windowHandle();
    if (!isValid() || !isVisible() || (window && !window->isExposed()))
        return;
    paintGL();
}

void idGL::DrawFrame()
{
    // TODO: hand the "3DView" camera to the renderer and let it draw the whole frame; until
    // then the frame is the empty workspace floor colour.
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
    glClearColor(static_cast<GLfloat>(g_workspaceColor.redF()),
                 static_cast<GLfloat>(g_workspaceColor.greenF()),
                 static_cast<GLfloat>(g_workspaceColor.blueF()), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++m_frameCount;
}
