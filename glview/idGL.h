#pragma once
// idGL: the on-screen OpenGL widget of the main window, the "Main" view. Its GL context is the
// one all drawing of the program uses. Its GL initialisation creates the three singletons in
// this order: the model C_DATA (g_pData), the renderer C_VIEW (g_pView), the controller C_CTRL
// (g_pCtrl); its destructor deletes them in the reverse order.
//
// Frames: the main window's 16-ms repaint tick calls Tick(), which raises the paint-ready
// flag, paints through the gate and lowers the flag. A paint that the window system asks for
// outside the tick draws nothing, and a paint that starts while another is running (a tick
// delivered by a modal dialog's event loop inside a frame) draws nothing either; nor does a
// tick while the view's window is not exposed on the screen. While a frame waits for a
// dialog, a picture of what it drew lies over the view (FramePicture) until the frame ends.

#include "model/users/BlockStore.h"
#include "view/STFRAMETIMER.h"
#include "view/qz/qzCanvas.h"
#include "view/qz/qzResource.h"
#include "view/qz/qzTextureRegistry.h"

#include <QGLWidget>
#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QString>
#include <QStringList>

class FramePicture;
class QColor;
class QFont;
class QPainter;
class QPixmap;
class QTimer;

class idGL : public QGLWidget, public qzCanvas, public qzResource {
    Q_OBJECT
public:
    // Repaint interval of the main window's tick: 1000 / 60 ms with integer division.
    static constexpr int kRepaintIntervalMs = 1000 / 60;

    // kind: "Main" for the main view; parent: the main window's view frame; mainView: the Main
    // view for other kinds (null for "Main"); mainWindow: the main window; share: the widget
    // whose GL objects this one shares. For "Main" sets g_mainGLWidget.
    idGL(const QString &kind, QWidget *parent, idGL *mainView, QWidget *mainWindow,
         QGLWidget *share = nullptr);
    // For the Main view deletes the controller, the renderer and the model (with the context
    // current), then the textures of its store.
    ~idGL() override;

    // GL set-up, once per program: the main window calls it right after construction; later
    // calls (by the widget machinery) do nothing.
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    // The paint gate around DrawFrame (see the file comment).
    void paintGL() override;
    // Paints at once through the gate, without Qt's own buffer handling.
    void updateGL() override;

    // The main window's tick: raise the paint-ready flag, paint, lower it.
    void Tick();
    // Starts the repaint timer (kRepaintIntervalMs) of the view, connected to Tick; for hosts
    // that do not run their own tick. Answers the timer (owned by the view).
    QTimer *StartRepaintTimer();
    QTimer *RepaintTimer() const { return m_repaintTimer; }

    // The texture registered under name, made on first use from the file (no pixels) or from
    // pixels (4 bytes a pixel); colourKey is a key only with its top bit set (bytes A, R, G, B
    // from the top). Answers the GL id; 0 or less when the store failed.
    int LoadTexture(const QString &name, const QString &file, int colourKey, const uint8_t *pixels, int width,
                    int height, int bytesPerPixel);
    // Frees the named texture (in the store and in GL) and drops it from the registry.
    void DeleteTextureByName(const QString &name);

    // Whether the snapshot folder TempSave exists and is writable after the GL
    // initialisation (false before it), and its path.
    bool TempSaveReady() const { return m_tempSaveReady; }
    QString TempSavePath() const { return m_tempSavePath; }
    // The main window's frame rate setting (the tick is 1000 / fps ms).
    void SetFramesPerSecond(int fps) { m_framesPerSecond = fps; }
    int FramesPerSecond() const { return m_framesPerSecond; }

    // Whether the view's window is exposed on the screen; frames are drawn only then.
    bool IsOnScreen() const;
    // The finished frame as a picture (top row first, device pixels): the colour buffer that
    // the next swap shows, read with the view's GL context; the current context and the GL
    // state it touches are as before afterwards. Null without a valid context. With
    // clearColour, also the colour the frame cleared the view to.
    QImage ReadDrawnFrame(QColor *clearColour = nullptr);
    // The picture held over the view while a frame waits for a dialog; null before the first.
    FramePicture *HeldFramePicture() const { return m_framePicture; }
    // Frames drawn so far and paints refused by the gate (for tests and the status).
    int FrameCount() const { return m_frameCount; }
    int RefusedPaints() const { return m_refusedPaints; }

    QString m_viewKind;
    idGL *m_pMainView = nullptr;
    QWidget *m_pMainWindow = nullptr;
    STFRAMETIMER m_frameTimer;
    uint8_t m_paintReady = 0; // raised by the tick only
    uint8_t m_painting = 0;   // a paint is in progress
    QMutex m_paintLock;       // held only while the two flags are tested and toggled

    // The label canvas of the coding blocks: a 128 x 128 picture, a painter on it and an
    // 82-point bold "Arial"; made by the Main view before the model builds coding blocks.
    QPixmap *m_labelPixmap = nullptr;
    QPainter *m_labelPainter = nullptr;
    QFont *m_labelFont = nullptr;

    // GL ids of the named textures; -1 until loaded.
    int32_t m_crossTexId = -1, m_digTexId = -1;
    int32_t m_cubeSelectedTexId = -1, m_cubeSurfaceTexId = -1, m_cubeEdgeTexId = -1;
    int32_t m_alphaFontTexId = -1, m_snapShotFrameTexId = -1;
    int32_t m_extendJobTexId = -1, m_flipJobTexId = -1, m_splitJobTexId = -1;
    int32_t m_rot90CWJobTexId = -1, m_rot90CCWJobTexId = -1;

    // Registry of the named textures of the view's store.
    qzTextureRegistry m_textures;

    // The program's one block store: users, their models and the group records the group
    // tree shows (kept by the "Main" view).
    STBLOCKSTORE m_blockStore;

signals:
    void SetStatusBarMessageSignal(QString msg);
    void SetBlockInfoSignal(int blockCnt, int sizeX, int sizeY, int sizeZ, bool isGroup);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // The pointer left the view: the hint of the item it was over goes.
    void leaveEvent(QEvent *event) override;
    // A drag whose release went elsewhere (a dialog opened under the held button took it)
    // ends at the view's next event that shows the button up: each button the controller
    // still holds and up names is released at the last point the view saw, as its own
    // release would have done (the box made, the move or turn finished, once).
    void EndLostReleases(Qt::MouseButtons up, Qt::KeyboardModifiers modifiers);

private:
    void InitViewKind();
    void DrawFrame();
    // The GUI thread's event loop is about to wait: inside a running frame a dialog's loop
    // waits for the user, and the view shows the frame drawn so far until the frame ends.
    void HoldFrameWhileWaiting();

    QTimer *m_repaintTimer = nullptr;
    FramePicture *m_framePicture = nullptr;
    QString m_tempSavePath;
    bool m_tempSaveReady = false;
    int m_framesPerSecond = 60;
    int m_frameCount = 0;
    int m_refusedPaints = 0;
    QPoint m_lastPointer; // where the view last saw the pointer, widget pixels
};

extern idGL *g_mainGLWidget;
// Screen position (main window's mapping) of the last mouse move, where a hint bubble goes.
extern int32_t g_baloonX, g_baloonY;
extern uint8_t g_mainViewInitialised;
// The documents folder, set by the Main view's initialisation; TempSave lives in it.
extern QString g_docFolder;
// Lights of the 3-D view (RGBA) and their directions, degrees.
extern float g_lightModelAmbient[4];
extern float g_SunLightAmbient0[4], g_SunLightDiffuse[4], g_SunLightSpecular[4];
extern float g_sunLight1Ambient[4], g_sunLight1Diffuse[4], g_sunLight1Specular[4];
extern float g_sunAz0, g_sunIn0, g_sunAz1, g_sunIn1;
extern float g_sunAzOffset0, g_sunInOffset0, g_sunAzOffset1, g_sunInOffset1;

// Sets g_clipMinDist and g_clipMaxDist (view/qz/DepthRange.h) from the workspace and every
// group with cubes, seen from the viewport camera's eye.
void UpdateDepthRange(qzViewport *vp);

// The length n (world units) as text: n x 0.5 / 10 as a float, times 1.2 when lego is 1, in
// the shortest of fixed or exponent notation with 6 significant digits.
QString FormatCellLength(int n, int lego);
