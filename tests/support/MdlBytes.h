#pragma once
// Model library files for tests, laid out byte by byte: ".mdl" files (262,144 picture bytes,
// a 32-byte header, 32 bytes a block record and a trailing word) and the part of a workspace
// file that the library reads (header and thumbnail).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

struct MdlBlock {
    int32_t x, y, z;
    uint32_t colour; // 0x00RRGGBB
};

inline void PutLe32(QByteArray &b, uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((w >> (8 * i)) & 0xff));
}

// The picture is filled with one B, G, R, A pixel; index i of the records is written as
// indexOf(i) when given (out-of-sequence files), n as the header's count unless nOverride.
inline QByteArray MdlFile(const std::vector<MdlBlock> &blocks, uint32_t magic = 0xAAAA5555u,
                          std::array<uint8_t, 4> bgra = {0, 0, 255, 255}, int64_t nOverride = -1,
                          const std::vector<int32_t> &indexes = {}, int32_t blockRes = 20)
{
    QByteArray b;
    b.reserve(262180 + int(blocks.size()) * 32);
    for (int i = 0; i < 256 * 256; ++i)
        b.append(reinterpret_cast<const char *>(bgra.data()), 4);
    const uint32_t n = nOverride >= 0 ? uint32_t(nOverride) : uint32_t(blocks.size());
    for (uint32_t w : {magic, n, uint32_t(blockRes), 0u, uint32_t(blockRes), n, 0u, 0u})
        PutLe32(b, w);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const MdlBlock &k = blocks[i];
        const int32_t index = i < indexes.size() ? indexes[i] : int32_t(i);
        for (uint32_t w :
             {uint32_t(index), uint32_t(k.x), uint32_t(k.y), uint32_t(k.z), 7u, k.colour, 0u, 0x12345678u})
            PutLe32(b, w);
    }
    PutLe32(b, 0);
    return b;
}

// Blocks each alone in its 8x8x8 block of the cell index, so many that a cell pool of
// maxCells entries cannot index them all.
inline std::vector<MdlBlock> ScatteredMdlBlocks(int64_t maxCells)
{
    std::vector<MdlBlock> out;
    const int side = int(std::cbrt(double(maxCells / 512))) + 2;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            for (int k = 0; k < side; ++k)
                out.push_back({8 * i, 8 * j, 8 * k, 0});
    return out;
}

// A workspace file as far as the library reads it: the 32-byte header with the magic word
// and the group count, then, when asked, the 128 x 128 thumbnail chunk in one B, G, R, A
// colour. No group chunk follows.
inline QByteArray WorkspaceHeadBytes(uint32_t magic, int32_t groups, bool thumbnail,
                                     std::array<uint8_t, 4> bgra = {0, 0, 255, 255})
{
    QByteArray b;
    for (uint32_t w : {magic, 2000u, 2000u, 2000u, 20u, 0u, uint32_t(groups), 0u})
        PutLe32(b, w);
    if (thumbnail) {
        for (uint32_t w : {0x55A50055u, 128u, 128u, 65536u})
            PutLe32(b, w);
        for (int i = 0; i < 128 * 128; ++i)
            b.append(reinterpret_cast<const char *>(bgra.data()), 4);
    }
    return b;
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
