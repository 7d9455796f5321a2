/*
 * Helpers for the placement jobs: the snapshot frame and its shutter button, snapping world values
 * to grid points and layers, and the drag-plane normal. They keep no state; the snapping reads
 * g_blockRes and g_halfBlockRes, and each int32 result is bounded by kMaxGridCoordinate.
 */
#include "controller/PlacementMath.h"

#include "model/ModelGlobals.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMaxCoordinate = double(kMaxGridCoordinate);

// Both tests are negated, so NaN fails the first and clamps to the lower bound.
int32_t ClampToInt(double v)
{
    if (!(v > -kMaxCoordinate))
        return int32_t(-kMaxCoordinate);
    if (!(v < kMaxCoordinate))
        return int32_t(kMaxCoordinate);
    return int32_t(v);
}
} // namespace

void CaptureFrameSquare(int width, int height, int barHeight, int32_t out[4])
{
    const int w = std::max(0, width), h = std::max(0, height - std::max(0, barHeight));
    const int side = std::min(w, h);
    // For width 800, height 600 and bar 40, the area is 800 x 560: side 560, x0 120, y0 0, so out
    // is {120, 680, 0, 560}.
    const int x0 = w > h ? (w - h) / 2 : 0;
    const int y0 = w < h ? (h - w) / 2 : 0;
    out[0] = x0;
    out[1] = x0 + side;
    out[2] = y0;
    out[3] = y0 + side;
}

bool ShutterButtonHit(const int32_t frame[4], int x, int yUp)
{
    // u scales the 512-pixel offsets: a 256-pixel frame gives u 0.5, so x must lie between right -
    // 50 and right - 15.5.
    const double u = (frame[1] - frame[0]) / 512.0;
    const double right = frame[1], bottom = frame[2];
    return right - kShutterFromRight[0] * u < x && x < right - kShutterFromRight[1] * u &&
           bottom + kShutterFromBottom[0] * u < yUp && yUp < bottom + kShutterFromBottom[1] * u;
}

int32_t SnapToGrid(double t)
{
    const double r = g_blockRes;
    if (!(std::fabs(t) >= r / 2))
        return 0;
    // With r 10, t 15 gives trunc(20 / 10) * 10 = 20, and t -14 gives -10.
    const double m = r * std::trunc((std::fabs(t) + r / 2) / r);
    return ClampToInt(t < 0 ? -m : m);
}

int32_t SnapToLayer(double t)
{
    const double r = g_blockRes;
    const double base = r * std::trunc(t / r);
    // With r 10, t 23 gives base 20 and 25 - g_halfBlockRes; t -23 gives -25 - g_halfBlockRes.
    return ClampToInt(std::trunc(t >= 0 ? base + r / 2 : base - r / 2)) - g_halfBlockRes;
}

bool NudgedGridPoint(const double p[3], int32_t out[3])
{
    double v[3];
    for (int a = 0; a < 3; ++a) {
        v[a] = std::trunc(p[a] + (p[a] >= 0 ? 1e-10 : -1e-10));
        if (!std::isfinite(v[a]) || std::fabs(v[a]) > kMaxCoordinate)
            return false;
    }
    for (int a = 0; a < 3; ++a)
        out[a] = int32_t(v[a]);
    return true;
}

bool RoundToGridPoint(const double p[3], int32_t out[3])
{
    // A non-positive g_blockRes falls back to 1 so the divisions stay finite.
    const double r = g_blockRes > 0 ? g_blockRes : 1;
    double v[3];
    for (int a = 0; a < 2; ++a)
        v[a] = std::fabs(p[a]) < r * 0.5
                   ? 0.0
                   : (p[a] < 0 ? -1 : 1) * r * std::trunc((std::fabs(p[a]) + r * 0.5) / r);
    const double t = std::trunc(p[2] / r);
    v[2] = std::trunc(p[2] >= 0 ? t * r + r * 0.5 : t * r - r * 0.5);
    for (double c : v)
        if (!std::isfinite(c) || std::fabs(c) > kMaxCoordinate)
            return false;
    for (int a = 0; a < 3; ++a)
        out[a] = int32_t(v[a]);
    return true;
}

void VerticalDragNormal(double azimuth, double n[3])
{
    // Folded into (-180, 180] as the camera reports it.
    double a = std::fmod(azimuth, 360.0);
    // fmod keeps the sign, so -370 becomes -10 and 540 becomes 180.
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    n[0] = n[1] = n[2] = 0;
    // At the boundaries, exactly 45, -45 and -135 take the x normals, while 135 and 180 get (0,
    // -1, 0).
    if (a > -45 && a < 45)
        n[1] = 1;
    else if (a >= 45 && a < 135)
        n[0] = -1;
    else if (a >= -135 && a <= -45)
        n[0] = 1;
    else
        n[1] = -1;
}
