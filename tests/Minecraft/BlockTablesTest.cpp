// Guards of the two block tables: a typing slip in a row changes a count or a telling row here.
#include "Minecraft/BlockNames.h"
#include "Minecraft/BlockTypeTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Counts the rows whose flags share any bit with flag, so a mask of several bits still counts each
// matching row only once.
int RowsWith(uint32_t flag)
{
    int n = 0;
    for (const BlockTypeEntry &row : gBlockTypeTable)
        n += (row.flags & flag) ? 1 : 0;
    return n;
}

} // namespace

TEST(BlockTypeTable, EveryFlagIsOnItsNumberOfRows)
{
    // A row carries several flags at once, so these counts add up to more than the number of rows,
    // and a flag moved from one row to another changes two counts.
    const struct {
        uint32_t flag;
        int rows;
    } cases[] = {
        {BT_WHOLE, 144},  {BT_ALMOST_WHOLE, 27},  {BT_STAIRS, 17},        {BT_HALF_SLAB, 5},
        {BT_MIDSIZE, 45}, {BT_SPARSE, 16},        {BT_PANE, 6},           {BT_ON_FLOOR, 52},
        {BT_ON_WALL, 14}, {BT_SMALL, 43},         {BT_BILLBOARD, 21},     {BT_SEMITRANSPARENT, 10},
        {BT_CUTOUT, 74},  {BT_TRUNK, 6},          {BT_LEAVES, 2},         {BT_ENTRANCE, 23},
        {BT_EMITTER, 15}, {BT_FENCE_JOINS, 91},   {BT_RENDER_SHAPE, 155}, {BT_PRINT_SHAPE, 131},
        {BT_PARTIAL, 43}, {BT_OPEN_TO_FLUID, 83}, {BT_REDSTONE_LINK, 20}, {BT_NOTHING, 4},
        {BT_DECAL, 8},    {BT_UNDERWATER, 3},     {BT_WATERLOGGABLE, 57}, {BT_FENCE_GATE, 6},
        {BT_FENCE, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RowsWith(c.flag), c.rows) << std::hex << c.flag;
    // Dividing the array's size by one row's size pins the number of rows, so an added or dropped
    // row fails here even when every flag count still matches.
    EXPECT_EQ(sizeof(gBlockTypeTable) / sizeof(gBlockTypeTable[0]), size_t(BLOCK_TYPE_COUNT));
}

TEST(BlockTypeTable, TellingRowsHoldTheirValues)
{
    // Rows 8 and 9 differ only in their data mask, rows 253 and 254 hold the same values, and row
    // 256 repeats Air.
    const struct {
        int id;
        const char *name;
        uint32_t color;
        float alpha;
        int column, row;
        uint8_t mask;
        uint32_t flags;
    } cases[] = {
        {0, "Air", 0x000000, 0.0f, 13, 14, 0, BT_NOTHING},
        {1, "Stone", 0x7C7C7C, 1.0f, 1, 0, 7, BT_WHOLE | BT_FENCE_JOINS},
        {8, "Water", 0x295DFE, 0.535f, 15, 13, 0, BT_ALMOST_WHOLE | BT_SEMITRANSPARENT},
        {9, "Stationary Water", 0x295DFE, 0.535f, 15, 13, 0x10, BT_ALMOST_WHOLE | BT_SEMITRANSPARENT},
        {18, "Oak Leaves", 0x6FAC2C, 1.0f, 4, 3, 3, BT_WHOLE | BT_CUTOUT | BT_LEAVES},
        {20, "Glass", 0xC0F6FE, 0.5f, 1, 3, 0, BT_WHOLE | BT_CUTOUT},
        {36, "Block moved by Piston", 0x000000, 1.0f, 11, 6, 0, BT_NOTHING},
        {253, "Unknown Block", 0x565656, 1.0f, 1, 1, 0, BT_WHOLE | BT_FENCE_JOINS},
        {254, "Unknown Block", 0x565656, 1.0f, 1, 1, 0, BT_WHOLE | BT_FENCE_JOINS},
        {256, "Air", 0x000000, 0.0f, 13, 14, 0, BT_NOTHING},
        {343, "Honeycomb Block", 0xE69B35, 1.0f, 4, 42, 0, BT_WHOLE | BT_FENCE_JOINS},
    };
    for (const auto &c : cases) {
        // The id indexes the table directly with no bounds check, so every id in these cases must
        // stay below BLOCK_TYPE_COUNT.
        const BlockTypeEntry &row = gBlockTypeTable[c.id];
        EXPECT_STREQ(row.name, c.name) << c.id;
        EXPECT_EQ(row.baseColor, c.color) << c.id;
        EXPECT_FLOAT_EQ(row.baseAlpha, c.alpha) << c.id;
        EXPECT_EQ(row.swatchColumn, c.column) << c.id;
        EXPECT_EQ(row.swatchRow, c.row) << c.id;
        EXPECT_EQ(row.dataMask, c.mask) << c.id;
        EXPECT_EQ(row.flags, c.flags) << c.id;
    }
}

TEST(BlockTypeTable, PremultipliedColoursAreTruncatedAndAbove343NothingChanges)
{
    // Whatever ran before in this process: mark two rows, and 344 must leave them alone.
    gBlockTypeTable[8].premultipliedColor = 0xDEAD;
    gBlockTypeTable[343].color = 0xBEEF;
    // A start of 344 is past the last row, 343, so the call writes nothing and both marks survive.
    SetMapPremultipliedColors(344);
    EXPECT_EQ(gBlockTypeTable[8].premultipliedColor, 0xDEADu);
    EXPECT_EQ(gBlockTypeTable[343].color, 0xBEEFu);
    // Starting at 343 rewrites only that row: its colour goes back to its base 0xE69B35, while row
    // 8 keeps its mark.
    SetMapPremultipliedColors(343);
    EXPECT_EQ(gBlockTypeTable[8].premultipliedColor, 0xDEADu);
    EXPECT_EQ(gBlockTypeTable[343].color, 0xE69B35u);
    SetMapPremultipliedColors(0);
    // Water's 0x295DFE times alpha 0.535, channel by channel: 41 gives 21.9 (0x15), 93 gives 49.8
    // (0x31), 254 gives 135.9 (0x87). Rounding would have given 0x163288.
    EXPECT_EQ(gBlockTypeTable[8].premultipliedColor, 0x153187u);
    // Air's alpha of 0 zeroes its colour, while stone's alpha of 1 keeps 0x7C7C7C as it is.
    EXPECT_EQ(gBlockTypeTable[0].premultipliedColor, 0u);
    EXPECT_EQ(gBlockTypeTable[1].premultipliedColor, 0x7C7C7Cu);
    EXPECT_EQ(gBlockTypeTable[343].color, 0xE69B35u);
    EXPECT_FLOAT_EQ(gBlockTypeTable[20].alpha, 0.5f);
}

// A type whose flags meet neither filter mask is never drawn nor exported: these are the ones.
TEST(BlockTypeTable, TypesWithoutAnExportBitAreTheInvisibleAndSmallOnes)
{
    std::set<int> without;
    for (int id = 0; id < BLOCK_TYPE_COUNT; ++id)
        if (!(gBlockTypeTable[id].flags & BT_EXPORT_MASK))
            without.insert(id);
    // Comparing whole sets makes a failure print every id that is missing and every id that is
    // extra.
    std::set<int> expected = {0, 36, 63, 127, 132, 140, 176, 177, 198, 217, 256, 323, 324, 326, 338};
    // Ids 279 to 308 form one run of thirty ids, and none of them has an export bit.
    for (int id = 279; id <= 308; ++id)
        expected.insert(id);
    EXPECT_EQ(without, expected);
    // Lever and tripwire hook are small but go out through their wall bit.
    EXPECT_TRUE(gBlockTypeTable[69].flags & BT_ON_WALL);
    EXPECT_TRUE(gBlockTypeTable[131].flags & BT_ON_WALL);
}

TEST(BlockTypeTable, IdsOutsideTheTableReadTheBedrockRow)
{
    // The ids are just past the table, far past it, and negative; BlockTypeRow takes a 64-bit id,
    // so none of them is cut before the check.
    const int64_t ids[] = {344, 354, 511, 0xFFFF, 1 << 20, -1};
    for (int64_t id : ids)
        EXPECT_EQ(&BlockTypeRow(id), &gBlockTypeTable[BLOCK_TYPE_BEDROCK]) << id;
    // Ids 0 and 343 are the first and last rows, and each maps to its own row.
    EXPECT_EQ(&BlockTypeRow(343), &gBlockTypeTable[343]);
    EXPECT_EQ(&BlockTypeRow(0), &gBlockTypeTable[0]);
    EXPECT_STREQ(BlockTypeRow(354).name, "Bedrock");
}

TEST(BlockNames, TableHasUniqueNamesEveryKindAndItsBucketSlots)
{
    // The set drops duplicates, so a size equal to BLOCK_NAME_COUNT means no name appears twice.
    std::set<std::string> names;
    std::set<int> kinds;
    for (const BlockNameEntry &row : gBlockNameTable) {
        names.insert(row.name);
        kinds.insert(row.kind);
    }
    EXPECT_EQ(names.size(), size_t(BLOCK_NAME_COUNT));
    EXPECT_EQ(kinds.size(), size_t(BLOCK_NAME_KINDS));
    // A set of K kinds whose largest is K - 1 uses every kind from 0 up, provided no kind is
    // negative.
    EXPECT_EQ(*kinds.rbegin(), BLOCK_NAME_KINDS - 1);
    EXPECT_EQ(BlockNameBucketSlots(), 1195);
}

TEST(BlockNames, EveryRowIsFoundThroughItsBucketAndOthersAreNot)
{
    for (int i = 0; i < BLOCK_NAME_COUNT; ++i) {
        const char *name = gBlockNameTable[i].name;
        // The name's length is passed explicitly. ASSERT stops at the first row that is not found,
        // so one bad row does not flood the output.
        ASSERT_EQ(FindBlockName(name, int(std::strlen(name))), i) << name;
    }
    // "stone_slabs" is one character longer than the row "stone_slab", and "ston" is a prefix of
    // "stone"; only whole names of the exact length match.
    EXPECT_EQ(FindBlockName("stone_slabs", 11), -1);
    EXPECT_EQ(FindBlockName("stone", 4), -1);
    EXPECT_EQ(FindBlockName("", 0), -1);
    // An embedded terminator neither matches a shorter row nor reads past it.
    EXPECT_EQ(FindBlockName("air\0\0", 5), -1);
    const int slab = FindBlockName("stone_slab", 10);
    ASSERT_GE(slab, 0);
    // The type byte holds the low byte of 330, which is 74, and data holds 0x80 | 5 = 133.
    // EffectiveBlockType adds 256 when bit 0x80 is set at map version 13 or above, which gives 330
    // back.
    EXPECT_EQ(gBlockNameTable[slab].type, 330 & 0xFF);
    EXPECT_EQ(gBlockNameTable[slab].data, 0x80 | 5);
    EXPECT_EQ(gBlockNameTable[slab].kind, 10);
}
