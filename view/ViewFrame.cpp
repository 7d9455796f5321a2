// One frame of the "Main" view, the per-frame camera update, the fitting of the 3DView camera
// to the models and the animated turn to a preset viewpoint.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/ModelGlobals.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/menu/MenuTables.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Preset viewpoints (azimuth, inclination) by the picked face of the MiniView cube.
const double kFacePreset[6][2] = {{0, 180}, {-90, 90}, {90, 90}, {180, 90}, {0, 90}, {0, 0}};

// Turns from a face view by one of four arrows: azimuth, inclination, the new face.
const int kArrowPreset[6][4][3] = {
    {{0, 90, 3}, {-90, 90, 1}, {180, 90, 4}, {90, 90, 2}},
    {{0, 0, 5}, {180, 90, 3}, {0, 180, 0}, {0, 90, 4}},
    {{0, 0, 5}, {0, 90, 4}, {0, 180, 0}, {180, 90, 3}},
    {{0, 0, 5}, {90, 90, 2}, {0, 180, 0}, {-90, 90, 1}},
    {{0, 0, 5}, {-90, 90, 1}, {0, 180, 0}, {90, 90, 2}},
    {{180, 90, 3}, {-90, 90, 1}, {0, 90, 4}, {90, 90, 2}},
};

// Brings an angle difference into -180..180 so the turn takes the short way: 270 becomes -90, and
// -350 becomes 10.
double WrapDelta(double d)
{
    while (d < -180) {
        d += 360;
    }
    while (d > 180) {
        d -= 360;
    }
    return d;
}

// "%sx%sx%s mm" of three lengths in world units; the height with the LEGO factor.
QString SizeText(int x, int y, int z)
{
    // The third length passes 1 to FormatCellLength in LEGO mode, and the first two always pass 0.
    return QString("%1x%2x%3 mm")
        .arg(FormatCellLength(x, 0), FormatCellLength(y, 0), FormatCellLength(z, g_legoMode ? 1 : 0));
}

} // namespace

void C_VIEW::Paint()
{
    // With no canvas capacity or no main widget, no frame is drawn at all.
    if (qzCanvas::Capacity() == 0 || !g_mainGLWidget) {
        return;
    }
    ResizeViewports(g_mainGLWidget->qzCanvas::Width(), g_mainGLWidget->qzCanvas::Height());
    m_frameTimer.Tick();
    m_fps = m_frameTimer.framesPerSecond;
    UpdateCameraForFrame();

    if (g_pCtrl) {
        g_pCtrl->ReadModifierKeys();
    }

    // During the saver the azimuth drifts 0.02 degrees per elapsed millisecond: 50 ms between
    // frames turns it by 1 degree.
    if (g_screenSaverState > 0) {
        // The running clock: stamp 1 restarts at every mouse event.
        const double t = SaverRunningMs();
        // The saver's first frame saves the camera as the user left it (the 3-D pass) before
        // it fits it to the models: the drift starts from that frame on.
        if (m_startScreenSaver == 0)
            m_azimuth -= (t - m_saverTurnTime) * 0.02;
        // The time is stored every frame, also while m_startScreenSaver is set, so the drift never
        // catches up on the skipped time.
        m_saverTurnTime = t;
        glClearColor(0, 0, 0, 0);
    } else {
        // The workspace colour's 0..255 bytes become GL's 0..1 range.
        glClearColor(m_workspaceColor[0] / 255.f, m_workspaceColor[1] / 255.f, m_workspaceColor[2] / 255.f,
                     0);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The viewports are looked up again each frame and may be null. Every later use checks for
    // that.
    m_vp3D = g_mainGLWidget->FindViewport("3DView");
    m_vp2D = g_mainGLWidget->FindViewport("2DView");
    m_vpScreen = g_mainGLWidget->FindViewport("ScreenView");
    m_vpMini = FindViewport("MiniView");

    // The capture frame waits in job 20 alone (with the pan or turn it hands a press to). A job
    // that left it by any road (another tool, Esc, Open, New's question, the library) gave the
    // capture up: the grid comes back, and a later pan or turn draws no frame.
    if (m_captureState != 0 && g_pCtrl && g_pCtrl->JobBehindViewJob() != 20)
        m_captureState = 0;
    Draw3DViewPass();
    if (m_vp2D) {
        // The 2-D viewport's near and far planes are set after the 3-D pass, so that pass used the
        // values left from the frame before.
        m_vp2D->m_near = 10000;
        m_vp2D->m_far = 10000;
    }
    // The side panels follow the toolbox's visibility while a tool that shows them is current.
    const STMENUITEM *toolbox = FindMenuItem(MENU_MODELING_JOB);
    // The panels are synced only past stage 3, with the toolbox item present, no saver, and a job
    // below 6 other than 1. They open 7 px right of and 72 px below the toolbox's corner.
    if (g_startStage > 3 && toolbox && m_idCurrModelingJob < 6 && m_idCurrModelingJob != 1 &&
        g_screenSaverState == 0) {
        ViewHost *host = GetViewHost();
        const bool shown = host->JobPanelsVisible();
        if (toolbox->visible && !shown) {
            host->ShowJobPanels(true, int(toolbox->x + 7), int(toolbox->y + 72), -1);
        } else if (!toolbox->visible && shown) {
            host->ShowJobPanels(false, 0, 0, -1);
        }
    }

    if (g_screenSaverState == 0) {
        Draw2DOverlayPass();
        if (g_screenSaverState == 0 && g_startStage >= 4) {
            // The depth buffer is cleared so the MiniView, the library and the colour menu draw
            // over everything already drawn.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawMiniView();
            DrawLibraryPass();
            DrawColorMenu();
        }
    }

    if (m_vpScreen) {
        m_vpScreen->SetGLViewport();
        m_vpScreen->m_mode = 2;
        m_vpScreen->Apply(1.0);
        m_vpScreen->m_active = 1;
        // In saver state 2, a pointer still for over 3000 ms drops the state to 1 and hides the
        // cursor. Otherwise a 40-px close icon sits 10 px from the right and top edges: on 800×600
        // it covers x 750..790 and y 550..590.
        if (g_screenSaverState == 2) {
            const double idle = SaverPointerMs() - m_lastPointerMoveTime;
            if (idle > 3000) {
                g_screenSaverState = 1;
                HideSaverCursor(true);
            } else if (g_closeTextureId > 0) {
                const int w = m_vpScreen->m_width, h = m_vpScreen->m_height;
                PushFlatTextureState(GL_DECAL);
                glBindTexture(GL_TEXTURE_2D, g_closeTextureId);
                glColor3ub(255, 255, 255);
                glBegin(GL_QUADS);
                glTexCoord2d(0, 0), glVertex2i(w - 50, h - 50);
                glTexCoord2d(1, 0), glVertex2i(w - 10, h - 50);
                glTexCoord2d(1, 1), glVertex2i(w - 10, h - 10);
                glTexCoord2d(0, 1), glVertex2i(w - 50, h - 10);
                glEnd();
                glPopAttrib();
            }
        }
        // The overlay runs in every saver state, but DrawSizeText draws only while the left button
        // is down.
        BeginOverlay();
        DrawSizeText();
        EndOverlay();
    }
    if (m_vpScreen && g_screenSaverState == 0) {
        m_vpScreen->SetGLViewport();
        m_vpScreen->Apply(1.0);
        DrawLibraryDrag();
    }

    if (g_startStage > 3) {
        FollowModelInPanels();
    }
    // When the command step returns false, the progress stays open this frame.
    if (!RunCommandStep()) {
        return;
    }
    GetViewHost()->CloseProgress(0);
}

// Text is placed at the pointer, with y flipped to the viewport's bottom-up axis and raised 5 px.
// Job 3, model 1 shows the model size in cells times the cell size. Job 3, model 8 shows the
// direction and length from the anchor. Job 4 with nothing pressed shows the dragged box, at scale
// 30.
void C_VIEW::DrawSizeText()
{
    if (!g_pCtrl || !g_pCtrl->m_leftButtonDown || !m_vpScreen) {
        return;
    }
    const C_CTRL &c = *g_pCtrl;
    const int x = c.m_mouseX, y = m_vpScreen->m_height - c.m_mouseY + 5;
    QString text;
    double scale = 50;
    if (c.m_currentJob == 3 && c.m_currentDefaultModel == 1) {
        text = SizeText(c.m_modelSize[0] * g_blockRes, c.m_modelSize[1] * g_blockRes,
                        c.m_modelSize[2] * g_blockRes);
    } else if (c.m_currentJob == 3 && c.m_currentDefaultModel == 8 && c.m_anchorSet) {
        const double dx = c.m_iDragGridPos[0] - c.m_anchor[0];
        const double dy = c.m_iDragGridPos[1] - c.m_anchor[1];
        // A drag below the anchor counts as no height.
        const double dz = std::max(0.0, double(c.m_iDragGridPos[2] - c.m_anchor[2]));
        if (dx == 0 && dy == 0 && dz == 0) {
            return;
        }
        const double flat = std::sqrt(dx * dx + dy * dy);
        // With dx 30, dy 40, dz 0 and a cell size of 10: the angles are 53.1 and 0.0, and the
        // length is (50 + 10) × 0.5 / 10 = 3.0.
        text = QString::asprintf("angle(%.1f, %.1f), %.1f mm", qRadiansToDegrees(std::atan2(dy, dx)),
                                 qRadiansToDegrees(std::atan2(dz, flat)),
                                 (std::sqrt(dx * dx + dy * dy + dz * dz) + g_blockRes) * 0.5 / 10);
    } else if (c.m_currentJob == 4 && !c.m_pressedPICK.pGroup) {
        int len[3];
        for (int a = 0; a < 3; ++a) {
            // The extent counts both end cells: pick 0, drag 25, cell 10 gives (25 / 10 + 1) × 10
            // = 30.
            len[a] =
                (std::abs(c.m_iDragGridPos[a] - c.m_iPickGridPos[a]) / std::max(1, int(g_blockRes)) + 1) *
                g_blockRes;
        }
        text = SizeText(len[0], len[1], len[2]);
        scale = 30;
    } else {
        return;
    }
    glColor3ub(0, 0, 0);
    g_glText.DrawQString3D(text, x, y, 0, 0, 0, scale);
}

void C_VIEW::UpdateCameraForFrame()
{
    if (m_vp3D) {
        m_vp3D->m_mode = 0;
        m_vp3D->m_near = m_nearClip;
        m_vp3D->m_far = m_farClip;
        m_vp3D->SetFieldOfView(35, 1.33);
        m_vp3D->m_active = 1;
    }
    // The pulse value bounces between 10 and 250 in steps of 20, taking 12 frames each way.
    if (g_pulseDirection > 0) {
        g_pulseValue += 20;
        if (g_pulseValue >= 250) {
            g_pulseValue = 250;
            g_pulseDirection = -1;
        }
    } else {
        g_pulseValue -= 20;
        if (g_pulseValue <= 10) {
            g_pulseValue = 10;
            g_pulseDirection = 1;
        }
    }
    // With no group selected, the block info is sent every frame as x × y × z cells.
    if (g_pCtrl && g_pCtrl->m_selectedGroupID < 0) {
        const int x = g_pCtrl->m_modelSize[0], y = g_pCtrl->m_modelSize[1], z = g_pCtrl->m_modelSize[2];
        emit SetBlockInfoSignal(x * y * z, x, y, z, false);
    }
    if (qzViewport *mini = FindViewport("MiniView")) {
        mini->m_mode = 0;
    }
    if (g_mainGLWidget) {
        g_glText.SetText3DTexture(g_mainGLWidget->m_alphaFontTexId);
    }
}

// The result is a static that the next call overwrites, and a null viewport returns the previous
// result unchanged. The box starts as the workspace and becomes the union of every group that
// holds cubes. With none, it stays the workspace.
const STFITRESULT *C_VIEW::FitCameraToModels(qzViewport *vp, double tilt)
{
    static STFITRESULT result;
    if (!vp) {
        return &result;
    }
    double lo[3] = {-double(g_workspaceHalfX), -double(g_workspaceHalfY), 0};
    double hi[3] = {double(g_workspaceHalfX), double(g_workspaceHalfY), double(g_workspaceHeight)};
    bool first = true;
    for (C_GROUP *g : gc_groupList) {
        if (!g || g->CubeCount() <= 0) {
            continue;
        }
        const double glo[3] = {double(g->m_xmin), double(g->m_ymin), double(g->m_zmin)};
        const double ghi[3] = {double(g->m_xmax), double(g->m_ymax), double(g->m_zmax)};
        for (int a = 0; a < 3; ++a) {
            lo[a] = first ? glo[a] : std::min(lo[a], glo[a]);
            hi[a] = first ? ghi[a] : std::max(hi[a], ghi[a]);
        }
        first = false;
    }
    const double c[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    // r is half the floor diagonal, one cell added on each axis. The start distance makes r fill
    // half the field of view: for r 100 and fov 35, 100 / tan 17.5° ≈ 317.
    const double r =
        0.5 * std::sqrt(std::pow(hi[0] - lo[0] + g_blockRes, 2) + std::pow(hi[1] - lo[1] + g_blockRes, 2));
    double d = r / std::tan(qDegreesToRadians(vp->m_fov) / 2);
    vp->SetTarget(c[0], c[1], c[2]);
    vp->SetOrbit(0, 90 - tilt, 0);
    double pan = 0;
    // For up to 100 tries, 36 points of the circle of radius r are projected at the top and bottom
    // heights. The loop stops once the highest point is below the viewport height and the lowest
    // is above 0. Otherwise the distance grows 1% and the vertical pan comes from the two margins.
    for (int iter = 0; iter < 100; ++iter) {
        vp->m_distance = d;
        vp->m_panX = 0;
        vp->m_panY = pan;
        vp->UpdateMatrices(1.0);
        double top = -1e300, bottom = 1e300;
        for (int k = 0; k < 36; ++k) {
            const double ang = qDegreesToRadians(k * 10.0);
            const double px = c[0] + r * std::cos(ang), py = c[1] + r * std::sin(ang);
            double sx, sy;
            vp->WorldToScreen(px, py, hi[2], &sx, &sy);
            top = std::max(top, sy);
            vp->WorldToScreen(px, py, lo[2], &sx, &sy);
            bottom = std::min(bottom, sy);
        }
        const double h = vp->m_height;
        if (h - top > 0 && bottom > 0) {
            break;
        }
        d *= 1.01;
        pan = -(h - top + bottom) / 2;
    }
    // Re-applied because a run that ends without a fit leaves the grown distance and the new pan
    // unapplied.
    vp->m_distance = d;
    vp->m_panX = 0;
    vp->m_panY = pan;
    vp->UpdateMatrices(1.0);
    result = {c[0], c[1], c[2], d};
    return &result;
}

int C_VIEW::TriggerPOVAnim(int pickedPOVFace, int pickedOrthoPOV)
{
    if (!m_vp3D || pickedPOVFace < 0 || pickedPOVFace > 5 || pickedOrthoPOV > 3) {
        return -1;
    }
    double roll;
    m_vp3D->GetOrbit(&g_povAnim.startAzimuth, &g_povAnim.startInclination, &roll);
    int result = -1;
    if (pickedOrthoPOV < 0) {
        g_povAnim.targetAzimuth = kFacePreset[pickedPOVFace][0];
        g_povAnim.targetInclination = kFacePreset[pickedPOVFace][1];
    } else {
        const int *p = kArrowPreset[pickedPOVFace][pickedOrthoPOV];
        g_povAnim.targetAzimuth = p[0];
        g_povAnim.targetInclination = p[1];
        result = p[2];
    }
    // The deltas are wrapped so each turn goes the short way: from azimuth 170 to -90 the turn is
    // +100, in 11 steps of about 9.09.
    const double dAz = WrapDelta(g_povAnim.targetAzimuth - g_povAnim.startAzimuth);
    const double dIn = WrapDelta(g_povAnim.targetInclination - g_povAnim.startInclination);
    g_povAnim.steps = 11;
    g_povAnim.counter = 0;
    g_povAnim.azimuthStep = dAz / 11;
    g_povAnim.inclinationStep = dIn / 11;
    // The pan is reset so the turn orbits the target itself.
    m_vp3D->m_panX = 0;
    m_vp3D->m_panY = 0;
    return result;
}
