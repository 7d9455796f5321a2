// Near and far clip distances of the 3-D view.
#include "view/qz/DepthRange.h"

#include "view/qz/qzCamera.h"

#include <gtest/gtest.h>

namespace {

TEST(DepthRangeTest, EmptyWorkspaceSeenFromAbove)
{
    // A workspace of 2000 on each axis, seen from 6000 straight above.
    const STDEPTHBOX box = WorkspaceDepthBox(2000, 2000, 2000);
    const double eye[3] = {0, 0, 6000};
    double nearDist, farDist;
    ComputeDepthRange(box, eye, &nearDist, &farDist);
    EXPECT_NEAR(nearDist, 2939.39, 0.01);
    EXPECT_NEAR(farDist, 9949.87, 0.01);
}

TEST(DepthRangeTest, GroupsWidenTheBox)
{
    STDEPTHBOX box = WorkspaceDepthBox(2000, 2000, 2000);
    // Widening only grows the box: zmin drops to -400 while xmax stays 2000.
    WidenDepthBox(box, -100, 100, -100, 100, -400, 50);
    EXPECT_EQ(box.zmin, -400);
    EXPECT_EQ(box.xmax, 2000);
    WidenDepthBox(box, 0, 5000, 0, 10, 0, 10);
    EXPECT_EQ(box.xmax, 5000);
    const double eye[3] = {0, 0, 6000};
    double nearDist, farDist;
    ComputeDepthRange(box, eye, &nearDist, &farDist);
    // A wider box pushes the far distance past its value for the plain workspace.
    EXPECT_GT(farDist, 9949.87);
}

TEST(DepthRangeTest, NearPlaneNeverCollapses)
{
    const STDEPTHBOX box = WorkspaceDepthBox(2000, 2000, 2000);
    struct Case {
        double eye[3];
        double nearDist;
    } cases[] = {
        {{2000, 0, 0}, kInsideNearDistance},    // on a rim point of the box
        {{2828.43, 0, -0.5}, kMinNearDistance}, // just below a rim sample, outside the box
        {{0, 0, 1000}, kInsideNearDistance},    // inside the workspace
    };
    for (const Case &c : cases) {
        double nearDist, farDist;
        ComputeDepthRange(box, c.eye, &nearDist, &farDist);
        EXPECT_DOUBLE_EQ(nearDist, c.nearDist) << c.eye[0] << "," << c.eye[2];
        // The far distance stays beyond the near one even when the near distance is at a floor.
        EXPECT_GT(farDist, nearDist);
    }
}

TEST(DepthRangeTest, UpdateUsesTheCameraEye)
{
    qzCamera cam;
    cam.m_mode = 0;
    cam.m_width = cam.m_height = 100;
    cam.m_distance = 6000;
    cam.UpdateMatrices(1.0); // looking down from (0, 0, 6000)
    // UpdateDepthRange takes the eye from the camera and writes its results to g_clipMinDist and
    // g_clipMaxDist, matching the first test.
    UpdateDepthRange(cam, WorkspaceDepthBox(2000, 2000, 2000));
    EXPECT_NEAR(g_clipMinDist, 2939.39, 0.01);
    EXPECT_NEAR(g_clipMaxDist, 9949.87, 0.01);
}

} // namespace
