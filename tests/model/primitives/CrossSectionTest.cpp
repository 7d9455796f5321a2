// Closed-curve cross sections: the cells the scans count and fill, the inside rule with
// holes, the refusals, the capacity stop, and the row scan checked against the point test.

#include "../ModelTestSupport.h"
#include "SectionReference.h"

#include "model/primitives/CrossSection.h"
#include "model/primitives/Primitives.h"

#include <random>

namespace {

using Curve = std::vector<float>;

// A rectangle (x0, y0) .. (x1, y1) at z, counter-clockwise unless cw.
Curve Rect(double x0, double y0, double x1, double y1, double z, bool cw = false)
{
    // The vertices run (x0, y1), (x0, y0), (x1, y0), (x1, y1). Setting cw reverses that order.
    Curve c = {float(x0), float(y1), float(z), float(x0), float(y0), float(z),
               float(x1), float(y0), float(z), float(x1), float(y1), float(z)};
    if (cw)
        c = {c[9], c[10], c[11], c[6], c[7], c[8], c[3], c[4], c[5], c[0], c[1], c[2]};
    return c;
}

Curve Ellipse(double cx, double cy, double rx, double ry, double z, bool cw = false)
{
    // Space for STLAYER::kCurveVertices points of x, y, z, which MakeEllipse fills.
    Curve c(size_t(3 * STLAYER::kCurveVertices));
    MakeEllipse(c.data(), cx, cy, rx, ry, z, cw);
    return c;
}

Curve Join(const Curve &a, const Curve &b)
{
    // Curves are joined one after another. How many vertices each has is passed separately as the
    // size list.
    Curve c = a;
    c.insert(c.end(), b.begin(), b.end());
    return c;
}

} // namespace

using CrossSectionTest = ModelTest;

TEST_F(CrossSectionTest, RectangleAroundNineCellsCountsAndFillsNine)
{
    const double r = g_blockRes;
    // The edges lie 0.003 block beyond the centres at -0.5 and 2.5 blocks, so the centres 0, 1 and
    // 2 on each axis fall inside: 9 cells.
    const Curve c = Rect(-0.503 * r, -0.503 * r, 2.503 * r, 2.503 * r, 0);
    const STBRUSH brush;
    EXPECT_EQ(CountCrossSection(4, c.data(), brush, 0, nullptr), 9);
    LocalRun run(20);
    EXPECT_EQ(FillCrossSection(&run.seg, 4, c.data(), brush, 0, nullptr), QString());
    ASSERT_EQ(run.seg.m_count, 9);
    for (int i = 0; i < 9; ++i) {
        const STCUBE &b = run.buf[size_t(i)];
        // Rows outside, columns inside.
        EXPECT_EQ(b.m_xlatX32, (i % 3) * g_blockRes);
        EXPECT_EQ(b.m_xlatY32, (i / 3) * g_blockRes);
        // A section at z = 0 puts its cubes half a block up.
        EXPECT_EQ(b.m_xlatZ32, g_halfBlockRes);
        EXPECT_EQ(b.m_groupID, run.seg.m_groupID);
        EXPECT_EQ(b.m_flag, 0);
        EXPECT_EQ((std::array<int, 3>{b.m_r, b.m_g, b.m_b}), (std::array<int, 3>{116, 171, 214}));
    }
}

TEST_F(CrossSectionTest, SectionHeightGoesToTheLayerBelowItPlusHalfABlock)
{
    const double r = g_blockRes;
    const struct {
        double z;
        int expect;
    } cases[] = {{3 * r, 3 * g_blockRes + g_halfBlockRes}, {2.9 * r, 2 * g_blockRes + g_halfBlockRes}};
    for (const auto &k : cases) {
        const Curve c = Rect(-0.5 * r, -0.5 * r, 0.5 * r, 0.5 * r, k.z);
        LocalRun run(4);
        EXPECT_EQ(FillCrossSection(&run.seg, 4, c.data(), STBRUSH(), 0, nullptr), QString());
        ASSERT_EQ(run.seg.m_count, 1);
        EXPECT_EQ(run.buf[0].m_xlatZ32, k.expect) << k.z;
    }
}

TEST_F(CrossSectionTest, ClockwiseInnerCurveCutsTheHoleOnlyWhenTheOuterComesFirst)
{
    const double r = g_blockRes;
    // An outer counter-clockwise circle of radius 6r and an inner clockwise circle of radius 3r.
    // The ring's count must equal the outer count minus the inner count.
    const Curve outer = Ellipse(0, 0, 6 * r, 6 * r, 0), inner = Ellipse(0, 0, 3 * r, 3 * r, 0, true);
    const int sizes[2] = {72, 72};
    const Curve ring = Join(outer, inner);
    const int64_t full = CountCrossSection(72, outer.data(), STBRUSH(), 0, nullptr);
    const int64_t hole = CountCrossSection(72, inner.data(), STBRUSH(), 0, nullptr);
    EXPECT_EQ(CountCrossSection(144, ring.data(), STBRUSH(), 2, sizes), full - hole);
    LocalRun run(400);
    FillCrossSection(&run.seg, 144, ring.data(), STBRUSH(), 2, sizes);
    ASSERT_EQ(run.seg.m_count, full - hole);
    for (int i = 0; i < run.seg.m_count; ++i) {
        const double x = run.buf[size_t(i)].m_xlatX32, y = run.buf[size_t(i)].m_xlatY32;
        // Cells near the inner circle may fall just inside 3r, so the bound allows down to 2.9r.
        EXPECT_GE(x * x + y * y, 2.9 * 2.9 * r * r);
    }
    // Inner curve first: only its box is scanned and everything in it lies in the "hole".
    const Curve swapped = Join(inner, outer);
    EXPECT_EQ(CountCrossSection(144, swapped.data(), STBRUSH(), 2, sizes), 0);
}

TEST_F(CrossSectionTest, OrientationAndTheEdgeRuleOfThePointTest)
{
    const double r = g_blockRes;
    const Curve ccw = Rect(0, 0, 2 * r, 2 * r, 0), cw = Rect(0, 0, 2 * r, 2 * r, 0, true);
    EXPECT_EQ(CurveTurnsCounterClockwise(ccw.data(), 4), 1);
    EXPECT_EQ(CurveTurnsCounterClockwise(cw.data(), 4), 0);
    const Curve two = {0, 0, 0, float(3 * r), float(3 * r), 0};
    // A curve of two vertices has no orientation and returns -1.
    EXPECT_EQ(CurveTurnsCounterClockwise(two.data(), 2), -1);
    // A curve of two vertices (flag 1) encloses nothing.
    EXPECT_EQ(CountCrossSectionInRange(2, two.data(), -20 * g_blockRes, 20 * g_blockRes, -20 * g_blockRes,
                                       20 * g_blockRes, STBRUSH(), 0, nullptr),
              0);
    // Left and bottom edges inside, right and top outside, walking either way.
    const float R = float(r);
    // Direction 1 and direction 0 walk the edges in opposite orders, and both must give the same
    // edge rule.
    for (int dir : {1, 0}) {
        EXPECT_EQ(PointInPolygonProjected(ccw.data(), 4, 2, 0, R, dir), 1);
        EXPECT_EQ(PointInPolygonProjected(ccw.data(), 4, 2, R, 0, dir), 1);
        EXPECT_EQ(PointInPolygonProjected(ccw.data(), 4, 2, 2 * R, R, dir), 0);
        EXPECT_EQ(PointInPolygonProjected(ccw.data(), 4, 2, R, 2 * R, dir), 0);
    }
    // The range scan sees the same: the 3 x 3 points of [0, 2r]^2 give the 2 x 2 lower left.
    LocalRun run(9);
    // Returns 4 cells. Record 3 is the upper right cell of the lower-left 2 x 2, at (r, r).
    EXPECT_EQ(FillCrossSectionInRange(&run.seg, 4, ccw.data(), 0, 2 * g_blockRes, 0, 2 * g_blockRes, 0,
                                      STBRUSH(), 0, nullptr),
              4);
    // (x end - x start) / r = 2, even: no half-block offset.
    EXPECT_EQ(run.buf[3].m_xlatX32, g_blockRes);
    EXPECT_EQ(run.buf[3].m_xlatY32, g_blockRes);
}

TEST_F(CrossSectionTest, RefusalsOfTheFlatSection)
{
    const double r = g_blockRes;
    Curve tilted = Rect(-r, -r, r, r, 0);
    // Lifts the first vertex, so the curve no longer lies in one plane.
    tilted[2] = float(r);
    const Curve flat = Rect(-r, -r, r, r, 0);
    // Later curves are not tested for flatness.
    const Curve secondTilted = Join(flat, tilted);
    const int two[2] = {4, 4};
    const Curve below = Rect(-r, -r, r, r, -r);
    const Curve belowNoCell = Rect(0.2 * r, 0.2 * r, 0.8 * r, 0.8 * r, -r);
    std::vector<int> many(1000, 0);
    // A list of 1000 curves, each counted as 4 vertices, is refused.
    many[0] = 4;
    const struct {
        const char *what;
        const Curve &c;
        int curves;
        const int *list;
        int64_t count;
        QString fill;
    } cases[] = {
        {"list missing", flat, 1, nullptr, -1,
         QString::fromUtf8("ER: 페곡선은 존재하나 꼭지점갯수리스트가 주어지지 않았습니다.")},
        {"1000 curves", flat, 1000, many.data(), -1, QString::fromUtf8("ER: 폐곡선이 1000 각형이 넘습니다.")},
        {"not flat", tilted, 0, nullptr, -1, QString::fromUtf8("ER: 폐곡선은 단일 평면에 존재해야 합니다.")},
        {"second curve tilted", secondTilted, 2, two, 4, QString()},
        {"below the floor", below, 0, nullptr, -1,
         QString::fromUtf8("ER: 단면의 Z 값은 0 이상의 값을 가져야합니다.")},
        {"below, no cell", belowNoCell, 0, nullptr, 0,
         QString::fromUtf8("ER: 단면의 Z 값은 0 이상의 값을 가져야합니다.")},
    };
    // A refusal returns -1 from the count and an "ER:" text from the fill. The "below, no cell"
    // case counts 0 yet is still refused by the fill.
    for (const auto &k : cases) {
        const int n = int(k.c.size() / 3);
        EXPECT_EQ(CountCrossSection(n, k.c.data(), STBRUSH(), k.curves, k.list), k.count) << k.what;
        LocalRun run(16);
        EXPECT_EQ(FillCrossSection(&run.seg, n, k.c.data(), STBRUSH(), k.curves, k.list), k.fill) << k.what;
        if (!k.fill.isEmpty()) {
            EXPECT_EQ(run.seg.m_count, 0) << k.what;
        }
    }
    // The range pair refuses a bad list the same way and writes nothing.
    LocalRun run(16);
    // One curve with no size list is refused by the range count.
    EXPECT_EQ(CountCrossSectionInRange(4, flat.data(), 0, 40, 0, 40, STBRUSH(), 1, nullptr), -1);
    EXPECT_EQ(
        FillCrossSectionInRange(&run.seg, 4, flat.data(), 0, 40, 0, 40, 0, STBRUSH(), 1000, many.data()), -1);
    // Sizes past the vertices, and coordinates that are no numbers, are refused too.
    const int tooLong[1] = {5};
    // A size of 5 for a curve of only 4 vertices is refused.
    EXPECT_EQ(CountCrossSection(4, flat.data(), STBRUSH(), 1, tooLong), -1);
    Curve nan = flat;
    nan[4] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CountCrossSectionInRange(4, nan.data(), 0, 40, 0, 40, STBRUSH(), 0, nullptr), -1);
    EXPECT_EQ(run.seg.m_count, 0);
}

TEST_F(CrossSectionTest, FillersStopAtTheRunsCapacity)
{
    const double r = g_blockRes;
    // 10 x 10 = 100 cells, far more than either run can hold.
    const Curve c = Rect(-0.5 * r, -0.5 * r, 9.5 * r, 9.5 * r, 0);
    LocalRun flat(37);
    FillCrossSection(&flat.seg, 4, c.data(), STBRUSH(), 0, nullptr);
    EXPECT_EQ(flat.seg.m_count, 37);
    // GuardIntact shows nothing was written past the run's capacity.
    EXPECT_TRUE(flat.GuardIntact());
    LocalRun ranged(13);
    EXPECT_EQ(FillCrossSectionInRange(&ranged.seg, 4, c.data(), 0, 9 * g_blockRes, 0, 9 * g_blockRes, 0,
                                      STBRUSH(), 0, nullptr),
              13);
    EXPECT_EQ(ranged.seg.m_count, 13);
    EXPECT_TRUE(ranged.GuardIntact());
    // A count with a limit stops once past it.
    const int64_t limited = CountCrossSection(4, c.data(), STBRUSH(), 0, nullptr, 25);
    EXPECT_GT(limited, 25);
    EXPECT_LT(limited, 100);
}

// The row scan against the point test of every cell, on random curves with holes, islands,
// coincident vertices and both orientations, flat and over ranges (odd and even spans).
TEST_F(CrossSectionTest, RowScanGivesTheCellsOfThePointTest)
{
    std::mt19937 rng(1234);
    // Coordinates span about 23 blocks, so curves cross the origin and the range edges.
    std::uniform_real_distribution<float> coord(-200.0f, 260.0f);
    std::uniform_int_distribution<int> verts(1, 12), curves(1, 4), pick(0, 3);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<int> sizes;
        Curve all;
        const int nc = curves(rng);
        for (int c = 0; c < nc; ++c) {
            const int n = verts(rng);
            sizes.push_back(n);
            for (int i = 0; i < n; ++i) {
                // Now and then snap to the grid so that edges run through cell centres.
                float x = coord(rng), y = coord(rng);
                if (pick(rng) == 0) {
                    // Snapping truncates toward zero, so edges and vertices can fall exactly on
                    // cell centres.
                    x = float(g_blockRes * int(x / g_blockRes));
                    y = float(g_blockRes * int(y / g_blockRes));
                }
                if (i > 0 && pick(rng) == 0) {
                    // Repeats the previous vertex, giving a zero-length edge.
                    x = all[all.size() - 3];
                    y = all[all.size() - 2];
                }
                all.insert(all.end(), {x, y, 40.0f});
            }
        }
        const int total = int(all.size() / 3);
        LocalRun got(4000), want(4000);
        FillCrossSection(&got.seg, total, all.data(), STBRUSH(), nc, sizes.data());
        ReferenceFlatFill(&want.seg, all.data(), nc, sizes.data());
        ASSERT_TRUE(SameRecords(got, want)) << "flat trial " << trial;
        EXPECT_EQ(CountCrossSection(total, all.data(), STBRUSH(), nc, sizes.data()), want.seg.m_count);

        // xs moves by 0 to 6 between trials, and the span is 400 to 440 units, which varies the
        // start offset and the parity of the span.
        const int xs = -230 + trial % 7, xe = xs + 20 * (20 + trial % 3), ys = -215, ye = 260;
        LocalRun gotR(4000), wantR(4000);
        FillCrossSectionInRange(&gotR.seg, total, all.data(), xs, xe, ys, ye, 30, STBRUSH(), nc,
                                sizes.data());
        ReferenceRangeFill(&wantR.seg, all.data(), nc, sizes.data(), xs, xe, ys, ye, 30);
        ASSERT_TRUE(SameRecords(gotR, wantR)) << "range trial " << trial;
        EXPECT_EQ(CountCrossSectionInRange(total, all.data(), xs, xe, ys, ye, STBRUSH(), nc, sizes.data()),
                  wantR.seg.m_count);
    }
}

// Every layer of every builder's shape, row scan against the point test.
TEST_F(CrossSectionTest, BuilderLayersGiveTheCellsOfThePointTest)
{
    // Each builder's plan, including very large cone and pyramid sizes, so both flat and ranged
    // layers are covered.
    const STSHAPEPLAN plans[] = {MakeCubePlan(7, 4, 3),    MakePyramidPlan(9, 6, 5),
                                 MakeConePlan(12, 7, 6),   MakeCylinderPlan(9, 12, 2),
                                 MakeSpherePlan(10, 7, 8), MakeTorusPlan(21, 16, 6, 7),
                                 MakeConePlan(502, 3, 2),  MakePyramidPlan(3, 501, 2)};
    for (const STSHAPEPLAN &plan : plans) {
        for (int k = 0; k < plan.m_nofLayers; ++k) {
            STLAYER l;
            plan.m_makeLayer(k, &l);
            LocalRun got(4000), want(4000);
            // A layer with no curve list is one curve of all its vertices. The reference fills
            // always need an explicit size, so `one` supplies it.
            const int *sizes = l.m_nofCurves ? l.m_curveSizes : nullptr;
            const int nc = l.m_nofCurves ? l.m_nofCurves : 1;
            const int one[1] = {l.m_nofVertices};
            if (l.m_ranged) {
                FillCrossSectionInRange(&got.seg, l.m_nofVertices, l.m_vertices, l.m_xStart, l.m_xEnd,
                                        l.m_yStart, l.m_yEnd, l.m_z, STBRUSH(), l.m_nofCurves, sizes);
                ReferenceRangeFill(&want.seg, l.m_vertices, nc, sizes ? sizes : one, l.m_xStart, l.m_xEnd,
                                   l.m_yStart, l.m_yEnd, l.m_z);
            } else {
                FillCrossSection(&got.seg, l.m_nofVertices, l.m_vertices, STBRUSH(), l.m_nofCurves, sizes);
                ReferenceFlatFill(&want.seg, l.m_vertices, nc, sizes ? sizes : one);
            }
            ASSERT_TRUE(SameRecords(got, want)) << plan.m_okText.toStdString() << " layer " << k;
        }
    }
}
