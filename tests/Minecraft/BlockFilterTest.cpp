// The block filter pass: every flattening row, the type filter, ids above 343, water left
// behind, the margin layers and the wire rule.

#include "ExportFixture.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ExportStages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Mark {
    int dx, dy, dz;
    uint8_t bit;
};

// The block (type, data) in the middle of an empty 3 x 3 x 3 box (at 2, 2, 2), stone below.
struct RowCase {
    int type, data;
    int answer;
    std::vector<Mark> marks;
};

std::string Describe(const RowCase &c)
{
    return "type " + std::to_string(c.type) + " data " + std::to_string(c.data);
}

void CheckRow(const RowCase &c)
{
    BoxFixture f(3, 3, 3);
    f.Put(2, 2, 2, c.type, c.data);
    EXPECT_EQ(FlattenSmallBlock(f.job, f.Index(2, 2, 2)), c.answer) << Describe(c);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            for (int z = 1; z <= 3; ++z) {
                uint8_t want = 0;
                for (const Mark &m : c.marks)
                    if (x == 2 + m.dx && y == 2 + m.dy && z == 2 + m.dz)
                        want |= m.bit;
                EXPECT_EQ(f.Cell(x, y, z).neighbourFlags, want) << Describe(c) << " at " << x << y << z;
            }
}

const uint8_t MX = 0x01, PX = 0x02, MZ = 0x04, PZ = 0x08, PY = 0x10, MY = 0x20;
const Mark kBelow{0, -1, 0, PY};

} // namespace

TEST(BlockFilter, TorchLadderRailButtonHookRows)
{
    const std::vector<RowCase> cases = {
        {50, 1, 1, {{-1, 0, 0, PX}}},
        {50, 2, 1, {{1, 0, 0, MX}}},
        {50, 3, 1, {{0, 0, -1, PZ}}},
        {50, 4, 1, {{0, 0, 1, MZ}}},
        {50, 5, 1, {kBelow}},
        {50, 0, 1, {}},
        {75, 5, 1, {kBelow}},
        {76, 2, 1, {{1, 0, 0, MX}}},
        // Ladders and wall signs: 2..5 laid flat, anything else stays.
        {65, 2, 1, {{0, 0, 1, MZ}}},
        {65, 3, 1, {{0, 0, -1, PZ}}},
        {65, 4, 1, {{1, 0, 0, MX}}},
        {68, 5 | 0x40, 1, {{-1, 0, 0, PX}}},
        {65, 0, 0, {}},
        {68, 6, 0, {}},
        // Rails: a curve lies on the block below; straight and rising ones also on the side.
        {66, 6, 1, {kBelow}},
        {66, 2, 1, {{1, 0, 0, MX}, kBelow}},
        {66, 0, 1, {kBelow}},
        {27, 3, 1, {{-1, 0, 0, PX}, kBelow}},
        {28, 4, 1, {{0, 0, -1, PZ}, kBelow}},
        {157, 5 | 8, 1, {{0, 0, 1, MZ}, kBelow}},
        // Levers have no limit; buttons above 5 stay.
        {69, 7, 1, {{0, 1, 0, MY}}},
        {69, 6, 1, {kBelow}},
        {69, 1, 1, {{-1, 0, 0, PX}}},
        {77, 6, 0, {}},
        {77, 5, 1, {kBelow}},
        {77, 0, 1, {{0, 1, 0, MY}}},
        {143, 2, 1, {{1, 0, 0, MX}}},
        {265, 3, 1, {{0, 0, -1, PZ}}},
        {269, 4, 1, {{0, 0, 1, MZ}}},
        {131, 0, 1, {{0, 0, -1, PZ}}},
        {131, 1, 1, {{1, 0, 0, MX}}},
        {131, 2, 1, {{0, 0, 1, MZ}}},
        {131, 7, 1, {{-1, 0, 0, PX}}},
        // Open trapdoors hang on a side; a closed upper one stays.
        {96, 4, 1, {{0, 0, 1, MZ}}},
        {167, 5, 1, {{0, 0, -1, PZ}}},
        {260, 6, 1, {{1, 0, 0, MX}}},
        {264, 7, 1, {{-1, 0, 0, PX}}},
        {96, 8, 0, {}},
    };
    for (const RowCase &c : cases)
        CheckRow(c);
}

TEST(BlockFilter, EveryBlockThatLiesOnTheBlockBelow)
{
    const std::vector<int> types = {6,   31,  32,  37,  38,  39,  40,  70,  72,  78,  93,  94,  104,
                                    105, 111, 147, 148, 149, 150, 151, 171, 175, 178, 270, 271, 272,
                                    273, 274, 309, 310, 314, 317, 318, 319, 320, 321, 325, 327, 339};
    for (int t : types)
        CheckRow({t, 0, 1, {kBelow}});
}

TEST(BlockFilter, EveryFloorOrWallTypeThatSurvivesHasARule)
{
    // A type with a floor or wall bit and an export bit either flattens or has a rule that
    // lets it stay; none falls through unnoticed into a cube without a reason.
    const std::vector<int> stays = {65,  68,  77,  96,  106, 143, 167, 260, 261,
                                    262, 263, 264, 265, 266, 267, 268, 269};
    for (int t = 1; t < BLOCK_TYPE_COUNT; ++t) {
        const BlockTypeEntry &row = BlockTypeRow(t);
        if (!(row.flags & (BT_ON_FLOOR | BT_ON_WALL)) || !(row.flags & BT_EXPORT_MASK) || row.alpha <= 0)
            continue;
        BoxFixture f(3, 3, 3);
        f.Put(2, 2, 2, t, 0);
        f.Put(2, 3, 2, 1); // something above for vines
        const int answer = FlattenSmallBlock(f.job, f.Index(2, 2, 2));
        const bool mayStay = std::find(stays.begin(), stays.end(), t) != stays.end();
        EXPECT_TRUE(answer == 1 || mayStay) << t;
    }
}

TEST(BlockFilter, ClosedLowerTrapdoorAndVines)
{
    {
        BoxFixture f(3, 3, 3);
        f.Put(2, 2, 2, 96, 0);
        f.Put(2, 1, 2, 1);
        EXPECT_EQ(FlattenSmallBlock(f.job, f.Index(2, 2, 2)), 1);
        EXPECT_EQ(f.Cell(2, 1, 2).neighbourFlags, PY);
    }
    {
        BoxFixture f(3, 3, 3); // over air: the air below keeps the trapdoor's material
        f.Put(2, 2, 2, 96, 0);
        EXPECT_EQ(FlattenSmallBlock(f.job, f.Index(2, 2, 2)), 1);
        EXPECT_EQ(f.Cell(2, 1, 2).origType, 96);
        f.Put(2, 1, 2, 96, 0); // on the lowest layer of the solid box: nothing below to mark
        EXPECT_EQ(FlattenSmallBlock(f.job, f.Index(2, 1, 2)), 1);
        EXPECT_EQ(f.Cell(2, 0, 2).origType, 0);
    }
    struct VineCase {
        int data;
        int above, southType; // the cell above (origType) and the cell at z + 1
        int eastType;         // the cell at x + 1
        int answer;
        uint8_t southBit, eastBit, aboveBit;
    } vines[] = {
        {0, 1, 0, 0, 1, 0, 0, MY}, {0, 0, 0, 0, 0, 0, 0, 0},   {1, 0, 18, 0, 0, 0, 0, 0},
        {1, 0, 1, 0, 1, MZ, 0, 0}, {1, 1, 1, 0, 1, MZ, 0, MY}, {8, 0, 0, 1, 1, 0, MX, 0},
        {8, 0, 0, 18, 0, 0, 0, 0}, {9, 0, 1, 0, 0, MZ, 0, 0},
    };
    for (const VineCase &v : vines) {
        BoxFixture f(3, 3, 3);
        f.Put(2, 2, 2, 106, v.data);
        if (v.above)
            f.Put(2, 3, 2, v.above);
        if (v.southType)
            f.Put(2, 2, 3, v.southType);
        if (v.eastType)
            f.Put(3, 2, 2, v.eastType);
        EXPECT_EQ(FlattenSmallBlock(f.job, f.Index(2, 2, 2)), v.answer) << v.data;
        EXPECT_EQ(f.Cell(2, 2, 3).neighbourFlags, v.southBit) << v.data;
        EXPECT_EQ(f.Cell(3, 2, 2).neighbourFlags, v.eastBit) << v.data;
        EXPECT_EQ(f.Cell(2, 3, 2).neighbourFlags, v.aboveBit) << v.data;
    }
    BoxFixture g(3, 3, 3); // a vine cell that came from elsewhere (origType not 106) stays
    g.Put(2, 2, 2, 106, 0);
    g.Cell(2, 2, 2).origType = 1;
    g.Put(2, 3, 2, 1);
    EXPECT_EQ(FlattenSmallBlock(g.job, g.Index(2, 2, 2)), 0);
}

TEST(BlockFilter, WiresOneStepApartConnect)
{
    // Lower wire at (1, 2, 2) on stone, a stone block at (2, 2, 2) with a wire on it.
    BoxFixture f(3, 3, 3);
    f.Put(1, 1, 2, 1);
    f.Put(2, 1, 2, 1);
    f.Put(1, 2, 2, 55, 3);
    f.Put(2, 2, 2, 1);
    f.Put(2, 3, 2, 55, 0);
    FlattenRedstoneWire(f.job, f.Index(1, 2, 2));
    EXPECT_EQ(f.Cell(1, 1, 2).neighbourFlags, PY);
    EXPECT_EQ(f.Cell(2, 2, 2).neighbourFlags, MX); // the climbed side shows the wire
    EXPECT_EQ(f.Cell(1, 2, 2).data, 3 | 0x20);
    EXPECT_EQ(f.Cell(2, 3, 2).data, 0x10);
    // Same-level links: a wire at +X and a repeater at -Z with bit 1 clear.
    BoxFixture g(3, 3, 3);
    g.Put(2, 2, 2, 55, 0);
    g.Put(3, 2, 2, 55, 0);
    g.Put(2, 2, 1, 93, 0);
    g.Put(2, 3, 2, 1); // a whole block on top: no climbing
    g.Put(3, 3, 2, 55, 0);
    FlattenRedstoneWire(g.job, g.Index(2, 2, 2));
    EXPECT_EQ(g.Cell(2, 2, 2).data, 0x20 | 0x40);
    EXPECT_EQ(g.Cell(3, 2, 2).data, 0x10);
    EXPECT_EQ(g.Cell(3, 3, 2).data, 0);
}

TEST(BlockFilter, PassEdgeCases)
{
    const CellLegend legend = {{'.', {0, 0}},     {'#', {1, 0}},     {'t', {50, 5}},  {'g', {31, 1}},
                               {'s', {53, 0x40}}, {'l', {65, 0x42}}, {'w', {309, 0}}, {'b', {77, 6}},
                               {'p', {77, 5}},    {'X', {400, 3}},   {'n', {63, 0}},  {'B', {166, 0}}};
    struct Case {
        Layers layers;
        int32_t result;
        int stone, water, bedrock, highIds;
    } cases[] = {
        {{{"g.t"}, {"t.g"}}, EXPORT_NOTHING, 0, 0, 0, 0},
        {{{"#s"}}, 0, 1, 0, 0, 0},               // a waterlogged stair stays a cube
        {{{"##"}, {"l."}}, 0, 2, 1, 0, 0},       // a waterlogged ladder leaves water
        {{{"##"}, {"w."}}, 0, 2, 1, 0, 0},       // seagrass always leaves water
        {{{"#X"}}, 0, 1, 0, 1, 1},               // an id above 343 becomes bedrock
        {{{"#b"}}, 0, 1, 0, 0, 0},               // a button with data 6 stays a cube
        {{{"n.B"}}, EXPORT_NOTHING, 0, 0, 0, 0}, // signs and barriers vanish in the type filter
    };
    for (const Case &c : cases) {
        BoxFixture f(c.layers, legend);
        EXPECT_EQ(FilterBlocks(f.job) & ~0x20, c.result);
        if (c.result != 0)
            continue;
        EXPECT_EQ(f.CountType(1), c.stone);
        EXPECT_EQ(f.CountType(9), c.water);
        EXPECT_EQ(f.CountType(7), c.bedrock);
        EXPECT_EQ(f.job.highIdsMet, c.highIds);
    }
    BoxFixture s(Layers{{"#"}, {"s"}}, legend);
    EXPECT_EQ(FilterBlocks(s.job), 0);
    EXPECT_EQ(s.Cell(1, 2, 1).type, 53);

    BoxFixture t(Layers{{"#"}, {"t"}}, legend);
    EXPECT_EQ(FilterBlocks(t.job), 0);
    EXPECT_EQ(t.Cell(1, 2, 1).type, 0);
    EXPECT_EQ(t.Cell(1, 2, 1).origType, 50);
    EXPECT_EQ(t.Cell(1, 1, 1).neighbourFlags, PY);

    BoxFixture x(Layers{{"#X"}}, legend);
    EXPECT_EQ(FilterBlocks(x.job), 0);
    EXPECT_EQ(x.Cell(2, 1, 1).type, 7);
    EXPECT_EQ(x.Cell(2, 1, 1).data, 0);
    EXPECT_EQ(x.Cell(2, 1, 1).origType, 400); // kept raw; the guarded rows never index with it

    BoxFixture p(Layers{{"#"}, {"p"}}, legend);
    EXPECT_EQ(FilterBlocks(p.job), 0);
    EXPECT_EQ(p.Cell(1, 1, 1).neighbourFlags, PY);
}

TEST(BlockFilter, TopTrimAndMarginLayers)
{
    BoxFixture f(Layers{{"##"}, {".."}, {".."}});
    f.Cell(1, 0, 1).origType = 3; // a layer read below the region
    f.Cell(1, 4, 1).origType = 3;
    EXPECT_EQ(FilterBlocks(f.job), 0);
    EXPECT_EQ(f.job.box.solidMax[1], 1);
    for (int y : {0, 4}) {
        EXPECT_EQ(f.Cell(1, y, 1).origType, 0);
        EXPECT_EQ(f.Cell(1, y, 1).data, 15);
        EXPECT_EQ(f.Cell(0, y, 0).data, 15);
    }
}
