// Palette entries to block types: the property table and the 52 kind rules.
#include "Minecraft/BlockStates.h"

#include "Minecraft/BlockNames.h"
#include "Minecraft/BlockTypeTable.h"

#include <cstring>

namespace {

// A property name or value, compared whole.
struct Text {
    const char *p;
    int n;
    // Lengths are compared first, so "lit" never matches "lite", and the text needs no terminator.
    bool Is(const char *s) const { return int(std::strlen(s)) == n && std::memcmp(p, s, size_t(n)) == 0; }
    // Position of the text in a list of words, or -1.
    int In(const char *const *words, int count) const
    {
        for (int i = 0; i < count; ++i)
            if (Is(words[i]))
                return i;
        return -1;
    }
};

// Properties that take "true" and set a flag of their own name.
bool DecodeFlag(BlockStateValues *v, const Text &name, bool on)
{
    struct Flag {
        const char *name;
        int32_t BlockStateValues::*field;
        int32_t set;
    };
    // "open", "occupied" and "eye" store 4 instead of 1 so the kind rules can OR them straight
    // into bit 2 of the data value.
    static const Flag flags[] = {
        {"powered", &BlockStateValues::powered, 1},
        {"extended", &BlockStateValues::extended, 1},
        {"lit", &BlockStateValues::lit, 1},
        {"triggered", &BlockStateValues::triggered, 1},
        {"locked", &BlockStateValues::locked, 1},
        {"enabled", &BlockStateValues::enabled, 1},
        {"conditional", &BlockStateValues::conditional, 1},
        {"signal_fire", &BlockStateValues::signalFire, 1},
        {"has_book", &BlockStateValues::hasBook, 1},
        {"north", &BlockStateValues::north, 1},
        {"south", &BlockStateValues::south, 1},
        {"east", &BlockStateValues::east, 1},
        {"west", &BlockStateValues::west, 1},
        {"up", &BlockStateValues::up, 1},
        {"open", &BlockStateValues::open, 4},
        {"in_wall", &BlockStateValues::inWall, 1},
        {"occupied", &BlockStateValues::occupied, 4},
        {"eye", &BlockStateValues::eye, 4},
        {"inverted", &BlockStateValues::inverted, 1},
        {"attached", &BlockStateValues::attached, 1},
        {"disarmed", &BlockStateValues::attached, 1},
        {"waterlogged", &BlockStateValues::waterlogged, 1},
    };
    for (const Flag &f : flags)
        if (name.Is(f.name)) {
            // A value other than "true" clears the field, so a later "false" undoes an earlier
            // "true".
            v->*f.field = on ? f.set : 0;
            return true;
        }
    return false;
}

// Properties whose value is a number.
bool DecodeNumber(BlockStateValues *v, const Text &name, int32_t n)
{
    static const char *const asValue[] = {"level", "rotation", "power", "bites", "moisture"};
    static const char *const lessOne[] = {"layers", "pickles", "eggs"};
    // Numbers are mapped as follows: "stage" is multiplied by 8 (stage 1 gives 8), and "age" goes
    // to both value and age.
    if (name.In(asValue, 5) >= 0)
        v->value = n;
    else if (name.Is("stage"))
        v->value = n * 8;
    else if (name.In(lessOne, 3) >= 0)
        v->value = n > 0 ? n - 1 : 0; // a count of 0 would set every data bit

    else if (name.Is("age"))
        v->value = v->age = n;
    else if (name.Is("delay"))
        v->delay = n > 0 ? n - 1 : 0;
    else if (name.Is("hatch"))
        v->hatch = n;
    else if (name.Is("honey_level"))
        v->honeyLevel = n;
    else
        return false;
    return true;
}

void DecodeType(BlockStateValues *v, const Text &text)
{
    if (text.Is("top") || text.Is("bottom")) {
        // "top" gives 8 and "bottom" 0, and both clear doubleSlab; "double" sets doubleSlab and
        // leaves value as it was.
        v->value = text.Is("top") ? 8 : 0;
        v->doubleSlab = 0;
    } else if (text.Is("double")) {
        v->doubleSlab = 1;
    } else if (text.Is("sticky") || text.Is("normal")) {
        v->stickyBit = text.Is("sticky") ? 8 : 0;
    } else {
        static const char *const chest[] = {"single", "left", "right"};
        // "single" gives 1, "left" 3 and "right" 2.
        static const int32_t chestType[] = {1, 3, 2};
        const int i = text.In(chest, 3);
        if (i >= 0)
            v->chestType = chestType[i];
    }
}

void DecodeFacing(BlockStateValues *v, const Text &text)
{
    static const char *const facings[] = {"south", "west", "north", "east", "up", "down"};
    // Worked examples: "north" (index 2) gives facing4 3, facing6 2, value 4; "up" (index 4) gives
    // facing4 0, facing6 1, value 1. An unknown word leaves all three fields unchanged.
    static const int32_t f4[] = {1, 2, 3, 0, 0, 0}, f6[] = {3, 4, 2, 5, 1, 0}, val[] = {3, 2, 4, 1, 1, 1};
    const int i = text.In(facings, 6);
    if (i >= 0) {
        v->facing4 = f4[i];
        v->facing6 = f6[i];
        v->value = val[i];
    }
}

// Properties with word values (other than facing and type).
bool DecodeWord(BlockStateValues *v, const Text &name, const Text &text)
{
    if (name.Is("axis")) {
        static const char *const axes[] = {"y", "x", "z"};
        const int i = text.In(axes, 3);
        if (i >= 0)
            v->axis = i * 4;
    } else if (name.Is("shape")) {
        static const char *const shapes[] = {"north_south",    "east_west",       "ascending_east",
                                             "ascending_west", "ascending_north", "ascending_south",
                                             "south_east",     "south_west",      "north_west"};
        const int i = text.In(shapes, 9);
        // Unknown shapes give 9; "north_south" gives 0 and "north_west" gives 8.
        v->railShape = i >= 0 ? i : 9;
    } else if (name.Is("half")) {
        v->upperHalf = text.Is("upper") || text.Is("top") ? 1 : 0;
    } else if (name.Is("hinge")) {
        v->hingeRight = text.Is("right") ? 1 : 0;
    } else if (name.Is("face")) {
        // "floor" gives 0, "wall" gives 1, and any other word gives 2.
        v->face = text.Is("floor") ? 0 : text.Is("wall") ? 1 : 2;
    } else if (name.Is("part")) {
        if (text.Is("head"))
            v->headPart = 8;
    } else if (name.Is("mode")) {
        static const char *const modes[] = {"data", "save", "load", "corner"};
        const int i = text.In(modes, 4);
        // "data" to "corner" give 1 to 4. Any other mode sets subtract only for "subtract", so
        // "compare" gives 0.
        if (i >= 0)
            v->value = i + 1;
        else
            v->subtract = text.Is("subtract") ? 1 : 0;
    } else if (name.Is("leaves")) {
        static const char *const leaves[] = {"none", "small", "large"};
        const int i = text.In(leaves, 3);
        if (i >= 0)
            v->leaves = i;
    } else if (name.Is("attachment")) {
        static const char *const attachments[] = {"floor", "ceiling", "single_wall", "double_wall"};
        const int i = text.In(attachments, 4);
        if (i >= 0)
            v->attachment = i;
    } else {
        return false;
    }
    return true;
}

} // namespace

void ResetBlockStateValues(BlockStateValues *values)
{
    *values = BlockStateValues();
}

void StartPaletteEntry(BlockStateValues *values)
{
    // Only value and waterlogged are reset; every other field carries over from earlier entries
    // unless a kind rule clears it.
    values->value = 0;
    values->waterlogged = 0;
}

int32_t ParseBlockStateNumber(const char *text, int length)
{
    int32_t n = 0;
    // Only leading digits count, so "12a" gives 12 and "" gives 0. The result stops at
    // BLOCK_STATE_NUMBER_CAP once it is reached.
    for (int i = 0; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        if (n >= BLOCK_STATE_NUMBER_CAP)
            return BLOCK_STATE_NUMBER_CAP;
    }
    return n;
}

int FindBlockStateRow(const char *name, int length, int mapVersion)
{
    static const char kOldSlab[] = "minecraft:stone_slab";
    static const char kNewSlab[] = "smooth_stone_slab";
    // Shorter than its namespace: not a block name of this table.
    if (length < 10)
        return -1;
    // On map version 13 the full "minecraft:stone_slab" is looked up as "smooth_stone_slab". Every
    // other name has its first 10 characters, the length of "minecraft:", skipped without
    // comparison.
    if (mapVersion == 13 && length == int(sizeof(kOldSlab) - 1) &&
        std::memcmp(name, kOldSlab, size_t(length)) == 0)
        return FindBlockName(kNewSlab, int(sizeof(kNewSlab) - 1));
    // A 13-character name ending in "air" answers row 0 without a lookup.
    if (length == 13 && std::memcmp(name + 10, "air", 3) == 0)
        return 0;
    return FindBlockName(name + 10, length - 10);
}

void DecodeBlockProperty(BlockStateValues *v, const char *name, int nameLength, const char *text,
                         int textLength)
{
    const Text n{name, nameLength}, t{text, textLength};
    // Named cases come first, then word properties, then numbers, then flags; the first match ends
    // the chain. So "north" with "true" falls through to DecodeFlag, since DecodeWord and
    // DecodeNumber both return false for it.
    if (n.Is("snowy")) {
        if (t.Is("true"))
            v->value = 8;
    } else if (n.Is("persistent")) {
        if (t.Is("true"))
            v->value = 4;
    } else if (n.Is("has_bottle_0") || n.Is("has_bottle_1") || n.Is("has_bottle_2")) {
        // "has_bottle_" is 11 characters, so name[11] is the digit: "has_bottle_2" ORs in bit 2
        // (4).
        if (t.Is("true"))
            v->value |= 1 << (name[11] - '0');
    } else if (n.Is("hanging") || n.Is("bottom")) {
        v->value = t.Is("true") ? 1 : 0;
    } else if (n.Is("type")) {
        DecodeType(v, t);
    } else if (n.Is("facing")) {
        DecodeFacing(v, t);
    } else if (DecodeWord(v, n, t)) {
    } else if (DecodeNumber(v, n, ParseBlockStateNumber(text, textLength))) {
    } else {
        DecodeFlag(v, n, t.Is("true"));
    }
}

namespace {

// Mushroom block sides to data, tested in this order.
int32_t MushroomData(const BlockStateValues &v)
{
    // The order decides overlaps: north with south gives 14 even when west or east is also set.
    if (v.north && v.south)
        return 14;
    if (v.north && v.west)
        return 1;
    if (v.north && v.east)
        return 3;
    if (v.north)
        return 2;
    if (v.south && v.west)
        return 7;
    if (v.south && v.east)
        return 9;
    if (v.south)
        return 8;
    if (v.west)
        return 4;
    if (v.east)
        return 6;
    return v.up ? 5 : 0;
}

int32_t LeverData(const BlockStateValues &v, int32_t t)
{
    if (v.face == 1)
        return t | (v.powered ? 8 : 0);
    static const int32_t floorData[8] = {14, 6, 13, 5, 6, 14, 5, 13};
    static const int32_t ceilingData[8] = {8, 0, 15, 7, 0, 8, 7, 15};
    // The index is t - 1 when off and t + 3 when powered, so facing values 1..4 use slots 0..3 off
    // and 4..7 on. Example: floor, facing north (4), unpowered gives i = 3 and data 5; powered
    // gives i = 7 and data 13. Out-of-range values fall back to 14 on the floor and 8 on the
    // ceiling.
    const int32_t i = v.powered ? t + 3 : t - 1;
    const bool inTable = i >= 0 && i < 8;
    if (v.face == 0)
        return inTable ? floorData[i] : 14;
    return inTable ? ceilingData[i] : 8;
}

int32_t ButtonData(const BlockStateValues &v, int32_t t)
{
    int32_t d = t;
    // A floor button gives 21 for t up to 2 and 5 otherwise; a ceiling button gives 16 for t up to
    // 3 and 0 otherwise; a wall button keeps t. Powered ORs in 8, so floor t = 1 powered gives 29.
    if (v.face == 0)
        d = t <= 2 ? 21 : 5;
    else if (v.face == 2)
        d = t <= 3 ? 16 : 0;
    return d | (v.powered ? 8 : 0);
}

// Kinds 31 and 50 read values that would otherwise carry over to the next palette entry.
int32_t SixWayData(BlockStateValues *v)
{
    const bool on = v->open || v->enabled || v->conditional || v->extended || v->triggered || v->powered;
    const int32_t d = v->facing6 | v->stickyBit | (on ? 8 : 0);
    v->facing6 = v->stickyBit = v->open = v->enabled = v->conditional = v->extended = v->triggered = 0;
    v->powered = 0;
    return d;
}

int32_t WorkstationData(BlockStateValues *v)
{
    // face, attachment*4 and honeyLevel are ORed and then multiplied by 4, so they start at bit 2.
    // Example: facing4 1 with face 2 gives 1 | 8 = 9.
    const int32_t d = v->facing4 | (v->face | v->attachment * 4 | v->honeyLevel) * 4 | (v->hasBook ? 4 : 0) |
                      (v->lit ? 4 : 0) | (v->signalFire ? 8 : 0) | (v->powered ? 8 : 0);
    v->facing4 = v->face = v->attachment = v->honeyLevel = v->hasBook = v->lit = v->signalFire = 0;
    v->powered = 0;
    return d;
}

// Kinds 0..25: answers D and may change the type byte.
int32_t KindDataLow(int kind, BlockStateValues *v, int32_t *type, int32_t t)
{
    switch (kind) {
    case 1:
        return v->axis;
    case 3:
        if (v->upperHalf)
            return 8 | (v->powered ? 2 : 0) | (v->hingeRight ? 1 : 0);
        return v->open | v->facing4;
    case 7:
        return v->upperHalf ? 8 : 0;
    case 8:
        return MushroomData(*v);
    case 9:
        return v->up ? 10 : 15;
    case 10:
        // A double slab lowers the type by one.
        if (v->doubleSlab)
            *type -= 1;
        return v->value;
    case 11:
        if (*type == 76 && !v->lit)
            *type = 75;
        // Type 76 unlit becomes 75, and t = 0 becomes 5.
        return t ? t : 5;
    case 12:
        return (t - 1) | (v->upperHalf ? 4 : 0);
    case 14:
        return LeverData(*v, t);
    case 15:
        // Example: facing north (t = 4) gives 2, and chestType left (3) adds 24, so the result is
        // 26.
        return (6 - t) | v->chestType * 8;
    case 16:
        return v->leaves * 2 | v->age;
    case 18:
        if (v->lit)
            *type = 62;
        return 6 - t;
    case 19:
        return 6 - t;
    case 21:
        return v->railShape | (*type != 66 && v->powered ? 8 : 0);
    case 22:
        return v->powered ? 1 : 0;
    case 24:
        if (v->lit)
            *type += 1;
        return v->value;
    case 25:
        return ButtonData(*v, t);
    default: // 0, 2, 4, 5, 6, 13, 17, 20, 23: the value as read
        return v->value;
    }
}

int32_t KindDataHigh(int kind, BlockStateValues *v, int32_t *type, int32_t h, int32_t t)
{
    switch (kind) {
    case 27:
        return h | v->open | (v->inWall ? 32 : 0);
    case 28:
    case 33:
        return h;
    case 30:
        return h + v->headPart + v->occupied;
    case 31:
        return SixWayData(v);
    case 32:
        return (4 - t) | v->open | (v->upperHalf ? 8 : 0);
    case 34:
        return (v->south ? 1 : 0) | (v->west ? 2 : 0) | (v->north ? 4 : 0) | (v->east ? 8 : 0);
    case 35:
        return h | v->eye;
    case 36:
        // Example: h = 2 with age 3 gives 14.
        return h + v->age * 4;
    case 37:
        return (v->attached ? 4 : 0) | (v->powered ? 1 : 0);
    case 38:
        return h | (v->attached ? 4 : 0) | (v->powered ? 8 : 0);
    case 39:
        if (v->inverted)
            *type = 178;
        return v->value;
    case 42:
        if (v->powered)
            *type += 1;
        return h | v->delay * 4 | (v->locked ? 16 : 0);
    case 43:
        return h | (v->subtract ? 4 : 0) | (v->powered ? 8 : 0);
    case 44:
        // Bit 7 of the data is the table's bit that adds 256 to the type.
        return v->value | 0x80;
    case 45: {
        static const int32_t wall[4] = {5, 3, 4, 2};
        // facing4 0 to 3 map to 5, 3, 4, 2.
        return wall[v->facing4 & 3];
    }
    case 46:
        return 0;
    case 47:
        return h * 16;
    case 49:
        return v->value | v->hatch * 4;
    case 50:
        return WorkstationData(v);
    case 51:
        return v->axis / 4;
    default: // 26, 29, 41, 48: the value as read
        return v->value;
    }
}

} // namespace

PaletteBlock FinishBlockState(int row, BlockStateValues *v)
{
    // Rows out of range, including -1 from a failed lookup, become bedrock with data 0.
    if (row < 0 || row >= BLOCK_NAME_COUNT)
        return PaletteBlock{uint8_t(BLOCK_TYPE_BEDROCK), 0};
    const BlockNameEntry &entry = gBlockNameTable[row];
    int32_t type = entry.type;
    int32_t data = entry.data;
    // h turns facing4 back by one: 1 (south) gives 0, 2 (west) gives 1, 3 (north) gives 2, and 0
    // gives 3.
    const int32_t h = (v->facing4 + 3) % 4;
    const int32_t t = v->value;
    int32_t d;
    if (entry.kind == 40) {
        // Kind 40 replaces the base data with 2, 3 or 4 for axis y, x or z, then ORs in the value.
        data = v->axis == 0 ? 2 : v->axis == 4 ? 3 : 4;
        d = v->value;
    } else if (entry.kind <= 25) {
        d = KindDataLow(entry.kind, v, &type, t);
    } else {
        d = KindDataHigh(entry.kind, v, &type, h, t);
    }
    // Waterlogged sets 0x40, the bit the block filter tests for waterloggable types. Both values
    // are cut to eight bits.
    data |= d | (v->waterlogged ? 0x40 : 0);
    return PaletteBlock{uint8_t(type), uint8_t(data)};
}
