// Mirror and Rot90: a group flipped or turned inside its own box, its minimum corner kept (a
// quarter turn that would reach beyond the reader's range is refused).

#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"

#include <algorithm>
#include <climits>

namespace {

// Undo kind of a mirror: one of the kinds whose refresh rebuilds everything of the group.
constexpr int kUndoKindMirror = 51;
constexpr int kUndoKindTurn = 50;

struct Box {
    int64_t xmin, ymin, zmin, X, Y, Z;
};

Box BoxOf(const C_GROUP *g)
{
    return Box{g->m_xmin,
               g->m_ymin,
               g->m_zmin,
               int64_t(g->m_xmax) - g->m_xmin,
               int64_t(g->m_ymax) - g->m_ymin,
               int64_t(g->m_zmax) - g->m_zmin};
}

// New bounds and sizes from the cubes (unchanged when the group has none), then a rebuild.
void FinishTurn(C_GROUP *g)
{
    if (g->CubeCount() > 0) {
        g->UpdateBounds();
    }
    g_pData->RebuildGroup(g);
}

// Applies f(u, v, w, box, out x, y, z) to every cube, u, v, w taken from the minimum corner.
template <typename F> void TurnCubes(C_GROUP *g, F f)
{
    const Box b = BoxOf(g);
    STCUBE *c = g->Cubes();
    for (int i = 0; i < g->CubeCount(); ++i) {
        const int64_t u = c[i].m_xlatX32 - b.xmin, v = c[i].m_xlatY32 - b.ymin, w = c[i].m_xlatZ32 - b.zmin;
        int64_t x = c[i].m_xlatX32, y = c[i].m_xlatY32, z = c[i].m_xlatZ32;
        f(u, v, w, b, x, y, z);
        c[i].m_xlatX32 = int32_t(x);
        c[i].m_xlatY32 = int32_t(y);
        c[i].m_xlatZ32 = int32_t(z);
    }
}

// One quarter turn in the sense of Rotate90 (minus false) or RotateMinus90 (minus true).
void QuarterTurn(C_GROUP *g, int face, bool minus)
{
    // The two senses of one face are each other's inverse; faces 5, 2 and 4 turn the other
    // way round from faces 0, 1 and 3.
    const bool ccw = (face == 0 || face == 1 || face == 3) != minus;
    switch (face) {
    case 0:
    case 5:
        TurnCubes(g, [ccw](int64_t u, int64_t v, int64_t, const Box &b, int64_t &x, int64_t &y, int64_t &) {
            if (ccw) {
                x = b.xmin + (b.Y - v);
                y = b.ymin + u;
            } else {
                x = b.xmin + v;
                y = b.ymin + (b.X - u);
            }
        });
        break;
    case 1:
    case 2:
        TurnCubes(g, [ccw](int64_t, int64_t v, int64_t w, const Box &b, int64_t &, int64_t &y, int64_t &z) {
            if (ccw) {
                y = b.ymin + (b.Z - w);
                z = b.zmin + v;
            } else {
                y = b.ymin + w;
                z = b.zmin + (b.Y - v);
            }
        });
        break;
    case 3:
    case 4:
        TurnCubes(g, [ccw](int64_t u, int64_t, int64_t w, const Box &b, int64_t &x, int64_t &, int64_t &z) {
            if (ccw) {
                x = b.xmin + (b.Z - w);
                z = b.zmin + u;
            } else {
                x = b.xmin + w;
                z = b.zmin + (b.X - u);
            }
        });
        break;
    default:
        break;
    }
    FinishTurn(g);
}

} // namespace

void C_GROUP::Rotate90(int face)
{
    QuarterTurn(this, face, false);
}

void C_GROUP::RotateMinus90(int face)
{
    QuarterTurn(this, face, true);
}

void C_GROUP::Rotate180(int face)
{
    TurnCubes(this, [face](int64_t, int64_t, int64_t, const Box &b, int64_t &x, int64_t &y, int64_t &z) {
        const int64_t mx = 2 * b.xmin + b.X, my = 2 * b.ymin + b.Y, mz = 2 * b.zmin + b.Z;
        if (face == 1 || face == 2) {
            y = my - y;
            z = mz - z;
        } else if (face == 3 || face == 4) {
            x = mx - x;
            z = mz - z;
        } else if (face == 0 || face == 5) {
            x = mx - x;
            y = my - y;
        }
    });
    FinishTurn(this);
}

void C_DATA::FlipGroup(C_GROUP *group, int axis)
{
    if (!group)
        return;
    STCUBE *c = group->Cubes();
    for (int i = 0; i < group->CubeCount(); ++i) {
        if (axis == 0)
            c[i].m_xlatX32 = group->m_xmin + group->m_xmax - c[i].m_xlatX32;
        else if (axis == 1)
            c[i].m_xlatY32 = group->m_ymin + group->m_ymax - c[i].m_xlatY32;
        else
            c[i].m_xlatZ32 = group->m_zmin + group->m_zmax - c[i].m_xlatZ32;
    }
    MarkOnlyGroupDirty(group->m_groupID);
    PushUndo(1, kUndoKindMirror);
}

namespace {

// Whether a quarter turn at the face, which keeps the box's minimum corner and exchanges the
// extents of the two turned axes, keeps every block where the reader keeps it.
bool QuarterTurnWithinReach(const C_GROUP *g, int face)
{
    if (face < 0 || face > 5)
        return true; // no turn
    const Box b = BoxOf(g);
    int64_t size[3] = {b.X, b.Y, b.Z};
    const int turned = face == 0 || face == 5 ? 2 : face == 1 || face == 2 ? 0 : 1; // the axis turned about
    const int a = (turned + 1) % 3, c = (turned + 2) % 3;
    std::swap(size[a], size[c]);
    const int64_t lo[3] = {b.xmin, b.ymin, b.zmin};
    const int64_t hi[3] = {b.xmin + size[0], b.ymin + size[1], b.zmin + size[2]};
    return BlocksWithinReach(lo, hi);
}

} // namespace

void C_DATA::RotateGroup(C_GROUP *group, int face, int angle)
{
    if (g_modelHost->SelectedGroupID() < 0 || !group)
        return;
    if ((angle == 90 || angle == -90) && !QuarterTurnWithinReach(group, face)) {
        ShowMoveTooFar();
        return;
    }
    if (angle == -90)
        group->RotateMinus90(face);
    else if (angle == 90)
        group->Rotate90(face);
    else
        group->Rotate180(face);
    MarkOnlyGroupDirty(group->m_groupID);
    PushUndo(1, kUndoKindTurn);
}
