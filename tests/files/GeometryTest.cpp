/*
 * Checks the vector helpers, a point-in-convex-polygon test and a triangle edge extent against
 * values worked out by hand. Each test feeds fixed arrays, or a table of cases, and compares the
 * results exactly or within a tolerance. Edge points, degenerate shapes and in-place output are
 * part of the tables.
 */
#include "model/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Geometry, CrossProductAndNormalize)
{
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    double out[3];
    CrossProduct3D(x, y, out);
    EXPECT_DOUBLE_EQ(out[0], 0);
    EXPECT_DOUBLE_EQ(out[1], 0);
    EXPECT_DOUBLE_EQ(out[2], 1);
    double a[3] = {2, 3, 4};
    const double b[3] = {5, 6, 7};
    // Passing a as both input and output requires the helper to read every input before it writes.
    // (2,3,4) x (5,6,7) = (3*7-4*6, 4*5-2*7, 2*6-3*5) = (-3, 6, -3).
    CrossProduct3D(a, b, a); // in place
    EXPECT_DOUBLE_EQ(a[0], -3);
    EXPECT_DOUBLE_EQ(a[1], 6);
    EXPECT_DOUBLE_EQ(a[2], -3);

    double v[3] = {3, 4, 0};
    // The length of (3,4,0) is 5, and it is returned as well as divided out, giving 0.6, 0.8 and
    // 0.
    EXPECT_DOUBLE_EQ(Normalize3D(v), 5);
    EXPECT_DOUBLE_EQ(v[0], 0.6);
    EXPECT_DOUBLE_EQ(v[1], 0.8);
    EXPECT_DOUBLE_EQ(v[2], 0);
    double zero[3] = {0, 0, 0};
    // A zero vector must return length 0 and keep finite components instead of the NaN that 0/0
    // would give.
    EXPECT_EQ(Normalize3D(zero), 0);
    EXPECT_EQ(zero[0], 0);
    EXPECT_FALSE(std::isnan(zero[1]));
}

TEST(Geometry, Distances)
{
    const double p[3] = {1, 2, 3}, q[3] = {4, 6, 3};
    EXPECT_DOUBLE_EQ(PointDistance3D(p, q), 5);
    const float pf[3] = {1, 2, 3}, qf[3] = {4, 6, 3};
    EXPECT_FLOAT_EQ(PointDistance3F(pf, qf), 5.0f);

    // The z values differ but the segment lies on the x axis from 0 to 10, and every expected
    // value is the plain x/y distance. So only x and y count, and -1 marks a foot outside the
    // segment.
    const double A[3] = {0, 0, 99}, B[3] = {10, 0, -5};
    const struct {
        double px, py, expected;
    } seg[] = {
        {0, 3, 3},       // foot exactly at A: the line distance, not -1
        {-1e-9, 3, -1},  // just before A
        {10, -4, 4},     // foot exactly at B
        {10.001, 4, -1}, // beyond B
        {5, 2, 2},
    };
    for (const auto &c : seg)
        EXPECT_NEAR(PointSegmentDistance2D(A, B, c.px, c.py), c.expected, 1e-12) << c.px << "," << c.py;

    const double P[3] = {0, 3, 4}, L0[3] = {-5, 0, 0}, L1[3] = {7, 0, 0};
    // P is 3 and 4 away from the x axis in y and z, so its distance from the line is sqrt(9+16) =
    // 5.
    EXPECT_DOUBLE_EQ(PointLineDistance3D(P, L0, L1), 5);

    // Degenerate segments and lines fail any "closer than r" test.
    EXPECT_FALSE(PointSegmentDistance2D(A, A, 0, 0) < 1e9);
    EXPECT_FALSE(PointLineDistance3D(P, L0, L0) < 1e9);
}

// The last argument names the winding the vertex list is taken to have. The counter-clockwise
// square with 0 and the clockwise square with 1 give the same answers, with edges and corners
// inside. The counter-clockwise square with 1 contains no point.
TEST(Geometry, PointInConvexPolygon)
{
    const double ccw[] = {0, 0, 10, 0, 10, 10, 0, 10}; // counter-clockwise, y up
    const double cw[] = {0, 0, 0, 10, 10, 10, 10, 0};
    const struct {
        double x, y;
        bool inCcw0, inCcw1;
    } cases[] = {
        {5, 5, true, false},   {10, 5, true, false}, // on an edge
        {10, 10, true, false},                       // on a corner
        {11, 5, false, false}, {-0.1, 5, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PointInConvexPolygon2D(c.x, c.y, ccw, 4, 0), c.inCcw0) << c.x << "," << c.y;
        EXPECT_EQ(PointInConvexPolygon2D(c.x, c.y, ccw, 4, 1), c.inCcw1) << c.x << "," << c.y;
        EXPECT_EQ(PointInConvexPolygon2D(c.x, c.y, cw, 4, 1), c.inCcw0) << c.x << "," << c.y;
    }
}

// The table expects the size of the first unequal pair among P.x/Q.x, P.x/R.x, P.y/R.y and
// P.z/R.z, and 0 when all four match. In the fourth triangle only the z pair differs, so the
// extent is 9 - 4 = 5.
TEST(Geometry, TriangleFirstEdgeExtent)
{
    const struct {
        float t[3][3];
        float expected;
    } cases[] = {
        {{{0, 0, 0}, {20, 0, 0}, {20, 20, 0}}, 20}, {{{5, 0, 0}, {5, 0, 0}, {5, 7, 0}}, 7},
        {{{5, 0, 0}, {5, 0, 0}, {8, 7, 0}}, 3}, // second pair (P.x, R.x)
        {{{5, 1, 9}, {5, 0, 0}, {5, 1, 4}}, 5}, // last pair (P.z, R.z)
        {{{1, 1, 1}, {1, 5, 5}, {1, 1, 1}}, 0}, // all four pairs equal
    };
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(TriangleFirstEdgeExtent(c.t), c.expected);
}
