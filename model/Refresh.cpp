// The order in which a group's derived parts are rebuilt after its cubes changed.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

bool C_DATA::RebuildGroup(C_GROUP *group)
{
    if (!group)
        return false;
    g_modelHost->UpdateDimensionText();
    if (group->CubeCount() == 0) {
        group->m_nofVisiCubes = 0;
        group->m_xmin = group->m_xmax = group->m_ymin = group->m_ymax = 0;
        group->m_zmin = group->m_zmax = 0;
        group->m_centerX = group->m_centerY = group->m_centerZ = 0;
        group->m_sizeX = group->m_sizeY = group->m_sizeZ = 0;
        return false;
    }
    group->UpdateBounds();
    if (!g_CELL.AllocGroupCells(group))
        return false;
    // TODO: box handles, model bounds and the face strips follow with the meshing code.
    group->RebuildCellTable(-1);
    group->m_centerX = (group->m_xmin + group->m_xmax) / 2.0;
    group->m_centerY = (group->m_ymin + group->m_ymax) / 2.0;
    group->m_centerZ = (group->m_zmin + group->m_zmax) / 2.0;
    return true;
}
