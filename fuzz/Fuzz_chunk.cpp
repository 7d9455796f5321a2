// Feeds arbitrary bytes to the chunk parser as inflated chunk NBT; the last byte picks the map
// version. The arrays are exactly sized, so AddressSanitizer sees any write past them. They
// carry over from input to input as a recycled chunk record does, with the sections they hold:
// a section the parser does not report held must read as all 0.
#include "Minecraft/ChunkParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void CheckUnheldSectionsAreZero(const std::vector<uint8_t> &bytes, int sectionSize, uint16_t held)
{
    static const std::vector<uint8_t> zeros(4096, 0);
    for (int y = 0; y < 16; ++y)
        if (!(held >> y & 1) &&
            std::memcmp(bytes.data() + y * sectionSize, zeros.data(), size_t(sectionSize)))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::vector<uint8_t> blocks(CHUNK_BLOCKS), values(CHUNK_BLOCKS), light(CHUNK_LIGHT_BYTES),
        biomes(CHUNK_COLUMNS), tiles(TILE_ENTITY_SCRATCH_BYTES);
    static SectionMasks held{0, 0, 0};
    int32_t count = 0;
    const ChunkBuffers buffers{blocks.data(), values.data(), light.data(), biomes.data(),
                               tiles.data(),  &count,        &held};
    const int mapVersion = size ? 12 + data[size - 1] % 3 : 12;
    // A copy of exactly the input's size: reads past it are caught too.
    std::vector<uint8_t> bytes(data, data + size);
    NbtStream stream = NbtFromMemory(bytes.data(), int64_t(bytes.size()));
    ParseChunk(&stream, buffers, mapVersion);
    CheckUnheldSectionsAreZero(blocks, 4096, held.blocks);
    CheckUnheldSectionsAreZero(values, 4096, held.data);
    CheckUnheldSectionsAreZero(light, 2048, held.light);
    return 0;
}
