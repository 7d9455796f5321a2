/*
 * Shared fixture for the 3DView scene tests. SetUp shows a kWidth by kHeight "Main" view on the
 * program's resources and loads its textures. It then resets the workspace and fixes block size,
 * workspace size and colour, camera and pointer, so every test starts from the same picture.
 * MakeGroup, MakeBox and AddUngrouped fill the cube pool and rebuild the group the renderer draws
 * from. Render draws one 3DView pass and reads it back as an image, and Project maps a world point
 * to a pixel of that image, so tests can compare colours at known places.
 */
#include "SceneFixture.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Pools.h"
#include "model/Records.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/scene/SceneGlobals.h"
#include "view/scene/StripArrays.h"

#include <QTest>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

namespace {
// Places a block at grid cell (i, j, k) with z raised by half a block; with g_blockRes 20, cell
// (1, 2, 0) sits at (20, 40, 10). It relies on SetUp having set the block sizes first.
STCUBE Cube(int i, int j, int k, int16_t id, Rgb c)
{
    STCUBE q{};
    q.m_xlatX32 = i * g_blockRes;
    q.m_xlatY32 = j * g_blockRes;
    q.m_xlatZ32 = k * g_blockRes + g_halfBlockRes;
    q.m_r = uint8_t(c.r), q.m_g = uint8_t(c.g), q.m_b = uint8_t(c.b);
    q.m_groupID = id;
    return q;
}
} // namespace

void SceneTest::SetUp()
{
    if (!ModelGlobalsReady()) {
        QString error;
        ASSERT_TRUE(InitModelGlobals(16, &error)) << error.toStdString();
    }
    // The program's own menu file and pictures, drawn at build time.
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_RESOURCE_DIR));
    m_view = std::make_unique<idGL>("Main", nullptr, nullptr, nullptr);
    m_view->resize(kWidth, kHeight);
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->initializeGL();
    ASSERT_NE(g_pView, nullptr);
    ASSERT_NE(g_pData, nullptr);
    m_view->makeCurrent();
    m_view->resizeGL(kWidth, kHeight);
    // Textures are served until the queue is empty, for at most 200 ticks; the two cube textures
    // are then required to have ids.
    for (int guard = 0;
         guard < 200 && g_pView->m_nofServedTextureRequests < g_pView->m_textureRequests.size(); ++guard) {
        g_pView->LoadTextureSlot();
    }
    ASSERT_GT(m_view->m_cubeSurfaceTexId, 0);
    ASSERT_GT(m_view->m_cubeEdgeTexId, 0);

    g_pData->ResetWorkspace(false);
    // g_halfBlockRes must stay half of g_blockRes, and the face table is built for that same half
    // size.
    g_blockRes = 20;
    g_halfBlockRes = 10;
    C_DATA::BuildCubeFaceVertexTable(10);
    g_workspaceHalfX = g_workspaceHalfY = 200;
    g_workspaceHeight = 400;
    // Drawing needs start stage 4; below it Render draws nothing and no status text is sent.
    g_startStage = 4;
    const uint8_t ws[3] = {uint8_t(kWorkspace.r), uint8_t(kWorkspace.g), uint8_t(kWorkspace.b)};
    g_pView->SetWorkspaceColor(ws);
    g_pView->m_showFlags = 8;
    g_pView->SetCameraOrbit(30, 55, 0);
    g_pView->SetCameraZoom(900);
    g_pView->SetClipRange(10, 100000);
    // The pointer in the middle of the view: the fine grid is drawn around it.
    g_pCtrl->m_mouseX = kWidth / 2;
    g_pCtrl->m_mouseY = kHeight / 2;
}

void SceneTest::TearDown()
{
    // TearDown puts back start stage 0 and workspace sizes of 2000, so later tests do not inherit
    // this fixture's globals.
    ClearStripArrays();
    m_view.reset();
    g_startStage = 0;
    g_workspaceHalfX = g_workspaceHalfY = g_workspaceHeight = 2000;
}

C_GROUP *SceneTest::MakeGroup(const std::vector<std::array<int, 3>> &cells, Rgb c)
{
    C_GROUP *grp = g_pData->CreateGroup(1, QStringLiteral("CUBE"), QString());
    EXPECT_NE(grp, nullptr);
    STSEGMENT *run = g_CUBE.Alloc(int(cells.size()), grp->m_groupID);
    EXPECT_NE(run, nullptr);
    STCUBE *q = static_cast<STCUBE *>(run->m_cubeBuffLink);
    for (size_t k = 0; k < cells.size(); ++k) {
        q[k] = Cube(cells[k][0], cells[k][1], cells[k][2], int16_t(grp->m_groupID), c);
    }
    // Both counts are set before RebuildGroup; the renderer draws m_drawCount blocks, which can
    // lag behind m_count.
    run->m_count = run->m_drawCount = int(cells.size());
    EXPECT_TRUE(g_pData->RebuildGroup(grp));
    return grp;
}

C_GROUP *SceneTest::MakeBox(int x0, int y0, int nx, int ny, int nz, Rgb c)
{
    std::vector<std::array<int, 3>> cells;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            for (int k = 0; k < nz; ++k)
                cells.push_back({x0 + i, y0 + j, k});
    return MakeGroup(cells, c);
}

void SceneTest::AddUngrouped(const std::vector<std::array<int, 3>> &cells, Rgb c)
{
    STSEGMENT *run = g_CUBE.Alloc(int(cells.size()), -1);
    ASSERT_NE(run, nullptr);
    // New blocks are written after the run's present m_count, so a second call appends to the
    // ungrouped run instead of overwriting it.
    STCUBE *q = static_cast<STCUBE *>(run->m_cubeBuffLink) + run->m_count;
    for (size_t k = 0; k < cells.size(); ++k) {
        q[k] = Cube(cells[k][0], cells[k][1], cells[k][2], -1, c);
    }
    run->m_count += int(cells.size());
    run->m_drawCount = run->m_count;
    g_pData->RebuildGroup(g_pData->GetUngroup());
}

QImage SceneTest::Render()
{
    m_view->makeCurrent();
    C_VIEW &v = *g_pView;
    v.m_vp3D = m_view->FindViewport("3DView");
    v.m_vp2D = m_view->FindViewport("2DView");
    v.m_vpScreen = m_view->FindViewport("ScreenView");
    EXPECT_NE(v.m_vp3D, nullptr);
    v.UpdateCameraForFrame();
    glViewport(0, 0, kWidth, kHeight);
    // The clear colour is the workspace colour, so any pixel the pass leaves untouched reads
    // exactly kWorkspace.
    glClearColor(kWorkspace.r / 255.f, kWorkspace.g / 255.f, kWorkspace.b / 255.f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    v.Draw3DViewPass();
    // glFinish makes sure the pass has completed before the back buffer is read.
    glFinish();
    QImage img(kWidth, kHeight, QImage::Format_RGBA8888);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, img.bits());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // GL returns rows bottom-up, and mirrored flips them so that row 0 is the top, matching the y
    // flip in Project.
    return img.mirrored();
}

bool SceneTest::Project(double x, double y, double z, int *px, int *py) const
{
    double sx = 0, sy = 0;
    if (!g_pView->m_vp3D->WorldToScreen(x, y, z, &sx, &sy)) {
        return false;
    }
    *px = int(sx);
    *py = kHeight - 1 - int(sy);
    return *px >= 0 && *py >= 0 && *px < kWidth && *py < kHeight;
}

Rgb SceneTest::PixelAt(const QImage &img, int x, int y) const
{
    const QRgb p = img.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

bool HasHueOf(Rgb p, Rgb c)
{
    const int pc[3] = {p.r, p.g, p.b}, cc[3] = {c.r, c.g, c.b};
    const int top = int(std::max_element(cc, cc + 3) - cc);
    for (int k = 0; k < 3; ++k) {
        // For kRed the top channel is red, and pixel (100, 80, 30) fails because its green, 80, is
        // above 100 - 30.
        if (k != top && cc[k] < cc[top] - 100 && pc[k] > pc[top] - 30) {
            return false;
        }
    }
    return pc[top] > 40;
}

bool IsMagenta(Rgb p)
{
    return p.r > 180 && p.b > 180 && p.g < 110;
}

bool NearColour(Rgb p, Rgb c, int tol)
{
    // The match is true only when every channel is within tol inclusive, so a tol of 0 requires an
    // exact match.
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
}
