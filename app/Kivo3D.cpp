#include "app/Kivo3D.h"

#include "app/AppGlobals.h"
#include "app/DocumentsFolders.h"
#include "app/GroupTree.h"
#include "app/SidePanels.h"
#include "app/UpdateCheck.h"
#include "dialogs/LanguageDlg.h"
#include "glview/MessageBox.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "hints/Help.h"
#include "model/ModelGlobals.h"
#include "model/files/UndoSnapshots.h"
#include "platform/AppPaths.h"
#include "view/C_VIEW.h"
#include "view/ViewHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace {

const char *const kLayerSliderStyle =
    "QSlider::groove:vertical { border: 1px solid #999999; width: 35px; background: "
    "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #808080); margin: 2px 0; } "
    "QSlider::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #c0c0c0, "
    "stop:1 #c0c0c0); border: 1px solid #5c5c5c; height: 20px; margin: -2px 0px; } ";

const char *const kStatusBarStyle = "background-color : #4B4B4B; color:white";

} // namespace

Kivo3D::Kivo3D(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    winId();

    // The program's relative paths (Resources, Home.vxw, Kivo.cfg) resolve against its folder.
    g_programFilePath = QCoreApplication::applicationFilePath();
    g_programFolder = platform::ProgramFolder();
    QDir::setCurrent(g_programFolder);
    m_programFolder = QDir::currentPath();

    ui.setupUi(this);
    // The icon the build draws into the program folder (also the desktop's icon of our files).
    setWindowIcon(QIcon(m_programFolder + QStringLiteral("/Resources/moldaris.png")));

    ApplyInitialLook();

    m_framesPerSecond = 60;
    m_docName = QStringLiteral("untitled.vxw");
    m_docFolder.clear();
    m_versionText = QStringLiteral("V5.1.5");

    m_documentsFolder = platform::DocumentsFolder();
    m_currentFolder = m_documentsFolder + QStringLiteral("/Workspace/");
    g_documentsFolder = m_documentsFolder;

    connect(qApp, &QCoreApplication::aboutToQuit, this, &Kivo3D::quitMyApp);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &Kivo3D::onApplicationStateChanged);

    ui.TutoDock->hide();
    connect(ui.TutoDock, &QDockWidget::visibilityChanged, this, &Kivo3D::dockWindowClosed);

    QDir().mkpath(m_documentsFolder + QStringLiteral("/KIVOModel"));
    PrepareLegoFolders(m_documentsFolder, m_programFolder);
    PrepareSampleFolders(m_documentsFolder, m_programFolder);
    RenameOldExportFolder(m_documentsFolder);

    m_settingFilePath = m_documentsFolder + QStringLiteral("/setting.cfg");
    ApplySettingsAtStart();

    C_VIEW::UpdateSceneBounds();
    g_sceneReady = 1;
    C_VIEW::UpdateSceneBounds();

    CreateMainView();

    OneShot();

    ApplyDarkStyles();

    // A first start asks the language before the window shows: the view draws no frames
    // while the picker waits, since it draws only into a window on the screen.
    SettleUiLanguage();

    showMaximized();
    statusBar()->setStyleSheet(QString::fromLatin1(kStatusBarStyle));
    statusBar()->showMessage(QString());

    if (g_autoUpdater.CheckForUpdate(m_documentsFolder, m_programFolder) == 1) {
        // The updater replaces our files: no "_Closed_" marker, so the next start restores.
        CloseManager(false);
        GetViewHost()->ExitProgram(0);
    }

    UpdateTitle(m_docName, m_versionText);
    WarnWhenUndoIsOff();
    g_appReady = 1;

    // The rest of the start-up runs from the frames: one texture per 10-ms tick, then the
    // start-up stages.
    if (g_pView && g_pView->m_textureTimer) {
        g_pView->m_textureTimer->start(10);
    }
    statusBar()->hide();
    m_fontPlaneID = 2;
    CreateSidePanels(this);
}

// The form as the constructor first shows it: status bar, LEGO layer column and command row
// hidden, the group tree's tab in front, a dark window background.
void Kivo3D::ApplyInitialLook()
{
    statusBar()->hide();
    ui.MainView->setStyleSheet(QStringLiteral("border: 1px solid #000000;"));
    ui.legoSlide->setStyleSheet(QString::fromLatin1(kLayerSliderStyle));
    ui.legoSlide->setEnabled(false);
    const QList<QWidget *> unused = {ui.btnLayerUp,   ui.btnLayerDown,     ui.legoSlide,
                                     ui.legoLevelStr, ui.legoSliceOnCheck, ui.KIVO_CMD,
                                     ui.btnList,      ui.KIVO_RESULT,      ui.btnLog};
    for (QWidget *w : unused)
        w->hide();
    ui.tabWidget->setCurrentIndex(1);

    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Window, QColor(75, 75, 75));
    setPalette(pal);
    setAutoFillBackground(true);
}

void Kivo3D::ApplyDarkStyles()
{
    statusBar()->setStyleSheet(QStringLiteral("background-color : #4B4B4B"));
    statusBar()->setMaximumHeight(25);
    ui.LeftFrame->setStyleSheet(QStringLiteral("border: 1px solid #4B4B4B"));
    ui.MDLView->setStyleSheet(QStringLiteral("background-color : #4B4B4B;"));
    ui.MainView->setStyleSheet(QStringLiteral("background-color : #4B4B4B;"));
    ui.line->setStyleSheet(QStringLiteral("border: 1px solid #FFFFFF"));
    ui.line_3->setStyleSheet(QStringLiteral("border: 1px solid #FFFFFF"));
}

Kivo3D::~Kivo3D()
{
    // The tree's items go with the window; the models outlive it.
    ForgetTreeItems();
    DeleteHintBubbles();
}

void Kivo3D::ApplyWorkspaceSize(bool fromFile, int halfX, int halfY, int height, int blockRes)
{
    if (fromFile) {
        g_workspaceHalfX = halfX;
        g_workspaceHalfY = halfY;
        g_workspaceHeight = height;
        g_blockRes = blockRes;
        g_halfBlockRes = blockRes / 2;
    } else {
        g_workspaceHalfX = 2000;
        g_workspaceHalfY = 2000;
        g_workspaceHeight = 2000;
        g_blockRes = 20;
        g_halfBlockRes = 10;
    }
    if (g_workspaceHalfX < 8 || g_workspaceHalfY < 8 || g_workspaceHeight < 8) {
        g_workspaceHalfX = 2000;
        g_workspaceHalfY = 2000;
        g_workspaceHeight = 2000;
    }
    if (g_blockRes < 1) {
        g_blockRes = 40;
        g_halfBlockRes = 20;
    }
}

void Kivo3D::CreateMainView()
{
    m_viewLayout = new QGridLayout(ui.MainView);
    m_viewLayout->setObjectName(QStringLiteral("2D Layout"));
    m_viewLayout->setSpacing(0);
    m_viewLayout->setContentsMargins(0, 0, 0, 0);

    m_pMainView = new idGL(QStringLiteral("Main"), ui.MainView, nullptr, this);
    g_parentWgt = this;
    m_viewLayout->addWidget(m_pMainView, 0, 0, 1, 1);
    m_pMainView->SetFramesPerSecond(m_framesPerSecond);

    connect(m_pMainView, &idGL::SetStatusBarMessageSignal, this, &Kivo3D::SetStatusBarMessageSlot);
    connect(m_pMainView, &idGL::SetBlockInfoSignal, this, &Kivo3D::SetBlockInfoSlot);

    m_pMainView->initializeGL();
    if (g_pView) {
        connect(g_pView, &C_VIEW::SetStatusBarMessageSignal, this, &Kivo3D::SetStatusBarMessageSlot);
        connect(g_pView, qOverload<int, int, int, int, bool>(&C_VIEW::SetBlockInfoSignal), this,
                &Kivo3D::SetBlockInfoSlot);
    }

    m_repaintTimer = new QTimer(this);
    connect(m_repaintTimer, &QTimer::timeout, this, &Kivo3D::Update_view);
    m_repaintTimer->start(1000 / m_framesPerSecond);

    OneShot();
    g_legoLevel = ui.legoLevelStr->text().toInt();
}

void Kivo3D::SettleUiLanguage()
{
    g_uiLanguage = ReadLanguageFromRegistry();
    if (g_uiLanguage >= 0)
        return;
    LanguageDlg picker(this);
    if (picker.exec() == QDialog::Accepted) {
        // No installer stores the language here: the picker's choice is kept for the next
        // starts, else it would ask again every time.
        WriteLanguageToRegistry(g_uiLanguage);
    } else {
        // Escape: nothing stored, English now, so the panels made next follow it.
        g_uiLanguage = 0;
    }
}

QString Kivo3D::TempSaveFailedText(int language, const QString &folder)
{
    switch (language) {
    case 1:
        return QStringLiteral("실행 취소용 폴더를 만들 수 없습니다:\n%1\n실행 취소와 비정상 종료 후 복구를 "
                              "사용할 수 없습니다.")
            .arg(folder);
    case 2:
        return QStringLiteral("无法创建撤消用的文件夹：\n%1\n撤消和异常终止后的恢复功能已关闭。").arg(folder);
    case 3:
        return QStringLiteral(
                   "元に戻す用のフォルダを作成できません：\n%1\n元に戻す機能と異常終了後の復元は無効です。")
            .arg(folder);
    default:
        return QStringLiteral(
                   "Cannot create the folder for undo:\n%1\nUndo and recovery after a crash are off.")
            .arg(folder);
    }
}

void Kivo3D::WarnWhenUndoIsOff()
{
    // Every edit saves a snapshot there; without the folder the user would find out only when
    // an undo or the recovery after a crash silently does nothing.
    if (!m_pMainView || m_pMainView->TempSaveReady())
        return;
    ShowMessageBox(TempSaveFailedText(g_uiLanguage, QDir::toNativeSeparators(m_pMainView->TempSavePath())),
                   g_uiLanguage, 0);
}

void Kivo3D::UpdateTitle(const QString &docName, const QString &version)
{
    setWindowTitle(QStringLiteral("%1 %2 %3").arg(QStringLiteral("MOLDARIS"), version, docName));
}

void Kivo3D::ChangeCurrentDirectory(QString filename)
{
    // cleanPath folds "//" and "/./"; the root folder keeps its one '/'.
    QString folder = QDir::cleanPath(QFileInfo(filename).absolutePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_currentFolder = folder;
}

void Kivo3D::onApplicationStateChanged(Qt::ApplicationState state)
{
    // A hint left floating over another program's window would explain nothing.
    if (state == Qt::ApplicationInactive)
        HideHintBubbles();
}

void Kivo3D::hideEvent(QHideEvent *event)
{
    HideHintBubbles();
    QMainWindow::hideEvent(event);
}

void Kivo3D::SetDocPath(const QString &path)
{
    const QFileInfo info(path);
    m_docName = info.fileName();
    m_docFolder = info.path() == QStringLiteral(".") && !path.contains(QLatin1Char('/'))
                      ? QString()
                      : QDir::cleanPath(info.absolutePath()) + QLatin1Char('/');
    // An opened or restored document is the file "Save" writes again.
    m_docFilePath = m_docFolder.isEmpty() ? QString() : m_docFolder + m_docName;
}

void Kivo3D::Update_view()
{
    if (g_uiLanguage < 0 || g_uiLanguage > 3)
        g_uiLanguage = 0;
    if (!m_pMainView)
        return;
    m_pMainView->m_paintReady = 1;
    m_pMainView->updateGL();
    m_pMainView->m_paintReady = 0;
    // The frame may have folded a menu under a hint, or a dialog may have opened over it.
    HideStaleHint();
}

void Kivo3D::SetBlockInfoSlot(int blockCnt, int sizeX, int sizeY, int sizeZ, bool isGroup)
{
    Q_UNUSED(blockCnt);
    Q_UNUSED(sizeX);
    Q_UNUSED(sizeY);
    Q_UNUSED(sizeZ);
    QString caption;
    switch (g_uiLanguage) {
    case 1:
        caption = isGroup ? QStringLiteral("그룹크기") : QStringLiteral("블록크기");
        break;
    case 2:
        caption = QStringLiteral("小组大小");
        break;
    case 3:
        caption = isGroup ? QStringLiteral("グループサイズ") : QStringLiteral("ブロックサイズ");
        break;
    default:
        caption = isGroup ? QStringLiteral("Group Size") : QStringLiteral("Block Size");
        break;
    }
    ui.cap_sizeOfBlock->setText(caption);
}

void Kivo3D::SetStatusBarMessageSlot(QString str)
{
    statusBar()->setStyleSheet(QString::fromLatin1(kStatusBarStyle));
    statusBar()->showMessage(str);
}

void Kivo3D::dockWindowClosed(bool closed)
{
    Q_UNUSED(closed);
}

void Kivo3D::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
}
