/*
 * Sets the face bits of a group's cubes. A face shows when FindCubeAtCell finds no cube in the
 * neighbouring cell, cells being (coordinate - group minimum) / g_blockRes. ComputeVisibleFaces
 * recomputes every flag and lists the cubes that show a face. The two Reveal methods give all face
 * bits to a cube and, in each neighbour found, set the bit that looks back at it. They append
 * neighbours to m_pTempVisiCubeList as those neighbours gain faces.
 */
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <cstring>

namespace {
// Neighbour steps in the order -x, +x, -y, +y, -z, +z, with the neighbour's face bit that
// looks back at the cell and the cell's own face bit towards the neighbour.
struct Step {
    int di, dj, dk;
    uint8_t ownBit;
    uint8_t backBit;
};
// Each ownBit is the backBit of the opposite step: -x owns 0x02, and +x looks back with 0x02.
constexpr Step kSteps[6] = {
    {-1, 0, 0, 0x02, 0x04}, {1, 0, 0, 0x04, 0x02},  {0, -1, 0, 0x10, 0x08},
    {0, 1, 0, 0x08, 0x10},  {0, 0, -1, 0x01, 0x20}, {0, 0, 1, 0x20, 0x01},
};
} // namespace

int C_GROUP::ComputeVisibleFaces(STCUBE *cubes, int n, int *out)
{
    if (n <= 0)
        return 0;
    // Entries past the returned count keep this fill.
    std::memset(out, 0xaa, sizeof(int) * size_t(n));
    const int r = g_blockRes;
    int listed = 0;
    for (int q = 0; q < n; ++q) {
        STCUBE &c = cubes[q];
        const int i = (c.m_xlatX32 - m_xmin) / r;
        const int j = (c.m_xlatY32 - m_ymin) / r;
        const int k = (c.m_xlatZ32 - m_zmin) / r;
        uint8_t flag = 0;
        for (const Step &s : kSteps)
            if (FindCubeAtCell(i + s.di, j + s.dj, k + s.dk) < 0)
                flag |= s.ownBit;
        // The flag is replaced, not merged, so any other bit of the cube is cleared.
        c.m_flag = flag;
        if (flag)
            out[listed++] = q;
    }
    return listed;
}

void C_GROUP::RevealFacesAroundCube(int index)
{
    STCUBE *cubes = Cubes();
    if (!cubes || index < 0 || index >= CubeCount())
        return;
    STCUBE &c = cubes[index];
    const int r = g_blockRes;
    const int i = (c.m_xlatX32 - m_xmin) / r, j = (c.m_xlatY32 - m_ymin) / r, k = (c.m_xlatZ32 - m_zmin) / r;
    c.m_flag |= CUBE_FACE_BITS;
    for (const Step &s : kSteps) {
        const int q = FindCubeAtCell(i + s.di, j + s.dj, k + s.dk);
        if (q < 0 || q >= CubeCount())
            continue;
        // Only a cube with no bits yet is appended, so a neighbour joins the list once, when it
        // first shows a face.
        if (cubes[q].m_flag == 0)
            m_pTempVisiCubeList.append(&cubes[q]);
        cubes[q].m_flag |= s.backBit;
    }
}

void C_GROUP::RevealFacesAroundUnmarkedCubes()
{
    STCUBE *cubes = Cubes();
    if (!cubes)
        return;
    const int limit = g_modelHost->DeleteJobCubeCount();
    const int n = m_cubeTbl->m_drawCount;
    const int r = g_blockRes;
    for (int p = 0; p < n && p < CubeCount(); ++p) {
        STCUBE &c = cubes[p];
        if (c.m_flag & CUBE_MARKED)
            continue;
        const int i = (c.m_xlatX32 - m_xmin) / r, j = (c.m_xlatY32 - m_ymin) / r,
                  k = (c.m_xlatZ32 - m_zmin) / r;
        c.m_flag |= CUBE_FACE_BITS;
        for (const Step &s : kSteps) {
            const int q = FindCubeAtCell(i + s.di, j + s.dj, k + s.dk);
            if (q < 0 || q >= limit || q >= CubeCount())
                continue;
            // A marked neighbour is appended even when it already has bits.
            if (cubes[q].m_flag == 0 || (cubes[q].m_flag & CUBE_MARKED))
                m_pTempVisiCubeList.append(&cubes[q]);
            cubes[q].m_flag |= s.backBit;
        }
    }
}
