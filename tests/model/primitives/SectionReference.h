/*
 * Gives tests a plain reference fill to compare the real cross-section fill against, record by
 * record. LocalRun points a segment at a vector that has guard records behind its capacity, so a
 * test can see both what a fill wrote and whether it wrote past the end. ReferenceFlatFill and
 * ReferenceRangeFill choose the grid points, ReferenceInside decides each point, and
 * ReferenceAppend writes the record. SameRecords then compares two runs byte for byte.
 */
#pragma once
// A run over a local buffer with guard records behind its capacity, and the cross-section
// fill done the slow, plain way: every scanned point against every curve with the point test.

#include "model/ModelGlobals.h"
#include "model/primitives/CrossSection.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

struct LocalRun {
    static constexpr int kGuard = 8;
    std::vector<STCUBE> buf;
    STSEGMENT seg{7};

    explicit LocalRun(int capacity) : buf(size_t(capacity + kGuard))
    {
        // Every record, the guard records included, starts as the same byte pattern, so
        // GuardIntact can tell whether a fill wrote past m_capacity.
        std::memset(static_cast<void *>(buf.data()), 0xAB, sizeof(STCUBE) * buf.size());
        seg.m_capacity = capacity;
        seg.m_cubeBuffLink = buf.data();
    }
    bool GuardIntact() const
    {
        const uint8_t *p = reinterpret_cast<const uint8_t *>(buf.data() + seg.m_capacity);
        for (size_t i = 0; i < sizeof(STCUBE) * kGuard; ++i)
            if (p[i] != 0xAB)
                return false;
        return true;
    }
};

// Checks the counts first, then memcmp of each record, so every byte has to match and not just the
// coordinates; the failure names the first record that differs.
inline ::testing::AssertionResult SameRecords(const LocalRun &a, const LocalRun &b)
{
    if (a.seg.m_count != b.seg.m_count)
        return ::testing::AssertionFailure() << "counts " << a.seg.m_count << " and " << b.seg.m_count;
    for (int i = 0; i < a.seg.m_count; ++i)
        if (std::memcmp(&a.buf[size_t(i)], &b.buf[size_t(i)], sizeof(STCUBE)) != 0)
            return ::testing::AssertionFailure()
                   << "record " << i << ": " << a.buf[size_t(i)].m_xlatX32 << ","
                   << a.buf[size_t(i)].m_xlatY32 << " vs " << b.buf[size_t(i)].m_xlatX32 << ","
                   << b.buf[size_t(i)].m_xlatY32;
    return ::testing::AssertionSuccess();
}

// The inside rule at (u, v): inside a curve turning like the first, inside none turning the
// other way.
inline bool ReferenceInside(const float *v, int nc, const int *sizes, float pu, float pv)
{
    // Curve 0's turning sense is the reference. Take an outer ring with a hole that turns the
    // other way: a point in the hole sets both pos and neg, so it is outside.
    bool pos = false, neg = false;
    int start = 0, flag0 = -1;
    for (int c = 0; c < nc; ++c) {
        const float *p = v + 3 * start;
        const int flag = CurveTurnsCounterClockwise(p, sizes[c]) != 0 ? 1 : 0;
        if (c == 0)
            flag0 = flag;
        if (PointInPolygonProjected(p, sizes[c], 2, pu, pv, flag))
            (flag == flag0 ? pos : neg) = true;
        start += sizes[c];
    }
    return pos && !neg;
}

inline void ReferenceAppend(STSEGMENT *run, int64_t x, int64_t y, int32_t z)
{
    // Cells past the capacity are dropped silently, so a run that is too small stops at m_capacity
    // and the count shows it.
    if (run->m_count >= run->m_capacity)
        return;
    STCUBE &c = static_cast<STCUBE *>(run->m_cubeBuffLink)[run->m_count++];
    // Fields not set below keep STCUBE's default values, and the colour comes from a default
    // STBRUSH.
    c = STCUBE{};
    c.m_xlatX32 = int32_t(x);
    c.m_xlatY32 = int32_t(y);
    c.m_xlatZ32 = z;
    const STBRUSH brush;
    c.m_r = brush.m_r;
    c.m_g = brush.m_g;
    c.m_b = brush.m_b;
    c.m_groupID = int16_t(run->m_groupID);
}

// Flat section: the box of the first curve widened by a cell, every cell centre tested.
inline void ReferenceFlatFill(STSEGMENT *run, const float *v, int nc, const int *sizes)
{
    const int r = g_blockRes;
    float lo[2] = {v[0], v[1]}, hi[2] = {v[0], v[1]};
    for (int i = 1; i < sizes[0]; ++i)
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], v[3 * i + a]);
            hi[a] = std::max(hi[a], v[3 * i + a]);
        }
    // Truncates toward zero, then steps one cell away from zero: 2.5r gives 3, -2.5r gives -3, and
    // exactly 2r gives 3.
    auto edge = [r](float x) {
        const int t = int(std::trunc(double(x) / r));
        return x >= 0 ? t + 1 : t - 1;
    };
    // Only the first vertex's z is used; v[2] = 3.4r puts the layer at 3r + r/2.
    const int32_t z = int32_t(std::trunc(v[2] / float(r))) * r + r / 2;
    for (int j = edge(lo[1]); j <= edge(hi[1]); ++j)
        for (int i = edge(lo[0]); i <= edge(hi[0]); ++i)
            if (ReferenceInside(v, nc, sizes, float(i * r), float(j * r)))
                ReferenceAppend(run, int64_t(i) * r, int64_t(j) * r, z);
}

inline void ReferenceRangeFill(STSEGMENT *run, const float *v, int nc, const int *sizes, int xs, int xe,
                               int ys, int ye, int z)
{
    const int r = g_blockRes;
    // The cell is shifted half a cell when the span holds an odd number of steps. xs 0, xe 3r
    // gives ox = g_halfBlockRes, while xe 2r gives 0. Points are tested unshifted and stored
    // shifted.
    const int ox = ((xe - xs) / r) % 2 != 0 ? g_halfBlockRes : 0;
    const int oy = ((ye - ys) / r) % 2 != 0 ? g_halfBlockRes : 0;
    for (int y = ys; y <= ye; y += r)
        for (int x = xs; x <= xe; x += r)
            if (ReferenceInside(v, nc, sizes, float(x), float(y)))
                ReferenceAppend(run, x + ox, y + oy, z);
}
