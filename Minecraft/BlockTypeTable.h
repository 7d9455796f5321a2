#pragma once
// The block type table: the one vocabulary of the world import. Every block of a world or an
// export is a pair (type id 0..343, data byte); this table gives each type its name, colour,
// opacity, the data bits that pick a variety and the flags the map and export stages test.
// The rows are data compiled into the program; only the current-colour columns change, once,
// at start-up.

#include <cstdint>

constexpr int BLOCK_TYPE_COUNT = 344;

// Shape and handling flags of a type (BlockTypeEntry::flags).
constexpr uint32_t BT_WHOLE = 0x1;
constexpr uint32_t BT_ALMOST_WHOLE = 0x2;
constexpr uint32_t BT_STAIRS = 0x4;
constexpr uint32_t BT_HALF_SLAB = 0x8;
constexpr uint32_t BT_MIDSIZE = 0x10;
constexpr uint32_t BT_SPARSE = 0x20;
constexpr uint32_t BT_PANE = 0x40;
constexpr uint32_t BT_ON_FLOOR = 0x80;
constexpr uint32_t BT_ON_WALL = 0x100;
constexpr uint32_t BT_SMALL = 0x200;
constexpr uint32_t BT_BILLBOARD = 0x400;
constexpr uint32_t BT_SEMITRANSPARENT = 0x800;
constexpr uint32_t BT_CUTOUT = 0x1000;
constexpr uint32_t BT_TRUNK = 0x2000;
constexpr uint32_t BT_LEAVES = 0x4000;
constexpr uint32_t BT_ENTRANCE = 0x8000;
constexpr uint32_t BT_EMITTER = 0x10000;
constexpr uint32_t BT_FENCE_JOINS = 0x20000;
constexpr uint32_t BT_RENDER_SHAPE = 0x40000;
constexpr uint32_t BT_PRINT_SHAPE = 0x80000;
constexpr uint32_t BT_PARTIAL = 0x100000;
constexpr uint32_t BT_OPEN_TO_FLUID = 0x200000;
constexpr uint32_t BT_REDSTONE_LINK = 0x400000;
constexpr uint32_t BT_NOTHING = 0x800000;
constexpr uint32_t BT_DECAL = 0x1000000;
constexpr uint32_t BT_UNDERWATER = 0x2000000;
constexpr uint32_t BT_WATERLOGGABLE = 0x4000000;
constexpr uint32_t BT_FENCE_GATE = 0x8000000;
constexpr uint32_t BT_FENCE = 0x10000000;

// The map draws a type whose flags meet this mask; the export keeps one that meets the wider one.
constexpr uint32_t BT_MAP_MASK = 0xFF;
constexpr uint32_t BT_EXPORT_MASK = 0x1FF;

// The type that stands in for any id the table does not hold.
constexpr int BLOCK_TYPE_BEDROCK = 7;

struct BlockTypeEntry {
    const char *name;            // display name ("Air", "Stone" ...)
    uint32_t baseColor;          // 0x00RRGGBB
    float baseAlpha;             // 0 invisible .. 1 opaque
    uint32_t color;              // current colour: baseColor after SetMapPremultipliedColors
    uint32_t premultipliedColor; // color with R, G, B times alpha, truncated
    float alpha;                 // current opacity: baseAlpha after SetMapPremultipliedColors
    int32_t swatchColumn;        // tile of the terrain texture; textured output only
    int32_t swatchRow;
    uint8_t dataMask; // data bits that choose a variety with its own colour (0 = none)
    uint32_t flags;   // BT_* set
};

// The 344 rows, indexed by type id. Read-only but for the current-colour columns.
extern BlockTypeEntry gBlockTypeTable[BLOCK_TYPE_COUNT];

// Takes any type id, as a chunk, a palette or a box may carry it (up to 16 bits and beyond).
// Answers its row; an id outside 0..343 answers the bedrock row, so that no stage indexes past
// the table with an id that a damaged or newer world produced. Changes nothing.
const BlockTypeEntry &BlockTypeRow(int64_t id);

// Takes the first id to refresh. For every id from there to 343 sets color = baseColor,
// alpha = baseAlpha and premultipliedColor = each channel of color times alpha, truncated
// toward zero. An argument above 343 changes nothing; a negative one counts as 0.
void SetMapPremultipliedColors(int firstId);
