/*
 * Supplies the tool tests' fixture. SetUp layers the edit fixture, points the model host, the edit
 * host and g_pCtrl at one controller, and fixes a 400 x 300 perspective camera. The helpers turn
 * world points into widget pixels and feed mouse events through the controller's job table, and
 * LiveCells reads back a group's drawn blocks as sorted cells. Event dispatches on the current
 * job, so tests call Mode and Job before sending events.
 */
#include "ToolTestSupport.h"

#include "app/AppGlobals.h"

#include <algorithm>
#include <cmath>

// The edit tests' fixture, built into this folder.
#include "edits/EditTestSupport.cpp"

void ToolTest::SetUp()
{
    EditTest::SetUp();
    mhost.ctrl = &ctrl;
    ehost.ctrl = &ctrl;
    SetModelHost(&mhost);
    SetEditHost(&ehost);
    g_pCtrl = &ctrl;
    g_appReady = 2;
    g_deleteCounter = 0;
    g_delPressHit = g_delStrokeOn = 0;
    g_workspaceHalfX = g_workspaceHalfY = 1000;
    C_DATA::BuildCubeFaceVertexTable(g_halfBlockRes); // the picking's face corners
    vp.m_mode = 0;
    vp.m_width = 400;
    vp.m_height = 300;
    vp.SetFieldOfView(35, 400.0 / 300.0);
    vp.m_distance = 700;
    vp.SetTarget(0, 0, 0);
    vp.SetOrbit(30, 55, 0);
    // UpdateMatrices runs last, so the matrices take the field of view, distance, target and orbit
    // set above.
    vp.UpdateMatrices(1.0);
}

void ToolTest::TearDown()
{
    g_pCtrl = nullptr;
    g_appReady = 0;
    EditTest::TearDown();
}

void ToolTest::Mode(int mode)
{
    ctrl.m_selectMode = mode;
    ehost.State().m_selectMode = mode;
}

void ToolTest::Job(int job)
{
    ctrl.m_currentJob = job;
    ctrl.m_prevJob = 0;
}

void ToolTest::Pixel(double x, double y, double z, int *px, int *py) const
{
    double sx = 0, sy = 0;
    vp.WorldToScreen(x, y, z, &sx, &sy);
    *px = int(std::lround(sx));
    *py = int(std::lround(vp.m_height - sy));
}

void ToolTest::TopOf(int i, int j, int k, int *px, int *py) const
{
    // The top face of layer k lies at height (k + 1) blocks; with block 20, k 0 gives z 20.
    Pixel(i * g_blockRes, j * g_blockRes, (k + 1) * g_blockRes, px, py);
}

void ToolTest::Event(int event, int x, int y)
{
    ctrl.m_mouseX = x, ctrl.m_mouseY = y;
    if (event == 1)
        ctrl.m_leftPressX = x, ctrl.m_leftPressY = y, ctrl.m_leftButtonDown = 1;
    if (event == 3)
        ctrl.m_leftReleaseX = x, ctrl.m_leftReleaseY = y, ctrl.m_leftButtonDown = 0;
    if (event == 4)
        ctrl.m_rightPressX = x, ctrl.m_rightPressY = y;
    if (event == 6)
        ctrl.m_rightReleaseX = x, ctrl.m_rightReleaseY = y;
    if (event == 7)
        ctrl.m_middlePressX = x, ctrl.m_middlePressY = y;
    const int job = ctrl.m_currentJob;
    // The view jobs never reach the table. Only a release (3, 6 or 9) returns to m_prevJob and is
    // replayed there, and Job sets m_prevJob to 0. Any other event is dropped.
    if (job == 1 || job == 22) {
        // The view job gives the release back to the tool, with this camera.
        if (event == 3 || event == 6 || event == 9) {
            ctrl.m_currentJob = ctrl.m_prevJob;
            Event(event, x, y);
        }
        return;
    }
    // The first matching row handles the event; a job with no row ignores it.
    for (const STJOBROW &row : g_controllerJobTable) {
        if (row.job == job) {
            row.handler(&ctrl, &vp, event, x, y, nullptr);
            return;
        }
    }
}

void ToolTest::Click(int x, int y)
{
    Event(1, x, y);
    Event(3, x, y);
}

void ToolTest::Drag(int x0, int y0, int x1, int y1)
{
    Event(1, x0, y0);
    // Four moves at quarter steps. Integer division truncates toward zero, and the last step lands
    // exactly on (x1, y1).
    for (int s = 1; s <= 4; ++s)
        Event(2, x0 + (x1 - x0) * s / 4, y0 + (y1 - y0) * s / 4);
    Event(3, x1, y1);
}

QList<std::array<int, 3>> ToolTest::LiveCells(const C_GROUP *g)
{
    QList<std::array<int, 3>> cells;
    const STCUBE *c = g->Cubes();
    // Only the first m_drawCount records count, capped by the block count; a group without a table
    // gives an empty list.
    const int n = g->m_cubeTbl ? std::min(g->m_cubeTbl->m_drawCount, g->CubeCount()) : 0;
    for (int i = 0; i < n; ++i)
        cells << std::array<int, 3>{c[i].m_xlatX32 / g_blockRes, c[i].m_xlatY32 / g_blockRes,
                                    (c[i].m_xlatZ32 - g_halfBlockRes) / g_blockRes};
    std::sort(cells.begin(), cells.end());
    return cells;
}
