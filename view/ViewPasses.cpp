// The passes of the frame, each in its own viewport: the 3-D scene in "3DView", everything
// flat (menus, start-up stages, pointers, capture frame) in "2DView" at pixel coordinates,
// and the orientation cube in "MiniView".

#include "view/C_VIEW.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "controller/PlacementMath.h"
#include "glview/idGL.h"
#include "model/ModelGlobals.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"
#include "view/qz/DepthRange.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

#include <algorithm>

// Light colours defined elsewhere: the view's ambient model light and the light sets the MiniView
// pass hands to SetTwoLights.
extern float g_lightModelAmbientView[4];
extern float g_miniLight0Ambient[4], g_miniLight0Diffuse[4], g_miniLight0Specular[4];
extern float g_mSunLightAmbient1[4], g_mSunLightDiffuse[4], g_mSunLightSpecular[4];

namespace {

// Side of the MiniView square while no toolbar item places it.
constexpr int kMiniViewSide = 120;

// A textured square in the current pixel projection, texture (0, 0) at the lower left.
void TexturedSquare(int x0, int y0, int x1, int y1, double z)
{
    // The corners go counter-clockwise when x0 < x1 and y0 < y1, which makes this the front face
    // under GL's default winding, so back-face culling keeps it.
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0), glVertex3d(x0, y0, z);
    glTexCoord2d(1, 0), glVertex3d(x1, y0, z);
    glTexCoord2d(1, 1), glVertex3d(x1, y1, z);
    glTexCoord2d(0, 1), glVertex3d(x0, y1, z);
    glEnd();
}

// The lighting of the 3-D passes: the view's ambient light, colour material driving the
// diffuse colour, and the colours of lights 0 and 1.
void SetTwoLights(const float *ambient0, const float *diffuse0, const float *specular0, const float *ambient1,
                  const float *diffuse1, const float *specular1)
{
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, g_lightModelAmbientView);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    // With colour material on, each glColor call sets the diffuse colour, so cube colours come
    // from vertex colours and not from material settings.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse0);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular0);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient1);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular1);
}

} // namespace

// The MiniView's pixel rectangle as x0, x1, y0, y1. DrawMiniView writes it, and the overlay pass
// reads it to place the arrows.
int32_t g_miniViewRect[4] = {0, 0, 0, 0};

void C_VIEW::Draw3DViewPass()
{
    // Without the 3-D viewport the whole pass is skipped, including a pending screen-saver start.
    if (!m_vp3D) {
        return;
    }
    qzViewport &vp = *m_vp3D;
    // The near plane follows the orbit distance; a zero distance must not give a zero plane.
    vp.m_near = std::max(m_distance / 10, kMinNearDistance);
    // The far plane is kept at least twice the near plane; for example, near 50 gives far at least
    // 100, so the depth range never collapses.
    vp.m_far = std::max(m_farClip, vp.m_near * 2);
    vp.SetOrbit(m_azimuth, m_inclination, m_roll);
    vp.m_distance = m_distance;

    // A point-of-view animation overrides the orbit set above, and roll is forced to 0. Each frame
    // adds 1 to counter and uses start + counter × step. On the eleventh frame it snaps to the
    // target and stops. Example: azimuth start 0 and step 9 give 9, 18 … 90, then the target.
    if (g_povAnim.steps > 0) {
        g_povAnim.counter += 1;
        if (g_povAnim.counter > 10) {
            vp.SetOrbit(g_povAnim.targetAzimuth, g_povAnim.targetInclination, 0);
            g_povAnim.steps = 0;
            g_povAnim.counter = 0;
        } else {
            vp.SetOrbit(g_povAnim.startAzimuth + g_povAnim.counter * g_povAnim.azimuthStep,
                        g_povAnim.startInclination + g_povAnim.counter * g_povAnim.inclinationStep, 0);
        }
    }

    vp.SetGLViewport();
    // This is the one pass here that applies g_legoHeightRatio; the other viewports pass 1.0.
    vp.Apply(g_legoHeightRatio);
    vp.m_active = 1;

    // m_startScreenSaver is a one-frame request. The camera is saved and fitted to the models, the
    // request is cleared, and the saver state is marked running.
    if (m_startScreenSaver == 1) {
        // The controller restores the saved camera when the saver ends.
        SaveSaverCamera();
        FitCameraToModels(m_vp3D, 5);
        m_startScreenSaver = 0;
        g_screenSaverState = 1;
    }
    // With scene drawing off, the viewport and camera are still set, so this frame's 3-D viewport
    // is valid for anything that follows.
    if (!g_drawScene) {
        return;
    }
    if (m_backgroundPicture) {
        DrawBackgroundPicture(this);
    }
    // The grid is left out while capturing, before start stage 3, and while the screen saver runs.
    if (m_captureState == 0 && g_startStage > 2 && g_screenSaverState == 0) {
        DrawWorkspaceGrid();
    }

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetTwoLights(g_SunLightAmbient0, g_SunLightDiffuse, g_SunLightSpecular, g_sunLight1Ambient,
                 g_sunLight1Diffuse, g_sunLight1Specular);

    // The lights turn with the camera so the model is lit the same from every side.
    g_sunAz0 = float(m_azimuth - g_sunAzOffset0);
    // The inclination is measured from 90 degrees. For example, inclination 30 with offset 45
    // gives 90 − 45 + 30 = 75. DrawMiniView reuses these four angles.
    g_sunIn0 = float(90 - g_sunInOffset0 + m_inclination);
    g_sunAz1 = float(m_azimuth - g_sunAzOffset1);
    g_sunIn1 = float(90 - g_sunInOffset1 + m_inclination);
    vp.SetLightPolar(10000, g_sunAz0, g_sunIn0, 0);
    vp.SetLight1Polar(10000, g_sunAz1, g_sunIn1, 0);
    // glLightfv transforms a position by the modelview matrix in effect at the call, so the lights
    // must be placed after Apply has set the camera.
    glLightfv(GL_LIGHT0, GL_POSITION, vp.m_dLightPos0);
    glLightfv(GL_LIGHT1, GL_POSITION, vp.m_dLightPos1);

    glEnable(GL_POLYGON_OFFSET_FILL);
    Draw3DScene();
    // The pick marks come last, on top of the finished scene.
    DrawPickOutlines();
}

void C_VIEW::DrawPickOutlines()
{
    // Nothing is drawn without a controller or with an empty pick list.
    if (!g_pCtrl || g_pCtrl->m_pickList.isEmpty()) {
        return;
    }
    BeginOverlay();
    // The depth test is off so the marks show through cubes that would otherwise hide them.
    glDisable(GL_DEPTH_TEST);
    glColor3ub(0, 0, 255);
    // Each pick gets a cross whose arms reach h/2 each way along every axis; for example,
    // g_halfBlockRes 10 gives a cross 10 units across.
    const double h = g_halfBlockRes;
    for (const STPICK &pick : g_pCtrl->m_pickList) {
        const double *p = pick.crossPosD;
        glBegin(GL_LINES);
        glVertex3d(p[0] - h / 2, p[1], p[2]), glVertex3d(p[0] + h / 2, p[1], p[2]);
        glVertex3d(p[0], p[1] - h / 2, p[2]), glVertex3d(p[0], p[1] + h / 2, p[2]);
        glVertex3d(p[0], p[1], p[2] - h / 2), glVertex3d(p[0], p[1], p[2] + h / 2);
        glEnd();
        // A face outline is drawn only for face ids 0-5. g_cubeFaceCorners holds 4 corners of 3
        // ints per face, so face f starts at index f × 12, and each corner is offset by the cube's
        // translation.
        if (pick.pCube && pick.faceID >= 0 && pick.faceID < 6) {
            const STCUBE &c = *pick.pCube;
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < 4; ++k) {
                const int32_t *v = &g_cubeFaceCorners[(pick.faceID * 4 + k) * 3];
                glVertex3i(c.m_xlatX32 + v[0], c.m_xlatY32 + v[1], c.m_xlatZ32 + v[2]);
            }
            glEnd();
        }
    }
    EndOverlay();
}

void C_VIEW::Draw2DOverlayPass()
{
    if (!m_vp2D) {
        return;
    }
    qzViewport &vp = *m_vp2D;
    vp.SetGLViewport();
    // Mode 2 with ratio 1.0 gives the pixel-coordinate projection that the flat drawing below
    // relies on.
    vp.m_mode = 2;
    vp.Apply(1.0);
    vp.m_active = 1;

    // Capture state 2 is the frame that gets grabbed, so the start stages, sliders and selection
    // frame are kept out of the picture.
    if (m_captureState != 2) {
        RunStartStages();
        DrawSelectionModeFrame();
        BeginOverlay();
        // The LEGO slider's alpha rises as the pointer nears the 3-D view's right edge: a =
        // (mouseX − width + 200) / 50. Below 0.2 it becomes 0.4, and it is capped at 1. Example:
        // width 1000 and mouseX 820 give 0.4, and mouseX 860 gives 1.2, capped to 1.
        double a = ((g_pCtrl ? g_pCtrl->m_mouseX : 0) - (m_vp3D ? m_vp3D->m_width : 0) + 200) / 50.0;
        a = a < 0.2 ? 0.4 : std::min(a, 1.0);
        g_legoSlider.Draw(a);
        // The library slider fades along with the library panel.
        g_mdlSlider.Draw(0.4 * g_libPanelAlpha);
        // The LEGO layer's number in an outline pointing at the knob while it is dragged.
        if (g_legoSliceMode == 1 && g_pCtrl && g_pCtrl->m_leftButtonDown && g_legoSlider.m_visible) {
            // x is the slider's left edge and y the knob's centre. The outline spans 53 pixels to
            // the left with its point at (x, y), and the level number is centred at x − 25.
            const int x = g_legoSlider.m_left, y = int(g_legoSlider.KnobCentre());
            glColor3ub(0, 0, 0);
            glBegin(GL_LINE_LOOP);
            glVertex2i(x - 60, y + 20), glVertex2i(x - 60, y - 20), glVertex2i(x - 7, y - 20);
            glVertex2i(x - 7, y - 7), glVertex2i(x, y), glVertex2i(x - 7, y + 7), glVertex2i(x - 7, y + 20);
            glEnd();
            g_glText.DrawQString3D(QString::asprintf("%3d", int(g_legoLevel)), x - 25, y, 0, 0, 0, 50);
        }
        EndOverlay();
    }

    // The digging cursor is a 100-pixel textured square centred on the pointer, shown while the
    // left button is held.
    if (g_mainGLWidget && g_pCtrl && g_digging && g_pCtrl->m_leftButtonDown &&
        g_mainGLWidget->m_digTexId > 0) {
        PushFlatTextureState(GL_MODULATE);
        glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, g_mainGLWidget->m_digTexId);
        glColor3ub(255, 255, 255);
        // Mouse y counts down from the top while GL y counts up from the bottom, hence the height
        // minus mouseY.
        const int x = g_pCtrl->m_mouseX, y = vp.m_height - g_pCtrl->m_mouseY;
        TexturedSquare(x - 50, y - 50, x + 50, y + 50, 0);
        // This pop pairs with the push made by PushFlatTextureState.
        glPopAttrib();
    }

    // m_miniViewArrow names the hovered side by the table below (0 top, 1 left, 2 bottom, 3
    // right); a negative value draws no arrows.
    if (g_pCtrl && g_pCtrl->m_miniViewArrow >= 0 && m_captureState != 2) {
        BeginOverlay();
        const int x0 = g_miniViewRect[0], x1 = g_miniViewRect[1], y0 = g_miniViewRect[2],
                  y1 = g_miniViewRect[3];
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        // Triangles 10 deep and 20 wide at the middle of each side, pointing inward.
        const int tri[4][6] = {{mx - 10, y1 - 2, mx + 10, y1 - 2, mx, y1 - 12},
                               {x0 + 2, my - 10, x0 + 2, my + 10, x0 + 12, my},
                               {mx - 10, y0 + 2, mx + 10, y0 + 2, mx, y0 + 12},
                               {x1 - 2, my - 10, x1 - 2, my + 10, x1 - 12, my}};
        // The hovered side's arrow is magenta and the rest are light grey.
        for (int a = 0; a < 4; ++a) {
            if (a == g_pCtrl->m_miniViewArrow) {
                glColor3ub(255, 0, 255);
            } else {
                glColor3ub(200, 200, 200);
            }
            glBegin(GL_TRIANGLES);
            glVertex2i(tri[a][0], tri[a][1]), glVertex2i(tri[a][2], tri[a][3]),
                glVertex2i(tri[a][4], tri[a][5]);
            glEnd();
        }
        EndOverlay();
    }

    const int job = g_pCtrl ? g_pCtrl->m_currentJob : 0;
    // Capture runs only for jobs 1, 20 and 22. State 1 draws the frame unless the capture kind is
    // 1. State 2 grabs the screen once and drops back to 0.
    if (job == 1 || job == 20 || job == 22) {
        if (m_captureState == 1 && m_captureKind != 1) {
            DrawCaptureFrame();
        } else if (m_captureState == 2) {
            CaptureScreen(m_captureKind);
            m_captureState = 0;
        }
    }
}

void C_VIEW::DrawSelectionModeFrame()
{
    const int job = g_pCtrl ? g_pCtrl->m_currentJob : 0;
    const STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
    // The frame is drawn only while the toolbox item is visible and unfolded and the job is 9, 10,
    // 11, 12 or 15. Job 0 covers a missing controller, so g_pCtrl is non-null after this check.
    if (!box || !box->visible || g_toolboxHidden ||
        !(job == 9 || job == 10 || job == 11 || job == 12 || job == 15)) {
        return;
    }
    // The chosen selection-mode button, in toolbox units from its bottom-left corner.
    static const int kFrames[4][4] = {
        {25, 145, 200, 320}, {175, 295, 200, 320}, {25, 145, 75, 190}, {175, 295, 75, 190}};
    const int mode = g_pCtrl->m_selectMode;
    // Modes 1-4 pick a row of kFrames; any other mode draws nothing.
    if (mode < 1 || mode > 4) {
        return;
    }
    // Frame coordinates are scaled from the toolbox's left and bottom. For example, scale 0.5,
    // left 100 and mode 1 give x from int(112.5) = 112 to int(172.5) = 172.
    const double s = box->scale, L = box->area[0], B = box->area[2];
    const int *f = kFrames[mode - 1];
    BeginOverlay();
    glColor3ub(255, 0, 255);
    glBegin(GL_LINE_LOOP);
    glVertex2i(int(L + f[0] * s), int(B + f[2] * s)), glVertex2i(int(L + f[1] * s), int(B + f[2] * s));
    glVertex2i(int(L + f[1] * s), int(B + f[3] * s)), glVertex2i(int(L + f[0] * s), int(B + f[3] * s));
    glEnd();
    EndOverlay();
}

void C_VIEW::CaptureFrameSquare(int32_t out[4]) const
{
    // The region below the tool bar.
    const STMENUITEM *bar = FindMenuItem(MENU_TOOLBAR_REPEAT);
    // The 2-D viewport's size is preferred over the 3-D one. Without either, zero sizes are
    // passed, and without the tool bar item the bar height is 0.
    const qzViewport *vp = m_vp2D ? m_vp2D : m_vp3D;
    ::CaptureFrameSquare(vp ? vp->m_width : 0, vp ? vp->m_height : 0,
                         bar ? int(bar->area[3] - bar->area[2]) : 0, out);
}

void C_VIEW::DrawCaptureFrame()
{
    // The frame square is refreshed even when the frame texture is missing and nothing is drawn.
    CaptureFrameSquare(m_captureFrame);
    if (!g_mainGLWidget || g_mainGLWidget->m_snapShotFrameTexId <= 0) {
        return;
    }
    const int32_t *f = m_captureFrame;
    PushFlatTextureState(GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, g_mainGLWidget->m_snapShotFrameTexId);
    glColor3ub(100, 100, 100);
    // GL_MODULATE with colour 100 darkens the frame texture; the z of 5000 sets its depth in the
    // pixel projection.
    TexturedSquare(f[0], f[2], f[1], f[3], 5000);
    glPopAttrib();
}

void C_VIEW::DrawMiniView()
{
    // The viewport is looked up each frame. Without it or the 3-D viewport nothing is drawn, and
    // g_miniViewRect keeps its old values.
    m_vpMini = FindViewport("MiniView");
    if (!m_vpMini || !m_vp3D) {
        return;
    }
    qzViewport &vp = *m_vpMini;
    vp.m_near = 1;
    vp.m_far = 10000;
    // The cube follows the main camera's turn and tilt, but at a fixed distance of 1500, with no
    // roll and no pan, aimed at the origin.
    vp.SetOrbit(m_vp3D->m_azimuth, m_vp3D->m_inclination, 0);
    vp.m_distance = 1500;
    vp.m_panX = vp.m_panY = 0;
    vp.SetTarget(0, 0, 0);

    // At the right end of the tool bar, as high as the bar less a margin.
    const double W = std::max(1, m_vp3D->m_width), H = std::max(1, m_vp3D->m_height);
    const STMENUITEM *bar = FindMenuItem(MENU_TOOLBAR_REPEAT);
    double h, right, top;
    // With a tool bar of positive height, the square's side is the bar's height less 10, placed at
    // the bar's right end. Otherwise the side is min(120, a third of the smaller view side), 10
    // pixels in from the top-right corner. Example: a 900 × 600 view gives 120, and a 200 × 150
    // view gives 50.
    if (bar && bar->area[3] > bar->area[2]) {
        h = bar->area[3] - bar->area[2] - 10;
        right = bar->area[1];
        top = bar->area[3];
    } else {
        h = std::min<double>(kMiniViewSide, std::min(W, H) / 3);
        right = W - 10, top = H - 10;
    }
    // The rectangle is given as percentages of the 3-D view, with a 2-pixel gap below the top. For
    // example, right 900, h 120 and W 1000 put the left edge at 78 percent.
    SetViewportRect("MiniView", (right - h) / W * 100, (top - h - 2) / H * 100, h / W * 100, h / H * 100);
    vp.SetFieldOfView(45, 1.33);
    // The rectangle is taken from the viewport's pixel fields so the overlay arrows line up with
    // the square as drawn.
    g_miniViewRect[0] = vp.m_pixelX;
    g_miniViewRect[1] = vp.m_pixelX + vp.m_width;
    g_miniViewRect[2] = vp.m_pixelY;
    g_miniViewRect[3] = vp.m_pixelY + vp.m_height;

    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    SetTwoLights(g_miniLight0Ambient, g_miniLight0Diffuse, g_miniLight0Specular, g_mSunLightAmbient1,
                 g_mSunLightDiffuse, g_mSunLightSpecular);
    // These are the sun angles from the last Draw3DViewPass, so the cube is lit like the scene;
    // only the last argument differs from that pass.
    vp.SetLightPolar(10000, g_sunAz0, g_sunIn0, 1.0f);
    vp.SetLight1Polar(10000, g_sunAz1, g_sunIn1, 1.0f);

    vp.SetGLViewport();
    vp.Apply(1.0);
    vp.m_active = 1;
    // The push keeps the cube's depth, texture and cull settings from leaking into later passes.
    // The lights enabled above were set before the push, so they stay on afterwards.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_CULL_FACE);
    DrawMiniViewModel();
    glPopAttrib();
}
