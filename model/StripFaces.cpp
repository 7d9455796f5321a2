// Sorting a group's visible faces by direction and slice. One pass over the visible list
// finds each cube's cell (three divisions by the block size, done as multiplications) and
// appends each face to its direction's list. A direction whose faces came in slice order is
// done; that is the common case, since the tools make groups layer by layer, so that most
// directions see one slice, or their slices in order. Any other direction is sorted by slice
// with a counting sort, which keeps the list order within a slice (the build's scan order
// within a slice does not depend on it, but its handling of two cubes in one cell does: the
// later one wins).
#include "model/StripFaces.h"

#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The visible list jumps through the cube run: fetch the cubes a little ahead.
constexpr int kAhead = 16;

// The cell of a cube in its group's box: (coordinate - minimum) / block size on each axis,
// truncated toward zero as C++ divides. Inside the box the division is one wide
// multiplication: for 0 <= n < 2^32, floor(n x m / 2^64) with m = floor((2^64 - 1) / d) + 1
// is floor(n / d), since the error n x (m - 2^64 / d) / 2^64 stays below 2^-32 and so below
// 1 / d; and the low half of the product is below m exactly when d divides n.
class CellFinder {
public:
    // Whether the cubes found so far all lie on their cells' centres.
    struct Centres {
        uint64_t lowMax = 0; // the largest low half of a product
        bool off = false;    // a cube below the minimum
    };

    explicit CellFinder(const C_GROUP &g)
    {
        const uint64_t d = uint64_t(g_blockRes);
        m_d = int64_t(d);
        m_m = d > 1 ? ~uint64_t(0) / d + 1 : 0;
        m_exactBelow = d > 1 ? m_m : ~uint64_t(0);
        m_one = d == 1 ? ~uint64_t(0) : 0;
        const int64_t size[3] = {g.m_sizeX, g.m_sizeY, g.m_sizeZ};
        const int64_t lo[3] = {g.m_xmin, g.m_ymin, g.m_zmin};
        for (int a = 0; a < 3; ++a) {
            m_size[a] = uint64_t(size[a]);
            m_span[a] = uint64_t(size[a]) * d;
            m_lo[a] = lo[a];
        }
    }

    // Takes a cube; answers false when its cell lies outside the box (each direction's grid
    // spans all three axes, so such a cube has no place in any), else writes the cell to
    // ijk and notes in *centres whether the cube lies on the cell's centre.
    bool Find(const STCUBE &c, uint32_t ijk[3], Centres *centres) const
    {
        const int64_t dx = c.m_xlatX32 - m_lo[0], dy = c.m_xlatY32 - m_lo[1], dz = c.m_xlatZ32 - m_lo[2];
        if (uint64_t(dx) < m_span[0] && uint64_t(dy) < m_span[1] && uint64_t(dz) < m_span[2]) {
            ijk[0] = Divide(uint64_t(dx), centres);
            ijk[1] = Divide(uint64_t(dy), centres);
            ijk[2] = Divide(uint64_t(dz), centres);
            return true;
        }
        const int outside = FindOutside(dx, dy, dz, ijk);
        centres->off = centres->off || outside > 0;
        return outside >= 0;
    }

    // True when every cube found lay on its cell's centre.
    bool OnCentres(const Centres &centres) const { return !centres.off && centres.lowMax < m_exactBelow; }

private:
    uint32_t Divide(uint64_t n, Centres *centres) const
    {
        const unsigned __int128 p = static_cast<unsigned __int128>(n) * m_m;
        centres->lowMax = std::max(centres->lowMax, uint64_t(p));
        return uint32_t(uint64_t(p >> 64) | (n & m_one));
    }

    // A cube below the minimum or past the box: only one less than a block below the
    // minimum still lands on the first cell. Answers -1 outside the box, else 1 when the cube
    // lies off its cell's centre, 0 on it.
    int FindOutside(int64_t dx, int64_t dy, int64_t dz, uint32_t ijk[3]) const
    {
        const int64_t d[3] = {dx, dy, dz};
        int off = 0;
        for (int a = 0; a < 3; ++a) {
            const int64_t q = d[a] / m_d;
            if (q < 0 || uint64_t(q) >= m_size[a])
                return -1;
            off |= int(d[a] % m_d != 0);
            ijk[a] = uint32_t(q);
        }
        return off;
    }

    int64_t m_d;
    uint64_t m_m, m_exactBelow, m_one;
    uint64_t m_size[3], m_span[3];
    int64_t m_lo[3];
};

// Writes a face into the next slot of direction d's list and keeps it when the face bit is
// set; notes in bit d of *backwards a kept face whose slice lies before the last one's.
inline void Append(StripFace *__restrict &next, uint32_t cell, uint32_t colour, uint32_t slice, uint32_t bits, int d,
                   uint32_t *backwards)
{
    const uint32_t has = bits >> d & 1;
    *backwards |= (has & uint32_t(slice < next[-1].slice)) << d;
    *next = StripFace{cell, colour, slice};
    next += has;
}

// The first pass: where it stands between stretches of the visible list.
struct Walk {
    const STCUBE *cubes;
    const int *list;
    int n;
    uint32_t sx, sy;          // the box's size in cells along x and y
    StripFace *next[6];       // each direction's next slot
    uint32_t backwards = 0;   // bit d: a face of direction d came after one of a later slice
    uint32_t lastBits[2] = {}; // the face bits of the last two cubes
    CellFinder::Centres centres;
};

// Takes the cubes [from, to) of the visible list; appends their faces. Answers how often a
// cube's face bits differed from both cubes before it (a branch predictor follows runs and
// alternations, such as the two sides of a hollow layer, but not noise).
template <bool Branchless> uint32_t WalkStretch(const CellFinder &cellOf, int from, int to, Walk *w)
{
    const STCUBE *cubes = w->cubes;
    const int *list = w->list;
    const int n = w->n;
    const uint32_t sx = w->sx, sy = w->sy;
    StripFace *__restrict f0 = w->next[0], *__restrict f1 = w->next[1], *__restrict f2 = w->next[2];
    StripFace *__restrict f3 = w->next[3], *__restrict f4 = w->next[4], *__restrict f5 = w->next[5];
    uint32_t backwards = w->backwards, last = w->lastBits[0], before = w->lastBits[1], changes = 0;
    CellFinder::Centres centres = w->centres;
    for (int v = from; v < to; ++v) {
        if (v + kAhead < n)
            __builtin_prefetch(&cubes[list[v + kAhead]]);
        const STCUBE &c = cubes[list[v]];
        // R, G, B and the flag byte as one word.
        uint32_t word;
        std::memcpy(&word, &c.m_r, sizeof word);
        const uint32_t bits = word >> 24 & CUBE_FACE_BITS;
        uint32_t ijk[3];
        if (!bits || !cellOf.Find(c, ijk, &centres))
            continue;
        changes += uint32_t(bits != last && bits != before);
        before = last;
        last = bits;
        const uint32_t colour = (word & 0xFFFFFFu) | 1u << 24;
        const uint32_t i = ijk[0], j = ijk[1], k = ijk[2];
        // The cell in the grids of the slices along z (columns x, rows y), along x (y, z) and
        // along y (x, z).
        const uint32_t atZ = j * sx + i, atX = k * sy + j, atY = k * sx + i;
        if (Branchless) {
            Append(f0, atZ, colour, k, bits, 0, &backwards);
            Append(f1, atX, colour, i, bits, 1, &backwards);
            Append(f2, atX, colour, i, bits, 2, &backwards);
            Append(f3, atY, colour, j, bits, 3, &backwards);
            Append(f4, atY, colour, j, bits, 4, &backwards);
            Append(f5, atZ, colour, k, bits, 5, &backwards);
        } else {
            if (bits & 0x01)
                Append(f0, atZ, colour, k, 1, 0, &backwards);
            if (bits & 0x02)
                Append(f1, atX, colour, i, 2, 1, &backwards);
            if (bits & 0x04)
                Append(f2, atX, colour, i, 4, 2, &backwards);
            if (bits & 0x08)
                Append(f3, atY, colour, j, 8, 3, &backwards);
            if (bits & 0x10)
                Append(f4, atY, colour, j, 16, 4, &backwards);
            if (bits & 0x20)
                Append(f5, atZ, colour, k, 32, 5, &backwards);
        }
    }
    StripFace *const next[6] = {f0, f1, f2, f3, f4, f5};
    std::copy(next, next + 6, w->next);
    w->backwards = backwards;
    w->lastBits[0] = last;
    w->lastBits[1] = before;
    w->centres = centres;
    return changes;
}

// A buffer that only grows; its elements are left uninitialised, so that room for the
// worst case costs no memory until it is written.
template <typename T> class Buffer {
public:
    T *Reserve(size_t n)
    {
        if (m_size < n) {
            m_data.reset();
            m_data.reset(new T[n]);
            m_size = n;
        }
        return m_data.get();
    }
    void Free()
    {
        m_data.reset();
        m_size = 0;
    }

private:
    std::unique_ptr<T[]> m_data;
    size_t m_size = 0;
};

} // namespace

struct StripFaceLists::Lists {
    // Per direction: the faces as they came, after one sentinel (room for one per visible
    // cube), and for a direction that came out of order, sorted.
    Buffer<StripFace> faces[6], sortedFaces[6];
    Buffer<int32_t> cubes[6], sortedCubes[6];
    std::vector<int64_t> counts;

    void Free()
    {
        for (int d = 0; d < 6; ++d) {
            faces[d].Free();
            sortedFaces[d].Free();
            cubes[d].Free();
            sortedCubes[d].Free();
        }
    }
};

StripFaceLists::StripFaceLists() : m_lists(new Lists) {}
StripFaceLists::~StripFaceLists() = default;

int64_t StripFaceLists::Sort(const C_GROUP &g)
{
    for (int d = 0; d < 6; ++d) {
        m_count[d] = 0;
        m_faces[d] = nullptr;
        m_cubes[d] = nullptr;
    }
    m_onGrid = true;
    const int64_t size[3] = {g.m_sizeX, g.m_sizeY, g.m_sizeZ};
    if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0 || !g.m_visiCubeList || g.m_nofVisiCubes <= 0 ||
        g_blockRes <= 0)
        return 0;

    const int n = g.m_nofVisiCubes;
    const int *list = g.m_visiCubeList;
    const STCUBE *cubes = g.Cubes();
    // Each direction's faces follow a sentinel of slice 0, so that the order check of the
    // first face needs no case of its own.
    StripFace *first[6];
    for (int d = 0; d < 6; ++d) {
        first[d] = m_lists->faces[d].Reserve(size_t(n) + 1) + 1;
        first[d][-1] = StripFace{0, 0, 0};
    }
    const CellFinder cellOf(g);
    Walk walk;
    walk.cubes = cubes;
    walk.list = list;
    walk.n = n;
    walk.sx = uint32_t(size[0]);
    walk.sy = uint32_t(size[1]);
    std::copy(first, first + 6, walk.next);
    // Face bits without a pattern defeat the branch predictor: after such a stretch the next
    // one writes every direction's slot instead of branching on the bits.
    constexpr int kStretch = 512;
    bool branchless = false;
    for (int from = 0; from < n; from += kStretch) {
        const int to = std::min(n, from + kStretch);
        const uint32_t changes = branchless ? WalkStretch<true>(cellOf, from, to, &walk)
                                            : WalkStretch<false>(cellOf, from, to, &walk);
        branchless = changes * 4 > uint32_t(to - from);
    }
    const uint32_t backwards = walk.backwards;
    StripFace *const *end = walk.next;
    int64_t total = 0;
    for (int d = 0; d < 6; ++d) {
        m_faces[d] = first[d];
        m_count[d] = end[d] - first[d];
        total += m_count[d];
    }
    m_onGrid = cellOf.OnCentres(walk.centres);
    if (!m_onGrid)
        TakeCubes(g);
    for (int d = 0; d < 6; ++d)
        if (backwards >> d & 1)
            SortDirection(d, int(size[kStripAxes[d][0]]));
    return total;
}

void StripFaceLists::TakeCubes(const C_GROUP &g)
{
    const int n = g.m_nofVisiCubes;
    const int *list = g.m_visiCubeList;
    const STCUBE *cubes = g.Cubes();
    const CellFinder cellOf(g);
    int32_t *out[6];
    for (int d = 0; d < 6; ++d)
        m_cubes[d] = out[d] = m_lists->cubes[d].Reserve(size_t(m_count[d]));
    CellFinder::Centres centres;
    for (int v = 0; v < n; ++v) {
        const STCUBE &c = cubes[list[v]];
        const uint32_t bits = c.m_flag & CUBE_FACE_BITS;
        uint32_t ijk[3];
        if (!bits || !cellOf.Find(c, ijk, &centres))
            continue;
        for (uint32_t f = bits; f; f &= f - 1) {
            const int d = __builtin_ctz(f);
            *out[d]++ = list[v];
        }
    }
}

void StripFaceLists::SortDirection(int d, int slices)
{
    Lists &lists = *m_lists;
    const int64_t n = m_count[d];
    const StripFace *faces = m_faces[d];
    const int32_t *cubes = m_cubes[d];
    // Counts in four copies, taken in turn: a run of faces in one slice would otherwise make
    // every count wait for the one before it.
    constexpr int kCopies = 4;
    std::vector<int64_t> &next = lists.counts;
    next.assign(size_t(slices) * kCopies, 0);
    for (int64_t q = 0; q < n; ++q)
        ++next[size_t(faces[q].slice) * kCopies + size_t(q & (kCopies - 1))];
    // The first slot of each slice goes to next[s]; the copies it overwrites, those of slice
    // s / 4, are added up by then.
    int64_t at = 0;
    for (int s = 0; s < slices; ++s) {
        const int64_t *c = &next[size_t(s) * kCopies];
        const int64_t inSlice = c[0] + c[1] + c[2] + c[3];
        next[size_t(s)] = at;
        at += inSlice;
    }
    StripFace *outFaces = lists.sortedFaces[d].Reserve(size_t(n));
    int32_t *outCubes = cubes ? lists.sortedCubes[d].Reserve(size_t(n)) : nullptr;
    for (int64_t q = 0; q < n; ++q) {
        const int64_t to = next[faces[q].slice]++;
        outFaces[to] = faces[q];
        if (cubes)
            outCubes[to] = cubes[q];
    }
    m_faces[d] = outFaces;
    m_cubes[d] = outCubes;
}

void StripFaceLists::TrimAfterBuild()
{
    // Room for the worst case is reserved, but only what a build writes is memory in use.
    int64_t written = 0;
    for (int d = 0; d < 6; ++d)
        written += m_count[d] * int64_t(2 * sizeof(StripFace) + 2 * sizeof(int32_t));
    constexpr int64_t kKeepBytes = int64_t(64) << 20;
    if (written > kKeepBytes)
        m_lists->Free();
}
