// The camera's CPU matrices against what GL computes from the same calls.
#include "view/qz/qzCanvas.h"

#include "support/GlTestWindow.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>

namespace {

// The viewport is set to 200x150 and the camera's width and height are set to match. When they
// differ, Apply leaves GL's matrices as they are (see the last-but-one test).
class CameraGlTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<GlTestWindow>(256, 256);
        ASSERT_TRUE(window->IsReady());
        glViewport(0, 0, 200, 150);
        cam.m_width = 200;
        cam.m_height = 150;
        cam.m_fov = 45;
        cam.m_near = 10;
        cam.m_far = 5000;
        cam.m_distance = 800;
        cam.SetOrbit(35, 60, 0);
        cam.SetTarget(40, -30, 10);
        cam.m_panX = 12;
        cam.m_panY = -7;
        cam.m_scale = 3;
    }
    // GL's window position of a world point with the matrices GL holds now.
    void GlProject(const double p[3], double *wx, double *wy)
    {
        double mv[16], proj[16], wz;
        GLint vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, vp);
        // gluProject returns window coordinates with y measured up from the viewport's bottom. A
        // failing ASSERT here returns only from this helper, not from the test.
        ASSERT_EQ(gluProject(p[0], p[1], p[2], mv, proj, vp, wx, wy, &wz), GL_TRUE);
    }

    std::unique_ptr<GlTestWindow> window;
    qzViewport cam;
    // The second point is the camera's target.
    const double points[4][3] = {{0, 0, 0}, {40, -30, 10}, {-300, 250, 120}, {500, 400, -60}};
};

TEST_F(CameraGlTest, OrbitMatricesAndProjectionMatchGl)
{
    // Both z scales are checked, so the CPU modelview has to follow what Apply gives GL for each.
    for (double zScale : {1.0, 1.2}) {
        cam.Apply(zScale);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        double mv[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        // GL keeps its matrices in floats.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(cam.m_view.Matrix()[i], mv[i], 1e-6 * (1 + std::fabs(mv[i]))) << i;
        for (const auto &p : points) {
            double gx, gy, sx, sy;
            GlProject(p, &gx, &gy);
            cam.WorldToScreenV(p, &sx, &sy);
            EXPECT_NEAR(sx, gx, 1e-3);
            EXPECT_NEAR(sy, gy, 1e-3);
            // And back: the picking ray through that pixel meets the point's level plane
            // close to the point (the pixel is rounded to an int).
            cam.SetPickPlane(0, 0, 1, -p[2]);
            double q[3];
            // The ray is cast through the rounded pixel, so projecting the hit point again must
            // land on that same integer pixel, not on the exact sx, sy.
            ASSERT_TRUE(cam.ScreenToPlane(int(std::lround(sx)), int(std::lround(sy)), q));
            double qx, qy;
            cam.WorldToScreenV(q, &qx, &qy);
            EXPECT_NEAR(qx, std::lround(sx), 1e-6);
            EXPECT_NEAR(qy, std::lround(sy), 1e-6);
        }
    }
}

TEST_F(CameraGlTest, OrthographicModesMatchGl)
{
    for (int mode : {2, 3}) {
        cam.m_mode = mode;
        cam.Apply(1.0);
        for (const auto &p : points) {
            double gx, gy, sx, sy;
            GlProject(p, &gx, &gy);
            cam.WorldToScreenV(p, &sx, &sy);
            EXPECT_NEAR(sx, gx, 1e-3) << mode;
            EXPECT_NEAR(sy, gy, 1e-3) << mode;
        }
    }
}

TEST_F(CameraGlTest, BothMirrorFlagsTurnThePictureHalfRound)
{
    // Without pan the half turn is about the viewport's centre.
    cam.m_panX = cam.m_panY = 0;
    // Setting both mirror flags reflects x about 200 and y about 150, the viewport's size, while
    // the CPU projection stays unmirrored.
    cam.m_mirrorX = cam.m_mirrorY = 1;
    cam.Apply(1.0);
    for (const auto &p : points) {
        double gx, gy, sx, sy;
        GlProject(p, &gx, &gy);
        cam.WorldToScreenV(p, &sx, &sy); // the CPU view knows no mirroring
        EXPECT_NEAR(gx, 200 - sx, 1e-3);
        EXPECT_NEAR(gy, 150 - sy, 1e-3);
    }
}

TEST_F(CameraGlTest, ViewportOfAnotherSizeLeavesGlAlone)
{
    // The 100x100 viewport differs from the camera's 200x150. The translation (1, 2, 3) is loaded
    // first so the checks on mv[12] and mv[14], GL's column-major translation slots, can show it
    // survived Apply.
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    cam.Apply(1.0);
    EXPECT_STREQ(cam.Message(), "qzCamera frame mismatch!\n");
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    EXPECT_EQ(mv[12], 1);
    EXPECT_EQ(mv[14], 3);
}

TEST_F(CameraGlTest, ViewportSetsItsGlRectangle)
{
    qzCanvas canvas;
    canvas.CreateViewports(256, 256, 5);
    // The numbers work as percentages of the 256x256 canvas: 75% gives x 192, 50% gives y 128, 25%
    // gives width 64 and 50% gives height 128, as checked below.
    canvas.AddViewport("MiniView", 75, 50, 25, 50);
    canvas.FindViewport("MiniView")->SetGLViewport();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 192);
    EXPECT_EQ(vp[1], 128);
    EXPECT_EQ(vp[2], 64);
    EXPECT_EQ(vp[3], 128);
}

} // namespace
