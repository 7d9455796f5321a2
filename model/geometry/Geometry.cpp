/*
 * Stateless vector helpers: a cross product, normalisation, point-to-point, point-to-segment and
 * point-to-line distances, a convex-polygon test and a facet extent. PointLineDistance3D is built
 * on PointDistance3D and CrossProduct3D.
 */
#include "model/geometry/Geometry.h"

#include <cmath>
#include <limits>

void CrossProduct3D(const double a[3], const double b[3], double out[3])
{
    // The components go to locals first, so writing out stays correct even when out is the same
    // array as a or b.
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

double Normalize3D(double v[3])
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
    return length;
}

double PointDistance3D(const double p[3], const double q[3])
{
    const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float PointDistance3F(const float p[3], const float q[3])
{
    const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double PointSegmentDistance2D(const double A[3], const double B[3], double px, double py)
{
    const double dx = B[0] - A[0], dy = B[1] - A[1];
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0)
        return std::numeric_limits<double>::infinity();
    // A negative dot product of A→P with A→B means the foot of the perpendicular falls before A.
    if ((px - A[0]) * dx + (py - A[1]) * dy < 0.0)
        return -1.0;
    // Likewise, a negative dot product of B→A with B→P means the foot falls past B.
    if ((A[0] - B[0]) * (px - B[0]) + (A[1] - B[1]) * (py - B[1]) < 0.0)
        return -1.0;
    // The cross product's size divided by the segment length is the perpendicular distance; for
    // example, A=(0,0), B=(2,0) and P=(1,3) pass both tests and give |3·2 − (−1)·0| / 2 = 3.
    return std::fabs((py - B[1]) * dx - (px - B[0]) * dy) / length;
}

double PointLineDistance3D(const double P[3], const double A[3], const double B[3])
{
    const double length = PointDistance3D(A, B);
    if (length == 0.0)
        return std::numeric_limits<double>::infinity();
    const double bp[3] = {B[0] - P[0], B[1] - P[1], B[2] - P[2]};
    const double ap[3] = {A[0] - P[0], A[1] - P[1], A[2] - P[2]};
    double cross[3];
    // |(B−P) × (A−P)| is twice the triangle's area, so dividing by the base AB gives its height:
    // the distance to the line.
    CrossProduct3D(bp, ap, cross);
    return std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) / length;
}

bool PointInConvexPolygon2D(double px, double py, const double *polygon, int count, int winding)
{
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        // c is the z of the cross product of the corner vectors; its sign gives the point's side
        // of edge i→j, and zero (on the edge) never rejects.
        const double c = (polygon[2 * i] - px) * (polygon[2 * j + 1] - py) -
                         (polygon[2 * i + 1] - py) * (polygon[2 * j] - px);
        if (winding == 0 ? c < 0.0 : c > 0.0)
            return false;
    }
    return true;
}

float TriangleFirstEdgeExtent(const float triangle[3][3])
{
    const float *P = triangle[0], *Q = triangle[1], *R = triangle[2];
    const float pairs[4][2] = {{P[0], Q[0]}, {P[0], R[0]}, {P[1], R[1]}, {P[2], R[2]}};
    for (const auto &pair : pairs) {
        if (pair[0] != pair[1])
            return std::fabs(pair[0] - pair[1]);
    }
    return 0.0f;
}
