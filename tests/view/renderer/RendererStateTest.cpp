// The renderer object: its viewports, the overlay nesting, the small setters and queries,
// the camera fit and the animated turn to a preset view.

#include "ViewFixture.h"

#include "controller/C_CTRL.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"

#include <GL/gl.h>

#include <cstring>

// The fixture makes a full program folder and starts a 400 by 300 view, so each test runs against
// a live renderer and its globals. The tests read the renderer's fields and the model globals
// right after one call, or after a few frames, to pin down layout, GL attribute nesting, sizes and
// camera results. Tests that touch GL state bracket those calls with MakeCurrent and DoneCurrent.
class RendererTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeProgramFolder(MenuFile::Full);
        StartView(400, 300);
    }
};

TEST_F(RendererTest, InitMakesTheFiveViewportsFullSize)
{
    const char *names[] = {"3DView", "2DView", "ScreenView", "MiniView", "LibView"};
    // The qualified calls reach the canvas base class's own list of viewports.
    ASSERT_EQ(g_pView->qzCanvas::Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const qzViewport *vp = g_pView->qzCanvas::Slot(i);
        EXPECT_STREQ(vp->Name(), names[i]);
        EXPECT_EQ(vp->m_xPercent, 0);
        EXPECT_EQ(vp->m_yPercent, 0);
        EXPECT_EQ(vp->m_wPercent, 100);
        EXPECT_EQ(vp->m_hPercent, 100);
    }
}

TEST_F(RendererTest, NestedOverlaysPushTheAttributesOnce)
{
    C_VIEW::MakeCurrent();
    GLint before = 0, inside = 0, after = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &before);
    // Lighting is on before the overlays, so its loss inside and its return after show the push
    // and the pop.
    glEnable(GL_LIGHTING);
    g_pView->BeginOverlay();
    g_pView->BeginOverlay();
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &inside);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    g_pView->EndOverlay();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "the inner end keeps the overlay state";
    g_pView->EndOverlay();
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    C_VIEW::DoneCurrent();
    // Two BeginOverlay calls raise the attribute stack by one, not two.
    EXPECT_EQ(inside, before + 1);
    EXPECT_EQ(after, before);
    EXPECT_EQ(g_pView->m_overlayDepth, 0);
    EXPECT_EQ(g_pView->m_overlayPushes, 0);
}

TEST_F(RendererTest, BlockResHalfRoundsTowardZero)
{
    // An odd size shows the rounding: 21 / 2 gives 10, not 11.
    g_pView->SetBlockRes(21);
    EXPECT_EQ(g_blockRes, 21);
    EXPECT_EQ(g_halfBlockRes, 10);
    g_pView->SetBlockRes(20);
}

TEST_F(RendererTest, SelectionBoxOfOneCellAndItsNearSide)
{
    const int cell[3] = {100, 60, 30};
    g_pCtrl->m_iDragGridPos[0] = 100; // at the cell's centre: the far side is "near"
    g_pCtrl->m_iDragGridPos[1] = 0;   // left of it: the low side
    const int32_t *box = C_VIEW::SelectionBoxOfCells(cell, cell);
    // With half size 10, the cell (100, 60, 30) spans x 90..110, y 50..70, z 20..40. The last two
    // entries are the near sides: drag x equals the centre and picks 110, drag y 0 lies below 60
    // and picks 50.
    const int32_t expected[8] = {90, 110, 50, 70, 20, 40, 110, 50};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(box[i], expected[i]) << i;
    }
}

TEST_F(RendererTest, SceneBoundsOfAnEmptyWorkspaceAreTheWorkspace)
{
    g_pView->UpdateSceneBounds();
    EXPECT_EQ(g_BBOX[1][0], -g_workspaceHalfX);
    EXPECT_EQ(g_BBOX[1][1], -g_workspaceHalfY);
    EXPECT_EQ(g_BBOX[1][2], 0);
    EXPECT_EQ(g_BBOX[7][0], g_workspaceHalfX);
    EXPECT_EQ(g_BBOX[7][1], g_workspaceHalfY);
    EXPECT_EQ(g_BBOX[7][2], g_workspaceHeight);
    EXPECT_FALSE(g_pView->IsCellOccupied(10, 10, 10, false));
}

TEST_F(RendererTest, FitOfAnEmptyWorkspaceFramesTheWorkspace)
{
    const STFITRESULT *fit = g_pView->FitCameraToModels(g_pView->m_vp3D, 5);
    EXPECT_DOUBLE_EQ(fit->x, 0);
    EXPECT_DOUBLE_EQ(fit->y, 0);
    EXPECT_DOUBLE_EQ(fit->z, g_workspaceHeight / 2.0);
    // The whole workspace box lies inside the viewport from the fitted camera.
    qzViewport *vp = g_pView->m_vp3D;
    // The loop visits the two opposite floor corners and the two opposite top corners, and checks
    // only their screen heights.
    for (double x : {-1.0, 1.0}) {
        for (double z : {0.0, 1.0}) {
            double sx, sy;
            vp->WorldToScreen(x * g_workspaceHalfX, x * g_workspaceHalfY, z * g_workspaceHeight, &sx, &sy);
            EXPECT_GT(sy, 0);
            EXPECT_LT(sy, vp->m_height);
        }
    }
}

TEST_F(RendererTest, ViewpointTurnTakesTheShortWayAndEndsOnThePreset)
{
    g_pView->m_vp3D->SetOrbit(170, 90, 0);
    EXPECT_EQ(g_pView->TriggerPOVAnim(1, -1), -1);
    // Going straight from 170 to -90 is -260; adding 360 gives +100, which is 100 / 11 per step
    // over eleven steps.
    EXPECT_NEAR(g_povAnim.azimuthStep * 11, 100, 1e-9) << "170 -> -90 turns by +100, not -260";
    EXPECT_EQ(g_pView->TriggerPOVAnim(0, 2), 4) << "arrow 2 from face 0 shows face 4";
    g_pView->m_vp3D->SetOrbit(170, 90, 0);
    g_pView->TriggerPOVAnim(1, -1);
    C_VIEW::MakeCurrent();
    // Eleven draw passes match the eleven steps, so the turn must end exactly on the preset with
    // no steps left.
    for (int frame = 1; frame <= 11; ++frame) {
        g_pView->SetCameraOrbit(g_pView->m_vp3D->m_azimuth, g_pView->m_vp3D->m_inclination, 0);
        g_pView->Draw3DViewPass();
    }
    C_VIEW::DoneCurrent();
    EXPECT_EQ(g_povAnim.steps, 0);
    EXPECT_DOUBLE_EQ(g_pView->m_vp3D->m_azimuth, -90);
    EXPECT_DOUBLE_EQ(g_pView->m_vp3D->m_inclination, 90);
}

TEST_F(RendererTest, PulseStaysBetween10And250)
{
    // The starting values lie outside any pulse value, so the first frame sets both.
    int lo = 1000, hi = -1;
    for (int i = 0; i < 40; ++i) {
        g_pView->UpdateCameraForFrame();
        lo = std::min(lo, g_pulseValue);
        hi = std::max(hi, g_pulseValue);
    }
    // The bounds are checked as equal, so the 40 frames must reach both ends of the range.
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 250);
}
