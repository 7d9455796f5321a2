// The NBT stream and the level.dat values: lookups past nested content, and damaged data that
// must end in -1 without reading outside the buffer (the buffers here are exactly sized, so
// AddressSanitizer sees a single byte too far).
#include "Minecraft/NbtStream.h"
#include "Minecraft/LevelValues.h"
#include "Minecraft/WorldInfo.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

using namespace testworld;

namespace {

// The payload of a compound (the stream positioned after the root's type and name).
std::vector<uint8_t> Bytes(const QByteArray &b)
{
    // Copies into a vector of exactly the byte count, so a read one byte past the end leaves the
    // allocation.
    return std::vector<uint8_t>(b.begin(), b.end());
}

// Positions a stream at the payload of a root compound written with an empty name.
NbtStream AtPayload(const std::vector<uint8_t> &bytes)
{
    // Skips the root's type byte and two-byte name length, 1 + 2 = 3 bytes, which is the whole
    // header when the name is empty. The stream then stands at the root's first child.
    NbtStream s = NbtFromMemory(bytes.data(), int64_t(bytes.size()));
    NbtSkip(&s, 3);
    return s;
}

QByteArray Be32(int32_t v)
{
    // Writes the 32-bit value most significant byte first, the byte order of NBT counts; -1
    // becomes four bytes of 0xFF.
    QByteArray b;
    for (int i = 3; i >= 0; --i)
        b.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
    return b;
}

} // namespace

TEST(NbtStream, FindsATagAfterNestedCompoundsAndListsOfEveryKind)
{
    // Every kind of nested content sits ahead of "wanted". The lookup can only reach it by
    // skipping compounds inside compounds, lists of compounds, an empty list of TagEnd, lists of
    // long and int arrays, and a list of lists.
    const Tag root = MakeCompound(
        "", {MakeCompound("inner",
                          {MakeCompound("deeper", {MakeLongArray("l", {1, 2})}), MakeString("s", "text")}),
             MakeList("things", TagCompound, {MakeCompound("", {MakeInt("a", 1)}), MakeCompound("", {})}),
             MakeList("empty", TagEnd, {}),
             MakeList("longs", TagLongArray, {MakeLongArray("", {1, 2, 3}), MakeLongArray("", {})}),
             MakeList("ints", TagIntArray, {MakeIntArray("", {7})}),
             MakeList("nested", TagList, {MakeList("", TagByte, {MakeByte("", 1)})}), MakeInt("wanted", 42)});
    const std::vector<uint8_t> bytes = Bytes(WriteTag(root));
    NbtStream s = AtPayload(bytes);
    // NbtFindTag returns the found tag's type and leaves the stream at its payload, so NbtReadInt
    // reads the value.
    ASSERT_EQ(NbtFindTag(&s, "wanted"), NBT_INT);
    EXPECT_EQ(NbtReadInt(&s), 42);
    // After the last child comes only the root's end tag, the buffer's final byte.
    EXPECT_EQ(NbtReadByte(&s), NBT_END);
    EXPECT_EQ(s.position, int64_t(bytes.size()));
    // Not there: the compound ends first and the stream stands after its end tag.
    s = AtPayload(bytes);
    // A clean miss returns 0, unlike -1 for damaged data, and consumes the root's end tag.
    EXPECT_EQ(NbtFindTag(&s, "missing"), 0);
    EXPECT_EQ(s.position, int64_t(bytes.size()));
    EXPECT_FALSE(s.failed);
    // The whole payload skipped as one compound.
    s = AtPayload(bytes);
    // NbtSkipCompound returns the number of bytes it consumed: the whole buffer less the 3 header
    // bytes already skipped.
    EXPECT_EQ(NbtSkipCompound(&s), int64_t(bytes.size()) - 3);
}

TEST(NbtStream, LongNamesNeverMatchAndAreSkipped)
{
    // The 120-character name is present yet never found, while the 99-character one is. The longer
    // tag is still skipped correctly, since the search for the shorter name gets past it and,
    // after that match, still reaches "x".
    const QByteArray longName(120, 'x');
    const std::vector<uint8_t> bytes = Bytes(
        WriteTag(MakeCompound("", {MakeInt(longName, 1), MakeInt(longName.left(99), 2), MakeInt("x", 3)})));
    NbtStream s = AtPayload(bytes);
    EXPECT_EQ(NbtFindTag(&s, longName.constData()), 0);
    s = AtPayload(bytes);
    ASSERT_EQ(NbtFindTag(&s, longName.left(99).constData()), NBT_INT);
    EXPECT_EQ(NbtReadInt(&s), 2);
    // A second NbtFindTag continues from where the stream stands after reading the previous value,
    // here at the following sibling.
    ASSERT_EQ(NbtFindTag(&s, "x"), NBT_INT);
    EXPECT_EQ(NbtReadInt(&s), 3);
}

// Damaged compounds: every one must end the lookup with -1 and stay inside the buffer.
TEST(NbtStream, DamagedDataEndsWithMinusOne)
{
    QByteArray nestedCompounds, nestedLists;
    // Each repetition opens one more level without closing it, making input 10,000 levels deep
    // that a reader must stop on rather than recurse through.
    for (int i = 0; i < 10000; ++i) {
        nestedCompounds.append(QByteArray::fromHex("0a0000"));
        nestedLists.append(QByteArray::fromHex("0900000901000000"));
    }
    nestedLists.append(QByteArray::fromHex("0900000000"));
    const struct {
        const char *what;
        QByteArray payload;
    } cases[] = {
        {"tag type 13", QByteArray::fromHex("0d0001610000")},
        {"byte array count -1", QByteArray::fromHex("070001") + "a" + Be32(-1)},
        {"byte array count -2^31", QByteArray::fromHex("070001") + "a" + Be32(INT32_MIN)},
        {"int array count -1", QByteArray::fromHex("0b0001") + "a" + Be32(-1)},
        {"long array count -2^31", QByteArray::fromHex("0c0001") + "a" + Be32(INT32_MIN)},
        {"long array count 2^31 - 1",
         QByteArray::fromHex("0c0001") + "a" + Be32(INT32_MAX) + QByteArray(64, 0)},
        {"list count -1", QByteArray::fromHex("090001") + "a" + QByteArray::fromHex("03") + Be32(-1)},
        {"list of type 13", QByteArray::fromHex("090001") + "a" + QByteArray::fromHex("0d") + Be32(1)},
        {"list of longs past the end",
         QByteArray::fromHex("090001") + "a" + QByteArray::fromHex("04") + Be32(1 << 28)},
        {"string past the end", QByteArray::fromHex("080001") + "a" + QByteArray::fromHex("ffff") + "abc"},
        {"name past the end", QByteArray::fromHex("01ffff") + "abc"},
        {"compounds nested 10,000 deep", nestedCompounds},
        {"lists nested 10,000 deep", QByteArray::fromHex("090001") + "a" + nestedLists.mid(3)},
        {"no end tag", QByteArray::fromHex("010001") + "a" + QByteArray::fromHex("01")},
    };
    // Each payload starts directly at a child tag, with no root header. It is read twice from
    // fresh streams: once by a lookup for an absent name and once by a whole skip.
    for (const auto &c : cases) {
        const std::vector<uint8_t> bytes = Bytes(c.payload);
        NbtStream s = NbtFromMemory(bytes.data(), int64_t(bytes.size()));
        EXPECT_EQ(NbtFindTag(&s, "zz"), -1) << c.what;
        EXPECT_TRUE(s.failed) << c.what;
        // However the damage is met, the position never passes the buffer's size.
        EXPECT_LE(s.position, int64_t(bytes.size())) << c.what;
        s = NbtFromMemory(bytes.data(), int64_t(bytes.size()));
        EXPECT_EQ(NbtSkipCompound(&s), -1) << c.what;
        // Once failed, the stream answers further reads with 0.
        EXPECT_EQ(NbtReadInt(&s), 0) << c.what;
    }
}

TEST(NbtStream, EveryCutOfAChunkLikeCompoundFails)
{
    ChunkBuilder chunk;
    chunk.Set(1, 2, 3, BlockSpec{1, 0, "minecraft:stone", {}});
    ChunkOptions options;
    options.tileEntities = {SkullTile(1, 2, 3, 1, 2)};
    const QByteArray whole = chunk.OlderNbt(options);
    // Every prefix, from the bare 3-byte header to one byte short of the whole, must fail. The
    // assert stops at the first cut that does not and reports its length.
    for (int cut = 3; cut < whole.size(); ++cut) {
        const std::vector<uint8_t> bytes = Bytes(whole.left(cut));
        NbtStream s = AtPayload(bytes);
        ASSERT_EQ(NbtSkipCompound(&s), -1) << cut;
        ASSERT_LE(s.position, int64_t(cut));
    }
    const std::vector<uint8_t> bytes = Bytes(whole);
    NbtStream s = AtPayload(bytes);
    // The uncut chunk skips fully, so the failures above come from the cuts alone.
    EXPECT_EQ(NbtSkipCompound(&s), int64_t(whole.size()) - 3);
}

TEST(NbtStream, ReadsAndSkipsRefuseNegativeAndOverlongCounts)
{
    const std::vector<uint8_t> bytes = {1, 2, 3, 4};
    NbtStream s = NbtFromMemory(bytes.data(), 4);
    uint8_t out[8];
    // A negative count is refused and the position stays at 0.
    EXPECT_EQ(NbtSkip(&s, -1), -1);
    EXPECT_EQ(s.position, 0);
    s = NbtFromMemory(bytes.data(), 4);
    // Reading five bytes from a four-byte buffer is refused rather than done in part.
    EXPECT_EQ(NbtReadBytes(&s, out, 5), -1);
    s = NbtFromMemory(bytes.data(), 4);
    // INT64_MAX added to the position would overflow, and it is refused too.
    EXPECT_EQ(NbtSkip(&s, INT64_MAX), -1);
    s = NbtFromMemory(bytes.data(), 4);
    // Shorts are read big-endian: bytes 1, 2 give 0x0102.
    EXPECT_EQ(NbtReadShort(&s), 0x0102);
    EXPECT_EQ(NbtReadShort(&s), 0x0304);
    // A read at the end returns 0 and marks the stream failed.
    EXPECT_EQ(NbtReadByte(&s), 0);
    EXPECT_TRUE(s.failed);
    // NbtRewind returns to the start and clears the failure, since the int that follows reads all
    // four bytes.
    EXPECT_TRUE(NbtRewind(&s));
    EXPECT_EQ(NbtReadInt(&s), 0x01020304);
}

namespace {

// Holds the three values read from level.dat and the code each read returned. A value stays 0 when
// its read leaves it unset.
struct LevelRead {
    int version = 0, dataVersion = 0, x = 0, y = 0, z = 0;
    int versionCode = 0, dataCode = 0, spawnCode = 0;
};

// All three reads run whatever the earlier ones returned, so each case can check every code.
LevelRead ReadLevel(const QString &folder)
{
    LevelRead r;
    r.versionCode = ReadLevelVersion(folder, &r.version);
    r.dataCode = ReadDataVersion(folder, &r.dataVersion);
    r.spawnCode = ReadSpawnPoint(folder, &r.x, &r.y, &r.z);
    return r;
}

} // namespace

TEST(LevelValues, ReadsVersionsAndSpawnInAnyOrder)
{
    TestWorld world;
    LevelSpec spec;
    spec.version = 19133;
    spec.dataVersion = 1976;
    spec.spawnX = -120;
    spec.spawnY = 70;
    spec.spawnZ = 300;
    // With spawnReversed the spawn ints are written as SpawnZ, SpawnY, SpawnX, so the reader must
    // not rely on their order.
    spec.spawnReversed = true;
    ASSERT_TRUE(world.WriteLevelDat(spec));
    LevelRead r = ReadLevel(world.Folder());
    EXPECT_EQ(r.versionCode, 0);
    EXPECT_EQ(r.version, 19133);
    EXPECT_EQ(r.dataCode, 0);
    EXPECT_EQ(r.dataVersion, 1976);
    EXPECT_EQ(r.spawnCode, 0);
    EXPECT_EQ(r.x, -120);
    EXPECT_EQ(r.y, 70);
    EXPECT_EQ(r.z, 300);
    // zlib's gzip reader passes an uncompressed file through: plain NBT reads as a world.
    ASSERT_TRUE(world.WriteLevelDat(spec, false));
    r = ReadLevel(world.Folder());
    EXPECT_EQ(r.versionCode, 0);
    EXPECT_EQ(r.version, 19133);
    EXPECT_EQ(r.x, -120);
}

TEST(LevelValues, DamagedOrMissingFilesGiveTheirCodes)
{
    // A gzipped level.dat from a default LevelSpec. The "no data version" case shows that it lacks
    // a data version while its version and spawn read with code 0.
    const QByteArray good = Gzip(WriteTag(LevelTag(LevelSpec())));
    // Ahead of Data: compounds nested 10,000 deep, or a list claiming 2^31 - 1 longs.
    QByteArray deep = QByteArray::fromHex("0a0000");
    for (int i = 0; i < 10000; ++i)
        deep.append(QByteArray::fromHex("0a0000"));
    QByteArray longList =
        QByteArray::fromHex("0a0000090001") + "a" + QByteArray::fromHex("047fffffff") + QByteArray(64, 1);
    // Each file is written alone into a fresh world, and all three codes are checked.
    // LEVEL_NO_DATA means the Data compound could not be reached. LEVEL_NO_VALUE means it was read
    // but the value is missing or of another type. LEVEL_NO_VERSION_ID marks a Version compound
    // without its Id. A gzip stream cut halfway still yields the version, which comes before the
    // cut, with 0.
    const struct {
        const char *what;
        QByteArray file;
        int versionCode, dataCode, spawnCode;
    } cases[] = {
        {"plain text", "This is not a world, just some text.\n", LEVEL_NO_DATA, LEVEL_NO_DATA, LEVEL_NO_DATA},
        {"empty file", "", LEVEL_NO_DATA, LEVEL_NO_DATA, LEVEL_NO_DATA},
        {"no data version", good, 0, LEVEL_NO_VALUE, 0},
        {"Data not a compound", Gzip(WriteTag(MakeCompound("", {MakeInt("Data", 1)}))), LEVEL_NO_DATA,
         LEVEL_NO_DATA, LEVEL_NO_DATA},
        {"values missing",
         Gzip(WriteTag(MakeCompound("", {MakeCompound("Data", {MakeCompound("Version", {})})}))),
         LEVEL_NO_VALUE, LEVEL_NO_VERSION_ID, LEVEL_NO_VALUE},
        {"version of another type",
         Gzip(WriteTag(MakeCompound("", {MakeCompound("Data", {MakeLong("version", 1)})}))), LEVEL_NO_VALUE,
         LEVEL_NO_VALUE, LEVEL_NO_VALUE},
        {"nested 10,000 deep", Gzip(deep), LEVEL_NO_DATA, LEVEL_NO_DATA, LEVEL_NO_DATA},
        {"list of 2^31 - 1 longs", Gzip(longList), LEVEL_NO_DATA, LEVEL_NO_DATA, LEVEL_NO_DATA},
        {"gzip cut in its header", good.left(12), LEVEL_NO_DATA, LEVEL_NO_DATA, LEVEL_NO_DATA},
        {"gzip cut after the version", good.left(good.size() / 2), 0, LEVEL_NO_VALUE, LEVEL_NO_VALUE},
    };
    for (const auto &c : cases) {
        TestWorld world;
        ASSERT_TRUE(world.WriteFile("level.dat", c.file));
        const LevelRead r = ReadLevel(world.Folder());
        EXPECT_EQ(r.versionCode, c.versionCode) << c.what;
        EXPECT_EQ(r.dataCode, c.dataCode) << c.what;
        EXPECT_EQ(r.spawnCode, c.spawnCode) << c.what;
    }
    TestWorld none;
    int32_t v = 7;
    // With no level.dat in the folder, the read returns ENOENT and leaves the output at its
    // earlier 7.
    EXPECT_EQ(ReadLevelVersion(none.Folder(), &v), ENOENT);
    EXPECT_EQ(v, 7);
}

TEST(WorldInfo, MapVersionFollowsTheDataVersion)
{
    // Each pair is a data version and the map version expected for it. 1344 and 1632 are the first
    // data versions to give 13 and 14, and each is paired with the value just below it.
    const int cases[][2] = {{0, 12}, {1343, 12}, {1344, 13}, {1631, 13}, {1632, 14}, {2230, 14}};
    for (const auto &c : cases)
        EXPECT_EQ(MapVersionForDataVersion(c[0]), c[1]) << c[0];
}
