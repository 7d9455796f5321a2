#pragma once
// The numbering of the undo snapshots "%04d.vxw" in the TempSave folder. It holds the undo
// pointer and the redo limit and does the file work of a push (first push of a run empties
// the folder, later pushes drop the redo tail); what a snapshot holds is written by the
// caller's writer. Snapshot numbers are compared as numbers, so 10000.vxw is newer than
// 9999.vxw.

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
    // Either way m_nofUndo becomes the pointer + 1.
    bool Push(const std::function<bool(const QString &path)> &write);

    // Removes every file of the folder and restarts the numbering (a new workspace): pointer
    // -1, limit 0, first-push byte clear, no saved snapshot.
    void Clear();

    int m_undoPtr = -1;
    int m_nofUndo = 0;
    // The snapshot the workspace was last saved as; -1 none.
    int m_savedPtr = -1;
    bool m_firstPushOfRun = true;
    int m_restoreResult = 0;
    int m_restoredKind = -1;

private:
    void RemoveAllFiles() const;

    QString m_folder;
};
