#include "controller/PlacementMath.h"

#include "model/ModelGlobals.h"

#include <cmath>

namespace {
// Coordinates a grid point may take (world units).
constexpr double kMaxCoordinate = 2.0e9;

int32_t ClampToInt(double v)
{
    if (!(v > -kMaxCoordinate))
        return int32_t(-kMaxCoordinate);
    if (!(v < kMaxCoordinate))
        return int32_t(kMaxCoordinate);
    return int32_t(v);
}
} // namespace

int32_t SnapToGrid(double t)
{
    const double r = g_blockRes;
    if (!(std::fabs(t) >= r / 2))
        return 0;
    const double m = r * std::trunc((std::fabs(t) + r / 2) / r);
    return ClampToInt(t < 0 ? -m : m);
}

int32_t SnapToLayer(double t)
{
    const double r = g_blockRes;
    const double base = r * std::trunc(t / r);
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
