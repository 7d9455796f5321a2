// The chunk cache: buckets, the insertion ring, the spare records it recycles, loading from a
// world written by the test world writer, and the effective type of extended ids.
#include "Minecraft/ChunkCache.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/WorldInfo.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using namespace testworld;

namespace {

// Points a WorldInfo at the test world's folders. Kind 1 lets Load read the world, while a copy
// with kind 0 makes Load return null.
WorldInfo OpenWorld(const TestWorld &world, int mapVersion = 14)
{
    WorldInfo info;
    info.kind = 1;
    info.worldFolder = world.Folder();
    info.chunkFolder = world.ChunkFolder();
    info.mapVersion = mapVersion;
    return info;
}

} // namespace

TEST(ChunkCache, ChunksSharingABucketAreFoundByTheirOwnCoordinates)
{
    ChunkCache cache(16);
    EXPECT_EQ(cache.Find(0, 0), nullptr);
    // The coordinates include negatives and pairs 64 apart, so Find must compare exact coordinates
    // rather than stop at the first record in a bucket.
    const int coords[][2] = {{0, 0}, {64, 64}, {-1, -1}, {63, -65}};
    ChunkData *records[4];
    for (int i = 0; i < 4; ++i) {
        records[i] = cache.TakeRecord();
        ASSERT_TRUE(cache.Insert(coords[i][0], coords[i][1], records[i]));
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cache.Find(coords[i][0], coords[i][1]), records[i]) << i;
    // (1, 0) was never inserted, so Find returns null even though its neighbour (0, 0) is cached.
    EXPECT_EQ(cache.Find(1, 0), nullptr);
    EXPECT_EQ(cache.Count(), 4);
    cache.Clear();
    EXPECT_EQ(cache.Find(0, 0), nullptr);
    EXPECT_EQ(cache.Count(), 0);
}

TEST(ChunkCache, TheInsertionAfterTheCapEvictsTheOldestIntoTheSpare)
{
    ChunkCache cache(3);
    ChunkData *first = cache.TakeRecord();
    ASSERT_TRUE(cache.Insert(0, 0, first));
    // Giving the first record a block-entity buffer and a count makes it visible later whether
    // eviction freed them.
    first->tileEntities.reset(new uint8_t[4]);
    first->tileEntityCount = 1;
    for (int i = 1; i < 3; ++i)
        ASSERT_TRUE(cache.Insert(i, 0, cache.TakeRecord()));
    EXPECT_EQ(cache.Find(0, 0), first);
    // Used or not, the oldest goes; its record is the next one handed out, its entities freed.
    ASSERT_TRUE(cache.Insert(3, 0, cache.TakeRecord()));
    EXPECT_EQ(cache.Find(0, 0), nullptr);
    EXPECT_NE(cache.Find(1, 0), nullptr);
    EXPECT_EQ(cache.Count(), 3);
    ChunkData *again = cache.TakeRecord();
    // The evicted record goes to the spare list and is the next one TakeRecord hands out.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->tileEntities, nullptr);
    EXPECT_EQ(again->tileEntityCount, 0);
    ASSERT_TRUE(cache.Insert(0, 0, again));
    // Re-inserting (0, 0) fills the cap again, and (1, 0), now the oldest insert, is the one
    // evicted.
    EXPECT_EQ(cache.Find(1, 0), nullptr);
    EXPECT_EQ(cache.Find(0, 0), again);
}

TEST(ChunkCache, LoadsChunksOfAWorldAndGivesMissingOnesBack)
{
    TestWorld world;
    ChunkBuilder c;
    c.Set(0, 0, 0, BlockSpec{7, 0, "minecraft:bedrock", {}});
    c.Set(5, 10, 6, BlockSpec{0, 0, "minecraft:prismarine_stairs", {{"facing", "west"}, {"half", "bottom"}}});
    c.Set(5, 11, 6, BlockSpec{144, 0, "minecraft:skeleton_skull", {{"rotation", "1"}}});
    ChunkOptions newer;
    newer.biomes = Biomes::Ints1024;
    RegionRecord a, b;
    a.cx = -1;
    a.cz = -1;
    // Chunk (-1, -1) is written in the newer form with 1,024 biome ints, and chunk (0, 0) in the
    // older form with one skull block entity.
    a.nbt = c.NewerNbt(newer);
    ChunkOptions older;
    older.tileEntities = {SkullTile(2, 3, 4, 1, 5)};
    b.cx = 0;
    b.cz = 0;
    b.nbt = c.OlderNbt(older);
    world.Add(a);
    world.Add(b);
    ASSERT_TRUE(world.Write());
    const WorldInfo info = OpenWorld(world);
    ChunkCache cache(8);
    // Load fills a record but does not cache it; the test inserts it itself further down.
    ChunkData *chunk = cache.Load(info, -1, -1, 14);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->status, 1);
    EXPECT_EQ(chunk->drawnDepth, -1);
    // Index is y * 256 + z * 16 + x: the stairs at (5, 10, 6) give 2560 + 96 + 5 = 2661, and the
    // skull one layer up gives 2917.
    const int stairs = 10 * 256 + 6 * 16 + 5, skull = stairs + 256;
    // Prismarine stairs are stored as block 1 with data bit 0x80, which gives effective type 257
    // at map version 14. The low seven bits, 1, are the block's own data.
    EXPECT_EQ(EffectiveBlockType(chunk->blocks[stairs], chunk->data[stairs], chunk->mapVersion), 257);
    EXPECT_EQ(chunk->data[stairs] & 0x7F, 1);
    EXPECT_EQ(EffectiveBlockType(chunk->blocks[skull], chunk->data[skull], chunk->mapVersion), 144);
    // The skull's data also carries 0x80, but its effective type stays 144.
    EXPECT_EQ(chunk->data[skull], 0x81);
    EXPECT_EQ(chunk->tileEntityCount, 0);
    ASSERT_TRUE(cache.Insert(-1, -1, chunk));

    ChunkData *old = cache.Load(info, 0, 0, 12);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->tileEntityCount, 1);
    // A block-entity record is four bytes: the block id, then two bytes of position, then a byte
    // whose nibbles are the skull's last two arguments, 1 and 5.
    EXPECT_EQ(old->tileEntities[0], 144);
    EXPECT_EQ(old->tileEntities[3], 1 * 16 + 5);
    ASSERT_TRUE(cache.Insert(0, 0, old));

    // A missing chunk answers none, and its record is handed out again next.
    EXPECT_EQ(cache.Load(info, 5, 5, 14), nullptr);
    ChunkData *spare = cache.TakeRecord();
    EXPECT_NE(spare, nullptr);
    cache.ReleaseRecord(spare);
    WorldInfo closed = info;
    closed.kind = 0;
    // The same world with kind 0 loads nothing, even for a chunk that exists.
    EXPECT_EQ(cache.Load(closed, -1, -1, 14), nullptr);
}

TEST(ChunkCache, ExtendedIdsNeedMapVersion13AndSpareHeadsAndPots)
{
    const struct {
        uint8_t block, data;
        int mapVersion, type;
    } cases[] = {{1, 0x81, 14, 257}, {144, 0x81, 14, 144}, {140, 0x80, 14, 140}, {1, 0x81, 12, 1},
                 {1, 0x81, 13, 257}, {98, 0xC8, 14, 354},  {255, 0xFF, 14, 511}};
    for (const auto &c : cases)
        EXPECT_EQ(EffectiveBlockType(c.block, c.data, c.mapVersion), c.type)
            << int(c.block) << " " << int(c.data);
    EXPECT_STREQ(BlockTypeRow(EffectiveBlockType(1, 0x81, 14)).name, "Prismarine Stairs");
    EXPECT_STREQ(BlockTypeRow(EffectiveBlockType(144, 0x81, 14)).name, "Mob Head");
    EXPECT_STREQ(BlockTypeRow(511).name, "Bedrock");
}

TEST(ChunkCache, TheProgramCacheTakesItsCapAndLoadsFromTheOpenWorld)
{
    const int cap = DefaultChunkCacheCap();
    EXPECT_GE(cap, 1);
    EXPECT_LE(cap, MAX_CACHED_CHUNKS);
    TestWorld world;
    for (int i = 0; i < 3; ++i) {
        ChunkBuilder c;
        c.Set(0, 0, 0, BlockSpec{uint8_t(1 + i), 0, "minecraft:stone", {}});
        // Chunks -1, 0 and 1 each have block 1 + i at the origin, so the byte tells which chunk a
        // record came from.
        world.AddChunk(i - 1, 0, c, false);
    }
    ASSERT_TRUE(world.Write());
    // g_worldInfo is process-wide, so it is saved here and put back at the end of the test.
    const WorldInfo saved = g_worldInfo;
    g_worldInfo = OpenWorld(world, 12);
    // With a cap of 2, caching the third chunk evicts chunk -1, the first one inserted.
    SetChunkCacheCap(2);
    for (int i = 0; i < 3; ++i) {
        ChunkData *chunk = LoadChunk(i - 1, 0, 12);
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->blocks[0], 1 + i);
        ASSERT_TRUE(CacheChunk(i - 1, 0, chunk));
    }
    EXPECT_EQ(FindChunk(-1, 0), nullptr);
    EXPECT_NE(FindChunk(1, 0), nullptr);
    // The evicted chunk is read again by a new load.
    ChunkData *again = LoadChunk(-1, 0, 12);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->blocks[0], 1);
    ASSERT_TRUE(CacheChunk(-1, 0, again));
    EXPECT_EQ(FindChunk(-1, 0), again);
    // Caching chunk -1 again evicts chunk 0, which is now the oldest insert.
    EXPECT_EQ(FindChunk(0, 0), nullptr);
    ClearChunkCache();
    EXPECT_EQ(FindChunk(1, 0), nullptr);
    // Restores the default cap and the saved world so that later tests see the program's own
    // state.
    SetChunkCacheCap(DefaultChunkCacheCap());
    g_worldInfo = saved;
}

TEST(ChunkCache, ClearedEvictedAndRefusedRecordsWaitForTheNextLoadsUpToTheCap)
{
    ChunkCache cache(3);
    ChunkData *held[3];
    for (int i = 0; i < 3; ++i) {
        held[i] = cache.TakeRecord();
        held[i]->tileEntities.reset(new uint8_t[4]);
        held[i]->tileEntityCount = 1;
        ASSERT_TRUE(cache.Insert(i, 0, held[i]));
    }
    // Clear moves every cached record to the spare list rather than dropping it, so three spares
    // are waiting.
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    ASSERT_EQ(cache.SpareCount(), 3);
    // The cleared records come back before any new one, their block entities gone.
    std::vector<ChunkData *> cleared(held, held + 3), taken;
    for (int i = 0; i < 3; ++i) {
        ChunkData *again = cache.TakeRecord();
        EXPECT_EQ(again->tileEntities, nullptr);
        EXPECT_EQ(again->tileEntityCount, 0);
        taken.push_back(held[i] = again);
    }
    std::sort(cleared.begin(), cleared.end());
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, cleared);
    EXPECT_EQ(cache.SpareCount(), 0);
    // A record given back twice is kept once; more records than the cache holds stop at its cap.
    ChunkData *extra = cache.TakeRecord();
    cache.ReleaseRecord(held[0]);
    // The second release of the same record is ignored, and the count stays at 1.
    cache.ReleaseRecord(held[0]);
    EXPECT_EQ(cache.SpareCount(), 1);
    cache.ReleaseRecord(held[1]);
    cache.ReleaseRecord(held[2]);
    // Four different records are released into a cache of cap 3, and the spare list stops at 3.
    cache.ReleaseRecord(extra);
    EXPECT_EQ(cache.SpareCount(), 3);
}

// A record that held another chunk, left with every byte set, loads a chunk of fewer sections
// (or none) exactly as a record new to the cache does.
TEST(ChunkCache, ARecycledRecordCarriesNothingOfItsPreviousChunk)
{
    TestWorld world;
    ChunkBuilder low;
    // Both blocks lie in section 0; the spruce log at (3, 3, 4) is the one checked through the
    // tests below.
    low.Set(3, 2, 4, BlockSpec{1, 0, "minecraft:stone", {}});
    low.Set(3, 3, 4, BlockSpec{17, 1, "minecraft:spruce_log", {{"axis", "y"}}});
    ChunkOptions newer;
    newer.biomes = Biomes::Ints1024;
    world.AddChunk(0, 0, low, false);
    world.AddChunk(1, 0, low, true, newer);
    // Chunk 2 has biomes and an empty Sections list, so it reads with status 2 and no blocks.
    RegionRecord bare;
    bare.cx = 2;
    bare.nbt = WriteTag(MakeCompound("", {MakeCompound("Level", {MakeByteArray("Biomes", QByteArray(256, 3)),
                                                                 MakeList("Sections", TagEnd, {})})}));
    world.Add(bare);
    ASSERT_TRUE(world.Write());
    const WorldInfo info = OpenWorld(world, 14);
    const struct {
        int cx;
        const char *chunk;
        int status;
    } cases[] = {{0, "one section, older form", 1}, {1, "one section, newer form", 1}, {2, "no sections", 2}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.chunk);
        ChunkCache fresh(4);
        // A record from a cache that has never held another chunk is the reference each recycled
        // record must match byte for byte.
        ChunkData *expected = fresh.Load(info, k.cx, 0, 14);
        ASSERT_NE(expected, nullptr);
        ASSERT_EQ(expected->status, k.status);
        // Index 3 * 256 + 4 * 16 + 3 = 835 is the log (17). The chunk with no sections must still
        // read as air there.
        EXPECT_EQ(expected->blocks[3 * 256 + 4 * 16 + 3], k.status == 1 ? 17 : 0);
        // A record reaches the spare list either through Insert then Clear, or through
        // ReleaseRecord, and both paths are tried.
        for (bool throughClear : {false, true}) {
            ChunkCache cache(4);
            ChunkData *dirty = cache.TakeRecord();
            // Every per-block, light, map and biome array of the dirty record is set to 0xFF, so
            // any byte Load leaves unwritten shows up in the comparisons.
            for (auto [bytes, size] : {std::pair{dirty->blocks, size_t(CHUNK_BLOCKS)},
                                       {dirty->data, size_t(CHUNK_BLOCKS)},
                                       {dirty->light, size_t(CHUNK_LIGHT_BYTES)},
                                       {dirty->mapImage, sizeof dirty->mapImage},
                                       {dirty->mapTop, sizeof dirty->mapTop},
                                       {dirty->biomes, sizeof dirty->biomes}})
                std::memset(bytes, 0xFF, size);
            dirty->held = SectionMasks(); // bytes anywhere
            dirty->tileEntities.reset(new uint8_t[8]());
            dirty->tileEntityCount = 2;
            // A drawnDepth of 255 and a status of 1 must both be reset by Load, to -1 and to the
            // chunk's own status.
            dirty->drawnDepth = 255;
            dirty->status = 1;
            if (throughClear) {
                ASSERT_TRUE(cache.Insert(k.cx, 0, dirty));
                cache.Clear();
            } else {
                cache.ReleaseRecord(dirty);
            }
            ChunkData *chunk = cache.Load(info, k.cx, 0, 14);
            ASSERT_EQ(chunk, dirty);
            EXPECT_EQ(std::memcmp(chunk->blocks, expected->blocks, CHUNK_BLOCKS), 0);
            EXPECT_EQ(std::memcmp(chunk->data, expected->data, CHUNK_BLOCKS), 0);
            EXPECT_EQ(std::memcmp(chunk->light, expected->light, CHUNK_LIGHT_BYTES), 0);
            EXPECT_EQ(std::memcmp(chunk->biomes, expected->biomes, sizeof chunk->biomes), 0);
            EXPECT_EQ(chunk->tileEntities, nullptr);
            EXPECT_EQ(chunk->tileEntityCount, 0);
            EXPECT_EQ(chunk->drawnDepth, -1);
            EXPECT_EQ(chunk->status, k.status);
            cache.ReleaseRecord(chunk);
        }
        fresh.ReleaseRecord(expected);
    }
}

namespace {

// Sets the BlockLight of section sy of an older-form chunk tag.
void LightSection(Tag *chunk, int sy, const QByteArray &light)
{
    // Walks the root's Level compounds to their Sections list. For each section it first decides
    // from the Y byte whether the section matches, then replaces its BlockLight, so the order of Y
    // and BlockLight within a section does not matter. A section with no BlockLight gets none.
    for (Tag &level : chunk->children)
        for (Tag &list : level.children)
            if (list.name == "Sections")
                for (Tag &section : list.children) {
                    bool match = false;
                    for (const Tag &t : section.children)
                        match |= t.name == "Y" && t.payload == QByteArray(1, char(sy));
                    for (Tag &t : section.children)
                        if (match && t.name == "BlockLight")
                            t = MakeByteArray("BlockLight", light);
                }
}

} // namespace

TEST(ChunkCache, ARecordHoldsOnlyTheSectionsItsChunkFills)
{
    const BlockSpec stone = Block(1, 0, "stone"), granite = Block(1, 1, "granite"),
                    glass = Block(20, 0, "glass");
    ChunkBuilder tall, low;
    // Stone at layer 3 is in section 0, granite at layer 40 is in section 2 (40 / 16), and glass
    // at layer 200 is in section 12 (200 / 16).
    tall.Set(1, 3, 2, stone);
    tall.Set(4, 40, 5, granite);
    tall.Set(7, 200, 8, glass);
    low.Set(1, 3, 2, stone);
    for (bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "newer form" : "older form");
        TestWorld world;
        ChunkOptions options; // the newer form is told by its biomes of ints
        options.biomes = newer ? Biomes::Ints1024 : Biomes::Bytes256;
        Tag tallTag = newer ? tall.NewerTag(options) : tall.OlderTag(options);
        if (!newer)
            LightSection(&tallTag, 12, QByteArray(2048, char(0x5A)));
        RegionRecord tallRecord, lowRecord, twice;
        tallRecord.nbt = WriteTag(tallTag);
        lowRecord.cx = 1;
        lowRecord.nbt = newer ? low.NewerNbt(options) : low.OlderNbt(options);
        // A damaged chunk naming section 0 twice, the second time all air: the last one holds.
        twice.cx = 2;
        // Builds a section with Y 0 and a Blocks array of 4,096 bytes all set to fill.
        const auto section0 = [](char fill) {
            return MakeCompound("", {MakeByte("Y", 0), MakeByteArray("Blocks", QByteArray(4096, fill))});
        };
        // The first copy of section 0 is all stone (1) and the second all air (0).
        const Tag sections = MakeList("Sections", TagCompound, {section0(1), section0(0)});
        twice.nbt = WriteTag(MakeCompound("", {MakeCompound("Level", {sections})}));
        world.Add(tallRecord);
        world.Add(lowRecord);
        world.Add(twice);
        ASSERT_TRUE(world.Write());
        const WorldInfo info = OpenWorld(world, 14);

        ChunkCache cache(4);
        ChunkData *chunk = cache.Load(info, 0, 0, 14);
        ASSERT_NE(chunk, nullptr);
        // These are bits 0, 2 and 12, the sections that hold the stone, the granite and the glass.
        EXPECT_EQ(chunk->held.blocks, (1 << 0) | (1 << 2) | (1 << 12));
        // Only section 2 is expected in the data mask; it holds the one nonzero data value,
        // granite's 1.
        EXPECT_EQ(chunk->held.data, 1 << 2);
        EXPECT_EQ(chunk->held.light, newer ? 0 : 1 << 12);
        // 207 is the top layer of section 12, which is 12 * 16 + 15.
        EXPECT_EQ(HighestHeldLayer(*chunk), 207);
        EXPECT_EQ(chunk->blocks[7 + 8 * 16 + 200 * 256], 20);
        EXPECT_EQ(HeldData(*chunk, 4 + 5 * 16 + 40 * 256), 1);
        cache.ReleaseRecord(chunk);

        // The next chunk in the same record: the sections the first one held are cleared.
        ChunkCache fresh(4);
        ChunkData *expected = fresh.Load(info, 1, 0, 14);
        ASSERT_NE(expected, nullptr);
        // The released record is reused for chunk 1, so whatever chunk 0 left in sections 2 and 12
        // must be gone.
        ChunkData *again = cache.Load(info, 1, 0, 14);
        ASSERT_EQ(again, chunk);
        EXPECT_EQ(again->held.blocks, 1);
        EXPECT_EQ(again->held.data, 0);
        EXPECT_EQ(again->held.light, 0);
        EXPECT_EQ(std::memcmp(again->blocks, expected->blocks, CHUNK_BLOCKS), 0);
        EXPECT_EQ(std::memcmp(again->data, expected->data, CHUNK_BLOCKS), 0);
        EXPECT_EQ(std::memcmp(again->light, expected->light, CHUNK_LIGHT_BYTES), 0);
        // Only the stone at (1, 3, 2) is nonzero; the granite and the glass from the previous
        // chunk have been cleared.
        EXPECT_EQ(std::count(again->blocks, again->blocks + CHUNK_BLOCKS, 0), CHUNK_BLOCKS - 1);
        cache.ReleaseRecord(again);
        fresh.ReleaseRecord(expected);

        // Only the older form loads chunk 2. Its second, all-air section 0 replaces the first, so
        // the mask is empty and all 4,096 × 16 blocks are 0.
        if (!newer) {
            ChunkData *cleared = cache.Load(info, 2, 0, 12);
            ASSERT_NE(cleared, nullptr);
            EXPECT_EQ(cleared->held.blocks, 0);
            EXPECT_EQ(std::count(cleared->blocks, cleared->blocks + CHUNK_BLOCKS, 0), CHUNK_BLOCKS);
            cache.ReleaseRecord(cleared);
        }
    }
}
