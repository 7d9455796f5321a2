// Population of the export box from world chunks, and the surface scan of the map.

#include "Minecraft/ExportPopulate.h"

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ExportStages.h"
#include "Minecraft/WorldInfo.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Gives the chunk coordinate of a block coordinate. For example 31 gives 1, -1 gives -1 and -17
// gives -2, so blocks -16..-1 share chunk -1.
int FloorDiv16(int v)
{
    return v >> 4; // arithmetic shift rounds toward minus infinity
}

// The cached chunk, loaded and cached on a miss; null for a missing or sectionless chunk.
const ChunkData *ChunkAt(WorldInfo &world, ChunkCache &cache, int cx, int cz, int mapVersion)
{
    // A cache hit skips the load. On a miss the chunk is loaded and inserted, and a chunk the
    // cache will not take is treated as missing.
    ChunkData *chunk = cache.Find(cx, cz);
    if (!chunk) {
        // On every miss, chunkFolder is rebuilt from worldFolder before the world is handed to the
        // loader.
        world.chunkFolder = world.worldFolder + QLatin1Char('/');
        chunk = cache.Load(world, cx, cz, mapVersion);
        if (!chunk || !cache.Insert(cx, cz, chunk))
            return nullptr;
    }
    // Status 2 marks a chunk without sections, and callers skip it as if it were absent.
    return chunk->status == 2 ? nullptr : chunk;
}

// Which effective types (0..511) a scan counts. Ids above 343 read the bedrock row through the
// guarded accessor, so they count and reach the filter, which replaces them.
struct CountedTypes {
    // Indexed by the result of EffectiveBlockType. Entry 0 (air) is never counted in either scan.
    bool counted[512];
    // The export's scan: flags sharing a bit with mask and alpha above 0.
    explicit CountedTypes(uint32_t mask)
    {
        for (int t = 0; t < 512; ++t) {
            const BlockTypeEntry &row = BlockTypeRow(t);
            // A type counts when any of its flag bits is in the block mask and its alpha is above
            // zero.
            counted[t] = t != 0 && (row.flags & mask) && row.alpha > 0;
        }
    }
    // The surface scan: alpha exactly 1 (opaque only) or above 0.
    CountedTypes(bool opaqueOnly, int)
    {
        for (int t = 0; t < 512; ++t) {
            const BlockTypeEntry &row = BlockTypeRow(t);
            // Opaque-only demands alpha of exactly 1.0, so any partly transparent type is passed
            // over by the surface walk.
            counted[t] = t != 0 && (opaqueOnly ? row.alpha == 1.0f : row.alpha > 0);
        }
    }
};

int ChunkIndex(int x, int y, int z)
{
    // In the chunk byte layout X runs fastest, then Z, then Y in 256-byte layers. For example (3,
    // 70, 5) gives 3 + 80 + 17920 = 18003.
    return x + z * 16 + y * 256;
}

// The clipped range of chunk coordinate c's 16 columns inside lo..hi, in chunk-local terms.
bool Clip(int c, int lo, int hi, int *from, int *to)
{
    // The 64-bit base keeps c * 16 from overflowing. Example: c = -2, lo = -20, hi = -5 gives base
    // -32, from 12 and to 15, which are the chunk's columns for world -20..-17. It answers false
    // when the chunk lies wholly outside lo..hi.
    const int64_t base = int64_t(c) * 16;
    *from = int(std::max<int64_t>(lo - base, 0));
    *to = int(std::min<int64_t>(hi - base, 15));
    return *from <= *to;
}

void FixOlderTileBlocks(const ChunkData &chunk, BoxCell &cell, int index)
{
    // Only a type-140 cell with data 0, or any type-144 cell, takes data from a tile record. Other
    // cells, and chunks without tile records, keep their data.
    if (!((cell.type == 140 && cell.data == 0) || cell.type == 144) || !chunk.tileEntities)
        return;
    for (int32_t i = 0; i < chunk.tileEntityCount; ++i) {
        // Each tile record is 4 bytes: the block type, the 16-bit chunk index low byte first, and
        // the value to merge.
        const uint8_t *r = &chunk.tileEntities[size_t(i) * 4];
        if ((r[1] | r[2] << 8) != index)
            continue;
        // A record at the cell's index but for another type leaves the cell unchanged.
        if (r[0] == cell.type) {
            if (cell.type == 140)
                cell.data = r[3];
            else
                cell.data = cell.data < 2 ? uint8_t(r[3] | 0x80) : uint8_t(cell.data | (r[3] & 0x70));
        }
        // Only the first record found at the cell's index is used.
        return;
    }
}

} // namespace

namespace {

// Whether a 256-byte layer of block bytes is all air (byte 0 is air with or without bit 7).
bool LayerIsEmpty(const uint8_t *layer)
{
    // OR-ing the layer as 32 eight-byte words answers zero only when all 256 bytes are zero.
    // memcpy reads each word without any alignment requirement.
    uint64_t any = 0;
    for (int i = 0; i < 256; i += 8) {
        uint64_t w;
        std::memcpy(&w, layer + i, 8);
        any |= w;
    }
    return any == 0;
}

// The scan of one chunk with the counted types already made. Runs layer by layer (a layer of
// a chunk is 256 contiguous bytes) and skips the empty ones, which most of the sky is.
void ScanChunk(ExportJob &job, const CountedTypes &counted, const ChunkData &chunk, int cx, int cz,
               const BoxRegion &s)
{
    int x0, x1, z0, z1;
    if (!Clip(cx, s.minX, s.maxX, &x0, &x1) || !Clip(cz, s.minZ, s.maxZ, &z0, &z1))
        return;
    // columnHas marks, per chunk-local column (x + z * 16), whether any scanned layer holds a
    // counted block there.
    bool columnHas[256] = {};
    int lo = INT_MAX, hi = INT_MIN;
    for (int y = s.minY; y <= s.maxY; ++y) {
        // A layer whose 16-layer section the chunk does not hold is skipped before its bytes are
        // read.
        if (!(chunk.held.blocks >> (y >> 4) & 1))
            continue;
        const uint8_t *blocks = chunk.blocks + y * 256, *data = chunk.data + y * 256;
        if (LayerIsEmpty(blocks))
            continue;
        bool any = false;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const int i = x + z * 16;
                // Only the clipped columns are tested, so counted blocks outside the selection
                // never widen the bounds.
                if (counted.counted[EffectiveBlockType(blocks[i], data[i], job.mapVersion)])
                    columnHas[i] = any = true;
            }
        if (any) {
            lo = std::min(lo, y);
            // Layers run upward, so the last layer with a hit is the highest one.
            hi = y;
        }
    }
    // No counted block in this chunk, so the box bounds stay as they were.
    if (lo > hi)
        return;
    ExportBox &box = job.box;
    box.foundMin[1] = std::min(box.foundMin[1], lo), box.foundMax[1] = std::max(box.foundMax[1], hi);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // X and Z widen only by columns that hold a counted block, not by the whole clipped
            // range.
            if (!columnHas[x + z * 16])
                continue;
            const int32_t wx = cx * 16 + x, wz = cz * 16 + z;
            box.foundMin[0] = std::min(box.foundMin[0], wx), box.foundMax[0] = std::max(box.foundMax[0], wx);
            box.foundMin[2] = std::min(box.foundMin[2], wz), box.foundMax[2] = std::max(box.foundMax[2], wz);
        }
}

} // namespace

void ScanChunkBounds(ExportJob &job, const ChunkData &chunk, int cx, int cz, const BoxRegion &s)
{
    // Builds the counted-type table on each call. PopulateExportBox builds it once and calls
    // ScanChunk directly.
    ScanChunk(job, CountedTypes(uint32_t(job.settings->blockMask)), chunk, cx, cz, s);
}

void FillBoxFromChunk(ExportJob &job, const ChunkData &chunk, int cx, int cz, const BoxRegion &r)
{
    int x0, x1, z0, z1;
    if (!Clip(cx, r.minX, r.maxX, &x0, &x1) || !Clip(cz, r.minZ, r.maxZ, &z0, &z1))
        return;
    ExportBox &box = job.box;
    // Map version 12 marks the older worlds whose type 140, 144 and 175 cells get their data
    // fixed.
    const bool older = job.mapVersion == 12;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            // Column by column: the box's Y runs fastest, a chunk's column strides by 256.
            BoxCell *column =
                box.cells +
                box.Index(int64_t(cx) * 16 + x + box.offsetX, 0, int64_t(cz) * 16 + z + box.offsetZ) +
                box.offsetY;
            for (int y = r.minY; y <= r.maxY; ++y) {
                const int i = ChunkIndex(x, y, z);
                const uint8_t byte = chunk.blocks[i], data = chunk.data[i];
                const int type = EffectiveBlockType(byte, data, job.mapVersion);
                BoxCell &cell = column[y];
                cell.type = cell.origType = uint16_t(type);
                // Types above 255 keep only the low 7 bits of their data byte.
                cell.data = type > 255 ? uint8_t(data & 0x7F) : data;
                // Only types 140, 144, 175 and 253 need anything beyond the plain copy.
                if (type < 140 || (type != 140 && type != 144 && type != 175 && type != 253))
                    continue;
                // Type 253 is tallied in unknownMet for every map version.
                if (type == 253)
                    ++job.unknownMet;
                if (!older)
                    continue;
                // The double-plant step below reads column[y - 1], which this pass has already
                // written because y ascends. The read region's bottom layer has no lower cell to
                // copy from.
                FixOlderTileBlocks(chunk, cell, i);
                // The upper half of a double plant takes its kind from the lower half.
                if (type == 175 && (cell.data & 8) && y > r.minY)
                    cell.data = uint8_t(column[y - 1].data | 8);
            }
        }
}

int32_t PopulateExportBox(ExportJob &job, WorldInfo &world, ChunkCache &cache, BoxRegion &region)
{
    ExportBox &box = job.box;
    // The found bounds start inverted, so the first counted block replaces them and an empty scan
    // leaves max below min.
    for (int a = 0; a < 3; ++a)
        box.foundMin[a] = INT32_MAX, box.foundMax[a] = INT32_MIN;
    const BoxRegion selection = region;
    // Built once and shared by every chunk of the first pass.
    const CountedTypes counted(uint32_t(job.settings->blockMask));
    for (int cx = FloorDiv16(selection.minX); cx <= FloorDiv16(selection.maxX); ++cx)
        for (int cz = FloorDiv16(selection.minZ); cz <= FloorDiv16(selection.maxZ); ++cz)
            if (const ChunkData *chunk = ChunkAt(world, cache, cx, cz, job.mapVersion))
                ScanChunk(job, counted, *chunk, cx, cz, selection);
    // Y is widened whenever any column is marked, so an inverted Y range means no counted block in
    // the whole selection.
    if (box.foundMax[1] < box.foundMin[1])
        return EXPORT_NOTHING;

    region = {box.foundMin[0], box.foundMin[1], box.foundMin[2],
              box.foundMax[0], box.foundMax[1], box.foundMax[2]};
    // The trimmed bounds are kept aside and written back after SetupExportBox, so the box holds
    // them whatever the setup does to these fields.
    const int32_t foundMin[3] = {box.foundMin[0], box.foundMin[1], box.foundMin[2]};
    const int32_t foundMax[3] = {box.foundMax[0], box.foundMax[1], box.foundMax[2]};
    SetupExportBox(box, region);
    for (int a = 0; a < 3; ++a)
        box.foundMin[a] = foundMin[a], box.foundMax[a] = foundMax[a];
    // A nonzero result from taking the cells ends the export with that result.
    if (const int32_t r = TakeBoxCells(job))
        return r;

    BoxRegion read = region;
    // Where the blocks reach the selection's floor above 0 or its ceiling below 255, one more
    // layer is read so the margin layers hold the real neighbours. Example: a selection at Y
    // 60..90 with blocks from 60 reads from 59.
    if (read.minY > 0 && read.minY == selection.minY)
        --read.minY;
    if (read.maxY < 255 && read.maxY == selection.maxY)
        ++read.maxY;
    for (int cx = FloorDiv16(read.minX); cx <= FloorDiv16(read.maxX); ++cx)
        for (int cz = FloorDiv16(read.minZ); cz <= FloorDiv16(read.maxZ); ++cz)
            if (const ChunkData *chunk = ChunkAt(world, cache, cx, cz, job.mapVersion))
                FillBoxFromChunk(job, *chunk, cx, cz, read);

    // The solid bounds move the trimmed world bounds into box coordinates, and the padded bounds
    // add one cell on each side.
    const int32_t offsets[3] = {box.offsetX, box.offsetY, box.offsetZ};
    for (int a = 0; a < 3; ++a) {
        box.solidMin[a] = foundMin[a] + offsets[a];
        box.solidMax[a] = foundMax[a] + offsets[a];
        box.paddedMin[a] = box.solidMin[a] - 1;
        box.paddedMax[a] = box.solidMax[a] + 1;
    }
    // For printing, both padded Y layers are emptied with mode 0, which keeps origType. They stay
    // as neighbour information but make no blocks.
    if (job.Flags() & EXPORT_FLAG_PRINT) {
        ClearBoxLayer(job, box.paddedMin[1], 0);
        ClearBoxLayer(job, box.paddedMax[1], 0);
    }
    return 0;
}

int LowestSurfaceInArea(WorldInfo &world, ChunkCache &cache, int mapVersion, int x1, int z1, int x2, int z2,
                        bool widen, bool opaqueOnly, int topY)
{
    // Widening grows the area by one block on each side, so x 10..12 becomes 9..13.
    if (widen)
        --x1, --z1, ++x2, ++z2;
    // Chunk data has layers 0..255, so topY is clamped into that range before the walk down.
    const int top = std::clamp(topY, 0, 255);
    const CountedTypes counted(opaqueOnly, 0);
    int lowest = INT_MAX;
    for (int cx = FloorDiv16(x1); cx <= FloorDiv16(x2); ++cx)
        for (int cz = FloorDiv16(z1); cz <= FloorDiv16(z2); ++cz) {
            const ChunkData *chunk = ChunkAt(world, cache, cx, cz, mapVersion);
            int xa, xb, za, zb;
            // Missing chunks, and chunks with no column inside the area, add nothing.
            if (!chunk || !Clip(cx, x1, x2, &xa, &xb) || !Clip(cz, z1, z2, &za, &zb))
                continue;
            for (int x = xa; x <= xb; ++x)
                for (int z = za; z <= zb; ++z)
                    for (int y = top; y >= 0; --y) {
                        const int i = ChunkIndex(x, y, z);
                        if (counted
                                .counted[EffectiveBlockType(chunk->blocks[i], chunk->data[i], mapVersion)]) {
                            lowest = std::min(lowest, y);
                            break;
                        }
                    }
        }
    // When no column holds a counted block, the answer is 0.
    return lowest == INT_MAX ? 0 : lowest;
}
