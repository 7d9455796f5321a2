// Ray picking: the block face under the pointer, and the pointer's point on a plane.
//
// A pick runs on every mouse event, so it is two-staged: one pass over every block of the
// visible groups keeps only those whose centre lies within about half a block diagonal of the
// pointer ray (two multiply-adds reject a far block; the near ones get the exact distance),
// and only those few candidates get the exact face test, which projects each face's corners
// back to the window.
// Among the faces hit the one nearest to the eye wins; on equal distances the earliest in
// group-list, block and face order, so that a pick is reproducible.
//
// Projecting through the eye mirrors what lies behind it: a face that straddles the eye's
// plane would come out as a false quadrilateral, and a corner in that plane as non-finite
// numbers. Such faces are never hit; only faces wholly in front of the eye can be under the
// pointer, which is also what a camera among the blocks shows.

#include "controller/Picking.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/geometry/Geometry.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCamera.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>
#include <cmath>

const float g_cubeFaceNormals[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
int32_t g_deleteCounter = 0;

namespace {

// Height of the eye of an orthographic camera: far above anything the workspace holds, so
// that the nearest face to it is the highest.
constexpr double kOrthoEyeHeight = 1.0e9;
// Window coordinates beyond this are no pointer position: they are clamped before the
// conversion to int.
constexpr double kPixelLimit = 1.0e7;

int Pixel(double v)
{
    return int(std::trunc(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

// The pointer in the camera's window space (y upward), as whole pixels.
void WindowPixel(const qzCamera &cam, double x, double y, int *wx, int *wy)
{
    *wx = Pixel(x);
    *wy = cam.m_height - Pixel(y);
}

// The world x and y under a window pixel of an orthographic camera (the inverse of its
// WorldToScreen).
bool OrthoGroundPoint(const qzCamera &cam, int wx, int wy, double *X, double *Y)
{
    *X = cam.m_winLeft + wx * (cam.m_winRight - cam.m_winLeft) / cam.m_width;
    *Y = cam.m_winBottom + wy * (cam.m_winTop - cam.m_winBottom) / cam.m_height;
    return std::isfinite(*X) && std::isfinite(*Y);
}

bool Usable(const qzCamera *cam, double x, double y)
{
    return cam && cam->m_width > 0 && cam->m_height > 0 && cam->m_mode != 1 && std::isfinite(x) &&
           std::isfinite(y);
}

// The run length a pick walks: the live count, or the saved count of the Delete job (never
// past the live records).
int WalkCount(const C_GROUP &g, bool liveCountOnly)
{
    if (!g.m_cubeTbl || !g.Cubes()) {
        return 0;
    }
    const int n = g.CubeCount();
    return liveCountOnly ? std::clamp(g.m_cubeTbl->m_drawCount, 0, n) : n;
}

// Appends one candidate (rare: kept out of the scan loop).
__attribute__((noinline)) void AppendCandidate(C_GROUP *g, int i, double eyeDist, double rayDist,
                                               std::vector<STPICK> *out)
{
    STPICK cand;
    cand.groupIdx = g->m_groupID;
    cand.cubeIdx = i;
    cand.pCube = g->Cubes() + i;
    cand.pGroup = g;
    cand.eyeDist = eyeDist;
    cand.rayDist = rayDist;
    out->push_back(cand);
}

// Appends the blocks of one group that lie near the ray. Most blocks are far: a block whose
// offset from the ray, measured across the ray's main axis, exceeds threshold x L / |D_k| on
// either other axis is farther than the threshold from the ray (that offset shrinks by at
// most |D_k| / L when turned across the ray), so two multiply-adds reject it. The rest get
// the exact distance |D x (C - E)| / L. Everything the loop reads is copied into locals
// first: the appends could otherwise alias it and force reloads on every block.
template <bool kLayer>
void CollectCandidates(C_GROUP *g, int n, const double E[3], const double D[3], int64_t layerZ,
                       std::vector<STPICK> *out)
{
    const double threshold = g_blockRes * 1.7321 / 1.99;
    const double e0 = E[0], e1 = E[1], e2 = E[2];
    const double d0 = D[0], d1 = D[1], d2 = D[2];
    const double L = std::sqrt(d0 * d0 + d1 * d1 + d2 * d2);
    // The main axis k and the other two, i and j.
    const int k = std::fabs(d2) >= std::fabs(d0) && std::fabs(d2) >= std::fabs(d1) ? 2
                  : std::fabs(d1) >= std::fabs(d0)                                 ? 1
                                                                                   : 0;
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    const double ri = D[i] / D[k], rj = D[j] / D[k];
    const double reach = threshold * L / std::fabs(D[k]) * (1.0 + 1e-6) + 1e-6;
    const STCUBE *cubes = g->Cubes();
    for (int b = 0; b < n; ++b) {
        const STCUBE &c = cubes[b];
        if (kLayer ? c.m_xlatZ32 != layerZ : !(c.m_flag & CUBE_FACE_BITS)) {
            continue;
        }
        const double v[3] = {c.m_xlatX32 - e0, c.m_xlatY32 - e1, c.m_xlatZ32 - e2};
        if (__builtin_expect(std::fabs(v[i] - ri * v[k]) >= reach || std::fabs(v[j] - rj * v[k]) >= reach,
                             1)) {
            continue;
        }
        double cross[3];
        CrossProduct3D(D, v, cross);
        const double rayDist = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) / L;
        if (threshold > rayDist) {
            AppendCandidate(g, b, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), rayDist, out);
        }
    }
}

// Tests the six faces of one candidate; keeps the nearest hit so far in *best.
void TestCandidateFaces(qzCamera *cam, double x, double y, const double E[3], bool legoSlice, STPICK *cand,
                        STPICK *best, bool *found)
{
    const STCUBE &c = *cand->pCube;
    for (int f = 0; f < 6; ++f) {
        if (!HitCubeFaceWithEye(*cam, x, y, E, c, f, legoSlice && f == 5)) {
            continue;
        }
        const float *n = g_cubeFaceNormals[f];
        const double on[3] = {c.m_xlatX32 + n[0] * double(g_halfBlockRes),
                              c.m_xlatY32 + n[1] * double(g_halfBlockRes),
                              c.m_xlatZ32 + n[2] * double(g_halfBlockRes)};
        const double plane[4] = {n[0], n[1], n[2], -(n[0] * on[0] + n[1] * on[1] + n[2] * on[2])};
        STPICK hit;
        if (!CastPointerOntoPlane(cam, x, y, plane, hit.crossPosD)) {
            continue; // the ray runs along the face: no point to report
        }
        hit.groupIdx = cand->groupIdx;
        hit.cubeIdx = cand->cubeIdx;
        hit.pGroup = cand->pGroup;
        hit.pCube = cand->pCube;
        hit.rayDist = cand->rayDist;
        hit.hitKind = 1;
        hit.faceID = f;
        hit.eyeDist = PointDistance3D(hit.crossPosD, E);
        cand->faceID = f;
        if (!*found || hit.eyeDist < best->eyeDist) {
            *best = hit;
            *found = true;
        }
    }
}

} // namespace

bool PointerRay(qzCamera *cam, double x, double y, double eye[3], double dir[3])
{
    if (!Usable(cam, x, y)) {
        return false;
    }
    int wx, wy;
    WindowPixel(*cam, x, y, &wx, &wy);
    double e[3], d[3];
    if (cam->m_mode == 0) {
        // The same line ScreenToPlane casts along, defined even above the horizon.
        double p[3];
        cam->m_inverse.TransformPoint(0.0, 0.0, 0.0, e);
        cam->m_inverse.TransformPoint(wx - cam->m_width / 2.0, wy - cam->m_height / 2.0, -cam->FocalLength(),
                                      p);
        for (int k = 0; k < 3; ++k) {
            d[k] = p[k] - e[k];
        }
    } else {
        if (!OrthoGroundPoint(*cam, wx, wy, &e[0], &e[1])) {
            return false;
        }
        e[2] = kOrthoEyeHeight;
        d[0] = d[1] = 0.0;
        d[2] = -1.0;
    }
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(e[k]) || !std::isfinite(d[k])) {
            return false;
        }
    }
    if (d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0) {
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        eye[k] = e[k];
        dir[k] = d[k];
        if (cam->m_mode == 0) {
            cam->m_eyePoint[k] = e[k];
        }
    }
    return true;
}

bool CubeFaceTowardEye(const STCUBE &cube, int face, const double eye[3])
{
    if (face < 0 || face > 5 || !(cube.m_flag & (1u << face))) {
        return true;
    }
    const double h = g_halfBlockRes;
    switch (face) {
    case 0:
        return eye[2] <= cube.m_xlatZ32 - h;
    case 1:
        return eye[0] <= cube.m_xlatX32 - h;
    case 2:
        return eye[0] >= cube.m_xlatX32 + h;
    case 3:
        return eye[1] >= cube.m_xlatY32 + h;
    case 4:
        return eye[1] <= cube.m_xlatY32 - h;
    default:
        return eye[2] >= cube.m_xlatZ32 + h;
    }
}

bool HitCubeFaceWithEye(const qzCamera &cam, double x, double y, const double eye[3], const STCUBE &cube,
                        int face, bool anyFacing)
{
    if (face < 0 || face > 5 || !std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    if (!anyFacing && !CubeFaceTowardEye(cube, face, eye)) {
        return false;
    }
    double quad[8];
    for (int k = 0; k < 4; ++k) {
        const int32_t *o = &g_cubeFaceCorners[(face * 4 + k) * 3];
        const double p[3] = {double(cube.m_xlatX32) + o[0], double(cube.m_xlatY32) + o[1],
                             double(cube.m_xlatZ32) + o[2]};
        if (cam.m_mode == 0) {
            double v[3];
            cam.m_view.TransformPoint(p[0], p[1], p[2], v);
            if (!(v[2] < 0.0)) {
                return false; // at or behind the eye
            }
        }
        cam.WorldToScreenV(p, &quad[2 * k], &quad[2 * k + 1]); // off-screen corners count too
        if (!std::isfinite(quad[2 * k]) || !std::isfinite(quad[2 * k + 1])) {
            return false;
        }
    }
    double area2 = 0.0;
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        area2 += quad[2 * k] * quad[2 * j + 1] - quad[2 * j] * quad[2 * k + 1];
    }
    if (!(area2 > 0.0)) {
        return false; // seen edge-on or from behind: a line would hold every pointer on it
    }
    return PointInConvexPolygon2D(x, cam.m_height - y, quad, 4, 0);
}

bool CastPointerOntoPlane(qzCamera *cam, double x, double y, const double plane[4], double out[3])
{
    if (!Usable(cam, x, y)) {
        return false;
    }
    int wx, wy;
    WindowPixel(*cam, x, y, &wx, &wy);
    cam->SetPickPlane(plane[0], plane[1], plane[2], plane[3]);
    double p[3];
    if (cam->m_mode == 0) {
        double E[3], D[3];
        if (!PointerRay(cam, x, y, E, D) || !cam->ScreenToPlane(wx, wy, p)) {
            return false;
        }
        // The line through the pointer meets the plane behind the eye too (looking above the
        // horizon, the floor): that point is not under the pointer.
        if (!((p[0] - E[0]) * D[0] + (p[1] - E[1]) * D[1] + (p[2] - E[2]) * D[2] > 0.0)) {
            return false;
        }
    } else {
        // Straight down: the plane's height over the pointer's ground point.
        if (plane[2] == 0.0 || !OrthoGroundPoint(*cam, wx, wy, &p[0], &p[1])) {
            return false;
        }
        p[2] = -(plane[0] * p[0] + plane[1] * p[1] + plane[3]) / plane[2];
        if (!std::isfinite(p[2])) {
            return false;
        }
    }
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    return true;
}

bool PickBlockInGroups(qzCamera *cam, double x, double y, const QList<C_GROUP *> &groups,
                       const STPICKSCOPE &scope, std::vector<STPICK> *candidates, STPICK *pick)
{
    candidates->clear();
    if (candidates->capacity() < 64) {
        candidates->reserve(64); // once: the pick runs on every mouse event
    }
    double E[3], D[3];
    if (!PointerRay(cam, x, y, E, D)) {
        return false;
    }
    // The ground cast of the ray: it leaves the camera's pick plane and eye as a pick would.
    const double ground[4] = {0, 0, 1, 0};
    double unused[3];
    CastPointerOntoPlane(cam, x, y, ground, unused);
    const int64_t layerZ = (int64_t(scope.legoLevel) - 1) * g_blockRes + g_halfBlockRes;
    for (C_GROUP *g : groups) {
        if (!g || (g->m_hidden && !scope.hiddenToo) || (scope.skipGroups && scope.skipGroups->contains(g))) {
            continue;
        }
        const int n = WalkCount(*g, scope.liveCountOnly);
        if (n <= 0) {
            continue;
        }
        if (scope.liveCountOnly && g->m_groupID >= 0) {
            g_deleteCounter = n;
        }
        if (scope.legoSlice) {
            CollectCandidates<true>(g, n, E, D, layerZ, candidates);
        } else {
            CollectCandidates<false>(g, n, E, D, layerZ, candidates);
        }
    }
    STPICK best;
    bool found = false;
    for (STPICK &cand : *candidates) {
        TestCandidateFaces(cam, x, y, E, scope.legoSlice, &cand, &best, &found);
    }
    if (!found) {
        return false;
    }
    // The caller's own settings survive the copy: what it asked for and its plane.
    const int32_t want = pick->wantGridPos ? 1 : 0;
    double plane[4];
    int32_t gridPos[3];
    std::copy(pick->plane, pick->plane + 4, plane);
    std::copy(pick->gridPos, pick->gridPos + 3, gridPos);
    *pick = best;
    pick->picked = 1;
    pick->wantGridPos = want;
    std::copy(plane, plane + 4, pick->plane);
    std::copy(gridPos, gridPos + 3, pick->gridPos);
    return true;
}

// ---- the controller's picks -----------------------------------------------------------------

bool C_CTRL::PickBlock(qzCamera *cam, double x, double y, STPICK *pick)
{
    if (!pick) {
        m_pickCandidates.clear();
        return false;
    }
    STPICKSCOPE scope;
    scope.skipGroups = g_pView ? &g_pView->m_pCursorGroupList : nullptr;
    scope.hiddenToo = m_currentJob == 25; // the eyedropper takes colours from hidden groups too
    scope.legoSlice = g_legoSliceMode == 1;
    scope.legoLevel = g_legoLevel;
    pick->picked = 0;
    return PickBlockInGroups(cam, x, y, gc_groupList, scope, &m_pickCandidates, pick);
}

bool C_CTRL::PickBlockForDelete(qzCamera *cam, double x, double y, STPICK *pick)
{
    if (!pick) {
        m_pickCandidates.clear();
        return false;
    }
    STPICKSCOPE scope;
    scope.liveCountOnly = true;
    scope.legoSlice = g_legoSliceMode == 1;
    scope.legoLevel = g_legoLevel;
    const uint8_t picked = pick->picked;
    const bool hit = PickBlockInGroups(cam, x, y, gc_groupList, scope, &m_pickCandidates, pick);
    pick->picked = picked;
    return hit;
}

bool C_CTRL::HitCubeFace(qzCamera *cam, double x, double y, const STCUBE &cube, int face)
{
    double E[3], D[3];
    if (!PointerRay(cam, x, y, E, D)) {
        return false;
    }
    return HitCubeFaceWithEye(*cam, x, y, E, cube, face, g_legoSliceMode == 1 && face == 5);
}
