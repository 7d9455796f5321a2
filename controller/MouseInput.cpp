// Mouse and wheel input of the "Main" view. Each event goes, in this order, to the mini view
// (the orientation box in the tool bar), to the GL menus (HandleMenuEvent) and last to the
// current job (DispatchJobEvent). The double click re-centres the orbit, the wheel zooms or
// scrolls the library panel.

#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"

#include "app/AppGlobals.h"
#include "glview/MessageBox.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/StripBuild.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuLayout.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>
#include <climits>
#include <cmath>

uint8_t g_pointerInMiniView = 0, g_miniMapDragging = 0;

namespace {
// The mini view's press: pointer and the camera's orbit at that moment.
struct {
    int x = 0, yGL = 0;
    double azimuth = 0, inclination = 0, roll = 0;
} g_miniPress;

qzViewport *MainCamera()
{
    return g_pView ? g_pView->m_vp3D : nullptr;
}
} // namespace

void C_CTRL::MousePress(int button, int x, int y, bool mainView)
{
    if (!mainView) {
        return;
    }
    if (button == 1) {
        m_leftButtonDown = 1;
        if (g_screenSaverState > 0) {
            return;
        }
        m_leftPressX = x, m_leftPressY = y;
        m_mouseX = x, m_mouseY = y;
        m_dragDeltaX = m_dragDeltaY = 0;
        if (g_appReady < 1 || HandleMiniViewEvent(1, x, y)) {
            return;
        }
        m_pressToJob = 0;
        if (HandleMenuEvent(1, x, y) == 1) {
            return;
        }
        m_pressToJob = 1;
        m_keyMoveReady = 0;
        DispatchJobEvent(m_currentJob, 1, x, y);
    } else if (button == 2) {
        m_rightButtonDown = 1;
        if (g_screenSaverState > 0) {
            return;
        }
        m_rightPressX = x, m_rightPressY = y;
        m_dragDeltaX = m_dragDeltaY = 0;
        if (g_appReady < 1) {
            return;
        }
        DispatchJobEvent(m_currentJob, 4, x, y);
    } else if (button == 4) {
        if (m_leftButtonDown) {
            return;
        }
        m_middleButtonDown = 1;
        if (g_screenSaverState > 0) {
            return;
        }
        m_middlePressX = x, m_middlePressY = y;
        m_dragDeltaX = m_dragDeltaY = 0;
        if (g_appReady < 1) {
            return;
        }
        DispatchJobEvent(m_currentJob, 7, x, y);
    }
}

void C_CTRL::MouseMove(int x, int y, bool mainView)
{
    if (!mainView) {
        return;
    }
    m_mouseX = x, m_mouseY = y;
    if (m_leftButtonDown && m_pressToJob && m_currentJob == 0 && !m_dragHoriz) {
        // The pointer follows the screen line of the vertical axis; seen end-on that line
        // has no slope, and the pin is skipped. Only a press the job took drags a group: a
        // press on a menu or the library panel keeps the pointer where it is.
        const double pinned = m_vertScreenX0 - (y - m_vertScreenY0) * m_vertScreenSlope;
        if (std::isfinite(pinned) && pinned > INT_MIN && pinned < INT_MAX) {
            m_mouseX = int(pinned);
        }
    }
    const int yGL = ViewHeight() - y;
    if (STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND)) {
        lib->hovered = PointInMenuArea(lib, x, yGL) ? 1 : 0;
    }
    if (!m_leftButtonDown && !m_rightButtonDown && !m_middleButtonDown) {
        WakeScreenSaver(m_mouseX, m_mouseY);
        // A pen or text placement ends when the minimised toolbox has hidden itself.
        if (g_toolboxAutoHide && g_toolboxHidden && m_currentJob == 3 &&
            (m_currentDefaultModel == 9 || m_currentDefaultModel == 10)) {
            CancelJobAndResetTools();
        }
        if (HandleMiniViewEvent(0, x, y)) {
            return;
        }
        g_hoveredMenuItem = nullptr;
        if (HandleMenuEvent(0, x, y) == 1) {
            return;
        }
        DispatchJobEvent(m_currentJob, 0, m_mouseX, m_mouseY);
        m_lastMoveX = m_mouseX, m_lastMoveY = m_mouseY;
        return;
    }
    if (g_screenSaverState > 0) {
        return;
    }
    if (m_leftButtonDown) {
        m_dragDeltaX = x - m_leftPressX, m_dragDeltaY = y - m_leftPressY;
        if (HandleMiniViewEvent(2, x, y) || g_miniMapDragging || HandleMenuEvent(2, x, y) == 1) {
            return;
        }
        // A library item dragged out of the panel follows the pointer as job 29.
        const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
        if (g_libItemDragged && g_pView && g_pView->m_pCursorGroupList.isEmpty() &&
            !(lib && PointInMenuArea(lib, x, yGL))) {
            // What the file has to say waits for the release: a box now would take it.
            HoldMessageBoxes();
            OpenLibraryItemAt(x, yGL, 2, g_libItemDragged);
            if (g_pView->m_pCursorGroup) {
                SetCurrentJob(29);
            } else {
                g_libItemDragged = nullptr;
            }
            return;
        }
        DispatchJobEvent(m_currentJob, 2, x, y);
    } else if (m_rightButtonDown) {
        m_dragDeltaX = x - m_rightPressX, m_dragDeltaY = y - m_rightPressY;
        DispatchJobEvent(m_currentJob, 5, x, y);
    } else if (m_middleButtonDown) {
        m_dragDeltaX = x - m_middlePressX, m_dragDeltaY = y - m_middlePressY;
        DispatchJobEvent(m_currentJob, 8, x, y);
    }
}

void C_CTRL::LeftRelease(int x, int y)
{
    m_leftButtonDown = 0;
    m_leftReleaseX = x, m_leftReleaseY = y;
    if (g_screenSaverState > 0) {
        if (OnSaverCloseButton(x, y)) {
            StopScreenSaver();
        }
        return;
    }
    if (HandleMiniViewEvent(3, x, y)) {
        return;
    }
    // A library item held inside the panel ends its drag there, however far it went.
    if ((!m_leftButtonDragging || (g_libItemDragged && g_libDragInPanel)) && HandleMenuEvent(3, x, y) == 1) {
        return;
    }
    if (m_currentJob == 13) {
        if (g_pView) {
            g_pView->EndMoldPress();
        }
        ReleaseToolbox();
    }
    DispatchJobEvent(m_currentJob, 3, x, y);
}

void C_CTRL::MouseRelease(int button, int x, int y, bool mainView)
{
    if (g_pressedToolboxLetter == 'L') {
        if (g_pView) {
            g_pView->EndMoldPress();
        }
        SetCurrentJob(0);
        ReleaseToolbox();
        if (button == 1) {
            m_leftButtonDown = 0;
        } else if (button == 2) {
            m_rightButtonDown = 0;
        }
        g_pressedToolboxLetter = -1;
        return;
    }
    if (!mainView) {
        return;
    }
    if (button == 1) {
        LeftRelease(x, y);
        // The messages of a library item opened while the button was held come now.
        ShowHeldMessageBoxes();
    } else if (button == 2) {
        m_rightButtonDown = 0;
        if (g_screenSaverState > 0) {
            return;
        }
        m_rightReleaseX = x, m_rightReleaseY = y;
        DispatchJobEvent(m_currentJob, 6, x, y);
    } else if (button == 4) {
        m_middleButtonDown = 0;
        if (g_screenSaverState > 0) {
            return;
        }
        m_middleReleaseX = x, m_middleReleaseY = y;
        DispatchJobEvent(m_currentJob, 9, x, y);
    }
}

namespace {

// The double click's target: the block under the pointer (its own place when ungrouped,
// else the centre of its group's box). False when no block is there.
bool PickHoverBlock(C_CTRL *ctrl, int x, int y, double target[3])
{
    STPICK pick;
    double cell[3];
    if (!ctrl->PickHoverPoint(x, y, cell, &pick) || !pick.pCube) {
        return false;
    }
    const STCUBE &c = *pick.pCube;
    if (c.m_groupID < 0 || !pick.pGroup) {
        target[0] = c.m_xlatX32, target[1] = c.m_xlatY32, target[2] = c.m_xlatZ32;
    } else {
        // The centre of the group's box (its kept centre is refreshed only by some tools).
        const C_GROUP &g = *pick.pGroup;
        target[0] = (g.m_xmin + g.m_xmax) / 2.0, target[1] = (g.m_ymin + g.m_ymax) / 2.0;
        target[2] = (g.m_zmin + g.m_zmax) / 2.0;
    }
    return true;
}

} // namespace

void C_CTRL::MouseDoubleClick(int button, int x, int y)
{
    qzViewport *vp = MainCamera();
    if (!vp || button == 2 || g_screenSaverState > 0 || g_currentPOVFace > 0) {
        return;
    }
    const int yGL = ViewHeight() - y;
    const STMENUITEM *logo = FindMenuItem(MENU_KIVOLOGO);
    if (logo && x < logo->area[1]) {
        return;
    }
    for (int32_t id :
         {MENU_ESC, MENU_OPEN, MENU_SAVE, MENU_UNDO, MENU_REDO, MENU_MODEL_SOLID, MENU_MODELING_JOB,
          MENU_CUBE, MENU_LEGO, MENU_LIB, MENU_SETTING, MENU_HOME, MENU_TOOLBAR_REPEAT}) {
        if (PointInMenuArea(FindMenuItem(id), x, yGL)) {
            return;
        }
    }
    int arrow = -1;
    if ((x > g_legoSlider.m_left && x < g_legoSlider.m_right) || PickMiniViewFace(&arrow) >= 0) {
        return;
    }
    double target[3];
    if (PickHoverBlock(this, x, y, target)) {
        if (m_currentJob == 12) {
            return;
        }
    } else {
        vp->SetPickPlane(0, 0, 1, 0);
        if (!vp->ScreenToPlane(x, yGL, target)) {
            return;
        }
        target[2] += g_halfBlockRes;
    }
    vp->m_panX = vp->m_panY = 0;
    m_savedPanX = m_savedPanY = 0;
    vp->SetTarget(target[0], target[1], target[2]);
}

void C_CTRL::MouseWheel(int delta, int x, int y)
{
    if (delta == 0) {
        return;
    }
    // Touchpads send many small deltas: sum them (a change of direction starts afresh)
    // until they make an eighth of a notch; a mouse notch (120) acts at once.
    if ((m_wheelRemainder > 0) != (delta > 0)) {
        m_wheelRemainder = 0;
    }
    m_wheelRemainder += delta;
    if (std::abs(m_wheelRemainder) < 8) {
        return;
    }
    const int d = m_wheelRemainder / 8;
    m_wheelRemainder %= 8;
    if (m_leftButtonDown) {
        // A line being drawn takes the wheel as its width.
        WheelLineWidth(d * 8);
        return;
    }
    if (m_rightButtonDown || m_middleButtonDown) {
        return;
    }
    qzViewport *vp = MainCamera();
    const int yGL = ViewHeight() - y;
    const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
    if (!lib || x > lib->area[1]) {
        if (vp) {
            vp->m_distance = std::clamp(vp->m_distance / std::pow(2.0, d * 0.01), 10.0, 1000000.0);
            UpdateDepthRange(vp);
        }
    } else if (PointInMenuArea(lib, x, yGL)) {
        S_SLIDER &s = g_mdlSlider;
        const int lo = std::min(s.m_min, s.m_max), hi = std::max(s.m_min, s.m_max);
        s.SetLevel(std::clamp(s.m_level + (d >= 0 ? 50 : -50), lo, hi));
    }
    if (g_pView) {
        g_pView->UpdateSceneBounds();
    }
}

int C_CTRL::HandleMiniViewEvent(int event, int x, int y)
{
    if (g_povAnim.steps > 0) {
        return 1;
    }
    const int yGL = ViewHeight() - y;
    const int32_t *r = g_miniViewRect;
    if (!(x >= r[0] && x <= r[1] && yGL >= r[2] && yGL <= r[3]) || r[0] == r[1]) {
        g_pointerInMiniView = 0;
        if (event != 1 && event != 2) {
            g_miniMapDragging = 0;
        }
        if (event == 0) {
            g_miniViewFace = -1;
            m_miniViewArrow = -1;
        }
        return 0;
    }
    g_pointerInMiniView = 1;
    qzViewport *vp = MainCamera();
    int arrow = -1;
    switch (event) {
    case 0:
        g_miniViewFace = PickMiniViewFace(&arrow);
        m_miniViewArrow = arrow;
        break;
    case 1:
        g_miniMapDragging = 1;
        g_miniPress.x = x, g_miniPress.yGL = yGL;
        if (vp) {
            vp->GetOrbit(&g_miniPress.azimuth, &g_miniPress.inclination, &g_miniPress.roll);
        }
        break;
    case 2:
        if (vp) {
            vp->SetOrbit(g_miniPress.azimuth - (x - g_miniPress.x) * 1.5,
                         (yGL - g_miniPress.yGL) * 1.5 + g_miniPress.inclination, g_miniPress.roll);
        }
        g_currentPOVFace = -1;
        break;
    case 3: {
        g_miniMapDragging = 0;
        // The pick reads the pointer where the button came up: a left drag in the select job
        // may have pinned m_mouseX to the vertical drag line since the press.
        m_mouseX = x, m_mouseY = y;
        const int face = PickMiniViewFace(&arrow);
        if (g_currentPOVFace >= 0 && face < 0 && arrow >= 0 && g_pView) {
            g_currentPOVFace = g_pView->TriggerPOVAnim(g_currentPOVFace, arrow);
            return 1;
        }
        if (std::abs(x - g_miniPress.x) < 5 && std::abs(yGL - g_miniPress.yGL) < 5 && face >= 0 && g_pView) {
            g_currentPOVFace = face;
            g_pView->TriggerPOVAnim(face, -1);
            return 1;
        }
        break;
    }
    default:
        break;
    }
    SetHoverHint(QString(), nullptr, x, yGL);
    return 1;
}

int C_CTRL::PickMiniViewFace(int *arrow)
{
    *arrow = -1;
    qzViewport *mini = g_pView ? g_pView->m_vpMini : nullptr;
    if (!mini || mini->m_width <= 0 || mini->m_height <= 0) {
        return -1;
    }
    const double px = m_mouseX - mini->m_pixelX;
    const double py = ViewHeight() - mini->m_pixelY - m_mouseY;
    const double w = mini->m_width, h = mini->m_height;
    if (g_currentPOVFace >= 0) {
        if (std::abs(py - h / 2) < 10) {
            if (px > 0 && px < 12) {
                *arrow = 1;
            } else if (px > w - 12 && px < w) {
                *arrow = 3;
            }
        }
        if (std::abs(px - w / 2) < 10) {
            if (py > h - 12 && py < h) {
                *arrow = 0;
            } else if (py > 0 && py < 12) {
                *arrow = 2;
            }
        }
        if (*arrow >= 0) {
            return -1;
        }
    }
    const double a = 20 * 1.2 * std::max({g_homeHalfX, g_homeHalfY, g_homeHalfZ, 1});
    static const int kOrder[6] = {5, 1, 4, 2, 3, 0};
    for (int face : kOrder) {
        // The camera projects into the mini view's own pixels, as p counts them; a corner may
        // lie outside the view while the face still covers the pointer.
        double sx[4], sy[4];
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k) {
            const int *s = g_faceCornerSigns[face][k];
            mini->WorldToScreen(a * s[0], a * s[1], a * s[2], &sx[k], &sy[k]);
            ok = std::isfinite(sx[k]) && std::isfinite(sy[k]);
        }
        if (!ok) {
            continue;
        }
        // Inside the convex quadrilateral: the same side of all four edges.
        int sign = 0;
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            const int n = (k + 1) % 4;
            const double cross = (sx[n] - sx[k]) * (py - sy[k]) - (sy[n] - sy[k]) * (px - sx[k]);
            const int sgn = cross > 0 ? 1 : cross < 0 ? -1 : 0;
            if (sgn != 0) {
                inside = sign == 0 || sgn == sign;
                sign = sgn;
            }
        }
        if (inside && sign != 0) {
            return face;
        }
    }
    return -1;
}
