// Region files: naming and entries for negative chunks, and a table of damaged records that
// must all read as an absent chunk and leave the caller's arrays untouched.
#include "Minecraft/RegionFile.h"
#include "ChunkArrays.h"
#include "Minecraft/ChunkParser.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testworld;

namespace {

using Arrays = ChunkArrays;

// One stone block at (3, 4, 5) in the older form; its id tells chunks apart once they are read.
QByteArray StoneChunk(uint8_t id = 1)
{
    ChunkBuilder c;
    c.Set(3, 4, 5, BlockSpec{id, 0, "minecraft:stone", {}});
    return c.OlderNbt();
}

int Read(const TestWorld &world, int cx, int cz, Arrays *a)
{
    // Reads through the folder path with its trailing slash, as TestWorld::ChunkFolder gives it.
    return ReadRegionChunk(world.ChunkFolder(), cx, cz, a->Buffers(), 12);
}

} // namespace

TEST(RegionFile, NegativeChunksLieInNegativeRegions)
{
    // Region and entry come from floor division by 32. -1 >> 5 = -1 and -1 & 31 = 31, so chunk
    // (-1, -1) is entry 31 * 32 + 31 = 1023 of r.-1.-1. Likewise -33 >> 5 = -2 and -33 & 31 = 31.
    EXPECT_EQ(RegionFilePath("/w/", -1, -1), QString("/w/region/r.-1.-1.mca"));
    EXPECT_EQ(RegionEntryIndex(-1, -1), 1023);
    EXPECT_EQ(RegionFilePath("/w/", 32, 0), QString("/w/region/r.1.0.mca"));
    EXPECT_EQ(RegionEntryIndex(32, 0), 0);
    EXPECT_EQ(RegionFilePath("/w/", -33, 31), QString("/w/region/r.-2.0.mca"));
    EXPECT_EQ(RegionEntryIndex(-33, 31), 31 * 32 + 31);

    TestWorld world;
    RegionRecord a, b;
    a.cx = -1;
    a.cz = -1;
    a.nbt = StoneChunk(1);
    b.cx = 32;
    b.cz = 0;
    b.nbt = StoneChunk(4);
    world.Add(a);
    world.Add(b);
    ASSERT_TRUE(world.Write());
    Arrays first, second, missing;
    EXPECT_EQ(Read(world, -1, -1, &first), CHUNK_READ);
    // The block at x 3, y 4, z 5 is at index y * 256 + z * 16 + x, the layout ChunkBuilder also
    // writes.
    EXPECT_EQ(first.blocks[4 * 256 + 5 * 16 + 3], 1);
    EXPECT_EQ(Read(world, 32, 0, &second), CHUNK_READ);
    EXPECT_EQ(second.blocks[4 * 256 + 5 * 16 + 3], 4);
    // Offset 0 in the entry, and no region file at all.
    EXPECT_EQ(Read(world, -2, -1, &missing), 0);
    EXPECT_EQ(Read(world, 100, 100, &missing), 0);
    // Two failed reads left the arrays as they were.
    EXPECT_TRUE(missing.Untouched());
}

TEST(RegionFile, DamagedRecordsReadAsAbsent)
{
    ChunkBuilder huge;
    ChunkOptions options;
    // A chunk that inflates past 2 MiB: a long run of zeros compresses to almost nothing.
    options.tileEntities = {MakeCompound("", {MakeByteArray("pad", QByteArray(3 << 20, 0))})};
    const QByteArray hugeNbt = huge.OlderNbt(options);
    const int size = Deflate(StoneChunk()).size();
    struct Case {
        const char *what;
        RegionRecord record;
        int truncateTo;
    };
    // Builds a valid stone record and applies one change, so each case differs from a good record
    // in one field.
    auto record = [&](auto change) {
        RegionRecord r;
        r.nbt = StoneChunk();
        change(r);
        return r;
    };
    // truncateTo -1 keeps the whole file. 8192 + 100 keeps the location and timestamp tables and
    // only the first 100 bytes of the record. For "L over the sectors", the 4-byte length plus
    // 4093 bytes makes 4097, one more than a sector holds.
    const Case cases[] = {
        {"offset past the end", record([](RegionRecord &r) { r.sectorOffset = 100; }), -1},
        {"offset into the location table", record([](RegionRecord &r) { r.sectorOffset = 1; }), -1},
        {"short read of the sectors", record([](RegionRecord &) {}), 8192 + 100},
        {"L = 0", record([](RegionRecord &r) { r.length = 0; }), -1},
        {"L = 1", record([](RegionRecord &r) { r.length = 1; }), -1},
        {"L = -1", record([](RegionRecord &r) { r.length = 0xFFFFFFFF; }), -1},
        {"L over the sectors", record([](RegionRecord &r) { r.length = 4096 - 3; }), -1},
        {"L over 1 MiB", record([](RegionRecord &r) {
             r.length = 0x100001;
             r.sectorCount = 255;
         }),
         -1},
        {"count 0", record([](RegionRecord &r) { r.sectorCount = 0; }), -1},
        {"compression 1", record([](RegionRecord &r) { r.compression = 1; }), -1},
        {"compression 3", record([](RegionRecord &r) { r.compression = 3; }), -1},
        {"compression 9", record([](RegionRecord &r) { r.compression = 9; }), -1},
        {"cut zlib stream", record([&](RegionRecord &r) { r.cutCompressed = size / 2; }), -1},
        {"corrupted zlib stream", record([](RegionRecord &r) { r.corrupt = true; }), -1},
        {"not zlib at all", record([](RegionRecord &r) { r.compressed = "plain text, not a stream"; }), -1},
        {"inflates past 2 MiB", record([&](RegionRecord &r) { r.nbt = hugeNbt; }), -1},
        {"empty region file", record([](RegionRecord &) {}), 0},
        {"cut inside the location table", record([](RegionRecord &) {}), 2},
    };
    // Each case gets a fresh world holding only r.0.0.mca, read at chunk (0, 0).
    for (const Case &c : cases) {
        TestWorld world;
        QByteArray file = BuildRegion({c.record});
        if (c.truncateTo >= 0)
            file = file.left(c.truncateTo);
        ASSERT_TRUE(world.WriteFile("region/r.0.0.mca", file));
        Arrays a;
        EXPECT_EQ(Read(world, 0, 0, &a), 0) << c.what;
        EXPECT_TRUE(a.Untouched()) << c.what;
    }
}

TEST(RegionFile, LengthMayFillItsSectorsToTheLastByte)
{
    const QByteArray compressed = Deflate(StoneChunk());
    // A record is a 4-byte length, a compression byte and the data, so 5 bytes more than the data,
    // rounded up to whole sectors of 4096.
    const int sectors = (compressed.size() + 5 + 4095) / 4096;
    // The length counts the compression byte and the data but not itself. So sectors * 4096 - 4
    // reaches the last byte of the last sector, and one more is refused. compressed.size() + 1 is
    // the exact length, with the rest zero padding.
    const struct {
        int64_t length;
        int result;
    } cases[] = {
        {sectors * 4096 - 4, CHUNK_READ}, {sectors * 4096 - 3, 0}, {compressed.size() + 1, CHUNK_READ}};
    for (const auto &c : cases) {
        TestWorld world;
        RegionRecord r;
        r.nbt = StoneChunk();
        r.length = c.length;
        ASSERT_TRUE(world.WriteFile("region/r.0.0.mca", BuildRegion({r})));
        Arrays a;
        EXPECT_EQ(Read(world, 0, 0, &a), c.result) << c.length;
    }
}

// A short read must not hand on the bytes of the chunk read before it.
TEST(RegionFile, ACutRecordNeverReadsTheChunkBeforeIt)
{
    TestWorld world;
    RegionRecord good, cut;
    good.nbt = StoneChunk(1);
    cut.cx = 1;
    cut.nbt = StoneChunk(2);
    cut.sectorCount = 2; // claims a sector past the end of the file
    ASSERT_TRUE(world.WriteFile("region/r.0.0.mca", BuildRegion({good, cut})));
    Arrays a, b;
    // The good chunk is read first, so any bytes of it still held from that read would show up if
    // the cut record handed them on.
    ASSERT_EQ(Read(world, 0, 0, &a), CHUNK_READ);
    EXPECT_EQ(Read(world, 1, 0, &b), 0);
    EXPECT_TRUE(b.Untouched());
}

TEST(RegionFile, MalformedNbtComesBackAsTheParsersAnswer)
{
    TestWorld world;
    RegionRecord r;
    r.nbt = WriteTag(MakeCompound("", {MakeInt("Level", 3)}));
    world.Add(r);
    ASSERT_TRUE(world.Write());
    Arrays a;
    // Level is an int rather than a compound. The region reader returns the parser's
    // CHUNK_BAD_LEVEL rather than 0.
    EXPECT_EQ(Read(world, 0, 0, &a), CHUNK_BAD_LEVEL);
}
