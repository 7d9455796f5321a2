// Population of the export box from cached chunks, the surface scan, and the driver's names,
// flags, cache clearing and out-of-memory paths.

#include "Minecraft/ExportPopulate.h"
#include "ExportFixture.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ExportDriver.h"
#include "Minecraft/ExportStages.h"
#include "Minecraft/WorldInfo.h"
#include "TestWorld.h"
#include "model/ModelGlobals.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

// A cache of hand-made chunks: a world without files, so a missing chunk stays missing.
struct ChunkWorld {
    WorldInfo world;
    ChunkCache cache{64};
    QTemporaryDir dir;

    ChunkWorld()
    {
        world.kind = 1;
        world.worldFolder = dir.path();
    }
    ChunkData *Chunk(int cx, int cz, int mapVersion)
    {
        if (ChunkData *c = cache.Find(cx, cz))
            return c;
        ChunkData *c = cache.TakeRecord();
        std::memset(c->blocks, 0, CHUNK_BLOCKS);
        std::memset(c->data, 0, CHUNK_BLOCKS);
        c->status = 1;
        c->held = SectionMasks(); // blocks are set by hand anywhere
        c->mapVersion = mapVersion;
        c->tileEntities.reset();
        c->tileEntityCount = 0;
        EXPECT_TRUE(cache.Insert(cx, cz, c));
        return c;
    }
    // Sets the block at world (x, y, z) to the bytes the chunk arrays hold.
    void Set(int x, int y, int z, uint8_t block, uint8_t data = 0, int mapVersion = 12)
    {
        ChunkData *c = Chunk(x >> 4, z >> 4, mapVersion);
        const int i = (x & 15) + (z & 15) * 16 + y * 256;
        c->blocks[i] = block;
        c->data[i] = data;
    }
};

// An export job over the cells of a guarded buffer with the program's settings.
struct PopulateJob {
    ExportOptions options;
    ExportSettings settings;
    ExportMemory memory;
    ExportJob job;
    GuardedBuffer cells{1 << 20};

    explicit PopulateJob(int mapVersion = 12)
    {
        SetMapPremultipliedColors(0);
        ResetExportSettings(&settings, &options);
        job.settings = &settings;
        job.memory = &memory;
        job.span = cells.Span();
        job.mapVersion = mapVersion;
    }
    int32_t Populate(ChunkWorld &w, BoxRegion &region)
    {
        SetupExportBox(job.box, region);
        return PopulateExportBox(job, w.world, w.cache, region);
    }
    BoxCell &World(int x, int y, int z)
    {
        return job.box.At(x + job.box.offsetX, y + job.box.offsetY, z + job.box.offsetZ);
    }
};

} // namespace

TEST(ExportPopulate, TrimmingAndTheLayersReadAroundIt)
{
    {
        ChunkWorld w; // blocks only at y 64..70 of a 0..255 selection
        for (int y = 64; y <= 70; ++y)
            w.Set(3, y, 3, 1);
        PopulateJob p;
        BoxRegion r{0, 0, 0, 15, 255, 15};
        ASSERT_EQ(p.Populate(w, r), 0);
        EXPECT_EQ(p.job.box.sizeY, 9);
        EXPECT_EQ(r.minY, 64);
        EXPECT_EQ(r.maxY, 70);
        EXPECT_EQ(p.job.box.sizeX, 3);
        EXPECT_EQ(p.job.box.solidMin[1], 1);
    }
    {
        ChunkWorld w; // the lowest blocks sit on the selection's floor at y 10
        for (int y = 8; y <= 12; ++y)
            w.Set(-3, y, -20, 1);
        PopulateJob p;
        BoxRegion r{-5, 10, -25, 0, 30, -15};
        ASSERT_EQ(p.Populate(w, r), 0);
        EXPECT_EQ(r.minY, 10);
        EXPECT_EQ(p.World(-3, 9, -20).type, 0); // read, then cleared in 3-D print mode
        EXPECT_EQ(p.World(-3, 9, -20).origType, 1);
        EXPECT_EQ(p.World(-3, 10, -20).type, 1);
    }
    {
        ChunkWorld w; // a selection reaching y 0 reads nothing below it
        w.Set(0, 0, 0, 7);
        w.Set(0, 255, 0, 1);
        PopulateJob p;
        BoxRegion r{0, 0, 0, 0, 255, 0};
        ASSERT_EQ(p.Populate(w, r), 0);
        EXPECT_EQ(p.job.box.sizeY, 258);
        EXPECT_EQ(p.World(0, 0, 0).type, 7);
        EXPECT_EQ(p.World(0, 255, 0).type, 1);
    }
    {
        ChunkWorld w; // nothing exported in the selection: only a standing sign and air
        w.Set(1, 5, 1, 63);
        PopulateJob p;
        BoxRegion r{0, 0, 0, 4, 10, 4};
        EXPECT_EQ(p.Populate(w, r), EXPORT_NOTHING);
    }
}

TEST(ExportPopulate, ExtendedIdsAndOlderFixUps)
{
    {
        ChunkWorld w;
        w.Set(0, 1, 0, 72, 0x80, 14);
        w.Set(1, 1, 0, 144, 0x80, 14);
        w.Set(2, 1, 0, 100, 0x80, 14); // 356: past the table, kept raw for the filter
        PopulateJob p(14);
        BoxRegion r{0, 1, 0, 2, 1, 0};
        ASSERT_EQ(p.Populate(w, r), 0);
        EXPECT_EQ(p.World(0, 1, 0).type, 328);
        EXPECT_EQ(p.World(0, 1, 0).data, 0);
        EXPECT_EQ(p.World(1, 1, 0).type, 144);
        EXPECT_EQ(p.World(1, 1, 0).data, 0x80);
        EXPECT_EQ(p.World(2, 1, 0).type, 356);
        EXPECT_EQ(FilterBlocks(p.job) & 0xFF00, 0);
        EXPECT_EQ(p.World(2, 1, 0).type, 7);
        EXPECT_EQ(p.job.highIdsMet, 1);
    }
    {
        ChunkWorld w; // older world: sunflower on lilac, a flower pot and a head with records
        w.Set(0, 1, 0, 2);
        w.Set(0, 2, 0, 175, 1);
        w.Set(0, 3, 0, 175, 8);
        w.Set(1, 2, 0, 140, 0);
        w.Set(2, 2, 0, 144, 1);
        w.Set(3, 2, 0, 144, 3);
        w.Set(4, 2, 0, 140, 5); // a pot with its own data is left alone
        w.Set(4, 1, 0, 1);      // (pots are not exported: this keeps x 4 in the box)
        ChunkData *c = w.Chunk(0, 0, 12);
        const uint8_t records[5][4] = {{144, 2, 2, 0x35}, // head at x 2, y 2: index 2 + 2 x 256
                                       {140, 1, 2, 0x21}, // pot at x 1, y 2
                                       {140, 1, 2, 0x99}, // a later record: not used
                                       {144, 3, 2, 0x4F},
                                       {140, 4, 2, 0x77}};
        c->tileEntities.reset(new uint8_t[sizeof records]);
        std::memcpy(c->tileEntities.get(), records, sizeof records);
        c->tileEntityCount = 5;
        PopulateJob p(12);
        BoxRegion r{0, 1, 0, 4, 3, 0};
        ASSERT_EQ(p.Populate(w, r), 0);
        EXPECT_EQ(p.World(0, 3, 0).data, 9);
        EXPECT_EQ(p.World(1, 2, 0).data, 0x21);
        EXPECT_EQ(p.World(2, 2, 0).data, 0x35 | 0x80);
        EXPECT_EQ(p.World(3, 2, 0).data, 3 | (0x4F & 0x70));
        EXPECT_EQ(p.World(4, 2, 0).data, 5);
    }
}

TEST(ExportPopulate, LowestSurfaceInArea)
{
    SetMapPremultipliedColors(0);
    ChunkWorld w;
    w.Set(0, 50, 0, 1);
    w.Set(1, 40, 0, 20); // glass: not opaque
    w.Set(-1, 30, 0, 1); // only inside the widened area
    w.Set(2, 90, 0, 1);  // above the top layer
    struct Case {
        int x1, x2;
        bool widen, opaque;
        int top, want;
    } cases[] = {{0, 1, false, true, 80, 50}, {0, 1, false, false, 80, 40}, {0, 1, true, true, 80, 30},
                 {2, 2, false, true, 80, 0},  {2, 2, false, true, 95, 90},  {5, 9, false, false, 255, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(LowestSurfaceInArea(w.world, w.cache, 12, c.x1, 0, c.x2, 0, c.widen, c.opaque, c.top),
                  c.want)
            << c.x1 << " " << c.widen << c.opaque << c.top;
}

TEST(ExportDriver, OutputNamesFlagsAndSliceTables)
{
    struct Case {
        const char *path, *folder, *base;
    } cases[] = {{"/tmp/out/kivotemp.stl", "/tmp/out/", "kivotemp"},
                 {"KIVOTEMP.STL", "", "KIVOTEMP"},
                 {"C:\\saves\\model.stl", "", "C:\\saves\\model"},
                 {"a/b.stl.stl", "a/", "b.stl"},
                 {"dir/name", "dir/", "name"},
                 {"dir/", "dir/", ""}};
    for (const Case &c : cases) {
        QString folder, base;
        SplitOutputPath(QString::fromLatin1(c.path), &folder, &base);
        EXPECT_EQ(folder, QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(base, QString::fromLatin1(c.base)) << c.path;
    }
    ExportOptions options;
    ExportSettings settings;
    ResetExportSettings(&settings, &options);
    EXPECT_EQ(settings.flags, 0x50D8C);
    EXPECT_EQ(settings.blockMask, 0x1FF);
    EXPECT_EQ(options.printMaterial, 13);

    // The export's cells overwrite the scratch's top end: the preview's tables are dropped.
    C_GROUP group;
    int table[4] = {};
    group.m_sliceCount = group.m_sliceStart = group.m_sliceCubes = table;
    group.m_nofSlices = 4;
    gc_groupList.append(&group);
    const CellSpan span = ArenaExportSpan();
    gc_groupList.removeAll(&group);
    EXPECT_EQ(group.m_sliceCount, nullptr);
    EXPECT_EQ(group.m_sliceCubes, nullptr);
    EXPECT_EQ(group.m_nofSlices, 0);
    EXPECT_EQ(span.bytes, g_cubeArena ? g_cubeArena + g_arenaSize / 4 * 3 : nullptr);
}

namespace {

// A small world: two stone parts touching along an edge around a sealed air cell, on dirt.
struct DriverWorld {
    testworld::TestWorld world;
    DriverWorld()
    {
        testworld::ChunkBuilder b;
        testworld::BlockSpec stone, dirt;
        stone.id = 1, stone.name = "minecraft:stone";
        dirt.id = 3, dirt.name = "minecraft:dirt";
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z)
                for (int y = 60; y < 63; ++y)
                    if (!(x == 2 && y == 61 && z == 2))
                        b.Set(x, y, z, stone);
        b.Set(7, 64, 7, dirt);
        b.Set(8, 65, 7, dirt); // an edge contact between two single blocks
        testworld::LevelSpec level;
        EXPECT_TRUE(world.WriteLevelDat(level));
        testworld::RegionRecord r;
        r.nbt = b.OlderNbt();
        world.Add(r);
        EXPECT_TRUE(world.Write());
    }
};

int32_t RunDriver(const QString &worldFolder, ChunkCache &cache, ExportMemory &memory, int64_t spanBytes,
                  const QString &out, QStringList *files)
{
    ProgramExport call(worldFolder, cache, {0, 50, 0, 9, 70, 9}, 0, spanBytes, out, &memory);
    return call.Run(files);
}

} // namespace

TEST(ExportDriver, EveryFailedAllocationGivesOutOfMemoryAndFreesAll)
{
    DriverWorld w;
    QTemporaryDir out;
    int fail = 0;
    for (;; ++fail) {
        ChunkCache cache(16);
        ExportMemory memory;
        memory.FailFrom(fail);
        QStringList files;
        const int32_t r = RunDriver(w.world.Folder(), cache, memory, 1 << 20, out.path() + "/m.stl", &files);
        EXPECT_EQ(memory.LiveCount(), 0) << fail;
        if (r < EXPORT_FAILED) {
            EXPECT_EQ(files.size(), 2);
            break;
        }
        EXPECT_EQ(r, EXPORT_OUT_OF_MEMORY) << fail;
        EXPECT_TRUE(files.isEmpty());
        EXPECT_FALSE(QFile::exists(out.path() + "/m.stl"));
    }
    EXPECT_GE(fail, 8); // mesh buffers, part table, stacks, tallies, candidates, grown buffers
}

TEST(ExportDriver, CellsThatDoNotFitAndTheCacheClearedAtTheStart)
{
    DriverWorld w;
    QTemporaryDir out;
    ExportMemory memory;
    ChunkCache cache(16);
    QStringList files;
    // The trimmed box is 10 x 8 x 10 cells with its margin: 12 bytes each do not fit 9 KB.
    EXPECT_EQ(RunDriver(w.world.Folder(), cache, memory, 9000, out.path() + "/m.stl", &files),
              EXPORT_OUT_OF_MEMORY);
    EXPECT_TRUE(files.isEmpty());
    // A stale chunk in the cache is not used: the export reads the world again.
    ChunkData *stale = cache.TakeRecord();
    std::memset(stale->blocks, 1, CHUNK_BLOCKS);
    std::memset(stale->data, 0, CHUNK_BLOCKS);
    stale->held = SectionMasks();
    stale->status = 1;
    ASSERT_TRUE(cache.Insert(0, 0, stale));
    EXPECT_EQ(RunDriver(w.world.Folder(), cache, memory, 1 << 20, out.path() + "/m.stl", &files), 0);
    EXPECT_NE(cache.Find(0, 0)->blocks[0], 1);
}
