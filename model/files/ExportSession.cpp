/*
 * Implements the session declared in the header. Begin snapshots the workspace, records each
 * group's id, name and hidden flag, then merges the groups. End reads the workspace back from that
 * snapshot and writes the recorded names and flags onto the groups found by id.
 */
#include "model/files/ExportSession.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/files/UndoSnapshots.h"

ExportSession::ExportSession(C_DATA *data) : m_data(data) {}

ExportSession::~ExportSession()
{
    End();
}

ExportStart ExportSession::Begin()
{
    if (!m_data->HasAnyCubes())
        return ExportStart::NoCubes;
    m_data->MarkOnlyGroupDirty(-1);
    if (!PushExportSnapshot(m_data))
        return ExportStart::SnapshotFailed;
    // Stored only after the snapshot was written, so End always restores from a valid number.
    m_snapshot = m_data->m_undoPtr;
    m_open = true;
    m_kept.clear();
    // Recorded before the merge, which replaces the group list.
    for (const C_GROUP *g : gc_groupList)
        m_kept.append({g->m_groupID, g->m_groupName, g->m_hidden});
    m_data->MergeAllGroups();
    // Finished only when the ungrouped group is empty and one group holds every block.
    const C_GROUP *u = m_data->GetUngroup();
    // Anything but the ungrouped group plus one non-empty group fails here; m_open is already
    // true, so End reads the workspace back before MergeFailed is answered.
    if (gc_groupList.size() != 2 || !u || u->CubeCount() != 0 || gc_groupList[1]->CubeCount() <= 0) {
        End();
        return ExportStart::MergeFailed;
    }
    return ExportStart::Ready;
}

const STCUBE *ExportSession::Cubes() const
{
    return m_open && gc_groupList.size() == 2 ? gc_groupList[1]->Cubes() : nullptr;
}

int64_t ExportSession::CubeCount() const
{
    return m_open && gc_groupList.size() == 2 ? gc_groupList[1]->CubeCount() : 0;
}

void ExportSession::End()
{
    if (!m_open)
        return;
    // Cleared first, so a second End (such as the destructor's) does nothing.
    m_open = false;
    ReturnFromExport(m_data, m_snapshot);
    for (const Kept &k : m_kept) {
        // A recorded group that the reload did not bring back is skipped.
        if (C_GROUP *g = m_data->FindGroupById(k.id)) {
            g->m_groupName = k.name;
            g->m_hidden = k.hidden;
        }
    }
}
