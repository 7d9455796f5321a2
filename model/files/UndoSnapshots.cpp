#include "model/files/UndoSnapshots.h"

#include "model/C_DATA.h"
#include "model/C_SPRITE.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Refresh.h"
#include "model/files/FileHost.h"
#include "model/files/FileKind.h"
#include "model/files/FileMessages.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoHistory.h"
#include "model/files/VxwFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

bool s_warnedSnapshotFailure = false;

QString TempSavePath(const char *name)
{
    return TempSaveFolder() + QLatin1Char('/') + QLatin1String(name);
}

UndoHistory HistoryOf(const C_DATA *data)
{
    UndoHistory h(TempSaveFolder());
    h.m_undoPtr = data->m_undoPtr;
    h.m_nofUndo = data->m_nofUndo;
    h.m_savedPtr = data->m_savedUndoPtr;
    h.m_firstPushOfRun = data->m_firstPushOfRun != 0;
    h.m_restoreResult = data->m_restoreResult;
    h.m_restoredKind = data->m_restoredKind;
    h.m_floor = data->m_undoFloor;
    return h;
}

void StoreHistory(C_DATA *data, const UndoHistory &h)
{
    data->m_undoPtr = h.m_undoPtr;
    data->m_nofUndo = h.m_nofUndo;
    data->m_savedUndoPtr = h.m_savedPtr;
    data->m_firstPushOfRun = h.m_firstPushOfRun ? 1 : 0;
    data->m_restoreResult = h.m_restoreResult;
    data->m_restoredKind = h.m_restoredKind;
    data->m_undoFloor = h.m_floor;
}

void Show(const char *joined)
{
    g_modelHost->ShowMessageBox(PickLanguage(QString::fromUtf8(joined)), g_uiLanguage, 0, QString());
}

// While it lives, the reader knows the file is one of the program's own snapshots. The
// check meant for the user's files would lose work here: a snapshot written before the entry
// into LEGO Mixed mode is of cube kind, which the Mixed mode refuses.
class OwnSnapshotRead {
public:
    explicit OwnSnapshotRead(C_DATA *data) : m_data(data), m_was(data->m_restoringAfterExport)
    {
        data->m_restoringAfterExport = 1;
    }
    ~OwnSnapshotRead() { m_data->m_restoringAfterExport = m_was; }
    OwnSnapshotRead(const OwnSnapshotRead &) = delete;
    OwnSnapshotRead &operator=(const OwnSnapshotRead &) = delete;

private:
    C_DATA *m_data;
    uint8_t m_was;
};

// While it lives, a message is shown once: the restore's tries of one damaged snapshot after
// another tell of the damage once.
class EachMessageOnce : public ForwardingModelHost {
public:
    EachMessageOnce() : ForwardingModelHost(g_modelHost) { SetModelHost(this); }
    ~EachMessageOnce() override { SetModelHost(m_inner); }
    EachMessageOnce(const EachMessageOnce &) = delete;
    EachMessageOnce &operator=(const EachMessageOnce &) = delete;
    int ShowMessageBox(const QString &text, int language, int boxType, const QString &captions) override
    {
        if (m_shown.contains(text))
            return 1;
        m_shown << text;
        return m_inner->ShowMessageBox(text, language, boxType, captions);
    }

private:
    QStringList m_shown;
};

// Reads the snapshot at path for the crash restore (kinds 4 to 7 through the open dispatcher,
// the cube kind directly) and sets m_restoredKind to its kind when it is one of those; answers
// whether it was loaded. A text file or another kind is not read.
bool ReadSnapshotForRestore(C_DATA *data, const QString &path)
{
    char head[5];
    std::memset(head, 0, sizeof head);
    ReadFileBytesAt(path, head, 5, 0);
    if (std::memcmp(head, "Works", 5) == 0)
        return false;
    const OwnSnapshotRead own(data);
    const int kind = GetVXWFileKind(path);
    if (kind >= 4 && kind <= 7) {
        data->m_restoredKind = kind;
        return OpenWorkspaceFile(data, path, data->FindSpriteByName(QStringLiteral("Me")), 1) != nullptr;
    }
    if (kind == kFileKindCube) {
        data->m_restoredKind = kind;
        return ReadWorkspaceFile(data, path, 0) == kReadLoaded;
    }
    return false;
}

// Empties the workspace and reads snapshot n into it (a missing file leaves it empty).
void LoadSnapshot(C_DATA *data, int n)
{
    data->ResetWorkspace(true);
    const QString path = HistoryOf(data).SnapshotPath(n);
    if (n >= 0 && QFileInfo::exists(path)) {
        const OwnSnapshotRead own(data);
        ReadWorkspaceFile(data, path, 0);
    }
    for (C_GROUP *g : gc_groupList) {
        if (g->m_cubeTbl)
            g->m_cubeTbl->m_drawCount = g->m_cubeTbl->m_count;
    }
}

void ClearSelection(C_DATA *data)
{
    data->SelectGroup(-1, false);
}

void CheckDeleteJobGroup(C_DATA *data)
{
    const int id = g_fileHost->DeleteJobGroupId();
    if (!data->FindGroupById(id) || id == -1) {
        ClearSelection(data);
        g_fileHost->SetDeleteJobGroupId(-1);
    }
}

// After a snapshot was loaded: the workspace is in its file exactly when that snapshot is the
// one it was saved as.
void FollowSavedSnapshot(const C_DATA *data)
{
    g_workspaceChanged = data->m_savedUndoPtr < 0 || data->m_undoPtr != data->m_savedUndoPtr ? 1 : 0;
}

// Steps back one snapshot; answers whether one was loaded. The edit on screen is undone by
// going back to the snapshot before it: the one at the pointer when the edit's own snapshot
// could not be written, else the one below it. Nothing lies below the floor of a history
// that began with blocks on screen: there Undo changes nothing, the mark included.
bool StepBack(C_DATA *data, uint8_t dropRedo)
{
    const int floor = data->m_undoFloor;
    if (data->m_unwrittenState) {
        if (data->m_undoPtr < floor)
            return false;
        data->m_unwrittenState = 0;
    } else {
        if (floor >= 0 && data->m_undoPtr <= floor)
            return false;
        if (data->m_undoPtr == -1) {
            data->ResetWorkspace(true);
            return false;
        }
        data->m_undoPtr -= 1;
    }
    LoadSnapshot(data, data->m_undoPtr);
    if (dropRedo)
        data->m_nofUndo = data->m_undoPtr + 1;
    FollowSavedSnapshot(data);
    return true;
}

} // namespace

void PushUndo(C_DATA *data, uint8_t force, int kind, const std::function<void()> &beforeWrite)
{
    if ((!force && !g_snapshotPending) || kind == 1)
        return;
    UndoHistory h = HistoryOf(data);
    g_fileHost->UpdateSceneBounds();
    // An edit that changed nothing (Group pressed again, Ungroup with nothing picked) adds no
    // step: the current snapshot already holds the workspace, and the redo steps stay.
    if (!h.m_firstPushOfRun && h.m_undoPtr >= 0 && SnapshotFileMatches(data, h.SnapshotPath(h.m_undoPtr))) {
        data->RefreshAfterSnapshot(kind);
        g_snapshotPending = false;
        return;
    }
    if (beforeWrite)
        beforeWrite();
    const bool written = h.Push([data](const QString &path) { return WriteSnapshotFile(data, path); });
    StoreHistory(data, h);
    data->m_unwrittenState = written ? 0 : 1;
    if (written) {
        s_warnedSnapshotFailure = false;
    } else if (!s_warnedSnapshotFailure) {
        s_warnedSnapshotFailure = true;
        g_modelHost->LogMessage(
            QStringLiteral("undo snapshot %1 not written").arg(h.SnapshotPath(h.m_undoPtr + 1)));
        Show(kMsgSnapshotNotWritten);
    }
    if (g_modelHost->HasController())
        g_fileHost->SetSnapshotTaken();
    data->RefreshAfterSnapshot(kind);
    if (kind != 2)
        WriteCurrentCfg(data);
    g_workspaceChanged = 1;
    g_snapshotPending = false;
}

void Undo(C_DATA *data, uint8_t dropRedo)
{
    const bool ctrl = g_modelHost->HasController();
    if (ctrl)
        g_fileHost->ForgetStalePressedPick();
    const int job = ctrl ? g_modelHost->CurrentJob() : 0;
    const int selected = ctrl ? g_modelHost->SelectedGroupID() : -1;
    switch (job) {
    case 2:
        g_modelHost->LogMessage(QStringLiteral("MODE_MOVE_MODEL Error"));
        break;
    case 5:
        // Undo while Scale copies are prepared ends the job with the size unchanged; the
        // copies are gone, so no snapshot is loaded.
        g_fileHost->CommitUnchangedScale();
        g_fileHost->SetCurrentJob(g_fileHost->PreviousJob());
        ClearSelection(data);
        g_fileHost->SetCurrentJob(0);
        g_fileHost->ReleaseToolbox();
        return;
    case 12:
        CheckDeleteJobGroup(data);
        break;
    case 15:
        ClearSelection(data);
        break;
    default:
        break;
    }
    StepBack(data, dropRedo);
    switch (job) {
    case 2:
        g_modelHost->LogMessage(QStringLiteral("MODE_MOVE_MODEL Error"));
        break;
    case 12:
        CheckDeleteJobGroup(data);
        break;
    case 15:
        g_fileHost->SetCurrentJob(g_fileHost->PreviousJob());
        ClearSelection(data);
        break;
    case 18:
    case 19:
    case 20:
    case 21:
    case 23:
    case 24:
        ClearSelection(data);
        break;
    case 25:
        g_fileHost->SetCurrentJob(0);
        ClearSelection(data);
        break;
    case 0:
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 16:
    case 17:
    case 22:
    case 26:
        if (selected != -1 && data->FindGroupById(selected))
            data->SelectGroup(selected, false);
        else
            ClearSelection(data);
        break;
    default:
        break;
    }
}

void Redo(C_DATA *data)
{
    if (data->m_undoPtr == data->m_nofUndo - 1)
        return;
    data->m_undoPtr += 1;
    LoadSnapshot(data, data->m_undoPtr);
    FollowSavedSnapshot(data);
}

void ReloadCurrentSnapshot(C_DATA *data)
{
    // Below the floor no snapshot holds anything the user had: what is on screen stays.
    if (data->m_undoPtr < data->m_undoFloor)
        return;
    // What was on screen, written or not, gives way to the snapshot at the pointer.
    data->m_unwrittenState = 0;
    LoadSnapshot(data, data->m_undoPtr);
    if (data->m_undoPtr >= 0)
        FollowSavedSnapshot(data);
}

void RevertToPreviousSnapshot(C_DATA *data, uint8_t dropRedo)
{
    g_fileHost->ReleaseToolbox();
    ClearSelection(data);
    g_fileHost->SetCurrentJob(0);
    StepBack(data, dropRedo);
    if (g_modelHost->HasController() && g_modelHost->CurrentJob() == 12)
        CheckDeleteJobGroup(data);
}

QStringList ListTempSaveFiles(const QString &filter)
{
    return UndoHistory(TempSaveFolder()).ListTempSaveFiles(filter);
}
int FindLastSnapshotIndex()
{
    return UndoHistory(TempSaveFolder()).FindLastSnapshotIndex();
}
int FindNewestSnapshotIndex()
{
    return UndoHistory(TempSaveFolder()).FindNewestSnapshotIndex();
}

void DeleteNewestSnapshot(C_DATA *data)
{
    UndoHistory h = HistoryOf(data);
    h.DeleteNewestSnapshot();
    StoreHistory(data, h);
}

void WriteClosedMarker()
{
    ClearTempSaveFolder();
    QDir().mkpath(TempSaveFolder());
    WriteMarkerFile(TempSavePath(kClosedMarkerName), QString::fromLatin1(kClosedMarkerText));
}

void RemoveClosedMarker()
{
    QFile::remove(TempSavePath(kClosedMarkerName));
}

void WriteRestoreCrashMarker()
{
    QDir().mkpath(TempSaveFolder());
    WriteMarkerFile(TempSavePath(kRestoreCrashMarkerName), QString::fromLatin1(kRestoreCrashMarkerText));
}

void RemoveRestoreCrashMarker()
{
    QFile::remove(TempSavePath(kRestoreCrashMarkerName));
}

bool NeedsCrashRestore()
{
    return !QFileInfo::exists(TempSavePath(kClosedMarkerName)) && FindNewestSnapshotIndex() >= 0;
}

bool HasRestoreCrashMarker()
{
    return QFileInfo::exists(TempSavePath(kRestoreCrashMarkerName));
}

void RestoreCrashedWorkspace(C_DATA *data)
{
    const EachMessageOnce once;
    const UndoHistory h = HistoryOf(data);
    int result = 0;
    for (int n = h.FindNewestSnapshotIndex(); n >= 0; n = h.FindNewestSnapshotIndex()) {
        const QString path = h.SnapshotPath(n);
        if (ReadSnapshotForRestore(data, path)) {
            data->m_nofUndo = n + 1;
            data->m_undoPtr = n;
            const int floor = h.ReadFloorMarker();
            data->m_undoFloor = floor >= 0 ? std::min(floor, n) : -1;
            result = 1;
            break;
        }
        // The snapshot before may hold the work: this one goes first, so that the snapshot
        // being read is always the newest and a crash while reading it leaves the restore's
        // marker over that one (the next start removes it). The run's first push would
        // otherwise remove them all.
        result = -1;
        if (!QFile::remove(path))
            break;
    }
    data->m_restoreResult = result;
    g_workspaceChanged = 1;
    ReadCurrentCfg(data);
    RemoveClosedMarker();
}

RestoreStep RunRestoreProtocol(C_DATA *data)
{
    if (HasRestoreCrashMarker()) {
        DeleteNewestSnapshot(data);
        RemoveRestoreCrashMarker();
        Show(kMsgRestoreBrokeDown);
        return RestoreStep::BrokeDown;
    }
    if (!NeedsCrashRestore())
        return RestoreStep::Nothing;
    WriteRestoreCrashMarker();
    RestoreCrashedWorkspace(data);
    RemoveRestoreCrashMarker();
    return RestoreStep::Attempted;
}

void AnnounceRestoreResult(C_DATA *data)
{
    if (data->m_restoreResult == -1) {
        Show(kMsgRestoreFailed);
    } else if (data->m_restoreResult == 1) {
        Show(kMsgRestoreSucceeded);
        data->m_firstPushOfRun = 0;
    }
}

void WriteCurrentCfg(C_DATA *)
{
    ClearTempSaveFolder();
    CurrentCfg cfg;
    cfg.workspacePath = g_fileHost->CurrentDocumentPath();
    cfg.hasKivoLib = g_fileHost->LibraryPageItems(64, &cfg.kivoLibItems);
    cfg.hasMyLib = g_fileHost->LibraryPageItems(16, &cfg.myLibItems);
    QDir().mkpath(TempSaveFolder());
    if (!WriteCurrentCfgFile(TempSavePath(kCurrentCfgName), cfg))
        g_modelHost->LogMessage(QStringLiteral("cannot write %1").arg(TempSavePath(kCurrentCfgName)));
}

void ReadCurrentCfg(C_DATA *)
{
    ClearTempSaveFolder();
    CurrentCfgRestore r;
    if (!ReadCurrentCfgFile(TempSavePath(kCurrentCfgName), &r))
        return;
    g_fileHost->SetCurrentDocumentPath(r.workspacePath);
    g_reopenKivoLibItems += r.kivoLibItems;
    g_reopenMyLibItems += r.myLibItems;
    if (r.reopenLibraryTabs)
        g_reopenLibraryTabs = 1;
}

void ClearUndoHistory(C_DATA *data)
{
    UndoHistory h = HistoryOf(data);
    h.Clear();
    StoreHistory(data, h);
    data->m_unwrittenState = 0;
}

void ResetUndoHistoryForModeChange(C_DATA *data)
{
    ClearTempSaveFolder();
    UndoHistory h = HistoryOf(data);
    h.StartWithAFloor();
    StoreHistory(data, h);
}

bool PushExportSnapshot(C_DATA *data)
{
    UndoHistory h = HistoryOf(data);
    g_fileHost->UpdateSceneBounds();
    const bool written = h.Push([data](const QString &path) { return WriteSnapshotFile(data, path); });
    StoreHistory(data, h);
    if (!written) {
        g_modelHost->LogMessage(
            QStringLiteral("export snapshot %1 not written").arg(h.SnapshotPath(h.m_undoPtr + 1)));
        return false;
    }
    data->m_unwrittenState = 0;
    WriteCurrentCfg(data);
    g_workspaceChanged = 1;
    g_snapshotPending = 0;
    return true;
}

void ReturnFromExport(C_DATA *data, int n)
{
    g_fileHost->ReleaseToolbox();
    ClearSelection(data);
    g_fileHost->SetCurrentJob(0);
    LoadSnapshot(data, n);
    const UndoHistory h = HistoryOf(data);
    for (const QString &name : h.ListTempSaveFiles(QStringLiteral("*.vxw"))) {
        bool isNumber = false;
        const int k = name.left(name.size() - 4).toInt(&isNumber);
        if (isNumber && k > n)
            QFile::remove(h.Folder() + QLatin1Char('/') + name);
    }
    if (data->m_savedUndoPtr > n)
        data->m_savedUndoPtr = -1;
    data->m_undoPtr = n > 0 ? n - 1 : 0;
    data->m_nofUndo = n + 1;
    if (g_modelHost->HasController() && g_modelHost->CurrentJob() == 12)
        CheckDeleteJobGroup(data);
}

void MarkWorkspaceSaved(C_DATA *data)
{
    g_workspaceChanged = 0;
    if (data)
        data->m_savedUndoPtr = data->m_unwrittenState ? -1 : data->m_undoPtr;
}
