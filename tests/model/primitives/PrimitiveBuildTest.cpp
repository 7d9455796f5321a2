// The primitive builders: exact block sets, the count of every shape equal to its fill, the
// limits, the refusals and what each leaves behind in the pools.

#include "../ModelTestSupport.h"
#include "../PoolInvariants.h"
#include "SectionReference.h"

#include "model/primitives/PrimitiveTexts.h"
#include "model/primitives/Primitives.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace {

// Smallest and largest x, y, z of a run of records.
std::array<int, 6> Extent(const STCUBE *c, int n)
{
    std::array<int, 6> e = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    for (int i = 0; i < n; ++i) {
        const int v[3] = {c[i].m_xlatX32, c[i].m_xlatY32, c[i].m_xlatZ32};
        for (int a = 0; a < 3; ++a) {
            e[size_t(2 * a)] = std::min(e[size_t(2 * a)], v[a]);
            e[size_t(2 * a + 1)] = std::max(e[size_t(2 * a + 1)], v[a]);
        }
    }
    return e;
}

// Cells of layer k of a plan, filled into a local run.
LocalRun FillLayer(const STSHAPEPLAN &plan, int k, int capacity)
{
    LocalRun run(capacity);
    STLAYER l;
    plan.m_makeLayer(k, &l);
    const int *sizes = l.m_nofCurves ? l.m_curveSizes : nullptr;
    if (l.m_ranged)
        FillCrossSectionInRange(&run.seg, l.m_nofVertices, l.m_vertices, l.m_xStart, l.m_xEnd, l.m_yStart,
                                l.m_yEnd, l.m_z, STBRUSH(), l.m_nofCurves, sizes);
    else
        FillCrossSection(&run.seg, l.m_nofVertices, l.m_vertices, STBRUSH(), l.m_nofCurves, sizes);
    return run;
}

QString Text(const char *joined)
{
    return QString::fromUtf8(joined);
}

} // namespace

using PrimitiveBuildTest = ModelTest;

TEST_F(PrimitiveBuildTest, SmallCubesSitOnTheGridFromTheOrigin)
{
    const int r = g_blockRes, h = g_halfBlockRes;
    const struct {
        int x;
        std::set<Cell> cells;
    } cases[] = {{1, {{0, 0, h}}}, {2, {{0, 0, h}, {r, 0, h}}}, {3, {{0, 0, h}, {r, 0, h}, {2 * r, 0, h}}}};
    for (const auto &k : cases) {
        const STPRIMITIVE p = BuildCube(g_pData, k.x, 1, 1, STBRUSH());
        ASSERT_NE(p.m_group, nullptr) << k.x;
        EXPECT_EQ(p.m_text, Text(kTextCubeMade));
        EXPECT_EQ(CellsOf(p.m_group), k.cells) << k.x;
        EXPECT_TRUE(p.m_group->m_groupName.startsWith("CUBE_"));
        EXPECT_EQ(p.m_group->m_hidden, 1);
        g_pData->DeleteGroup(p.m_group->m_groupID, 0);
    }
}

// Every side from 1 to 999 gives exactly that many columns from 0 (also from 500 on, where
// the old 0.501 margin reached the next cell centre); a layer of 999 x 999 counts 998,001.
TEST_F(PrimitiveBuildTest, CubesAreExactlyXByYByZUpTo999)
{
    for (int x = 1; x <= 999; ++x) {
        const STSHAPEPLAN plan = MakeCubePlan(x, 2, 1);
        const LocalRun run = FillLayer(plan, 0, 2 * x + 8);
        ASSERT_EQ(run.seg.m_count, 2 * x) << x;
        EXPECT_EQ(
            Extent(run.buf.data(), run.seg.m_count),
            (std::array<int, 6>{0, (x - 1) * g_blockRes, 0, g_blockRes, g_halfBlockRes, g_halfBlockRes}))
            << x;
    }
    for (int n : {1, 2, 3, 499, 500, 501, 600, 998, 999})
        EXPECT_EQ(CountPlanBlocks(MakeCubePlan(n, 999, n), INT64_MAX), int64_t(n) * 999 * n) << n;
    EXPECT_EQ(CountPlanBlocks(MakeCubePlan(999, 999, 999), INT64_MAX), int64_t(999) * 999 * 999);
}

// The pyramid's and the cone's bases keep X x Y blocks from 500 on; below, nothing changed.
TEST_F(PrimitiveBuildTest, PyramidAndConeBasesStayXByY)
{
    EXPECT_DOUBLE_EQ(BaseHalfWidth(499), 0.501 * 499);
    EXPECT_DOUBLE_EQ(BaseHalfWidth(21), 0.501 * 21);
    for (int x : {21, 499, 500, 501, 600, 999}) {
        const LocalRun pyramid = FillLayer(MakePyramidPlan(x, 3, 4), 0, 3 * x + 8);
        EXPECT_EQ(pyramid.seg.m_count, 3 * x) << x;
        EXPECT_EQ(Extent(pyramid.buf.data(), pyramid.seg.m_count)[1], (x - 1) * g_blockRes) << x;
        const LocalRun cone = FillLayer(MakeConePlan(x, 3, 4), 0, 3 * x + 8);
        const auto e = Extent(cone.buf.data(), cone.seg.m_count);
        EXPECT_EQ(e[0], 0) << x;
        EXPECT_EQ(e[1], (x - 1) * g_blockRes) << x;
    }
}

TEST_F(PrimitiveBuildTest, ConeLayersShrinkToRadiusOverZ)
{
    const double r = g_blockRes;
    // Height 1: one elliptic layer of radius 0.501 X (first vertex at angle 0).
    STLAYER one;
    MakeConePlan(9, 5, 1).m_makeLayer(0, &one);
    EXPECT_FLOAT_EQ(one.m_vertices[0], float(4 * r + 0.501 * 9 * r));
    EXPECT_EQ(MakeConePlan(9, 5, 1).m_nofLayers, 1);
    // Top layer of Z = 4: radius Rx / 4.
    STLAYER top;
    MakeConePlan(9, 5, 4).m_makeLayer(3, &top);
    EXPECT_FLOAT_EQ(top.m_vertices[0], float(4 * r + 0.501 * 9 * r / 4));
    EXPECT_FLOAT_EQ(top.m_vertices[2], float(3 * r));
}

TEST_F(PrimitiveBuildTest, SpheresHaveOneLayerPerBlockOfZAndRestOnTheFloor)
{
    for (int z : {1, 2, 3, 4, 9}) {
        const STPRIMITIVE p = BuildSphere(g_pData, 5, 5, z, STBRUSH());
        ASSERT_NE(p.m_group, nullptr) << z;
        QSet<int> heights;
        for (const Cell &c : CellsOf(p.m_group))
            heights.insert(std::get<2>(c));
        EXPECT_EQ(heights.size(), z) << z;
        const auto e = Extent(p.m_group->Cubes(), p.m_group->CubeCount());
        EXPECT_EQ(e[4], g_halfBlockRes);
        EXPECT_EQ(e[5], g_halfBlockRes + (z - 1) * g_blockRes);
        EXPECT_EQ(e[0], 0);
        EXPECT_EQ(e[2], 0);
        g_pData->DeleteGroup(p.m_group->m_groupID, 0);
    }
}

TEST_F(PrimitiveBuildTest, TorusTooThickShowsTwoMessagesAndLeavesNothing)
{
    const int groups = gc_groupList.size();
    for (const auto &s : {std::array<int, 2>{21, 21}, std::array<int, 2>{30, 21}}) {
        host.messages.clear();
        const STPRIMITIVE p = BuildTorus(g_pData, s[0], s[1], 21, 5, STBRUSH());
        EXPECT_EQ(p.m_group, nullptr);
        EXPECT_EQ(p.m_text, Text(kTextTorusTooThick));
        EXPECT_EQ(host.messages, QStringList{"Cannot build Model."});
    }
    EXPECT_EQ(gc_groupList.size(), groups);
    // H 10 of 21 x 21 builds a ring with a hole through every layer.
    const STPRIMITIVE p = BuildTorus(g_pData, 21, 21, 10, 7, STBRUSH());
    ASSERT_NE(p.m_group, nullptr);
    EXPECT_EQ(p.m_text, Text(kTextTorusMade));
    EXPECT_TRUE(p.m_group->m_groupName.startsWith("TORUS_"));
    const std::set<Cell> cells = CellsOf(p.m_group);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(cells.count({10 * g_blockRes, 10 * g_blockRes, k * g_blockRes + g_halfBlockRes}), 0u);
    const auto e = Extent(p.m_group->Cubes(), p.m_group->CubeCount());
    EXPECT_EQ(e, (std::array<int, 6>{0, 20 * g_blockRes, 0, 20 * g_blockRes, g_halfBlockRes,
                                     6 * g_blockRes + g_halfBlockRes}));
}

TEST_F(PrimitiveBuildTest, TorusPreCheckOfFiveMillionCells)
{
    // 201 * 201 * 123 = 4,969,323 passes; 201 * 201 * 124 = 5,009,724 fails.
    EXPECT_TRUE(MakeTorusPlan(200, 200, 60, 122).m_failText.isEmpty());
    EXPECT_EQ(MakeTorusPlan(200, 200, 60, 123).m_failText, Text(kTextTorusOutOfMemory));
    const STPRIMITIVE p = BuildTorus(g_pData, 200, 200, 60, 123, STBRUSH());
    EXPECT_EQ(p.m_group, nullptr);
    EXPECT_TRUE(p.m_text.endsWith(QString::fromUtf8("|ブロックを割り当てるメモリが不足しています。")));
}

// A count of exactly the limit builds, one more fails before anything is made.
TEST_F(PrimitiveBuildTest, LimitIsTheLastCountThatBuilds)
{
    const std::function<STSHAPEPLAN()> makers[] = {
        [] { return MakeSpherePlan(6, 5, 4); },   [] { return MakeConePlan(6, 5, 4); },
        [] { return MakeCylinderPlan(6, 5, 4); }, [] { return MakePyramidPlan(6, 5, 4); },
        [] { return MakeTorusPlan(9, 8, 3, 4); }, [] { return MakeCubePlan(6, 5, 4); }};
    for (const auto &make : makers) {
        STSHAPEPLAN plan = make();
        const int64_t n = CountPlanBlocks(plan, INT64_MAX);
        plan.m_limit = n - 1;
        const int groups = gc_groupList.size();
        const STPRIMITIVE refused = RunShapePlan(g_pData, plan, STBRUSH());
        EXPECT_EQ(refused.m_group, nullptr);
        EXPECT_EQ(refused.m_text, plan.m_memoryText);
        EXPECT_EQ(gc_groupList.size(), groups);
        plan.m_limit = n;
        const STPRIMITIVE built = RunShapePlan(g_pData, plan, STBRUSH());
        ASSERT_NE(built.m_group, nullptr);
        EXPECT_EQ(built.m_group->CubeCount(), n);
        g_pData->DeleteGroup(built.m_group->m_groupID, 0);
    }
    EXPECT_EQ(MakeSpherePlan(3, 3, 3).m_limit, 4999999);
    EXPECT_EQ(MakeCubePlan(3, 3, 3).m_limit, int64_t(g_CUBE.m_capacity) - 1);
}

TEST_F(PrimitiveBuildTest, NoRoomInThePoolLeavesNoGroup)
{
    // The cube compares with the pool's capacity; the others meet the pool's room check.
    const int side = int(std::cbrt(double(g_CUBE.m_capacity))) + 2;
    const int groups = gc_groupList.size();
    STPRIMITIVE p = BuildCube(g_pData, side, side, side, STBRUSH());
    EXPECT_EQ(p.m_group, nullptr);
    EXPECT_EQ(p.m_text, Text(kTextOutOfMemory));
    p = BuildCylinder(g_pData, 80, 80, 40, STBRUSH());
    ASSERT_LT(g_CUBE.m_capacity, 80 * 80 * 40 * 3 / 4) << "the test assumes a small arena";
    EXPECT_EQ(p.m_group, nullptr);
    EXPECT_EQ(p.m_text, Text(kTextOutOfMemory));
    p = BuildTorus(g_pData, 150, 150, 40, 40, STBRUSH());
    EXPECT_EQ(p.m_text, Text(kTextTorusOutOfMemory));
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    EXPECT_TRUE(host.messages.isEmpty());
}

// The counting pass stops once past the limit, so the largest sizes the dialog offers answer
// at once instead of counting a billion cells.
TEST_F(PrimitiveBuildTest, HugeShapesStopCountingAtTheLimit)
{
    const STPRIMITIVE built[] = {
        BuildSphere(g_pData, 999, 999, 999, STBRUSH()), BuildCylinder(g_pData, 999, 999, 999, STBRUSH()),
        BuildCone(g_pData, 999, 999, 999, STBRUSH()), BuildPyramid(g_pData, 999, 999, 999, STBRUSH()),
        BuildCube(g_pData, 999, 999, 999, STBRUSH())};
    for (const STPRIMITIVE &p : built) {
        EXPECT_EQ(p.m_group, nullptr);
        EXPECT_EQ(p.m_text, Text(kTextOutOfMemory));
    }
    const STSHAPEPLAN sphere = MakeSpherePlan(999, 999, 999);
    const int64_t stopped = CountPlanBlocks(sphere, kMaxPrimitiveBlocks);
    EXPECT_GT(stopped, kMaxPrimitiveBlocks);
    EXPECT_LT(stopped, 2 * kMaxPrimitiveBlocks);
    EXPECT_EQ(BuildTorus(g_pData, 999, 999, 100, 999, STBRUSH()).m_text, Text(kTextTorusOutOfMemory));
    EXPECT_EQ(gc_groupList.size(), 1);
}

TEST_F(PrimitiveBuildTest, SizesBelowOneAreRefused)
{
    for (const STPRIMITIVE &p :
         {BuildCube(g_pData, 0, 3, 3, STBRUSH()), BuildSphere(g_pData, 3, -1, 3, STBRUSH()),
          BuildTorus(g_pData, 9, 9, 0, 3, STBRUSH())}) {
        EXPECT_EQ(p.m_group, nullptr);
        EXPECT_EQ(p.m_text, Text(kTextErrorOccurred));
    }
    EXPECT_EQ(gc_groupList.size(), 1);
}

// Over a grid of sizes, every shape: the run holds exactly the counted blocks, no cell twice,
// the brush colour, the lowest corner at the origin (the cone is not moved there: its
// ellipse lies in its box from the origin); the pools stay consistent.
TEST_F(PrimitiveBuildTest, CountEqualsFillForEveryShape)
{
    const int sides[] = {1, 2, 3, 4, 7, 10};
    STBRUSH brush;
    brush.m_r = 10;
    brush.m_g = 20;
    brush.m_b = 30;
    for (int shape = 0; shape < 6; ++shape)
        for (int x : sides)
            for (int y : sides)
                for (int z : sides) {
                    const STSHAPEPLAN plan = shape == 0   ? MakeCubePlan(x, y, z)
                                             : shape == 1 ? MakePyramidPlan(x, y, z)
                                             : shape == 2 ? MakeConePlan(x, y, z)
                                             : shape == 3 ? MakeCylinderPlan(x, y, z)
                                             : shape == 4
                                                 ? MakeSpherePlan(x, y, z)
                                                 : MakeTorusPlan(x + 6, y + 6, std::max(1, x / 2), z);
                    const int64_t n = CountPlanBlocks(plan, INT64_MAX);
                    const STPRIMITIVE p = RunShapePlan(g_pData, plan, brush);
                    ASSERT_NE(p.m_group, nullptr) << shape << " " << x << " " << y << " " << z;
                    const C_GROUP *g = p.m_group;
                    ASSERT_EQ(g->CubeCount(), n);
                    ASSERT_EQ(g->m_cubeTbl->m_capacity, n);
                    EXPECT_EQ(int64_t(CellsOf(g).size()), n);
                    const auto e = Extent(g->Cubes(), g->CubeCount());
                    // A thin cone's ellipse may miss the first row or column of its box.
                    const int slack = shape == 2 ? g_blockRes : 0;
                    EXPECT_TRUE(e[0] >= 0 && e[0] <= slack && e[2] >= 0 && e[2] <= slack)
                        << shape << " " << x << " " << y << " " << z;
                    EXPECT_EQ(e[4], g_halfBlockRes);
                    if (shape == 0) {
                        EXPECT_EQ(n, int64_t(x) * y * z);
                    }
                    for (int i = 0; i < g->CubeCount(); ++i) {
                        const STCUBE &c = g->Cubes()[i];
                        ASSERT_TRUE(c.m_r == 10 && c.m_g == 20 && c.m_b == 30 && c.m_groupID == g->m_groupID);
                        ASSERT_EQ(c.m_xlatX32 % g_blockRes, 0);
                        ASSERT_EQ((c.m_xlatZ32 - g_halfBlockRes) % g_blockRes, 0);
                    }
                    ASSERT_TRUE(PoolInvariants::CheckAll());
                    g_pData->DeleteGroup(g->m_groupID, 0);
                }
    EXPECT_TRUE(PoolInvariants::CheckAll());
}
