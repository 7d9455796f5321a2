// The line of the create job: a straight, thick line of blocks from the press cell to the
// release cell as a new group "LINE_n", rebuilt from scratch whenever its end moves to
// another cell or its width changes.

#include "controller/C_CTRL.h"
#include "controller/CreateJob.h"
#include "controller/JobGlobals.h"
#include "controller/JobTexts.h"
#include "controller/PlacementMath.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "view/qz/qzCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Slices the walk may take along the line's main axis before the line counts as too large.
constexpr int64_t kMaxLineSlices = 10000000;

// Calls visit(x, y, z) for every grid point of the line's stroke, in slices along the main
// axis, each slice only near the line. Stops early (answers false) when visit answers false
// or the line is too long to walk.
bool WalkStroke(const int32_t A[3], const int32_t B[3], double width,
                const std::function<bool(int64_t, int64_t, int64_t)> &visit)
{
    const double r = g_blockRes > 0 ? g_blockRes : 1;
    const double d[3] = {double(B[0]) - A[0], double(B[1]) - A[1], double(B[2]) - A[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double R = 0.5 * r * std::sqrt(std::max(width, 0.0));
    const double u[3] = {d[0] / len, d[1] / len, d[2] / len};
    int m = 0;
    for (int a = 1; a < 3; ++a)
        if (std::fabs(u[a]) > std::fabs(u[m]))
            m = a;
    // The walk box: from the smaller end to one step beyond the larger on every axis.
    int64_t lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(A[a], B[a]);
        hi[a] = int64_t(std::max(A[a], B[a])) + int64_t(r);
    }
    if ((hi[m] - lo[m]) / int64_t(r) > kMaxLineSlices)
        return false;
    const double startD = u[0] * A[0] + u[1] * A[1] + u[2] * A[2];
    const double endD = u[0] * B[0] + u[1] * B[1] + u[2] * B[2];
    // Points within R of the line lie within this distance of the line's point in their slice.
    const double window = R * (1.0 + 2.0 / std::fabs(u[m])) + r;
    const int o1 = (m + 1) % 3, o2 = (m + 2) % 3;
    int64_t p[3];
    for (p[m] = lo[m]; p[m] <= hi[m]; p[m] += int64_t(r)) {
        const double t = (p[m] - A[m]) / u[m];
        const double c1 = A[o1] + t * u[o1], c2 = A[o2] + t * u[o2];
        const int64_t from1 =
            std::max(lo[o1], lo[o1] + int64_t(std::floor((c1 - window - lo[o1]) / r)) * int64_t(r));
        const int64_t from2 =
            std::max(lo[o2], lo[o2] + int64_t(std::floor((c2 - window - lo[o2]) / r)) * int64_t(r));
        for (p[o1] = from1; p[o1] <= hi[o1] && p[o1] <= c1 + window; p[o1] += int64_t(r))
            for (p[o2] = from2; p[o2] <= hi[o2] && p[o2] <= c2 + window; p[o2] += int64_t(r)) {
                const double P[3] = {double(p[0]), double(p[1]), double(p[2])};
                const double s = u[0] * P[0] + u[1] * P[1] + u[2] * P[2];
                if (s - startD < 0 || endD - s < 0)
                    continue;
                const double w[3] = {P[0] - A[0], P[1] - A[1], P[2] - A[2]};
                const double cx = w[1] * u[2] - w[2] * u[1], cy = w[2] * u[0] - w[0] * u[2],
                             cz = w[0] * u[1] - w[1] * u[0];
                if (std::sqrt(cx * cx + cy * cy + cz * cz) < R && !visit(p[0], p[1], p[2]))
                    return false;
            }
    }
    return true;
}

void EmptyRun(C_GROUP *line)
{
    if (line->m_cubeTbl)
        line->m_cubeTbl->m_count = line->m_cubeTbl->m_drawCount = 0;
}

} // namespace

int C_CTRL::BuildLineStroke(C_GROUP *line)
{
    if (!line || !g_pData)
        return 0;
    const int32_t *A = m_anchor, *B = m_iDragGridPos;
    const double width = g_pData->m_lineWidth;
    // Ends on one cell have no direction: such a line places nothing.
    if (A[2] < 0 || B[2] < 0 || (A[0] == B[0] && A[1] == B[1] && A[2] == B[2])) {
        EmptyRun(line);
        return 0;
    }
    const double u[4] = {double(B[0]) - A[0], double(B[1]) - A[1], double(B[2]) - A[2], 0};
    const double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int a = 0; a < 3; ++a) {
        m_lineStartPlane[a] = u[a] / len;
        m_lineEndPlane[a] = -u[a] / len;
    }
    m_lineStartPlane[3] =
        -(m_lineStartPlane[0] * A[0] + m_lineStartPlane[1] * A[1] + m_lineStartPlane[2] * A[2]);
    m_lineEndPlane[3] = -(m_lineEndPlane[0] * B[0] + m_lineEndPlane[1] * B[1] + m_lineEndPlane[2] * B[2]);
    // Counted first, so the run grows once through the pool's room check.
    const int64_t limit = std::min<int64_t>(UngroupedCubeRoom() + line->CubeCount(), INT32_MAX);
    int64_t n = 0;
    const bool fits = WalkStroke(A, B, width, [&](int64_t, int64_t, int64_t) { return ++n <= limit; });
    STSEGMENT *run = fits ? g_CUBE.Alloc(int(n), line->m_groupID) : nullptr;
    if (!run)
        return -1;
    line->m_cubeTbl = run;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    int written = 0;
    WalkStroke(A, B, width, [&](int64_t x, int64_t y, int64_t z) {
        if (written >= n)
            return false;
        STCUBE &c = out[written++];
        c = STCUBE{};
        c.m_xlatX32 = int32_t(x), c.m_xlatY32 = int32_t(y), c.m_xlatZ32 = int32_t(z);
        c.m_r = g_currentColor[0], c.m_g = g_currentColor[1], c.m_b = g_currentColor[2];
        c.m_groupID = int16_t(line->m_groupID);
        return true;
    });
    run->m_count = run->m_drawCount = written;
    return written;
}

namespace {

// Rebuilds the line after its end or width changed. A refusal of the pool ends the line
// with what it has.
void Restroke(C_CTRL *c)
{
    C_GROUP *line = c->m_lineGroup;
    if (!line)
        return;
    if (c->BuildLineStroke(line) < 0) {
        ShowJobMessage(kMsgOutOfMemoryCubes);
        c->m_strokeRefused = 1;
        return;
    }
    if (line->CubeCount() > 0)
        g_pData->RebuildGroup(line);
}

void Hover(C_CTRL *c, int x, int y)
{
    STPICK pick;
    double p[3] = {c->m_current3DPos[0], c->m_current3DPos[1], c->m_current3DPos[2]};
    const bool hit = c->PickHoverPoint(x, y, p, &pick);
    int32_t cell[3], grid[3];
    if (!NudgedGridPoint(p, cell))
        return;
    const double whole[3] = {double(cell[0]), double(cell[1]), double(cell[2])};
    if (!RoundToGridPoint(whole, grid))
        return;
    for (int a = 0; a < 3; ++a) {
        c->m_current3DPos[a] = whole[a];
        c->m_iDragGridPos[a] = grid[a];
    }
    ShowOneBlockFaceBox(grid);
    c->m_dragPlane[0] = 0, c->m_dragPlane[1] = 0, c->m_dragPlane[2] = 1, c->m_dragPlane[3] = -whole[2];
    if (hit)
        c->m_pressedPICK = pick;
    else
        c->StorePressedPick(STPICK());
}

void Press(C_CTRL *c, int x, int y)
{
    Hover(c, x, y);
    for (int a = 0; a < 3; ++a)
        c->m_anchor[a] = c->m_iDragGridPos[a];
    c->m_anchorSet = 1;
    c->m_dragHoriz = 1;
    c->m_strokeRefused = 0;
    C_GROUP *g = g_pData->CreateGroup(8, g_pData->MakeUniqueGroupName(8, QString()), QString());
    if (g && !g_CUBE.Alloc(0, g->m_groupID)) {
        g_pData->DiscardNewGroup(g->m_groupID);
        g = nullptr;
    }
    c->m_lineGroup = g;
    c->m_lineInProgress = g ? 1 : 0;
}

void DragTo(C_CTRL *c, qzViewport *vp, int x, int y)
{
    double whole[3];
    int32_t grid[3];
    if (!c->m_lineGroup || c->m_strokeRefused || !CastToGrid(vp, x, y, c->m_dragPlane, whole, grid))
        return;
    const bool moved =
        grid[0] != c->m_iDragGridPos[0] || grid[1] != c->m_iDragGridPos[1] || grid[2] != c->m_iDragGridPos[2];
    for (int a = 0; a < 3; ++a)
        c->m_iDragGridPos[a] = grid[a];
    SpanFaceBox(c, false, nullptr);
    if (moved)
        Restroke(c);
}

void Release(C_CTRL *c, qzViewport *vp, int x, int y)
{
    C_GROUP *line = c->m_lineGroup;
    if (line) {
        double whole[3];
        int32_t grid[3];
        if (!c->m_strokeRefused && CastToGrid(vp, x, y, c->m_dragPlane, whole, grid)) {
            for (int a = 0; a < 3; ++a)
                c->m_iDragGridPos[a] = grid[a];
            Restroke(c);
        }
        if (line->CubeCount() > 0) {
            // The run gives back the room it does not use.
            const int idx = g_CUBE.IndexOf(line->m_groupID);
            if (idx >= 0)
                g_CUBE.ShrinkSpan(idx, line->CubeCount());
            g_pData->RebuildGroup(line);
            ShowOneBlockFaceBox(c->m_iDragGridPos);
            c->m_selectedGroupID = line->m_groupID;
        } else {
            g_pData->DeleteGroup(line->m_groupID, 0);
            c->m_selectedGroupID = -1;
        }
        c->m_lineGroup = nullptr;
    }
    c->m_lineInProgress = 0;
    c->m_anchorSet = 0;
    c->m_faceBoxCells[0] = c->m_faceBoxCells[1] = c->m_faceBoxCells[2] = 1;
    g_pData->SelectGroup(c->m_selectedGroupID, false);
    g_editHost->UpdateJobSliders();
    g_pData->MarkOnlyGroupDirty(c->m_selectedGroupID);
    g_pData->PushUndo(1, 13);
    g_boxDragOn = 0;
    c->m_leftButtonDown = 0;
}

} // namespace

void LineEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y)
{
    if (!g_pData)
        return;
    switch (event) {
    case 0:
        Hover(c, x, y);
        break;
    case 1:
        Press(c, x, y);
        break;
    case 2:
        DragTo(c, vp, x, y);
        break;
    case 3:
        Release(c, vp, x, y);
        break;
    default:
        break;
    }
}

void C_CTRL::SetLineWidth(double width)
{
    if (!g_pData || m_currentDefaultModel != 8 || !m_lineGroup || !std::isfinite(width) || width <= 0)
        return;
    g_pData->m_lineWidth = width;
    Restroke(this);
}

void C_CTRL::WheelLineWidth(int delta)
{
    if (!g_pData)
        return;
    const int d = delta / 8;
    SetLineWidth(g_pData->m_lineWidth / std::pow(1.5, d * 0.01));
}
