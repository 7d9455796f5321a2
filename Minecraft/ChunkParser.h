#pragma once
// The chunk parser: the NBT of one chunk column, in the older Blocks/Data form or the newer
// Palette/BlockStates form, into the fixed arrays of ChunkData.
//
// Layout of a chunk (a compound; tags in any order at every level):
//   Level (compound)
//     Biomes    byte array of 256 (older), or int array of 256 or 1,024 (newer form: 64 layers
//               of 4 x 4 cells, index layer x 16 + z4 x 4 + x4; layer 16 gives the columns)
//     Sections  list of compounds, one per 16 layers:
//       Y           byte, 0..15 (others, such as light-only sections, are passed over)
//       Blocks      byte array 4,096, index y x 256 + z x 16 + x (older)
//       Data        byte array 2,048, two data values per byte, low nibble first (older)
//       BlockLight  byte array 2,048
//       Palette     list of 1..512 compounds {Name string, Properties compound of strings} (newer)
//       BlockStates long array of at most 6,144; bits per index = longs / 64; indices packed
//                   from the least significant bit of the first long upward, across longs
//     TileEntities list of compounds {id, x, y, z, Item, Data, Rot, SkullType} (older only)
//
// Block-entity records made from TileEntities: byte 0 the type (140 flower pot, 144 head),
// bytes 1..2 the block index y x 256 + z x 16 + x (low byte first), byte 3 the data (flower pot:
// item number x 16 + Data; head: SkullType x 16 + Rot).

#include "Minecraft/ChunkData.h"
#include "Minecraft/NbtStream.h"

// Results of ParseChunk. Callers treat every result below 1 as a missing chunk.
enum ChunkParseResult {
    CHUNK_READ = 1,
    CHUNK_NO_SECTIONS = 2, // all buffers cleared
    CHUNK_SECTION_WITHOUT_Y = 0,
    CHUNK_BAD_ROOT = -1,          // no root compound
    CHUNK_BAD_LEVEL = -2,         // Level missing or not a compound
    CHUNK_BAD_BIOMES = -3,        // Biomes of another tag type
    CHUNK_BAD_SECTIONS = -4,      // Sections missing or not a list
    CHUNK_BAD_SECTION = -5,       // a section that cannot be read (Y of another type, read error)
    CHUNK_BAD_BLOCK_STATES = -6,  // BlockStates not a long array, or over 6,144 longs
    CHUNK_BAD_PALETTE = -7,       // Palette not a list of 1..512 compounds, or a Name not a string
    CHUNK_TEXT_TOO_LONG = -8,     // a block name or property of 100 bytes or more
    CHUNK_BAD_ARRAY = -9,         // Blocks, Data or BlockLight of another type or length
    CHUNK_BAD_TILE_ENTITIES = -10 // a read error among the block entities
};

constexpr int CHUNK_MAX_PALETTE = 512;
constexpr int CHUNK_MAX_LONGS = 6144;

// Takes a memory stream positioned at the chunk's root tag, the arrays to fill and the map
// version (12, 13, 14). Clears and fills blocks, data, light and biomes; collects block-entity
// records of the older form into the scratch, at most TILE_ENTITY_LIMIT, and sets the count
// (0 when none). Answers a ChunkParseResult. After a failure the arrays hold what was written
// before it; nothing is ever written outside them. A file stream answers CHUNK_BAD_ROOT.
int ParseChunk(NbtStream *stream, const ChunkBuffers &buffers, int mapVersion);

// Takes the packed longs of a section (big-endian, count of them), the palette size and the
// palette. Unpacks the 4,096 indices into the section's blocks and data (4,096 each); an index
// at or above the palette size takes the last entry. Any width (longs / 64) is read.
struct PaletteBlock;
void UnpackBlockStates(const uint8_t *longs, int longCount, const PaletteBlock *palette, int paletteSize,
                       uint8_t *blocks, uint8_t *data);
