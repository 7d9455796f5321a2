// The pointer's point on a plane: the floor grid's cell under the pointer, and the hover
// point of the tools (the cell beside the face under the pointer, or on the floor).

#include "controller/C_CTRL.h"

#include "controller/Picking.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCamera.h"

#include <climits>
#include <cmath>

namespace {

// A coordinate nudged 1e-10 away from zero and truncated to a whole unit, within int range.
int32_t WholeUnit(double c)
{
    const double t = std::trunc(c > 0 ? c + 1e-10 : c - 1e-10);
    if (!(t > INT32_MIN)) {
        return INT32_MIN;
    }
    return t < INT32_MAX ? int32_t(t) : INT32_MAX;
}

// A floor coordinate rounded to whole blocks, halves away from zero.
double RoundToBlock(double c, double r)
{
    if (std::fabs(c) < r / 2) {
        return 0.0;
    }
    return (c < 0 ? -1.0 : 1.0) * std::trunc((std::fabs(c) + r / 2) / r) * r;
}

} // namespace

bool C_CTRL::PickPoint(qzCamera *cam, double x, double y, double out[3], STPICK *pick)
{
    if (!pick) {
        return false;
    }
    pick->picked = 0;
    pick->faceID = -1;
    double p[3];
    if (!CastPointerOntoPlane(cam, x, y, pick->plane, p)) {
        return false;
    }
    SnapToCellCenter(p, pick->crossPosD);
    if (pick->wantGridPos == 1) {
        for (int k = 0; k < 3; ++k) {
            pick->gridPos[k] = WholeUnit(pick->crossPosD[k]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        out[k] = pick->crossPosD[k];
    }
    return true;
}

bool C_CTRL::PickHoverPoint(double x, double y, double out[3], STPICK *pick)
{
    qzCamera *cam = nullptr;
    if (g_pView) {
        cam = (g_pView->m_showFlags & 0x20) ? g_pView->m_vp2D : g_pView->m_vp3D;
    }
    return PickHoverPoint(cam, x, y, out, pick);
}

bool C_CTRL::PickHoverPoint(qzCamera *cam, double x, double y, double out[3], STPICK *pick)
{
    if (!pick) {
        return false;
    }
    if (cam && PickBlock(cam, x, y, pick) && pick->pCube && pick->faceID >= 0 && pick->faceID < 6) {
        const STCUBE &c = *pick->pCube;
        const float *n = g_cubeFaceNormals[pick->faceID];
        const double step = g_halfBlockRes + g_blockRes / 2.0;
        out[0] = c.m_xlatX32 + n[0] * step;
        out[1] = c.m_xlatY32 + n[1] * step;
        out[2] = c.m_xlatZ32 + n[2] * step;
        return true;
    }
    pick->cubeIdx = -1;
    pick->pCube = nullptr;
    const double r = g_blockRes > 0 ? g_blockRes : 1;
    const double floor[4] = {0, 0, 1, -r / 2};
    double p[3];
    if (cam && CastPointerOntoPlane(cam, x, y, floor, p)) {
        out[0] = RoundToBlock(p[0], r);
        out[1] = RoundToBlock(p[1], r);
        out[2] = r / 2;
    }
    return false;
}

int ImageSplitEdgeAt(double px, double py, double w, double h)
{
    const double r = g_blockRes;
    const double lines[4][2] = {{px, -w / 2}, {px, w / 2}, {py, -h / 2}, {py, h / 2}};
    for (int e = 0; e < 4; ++e) {
        if (r > std::fabs(lines[e][0] - lines[e][1])) {
            return e;
        }
    }
    return -1;
}

int C_CTRL::PickImageSplitEdge(int x, int y, double out[3])
{
    if (!g_pView) {
        return -1;
    }
    g_pView->m_imageSplitHoverEdge = -1;
    STPICK floor; // its plane is the ground
    double p[3];
    if (!PickPoint(g_pView->m_vp3D, x, y, p, &floor)) {
        return -1;
    }
    for (int k = 0; k < 3; ++k) {
        out[k] = p[k];
    }
    const double *rect = g_pView->m_imageSplitRect;
    if (rect[1] > rect[0] || rect[3] > rect[2]) {
        // A crop rectangle that was dragged: its edges relative to its centre.
        return ImageSplitEdgeAt(p[0] - (rect[0] + rect[1]) / 2, p[1] - (rect[2] + rect[3]) / 2,
                                rect[1] - rect[0], rect[3] - rect[2]);
    }
    return ImageSplitEdgeAt(p[0], p[1], g_pView->m_imageSplitSize[0], g_pView->m_imageSplitSize[1]);
}
