// The layer box of the selection tools: a box that grows from the pressed block within the
// pressed face's layer, and after a right click (or Space) in depth, inward from the face.
// The Group, Ungroup, Paint and Copy jobs snap the corner to cells; the Delete job follows the
// hit point in whole blocks.

#include "controller/C_CTRL.h"

#include "controller/Picking.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/qz/qzCamera.h"

#include <algorithm>
#include <cmath>

namespace {

// The axis a face lies across: faces 0, 5 z; 1, 2 x; 3, 4 y.
int FaceAxis(int face)
{
    return (face == 1 || face == 2) ? 0 : (face == 3 || face == 4) ? 1 : 2;
}

// Faces 2, 3, 5 look toward +; the depth drag never goes past the pressed block outward.
int32_t ClampInward(int face, int32_t v, int32_t pressed)
{
    return (face == 2 || face == 3 || face == 5) ? std::min(v, pressed) : std::max(v, pressed);
}

void PlaneThrough(const double n[3], const double p[3], double plane[4])
{
    plane[0] = n[0], plane[1] = n[1], plane[2] = n[2];
    plane[3] = -(n[0] * p[0] + n[1] * p[1] + n[2] * p[2]);
}

// The upright plane along the face's axis that faces the eye: t = n x (eye - from),
// normal = t x n. Answers false (plane unchanged) when the eye looks along the normal.
bool DepthPlane(const double n[3], const double eye[3], const double from[3], const double through[3],
                double plane[4])
{
    const double e[3] = {eye[0] - from[0], eye[1] - from[1], eye[2] - from[2]};
    double t[3] = {n[1] * e[2] - n[2] * e[1], n[2] * e[0] - n[0] * e[2], n[0] * e[1] - n[1] * e[0]};
    const double len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    if (len < 1e-12)
        return false;
    for (double &v : t)
        v /= len;
    const double d[3] = {t[1] * n[2] - t[2] * n[1], t[2] * n[0] - t[0] * n[2], t[0] * n[1] - t[1] * n[0]};
    PlaneThrough(d, through, plane);
    return true;
}

void FaceNormal(int face, double n[3])
{
    const int f = std::clamp(face, 0, 5);
    for (int k = 0; k < 3; ++k)
        n[k] = g_cubeFaceNormals[f][k];
}

// The pointer's point on a plane; false when the ray misses it.
bool CastOnto(qzCamera *cam, const double plane[4], int x, int y, double out[3])
{
    if (!cam)
        return false;
    cam->SetPickPlane(plane[0], plane[1], plane[2], plane[3]);
    return cam->ScreenToPlane(x, cam->m_height - y, out);
}

} // namespace

void C_CTRL::SetLayerPlanes(int face, bool atCorner)
{
    double n[3];
    FaceNormal(face, n);
    const double corner[3] = {double(m_iDragGridPos[0]), double(m_iDragGridPos[1]),
                              double(m_iDragGridPos[2])};
    if (atCorner) {
        PlaneThrough(n, corner, m_layerPlane);
        return;
    }
    const double from[3] = {double(m_iPickGridPos[0]), double(m_iPickGridPos[1]), double(m_iPickGridPos[2])};
    const double noEye[3] = {0, 0, 0};
    DepthPlane(n, m_jobCamera ? m_jobCamera->m_eyePoint : noEye, from, corner, m_depthPlane);
    std::copy(m_iDragGridPos, m_iDragGridPos + 3, m_dDragGridPosSave);
}

void C_CTRL::DragLayerBox(qzCamera *cam, int x, int y)
{
    if (m_layerDragState == 0)
        return;
    double p[3];
    if (!CastOnto(cam, m_layerDragState == 2 ? m_depthPlane : m_layerPlane, x, y, p))
        return;
    SnapToCellCenter(p, p);
    RoundToGrid(p, m_iDragGridPos);
    if (m_layerDragState == 2) {
        const int axis = FaceAxis(m_layerFace);
        for (int k = 0; k < 3; ++k) {
            if (k != axis)
                m_iDragGridPos[k] = m_dDragGridPosSave[k];
        }
        m_iDragGridPos[axis] = ClampInward(m_layerFace, m_iDragGridPos[axis], m_iPickGridPos[axis]);
    }
}

void C_CTRL::PrepareDeleteLayerPlanes(int face, bool atPoint)
{
    double n[3];
    FaceNormal(face, n);
    if (atPoint) {
        PlaneThrough(n, m_delDragPoint, m_layerPlane);
        return;
    }
    const double noEye[3] = {0, 0, 0};
    DepthPlane(n, m_jobCamera ? m_jobCamera->m_eyePoint : noEye, m_delPressPoint, m_delDragPoint,
               m_depthPlane);
    RoundToGrid(m_delDragPoint, m_dDragGridPosSave);
}

void C_CTRL::DragDeleteLayerBox(qzCamera *cam, int x, int y, int step, const STPICK *pick)
{
    if (m_layerDragState == 0)
        return;
    if (step == 1) {
        if (!pick)
            return;
        std::copy(pick->crossPosD, pick->crossPosD + 3, m_delPressPoint);
        std::copy(pick->crossPosD, pick->crossPosD + 3, m_delDragPoint);
        m_layerFace = pick->faceID;
        PrepareDeleteLayerPlanes(m_layerFace, true);
        if (C_GROUP *g = LiveGroupOf(*pick))
            g->m_renderStippedFace = 0;
        return;
    }
    const bool depth = m_layerDragState == 2;
    double p[3];
    if (!CastOnto(cam, depth ? m_depthPlane : m_layerPlane, x, y, p))
        return;
    if (step == 2 && depth) {
        int32_t rounded[3];
        RoundToGrid(p, rounded);
        const int axis = FaceAxis(m_layerFace);
        for (int k = 0; k < 3; ++k)
            m_iDragGridPos[k] =
                k == axis ? ClampInward(m_layerFace, rounded[k], m_iPickGridPos[k]) : m_dDragGridPosSave[k];
        std::copy(p, p + 3, m_delDragPoint);
        return;
    }
    std::copy(p, p + 3, m_delDragPoint);
    const double r = g_blockRes > 0 ? g_blockRes : 1;
    for (int k = 0; k < 3; ++k) {
        const double steps = std::trunc((m_delDragPoint[k] - m_delPressPoint[k]) / r);
        // Keep the box inside int range however far the ray ran.
        m_iDragGridPos[k] = int32_t(std::clamp(m_iPickGridPos[k] + r * steps, -2.0e9, 2.0e9));
    }
}
