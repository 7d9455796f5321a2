// Whole exports from worlds the test world writer makes: one scene written in both chunk forms
// gives the same facets, every STL reads back closed through admesh and Assimp, and the STL
// import gives back the blocks of the world.

#include "ExportFixture.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ExportDriver.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldStlWriter.h"
#include "TestWorld.h"
#include "io/StlFormat.h"
#include "io/StlImport.h"
#include "model/Records.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <climits>
#include <cmath>
#include <map>
#include <set>

using testworld::AddHouse;
using testworld::Block;
using testworld::BlockSpec;
using testworld::WorldScene;

namespace {

const char *const kWoolNames[16] = {"white", "orange", "magenta",    "light_blue", "yellow", "lime",
                                    "pink",  "gray",   "light_gray", "cyan",       "purple", "blue",
                                    "brown", "green",  "red",        "black"};

const BlockSpec kStone = Block(1, 0, "stone");
const BlockSpec kWater = Block(9, 0, "water", {{"level", "0"}});

struct ExportRun {
    int32_t result = 0;
    QByteArray stl;
    QString stlPath;
    QStringList files;
};

// Exports the box of the world folder through the driver, with a cache of cap chunks.
ExportRun Export(const QString &worldFolder, bool newer, const BoxRegion &box, const QString &outDir,
                 int cap = 64)
{
    ChunkCache cache(cap);
    ExportMemory memory;
    ProgramExport call(worldFolder, cache, box, newer ? 1976 : 0, 8 << 20,
                       outDir + QStringLiteral("/kivotemp.stl"), &memory);
    ExportRun run;
    run.result = call.Run(&run.files);
    EXPECT_EQ(memory.LiveCount(), 0);
    run.stlPath = call.request.outputPath;
    QFile f(run.stlPath);
    if (f.open(QIODevice::ReadOnly))
        run.stl = f.readAll();
    return run;
}

// What admesh says about an STL file.
struct MeshReport {
    int parts = -1, facets = -1, disconnected = -1, edgesFixed = -1, backwards = -1, normalsFixed = -1;
    int reversed = -1, added = -1, removed = -1;
    double volume = -1, min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
};

MeshReport AdmeshReport(const QString &path)
{
    MeshReport r;
    const QString admesh = QStandardPaths::findExecutable(QStringLiteral("admesh"));
    EXPECT_FALSE(admesh.isEmpty()) << "admesh is not installed (scripts/deps.sh)";
    if (admesh.isEmpty())
        return r;
    QProcess p;
    p.start(admesh, {path});
    p.waitForFinished(60000);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    auto number = [&](const QString &label) {
        const QRegularExpression re(QRegularExpression::escape(label) +
                                    QStringLiteral("\\s*:\\s*(-?[0-9.]+)"));
        const QRegularExpressionMatch m = re.match(out);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    r.parts = int(number(QStringLiteral("Number of parts")));
    r.facets = int(number(QStringLiteral("Number of facets")));
    r.disconnected = int(number(QStringLiteral("Total disconnected facets")));
    r.edgesFixed = int(number(QStringLiteral("Edges fixed")));
    r.backwards = int(number(QStringLiteral("Backwards edges")));
    r.normalsFixed = int(number(QStringLiteral("Normals fixed")));
    r.reversed = int(number(QStringLiteral("Facets reversed")));
    r.added = int(number(QStringLiteral("Facets added")));
    r.removed = int(number(QStringLiteral("Facets removed")));
    r.volume = number(QStringLiteral("Volume"));
    const char axes[3] = {'X', 'Y', 'Z'};
    for (int a = 0; a < 3; ++a) {
        const QRegularExpression re(
            QStringLiteral("Min %1 =\\s*(-?[0-9.]+), Max %1 =\\s*(-?[0-9.]+)").arg(axes[a]));
        const QRegularExpressionMatch m = re.match(out);
        if (m.hasMatch())
            r.min[a] = m.captured(1).toDouble(), r.max[a] = m.captured(2).toDouble();
    }
    return r;
}

// The export must read back as a closed solid with nothing to fix: parts, volume of the
// blocks at 3.375 mm^3 each, Z-up bounds of the model size at 1.5 mm per block.
void CheckSolid(const ExportRun &run, int parts, int blocks, const double size[3])
{
    const MeshReport r = AdmeshReport(run.stlPath);
    const int facets = int((run.stl.size() - stl::kHeadSize) / stl::kFacetSize);
    EXPECT_EQ(r.facets, facets);
    EXPECT_EQ(r.parts, parts);
    EXPECT_EQ(r.disconnected, 0);
    EXPECT_EQ(r.edgesFixed, 0);
    EXPECT_EQ(r.backwards, 0);
    EXPECT_EQ(r.normalsFixed, 0);
    EXPECT_EQ(r.reversed, 0);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.removed, 0);
    EXPECT_NEAR(r.volume, blocks * 3.375, 1e-3 * blocks);
    // Z up: the model's X, Z (depth) and Y (height) become STL X, Y and Z.
    const double want[3] = {size[0] * 1.5, size[2] * 1.5, size[1] * 1.5};
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(r.max[a] - r.min[a], want[a], 1e-3) << a;

    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(run.stlPath.toStdString(), 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    unsigned faces = 0;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh *mesh = scene->mMeshes[m];
        faces += mesh->mNumFaces;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v)
            for (int a = 0; a < 3; ++a)
                lo[a] = std::min(lo[a], mesh->mVertices[v][a]),
                hi[a] = std::max(hi[a], mesh->mVertices[v][a]);
    }
    EXPECT_EQ(int(faces), facets);
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(hi[a] - lo[a], want[a], 1e-3) << a;
}

struct SceneCase {
    const char *name;
    BoxRegion box;
    int parts, blocks;
    double size[3];
};

void BuildScenes(WorldScene &s)
{
    AddHouse(s);
    // A pool across the chunk border at x 15 | 16: stone basin, water inside.
    s.Fill(13, 60, 20, 18, 62, 24, kStone);
    s.Fill(14, 61, 21, 17, 62, 23, kWater);
    // Sixteen wool colours in a row on a stone beam.
    for (int c = 0; c < 16; ++c)
        s.Set(c, 71, 40, Block(35, uint8_t(c), (QByteArray(kWoolNames[c]) + "_wool").constData()));
    s.Fill(0, 70, 40, 15, 70, 40, kStone);
    // A wall across chunks -1 and 0.
    s.Fill(-3, 64, 60, 2, 66, 60, kStone);
}

const SceneCase kScenes[] = {
    {"house with a door", {-1, 60, -1, 5, 80, 5}, 1, 5 * 5 * 5, {5, 5, 5}},
    {"pool across a chunk border", {12, 55, 19, 19, 70, 25}, 1, 6 * 3 * 5, {6, 3, 5}},
    {"wool row", {0, 69, 40, 15, 72, 40}, 1, 32, {16, 2, 1}},
    {"wall across chunks -1 and 0", {-5, 63, 58, 3, 70, 62}, 1, 18, {6, 3, 1}},
};

} // namespace

TEST(WorldExport, BothChunkFormsGiveTheSameClosedFacets)
{
    WorldScene scene;
    BuildScenes(scene);
    testworld::TestWorld older, newer;
    ASSERT_TRUE(scene.Write(older, false));
    ASSERT_TRUE(scene.Write(newer, true));
    for (const SceneCase &c : kScenes) {
        SCOPED_TRACE(c.name);
        QTemporaryDir outA, outB, outC;
        const ExportRun a = Export(older.Folder(), false, c.box, outA.path());
        const ExportRun b = Export(newer.Folder(), true, c.box, outB.path());
        // A cache that holds one chunk evicts while the box is filled.
        const ExportRun small = Export(newer.Folder(), true, c.box, outC.path(), 1);
        ASSERT_EQ(a.result, 0);
        ASSERT_EQ(b.result, 0);
        ASSERT_EQ(small.result, 0);
        ASSERT_GT(a.stl.size(), 84);
        EXPECT_EQ(a.stl.mid(80), b.stl.mid(80));
        EXPECT_EQ(b.stl.mid(80), small.stl.mid(80));
        EXPECT_EQ(a.files.size(), 2);
        CheckSolid(a, c.parts, c.blocks, c.size);
    }
}

TEST(WorldExport, AllAirGivesNothingAndNoFile)
{
    WorldScene scene;
    BuildScenes(scene);
    testworld::TestWorld world;
    ASSERT_TRUE(scene.Write(world, true));
    QTemporaryDir out;
    const ExportRun r = Export(world.Folder(), true, {100, 0, 100, 110, 255, 110}, out.path());
    EXPECT_EQ(r.result, EXPORT_NOTHING);
    EXPECT_TRUE(r.files.isEmpty());
    EXPECT_FALSE(QFile::exists(out.path() + QStringLiteral("/kivotemp.stl")));
}

TEST(WorldExport, UnknownBlockAndHighIdsAreNotedAndShowTheirColour)
{
    struct Case {
        bool newer;
        BlockSpec block;
    } cases[] = {
        {false, Block(253, 0, "stone")},                          // block byte 253 of the older form
        {true, Block(98, 0, "stone_bricks", {{"level", "200"}})}, // id 354 in the newer form
    };
    for (const Case &c : cases) {
        WorldScene scene;
        scene.Fill(0, 64, 0, 1, 64, 0, kStone);
        scene.Set(2, 64, 0, c.block);
        testworld::TestWorld world;
        ASSERT_TRUE(scene.Write(world, c.newer));
        QTemporaryDir out;
        const ExportRun r = Export(world.Folder(), c.newer, {0, 60, 0, 4, 70, 0}, out.path());
        EXPECT_EQ(r.result, EXPORT_NOTE_HIGH_IDS) << c.newer;
        ASSERT_EQ(r.stl.size(), 84 + 14 * 2 * 50);
        // The +X side of the third block shows 565656 (unknown block and bedrock alike).
        bool found = false;
        for (int i = 0; i < 28; ++i) {
            const stl::Facet f =
                stl::GetFacet(reinterpret_cast<const unsigned char *>(r.stl.constData()) + 84 + 50 * i);
            if (f.normal[0] == 1.0f)
                found = f.attribute == uint16_t(0x8000 | (0x56 * 31 / 255) * (1 << 10 | 1 << 5 | 1));
        }
        EXPECT_TRUE(found) << c.newer;
        const double size[3] = {3, 1, 1};
        CheckSolid(r, 1, 3, size);
    }
}

TEST(WorldExport, ReadsBackThroughTheStlImportAsTheSameBlocks)
{
    // Terraces of five kinds of stone, every column open to the sky: nothing for the export to
    // fill or weld, so the import must give back exactly these blocks.
    const BlockSpec kinds[] = {kStone, Block(3, 0, "dirt"), Block(12, 0, "sand"), Block(14, 0, "gold_ore"),
                               Block(45, 0, "bricks")};
    const int ids[] = {1, 3, 12, 14, 45};
    WorldScene scene;
    std::map<std::array<int, 3>, int> placed; // world x, y, z -> block id
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 4; ++z)
            for (int y = 64; y < 65 + (x + 2 * z) % 4; ++y) {
                const int k = (7 * x + 3 * z + y) % 5;
                scene.Set(x, y, z, kinds[k]);
                placed[{x, y, z}] = ids[k];
            }
    testworld::TestWorld world;
    ASSERT_TRUE(scene.Write(world, true));
    QTemporaryDir out;
    const ExportRun run = Export(world.Folder(), true, {-2, 60, -2, 8, 72, 6}, out.path());
    ASSERT_EQ(run.result, 0);

    stlimport::ImportGrid grid;
    stlimport::ImportRecord record;
    ASSERT_EQ(stlimport::ReadStlBytes(reinterpret_cast<const unsigned char *>(run.stl.constData()),
                                      run.stl.size(), 20, stlimport::Limits(), grid, &record),
              stlimport::Status::Blocks);
    std::vector<STCUBE> cubes(size_t(record.filled));
    stlimport::WriteImportedBlocks(grid, record, 20, 0, cubes.data());

    // The world's (x, y, z) is the file's (x, -z, y), Z up; cells compared up to a shift,
    // colours as the attribute word's five bits a channel keep them.
    std::set<std::array<int, 6>> want, got;
    for (const auto &p : placed) {
        const uint16_t word = FacetColourWord(BlockTypeRow(p.second).color);
        want.insert({p.first[0], 3 - p.first[2], p.first[1] - 64, (word >> 10 & 31) << 3,
                     (word >> 5 & 31) << 3, (word & 31) << 3});
    }
    int min[3] = {INT_MAX, INT_MAX, INT_MAX};
    for (const STCUBE &c : cubes) {
        const int p[3] = {c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32};
        for (int a = 0; a < 3; ++a)
            min[a] = std::min(min[a], p[a]);
    }
    for (const STCUBE &c : cubes)
        got.insert({(c.m_xlatX32 - min[0]) / 20, (c.m_xlatY32 - min[1]) / 20, (c.m_xlatZ32 - min[2]) / 20,
                    c.m_r, c.m_g, c.m_b});
    EXPECT_EQ(got, want);
}
