#pragma once
// One loaded chunk column: 16 x 16 blocks, 256 layers, as the map and the export read it.
// Block arrays are indexed x + z x 16 + y x 256.

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr int CHUNK_BLOCKS = 65536;
constexpr int CHUNK_LIGHT_BYTES = 32768;
constexpr int CHUNK_COLUMNS = 256;
// The scratch the chunk reader collects block-entity records in: 65,536 records of 4 bytes.
constexpr int TILE_ENTITY_SCRATCH_BYTES = 262144;
constexpr int TILE_ENTITY_LIMIT = TILE_ENTITY_SCRATCH_BYTES / 4;

// The 16 sections of 16 layers whose bytes may be other than 0, one bit a section, per array.
// Everything outside them is 0. A chunk with a few sections leaves the rest of its arrays
// untouched: memory the process has never written is neither read nor written for it.
struct SectionMasks {
    uint16_t blocks = 0xFFFF, data = 0xFFFF, light = 0xFFFF;
};

// The bytes of a chunk's block arrays (blocks, data, light), kept apart from its record.
constexpr size_t CHUNK_ARRAY_BYTES = 2 * CHUNK_BLOCKS + CHUNK_LIGHT_BYTES;

// The block arrays lie in pages of their own; the record holds what the map reads for every
// tile, and records lie close together, so a redraw that reuses its tiles walks little memory.
struct ChunkData {
    uint8_t *blocks = nullptr;     // CHUNK_BLOCKS: low eight bits of each block's type
    uint8_t *data = nullptr;       // CHUNK_BLOCKS: data byte; bit 7 adds 256 (see EffectiveBlockType)
    uint8_t *light = nullptr;      // CHUNK_LIGHT_BYTES: block light, two per byte, even index low nibble
    uint8_t mapImage[16 * 16 * 4]; // the chunk's map tile as last drawn (R, G, B, 255)
    uint8_t mapTop[CHUNK_COLUMNS]; // layer that gave each column its map colour; 255 none
    uint8_t biomes[CHUNK_COLUMNS]; // biome of each column, x + z x 16
    std::unique_ptr<uint8_t[]> tileEntities; // tileEntityCount records of 4 bytes, or none
    int32_t tileEntityCount = 0;
    int32_t mapVersion = 12; // 12, 13 or 14, from the world
    int32_t drawnDepth = -1, drawnFlags = 0, drawnSelection = 0;
    uint8_t leftMissing = 0;
    int32_t status = 0; // the chunk reader's result: 1 blocks, 2 no sections
    // Sections of blocks, data and light that may hold bytes other than 0. Whoever writes the
    // arrays by hand sets the bits it wrote (the default claims every section).
    SectionMasks held;
};

// Takes a chunk and a block index. Answers the block's data byte without reading a section the
// chunk holds no data in.
inline uint8_t HeldData(const ChunkData &chunk, int index)
{
    return (chunk.held.data >> (index >> 12) & 1) ? chunk.data[index] : 0;
}

// Takes a chunk. Answers the top layer of the highest section that may hold blocks, -1 when
// none may.
inline int HighestHeldLayer(const ChunkData &chunk)
{
    return chunk.held.blocks ? 16 * (32 - __builtin_clz(uint32_t(chunk.held.blocks))) - 1 : -1;
}

// Takes a block byte, its data byte and the chunk's map version. Answers the block's type id:
// the byte, plus 256 when the map version is above 12, bit 7 of the data is set and the byte is
// neither 140 (flower pot) nor 144 (head). The answer may lie above 343 for a damaged or newer
// world; read rows through BlockTypeRow.
inline int EffectiveBlockType(uint8_t block, uint8_t data, int mapVersion)
{
    if (mapVersion > 12 && (data & 0x80) && block != 140 && block != 144)
        return block + 256;
    return block;
}

// The arrays the chunk reader fills, and the block-entity scratch with its count.
struct ChunkBuffers {
    uint8_t *blocks = nullptr;       // CHUNK_BLOCKS
    uint8_t *data = nullptr;         // CHUNK_BLOCKS
    uint8_t *light = nullptr;        // CHUNK_LIGHT_BYTES
    uint8_t *biomes = nullptr;       // CHUNK_COLUMNS
    uint8_t *tileEntities = nullptr; // TILE_ENTITY_SCRATCH_BYTES
    int32_t *tileEntityCount = nullptr;
    // In: the sections of the arrays that may hold bytes other than 0 (null: any may). Out:
    // those that do after the read. A section read as all 0 is not written when it already is.
    SectionMasks *held = nullptr;
};
