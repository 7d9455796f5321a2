// The scene of the 3DView: which groups are drawn and how follows the controller's current
// job (jobs 1 and 22, the temporary view jobs, show the scene of the job they interrupted),
// then the status text. Also the content of the MiniView.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/StripBuild.h"
#include "view/ViewGlobals.h"
#include "view/scene/BlockDrawing.h"
#include "view/scene/SceneGlobals.h"
#include "view/scene/StripArrays.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Strip arrays of groups not drawn for this many frames are dropped.
constexpr uint64_t kStripArrayKeepFrames = 120;

// Cells of the pointer's world position: x / B, y / B, (z - B/2) / B, truncated to 16 bits.
void CurrentCell(const double p[3], int16_t out[3])
{
    const double b = g_blockRes > 0 ? g_blockRes : 1;
    out[0] = int16_t(std::trunc(p[0] / b));
    out[1] = int16_t(std::trunc(p[1] / b));
    out[2] = int16_t(std::trunc((p[2] - g_halfBlockRes) / b));
}

int CountBlocks()
{
    int n = 0;
    for (const C_GROUP *g : gc_groupList) {
        if (g) {
            n += g->CubeCount();
        }
    }
    return n;
}

} // namespace

QString SceneStatusText(const int16_t cell[3], float fps, int blocks)
{
    return QString("Coord (X = %1, Y = %2, Z = %3)  %4 Frames/Sec  %5 Blocks")
        .arg(cell[0])
        .arg(cell[1])
        .arg(cell[2])
        .arg(double(fps), 0, 'f', 2)
        .arg(blocks);
}

void C_VIEW::Draw3DScene()
{
    if (g_startStage < 4) {
        return;
    }
    ++g_sceneFrame;
    if (g_sceneFrame % kStripArrayKeepFrames == 0) {
        DropUnusedStripArrays(g_sceneFrame - kStripArrayKeepFrames);
    }
    const int job = g_pCtrl ? g_pCtrl->m_currentJob : 0;
    const int prevJob = g_pCtrl ? g_pCtrl->m_prevJob : 0;
    if (job != 12 && prevJob != 12) {
        // The Delete tool keeps walking the count from before it began.
        for (C_GROUP *g : gc_groupList) {
            if (g && g->m_cubeTbl) {
                g->m_cubeTbl->m_drawCount = g->m_cubeTbl->m_count;
            }
        }
    }
    const int32_t edge = SceneTextureId(kTexCubeEdge);
    glBindTexture(GL_TEXTURE_2D, GLuint(edge));
    g_boundTexture = edge;

    if (job == 1 || job == 22) {
        DrawViewJobScene(job, prevJob);
    } else {
        DrawJobScene(job);
    }

    static const double kOrigin[3] = {0, 0, 0};
    int16_t cell[3];
    CurrentCell(g_pCtrl ? g_pCtrl->m_current3DPos : kOrigin, cell);
    emit SetStatusBarMessageSignal(SceneStatusText(cell, m_fps, CountBlocks()));
}

bool C_VIEW::DrawToolScene(int job)
{
    // The tools whose scene is the same whether the tool runs or a view job (pan, orbit)
    // interrupted it.
    using SceneFn = void (C_VIEW::*)();
    static const struct {
        int job;
        SceneFn draw;
    } kToolScenes[] = {
        {3, &C_VIEW::DrawCreateJobScene},  {4, &C_VIEW::DrawRepeatJobScene},
        {5, &C_VIEW::DrawScaleJobScene},   {6, &C_VIEW::DrawRotateJobScene},
        {8, &C_VIEW::DrawMirrorJobScene},  {9, &C_VIEW::DrawGroupJobScene},
        {10, &C_VIEW::DrawUngroupJobScene}, {11, &C_VIEW::DrawPaintJobScene},
        {12, &C_VIEW::DrawDeleteJobScene}, {15, &C_VIEW::DrawCopyJobScene},
        {17, &C_VIEW::DrawSplitJobScene},  {18, &C_VIEW::DrawImageSplitJobScene},
        {20, &C_VIEW::DrawCaptureJobScene}, {24, &C_VIEW::DrawPastedGroupScene},
        {25, &C_VIEW::DrawPastedGroupScene},
    };
    for (const auto &entry : kToolScenes) {
        if (entry.job == job) {
            (this->*entry.draw)();
            return true;
        }
    }
    if (job == 27) {
        DrawStlCheckPreview();
        return true;
    }
    return false;
}

void C_VIEW::DrawJobScene(int job)
{
    switch (job) {
    case 0:
    case 26:
        DrawSelectJobScene();
        break;
    case 2:
        DrawMoveJobScene();
        break;
    case 7:
    case 14:
    case 21:
        DrawGroups(nullptr, 0);
        break;
    case 13: {
        // The pressed Mold button hides the selected group; nothing without one.
        const int id = g_pCtrl ? g_pCtrl->m_selectedGroupID : -1;
        C_GROUP *sel = id >= 0 ? FindGroupInList(id) : nullptr;
        if (sel) {
            DrawGroups(&sel, 1);
        }
        break;
    }
    case 29:
        DrawLibraryPlacementScene();
        break;
    default:
        DrawToolScene(job);
        break;
    }
    // The tools that work on one LEGO layer show its plane.
    if (job == 0 || job == 3 || job == 10 || job == 11 || job == 12) {
        DrawLegoSlicePlane(this);
    }
}

void C_VIEW::DrawViewJobScene(int job, int prevJob)
{
    if (prevJob == 0) {
        // Out of the select tool, job 1 shows the groups without the select tool's
        // highlights (the create scene with the current model kind); job 22 keeps them.
        if (job == 1) {
            DrawCreateJobScene();
        } else {
            DrawSelectJobScene();
        }
    } else {
        DrawToolScene(prevJob);
    }
    DrawLegoSlicePlane(this);
}

void C_VIEW::DrawMiniViewModel()
{
    if (!g_homeStrips) {
        return;
    }
    const int c = int(1.2 * std::max({g_homeHalfX, g_homeHalfY, g_homeHalfZ}));
    g_miniViewScale = 20;
    glScaled(20, 20, 20);
    if (g_startStage > 2) {
        const int32_t edge = SceneTextureId(kTexCubeEdge);
        glBindTexture(GL_TEXTURE_2D, GLuint(edge));
        g_boundTexture = edge;
        const int n = g_homeStrips->m_count;
        const STSTRIP *strips = static_cast<const STSTRIP *>(g_homeStrips->m_cubeBuffLink);
        if (strips && n > 0) {
            ScenePushMatrix();
            const STSTRIPARRAYS &arrays = StripArraysFor(g_homeStrips, strips, n, g_sceneFrame);
            for (int d = 0; d < 6; ++d) {
                glNormal3fv(kFaceNormals[d]);
                DrawStripRange(arrays.dir[d], 0, int(arrays.dir[d].plane.size()), true);
            }
            ScenePopMatrix();
        }
    }
    BeginOverlay();
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(2);
    glColor4ub(0, 255, 255, 150);
    for (int z : {c, -c}) {
        glBegin(GL_LINE_LOOP);
        glVertex3i(-c, c, z), glVertex3i(-c, -c, z), glVertex3i(c, -c, z), glVertex3i(c, c, z);
        glEnd();
    }
    glBegin(GL_LINES);
    for (int k = 0; k < 4; ++k) {
        const int x = (k == 2 || k == 3) ? c : -c, y = (k == 0 || k == 3) ? c : -c;
        glVertex3i(x, y, -c), glVertex3i(x, y, c);
    }
    glEnd();
    if (g_miniViewFace >= 0 && g_miniViewFace <= 5) {
        // The cube face under the pointer, by the block face numbering.
        static const int kAxis[6] = {2, 0, 0, 1, 1, 2};
        static const int kSign[6] = {-1, -1, 1, 1, -1, 1};
        const int f = g_miniViewFace, ax = kAxis[f], u = (ax + 1) % 3, v = (ax + 2) % 3;
        glDisable(GL_CULL_FACE);
        glColor4ub(255, 255, 255, 90);
        glBegin(GL_POLYGON);
        for (int k = 0; k < 4; ++k) {
            int p[3];
            p[ax] = kSign[f] * c;
            p[u] = (k == 1 || k == 2) ? c : -c;
            p[v] = k >= 2 ? c : -c;
            glVertex3iv(p);
        }
        glEnd();
    }
    EndOverlay();
}
