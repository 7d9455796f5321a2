// Ray picking: the pointer's ray, the face test, the cast onto a plane and the controller's
// picks. The walk that finds the candidate blocks near the ray is in PickWalk.cpp: only those
// few get the exact face test, which projects each face's corners back to the window.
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

bool FaceHitOf(qzCamera *cam, double x, double y, const double eye[3], const STPICK &cand, int face,
               bool legoSlice, STPICK *hit)
{
    const STCUBE &c = *cand.pCube;
    if (!HitCubeFaceWithEye(*cam, x, y, eye, c, face, legoSlice && face == 5)) {
        return false;
    }
    const float *n = g_cubeFaceNormals[face];
    const double on[3] = {c.m_xlatX32 + n[0] * double(g_halfBlockRes),
                          c.m_xlatY32 + n[1] * double(g_halfBlockRes),
                          c.m_xlatZ32 + n[2] * double(g_halfBlockRes)};
    const double plane[4] = {n[0], n[1], n[2], -(n[0] * on[0] + n[1] * on[1] + n[2] * on[2])};
    STPICK h;
    if (!CastPointerOntoPlane(cam, x, y, plane, h.crossPosD)) {
        return false; // the ray runs along the face: no point to report
    }
    h.groupIdx = cand.groupIdx;
    h.cubeIdx = cand.cubeIdx;
    h.pGroup = cand.pGroup;
    h.pCube = cand.pCube;
    h.rayDist = cand.rayDist;
    h.hitKind = 1;
    h.faceID = face;
    h.eyeDist = PointDistance3D(h.crossPosD, eye);
    *hit = h;
    return true;
}

void TakeHit(const STPICK &hit, STPICK *pick)
{
    const int32_t want = pick->wantGridPos ? 1 : 0;
    double plane[4];
    int32_t gridPos[3];
    std::copy(pick->plane, pick->plane + 4, plane);
    std::copy(pick->gridPos, pick->gridPos + 3, gridPos);
    *pick = hit;
    pick->picked = 1;
    pick->wantGridPos = want;
    std::copy(plane, plane + 4, pick->plane);
    std::copy(gridPos, gridPos + 3, pick->gridPos);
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
