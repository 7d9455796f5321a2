// The edge of one block and what follows it: face corners, face box, grid bounds, and the
// conversion of every cube from one block size to another.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/StripBuild.h"
#include "model/VisiCube.h"

#include <cmath>

namespace {
// Keeps the block globals, the face vertex table and the face box consistent. For example, r = 5
// gives a half of 2 and a face box from -2 to 2 on each axis.
void SetBlockResAndFaceBox(C_DATA *d, int r)
{
    g_blockRes = r;
    g_halfBlockRes = r / 2;
    C_DATA::BuildCubeFaceVertexTable(r / 2);
    const double h = std::trunc(r * 0.5);
    SetFaceBoxExtents(&d->m_faceBox, -h, h, -h, h, -h, h);
}

int32_t CellToCentre(int32_t v, int a, int b)
{
    // Integer division truncates toward zero: v = 25, a = 10, b = 4 gives 8, and v = -25 gives -8.
    return b * (v / a);
}
} // namespace

bool C_DATA::ApplyBlockRes(int r)
{
    if (r <= 0)
        return false;
    SetBlockResAndFaceBox(this, r);
    g_modelHost->BlockResChanged(r);
    return true;
}

bool C_DATA::ApplyBlockResAndGridOrigin(int r)
{
    if (r <= 0)
        return false;
    const int h = r / 2;
    // Worked example: with g_workspaceHalfX = 100 and r = 20 the remainder is 0, so X runs from
    // -80 to 100. With r = 30, h is 15 and X runs from -85 to 85.
    const bool dx = g_workspaceHalfX % r == 0, dy = g_workspaceHalfY % r == 0;
    g_gridBounds[0] = (dx ? 2 * h : h) - g_workspaceHalfX;
    g_gridBounds[1] = g_workspaceHalfX - (dx ? 0 : h);
    g_gridBounds[2] = (dy ? 2 * h : h) - g_workspaceHalfY;
    g_gridBounds[3] = g_workspaceHalfY - (dy ? 0 : h);
    g_gridBounds[4] = 0;
    g_gridBounds[5] = 2 * g_workspaceHeight;
    SetBlockResAndFaceBox(this, r);
    g_modelHost->BlockResChanged(r);
    return true;
}

bool C_DATA::ResetFaceBox(int r)
{
    if (r <= 0)
        return false;
    BuildUnitCubeFaceBox(&m_faceBox, r);
    SetFaceBoxColor(&m_faceBox, g_currentColor[0], g_currentColor[1], g_currentColor[2]);
    SetFaceBoxOffset(&m_faceBox, 0, 0, 0);
    UpdateFaceBoxPlanes(&m_faceBox);
    g_modelHost->ResetPlacementState();
    // The result is that of ApplyBlockResAndGridOrigin, which is true here because r is already
    // known to be positive.
    return ApplyBlockResAndGridOrigin(r);
}

bool C_DATA::RescaleAllCubes(int a, int b)
{
    if (a <= 0 || b <= 0)
        return false;
    // Strips are discarded before any position changes, and the ungroup is pointed back at the
    // pool's ungroup strip table.
    g_STRIP.Clear();
    if (C_GROUP *u = GetUngroup())
        u->m_stripTbl = g_STRIP.m_ungroup;
    // The loop walks a copy of the list and stops as soon as a group has left the live list or
    // RebuildGroup reports it removed.
    const QList<C_GROUP *> groups = gc_groupList;
    for (C_GROUP *g : groups) {
        if (!gc_groupList.contains(g))
            break;
        STCUBE *c = g->Cubes();
        for (int q = 0; q < g->CubeCount(); ++q) {
            c[q].m_xlatX32 = CellToCentre(c[q].m_xlatX32, a, b);
            c[q].m_xlatY32 = CellToCentre(c[q].m_xlatY32, a, b);
            // Z keeps its half-block offset. For example, a = 10, b = 20, z = 25 gives (25 - 5) /
            // 10 = 2, then 10 + 40 = 50.
            c[q].m_xlatZ32 = b / 2 + b * ((c[q].m_xlatZ32 - a / 2) / a);
        }
        bool removed = false;
        RebuildGroup(g, &removed);
        if (removed)
            break;
    }
    return true;
}

bool C_GROUP::ConvertBlockSize(int a)
{
    if (a <= 0)
        return false;
    if (CubeCount() == 0) {
        // An empty group gets zero bounds and sizes instead of going through UpdateBounds.
        m_xmin = m_xmax = m_ymin = m_ymax = m_zmin = m_zmax = 0;
        m_sizeX = m_sizeY = m_sizeZ = 0;
        return true;
    }
    const int r = g_blockRes, h = g_halfBlockRes;
    STCUBE *c = Cubes();
    for (int q = 0; q < CubeCount(); ++q) {
        c[q].m_xlatX32 = (c[q].m_xlatX32 / a) * r;
        c[q].m_xlatY32 = (c[q].m_xlatY32 / a) * r;
        // Here the target size is the global g_blockRes. For example, a = 10, r = 20, h = 10 maps
        // z = 25 to 50.
        c[q].m_xlatZ32 = ((c[q].m_xlatZ32 - a / 2) / a) * r + h;
    }
    // Bounds are recomputed from the converted positions.
    UpdateBounds();
    return true;
}
