// The chunk parser on chunks the test world writer makes: both forms, both biome forms, block
// entities, tags in any order, and a table of damaged chunks that must give their answer and
// write nothing outside the arrays (all exactly sized here).
#include "Minecraft/ChunkParser.h"
#include "ChunkArrays.h"
#include "Minecraft/BlockStates.h"
#include "Minecraft/BlockTypeTable.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testworld;

namespace {

using Arrays = ChunkArrays;

// Copies the tag's bytes into a contiguous buffer that stays alive for the whole ParseChunk call,
// then parses into a's exactly sized arrays and returns the parser's result code.
int Parse(const QByteArray &nbt, Arrays *a, int mapVersion = 14)
{
    const std::vector<uint8_t> bytes(nbt.begin(), nbt.end());
    NbtStream s = NbtFromMemory(bytes.data(), int64_t(bytes.size()));
    return ParseChunk(&s, a->Buffers(), mapVersion);
}

// A small scene with blocks of several kinds in two sections, the same in both forms.
ChunkBuilder Scene()
{
    ChunkBuilder c;
    c.Set(0, 0, 0, BlockSpec{7, 0, "minecraft:bedrock", {}});
    c.Set(1, 1, 0, BlockSpec{1, 1, "minecraft:granite", {}});
    c.Set(2, 2, 3, BlockSpec{17, 4, "minecraft:oak_log", {{"axis", "x"}}});
    c.Set(15, 20, 15, BlockSpec{53, 7, "minecraft:oak_stairs", {{"facing", "north"}, {"half", "top"}}});
    // Sixteen wools along x at layer 64, row z = 8, with data x; every one is named white, so only
    // the older form carries the colours.
    for (int x = 0; x < 16; ++x)
        c.Set(x, 64, 8, BlockSpec{35, uint8_t(x), "minecraft:white_wool", {}});
    return c;
}

// Wraps the tags in one unnamed section inside Level's Sections list, with no Biomes tag.
QByteArray Section(const QVector<Tag> &tags)
{
    return WriteTag(MakeCompound(
        "", {MakeCompound("Level", {MakeList("Sections", TagCompound, {MakeCompound("", tags)})})}));
}

// Entry 0 is air and every later entry is stone; 513 entries is one past the count the parser
// accepts, and mid(1) gives 512.
QVector<Tag> Palette(int entries)
{
    QVector<Tag> palette;
    for (int i = 0; i < entries; ++i)
        palette.append(MakeCompound("", {MakeString("Name", i ? "minecraft:stone" : "minecraft:air")}));
    return palette;
}

// A newer-form chunk around one section; Biomes as an int array marks the form.
QByteArray NewerSection(const QVector<Tag> &tags)
{
    return WriteTag(MakeCompound(
        "", {MakeCompound("Level", {MakeIntArray("Biomes", QVector<int32_t>(256, 1)),
                                    MakeList("Sections", TagCompound, {MakeCompound("", tags)})})}));
}

// A Level whose TileEntities list claims -1 compounds, after or before the blocks.
QByteArray BadTiles(bool blocksFirst)
{
    const Tag tiles =
        MakeRaw(QByteArray::fromHex("09000c") + "TileEntities" + QByteArray::fromHex("0affffffff"));
    QVector<Tag> level = {tiles};
    // With blocksFirst, Biomes and one section come before the damaged list, so the parser reaches
    // it only after the blocks; otherwise the list is Level's only child.
    if (blocksFirst)
        level = {MakeByteArray("Biomes", QByteArray(256, 1)),
                 MakeList("Sections", TagCompound, {MakeCompound("", {MakeByte("Y", 0)})}), tiles};
    return WriteTag(MakeCompound("", {MakeCompound("Level", level)}));
}

} // namespace

TEST(ChunkParser, OneSceneReadsTheSameInBothFormsAndInAnyTagOrder)
{
    const ChunkBuilder scene = Scene();
    Arrays older, newer, reversed;
    ASSERT_EQ(Parse(scene.OlderNbt(), &older), CHUNK_READ);
    ChunkOptions newerOptions;
    // The newer form is written with 256 biome ints, and the second parse also writes every
    // compound's tags in reverse order.
    newerOptions.biomes = Biomes::Ints256;
    ASSERT_EQ(Parse(scene.NewerNbt(newerOptions), &newer), CHUNK_READ);
    newerOptions.reversed = true;
    ASSERT_EQ(Parse(scene.NewerNbt(newerOptions), &reversed), CHUNK_READ);
    EXPECT_EQ(older.At(0, 0, 0), 7);
    EXPECT_EQ(older.At(1, 1, 0), 1);
    EXPECT_EQ(older.DataAt(1, 1, 0), 1);
    EXPECT_EQ(older.At(15, 20, 15), 53);
    EXPECT_EQ(older.DataAt(15, 20, 15), 7);
    // The wool at x = 9 keeps its data 9 in the older form.
    EXPECT_EQ(older.DataAt(9, 64, 8), 9);
    // Wool colours come from the older form's data; the newer names are all white here.
    for (int x = 0; x < 16; ++x)
        newer.data[size_t(64 * 256 + 8 * 16 + x)] = uint8_t(x);
    EXPECT_TRUE(older.blocks == newer.blocks);
    EXPECT_TRUE(older.data == newer.data);
    reversed.data = newer.data;
    EXPECT_TRUE(reversed.blocks == newer.blocks);
    EXPECT_TRUE(reversed.data == newer.data);
    EXPECT_EQ(newer.tileCount, 0);
}

TEST(ChunkParser, UnpacksIndicesOfAnyWidthAndClampsPastThePalette)
{
    std::vector<uint8_t> blocks(4096), data(4096);
    // Writes each long as eight bytes, most significant byte first.
    auto bytesOf = [](const QVector<int64_t> &longs) {
        std::vector<uint8_t> b;
        for (int64_t v : longs)
            for (int i = 7; i >= 0; --i)
                b.push_back(uint8_t(uint64_t(v) >> (8 * i)));
        return b;
    };
    // One entry in 256 longs: all zero indices fill the section.
    const PaletteBlock one[1] = {{5, 3}};
    // 256 longs are 16,384 bits, or 4 bits for each of the 4,096 blocks.
    std::vector<uint8_t> longs = bytesOf(QVector<int64_t>(256, 0));
    UnpackBlockStates(longs.data(), 256, one, 1, blocks.data(), data.data());
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), 5), 4096);
    EXPECT_EQ(std::count(data.begin(), data.end(), 3), 4096);
    // Seventeen entries in 320 longs: 5 bits an index, index 12 across two longs, 20 clamped.
    PaletteBlock seventeen[17];
    for (int i = 0; i < 17; ++i)
        seventeen[i] = PaletteBlock{uint8_t(100 + i), uint8_t(i)};
    QVector<uint16_t> indices(4096, 0);
    indices[1] = 9;
    indices[12] = 16;
    // Index 20 is past the 17 entries, so it reads as the last entry, 16: block 116, data 16.
    indices[13] = 20;
    indices[4095] = 3;
    longs = bytesOf(PackIndices(indices, 5));
    UnpackBlockStates(longs.data(), 320, seventeen, 17, blocks.data(), data.data());
    EXPECT_EQ(blocks[1], 109);
    EXPECT_EQ(blocks[12], 116);
    EXPECT_EQ(blocks[13], 116);
    EXPECT_EQ(data[13], 16);
    EXPECT_EQ(blocks[4095], 103);
    // Index 2 was never set, so it reads entry 0, block 100.
    EXPECT_EQ(blocks[2], 100);
    // Four bits (the narrowest width, read sixteen at a time): every value, clamped past a
    // palette of three.
    for (int i = 0; i < 4096; ++i)
        indices[i] = uint16_t((i * 7 + i / 16) & 15);
    longs = bytesOf(PackIndices(indices, 4));
    UnpackBlockStates(longs.data(), 256, seventeen, 16, blocks.data(), data.data());
    bool same = true;
    for (int i = 0; i < 4096; ++i)
        same = same && blocks[size_t(i)] == 100 + indices[i] && data[size_t(i)] == indices[i];
    EXPECT_TRUE(same);
    // With a palette of 3, index 0 reads entry 0, and index 1 holds (7 + 0) & 15 = 7, which clamps
    // to entry 2, block 102.
    UnpackBlockStates(longs.data(), 256, seventeen, 3, blocks.data(), data.data());
    EXPECT_EQ(blocks[0], 100);
    EXPECT_EQ(blocks[1], 102); // index 7
    // Widths past a palette's needs (13 and 40 bits) and a width of 0 are read too.
    indices.fill(0);
    indices[7] = 2;
    for (int width : {13, 40}) {
        longs = bytesOf(PackIndices(indices, width));
        // 64 × width longs hold exactly 4,096 indices of that width: 832 longs at 13 bits and
        // 2,560 at 40.
        UnpackBlockStates(longs.data(), 64 * width, seventeen, 17, blocks.data(), data.data());
        EXPECT_EQ(blocks[7], 102) << width;
        EXPECT_EQ(blocks[8], 100) << width;
    }
    QVector<int64_t> wide(64 * 40, 0);
    wide[0] = int64_t(1) << 39;
    longs = bytesOf(wide);
    // Bit 39 set in the first long gives an index far past 17 entries, which clamps to entry 16,
    // block 116.
    UnpackBlockStates(longs.data(), 64 * 40, seventeen, 17, blocks.data(), data.data());
    EXPECT_EQ(blocks[0], 116);
    longs = bytesOf(QVector<int64_t>(10, -1));
    // Ten longs of all ones cannot hold one bit per block, so the width is 0 and every block reads
    // entry 0, block 100.
    UnpackBlockStates(longs.data(), 10, seventeen, 17, blocks.data(), data.data());
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), 100), 4096);
}

TEST(ChunkParser, BiomesOfBothForms)
{
    const ChunkBuilder scene = Scene();
    // The biome value is 256 + x * 16 + z; the arrays keep only its low byte, stored at z * 16 +
    // x.
    auto biome = [](int x, int z) { return 256 + x * 16 + z; };
    const struct {
        Biomes form;
        int x, z, expected;
    } cases[] = {
        {Biomes::Bytes256, 3, 5, (3 * 16 + 5) & 0xFF},
        {Biomes::Ints256, 3, 5, (256 + 3 * 16 + 5) & 0xFF},
        // The 1,024 form: cells of 4 x 4 columns from layer 16.
        {Biomes::Ints1024, 7, 9, (256 + 4 * 16 + 8) & 0xFF},
        {Biomes::Ints1024, 15, 0, (256 + 12 * 16) & 0xFF},
        {Biomes::None, 3, 5, 0},
    };
    for (const auto &c : cases) {
        ChunkOptions options;
        options.biomes = c.form;
        options.biome = biome;
        Arrays a;
        const QByteArray nbt = c.form == Biomes::Bytes256 ? scene.OlderNbt(options) : scene.NewerNbt(options);
        ASSERT_EQ(Parse(nbt, &a), CHUNK_READ);
        EXPECT_EQ(a.biomes[size_t(c.z * 16 + c.x)], c.expected) << int(c.form);
    }
    // A biome array of another length leaves the biomes at 0.
    Arrays a;
    // 255 biome bytes match neither length, and the Sections list is empty.
    const QByteArray odd =
        WriteTag(MakeCompound("", {MakeCompound("Level", {MakeByteArray("Biomes", QByteArray(255, 9)),
                                                          MakeList("Sections", TagEnd, {})})}));
    EXPECT_EQ(Parse(odd, &a), CHUNK_NO_SECTIONS);
    EXPECT_EQ(std::count(a.biomes.begin(), a.biomes.end(), 0), 256);
}

TEST(ChunkParser, OlderFormCollectsFlowerPotsAndHeads)
{
    ChunkOptions options;
    options.tileEntities = {
        FlowerPotTile(-15, 70, 33, "minecraft:red_flower", 2), // x and z taken & 15: (1, 70, 1)
        SkullTile(31, 71, 0, 4, 9),
        FlowerPotTile(2, 256, 2, "minecraft:cactus", 0), // y past the column: no record
        FlowerPotTile(3, -1, 3, "minecraft:cactus", 0),
        FlowerPotTile(4, 5, 4, "minecraft:diamond", 0), // item not in the list: no record
        MakeCompound(
            "", {MakeString("id", "minecraft:chest"), MakeInt("x", 1), MakeInt("y", 1), MakeInt("z", 1)}),
        FlowerPotTile(5, 6, 7, "minecraft:cactus", 0),
    };
    options.reversed = true; // values inside each compound in the other order
    Arrays a;
    ASSERT_EQ(Parse(Scene().OlderNbt(options), &a, 12), CHUNK_READ);
    // Three records remain: the red flower, the skull and the last cactus. The two pots at y 256
    // and -1, the diamond and the chest give none.
    ASSERT_EQ(a.tileCount, 3);
    const int pot = 70 * 256 + 1 * 16 + 1, skull = 71 * 256 + 15, cactus = 6 * 256 + 7 * 16 + 5;
    const uint8_t expected[12] = {140, uint8_t(pot & 0xFF),    uint8_t(pot >> 8),    1 * 16 + 2,
                                  144, uint8_t(skull & 0xFF),  uint8_t(skull >> 8),  4 * 16 + 9,
                                  140, uint8_t(cactus & 0xFF), uint8_t(cactus >> 8), 8 * 16};
    EXPECT_TRUE(std::equal(expected, expected + 12, a.tiles.begin()));
}

TEST(ChunkParser, RecordsStopAtTheScratchSize)
{
    // 70,000 skulls ask for far more records than the scratch holds; the count stops at
    // TILE_ENTITY_LIMIT, and AddressSanitizer would catch a write past the exact scratch buffer.
    QVector<Tag> many(70000, SkullTile(1, 2, 3, 1, 1));
    ChunkOptions options;
    options.tileEntities = many;
    Arrays a;
    ASSERT_EQ(Parse(Scene().OlderNbt(options), &a, 12), CHUNK_READ);
    EXPECT_EQ(a.tileCount, TILE_ENTITY_LIMIT);
}

TEST(ChunkParser, DamagedChunksGiveTheirAnswer)
{
    const QByteArray blocks(4096, 1), nibbles(2048, 0);
    // 513 entries, the first of them air.
    QVector<Tag> bigPalette = Palette(513);
    const struct {
        const char *what;
        QByteArray nbt;
        int result;
    } cases[] = {
        {"root not a compound", WriteTag(MakeInt("", 1)), CHUNK_BAD_ROOT},
        {"Level an int", WriteTag(MakeCompound("", {MakeInt("Level", 1)})), CHUNK_BAD_LEVEL},
        {"Biomes a string", WriteTag(MakeCompound("", {MakeCompound("Level", {MakeString("Biomes", "x")})})),
         CHUNK_BAD_BIOMES},
        {"Biomes count -1",
         WriteTag(MakeCompound("", {MakeCompound("Level", {MakeRaw(QByteArray::fromHex("0b0006") + "Biomes" +
                                                                   QByteArray::fromHex("ffffffff"))})})),
         CHUNK_BAD_BIOMES},
        {"Sections missing", WriteTag(MakeCompound("", {MakeCompound("Level", {})})), CHUNK_BAD_SECTIONS},
        {"Sections a compound",
         WriteTag(MakeCompound("", {MakeCompound("Level", {MakeCompound("Sections", {})})})),
         CHUNK_BAD_SECTIONS},
        {"Sections empty",
         WriteTag(MakeCompound("", {MakeCompound("Level", {MakeList("Sections", TagEnd, {})})})),
         CHUNK_NO_SECTIONS},
        {"section without Y", Section({MakeByteArray("Blocks", blocks)}), CHUNK_SECTION_WITHOUT_Y},
        {"Y an int", Section({MakeInt("Y", 1)}), CHUNK_BAD_SECTION},
        {"Y 16 skipped", Section({MakeByte("Y", 16), MakeByteArray("Blocks", blocks)}), CHUNK_READ},
        {"Y -1 skipped", Section({MakeByte("Y", -1), MakeByteArray("Blocks", QByteArray(5, 1))}), CHUNK_READ},
        {"Y 127 skipped", Section({MakeByte("Y", 127), MakeByteArray("Blocks", blocks)}), CHUNK_READ},
        {"Blocks 4,095 bytes", Section({MakeByte("Y", 0), MakeByteArray("Blocks", blocks.left(4095))}),
         CHUNK_BAD_ARRAY},
        {"Blocks 8,192 bytes", Section({MakeByte("Y", 15), MakeByteArray("Blocks", blocks + blocks)}),
         CHUNK_BAD_ARRAY},
        {"Blocks an int array", Section({MakeByte("Y", 0), MakeIntArray("Blocks", {1})}), CHUNK_BAD_ARRAY},
        {"Data 4,096 bytes", Section({MakeByte("Y", 0), MakeByteArray("Data", blocks)}), CHUNK_BAD_ARRAY},
        {"BlockLight 100 bytes", Section({MakeByte("Y", 0), MakeByteArray("BlockLight", QByteArray(100, 0))}),
         CHUNK_BAD_ARRAY},
        {"older section",
         Section({MakeByte("Y", 2), MakeByteArray("Blocks", blocks), MakeByteArray("Data", nibbles)}),
         CHUNK_READ},
        {"BlockStates an int array", NewerSection({MakeByte("Y", 0), MakeIntArray("BlockStates", {1})}),
         CHUNK_BAD_BLOCK_STATES},
        {"7,000 longs",
         NewerSection({MakeByte("Y", 0), MakeLongArray("BlockStates", QVector<int64_t>(7000, 0))}),
         CHUNK_BAD_BLOCK_STATES},
        {"6,144 longs",
         NewerSection({MakeByte("Y", 0), MakeLongArray("BlockStates", QVector<int64_t>(6144, -1)),
                       MakeList("Palette", TagCompound, Palette(2))}),
         CHUNK_READ},
        {"Palette of strings",
         NewerSection({MakeByte("Y", 0), MakeList("Palette", TagString, {MakeString("", "a")})}),
         CHUNK_BAD_PALETTE},
        {"Palette of 0", NewerSection({MakeByte("Y", 0), MakeList("Palette", TagCompound, {})}),
         CHUNK_BAD_PALETTE},
        {"Palette of 513", NewerSection({MakeByte("Y", 0), MakeList("Palette", TagCompound, bigPalette)}),
         CHUNK_BAD_PALETTE},
        {"Palette of 512",
         NewerSection({MakeByte("Y", 0), MakeList("Palette", TagCompound, bigPalette.mid(1))}), CHUNK_READ},
        {"Name an int",
         NewerSection(
             {MakeByte("Y", 0), MakeList("Palette", TagCompound, {MakeCompound("", {MakeInt("Name", 1)})})}),
         CHUNK_BAD_PALETTE},
        {"100-byte name",
         NewerSection(
             {MakeByte("Y", 0), MakeList("Palette", TagCompound,
                                         {MakeCompound("", {MakeString("Name", QByteArray(100, 'a'))})})}),
         CHUNK_TEXT_TOO_LONG},
        {"99-byte name",
         NewerSection(
             {MakeByte("Y", 0), MakeList("Palette", TagCompound,
                                         {MakeCompound("", {MakeString("Name", QByteArray(99, 'a'))})})}),
         CHUNK_READ},
        {"100-byte property value",
         NewerSection(
             {MakeByte("Y", 0),
              MakeList("Palette", TagCompound,
                       {MakeCompound(
                           "", {MakeString("Name", "minecraft:stone"),
                                MakeCompound("Properties", {MakeString("axis", QByteArray(100, 'x'))})})})}),
         CHUNK_TEXT_TOO_LONG},
        // Any damaged tag of Level fails the lookups that pass over it.
        {"TileEntities count -1 before Biomes", BadTiles(false), CHUNK_BAD_BIOMES},
        {"TileEntities count -1 after the sections", BadTiles(true), CHUNK_BAD_TILE_ENTITIES},
    };
    for (const auto &c : cases) {
        // Each case gets fresh arrays, so a case cannot read what an earlier one wrote.
        Arrays a;
        EXPECT_EQ(Parse(c.nbt, &a), c.result) << c.what;
    }
}

TEST(ChunkParser, SectionsOutsideTheColumnAreSkippedAndOthersKept)
{
    const QByteArray blocks(4096, 1);
    // Sections Y -1, 15 and 16 are all full of stone; only Y 15 is kept, and its Y comes after its
    // Blocks.
    const QByteArray nbt = WriteTag(MakeCompound(
        "",
        {MakeCompound(
            "Level", {MakeList("Sections", TagCompound,
                               {MakeCompound("", {MakeByte("Y", -1), MakeByteArray("Blocks", blocks)}),
                                MakeCompound("", {MakeByteArray("Blocks", blocks), MakeByte("Y", 15)}),
                                MakeCompound("", {MakeByte("Y", 16), MakeByteArray("Blocks", blocks)})})})}));
    Arrays a;
    ASSERT_EQ(Parse(nbt, &a), CHUNK_READ);
    // Exactly one section's 4,096 blocks are set, at layers 240 to 255: layer 255 holds stone and
    // layer 239 is air.
    EXPECT_EQ(std::count(a.blocks.begin(), a.blocks.end(), 1), 4096);
    EXPECT_EQ(a.At(0, 255, 0), 1);
    EXPECT_EQ(a.At(0, 239, 0), 0);
}

TEST(ChunkParser, EveryCutOfAChunkOfEitherFormStaysInsideItsBytes)
{
    ChunkBuilder c;
    c.Set(1, 1, 1, BlockSpec{53, 7, "minecraft:oak_stairs", {{"facing", "north"}, {"half", "top"}}});
    ChunkOptions newer, older;
    newer.biomes = Biomes::Ints1024;
    older.tileEntities = {SkullTile(1, 2, 1, 1, 1)};
    Arrays a;
    for (const QByteArray &whole : {c.NewerNbt(newer), c.OlderNbt(older)}) {
        // Every prefix, from 0 bytes up to one byte short, must give CHUNK_READ or a code below
        // it. The same exactly sized arrays are reused, so AddressSanitizer catches any write past
        // them.
        for (int cut = 0; cut < whole.size(); ++cut)
            ASSERT_LE(Parse(whole.left(cut), &a), CHUNK_READ) << cut;
        // After all the cut parses into the same arrays, the whole chunk must still read and put
        // the stairs at (1, 1, 1).
        ASSERT_EQ(Parse(whole, &a), CHUNK_READ);
        EXPECT_EQ(a.At(1, 1, 1), 53);
    }
}

// A level property on stone bricks ORs 200 into the data byte: the raw id 354 is kept in the
// chunk (the export replaces it later) and every table read of it answers the bedrock row.
TEST(ChunkParser, StoneBricksWithLevel200KeepsId354AndReadsAsBedrock)
{
    ChunkBuilder c;
    c.Set(2, 3, 4, BlockSpec{98, 0, "minecraft:stone_bricks", {{"level", "200"}}});
    ChunkOptions options;
    options.biomes = Biomes::Ints256;
    Arrays a;
    ASSERT_EQ(Parse(c.NewerNbt(options), &a, 14), CHUNK_READ);
    // Block 98 with bit 0x80 set in its data gives 98 + 256 = 354, past the last row, 343.
    const int type = EffectiveBlockType(uint8_t(a.At(2, 3, 4)), uint8_t(a.DataAt(2, 3, 4)), 14);
    EXPECT_EQ(type, 354);
    EXPECT_STREQ(BlockTypeRow(type).name, "Bedrock");
}
