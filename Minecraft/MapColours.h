#pragma once
// The map's colours: each block type at the light levels the relief shade uses, the colours of
// the varieties a data value picks (wool, planks, terracotta ...), and the checkerboard tiles of
// missing chunks. Colours are 0x00RRGGBB.

#include <cstdint>

struct ChunkData;

// Takes a colour and a light level 0..15. Answers the colour brought to that level by its luma:
// Y = 0.299 R + 0.587 G + 0.114 B, L = Y x level / 15, then R' = L + 1.403 x 0.713 (R - Y),
// G' = L - 0.344 x 0.565 (B - Y) - 0.714 x 0.713 (R - Y), B' = L + 1.77 x 0.565 (B - Y), each
// clamped to 0..255 and truncated.
uint32_t ColourAtLevel(uint32_t rgb, int level);

// Fills the shade table (every type's premultiplied colour at levels 0..15) and the two
// background tiles from the block table's current colours. The map builds it once.
void BuildShadeTable();
bool ShadeTableBuilt();
// Takes any type id (ids past 343 read the bedrock row) and a level. Answers the type's shade.
uint32_t TypeShade(int type, int level);

// Takes a chunk, a block index in it, the block's type and a light level. Answers the block's
// map colour: its variety's colour when the data value picks one (times the type's opacity,
// except for slabs, then brought to the level), else the type's shade.
uint32_t BlockMapColour(const ChunkData &chunk, int index, int type, int level);

// Takes a type, a data value and the data of the block one layer below. Sets *rgb to the colour
// of the variety that data picks and answers true; answers false when the type has no varieties
// or the data names none.
bool VarietyColour(int type, int data, int dataBelow, uint32_t *rgb);

// The tile of a missing chunk (4 x 4 squares of grey 150 and 140) and the same tinted as the
// inside of a selection; 16 x 16 pixels of R, G, B, 255.
extern uint8_t g_backgroundTile[16 * 16 * 4];
extern uint8_t g_selectedBackgroundTile[16 * 16 * 4];

// The selection's tint: inside it, and on its border (or at its lowest and highest layer).
constexpr double kHighlightWeight = 0.3, kHighlightEdgeWeight = 0.8;

// Takes a channel and a weight. Answers the channel moved toward the selection's highlight
// channel (0 red, 1 green, 2 blue) by that weight, truncated.
inline int TowardHighlight(int c, int channel, double w)
{
    static constexpr int highlight[3] = {205, 50, 255};
    return int(c * (1.0 - w) + highlight[channel] * w);
}
