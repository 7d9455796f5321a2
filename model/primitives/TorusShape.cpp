// The torus: a solid ring, each layer the band between two ellipses, the inner one walked the
// other way round so that it cuts the hole.

#include "model/ModelGlobals.h"
#include "model/primitives/PrimitiveTexts.h"
#include "model/primitives/Primitives.h"

#include <algorithm>
#include <cmath>

namespace {

// The scanned columns of a side of n blocks, centred on 0: from start, n - 1 blocks on.
void TorusRange(int n, int *start, int *end)
{
    const int r = g_blockRes;
    *start = n % 2 != 0 ? -((n - 1) / 2) * r : g_halfBlockRes - r * (n / 2);
    *end = *start + (n - 1) * r;
}

} // namespace

STSHAPEPLAN MakeTorusPlan(int x, int y, int h, int z)
{
    STSHAPEPLAN plan;
    plan.m_nameKind = 7;
    plan.m_okText = QString::fromUtf8(kTextTorusMade);
    plan.m_memoryText = QString::fromUtf8(kTextTorusOutOfMemory);
    plan.m_limit = kMaxPrimitiveBlocks;
    if (RefuseBadSizes(&plan, {x, y, h, z}))
        return plan;
    // Block units, real: d and e the half height and half tube width, f and g the semi-axes
    // of the tube's centre line.
    const double d = z / 2.0, e = h / 2.0, f = x / 2.0 - e, g = y / 2.0 - e;
    if (f <= 0 || g <= 0) {
        plan.m_failBoxText = QString::fromUtf8(kTextCannotBuildModel);
        plan.m_failText = QString::fromUtf8(kTextTorusTooThick);
        return plan;
    }
    if (int64_t(x + 1) * (y + 1) * (z + 1) >= kMaxPrimitiveBlocks + 1) {
        plan.m_failText = plan.m_memoryText;
        return plan;
    }
    const double r = g_blockRes;
    plan.m_nofLayers = z;
    plan.m_makeLayer = [=](int k, STLAYER *out) {
        const double t = 0.5 - d + k;
        const double c = e * std::sqrt(std::max(0.0, d * d - t * t)) / d;
        const double height = (t + d) * r;
        MakeEllipse(out->m_vertices, 0, 0, (f + c) * r, (g + c) * r, height);
        MakeEllipse(out->m_vertices + 3 * STLAYER::kCurveVertices, 0, 0, (f - c) * r, (g - c) * r, height,
                    true);
        out->m_nofVertices = 2 * STLAYER::kCurveVertices;
        out->m_nofCurves = 2;
        out->m_curveSizes[0] = out->m_curveSizes[1] = STLAYER::kCurveVertices;
        out->m_ranged = true;
        TorusRange(x, &out->m_xStart, &out->m_xEnd);
        TorusRange(y, &out->m_yStart, &out->m_yEnd);
        // Half a block above the layer's floor, one block apart.
        out->m_z = k * g_blockRes + g_halfBlockRes;
    };
    return plan;
}

STPRIMITIVE BuildTorus(C_DATA *data, int x, int y, int h, int z, const STBRUSH &brush)
{
    return RunShapePlan(data, MakeTorusPlan(x, y, h, z), brush);
}
