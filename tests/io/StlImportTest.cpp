// The STL import: files built byte by byte here (a block is its faces, two facets each, as the
// block exporters lay them), read from bytes and from files into the model; the cube export's
// files of random workspaces read back; damaged files refused with their message while the
// workspace stays as it was.
#include "io/StlImport.h"
#include "io/StlImportGroup.h"

#include "StlBytes.h"

#include "files/FilesTestSupport.h"
#include "io/ExportGrid.h"
#include "io/StlExport.h"
#include "model/ModelGlobals.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace {

using namespace stltest;

// A cube of the workspace: cell position relative to the smallest cell, colour.
using Cell = std::array<int, 6>;

// What a read of bytes gives back, as cells relative to the model's corner.
struct Read {
    stlimport::Status status = stlimport::Status::Missing;
    stlimport::ImportRecord record;
    std::set<Cell> cells;
};

Read ReadBytes(const QByteArray &bytes, int blockRes = 20, stlimport::Limits limits = {})
{
    Read r;
    stlimport::ImportGrid grid;
    r.status = stlimport::ReadStlBytes(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                       bytes.size(), blockRes, limits, grid, &r.record);
    if (r.status != stlimport::Status::Blocks)
        return r;
    std::vector<STCUBE> cubes(size_t(r.record.filled));
    stlimport::WriteImportedBlocks(grid, r.record, blockRes, 7, cubes.data());
    const int x0 = -((r.record.blocks[0] + 1) / 2) * blockRes,
              y0 = -((r.record.blocks[1] + 1) / 2) * blockRes;
    for (const STCUBE &c : cubes) {
        EXPECT_EQ(c.m_groupID, 7);
        EXPECT_EQ(c.m_flag, 0);
        r.cells.insert({(c.m_xlatX32 - x0) / blockRes, (c.m_xlatY32 - y0) / blockRes,
                        (c.m_xlatZ32 - blockRes / 2) / blockRes, c.m_r, c.m_g, c.m_b});
    }
    return r;
}

std::set<Cell> Coloured(const std::set<std::array<int, 3>> &cells, int r, int g, int b)
{
    std::set<Cell> out;
    for (const auto &c : cells)
        out.insert({c[0], c[1], c[2], r, g, b});
    return out;
}

class StlImportTest : public FilesTest {
protected:
    QTemporaryDir dir;
    QString Put(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(TestEnv::WriteFile(path, bytes));
        return path;
    }
    // The imported group named after base (the model adds "_" and a number), or null.
    static const C_GROUP *Imported(const QString &base)
    {
        for (const C_GROUP *g : gc_groupList)
            if (g->m_groupName.startsWith(base + QLatin1Char('_')))
                return g;
        return nullptr;
    }
    // Its cubes, sorted: x, y, z, r, g, b.
    std::vector<Cell> GroupCubes(const QString &base)
    {
        std::vector<Cell> out;
        const C_GROUP *g = Imported(base);
        if (!g)
            return out;
        const STCUBE *c = g->Cubes();
        for (int i = 0; i < g->CubeCount(); ++i)
            out.push_back({c[i].m_xlatX32, c[i].m_xlatY32, c[i].m_xlatZ32, c[i].m_r, c[i].m_g, c[i].m_b});
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST_F(StlImportTest, OneBlockOfTheCubeExportComesBackAsAGroupAtItsPlace)
{
    const QString path = Put("part.STL", Solid(kCube20, {{0, 0, 0}}));
    ASSERT_TRUE(g_pData->ImportSTL(path));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('\n').toStdString();
    EXPECT_EQ(GroupCubes(QStringLiteral("part")), (std::vector<Cell>{{-20, -20, 10, 248, 0, 0}}));
    EXPECT_EQ(g_importedBlockCount, 1);
    EXPECT_EQ(std::vector<int>(g_modelExtent, g_modelExtent + 6), (std::vector<int>{0, 20, 0, 20, 0, 20}));
    EXPECT_EQ(std::vector<int>(g_importGridSize, g_importGridSize + 3), (std::vector<int>{2, 2, 2}));

    // A second import is a second group; a missing file says nothing.
    ASSERT_TRUE(g_pData->ImportSTL(path));
    EXPECT_EQ(gc_groupList.size(), 3);
    EXPECT_NE(gc_groupList[1]->m_groupName, gc_groupList[2]->m_groupName);
    EXPECT_FALSE(g_pData->ImportSTL(dir.filePath(QStringLiteral("none.stl"))));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(StlImportTest, RefusedFilesSayWhyAndLeaveTheWorkspaceAsItWas)
{
    const std::set<std::array<int, 3>> one{{0, 0, 0}};
    const QByteArray block = Solid(kCube20, one);
    QByteArray degenerate = Solid(kWorld, one);
    std::memset(degenerate.data() + 84 + 12, 0, 36); // the first facet's three vertices at one point
    auto withVertex = [&](float v) {
        QByteArray b = block;
        b.replace(84 + 50 * 5 + 16, 4, reinterpret_cast<const char *>(&v), 4);
        return b;
    };
    // The first edge 1e-30 long against blocks of 1: far more cells than an axis may have.
    QByteArray tiny = Solid(kWorld, one);
    const float speck = 1e-30f;
    tiny.replace(84 + 36, 4, reinterpret_cast<const char *>(&speck), 4);
    QByteArray sparse = Solid(kCube20, one);
    const int64_t beyond = g_arenaScratchSize / 50 + 1;
    for (int i = 0; i < 4; ++i)
        sparse[80 + i] = char(uint32_t(beyond) >> (8 * i));
    // A column of 60 x 60 x 60 is more than the 16 MB arena's cube pool holds.
    const QByteArray tooMany = SolidBox(kCube20, 60, 60, 60);
    // Few blocks, each alone in its 8x8x8 block of the cell index: more index than the pool holds.
    std::set<std::array<int, 3>> scattered;
    const int side = int(std::cbrt(double(g_maxNofCells / 512))) + 2;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            for (int k = 0; k < side; ++k)
                scattered.insert({8 * i, 8 * j, 8 * k});
    ASSERT_LT(int64_t(scattered.size()), g_maxNofCubes / 2);

    const QString damaged = QStringLiteral("The file is damaged and cannot be read.");
    const QString unsupported = QStringLiteral("Not supported STL format!");
    const QString memory = QStringLiteral("MemoryError: ENOMEM");
    const struct {
        const char *name;
        QByteArray bytes;
        QString message;
        int64_t size = -1; // the file made this long (sparse) after writing
    } cases[] = {
        {"short", block.left(60), damaged},
        {"count above the data", block.left(block.size() - 50), damaged},
        {"count below the data", block + block.mid(84, 50), damaged},
        {"no zero in the header", QByteArray(80, 'A') + block.mid(80), unsupported},
        {"grid not a number", kCube20 + QByteArray(64, ' ') + block.mid(80), damaged},
        {"ascii", QByteArray("solid cube\n facet normal 0 0 1\n") + block.mid(30), unsupported},
        {"zero header", QByteArray(80, '\0') + block.mid(80), unsupported},
        {"R:20:5", Solid("ZENTRO V1.0 R:20:5", one), damaged},
        {"brick export", Solid("ZENTRO V1.0 L:160", one),
         QStringLiteral("Export files saved in Lego mode cannot be read.")},
        {"exported at 2x", Solid(kCube20, one, 2.0f),
         QStringLiteral(
             "The size of the block is not constant and cannot be read.\n ※ Output files saved in Lego "
             "mode cannot also be read.")},
        {"degenerate first triangle", degenerate, QStringLiteral("BlockRes is zero!")},
        {"NaN", withVertex(std::numeric_limits<float>::quiet_NaN()), damaged},
        {"inf", withVertex(std::numeric_limits<float>::infinity()), damaged},
        {"huge span", withVertex(3.0e6f), memory},
        {"tiny block", tiny, memory},
        {"beyond the scratch", sparse, memory, 84 + 50 * beyond},
        {"full pool", tooMany, QStringLiteral("Out of memory for cubes !")},
        {"full cell index", Solid(kCube20, scattered), QStringLiteral("Out of memory for cubes !")},
    };
    // A refused file leaves the workspace as it was, the selection included.
    const int keep = MakeGroup(QStringLiteral("KEEP"), {{0, 0, 0}, {1, 0, 0}})->m_groupID;
    host.controller = true;
    g_pData->SelectGroup(keep, false);
    const auto before = PictureOfWorkspace(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        const QString path = Put("bad.stl", c.bytes);
        if (c.size >= 0) {
            ASSERT_TRUE(QFile::resize(path, c.size));
        }
        EXPECT_FALSE(g_pData->ImportSTL(path));
        EXPECT_EQ(host.messages, QStringList{c.message});
        EXPECT_EQ(PictureOfWorkspace(false), before);
        EXPECT_EQ(host.selected, keep);
        EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{keep});
    }
    host.controller = false;

    // A pair of facets that bounds no cell of the grid (a +x face at the smallest x) is passed
    // over; the rest of the file is read.
    StlBytes s(kCube20);
    for (int f = 0; f < 6; ++f)
        s.Face(1, 0, 0, f, 1.0f, 0x801F);
    const float n[3] = {1, 0, 0}, a[3] = {0, 0, 0}, b[3] = {0, 1, 0}, c[3] = {0, 1, 1}, d[3] = {0, 0, 1};
    s.Facet(n, a, b, c, 0xFC00);
    s.Facet(n, a, c, d, 0xFC00);
    host.messages.clear();
    ASSERT_TRUE(g_pData->ImportSTL(Put("stray.stl", s.Bytes())));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(GroupCubes(QStringLiteral("stray")), (std::vector<Cell>{{0, -20, 10, 0, 0, 248}}));
}

TEST_F(StlImportTest, MessagesInTheUsersLanguage)
{
    g_uiLanguage = 1;
    EXPECT_FALSE(g_pData->ImportSTL(Put("a.stl", Solid("solid", {{0, 0, 0}}))));
    g_uiLanguage = 3;
    EXPECT_FALSE(g_pData->ImportSTL(Put("b.stl", Solid("ZENTRO V1.0 L:08", {{0, 0, 0}}))));
    EXPECT_EQ(host.messages,
              (QStringList{QStringLiteral("지원하지 않는 STL 형식입니다!"),
                           QStringLiteral("レゴモードで保存した出力ファイルは読み込めません。")}));
}

TEST(StlImportBytes, WorldFilesTakeTheirBlockSizeFromTheFirstFacet)
{
    // The header fills all 80 bytes: no zero ends the text.
    QByteArray header = kWorld;
    header.chop(1);
    header += QByteArray(80, 'n');
    const std::set<std::array<int, 3>> cells{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    for (float e : {1.0f, 1.5f}) {
        SCOPED_TRACE(e);
        const Read r = ReadBytes(Solid(header, cells, e, 0x83E0));
        ASSERT_EQ(r.status, stlimport::Status::Blocks);
        EXPECT_EQ(r.record.grid, 0);
        EXPECT_EQ(r.cells, Coloured(cells, 0, 248, 0));
        // One file block is one workspace block, whatever its size in the file.
        EXPECT_EQ(std::vector<int>(r.record.extent, r.record.extent + 6),
                  (std::vector<int>{0, 40, 0, 40, 0, 40}));
    }
    // Other workspace grids: the same cells.
    EXPECT_EQ(ReadBytes(Solid(kWorld, cells), 8).cells, Coloured(cells, 248, 0, 0));
}

TEST(StlImportBytes, ColumnsFillBetweenTheirOwnBottomAndTopFaces)
{
    // A 3 x 3 x 3 solid with only its outside faces: the middle block has no face of its own and
    // comes back white; each outer block keeps its colour.
    StlBytes solid(kCube20);
    const auto cube = Box(3, 3, 3);
    std::set<Cell> want;
    for (const auto &c : cube) {
        const int r = 8 * (c[0] + 1), g = 8 * (c[1] + 1), b = 8 * (c[2] + 1);
        solid.Block(c[0], c[1], c[2], 1.0f, uint16_t(0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3), cube);
        const bool inner = c == std::array<int, 3>{1, 1, 1};
        want.insert({c[0], c[1], c[2], inner ? 248 : r, inner ? 248 : g, inner ? 248 : b});
    }
    Read r = ReadBytes(solid.Bytes());
    ASSERT_EQ(r.status, stlimport::Status::Blocks);
    EXPECT_EQ(r.cells, want);

    // A hollow box, its walls with their inner faces: the cavity stays empty.
    auto walls = Box(4, 4, 4);
    for (int i = 1; i < 3; ++i)
        for (int j = 1; j < 3; ++j)
            for (int k = 1; k < 3; ++k)
                walls.erase({i, j, k});
    r = ReadBytes(Solid(kCube20, walls));
    ASSERT_EQ(r.status, stlimport::Status::Blocks);
    EXPECT_EQ(r.cells, Coloured(walls, 248, 0, 0));
    EXPECT_EQ(r.record.filled, 56);

    // No facets, or faces that close no column: nothing to import, nothing to say.
    EXPECT_EQ(ReadBytes(StlBytes(kCube20).Bytes()).status, stlimport::Status::NoBlocks);
    StlBytes sides(kCube20);
    sides.Face(0, 0, 0, 1, 1.0f, 0xFC00);
    sides.Face(0, 0, 0, 2, 1.0f, 0xFC00);
    EXPECT_EQ(ReadBytes(sides.Bytes()).status, stlimport::Status::NoBlocks);
}

TEST(StlImportBytes, GridLimitsRefuseBeforeAnythingIsAllocated)
{
    const QByteArray apart = Solid(kCube20, {{0, 0, 0}, {99, 9, 4}});
    stlimport::Limits limits;
    EXPECT_EQ(ReadBytes(apart, 20, limits).status, stlimport::Status::Blocks);
    limits.maxAxisCells = 99;
    EXPECT_EQ(ReadBytes(apart, 20, limits).status, stlimport::Status::OutOfMemory);
    limits.maxAxisCells = 100;
    EXPECT_EQ(ReadBytes(apart, 20, limits).status, stlimport::Status::Blocks);
    limits.maxGridCells = 101 * 11 * 6 - 1;
    EXPECT_EQ(ReadBytes(apart, 20, limits).status, stlimport::Status::OutOfMemory);
    // A block edge that would put the far corner past the int grid.
    EXPECT_EQ(ReadBytes(apart, 30000000).status, stlimport::Status::OutOfMemory);
}

TEST(StlImportBytes, CubeExportsOfRandomWorkspacesComeBack)
{
    std::mt19937 random(20);
    QTemporaryDir dir;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int blockRes = round % 2 ? 20 : 8;
        std::map<std::array<int, 3>, std::array<int, 3>> blocks;
        const int n = 1 + int(random() % 150);
        for (int q = 0; q < n; ++q)
            blocks[{int(random() % 7) - 3, int(random() % 7), int(random() % 6)}] = {
                int(random() % 256), int(random() % 256), int(random() % 256)};
        std::vector<STCUBE> cubes;
        for (const auto &b : blocks) {
            STCUBE c{};
            c.m_xlatX32 = b.first[0] * blockRes;
            c.m_xlatY32 = b.first[1] * blockRes;
            c.m_xlatZ32 = b.first[2] * blockRes + blockRes / 2;
            c.m_r = uint8_t(b.second[0]), c.m_g = uint8_t(b.second[1]), c.m_b = uint8_t(b.second[2]);
            cubes.push_back(c);
        }
        exportgrid::Grid grid;
        ASSERT_TRUE(grid.Build(cubes.data(), int64_t(cubes.size()), blockRes));
        stlexport::Options options;
        options.blockRes = blockRes;
        options.halfBlockRes = blockRes / 2;
        const QString path = dir.filePath(QStringLiteral("r.stl"));
        ASSERT_EQ(stlexport::WriteCubeStl(path, cubes.data(), grid, options, nullptr),
                  stlexport::Result::Written);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const Read r = ReadBytes(f.readAll(), blockRes);
        ASSERT_EQ(r.status, stlimport::Status::Blocks);

        // Cells up to a shift, colours cut to 5 bits; a block with no visible face comes back white.
        int min[3] = {INT_MAX, INT_MAX, INT_MAX};
        for (const auto &b : blocks)
            for (int a = 0; a < 3; ++a)
                min[a] = std::min(min[a], b.first[a]);
        std::set<Cell> want;
        for (const auto &b : blocks) {
            const auto &p = b.first;
            bool hidden = true;
            for (int a = 0; a < 3; ++a)
                for (int s : {-1, 1}) {
                    auto q = p;
                    q[a] += s;
                    hidden = hidden && blocks.count(q);
                }
            want.insert({p[0] - min[0], p[1] - min[1], p[2] - min[2], hidden ? 248 : b.second[0] & 0xF8,
                         hidden ? 248 : b.second[1] & 0xF8, hidden ? 248 : b.second[2] & 0xF8});
        }
        EXPECT_EQ(r.cells, want);
    }
}

TEST_F(StlImportTest, BytesRoadMakesTheSameGroupAsTheFileRoad)
{
    // 18^3 blocks one cell apart: 69,984 facets, more than the file road reads at a time.
    std::set<std::array<int, 3>> apart;
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j)
            for (int k = 0; k < 18; ++k)
                apart.insert({2 * i, 2 * j, 2 * k});
    const QByteArray bytes = Solid(kCube20, apart);
    ASSERT_GT(bytes.size(), 84 + 50 * 65536);
    ASSERT_TRUE(g_pData->ImportSTL(Put("apart.stl", bytes)));
    ASSERT_TRUE(ImportStlBytes(g_pData, reinterpret_cast<const unsigned char *>(bytes.constData()),
                               bytes.size(), QStringLiteral("again"), stlimport::Limits()));
    EXPECT_EQ(GroupCubes(QStringLiteral("apart")).size(), apart.size());
    EXPECT_EQ(GroupCubes(QStringLiteral("apart")), GroupCubes(QStringLiteral("again")));
}
