// Face strips: the tables of small shapes, exact cover of random groups, the same strips as a
// plain colour-by-colour cover, the full-table stop, and the intro model's copy.
#include "ModelTestSupport.h"
#include "PoolInvariants.h"

#include "model/StripBuild.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

struct Strip {
    int dir, w, h;
    uint8_t r, g, b;
};

// Copies the group's strip table by reading m_count records from the buffer that
// m_stripTbl->m_cubeBuffLink points at, so callers can loop over plain STSTRIP values.
std::vector<STSTRIP> StripsOf(const C_GROUP *g)
{
    const STSTRIP *s = static_cast<const STSTRIP *>(g->m_stripTbl->m_cubeBuffLink);
    return std::vector<STSTRIP>(s, s + g->m_stripTbl->m_count);
}

// Sorted (dir, width, height) of the strips: the table order is not defined.
std::multiset<std::tuple<int, int, int>> Shapes(const C_GROUP *g)
{
    // A multiset, not a set, so repeated shapes are each counted: the L shape has two 1 x 1 strips
    // facing direction 2, and both must be there.
    std::multiset<std::tuple<int, int, int>> out;
    for (const STSTRIP &s : StripsOf(g))
        out.insert({s.m_dir, s.m_width, s.m_height});
    return out;
}

// Outward unit normal of each strip direction, indexed by m_dir: 0 is -z, 1 is -x, 2 is +x, 3 is
// +y, 4 is -y and 5 is +z. Each row has exactly one nonzero entry.
const int kNormal[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};

// (cube centre x, y, z, face) of every unit face a strip covers, with its colour.
using Face = std::tuple<int, int, int, int>;
// Each unit face the strip covers is counted in count, so a face covered twice shows as 2. colour
// keeps the packed RGB of the last strip that covered the face.
void ExpandStrip(const STSTRIP &s, std::map<Face, int> &count, std::map<Face, uint32_t> &colour)
{
    // Bounding box of the four corners. The corners lie in one plane, so this gives the strip's
    // rectangle on the face plane.
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = hi[a] = s.m_corner[0][a];
        for (int k = 1; k < 4; ++k) {
            lo[a] = std::min(lo[a], s.m_corner[k][a]);
            hi[a] = std::max(hi[a], s.m_corner[k][a]);
        }
    }
    const int r = g_blockRes, h = g_halfBlockRes, d = s.m_dir;
    // The normal axis is the only axis where kNormal is nonzero.
    int axis = 0;
    for (int a = 0; a < 3; ++a)
        if (kNormal[d][a] != 0)
            axis = a;
    int cubeLo[3], cubeHi[3];
    for (int a = 0; a < 3; ++a) {
        if (a == axis) {
            // Along the normal the rectangle lies on the face, so the cube centre is half a block
            // behind it, inward. For direction 5 (+z) with the face at z = p, the centre is at z =
            // p - h.
            cubeLo[a] = cubeHi[a] = lo[a] - kNormal[d][a] * h;
        } else {
            // Across the face, the first and last centres are half a block in from the rectangle's
            // edges. Stepping by one block from cubeLo to cubeHi then visits each unit face of a w
            // by h strip once.
            cubeLo[a] = lo[a] + h;
            cubeHi[a] = hi[a] - h;
        }
    }
    for (int x = cubeLo[0]; x <= cubeHi[0]; x += r)
        for (int y = cubeLo[1]; y <= cubeHi[1]; y += r)
            for (int z = cubeLo[2]; z <= cubeHi[2]; z += r) {
                const Face f{x, y, z, d};
                ++count[f];
                // Same packing as the expected colour in the cover test: red in bits 16 to 23,
                // green in 8 to 15, blue in 0 to 7.
                colour[f] = uint32_t(s.m_r) << 16 | uint32_t(s.m_g) << 8 | s.m_b;
            }
}

// Takes the cross product of edge corner0→1 and edge corner1→2 to get the winding normal. A
// positive dot product with the outward normal means the corners run counter-clockwise when seen
// from outside the cube.
bool CounterClockwiseFromOutside(const STSTRIP &s)
{
    double u[3], v[3];
    for (int a = 0; a < 3; ++a) {
        u[a] = s.m_corner[1][a] - s.m_corner[0][a];
        v[a] = s.m_corner[2][a] - s.m_corner[1][a];
    }
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const int *w = kNormal[s.m_dir];
    return n[0] * w[0] + n[1] * w[1] + n[2] * w[2] > 0;
}

// The strips of a group made the plain way: per direction and slice, the visible cubes laid
// on a grid in list order (a later cube takes a cell), then colour by colour a greedy cover
// of that colour's cells in scan order.
std::vector<STSTRIP> PlainStrips(const C_GROUP *g)
{
    // For each direction: the slice axis, which is the normal axis, then the column axis and the
    // row axis of the slice grid. For example, direction 0 slices along z, with columns along x
    // and rows along y.
    static const int kAxes[6][3] = {{2, 0, 1}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}};
    // For each direction and corner, and for each axis, 1 takes the end cube's coordinate plus
    // half a block and 0 takes the first cube's coordinate minus half a block. The corner order
    // matters because Sorted compares strips byte for byte.
    static const int kEnds[6][4][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}},
        {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {{1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}},
        {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {{0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}}};
    const int size[3] = {g->m_sizeX, g->m_sizeY, g->m_sizeZ};
    const int lo[3] = {g->m_xmin, g->m_ymin, g->m_zmin};
    const STCUBE *cubes = g->Cubes();
    std::vector<STSTRIP> out;
    for (int d = 0; d < 6; ++d) {
        // sa is the slice axis, ca the column axis and ra the row axis. A slice is a cols x rows
        // grid stored row-major.
        const int sa = kAxes[d][0], ca = kAxes[d][1], ra = kAxes[d][2], cols = size[ca], rows = size[ra];
        for (int s = 0; s < size[sa]; ++s) {
            // A null cell has no visible face to cover in this direction and slice.
            std::vector<const STCUBE *> cell(size_t(cols) * rows, nullptr);
            for (int v = 0; v < g->m_nofVisiCubes; ++v) {
                const STCUBE &c = cubes[g->m_visiCubeList[v]];
                const int pos[3] = {c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32};
                int at[3];
                bool inside = true;
                for (int a = 0; a < 3; ++a) {
                    // Grid index relative to the group's minimum, using truncating division. Cubes
                    // that fall outside the group's size box are left out.
                    at[a] = (pos[a] - lo[a]) / g_blockRes;
                    inside = inside && at[a] >= 0 && at[a] < size[a];
                }
                // Bit d of m_flag marks face d as visible. A later cube on the same cell replaces
                // an earlier one, and the two-on-one-cell case depends on this.
                if ((c.m_flag & 1 << d) && inside && at[sa] == s)
                    cell[size_t(at[ra]) * cols + at[ca]] = &c;
            }
            for (;;) {
                // The first occupied cell in row-major order sets the colour of this pass. The
                // loop ends once every cell has been cleared.
                const auto first = std::find_if(cell.begin(), cell.end(), [](const STCUBE *c) { return c; });
                if (first == cell.end())
                    break;
                // A copy is taken because the cell it came from is set to null once covered, while
                // the colour is still needed for the rest of the pass.
                const STCUBE colour = **first;
                auto same = [&](int row, int col) {
                    const STCUBE *c = cell[size_t(row) * cols + col];
                    return c && c->m_r == colour.m_r && c->m_g == colour.m_g && c->m_b == colour.m_b;
                };
                for (int b = 0; b < rows; ++b)
                    for (int i = 0; i < cols; ++i) {
                        if (!same(b, i))
                            continue;
                        // l is the run of this colour to the right of the start cell, and m is the
                        // run downward from it.
                        int l = 0, m = 0;
                        while (i + l < cols && same(b, i + l))
                            ++l;
                        while (b + m < rows && same(b + m, i))
                            ++m;
                        int w = l, h = 1;
                        // If the horizontal run is longer, keep width l and add rows while each is
                        // full across that width. Otherwise keep height m and add columns. A tie
                        // takes the column branch. Example: a 3 x 2 block of one colour starting
                        // at (0, 0) gives l = 3 and m = 2, so w = 3, and row 1 is full, so h = 2.
                        if (l > m) {
                            auto rowFull = [&](int row) {
                                for (int x = i; x < i + w; ++x)
                                    if (!same(row, x))
                                        return false;
                                return true;
                            };
                            while (b + h < rows && rowFull(b + h))
                                ++h;
                        } else {
                            h = m;
                            w = 1;
                            auto colFull = [&](int col) {
                                for (int y = b; y < b + h; ++y)
                                    if (!same(y, col))
                                        return false;
                                return true;
                            };
                            while (i + w < cols && colFull(i + w))
                                ++w;
                        }
                        // The corners come from the positions of the start cube and the far corner
                        // cube, so a cube off its centre moves the strip's corners too.
                        const STCUBE &f = *cell[size_t(b) * cols + i];
                        const STCUBE &e = *cell[size_t(b + h - 1) * cols + i + w - 1];
                        STSTRIP strip{};
                        strip.m_r = colour.m_r, strip.m_g = colour.m_g, strip.m_b = colour.m_b;
                        strip.m_dir = uint8_t(d);
                        strip.m_width = w, strip.m_height = h;
                        const int fp[3] = {f.m_xlatX32, f.m_xlatY32, f.m_xlatZ32};
                        const int ep[3] = {e.m_xlatX32, e.m_xlatY32, e.m_xlatZ32};
                        for (int k = 0; k < 4; ++k)
                            for (int a = 0; a < 3; ++a)
                                strip.m_corner[k][a] = kEnds[d][k][a] ? ep[a] + g_halfBlockRes : fp[a] - g_halfBlockRes;
                        out.push_back(strip);
                        // Clearing the covered cells stops later start cells and later colour
                        // passes from using them. Cells of other colours stay for their own
                        // passes.
                        for (int y = b; y < b + h; ++y)
                            for (int x = i; x < i + w; ++x)
                                cell[size_t(y) * cols + x] = nullptr;
                    }
            }
        }
    }
    return out;
}

// Strips in a fixed order, as bytes, to compare two tables whose order is not defined.
std::vector<QByteArray> Sorted(const std::vector<STSTRIP> &strips)
{
    std::vector<QByteArray> out;
    for (const STSTRIP &s : strips)
        out.push_back(QByteArray(reinterpret_cast<const char *>(&s), int(sizeof s)));
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Fixture that gives the tests g_pData, MakeGroup and the host log.
class StripTest : public ModelTest {};

// For each small shape, checks the multiset of (dir, width, height) and that the group renders
// with strips. Width runs along the direction's column axis. For the bar along X, the faces for
// directions 0, 5, 3 and 4 are 3 x 1, and the two ends are 1 x 1.
TEST_F(StripTest, SmallShapeTables)
{
    using Set = std::multiset<std::tuple<int, int, int>>;
    struct Case {
        const char *name;
        std::vector<std::array<int, 3>> cells;
        Set strips;
    } cases[] = {
        {"single cube", {{0, 0, 0}}, {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}}},
        {"bar of three along X",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         {{0, 3, 1}, {5, 3, 1}, {3, 3, 1}, {4, 3, 1}, {1, 1, 1}, {2, 1, 1}}},
        {"2 x 2 plate",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
         {{0, 2, 2}, {5, 2, 2}, {1, 2, 1}, {2, 2, 1}, {3, 2, 1}, {4, 2, 1}}},
        {"L shape", // row 0 columns 0-2, row 1 column 0 (grid of +z: columns X, rows Y)
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}},
         {{5, 3, 1},
          {5, 1, 1},
          {0, 3, 1},
          {0, 1, 1},
          {4, 3, 1},
          {3, 1, 1},
          {3, 2, 1},
          {1, 2, 1},
          {2, 1, 1},
          {2, 1, 1}}},
    };
    for (const Case &c : cases) {
        C_GROUP *g = MakeGroup(c.cells);
        EXPECT_EQ(Shapes(g), c.strips) << c.name;
        EXPECT_EQ(g->m_renderStippedFace, 1) << c.name;
        // Deleting the group means the next case starts without this case's cubes and strips.
        g_pData->DeleteGroup(g->m_groupID, 1);
    }
    // The single cube's corners are its centre plus or minus half a block.
    C_GROUP *g = MakeGroup({{3, 4, 5}});
    // Each corner of every strip of a lone cube differs from the cube centre by exactly half a
    // block on every axis.
    for (const STSTRIP &s : StripsOf(g))
        for (const auto &corner : s.m_corner)
            for (int a = 0; a < 3; ++a) {
                const int centre = a == 0 ? 60 : a == 1 ? 80 : 110;
                EXPECT_EQ(std::abs(corner[a] - centre), g_halfBlockRes);
            }
}

TEST_F(StripTest, TwoColoursAreNeverMerged)
{
    // The two cubes touch, so the face between them is hidden, leaving 10 visible faces rather
    // than 12.
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    g->Cubes()[1].m_r = 1;
    // Colours are edited after building, so the group must be rebuilt before its table shows them.
    ASSERT_TRUE(g_pData->RebuildGroup(g));
    EXPECT_EQ(g->m_stripTbl->m_count, 10); // 2 x 4 long faces + 2 ends, none merged
    for (const STSTRIP &s : StripsOf(g)) {
        EXPECT_EQ(s.m_width, 1);
        EXPECT_EQ(s.m_height, 1);
    }
}

TEST_F(StripTest, StripsCoverEveryVisibleFaceExactlyOnce)
{
    // A fixed seed makes every round repeatable, so a failing round number can be run again.
    std::mt19937 rng(777);
    for (int round = 0; round < 40; ++round) {
        // Boxes up to 9 x 9 x 7, with about a quarter of the cells left empty and up to four
        // values of red.
        const int sx = 1 + int(rng() % 9), sy = 1 + int(rng() % 9), sz = 1 + int(rng() % 7);
        const int colours = 1 + int(rng() % 4);
        std::vector<std::array<int, 3>> cells;
        for (int i = 0; i < sx; ++i)
            for (int j = 0; j < sy; ++j)
                for (int k = 0; k < sz; ++k)
                    if (rng() % 4 != 0) // holes
                        cells.push_back({i, j, k});
        // Makes sure the group has at least one cube.
        if (cells.empty())
            cells.push_back({0, 0, 0});
        // Shuffling makes the cube list order differ from spatial order, so the strip builder
        // cannot rely on it.
        std::shuffle(cells.begin(), cells.end(), rng);
        C_GROUP *g = MakeGroup(cells);
        STCUBE *c = g->Cubes();
        for (int q = 0; q < g->CubeCount(); ++q)
            c[q].m_r = uint8_t(rng() % uint32_t(colours));
        ASSERT_TRUE(g_pData->RebuildGroup(g));
        ASSERT_EQ(g->m_renderStippedFace, 1);
        std::map<Face, int> count;
        std::map<Face, uint32_t> colour;
        for (const STSTRIP &s : StripsOf(g)) {
            // Every strip must wind counter-clockwise from outside before its faces are counted.
            ASSERT_TRUE(CounterClockwiseFromOutside(s)) << "round " << round;
            ExpandStrip(s, count, colour);
        }
        size_t expected = 0;
        for (int q = 0; q < g->CubeCount(); ++q)
            for (int d = 0; d < 6; ++d) {
                if (!(c[q].m_flag & (1 << d)))
                    continue;
                ++expected;
                // The key is the cube centre and the direction, which matches the centre
                // ExpandStrip works out from the strip's corners.
                const Face f{c[q].m_xlatX32, c[q].m_xlatY32, c[q].m_xlatZ32, d};
                // A missing face is inserted here with count 0. That makes this check fail, and it
                // also adds the key to count.
                ASSERT_EQ(count[f], 1) << "round " << round << " face " << d;
                ASSERT_EQ(colour[f], uint32_t(c[q].m_r) << 16 | uint32_t(c[q].m_g) << 8 | c[q].m_b);
            }
        // Every expected face is now a key of count. An equal size therefore means no strip
        // covered a face that is not visible.
        ASSERT_EQ(count.size(), expected) << "round " << round;
        ASSERT_TRUE(PoolInvariants::CheckAll());
        g_pData->DeleteGroup(g->m_groupID, 1);
    }
}

// The table built by the library must equal PlainStrips byte for byte once both are sorted, so it
// follows the same cell-by-cell and colour-by-colour rules, not just the same cover.
TEST_F(StripTest, StripsAreThoseOfAPlainColourByColourCover)
{
    // Cubes in list order or shuffled, dense and sparse slices, many colours, a cube off its
    // cell's centre (its strips take their corners from the cubes), two cubes on one cell.
    struct Case {
        const char *name;
        int sx, sy, sz, holes, colours;
        bool shuffle, offCentre, twoOnOneCell;
    } cases[] = {
        {"solid box in list order", 7, 5, 4, 0, 1, false, false, false},
        {"slab of many colours", 30, 20, 1, 0, 200, false, false, false},
        {"holes, shuffled", 12, 11, 6, 3, 3, true, false, false},
        {"scattered cubes, shuffled", 40, 40, 3, 30, 2, true, false, false},
        {"a cube off its centre", 6, 6, 3, 4, 2, true, true, false},
        {"two cubes on one cell", 6, 5, 3, 0, 2, false, false, true},
    };
    std::mt19937 rng(4242);
    for (const Case &k : cases) {
        std::vector<std::array<int, 3>> cells;
        for (int z = 0; z < k.sz; ++z)
            for (int y = 0; y < k.sy; ++y)
                for (int x = 0; x < k.sx; ++x)
                    if (k.holes == 0 || int(rng() % uint32_t(k.holes + 1)) != 0)
                        cells.push_back({x - 3, y + 2, z});
        if (k.shuffle)
            std::shuffle(cells.begin(), cells.end(), rng);
        if (k.twoOnOneCell)
            cells.push_back(cells[cells.size() / 2]);
        C_GROUP *g = MakeGroup(cells);
        STCUBE *c = g->Cubes();
        for (int q = 0; q < g->CubeCount(); ++q) {
            c[q].m_r = uint8_t(rng() % uint32_t(k.colours));
            // Above 100 colours, green is randomised too, which gives many distinct colours and
            // very few merged strips.
            c[q].m_g = uint8_t(k.colours > 100 ? rng() : 0);
        }
        if (k.offCentre)
            c[g->CubeCount() / 2].m_xlatX32 += 7;
        ASSERT_TRUE(g_pData->RebuildGroup(g)) << k.name;
        EXPECT_EQ(g->m_renderStippedFace, 1) << k.name;
        EXPECT_EQ(Sorted(StripsOf(g)), Sorted(PlainStrips(g))) << k.name;
        ASSERT_TRUE(PoolInvariants::CheckAll()) << k.name;
        g_pData->DeleteGroup(g->m_groupID, 1);
    }
}

TEST_F(StripTest, AFullStripTableWritesNothingOutsideItsRoom)
{
    // Leave 300 free strip records: the ungrouped run then sits 150 records above the group
    // runs, and a group of 40 separate cubes (240 faces) cannot get room for all its strips.
    C_GROUP *filler = g_pData->CreateGroup(1, "F", QString());
    // The filler group takes every free record except 300.
    ASSERT_NE(g_STRIP.Alloc(filler, g_STRIP.m_capacity - g_STRIP.m_used - 300), nullptr);
    const int room = g_STRIP.m_ungroupBegin - g_STRIP.m_used;
    EXPECT_EQ(room, 150);
    STSTRIP *buf = g_STRIP.m_buff;
    // Fills the whole buffer with a known byte so that any write outside the group's room shows up
    // as a difference.
    std::memset(static_cast<void *>(buf), 0x5a, sizeof(STSTRIP) * size_t(g_STRIP.m_capacity));
    const QByteArray before(reinterpret_cast<const char *>(buf),
                            int(sizeof(STSTRIP) * size_t(g_STRIP.m_capacity)));
    std::vector<std::array<int, 3>> cells;
    for (int q = 0; q < 40; ++q)
        cells.push_back({2 * q, 0, 0});
    C_GROUP *g = MakeGroup(cells);
    // The table is cut to exactly the room, face strips are turned off for the group, and the stop
    // is logged.
    EXPECT_EQ(g->m_stripTbl->m_count, room);
    EXPECT_EQ(g->m_renderStippedFace, 0);
    EXPECT_FALSE(host.log.filter("strip table full").isEmpty());
    const QByteArray after(reinterpret_cast<const char *>(buf),
                           int(sizeof(STSTRIP) * size_t(g_STRIP.m_capacity)));
    // Byte range of the group's own records. Everything before and after it must be unchanged.
    const int from = g->m_stripTbl->m_begin * int(sizeof(STSTRIP));
    const int to = from + room * int(sizeof(STSTRIP));
    EXPECT_EQ(after.left(from), before.left(from));
    EXPECT_EQ(after.mid(to), before.mid(to));
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(StripTest, ALargeGroupMovesTheUngroupedStripsOutOfTheWay)
{
    AddUngrouped({{50, 50, 0}});
    // Snapshot of the six strip records of one ungrouped cube, to compare after the move.
    const QByteArray ustrips(static_cast<const char *>(g_STRIP.m_ungroup->m_cubeBuffLink),
                             6 * int(sizeof(STSTRIP)));
    // More separate faces than the gap below the ungrouped strips holds.
    std::vector<std::array<int, 3>> cells;
    // With 6 separate faces per cube, 6n is at least m_ungroupBegin + 55 records, which is more
    // than any gap below the ungrouped run.
    const int n = g_STRIP.m_ungroupBegin / 6 + 10;
    for (int q = 0; q < n; ++q)
        cells.push_back({2 * (q % 100), 2 * (q / 100), 0});
    C_GROUP *g = MakeGroup(cells);
    EXPECT_EQ(g->m_renderStippedFace, 1);
    // All 6n strips fit, and the ungrouped records, wherever they now sit, hold the same bytes as
    // before.
    EXPECT_EQ(g->m_stripTbl->m_count, 6 * n);
    EXPECT_EQ(
        QByteArray(static_cast<const char *>(g_STRIP.m_ungroup->m_cubeBuffLink), 6 * int(sizeof(STSTRIP))),
        ustrips);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(StripTest, TheIntroModelIsCopiedAndRemoved)
{
    host.controller = true;
    C_GROUP *g = g_pData->CreateGroup(1, "HOME", QString());
    // A group named HOME, loaded from a file named Home.vxw, with host.controller set: rebuilding
    // it returns false and reports removed = true.
    g->m_fileName = "/somewhere/Home.vxw";
    // The run is filled by hand: two cubes side by side along x, with the count set after the
    // records are written.
    STSEGMENT *run = g_CUBE.Alloc(2, g->m_groupID);
    g->Cubes()[0] = CubeAt(2, 2, 0, int16_t(g->m_groupID));
    g->Cubes()[1] = CubeAt(3, 2, 0, int16_t(g->m_groupID));
    run->m_count = 2;
    bool removed = false;
    EXPECT_FALSE(g_pData->RebuildGroup(g, &removed));
    EXPECT_TRUE(removed);
    ASSERT_EQ(gc_groupList.size(), 1);
    ASSERT_NE(g_homeStrips, nullptr);
    EXPECT_EQ(g_homeStrips->m_count, 6);
    EXPECT_EQ(g_homeHalfX, 1);
    EXPECT_EQ(g_homeHalfZ, 0);
    // The copied strips are checked only for x: every corner lies within [-1, 1].
    for (int q = 0; q < g_homeStrips->m_count; ++q)
        for (const auto &corner : g_homeStripRecords[q].m_corner) {
            EXPECT_GE(corner[0], -1);
            EXPECT_LE(corner[0], 1);
        }
    // A later group from a file named Home is meshed like any other.
    C_GROUP *again = MakeGroup({{0, 0, 0}});
    again->m_fileName = "Home.vxw";
    // A later group whose file has the same name is rebuilt normally and is not removed.
    EXPECT_TRUE(g_pData->RebuildGroup(again, &removed));
    EXPECT_FALSE(removed);
}
