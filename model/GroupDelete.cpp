// Cube marks, counts, the deletion of a group and the discarding of a refused new one.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/VisiCube.h"

// A negative id stands for the ungrouped cubes, which are looked up under -1; only the selected
// bit is cleared.
void C_DATA::ClearGroupSelection(int id)
{
    C_GROUP *g = FindGroupById(id < 0 ? -1 : id);
    if (!g)
        return;
    STCUBE *c = g->Cubes();
    for (int q = 0; q < g->CubeCount(); ++q)
        c[q].m_flag &= static_cast<uint8_t>(~CUBE_SELECTED);
}

int C_DATA::CountSelectedCubes(int id) const
{
    const C_GROUP *g = FindGroupById(id < 0 ? -1 : id);
    if (!g)
        return 0;
    const STCUBE *c = g->Cubes();
    int n = 0;
    for (int q = 0; q < g->CubeCount(); ++q)
        n += (c[q].m_flag & CUBE_SELECTED) ? 1 : 0;
    return n;
}

bool C_DATA::HasAnyCubes() const
{
    for (const C_GROUP *g : gc_groupList)
        if (g->CubeCount() > 0)
            return true;
    return false;
}

void C_DATA::DeleteGroup(int id, uint8_t flag)
{
    // The ungrouped cubes are emptied, not removed: each pool's ungrouped run drops to a zero
    // count and the ungrouped group stays.
    if (id < 0) {
        g_CUBE.m_ungroup->m_count = g_CUBE.m_ungroup->m_drawCount = 0;
        g_CELL.m_ungroup->m_count = 0;
        g_STRIP.m_ungroup->m_count = 0;
        g_VISICUBE.m_nofUnGroupCubes = 0;
        if (g_VISICUBE.m_unGroup)
            g_VISICUBE.m_unGroup->m_nofCubes = 0;
        if (C_GROUP *u = GetUngroup()) {
            u->m_nofVisiCubes = 0;
            u->m_pTempVisiCubeList.clear();
        }
    } else {
        C_GROUP *g = FindGroupById(id);
        if (!g)
            return;
        RemoveGroup(g);
    }
    // The host's selection and pick state are reset only when a controller is present.
    if (g_modelHost->HasController()) {
        g_modelHost->SetSelectedGroupID(-1);
        if (g_modelHost->CurrentJob() == 4)
            g_modelHost->ShowPaletteDialog(true);
        g_modelHost->ResetPickState();
    }
    m_selectedGroupIDList.clear();
    // Flag 0 also refreshes the dimension text.
    if (flag == 0)
        g_modelHost->UpdateDimensionText();
}

void C_DATA::DiscardNewGroup(int id)
{
    // Negative ids are ignored, so the ungrouped group is never discarded here.
    if (C_GROUP *g = id >= 0 ? FindGroupById(id) : nullptr)
        RemoveGroup(g);
}

void C_DATA::RemoveGroup(C_GROUP *group)
{
    // The runs are freed while the group is still in gc_groupList, so each pool's FreeSegment
    // finds the group and nulls its table pointers before DestroyGroup runs.
    const int id = group->m_groupID;
    g_CUBE.FreeSegment(id);
    g_CELL.FreeSegment(id);
    g_STRIP.FreeSegment(id);
    g_VISICUBE.RemoveGroup(id);
    gc_groupList.removeOne(group);
    DestroyGroup(group);
}
