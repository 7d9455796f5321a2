// The box family: the cube (a box of X x Y x Z blocks) and the pyramid, whose layers are the
// cube's rectangle shrunk toward the top.

#include "model/ModelGlobals.h"
#include "model/primitives/PrimitiveTexts.h"
#include "model/primitives/Primitives.h"

namespace {

// The base rectangle along one side, in blocks: centred on the cells 0 .. n - 1.
void BaseSpan(int n, double *lo, double *hi)
{
    const double half = BaseHalfWidth(n);
    *lo = -half + (n % 2 == 0 ? 0.5 : 0.0) + (n - 1) / 2;
    *hi = *lo + 2 * half;
}

// A rectangle from (xl, yl) to (xh, yh) in blocks at height z, corners (xl, yh), (xl, yl),
// (xh, yl), (xh, yh): counter-clockwise.
void MakeRectangle(STLAYER *out, double xl, double yl, double xh, double yh, double z)
{
    const double r = g_blockRes;
    const double corners[4][2] = {{xl, yh}, {xl, yl}, {xh, yl}, {xh, yh}};
    for (int i = 0; i < 4; ++i) {
        out->m_vertices[3 * i] = float(corners[i][0] * r);
        out->m_vertices[3 * i + 1] = float(corners[i][1] * r);
        out->m_vertices[3 * i + 2] = float(z);
    }
    out->m_nofVertices = 4;
}

// Layer k of a box whose sides shrink by (sx, sy) blocks per layer (0 for the cube).
STSHAPEPLAN MakeBoxPlan(int x, int y, int z, bool pyramid)
{
    STSHAPEPLAN plan;
    plan.m_nameKind = pyramid ? 5 : 1;
    plan.m_toOrigin = false;
    plan.m_okText = QString::fromUtf8(pyramid ? kTextPyramidMade : kTextCubeMade);
    plan.m_memoryText = QString::fromUtf8(kTextOutOfMemory);
    // The cube is bounded by the pool itself: it fails when its blocks would fill it.
    plan.m_limit = pyramid ? kMaxPrimitiveBlocks : int64_t(g_CUBE.m_capacity) - 1;
    if (RefuseBadSizes(&plan, {x, y, z}))
        return plan;
    plan.m_nofLayers = z;
    double xl, xh, yl, yh;
    BaseSpan(x, &xl, &xh);
    BaseSpan(y, &yl, &yh);
    const double sx = pyramid ? BaseHalfWidth(x) / z : 0.0;
    const double sy = pyramid ? BaseHalfWidth(y) / z : 0.0;
    plan.m_makeLayer = [=](int k, STLAYER *out) {
        MakeRectangle(out, xl + k * sx, yl + k * sy, xh - k * sx, yh - k * sy, double(k) * g_blockRes);
    };
    return plan;
}

} // namespace

STSHAPEPLAN MakeCubePlan(int x, int y, int z)
{
    return MakeBoxPlan(x, y, z, false);
}

STSHAPEPLAN MakePyramidPlan(int x, int y, int z)
{
    return MakeBoxPlan(x, y, z, true);
}

STPRIMITIVE BuildCube(C_DATA *data, int x, int y, int z, const STBRUSH &brush)
{
    return RunShapePlan(data, MakeCubePlan(x, y, z), brush);
}

STPRIMITIVE BuildPyramid(C_DATA *data, int x, int y, int z, const STBRUSH &brush)
{
    return RunShapePlan(data, MakePyramidPlan(x, y, z), brush);
}
