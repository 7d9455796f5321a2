#pragma once
// The stages of a world export, in the order the driver runs them. Every stage works on
// the one ExportJob of the running export and answers an int result: below 256 success,
// 256 or more stops the export (see ExportSettings.h for the bits).

#include "Minecraft/ExportBox.h"

// ---- Block filter pass (BlockFilter.cpp) ----

// Drops types the export does not carry, replaces ids above 343 by bedrock, lays small
// blocks flat onto their neighbours' faces, empties the margin layers, then runs the part
// stages. Answers 0, 0x100 (nothing left), 0x200 (no solid part) or 0x40000.
int32_t FilterBlocks(ExportJob &job);
// Lays the block of cell c flat when its rule says so: answers 1 (the caller empties the
// cell) or 0 (it stays a cube). Sets face bits and wire data on neighbours.
int32_t FlattenSmallBlock(ExportJob &job, int64_t c);
// The redstone wire rule for the wire in cell c (face bits and connection bits).
void FlattenRedstoneWire(ExportJob &job, int64_t c);
// Over the padded box's X and Z ranges at box height y: mode 0 sets type 0 (origType kept);
// mode 1 sets type and origType 0 and data 15.
void ClearBoxLayer(ExportJob &job, int32_t y, int mode);

// ---- Connected parts, air bubbles and floating parts (ExportParts.cpp) ----

// Allocates the part table (200 records) and runs labelling, bubble filling, the weld loop
// and floater removal as the options say; frees the table on every way out. Answers 0,
// 0x200 (no solid part left) or 0x40000.
int32_t RunPartStages(ExportJob &job);
// Labels every cell of the padded box with its 6-connected part, numbered in the order of
// the first cell met scanning X, then Z, then Y downward. Works in two linear passes over the
// columns' runs with a union-find (no recursion, no stack that depends on the part's shape).
// Answers 0 or 0x40000 (the part table or the run tables could not grow; they are freed).
int32_t LabelParts(ExportJob &job);
// Fills every sealed air part (glass, or leaves inside leaves) and merges the solid parts
// around it into the largest.
void FillAirBubbles(ExportJob &job);
// Deletes solid parts below floaterSize cells and floating tree tops (all but the main part).
void RemoveFloatingParts(ExportJob &job);
// Over the box lo..hi: every cell whose part is in ids[0..n) gets part target; a cell whose
// part's solid differs from solid gets type fillType. Counts and bounds follow the cells.
void RelabelPartCells(ExportJob &job, const int32_t lo[3], const int32_t hi[3], int32_t target, int32_t solid,
                      uint16_t fillType, const int32_t *ids, int n);
// Gives part p the id-th record (growing the table when full). Answers false on failure.
bool EnsurePartRecord(ExportJob &job, int32_t id);

// ---- Edge and corner welding (ExportWeld.cpp) ----

// One pass of edge welding between different parts. Answers 1 when a cell was filled, 0
// when none, or 0x40000 when the tallies or candidates cannot be allocated.
int32_t WeldEdges(ExportJob &job);
// Fills the cell under an upper block that meets a lower block of another part only at a
// corner. Answers 1 when a cell was filled, else 0.
int32_t ConnectCornerTips(ExportJob &job);
// How many of the six directions hold a block between cell c and the solid box's edge.
int32_t CountSolidDirections(const ExportJob &job, int64_t c);

// ---- Model measures (ExportMeasure.cpp) ----

// Counts the blocks, measures the model and sets the block edge. Answers 0 or 0x100.
int32_t MeasureModel(ExportJob &job);
// Counts the padded box's blocks and fills modelSize with their extent in blocks.
int32_t CountBlocksAndExtent(const ExportJob &job, float modelSize[3]);
// The printer space the model takes, in blocks (columns of the 3 x 3 neighbourhood).
float DenseColumnVolume(const ExportJob &job);
// The price in dollars of the model in material row m (edge in metres, b blocks, p pieces).
float EstimateMaterialCost(const ExportJob &job, int m, float edgeMetres, int32_t blocks, int32_t pieces);

// ---- Block face emission and orientation (FaceEmit.cpp) ----

// Makes the four lattice vertices of side d of cell c (box coordinates x, y, z).
// Answers 0, 0x40000 or 0x100000 (a lattice point outside the box).
int32_t EnsureFaceCorners(ExportJob &job, int64_t c, int d, int32_t x, int32_t y, int32_t z);
// Makes the face of side d of cell c with its material and appends it. Answers 0,
// 0x40000, or 0x100000 (a flattened neighbour without origType: no face added).
int32_t EmitBlockFace(ExportJob &job, int64_t c, int d);
// The variety bits of data v of type t that choose a colour.
uint16_t MaterialDataValue(int type, int v);
// The model rotation and the Z-up swap of the options, in place.
void OrientVector(const ExportOptions &options, float &x, float &y, float &z);

// ---- Face generation (FaceGenerate.cpp) ----

// Normals, centre, the faces of every block of the solid box, then the vertices in output
// units and orientation. selection: the ordered selection; found: the trimmed bounds.
int32_t GenerateFaces(ExportJob &job, const BoxRegion &selection, const BoxRegion &found);
// The faces of the block in cell c at (x, y, z).
int32_t EmitBlockFaces(ExportJob &job, int64_t c, int32_t x, int32_t y, int32_t z);
// Whether the side toward a neighbour of type neighbour is drawn: exactly when it is air.
inline bool IsFaceVisible(int /*type*/, int neighbour, int /*direction*/)
{
    return neighbour == 0;
}
