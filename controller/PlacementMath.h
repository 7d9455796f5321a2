#pragma once
// The small rules the placement jobs share with their tests: where the snapshot frame and its
// shutter button are, and how dropped models snap to the grid.

#include <cstdint>

// The snapshot frame: the largest square centred in the part of a view of width x height
// below its tool bar (barHeight pixels high at the top); out gets x0, x1, y0, y1 in window
// pixels with y upward. The frame is drawn there and its shutter is found there.
void CaptureFrameSquare(int width, int height, int barHeight, int32_t out[4]);

// The shutter button inside the frame, in units of a 512-pixel frame from its right and
// bottom edges: x from right - 100 to right - 31, y from bottom + 33 to bottom + 75. The
// frame's picture draws its button inside this box.
constexpr int kShutterFromRight[2] = {100, 31};
constexpr int kShutterFromBottom[2] = {33, 75};

// Whether the point (x, yUp), window pixels with y upward, hits the shutter button of the
// frame x0, x1, y0, y1 (all bounds exclusive).
bool ShutterButtonHit(const int32_t frame[4], int x, int yUp);

// The farthest a grid point may lie from the origin on an axis (world units): inside the
// int32 range with room for an offset between two such points.
constexpr int64_t kMaxGridCoordinate = 2000000000;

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
