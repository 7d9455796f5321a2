#pragma once
// The model's side of an export that needs the workspace as one solid (STL, OBJ, FBX): an
// undo snapshot of the workspace as it is, every group merged into one for the writer, and
// afterwards the workspace read back from that very snapshot. The writers in io/ only read
// the merged cubes; they never change the model.
//
// The snapshot is checked before anything changes: when it cannot be written the export does
// not start. A merge that cannot finish (the cube pool has no room) puts the workspace back at
// once and fails, so no half-merged model is ever written.

#include "model/Records.h"

#include <QList>
#include <QString>

#include <cstdint>

class C_DATA;
class C_GROUP;

enum class ExportStart {
    Ready,          // the merged group holds every block; End puts the workspace back
    NoCubes,        // the workspace holds no block: nothing touched
    SnapshotFailed, // the snapshot could not be written: nothing changed
    MergeFailed,    // the groups could not be merged: the workspace is back as it was
};

class ExportSession {
public:
    explicit ExportSession(C_DATA *data);
    // Ends a session that is still open.
    ~ExportSession();
    ExportSession(const ExportSession &) = delete;
    ExportSession &operator=(const ExportSession &) = delete;

    // Takes the export's snapshot and merges every group (the ungrouped blocks too) into one.
    ExportStart Begin();
    // While Ready: the merged group's blocks, in the pool's order.
    const STCUBE *Cubes() const;
    int64_t CubeCount() const;
    // The number of the export's snapshot (-1 before Begin succeeded).
    int SnapshotNumber() const { return m_snapshot; }
    // Reads the workspace back from the export's snapshot and drops the merge's snapshots;
    // the undo pointer ends one below the snapshot (ReturnFromExport); the groups get back
    // their names and hidden flags. Nothing when not open.
    void End();

private:
    C_DATA *m_data;
    int m_snapshot = -1;
    bool m_open = false;
    // What a snapshot does not keep, by group id: the name the group had (a reload makes
    // names unique afresh) and whether the view hid it.
    struct Kept {
        int id;
        QString name;
        uint8_t hidden;
    };
    QList<Kept> m_kept;
};
