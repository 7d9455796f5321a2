// The workspace file commands of the main window: New, open, save, save as (.vxw or .lego),
// save the selected group, save a picture of the view, and the camera's way home. The model
// reads and writes the files; this decides names, folders and questions, and what the window
// remembers: the document's own file is set only by an open or save that really happened,
// so "Save" can never write over a stranger that happens to share the name.

#include "app/AppGlobals.h"
#include "app/FileDialogs.h"
#include "app/GroupTree.h"
#include "app/Kivo3D.h"
#include "app/ParentFolder.h"
#include "app/ShellHooks.h"
#include "controller/C_CTRL.h"
#include "glview/MessageBox.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/C_SPRITE.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileMessages.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/scene/SceneGlobals.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Milliseconds since the epoch used for the time-stamped file name when zero or more;
// SetNameClockForTest sets it, and a negative value brings back the current time.
qint64 s_nameClock = -1; // fixed clock of the tests; -1 the real one
// Whether the save still waiting on a screen capture covers only the selected group. FinishSave
// sets it on Pending, and SaveFinished reads it to decide whether the window takes the file as its
// document.
bool s_pendingSelected = false;

const QString kWorkspaceFilterOpen = QStringLiteral("MOLDARIS Files (*.vxw);");
const QString kWorkspaceFilterSave = QStringLiteral("MOLDARIS Files (*.vxw)");
// Only SaveAs with boardFileToo offers the second type; the other save dialogs use
// kWorkspaceFilterSave.
const QString kSaveAsFilter = QStringLiteral("MOLDARIS Files (*.vxw);;lego Files (*.lego)");
const QString kPictureFilter = QStringLiteral("Bmp Images (*.bmp);;Jpeg Images (*.jpg);;Png Images (*.png)");

// The quoted parts of the format are literal text. For a clock at 5 March 14:07 the result is
// "Work(0305_1407).vxw".
QString TimeStampedName()
{
    const QDateTime now =
        s_nameClock >= 0 ? QDateTime::fromMSecsSinceEpoch(s_nameClock) : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("'Work('MMdd_hhmm')'")) + QStringLiteral(".vxw");
}

QString Texts(const char *en, const char *ko, const char *zh, const char *ja)
{
    return PickLanguage(en, ko, zh, ja);
}

void Tell(const QString &text)
{
    ShowMessageBox(text, g_uiLanguage, 0);
}

QString WrongExtensionText()
{
    return Texts("Error in file extension.", "파일 확장자 오류.", "文件扩展中错误。",
                 "ファイル拡張子エラー。");
}

// Mode 0 gives the plain question; any other mode gives the multi-loading text, which NewWorkspace
// passes on from its own mode.
QString SaveQuestion(int mode)
{
    if (mode == 0)
        return Texts("Do you want to save this workspace?", "현재 작업을 저장하시겠습니까?",
                     "需要保存此工作吗？", "現在のタスクを保存しますか？");
    return Texts("The selected file does not support multiple loading.\nDo you want to save the current job?",
                 "선택된 파일은 다중 로딩을 지원하지 않습니다.\n현재 작업을 저장하시겠습니까?",
                 "选择的文件不支持多重下载。\n确定要保存现在的作业吗?",
                 "選択されたファイルはマルチローディングをサポートしません。\n現在のタスクを保存しますか？");
}

QString SaveCaptions()
{
    return Texts("Save|Cancel|Not save", "저장|취소|저장 안함", "确认|否|撤消", "保存|キャンセル|保存しない");
}

// There is work to lose only when the model exists, there is undo history or more than the first
// group, at least one cube exists, and the workspace is marked changed. Any of these missing lets
// NewWorkspace skip the question.
bool WorkspaceHasWork()
{
    return g_pData && (g_pData->m_nofUndo > 0 || gc_groupList.size() > 1) && g_pData->HasAnyCubes() &&
           g_workspaceChanged;
}

} // namespace

QString Kivo3D::OpeningProgressText()
{
    return Texts("Wait a moment. Resampling image.....", "파일을 여는 중입니다. 잠시만 기다려주세요.",
                 "文件正在打开，请稍等", "ファイルを開いています。 少々お待ちください");
}

// Tests call this so TimeStampedName gives a fixed, known name.
void Kivo3D::SetNameClockForTest(qint64 msecsSinceEpoch)
{
    s_nameClock = msecsSinceEpoch;
}

namespace {
// Callers pass "folder*.vxw;": the folder text ends at its first ';'.
QString FolderOfOpen(const QString &directory, int selectedFilter)
{
    // The dialog gets the piece at index selectedFilter, counting from 0. An index past the last
    // piece gives an empty string.
    return directory.split(QLatin1Char(';')).value(selectedFilter);
}
} // namespace

QString Kivo3D::FileOpen(QWidget *pWgt, QString &caption, QString directory, QString filter,
                         int selectedFilter)
{
    return filedialogs::AskOpenFile(pWgt, caption, FolderOfOpen(directory, selectedFilter), filter);
}

QStringList Kivo3D::FilesOpen(QWidget *pWgt, QString &caption, QString directory, QString filter,
                              int selectedFilter)
{
    return filedialogs::AskOpenFiles(pWgt, caption, FolderOfOpen(directory, selectedFilter), filter);
}

// The parent folder is created first so the save dialog can open in it. The path itself comes back
// unchanged.
QString Kivo3D::ProposeFolder(const QString &path)
{
    MakeParentFolder(path);
    return path;
}

// m_docFolder is copied from m_currentFolder, so ChangeCurrentDirectory(target) must have run
// before this, as saveKIVOByName does. Only a real whole-workspace save reaches here, either
// through FinishSave or SaveFinished.
void Kivo3D::ApplyDocument(const QString &target)
{
    const QFileInfo info(target);
    m_docFolder = m_currentFolder;
    m_docName = info.completeBaseName() + QStringLiteral(".vxw");
    m_docFilePath = info.absoluteFilePath();
    MarkWorkspaceSaved(g_pData);
    OneShot();
    NameCurrentModel(target);
    RefreshTree();
}

bool Kivo3D::FinishSave(const QString &target, int result, bool selectedOnly)
{
    // Any int that is none of the four results falls through to the failure message and false,
    // like Failed.
    switch (SaveResult(result)) {
    case SaveResult::Saved:
        // A selected-group save only names the model and refreshes the tree; the document's name,
        // folder and file are left alone.
        if (!selectedOnly)
            ApplyDocument(target);
        else {
            NameCurrentModel(target);
            RefreshTree();
        }
        return true;
    case SaveResult::Pending:
        // The capture writes the file; SaveFinished completes the save.
        s_pendingSelected = selectedOnly;
        return true;
    case SaveResult::Nothing:
        // No cube: there is nothing that could be lost.
        return true;
    case SaveResult::Failed:
        break;
    }
    Tell(PickLanguage(QString::fromUtf8(kMsgCannotSave)));
    return false;
}

// Completes a save that FinishSave left Pending, once the capture has written, or failed to write,
// the file. On failure only the message is shown and nothing about the document changes.
void Kivo3D::SaveFinished(const QString &target, bool ok)
{
    if (!ok) {
        Tell(PickLanguage(QString::fromUtf8(kMsgCannotSave)));
        return;
    }
    if (s_pendingSelected) {
        NameCurrentModel(target);
        RefreshTree();
    } else {
        ApplyDocument(target);
    }
    if (g_pData)
        WriteCurrentCfg(g_pData);
}

// Returns 1 when the user stops or the save fails, leaving the workspace untouched, and 0 after
// the workspace has been reset. Answer 1 saves first; any answer other than 0 and 1 goes on
// without saving.
int Kivo3D::NewWorkspace(int mode)
{
    if (WorkspaceHasWork()) {
        const int answer = ShowMessageBox(SaveQuestion(mode), g_uiLanguage, 2, SaveCaptions());
        if (answer == 0)
            return 1;
        // A save that did not happen (dialog cancelled, write failed) must not be followed by
        // throwing the work away; nor may a board file, which leaves blocks out: this "Save"
        // writes the whole workspace or nothing.
        if (answer == 1 && !SaveAs(true, false))
            return 1;
    }
    // The reset and the globals below bring back the state of an empty, unchanged, untitled
    // workspace with no group selected and LEGO level and slicing back to their defaults.
    if (g_pData)
        g_pData->ResetWorkspace(false);
    StartUntitledDocument();
    g_workspaceChanged = 0;
    g_legoLevel = 0;
    g_legoSliceMode = 0;
    g_legoSliceCumulative = 1;
    g_legoSlicePick = 0;
    if (g_pCtrl)
        g_pCtrl->m_selectedGroupID = -1;
    if (g_pData)
        g_pData->SelectGroup(-1, false);
    if (g_pCtrl)
        g_pCtrl->m_pressedPICK = STPICK();
    // The undo snapshots and the end-of-run files go; the next snapshot starts the history.
    if (g_pData)
        ClearUndoHistory(g_pData);
    if (GetShellHooks().cancelJobAndResetTools)
        GetShellHooks().cancelJobAndResetTools();
    return 0;
}

// Clearing m_docFilePath makes the next saveKIVOClickedSlot ask for a name instead of writing to a
// file.
void Kivo3D::StartUntitledDocument()
{
    m_docName = QStringLiteral("untitled.vxw");
    m_docFolder.clear();
    m_docFilePath.clear();
    OneShot();
    SetDocumentKind(0);
}

// Returns false when the open must not go on: answer 0, or answer 1 with a save that failed.
// Otherwise the workspace is reset, whether or not it was saved.
bool Kivo3D::SaveBeforeOpen()
{
    if (!g_workspaceChanged)
        return true;
    const int answer = ShowMessageBox(SaveQuestion(0), g_uiLanguage, 2, SaveCaptions());
    if (answer == 0)
        return false;
    if (answer == 1 && !saveKIVOClickedSlot(true))
        return false;
    if (g_pData)
        g_pData->ResetWorkspace(false);
    g_workspaceChanged = 0;
    return true;
}

// FileOpen receives the folder text followed by "*.vxw;", and FolderOfOpen keeps the part before
// the ';'.
bool Kivo3D::openKIVOClickedSlot()
{
    QString caption = QStringLiteral("Read File");
    const QString path =
        FileOpen(this, caption, m_currentFolder + QStringLiteral("*.vxw;"), kWorkspaceFilterOpen, 0);
    if (path.isEmpty() || !g_pData)
        return false;
    ChangeCurrentDirectory(path);
    ShowProgressMessage(OpeningProgressText());
    // Recorded before the open, because the open may add blocks to the workspace.
    const bool heldBlocks = g_pData->HasAnyCubes();
    C_SPRITEMODEL *opened =
        ::OpenWorkspaceFile(g_pData, path, g_pData->FindSpriteByName(QStringLiteral("Me")), 0);
    CloseProgressMessage(1);
    if (!opened)
        return false;
    g_pData->SetCurrentSpriteModel(opened);
    // The window takes the file as its document only when the workspace was empty before. A file
    // opened into existing blocks joins them, and the document's name and file stay as they were.
    if (!heldBlocks) {
        m_docName = QFileInfo(path).completeBaseName() + QStringLiteral(".vxw");
        m_docFolder = m_currentFolder;
        m_docFilePath = QFileInfo(path).absoluteFilePath();
        g_pData->SelectGroup(-1, false);
        g_pData->m_selectedGroupIDList.clear();
        NameCurrentModel(path);
        OneShot();
        LoadCompanionFiles(path);
    }
    return true;
}

bool Kivo3D::saveKIVOClickedSlot(bool skipClose)
{
    QString target;
    // The stored file is reused only while it still exists as a file; otherwise the user picks a
    // name, starting from a time-stamped proposal.
    if (!m_docFilePath.isEmpty() && QFileInfo(m_docFilePath).isFile()) {
        target = m_docFilePath;
        if (!target.toLower().endsWith(QLatin1String(".vxw")))
            target += QStringLiteral(".vxw");
    } else {
        const QString proposal = ProposeFolder(m_currentFolder + TimeStampedName());
        target = filedialogs::AskSaveFile(this, QStringLiteral("Save Workspace File"), proposal,
                                          kWorkspaceFilterSave);
        if (target.isEmpty())
            return false;
    }
    // The check is case-sensitive and matches ".vxw" anywhere in the name. A name typed as "A.VXW"
    // is therefore refused here.
    if (!target.contains(QLatin1String(".vxw"))) {
        Tell(WrongExtensionText());
        return false;
    }
    const bool ok = saveKIVOByName(target, skipClose);
    // FinishSave also returns true for Pending and Nothing, so the cfg is written in those cases
    // too. SaveFinished writes it again after a pending save.
    if (ok && g_pData)
        WriteCurrentCfg(g_pData);
    return ok;
}

bool Kivo3D::saveKIVOByName(QString vxwFilename, bool skipClose)
{
    if (!g_pData)
        return false;
    ChangeCurrentDirectory(vxwFilename);
    // skipClose is passed to the writer as mode 1, and false as mode 0.
    const SaveResult r = SaveWorkspaceFile(g_pData, vxwFilename, skipClose ? 1 : 0);
    return FinishSave(vxwFilename, int(r), false);
}

bool Kivo3D::saveAsClickedSlot(bool skipFrame)
{
    return SaveAs(skipFrame, true);
}

// An untitled document gets a time-stamped proposal. Otherwise m_docName itself gains ".vxw" if it
// lacks it, and that name is proposed in the current folder.
bool Kivo3D::SaveAs(bool skipFrame, bool boardFileToo)
{
    QString proposal;
    if (QFileInfo(m_docName).fileName() == QLatin1String("untitled.vxw")) {
        proposal = m_currentFolder + TimeStampedName();
    } else {
        if (!m_docName.toLower().endsWith(QLatin1String(".vxw")))
            m_docName += QStringLiteral(".vxw");
        proposal = m_currentFolder + m_docName;
    }
    const QString target =
        filedialogs::AskSaveFile(this, QStringLiteral("Save Workspace File"), ProposeFolder(proposal),
                                 boardFileToo ? kSaveAsFilter : kWorkspaceFilterSave);
    if (target.isEmpty())
        return false;
    // ".vxw" is tested first, so a name containing both extensions is saved as a workspace.
    if (target.contains(QLatin1String(".vxw"))) {
        if (!saveKIVOByName(target, skipFrame))
            return false;
        SetDocumentKind(1);
        return true;
    }
    // A board file never becomes the document's own file. The STL and image origin flags are
    // cleared whether or not SaveLegoBoardFile returned 0.
    if (boardFileToo && target.contains(QLatin1String(".lego"))) {
        ChangeCurrentDirectory(target);
        const bool ok = g_pData && g_pData->SaveLegoBoardFile(target) == 0;
        g_docFromSTL = 0;
        g_docFromImage = 0;
        return ok;
    }
    Tell(WrongExtensionText());
    return false;
}

void Kivo3D::saveSelectedSlot()
{
    // Nothing happens unless box type 1 returns 1.
    if (ShowMessageBox(Texts("Do you really want to save only the selected Group?",
                             "정말로 선택된 그룹만 저장하시겠습니까?", "确定只保存真正选择的组合吗?",
                             "本当に選択されたグループだけを保存しますか？"),
                       g_uiLanguage, 1) != 1)
        return;
    const int id = g_modelHost->SelectedGroupID();
    // No selected group (negative ID), no model, or an unknown ID ends the command silently.
    C_GROUP *group = id < 0 || !g_pData ? nullptr : g_pData->FindGroupById(id);
    if (!group)
        return;
    const QString proposal = ProposeFolder(m_currentFolder + group->m_groupName + QStringLiteral(".vxw"));
    const QString target =
        filedialogs::AskSaveFile(this, QStringLiteral("Save Selected Group"), proposal, kWorkspaceFilterSave);
    if (target.isEmpty())
        return;
    if (!target.contains(QLatin1String(".vxw"))) {
        Tell(Texts("Workspace file extension must be *.vxw!", "워크스페이스 확장자는 *.vxw 입니다!",
                   "工作区文件扩展名是*.vxw！", "ワークスペース拡張子は*.vxwです！"));
        return;
    }
    ChangeCurrentDirectory(target);
    // One group written is not the workspace saved: the flag, the document's name and its
    // own file stay as they were.
    FinishSave(target, int(SaveSelectedGroups(g_pData, target, 0)), true);
}

void Kivo3D::saveImageClickedSlot()
{
    // Every ".vxw" in the document name is removed, leaving the base name as the picture proposal.
    const QString proposal =
        ProposeFolder(m_currentFolder + QString(m_docName).remove(QStringLiteral(".vxw")));
    const QString target =
        filedialogs::AskSaveFile(nullptr, QStringLiteral("Save Chart Image As"), proposal, kPictureFilter);
    if (target.isEmpty())
        return;
    if (!target.contains(QLatin1String(".bmp")) && !target.contains(QLatin1String(".jpg")) &&
        !target.contains(QLatin1String(".png"))) {
        Tell(WrongExtensionText());
        return;
    }
    ChangeCurrentDirectory(target);
    // Only a request is made here; the capture itself writes the picture file later.
    if (g_pData)
        g_pData->RequestScreenCapture(1, 1, target);
}

void Kivo3D::GoHomeView()
{
    if (!g_pView || !g_pView->m_vp3D)
        return;
    qzViewport *vp = g_pView->m_vp3D;
    // The fitted distance is used as it is; only the angles and the target are fixed here.
    const STFITRESULT *fit = g_pView->FitCameraToModels(vp, 5.0);
    vp->SetOrbit(30, 60, 0);
    vp->m_distance = fit->distance;
    // With Ctrl held the camera aims at the fitted centre of the models; otherwise it aims at the
    // origin. The pan is reset in both cases.
    if (g_pCtrl && g_pCtrl->m_ctrlPressed)
        vp->SetTarget(fit->x, fit->y, fit->z);
    else
        vp->SetTarget(0, 0, 0);
    vp->m_panX = vp->m_panY = 0;
}
