// Map drawing: the bitmap, its tiles and the columns' colours.
//
// A redraw visits every tile the bitmap shows, but most of them are the tile the chunk already
// holds: a tile is recomputed only when the depth, the map flags or the selection around it
// changed, or when its western neighbour (whose heights shade the tile's first column) has
// arrived since. A recomputed column walks down from the chunk's highest non-air layer rather
// than from the top depth, which spares the empty sky above the terrain, and missing chunks are
// remembered so that no redraw opens a region file twice for a chunk that is not there.
#include "Minecraft/MapDraw.h"

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ChunkData.h"
#include "Minecraft/MapColours.h"
#include "Minecraft/MapSelection.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldViewer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

MapView g_mapView;

namespace {

std::vector<uint8_t> s_bits;
int s_width = 0, s_height = 0;
uint8_t s_partialTile[16 * 16 * 4];
std::unordered_set<uint64_t> s_absent;
int64_t s_recomputed = 0;

// Which block types the map draws (their flags meet the map mask and they are not invisible),
// and their opacity, for every id a chunk can carry.
constexpr int kTypeIds = 512;
bool s_drawn[kTypeIds];
float s_alpha[kTypeIds];

void PrepareTypes()
{
    for (int t = 0; t < kTypeIds; ++t) {
        const BlockTypeEntry &row = BlockTypeRow(t);
        s_drawn[t] = (row.flags & BT_MAP_MASK) != 0 && row.alpha != 0.0f;
        s_alpha[t] = row.alpha;
    }
}

uint64_t ChunkKey(int64_t cx, int64_t cz)
{
    return uint64_t(uint32_t(cx)) << 32 | uint32_t(cz);
}

// Chunk coordinates the cache can hold, with room for the western neighbour's.
bool InCacheRange(int64_t c)
{
    return c > INT_MIN && c < INT_MAX;
}

// The chunk of tile (cx, cz): from the cache, loaded on a miss; null when it is missing.
ChunkData *ChunkForTile(int64_t cx, int64_t cz, int version)
{
    if (!InCacheRange(cx) || !InCacheRange(cz))
        return nullptr;
    if (ChunkData *c = FindChunk(int(cx), int(cz)))
        return c;
    const uint64_t key = ChunkKey(cx, cz);
    if (s_absent.count(key))
        return nullptr;
    g_worldInfo.chunkFolder = g_worldInfo.worldFolder + QLatin1Char('/');
    ChunkData *c = LoadChunk(int(cx), int(cz), version);
    if (!c) {
        if (g_worldInfo.kind == 1)
            s_absent.insert(key);
        return nullptr;
    }
    return CacheChunk(int(cx), int(cz), c) ? c : nullptr;
}

constexpr int kPrefetchTiles = 4; // how far ahead along a row

// Starts fetching the map fields of a cached chunk whose tile is drawn soon: a reused tile
// costs little more than the cache misses on its record, which the copies of the tiles before
// it can hide.
void PrefetchTile(int64_t cx, int64_t cz)
{
    if (!InCacheRange(cx) || !InCacheRange(cz))
        return;
    if (const ChunkData *c = FindChunk(int(cx), int(cz))) {
        __builtin_prefetch(&c->status);
        __builtin_prefetch(c->mapImage);
    }
}

void Blend(int rgb[3], double w)
{
    for (int i = 0; i < 3; ++i)
        rgb[i] = TowardHighlight(rgb[i], i, w);
}

// The background tile as it shows where the selection covers part of a missing chunk.
const uint8_t *BackgroundTileFor(int64_t x0, int64_t z0)
{
    const MapSelection &s = g_mapSelection;
    if (!s.active || s.maxX < x0 || s.minX > x0 + 15 || s.maxZ < z0 || s.minZ > z0 + 15)
        return g_backgroundTile;
    if (s.minX <= x0 && s.maxX >= x0 + 15 && s.minZ <= z0 && s.maxZ >= z0 + 15)
        return g_selectedBackgroundTile;
    std::memcpy(s_partialTile, g_backgroundTile, sizeof s_partialTile);
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x) {
            const int64_t wx = x0 + x, wz = z0 + z;
            if (wx < s.minX || wx > s.maxX || wz < s.minZ || wz > s.maxZ)
                continue;
            const bool border = wx == s.minX || wx == s.maxX || wz == s.minZ || wz == s.maxZ;
            uint8_t *p = s_partialTile + (z * 16 + x) * 4;
            for (int i = 0; i < 3; ++i)
                p[i] = uint8_t(TowardHighlight(p[i], i, border ? kHighlightEdgeWeight : kHighlightWeight));
        }
    return s_partialTile;
}

// The highest layer holding any block (air is the block byte 0, whatever its data), -1 none.
int HighestBlockLayer(const ChunkData &chunk)
{
    for (int y = HighestHeldLayer(chunk); y >= 0; --y) {
        const uint8_t *layer = chunk.blocks + y * 256;
        for (int i = 0; i < 256; i += 8) {
            uint64_t word;
            std::memcpy(&word, layer + i, 8);
            if (word != 0)
                return y;
        }
    }
    return -1;
}

// One column's colour as the map sees it from above.
struct ColumnColour {
    int rgb[3] = {0, 0, 0};
    int top = -1;    // layer of the first drawn block (for the selection tint)
    int height = -1; // layer of the first opaque block, where the walk stopped
};

// Takes the reference height g of the column to the west (-1 none) and walks down from start.
ColumnColour WalkColumn(const ChunkData &chunk, int x, int z, int start, int g, int version)
{
    ColumnColour c;
    float coverage = 0;
    for (int y = start; y >= 0; --y) {
        const int i = x + z * 16 + y * 256;
        const uint8_t b = chunk.blocks[i];
        if (b == 0)
            continue;
        const int type = EffectiveBlockType(b, HeldData(chunk, i), version);
        if (!s_drawn[type])
            continue;
        if (c.top < 0)
            c.top = y;
        if (g < 0)
            g = y;
        const int level = std::clamp(12 + (g < y ? 2 : 0) - (g > y ? 5 : 0), 1, 15);
        const uint32_t p = BlockMapColour(chunk, i, type, level);
        const int channels[3] = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
        const float alpha = s_alpha[type];
        if (c.top == y) {
            for (int k = 0; k < 3; ++k)
                c.rgb[k] = channels[k];
            coverage = alpha;
        } else {
            for (int k = 0; k < 3; ++k)
                c.rgb[k] = std::min(255, c.rgb[k] + int(float(channels[k]) * (1.0f - coverage)));
            coverage += alpha * (1.0f - coverage);
        }
        if (alpha == 1.0f) {
            c.height = y;
            break;
        }
    }
    return c;
}

// Recomputes the tile of chunk (cx, cz) at world column (x0, z0) into its mapImage and mapTop.
void ComputeTile(ChunkData &chunk, const ChunkData *west, int64_t x0, int64_t z0, int depth,
                 MapSelectionReport *report, int version)
{
    const MapSelection &s = g_mapSelection;
    const int start = std::min(std::min(depth, 255), HighestBlockLayer(chunk));
    for (int z = 0; z < 16; ++z) {
        int g = -1;
        if (west && west->mapTop[15 + z * 16] != 255)
            g = west->mapTop[15 + z * 16];
        for (int x = 0; x < 16; ++x) {
            ColumnColour c = WalkColumn(chunk, x, z, start, g, version);
            const int64_t wx = x0 + x, wz = z0 + z;
            const bool inside = s.active && wx >= s.minX && wx <= s.maxX && wz >= s.minZ && wz <= s.maxZ;
            const bool border = inside && (wx == s.minX || wx == s.maxX || wz == s.minZ || wz == s.maxZ);
            if (inside) {
                if (c.top >= 0 && c.top < s.minY) {
                    if (report)
                        report->anyBelow = true;
                    if (border)
                        for (int &v : c.rgb)
                            v = v / 2;
                } else if (c.top > s.maxY) {
                    if (border)
                        for (int &v : c.rgb)
                            v = (v + 1) / 2;
                } else {
                    if (report)
                        report->anyWithin = true;
                    const bool strong = border || c.top == s.minY || c.top == s.maxY;
                    Blend(c.rgb, strong ? kHighlightEdgeWeight : kHighlightWeight);
                }
            }
            const int pixel = z * 16 + x;
            if (c.height < 0) {
                for (int k = 0; k < 3; ++k)
                    c.rgb[k] = g_backgroundTile[pixel * 4 + k];
                if (inside)
                    Blend(c.rgb, border ? kHighlightEdgeWeight : kHighlightWeight);
            }
            uint8_t *out = chunk.mapImage + pixel * 4;
            out[0] = uint8_t(c.rgb[0]), out[1] = uint8_t(c.rgb[1]), out[2] = uint8_t(c.rgb[2]), out[3] = 255;
            chunk.mapTop[pixel] = uint8_t(c.height < 0 ? 255 : c.height);
            g = c.height;
        }
    }
}

bool TileTouched(int64_t x0, int64_t z0)
{
    const MapView &v = g_mapView;
    return v.touchedMaxX >= x0 && v.touchedMinX <= x0 + 15 && v.touchedMaxZ >= z0 && v.touchedMinZ <= z0 + 15;
}

// Copies a tile (R, G, B, 255) into the bitmap (B, G, R, 255) with its top-left corner at
// (px, py); what falls outside the bitmap is skipped.
void CopyTile(const uint8_t *tile, uint8_t *bits, int width, int height, int64_t px, int64_t py, int s,
              double scale)
{
    const int64_t j0 = std::max<int64_t>(0, -px), j1 = std::min<int64_t>(s, width - px);
    for (int i = 0; i < s; ++i) {
        const int64_t y = py + i;
        if (y < 0 || y >= height)
            continue;
        uint8_t *row = bits + y * width * 4;
        const uint8_t *src = tile + int(i / scale) * 64;
        if (scale == 1.0) {
            // One block a pixel, the program's only scale: whole pixels swapped in (little-endian)
            // words, which the compiler turns into a few vector shuffles a row.
            for (int64_t j = j0; j < j1; ++j) {
                uint32_t rgba;
                std::memcpy(&rgba, src + j * 4, 4);
                const uint32_t bgra =
                    (rgba & 0x0000FF00u) | (rgba >> 16 & 0xFFu) | (rgba & 0xFFu) << 16 | 0xFF000000u;
                std::memcpy(row + (px + j) * 4, &bgra, 4);
            }
            continue;
        }
        for (int64_t j = j0; j < j1; ++j) {
            const uint8_t *p = src + int(double(j) / scale) * 4;
            uint8_t *q = row + (px + j) * 4;
            q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = 255;
        }
    }
}

} // namespace

void CreateMapBitmap(int width, int height)
{
    WriteViewerLog(QStringLiteral(" CreateDIBSection\n"));
    s_width = std::max(0, width);
    s_height = std::max(0, height);
    try {
        s_bits.assign(size_t(s_width) * size_t(s_height) * 4, 0);
    } catch (const std::bad_alloc &) {
        // A size no memory holds draws nothing rather than ending the program.
        s_bits.clear();
        s_width = s_height = 0;
    }
}

void ResizeMapBitmap(int width, int height)
{
    CreateMapBitmap(width, height);
    RedrawMap();
}

const uint8_t *MapBitmap()
{
    return s_bits.empty() ? nullptr : s_bits.data();
}

int MapWidth()
{
    return s_width;
}

int MapHeight()
{
    return s_height;
}

void RedrawMap()
{
    if (s_width == 0 || s_height == 0)
        return;
    if (!g_worldInfo.worldLoaded) {
        std::fill(s_bits.begin(), s_bits.end(), uint8_t(255));
        return;
    }
    const MapView &v = g_mapView;
    RenderMap(v.centreX, v.centreZ, v.topDepth, s_width, s_height, v.scale, s_bits.data(),
              g_exportSettings.viewFlags, &g_mapView.report, g_worldInfo.mapVersion);
}

void RenderMap(double centreX, double centreZ, int depth, int width, int height, double scale, uint8_t *bits,
               int flags, MapSelectionReport *report, int version)
{
    const int s = std::max(1, int(16 * scale));
    const int64_t columns = (int64_t(width) + 2 * s) / s + 1, rows = (int64_t(height) + 2 * s) / s + 1;
    const double leftX = centreX - width / (2 * scale), topZ = centreZ - height / (2 * scale);
    const int64_t firstCx = int64_t(std::floor(leftX / 16)), firstCz = int64_t(std::floor(topZ / 16));
    const int64_t xOffset = std::clamp<int64_t>(int64_t((leftX - 16.0 * double(firstCx)) * scale), 0, s - 1);
    const int64_t zOffset = std::clamp<int64_t>(int64_t((topZ - 16.0 * double(firstCz)) * scale), 0, s - 1);
    if (!ShadeTableBuilt())
        BuildShadeTable();
    PrepareTypes();
    if (width > 0 && height > 0 && bits)
        for (int64_t row = 0; row < rows; ++row)
            for (int64_t col = 0; col < columns; ++col) {
                PrefetchTile(firstCx + col + kPrefetchTiles, firstCz + row);
                const uint8_t *tile =
                    DrawChunkTile(firstCx + col, firstCz + row, depth, flags, report, version);
                CopyTile(tile, bits, width, height, col * s - xOffset, row * s - zOffset, s, scale);
            }
    const MapSelection &sel = g_mapSelection;
    MapView &v = g_mapView;
    if (sel.active) {
        v.touchedMinX = sel.minX, v.touchedMaxX = sel.maxX;
        v.touchedMinZ = sel.minZ, v.touchedMaxZ = sel.maxZ;
    } else {
        v.touchedMinX = v.touchedMinZ = INT64_MAX;
        v.touchedMaxX = v.touchedMaxZ = INT64_MIN;
    }
}

const uint8_t *DrawChunkTile(int64_t cx, int64_t cz, int depth, int flags, MapSelectionReport *report,
                             int version)
{
    const int64_t x0 = cx * 16, z0 = cz * 16;
    ChunkData *chunk = ChunkForTile(cx, cz, version);
    if (!chunk || chunk->status == 2)
        return BackgroundTileFor(x0, z0);
    const bool touched = TileTouched(x0, z0);
    const int generation = g_mapSelection.generation;
    const bool selectionSame =
        (chunk->drawnSelection == generation && touched) || (chunk->drawnSelection == 0 && !touched);
    // The western neighbour is looked up only when it matters: most reused tiles had theirs.
    if (chunk->drawnDepth == depth && chunk->drawnFlags == flags && selectionSame &&
        (!chunk->leftMissing || !FindChunk(int(cx - 1), int(cz))))
        return chunk->mapImage;
    ChunkData *west = FindChunk(int(cx - 1), int(cz));
    chunk->drawnDepth = depth;
    chunk->drawnFlags = flags;
    chunk->drawnSelection = touched ? generation : 0;
    chunk->leftMissing = 0;
    if (!west || west->drawnDepth != depth || west->drawnFlags != flags) {
        chunk->leftMissing = 1;
        west = nullptr;
    }
    ComputeTile(*chunk, west, x0, z0, depth, report, version);
    ++s_recomputed;
    return chunk->mapImage;
}

void ForgetAbsentChunks()
{
    s_absent.clear();
}

int64_t MapTilesRecomputed()
{
    return s_recomputed;
}
