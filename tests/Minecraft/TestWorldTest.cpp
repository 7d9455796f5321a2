// The test world writer against bytes written out by hand from the format, so that the reader
// tests stand on a writer that is right by construction.
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace testworld;

namespace {

// Spaces only group the bytes for reading; they are stripped before the hex pairs are decoded.
QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Gunzip(const QByteArray &gz)
{
    z_stream zs{};
    // Window bits 15 + 16 tell zlib to expect the gzip wrapper rather than a zlib one.
    inflateInit2(&zs, 15 + 16);
    QByteArray out(1 << 16, 0);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    zs.avail_in = uInt(gz.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int r = inflate(&zs, Z_FINISH);
    // Output must fit 64 KiB and inflate in one call. Anything else, damaged input included,
    // yields an empty array, so the comparison fails.
    out.resize(r == Z_STREAM_END ? int(zs.total_out) : 0);
    inflateEnd(&zs);
    return out;
}

} // namespace

TEST(TestWorldWriter, NbtTagsMatchHandWrittenBytes)
{
    // Compound byte 0a, name length 2, name, the byte child as a full tag, then the 00 end tag.
    EXPECT_EQ(WriteTag(MakeCompound("hi", {MakeByte("b", 1)})), Hex("0a 0002 6869 01 0001 62 01 00"));
    EXPECT_EQ(WriteTag(MakeInt("n", -2)), Hex("03 0001 6e fffffffe"));
    EXPECT_EQ(WriteTag(MakeString("s", "ab")), Hex("08 0001 73 0002 6162"));
    // Inside a list only element type 02, count 2 and bare payloads are written; 258 is 0x0102.
    EXPECT_EQ(WriteTag(MakeList("l", TagShort, {MakeShort("", 1), MakeShort("", 258)})),
              Hex("09 0001 6c 02 00000002 0001 0102"));
    EXPECT_EQ(WriteTag(MakeLongArray("a", {1, -1})),
              Hex("0c 0001 61 00000002 0000000000000001 ffffffffffffffff"));
    // An empty list still writes element type 00 and count 0.
    EXPECT_EQ(WriteTag(MakeList("e", TagEnd, {})), Hex("09 0001 65 00 00000000"));
    Tag c = MakeCompound("", {MakeInt("a", 1), MakeCompound("b", {MakeByte("x", 0), MakeByte("y", 1)})});
    ReverseCompounds(&c);
    // After reversal, compound b comes first with y before x, and int a comes last.
    EXPECT_EQ(WriteTag(c), Hex("0a 0000 0a 0001 62 01 0001 79 01 01 0001 78 00 00 03 0001 61 00000001 00"));
}

TEST(TestWorldWriter, LevelDatIsGzipOfTheLevelTag)
{
    LevelSpec spec;
    spec.spawnX = 5;
    const QByteArray nbt = WriteTag(LevelTag(spec));
    // An unnamed root compound whose first child is a compound with a four-byte name.
    ASSERT_TRUE(nbt.startsWith(Hex("0a 0000 0a 0004 44617461")));
    const QByteArray gz = Gzip(nbt);
    EXPECT_EQ(gz.left(3), Hex("1f8b08"));
    // The gzip trailer's last four bytes are the input length, little-endian. The top byte is
    // widened before the 24-bit shift.
    const uint32_t size = uint8_t(gz[gz.size() - 4]) | uint8_t(gz[gz.size() - 3]) << 8 |
                          uint8_t(gz[gz.size() - 2]) << 16 | uint32_t(uint8_t(gz[gz.size() - 1])) << 24;
    EXPECT_EQ(size, uint32_t(nbt.size()));
    EXPECT_EQ(Gunzip(gz), nbt);
    EXPECT_TRUE(nbt.contains(Hex("03 0006 537061776e58 00000005")));
}

TEST(TestWorldWriter, IndicesArePackedFromTheLowBitAcrossLongs)
{
    QVector<uint16_t> indices(4096, 0);
    indices[0] = 1;
    indices[1] = 2;
    QVector<int64_t> four = PackIndices(indices, 4);
    ASSERT_EQ(four.size(), 256);
    // Width 4: index 0 fills bits 0..3 and index 1 fills bits 4..7, giving 0x21. There are 4096 *
    // 4 / 64 = 256 longs.
    EXPECT_EQ(four[0], 0x21);
    // Width 5: index 12 takes bits 60..64, its top bit in the second long.
    indices.fill(0);
    indices[12] = 0x1F;
    QVector<int64_t> five = PackIndices(indices, 5);
    ASSERT_EQ(five.size(), 320);
    // 4096 * 5 / 64 = 320 longs. Index 12 starts at bit 60, so its four low bits top the first
    // long.
    EXPECT_EQ(uint64_t(five[0]), 0xF000000000000000ull);
    EXPECT_EQ(five[1], 1);
}

TEST(TestWorldWriter, RegionRecordSitsInItsSectorsWithItsLocation)
{
    RegionRecord r;
    r.cx = -1;
    r.cz = -1;
    r.nbt = WriteTag(MakeCompound("", {}));
    const QByteArray file = BuildRegion({r});
    // Two header sectors (locations and timestamps) plus one sector for the record.
    ASSERT_EQ(file.size(), 3 * 4096);
    // Chunk (-1, -1) is entry 1023: sector 2, one sector.
    EXPECT_EQ(file.mid(1023 * 4, 4), Hex("00000201"));
    const QByteArray deflated = Deflate(r.nbt);
    QByteArray head;
    // A 4-byte big-endian length counting the compression byte and the data, then compression 2.
    // The length fits one byte here.
    head.append(char(0)).append(char(0)).append(char(0)).append(char(deflated.size() + 1)).append(char(2));
    EXPECT_EQ(file.mid(8192, 5), head);
    // 789c is the zlib header at the default compression level.
    EXPECT_EQ(file.mid(8197, 2), Hex("789c"));
    EXPECT_EQ(file.mid(8197, deflated.size()), deflated);
}

TEST(TestWorldWriter, OlderChunkCarriesNibblesLowFirst)
{
    ChunkBuilder chunk;
    chunk.Set(0, 0, 0, BlockSpec{35, 14, "minecraft:red_wool", {}});
    chunk.Set(1, 0, 0, BlockSpec{35, 1, "minecraft:orange_wool", {}});
    const QByteArray nbt = chunk.OlderNbt();
    // Blocks: 4,096 bytes starting 23 23; Data: 2,048 bytes starting 1e.
    EXPECT_TRUE(nbt.contains(Hex("07 0006 426c6f636b73 00001000 2323")));
    // Block 0 puts its data 14 in the low nibble and block 1 puts 1 in the high nibble, giving
    // 0x1e.
    EXPECT_TRUE(nbt.contains(Hex("07 0004 44617461 00000800 1e00")));
}
