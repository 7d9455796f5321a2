#pragma once
// Brick figures of the LEGO kinds and the stud mesh drawn on every brick (and copied into
// the LEGO STL export). Figures are millimetres, turned into world units at 20 a
// millimetre; mesh coordinates are relative to the centre of one cell, z up. Pure
// geometry: no GL here.

#include <cstdint>

struct STSTUDMESH {
    int32_t segments = 16;
    double width = 8.0;
    double height = 9.6;
    double radius = 0.3;
    double studHeight = 0.2125;
    double topRing[16][3] = {};
    double baseRing[16][3] = {};
    double sideNormals[16][3] = {};
    double topFace[20][3][3] = {};
    int32_t stripCount = 0;
    float stripNormals[256][3] = {};
    float stripVertices[256][3] = {};
};

// The three stud meshes, always built alike: the view draws the first, the LEGO STL
// writer uses the third.
extern STSTUDMESH g_studMeshes[3];
// The mesh in use (the third at start; the first after RebuildStudMeshes).
extern STSTUDMESH *g_pStudMesh;
// Height / width of the current brick: 1.0 at start, set by every mesh build.
extern double g_legoHeightRatio;
// The current brick figures in millimetres: pitch of one block, brick height, stud diameter,
// stud height, side of the bottom recess. They start at 8, 3.2, 4.8, 1.7 and 4.8 (entering
// a LEGO mode sets them from the brick kind); the STL export dialog carries its stud and recess values from one export to the next
// in g_legoBumpDiameter and g_legoHoleSize.
extern double g_legoWidth;
extern double g_legoHeight;
extern double g_legoBumpDiameter;
extern double g_legoBumpHeight;
extern double g_legoHoleSize;
// The five figures of the custom kind 3 (width, height, bumpDiameter, bumpHeight,
// holeSize), read from setting.cfg.
extern double g_customBrickFigures[5];

// Writes the five figures of a LEGO kind (0 Original, 1 Mixed, 2 Nano, 3 custom) and
// answers the cell size in world units (width * 20, truncated). Any other kind leaves the
// outputs as they were and answers 80. Custom figures that make no brick (width 0 or
// less, height 0 or less, a stud as wide as the brick) give the Original figures and a
// log line.
int GetLegoBrickDimensions(int kind, double *width, double *height, double *bumpDiameter, double *bumpHeight,
                           double *holeSize);

// Rebuilds the three meshes for a cell of blockRes world units from the figures in
// millimetres (holeSize takes no part), sets g_legoHeightRatio and points g_pStudMesh at
// the first mesh. Figures that make no brick are replaced by the Original ones (log line).
void RebuildStudMeshes(double width, double height, double bumpDiameter, double bumpHeight, double holeSize,
                       int blockRes);
