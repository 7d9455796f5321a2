/*
 * A brute-force reference pick. It casts the pointer's ray, then walks every record of every
 * eligible group in list order, keeping as a candidate each block whose centre lies close enough
 * to the ray's line. It then tests all six faces of each candidate and keeps the hit nearest the
 * eye, the first one on ties. In the Delete scope it also writes g_deleteCounter, which Audit
 * checks against the program's value.
 */
#include "PickScan.h"

#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/geometry/Geometry.h"
#include "view/qz/qzCamera.h"

#include <algorithm>
#include <cmath>

namespace {

int RunLength(const C_GROUP &g, bool liveCountOnly)
{
    // A group with no run or no records adds no candidates.
    if (!g.m_cubeTbl || !g.Cubes()) {
        return 0;
    }
    const int n = g.CubeCount();
    // The live count is clamped to the run, e.g. m_drawCount 40 with 30 records gives 30, and -1
    // gives 0.
    return liveCountOnly ? std::clamp(g.m_cubeTbl->m_drawCount, 0, n) : n;
}

} // namespace

bool ScanPickBlock(qzCamera *cam, double x, double y, const QList<C_GROUP *> &groups,
                   const STPICKSCOPE &scope, std::vector<STPICK> *candidates, STPICK *pick)
{
    // Cleared first, so even a failed ray leaves no stale candidates.
    candidates->clear();
    double E[3], D[3];
    if (!PointerRay(cam, x, y, E, D)) {
        return false;
    }
    const double ground[4] = {0, 0, 1, 0};
    double unused[3];
    CastPointerOntoPlane(cam, x, y, ground, unused);
    // A little over half the block's diagonal (sqrt 3 over 2), so every block the line passes
    // through is kept; with g_blockRes 20 it is about 17.41.
    const double threshold = g_blockRes * 1.7321 / 1.99;
    const double L = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
    // The centre height of layer legoLevel, as PickWorld::Block places it: level 3 with g_blockRes
    // 20 gives 2*20+10 = 50.
    const int64_t layerZ = (int64_t(scope.legoLevel) - 1) * g_blockRes + g_halfBlockRes;
    for (C_GROUP *g : groups) {
        if (!g || (g->m_hidden && !scope.hiddenToo) || (scope.skipGroups && scope.skipGroups->contains(g))) {
            continue;
        }
        const int n = RunLength(*g, scope.liveCountOnly);
        if (n <= 0) {
            continue;
        }
        if (scope.liveCountOnly && g->m_groupID >= 0) {
            // Each grouped live run overwrites the counter, so it ends as the last such group's
            // count.
            g_deleteCounter = n;
        }
        const STCUBE *cubes = g->Cubes();
        for (int b = 0; b < n; ++b) {
            const STCUBE &c = cubes[b];
            // A layer pick keeps every block on the layer, with or without visible faces;
            // otherwise blocks with no face bits are skipped.
            if (scope.legoSlice ? c.m_xlatZ32 != layerZ : !(c.m_flag & CUBE_FACE_BITS)) {
                continue;
            }
            const double v[3] = {c.m_xlatX32 - E[0], c.m_xlatY32 - E[1], c.m_xlatZ32 - E[2]};
            double cross[3];
            CrossProduct3D(D, v, cross);
            // |D x v| / |D| is the distance from the block centre to the pointer's line.
            const double rayDist =
                std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) / L;
            if (threshold > rayDist) {
                STPICK cand;
                cand.groupIdx = g->m_groupID;
                cand.cubeIdx = b;
                cand.pCube = g->Cubes() + b;
                cand.pGroup = g;
                cand.eyeDist = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
                cand.rayDist = rayDist;
                candidates->push_back(cand);
            }
        }
    }
    STPICK best;
    bool found = false;
    for (STPICK &cand : *candidates) {
        for (int f = 0; f < 6; ++f) {
            STPICK hit;
            if (!FaceHitOf(cam, x, y, E, cand, f, scope.legoSlice, &hit)) {
                continue;
            }
            // Records the last face index that was hit in the candidate list.
            cand.faceID = f;
            // Strict < keeps the earliest of equal hits, in group, block and face order.
            if (!found || hit.eyeDist < best.eyeDist) {
                best = hit;
                found = true;
            }
        }
    }
    if (!found) {
        return false;
    }
    // *pick is written only on a hit; on a miss it keeps what it came in with.
    TakeHit(best, pick);
    return true;
}
