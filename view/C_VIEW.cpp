// The renderer object: construction, set-up, the GL context calls, the small setters, the
// overlay nesting and the geometric queries that other parts call.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "dialogs/ImageSplitDialog.h"
#include "glview/idGL.h"
#include "model/ModelGlobals.h"
#include "platform/AppPaths.h"
#include "view/ViewHost.h"
#include "view/menu/MenuTables.h"

#include <GL/gl.h>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <cmath>

C_VIEW *g_pView = nullptr;
// Nesting count of MakeCurrent/DoneCurrent brackets; the main widget's context is released only
// when this count returns to zero.
int32_t g_glCurrentDepth = 0;
// Eight scene-box corners: indices 0..3 lie on the floor (low z) and 4..7 on the top, each set in
// the xy order (lo x, hi y), (lo x, lo y), (hi x, lo y), (hi x, hi y).
double g_BBOX[8][3] = {};
int32_t g_pulseValue = 10, g_pulseDirection = 1;
uint8_t g_drawScene = 1;
// g_legoHeightRatio lives with the stud meshes (model/StudMesh.cpp), which set it.
int32_t g_screenSaverState = 0;
QList<STTEXTURE> g_viewTextures;
STPOVANIM g_povAnim;

// Light colours of the 3DView and MiniView passes (RGBA).
float g_lightModelAmbientView[4] = {0.3f, 0.3f, 0.3f, 1.0f};
float g_miniLight0Ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
float g_miniLight0Diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
float g_miniLight0Specular[4] = {0.3f, 0.3f, 0.3f, 0.0f};
float g_mSunLightAmbient1[4] = {0.5f, 0.5f, 0.5f, 1.0f};
float g_mSunLightDiffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
float g_mSunLightSpecular[4] = {0.3f, 0.3f, 0.5f, 0.0f};
uint8_t SunLocalViewer = 0;

C_VIEW::C_VIEW()
    : QGLWidget(static_cast<QWidget *>(nullptr)), m_pCursorGroup(g_jobState.m_jobGroup),
      m_jobFaceID(g_jobState.m_jobFaceID)
{
    m_pCursorGroup = nullptr; // a new view has no model at the pointer yet
    m_frameTimer.Init(1);
}

C_VIEW::~C_VIEW()
{
    // The menu items live as long as the renderer that read them.
    ClearMenuItems();
    delete[] m_captureBuffer;
    m_captureBuffer = nullptr;
    delete m_backgroundPicture;
    m_backgroundPicture = nullptr;
    // The split dialog talks to this renderer only: the next one makes its own.
    delete g_imageSplitDialog;
    g_imageSplitDialog = nullptr;
    qDeleteAll(m_textureRequests);
    m_textureRequests.clear();
    delete m_textureTimer;
    m_textureTimer = nullptr;
}

void C_VIEW::Init()
{
    // Init runs once: a repeat call returns here, so viewports, menu items and the texture timer
    // are not created a second time.
    if (m_initialised) {
        return;
    }
    // Creates five viewport slots, then names them in this order, each with a provisional 100x100
    // area.
    CreateViewports(640, 480, 5);
    for (const char *name : {"3DView", "2DView", "ScreenView", "MiniView", "LibView"}) {
        AddViewport(name, 0, 0, 100, 100);
    }
    m_frameTimer.StartStamp(0);
    // The texture store is allocated only while it is empty, so a store that already exists is
    // kept as it is.
    if (qzResource::Capacity() == 0) {
        AllocTextures(1000);
    }
    const QString folder = platform::ProgramFolder();
    LoadMenuFile(folder + "/Kivo.cfg");
    // The two cursor pictures are only queued here. Nothing is loaded until LoadTextureSlot runs
    // from m_textureTimer's timeout, and the timer is not started in this method.
    if (g_mainGLWidget) {
        QueueTextureLoad(&g_mainGLWidget->m_crossTexId, "Cross", folder + "/Resources/Cross.bmp",
                         static_cast<uint32_t>(-1), nullptr, -1, -1);
        QueueTextureLoad(&g_mainGLWidget->m_digTexId, "Dig", folder + "/Resources/Dig.bmp",
                         static_cast<uint32_t>(-1), nullptr, -1, -1);
    }
    m_textureTimer = new QTimer();
    connect(m_textureTimer, &QTimer::timeout, this, &C_VIEW::LoadTextureSlot);
    m_nofServedTextureRequests = 0;
    m_initialised = 1;
    GetViewHost()->HideLeftFrame();
}

void C_VIEW::MakeCurrent()
{
    // Qt is asked every time: a dialog's own GL widget may have taken the thread's context.
    if (g_mainGLWidget) {
        g_mainGLWidget->makeCurrent();
    }
    ++g_glCurrentDepth;
}

void C_VIEW::DoneCurrent()
{
    // An unmatched DoneCurrent clamps the depth to zero and does nothing else, so extra calls
    // cannot drive the count negative.
    if (g_glCurrentDepth <= 0) {
        g_glCurrentDepth = 0;
        return;
    }
    --g_glCurrentDepth;
    // An inner bracket must not drop the context that the outer one still draws with.
    if (g_glCurrentDepth == 0 && g_mainGLWidget) {
        g_mainGLWidget->doneCurrent();
    }
}

void C_VIEW::SetClipRange(double nearClip, double farClip)
{
    m_nearClip = nearClip;
    m_farClip = farClip;
}

void C_VIEW::SetCameraOrbit(double azimuth, double inclination, double roll)
{
    m_azimuth = azimuth;
    m_inclination = inclination;
    m_roll = roll;
}

void C_VIEW::SetCameraZoom(double distance)
{
    m_distance = distance;
}

double C_VIEW::SetFieldOfView(double fov, double aspect)
{
    // Without a 3D viewport the requested value is echoed back. Otherwise the viewport's own m_fov
    // is returned, which is whatever its SetFieldOfView kept.
    if (!m_vp3D) {
        return fov;
    }
    m_vp3D->SetFieldOfView(fov, aspect);
    return m_vp3D->m_fov;
}

void C_VIEW::SetWorkspaceColor(const uint8_t rgb[3])
{
    std::copy(rgb, rgb + 3, m_workspaceColor);
}

void C_VIEW::SetGridColor(const uint8_t rgb[3])
{
    std::copy(rgb, rgb + 3, m_gridColor);
}

// The half size uses integer division, so an odd res loses the remainder: res 25 gives 12. The
// cube face vertex table is rebuilt from that half.
void C_VIEW::SetBlockRes(int res)
{
    g_blockRes = res;
    g_halfBlockRes = res / 2;
    GetViewHost()->BuildCubeFaceVertexTable(res / 2);
}

void C_VIEW::SetWorkspaceHalfX(int v)
{
    g_workspaceHalfX = v;
}
void C_VIEW::SetWorkspaceHalfY(int v)
{
    g_workspaceHalfY = v;
}
void C_VIEW::SetWorkspaceHeight(int v)
{
    g_workspaceHeight = v;
}

void C_VIEW::UpdateFrustumPlanes(int x0, int x1, int y0, int y1)
{
    if (!m_vp3D) {
        return;
    }
    double(*planes)[4] = m_vp3D->GetFrustumPlanes(x0, x1, y0, y1);
    // When no planes come back, both the previous planes and m_frustumPlanesSet stay as they were.
    if (!planes) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        std::copy(planes[i], planes[i] + 4, m_frustumPlanes[i]);
    }
    m_frustumPlanesSet = 1;
}

// Covers the bare workspace only: x and y are symmetric about 0, and z runs from the floor at 0 to
// g_workspaceHeight.
void C_VIEW::UpdateSceneBoundsToWorkspace()
{
    const double lo[3] = {-double(g_workspaceHalfX), -double(g_workspaceHalfY), 0};
    const double hi[3] = {double(g_workspaceHalfX), double(g_workspaceHalfY), double(g_workspaceHeight)};
    const double xy[4][2] = {{lo[0], hi[1]}, {lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}};
    for (int i = 0; i < 8; ++i) {
        g_BBOX[i][0] = xy[i % 4][0];
        g_BBOX[i][1] = xy[i % 4][1];
        g_BBOX[i][2] = i < 4 ? lo[2] : hi[2];
    }
}

// Starts from the workspace box and grows it to take in the box edges of every group that has
// cubes. The selected group counts at its move offset, so the box follows a group being dragged.
void C_VIEW::UpdateSceneBounds()
{
    double lo[3] = {-double(g_workspaceHalfX), -double(g_workspaceHalfY), 0};
    double hi[3] = {double(g_workspaceHalfX), double(g_workspaceHalfY), double(g_workspaceHeight)};
    const int selected = g_pCtrl ? g_pCtrl->m_selectedGroupID : -1;
    for (C_GROUP *group : gc_groupList) {
        if (!group || group->CubeCount() <= 0) {
            continue;
        }
        double corner[3] = {double(group->m_xmin), double(group->m_ymin), double(group->m_zmin)};
        if (group->m_groupID == selected) {
            corner[0] += group->m_moveOffsetX;
            corner[1] += group->m_moveOffsetY;
            corner[2] += group->m_moveOffsetZ;
        }
        for (const STEDGEITEM &edge : group->m_boxEdge) {
            for (const double *pt : edge.m_pt) {
                for (int a = 0; a < 3; ++a) {
                    // trunc rounds toward zero, not down: 12.7 becomes 12 and -12.7 becomes -12.
                    const double v = std::trunc(pt[a] + corner[a]);
                    lo[a] = std::min(lo[a], v);
                    hi[a] = std::max(hi[a], v);
                }
            }
        }
    }
    const double xy[4][2] = {{lo[0], hi[1]}, {lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}};
    for (int i = 0; i < 8; ++i) {
        g_BBOX[i][0] = xy[i % 4][0];
        g_BBOX[i][1] = xy[i % 4][1];
        g_BBOX[i][2] = i < 4 ? lo[2] : hi[2];
    }
}

// Returns a static buffer, so each call overwrites the last result. Entries 0 to 5 are min/max on
// x, y and z, each widened by half a block because cells are given by their centres; with a=0,
// b=40 and h=10 the x range is -10..50. Entries 6 and 7 choose the min or the max edge on x and y,
// depending on which side of the midpoint the drag position lies; with mid 20 and drag 5, entry 6
// is -10.
const int32_t *C_VIEW::SelectionBoxOfCells(const int a[3], const int b[3])
{
    static int32_t box[8];
    const int h = g_halfBlockRes;
    const int32_t *drag = g_pCtrl ? g_pCtrl->m_iDragGridPos : nullptr;
    for (int axis = 0; axis < 3; ++axis) {
        box[axis * 2] = std::min(a[axis], b[axis]) - h;
        box[axis * 2 + 1] = std::max(a[axis], b[axis]) + h;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const int mid =
            static_cast<int>(std::trunc((std::min(a[axis], b[axis]) + std::max(a[axis], b[axis])) * 0.5));
        const int d = drag ? drag[axis] : 0;
        box[6 + axis] = d < mid ? box[axis * 2] : box[axis * 2 + 1];
    }
    return box;
}

// Groups with id -1 are skipped when skipUngrouped is set. The inclusive bounds test rejects a
// group before FindCubeAtPos searches its cubes.
bool C_VIEW::IsCellOccupied(int x, int y, int z, bool skipUngrouped)
{
    for (C_GROUP *group : gc_groupList) {
        if (!group || (skipUngrouped && group->m_groupID == -1)) {
            continue;
        }
        if (x < group->m_xmin || x > group->m_xmax || y < group->m_ymin || y > group->m_ymax ||
            z < group->m_zmin || z > group->m_zmax) {
            continue;
        }
        if (group->FindCubeAtPos(x, y, z) != -1) {
            return true;
        }
    }
    return false;
}

// Pushes every attribute group; the caller must undo it with glPopAttrib once the flat textured
// drawing is done.
void C_VIEW::PushFlatTextureState(int envMode)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
}

void C_VIEW::BeginOverlay()
{
    // Only the outermost BeginOverlay pushes GL state and sets up blending; nested calls just
    // raise m_overlayDepth.
    if (m_overlayDepth++ != 0) {
        return;
    }
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT |
                 GL_CURRENT_BIT);
    ++m_overlayPushes;
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void C_VIEW::EndOverlay()
{
    // An EndOverlay with no open overlay is ignored. Only the call that takes the depth from 1 to
    // 0 pops, which pairs it with the single push.
    if (m_overlayDepth <= 0) {
        return;
    }
    if (m_overlayDepth-- != 1) {
        return;
    }
    glPopAttrib();
    --m_overlayPushes;
}
