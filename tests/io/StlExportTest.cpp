// The cube and brick writers of the STL export: facet counts, sizes and volumes checked by an
// outside mesh checker, a golden file built byte by byte, and the grid's two storages.
#include "io/StlExport.h"
#include "StlTestSupport.h"
#include "io/BrickStl.h"
#include "io/ExportGrid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Exporter {
    QTemporaryDir dir;
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Writes cubes with the cube writer (brick false) or the brick writer; answers the path.
    QString Write(const std::vector<STCUBE> &cubes, const stlexport::Options &o, bool brick = false,
                  int64_t budget = exportgrid::DefaultBudgetBytes(), const char *name = "out.stl",
                  stlexport::BrickFigures fig = {})
    {
        exportgrid::Grid grid;
        EXPECT_TRUE(grid.Build(cubes.data(), int64_t(cubes.size()), o.blockRes, budget));
        const QString path = Path(name);
        QString error;
        const stlexport::Result r = brick ? stlexport::WriteBrickStl(path, cubes.data(), grid, o, fig, &error)
                                          : stlexport::WriteCubeStl(path, cubes.data(), grid, o, &error);
        EXPECT_EQ(r, stlexport::Result::Written) << error.toStdString();
        return path;
    }
};

stlexport::Options Grid(int blockRes, double hole = 0.0)
{
    stlexport::Options o;
    o.blockRes = blockRes;
    o.halfBlockRes = blockRes / 2;
    o.holeSize = hole;
    return o;
}

// The checker found a closed solid of one part and repaired nothing.
void ExpectClean(const MeshCheck &m, int facets, int normalsFixed = 0)
{
    ASSERT_TRUE(m.ran) << "mesh checker did not run";
    EXPECT_EQ(m.facets, facets) << m.output;
    EXPECT_EQ(m.finalFacets, facets) << m.output;
    EXPECT_EQ(m.parts, 1) << m.output;
    EXPECT_EQ(m.degenerate, 0) << m.output;
    EXPECT_EQ(m.edgesFixed, 0) << m.output;
    EXPECT_EQ(m.removed, 0) << m.output;
    EXPECT_EQ(m.added, 0) << m.output;
    EXPECT_EQ(m.reversed, 0) << m.output;
    EXPECT_EQ(m.backwards, 0) << m.output;
    EXPECT_EQ(m.normalsFixed, normalsFixed) << m.output;
}

TEST(StlExport, CubeWriterCasesCheckedByTheMeshChecker)
{
    const double recess = 4.8 * 4.8 * (4.0 + 2.8); // 8 mm block: recess from -4 mm up to 2.8 mm
    const struct {
        const char *what;
        std::vector<STCUBE> cubes;
        int blockRes;
        double hole;
        int facets;
        double volume;
        double size[3];
    } cases[] = {
        {"one block", {MakeCube(10, 10, 10)}, 20, 0, 12, 1, {1, 1, 1}},
        {"one block, grid 8", {MakeCube(4, 4, 4)}, 8, 0, 12, 0.064, {0.4, 0.4, 0.4}},
        {"one block with a recess", {MakeCube(0, 0, 80)}, 160, 4.8, 28, 512 - recess, {8, 8, 8}},
        {"two touching blocks",
         {MakeCube(10, 10, 10), MakeCube(30, 10, 10, 1, 2, 3)},
         20,
         0,
         20,
         2,
         {2, 1, 1}},
        {"stacked with recess: only the lower one has it",
         {MakeCube(0, 0, 80), MakeCube(0, 0, 240)},
         160,
         4.8,
         36,
         1024 - recess,
         {8, 8, 16}},
        {"a block twice on one cell",
         {MakeCube(10, 10, 10), MakeCube(10, 10, 10, 9, 9, 9)},
         20,
         0,
         12,
         1,
         {1, 1, 1}},
    };
    Exporter ex;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = ex.Write(c.cubes, Grid(c.blockRes, c.hole));
        const StlFile f = ReadStl(path);
        ASSERT_TRUE(f.ok);
        EXPECT_EQ(f.size, 84 + 50 * c.facets);
        const MeshCheck m = CheckMesh(path);
        ExpectClean(m, c.facets);
        EXPECT_NEAR(m.volume, c.volume, 1e-3 * c.volume);
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(m.max[a] - m.min[a], c.size[a], 1e-4);
    }
}

TEST(StlExport, EnclosedBlockWritesNothingAndScaleStretchesOneAxis)
{
    std::vector<STCUBE> solid;
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                solid.push_back(MakeCube(10 + 20 * x, 10 + 20 * y, 10 + 20 * z));
    Exporter ex;
    stlexport::Options o = Grid(20);
    const QString plain = ex.Write(solid, o, false, exportgrid::DefaultBudgetBytes(), "solid.stl");
    ExpectClean(CheckMesh(plain), 9 * 6 * 2);
    o.scale[0] = 2.0;
    const StlFile f = ReadStl(ex.Write(solid, o, false, exportgrid::DefaultBudgetBytes(), "wide.stl"));
    // Coordinates keep the workspace origin: x from 0 to 60 world units becomes 0 .. 6 mm.
    EXPECT_FLOAT_EQ(f.Min(0), 0.0f);
    EXPECT_FLOAT_EQ(f.Max(0), 6.0f);
    EXPECT_FLOAT_EQ(f.Max(1), 3.0f);
    EXPECT_FLOAT_EQ(f.Max(2), 3.0f);
}

// The three-block golden file: red (0,0,10), green (20,0,10) beside it, blue (0,0,30) on top,
// grid 20, scale 1. Built here from the layout: corner signs and normals spelled out again.
QByteArray GoldenThreeBlocks()
{
    struct FaceRow {
        float n[3];
        int c[4][3];
    };
    const FaceRow table[6] = {
        {{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
        {{-1, 0, 0}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},
        {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
        {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},
        {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
        {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
    };
    struct Block {
        int x, y, z;
        uint16_t word;
        std::vector<int> faces;
    };
    // Red 0xFC00 (faces: bottom, -x, +y, -y), green 0x83E0 (bottom, +x, +y, -y, top),
    // blue 0x801F (-x, +x, +y, -y, top).
    const Block blocks[3] = {{0, 0, 10, 0xFC00, {0, 1, 3, 4}},
                             {20, 0, 10, 0x83E0, {0, 2, 3, 4, 5}},
                             {0, 0, 30, 0x801F, {1, 2, 3, 4, 5}}};
    QByteArray b(80, '\0');
    std::memcpy(b.data(), "ZENTRO V1.0 R:20", 16);
    auto u32 = [&](uint32_t w) {
        for (int i = 0; i < 4; ++i)
            b.append(char(w >> (8 * i)));
    };
    auto f32 = [&](float f) {
        uint32_t w;
        std::memcpy(&w, &f, 4);
        u32(w);
    };
    u32(28);
    for (const Block &k : blocks) {
        for (int face : k.faces) {
            const int order[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto &t : order) {
                for (float n : table[face].n)
                    f32(n);
                for (int v : t) {
                    f32(float((k.x + 10 * table[face].c[v][0]) / 20.0));
                    f32(float((k.y + 10 * table[face].c[v][1]) / 20.0));
                    f32(float((k.z + 10 * table[face].c[v][2]) / 20.0));
                }
                b.append(char(k.word & 0xFF));
                b.append(char(k.word >> 8));
            }
        }
    }
    return b;
}

TEST(StlExport, ThreeBlocksGoldenFile)
{
    const std::vector<STCUBE> cubes = {MakeCube(0, 0, 10, 255, 0, 0), MakeCube(0, 0, 30, 0, 0, 255),
                                       MakeCube(20, 0, 10, 0, 255, 0)};
    Exporter ex;
    for (int64_t budget : {exportgrid::DefaultBudgetBytes(), int64_t(0)}) {
        SCOPED_TRACE(budget);
        QFile f(ex.Write(cubes, Grid(20), false, budget));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), GoldenThreeBlocks());
    }
}

TEST(StlExport, DenseAndSparseGridsWriteTheSameBytes)
{
    // A scattered model with a wide, mostly empty box, a hollow shell and a lone tower.
    std::vector<STCUBE> scattered;
    uint32_t seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = int(seed >> 16) % 40, y = int(seed >> 8) % 30, z = int(seed) % 25;
        scattered.push_back(
            MakeCube(20 * x + 10, 20 * y - 30, 20 * z + 10, uint8_t(x * 6), uint8_t(y * 8), 7));
    }
    scattered.push_back(MakeCube(20 * 5000 + 10, 10, 10));
    Exporter ex;
    for (bool brick : {false, true}) {
        for (double hole : {0.0, 4.8}) {
            SCOPED_TRACE(brick * 10 + int(hole));
            stlexport::Options o = Grid(20, hole);
            o.heightRatio = brick ? 1.2 : 1.0;
            const QString dense = ex.Write(scattered, o, brick, int64_t(1) << 30, "dense.stl");
            exportgrid::Grid probe;
            ASSERT_TRUE(probe.Build(scattered.data(), int64_t(scattered.size()), 20, int64_t(1) << 30));
            EXPECT_FALSE(probe.Sparse());
            const QString sparse = ex.Write(scattered, o, brick, 1024, "sparse.stl");
            ASSERT_TRUE(probe.Build(scattered.data(), int64_t(scattered.size()), 20, 1024));
            EXPECT_TRUE(probe.Sparse());
            QFile a(dense), b(sparse);
            ASSERT_TRUE(a.open(QIODevice::ReadOnly));
            ASSERT_TRUE(b.open(QIODevice::ReadOnly));
            const QByteArray da = a.readAll();
            EXPECT_GT(da.size(), 84);
            EXPECT_TRUE(da == b.readAll());
        }
    }
}

TEST(StlExport, GridSizesAreSixtyFourBit)
{
    // Two blocks at the ends of the int32 range on every axis: a box of 2^32 cells per axis
    // (far past the dense budget) still gives the right two blocks with every face.
    const std::vector<STCUBE> far = {MakeCube(INT32_MIN, INT32_MIN, INT32_MIN),
                                     MakeCube(INT32_MAX, INT32_MAX, INT32_MAX)};
    exportgrid::Grid g;
    ASSERT_TRUE(g.Build(far.data(), 2, 1));
    EXPECT_TRUE(g.Sparse());
    EXPECT_EQ(g.GetBox().n[0], int64_t(1) << 32);
    EXPECT_EQ(g.GetBox().Cells(), INT64_MAX);
    EXPECT_TRUE(g.GetBox().AxisPastQuestionLimit());
    ASSERT_EQ(g.Blocks().size(), 2u);
    EXPECT_EQ(g.Blocks()[0].faces, exportgrid::kAllFaces);
    EXPECT_EQ(g.FacetCount(false, false), 24u);
    // 65,000 cells along one axis is still below the question; 65,001 is past it.
    const std::vector<STCUBE> line = {MakeCube(0, 0, 0), MakeCube(20 * 64999, 0, 0)};
    ASSERT_TRUE(g.Build(line.data(), 2, 20));
    EXPECT_FALSE(g.GetBox().AxisPastQuestionLimit());
    const std::vector<STCUBE> longer = {MakeCube(0, 0, 0), MakeCube(20 * 65000, 0, 0)};
    ASSERT_TRUE(g.Build(longer.data(), 2, 20));
    EXPECT_TRUE(g.GetBox().AxisPastQuestionLimit());
}

TEST(StlExport, FailuresLeaveTheTargetAsItWas)
{
    Exporter ex;
    const std::vector<STCUBE> one = {MakeCube(10, 10, 10)};
    exportgrid::Grid grid;
    ASSERT_TRUE(grid.Build(one.data(), 1, 20));
    QString error;
    // No folder for the temporary file: nothing made anywhere.
    const QString nowhere = ex.Path("missing/out.stl");
    EXPECT_EQ(stlexport::WriteCubeStl(nowhere, one.data(), grid, Grid(20), &error),
              stlexport::Result::OpenFailed);
    EXPECT_FALSE(QFile::exists(nowhere));
    // A target that cannot be replaced (a folder with a file in it): the folder stays, and no
    // temporary file is left beside it.
    const QString folder = ex.Path("taken.stl");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    EXPECT_EQ(stlexport::WriteBrickStl(folder, one.data(), grid, Grid(20), {}, &error),
              stlexport::Result::WriteFailed);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inner")).isDir());
    EXPECT_EQ(QDir(ex.dir.path()).entryList(QDir::Files).size(), 0);
    // An old file is replaced only by a complete new one.
    const QString old = ex.Path("old.stl");
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old bytes");
    f.close();
    ex.Write(one, Grid(20), false, exportgrid::DefaultBudgetBytes(), "old.stl");
    EXPECT_EQ(QFileInfo(old).size(), 684);
}

// One 8 mm brick: grid 160, stud 4.8 x 1.7, height ratio 1.2.
stlexport::Options Brick8(double hole = 0.0)
{
    stlexport::Options o = Grid(160, hole);
    o.heightRatio = 1.2;
    return o;
}

TEST(StlExport, BrickWriterCasesCheckedByTheMeshChecker)
{
    const double stud = 0.5 * 16 * 2.4 * 2.4 * std::sin(22.5 * kPi / 180.0) * 1.7; // 16-gon prism
    const double recess = 4.8 * 4.8 * (9.6 - 0.68);
    const struct {
        const char *what;
        std::vector<STCUBE> cubes;
        double hole;
        int facets;
        int studs;
        double volume;
    } cases[] = {
        {"one brick", {MakeCube(0, 0, 0)}, 0, 78, 1, 8 * 8 * 9.6 + stud},
        {"one brick with a recess", {MakeCube(0, 0, 0)}, 4.8, 94, 1, 8 * 8 * 9.6 + stud - recess},
        {"two stacked", {MakeCube(0, 0, 0), MakeCube(0, 0, 160)}, 0, 86, 1, 2 * 8 * 8 * 9.6 + stud},
        {"two side by side",
         {MakeCube(0, 0, 0), MakeCube(160, 0, 0)},
         0,
         2 * 78 - 4,
         2,
         2 * (8 * 8 * 9.6 + stud)},
    };
    Exporter ex;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = ex.Write(c.cubes, Brick8(c.hole), true);
        const StlFile f = ReadStl(path);
        ASSERT_TRUE(f.ok);
        EXPECT_EQ(f.header, "ZENTRO V1.0 L:160");
        const MeshCheck m = CheckMesh(path);
        ExpectClean(m, c.facets);
        EXPECT_NEAR(m.volume, c.volume, 1e-4 * c.volume);
    }
}

// The angle between a facet's stored normal and the normal its winding gives (right-hand
// rule on the stored corners), in degrees; 0 for a facet too small to have one.
double NormalError(const stl::Facet &f)
{
    double u[3], v[3];
    for (int a = 0; a < 3; ++a) {
        u[a] = double(f.v[1][a]) - f.v[0][a];
        v[a] = double(f.v[2][a]) - f.v[0][a];
    }
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double stored = std::sqrt(double(f.normal[0]) * f.normal[0] + double(f.normal[1]) * f.normal[1] +
                                    double(f.normal[2]) * f.normal[2]);
    if (len < 1e-12 || stored < 1e-12)
        return 0;
    const double dot = (n[0] * f.normal[0] + n[1] * f.normal[1] + n[2] * f.normal[2]) / len / stored;
    return std::acos(std::max(-1.0, std::min(1.0, dot))) * 180.0 / kPi;
}

// Every brick kind, plain and recessed, on an even and an uneven scale: every stored normal
// agrees with its facet's winding, so the mesh checker neither turns nor corrects one.
TEST(StlExport, BrickNormalsAgreeWithTheirWindingForEveryKind)
{
    const struct {
        const char *kind;
        int blockRes;
        double width, height, stud, studHeight, hole;
    } kinds[] = {
        {"Original", 160, 8.0, 9.6, 4.8, 1.7, 4.8},
        {"Mixed", 160, 8.0, 3.2, 4.8, 1.7, 4.8},
        {"Nano", 80, 4.0, 3.0, 2.5, 2.0, 2.5},
    };
    const double scales[][3] = {{1, 1, 1}, {2, 0.5, 1.5}};
    Exporter ex;
    for (const auto &k : kinds) {
        const int r = k.blockRes;
        // A stack, a neighbour and one alone: studs on tops, walls shared and open.
        const std::vector<STCUBE> bricks = {MakeCube(0, 0, r / 2), MakeCube(0, 0, r + r / 2),
                                            MakeCube(r, 0, r / 2), MakeCube(4 * r, 2 * r, r / 2)};
        for (bool recess : {false, true})
            for (const auto &scale : scales) {
                SCOPED_TRACE(std::string(k.kind) + (recess ? ", recessed" : "") + ", scale x " +
                             std::to_string(scale[0]));
                stlexport::Options o = Grid(r, recess ? k.hole : 0.0);
                o.heightRatio = k.height / k.width;
                std::copy(scale, scale + 3, o.scale);
                stlexport::BrickFigures fig;
                fig.bumpDiameter = k.stud;
                fig.bumpHeight = k.studHeight;
                const QString path =
                    ex.Write(bricks, o, true, exportgrid::DefaultBudgetBytes(), "kind.stl", fig);
                const StlFile f = ReadStl(path);
                ASSERT_TRUE(f.ok);
                double worst = 0;
                for (const stl::Facet &facet : f.facets)
                    worst = std::max(worst, NormalError(facet));
                EXPECT_LT(worst, 0.01) << "degrees between a stored normal and its winding";
                const MeshCheck m = CheckMesh(path);
                ASSERT_TRUE(m.ran) << "mesh checker did not run";
                EXPECT_EQ(m.normalsFixed, 0) << m.output;
                EXPECT_EQ(m.reversed, 0) << m.output;
                EXPECT_EQ(m.backwards, 0) << m.output;
            }
    }
}

TEST(StlExport, BrickStudHeightAndRecessRoof)
{
    Exporter ex;
    const StlFile plain =
        ReadStl(ex.Write({MakeCube(0, 0, 0)}, Brick8(), true, exportgrid::DefaultBudgetBytes(), "b.stl"));
    ASSERT_TRUE(plain.ok);
    EXPECT_NEAR(plain.Max(2), 4.8 + 1.7, 1e-5); // the stud stands 1.7 mm on a 9.6 mm brick
    EXPECT_NEAR(plain.Max(0), 4.0, 1e-6);
    // Every stud vertex lies on the 2.4 mm circle or at its centre.
    for (const stl::Facet &f : plain.facets)
        for (const auto &v : f.v)
            if (v[2] > 4.8f + 1e-4f) {
                const double d = std::hypot(v[0], v[1]);
                EXPECT_TRUE(std::fabs(d - 2.4) < 1e-5 || d < 1e-6) << d;
            }
    const StlFile holed =
        ReadStl(ex.Write({MakeCube(0, 0, 0)}, Brick8(4.8), true, exportgrid::DefaultBudgetBytes(), "h.stl"));
    ASSERT_TRUE(holed.ok);
    // The recess ceiling is the first recess facet; its roof is 0.4 x 1.7 = 0.68 mm thick.
    const stl::Facet &ceiling = holed.facets[0];
    EXPECT_NEAR(4.8 - ceiling.v[0][2], 0.68, 1e-5);
    EXPECT_FLOAT_EQ(ceiling.normal[2], -1.0f);
    // A stud of 6 mm at scale 2 on x: built at 3 mm so that it comes out 6 mm wide.
    stlexport::Options wide = Brick8();
    wide.scale[0] = 2.0;
    stlexport::BrickFigures fig;
    fig.bumpDiameter = 6.0;
    const StlFile scaled =
        ReadStl(ex.Write({MakeCube(0, 0, 0)}, wide, true, exportgrid::DefaultBudgetBytes(), "s.stl", fig));
    float studX = 0;
    for (const stl::Facet &f : scaled.facets)
        for (const auto &v : f.v)
            if (v[2] > 4.9f)
                studX = std::max(studX, v[0]);
    EXPECT_NEAR(studX, 3.0, 1e-5);
}

} // namespace
