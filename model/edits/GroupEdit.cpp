// The Group and Ungroup commits and the merges built on them.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Refresh.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"

namespace {

// Moves the selected ungrouped cubes into a new group. Answers its id, -1 when no ungrouped
// cube is selected, or -2 when the pool had no room (nothing changed, message shown).
int GroupSelectedUngroupedCubes(C_DATA &data)
{
    C_GROUP *u = data.GetUngroup();
    STCUBE *uc = u ? u->Cubes() : nullptr;
    const int un = u ? u->CubeCount() : 0;
    int selected = 0;
    for (int i = 0; i < un; ++i)
        if (uc[i].m_flag & CUBE_SELECTED)
            ++selected;
    if (selected == 0)
        return -1;

    const QString name = data.MakeUniqueGroupName(0, QString());
    C_GROUP *g = data.CreateGroup(0, name, QString());
    if (!g)
        return -2;
    // The new run is reserved through the pool's room check before anything moves.
    STSEGMENT *run = g_CUBE.Alloc(selected, g->m_groupID);
    if (!run) {
        data.DeleteGroup(g->m_groupID, 0);
        ShowOutOfMemoryForCubes();
        return -2;
    }
    g->m_cubeTbl = run;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    uc = u->Cubes(); // the ungrouped run may have moved to make room
    int kept = 0;
    int moved = 0;
    for (int i = 0; i < un; ++i) {
        STCUBE c = uc[i];
        if (c.m_flag & CUBE_SELECTED) {
            c.m_flag &= uint8_t(~CUBE_SELECTED);
            c.m_groupID = int16_t(g->m_groupID);
            out[moved++] = c;
        } else {
            uc[kept++] = c;
        }
    }
    run->m_count = moved;
    run->m_drawCount = moved;
    u->m_cubeTbl->m_count = kept;
    u->m_cubeTbl->m_drawCount = kept;
    return g->m_groupID;
}

} // namespace

int C_DATA::GroupSelection()
{
    g_snapshotPending = false;
    const int made = GroupSelectedUngroupedCubes(*this);
    if (made >= 0)
        m_selectedGroupIDList.append(made);
    if (m_selectedGroupIDList.isEmpty() || made == -2) {
        g_editHost->SetCurrentJob(0);
        return -1;
    }
    if (m_selectedGroupIDList.size() == 1) {
        MarkOnlyGroupDirty(-1);
        if (made >= 0)
            MarkGroupDirty(made);
        PushUndo(1, 24);
        g_editHost->SetCurrentJob(0);
        return m_selectedGroupIDList.first();
    }
    const int result = MergeGroupList(QList<int>(m_selectedGroupIDList));
    MoveGroupSegmentsToTop(result);
    MarkOnlyGroupDirty(-1);
    MarkGroupDirty(result);
    // The merge pushed kind 24 already; this second push is the one the exports' revert
    // counts on, so both stay.
    PushUndo(1, 24);
    g_editHost->SetCurrentJob(0);
    m_selectedGroupIDList.clear();
    SelectGroup(result, false);
    return result;
}

int C_DATA::MergeGroupList(QList<int> ids)
{
    if (ids.size() < 2) {
        C_GROUP *u = GetUngroup();
        if (!u || u->CubeCount() == 0)
            return -1;
        STCUBE *c = u->Cubes();
        for (int i = 0; i < u->CubeCount(); ++i)
            c[i].m_flag |= CUBE_SELECTED;
        GroupSelection();
        if (gc_groupList.size() < 2)
            return -1; // the pool refused the new group
        ids = QList<int>{gc_groupList[1]->m_groupID};
    }
    while (ids.size() >= 2) {
        if (MergeGroupInto(ids[0], ids[1]) != 0)
            break; // no room: the rest stays as it is
        ids.removeAt(1);
        MarkOnlyGroupDirty(ids[0]);
        if (g_snapshotPending)
            PushUndo(0, 0);
    }
    MarkOnlyGroupDirty(ids[0]);
    PushUndo(1, 24);
    return ids[0];
}

int C_DATA::MergeAllGroups()
{
    QList<int> ids;
    for (int i = 1; i < gc_groupList.size(); ++i)
        ids.append(gc_groupList[i]->m_groupID);
    C_GROUP *u = GetUngroup();
    const bool ungrouped = u && u->CubeCount() > 0;
    if (ungrouped)
        ids.append(-1);
    if (ids.size() >= 2) {
        MergeGroupList(ids);
        return 0;
    }
    if (ungrouped) {
        MergeGroupList(ids);
        return 1;
    }
    return ids.isEmpty() ? -1 : ids.first();
}

void C_DATA::UngroupSelectedGroup()
{
    const int id = g_modelHost->SelectedGroupID();
    if (id < 0)
        return;
    C_GROUP *g = FindGroupById(id);
    if (!g)
        return;
    // The move takes the ungrouped cubes off the selected cells before it asks the pool for
    // room; without room for every selected cube nothing may be touched, or those ungrouped
    // cubes would be lost.
    int64_t selected = 0;
    for (int i = 0; i < g->CubeCount(); ++i)
        if (g->Cubes()[i].m_flag & CUBE_SELECTED)
            ++selected;
    const int64_t free = int64_t(g_CUBE.m_capacity) - g_CUBE.m_used - g_CUBE.m_ungroup->m_count - selected;
    if (free < 256)
        return;
    const int remaining = MoveSelectedCubesToUngroup(g);
    if (remaining < 0)
        return;
    if (remaining > 0) {
        MarkOnlyGroupDirty(-1);
        RemoveSelectedCubes(g);
        MarkGroupDirty(id);
    } else {
        DeleteGroup(id, 0);
        MarkOnlyGroupDirty(-1);
    }
    PushUndo(1, 25);
    m_unGroupID = -1;
    STEDITJOBSTATE *s = g_editHost->JobState();
    for (int a = 0; a < 3; ++a) {
        s->m_iPickGridPos[a] = 0;
        s->m_iDragGridPos[a] = 0;
    }
    s->m_selectionToggle = 0;
}
