#pragma once
// Exactly sized arrays for the chunk reader, filled with 0xEE so that a test sees what the
// reader wrote and AddressSanitizer sees any byte written past them.
#include "Minecraft/ChunkData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

struct ChunkArrays {
    std::vector<uint8_t> blocks = std::vector<uint8_t>(CHUNK_BLOCKS, 0xEE);
    std::vector<uint8_t> data = std::vector<uint8_t>(CHUNK_BLOCKS, 0xEE);
    std::vector<uint8_t> light = std::vector<uint8_t>(CHUNK_LIGHT_BYTES, 0xEE);
    std::vector<uint8_t> biomes = std::vector<uint8_t>(CHUNK_COLUMNS, 0xEE);
    std::vector<uint8_t> tiles = std::vector<uint8_t>(TILE_ENTITY_SCRATCH_BYTES, 0);
    int32_t tileCount = -1;

    ChunkBuffers Buffers()
    {
        return ChunkBuffers{blocks.data(), data.data(),  light.data(),
                            biomes.data(), tiles.data(), &tileCount};
    }
    int At(int x, int y, int z) const { return blocks[size_t(y * 256 + z * 16 + x)]; }
    int DataAt(int x, int y, int z) const { return data[size_t(y * 256 + z * 16 + x)]; }
    // True when the reader wrote nothing into the blocks and biomes.
    bool Untouched() const
    {
        return std::count(blocks.begin(), blocks.end(), 0xEE) == CHUNK_BLOCKS &&
               std::count(biomes.begin(), biomes.end(), 0xEE) == CHUNK_COLUMNS;
    }
};
