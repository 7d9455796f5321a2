/*
 * Turns a scene box and an eye point into near and far clip distances. WorkspaceDepthBox starts
 * the box and WidenDepthBox grows it per group. ComputeDepthRange samples the cylinder around the
 * box, and UpdateDepthRange writes the result into the two shared globals, using the eye that
 * qzCamera::UpdateMatrices last stored.
 */
#include "view/qz/DepthRange.h"

#include "view/qz/qzCamera.h"

#include <algorithm>
#include <cmath>

// These values hold until the first UpdateDepthRange call.
double g_clipMinDist = 1.0;
double g_clipMaxDist = 10000.0;

STDEPTHBOX WorkspaceDepthBox(double halfX, double halfY, double height)
{
    return STDEPTHBOX{-halfX, halfX, -halfY, halfY, 0.0, height};
}

void WidenDepthBox(STDEPTHBOX &box, int xmin, int xmax, int ymin, int ymax, int zmin, int zmax)
{
    box.xmin = std::min(box.xmin, double(xmin));
    box.xmax = std::max(box.xmax, double(xmax));
    box.ymin = std::min(box.ymin, double(ymin));
    box.ymax = std::max(box.ymax, double(ymax));
    box.zmin = std::min(box.zmin, double(zmin));
    box.zmax = std::max(box.zmax, double(zmax));
}

void ComputeDepthRange(const STDEPTHBOX &box, const double eye[3], double *nearDist, double *farDist)
{
    // A circle centred on the xy midpoint, with half the footprint diagonal as radius, passes
    // through all four corners. For x -30..30 and y -40..40, r is 50.
    const double cx = (box.xmin + box.xmax) / 2.0, cy = (box.ymin + box.ymax) / 2.0;
    const double dx = box.xmax - box.xmin, dy = box.ymax - box.ymin;
    const double r = 0.5 * std::sqrt(dx * dx + dy * dy);
    double smallest = HUGE_VAL, largest = 0.0;
    for (int j = 0; j < 36; ++j) {
        // Ten-degree steps, converted to radians, give 36 angles; with both rims that makes 72
        // samples.
        const double a = j * 10.0 * 0.017453292519943295;
        const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        for (const double pz : {box.zmin, box.zmax}) {
            const double ex = px - eye[0], ey = py - eye[1], ez = pz - eye[2];
            const double d = std::sqrt(ex * ex + ey * ey + ez * ez);
            smallest = std::min(smallest, d);
            largest = std::max(largest, d);
        }
    }
    const bool inside = eye[0] >= box.xmin && eye[0] <= box.xmax && eye[1] >= box.ymin &&
                        eye[1] <= box.ymax && eye[2] >= box.zmin && eye[2] <= box.zmax;
    *nearDist = inside ? kInsideNearDistance : std::max(kMinNearDistance, 0.6 * smallest);
    *farDist = std::max(1.5 * largest, *nearDist + 1.0);
}

void UpdateDepthRange(const qzCamera &camera3D, const STDEPTHBOX &box)
{
    ComputeDepthRange(box, camera3D.m_eyePoint, &g_clipMinDist, &g_clipMaxDist);
}
