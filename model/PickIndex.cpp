// The bins of a group's records for the ray pick: a counting sort of the record indices by
// the bin of their centre, two passes over the run.
#include "model/PickIndex.h"

#include "model/Records.h"

#include <algorithm>

namespace {
// Bins of 8 x 8 x 8 cells, unless the box would then need more bins than this over the
// record count: the edge doubles until it does not, so a sparse group stays small.
constexpr int kCellsPerBin = 8;
constexpr int64_t kSpareBins = 4096;
} // namespace

int PickIndex::BinAt(int a, double off) const
{
    if (!(off > 0))
        return 0; // also what is not a number
    // Truncation is the floor here: no call into the maths library on the build's hot path.
    const double b = off * m_perEdge;
    return b < m_bins[a] - 1 ? int(b) : m_bins[a] - 1;
}

const int32_t *PickIndex::RecordsOfBin(int bx, int by, int bz, int *n) const
{
    const size_t slot = (size_t(bz) * size_t(m_bins[1]) + size_t(by)) * size_t(m_bins[0]) + size_t(bx);
    *n = int(m_binStart[slot + 1] - m_binStart[slot]);
    return m_records.data() + m_binStart[slot];
}

int64_t PickIndex::MemoryBytes() const
{
    return int64_t(m_binStart.capacity() * sizeof(uint32_t) + m_records.capacity() * sizeof(int32_t));
}

void PickIndex::Drop()
{
    m_count = -1;
    m_binStart.clear();
    m_binStart.shrink_to_fit();
    m_records.clear();
    m_records.shrink_to_fit();
}

void PickIndex::Shift(const int32_t d[3])
{
    for (int a = 0; a < 3; ++a) {
        m_lo[a] += d[a];
        m_hi[a] += d[a];
        m_origin[a] += d[a];
    }
}

void PickIndex::Build(const STCUBE *cubes, int n, int r)
{
    if (n < 0 || r < 1 || (n > 0 && !cubes)) {
        Drop();
        return;
    }
    m_count = n;
    if (n == 0) {
        std::fill(m_lo, m_lo + 3, 0);
        std::fill(m_hi, m_hi + 3, 0);
        std::fill(m_origin, m_origin + 3, 0);
        std::fill(m_bins, m_bins + 3, 0);
        m_binEdge = 0;
        m_binStart.clear();
        m_records.clear();
        return;
    }
    int64_t lo[3] = {cubes[0].m_xlatX32, cubes[0].m_xlatY32, cubes[0].m_xlatZ32};
    int64_t hi[3] = {lo[0], lo[1], lo[2]};
    for (int q = 1; q < n; ++q) {
        const int64_t p[3] = {cubes[q].m_xlatX32, cubes[q].m_xlatY32, cubes[q].m_xlatZ32};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    }
    int64_t edge = int64_t(kCellsPerBin) * r;
    int64_t bins[3];
    for (;;) {
        double slots = 1; // in double: three factors of up to 2^29 each
        for (int a = 0; a < 3; ++a) {
            bins[a] = (hi[a] - lo[a]) / edge + 1;
            slots *= double(bins[a]);
        }
        if (slots <= double(n) + kSpareBins)
            break;
        edge *= 2;
    }
    for (int a = 0; a < 3; ++a) {
        m_lo[a] = m_origin[a] = lo[a];
        m_hi[a] = hi[a];
        m_bins[a] = int32_t(bins[a]);
    }
    m_binEdge = edge;
    m_perEdge = 1.0 / double(edge);
    const size_t slots = size_t(bins[0]) * size_t(bins[1]) * size_t(bins[2]);
    // BinAt for offsets that cannot be negative, inlined: the build's one hot computation.
    const double per = m_perEdge;
    const int top[3] = {m_bins[0] - 1, m_bins[1] - 1, m_bins[2] - 1};
    const int64_t lx = lo[0], ly = lo[1], lz = lo[2];
    const size_t nx = size_t(bins[0]), ny = size_t(bins[1]);
    auto slotOf = [=](const STCUBE &c) {
        const int bx = std::min(int(double(c.m_xlatX32 - lx) * per), top[0]);
        const int by = std::min(int(double(c.m_xlatY32 - ly) * per), top[1]);
        const int bz = std::min(int(double(c.m_xlatZ32 - lz) * per), top[2]);
        return (size_t(bz) * ny + size_t(by)) * nx + size_t(bx);
    };
    // Counts in m_binStart[slot + 1], summed into starts; the scatter then advances
    // m_binStart[slot] to the bin's end, which is the next bin's start: one shift puts the
    // starts back.
    m_binStart.assign(slots + 1, 0);
    for (int q = 0; q < n; ++q)
        ++m_binStart[slotOf(cubes[q]) + 1];
    for (size_t s = 1; s <= slots; ++s)
        m_binStart[s] += m_binStart[s - 1];
    m_records.resize(size_t(n));
    for (int q = 0; q < n; ++q)
        m_records[m_binStart[slotOf(cubes[q])]++] = q;
    for (size_t s = slots; s > 0; --s)
        m_binStart[s] = m_binStart[s - 1];
    m_binStart[0] = 0;
}
