#pragma once
// The six solid primitives of the model menu turned into blocks: cube (a box of blocks),
// sphere, cylinder, pyramid, cone and torus. Sizes are counts of blocks.
//
// Every builder slices its shape into horizontal layers one block apart, describes each layer
// by one or two closed curves (CrossSection.h) and runs two passes over the same curves: the
// count sizes the new group's run exactly, the fill writes the blocks. The result is a new,
// hidden group with its lowest corner at the origin (smallest x and y 0, lowest blocks on the
// floor) that the placing job then drops into the workspace.

#include "model/primitives/CrossSection.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

class C_DATA;
class C_GROUP;

// What a builder answers: a text beginning "OK:" or "ER:" with the four language forms joined
// by '|' (English|Korean|Chinese|Japanese), and the new group (null on failure).
struct STPRIMITIVE {
    QString m_text;
    C_GROUP *m_group = nullptr;
};

// Most blocks a primitive other than the cube may have.
constexpr int64_t kMaxPrimitiveBlocks = 4999999;

// Builders. On success: a new group named by the primitive's kind (CUBE_n, SPHERE_n, ...),
// hidden, rebuilt, filled with blocks of the brush colour; the edit host's job becomes 3 with
// the group as its job group (the group being placed). On failure nothing is left behind: no
// group, the job unchanged, and the text says why (too many blocks or no room in the cube
// pool: "Out of memory to alloc Block."; a size below 1: "Error occurred"). The torus with a
// tube too thick (H >= X or H >= Y) first shows "Cannot build Model." (OK/Cancel box), then
// answers "The donuts are too thick.".
STPRIMITIVE BuildCube(C_DATA *data, int x, int y, int z, const STBRUSH &brush);
STPRIMITIVE BuildSphere(C_DATA *data, int x, int y, int z, const STBRUSH &brush);
STPRIMITIVE BuildCylinder(C_DATA *data, int x, int y, int z, const STBRUSH &brush);
STPRIMITIVE BuildPyramid(C_DATA *data, int x, int y, int z, const STBRUSH &brush);
STPRIMITIVE BuildCone(C_DATA *data, int x, int y, int z, const STBRUSH &brush);
STPRIMITIVE BuildTorus(C_DATA *data, int x, int y, int h, int z, const STBRUSH &brush);

// ---- The shapes as plans (the builders run them; tests and benchmarks take them apart) ----

// One layer: up to two 72-vertex curves, and where its blocks go.
struct STLAYER {
    static constexpr int kCurveVertices = 72;
    float m_vertices[2 * kCurveVertices * 3] = {};
    int m_nofVertices = 0;
    int m_nofCurves = 0; // 0: one curve of m_nofVertices
    int m_curveSizes[2] = {0, 0};
    // Ranged layers scan [m_xStart, m_xEnd] x [m_yStart, m_yEnd] and write at m_z; flat
    // layers scan the box of their first curve and write at the height of the curve.
    bool m_ranged = false;
    int m_xStart = 0, m_xEnd = 0, m_yStart = 0, m_yEnd = 0, m_z = 0;
};

// A primitive as a plan: its layers, its limit and its texts.
struct STSHAPEPLAN {
    int m_nameKind = 1;     // MakeUniqueGroupName kind: 1 cube, 3 sphere, 4 cylinder, ...
    int m_nofLayers = 0;    // layers 0 .. m_nofLayers - 1
    int64_t m_limit = 0;    // the most blocks the shape may have
    bool m_toOrigin = true; // moved so that its lowest corner is at the origin after filling
    std::function<void(int layer, STLAYER *out)> m_makeLayer;
    QString m_okText;
    QString m_memoryText;  // too many blocks or no room in the pool
    QString m_failText;    // the checks refused the sizes before any layer (empty: none)
    QString m_failBoxText; // shown (OK/Cancel box) before m_failText is answered (empty: none)
};

// Most blocks along one side of a primitive (the size dialog offers 1 .. 999).
constexpr int kMaxPrimitiveSide = 9999;
// Refuses the plan when a size is below 1 ("Error occurred") or above kMaxPrimitiveSide (the
// memory text). Answers whether it refused.
bool RefuseBadSizes(STSHAPEPLAN *plan, std::initializer_list<int> sizes);

// The plans of the builders (sizes as the builders take them). A plan whose m_failText is set
// is refused before counting.
STSHAPEPLAN MakeCubePlan(int x, int y, int z);
STSHAPEPLAN MakePyramidPlan(int x, int y, int z);
STSHAPEPLAN MakeConePlan(int x, int y, int z);
STSHAPEPLAN MakeCylinderPlan(int x, int y, int z);
STSHAPEPLAN MakeSpherePlan(int x, int y, int z);
STSHAPEPLAN MakeTorusPlan(int x, int y, int h, int z);

// Counts the blocks of a plan layer by layer, stopping once past limit. Answers the count
// (above limit when stopped), or -1 when a layer could not be counted.
int64_t CountPlanBlocks(const STSHAPEPLAN &plan, int64_t limit);
// Fills every layer of the plan into run (from its current count, never past its capacity).
void FillPlanBlocks(const STSHAPEPLAN &plan, STSEGMENT *run, const STBRUSH &brush);
// The builder frame: refusal, count, limit, the group and its run, fill, placement, hidden
// flag, rebuild, hand-over to the placing job (see the builders above).
STPRIMITIVE RunShapePlan(C_DATA *data, const STSHAPEPLAN &plan, const STBRUSH &brush);

// The half width, in blocks, of a box or cone base of n blocks: 0.501 n leaves a hair of
// margin so that the cell centres on the edges fall inside; from 500 blocks on that hair
// would reach the next cell centre, so the margin stays a quarter block there.
double BaseHalfWidth(int n);
// Writes a 72-vertex ellipse (angles 0, 5, ..., 355 degrees, or the reverse) at height z.
void MakeEllipse(float *out, double cx, double cy, double rx, double ry, double z, bool reverse = false);
