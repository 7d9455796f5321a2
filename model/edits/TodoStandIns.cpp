// TODO: stand-ins for three operations of the refresh pipeline and the undo history, which
// are built elsewhere and replace this file when merged:
//  - C_DATA::PushUndo writes no snapshot here; it tells the hook (tests count pushes with it),
//    refreshes the marked groups when the kind asks for a refresh, clears g_snapshotPending.
//  - C_DATA::MarkOnlyGroupDirty marks one group and clears the mark of every other.
//  - C_DATA::RebuildAllGroups rebuilds every group.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/VisiCube.h"
#include "model/edits/UndoPushHook.h"

uint8_t g_snapshotPending = 0;

namespace {

std::function<void(int, int)> s_undoPushHook;

// Whether the undo kind refreshes the marked groups (kinds without a refresh write only).
bool KindRefreshes(int kind)
{
    switch (kind) {
    case 2:
    case 11:
    case 12:
    case 14:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 59:
        return true;
    default:
        return false;
    }
}

} // namespace

void SetUndoPushHook(std::function<void(int force, int kind)> hook)
{
    s_undoPushHook = std::move(hook);
}

void C_DATA::PushUndo(uint8_t force, int kind)
{
    if ((!force && !g_snapshotPending) || kind == 1)
        return;
    if (s_undoPushHook)
        s_undoPushHook(force, kind);
    if (KindRefreshes(kind)) {
        for (C_GROUP *g : gc_groupList) {
            if (!g->m_needRefresh || (g->m_groupID != -1 && g->CubeCount() == 0))
                continue;
            g->m_pTempVisiCubeList.clear();
            RebuildGroup(g);
            if (g->CubeCount() == 0)
                g_VISICUBE.AllocGroupList(g->m_groupID, 0); // the emptied ungrouped group's list
            g->m_needRefresh = 0;
        }
    }
    g_snapshotPending = 0;
}

void C_DATA::MarkOnlyGroupDirty(int id)
{
    for (C_GROUP *g : gc_groupList)
        g->m_needRefresh = g->m_groupID == id ? 1 : 0;
}

void C_DATA::RebuildAllGroups()
{
    g_snapshotPending = 0;
    for (C_GROUP *g : gc_groupList) {
        g->m_pTempVisiCubeList.clear();
        RebuildGroup(g);
    }
}
