#include "controller/C_CTRL.h"

#include "model/ModelGlobals.h"

#include <algorithm>
#include <cmath>

void C_CTRL::RoundToGrid(const double p[3], int32_t out[3])
{
    const double r = g_blockRes > 0 ? g_blockRes : 1;
    // A point cast near the horizon can lie far beyond int range: clamp before converting.
    auto toInt = [](double v) { return int32_t(std::clamp(v, -2.0e9, 2.0e9)); };
    for (int a = 0; a < 2; ++a) {
        const double v = p[a];
        // Halves round away from zero.
        out[a] = std::fabs(v) < r * 0.5
                     ? 0
                     : toInt((v < 0 ? -1 : 1) * r * std::trunc((std::fabs(v) + r * 0.5) / r));
    }
    const double t = std::trunc(p[2] / r);
    out[2] = toInt(std::trunc(p[2] >= 0 ? t * r + r * 0.5 : t * r - r * 0.5));
}
