#pragma once
// The numbering of the undo snapshots "%04d.vxw" in the TempSave folder. It holds the undo
// pointer and the redo limit and does the file work of a push (first push of a run empties
// the folder, later pushes drop the redo tail); what a snapshot holds is written by the
// caller's writer. Snapshot numbers are compared as numbers, so 10000.vxw is newer than
// 9999.vxw. A history that begins with blocks on screen (leaving LEGO mode) has a floor, its
// first written snapshot, which Undo does not go below; the floor's number is kept in the
// marker "_UndoFloor_" beside the snapshots, so that the crash restore finds it too.

#include <QString>
#include <QStringList>

#include <functional>

class UndoHistory {
public:
    // Takes the TempSave folder (created when missing by the first push).
    explicit UndoHistory(const QString &folder);

    QString Folder() const { return m_folder; }
    // Answers the folder + "/" + "%04d.vxw" of n.
    QString SnapshotPath(int n) const;

    // Answers the file names in the folder that match the filter, in name order, case ignored.
    QStringList ListTempSaveFiles(const QString &filter) const;
    // Answers the largest number of a "*.vxw" name (a name that is no number reads as 0);
    // 0 when there is none.
    int FindLastSnapshotIndex() const;
    // The same, but -1 when there is none.
    int FindNewestSnapshotIndex() const;
    // Removes the newest snapshot; with none, sets m_restoreResult to 0.
    void DeleteNewestSnapshot();

    // The file work of one push, in order: the first push of a run removes every file of the
    // folder and starts at -1; a later push, when the last number (0 for an empty folder) is
    // above the pointer, removes every snapshot numbered above the pointer and takes the last
    // number left as the pointer (so a push from -1 writes 0001.vxw). A saved snapshot numbered
    // above the pointer is then forgotten: its number is gone or about to be written anew. Then
    // the pointer moves on by one and write(path) writes that snapshot. When write answers
    // false the snapshot is removed and the pointer stays where it was; the answer is write's.
    // Either way m_nofUndo becomes the pointer + 1. In a history with a floor, a written
    // snapshot becomes the floor when the floor's own was never written, and the marker is
    // written whenever it is missing (the first push emptied the folder) or the floor moved.
    bool Push(const std::function<bool(const QString &path)> &write);

    // Removes every file of the folder and restarts the numbering (a new workspace): pointer
    // -1, limit 0, first-push byte clear, no saved snapshot, no floor.
    void Clear();

    // Restarts the numbering for a history that begins with the blocks on screen (leaving LEGO
    // mode): the next push empties the folder as a run's first push does, and the snapshot it
    // writes, 0000.vxw, is the floor. Pointer -1, limit 0, restore result 0, first-push byte
    // set; nothing is removed yet.
    void StartWithAFloor();
    // Answers the floor that the marker in the folder records, -1 when there is none.
    int ReadFloorMarker() const;

    int m_undoPtr = -1;
    int m_nofUndo = 0;
    // The snapshot the workspace was last saved as; -1 none.
    int m_savedPtr = -1;
    bool m_firstPushOfRun = true;
    int m_restoreResult = 0;
    int m_restoredKind = -1;
    // The snapshot Undo stops at; -1: none, Undo from the first snapshot empties the workspace.
    int m_floor = -1;

private:
    void RemoveAllFiles() const;
    void KeepFloorOnDisk();
    QString FloorMarkerPath() const;

    QString m_folder;
};
