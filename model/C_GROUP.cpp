/*
 * Implements a group's in-place edits on its cube run: colour fills of cubes and strips,
 * translation, bounds and sizes, and the points of one box-handle edge. Cubes() and CubeCount()
 * read the cube segment and answer null and 0 without one, so every loop over cubes does nothing
 * for a group with no run. Translate shifts the stored bounds by the offset instead of recomputing
 * them; UpdateBounds recomputes them from the cube centres.
 */
#include "model/C_GROUP.h"

#include "model/ModelGlobals.h"

#include <algorithm>
#include <climits>

// Black until the palette sets a colour.
uint8_t g_currentColor[3] = {0, 0, 0};

STCUBE *C_GROUP::Cubes() const
{
    return m_cubeTbl ? static_cast<STCUBE *>(m_cubeTbl->m_cubeBuffLink) : nullptr;
}

int C_GROUP::CubeCount() const
{
    return m_cubeTbl ? m_cubeTbl->m_count : 0;
}

void C_GROUP::FillColor(int, uint8_t r, uint8_t g, uint8_t b)
{
    STCUBE *c = Cubes();
    for (int i = 0; i < CubeCount(); ++i) {
        c[i].m_r = r;
        c[i].m_g = g;
        c[i].m_b = b;
    }
    // Strips are recoloured only when the strip segment exists and has a buffer.
    if (m_stripTbl && m_stripTbl->m_cubeBuffLink) {
        STSTRIP *s = static_cast<STSTRIP *>(m_stripTbl->m_cubeBuffLink);
        for (int i = 0; i < m_stripTbl->m_count; ++i) {
            s[i].m_r = r;
            s[i].m_g = g;
            s[i].m_b = b;
        }
    }
}

void C_GROUP::FillColorOrCurrent(const uint8_t *rgb)
{
    const uint8_t *c = rgb ? rgb : g_currentColor;
    FillColor(0, c[0], c[1], c[2]);
}

void C_GROUP::Translate(const int32_t *offset)
{
    // The pending offset is copied before the loop and is not cleared here; ClearMoveOffset does
    // that.
    const int32_t pending[3] = {m_moveOffsetX, m_moveOffsetY, m_moveOffsetZ};
    const int32_t *d = offset ? offset : pending;
    STCUBE *c = Cubes();
    for (int i = 0; i < CubeCount(); ++i) {
        c[i].m_xlatX32 += d[0];
        c[i].m_xlatY32 += d[1];
        c[i].m_xlatZ32 += d[2];
    }
    // Shifting keeps the sizes, so they stay in step without a recount.
    m_xmin += d[0];
    m_xmax += d[0];
    m_ymin += d[1];
    m_ymax += d[1];
    m_zmin += d[2];
    m_zmax += d[2];
    m_pickIndex.Shift(d);
}

void C_GROUP::ClearMoveOffset()
{
    m_moveOffsetX = m_moveOffsetY = m_moveOffsetZ = 0;
    m_refMoveOffsetX = m_refMoveOffsetY = m_refMoveOffsetZ = 0;
}

void C_GROUP::UpdateBounds()
{
    UpdateBoundsIf(false);
}

void C_GROUP::UpdateBoundsOfUnmarked()
{
    UpdateBoundsIf(true);
}

void C_GROUP::UpdateBoundsIf(bool unmarkedOnly)
{
    int32_t lo[3] = {INT_MAX, INT_MAX, INT_MAX};
    int32_t hi[3] = {INT_MIN, INT_MIN, INT_MIN};
    bool any = false;
    const STCUBE *c = Cubes();
    for (int i = 0; i < CubeCount(); ++i) {
        // With unmarkedOnly, cubes whose flag is at or above CUBE_MARKED do not count toward the
        // bounds.
        if (unmarkedOnly && c[i].m_flag >= CUBE_MARKED)
            continue;
        const int32_t p[3] = {c[i].m_xlatX32, c[i].m_xlatY32, c[i].m_xlatZ32};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
        any = true;
    }
    if (!any) {
        // Nothing to measure: one empty block slot at the origin.
        m_xmin = m_xmax = m_ymin = m_ymax = m_zmin = m_zmax = 0;
        m_sizeX = m_sizeY = m_sizeZ = 1;
        return;
    }
    m_xmin = lo[0];
    m_ymin = lo[1];
    m_zmin = lo[2];
    m_xmax = hi[0];
    m_ymax = hi[1];
    m_zmax = hi[2];
    // A block size of zero or less is treated as 1, so the division below cannot be by zero.
    const int64_t r = g_blockRes > 0 ? g_blockRes : 1;
    // Sizes in 64 bits: a hostile file may spread cubes over the whole int32 range.
    auto size = [r](int32_t a, int32_t b) {
        // Example: min 0, max 40, r 20 gives 40 / 20 + 1 = 3 cells.
        const int64_t s = (int64_t(b) - a) / r + 1;
        return static_cast<int32_t>(std::min<int64_t>(s, INT_MAX));
    };
    m_sizeX = size(m_xmin, m_xmax);
    m_sizeY = size(m_ymin, m_ymax);
    m_sizeZ = size(m_zmin, m_zmax);
}

void C_GROUP::SetEdgeItem(double sx, double sy, double sz, double ex, double ey, double ez, double f, int h)
{
    // Only the 12 edges exist; any other h is ignored.
    if (h < 0 || h >= 12)
        return;
    const double s[3] = {sx, sy, sz}, e[3] = {ex, ey, ez};
    for (int a = 0; a < 3; ++a) {
        m_boxEdge[h].m_pt[0][a] = s[a];
        // Example: s 0, e 8, f 0.25 gives points 0, 2, 6, 8 and midpoint 4.
        m_boxEdge[h].m_pt[1][a] = s[a] + f * (e[a] - s[a]);
        m_boxEdge[h].m_pt[2][a] = e[a] - f * (e[a] - s[a]);
        m_boxEdge[h].m_pt[3][a] = e[a];
        m_boxEdgeMid[h][a] = (s[a] + e[a]) / 2;
    }
}
