// The block pick walks the bins of each group's pick index and must answer exactly as a scan
// of every record: the same hit, ties included, over clouds seen from all sides and from
// inside, in every scope the jobs use, and after the edits that change records between two
// refreshes (moves, the Delete job's gathering, a dragged block, the pen).

#include "ToolTestSupport.h"

#include "controller/PickAudit.h"
#include "controller/PickScan.h"
#include "controller/PickWorld.h"

#include "app/AppGlobals.h"
#include "model/C_DATA.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace {

// A small linear congruential generator: the same clouds on every run.
struct Lcg {
    uint32_t seed;
    int Next(int range)
    {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(range));
    }
    int Around(int range) { return Next(range) - range / 2; }
};

// Random blocks in a box of w x d x hgt cells: a third with no visible face, some sharing a
// cell with an earlier block, some off the grid.
std::vector<STCUBE> Cloud(int n, int w, int d, int hgt, uint32_t seed)
{
    Lcg r{seed};
    std::vector<STCUBE> cubes;
    cubes.reserve(size_t(n));
    for (int q = 0; q < n; ++q) {
        STCUBE c = PickWorld::Block(r.Around(w), r.Around(d), r.Next(hgt), uint8_t(r.Next(64)), uint8_t(q));
        if (r.Next(3) == 0) {
            c.m_flag = 0;
        }
        if (q > 0 && r.Next(40) == 0) {
            const STCUBE &e = cubes[size_t(r.Next(q))];
            c.m_xlatX32 = e.m_xlatX32, c.m_xlatY32 = e.m_xlatY32, c.m_xlatZ32 = e.m_xlatZ32;
        } else if (r.Next(50) == 0) {
            c.m_xlatX32 += r.Around(19);
            c.m_xlatZ32 += r.Around(19);
        }
        cubes.push_back(c);
    }
    return cubes;
}

// Splits blocks into groups in record order (ids 0, 1, ...; the first the ungrouped one).
void AddGroups(PickWorld &world, const std::vector<STCUBE> &cubes, int groups)
{
    const size_t per = (cubes.size() + size_t(groups) - 1) / size_t(groups);
    for (int g = 0; g < groups; ++g) {
        const size_t from = std::min(cubes.size(), per * size_t(g)), to = std::min(cubes.size(), from + per);
        world.AddGroup(g == 0 ? -1 : g,
                       std::vector<STCUBE>(cubes.begin() + long(from), cubes.begin() + long(to)));
    }
}

// The views of the cloud tests: orbits at every side and slant, straight down and level,
// and eyes among the blocks.
std::deque<OrbitCamera> Views(Lcg &r, double spread, bool inside, int count = 24)
{
    std::deque<OrbitCamera> views;
    for (int v = 0; v < count; ++v) {
        const double inclination = v == 0 ? 0 : v == 1 ? 90 : 3 + v * 7.3;
        const double distance = inside ? 1 + v * 3 : 300 + v * 60;
        const double height = inside ? 10 + r.Next(int(spread / 4)) : 0;
        views.emplace_back(
            v * 47.0, inclination, distance,
            std::array<double, 3>{double(r.Around(int(spread))), double(r.Around(int(spread))), height});
    }
    return views;
}

// Compares the program's pick with the scan at several pointers of each view, in a scope;
// answers how many of them hit.
int CompareViews(std::deque<OrbitCamera> &views, Lcg &r, const STPICKSCOPE &scope, int pointers,
                 const char *what)
{
    int hits = 0;
    for (size_t v = 0; v < views.size(); ++v) {
        for (int p = 0; p < pointers; ++p) {
            // Whole pixels as the mouse gives them, and fractions as the tests' projections do.
            double px = 200 + r.Around(380), py = 150 + r.Around(280);
            if (p % 2) {
                px += r.Next(1000) / 1000.0;
                py += r.Next(1000) / 1000.0;
            }
            STPICK pick;
            pick.wantGridPos = p % 3;
            bool hit = false;
            EXPECT_TRUE(PickMatchesScan(&views[v], px, py, scope, &pick, &hit))
                << what << ", view " << v << ", pointer " << px << "," << py;
            hits += hit ? 1 : 0;
        }
    }
    return hits;
}

class PickWalkTest : public ::testing::Test {
protected:
    PickWorld world;
    void SetUp() override { g_workspaceHalfX = g_workspaceHalfY = 1000; }
};

TEST_F(PickWalkTest, AnswersAsTheScanOverCloudsInEveryScopeOfTheJobs)
{
    AddGroups(world, Cloud(6000, 60, 60, 12, 7), 6);
    // A sparse group over a huge box (coarse bins), with blocks near the int limits.
    std::vector<STCUBE> sparse = Cloud(300, 3000, 3000, 40, 11);
    for (const int x : {-2147483000, 2147483000})
        for (const int z : {-2147483000, 10, 2147483000}) {
            STCUBE far = PickWorld::Block(0, 0, 0);
            far.m_xlatX32 = x;
            far.m_xlatZ32 = z;
            sparse.push_back(far);
        }
    world.AddGroup(6, sparse);
    gc_groupList[2]->m_hidden = 1;
    gc_groupList[4]->m_cubeTbl->m_drawCount = gc_groupList[4]->CubeCount() / 3; // the Delete job took some
    const QList<C_GROUP *> cursor{gc_groupList[3]};
    STPICKSCOPE plain, eyedropper, placing, del, layer1, layer3;
    eyedropper.hiddenToo = true;
    placing.skipGroups = &cursor;
    del.liveCountOnly = true;
    layer1.legoSlice = layer3.legoSlice = true;
    layer3.legoLevel = 3;
    const struct {
        const char *name;
        const STPICKSCOPE *scope;
    } scopes[] = {{"plain", &plain}, {"eyedropper", &eyedropper}, {"cursor group", &placing},
                  {"delete", &del},  {"layer 1", &layer1},        {"layer 3", &layer3}};
    Lcg r{99};
    std::deque<OrbitCamera> views = Views(r, 600, false);
    for (const auto &s : scopes) {
        EXPECT_GT(CompareViews(views, r, *s.scope, 6, s.name), 20)
            << s.name << ": the rays should meet the cloud";
    }
    // An orthographic view, as the 2-D mode's camera.
    qzCamera flat;
    flat.m_mode = 3;
    flat.m_width = 400;
    flat.m_height = 300;
    flat.m_scale = 4;
    flat.UpdateMatrices(1.0);
    for (const auto &s : scopes) {
        for (int p = 0; p < 30; ++p) {
            EXPECT_TRUE(PickMatchesScan(&flat, r.Next(400), r.Next(300), *s.scope)) << s.name;
        }
    }
}

TEST_F(PickWalkTest, VisitsFewerCandidatesThanTheScanWhereTheNearestHitEndsTheWalk)
{
    // A thick slab seen from above: the first top face ends the walk long before the bottom.
    std::vector<STCUBE> slab;
    for (int i = -20; i <= 20; ++i)
        for (int j = -20; j <= 20; ++j)
            for (int k = 0; k < 60; ++k)
                slab.push_back(PickWorld::Block(i, j, k, uint8_t(k == 59 ? 0x20 : k == 0 ? 0x01 : 0x06)));
    world.AddGroup(-1, slab);
    OrbitCamera cam(45, 25, 1500, {0, 0, 600});
    std::vector<STPICK> visited, scanned;
    STPICK mine, theirs;
    ASSERT_TRUE(PickBlockInGroups(&cam, 200, 150, gc_groupList, STPICKSCOPE(), &visited, &mine));
    ASSERT_TRUE(ScanPickBlock(&cam, 200, 150, gc_groupList, STPICKSCOPE(), &scanned, &theirs));
    EXPECT_TRUE(SamePickAsScan(true, mine, visited, true, theirs, scanned));
    EXPECT_EQ(mine.faceID, 5);
    EXPECT_LT(visited.size() * 2, scanned.size()) << visited.size() << " of " << scanned.size();
}

TEST_F(PickWalkTest, AMillionBlocksInOneAndInAThousandGroupsFromOutsideAndInside)
{
    const std::vector<STCUBE> cloud = Cloud(1000000, 400, 400, 60, 3);
    Lcg r{5};
    for (int groups : {1, 1000}) {
        PickWorld fresh;
        AddGroups(fresh, cloud, groups);
        for (bool inside : {false, true}) {
            std::deque<OrbitCamera> views = Views(r, 6000, inside, 6);
            EXPECT_GT(CompareViews(views, r, STPICKSCOPE(), 2, inside ? "inside" : "outside"), 3)
                << groups << " groups";
        }
    }
}

// The model's own groups, refreshed by the model, edited through the real jobs.
class PickWalkJobsTest : public ToolTest {
protected:
    // The program's pick against the scan over a grid of pointers across the window.
    void SweepMatchesScan(const char *what, bool liveOnly = false)
    {
        STPICKSCOPE scope;
        scope.liveCountOnly = liveOnly;
        int hits = 0;
        for (int y = 5; y < vp.m_height; y += 20) {
            for (int x = 5; x < vp.m_width; x += 20) {
                bool hit = false;
                EXPECT_TRUE(PickMatchesScan(&vp, x, y, scope, nullptr, &hit))
                    << what << " at " << x << "," << y;
                hits += hit ? 1 : 0;
            }
        }
        EXPECT_GT(hits, 5) << what;
    }
    std::pair<int, int> Top(int i, int j, int k = 0) const
    {
        int x = 0, y = 0;
        TopOf(i, j, k, &x, &y);
        return {x, y};
    }
    static std::vector<std::array<int, 3>> Box(int x0, int y0, int nx, int ny, int nz)
    {
        std::vector<std::array<int, 3>> cells;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j)
                for (int k = 0; k < nz; ++k)
                    cells.push_back({x0 + i, y0 + j, k});
        return cells;
    }
};

TEST_F(PickWalkJobsTest, AGroupMovedByTheSelectJobIsPickedWhereItWent)
{
    C_GROUP *g = MakeGroup(Box(-3, -3, 3, 3, 2));
    MakeGroup(Box(2, 2, 2, 2, 1));
    Job(0);
    ctrl.m_pressToJob = 1; // the press went to the job, as the mouse input decides
    const auto from = Top(-2, -2, 1), to = Top(3, -4, 1);
    Drag(from.first, from.second, to.first, to.second);
    ASSERT_NE(g->Cubes()[0].m_xlatX32, -60) << "the group should have moved";
    EXPECT_TRUE(g->m_pickIndex.IsCurrent()) << "a move keeps the index, moved along";
    EXPECT_POOLS_CONSISTENT();
    SweepMatchesScan("after the move");
}

TEST_F(PickWalkJobsTest, ALoneBlockIsPickedWhileDraggedAndAfterItsDrop)
{
    AddUngrouped(Box(-2, -2, 4, 4, 1));
    MakeGroup(Box(3, -2, 2, 2, 2));
    C_GROUP *u = g_pData->GetUngroup();
    Job(0);
    ctrl.m_pressToJob = 1;
    const auto from = Top(0, 0), mid = Top(0, 4), to = Top(1, 5);
    Event(1, from.first, from.second);
    Event(2, (from.first + mid.first) / 2, (from.second + mid.second) / 2);
    Event(2, mid.first, mid.second);
    EXPECT_FALSE(u->m_pickIndex.IsCurrent()) << "the block moves record by record";
    SweepMatchesScan("while dragged");
    Event(2, to.first, to.second);
    Event(3, to.first, to.second);
    EXPECT_TRUE(u->m_pickIndex.IsCurrent()) << "the drop's refresh makes it again";
    EXPECT_POOLS_CONSISTENT();
    SweepMatchesScan("after the drop");
}

TEST_F(PickWalkJobsTest, TheDeleteJobsGatheredBlocksAreReadOnlyBelowTheLiveCount)
{
    // A row over two bins: taking its second block swaps the last live one into its place
    // (the box stays, so the cell lookup is kept by swaps too).
    AddUngrouped(Box(-8, -1, 16, 1, 1));
    C_GROUP *g = MakeGroup(Box(-3, 1, 6, 3, 2));
    ctrl.BeginDeleteJob();
    Mode(1);
    const auto second = Top(-7, -1);
    Click(second.first, second.second);
    C_GROUP *u = g_pData->GetUngroup();
    ASSERT_EQ(LiveCells(u).size(), 15u);
    ASSERT_EQ(u->Cubes()[1].m_xlatX32, 7 * 20) << "the last live block took the taken one's place";
    EXPECT_POOLS_CONSISTENT();
    SweepMatchesScan("delete pick", true);
    SweepMatchesScan("plain pick");
    // A stroke over the group: taken blocks flagged during the drag, gathered at the release.
    Mode(2);
    const auto a = Top(-3, 1, 1), b = Top(2, 1, 1);
    Event(1, a.first, a.second);
    for (int s = 1; s <= 5; ++s)
        Event(2, a.first + (b.first - a.first) * s / 5, a.second + (b.second - a.second) * s / 5);
    SweepMatchesScan("during the stroke", true);
    Event(3, b.first, b.second);
    EXPECT_LT(g->CubeCount(), 36);
    EXPECT_POOLS_CONSISTENT();
    SweepMatchesScan("after the stroke", true);
}

TEST_F(PickWalkJobsTest, PenBlocksAppendedSinceTheRefreshArePicked)
{
    AddUngrouped(Box(-4, -4, 3, 3, 1));
    C_GROUP *u = g_pData->GetUngroup();
    for (const std::array<int, 3> &c : Box(0, 0, 4, 1, 1))
        ctrl.AppendUngroupedCube(c[0] * 20, c[1] * 20, 10, nullptr)->m_flag = CUBE_FACE_BITS;
    EXPECT_EQ(u->m_pickIndex.Count(), 9);
    EXPECT_EQ(u->CubeCount(), 13);
    SweepMatchesScan("pen blocks");
    STPICK pick;
    const auto p = Top(2, 0);
    ASSERT_TRUE(ctrl.PickBlock(&vp, p.first, p.second, &pick));
    EXPECT_EQ(pick.cubeIdx, 11) << "an appended block";
}

TEST_F(PickWalkJobsTest, APictureSplitIntoBlocksIsPickedBeforeAndAfterItsKeyColourGoes)
{
    // Stripes of two colours; the picture's group is made as the import makes it.
    QImage picture(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 3 + y) % 2 ? qRgb(250, 250, 250) : qRgb(20, 90, 160));
    MakeGroup(Box(6, 6, 2, 2, 3));
    C_GROUP *g = g_pData->CreateImageSplitBlocks(picture, 0, 16, 0, 12, 16, 12);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->m_pickIndex.IsCurrent());
    EXPECT_POOLS_CONSISTENT();
    SweepMatchesScan("picture");
    // The split's last step takes the key colour's blocks out and rebuilds the group.
    for (int q = 0; q < g->CubeCount(); ++q) {
        STCUBE &c = g->Cubes()[q];
        c.m_flag = uint8_t(c.m_r == 250 ? c.m_flag | CUBE_SELECTED : c.m_flag & ~CUBE_SELECTED);
    }
    g_pData->RemoveSelectedCubes(g);
    SweepMatchesScan("key colour taken, before the rebuild");
    g_pData->RebuildGroup(g);
    EXPECT_TRUE(g->m_pickIndex.IsCurrent());
    EXPECT_POOLS_CONSISTENT();
    SweepMatchesScan("key colour taken");
}

} // namespace
