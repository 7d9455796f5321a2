// The round family: cone, cylinder and sphere, each layer one 72-vertex ellipse.

#include "model/ModelGlobals.h"
#include "model/primitives/PrimitiveTexts.h"
#include "model/primitives/Primitives.h"

#include <algorithm>
#include <cmath>

namespace {

STSHAPEPLAN RoundPlan(int kind, const char *okText)
{
    STSHAPEPLAN plan;
    plan.m_nameKind = kind;
    plan.m_okText = QString::fromUtf8(okText);
    plan.m_memoryText = QString::fromUtf8(kTextOutOfMemory);
    plan.m_limit = kMaxPrimitiveBlocks;
    return plan;
}

// Centre of a cylinder or sphere along a side of n blocks, world units.
double RoundCentre(int n)
{
    const double r = g_blockRes;
    return n % 2 != 0 ? n * r / 2 : (n - 1) * r / 2;
}

// The scanned range of a cylinder or sphere along a side of n blocks: a start half a block in
// for odd sides, n blocks on from there.
void RoundRange(int n, int *start, int *end)
{
    *start = n % 2 != 0 ? g_halfBlockRes : 0;
    *end = *start + n * g_blockRes;
}

// Layer k of a cylinder or sphere of x by y blocks: one ellipse, scanned over the range of
// its sides, its blocks one block above those of layer k - 1.
void MakeRoundLayer(STLAYER *out, int k, int x, int y, double cx, double cy, double rx, double ry)
{
    MakeEllipse(out->m_vertices, cx, cy, rx, ry, double(k) * g_blockRes);
    out->m_nofVertices = STLAYER::kCurveVertices;
    out->m_ranged = true;
    RoundRange(x, &out->m_xStart, &out->m_xEnd);
    RoundRange(y, &out->m_yStart, &out->m_yEnd);
    out->m_z = k * g_blockRes;
}

} // namespace

STSHAPEPLAN MakeConePlan(int x, int y, int z)
{
    STSHAPEPLAN plan = RoundPlan(6, kTextConeMade);
    plan.m_toOrigin = false;
    if (RefuseBadSizes(&plan, {x, y, z}))
        return plan;
    const double r = g_blockRes;
    const double cx = x % 2 != 0 ? (x / 2) * r : (x / 2 - 0.5) * r;
    const double cy = y % 2 != 0 ? (y / 2) * r : (y / 2 - 0.5) * r;
    const double rx = BaseHalfWidth(x) * r, ry = BaseHalfWidth(y) * r;
    plan.m_nofLayers = z;
    plan.m_makeLayer = [=](int k, STLAYER *out) {
        const double shrink = double(z - k) / z;
        MakeEllipse(out->m_vertices, cx, cy, rx * shrink, ry * shrink, double(k) * r);
        out->m_nofVertices = STLAYER::kCurveVertices;
    };
    return plan;
}

STSHAPEPLAN MakeCylinderPlan(int x, int y, int z)
{
    STSHAPEPLAN plan = RoundPlan(4, kTextCylinderMade);
    if (RefuseBadSizes(&plan, {x, y, z}))
        return plan;
    const double r = g_blockRes;
    const double cx = RoundCentre(x), cy = RoundCentre(y);
    const double rx = r * (x / 2.0) * 0.999, ry = r * (y / 2.0) * 0.999;
    plan.m_nofLayers = z;
    plan.m_makeLayer = [=](int k, STLAYER *out) { MakeRoundLayer(out, k, x, y, cx, cy, rx, ry); };
    return plan;
}

STSHAPEPLAN MakeSpherePlan(int x, int y, int z)
{
    STSHAPEPLAN plan = RoundPlan(3, kTextSphereMade);
    if (RefuseBadSizes(&plan, {x, y, z}))
        return plan;
    // Real semi-axes: a sphere of Z = 4 gets four layers, not three.
    const double a = (x + 1) / 2.0, b = (y + 1) / 2.0, c = (z + 1) / 2.0;
    const double r = g_blockRes;
    const double cx = RoundCentre(x), cy = RoundCentre(y);
    // Layers at t = -c, -c + 1, ... up to c, counted by an integer; the two outermost have
    // radius 0 and receive no block.
    plan.m_nofLayers = z + 2;
    plan.m_makeLayer = [=](int n, STLAYER *out) {
        const double t = n - c;
        const double s = std::sqrt(std::max(0.0, c * c - t * t)) / c;
        // One block apart from layer to layer; placing at the origin sets the floor.
        MakeRoundLayer(out, n, x, y, cx, cy, s * a * r * 0.999, s * b * r * 0.999);
    };
    return plan;
}

STPRIMITIVE BuildCone(C_DATA *data, int x, int y, int z, const STBRUSH &brush)
{
    return RunShapePlan(data, MakeConePlan(x, y, z), brush);
}

STPRIMITIVE BuildCylinder(C_DATA *data, int x, int y, int z, const STBRUSH &brush)
{
    return RunShapePlan(data, MakeCylinderPlan(x, y, z), brush);
}

STPRIMITIVE BuildSphere(C_DATA *data, int x, int y, int z, const STBRUSH &brush)
{
    return RunShapePlan(data, MakeSpherePlan(x, y, z), brush);
}
