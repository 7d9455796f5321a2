#pragma once
// Filling the export box from the world's chunks, and the lowest visible surface under an
// area (the map's depth correction). Chunks come from the cache, loaded on a miss; a chunk
// pointer is used only until the next load, since eviction recycles its record.

#include "Minecraft/ExportBox.h"

class ChunkCache;
struct ChunkData;
struct WorldInfo;

// Takes the world (its chunkFolder is set to worldFolder + '/'), the cache and the ordered,
// Y-clamped selection. Scans the selection's chunks for exported blocks, trims the box to
// them, takes and clears the cells, reads the trimmed region (one layer more below and above
// where the blocks touch the selection's floor or ceiling), and fixes older worlds' flower
// pots, heads and double plants. On return region holds the trimmed bounds. Answers 0,
// 0x100 (no exported block) or 0x40000 (the cells do not fit the span).
int32_t PopulateExportBox(ExportJob &job, WorldInfo &world, ChunkCache &cache, BoxRegion &region);

// Widens box.foundMin/foundMax by the exported blocks of chunk (cx, cz) inside selection.
void ScanChunkBounds(ExportJob &job, const ChunkData &chunk, int cx, int cz, const BoxRegion &selection);

// Copies the blocks of chunk (cx, cz) inside the read region into the box cells.
void FillBoxFromChunk(ExportJob &job, const ChunkData &chunk, int cx, int cz, const BoxRegion &read);

// Takes the area x1..x2, z1..z2 (grown by one block on each side when widen), whether only
// opaque blocks count, and the layer to start from. Answers the lowest layer, over all columns
// of the area, of the first block met walking down from topY; 0 when no column has one.
int LowestSurfaceInArea(WorldInfo &world, ChunkCache &cache, int mapVersion, int x1, int z1, int x2, int z2,
                        bool widen, bool opaqueOnly, int topY);
