// Feeds arbitrary bytes to the region reader as region file r.0.0.mca: every chunk whose
// location entry is set is read (records, inflate, chunk parser).
#include "Minecraft/RegionFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

// Writes the input as the region file in a temporary folder, then walks its location table four
// bytes an entry and hands each set entry to ReadRegionChunk, all sharing one set of chunk arrays.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    // One block kept across inputs, cut below into the five chunk arrays back to back.
    static std::unique_ptr<uint8_t[]> arrays(
        new uint8_t[2 * CHUNK_BLOCKS + CHUNK_LIGHT_BYTES + CHUNK_COLUMNS + TILE_ENTITY_SCRATCH_BYTES]);
    QDir().mkpath(dir.filePath(QStringLiteral("region")));
    QFile file(dir.filePath(QStringLiteral("region/r.0.0.mca")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    uint8_t *p = arrays.get();
    int32_t count = 0;
    const ChunkBuffers buffers{p,
                               p + CHUNK_BLOCKS,
                               p + 2 * CHUNK_BLOCKS,
                               p + 2 * CHUNK_BLOCKS + CHUNK_LIGHT_BYTES,
                               p + 2 * CHUNK_BLOCKS + CHUNK_LIGHT_BYTES + CHUNK_COLUMNS,
                               &count};
    const QString folder = dir.path() + QLatin1Char('/');
    int read = 0;
    // Stops after 1024 entries, at the last whole entry (size 10 gives entries 0 and 1), or after
    // eight reads.
    for (int entry = 0; entry < 1024 && size_t(entry) * 4 + 4 <= size && read < 8; ++entry) {
        if (data[entry * 4] == 0 && data[entry * 4 + 1] == 0 && data[entry * 4 + 2] == 0)
            continue;
        // Entry 37 reads chunk x 5, z 1 with map version 13.
        ReadRegionChunk(folder, entry & 31, entry >> 5, buffers, 12 + entry % 3);
        ++read;
    }
    return 0;
}
