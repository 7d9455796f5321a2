#pragma once
// Region files: one file per 32 x 32 chunks, "<folder>region/r.<x>.<z>.mca" with x and z the
// chunk coordinates shifted right by 5 (so chunk -1 lies in region -1).
//
// Layout (big-endian):
//   0     4,096 bytes  location table: 1,024 entries of 4 bytes, entry (z & 31) x 32 + (x & 31)
//                      bytes 0..2 sector offset (sectors of 4,096 bytes from the file start;
//                      0 = chunk absent), byte 3 sector count
//   offset x 4,096     chunk record, sector count x 4,096 bytes:
//                      bytes 0..3 length L (the compression byte and the data), byte 4
//                      compression type (2 = zlib, the only one read), bytes 5.. L - 1 bytes
//                      of compressed NBT
//
// A record is read only when 1 <= sector count, 1 <= L <= sector count x 4,096 - 4 (so the L - 1
// bytes lie inside the sectors), L <= 1,048,576, the whole sectors were read, and the zlib
// stream ends within 2,097,152 inflated bytes; anything else counts as an absent chunk.

#include "Minecraft/ChunkData.h"

#include <QString>

#include <cstdint>

constexpr int REGION_READ_BUFFER = 1048576;
constexpr int REGION_INFLATE_BUFFER = 2097152;

// Takes the chunk folder (the world folder followed by '/'), the chunk coordinates, the arrays
// to fill and the map version. Answers the chunk parser's result: positive when the chunk was
// read, 0 when it is absent or cannot be read (the arrays are then untouched), negative on
// malformed NBT. Reuses one read buffer, one inflate buffer and one zlib stream for the
// process (GUI thread only).
int ReadRegionChunk(const QString &folder, int cx, int cz, const ChunkBuffers &buffers, int mapVersion);

// Takes the chunk folder and chunk coordinates; answers the region file's path.
QString RegionFilePath(const QString &folder, int cx, int cz);

// Takes chunk coordinates; answers the index of their location entry (0..1023).
int RegionEntryIndex(int cx, int cz);

// Takes the chunk folder and chunk coordinates. Answers the chunk's inflated NBT in buffer
// (REGION_INFLATE_BUFFER bytes) and its size, or -1 when the chunk is absent or unreadable by
// the rules above. The measuring half of ReadRegionChunk, for the benchmarks and tests.
int64_t InflateRegionChunk(const QString &folder, int cx, int cz, const uint8_t **inflated);
