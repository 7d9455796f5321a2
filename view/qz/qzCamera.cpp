/*
 * Holds one viewport's camera state and does its maths on the CPU. It covers view matrices,
 * world-to-pixel projection, ray picking onto a plane and frustum side planes. The setters only
 * store values. UpdateMatrices turns them into m_view and m_inverse (mode 0), m_firstPerson (mode
 * 1) or the orthographic window (modes 2, 3), plus the eye, ahead point and view direction.
 * WorldToScreen, ScreenToPlane and GetFrustumPlanes read those results, so UpdateMatrices (or
 * Apply) must run after any state change before projecting.
 */
#include "view/qz/qzCamera.h"

#include <climits>
#include <cmath>
#include <cstring>

// Shared by all cameras: each GetFrustumPlanes call overwrites it, and the pointer it returns
// aliases this array.
double g_frustumPlanes[4][4];

namespace {
constexpr double kDeg = qzGL::kDegToRad;
constexpr double kRadToDeg = 57.29577951308232;
} // namespace

qzCamera::qzCamera()
{
    // Apply writes its error text here; the buffer is owned, which is why copying is deleted.
    m_message = new char[kMessageSize];
    m_message[0] = '\0';
}

qzCamera::~qzCamera()
{
    delete[] m_message;
}

void qzCamera::SetOrbit(double azimuth, double inclination, double roll)
{
    m_azimuth = azimuth;
    m_inclination = inclination;
    m_roll = roll;
}

void qzCamera::GetOrbit(double *azimuth, double *inclination, double *roll) const
{
    *azimuth = m_azimuth;
    *inclination = m_inclination;
    *roll = m_roll;
}

void qzCamera::GetOrbitNormalized(double *azimuth, double *inclination, double *roll) const
{
    // atan2(sin, cos) folds any angle: 370 gives 10 and 190 gives -170.
    const double a = m_azimuth * kDeg;
    *azimuth = std::atan2(std::sin(a), std::cos(a)) * kRadToDeg;
    *inclination = m_inclination;
    *roll = m_roll;
}

void qzCamera::SetTarget(double x, double y, double z)
{
    m_target[0] = x;
    m_target[1] = y;
    m_target[2] = z;
}

void qzCamera::SetTargetPoint(const double p[3])
{
    SetTarget(p[0], p[1], p[2]);
}

void qzCamera::GetTarget(double out[3]) const
{
    out[0] = m_target[0];
    out[1] = m_target[1];
    out[2] = m_target[2];
}

void qzCamera::SetFieldOfView(double fov, double aspect)
{
    m_fov = fov;
    // m_fov is the vertical angle. With fov 60 and aspect 2: tan 30° × 2 = 1.155, atan gives
    // 49.1°, so m_hfov is 98.2°.
    m_hfov = 2.0 * std::atan(std::tan(fov * 0.5 * kDeg) * aspect) * kRadToDeg;
}

// Azimuth turns about z from the x axis and elevation lifts from the xy plane. With w 0, GL treats
// the position as a direction.
static void PolarLight(float d, float az, float el, float w, float pos[4])
{
    const double a = az * kDeg, e = el * kDeg;
    pos[0] = float(d * std::cos(e) * std::cos(a));
    pos[1] = float(d * std::cos(e) * std::sin(a));
    pos[2] = float(d * std::sin(e));
    pos[3] = w;
}

void qzCamera::SetLightPolar(float distance, float azimuth, float elevation, float w)
{
    // The angles are kept for later reading; the distance survives only inside the position.
    m_light0Azimuth = azimuth;
    m_light0Elevation = elevation;
    PolarLight(distance, azimuth, elevation, w, m_dLightPos0);
}

void qzCamera::SetLight1Polar(float distance, float azimuth, float elevation, float w)
{
    m_light1Azimuth = azimuth;
    m_light1Elevation = elevation;
    PolarLight(distance, azimuth, elevation, w, m_dLightPos1);
}

void qzCamera::SetPickPlane(double a, double b, double c, double d)
{
    crossCoeff[0] = a;
    crossCoeff[1] = b;
    crossCoeff[2] = c;
    crossCoeff[3] = d;
}

void qzCamera::SetPickPlaneFrom(const STPLANE &plane)
{
    SetPickPlane(plane.a, plane.b, plane.c, plane.d);
}

double qzCamera::FocalLength() const
{
    // Pixel distance from the eye to the image plane: for height 600 and fov 90, 300 / tan 45° =
    // 300.
    return (m_height * 0.5) / std::tan(m_fov * 0.5 * kDeg);
}

void qzCamera::UpdateMatrices(double zScale)
{
    switch (m_mode) {
    case 0:
        // The view is built as T(-pan, -distance) Rx(-inclination) Rz(-azimuth) S(zScale)
        // T(-target). The inverse applies the opposite steps in reverse order, so their product is
        // identity. Roll takes no part.
        m_view.LoadIdentity();
        m_view.Translate(-m_panX, -m_panY, -m_distance);
        m_view.Rotate(-m_inclination, 'x');
        m_view.Rotate(-m_azimuth, 'z');
        m_view.Scale(1.0, 1.0, zScale);
        m_view.Translate(-m_target[0], -m_target[1], -m_target[2]);
        m_inverse.LoadIdentity();
        m_inverse.Translate(m_target[0], m_target[1], m_target[2]);
        m_inverse.Scale(1.0, 1.0, 1.0 / zScale);
        m_inverse.Rotate(m_azimuth, 'z');
        m_inverse.Rotate(m_inclination, 'x');
        m_inverse.Translate(m_panX, m_panY, m_distance);
        break;
    case 1:
        // Only the camera-to-world matrix is built. The +90 pitch turns the camera's -z viewing
        // axis so that at heading, pitch and roll 0 it looks along +y.
        m_inverse.LoadIdentity();
        m_inverse.Translate(m_position[0], m_position[1], m_position[2]);
        m_inverse.Rotate(m_fpHeading, 'z');
        m_inverse.Rotate(m_fpPitch + 90.0, 'x');
        m_inverse.Rotate(-m_fpRoll, 'z');
        m_firstPerson = m_inverse;
        break;
    case 2:
        m_winLeft = 0.0;
        m_winRight = m_width;
        m_winBottom = 0.0;
        m_winTop = m_height;
        break;
    case 3:
        // Centred on the pan point with m_scale world units per pixel. Width 800, scale 0.5 and
        // panX 100 give left -100 and right 300.
        m_winLeft = m_panX - m_width * m_scale / 2.0;
        m_winRight = m_panX + m_width * m_scale / 2.0;
        m_winBottom = m_panY - m_height * m_scale / 2.0;
        m_winTop = m_panY + m_height * m_scale / 2.0;
        break;
    // Mode 4 keeps whatever window is stored.
    default:
        break;
    }
    if (m_mode == 0 || m_mode == 1) {
        const qzGL &inv = m_mode == 1 ? m_firstPerson : m_inverse;
        // The eye is the camera origin and the ahead point lies one unit down the camera -z axis.
        // In mode 0 the 1/zScale in the inverse scales the z part of m_viewDir.
        inv.TransformPoint(0.0, 0.0, 0.0, m_eyePoint);
        inv.TransformPoint(0.0, 0.0, -1.0, m_aheadPoint);
        for (int i = 0; i < 3; ++i)
            m_viewDir[i] = m_aheadPoint[i] - m_eyePoint[i];
    }
}

bool qzCamera::WorldToScreen(double x, double y, double z, double *sx, double *sy) const
{
    // View-space points in front of the camera have negative z, so dividing by p[2] flips the
    // sign. With width 800, f 300 and p = (10, 0, -100), sx = 400 + 30 = 430.
    if (m_mode == 0 || m_mode == 1) {
        double p[3];
        m_view.TransformPoint(x, y, z, p);
        const double f = FocalLength();
        *sx = m_width / 2.0 - p[0] * f / p[2];
        *sy = m_height / 2.0 - p[1] * f / p[2];
    } else {
        *sx = (x - m_winLeft) * m_width / (m_winRight - m_winLeft);
        *sy = (y - m_winBottom) * m_height / (m_winTop - m_winBottom);
    }
    return std::isfinite(*sx) && std::isfinite(*sy) && *sx >= 0.0 && *sx < m_width && *sy >= 0.0 &&
           *sy < m_height;
}

bool qzCamera::WorldToScreenV(const double p[3], double *sx, double *sy) const
{
    return WorldToScreen(p[0], p[1], p[2], sx, sy);
}

bool qzCamera::WorldToScreenInt(const int p[3], double *sx, double *sy) const
{
    return WorldToScreen(p[0], p[1], p[2], sx, sy);
}

// A float to short conversion outside the short range is undefined; clamp instead.
static short ToShort(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v >= SHRT_MAX)
        return SHRT_MAX;
    if (v <= SHRT_MIN)
        return SHRT_MIN;
    return short(v);
}

bool qzCamera::WorldToScreenShort(short x, short y, short z, short *sx, short *sy) const
{
    double dx = 0.0, dy = 0.0;
    // Both outputs are written even when the answer is false.
    const bool inside = WorldToScreen(x, y, z, &dx, &dy);
    *sx = ToShort(dx);
    *sy = ToShort(dy);
    return inside;
}

bool qzCamera::WorldToScreenShortPoint(const short p[3], double *sx, double *sy) const
{
    return WorldToScreen(p[0], p[1], p[2], sx, sy);
}

bool qzCamera::ScreenToPlane(int wx, int wy, double out[3])
{
    // Pixel offset from the viewport centre, times m_scale, plus pan. The pick plane and out[2]
    // are not used.
    if (m_mode != 0) {
        out[0] = (wx - m_width / 2.0) * m_scale + m_panX;
        out[1] = (wy - m_height / 2.0) * m_scale + m_panY;
        return true;
    }
    const double f = FocalLength();
    m_inverse.TransformPoint(0.0, 0.0, 0.0, m_eyePoint);
    double p[3];
    // The pixel's point on the image plane at depth -f in camera space, so the ray from the eye
    // through it crosses that pixel.
    m_inverse.TransformPoint(wx - m_width / 2.0, wy - m_height / 2.0, -f, p);
    double d[3] = {p[0] - m_eyePoint[0], p[1] - m_eyePoint[1], p[2] - m_eyePoint[2]};
    const float len = float(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
    if (len == 0.0f)
        return false;
    for (double &v : d)
        v /= len;
    const double *k = crossCoeff;
    const double denom = k[0] * d[0] + k[1] * d[1] + k[2] * d[2];
    if (denom == 0.0 || !std::isfinite(denom))
        return false;
    // Ray parameter where the plane equation reaches 0. For the plane z = 0, p.z = 50 and d.z =
    // -0.5, t = 100 and q lands on z = 0.
    const double t = -(k[0] * p[0] + k[1] * p[1] + k[2] * p[2] + k[3]) / denom;
    const double q[3] = {p[0] + t * d[0], p[1] + t * d[1], p[2] + t * d[2]};
    if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2]))
        return false;
    out[0] = q[0];
    out[2] = q[2];
    out[1] = q[1];
    return true;
}

double (*qzCamera::GetFrustumPlanes(int x0, int x1, int y0, int y1))[4]
{
    if (m_mode != 0)
        return nullptr;
    const double f = FocalLength();
    double e[3];
    m_inverse.TransformPoint(0.0, 0.0, 0.0, e);
    // Each window corner is mapped onto the image plane at depth -f, in world space.
    auto corner = [&](int x, int y, double q[3]) {
        m_inverse.TransformPoint(x - m_width / 2.0, y - m_height / 2.0, -f, q);
    };
    double q00[3], q01[3], q10[3], q11[3];
    corner(x0, y0, q00);
    corner(x0, y1, q01);
    corner(x1, y0, q10);
    corner(x1, y1, q11);
    // The corner order in each call fixes which side the normal faces; swapping the last two
    // arguments flips it.
    PlaneFromThreePoints(e, q01, q00, g_frustumPlanes[0]);
    PlaneFromThreePoints(e, q10, q11, g_frustumPlanes[1]);
    PlaneFromThreePoints(e, q11, q01, g_frustumPlanes[2]);
    PlaneFromThreePoints(e, q00, q10, g_frustumPlanes[3]);
    return g_frustumPlanes;
}

double PlaneFromThreePoints(const double p0[3], const double p1[3], const double p2[3], double plane[4])
{
    const double u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const double v[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len == 0.0)
        return 0.0;
    plane[0] = n[0] / len;
    plane[1] = n[1] / len;
    plane[2] = n[2] / len;
    // d makes p0 satisfy the equation. For p0 (0,0,5), p1 (1,0,5) and p2 (0,1,5), n = (0,0,1) and
    // d = -5, the plane z = 5.
    plane[3] = -(plane[0] * p0[0] + plane[1] * p0[1] + plane[2] * p0[2]);
    return len;
}
