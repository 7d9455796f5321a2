#pragma once
// qzCamera: everything needed to look at the workspace through one viewport: pixel size,
// projection mode, an orbit (target, azimuth, inclination, distance) or an orthographic
// window, two light positions and a picking plane. The CPU copy of the view (and of its
// inverse) lives in qzGL matrices, so projection and picking need no GL read-back.
//
// World: x and y span the floor, z points up. Window coordinates are pixels from the
// viewport's lower-left corner, y upward; a mouse y measured from the top is passed as
// height - y. Angles are degrees.
//
// Modes: 0 perspective orbit, 1 perspective first-person, 2 pixel orthographic,
// 3 scaled orthographic, 4 orthographic with a stored window.
//
// The maths (UpdateMatrices, projections, picking) calls no GL; Apply, in qzCameraGL.cpp,
// loads the same view into GL and then calls UpdateMatrices.

#include "view/qz/qzGL.h"

struct STPLANE {
    double a, b, c, d; // a*x + b*y + c*z + d = 0
};

class qzCamera {
public:
    static constexpr int kMessageSize = 1024;

    // Identity matrices, scale 1, pan 0; the owner sets the rest before first use.
    qzCamera();
    virtual ~qzCamera();
    qzCamera(const qzCamera &) = delete;
    qzCamera &operator=(const qzCamera &) = delete;

    // Stores azimuth, inclination and roll (the distance is the member m_distance).
    void SetOrbit(double azimuth, double inclination, double roll);
    // Answers the stored azimuth, inclination and roll.
    void GetOrbit(double *azimuth, double *inclination, double *roll) const;
    // As GetOrbit with the azimuth folded into (-180, 180].
    void GetOrbitNormalized(double *azimuth, double *inclination, double *roll) const;
    void SetTarget(double x, double y, double z);
    void SetTargetPoint(const double p[3]);
    void GetTarget(double out[3]) const;
    // Field of view = fov; the horizontal field of view = 2 atan(tan(fov/2) * aspect).
    void SetFieldOfView(double fov, double aspect);
    // Light 0 (Light1: light 1) at (d cos(el) cos(az), d cos(el) sin(az), d sin(el), w).
    void SetLightPolar(float distance, float azimuth, float elevation, float w);
    void SetLight1Polar(float distance, float azimuth, float elevation, float w);
    // The plane a*x + b*y + c*z + d = 0 that ScreenToPlane casts onto.
    void SetPickPlane(double a, double b, double c, double d);
    void SetPickPlaneFrom(const STPLANE &plane);

    // CPU part of Apply: rebuilds the view and inverse matrices (modes 0 and 1), the
    // orthographic window (modes 2 and 3) and the eye, ahead and direction (modes 0, 1).
    // No GL call; the mirror flags take no part (they only reach GL).
    void UpdateMatrices(double zScale);

    // Loads projection, view and lights into GL and updates the CPU matrices. The GL
    // viewport must equal width x height: otherwise "qzCamera frame mismatch!\n" is written
    // into the message buffer and neither GL nor the camera changes. Needs a current context.
    void Apply(double zScale);
    // Pixel orthographic projection for overlays; touches neither lights nor the CPU state.
    void ApplyPixelOverlay();

    // Window position (sx, sy) of a world point from the matrices of the last update.
    // Answers true when the position is finite and inside the viewport. A point in the eye
    // plane gives non-finite coordinates (and false).
    bool WorldToScreen(double x, double y, double z, double *sx, double *sy) const;
    bool WorldToScreenV(const double p[3], double *sx, double *sy) const;
    bool WorldToScreenInt(const int p[3], double *sx, double *sy) const;
    // As WorldToScreen, each result truncated toward zero to a short; a value that does
    // not fit a short is clamped to its range and a non-finite one becomes 0.
    bool WorldToScreenShort(short x, short y, short z, short *sx, short *sy) const;
    bool WorldToScreenShortPoint(const short p[3], double *sx, double *sy) const;

    // The world point under the window position on the picking plane. Answers false and
    // leaves out unchanged when the ray runs parallel to the plane. Modes other than 0
    // write only out[0] and out[1]. Mode 0 also stores the eye point.
    bool ScreenToPlane(int wx, int wy, double out[3]);

    // Four planes (left, right, top, bottom) through the eye and the window rectangle,
    // normals pointing out of the view volume, in g_frustumPlanes; null unless mode 0.
    double (*GetFrustumPlanes(int x0, int x1, int y0, int y1))[4];

    const char *Message() const { return m_message; }
    double FocalLength() const;

    char *m_message = nullptr;
    int m_width = 0, m_height = 0;
    int m_mode = 0;
    double m_fov = 45.0;
    double m_hfov = 45.0;
    double m_panX = 0.0, m_panY = 0.0;
    double m_scale = 1.0;
    unsigned char m_mirrorX = 0, m_mirrorY = 0;
    double m_winLeft = 0.0, m_winRight = 0.0, m_winBottom = 0.0, m_winTop = 0.0;
    double m_light0Azimuth = 0.0, m_light0Elevation = 0.0;
    float m_dLightPos0[4] = {0, 0, 1, 0};
    double m_light1Azimuth = 0.0, m_light1Elevation = 0.0;
    float m_dLightPos1[4] = {0, 0, 1, 0};
    double m_near = 1.0, m_far = 10000.0;
    double m_target[3] = {0, 0, 0};
    double m_azimuth = 0.0, m_inclination = 0.0, m_roll = 0.0, m_distance = 100.0;
    double m_prevDistance = 100.0;
    double m_position[3] = {0, 0, 0};
    double m_fpHeading = 0.0, m_fpPitch = 0.0, m_fpRoll = 0.0;
    double m_aheadPoint[3] = {0, 0, -1};
    double m_eyePoint[3] = {0, 0, 0};
    double m_viewDir[3] = {0, 0, -1};
    double crossCoeff[4] = {0, 0, 1, 0};
    qzGL m_view;
    qzGL m_inverse;
    qzGL m_firstPerson;
};

// The frustum planes of the last GetFrustumPlanes: four planes (a, b, c, d).
extern double g_frustumPlanes[4][4];

// Unit normal and d of the plane through p0, p1, p2 (n = (p1 - p0) x (p2 - p0));
// answers the length of the cross product (0 for collinear points, plane left unchanged).
double PlaneFromThreePoints(const double p0[3], const double p1[3], const double p2[3], double plane[4]);
