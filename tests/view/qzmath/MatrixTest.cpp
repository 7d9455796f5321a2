// The CPU matrix stack composes like the GL calls it mirrors.
#include "view/qz/qzGL.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares all 16 entries within 1e-12, because rotations through sines and cosines are not exact.
void ExpectMatrixNear(const qzGL &a, const qzGL &b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.Matrix()[i], b.Matrix()[i], 1e-12) << "entry " << i;
}

TEST(qzGLTest, FreshMatrixIsIdentity)
{
    qzGL m;
    double p[3];
    m.TransformPoint(1, 2, 3, p);
    EXPECT_DOUBLE_EQ(p[0], 1);
    EXPECT_DOUBLE_EQ(p[1], 2);
    EXPECT_DOUBLE_EQ(p[2], 3);
    EXPECT_EQ(m.StackDepth(), 0);
}

TEST(qzGLTest, RotationAppliesToThePointBeforeTheTranslation)
{
    qzGL m;
    // Each call multiplies on the right, as glTranslate and glRotate do. The point (1, 0, 0) is
    // first turned to (0, 1, 0), then moved by (1, 2, 3) to (1, 3, 3).
    m.Translate(1, 2, 3);
    EXPECT_EQ(m.Rotate(90, 'z'), 1);
    double p[3];
    m.TransformPoint(1, 0, 0, p);
    EXPECT_NEAR(p[0], 1, 1e-12);
    EXPECT_NEAR(p[1], 3, 1e-12);
    EXPECT_NEAR(p[2], 3, 1e-12);
}

TEST(qzGLTest, UnknownAxisIsRefusedWithMessage)
{
    qzGL m;
    m.Translate(4, 5, 6);
    qzGL before = m;
    // Axis names are lower-case only. 'Z' returns 0, leaves the matrix as it was and sets the
    // message.
    EXPECT_EQ(m.Rotate(30, 'Z'), 0);
    ExpectMatrixNear(m, before);
    EXPECT_STREQ(m.Message(), "ZGL Error : unknown axis name 'Z'.\n");
}

TEST(qzGLTest, RotateAboutAxisMatchesPlainTurns)
{
    struct Case {
        double ax, ay, az;
        double angle;
        char axis;
    } cases[] = {
        {0, 0, 1, 90, 'z'},   {-1, 0, 0, -90, 'x'}, {0, 0, 0, 90, 'x'},
        {0, -1, 0, -90, 'y'}, {0, 0, -1, -90, 'z'},
    };
    for (const Case &c : cases) {
        qzGL a, b;
        a.Translate(3, -2, 7);
        b.Translate(3, -2, 7);
        a.RotateAboutAxis(90, c.ax, c.ay, c.az);
        b.Rotate(c.angle, c.axis);
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << "," << c.az);
        ExpectMatrixNear(a, b);
    }
}

TEST(qzGLTest, RotateAboutSlantedAxisKeepsTheAxisAndTurnsByTheAngle)
{
    qzGL m;
    // A 120-degree turn about (1, 1, 1) maps x to y, y to z and z to x. Points on the axis, such
    // as (2, 2, 2), stay where they are.
    m.RotateAboutAxis(120, 1, 1, 1);
    double p[3];
    m.TransformPoint(2, 2, 2, p); // the axis stays put
    EXPECT_NEAR(p[0], 2, 1e-12);
    EXPECT_NEAR(p[1], 2, 1e-12);
    EXPECT_NEAR(p[2], 2, 1e-12);
    m.TransformPoint(1, 0, 0, p); // 120 degrees about (1,1,1) cycles the axes
    EXPECT_NEAR(p[0], 0, 1e-12);
    EXPECT_NEAR(p[1], 1, 1e-12);
    EXPECT_NEAR(p[2], 0, 1e-12);
}

TEST(qzGLTest, ScaleThenTranslateIsAffine)
{
    qzGL m;
    // The translation is applied first and then scaled: (1, 2, 3) + (1, 1, 1) = (2, 3, 4), times
    // (2, 3, 4) gives (4, 9, 16). The last entry stays 1, so the matrix is still affine.
    m.Scale(2, 3, 4);
    m.Translate(1, 1, 1);
    double p[3];
    m.TransformPoint(1, 2, 3, p);
    EXPECT_DOUBLE_EQ(p[0], 4);
    EXPECT_DOUBLE_EQ(p[1], 9);
    EXPECT_DOUBLE_EQ(p[2], 16);
    EXPECT_DOUBLE_EQ(m.Matrix()[15], 1.0);
    m.LoadIdentity();
    EXPECT_DOUBLE_EQ(m.Matrix()[0], 1.0);
    EXPECT_DOUBLE_EQ(m.Matrix()[12], 0.0);
}

} // namespace
