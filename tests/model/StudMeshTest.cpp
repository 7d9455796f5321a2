// Brick figures by kind and the stud mesh geometry.
#include "model/StudMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(StudMeshTest, BrickFiguresByKind)
{
    // Expected figures for each kind: width, height, bump diameter, bump height, hole, and the
    // cell size the call returns.
    struct Case {
        int kind;
        double w, h, bd, bh, hole;
        int cell;
    } cases[] = {
        {0, 8, 9.6, 4.8, 1.7, 4.8, 160},
        {1, 8, 3.2, 4.8, 1.7, 4.8, 160},
        {2, 4, 3, 2.5, 2, 2.5, 80},
    };
    for (const Case &c : cases) {
        double w = 0, h = 0, bd = 0, bh = 0, hole = 0;
        EXPECT_EQ(GetLegoBrickDimensions(c.kind, &w, &h, &bd, &bh, &hole), c.cell) << c.kind;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(bd, c.bd);
        EXPECT_EQ(bh, c.bh);
        EXPECT_EQ(hole, c.hole);
    }
    // Kind 4 returns 80 and leaves the outputs alone. The negative starting values show that
    // nothing was written.
    double w = -1, h = -2, bd = -3, bh = -4, hole = -5;
    EXPECT_EQ(GetLegoBrickDimensions(4, &w, &h, &bd, &bh, &hole), 80);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(hole, -5);
}

TEST(StudMeshTest, CustomFiguresAndTheirFallback)
{
    // g_customBrickFigures is global, so it is saved here and restored at the end for the other
    // tests.
    const double saved[5] = {g_customBrickFigures[0], g_customBrickFigures[1], g_customBrickFigures[2],
                             g_customBrickFigures[3], g_customBrickFigures[4]};
    double w, h, bd, bh, hole;
    g_customBrickFigures[0] = 7.99;
    // Kind 3 reads the custom figures. A width of 7.99 is taken as given, and the cell becomes
    // 159.
    EXPECT_EQ(GetLegoBrickDimensions(3, &w, &h, &bd, &bh, &hole), 159);
    EXPECT_EQ(w, 7.99);
    struct Bad {
        double w, h, bd;
    } bad[] = {{0, 9.6, 4.8}, {8, 9.6, 8}, {8, 9.6, 12}, {8, 0, 4.8}, {-8, 9.6, 4.8}};
    for (const Bad &b : bad) {
        g_customBrickFigures[0] = b.w;
        g_customBrickFigures[1] = b.h;
        g_customBrickFigures[2] = b.bd;
        EXPECT_EQ(GetLegoBrickDimensions(3, &w, &h, &bd, &bh, &hole), 160);
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 9.6);
        EXPECT_EQ(bd, 4.8);
    }
    std::memcpy(g_customBrickFigures, saved, sizeof(saved));
}

TEST(StudMeshTest, OriginalStudOnA160Cell)
{
    // Rebuilds every mesh slot from the default figures on a 160 cell. Slots 1 and 2 must match
    // slot 0 byte for byte.
    RebuildStudMeshes(8, 9.6, 4.8, 1.7, 4.8, 160);
    const STSTUDMESH &m = g_studMeshes[0];
    EXPECT_EQ(g_pStudMesh, &g_studMeshes[0]);
    // The numbers match these figures: radius 4.8 / 8 × 160 / 2 = 48, ratio 9.6 / 8 = 1.2, stud
    // height 1.7 × 160 / 9.6 ≈ 28.33, and a top ring at 80 + 28.33, with the base at half the
    // cell.
    EXPECT_DOUBLE_EQ(m.radius, 48);
    EXPECT_DOUBLE_EQ(g_legoHeightRatio, 1.2);
    EXPECT_NEAR(m.studHeight, 28.3333333333, 1e-9);
    EXPECT_NEAR(m.topRing[3][2], 108.3333333333, 1e-9);
    EXPECT_DOUBLE_EQ(m.baseRing[3][2], 80);
    // Vertex 4 of the 16-vertex base ring is a quarter turn round, at (0, 48).
    EXPECT_NEAR(m.baseRing[4][0], 0, 1e-12);
    EXPECT_NEAR(m.baseRing[4][1], 48, 1e-12);
    EXPECT_EQ(m.stripCount, 52);
    EXPECT_EQ(0, std::memcmp(&g_studMeshes[0], &g_studMeshes[1], sizeof(STSTUDMESH)));
    EXPECT_EQ(0, std::memcmp(&g_studMeshes[0], &g_studMeshes[2], sizeof(STSTUDMESH)));
    // Disc at the top, wall from the rim to the foot, the wall starting where the disc ends.
    EXPECT_NEAR(m.stripVertices[15][0], 48, 1e-4);
    EXPECT_EQ(m.stripNormals[15][2], 1.0f);
    EXPECT_EQ(m.stripVertices[17][0], m.stripVertices[15][0]);
    EXPECT_NEAR(m.stripVertices[18][2], 108.333336f, 1e-3);
    EXPECT_NEAR(m.stripVertices[19][2], 80, 1e-6);
    EXPECT_NEAR(m.stripNormals[18][0], 1, 1e-6);
}

TEST(StudMeshTest, MixedAndBadFigures)
{
    // A height of 3.2 gives a ratio of 0.4 and a stud height of 1.7 × 160 / 3.2 = 85.
    RebuildStudMeshes(8, 3.2, 4.8, 1.7, 4.8, 160);
    EXPECT_NEAR(g_legoHeightRatio, 0.4, 1e-12);
    EXPECT_NEAR(g_studMeshes[0].studHeight, 85, 1e-9);
    RebuildStudMeshes(0, 3.2, 4.8, 1.7, 4.8, 160); // no brick: the Original figures
    EXPECT_DOUBLE_EQ(g_legoHeightRatio, 1.2);
    EXPECT_DOUBLE_EQ(g_studMeshes[0].radius, 48);
    EXPECT_TRUE(std::isfinite(g_studMeshes[0].studHeight));
}

// Twice the signed area of triangle abc in the xy plane. It is positive when c lies to the left of
// a→b.
double Cross(const double *a, const double *b, const double *c)
{
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// The top-face triangles plus the foot polygon must tile the cell square: their areas add up to
// cell², and each sample point lies in exactly one of them.
TEST(StudMeshTest, TopFaceAndFootCoverTheCellOnce)
{
    // The Original brick, and an odd cell (integer half height) with a stud that fits it.
    const struct {
        int cell;
        double bumpDiameter;
    } cells[] = {{160, 4.8}, {21, 0.9}};
    for (const auto &c : cells) {
        const int cell = c.cell;
        RebuildStudMeshes(8, 9.6, c.bumpDiameter, 1.7, 4.8, cell);
        const STSTUDMESH &m = g_studMeshes[0];
        const double half = cell * 0.5;
        double area = 0;
        for (const auto &t : m.topFace) {
            const double a = Cross(t[0], t[1], t[2]) / 2;
            EXPECT_GT(a, 0) << "counter-clockwise from above";
            EXPECT_EQ(t[0][2], cell / 2);
            area += a;
        }
        double foot = 0;
        for (int i = 0; i < 16; ++i) {
            const double o[2] = {0, 0};
            foot += Cross(o, m.baseRing[i], m.baseRing[(i + 1) % 16]) / 2;
        }
        EXPECT_NEAR(area + foot, 4 * half * half, 1e-6) << cell;
        // Sample points off the edges: each lies in exactly one triangle or in the foot.
        for (double y = -half + 0.37; y < half; y += half / 9.3)
            for (double x = -half + 0.29; x < half; x += half / 8.7) {
                const double p[2] = {x, y};
                int hits = 0;
                for (const auto &t : m.topFace)
                    if (Cross(t[0], t[1], p) > 0 && Cross(t[1], t[2], p) > 0 && Cross(t[2], t[0], p) > 0)
                        ++hits;
                bool inFoot = true;
                for (int i = 0; i < 16; ++i)
                    inFoot = inFoot && Cross(m.baseRing[i], m.baseRing[(i + 1) % 16], p) > 0;
                EXPECT_EQ(hits + (inFoot ? 1 : 0), 1) << x << "," << y;
            }
    }
}

} // namespace
