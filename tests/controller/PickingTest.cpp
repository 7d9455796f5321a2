// Ray picking on the CPU: which block face lies under the pointer, the order that breaks ties,
// what is never picked, faces at or behind the eye, and the pointer's point on a plane. Every
// pick here is also checked against the plain scan (PickAudit.cpp), whose candidate lists the
// tests of candidates read.

#include "controller/Picking.h"
#include "controller/C_CTRL.h"
#include "controller/PickAudit.h"
#include "controller/PickScan.h"
#include "controller/PickWorld.h"

#include "app/AppGlobals.h"
#include "model/geometry/Geometry.h"
#include "view/scene/SceneGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class PickingTest : public ::testing::Test {
protected:
    PickWorld world;
    C_CTRL ctrl;
    void SetUp() override
    {
        g_legoSliceMode = 0;
        g_legoLevel = 1;
        g_workspaceHalfX = g_workspaceHalfY = 1000;
    }
    void TearDown() override { g_legoSliceMode = 0; }

    // Picks at the pixel that shows the world point.
    bool PickAt(OrbitCamera &cam, double x, double y, double z, STPICK *pick)
    {
        double px, py;
        cam.Pointer(x, y, z, &px, &py);
        return ctrl.PickBlock(&cam, px, py, pick);
    }
    // Every candidate of the scan at that pointer (the program's pick lists those it visited).
    std::vector<STPICK> ScanCandidates(qzCamera &cam, double px, double py)
    {
        std::vector<STPICK> all;
        STPICK unused;
        ScanPickBlock(&cam, px, py, gc_groupList, STPICKSCOPE(), &all, &unused);
        return all;
    }
};

// Looking down at the origin from the south-east, above the floor.
OrbitCamera Overview()
{
    return OrbitCamera(30, 55, 600, {0, 0, 0});
}

TEST_F(PickingTest, PointerOnATopFacePicksThatFaceAndReportsWhereTheRayMeetsIt)
{
    world.AddGroup(-1, {PickWorld::Block(0, 0, 0)});
    C_GROUP *g = world.AddGroup(4, {PickWorld::Block(3, 0, 0), PickWorld::Block(-3, 2, 0)});
    OrbitCamera cam = Overview();
    STPICK pick;
    pick.wantGridPos = 7;
    pick.plane[3] = -5;
    ASSERT_TRUE(PickAt(cam, 3 * 20 + 2, 3, 20, &pick));
    EXPECT_EQ(pick.picked, 1);
    EXPECT_EQ(pick.hitKind, 1);
    EXPECT_EQ(pick.faceID, 5);
    EXPECT_EQ(pick.groupIdx, 4);
    EXPECT_EQ(pick.pGroup, g);
    EXPECT_EQ(pick.cubeIdx, 0);
    EXPECT_EQ(pick.pCube, g->Cubes());
    EXPECT_EQ(pick.wantGridPos, 1) << "kept, as 0 or 1";
    EXPECT_EQ(pick.plane[3], -5) << "the caller's plane survives";
    EXPECT_NEAR(pick.crossPosD[2], 20, 1e-6);
    EXPECT_NEAR(pick.crossPosD[0], 62, 3);
    EXPECT_NEAR(pick.crossPosD[1], 3, 3);
    EXPECT_DOUBLE_EQ(pick.eyeDist, std::sqrt(std::pow(pick.crossPosD[0] - cam.m_eyePoint[0], 2) +
                                             std::pow(pick.crossPosD[1] - cam.m_eyePoint[1], 2) +
                                             std::pow(pick.crossPosD[2] - cam.m_eyePoint[2], 2)));
    ASSERT_EQ(ctrl.m_pickCandidates.size(), 1u);
    EXPECT_EQ(ctrl.m_pickCandidates[0].faceID, 5);
    EXPECT_EQ(ctrl.m_pickCandidates[0].hitKind, 0);
    // The side (+y or -y) facing the camera, seen at its middle.
    const bool north = cam.m_eyePoint[1] > 0;
    ASSERT_TRUE(PickAt(cam, 0, north ? 10 : -10, 10, &pick));
    EXPECT_EQ(pick.groupIdx, -1);
    EXPECT_EQ(pick.faceID, north ? 3 : 4);
}

TEST_F(PickingTest, AMissClearsOnlyThePickedByte)
{
    world.AddGroup(-1, {PickWorld::Block(0, 0, 0)});
    OrbitCamera cam = Overview();
    STPICK pick;
    pick.picked = 1;
    pick.cubeIdx = 77;
    pick.crossPosD[0] = 5;
    EXPECT_FALSE(PickAt(cam, 400, 400, 0, &pick)); // empty floor: no candidate
    EXPECT_EQ(pick.picked, 0);
    EXPECT_EQ(pick.cubeIdx, 77);
    EXPECT_EQ(pick.crossPosD[0], 5);
    EXPECT_TRUE(ctrl.m_pickCandidates.empty());
}

TEST_F(PickingTest, TheNearestFaceWinsAndCoveredBlocksAreNoCandidates)
{
    // A 3 x 3 x 3 block of cubes: the middle one has no visible face.
    std::vector<STCUBE> cubes;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = 0; k < 3; ++k)
                cubes.push_back(PickWorld::Block(i, j, k));
    PickWorld::CoverTouchingFaces(cubes);
    C_GROUP *g = world.AddGroup(2, cubes);
    int middle = -1;
    for (int i = 0; i < int(cubes.size()); ++i) {
        if (cubes[i].m_xlatX32 == 0 && cubes[i].m_xlatY32 == 0 && cubes[i].m_xlatZ32 == 30) {
            middle = i;
        }
    }
    ASSERT_GE(middle, 0);
    ASSERT_EQ(cubes[middle].m_flag & CUBE_FACE_BITS, 0);
    OrbitCamera cam = Overview();
    STPICK pick;
    // The pointer over the top of the whole block, straight above the middle cube.
    ASSERT_TRUE(PickAt(cam, 0, 0, 60, &pick));
    EXPECT_EQ(pick.faceID, 5);
    EXPECT_EQ(g->Cubes()[pick.cubeIdx].m_xlatZ32, 50);
    EXPECT_EQ(g->Cubes()[pick.cubeIdx].m_xlatX32, 0);
    double px, py;
    cam.Pointer(0, 0, 60, &px, &py);
    const std::vector<STPICK> all = ScanCandidates(cam, px, py);
    for (const STPICK &c : all) {
        EXPECT_NE(c.cubeIdx, middle);
    }
    EXPECT_GE(all.size(), 2u) << "blocks behind the top one are candidates too";
}

TEST_F(PickingTest, EqualDistancesGoToTheEarlierGroupThenTheEarlierBlock)
{
    // Two groups with a block on the same cell: the one first in the list is picked.
    C_GROUP *a = world.AddGroup(1, {PickWorld::Block(0, 0, 0, CUBE_FACE_BITS, 10)});
    C_GROUP *b = world.AddGroup(2, {PickWorld::Block(0, 0, 0, CUBE_FACE_BITS, 20)});
    OrbitCamera cam = Overview();
    STPICK pick;
    ASSERT_TRUE(PickAt(cam, 0, 0, 20, &pick));
    EXPECT_EQ(pick.pGroup, a);
    gc_groupList.swapItemsAt(0, 1);
    ASSERT_TRUE(PickAt(cam, 0, 0, 20, &pick));
    EXPECT_EQ(pick.pGroup, b);
    EXPECT_EQ(pick.faceID, 5);

    // Two blocks of one group on the same cell: the earlier record is picked.
    gc_groupList.clear();
    C_GROUP *c = world.AddGroup(
        3, {PickWorld::Block(0, 0, 0, CUBE_FACE_BITS, 30), PickWorld::Block(0, 0, 0, CUBE_FACE_BITS, 40)});
    ASSERT_TRUE(PickAt(cam, 0, 0, 20, &pick));
    EXPECT_EQ(pick.cubeIdx, 0);
    EXPECT_EQ(pick.pCube->m_r, 30);
    std::swap(c->Cubes()[0], c->Cubes()[1]);
    PickWorld::Refresh(c);
    ASSERT_TRUE(PickAt(cam, 0, 0, 20, &pick));
    EXPECT_EQ(pick.cubeIdx, 0);
    EXPECT_EQ(pick.pCube->m_r, 40);
}

TEST_F(PickingTest, EqualDistancesOnOneBlockGoToTheLowerFaceId)
{
    // Straight down on a square window the matrices are exact and x and y play the same
    // part: a pointer on the diagonal meets the +x and +y faces of a block at their common
    // edge in one and the same point, so both hits lie equally far from the eye.
    OrbitCamera cam(0, 0, 1000, {0, 0, 0}, 300, 300);
    C_GROUP *g = world.AddGroup(8, {PickWorld::Block(-2, -2, 2, CUBE_FACE_BITS)}); // (-40 .. -60)^2
    ASSERT_EQ(g->Cubes()[0].m_xlatX32, -40);
    g->Cubes()[0].m_xlatX32 = g->Cubes()[0].m_xlatY32 = -50;
    PickWorld::Refresh(g);
    const double x = 130, y = 170; // window (130, 130): 20 pixels down the diagonal
    EXPECT_TRUE(ctrl.HitCubeFace(&cam, x, y, g->Cubes()[0], 2));
    EXPECT_TRUE(ctrl.HitCubeFace(&cam, x, y, g->Cubes()[0], 3));
    EXPECT_FALSE(ctrl.HitCubeFace(&cam, x, y, g->Cubes()[0], 5));
    STPICK pick;
    ASSERT_TRUE(ctrl.PickBlock(&cam, x, y, &pick));
    EXPECT_EQ(pick.faceID, 2);
    EXPECT_EQ(pick.crossPosD[0], pick.crossPosD[1]);
    EXPECT_NEAR(pick.crossPosD[0], -40, 1e-9);
}

TEST_F(PickingTest, HiddenGroupsOnlyForTheEyedropperAndCursorGroupsNever)
{
    std::vector<STCUBE> floor;
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            floor.push_back(PickWorld::Block(i, j, 0));
    world.AddGroup(-1, floor);
    C_GROUP *top = world.AddGroup(5, {PickWorld::Block(0, 0, 1)});
    OrbitCamera cam = Overview();
    STPICK pick;
    ASSERT_TRUE(PickAt(cam, 0, 0, 40, &pick));
    EXPECT_EQ(pick.pGroup, top);
    top->m_hidden = 1;
    ASSERT_TRUE(PickAt(cam, 0, 0, 40, &pick));
    EXPECT_EQ(pick.groupIdx, -1) << "the block under the hidden one";
    ctrl.m_currentJob = 25;
    ASSERT_TRUE(PickAt(cam, 0, 0, 40, &pick));
    EXPECT_EQ(pick.pGroup, top);

    // A group that follows the pointer is skipped even when shown.
    top->m_hidden = 0;
    const QList<C_GROUP *> cursor{top};
    STPICKSCOPE scope;
    scope.skipGroups = &cursor;
    double px, py;
    cam.Pointer(0, 0, 40, &px, &py);
    std::vector<STPICK> candidates;
    ASSERT_TRUE(PickBlockInGroups(&cam, px, py, gc_groupList, scope, &candidates, &pick));
    EXPECT_EQ(pick.groupIdx, -1);
}

TEST_F(PickingTest, TheLegoLayerTakesOnlyItsOwnBlocksCoveredOrNot)
{
    // Layer 2 holds a block with no visible face; layer 1 a visible one beside it.
    C_GROUP *g = world.AddGroup(-1, {PickWorld::Block(-5, -5, 0), PickWorld::Block(0, 0, 1, 0)});
    OrbitCamera cam = Overview();
    STPICK pick;
    EXPECT_FALSE(PickAt(cam, 0, 0, 40, &pick)) << "a covered block is never picked outside the layer mode";
    g_legoSliceMode = 1;
    g_legoLevel = 2;
    ASSERT_TRUE(PickAt(cam, 0, 0, 40, &pick));
    EXPECT_EQ(pick.cubeIdx, 1);
    EXPECT_EQ(pick.faceID, 5);
    EXPECT_FALSE(PickAt(cam, -100, -100, 20, &pick)) << "a block of another layer is no candidate";
    for (const STPICK &c : ctrl.m_pickCandidates) {
        EXPECT_EQ(g->Cubes()[c.cubeIdx].m_xlatZ32, 30);
    }
}

TEST_F(PickingTest, CandidatesLieStrictlyWithinTheThresholdOfTheRay)
{
    // Straight down at the pointer's floor point: a block's distance from the ray is its
    // horizontal distance. The threshold is 20 x 1.7321 / 1.99 = 17.408...
    OrbitCamera cam(0, 0, 500, {0, 0, 0});
    STCUBE near17 = PickWorld::Block(0, 0, 0), far18 = PickWorld::Block(0, 0, 0);
    near17.m_xlatX32 = 17;
    far18.m_xlatY32 = -18;
    world.AddGroup(-1, {near17, far18});
    const std::vector<STPICK> all = ScanCandidates(cam, 200, 150);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].cubeIdx, 0);
    EXPECT_NEAR(all[0].rayDist, 17, 1e-9);
    EXPECT_LT(all[0].rayDist, 20 * 1.7321 / 1.99);
    EXPECT_TRUE(PickMatchesScan(&cam, 200, 150, STPICKSCOPE()));
}

TEST_F(PickingTest, CandidatesAreExactlyTheBlocksNearTheRayFromAnyView)
{
    // Every block that the exact distance |D x (C - E)| / L puts within the threshold is a
    // candidate of the scan, from every side; the program's pick, which visits only those
    // that may hold the winner, answers as the scan does (checked on each pick).
    std::vector<STCUBE> cloud;
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(range)) - range / 2;
    };
    for (int n = 0; n < 4000; ++n) {
        cloud.push_back(PickWorld::Block(next(40), next(40), next(20) + 10));
    }
    world.AddGroup(-1, cloud);
    const double threshold = 20 * 1.7321 / 1.99;
    size_t near = 0;
    for (int view = 0; view < 24; ++view) {
        OrbitCamera cam(view * 47.0, 5 + view * 7.3, 300 + view * 40,
                        {double(next(200)), double(next(200)), 0});
        for (int p = 0; p < 8; ++p) {
            const double px = 200 + next(380), py = 150 + next(280);
            STPICK pick;
            ctrl.PickBlock(&cam, px, py, &pick);
            const std::vector<STPICK> all = ScanCandidates(cam, px, py);
            double E[3], D[3];
            ASSERT_TRUE(PointerRay(&cam, px, py, E, D));
            std::vector<int> expected;
            for (int b = 0; b < int(cloud.size()); ++b) {
                const double v[3] = {cloud[b].m_xlatX32 - E[0], cloud[b].m_xlatY32 - E[1],
                                     cloud[b].m_xlatZ32 - E[2]};
                double c[3];
                CrossProduct3D(D, v, c);
                const double L = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
                if (threshold > std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / L) {
                    expected.push_back(b);
                }
            }
            std::vector<int> got;
            for (const STPICK &c : all) {
                got.push_back(c.cubeIdx);
            }
            EXPECT_EQ(got, expected) << "view " << view << " pointer " << px << "," << py;
            near += expected.size();
        }
    }
    EXPECT_GT(near, 100u) << "the rays should pass through the cloud";
}

TEST_F(PickingTest, APointerOnAnEdgeCountsAsInside)
{
    // An orthographic view maps world x, y to pixels exactly: x + 100, y + 100 (y upward).
    qzCamera cam;
    cam.m_mode = 3;
    cam.m_width = cam.m_height = 200;
    cam.UpdateMatrices(1.0);
    C_GROUP *g = world.AddGroup(7, {PickWorld::Block(0, 0, 0), PickWorld::Block(1, 0, 0)});
    std::vector<STCUBE> pair(g->Cubes(), g->Cubes() + 2);
    PickWorld::CoverTouchingFaces(pair);
    std::copy(pair.begin(), pair.end(), g->Cubes());
    PickWorld::Refresh(g);
    STPICK pick;
    // The shared edge x = 10: both tops hold it at the same height, the first block wins.
    ASSERT_TRUE(ctrl.PickBlock(&cam, 110, 100, &pick));
    EXPECT_EQ(pick.cubeIdx, 0);
    EXPECT_EQ(pick.faceID, 5);
    EXPECT_NEAR(pick.crossPosD[2], 20, 1e-9);
    std::swap(g->Cubes()[0], g->Cubes()[1]);
    PickWorld::Refresh(g);
    ASSERT_TRUE(ctrl.PickBlock(&cam, 110, 100, &pick));
    EXPECT_EQ(pick.cubeIdx, 0);
    EXPECT_EQ(pick.pCube->m_xlatX32, 20);
    // The outer edges and corner of the pair, and just beyond them.
    EXPECT_TRUE(ctrl.PickBlock(&cam, 90, 100, &pick));
    EXPECT_TRUE(ctrl.PickBlock(&cam, 130, 90, &pick));
    EXPECT_FALSE(ctrl.PickBlock(&cam, 131, 90, &pick));
    EXPECT_FALSE(ctrl.PickBlock(&cam, 100, 89, &pick));

    // In perspective, a pointer exactly on a projected corner of a face.
    OrbitCamera persp = Overview();
    double sx, sy;
    persp.WorldToScreen(30, -10, 20, &sx, &sy); // the top face's corner (+x, -y)
    const double px = sx, py = persp.m_height - sy;
    ASSERT_EQ(persp.m_height - py, sy) << "the corner survives the turn to widget pixels";
    EXPECT_TRUE(ctrl.HitCubeFace(&persp, px, py, g->Cubes()[0], 5));
}

TEST_F(PickingTest, FacesAtOrBehindTheEyeAreNeverHit)
{
    // Looking level along the floor from the middle of a row of blocks.
    OrbitCamera cam(0, 90, 200, {0, 0, 30});
    const double *E = cam.m_eyePoint;
    const double *V = cam.m_viewDir;
    ASSERT_NEAR(V[2], 0, 1e-9);
    auto blockAlongRay = [&](double t) {
        STCUBE c{};
        c.m_xlatX32 = int(std::lround(E[0] + t * V[0]));
        c.m_xlatY32 = int(std::lround(E[1] + t * V[1]));
        c.m_xlatZ32 = int(std::lround(E[2] + t * V[2]));
        c.m_flag = CUBE_FACE_BITS;
        return c;
    };
    // A block behind the eye on the pointer's line: its face toward the eye would project
    // mirrored through the eye onto the middle of the window.
    world.AddGroup(-1, {blockAlongRay(-60)});
    STPICK pick;
    EXPECT_FALSE(ctrl.PickBlock(&cam, 200, 150, &pick));
    EXPECT_EQ(ScanCandidates(cam, 200, 150).size(), 1u) << "the line runs through it";
    world.AddGroup(3, {blockAlongRay(150)});
    ASSERT_TRUE(ctrl.PickBlock(&cam, 200, 150, &pick));
    EXPECT_EQ(pick.groupIdx, 3);

    // The eye inside a ring of blocks, and the pointer anywhere around the window.
    gc_groupList.clear();
    std::vector<STCUBE> ring;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            if (std::abs(i) == 3 || std::abs(j) == 3)
                ring.push_back(PickWorld::Block(i, j, 0));
    PickWorld::CoverTouchingFaces(ring);
    world.AddGroup(-1, ring);
    OrbitCamera among(45, 80, 1, {0, 0, 12});
    for (int px = 0; px <= 400; px += 25) {
        for (int py = 0; py <= 300; py += 25) {
            if (ctrl.PickBlock(&among, px, py, &pick)) {
                double v[3];
                among.m_view.TransformPoint(pick.crossPosD[0], pick.crossPosD[1], pick.crossPosD[2], v);
                EXPECT_LT(v[2], 0) << "hit behind the eye at " << px << "," << py;
            }
        }
    }
}

TEST_F(PickingTest, LookingAboveTheHorizonPicksNothingOnTheFloorBehind)
{
    OrbitCamera cam(20, 120, 300, {0, 0, 200});
    const double *E = cam.m_eyePoint;
    const double *V = cam.m_viewDir;
    ASSERT_GT(V[2], 0) << "the camera looks upward";
    // Where the pointer's line, run backward through the eye, meets the floor: a slab of
    // blocks around that point, their inner faces covered.
    const double t = (E[2] - 10) / V[2];
    const int ci = int(std::lround((E[0] - t * V[0]) / 20)), cj = int(std::lround((E[1] - t * V[1]) / 20));
    std::vector<STCUBE> slab;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            slab.push_back(PickWorld::Block(ci + i, cj + j, 0));
    PickWorld::CoverTouchingFaces(slab);
    world.AddGroup(-1, slab);
    STPICK pick;
    for (int px = 100; px <= 300; px += 20) {
        for (int py = 75; py <= 225; py += 15) {
            EXPECT_FALSE(ctrl.PickBlock(&cam, px, py, &pick)) << px << "," << py;
        }
    }
    EXPECT_GE(ScanCandidates(cam, 200, 150).size(), 1u) << "the line runs through the slab";
    // The floor lies behind the eye as well: no floor cell, no hover point on it.
    double out[3] = {1, 2, 3};
    STPICK floor;
    EXPECT_FALSE(ctrl.PickPoint(&cam, 200, 150, out, &floor));
    EXPECT_FALSE(ctrl.PickHoverPoint(&cam, 200, 150, out, &pick));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 3);
    // Turned down below the horizon the same pointer finds the floor again.
    OrbitCamera down(20, 60, 300, {0, 0, 200});
    EXPECT_TRUE(ctrl.PickPoint(&down, 200, 150, out, &floor));
}

TEST_F(PickingTest, StraddlingFacesAndCornersInTheEyePlaneAreRejected)
{
    // Looking level: a block beside the eye, its faces cut by the eye's plane (the plane
    // through the eye across the view). The face toward the eye would project half mirrored.
    OrbitCamera level(0, 90, 200, {0, 0, 30});
    const double *E = level.m_eyePoint;
    const double *V = level.m_viewDir;
    STCUBE beside{};
    beside.m_xlatX32 = int(std::lround(E[0] + 15 * V[1]));
    beside.m_xlatY32 = int(std::lround(E[1] - 15 * V[0]));
    beside.m_xlatZ32 = int(std::lround(E[2]));
    beside.m_flag = CUBE_FACE_BITS;
    STCUBE besideCovered = beside; // every face counts as facing the eye
    besideCovered.m_flag = 0;
    // Looking straight down, where the matrices are exact: a block whose top face lies in the
    // eye's plane, so that its corners project to non-finite points.
    OrbitCamera down(0, 0, 500, {0, 0, 0});
    ASSERT_EQ(down.m_eyePoint[2], 500);
    STCUBE touching{};
    touching.m_xlatZ32 = 490;
    touching.m_flag = CUBE_FACE_BITS;
    for (int py = 0; py <= 300; py += 10) {
        for (int px = 0; px <= 400; px += 10) {
            for (int f = 0; f < 6; ++f) {
                EXPECT_FALSE(HitCubeFaceWithEye(level, px, py, E, beside, f, false))
                    << px << "," << py << " face " << f;
                EXPECT_FALSE(HitCubeFaceWithEye(level, px, py, E, besideCovered, f, false))
                    << px << "," << py << " face " << f;
                EXPECT_FALSE(HitCubeFaceWithEye(down, px, py, down.m_eyePoint, touching, f, true))
                    << px << "," << py << " face " << f;
            }
        }
    }
}

TEST_F(PickingTest, TheDeletePickSeesOnlyLiveBlocksAndLeavesThePickedByte)
{
    C_GROUP *g = world.AddGroup(6, {PickWorld::Block(5, 5, 0), PickWorld::Block(0, 0, 0)});
    g->m_cubeTbl->m_drawCount = 1; // the second block was taken by the Delete job
    OrbitCamera cam = Overview();
    double px, py;
    cam.Pointer(0, 0, 20, &px, &py);
    STPICK pick;
    pick.picked = 1;
    EXPECT_FALSE(ctrl.PickBlockForDelete(&cam, px, py, &pick));
    EXPECT_EQ(pick.picked, 1);
    EXPECT_EQ(g_deleteCounter, 1);
    EXPECT_TRUE(ctrl.PickBlock(&cam, px, py, &pick)) << "the ordinary pick walks the whole run";
    g->m_cubeTbl->m_drawCount = 2;
    pick.picked = 0;
    ASSERT_TRUE(ctrl.PickBlockForDelete(&cam, px, py, &pick));
    EXPECT_EQ(pick.picked, 0);
    EXPECT_EQ(pick.cubeIdx, 1);
    // Hidden groups stay hidden even while the eyedropper's job is current.
    g->m_hidden = 1;
    ctrl.m_currentJob = 25;
    EXPECT_FALSE(ctrl.PickBlockForDelete(&cam, px, py, &pick));
}

TEST(GridSnapTest, CellCentresFollowTheWorkspaceHalfSizes)
{
    PickWorld world(20);
    const struct {
        int halfX;
        double in[3];
        double out[3];
    } cases[] = {
        {1000, {13, 13, 25}, {20, 20, 10}},   {1000, {9, -9, 30}, {0, 0, 30}},
        {1005, {13, 13, 0}, {5, 20, 10}},     {1005, {-13, 0, 55}, {-15, 0, 50}},
        {1000, {-11, 11, -5}, {-20, 20, 10}},
    };
    for (const auto &c : cases) {
        g_workspaceHalfX = c.halfX;
        g_workspaceHalfY = 1000;
        double out[3];
        C_CTRL::SnapToCellCenter(c.in, out);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(out[k], c.out[k])
                << c.halfX << " axis " << k << " of " << c.in[0] << "," << c.in[1] << "," << c.in[2];
        }
    }
    // Far beyond int range (a pointer near the horizon): finite, no overflow.
    const double huge[3] = {1e15, -1e15, 3e12};
    double out[3];
    C_CTRL::SnapToCellCenter(huge, out);
    EXPECT_TRUE(std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]));
}

TEST(ImageSplitEdgeTest, TheFirstEdgeLineWithinOneBlock)
{
    PickWorld world(20);
    const struct {
        double x, y;
        int edge;
    } cases[] = {
        {-95, 0, 0},   {90, 0, 1},  {0, -45, 2},     {0, 41, 3},     {-80, 0, -1},  {0, 30, -1},
        {-95, -45, 0}, {81, 49, 1}, {-100, 1000, 0}, {5000, -50, 2}, {119.9, 0, 1}, {120, 0, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ImageSplitEdgeAt(c.x, c.y, 200, 100), c.edge) << c.x << "," << c.y;
    }
}

TEST_F(PickingTest, PickPointSnapsThePointerOnAPlaneToItsCell)
{
    OrbitCamera cam(0, 0, 500, {0, 0, 0}); // straight down
    double px, py;
    cam.Pointer(27, -33, 0, &px, &py);
    STPICK pick;
    pick.picked = 1;
    pick.faceID = 3;
    pick.wantGridPos = 1;
    double out[3] = {};
    ASSERT_TRUE(ctrl.PickPoint(&cam, px, py, out, &pick));
    EXPECT_EQ(pick.picked, 0);
    EXPECT_EQ(pick.faceID, -1);
    EXPECT_EQ(out[0], 20);
    EXPECT_EQ(out[1], -40);
    EXPECT_EQ(out[2], 10);
    EXPECT_EQ(pick.gridPos[0], 20);
    EXPECT_EQ(pick.gridPos[1], -40);
    EXPECT_EQ(pick.gridPos[2], 10);
    EXPECT_EQ(cam.crossCoeff[2], 1);
    // A plane the ray runs along has no point: nothing changes.
    pick.plane[0] = 1, pick.plane[1] = 0, pick.plane[2] = 0, pick.plane[3] = 0;
    out[0] = 123;
    EXPECT_FALSE(ctrl.PickPoint(&cam, 200, 150, out, &pick));
    EXPECT_EQ(out[0], 123);
    EXPECT_FALSE(ctrl.PickPoint(nullptr, 200, 150, out, &pick));
    EXPECT_FALSE(ctrl.PickPoint(&cam, std::numeric_limits<double>::quiet_NaN(), 150, out, &pick));
}

TEST_F(PickingTest, TheHoverPointIsTheCellBesideTheFaceOrOnTheFloor)
{
    world.AddGroup(-1, {PickWorld::Block(2, 1, 0)});
    OrbitCamera cam = Overview();
    double px, py;
    cam.Pointer(40, 20, 20, &px, &py);
    STPICK pick;
    double out[3] = {};
    ASSERT_TRUE(ctrl.PickHoverPoint(&cam, px, py, out, &pick));
    EXPECT_EQ(pick.faceID, 5);
    EXPECT_EQ(out[0], 40);
    EXPECT_EQ(out[1], 20);
    EXPECT_EQ(out[2], 30);
    const bool north = cam.m_eyePoint[1] > 30;
    cam.Pointer(40, north ? 30 : 10, 10, &px, &py); // the side toward the eye
    ASSERT_TRUE(ctrl.PickHoverPoint(&cam, px, py, out, &pick));
    EXPECT_EQ(pick.faceID, north ? 3 : 4);
    EXPECT_EQ(out[1], north ? 40 : 0);
    EXPECT_EQ(out[2], 10);
    // On the floor, the pointer's point at half a block's height, rounded to whole blocks.
    cam.Pointer(-79, 41, 10, &px, &py);
    EXPECT_FALSE(ctrl.PickHoverPoint(&cam, px, py, out, &pick));
    EXPECT_EQ(pick.cubeIdx, -1);
    EXPECT_EQ(pick.pCube, nullptr);
    EXPECT_EQ(out[0], -80);
    EXPECT_EQ(out[1], 40);
    EXPECT_EQ(out[2], 10);
    // Without a view there is no camera: the point stays.
    EXPECT_FALSE(ctrl.PickHoverPoint(px, py, out, &pick));
    EXPECT_EQ(out[0], -80);
}

} // namespace
