// Palette entries to (type, data): every kind rule of the block-names table, the documented
// examples and the numbers a damaged world may carry.
#include "Minecraft/BlockStates.h"
#include "Minecraft/BlockNames.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Properties = std::vector<std::pair<std::string, std::string>>;

// Holds one translation result. The type has been through EffectiveBlockType, while the data byte
// is left as FinishBlockState produced it. So a row above 255 still shows bit 7 in its data, e.g.
// a double andesite slab expects type 329 with data H.
struct Translated {
    int type; // full type id
    int data; // data byte as stored
};

// One palette entry at the start of a section, as the chunk parser translates it.
Translated Translate(const std::string &name, const Properties &properties, int mapVersion = 14)
{
    // A fresh set of values for each call, so nothing read for an earlier entry can leak into this
    // one; the SixWay test below shares one set on purpose.
    BlockStateValues values;
    ResetBlockStateValues(&values);
    // The order is reset once, then start the entry, then decode its properties, then finish. The
    // shared-values test below keeps the same order without the reset between entries.
    StartPaletteEntry(&values);
    // The map version picks the row. The names test shows stone_slab giving type 44 at version 13
    // but 330 with H | 5 at version 14. Names the table lacks end up as bedrock, type 7 with data
    // 0.
    const int row = FindBlockStateRow(name.data(), int(name.size()), mapVersion);
    // Properties are decoded in the listed order and passed as pointer and length, not as
    // terminated strings.
    for (const auto &p : properties)
        DecodeBlockProperty(&values, p.first.data(), int(p.first.size()), p.second.data(),
                            int(p.second.size()));
    // The row's kind turns the gathered values into a raw type and data byte; the kind-by-kind
    // expectations below pin down that arithmetic.
    const PaletteBlock b = FinishBlockState(row, &values);
    // The map version is passed again, so a version-dependent type such as stone_slab is settled
    // the same way here as in the row lookup.
    return Translated{EffectiveBlockType(b.type, b.data, mapVersion), b.data};
}

// Returns the table kind of a full name, or -1 when the table has no row for it. Every name given
// to it in this file carries the ten-character namespace.
int KindOf(const std::string &name)
{
    // The first ten characters are skipped unread. The names test shows that any ten characters
    // serve as the namespace, e.g. othermods:stone still finds stone.
    const int row = FindBlockName(name.data() + 10, int(name.size()) - 10);
    return row < 0 ? -1 : gBlockNameTable[row].kind;
}

// One expected translation at the default map version 14; type and data are compared separately.
struct Case {
    const char *name;
    Properties properties;
    int type, data;
};

// Rows above 255 carry bit 7 in their data byte.
constexpr int H = 0x80;

// Grouped by kind number with at least one entry per kind, because the coverage test counts the
// distinct kinds it sees.
const std::vector<Case> &KindCases()
{
    // A function-local static, so the list is built once on first use and shared by every caller.
    static const std::vector<Case> cases = {
        // 0: the value as read
        {"minecraft:granite", {}, 1, 1},
        {"minecraft:barrier", {}, 166, 0},
        {"minecraft:air", {}, 0, 0},
        // 1: axis
        {"minecraft:oak_log", {{"axis", "x"}}, 17, 4},
        {"minecraft:acacia_wood", {{"axis", "z"}}, 162, 24},
        {"minecraft:hay_block", {{"axis", "y"}}, 170, 0},
        // 2: snowy
        {"minecraft:grass_block", {{"snowy", "true"}}, 2, 8},
        {"minecraft:podzol", {{"snowy", "false"}}, 3, 2},
        // 3: doors
        {"minecraft:oak_door", {{"half", "lower"}, {"facing", "east"}, {"open", "true"}}, 64, 4},
        {"minecraft:oak_door", {{"half", "upper"}, {"hinge", "right"}, {"powered", "true"}}, 64, 11},
        {"minecraft:iron_door", {{"half", "lower"}, {"facing", "north"}, {"open", "false"}}, 71, 3},
        // 4: fluids
        {"minecraft:water", {{"level", "3"}}, 9, 3},
        {"minecraft:lava", {{"level", "0"}}, 11, 0},
        // 5: saplings
        {"minecraft:birch_sapling", {{"stage", "1"}}, 6, 10},
        // 6: leaves
        {"minecraft:oak_leaves", {{"persistent", "true"}, {"distance", "7"}}, 18, 4},
        {"minecraft:dark_oak_leaves", {{"persistent", "false"}}, 161, 1},
        // 7: double plants
        {"minecraft:sunflower", {{"half", "upper"}}, 175, 8},
        {"minecraft:peony", {{"half", "lower"}}, 175, 5},
        // 8, 9: mushroom blocks and stems
        {"minecraft:red_mushroom_block", {{"north", "true"}, {"west", "true"}, {"east", "false"}}, 100, 1},
        {"minecraft:brown_mushroom_block", {{"north", "true"}, {"south", "true"}}, 99, 14},
        {"minecraft:brown_mushroom_block", {{"up", "true"}}, 99, 5},
        {"minecraft:mushroom_stem", {{"up", "true"}}, 100, 10},
        {"minecraft:mushroom_stem", {{"up", "false"}}, 100, 15},
        // 10: slabs
        {"minecraft:oak_slab", {{"type", "top"}}, 126, 8},
        {"minecraft:stone_brick_slab", {{"type", "double"}}, 43, 5},
        {"minecraft:andesite_slab", {{"type", "double"}}, 329, H},
        {"minecraft:andesite_slab", {{"type", "bottom"}, {"waterlogged", "true"}}, 330, H | 0x40},
        // 11: torches
        {"minecraft:torch", {}, 50, 5},
        {"minecraft:wall_torch", {{"facing", "west"}}, 50, 2},
        {"minecraft:redstone_torch", {{"lit", "false"}}, 75, 5},
        {"minecraft:redstone_wall_torch", {{"facing", "north"}, {"lit", "true"}}, 76, 4},
        // 12: stairs
        {"minecraft:oak_stairs", {{"facing", "north"}, {"half", "top"}, {"shape", "straight"}}, 53, 7},
        {"minecraft:oak_stairs", {{"facing", "east"}, {"half", "bottom"}, {"waterlogged", "true"}}, 53, 64},
        {"minecraft:prismarine_stairs", {{"facing", "south"}, {"half", "bottom"}}, 257, H | 2},
        {"minecraft:stone_stairs", {{"facing", "west"}, {"half", "bottom"}}, 67, 17},
        // 13: redstone wire
        {"minecraft:redstone_wire", {{"power", "15"}, {"north", "side"}}, 55, 15},
        // 14: lever
        {"minecraft:lever", {{"face", "wall"}, {"facing", "east"}, {"powered", "true"}}, 69, 9},
        {"minecraft:lever", {{"face", "floor"}, {"facing", "north"}, {"powered", "false"}}, 69, 5},
        {"minecraft:lever", {{"face", "ceiling"}, {"facing", "south"}, {"powered", "true"}}, 69, 7},
        // 15: chests
        {"minecraft:chest", {{"facing", "north"}, {"type", "single"}}, 54, 10},
        {"minecraft:trapped_chest", {{"facing", "east"}, {"type", "left"}}, 146, 29},
        // 16: bamboo
        {"minecraft:bamboo", {{"leaves", "large"}, {"age", "1"}, {"stage", "0"}}, 328, H | 5},
        // 17: farmland
        {"minecraft:farmland", {{"moisture", "7"}}, 60, 7},
        // 18: furnaces
        {"minecraft:furnace", {{"facing", "south"}, {"lit", "false"}}, 61, 3},
        {"minecraft:furnace", {{"facing", "east"}, {"lit", "true"}}, 62, 5},
        {"minecraft:smoker", {{"facing", "north"}, {"lit", "true"}}, 62, 34},
        // 19: ladder, ender chest, wall banners, loom
        {"minecraft:ladder", {{"facing", "west"}}, 65, 4},
        {"minecraft:loom", {{"facing", "south"}}, 61, 19},
        {"minecraft:orange_wall_banner", {{"facing", "north"}}, 294, H | 2},
        // 20: signs and banners
        {"minecraft:sign", {{"rotation", "12"}}, 63, 12},
        {"minecraft:spruce_sign", {{"rotation", "4"}}, 63, 20},
        {"minecraft:orange_banner", {{"rotation", "3"}}, 279, H | 3},
        // 21: rails
        {"minecraft:rail", {{"shape", "ascending_east"}}, 66, 2},
        {"minecraft:powered_rail", {{"shape", "east_west"}, {"powered", "true"}}, 27, 9},
        {"minecraft:detector_rail", {{"shape", "south_east"}}, 28, 6},
        // 22, 23: pressure plates
        {"minecraft:stone_pressure_plate", {{"powered", "true"}}, 70, 1},
        {"minecraft:spruce_pressure_plate", {{"powered", "false"}}, 270, H},
        {"minecraft:light_weighted_pressure_plate", {{"power", "7"}}, 147, 7},
        // 24: lit ore and lamp
        {"minecraft:redstone_ore", {{"lit", "true"}}, 74, 0},
        {"minecraft:redstone_lamp", {{"lit", "false"}}, 123, 0},
        // 25: buttons
        {"minecraft:stone_button", {{"face", "floor"}, {"facing", "east"}, {"powered", "true"}}, 77, 29},
        {"minecraft:stone_button", {{"face", "ceiling"}, {"facing", "north"}}, 77, 0},
        {"minecraft:stone_button", {{"face", "wall"}, {"facing", "south"}}, 77, 3},
        {"minecraft:oak_button", {{"face", "wall"}, {"facing", "west"}, {"powered", "true"}}, 143, 10},
        // 26: snow
        {"minecraft:snow", {{"layers", "3"}}, 78, 2},
        // 27: fence gates
        {"minecraft:oak_fence_gate", {{"facing", "south"}, {"open", "true"}, {"in_wall", "true"}}, 107, 36},
        {"minecraft:birch_fence_gate", {{"facing", "east"}}, 184, 3},
        // 28: facing blocks
        {"minecraft:carved_pumpkin", {{"facing", "west"}}, 86, 1},
        {"minecraft:jack_o_lantern", {{"facing", "north"}}, 91, 2},
        {"minecraft:white_glazed_terracotta", {{"facing", "east"}}, 235, 3},
        {"minecraft:stonecutter", {{"facing", "south"}}, 334, H},
        // 29: cake
        {"minecraft:cake", {{"bites", "3"}}, 92, 3},
        // 30: beds
        {"minecraft:red_bed", {{"facing", "north"}, {"part", "head"}, {"occupied", "true"}}, 26, 14},
        // 31: six-way blocks
        {"minecraft:dispenser", {{"facing", "up"}, {"triggered", "true"}}, 23, 9},
        {"minecraft:sticky_piston", {{"facing", "down"}, {"extended", "false"}}, 29, 0},
        {"minecraft:piston_head", {{"facing", "north"}, {"type", "sticky"}}, 34, 10},
        {"minecraft:observer", {{"facing", "east"}, {"powered", "false"}}, 218, 5},
        {"minecraft:hopper", {{"facing", "down"}, {"enabled", "true"}}, 154, 8},
        {"minecraft:jigsaw", {{"facing", "south"}}, 331, H | 3},
        {"minecraft:spruce_wall_sign", {{"facing", "west"}}, 68, 12},
        // 32: trapdoors
        {"minecraft:oak_trapdoor", {{"facing", "north"}, {"half", "top"}, {"open", "true"}}, 96, 12},
        {"minecraft:iron_trapdoor", {{"facing", "east"}, {"half", "bottom"}}, 167, 3},
        {"minecraft:spruce_trapdoor", {{"facing", "south"}, {"half", "bottom"}}, 260, H | 1},
        // 33: anvils
        {"minecraft:anvil", {{"facing", "west"}}, 145, 1},
        {"minecraft:damaged_anvil", {{"facing", "north"}}, 145, 10},
        // 34: vine
        {"minecraft:vine", {{"south", "true"}, {"east", "true"}, {"up", "false"}}, 106, 9},
        // 35: end portal frame
        {"minecraft:end_portal_frame", {{"facing", "east"}, {"eye", "true"}}, 120, 7},
        // 36: cocoa
        {"minecraft:cocoa", {{"facing", "north"}, {"age", "2"}}, 127, 10},
        // 37, 38: tripwire and hook
        {"minecraft:tripwire", {{"attached", "true"}, {"powered", "true"}}, 132, 5},
        {"minecraft:tripwire", {{"disarmed", "true"}}, 132, 4},
        {"minecraft:tripwire_hook",
         {{"facing", "south"}, {"attached", "true"}, {"powered", "true"}},
         131,
         12},
        // 39: daylight detector
        {"minecraft:daylight_detector", {{"power", "9"}, {"inverted", "false"}}, 151, 9},
        {"minecraft:daylight_detector", {{"power", "3"}, {"inverted", "true"}}, 178, 3},
        // 40: quartz pillar
        {"minecraft:quartz_pillar", {{"axis", "x"}}, 155, 3},
        {"minecraft:quartz_pillar", {{"axis", "z"}}, 155, 4},
        {"minecraft:quartz_pillar", {{"axis", "y"}}, 155, 2},
        // 41: structure block
        {"minecraft:structure_block", {{"mode", "corner"}}, 255, 4},
        // 42, 43: repeater and comparator
        {"minecraft:repeater", {{"facing", "west"}, {"delay", "3"}, {"locked", "true"}}, 93, 25},
        {"minecraft:repeater", {{"facing", "south"}, {"delay", "1"}, {"powered", "true"}}, 94, 0},
        {"minecraft:comparator", {{"facing", "north"}, {"mode", "subtract"}, {"powered", "true"}}, 149, 14},
        {"minecraft:comparator", {{"facing", "north"}, {"mode", "compare"}}, 149, 2},
        // 44, 45: heads
        {"minecraft:skeleton_skull", {{"rotation", "5"}}, 144, 0x85},
        {"minecraft:player_head", {{"rotation", "0"}}, 144, 0xB0},
        {"minecraft:skeleton_wall_skull", {{"facing", "south"}}, 144, 3},
        {"minecraft:creeper_wall_head", {{"facing", "east"}}, 144, 69},
        // 46: kelp
        {"minecraft:kelp", {{"age", "20"}}, 314, H | 1},
        {"minecraft:kelp_plant", {}, 314, H},
        // 47: coral wall fans
        {"minecraft:tube_coral_wall_fan", {{"facing", "west"}}, 320, H | 16},
        {"minecraft:dead_brain_coral_wall_fan",
         {{"facing", "north"}, {"waterlogged", "true"}},
         321,
         H | 0x40 | 33},
        // 48, 49: sea pickle and turtle egg
        {"minecraft:sea_pickle", {{"pickles", "4"}, {"waterlogged", "true"}}, 323, H | 0x43},
        {"minecraft:turtle_egg", {{"eggs", "2"}, {"hatch", "1"}}, 324, H | 5},
        // 50: workstations
        {"minecraft:grindstone", {{"face", "wall"}, {"facing", "north"}}, 335, H | 7},
        {"minecraft:lectern", {{"facing", "east"}, {"has_book", "true"}, {"powered", "false"}}, 336, H | 4},
        {"minecraft:bell", {{"attachment", "ceiling"}, {"facing", "south"}}, 337, H | 17},
        {"minecraft:campfire", {{"facing", "west"}, {"lit", "true"}, {"signal_fire", "true"}}, 339, H | 14},
        {"minecraft:bee_nest", {{"facing", "south"}, {"honey_level", "5"}}, 341, H | 21},
        {"minecraft:beehive", {{"facing", "east"}, {"honey_level", "0"}}, 341, H | 32},
        // 51: nether portal
        {"minecraft:nether_portal", {{"axis", "x"}}, 90, 1},
        {"minecraft:nether_portal", {{"axis", "z"}}, 90, 2},
        // Flower pots keep bit 7 as data.
        {"minecraft:potted_cactus", {}, 140, 128},
        {"minecraft:brewing_stand", {{"has_bottle_0", "true"}, {"has_bottle_2", "true"}}, 117, 5},
    };
    // Returns a reference to the static list, so callers must not expect a copy.
    return cases;
}

} // namespace

// Checks every case's type and data, then checks coverage. A new kind added to the table without a
// case here makes the set one short of BLOCK_NAME_KINDS.
TEST(BlockStates, EveryKindTranslatesItsProperties)
{
    // A set counts each kind once, however many cases share it.
    std::set<int> kinds;
    for (const Case &c : KindCases()) {
        const Translated t = Translate(c.name, c.properties);
        EXPECT_EQ(t.type, c.type) << c.name;
        EXPECT_EQ(t.data, c.data) << c.name;
        // A name with no table row would add -1 to the set, which the last check catches.
        kinds.insert(KindOf(c.name));
    }
    // On its own, the size check could be met with -1 standing in for a missing kind; the next
    // line rules that out.
    EXPECT_EQ(kinds.size(), size_t(BLOCK_NAME_KINDS));
    EXPECT_EQ(kinds.count(-1), 0u);
}

// Unknown names, the bare namespace and names shorter than ten characters all give bedrock. Any
// name whose part after the first ten characters is known still translates.
TEST(BlockStates, NamesOutsideTheTableBecomeBedrock)
{
    const struct {
        std::string name;
        int mapVersion, type, data;
    } cases[] = {
        {"minecraft:stone_slab", 13, 44, 0},
        {"minecraft:stone_slab", 14, 330, H | 5},
        {"minecraft:no_such_block", 14, 7, 0},
        {"minecraft:", 14, 7, 0},
        // Shorter than the namespace: never compared past its end.
        {"stone", 14, 7, 0},
        {"air", 14, 7, 0},
        {"", 14, 7, 0},
        // Any ten characters stand for the namespace.
        {"othermods:stone", 14, 1, 0},
        {"minecraft:cave_air", 14, 0, 0},
    };
    // Each name is translated with no properties at its own map version.
    for (const auto &c : cases) {
        const Translated t = Translate(c.name, {}, c.mapVersion);
        EXPECT_EQ(t.type, c.type) << c.name;
        EXPECT_EQ(t.data, c.data) << c.name;
    }
}

// Numbers a damaged world may carry: parsed with a bound, and an id past the table reads the
// bedrock row wherever the table is indexed.
TEST(BlockStates, PropertyNumbersAreBoundedAndIdsPastTheTableReadBedrock)
{
    // A level of 200 on a block that ignores it still lands in the data byte. Since 200 = 128 + 72
    // has bit 7 set, the effective type is pushed 256 up to 354, past the type table.
    const Translated level200 = Translate("minecraft:stone_bricks", {{"level", "200"}});
    EXPECT_EQ(level200.type, 354);
    EXPECT_EQ(level200.data, 200);
    // BlockTypeRow answers an id past the table with the bedrock row instead of reading beyond it.
    EXPECT_STREQ(BlockTypeRow(level200.type).name, "Bedrock");
    // Parsing rules shown here: digits are read until the first non-digit ("7x" gives 7). Text
    // that starts with a non-digit, including a minus sign, or is empty gives 0. A value too large
    // is held at BLOCK_STATE_NUMBER_CAP.
    const struct {
        const char *text;
        int32_t n;
    } numbers[] = {{"0", 0},  {"15", 15}, {"99999999999999999999", BLOCK_STATE_NUMBER_CAP},
                   {"-5", 0}, {"7x", 7},  {"", 0},
                   {"x7", 0}};
    // Each string is passed with its own length from strlen; an empty string is passed with length
    // 0.
    for (const auto &c : numbers)
        EXPECT_EQ(ParseBlockStateNumber(c.text, int(std::strlen(c.text))), c.n) << c.text;
    // n x 8 and n - 1 stay in range at the cap, and a count of 0 sets no bits.
    EXPECT_EQ(Translate("minecraft:oak_sapling", {{"stage", "99999999999"}}).data,
              (BLOCK_STATE_NUMBER_CAP * 8) & 0xFF);
    // Snow stores layers minus one (3 layers give data 2). With 0 layers the type must still be
    // snow, not one of the bedrock fallbacks.
    EXPECT_EQ(Translate("minecraft:snow", {{"layers", "0"}}).type, 78);
    // The data is 0 rather than -1 or 255, so a count of 0 is not stepped down below zero.
    EXPECT_EQ(Translate("minecraft:snow", {{"layers", "0"}}).data, 0);
    // Delay 1 facing south already gives data 0, so delay 0 must not step below it into other
    // bits.
    EXPECT_EQ(Translate("minecraft:repeater", {{"facing", "south"}, {"delay", "0"}}).data, 0);
}

// Values other than value and waterlogged carry over between the entries of one section
// unless the kind clears them; kinds 31 and 50 do.
TEST(BlockStates, SixWayAndWorkstationKindsClearWhatTheyRead)
{
    // One set of values is shared by every entry in this test, as it would be across one section,
    // and it is reset only here.
    BlockStateValues values;
    ResetBlockStateValues(&values);
    // The same steps as Translate, minus the reset and EffectiveBlockType, so the raw PaletteBlock
    // data is checked.
    auto entry = [&](const std::string &name, const Properties &properties) {
        StartPaletteEntry(&values);
        for (const auto &p : properties)
            DecodeBlockProperty(&values, p.first.data(), int(p.first.size()), p.second.data(),
                                int(p.second.size()));
        // Every entry here uses map version 14.
        return FinishBlockState(FindBlockStateRow(name.data(), int(name.size()), 14), &values);
    };
    // East facing plus triggered gives 13; the next entry shows whether these values survive into
    // it.
    EXPECT_EQ(entry("minecraft:dispenser", {{"facing", "east"}, {"triggered", "true"}}).data, 13);
    // The dropper gives 0 although the dispenser before it left facing and triggered set, so the
    // six-way kind cleared them.
    EXPECT_EQ(entry("minecraft:dropper", {}).data, 0);
    // Campfire facing west and lit gives 6 above H; the bell after it reads none of these
    // properties.
    EXPECT_EQ(entry("minecraft:campfire", {{"facing", "west"}, {"lit", "true"}}).data, H | 6);
    // Only H remains, so the workstation kind cleared facing and lit. With its own properties the
    // bell gives H | 17, as in the kind list.
    EXPECT_EQ(entry("minecraft:bell", {}).data, H);
}
