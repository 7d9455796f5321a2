// Feeds arbitrary bytes to the chunk parser as inflated chunk NBT; the last byte picks the map
// version. The arrays are exactly sized, so AddressSanitizer sees any write past them.
#include "Minecraft/ChunkParser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::vector<uint8_t> blocks(CHUNK_BLOCKS), values(CHUNK_BLOCKS), light(CHUNK_LIGHT_BYTES),
        biomes(CHUNK_COLUMNS), tiles(TILE_ENTITY_SCRATCH_BYTES);
    int32_t count = 0;
    const ChunkBuffers buffers{blocks.data(), values.data(), light.data(),
                               biomes.data(), tiles.data(),  &count};
    const int mapVersion = size ? 12 + data[size - 1] % 3 : 12;
    // A copy of exactly the input's size: reads past it are caught too.
    std::vector<uint8_t> bytes(data, data + size);
    NbtStream stream = NbtFromMemory(bytes.data(), int64_t(bytes.size()));
    ParseChunk(&stream, buffers, mapVersion);
    return 0;
}
