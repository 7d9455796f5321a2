// The pen of the create job: free-hand single ungrouped blocks on the drawing plane. A fast
// stroke fills the cells it jumped over; a cell that held a block before the stroke, or that
// the stroke drew already, gets none.

#include "controller/C_CTRL.h"
#include "controller/CreateJob.h"
#include "controller/JobGlobals.h"
#include "controller/JobTexts.h"
#include "controller/PlacementMath.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Refresh.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/qz/qzCanvas.h"

#include <algorithm>
#include <cmath>

STCUBE *C_CTRL::AppendUngroupedCube(int x, int y, int z, const uint8_t *rgb)
{
    C_GROUP *u = g_pData ? g_pData->GetUngroup() : nullptr;
    STSEGMENT *run = u ? g_CUBE.Alloc(1, -1) : nullptr;
    if (!run)
        return nullptr;
    u->m_cubeTbl = run;
    STCUBE &c = static_cast<STCUBE *>(run->m_cubeBuffLink)[run->m_count];
    c = STCUBE{};
    c.m_xlatX32 = x, c.m_xlatY32 = y, c.m_xlatZ32 = z;
    const uint8_t *colour = rgb ? rgb : g_currentColor;
    c.m_r = colour[0], c.m_g = colour[1], c.m_b = colour[2];
    c.m_groupID = -1;
    run->m_count += 1;
    run->m_drawCount = run->m_count;
    g_snapshotPending = true;
    return &c;
}

namespace {

int64_t CellKey(int64_t x, int64_t y, int64_t z)
{
    const int64_t r = g_blockRes > 0 ? g_blockRes : 1;
    auto part = [r](int64_t v) { return (v / r + (int64_t(1) << 20)) & ((int64_t(1) << 21) - 1); };
    return (part(x) << 42) | (part(y) << 21) | part(z);
}

// One block at the cell unless one stands there or the stroke drew it. A refusal of the
// pool ends the stroke (what was drawn stays).
void PenBlock(C_CTRL *c, const int32_t p[3])
{
    if (c->m_strokeRefused || p[2] < 0)
        return;
    const int64_t key = CellKey(p[0], p[1], p[2]);
    if (c->m_strokeCells.count(key) || (g_pView && g_pView->IsCellOccupied(p[0], p[1], p[2], false)))
        return;
    STCUBE *cube = c->AppendUngroupedCube(p[0], p[1], p[2], nullptr);
    if (!cube) {
        c->m_strokeRefused = 1;
        ShowJobMessage(kMsgOutOfMemoryCubes);
        return;
    }
    cube->m_flag = CUBE_FACE_BITS;
    c->m_strokeCells.insert(key);
}

// The cells between the last pen point and the new one, in n = 1 + 1.1 D / r steps.
void FillGap(C_CTRL *c, const int32_t to[3])
{
    const double r = g_blockRes, h = g_halfBlockRes;
    const int32_t *from = c->m_lastPenPoint;
    double d[3], D2 = 0;
    for (int a = 0; a < 3; ++a)
        d[a] = double(to[a]) - from[a], D2 += d[a] * d[a];
    const double n = 1 + std::trunc(1.1 * std::sqrt(D2) / r);
    if (!(n < 1e6))
        return;
    int32_t prev[3] = {from[0], from[1], from[2]};
    for (int i = 1; i < int(n); ++i) {
        double q[3];
        for (int a = 0; a < 3; ++a)
            q[a] = from[a] + d[a] * i / n;
        int32_t cell[3];
        for (int a = 0; a < 2; ++a)
            cell[a] = SnapToGrid(q[a]);
        const double layer = r * std::trunc(q[2] / r);
        cell[2] = int32_t(q[2] >= 0 ? layer + h : layer - h);
        if (std::equal(cell, cell + 3, prev))
            continue;
        std::copy(cell, cell + 3, prev);
        PenBlock(c, cell);
    }
}

bool Point(C_CTRL *c, qzViewport *vp, int x, int y)
{
    double plane[4], whole[3];
    int32_t grid[3];
    // The plane of the view's split axis on the camera's side, as the text's.
    if (!vp || !g_pView || g_pView->SlicePlaneTowardCamera(g_pView->m_splitGroupPlaneID, plane) < 0)
        return false;
    if (!CastToGrid(vp, x, y, plane, whole, grid))
        return false;
    if (grid[2] < 0)
        grid[2] = g_halfBlockRes;
    std::copy(grid, grid + 3, c->m_iDragGridPos);
    std::copy(whole, whole + 3, c->m_current3DPos);
    return true;
}

} // namespace

void PenEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y)
{
    // The LEGO layer slider takes the pointer at its left edge and right of it.
    if (!g_pData || (g_legoSlider.m_visible && x >= g_legoSlider.m_left))
        return;
    // A release whose point is lost still ends the stroke.
    const bool at = Point(c, vp, x, y);
    if (!at && event != 3)
        return;
    const int32_t *p = c->m_iDragGridPos;
    switch (event) {
    case 0:
        ShowOneBlockFaceBox(p);
        break;
    case 1:
        if (STSEGMENT *run = g_CUBE.UngroupedSegment())
            run->m_strokeStart = run->m_count;
        c->m_strokeCells.clear();
        c->m_strokeRefused = 0;
        if (c->m_current3DPos[2] >= 0)
            PenBlock(c, p);
        std::copy(p, p + 3, c->m_lastPenPoint);
        break;
    case 2: {
        if (c->m_current3DPos[2] < 0 || std::equal(p, p + 3, c->m_lastPenPoint))
            break;
        bool far = false;
        for (int a = 0; a < 3; ++a)
            far = far || std::llabs(int64_t(p[a]) - c->m_lastPenPoint[a]) > g_blockRes;
        if (far)
            FillGap(c, p);
        PenBlock(c, p);
        std::copy(p, p + 3, c->m_lastPenPoint);
        break;
    }
    case 3:
        if (at && c->m_current3DPos[2] >= 0) {
            PenBlock(c, p);
            g_pData->RebuildGroup(g_pData->GetUngroup());
        }
        g_pData->MarkOnlyGroupDirty(-1);
        g_pData->PushUndo(1, 12);
        g_boxDragOn = 0;
        c->m_leftButtonDown = 0;
        c->m_strokeCells.clear();
        break;
    default:
        break;
    }
}
