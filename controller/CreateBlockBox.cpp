// The block box of the create job: a box dragged out on the floor (or on top of blocks),
// growing in height after a right click, filled with ungrouped blocks on the release.

#include "controller/C_CTRL.h"
#include "controller/CreateJob.h"
#include "controller/JobGlobals.h"
#include "controller/JobTexts.h"
#include "controller/Picking.h"
#include "controller/PlacementMath.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include "app/AppGlobals.h"

#include <cmath>

namespace {

void SetPlane(C_CTRL *c, double a, double b, double cz, double d)
{
    c->m_dragPlane[0] = a, c->m_dragPlane[1] = b, c->m_dragPlane[2] = cz, c->m_dragPlane[3] = d;
}

void Hover(C_CTRL *c, qzViewport *vp, int x, int y)
{
    double p[3] = {c->m_current3DPos[0], c->m_current3DPos[1], c->m_current3DPos[2]};
    if (g_legoSliceMode) {
        // The current LEGO layer's floor.
        SetPlane(c, 0, 0, 1, g_halfBlockRes - double(g_blockRes) * g_legoLevel);
        if (!vp || !CastPointerOntoPlane(vp, x, y, c->m_dragPlane, p))
            return;
        C_CTRL::SnapToCellCenter(p, p);
    } else {
        SetPlane(c, 0, 0, 1, 0);
        STPICK pick;
        c->PickHoverPoint(x, y, p, &pick);
    }
    int32_t cell[3];
    if (!NudgedGridPoint(p, cell))
        return;
    for (int a = 0; a < 3; ++a)
        c->m_current3DPos[a] = cell[a];
    ShowOneBlockFaceBox(cell);
}

void Press(C_CTRL *c)
{
    if (c->m_current3DPos[2] < 1e-6) {
        // The hover cell lies under the floor (the bottom face of a floor block).
        ShowJobMessage(kTextOutsideWorkspace);
        c->m_leftButtonDown = 0;
        return;
    }
    c->m_dragHoriz = 1;
    g_boxDragOn = 1;
    for (int a = 0; a < 3; ++a)
        c->m_anchor[a] = c->m_iDragGridPos[a] = int32_t(c->m_current3DPos[a]);
    ShowOneBlockFaceBox(c->m_anchor);
    SetPlane(c, 0, 0, 1, -c->m_current3DPos[2]);
}

void Drag(C_CTRL *c, qzViewport *vp, int x, int y)
{
    double p[3];
    int32_t grid[3];
    if (!vp || !CastPointerOntoPlane(vp, x, y, c->m_dragPlane, p) || !RoundToGridPoint(p, grid))
        return;
    for (int a = 0; a < 3; ++a) {
        c->m_current3DPos[a] = p[a];
        c->m_iDragGridPos[a] = grid[a];
    }
    SpanFaceBox(c, true, nullptr);
}

// Fills the box with blocks of the current colour where no block stands. Counts are 64-bit:
// a drag toward the horizon spans more cells than an int holds. A box whose free cells
// cannot fit the pool is refused before any cell is looked at.
bool FillBox(C_CTRL *c)
{
    int64_t centre[6];
    SpanFaceBox(c, true, centre);
    const int64_t r = g_blockRes > 0 ? g_blockRes : 1;
    int64_t n[3];
    for (int a = 0; a < 3; ++a)
        n[a] = (centre[2 * a + 1] - centre[2 * a]) / r + 1;
    const double product = double(n[0]) * double(n[1]) * double(n[2]);
    for (int64_t v : centre)
        if (v < INT32_MIN || v > INT32_MAX)
            return ShowJobMessage(kMsgOutOfMemoryCubes), false;
    const QList<C_GROUP *> meeting = g_pData->FindGroupsInBox(int(centre[0]), int(centre[1]), int(centre[2]),
                                                              int(centre[3]), int(centre[4]), int(centre[5]));
    double blocks = 0;
    for (const C_GROUP *g : meeting)
        blocks += g->CubeCount();
    if (product - blocks > double(UngroupedCubeRoom())) {
        ShowJobMessage(kMsgOutOfMemoryCubes);
        return false;
    }
    // Now the box holds at most the room and the blocks around it: its counts fit an int.
    int box[10] = {int(centre[0]), int(centre[1]), int(centre[2]), int(centre[3]), int(centre[4]),
                   int(centre[5]), int(n[0]),      int(n[1]),      int(n[2]),      int(product)};
    QList<C_GROUP *> groups;
    g_pData->CountOccupiedCellsInBox(box, &groups);
    const int fill[7] = {box[0], box[2], box[4], box[6], box[7], box[8], box[9]};
    return g_pData->FillBoxWithCubes(fill, g_currentColor, 0, groups);
}

void Release(C_CTRL *c)
{
    if (g_boxDragOn == 1 && g_pData && FillBox(c)) {
        g_pData->MarkOnlyGroupDirty(-1);
        g_pData->PushUndo(1, 10);
        ShowOneBlockFaceBox(c->m_anchor);
        c->m_faceBoxCells[0] = c->m_faceBoxCells[1] = c->m_faceBoxCells[2] = 1;
    }
    g_boxDragOn = 0;
    c->m_leftButtonDown = 0;
}

} // namespace

void BlockBoxEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y)
{
    switch (event) {
    case 0:
        Hover(c, vp, x, y);
        break;
    case 1:
        Press(c);
        break;
    case 2:
        if (g_boxDragOn == 1)
            Drag(c, vp, x, y);
        break;
    case 3:
        Release(c);
        break;
    default:
        break;
    }
}

void TurnBoxPlane(C_CTRL *c, qzViewport *vp)
{
    const int32_t *p = c->m_iDragGridPos;
    if (!c->m_dragHoriz) {
        SetPlane(c, 0, 0, 1, -double(p[2]));
        c->m_dragHoriz = 1;
        return;
    }
    if (!vp)
        return;
    // The vertical plane through the drag point that faces the camera.
    const double dx = vp->m_eyePoint[0] - p[0], dy = vp->m_eyePoint[1] - p[1];
    const double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 1e-9) || !std::isfinite(len))
        return;
    SetPlane(c, dx / len, dy / len, 0, -(dx / len * p[0] + dy / len * p[1]));
    const int32_t *box = C_VIEW::SelectionBoxOfCells(c->m_anchor, c->m_iDragGridPos);
    c->m_dDragGridPosSave[0] = box[6], c->m_dDragGridPosSave[1] = box[7], c->m_dDragGridPosSave[2] = 0;
    c->m_dragHoriz = 0;
}
