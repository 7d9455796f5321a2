#pragma once
// Small stateless functions on 2-D and 3-D points shared by the controller, the renderer and
// the model. Points are arrays of three doubles (x, y, z) unless the name ends in F (floats);
// a 2-D polygon is an array of (x, y) pairs.
//
// Degenerate inputs: the distances answer +infinity where they have no answer (a segment or
// line through two equal points), so that a caller's "closer than a radius" test fails;
// Normalize3D leaves a zero vector unchanged and answers 0.

// Takes a and b; writes a x b into out (out may be a or b). Answers nothing.
void CrossProduct3D(const double a[3], const double b[3], double out[3]);

// Takes v; divides it by its length in place and answers the former length.
double Normalize3D(double v[3]);

// Takes p and q; answers their Euclidean distance.
double PointDistance3D(const double p[3], const double q[3]);
float PointDistance3F(const float p[3], const float q[3]);

// Takes segment ends A and B (only x and y are read) and a point (px, py); answers its
// distance to the segment's line when the foot of the perpendicular lies on the segment
// (ends included), else -1.
double PointSegmentDistance2D(const double A[3], const double B[3], double px, double py);

// Takes P and two points A, B of a line; answers the distance from P to the line.
double PointLineDistance3D(const double P[3], const double A[3], const double B[3]);

// Takes (px, py), a convex polygon of count corners and a winding flag (0: corners run
// counter-clockwise with y up, 1: clockwise); answers true when the point lies inside or on
// an edge.
bool PointInConvexPolygon2D(double px, double py, const double *polygon, int count, int winding);

// Takes the three vertices P, Q, R of a facet; answers |a - b| of the first of the pairs
// (P.x, Q.x), (P.x, R.x), (P.y, R.y), (P.z, R.z) whose values differ, 0 when all are equal.
float TriangleFirstEdgeExtent(const float triangle[3][3]);
