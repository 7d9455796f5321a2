// Job 0, the select job: the default pointer job. It shows the block under the pointer,
// drags groups (or one ungrouped block) over the grid, turns the camera with the right
// button and hands presses on empty space to the screen pan.

#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "controller/Picking.h"
#include "controller/PlacementMath.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <cmath>

int32_t g_lastSelectX = -1, g_lastSelectY = -1, g_lastSelectEvent = -1;

namespace {

void Hover(C_CTRL *c, int x, int y)
{
    STPICK pick;
    double point[3] = {c->m_current3DPos[0], c->m_current3DPos[1], c->m_current3DPos[2]};
    const bool hit = c->PickHoverPoint(x, y, point, &pick);
    int32_t cell[3];
    if (NudgedGridPoint(point, cell)) {
        for (int a = 0; a < 3; ++a)
            c->m_current3DPos[a] = cell[a];
    }
    g_hoverPickOn = hit ? 1 : 0;
    if (hit)
        g_hoverPick = pick;
}

// A press on nothing: the pending move is committed, the press pans the view and every
// group is deselected.
void PressOnNothing(C_CTRL *c, int x, int y)
{
    c->CommitPendingMove(1);
    g_moveByKeyOn = 0;
    c->StorePressedPick(STPICK());
    c->HandOverToViewJob(1, x, y);
    if (g_pData) {
        g_pData->SelectGroup(-1, false);
        g_pData->m_selectedGroupIDList.clear();
    }
}

void LeftPress(C_CTRL *c, qzViewport *vp, int x, int y)
{
    c->m_leftButtonDragging = 0;
    c->ClearCreationMenuState();
    g_hoverPickOn = 0;
    STPICK pick;
    const bool hit = vp && c->PickBlock(vp, x, y, &pick);
    // With Shift the drag continues from the block of the earlier press; without one the
    // press acts on nothing.
    const bool shiftOnBlock = c->m_shiftPressed && c->m_pressedPICK.picked && c->m_pressedPICK.pCube;
    if (hit || shiftOnBlock)
        c->BeginGroupDrag(pick);
    else
        PressOnNothing(c, x, y);
}

// The drag plane through the anchor: horizontal, or vertical facing the camera. The steps
// and the right press cast on this one plane, so the group does not jump.
void DragPlane(const C_CTRL *c, qzViewport *vp, double plane[4])
{
    plane[0] = plane[1] = 0, plane[2] = 1;
    if (!c->m_dragHoriz) {
        double az = 0, incl = 0, roll = 0;
        vp->GetOrbit(&az, &incl, &roll);
        VerticalDragNormal(az, plane);
    }
    plane[3] =
        -(plane[0] * c->m_dragAnchor[0] + plane[1] * c->m_dragAnchor[1] + plane[2] * c->m_dragAnchor[2]);
}

// One step of the left drag: the pointer cast onto the drag plane through the anchor.
void DragStep(C_CTRL *c, qzViewport *vp, int x, int y)
{
    double plane[4];
    DragPlane(c, vp, plane);
    double p[3];
    if (!CastPointerOntoPlane(vp, x, y, plane, p))
        return;
    const double ref[3] = {double(c->m_refCubePosX), double(c->m_refCubePosY), double(c->m_refCubePosZ)};
    double target[3];
    for (int a = 0; a < 3; ++a) {
        c->m_dragPos3D[a] = p[a];
        target[a] = p[a] - c->m_pressHitPos[a] + ref[a];
    }
    int32_t grid[3];
    if (RoundToGridPoint(target, grid))
        c->MovePickedGroupTo(grid, 0);
}

// A right press of the select job: the pointer cast onto the current drag plane becomes the
// new anchor, and the plane turns (horizontal <-> vertical, facing the camera).
void ReanchorDragPlane(C_CTRL *c, qzViewport *vp, int x, int y)
{
    c->m_vertScreenX0 = x;
    c->m_vertScreenY0 = y;
    double plane[4];
    DragPlane(c, vp, plane);
    double p[3];
    if (CastPointerOntoPlane(vp, x, y, plane, p)) {
        for (int a = 0; a < 3; ++a)
            c->m_dragAnchor[a] = p[a];
    }
    c->m_dragHoriz = c->m_dragHoriz ? 0 : 1;
    for (int a = 0; a < 3; ++a)
        c->m_dragPos3D[a] = c->m_dragAnchor[a];
    // The screen line of the vertical axis through the anchor: a vertical drag keeps the
    // pointer on it. Looking straight down the line is a point: no slope.
    const double raised[3] = {c->m_dragAnchor[0], c->m_dragAnchor[1], c->m_dragAnchor[2] + 10.0 * g_blockRes};
    double sx = 0, sy = 0;
    vp->WorldToScreenV(c->m_dragPos3D, &c->m_refMouseX, &c->m_refMouseY);
    vp->WorldToScreenV(raised, &sx, &sy);
    const double dy = sy - c->m_refMouseY;
    const double slope = (sx - c->m_refMouseX) / dy;
    c->m_vertScreenSlope = std::fabs(dy) > 1e-6 && std::isfinite(slope) ? slope : 0.0;
}

} // namespace

void C_CTRL::ReanchorSelectDrag(qzViewport *vp, int x, int y)
{
    // While digging down, the vertical drag keeps its plane.
    if (!vp || (g_digging && !m_dragHoriz))
        return;
    double roll = 0;
    vp->GetOrbit(&m_savedAzimuth, &m_savedInclination, &roll);
    ReanchorDragPlane(this, vp, x, y);
}

QString C_CTRL::JobSelect(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    if (event == g_lastSelectEvent && x == g_lastSelectX && y == g_lastSelectY)
        return QStringLiteral("Ok:");
    g_lastSelectEvent = event, g_lastSelectX = x, g_lastSelectY = y;
    switch (event) {
    case 0:
        Hover(c, x, y);
        break;
    case 1:
        LeftPress(c, vp, x, y);
        if (!c->m_pressedPICK.picked)
            return QStringLiteral("Ok");
        break;
    case 2:
        if (vp && c->m_pressedPICK.picked && c->m_pressToJob && !(g_digging && c->m_dragHoriz)) {
            DragStep(c, vp, x, y);
            c->m_leftButtonDragging = 1;
        }
        break;
    case 3:
        c->CommitPendingMove(1);
        g_digging = 0;
        c->m_leftButtonDragging = 0;
        break;
    case 4:
        c->ReanchorSelectDrag(vp, x, y);
        break;
    case 5:
        if (vp) {
            // Half a degree per pixel from the orbit at the right press.
            vp->SetOrbit(c->m_savedAzimuth - (x - c->m_rightPressX) * 0.5,
                         c->m_savedInclination - (y - c->m_rightPressY) * 0.5, 0);
            g_currentPOVFace = -1;
        }
        break;
    case 7:
        c->ClearCreationMenuState();
        g_hoverPickOn = 0;
        c->HandOverToViewJob(7, x, y);
        if (g_pData)
            g_pData->SelectGroup(-1, false);
        break;
    default:
        break;
    }
    return QStringLiteral("Ok:");
}
