#include "io/ExportGrid.h"

#include "platform/SystemInfo.h"

#include <algorithm>
#include <limits>
#include <new>

namespace exportgrid {

namespace {

// The cell of a coordinate: (v - min) / blockRes. A division per axis and block is most of a
// plain grid build, so the quotient comes from a multiplication by a rounded-up reciprocal,
// exact for every offset below 2^32 (offsets of int32 coordinates always are).
class CellOf {
public:
    explicit CellOf(int blockRes)
    {
        int shift = 0;
        while ((uint64_t(1) << shift) < uint64_t(blockRes))
            ++shift;
        m_shift = 32 + shift;
        m_magic = uint64_t(((unsigned __int128)1 << m_shift) / unsigned(blockRes)) + 1;
    }
    int64_t operator()(int32_t v, int64_t min) const
    {
        const uint64_t d = uint64_t(int64_t(v) - min);
        return int64_t(uint64_t(((unsigned __int128)d * m_magic) >> m_shift));
    }

private:
    uint64_t m_magic;
    int m_shift;
};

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
    int32_t lx = cubes[0].m_xlatX32, ly = cubes[0].m_xlatY32, lz = cubes[0].m_xlatZ32;
    int32_t hx = lx, hy = ly, hz = lz;
    for (int64_t i = 1; i < count; ++i) {
        const STCUBE &c = cubes[i];
        lx = std::min(lx, c.m_xlatX32);
        hx = std::max(hx, c.m_xlatX32);
        ly = std::min(ly, c.m_xlatY32);
        hy = std::max(hy, c.m_xlatY32);
        lz = std::min(lz, c.m_xlatZ32);
        hz = std::max(hz, c.m_xlatZ32);
    }
    const int64_t lo[3] = {lx, ly, lz}, hi[3] = {hx, hy, hz};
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
    Box padded = m_box;
    for (int64_t &a : padded.n)
        a += 2; // the empty border of the dense slots
    const int64_t cells = padded.Cells();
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
    // The slots carry a border of empty cells on every side, so every neighbour of a block
    // can be read without a bounds test: a neighbour outside the box is an empty cell.
    const int64_t nx = m_box.n[0] + 2, ny = m_box.n[1] + 2, nz = m_box.n[2] + 2;
    const int64_t layer = nx * ny;
    // Slot = cube index + 1; 0 is an empty cell. The slots stay allocated for the next build.
    std::vector<uint32_t> &slots = m_slots;
    slots.assign(size_t(layer * nz), 0u);
    const CellOf cellOf(blockRes);
    const int64_t first = 1 + nx + layer; // cell (0, 0, 0) of the box
    for (int64_t c = 0; c < count; ++c) {
        const int64_t i = cellOf(cubes[c].m_xlatX32, m_box.min[0]);
        const int64_t j = cellOf(cubes[c].m_xlatY32, m_box.min[1]);
        const int64_t k = cellOf(cubes[c].m_xlatZ32, m_box.min[2]);
        uint32_t &slot = slots[size_t(first + i + nx * j + layer * k)];
        if (slot == 0)
            slot = uint32_t(c + 1);
    }
    const uint32_t *s = slots.data();
    // Written through a plain pointer: a push_back per block would store the vector's end
    // back to memory on every block, since the slots might alias it.
    m_blocks.resize(size_t(count));
    Placed *out = m_blocks.data();
    size_t placed = 0;
    for (int64_t k = 1; k + 1 < nz; ++k) {
        for (int64_t j = 1; j + 1 < ny; ++j) {
            const int64_t row = nx * j + layer * k;
            for (int64_t at = row + 1; at < row + nx - 1; ++at) {
                if (!s[at])
                    continue;
                const unsigned faces =
                    unsigned(s[at - layer] == 0) * kFaceBottom | unsigned(s[at - 1] == 0) * kFaceMinusX |
                    unsigned(s[at + 1] == 0) * kFacePlusX | unsigned(s[at + nx] == 0) * kFacePlusY |
                    unsigned(s[at - nx] == 0) * kFaceMinusY | unsigned(s[at + layer] == 0) * kFaceTop;
                out[placed++] = {s[at] - 1, uint8_t(faces)};
            }
        }
    }
    m_blocks.resize(placed);
    return true;
}

bool Grid::BuildSparse(const STCUBE *cubes, int64_t count, int blockRes)
{
    std::vector<Entry> list(static_cast<size_t>(count));
    const CellOf cellOf(blockRes);
    for (int64_t c = 0; c < count; ++c) {
        const uint64_t i = uint64_t(cellOf(cubes[c].m_xlatX32, m_box.min[0]));
        const uint64_t j = uint64_t(cellOf(cubes[c].m_xlatY32, m_box.min[1]));
        const uint64_t k = uint64_t(cellOf(cubes[c].m_xlatZ32, m_box.min[2]));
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
