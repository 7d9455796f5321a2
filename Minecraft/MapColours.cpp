// The map's colours: shade table, variety colours and background tiles.
//
// Variety colours come from one table. Where the block table has a row of the variety's own
// name (spruce planks: row 134 "Spruce Stairs") the entry takes that row's premultiplied
// colour, so map and export agree; the rest are fixed colours.
#include "Minecraft/MapColours.h"

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkData.h"

#include <algorithm>

uint8_t g_backgroundTile[16 * 16 * 4];
uint8_t g_selectedBackgroundTile[16 * 16 * 4];

namespace {

uint32_t s_shadeTable[BLOCK_TYPE_COUNT][16];
bool s_shadeBuilt = false;

// Entries of a variety list: a fixed colour, another row's premultiplied colour, or a rule.
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint32_t kRowFlag = 0x80000000u;
constexpr uint32_t kFern = 0x40000000u; // the grass row darkened to 0.7972973
constexpr uint32_t Row(int id)
{
    return kRowFlag | uint32_t(id);
}

enum class Pick : uint8_t {
    Whole,   // the data value itself, 0..15
    Mask,    // (data & mask) >> shift
    NonZero, // 0 or 1
    Plant    // the lower half's low three bits (the data below when this is the upper half)
};

struct VarietyList {
    uint16_t types[4]; // the types that share the list; 0 ends it
    Pick pick;
    uint8_t mask, shift;
    uint32_t colours[16];
};

constexpr uint32_t N = kNone;
// clang-format off
const VarietyList kVarieties[] = {
    {{1}, Pick::Whole, 0, 0, {N, 0xA77562, 0x946251, 0x9B9B9E, 0xC9C9CD, Row(330), 0x7F7F84, N,
        N, N, N, N, N, N, N, N}},
    {{35, 171}, Pick::Whole, 0, 0, {N, 0xDA8248, 0xBA5EC2, 0x7B96CD, 0xC1B52A, 0x46BA3A, 0xD597A7, 0x434343,
        0xA6ACAC, 0x307592, 0x8643BF, 0x2E3B97, 0x53351F, 0x384B1B, 0xA23732, 0x1D1818}},
    {{95, 160}, Pick::Mask, 0xF, 0, {N, 0xDFBB9D, 0xCFA7DF, 0xB1C5DF, 0xE3E39D, 0xBBD995, 0xE9BBCB,
        0xA7A7A7, 0xC5C5C5, 0xA7BBC5, 0xBBA1CF, 0x9DA7CF, 0xB1A79D, 0xB1BB9D, 0xC59D9D, 0x959595}},
    {{159}, Pick::Whole, 0, 0, {N, 0x9D5021, 0x925469, 0x6D6987, 0xB6801F, 0x647230, 0x9D4A4B, 0x362621,
        0x84665D, 0x535758, 0x734253, 0x473858, 0x4A2F21, 0x484F27, 0x8B392B, 0x21120D}},
    {{251}, Pick::Whole, 0, 0, {N, 0xE06101, 0xA9309F, 0x2489C7, 0xF1AF15, 0x5EA919, 0xD6658F, 0x373A3E,
        0x7D7D73, 0x157788, 0x64209C, 0x2D2F8F, 0x603C20, 0x495B24, 0x8E2121, 0x080A0F}},
    {{252}, Pick::Whole, 0, 0, {N, 0xE38423, 0xC155B9, 0x4BB5D6, 0xE9C739, 0x7EBD2B, 0xE59AB6, 0x4D5155,
        0x9B9B95, 0x25959D, 0x8438B2, 0x474AA7, 0x7E5536, 0x61782D, 0xA93633, 0x1B1C21}},
    // Wood kinds: spruce, birch, jungle, acacia, dark oak.
    {{5, 125, 126}, Pick::Mask, 7, 0, {N, Row(134), Row(135), Row(136), Row(163), Row(164), N, N}},
    {{12}, Pick::Mask, 1, 0, {N, 0xA95821}},
    {{17}, Pick::Mask, 3, 0, {N, 0x3D2813, 0xD8D7D2, 0x574319}},
    {{275, 277}, Pick::Mask, 3, 0, {N, 0x745A36, 0xC5B077, 0xAB8555}},
    {{18}, Pick::Mask, 3, 0, {N, 0x619961, 0x80A755, 0x30BB0B}},
    {{19}, Pick::Mask, 1, 0, {N, 0xABB43F}},
    // Dead bush, tall grass (the row itself), fern.
    {{31}, Pick::Mask, 3, 0, {Row(32), N, kFern, N}},
    {{38}, Pick::Whole, 0, 0, {N, 0x25A8EF, 0xB878ED, 0xE4E8EE, 0xD33A17, 0xE17F25, 0xF0F0F0, 0xEABEEA,
        0xEAE9E2, 0x466ADE, 0xFAFAFA, 0x29321C, N, N, N, N}},
    // Stone slab kinds: sandstone, wood, cobblestone, brick, stone brick, nether brick, quartz;
    // the upper halves repeat them.
    {{43}, Pick::Whole, 0, 0, {N, Row(24), Row(5), Row(4), Row(45), Row(98), Row(112), Row(155),
        Row(311), Row(24), Row(5), Row(4), Row(45), Row(98), Row(112), Row(155)}},
    {{44}, Pick::Whole, 0, 0, {N, Row(24), Row(5), Row(4), Row(45), Row(98), Row(112), Row(155),
        N, Row(24), Row(5), Row(4), Row(45), Row(98), Row(112), Row(155)}},
    // Cartography, fletching and smithing tables.
    {{58}, Pick::Mask, 0xF, 0, {N, 0x685040, 0xC9B688, 0x393A46, N, N, N, N, N, N, N, N, N, N, N, N}},
    // Loom, smoker, blast furnace.
    {{61, 62}, Pick::Mask, 0x30, 4, {N, 0x917B5F, 0x55514C, 0x515052}},
    // Stair kinds by bits 0x30.
    {{67}, Pick::Mask, 0x30, 4, {N, Row(1), 0xA77562, 0x946251}},
    {{108}, Pick::Mask, 0x30, 4, {N, Row(155), 0x9B9B9E, 0xC9C9CD}},
    {{109}, Pick::Mask, 0x30, 4, {N, Row(206), Row(330), 0x7F7F84}},
    {{114}, Pick::Mask, 0x30, 4, {N, Row(215), 0x737A68, Row(48)}},
    {{128}, Pick::Mask, 0x30, 4, {N, Row(24), Row(179), N}},
    // Wall kinds.
    {{139}, Pick::Mask, 0xF, 0, {N, Row(48), Row(45), 0xA77562, 0x9B9B9E, Row(330), Row(168), Row(98),
        0x737A68, Row(206), Row(112), Row(215), Row(24), Row(179), N, N}},
    // Acacia leaves, dark oak leaves.
    {{161}, Pick::NonZero, 0, 0, {N, 0x4A7A1B}},
    {{162}, Pick::Mask, 3, 0, {N, 0x3C2E1A, N, N}},
    {{276, 278}, Pick::Mask, 3, 0, {N, 0x4B3B26, N, N}},
    // Prismarine bricks, dark prismarine.
    {{168}, Pick::Mask, 0xF, 0, {N, Row(258), Row(259), N, N, N, N, N, N, N, N, N, N, N, N, N}},
    // Double plants: lilac, tall grass, large fern, rose bush, peony.
    {{175}, Pick::Plant, 7, 0, {N, 0xB47FB9, Row(31), kFern, 0xC63B2E, 0xE6B6E9, N, N}},
    // Slab kinds of the newer blocks.
    {{181, 182}, Pick::Mask, 7, 0, {N, Row(179), Row(179), Row(24), Row(24), 0xA77562, 0x946251, Row(155)}},
    {{204, 205}, Pick::Mask, 7, 0, {N, N, Row(168), Row(258), Row(259), Row(215), 0x737A68, Row(48)}},
    {{329, 330}, Pick::Mask, 7, 0, {N, 0x7F7F84, 0x9B9B9E, 0xC9C9CD, Row(206), Row(1), N, N}},
    // Smooth sandstone, smooth red sandstone, smooth quartz.
    {{311}, Pick::Mask, 3, 0, {N, Row(24), Row(179), Row(155)}},
    // Coral kinds: brain, bubble, fire, horn.
    {{315, 317, 318, 320}, Pick::Mask, 7, 0, {N, 0xA5519C, 0xA51BA3, 0xA3232D, 0xD7C842, N, N, N}},
};
// clang-format on

// The list of each type with varieties, by type id; null for the others.
struct VarietyIndex {
    const VarietyList *of[BLOCK_TYPE_COUNT] = {};
    VarietyIndex()
    {
        for (const VarietyList &list : kVarieties)
            for (uint16_t t : list.types)
                if (t != 0)
                    of[t] = &list;
    }
};
const VarietyIndex &Varieties()
{
    static const VarietyIndex index;
    return index;
}

bool IsSlab(int type)
{
    switch (type) {
    case 43:
    case 44:
    case 181:
    case 182:
    case 204:
    case 205:
    case 329:
    case 330:
        return true;
    default:
        return false;
    }
}

uint32_t TimesAlpha(uint32_t rgb, float alpha)
{
    const auto channel = [&](int shift) { return uint32_t(float((rgb >> shift) & 0xFF) * alpha) & 0xFF; };
    return channel(16) << 16 | channel(8) << 8 | channel(0);
}

void SetPixel(uint8_t *tile, int i, int r, int g, int b)
{
    tile[i * 4] = uint8_t(r), tile[i * 4 + 1] = uint8_t(g), tile[i * 4 + 2] = uint8_t(b),
             tile[i * 4 + 3] = 255;
}

} // namespace

uint32_t ColourAtLevel(uint32_t rgb, int level)
{
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    const double l = y * level / 15.0;
    const double out[3] = {l + 1.403 * 0.713 * (r - y), l - 0.344 * 0.565 * (b - y) - 0.714 * 0.713 * (r - y),
                           l + 1.77 * 0.565 * (b - y)};
    uint32_t c = 0;
    for (double v : out)
        c = c << 8 | uint32_t(std::clamp(v, 0.0, 255.0));
    return c;
}

void BuildShadeTable()
{
    for (int t = 0; t < BLOCK_TYPE_COUNT; ++t)
        for (int level = 0; level < 16; ++level)
            s_shadeTable[t][level] = ColourAtLevel(gBlockTypeTable[t].premultipliedColor, level);
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            const int grey = ((row / 4) % 2 == (col / 4) % 2) ? 150 : 140;
            SetPixel(g_backgroundTile, row * 16 + col, grey, grey, grey);
            const double w = kHighlightWeight;
            const int tinted[3] = {TowardHighlight(grey, 0, w), TowardHighlight(grey, 1, w),
                                   TowardHighlight(grey, 2, w)};
            SetPixel(g_selectedBackgroundTile, row * 16 + col, tinted[0], tinted[1], tinted[2]);
        }
    s_shadeBuilt = true;
}

bool ShadeTableBuilt()
{
    return s_shadeBuilt;
}

uint32_t TypeShade(int type, int level)
{
    const int row = type >= 0 && type < BLOCK_TYPE_COUNT ? type : BLOCK_TYPE_BEDROCK;
    return s_shadeTable[row][std::clamp(level, 0, 15)];
}

bool VarietyColour(int type, int data, int dataBelow, uint32_t *rgb)
{
    if (type < 0 || type >= BLOCK_TYPE_COUNT)
        return false;
    const VarietyList *list = Varieties().of[type];
    if (!list)
        return false;
    int pick = 0;
    switch (list->pick) {
    case Pick::Whole:
        pick = data;
        break;
    case Pick::Mask:
        pick = (data & list->mask) >> list->shift;
        break;
    case Pick::NonZero:
        pick = data != 0 ? 1 : 0;
        break;
    case Pick::Plant:
        pick = ((data & 8) ? dataBelow : data) & list->mask;
        break;
    }
    if (pick < 0 || pick > 15 || list->colours[pick] == kNone)
        return false;
    const uint32_t entry = list->colours[pick];
    if (entry & kRowFlag)
        *rgb = BlockTypeRow(entry & 0xFFFF).premultipliedColor;
    else if (entry == kFern)
        *rgb = TimesAlpha(BlockTypeRow(31).premultipliedColor, 0.7972973f);
    else
        *rgb = entry;
    return true;
}

uint32_t BlockMapColour(const ChunkData &chunk, int index, int type, int level)
{
    const int data = HeldData(chunk, index) & (chunk.mapVersion > 12 && type >= 256 ? 0x7F : 0xFF);
    const int dataBelow = index >= 256 ? HeldData(chunk, index - 256) & 0x7F : 0;
    // Stained glass without a colour: the type's own shade, its opacity applied once more.
    if ((type == 95 || type == 160) && (data & 0xF) == 0)
        return TimesAlpha(TypeShade(type, level), gBlockTypeTable[type].alpha);
    uint32_t rgb;
    if (!VarietyColour(type, data, dataBelow, &rgb))
        return TypeShade(type, level);
    const float alpha = gBlockTypeTable[type].alpha;
    if (alpha != 1.0f && !IsSlab(type))
        rgb = TimesAlpha(rgb, alpha);
    return level == 15 ? rgb : ColourAtLevel(rgb, level);
}
