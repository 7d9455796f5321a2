// DXF slices: the tracer over raster fixtures, the files of a whole export read back by a small
// parser (signed outline areas against the blocks' area), layers, names and refusals.
#include "io/DxfSliceExport.h"
#include "CubeRunFixture.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

using fixture::Block;

namespace {

// A raster from rows of text, the first string the top row: '#' a block, '.' empty.
io::DxfRaster Raster(std::vector<const char *> rows)
{
    io::DxfRaster r;
    r.height = int(rows.size());
    r.width = int(std::strlen(rows[0]));
    r.cells.assign(size_t(r.width * r.height), 0);
    for (int row = 0; row < r.height; ++row)
        for (int col = 0; col < r.width; ++col)
            if (rows[size_t(r.height - 1 - row)][col] == '#')
                r.cells[size_t(col + row * r.width)] = 0x80;
    io::MarkRasterEdges(r);
    return r;
}

double SignedArea(const std::vector<std::pair<double, double>> &p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto &u = p[i];
        const auto &v = p[(i + 1) % p.size()];
        a += u.first * v.second - v.first * u.second;
    }
    return a / 2;
}

std::vector<std::vector<std::pair<double, double>>> Outlines(const io::DxfOutlines &o)
{
    std::vector<std::vector<std::pair<double, double>>> out;
    for (const auto &run : o.runs) {
        std::vector<std::pair<double, double>> p;
        for (int k = 0; k < run.second; k += 2)
            p.push_back({o.points[size_t(run.first + k)], o.points[size_t(run.first + k + 1)]});
        out.push_back(p);
    }
    return out;
}

// A small DXF reader: the polylines of one file (group code / value pairs), checking the
// frame on the way.
std::vector<std::vector<std::pair<double, double>>> ParseDxf(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    std::vector<std::vector<std::pair<double, double>>> polys;
    EXPECT_EQ(lines.last(), "EOF");
    bool inVertex = false;
    double x = 0;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QByteArray value = lines[i + 1].trimmed();
        if (code == 0) {
            inVertex = value == "VERTEX";
            if (value == "POLYLINE")
                polys.emplace_back();
        } else if (inVertex && code == 10) {
            x = value.toDouble();
        } else if (inVertex && code == 20) {
            const double y = value.toDouble();
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << value.toStdString();
            polys.back().push_back({x, y});
        }
    }
    return polys;
}

const QDateTime kNow(QDate(2026, 3, 4), QTime(5, 6, 7));

io::ExportResult Export(const QString &folder, const std::vector<Block> &blocks, int grid, double w, double d)
{
    const std::vector<STCUBE> cubes = fixture::Cubes(blocks, grid);
    return io::ExportDXF(folder, w, d, {fixture::Run(cubes)}, grid, kNow);
}

} // namespace

TEST(DxfTracer, OutlinesOfRasterFixtures)
{
    // One block at centre (10, 10), grid 20: its corners counter-clockwise from lower left.
    io::DxfRaster one = Raster({"#"});
    io::DxfOutlines o = io::TraceOutlines(one, 10, 10, 20);
    ASSERT_EQ(o.runs.size(), 1u);
    EXPECT_EQ(o.points, (std::vector<float>{0, 0, 20, 0, 20, 20, 0, 20}));

    const struct {
        std::vector<const char *> rows;
        std::vector<int> pointsPerOutline;
        std::vector<int> areaSigns; // +1 counter-clockwise (outer), -1 clockwise (hole)
    } cases[] = {
        {{"###"}, {8}, {1}},                       // collinear edges are not merged
        {{"###", "#.#", "###"}, {12, 4}, {1, -1}}, // a ring: outer and hole
        {{".#", "#."}, {4, 4}, {1, 1}},            // touching at a corner only
        {{"#.", ".#"}, {4, 4}, {1, 1}},
        {{"##", "#."}, {8}, {1}},                                                 // an L
        {{"#####", "#...#", "#.#.#", "#...#", "#####"}, {20, 4, 12}, {1, 1, -1}}, // an island in a hole
    };
    for (const auto &c : cases) {
        io::DxfRaster r = Raster(c.rows);
        int blocks = 0;
        for (uint32_t v : r.cells)
            blocks += v ? 1 : 0;
        const auto outlines = Outlines(io::TraceOutlines(r, 0, 0, 2));
        ASSERT_EQ(outlines.size(), c.pointsPerOutline.size()) << c.rows[0];
        double area = 0;
        std::vector<int> counts, signs;
        for (const auto &p : outlines) {
            counts.push_back(int(p.size()));
            const double a = SignedArea(p);
            signs.push_back(a > 0 ? 1 : -1);
            area += a;
        }
        std::sort(counts.begin(), counts.end(), std::greater<int>());
        std::vector<int> want = c.pointsPerOutline;
        std::sort(want.begin(), want.end(), std::greater<int>());
        EXPECT_EQ(counts, want) << c.rows[0];
        std::sort(signs.begin(), signs.end());
        std::vector<int> wantSigns = c.areaSigns;
        std::sort(wantSigns.begin(), wantSigns.end());
        EXPECT_EQ(signs, wantSigns) << c.rows[0];
        EXPECT_DOUBLE_EQ(area, blocks * 4.0) << c.rows[0];
        for (uint32_t v : r.cells)
            EXPECT_TRUE(v == 0 || v == 0x80) << "every edge traced";
    }
    io::DxfRaster empty = Raster({"..", ".."});
    EXPECT_TRUE(io::TraceOutlines(empty, 0, 0, 20).runs.empty());
}

TEST(DxfSliceExport, LayersAreFilesAndOutlineAreasMatchTheBlocksAtTheChosenScale)
{
    const QString dir = TestEnv::MakeDir("slices");
    // Five layers, the fourth empty; a ring in layer 1.
    std::vector<Block> blocks = {{0, 0, 0}, {1, 0, 0}, {3, 2, 0}, {0, 0, 4}, {2, 2, 2}};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x != 1 || y != 1)
                blocks.push_back({x, y, 1});
    // Natural size 4 x 3 blocks = 4 x 3 mm at grid 20; export it at 8 x 9 mm.
    const io::DxfSize natural = io::DxfNaturalSize({fixture::Run(fixture::Cubes(blocks, 20))}, 20);
    EXPECT_DOUBLE_EQ(natural.width, 4);
    EXPECT_DOUBLE_EQ(natural.depth, 3);
    ASSERT_TRUE(Export(dir, blocks, 20, 8, 9).ok);
    const QString dated = dir + "/260304_050607";
    EXPECT_EQ(QDir(dated).entryList(QDir::Files, QDir::Name),
              (QStringList{"001.dxf", "002.dxf", "003.dxf", "004.dxf", "005.dxf"}));
    const double cell = 1.0 * 2 * 3; // one block: 1 mm x 2 by 1 mm x 3
    const int perLayer[5] = {3, 8, 1, 0, 1};
    for (int layer = 0; layer < 5; ++layer) {
        const auto polys =
            ParseDxf(TestEnv::ReadFile(dated + QString("/%1.dxf").arg(layer + 1, 3, 10, QChar('0'))));
        double area = 0;
        for (const auto &p : polys)
            area += SignedArea(p);
        EXPECT_NEAR(area, perLayer[layer] * cell, 1e-4) << "layer " << layer + 1;
        if (layer == 3) {
            EXPECT_TRUE(polys.empty());
        }
        if (layer == 1) {
            EXPECT_EQ(polys.size(), 2u);
        }
    }
    // Coordinates stay in the workspace frame: the block at cell (3, 2) ends at 4 x 2, 3 x 3 mm.
    const auto first = ParseDxf(TestEnv::ReadFile(dated + "/001.dxf"));
    double maxX = 0, maxY = 0;
    for (const auto &p : first)
        for (const auto &v : p) {
            maxX = std::max(maxX, v.first);
            maxY = std::max(maxY, v.second);
        }
    EXPECT_DOUBLE_EQ(maxX, 8);
    EXPECT_DOUBLE_EQ(maxY, 9);
}

TEST(DxfSliceExport, SmallGridsUseTheTrueNaturalSize)
{
    // Grid 2: three blocks are 0.3 mm, not 0; grid 10: three blocks are 1.5 mm, not 1.
    for (int grid : {2, 10, 8}) {
        const QString dir = TestEnv::MakeDir("grid");
        const std::vector<Block> row = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        const io::DxfSize natural = io::DxfNaturalSize({fixture::Run(fixture::Cubes(row, grid))}, grid);
        EXPECT_DOUBLE_EQ(natural.width, 3 * grid / 20.0);
        EXPECT_DOUBLE_EQ(natural.depth, grid / 20.0);
        ASSERT_TRUE(Export(dir, row, grid, 30, 10).ok);
        const auto polys = ParseDxf(TestEnv::ReadFile(dir + "/260304_050607/001.dxf"));
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_NEAR(SignedArea(polys[0]), 300, 1e-3) << grid;
    }
    // One group from x -10 to 30 (block centres) at grid 20 is (20 + 40) / 20 = 3 mm wide.
    const io::DxfSize three =
        io::DxfNaturalSize({fixture::Run(fixture::Cubes({{-1, 0, 0}, {1, 0, 0}}, 20))}, 20);
    EXPECT_DOUBLE_EQ(three.width, 3);
}

TEST(DxfSliceExport, RefusalsAnswerMessages)
{
    const QString dir = TestEnv::MakeDir("refused");
    // A slice raster above a million cells: "Workspace size error!", nothing written.
    const io::ExportResult wide = Export(dir, {{0, 0, 0}, {1100, 1100, 0}}, 20, 10, 10);
    EXPECT_FALSE(wide.ok);
    EXPECT_TRUE(wide.message.startsWith("Workspace size error!|"));
    EXPECT_EQ(wide.message.split('|').size(), 4);
    EXPECT_TRUE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // No folder chosen, or nothing selected.
    EXPECT_FALSE(Export(QString(), {{0, 0, 0}}, 20, 1, 1).ok);
    EXPECT_FALSE(io::ExportDXF(dir, 1, 1, {}, 20, kNow).ok);
    // A dated folder that cannot be made (a file holds its name).
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/260304_050607", "file"));
    const io::ExportResult held = Export(dir, {{0, 0, 0}}, 20, 1, 1);
    EXPECT_FALSE(held.ok);
    EXPECT_TRUE(held.message.contains("260304_050607"));
    EXPECT_EQ(io::DxfFolderName(QDateTime(QDate(2031, 12, 25), QTime(23, 59, 1))), "311225_235901");
}
