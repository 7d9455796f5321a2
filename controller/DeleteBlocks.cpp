// The Delete tool's model side: its start, the removal of gathered blocks at its end, and the
// deletion of a whole group. While the job runs, taken blocks only move behind their group's
// live count (GatherFlaggedCubes), so one undo step brings them back; the records go here.

#include "controller/ToolJobSupport.h"

#include "controller/Picking.h"
#include "model/Refresh.h"
#include "model/files/FileHost.h"

namespace {

// A snapshot that stores only the live records of each group.
void PushLiveOnly(int kind)
{
    g_snapshotLiveOnly = 1;
    g_pData->PushUndo(1, kind);
    g_snapshotLiveOnly = 0;
}

} // namespace

void C_CTRL::BeginDeleteJob()
{
    if (!g_pData)
        return;
    SetCurrentJob(12);
    m_snapshotTaken = 0;
    m_delGroupID = m_selectedGroupID;
    C_GROUP *u = g_pData->GetUngroup();
    g_deleteCounter = u ? u->CubeCount() : 0;
    for (C_GROUP *g : {u, m_delGroupID >= 0 ? g_pData->FindGroupById(m_delGroupID) : nullptr}) {
        if (g && g->m_cubeTbl)
            g->m_cubeTbl->m_drawCount = g->m_cubeTbl->m_count;
    }
}

void C_CTRL::DeleteGroupAtOnce(int id)
{
    if (!g_pData)
        return;
    g_pData->DeleteGroup(id, 0);
    g_pData->MarkOnlyGroupDirty(id);
    PushLiveOnly(53);
    m_delGroupID = -1;
    m_selectedGroupID = -1;
    m_pDragCube = nullptr;
    g_pData->SelectGroup(-1, false);
}

void C_CTRL::DeleteSelectedBlocks(bool force)
{
    if (!g_pData)
        return;
    bool removed = false;
    const QList<C_GROUP *> groups = gc_groupList;
    for (C_GROUP *g : groups) {
        if (!gc_groupList.contains(g) || !GroupHasSelectedCubes(g))
            continue;
        g_pData->RemoveMarkedCubes(g);
        g_pData->RebuildGroupParts(g, 31);
        g->m_pTempVisiCubeList.clear();
        removed = true;
    }
    // Emptied groups go after the walk, so that the walk's list stays whole.
    QList<int> empty;
    for (C_GROUP *g : gc_groupList) {
        if (g->m_groupID != -1 && g->CubeCount() == 0)
            empty << g->m_groupID;
    }
    for (int id : empty)
        g_pData->DeleteGroup(id, 0);
    removed = removed || !empty.isEmpty();
    if (removed || force) {
        if (m_selectMode >= 1 && m_selectMode <= 4)
            g_pData->PushUndo(force ? 1 : 0, 0);
    }
    CancelPendingCreation();
    m_pDragCube = nullptr;
}

void C_CTRL::OnSelectModeChangedDeleteJob(int oldMode, int newMode)
{
    if (oldMode != newMode && g_pData) {
        g_pData->SelectGroup(-1, false);
        g_pData->m_selectedGroupIDList.clear();
        DeleteSelectedBlocks(false);
    }
    m_selectMode = newMode;
}
