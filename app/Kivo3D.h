#pragma once
// The main window. Its constructor builds the whole program around the "Main" OpenGL view:
// folders, form, workspace size, the view (whose GL initialisation brings up the model, the
// renderer and the controller), the 16 ms repaint timer, the UI language and the title.
// The rest of start-up runs later inside the frames of the view.

#include "app/Kivo3DForm.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class QGridLayout;
class QImage;
class QCloseEvent;
class QHideEvent;
class QKeyEvent;
class QMoveEvent;
class QResizeEvent;
class QTimer;
class idGL;
struct KIVO_CFG;

class Kivo3D : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window in the start-up order; may show the language picker (when no language
    // is stored; an accepted choice is stored, Escape gives English for this run) and a warning
    // when the undo folder cannot be made; ends with the side panels and the hidden palette.
    // main passes no parent and no flags.
    explicit Kivo3D(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Kivo3D() override;

    // Makes the "Main" view in the MainView frame, runs its GL initialisation, starts the
    // repaint timer (1000 / frames per second ms). Called once, by the constructor.
    void CreateMainView();

    // Title "MOLDARIS <version> <document name>".
    void UpdateTitle(const QString &docName, const QString &version);

    // Applies the workspace size to the globals: the values from setting.cfg when fromFile,
    // else 2000 x 2000 x 2000 with grid 20. A size below 8 resets all three to 2000; a grid
    // resolution below 1 becomes 40. Sets g_halfBlockRes to half the grid (rounded down).
    static void ApplyWorkspaceSize(bool fromFile, int halfX, int halfY, int height, int blockRes);

    // The four language forms of the warning that undo and crash recovery are off.
    static QString TempSaveFailedText(int language, const QString &folder);

    idGL *MainView() const { return m_pMainView; }
    QTimer *RepaintTimer() const { return m_repaintTimer; }
    Ui_Kivo3DClass &Form() { return ui; }
    QString ProgramFolder() const { return m_programFolder; }
    QString DocumentsFolder() const { return m_documentsFolder; }
    QString CurrentFolder() const { return m_currentFolder; }
    QString SettingFilePath() const { return m_settingFilePath; }
    QString DocName() const { return m_docName; }
    // The current document: its folder (with the trailing '/', empty for a new workspace) and
    // its name; the title follows at the next OneShot.
    QString DocPath() const { return m_docFolder + m_docName; }
    void SetDocPath(const QString &path);
    QString VersionText() const { return m_versionText; }
    int FramesPerSecond() const { return m_framesPerSecond; }

    // The text plane of the text model (0..2).
    int m_fontPlaneID = 2;
    // How a right click turns the text being placed (C_GROUP::Rotate90's face 0..5); no
    // control changes it yet, so the text turns as the other models do.
    int m_textRotation = 5;

    // ---- settings file (SettingsCommands.cpp) -------------------------------------------
    // Reads setting.cfg into *cfg; an unsupported grid resolution shows its message. Answers
    // whether the file was read.
    bool ReadSettingFile(KIVO_CFG *cfg);
    // Writes setting.cfg from cfg (grid, sizes, language) and the current colours, brick
    // figures, login and viewer; then the scene bounds. A failed write keeps the old file.
    void SaveSettingFile(const KIVO_CFG &cfg);
    // The record of the current globals (grid, sizes, language, colours).
    static KIVO_CFG CurrentSettings();

    // ---- workspace files (WorkspaceFileCommands.cpp) -----------------------------------
    // The document's own file (absolute), set only by a successful open or save, cleared by
    // New; "Save" writes there and nowhere else.
    QString DocFilePath() const { return m_docFilePath; }
    // The document becomes a new one, as New leaves it: "untitled.vxw" in the title, no
    // folder, no file of its own, none of the three document kinds.
    void StartUntitledDocument();
    // A thumbnail-route save ended (the capture wrote the file, or failed).
    void SaveFinished(const QString &target, bool ok);
    // The clock of the time-stamped default names; tests put a fixed one in.
    static void SetNameClockForTest(qint64 msecsSinceEpoch);
    // The opened file's companion joint file is read into the current model of "Me"; the
    // group tree shows its nodes.
    void LoadCompanionFiles(const QString &workspacePath);
    // The picture file path on the workspace floor for a file's picture chunk; empty while no
    // floor picture is shown.
    QString FloorPicturePath() const;
    // The picture file becomes the floor picture and its path the one Save stores; tell shows
    // a refused picture (too large, damaged), otherwise it is only logged. False when the
    // picture was not taken: the floor picture and its path stay as they were.
    bool LoadFloorPicture(const QString &path, bool tell);
    // The read picture of the file at path becomes the floor picture and path the one Save
    // stores; false (nothing changed but what a refused texture drops) when it was not taken.
    bool ShowFloorPicture(const QImage &picture, const QString &path);
    // The sizes X, Y, Z, H last accepted in the size dialog of a primitive (model type 2
    // cube, 3 sphere, 4 cylinder, 5 pyramid, 6 cone, 7 torus), kept until the program ends.
    // Answers the type's four values (writable), or null for another type.
    int *PrimitiveSizes(int modelType)
    {
        return modelType >= 2 && modelType <= 7 ? m_primitiveSizes[modelType - 2] : nullptr;
    }

    // ---- imports (ImportCommands.cpp) --------------------------------------------------
    // The undo snapshot an import (STL and world: kind 3, picture: kind 6) ends with, given the
    // block count the import found (AskBeforeImport): into an empty workspace a forced snapshot
    // with the workspace then counting as unchanged; when the count changed, a forced snapshot;
    // else nothing. Needs the model and the controller (nothing without them).
    static void PushImportSnapshot(int blocksBefore, int kind);
    // The progress text of the file opens (workspace, STL and picture), in the user's language.
    static QString OpeningProgressText();
    // The save question of SaveBeforeOpen before an import; false when it was cancelled or the
    // save failed (nothing changed). Else sets *blocksBefore to the blocks the import will add
    // to, counted after the question: 0 when "Save" or "Not save" emptied the workspace.
    bool AskBeforeImport(int *blocksBefore);
    // The first step of every import command: the open-file dialog (caption, folder text as
    // FileOpen takes it, filter), then, for a chosen file, AskBeforeImport. Answers the chosen
    // path; empty when the dialog or the question was cancelled, and then nothing has changed.
    // *blocksBefore is the count for PushImportSnapshot either way: the workspace's blocks,
    // counted after the question when it was answered. A command that reads its file whole
    // before it changes anything passes check: it runs on the chosen path before the
    // question, and a false answer (the file refused and told) ends the step with nothing
    // changed and no question asked.
    QString ChooseImportFile(const QString &caption, const QString &folder, const QString &filter,
                             int *blocksBefore,
                             const std::function<bool(const QString &path)> &check = nullptr);
    // "OpenSTL": the file choice (the pattern of the last STL suffix in the current folder),
    // the save question, the import, its snapshot (kind 3), and for blocks brought in the
    // document named "<base name>.vxw" with no file of its own. Answers whether blocks came;
    // a refused or cancelled file keeps the document's name and title.
    bool openSTLClickedSlot();
    // "MineViewer": asks for a world's "level.dat" (from ~/.minecraft/saves), runs the world
    // dialog of the shell hooks on it and, when it ended accepted, LoadMinecraftSTL. Without a
    // world dialog nothing happens.
    void OpenMinecraftWorld();
    // The world dialog's STL (platform::WorldImportStlPath) into the workspace as "OpenSTL"
    // imports a file, named "kivotemp.vxw", the current folder becoming the file's. False
    // (nothing asked) when there is no such file, or when the save question was cancelled or
    // the file refused.
    bool LoadMinecraftSTL();
    // The files for the library's MyLib page ("Read File", workspace and library model
    // files, from the current folder, which then becomes the first file's); empty when
    // cancelled.
    QStringList GetMDLLibList();

public slots:
    // The current folder becomes the folder of filename, ending in exactly one '/'.
    void ChangeCurrentDirectory(QString filename);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void quitMyApp();
    // One repaint tick: the Main view draws one frame.
    void Update_view();
    // Only the block-size caption changes, by g_uiLanguage and isGroup.
    void SetBlockInfoSlot(int blockCnt, int sizeX, int sizeY, int sizeZ, bool isGroup);
    // Shows str in the status bar (without showing a hidden status bar).
    void SetStatusBarMessageSlot(QString str);
    // The title from the document name (no version) and the group tree's root.
    void OneShot();
    void dockWindowClosed(bool closed);

    // Workspace file commands.
    QString FileOpen(QWidget *pWgt, QString &caption, QString directory, QString filter, int selectedFilter);
    QStringList FilesOpen(QWidget *pWgt, QString &caption, QString directory, QString filter,
                          int selectedFilter);
    // 1 when the user cancelled (nothing changed), 0 when the workspace was cleared.
    int NewWorkspace(int mode);
    bool SaveBeforeOpen();
    bool openKIVOClickedSlot();
    // True when the file was written (or, with skipClose false, its thumbnail capture armed).
    bool saveKIVOClickedSlot(bool skipClose = false);
    bool saveKIVOByName(QString vxwFilename, bool skipClose);
    bool saveAsClickedSlot(bool skipFrame = false);
    void saveSelectedSlot();
    void saveImageClickedSlot();
    void GoHomeView();

    // Shut-down: asks about unsaved work, writes setting.cfg and, after start-up, the
    // "_Closed_" marker, closes the window. False when the window stays.
    bool CloseManager(bool exitNow = false);

    // Group tree.
    QString RefreshTree();

    // Workspace settings.
    void GetWorkspaceSettingFromUser();
    void ConfigWorkspaceSlot();
    void slotZoomSliderValueChanged(double zoom);
    // The picture button: a picture chosen, its header read (a side above 4096 pixels or a
    // damaged file is told, nothing changes), then it becomes the floor picture.
    void LoadWorkspaceBkgndImageSlot();
    void OpenWorkspaceDialog();
    void RunWorkspaceDialog();

    // LEGO mode.
    void LEGOClicked();
    void EnterLegoMode(int legoMode, double width, double height, double bumpDiameter, double bumpHeight,
                       double holeSize, int blockRes);
    void ExitLegoMode();
    void legoSlideMoved(int level = -1);

    // Pictures (PictureCommands.cpp). "OpenIMG": the picture open, then the import's undo
    // snapshot (kind 6).
    void openImageClickedSlot();
    // A picture chosen and read (too large or damaged: told, nothing changes), the save
    // question for a changed workspace, the split in progress cancelled, and the split of the
    // new picture started: the picture on the floor, job 18, the split dialog. Sets
    // *blocksBefore as ChooseImportFile does (untouched without the model or the renderer).
    void OpenImageClicked(int *blocksBefore);

    // File association under the user's data folder; 0 on success.
    int SetAssociation(QString exeFulPathName);

signals:
    void PopupBubbleSignal(QString msg);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Hides the hint bubbles with the window.
    void hideEvent(QHideEvent *event) override;

private:
    void ApplyInitialLook();
    void ApplyDarkStyles();
    void SettleUiLanguage();
    void WarnWhenUndoIsOff();
    void ApplySettingsAtStart();
    QString ProposeFolder(const QString &path);
    // "SaveAs" with the board file offered (boardFileToo) or not: without it only a ".vxw"
    // target is written, anything else gets "Error in file extension.". True when written (or
    // its thumbnail capture armed).
    bool SaveAs(bool skipFrame, bool boardFileToo);
    bool FinishSave(const QString &target, int result, bool selectedOnly);
    void ApplyDocument(const QString &target);
    void SetModeTabs(bool lego);
    void PlaceWorkspaceDialog();
    void OpenWorkspaceDialogForm(bool nonModal);

    Ui_Kivo3DClass ui;
    idGL *m_pMainView = nullptr;
    QGridLayout *m_viewLayout = nullptr;
    QTimer *m_repaintTimer = nullptr;
    int m_framesPerSecond = 60;
    QString m_programFolder;
    QString m_documentsFolder;
    QString m_currentFolder;
    QString m_settingFilePath;
    QString m_docName;
    QString m_docFolder;
    QString m_versionText;
    QString m_docFilePath;
    QString m_workspacePicturePath;
    QString m_stlSuffix = QStringLiteral("stl"); // of the last STL file opened
    int m_dialogJob = 0;
    bool m_firstSettingsAsk = true;
    bool m_closing = false;
    int m_primitiveSizes[6][4] = {{21, 21, 21, 7}, {21, 21, 21, 7}, {21, 21, 21, 7},
                                  {21, 21, 21, 7}, {21, 21, 21, 7}, {21, 21, 7, 7}};
};
