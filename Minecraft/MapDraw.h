#pragma once
// The map: a top-down picture of the open world, one pixel per block column, coloured by the
// first visible blocks from above with a relief shade, a grey checkerboard where no chunk is,
// and the selection tinted. It is drawn chunk by chunk into 16 x 16 tiles that each cached chunk
// keeps with the depth, flags and selection generation they were drawn for, so that a pan or a
// selection change recomputes only the tiles whose inputs changed and copies the rest.
//
// The bitmap is width x height pixels of 4 bytes, blue, green, red, 255, rows top to bottom:
// what QImage::Format_RGB32 reads on this machine. Tiles are red, green, blue, 255.

#include <cstdint>

struct ChunkData;

struct MapSelectionReport {
    bool anyBelow = false;  // a selected column's top lies below the selection
    bool anyWithin = false; // a selected column's top lies within it (or it has none)
};

// The view: where the map looks and the area whose tiles a selection change touched.
struct MapView {
    double centreX = 0, centreZ = 0; // world block coordinates at the bitmap's centre
    double scale = 1;                // pixels per block; 1 in this program
    int32_t topDepth = 255;          // highest layer looked at
    int32_t lowerDepth = 62;         // lowest layer of the selection
    int64_t touchedMinX = INT64_MAX, touchedMinZ = INT64_MAX;
    int64_t touchedMaxX = INT64_MIN, touchedMaxZ = INT64_MIN;
    MapSelectionReport report; // filled while tiles are drawn
};
extern MapView g_mapView;

// Takes a size (negative counts as 0). Writes the log's bitmap line and replaces the bitmap by
// a zeroed one of that size.
void CreateMapBitmap(int width, int height);
// Takes a size: a new bitmap of that size (as CreateMapBitmap), drawn.
void ResizeMapBitmap(int width, int height);
// The bitmap's pixels (null when it has no pixels) and size.
const uint8_t *MapBitmap();
int MapWidth();
int MapHeight();

// Draws the whole map from the current view into the bitmap: white when no world was loaded
// since start, else the tiles. Called after every change of view, selection or world.
void RedrawMap();

// Takes the view (centre, top depth, bitmap size and pixels, scale), the map flags, the report
// to fill and the map version. Draws every tile the bitmap shows, in B, G, R order, then sets
// the touched area to the active selection's x and z range (else empty).
void RenderMap(double centreX, double centreZ, int depth, int width, int height, double scale, uint8_t *bits,
               int flags, MapSelectionReport *report, int version);

// Takes chunk coordinates and the drawing inputs. Answers the chunk's 16 x 16 tile (R, G, B,
// 255), reused when its inputs are unchanged, else recomputed into the chunk's mapImage and
// mapTop. A chunk that is missing (remembered, so its region file is not opened again) or
// holds no sections answers a shared background tile. The answer is good until the next call.
const uint8_t *DrawChunkTile(int64_t cx, int64_t cz, int depth, int flags, MapSelectionReport *report,
                             int version);

// Forgets which chunks were found missing; goes with every emptying of the chunk cache.
void ForgetAbsentChunks();

// Tiles recomputed since start (reused tiles do not count): for tests and benchmarks.
int64_t MapTilesRecomputed();
