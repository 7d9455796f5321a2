// Grid functions of the controller: snapping world points to the workspace's cells.

#include "controller/C_CTRL.h"

#include "model/ModelGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

// One floor axis. The workspace spans -half .. half; when half is not a multiple of the
// block the cells start at -half, so their centres lie half a block off the multiples.
// Computed in doubles: a pointer near the horizon casts onto points far beyond int range.
double SnapAxis(double v, int half, double r, double h)
{
    if (half % int(r) != 0) {
        return std::trunc(std::trunc(half + v) / r) * r - half + h;
    }
    return std::trunc(std::trunc(half + v + h) / r) * r - half;
}

} // namespace

void C_CTRL::SnapToCellCenter(const double p[3], double out[3])
{
    const int r = g_blockRes > 0 ? g_blockRes : 1;
    const double h = r / 2;
    const double z = std::trunc(std::trunc(p[2] - h) / r) * r + h;
    out[0] = SnapAxis(p[0], g_workspaceHalfX, r, h);
    out[1] = SnapAxis(p[1], g_workspaceHalfY, r, h);
    out[2] = z;
}
