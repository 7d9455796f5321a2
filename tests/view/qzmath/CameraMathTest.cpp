// Camera projection and picking on the CPU, without GL.
#include "view/qz/qzCamera.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Test camera: a 200 x 200 window, 90 degree field of view, 100 units from the origin, no orbit,
// with matrices already built.
struct OrbitCamera : qzCamera {
    OrbitCamera()
    {
        m_mode = 0;
        m_width = m_height = 200;
        m_fov = 90;
        m_distance = 100;
        SetTarget(0, 0, 0);
        SetOrbit(0, 0, 0);
        UpdateMatrices(1.0);
    }
};

TEST(qzCameraMathTest, OrbitCameraProjectsAndPicksTheOrigin)
{
    OrbitCamera cam;
    double sx, sy;
    EXPECT_TRUE(cam.WorldToScreen(0, 0, 0, &sx, &sy));
    // The target projects to the window centre.
    EXPECT_NEAR(sx, 100, 1e-9);
    EXPECT_NEAR(sy, 100, 1e-9);
    // A plane is (a, b, c, d) with ax + by + cz + d = 0, so this one is z = 0.
    cam.SetPickPlane(0, 0, 1, 0);
    // Filled with 9s so the test can see ScreenToPlane overwrote them.
    double p[3] = {9, 9, 9};
    ASSERT_TRUE(cam.ScreenToPlane(100, 100, p));
    EXPECT_NEAR(p[0], 0, 1e-6);
    EXPECT_NEAR(p[1], 0, 1e-6);
    EXPECT_NEAR(p[2], 0, 1e-6);
    // The eye sits at the camera's distance along +z.
    EXPECT_NEAR(cam.m_eyePoint[2], 100, 1e-9);
}

TEST(qzCameraMathTest, PickAndProjectAreInverseOnATiltedOrbit)
{
    OrbitCamera cam;
    cam.SetOrbit(35, 60, 0);
    cam.SetTarget(40, -30, 10);
    cam.m_distance = 900;
    cam.m_panX = 12;
    cam.m_panY = -7;
    cam.UpdateMatrices(1.2);
    cam.SetPickPlane(0, 0, 1, -20); // z = 20
    double p[3];
    // Picking a pixel on the plane and projecting the hit back must return the same pixel.
    ASSERT_TRUE(cam.ScreenToPlane(37, 150, p));
    EXPECT_NEAR(p[2], 20, 1e-6);
    double sx, sy;
    EXPECT_TRUE(cam.WorldToScreenV(p, &sx, &sy));
    EXPECT_NEAR(sx, 37, 1e-6);
    EXPECT_NEAR(sy, 150, 1e-6);
}

TEST(qzCameraMathTest, RayParallelToThePlaneGivesNoPoint)
{
    OrbitCamera cam;               // looks straight down -z
    cam.SetPickPlane(1, 0, 0, -5); // the plane x = 5 is parallel to the central ray
    double p[3] = {1, 2, 3};
    EXPECT_FALSE(cam.ScreenToPlane(100, 100, p));
    // On failure the output is left as it was.
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 3);
    for (double v : p)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(qzCameraMathTest, ScaledOrthographicWindow)
{
    qzCamera cam;
    // In mode 3 the window spans width * scale by height * scale, centred on the pan: 10 ± 100 and
    // 20 ± 50.
    cam.m_mode = 3;
    cam.m_panX = 10;
    cam.m_panY = 20;
    cam.m_scale = 2;
    cam.m_width = 100;
    cam.m_height = 50;
    cam.UpdateMatrices(1.0);
    EXPECT_DOUBLE_EQ(cam.m_winLeft, -90);
    EXPECT_DOUBLE_EQ(cam.m_winRight, 110);
    EXPECT_DOUBLE_EQ(cam.m_winBottom, -30);
    EXPECT_DOUBLE_EQ(cam.m_winTop, 70);
    // z has no effect in this mode; the pan point maps to the window centre (50, 25).
    for (double z : {-500.0, 0.0, 1234.0}) {
        double sx, sy;
        cam.WorldToScreen(10, 20, z, &sx, &sy);
        EXPECT_DOUBLE_EQ(sx, 50);
        EXPECT_DOUBLE_EQ(sy, 25);
    }
    double p[3] = {0, 0, 77};
    // In mode 3 x and y come from the window and p[2] keeps the value given.
    EXPECT_TRUE(cam.ScreenToPlane(50, 25, p));
    EXPECT_DOUBLE_EQ(p[0], 10);
    EXPECT_DOUBLE_EQ(p[1], 20);
    EXPECT_DOUBLE_EQ(p[2], 77);
}

TEST(qzCameraMathTest, PixelOrthographicMapsWorldToPixels)
{
    qzCamera cam;
    // In mode 2 world x and y are pixels and z is ignored.
    cam.m_mode = 2;
    cam.m_width = 640;
    cam.m_height = 480;
    cam.UpdateMatrices(1.0);
    double sx, sy;
    cam.WorldToScreen(123, 45, 6, &sx, &sy);
    EXPECT_DOUBLE_EQ(sx, 123);
    EXPECT_DOUBLE_EQ(sy, 45);
}

TEST(qzCameraMathTest, PointInTheEyePlaneIsReportedNotConverted)
{
    OrbitCamera cam;
    short sx = 1, sy = 1;
    // (10, 0, 100) lies in the eye plane: no finite window position; shorts stay defined.
    EXPECT_FALSE(cam.WorldToScreenShort(10, 0, 100, &sx, &sy));
    // On failure sy is still written, as 0.
    EXPECT_EQ(sy, 0);
    const short far[3] = {30000, 0, 99};
    double dx, dy;
    // z = 99 is 1 unit in front of the eye. With a 90 degree view, x = 30000 lands near 100 +
    // 30000 * 100 = 3,000,100 pixels, far past the short range, so both calls report false.
    EXPECT_FALSE(cam.WorldToScreenShortPoint(far, &dx, &dy));
    EXPECT_FALSE(cam.WorldToScreenShort(30000, 0, 99, &sx, &sy));
    EXPECT_EQ(sx, SHRT_MAX); // far right of the window: clamped, not wrapped
}

TEST(qzCameraMathTest, OrbitAndFieldOfViewAccessors)
{
    qzCamera cam;
    cam.m_distance = 555;
    cam.SetOrbit(30, 60, 0);
    double a, i, r;
    // GetOrbit returns the angles as set and leaves the distance alone.
    cam.GetOrbit(&a, &i, &r);
    EXPECT_EQ(a, 30);
    EXPECT_EQ(i, 60);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(cam.m_distance, 555);
    cam.SetOrbit(270, 10, 0);
    // 270 degrees is normalized to -90.
    cam.GetOrbitNormalized(&a, &i, &r);
    EXPECT_NEAR(a, -90, 1e-9);
    cam.SetFieldOfView(35, 1.33);
    // 2 * atan(tan(17.5 degrees) * 1.33) is about 45.5 degrees.
    EXPECT_NEAR(cam.m_hfov, 45.5, 0.1);
    // At 90 degrees a radius of 100 lands on +y; the fourth component takes the last argument.
    cam.SetLightPolar(100, 90, 0, 1);
    EXPECT_NEAR(cam.m_dLightPos0[0], 0, 1e-4);
    EXPECT_NEAR(cam.m_dLightPos0[1], 100, 1e-4);
    EXPECT_EQ(cam.m_dLightPos0[3], 1);
}

TEST(qzCameraMathTest, FrustumPlanesHoldTheViewInside)
{
    OrbitCamera cam;
    cam.SetOrbit(20, 50, 0);
    cam.m_distance = 500;
    cam.UpdateMatrices(1.0);
    // Planes for the screen rectangle x 50..150, y 60..140.
    double(*planes)[4] = cam.GetFrustumPlanes(50, 150, 60, 140);
    ASSERT_NE(planes, nullptr);
    double in[3], out[3];
    cam.SetPickPlane(0, 0, 1, 0);
    ASSERT_TRUE(cam.ScreenToPlane(100, 100, in));
    ASSERT_TRUE(cam.ScreenToPlane(10, 100, out)); // left of the rectangle
    for (int k = 0; k < 4; ++k)
        EXPECT_LT(planes[k][0] * in[0] + planes[k][1] * in[1] + planes[k][2] * in[2] + planes[k][3], 0) << k;
    // Plane 0 is the left side: the point left of the rectangle is on its positive side.
    EXPECT_GT(planes[0][0] * out[0] + planes[0][1] * out[1] + planes[0][2] * out[2] + planes[0][3], 0);
    cam.m_mode = 3;
    // Mode 3 gives no frustum planes.
    EXPECT_EQ(cam.GetFrustumPlanes(0, 1, 0, 1), nullptr);
}

TEST(qzCameraMathTest, PlaneFromThreePoints)
{
    const double a[3] = {0, 0, 5}, b[3] = {2, 0, 5}, c[3] = {0, 3, 5};
    double plane[4] = {9, 9, 9, 9};
    // The result is the length of (b - a) x (c - a) = (2, 0, 0) x (0, 3, 0) = (0, 0, 6), which is
    // 6. The unit normal (0, 0, 1) with d = -5 gives the plane z = 5.
    EXPECT_DOUBLE_EQ(PlaneFromThreePoints(a, b, c, plane), 6);
    EXPECT_DOUBLE_EQ(plane[2], 1);
    EXPECT_DOUBLE_EQ(plane[3], -5);
    double same[4] = {7, 7, 7, 7};
    // Repeated points give 0 and leave the output untouched.
    EXPECT_EQ(PlaneFromThreePoints(a, a, b, same), 0);
    EXPECT_EQ(same[0], 7);
}

} // namespace
