#pragma once
// Undo and redo by whole-workspace snapshots "%04d.vxw" in TempSave, the crash markers, the
// crash restore and Current.cfg. The undo indices live in C_DATA (m_undoPtr, m_nofUndo,
// m_firstPushOfRun, m_restoreResult, m_restoredKind); the numbering and file work is
// UndoHistory's.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class C_DATA;

// Takes force and the undo kind. Writes the next snapshot (an unforced push only while
// g_snapshotPending; kind 1 never), refreshes the groups marked for the kind, rewrites
// Current.cfg (not for kind 2), sets g_workspaceChanged and clears g_snapshotPending. When the
// snapshot at the undo pointer already holds the workspace as it is, only the refresh runs and
// g_snapshotPending is cleared: no file, no step, the redo steps kept. An empty workspace
// writes a header-only snapshot. A snapshot that cannot be written leaves
// the indices where they were, sets m_unwrittenState (so that the next Undo returns to the
// snapshot at the pointer) and warns once (until a snapshot is written again); the rest of the
// push still runs.
// beforeWrite, when given, runs right before a snapshot is written.
void PushUndo(C_DATA *data, uint8_t force, int kind, const std::function<void()> &beforeWrite = {});

// Returns to the previous snapshot (dropRedo 1 also forbids redo), with the handling of the
// controller's current job; from the first snapshot the workspace becomes empty. While
// m_unwrittenState is set the previous state is the snapshot at the pointer itself: it is
// loaded and the mark ends. In a history with a floor (m_undoFloor, leaving LEGO mode) Undo
// at the floor, or below it with the mark set, loads nothing and changes nothing. Undo, Redo
// and the reloads read the program's own snapshots whatever their kind, also in LEGO Mixed
// mode, which refuses the user's files of other kinds. After a snapshot is loaded
// g_workspaceChanged is set exactly when the pointer is not the saved snapshot
// (m_savedUndoPtr).
void Undo(C_DATA *data, uint8_t dropRedo);
// Goes to the next snapshot when one exists; the flag as after Undo.
void Redo(C_DATA *data);
// Reloads the snapshot at the undo pointer, ends m_unwrittenState; the flag as after Undo.
// Below the floor (the floor's snapshot was not written) it does nothing.
void ReloadCurrentSnapshot(C_DATA *data);
// The undo that the exports run after their temporary edits.
void RevertToPreviousSnapshot(C_DATA *data, uint8_t dropRedo);

// File names in TempSave matching filter, in name order, case ignored.
QStringList ListTempSaveFiles(const QString &filter);
// The largest snapshot number (0 / -1 when there is none).
int FindLastSnapshotIndex();
int FindNewestSnapshotIndex();
// Removes the newest snapshot; with none, sets m_restoreResult to 0.
void DeleteNewestSnapshot(C_DATA *data);

void WriteClosedMarker();
void RemoveClosedMarker();
void WriteRestoreCrashMarker();
void RemoveRestoreCrashMarker();
// True when "_Closed_" is missing and a snapshot exists.
bool NeedsCrashRestore();
bool HasRestoreCrashMarker();

// Loads the newest snapshot (kinds 4 to 7 through the open dispatcher, 9 directly); one that
// cannot be read is removed and the one before it read, down to the oldest. Sets
// m_restoreResult (1 restored, -1 none could be read, 0 nothing there), m_restoredKind (the
// kind of the snapshot read), the indices and the floor ("_UndoFloor_", at most the snapshot
// read), reads Current.cfg and removes "_Closed_". Each message of the tries shows once.
// Pushes no snapshot.
void RestoreCrashedWorkspace(C_DATA *data);

enum class RestoreStep {
    Nothing,   // the last run ended in order, or left no snapshot
    Attempted, // a restore ran; m_restoreResult tells how it went
    BrokeDown, // the last restore itself crashed: its snapshot is removed, the message shown;
               // the program must end now
};
// The restore at start-up: a "_RestoreCrash_" marker means the last restore broke down;
// otherwise a missing "_Closed_" with snapshots restores the newest under the marker.
RestoreStep RunRestoreProtocol(C_DATA *data);
// The later start-up stage: shows the result; a successful restore keeps numbering on from
// the restored snapshot (the first push no longer empties TempSave).
void AnnounceRestoreResult(C_DATA *data);

// Rewrites Current.cfg from the host's current document and library pages.
void WriteCurrentCfg(C_DATA *data);
// Reads Current.cfg into the host's current document and the g_reopen... globals.
void ReadCurrentCfg(C_DATA *data);

// A new workspace: every file of TempSave removed, pointer -1, limit 0, first-push byte clear,
// no saved snapshot, no floor, m_unwrittenState clear.
void ClearUndoHistory(C_DATA *data);
// Leaving LEGO mode: pointer -1, limit 0, restore result 0, first-push byte set; the next
// push (the mode's snapshot) empties TempSave and becomes the floor that Undo stops at.
void ResetUndoHistoryForModeChange(C_DATA *data);

// The snapshot an export takes before it touches the model: the file work of PushUndo
// without its refresh of changed groups (Current.cfg rewritten, g_workspaceChanged set,
// g_snapshotPending and, when written, m_unwrittenState cleared). Answers whether it was
// written; when not, the undo pointer stays where it was and the caller must leave the model
// alone.
bool PushExportSnapshot(C_DATA *data);
// Puts the workspace back after an export that began with snapshot n (the one
// PushExportSnapshot wrote): the toolbox released, the selection cleared, job 0, snapshot n
// itself reloaded (m_restoringAfterExport set meanwhile), every snapshot numbered above n
// removed (those of the export's merge; a saved snapshot among them is forgotten), and the undo
// pointer left one below n with n as the redo step (pointer 0 and limit 1 for n = 0).
void ReturnFromExport(C_DATA *data, int n);

// The workspace on screen is now a file's whole content (a whole-workspace save, or an open or
// import into an empty workspace): clears g_workspaceChanged and remembers the snapshot at the
// undo pointer as the saved one, so that Undo and Redo know when they come back to it. While
// m_unwrittenState is set no snapshot holds that state and none is remembered. data may be
// null (no model): only the flag.
void MarkWorkspaceSaved(C_DATA *data);
