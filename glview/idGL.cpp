#include "glview/idGL.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "glview/FramePicture.h"
#include "hints/Help.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "platform/AppPaths.h"
#include "view/C_VIEW.h"
#include "view/qz/DepthRange.h"

#include <GL/gl.h>
#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

idGL *g_mainGLWidget = nullptr;
uint8_t g_mainViewInitialised = 0;
QString g_docFolder;
float g_lightModelAmbient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
float g_SunLightAmbient0[4] = {0.4f, 0.4f, 0.4f, 0};
float g_SunLightDiffuse[4] = {0.9f, 0.9f, 0.9f, 0};
float g_SunLightSpecular[4] = {0.3f, 0.3f, 0.2f, 0};
float g_sunLight1Ambient[4] = {0.1f, 0.1f, 0.1f, 0};
float g_sunLight1Diffuse[4] = {0.7f, 0.7f, 0.7f, 0};
float g_sunLight1Specular[4] = {0.2f, 0.3f, 0.3f, 0};
float g_sunAz0 = 77.1f, g_sunIn0 = 30.9f, g_sunAz1 = -119.6f, g_sunIn1 = 17.0f;
float g_sunAzOffset0 = -64.5f, g_sunInOffset0 = 22.0f, g_sunAzOffset1 = -154.0f, g_sunInOffset1 = -10.5f;

QString FormatCellLength(int n, int lego)
{
    float v = static_cast<float>(n * 0.5 / 10);
    if (lego == 1) {
        v = v * 1.2f;
    }
    return QString::number(v, 'g', 6);
}

void UpdateDepthRange(qzViewport *vp)
{
    if (!vp) {
        return;
    }
    STDEPTHBOX box = WorkspaceDepthBox(g_workspaceHalfX, g_workspaceHalfY, g_workspaceHeight);
    for (C_GROUP *g : gc_groupList) {
        if (g && g->CubeCount() > 0) {
            WidenDepthBox(box, g->m_xmin, g->m_xmax, g->m_ymin, g->m_ymax, g->m_zmin, g->m_zmax);
        }
    }
    UpdateDepthRange(*vp, box);
}

idGL::idGL(const QString &kind, QWidget *parent, idGL *mainView, QWidget *mainWindow, QGLWidget *share)
    : QGLWidget(parent, share), m_textures(*this, &C_VIEW::MakeCurrent, &C_VIEW::DoneCurrent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Buffers are swapped by the paint itself, after the renderer's frame.
    setAutoBufferSwap(false);
    // Frames are drawn by the repaint tick alone, the very first one included.
    m_paintReady = 0;
    m_pMainView = kind == "Main" ? this : mainView;
    if (kind == "Main") {
        g_mainGLWidget = this;
    }
    if (m_pMainView && !m_pMainView->m_labelPixmap) {
        m_pMainView->m_labelPixmap = new QPixmap(128, 128);
        m_pMainView->m_labelPainter = new QPainter(m_pMainView->m_labelPixmap);
        m_pMainView->m_labelFont = new QFont(QStringLiteral("Arial"), 82, 75);
        m_pMainView->SetGlyphFont(QFont(QStringLiteral("Arial"), 50, 75));
    }
    m_viewKind = kind;
    m_pMainWindow = mainWindow;
    if (kind == "Main") {
        if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance(thread()))
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &idGL::HoldFrameWhileWaiting);
    }
}

idGL::~idGL()
{
    if (m_pMainView == this) {
        // The renderer and the model free GL objects: the context must be current for them.
        C_VIEW::MakeCurrent();
        delete g_pCtrl;
        g_pCtrl = nullptr;
        delete g_pView;
        g_pView = nullptr;
        delete g_pData;
        g_pData = nullptr;
        C_VIEW::MakeCurrent();
        for (int i = qzResource::Count() - 1; i >= 0; --i) {
            if (STTEXTURE *t = qzResource::Slot(i)) {
                if (t->name[0]) {
                    DeleteTexture(t->name);
                }
            }
        }
        C_VIEW::DoneCurrent();
        C_VIEW::DoneCurrent();
        g_glCurrentDepth = 0;
        delete m_labelPainter;
        delete m_labelFont;
        delete m_labelPixmap;
        g_mainGLWidget = nullptr;
        g_mainViewInitialised = 0;
    }
}

void idGL::initializeGL()
{
    if (g_mainViewInitialised == 1 || m_pMainView != this) {
        return;
    }
    C_VIEW::MakeCurrent();
    CreateViewports(640, 480, 5);
    glClearColor(0.1f, 0.1f, 0.1f, 0);
    g_mainViewInitialised = 1;
    InitViewKind();
    C_VIEW::DoneCurrent();
    m_frameTimer.StartStamp(0);
    if (g_pView) {
        g_pView->Init();
    }
}

void idGL::InitViewKind()
{
    for (const char *name : {"3DView", "2DView", "ScreenView", "MiniView", "LibView"}) {
        AddViewport(name, 0, 0, 100, 100);
    }
    g_glText.CreateSmallFont("Verdana");
    g_glText.CreateLargeFont("Verdana");
    g_glyphResource = this;
    if (qzViewport *vp = FindViewport("3DView")) {
        vp->m_mode = 0;
        vp->SetOrbit(30, 60, 0);
        vp->m_distance = 4000;
        vp->SetTarget(0, 0, 0);
        vp->m_panX = vp->m_panY = 0;
        vp->SetFieldOfView(35, 1.33);
        vp->SetLightPolar(10000, g_sunAz0, g_sunIn0, 1);
    }
    if (qzViewport *vp = FindViewport("2DView")) {
        vp->m_mode = 2;
        vp->m_scale = 1.0;
        vp->m_panX = vp->m_panY = 0;
    }
    if (qzViewport *vp = FindViewport("ScreenView")) {
        vp->m_mode = 2;
        vp->m_near = 1.0;
        vp->m_far = 1100000;
    }
    g_halfBlockRes = g_blockRes / 2;
    m_frameTimer.Init(1);
    g_workspaceChanged = 0;
    g_docFolder = g_documentsFolder.isEmpty() ? platform::DocumentsFolder() : g_documentsFolder;
    // Every edit ends with a snapshot in TempSave: undo, redo and the recovery after a crash
    // depend on it, so the result is kept for the main window to report.
    m_tempSavePath = g_docFolder + "/TempSave";
    const bool made = QDir().mkpath(m_tempSavePath);
    const QFileInfo info(m_tempSavePath);
    m_tempSaveReady = made && info.isDir() && info.isWritable();

    g_pData = new C_DATA();
    g_pView = new C_VIEW();
    g_pView->Set3DViewport(FindViewport("3DView"));
    g_pView->Set2DViewport(FindViewport("2DView"));
    g_pView->SetScreenViewport(FindViewport("ScreenView"));
    g_pCtrl = new C_CTRL();
}

void idGL::resizeGL(int width, int height)
{
    C_VIEW::MakeCurrent();
    ResizeViewports(width, height);
    glViewport(0, 0, width, height);
    C_VIEW::DoneCurrent();
    if (m_pMainView == this && g_pView) {
        g_pView->OnResize();
    }
    if (m_framePicture && m_framePicture->Holding())
        m_framePicture->setGeometry(rect());
}

void idGL::updateGL()
{
    paintGL();
}

void idGL::Tick()
{
    idGL *main = m_pMainView ? m_pMainView : this;
    {
        QMutexLocker lock(&main->m_paintLock);
        main->m_paintReady = 1;
    }
    main->updateGL();
    {
        QMutexLocker lock(&main->m_paintLock);
        main->m_paintReady = 0;
    }
}

QTimer *idGL::StartRepaintTimer()
{
    if (!m_repaintTimer) {
        m_repaintTimer = new QTimer(this);
        m_repaintTimer->setInterval(kRepaintIntervalMs);
        connect(m_repaintTimer, &QTimer::timeout, this, &idGL::Tick);
    }
    m_repaintTimer->start();
    return m_repaintTimer;
}

void idGL::paintGL()
{
    idGL *main = m_pMainView ? m_pMainView : this;
    {
        QMutexLocker lock(&main->m_paintLock);
        // Outside the tick, or while a frame is still running (a modal dialog's event loop
        // delivered this paint), nothing is drawn: the running frame must not be re-entered.
        // Nor while the view is not on the screen (not shown yet, minimised, hidden): a
        // swap into such a window is undefined, and nobody would see the frame.
        if (!main->m_paintReady || main->m_painting || !IsOnScreen()) {
            ++m_refusedPaints;
            return;
        }
        main->m_painting = 1;
    }
    C_VIEW::MakeCurrent();
    DrawFrame();
    if (m_framePicture && m_framePicture->Holding())
        m_framePicture->Release();
    swapBuffers();
    C_VIEW::DoneCurrent();
    ++m_frameCount;
    {
        QMutexLocker lock(&main->m_paintLock);
        main->m_painting = 0;
    }
}

void idGL::HoldFrameWhileWaiting()
{
    if (!m_painting || (m_framePicture && m_framePicture->Holding()))
        return;
    // The frame's drawing is done up to the step that opened the dialog (a command word comes
    // last): the back buffer holds what the next swap would show. Read once, shown by Qt.
    QColor background;
    const QImage picture = ReadDrawnFrame(&background);
    if (picture.isNull())
        return;
    if (!m_framePicture)
        m_framePicture = new FramePicture(this);
    m_framePicture->Hold(picture, background);
}

QImage idGL::ReadDrawnFrame(QColor *clearColour)
{
    QGLContext *own = const_cast<QGLContext *>(context());
    if (!own || !own->isValid() || !own->contextHandle())
        return QImage();
    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    const bool switched = previous != own->contextHandle();
    if (switched)
        makeCurrent();

    const qreal ratio = devicePixelRatioF();
    QImage rows(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGBA8888);
    // Only the read buffer and the pack state change: both go back as they were.
    const GLenum packNames[6] = {GL_PACK_ALIGNMENT,   GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS,
                                 GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES, GL_PACK_LSB_FIRST};
    const GLint packValues[6] = {4, 0, 0, 0, GL_FALSE, GL_FALSE};
    GLint readBuffer = GL_BACK, pack[6] = {};
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    for (int i = 0; i < 6; ++i) {
        glGetIntegerv(packNames[i], &pack[i]);
        glPixelStorei(packNames[i], packValues[i]);
    }
    glReadBuffer(format().doubleBuffer() ? GL_BACK : GL_FRONT);
    if (!rows.isNull())
        glReadPixels(0, 0, rows.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.bits());
    glReadBuffer(GLenum(readBuffer));
    for (int i = 0; i < 6; ++i)
        glPixelStorei(packNames[i], pack[i]);
    if (clearColour) {
        GLfloat rgba[4] = {0, 0, 0, 0};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, rgba);
        *clearColour = QColor::fromRgbF(qreal(rgba[0]), qreal(rgba[1]), qreal(rgba[2]));
    }

    if (switched) {
        if (previous)
            previous->makeCurrent(previousSurface);
        else
            doneCurrent();
    }
    if (rows.isNull())
        return QImage();
    // GL rows run bottom-up; the frame's alpha means nothing on the screen.
    QImage picture = rows.mirrored().convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

bool idGL::IsOnScreen() const
{
    const QWindow *window = windowHandle();
    return window && window->isExposed();
}

void idGL::DrawFrame()
{
    qzViewport *vp = FindViewport("3DView");
    if (!vp || !g_pView) {
        return;
    }
    const double d = vp->m_distance;
    double azimuth, inclination, roll;
    vp->GetOrbit(&azimuth, &inclination, &roll);
    UpdateDepthRange(vp);
    g_pView->SetClipRange(g_clipMinDist / 10, g_clipMaxDist * 1.01);
    g_pView->SetCameraOrbit(azimuth, inclination, roll);
    g_pView->SetCameraZoom(d);
    g_pView->SetFieldOfView(35, 1.33);
    g_pView->Paint();
}

int idGL::LoadTexture(const QString &name, const QString &file, int colourKey, const uint8_t *pixels,
                      int width, int height, int bytesPerPixel)
{
    // The registry refuses a pixel buffer narrower than what the store reads.
    return m_textures.LoadTexture(name, file, static_cast<uint32_t>(colourKey), pixels, width, height,
                                  bytesPerPixel);
}

void idGL::DeleteTextureByName(const QString &name)
{
    m_textures.DeleteTextureByName(name);
}

// Every mouse, wheel and key event goes to the controller, which acts for the "Main" view;
// the view adds the hover hint after a move and the release of a drag whose own release went
// elsewhere. No event is passed on to the parent.
int32_t g_baloonX = 0, g_baloonY = 0;

namespace {
int ButtonCode(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}
} // namespace

void idGL::EndLostReleases(Qt::MouseButtons up, Qt::KeyboardModifiers modifiers)
{
    C_CTRL *c = g_pCtrl;
    if (!c || m_viewKind != "Main")
        return;
    const std::pair<Qt::MouseButton, const uint8_t *> held[] = {{Qt::LeftButton, &c->m_leftButtonDown},
                                                                {Qt::RightButton, &c->m_rightButtonDown},
                                                                {Qt::MiddleButton, &c->m_middleButtonDown}};
    for (const auto &[button, down] : held) {
        if (*down && (up & button)) {
            c->TakeEventModifiers(modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
            c->MouseRelease(ButtonCode(button), m_lastPointer.x(), m_lastPointer.y(), true);
        }
    }
}

void idGL::mousePressEvent(QMouseEvent *event)
{
    m_frameTimer.StartStamp(1);
    // The hint has served once the user presses: a press may start a dialog (the brick kind,
    // the settings), which must not open under a bubble that has not even been painted yet.
    HideHintBubbles();
    // A press of a button still held for the controller: its release went elsewhere.
    EndLostReleases(event->button(), event->modifiers());
    if (C_CTRL *c = g_pCtrl) {
        // Ctrl and Shift as the event carried them (the key events may have gone elsewhere).
        c->TakeEventModifiers(event->modifiers() & Qt::ControlModifier,
                              event->modifiers() & Qt::ShiftModifier);
        c->MousePress(ButtonCode(event->button()), event->x(), event->y(), m_viewKind == "Main");
    }
    m_lastPointer = event->pos();
}

void idGL::mouseMoveEvent(QMouseEvent *event)
{
    m_frameTimer.StartStamp(1);
    C_CTRL *c = g_pCtrl;
    if (!c) {
        return;
    }
    const QPoint at = event->pos();
    EndLostReleases(~event->buttons(), event->modifiers());
    SetHoverHint(QString(), nullptr, at.x(), at.y());
    SetPointerInView(true);
    c->MouseMove(at.x(), at.y(), m_viewKind == "Main");
    m_lastPointer = at;
    // The pointer on the screen: the view's own point mapped from the view, wherever the form
    // places it in the window.
    const QPoint global = mapToGlobal(at);
    g_baloonX = global.x(), g_baloonY = global.y();
    // The main window's bubble signal; the hint bubbles connect to it at the start-up stage
    // that first shows the side panels.
    if (m_pMainWindow && m_pMainWindow->metaObject()->indexOfSignal("PopupBubbleSignal(QString)") >= 0) {
        QMetaObject::invokeMethod(m_pMainWindow, "PopupBubbleSignal", Qt::DirectConnection,
                                  Q_ARG(QString, g_hoverHintText));
    }
    // The bubble with its trail of dots follows the pointer while it rests on a hinted item.
    if (g_help && !g_hoverHintText.isEmpty())
        g_help->ShowAt(g_hoverHintText, g_baloonX, g_baloonY);
}

void idGL::leaveEvent(QEvent *event)
{
    SetPointerInView(false);
    HideHintBubbles();
    QGLWidget::leaveEvent(event);
}

void idGL::mouseReleaseEvent(QMouseEvent *event)
{
    if (C_CTRL *c = g_pCtrl) {
        c->TakeEventModifiers(event->modifiers() & Qt::ControlModifier,
                              event->modifiers() & Qt::ShiftModifier);
        c->MouseRelease(ButtonCode(event->button()), event->x(), event->y(), m_viewKind == "Main");
    }
    m_lastPointer = event->pos();
}

void idGL::mouseDoubleClickEvent(QMouseEvent *event)
{
    EndLostReleases(event->button(), event->modifiers());
    if (C_CTRL *c = g_pCtrl) {
        c->MouseDoubleClick(ButtonCode(event->button()), event->x(), event->y());
    }
    m_lastPointer = event->pos();
}

void idGL::wheelEvent(QWheelEvent *event)
{
    m_frameTimer.StartStamp(1);
    if (C_CTRL *c = g_pCtrl) {
        const QPoint at = event->position().toPoint();
        c->MouseWheel(event->angleDelta().y(), at.x(), at.y());
    }
}

void idGL::keyPressEvent(QKeyEvent *event)
{
    // Checked like the other handlers: a key can arrive before the controller exists.
    if (C_CTRL *c = g_pCtrl) {
        c->KeyPress(event->key());
    }
}

void idGL::keyReleaseEvent(QKeyEvent *event)
{
    if (C_CTRL *c = g_pCtrl) {
        c->KeyRelease(event->key());
    }
}
