// The scene of the 3DView drawn from workspaces built in the test: the workspace colour,
// the floor grid, each group in its colour from strips and block by block, the selection
// brackets, the scene chosen by the job number, and the status text.

#include "SceneFixture.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "support/GlTestWindow.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/qz/DepthRange.h"
#include "view/scene/SceneGlobals.h"

#include <QSignalSpy>

namespace {

const Rgb kRed{220, 40, 40}, kGreen{40, 200, 60}, kBlue{40, 80, 230}, kYellow{230, 210, 40};

// Centre of the top face of a group (world units).
void TopCentre(const C_GROUP *g, double out[3])
{
    out[0] = (g->m_xmin + g->m_xmax) / 2.0;
    out[1] = (g->m_ymin + g->m_ymax) / 2.0;
    out[2] = g->m_zmax + g_halfBlockRes;
}

struct Workspace {
    C_GROUP *red, *green, *blue, *yellow;
};

} // namespace

class SceneDrawing : public SceneTest {
protected:
    // Four coloured groups around the origin and a few ungrouped blocks.
    Workspace Build()
    {
        Workspace w;
        w.red = MakeBox(-7, -7, 4, 4, 3, kRed);
        w.green = MakeBox(3, -7, 4, 3, 2, kGreen);
        w.blue = MakeBox(-7, 3, 3, 4, 4, kBlue);
        // An L shape: strips of several widths.
        std::vector<std::array<int, 3>> cells;
        for (int i = 0; i < 5; ++i)
            cells.push_back({3 + i, 4, 0});
        for (int j = 1; j < 4; ++j)
            cells.push_back({3, 4 + j, 0});
        w.yellow = MakeGroup(cells, kYellow);
        AddUngrouped({{0, 0, 0}, {0, 0, 1}}, Rgb{120, 120, 120});
        return w;
    }

    void ExpectGroupColours(const QImage &img, const Workspace &w)
    {
        for (auto [g, c] : {std::pair{w.red, kRed}, {w.green, kGreen}, {w.blue, kBlue}}) {
            double p[3];
            TopCentre(g, p);
            int x = 0, y = 0;
            ASSERT_TRUE(Project(p[0], p[1], p[2], &x, &y));
            const int hits = CountAround(img, x, y, 3, [c = c](Rgb q) { return HasHueOf(q, c); });
            EXPECT_GE(hits, 40) << "group colour (" << c.r << "," << c.g << "," << c.b << ") at " << x << ","
                                << y;
        }
    }
};

TEST_F(SceneDrawing, ShowsWorkspaceGridAndEveryGroupInItsColour)
{
    const Workspace w = Build();
    for (C_GROUP *g : {w.red, w.green, w.blue, w.yellow}) {
        ASSERT_EQ(g->m_renderStippedFace, 1);
    }
    const QImage img = Render();
    GlTestWindow::SaveArtifact(img, "scene_groups.png");

    // Beyond the workspace only the workspace colour shows.
    for (auto [x, y] : {std::pair{2, 2}, {kWidth - 3, 2}}) {
        EXPECT_TRUE(NearColour(PixelAt(img, x, y), kWorkspace, 2)) << x << "," << y;
    }
    ExpectGroupColours(img, w);

    // A free patch of floor shows the grid lines: darker pixels among floor pixels.
    int fx = 0, fy = 0;
    ASSERT_TRUE(Project(-20, -100, 0, &fx, &fy));
    const auto dark = [](Rgb p) { return p.r < kWorkspace.r - 40 && p.g < kWorkspace.g - 40; };
    const auto clear = [](Rgb p) { return NearColour(p, kWorkspace, 12); };
    EXPECT_GT(CountAround(img, fx, fy, 12, dark), 5);
    EXPECT_GT(CountAround(img, fx, fy, 12, clear), 100);

    // With the grid switched off the same patch is plain workspace colour.
    g_pView->m_showFlags = 0;
    const QImage bare = Render();
    EXPECT_EQ(CountAround(bare, fx, fy, 12, dark), 0);
}

TEST_F(SceneDrawing, StaleStripsDrawTheSamePictureBlockByBlock)
{
    const Workspace w = Build();
    const QImage strips = Render();
    for (C_GROUP *g : {w.red, w.green, w.blue, w.yellow}) {
        g->m_renderStippedFace = 0; // as after an edit, or a strip build that failed
    }
    const QImage cubes = Render();
    GlTestWindow::SaveArtifact(cubes, "scene_cube_by_cube.png");
    ExpectGroupColours(cubes, w);
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!NearColour(PixelAt(strips, x, y), PixelAt(cubes, x, y), 24))
                ++differ;
        }
    EXPECT_LT(differ, kWidth * kHeight / 200) << "pixels that differ between strips and blocks";
}

TEST_F(SceneDrawing, SelectedGroupGetsMagentaCornerBrackets)
{
    const Workspace w = Build();
    // The eight corners of the green group's bracket box, in the picture.
    std::vector<std::pair<int, int>> corners;
    Render();
    for (const STEDGEITEM &e : w.green->m_boxEdge) {
        for (int end : {0, 3}) {
            int x = 0, y = 0;
            if (Project(e.m_pt[end][0] + w.green->m_xmin, e.m_pt[end][1] + w.green->m_ymin,
                        e.m_pt[end][2] + w.green->m_zmin, &x, &y)) {
                corners.push_back({x, y});
            }
        }
    }
    ASSERT_EQ(corners.size(), 24u);
    const auto magentaCorners = [&](const QImage &img) {
        int n = 0;
        for (auto [x, y] : corners)
            n += CountAround(img, x, y, 4, IsMagenta) > 2;
        return n;
    };
    EXPECT_EQ(magentaCorners(Render()), 0);

    g_pData->m_selectedGroupIDList << w.green->m_groupID;
    g_pCtrl->m_selectedGroupID = w.green->m_groupID;
    const QImage selected = Render();
    GlTestWindow::SaveArtifact(selected, "scene_selected.png");
    // Every corner shows up three times (once per edge end); the hidden back corner may not.
    EXPECT_GE(magentaCorners(selected), 18);
    ExpectGroupColours(selected, w);
}

TEST_F(SceneDrawing, SceneFollowsTheJobNumber)
{
    const Workspace w = Build();
    double p[3];
    TopCentre(w.red, p);
    int x = 0, y = 0;
    Render();
    ASSERT_TRUE(Project(p[0], p[1], p[2], &x, &y));
    const auto red = [](Rgb q) { return HasHueOf(q, kRed); };

    struct Case {
        int job, prevJob, selected;
        bool redShown;
    };
    const Case cases[] = {
        {0, 0, -1, true},   {13, 0, -1, false}, // the pressed Mold button without a selection: nothing
        {13, 0, 1, false},                      // it hides the selected group
        {13, 0, 2, true},                       // ... and only that one
        {1, 0, -1, true},                       // a view job shows the interrupted job's scene
        {22, 9, -1, true},  {1, 16, -1, false}, // a job without a scene: only the layer plane
        {99, 0, -1, false},                     // unknown job: nothing
    };
    for (const Case &c : cases) {
        g_pCtrl->m_currentJob = c.job;
        g_pCtrl->m_prevJob = c.prevJob;
        g_pCtrl->m_selectedGroupID = c.selected < 0 ? -1 : (c.selected == 1 ? w.red : w.green)->m_groupID;
        const QImage img = Render();
        EXPECT_EQ(CountAround(img, x, y, 3, red) >= 40, c.redShown)
            << "job " << c.job << " prev " << c.prevJob << " selected " << c.selected;
    }
}

TEST_F(SceneDrawing, DeleteToolKeepsTheDrawCountFromBeforeIt)
{
    const Workspace w = Build();
    Render();
    const int before = w.red->m_cubeTbl->m_drawCount;
    w.red->m_cubeTbl->m_count -= 4; // the tool took blocks out of the count
    for (int job : {12}) {
        g_pCtrl->m_currentJob = job;
        Render();
        EXPECT_EQ(w.red->m_cubeTbl->m_drawCount, before);
    }
    g_pCtrl->m_currentJob = 22;
    g_pCtrl->m_prevJob = 12;
    Render();
    EXPECT_EQ(w.red->m_cubeTbl->m_drawCount, before);
    g_pCtrl->m_currentJob = 0;
    g_pCtrl->m_prevJob = 0;
    Render();
    EXPECT_EQ(w.red->m_cubeTbl->m_drawCount, before - 4);
    w.red->m_cubeTbl->m_count += 4;
}

TEST_F(SceneDrawing, StatusTextGivesCellFrameRateAndBlocks)
{
    const int16_t cell[3] = {3, -2, 0};
    EXPECT_EQ(SceneStatusText(cell, 59.984f, 1234),
              "Coord (X = 3, Y = -2, Z = 0)  59.98 Frames/Sec  1234 Blocks");

    Build();
    QSignalSpy spy(g_pView, &C_VIEW::SetStatusBarMessageSignal);
    g_pCtrl->m_current3DPos[0] = 61;
    g_pCtrl->m_current3DPos[1] = -45;
    g_pCtrl->m_current3DPos[2] = 10;
    Render();
    ASSERT_EQ(spy.count(), 1);
    const QString text = spy.takeFirst().at(0).toString();
    const int blocks = 4 * 4 * 3 + 4 * 3 * 2 + 3 * 4 * 4 + 8 + 2;
    EXPECT_TRUE(text.startsWith("Coord (X = 3, Y = -2, Z = 0)  ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString("  %1 Blocks").arg(blocks))) << text.toStdString();

    // Before the start-up stages reach 4 nothing is drawn and no text is sent.
    g_startStage = 3;
    Render();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SceneDrawing, NearPlaneIsNeverZero)
{
    Build();
    g_pView->SetCameraZoom(0);
    Render();
    EXPECT_GE(g_pView->m_vp3D->m_near, kMinNearDistance);
}

TEST_F(SceneDrawing, GridIsLeftOutWhenTheEyeIsBelowTheFloor)
{
    g_pView->SetCameraOrbit(30, 120, 0); // looking up from below
    const QImage img = Render();
    g_pView->m_vp3D->SetPickPlane(1, 0, 0, 5);
    Render();
    EXPECT_LT(g_pView->m_vp3D->m_eyePoint[2], 0);
    EXPECT_EQ(g_pView->m_vp3D->crossCoeff[0], 1); // the pick plane was left as it was
    int other = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            other += !NearColour(PixelAt(img, x, y), kWorkspace, 2);
    EXPECT_EQ(other, 0);
}

TEST_F(SceneDrawing, LegoLayerViewHidesBlocksAboveTheLayer)
{
    const Workspace w = Build();
    const C_GROUP *b = w.blue;
    const double cx = (b->m_xmin + b->m_xmax) / 2.0, cy = (b->m_ymin + b->m_ymax) / 2.0;
    int tx = 0, ty = 0, lx = 0, ly = 0;
    Render();
    ASSERT_TRUE(Project(cx, cy, b->m_zmax + g_halfBlockRes, &tx, &ty));
    ASSERT_TRUE(Project(cx, cy, g_blockRes, &lx, &ly)); // top of the first layer
    const auto blue = [](Rgb q) { return HasHueOf(q, kBlue); };

    g_legoSliceMode = 1;
    g_legoLevel = 1;
    const QImage img = Render();
    GlTestWindow::SaveArtifact(img, "scene_lego_layer.png");
    g_legoSliceMode = 0;
    EXPECT_EQ(CountAround(img, tx, ty, 3, blue), 0) << "blocks above the layer are hidden";
    EXPECT_GE(CountAround(img, lx, ly, 3, blue), 30) << "the layer shows its cut surface";
}

TEST_F(SceneDrawing, PaintToolShowsSelectedBlocksInThePaletteColour)
{
    const Workspace w = Build();
    STCUBE *cubes = w.red->Cubes();
    for (int i = 0; i < w.red->CubeCount(); ++i) {
        cubes[i].m_flag |= CUBE_SELECTED;
    }
    g_currentColor[0] = 30, g_currentColor[1] = 220, g_currentColor[2] = 230;
    const Rgb cyan{30, 220, 230};
    g_pCtrl->m_currentJob = 11;
    g_pCtrl->m_pressedPICK.picked = 1;
    g_pCtrl->m_pressedPICK.groupIdx = w.red->m_groupID;
    double p[3];
    TopCentre(w.red, p);
    int x = 0, y = 0;
    const QImage img = Render();
    ASSERT_TRUE(Project(p[0], p[1], p[2], &x, &y));
    GlTestWindow::SaveArtifact(img, "scene_paint.png");
    EXPECT_GE(CountAround(img, x, y, 3, [&](Rgb q) { return HasHueOf(q, cyan) && q.g > q.r + 60; }), 40);
    // The other groups keep their colours.
    TopCentre(w.green, p);
    ASSERT_TRUE(Project(p[0], p[1], p[2], &x, &y));
    EXPECT_GE(CountAround(img, x, y, 3, [](Rgb q) { return HasHueOf(q, kGreen); }), 40);
    g_pCtrl->m_pressedPICK = STPICK{};
}
