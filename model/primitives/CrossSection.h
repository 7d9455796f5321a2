#pragma once
// Closed-curve cross sections: the grid cells inside one horizontal layer of a shape, counted
// or written as blocks into a group's run.
//
// Curves are polygons: one array of vertices (x, y, z as floats, world units) holding the
// curves one after another, and a list of the vertex count of each. A cell is filled when its
// centre lies inside at least one curve turning the way the first curve turns and inside no
// curve turning the other way (so clockwise curves cut holes into counter-clockwise ones, or
// the reverse when the first curve is clockwise). Inside is the even-odd crossing test of
// PointInPolygonProjected: a centre exactly on a left or bottom edge is inside, on a right or
// top edge outside.
//
// The scans do not test every cell: per row they compute where each edge crosses the row (the
// same float expression the point test evaluates) and turn the sorted crossings into runs of
// columns. That answers exactly the cells of the point test, at the cost of the crossings
// plus the blocks written.

#include "model/Records.h"

#include <QString>
#include <cstdint>
#include <limits>

class C_SPRITE;

// The appearance a shape is painted with. Only the colour is used: the variation and density
// fields stay 0, so every inside cell gets a block of exactly this colour.
struct STBRUSH {
    uint8_t m_r = 116, m_g = 171, m_b = 214;
    uint8_t m_colorVariation = 0;
    uint8_t m_density = 0;
    uint8_t m_rangeR = 0, m_rangeG = 0, m_rangeB = 0;
    int32_t m_densityPercent = 0;
};

// The brush of a sprite: its colour (the low three bytes of m_color, R first); the default
// brush for null.
STBRUSH BrushOfSprite(const C_SPRITE *sprite);

// Most curves one call takes (the list has one entry per curve).
constexpr int kMaxCurves = 999;
// Counting passes that take no limit count without one.
constexpr int64_t kNoCountLimit = std::numeric_limits<int32_t>::max();

// Orientation of a polygon, from x and y: 1 when its turning angles sum (in float) to more
// than 0 (counter-clockwise), 0 otherwise (clockwise or no net turn), -1 under three
// vertices. Coincident neighbours add no angle.
int CurveTurnsCounterClockwise(const float *vertices, int vertexCount);

// Even-odd point test on a coordinate plane: plane 0 uses (y, z), 1 (z, x), 2 (x, y), the
// first coordinate being u. Answers 1 inside, 0 outside. forward 1 walks the edges from the
// first vertex, any other value from the last; the same edges are tested either way.
int PointInPolygonProjected(const float *vertices, int vertexCount, int plane, float u, float v, int forward);

// ---- Flat sections over the box of the first curve ---------------------------------------
// The scan covers columns i and rows j of the first curve's box (widened by one cell on each
// side), the cell centres (i r, j r) with r = g_blockRes. curveCount 0 means one curve of
// vertexCount vertices; otherwise curveSizes lists curveCount sizes whose sum may not exceed
// vertexCount.

// Answers the number of blocks FillCrossSection would write, or -1: a curve count of 1 or
// more without a list, 1000 or more curves, sizes past vertexCount, a first curve that is not
// flat (z minimum != z maximum), an inside cell while the section lies below z = 0, or
// coordinates that are not finite or lie beyond a billion units. Stops scanning once the
// count passes limit (then answers a count above limit). Changes nothing.
int64_t CountCrossSection(int vertexCount, const float *vertices, const STBRUSH &brush, int curveCount,
                          const int *curveSizes, int64_t limit = kNoCountLimit);

// Appends the section's blocks to run at its count: x = i r, y = j r, z = trunc(zmin / r) r
// + r / 2, the brush colour, flag 0, the run's group id; raises the count by one per block
// and never writes past the run's capacity. Answers an empty text, or an "ER:" text (nothing
// written) for a missing list, 1000 or more curves, a section that is not flat, a section
// below the floor, or sizes or coordinates out of range.
QString FillCrossSection(STSEGMENT *run, int vertexCount, const float *vertices, const STBRUSH &brush,
                         int curveCount, const int *curveSizes);

// ---- Sections over a given range ---------------------------------------------------------
// The scan covers y = yStart, yStart + r, ... while y <= yEnd (rows) and x = xStart, ... while
// x <= xEnd (columns); no flatness or floor test.

// Answers the number of scanned points inside, or -1 (curve list missing or more than 999
// curves, sizes past vertexCount, more than 16,777,216 rows or columns, coordinates out of
// range). Stops once the count passes limit. Changes nothing.
int64_t CountCrossSectionInRange(int vertexCount, const float *vertices, int xStart, int xEnd, int yStart,
                                 int yEnd, const STBRUSH &brush, int curveCount, const int *curveSizes,
                                 int64_t limit = kNoCountLimit);

// Appends a block for every inside point at (x + ox, y + oy, z), where ox is r / 2 when
// (xEnd - xStart) / r is odd and 0 when even (oy likewise), brush colour, flag 0; never past
// the run's capacity. Answers the number written, or -1 (nothing written) in the cases of the
// count.
int FillCrossSectionInRange(STSEGMENT *run, int vertexCount, const float *vertices, int xStart, int xEnd,
                            int yStart, int yEnd, int z, const STBRUSH &brush, int curveCount,
                            const int *curveSizes);
