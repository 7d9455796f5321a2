// The Split job on a running view: the face of the group's box under the pointer and the
// active cut plane, the axis cycling of the right click and of Space, the cut itself with
// its undo kind; the job face marker's picture; the flat group drawing's primitives (GL
// feedback) at the square-to-point boundary; the Delete preview's laid-open faces and the
// split plane; the keys that act on the view's camera.

#include "SceneFixture.h"

#include "../../support/ArtifactFolder.h"
#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/edits/UndoPushHook.h"
#include "view/C_VIEW.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

#include <Qt>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr Rgb kBlue{40, 60, 220};

class SplitAndMarkerTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        g_appReady = 2;
        SetUndoPushHook([this](int, int kind) { kinds << kind; });
        // The eye above +x, -y and +z of the group: faces 2, 4 and 5 face it.
        g_pView->SetCameraOrbit(50, 35, 0);
        g_pView->SetCameraZoom(900);
    }
    void TearDown() override
    {
        SetUndoPushHook(nullptr);
        C_CTRL &c = *g_pCtrl;
        c.m_currentJob = c.m_prevJob = 0;
        c.m_selectedGroupID = -1;
        g_pView->m_splitGroupID = -1;
        g_pView->m_sliderStatus = -1;
        SceneTest::TearDown();
    }
    // A 4 x 3 x 2 box named CUBE_1, selected, in the Split job.
    C_GROUP *StartSplit()
    {
        C_GROUP *g = MakeBox(0, 0, 4, 3, 2, kBlue);
        g->m_groupName = QStringLiteral("CUBE_1");
        g_pData->SelectGroup(g->m_groupID, false);
        g_pCtrl->m_selectedGroupID = g->m_groupID;
        EXPECT_TRUE(g_pView->BeginSplitJob());
        Render(); // the camera of the frame (its marker pass picks a face already)
        g_pView->m_prevJobFaceID = -1;
        return g;
    }
    // Puts the pointer on the world point and lets the renderer pick the face there.
    int PointAt(C_GROUP *g, double x, double y, double z)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(Project(x, y, z, &px, &py));
        g_pCtrl->m_mouseX = px;
        g_pCtrl->m_mouseY = py;
        g_pView->PickGroupBoxFace(g, 17);
        return g_pView->m_jobFaceID;
    }
    // Face centres of the group's box.
    static void FaceCentre(const C_GROUP *g, int face, double p[3])
    {
        const double h = g_halfBlockRes;
        p[0] = (g->m_xmin + g->m_xmax) / 2.0, p[1] = (g->m_ymin + g->m_ymax) / 2.0;
        p[2] = (g->m_zmin + g->m_zmax) / 2.0;
        if (face == 2)
            p[0] = g->m_xmax + h;
        if (face == 4)
            p[1] = g->m_ymin - h;
        if (face == 5)
            p[2] = g->m_zmax + h;
    }
    void Keep(const QImage &img, const QString &name)
    {
        const QString path = ArtifactFolderBeside(QStringLiteral(MOLDARIS_RESOURCE_DIR)) + "/" + name;
        EXPECT_TRUE(img.save(path)) << path.toStdString();
    }
    QList<int> kinds;
};

struct Primitives {
    int polygons = 0, points = 0;
};

template <class Draw> Primitives Feedback(Draw draw, size_t floats)
{
    std::vector<GLfloat> buffer(floats);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    Primitives out;
    for (GLint i = 0; i < n;) {
        const GLfloat token = buffer[size_t(i++)];
        if (token == GL_POLYGON_TOKEN) {
            i += int(buffer[size_t(i)]) * 2 + 1;
            ++out.polygons;
        } else if (token == GL_POINT_TOKEN) {
            i += 2;
            ++out.points;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 4;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            i += 2;
        }
    }
    return out;
}

} // namespace

TEST_F(SplitAndMarkerTest, ActivePlaneFollowsTheFaceLeftBehind)
{
    C_GROUP *g = StartSplit();
    double p[3];
    // The first face sets the plane across it (+x: Z); each next face takes the axis across
    // the face before it.
    const struct {
        int face, plane;
    } steps[] = {{2, 2}, {4, 0}, {5, 1}, {2, 2}};
    for (const auto &s : steps) {
        FaceCentre(g, s.face, p);
        EXPECT_EQ(PointAt(g, p[0], p[1], p[2]), s.face);
        EXPECT_EQ(g_pView->m_splitGroupPlaneID, s.plane) << s.face;
    }
    // Nothing under the pointer: no face.
    g_pCtrl->m_mouseX = g_pCtrl->m_mouseY = 3;
    g_pView->PickGroupBoxFace(g, 17);
    EXPECT_EQ(g_pView->m_jobFaceID, -1);
    // A held slider keeps the plane and reports no face.
    FaceCentre(g, 5, p);
    g_pView->m_sliderStatus = 1;
    const int plane = g_pView->m_splitGroupPlaneID;
    EXPECT_EQ(PointAt(g, p[0], p[1], p[2]), -1);
    EXPECT_EQ(g_pView->m_splitGroupPlaneID, plane);
}

TEST_F(SplitAndMarkerTest, WhereTopAndSideFacesMeetTheTopFaceWins)
{
    C_GROUP *g = StartSplit();
    const double m = 1.1 * g_halfBlockRes;
    // On the common edge of the widened +x and +z faces.
    EXPECT_EQ(PointAt(g, g->m_xmax + m, (g->m_ymin + g->m_ymax) / 2.0, g->m_zmax + m), 5);
}

TEST_F(SplitAndMarkerTest, RightClickAndSpaceCycleTheAxesLyingInTheFace)
{
    C_GROUP *g = StartSplit();
    double p[3];
    const struct {
        int face;
        int from, to;
    } rows[] = {{5, 0, 1}, {5, 1, 0}, {5, 2, 0}, {2, 1, 2}, {2, 2, 1},
                {2, 0, 1}, {4, 0, 2}, {4, 2, 0}, {4, 1, 0}};
    for (bool space : {false, true}) {
        for (const auto &r : rows) {
            g_pView->m_prevJobFaceID = r.face; // no change of face: the plane stays as set
            FaceCentre(g, r.face, p);
            ASSERT_EQ(PointAt(g, p[0], p[1], p[2]), r.face);
            g_pView->m_splitGroupPlaneID = r.from;
            C_CTRL &c = *g_pCtrl;
            if (space) {
                c.m_leftButtonDown = 0;
                c.KeyPress(Qt::Key_Space);
            } else {
                c.m_rightPressX = c.m_rightReleaseX = c.m_mouseX;
                c.m_rightPressY = c.m_rightReleaseY = c.m_mouseY;
                C_CTRL::JobSplit(&c, g_pView->m_vp3D, 6, c.m_mouseX, c.m_mouseY, nullptr);
            }
            EXPECT_EQ(g_pView->m_splitGroupPlaneID, r.to) << r.face << " " << r.from << " space " << space;
        }
    }
}

TEST_F(SplitAndMarkerTest, ClickOnTheFaceCutsFiveBlocksAwayAndStaysInTheJob)
{
    C_GROUP *g = StartSplit();
    const int id = g->m_groupID, r = g_blockRes;
    double p[3];
    FaceCentre(g, 5, p);
    p[0] = g->m_xmin + 2 * r + 3; // the pointer between the second and third columns
    PointAt(g, p[0], p[1], p[2]);
    g_pView->m_splitGroupPlaneID = 0;
    C_CTRL &c = *g_pCtrl;
    ASSERT_EQ(g_pView->m_jobFaceID, 5);
    C_CTRL::JobSplit(&c, g_pView->m_vp3D, 0, c.m_mouseX, c.m_mouseY, nullptr);
    EXPECT_EQ(g_pView->m_splitCutPos[0], int(std::trunc(g_pView->m_jobFacePoint[0])));
    c.m_leftPressX = c.m_leftReleaseX = c.m_mouseX;
    C_CTRL::JobSplit(&c, g_pView->m_vp3D, 3, c.m_mouseX, c.m_mouseY, nullptr);
    C_GROUP *split = g_pData->FindGroupByName(QStringLiteral("CUBE_1_SPLIT"));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(g_pData->FindGroupById(id)->CubeCount(), 3 * 3 * 2);
    EXPECT_EQ(split->CubeCount(), 1 * 3 * 2);
    EXPECT_EQ(split->m_xmin, 3 * r + 5 * r); // the fourth column, five blocks further
    EXPECT_EQ(kinds, QList<int>{55});
    EXPECT_EQ(c.m_currentJob, 17);
}

TEST_F(SplitAndMarkerTest, CutsAtOrBeyondTheBoundsChangeNothing)
{
    C_GROUP *g = StartSplit();
    const int id = g->m_groupID;
    for (int at : {g->m_xmax, g->m_xmax + 40, g->m_xmin - 1, g->m_xmin - 400}) {
        EXPECT_EQ(g_pView->SplitGroupAtPosition(id, at, 0), 0);
        EXPECT_EQ(gc_groupList.size(), 2) << at;
        EXPECT_EQ(g_pData->FindGroupById(id)->CubeCount(), 24);
        EXPECT_EQ(g_pData->CountSelectedCubes(id), 0);
    }
    EXPECT_TRUE(kinds.isEmpty());
}

TEST_F(SplitAndMarkerTest, SlidersPlaceThePlaneInBlocksFromTheLowestLayer)
{
    C_GROUP *g = StartSplit();
    g_pView->SplitGroupBySlide(1, 2, 0);
    EXPECT_EQ(g_pView->m_splitGroupPlaneID, 2);
    EXPECT_EQ(g_pView->m_jobFacePoint[2], g->m_zmin - g_halfBlockRes);
    g_pView->SplitGroupBySlide(1, 0, 3);
    EXPECT_EQ(g_pView->m_splitCutPos[0], 3 * g_blockRes + g->m_xmin - g_halfBlockRes);
    // A selected id that no longer names a group: nothing moves.
    g_pCtrl->m_selectedGroupID = g->m_groupID + 50;
    g_pView->SplitGroupBySlide(1, 1, 2);
    EXPECT_EQ(g_pView->m_splitGroupPlaneID, 0);
    // The split dialog's sliders.
    g_pView->DragSliderSlot(1, 2);
    EXPECT_EQ(g_pView->m_splitYmin, 2 * g_blockRes);
    g_pView->DragSliderSlot(12, 7);
    EXPECT_EQ(g_pView->m_splitZmin, 7);
    g_pView->DragSliderSlot(3, 4);
    EXPECT_EQ(g_pView->m_splitXmax, 4 * g_blockRes);
    g_pView->DragSliderSlot(9, 99);
    // Without a selected group the job does not begin.
    g_pData->SelectGroup(-1, false);
    g_pCtrl->m_selectedGroupID = -1;
    g_pCtrl->m_currentJob = 0;
    EXPECT_FALSE(g_pView->BeginSplitJob());
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
}

TEST_F(SplitAndMarkerTest, FaceMarkerLiesOnTheHoveredFace)
{
    // The marker is left out while the pointer is over the toolbox: keep the toolbox's area
    // away from the group for this picture.
    if (STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB))
        box->area[0] = box->area[1] = box->area[2] = box->area[3] = -100;
    C_GROUP *g = StartSplit();
    double p[3];
    FaceCentre(g, 5, p);
    int px = 0, py = 0;
    ASSERT_TRUE(Project(p[0], p[1], p[2], &px, &py));
    g_pCtrl->m_mouseX = px;
    g_pCtrl->m_mouseY = py;
    const QImage plain = [&] {
        g_pCtrl->m_selectedGroupID = -1; // no marker without a selection
        QImage img = Render();
        g_pCtrl->m_selectedGroupID = g->m_groupID;
        return img;
    }();
    const QImage marked = Render();
    EXPECT_EQ(g_pView->m_jobFaceID, 5);
    Keep(marked, QStringLiteral("split_face_marker.png"));
    // The icon changes the pixels around the pointer and nowhere far from it.
    int changed = 0;
    for (int j = -6; j <= 6; ++j)
        for (int i = -6; i <= 6; ++i) {
            const Rgb a = PixelAt(plain, px + i, py + j), b = PixelAt(marked, px + i, py + j);
            changed += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) > 30 ? 1 : 0;
        }
    EXPECT_GT(changed, 20);
    const Rgb far0 = PixelAt(plain, 5, 5), far1 = PixelAt(marked, 5, 5);
    EXPECT_TRUE(NearColour(far0, Rgb{far1.r, far1.g, far1.b}, 2));
}

TEST_F(SplitAndMarkerTest, FlatGroupIsDrawnAsSquaresBelow262144BlocksAndAsPointsFrom)
{
    for (int n : {262143, 262144}) {
        // A group whose run lies in the test's own vector: the arena is too small for it.
        std::vector<STCUBE> cubes(static_cast<size_t>(n));
        for (int q = 0; q < n; ++q) {
            cubes[size_t(q)] = STCUBE{};
            cubes[size_t(q)].m_xlatX32 = (q % 512) * 2;
            cubes[size_t(q)].m_xlatY32 = (q / 512) * 2;
            cubes[size_t(q)].m_r = 200;
        }
        C_GROUP *g = g_pData->CreateGroup(0, QStringLiteral("IMAGE_SPLIT"), QString());
        ASSERT_NE(g, nullptr);
        STSEGMENT run(g->m_groupID);
        run.m_count = run.m_capacity = run.m_drawCount = n;
        run.m_cubeBuffLink = cubes.data();
        g->m_cubeTbl = &run;
        m_view->makeCurrent();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 1100, -10, 1100, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        g_pView->m_imageKeyColor[0] = 10; // the key colour removes nothing (tolerance 0)
        g_pView->m_imageKeyTolerance = 0;
        const Primitives p = Feedback([&] { g_pView->DrawGroupFlat(g); }, size_t(n) * 20 + 1024);
        // Mesa's feedback hands a square back as two triangles.
        const int perSquare = p.polygons / std::max(n, 1);
        if (n < 262144) {
            EXPECT_TRUE(perSquare == 1 || perSquare == 2) << p.polygons;
            EXPECT_EQ(p.polygons, n * perSquare);
            EXPECT_EQ(p.points, 0);
        } else {
            EXPECT_EQ(p.points, n);
            EXPECT_EQ(p.polygons, 0);
        }
        // Blocks of the key colour within the tolerance are left out.
        g_pView->m_imageKeyColor[0] = 200;
        g_pView->m_imageKeyTolerance = 5;
        cubes[0].m_r = 10;
        const Primitives kept = Feedback([&] { g_pView->DrawGroupFlat(g); }, size_t(n) * 20 + 1024);
        EXPECT_EQ(kept.polygons + kept.points, n < 262144 ? perSquare : 1);
        g->m_cubeTbl = nullptr;
        g_pData->DeleteGroup(g->m_groupID, 0);
    }
}

TEST_F(SplitAndMarkerTest, ZoomKeysKeepTheWheelsBoundsAndArrowsInJob3DoNothing)
{
    Render();
    qzCamera *cam = g_pView->m_vp3D;
    C_CTRL &c = *g_pCtrl;
    c.m_currentJob = 0;
    cam->m_distance = 12;
    c.KeyPress(Qt::Key_Plus);
    EXPECT_EQ(cam->m_distance, 10);
    cam->m_distance = 900000;
    c.KeyPress(Qt::Key_Minus);
    EXPECT_EQ(cam->m_distance, 1000000);
    cam->m_distance = 1000;
    c.KeyPress(Qt::Key_Minus);
    EXPECT_NEAR(cam->m_distance, 1000 * std::sqrt(2.0), 1e-9);
    c.m_currentJob = 9; // other jobs: no zoom
    c.KeyPress(Qt::Key_Plus);
    EXPECT_NEAR(cam->m_distance, 1000 * std::sqrt(2.0), 1e-9);
    // Arrows: job 3 nothing; job 0 without a pick pans by 20 pixels' worth.
    c.m_pressedPICK = STPICK();
    const double pan = cam->m_panX;
    c.m_currentJob = 3;
    c.KeyPress(Qt::Key_Left);
    EXPECT_EQ(cam->m_panX, pan);
    c.m_currentJob = 0;
    c.KeyPress(Qt::Key_Left);
    const double k =
        2 * std::tan(cam->m_fov * 3.14159265358979323846 / 360) * cam->m_distance / cam->m_height * 20;
    EXPECT_NEAR(cam->m_panX, pan + k, 1e-9);
}

TEST_F(SplitAndMarkerTest, EscDropsAPendingCaptureEvenWithTheButtonHeldAndF3WaitsForTheStart)
{
    C_CTRL &c = *g_pCtrl;
    c.m_currentJob = 9;
    c.m_leftButtonDown = 1;
    g_pView->m_captureState = 2;
    g_pView->m_captureKind = 1;
    c.KeyPress(Qt::Key_Escape);
    EXPECT_EQ(g_pView->m_captureState, 0);
    EXPECT_EQ(c.m_currentJob, 9);
    c.m_leftButtonDown = 0;
    g_appReady = 1;
    g_pView->m_startScreenSaver = 0;
    c.KeyPress(Qt::Key_F3);
    EXPECT_EQ(g_pView->m_startScreenSaver, 0);
    g_appReady = 2;
    c.KeyPress(Qt::Key_F3);
    EXPECT_EQ(g_pView->m_startScreenSaver, 1);
    g_pView->m_startScreenSaver = 0;
}

TEST_F(SplitAndMarkerTest, DeletePreviewShowsTheFacesTheTakenBlocksLayOpen)
{
    // A bar of five blocks along x; the middle one is taken.
    C_GROUP *g = MakeBox(0, 0, 5, 1, 1, kBlue);
    C_CTRL &c = *g_pCtrl;
    c.m_selectedGroupID = g->m_groupID;
    c.BeginDeleteJob();
    c.m_selectMode = 1;
    Render();
    m_view->makeCurrent();
    glDisable(GL_CULL_FACE);
    const int perSquare = [&] {
        const Primitives one = Feedback([&] { g_pView->DrawDeletePreview(g); }, 1 << 16);
        // 5 blocks: 2 ends with 5 faces, 3 inner ones with 4 faces: 22 faces.
        return one.polygons / 22;
    }();
    ASSERT_TRUE(perSquare == 1 || perSquare == 2);
    c.m_pressedPICK = STPICK();
    c.m_pressedPICK.picked = 1;
    c.m_pressedPICK.groupIdx = g->m_groupID;
    c.m_pressedPICK.cubeIdx = 2;
    g->Cubes()[2].m_flag |= CUBE_SELECTED;
    g->RevealFacesAroundCube(2);
    c.GatherFlaggedCubes(CUBE_SELECTED);
    const Primitives after = Feedback([&] { g_pView->DrawDeletePreview(g); }, 1 << 16);
    // The taken block's 4 faces go; its two neighbours show the faces that touched it.
    EXPECT_EQ(after.polygons, (22 - 4 + 2) * perSquare);
    // The picture: where the taken block's top was, the eye looks into the gap at the side
    // face of its neighbour that the deletion laid open: blue, but not lit as a top face.
    const QImage img = Render();
    Keep(img, QStringLiteral("delete_preview.png"));
    int px = 0, py = 0;
    ASSERT_TRUE(Project(0, 0, g_blockRes, &px, &py));
    const Rgb top = PixelAt(img, px, py);
    EXPECT_TRUE(HasHueOf(top, kBlue));
    ASSERT_TRUE(Project(2 * g_blockRes, 0, g_blockRes, &px, &py));
    const Rgb gap = PixelAt(img, px, py);
    EXPECT_TRUE(HasHueOf(gap, kBlue)) << gap.r << " " << gap.g << " " << gap.b;
    EXPECT_FALSE(NearColour(gap, top, 6)) << gap.b << " vs " << top.b;
}

TEST_F(SplitAndMarkerTest, SplitPlaneSnapsTheCutAndSetsTheSliderOnlyWhenItMoves)
{
    C_GROUP *g = StartSplit();
    g_pView->m_splitGroupPlaneID = 0;
    g_pView->m_jobFacePoint[0] = 2 * g_blockRes + 7; // inside the third column
    g_pView->m_jobFacePoint[1] = 13;
    g_pView->m_jobFacePoint[2] = 27;
    g_lastCutPos[0] = g_lastCutPos[1] = g_lastCutPos[2] = 0;
    const int r = g_blockRes, h = g_halfBlockRes;
    m_view->makeCurrent();
    g_pView->DrawSplitPlane(0);
    EXPECT_EQ(g_pView->m_splitCutPos[0], (2 * r + 7 - h) / r * r + h);
    EXPECT_EQ(g_pView->m_splitCutPos[1], (13 - h) / r * r + h);
    EXPECT_EQ(g_pView->m_splitCutPos[2], 27 / r * r);
    EXPECT_EQ(g_lastCutPos[0], g_pView->m_splitCutPos[0]);
    // The same frame again: the cut did not move, the slider is not set again.
    g_lastCutPos[0] = g_pView->m_splitCutPos[0];
    const int32_t before = g_lastCutPos[1];
    g_pView->DrawSplitPlane(0);
    EXPECT_EQ(g_lastCutPos[1], before);
    const QImage img = Render();
    Keep(img, QStringLiteral("split_plane.png"));
    // The plane lies across the group beyond its box: cyan tints the workspace there.
    int px = 0, py = 0;
    ASSERT_TRUE(Project(g_pView->m_splitCutPos[0], g->m_ymax + h + r, g->m_zmax + h + r, &px, &py));
    const Rgb p = PixelAt(img, px, py);
    EXPECT_LT(p.r, kWorkspace.r - 5) << p.r << " " << p.g << " " << p.b;
}
