// The small rules of the placement jobs: grid and layer snapping of a dropped library model,
// nudged grid points, the snapshot frame's shutter button, and the controller's workspace
// questions (slider ranges, block count, cell of the current position).

#include "controller/PlacementMath.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/primitives/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class SliderHost : public ModelHost {
public:
    QList<QList<int>> sliders; // axis, value, min, max
    void SetSliderX(int v, int a, int b, int, int) override { sliders << QList<int>{0, v, a, b}; }
    void SetSliderY(int v, int a, int b, int, int) override { sliders << QList<int>{1, v, a, b}; }
    void SetSliderZ(int v, int a, int b, int, int) override { sliders << QList<int>{2, v, a, b}; }
};

class PlacementMathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ModelGlobalsReady()) {
            ASSERT_TRUE(InitModelGlobals(8));
        }
        g_blockRes = 20;
        g_halfBlockRes = 10;
        SetModelHost(&host);
        g_pData = new C_DATA;
    }
    void TearDown() override
    {
        delete g_pData;
        g_pData = nullptr;
        SetModelHost(nullptr);
    }
    SliderHost host;
    C_CTRL ctrl;
};

} // namespace

TEST_F(PlacementMathTest, LibraryDropSnapsToTheGridAndTheLayer)
{
    const struct {
        double t;
        int grid, layer;
    } cases[] = {{0, 0, 0},
                 {9, 0, 0},
                 {10, 20, 0},
                 {-10, -20, -20},
                 {29, 20, 20},
                 {30, 40, 20},
                 {-9, 0, -20},
                 {19.9, 20, 0},
                 {45, 40, 40},
                 {-45, -40, -60},
                 {1e12, 2000000000, 2000000000 - 10}};
    for (const auto &c : cases) {
        EXPECT_EQ(SnapToGrid(c.t), c.grid) << c.t;
        EXPECT_EQ(SnapToLayer(c.t), c.layer) << c.t;
    }
    EXPECT_EQ(SnapToGrid(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(PlacementMathTest, NudgedGridPointsTruncateAndRefuseWhatIsNoPoint)
{
    int32_t out[3] = {7, 7, 7};
    // A hair below a grid line (a rounding error of the cast) still reaches it.
    const double near[3] = {19.99999999995, -0.5, 40.7};
    ASSERT_TRUE(NudgedGridPoint(near, out));
    EXPECT_EQ(out[0], 20);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 40);
    const double far[3] = {1e300, 0, 0}, nan[3] = {0, std::nan(""), 0};
    EXPECT_FALSE(NudgedGridPoint(far, out));
    EXPECT_FALSE(NudgedGridPoint(nan, out));
    EXPECT_EQ(out[0], 20);
}

TEST_F(PlacementMathTest, SnapshotFrameAndItsShutterButton)
{
    // The frame: the largest square centred below the tool bar, y counted from the bottom.
    const struct {
        int w, h, bar;
        int32_t frame[4];
    } frames[] = {
        {1024, 768, 0, {128, 896, 0, 768}}, {1024, 768, 68, {162, 862, 0, 700}},
        {768, 1024, 0, {0, 768, 128, 896}}, {768, 1024, 68, {0, 768, 94, 862}},
        {100, 50, 80, {50, 50, 0, 0}}, // a bar taller than the view: an empty square
    };
    for (const auto &f : frames) {
        int32_t out[4];
        CaptureFrameSquare(f.w, f.h, f.bar, out);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(out[k], f.frame[k]) << f.w << "x" << f.h << " bar " << f.bar << " #" << k;
    }
    // The button of the 768-pixel frame at 128 .. 896 (u = 1.5) spans x 746 .. 849.5 and
    // 49.5 .. 112.5 pixels above the frame's bottom, ends excluded; the frame 94 pixels up
    // takes it 94 pixels higher.
    const int32_t wide[4] = {128, 896, 0, 768}, raised[4] = {0, 768, 94, 862};
    const struct {
        const int32_t *frame;
        int x, up;
        bool hit;
    } cases[] = {
        {wide, 747, 68, true},    {wide, 746, 68, false},  {wide, 849, 68, true},
        {wide, 850, 68, false},   {wide, 800, 50, true},   {wide, 800, 49, false},
        {wide, 800, 112, true},   {wide, 800, 113, false}, {raised, 700, 94 + 60, true},
        {raised, 700, 60, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShutterButtonHit(c.frame, c.x, c.up), c.hit) << c.frame[0] << " " << c.x << "," << c.up;
}

TEST_F(PlacementMathTest, AxisSlidersTakeTheWorkspaceInBlocks)
{
    const int saved[3] = {g_workspaceHalfX, g_workspaceHalfY, g_workspaceHeight};
    g_workspaceHalfX = 1000;
    g_workspaceHalfY = 1010;
    g_workspaceHeight = 2000;
    for (int axis : {0, 1, 2, 3, -1})
        ctrl.SetAxisSliderToWorkspace(axis);
    EXPECT_EQ(host.sliders, (QList<QList<int>>{{0, 0, -50, 50}, {1, 0, -49, 51}, {2, 0, 0, 100}}));
    g_workspaceHalfX = saved[0];
    g_workspaceHalfY = saved[1];
    g_workspaceHeight = saved[2];
}

TEST_F(PlacementMathTest, BlockCountAndTheCellOfTheCurrentPosition)
{
    EXPECT_EQ(ctrl.CountAllBlocks(), 0);
    ASSERT_NE(BuildCube(g_pData, 2, 2, 2, STBRUSH()).m_group, nullptr);
    ASSERT_NE(BuildCube(g_pData, 3, 1, 1, STBRUSH()).m_group, nullptr);
    EXPECT_EQ(ctrl.CountAllBlocks(), 11);

    const struct {
        double p[3];
        int16_t cell[3];
    } cases[] = {{{45, -45, 70}, {2, -2, 3}},
                 {{10, 19.9, 10}, {0, 0, 0}},
                 {{1e9, -1e9, std::nan("")}, {32767, -32768, 0}}};
    for (const auto &c : cases) {
        std::copy(c.p, c.p + 3, ctrl.m_current3DPos);
        int16_t out[3] = {};
        ctrl.CurrentPosToCell(out);
        EXPECT_EQ((std::array<int16_t, 3>{out[0], out[1], out[2]}),
                  (std::array<int16_t, 3>{c.cell[0], c.cell[1], c.cell[2]}));
    }
}

// The grid point of a world point (block 20): halves away from zero on the floor, the centre
// of the layer in height; nothing out of range or not finite becomes an int.
TEST_F(PlacementMathTest, RoundToGridPointTable)
{
    const struct {
        double in[3];
        int32_t out[3];
    } cases[] = {
        {{10, -10, 5}, {20, -20, 10}},
        {{9.9, 0, 25}, {0, 0, 30}},
        {{0, 0, -5}, {0, 0, -10}},
        {{-29.9, 30, 39.9}, {-20, 40, 30}},
        {{1e6, -1e6, 1e6 + 5}, {1000000, -1000000, 1000010}},
    };
    for (const auto &c : cases) {
        int32_t out[3] = {7, 7, 7};
        ASSERT_TRUE(RoundToGridPoint(c.in, out)) << c.in[0];
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(out[a], c.out[a]) << c.in[0] << " axis " << a;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double bad[3][3] = {{nan, 0, 0}, {0, 0, 1e300}, {-3e9, 0, 0}};
    for (const auto &b : bad) {
        int32_t out[3] = {7, 7, 7};
        EXPECT_FALSE(RoundToGridPoint(b, out));
        EXPECT_EQ(out[0], 7);
    }
}

// The vertical drag plane faces the camera by the quadrant of its azimuth, whatever turns the
// azimuth carries.
TEST_F(PlacementMathTest, VerticalDragNormalByAzimuthQuadrant)
{
    const struct {
        double azimuth;
        double n[3];
    } cases[] = {
        {0, {0, 1, 0}},    {44.9, {0, 1, 0}},  {45, {-1, 0, 0}},       {134.9, {-1, 0, 0}}, {135, {0, -1, 0}},
        {180, {0, -1, 0}}, {-135, {1, 0, 0}},  {-45, {1, 0, 0}},       {-44.9, {0, 1, 0}},  {200, {0, -1, 0}},
        {300, {1, 0, 0}},  {-300, {-1, 0, 0}}, {720 + 90, {-1, 0, 0}},
    };
    for (const auto &c : cases) {
        double n[3];
        VerticalDragNormal(c.azimuth, n);
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(n[a], c.n[a]) << c.azimuth << " axis " << a;
    }
}
