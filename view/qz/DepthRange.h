#pragma once
// Near and far clip distances of the "3DView" camera, following the scene so the depth
// buffer keeps its precision. The distances are measured from the eye to 72 points on the
// rims of a vertical cylinder that holds the workspace box and every group with cubes.
// Pure maths: the caller gathers the box (it owns the workspace size and the groups).

class qzCamera;

struct STDEPTHBOX {
    double xmin, xmax, ymin, ymax, zmin, zmax;
};

// 0.6 x the smallest sampled distance, at least kMinNearDistance (kInsideNearDistance
// while the eye is inside the box); 1.5 x the largest. World units.
extern double g_clipMinDist;
extern double g_clipMaxDist;

// A near plane at 0 destroys the depth buffer; inside the box the rims say nothing about
// the blocks next to the eye, so a small fixed near distance is used there.
constexpr double kMinNearDistance = 1.0;
constexpr double kInsideNearDistance = 2.0;

// The workspace box: x -halfX..halfX, y -halfY..halfY, z 0..height.
STDEPTHBOX WorkspaceDepthBox(double halfX, double halfY, double height);
// Widens the box to take in a group's bounds; callers skip groups without cubes.
void WidenDepthBox(STDEPTHBOX &box, int xmin, int xmax, int ymin, int ymax, int zmin, int zmax);
// Computes the near and far distances for an eye point; changes nothing else.
void ComputeDepthRange(const STDEPTHBOX &box, const double eye[3], double *nearDist, double *farDist);
// Sets g_clipMinDist and g_clipMaxDist from the box and the camera's eye as of its last
// application.
void UpdateDepthRange(const qzCamera &camera3D, const STDEPTHBOX &box);
