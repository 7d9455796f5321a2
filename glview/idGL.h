#pragma once
// The on-screen OpenGL widget. The "Main" view is made by the main window, which runs its GL
// initialisation at once; that initialisation prepares the snapshot folder and is where the
// model, the renderer and the controller come to life. Each repaint tick of the main window
// draws one frame through the paint gate (the view never draws on the window system's own
// paint requests).

#include <QGLWidget>
#include <QMutex>
#include <QString>

class Kivo3D;

class idGL : public QGLWidget {
    Q_OBJECT
public:
    // kind: "Main" for the main view; parent: the main window's view frame; mainView: the Main
    // view for other kinds (null for "Main"); mainWindow: the main window. For "Main" sets
    // g_mainGLWidget.
    idGL(const QString &kind, QWidget *parent, idGL *mainView, Kivo3D *mainWindow,
         QGLWidget *share = nullptr);
    // For the Main view clears g_mainGLWidget and allows a new Main view to initialise.
    ~idGL() override;

    // Runs once per program (the main window calls it itself; later calls by the widget
    // machinery do nothing). For the Main view: clear colour, TempSave folder under
    // g_documentsFolder, g_halfBlockRes, g_workspaceChanged = 0.
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    // The paint gate: draws a frame only while the Main view's m_paintReady is 1.
    void paintGL() override;
    // Paints at once through the gate (the repaint tick calls it).
    void updateGL() override;

    // Answers whether the snapshot folder TempSave exists and is writable after the GL
    // initialisation; false before it.
    bool TempSaveReady() const { return m_tempSaveReady; }
    // The snapshot folder's path (empty before the GL initialisation).
    QString TempSavePath() const { return m_tempSavePath; }

    void SetFramesPerSecond(int fps) { m_framesPerSecond = fps; }
    int FramesPerSecond() const { return m_framesPerSecond; }
    // Frames drawn so far (for the status of the start-up and for tests).
    int FrameCount() const { return m_frameCount; }

    QString m_viewKind;
    idGL *m_pMainView = nullptr;
    Kivo3D *m_pMainWindow = nullptr;
    // 1 while a paint may draw; the repaint tick raises it around its updateGL.
    unsigned char m_paintReady = 1;
    // Guards the test-and-toggle of m_paintReady; never held while drawing.
    QMutex m_paintLock;

signals:
    void SetStatusBarMessageSignal(QString msg);
    void SetBlockInfoSignal(int blockCnt, int sizeX, int sizeY, int sizeZ, bool isGroup);

private:
    void InitViewKind();
    void DrawFrame();

    bool m_tempSaveReady = false;
    QString m_tempSavePath;
    int m_framesPerSecond = 60;
    int m_frameCount = 0;
};

// The Main view, whose GL context all drawing uses; null when there is none.
extern idGL *g_mainGLWidget;
// 1 once the Main view's GL initialisation has run.
extern unsigned char g_mainViewInitialised;
