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
