#include "model/files/UndoHistory.h"

#include "model/files/TempSaveFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

UndoHistory::UndoHistory(const QString &folder) : m_folder(folder) {}

QString UndoHistory::SnapshotPath(int n) const
{
    return m_folder + QLatin1Char('/') + QStringLiteral("%1.vxw").arg(n, 4, 10, QLatin1Char('0'));
}

QStringList UndoHistory::ListTempSaveFiles(const QString &filter) const
{
    return QDir(m_folder).entryList(QStringList{filter}, QDir::Files | QDir::Hidden,
                                    QDir::Name | QDir::IgnoreCase);
}

int UndoHistory::FindNewestSnapshotIndex() const
{
    const QStringList names = ListTempSaveFiles(QStringLiteral("*.vxw"));
    int newest = -1;
    for (const QString &name : names) {
        const int n = name.left(name.size() - 4).toInt(); // no number reads as 0
        newest = std::max(newest, n);
    }
    return newest;
}

int UndoHistory::FindLastSnapshotIndex() const
{
    return std::max(0, FindNewestSnapshotIndex());
}

void UndoHistory::DeleteNewestSnapshot()
{
    const int n = FindNewestSnapshotIndex();
    if (n < 0) {
        m_restoreResult = 0;
        return;
    }
    QFile::remove(SnapshotPath(n));
}

void UndoHistory::RemoveAllFiles() const
{
    QDir dir(m_folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

bool UndoHistory::Push(const std::function<bool(const QString &path)> &write)
{
    QDir().mkpath(m_folder);
    if (m_firstPushOfRun) {
        RemoveAllFiles();
        m_firstPushOfRun = false;
        m_undoPtr = -1;
        m_nofUndo = 0;
    } else if (FindLastSnapshotIndex() >= m_undoPtr + 1) {
        // Every snapshot above the pointer belongs to the redo tail, gaps or not. An empty
        // folder reads as number 0, so a push from pointer -1 writes 0001.vxw.
        for (const QString &name : ListTempSaveFiles(QStringLiteral("*.vxw"))) {
            bool isNumber = false;
            const int n = name.left(name.size() - 4).toInt(&isNumber);
            if (isNumber && n > m_undoPtr)
                QFile::remove(m_folder + QLatin1Char('/') + name);
        }
        m_undoPtr = FindLastSnapshotIndex();
    }
    if (m_savedPtr > m_undoPtr)
        m_savedPtr = -1;
    const int next = m_undoPtr + 1;
    const QString path = SnapshotPath(next);
    const bool written = write(path);
    if (written) {
        m_undoPtr = next;
        KeepFloorOnDisk();
    } else {
        QFile::remove(path);
    }
    m_nofUndo = m_undoPtr + 1;
    return written;
}

QString UndoHistory::FloorMarkerPath() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(kUndoFloorMarkerName);
}

void UndoHistory::KeepFloorOnDisk()
{
    if (m_floor < 0)
        return;
    // When the floor's own snapshot could not be written, no snapshot holds the state the
    // history began with: the first one written is then as far back as Undo can go without
    // emptying the workspace.
    const bool moved = !QFileInfo::exists(SnapshotPath(m_floor));
    if (moved)
        m_floor = m_undoPtr;
    // A marker that could not be written is tried again at the next push.
    if (moved || !QFileInfo::exists(FloorMarkerPath()))
        WriteMarkerFile(FloorMarkerPath(), QString::number(m_floor));
}

void UndoHistory::Clear()
{
    RemoveAllFiles();
    m_undoPtr = -1;
    m_nofUndo = 0;
    m_savedPtr = -1;
    m_firstPushOfRun = false;
    m_floor = -1;
}

void UndoHistory::StartWithAFloor()
{
    m_undoPtr = -1;
    m_nofUndo = 0;
    m_restoreResult = 0;
    m_firstPushOfRun = true;
    m_floor = 0;
}

int UndoHistory::ReadFloorMarker() const
{
    return ReadMarkerNumber(FloorMarkerPath());
}
