#include "io/ExportGrid.h"

#include "platform/SystemInfo.h"

#include <algorithm>
#include <limits>
#include <new>

namespace exportgrid {

namespace {

int64_t CellOf(int32_t v, int64_t min, int blockRes)
{
    return (int64_t(v) - min) / blockRes;
}

// One block of the sorted list: cell z and y packed into one word, then x, then the cube.
struct Entry {
    uint64_t zy;
    uint32_t x;
    uint32_t cube;
};

bool EntryLess(const Entry &a, const Entry &b)
{
    if (a.zy != b.zy)
        return a.zy < b.zy;
    if (a.x != b.x)
        return a.x < b.x;
    return a.cube < b.cube;
}

bool Holds(const std::vector<Entry> &list, uint64_t zy, uint32_t x)
{
    const Entry probe{zy, x, 0};
    const auto it = std::lower_bound(list.begin(), list.end(), probe, EntryLess);
    return it != list.end() && it->zy == zy && it->x == x;
}

} // namespace

int64_t Box::Cells() const
{
    int64_t cells = 1;
    for (int64_t a : n) {
        if (a <= 0)
            return 0;
        if (cells > std::numeric_limits<int64_t>::max() / a)
            return std::numeric_limits<int64_t>::max();
        cells *= a;
    }
    return cells;
}

Box MeasureBox(const STCUBE *cubes, int64_t count, int blockRes)
{
    Box box;
    if (count <= 0 || blockRes <= 0)
        return box;
    int64_t lo[3] = {cubes[0].m_xlatX32, cubes[0].m_xlatY32, cubes[0].m_xlatZ32};
    int64_t hi[3] = {lo[0], lo[1], lo[2]};
    for (int64_t i = 1; i < count; ++i) {
        const int64_t v[3] = {cubes[i].m_xlatX32, cubes[i].m_xlatY32, cubes[i].m_xlatZ32};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v[a]);
            hi[a] = std::max(hi[a], v[a]);
        }
    }
    for (int a = 0; a < 3; ++a) {
        box.min[a] = lo[a];
        box.n[a] = (hi[a] - lo[a]) / blockRes + 1;
    }
    return box;
}

int64_t DefaultBudgetBytes()
{
    bool ok = false;
    const uint64_t mib = platform::PhysicalMemoryMiB(&ok);
    if (!ok || mib == 0)
        return int64_t(256) << 20;
    return std::min<int64_t>(int64_t(1) << 30, int64_t(mib / 4) << 20);
}

bool Grid::Build(const STCUBE *cubes, int64_t count, int blockRes, int64_t budgetBytes)
{
    m_blocks.clear();
    m_sparse = false;
    m_box = Box();
    if (count <= 0 || blockRes <= 0 || count > int64_t(std::numeric_limits<uint32_t>::max()))
        return count == 0;
    m_box = MeasureBox(cubes, count, blockRes);
    const int64_t cells = m_box.Cells();
    try {
        m_blocks.reserve(size_t(count));
        if (cells <= budgetBytes / int64_t(sizeof(uint32_t)))
            return BuildDense(cubes, count, blockRes);
        m_sparse = true;
        return BuildSparse(cubes, count, blockRes);
    } catch (const std::bad_alloc &) {
        m_blocks.clear();
        m_blocks.shrink_to_fit();
        return false;
    }
}

bool Grid::BuildDense(const STCUBE *cubes, int64_t count, int blockRes)
{
    const int64_t nx = m_box.n[0], ny = m_box.n[1], nz = m_box.n[2];
    const int64_t layer = nx * ny;
    // Slot = cube index + 1; 0 is an empty cell.
    std::vector<uint32_t> slots(size_t(layer * nz), 0u);
    for (int64_t c = 0; c < count; ++c) {
        const int64_t i = CellOf(cubes[c].m_xlatX32, m_box.min[0], blockRes);
        const int64_t j = CellOf(cubes[c].m_xlatY32, m_box.min[1], blockRes);
        const int64_t k = CellOf(cubes[c].m_xlatZ32, m_box.min[2], blockRes);
        uint32_t &slot = slots[size_t(i + nx * j + layer * k)];
        if (slot == 0)
            slot = uint32_t(c + 1);
    }
    const uint32_t *s = slots.data();
    for (int64_t k = 0; k < nz; ++k) {
        for (int64_t j = 0; j < ny; ++j) {
            const int64_t row = nx * j + layer * k;
            for (int64_t i = 0; i < nx; ++i) {
                const int64_t at = row + i;
                if (!s[at])
                    continue;
                uint8_t faces = kAllFaces;
                if (k > 0 && s[at - layer])
                    faces &= uint8_t(~kFaceBottom);
                if (i > 0 && s[at - 1])
                    faces &= uint8_t(~kFaceMinusX);
                if (i + 1 < nx && s[at + 1])
                    faces &= uint8_t(~kFacePlusX);
                if (j + 1 < ny && s[at + nx])
                    faces &= uint8_t(~kFacePlusY);
                if (j > 0 && s[at - nx])
                    faces &= uint8_t(~kFaceMinusY);
                if (k + 1 < nz && s[at + layer])
                    faces &= uint8_t(~kFaceTop);
                m_blocks.push_back({s[at] - 1, faces});
            }
        }
    }
    return true;
}

bool Grid::BuildSparse(const STCUBE *cubes, int64_t count, int blockRes)
{
    std::vector<Entry> list(static_cast<size_t>(count));
    for (int64_t c = 0; c < count; ++c) {
        const uint64_t i = uint64_t(CellOf(cubes[c].m_xlatX32, m_box.min[0], blockRes));
        const uint64_t j = uint64_t(CellOf(cubes[c].m_xlatY32, m_box.min[1], blockRes));
        const uint64_t k = uint64_t(CellOf(cubes[c].m_xlatZ32, m_box.min[2], blockRes));
        list[size_t(c)] = {k << 32 | j, uint32_t(i), uint32_t(c)};
    }
    std::sort(list.begin(), list.end(), EntryLess);
    // The first cube of a cell (lowest index) keeps it, as in the dense slots.
    list.erase(std::unique(list.begin(), list.end(),
                           [](const Entry &a, const Entry &b) { return a.zy == b.zy && a.x == b.x; }),
               list.end());
    const uint64_t nx = uint64_t(m_box.n[0]), ny = uint64_t(m_box.n[1]), nz = uint64_t(m_box.n[2]);
    for (size_t e = 0; e < list.size(); ++e) {
        const Entry &b = list[e];
        const uint64_t k = b.zy >> 32, j = b.zy & 0xFFFFFFFFu, i = b.x;
        uint8_t faces = kAllFaces;
        if (k > 0 && Holds(list, (k - 1) << 32 | j, b.x))
            faces &= uint8_t(~kFaceBottom);
        if (i > 0 && e > 0 && list[e - 1].zy == b.zy && list[e - 1].x == b.x - 1)
            faces &= uint8_t(~kFaceMinusX);
        if (i + 1 < nx && e + 1 < list.size() && list[e + 1].zy == b.zy && list[e + 1].x == b.x + 1)
            faces &= uint8_t(~kFacePlusX);
        if (j + 1 < ny && Holds(list, k << 32 | (j + 1), b.x))
            faces &= uint8_t(~kFacePlusY);
        if (j > 0 && Holds(list, k << 32 | (j - 1), b.x))
            faces &= uint8_t(~kFaceMinusY);
        if (k + 1 < nz && Holds(list, (k + 1) << 32 | j, b.x))
            faces &= uint8_t(~kFaceTop);
        m_blocks.push_back({b.cube, faces});
    }
    return true;
}

uint64_t Grid::FacetCount(bool recess, bool stud) const
{
    uint64_t n = 0;
    for (const Placed &p : m_blocks) {
        for (uint8_t bit : {kFaceMinusX, kFacePlusX, kFacePlusY, kFaceMinusY})
            if (p.faces & bit)
                n += 2;
        if (p.faces & kFaceBottom)
            n += recess ? 18 : 2;
        if (p.faces & kFaceTop)
            n += stud ? 68 : 2;
    }
    return n;
}

} // namespace exportgrid
