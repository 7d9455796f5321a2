#pragma once
// The small rules the placement jobs share with their tests: where the snapshot frame's
// shutter button is, and how dropped models snap to the grid.

#include <cstdint>

// Whether (x, y), widget pixels with y downward, hits the shutter button of the snapshot
// frame in a view of width x height (all bounds exclusive).
bool ShutterButtonHit(int width, int height, int x, int y);

// The nearest multiple of g_blockRes (halves away from zero), 0 within half a block of 0.
int32_t SnapToGrid(double t);
// The block layer of a height: the multiple of g_blockRes at or below t (toward zero)
// shifted by half a block outward, less half a block.
int32_t SnapToLayer(double t);

// A world point as a grid point: each coordinate moved 1e-10 away from zero, truncated.
// False (out unchanged) when a coordinate is not finite or beyond the int32 range.
bool NudgedGridPoint(const double p[3], int32_t out[3]);

// The grid point of a world point: x and y to the nearest multiple of g_blockRes (halves away
// from zero), z to the centre height of its layer. False (out unchanged) when a coordinate is
// not finite or the result lies beyond the int32 range.
bool RoundToGridPoint(const double p[3], int32_t out[3]);

// The normal of the vertical plane a group is dragged on, facing a camera at that azimuth
// (degrees, any turn): (0, 1, 0) within 45 degrees of 0, (-1, 0, 0) from 45 to 135,
// (1, 0, 0) from -135 to -45, else (0, -1, 0).
void VerticalDragNormal(double azimuth, double n[3]);
