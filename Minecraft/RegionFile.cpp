// Region file reading: one chunk record found, checked, inflated and handed to the parser.
// The buffers and the zlib stream live for the process: a chunk load allocates nothing.
#include "Minecraft/RegionFile.h"

#include "Minecraft/ChunkParser.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <zlib.h>

namespace {

struct RegionReader {
    std::unique_ptr<uint8_t[]> read{new uint8_t[REGION_READ_BUFFER]};
    std::unique_ptr<uint8_t[]> inflated{new uint8_t[REGION_INFLATE_BUFFER]};
    z_stream zs{};
    bool zsReady = false;
    ~RegionReader()
    {
        if (zsReady)
            inflateEnd(&zs);
    }
};

RegionReader &Reader()
{
    static RegionReader reader;
    return reader;
}

// Reads exactly count bytes at offset; a short read (a cut file) answers false.
bool ReadAt(int fd, uint8_t *buffer, int64_t count, int64_t offset)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, buffer + done, size_t(count - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

// Finds, reads and checks the record; answers L - 1 (the compressed size) in the read buffer
// from byte 5, or -1.
int64_t ReadRecord(const QString &folder, int cx, int cz, uint8_t *buffer)
{
    const int fd =
        ::open(QFile::encodeName(RegionFilePath(folder, cx, cz)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int64_t result = -1;
    uint8_t entry[4];
    if (ReadAt(fd, entry, 4, int64_t(RegionEntryIndex(cx, cz)) * 4)) {
        const int64_t sector = int64_t(entry[0]) << 16 | int64_t(entry[1]) << 8 | entry[2];
        const int64_t sectors = entry[3];
        if (sector != 0 && sectors >= 1 && ReadAt(fd, buffer, sectors * 4096, sector * 4096)) {
            const int64_t length =
                int64_t(buffer[0]) << 24 | int64_t(buffer[1]) << 16 | int64_t(buffer[2]) << 8 | buffer[3];
            if (length >= 1 && length <= sectors * 4096 - 4 && length <= REGION_READ_BUFFER && buffer[4] == 2)
                result = length - 1;
        }
    }
    ::close(fd);
    return result;
}

} // namespace

QString RegionFilePath(const QString &folder, int cx, int cz)
{
    return folder + QStringLiteral("region/r.%1.%2.mca").arg(cx >> 5).arg(cz >> 5);
}

int RegionEntryIndex(int cx, int cz)
{
    return (cz & 31) * 32 + (cx & 31);
}

int64_t InflateRegionChunk(const QString &folder, int cx, int cz, const uint8_t **inflated)
{
    RegionReader &r = Reader();
    const int64_t compressed = ReadRecord(folder, cx, cz, r.read.get());
    if (compressed < 0)
        return -1;
    if (!r.zsReady) {
        if (inflateInit(&r.zs) != Z_OK)
            return -1;
        r.zsReady = true;
    } else if (inflateReset(&r.zs) != Z_OK) {
        return -1;
    }
    r.zs.next_in = r.read.get() + 5;
    r.zs.avail_in = uInt(compressed);
    r.zs.next_out = r.inflated.get();
    r.zs.avail_out = REGION_INFLATE_BUFFER;
    // One call that must finish the stream: a longer chunk, a cut or a damaged stream is absent.
    if (inflate(&r.zs, Z_FINISH) != Z_STREAM_END)
        return -1;
    *inflated = r.inflated.get();
    return int64_t(REGION_INFLATE_BUFFER) - r.zs.avail_out;
}

int ReadRegionChunk(const QString &folder, int cx, int cz, const ChunkBuffers &buffers, int mapVersion)
{
    const uint8_t *inflated = nullptr;
    const int64_t size = InflateRegionChunk(folder, cx, cz, &inflated);
    if (size < 0)
        return 0;
    NbtStream stream = NbtFromMemory(inflated, size);
    return ParseChunk(&stream, buffers, mapVersion);
}
