// The Repeat and Scale previews drawn in the 3DView pass: the blocks the Repeat preview
// answers and the polygons it sends (GL feedback), and pictures of the Repeat and the x3
// Scale previews, kept for a person to look at, with the colour at projected points.

#include "SceneFixture.h"

#include "../../support/ArtifactFolder.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "view/C_VIEW.h"
#include "view/scene/SceneGlobals.h"
#include "view/scene/ToolPreviews.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

constexpr Rgb kRed{220, 40, 40};

class ToolPreviewTest : public SceneTest {
protected:
    void TearDown() override
    {
        C_CTRL &c = *g_pCtrl;
        c.m_currentJob = 0;
        c.m_extendedGroupID = -1;
        c.m_selectedGroupID = -1;
        g_zoomReady = 0;
        g_scaleShownGroup = nullptr;
        SceneTest::TearDown();
    }
    // The Repeat job extending group g along face by n blocks.
    static void ShowRepeat(C_GROUP *g, int face, int n)
    {
        C_CTRL &c = *g_pCtrl;
        c.m_currentJob = 4;
        c.m_selectedGroupID = c.m_extendedGroupID = g->m_groupID;
        c.m_activeSlideID = face;
        c.m_showExtendedPortion = 1;
        c.m_extendAxis = face == 1 || face == 2 ? 0 : face == 3 || face == 4 ? 1 : 2;
        c.m_nofRepeatX = c.m_nofRepeatY = c.m_nofRepeatZ = 0;
        (c.m_extendAxis == 0 ? c.m_nofRepeatX : c.m_extendAxis == 1 ? c.m_nofRepeatY : c.m_nofRepeatZ) = n;
    }
    void Keep(const QImage &img, const QString &name)
    {
        const QString path = ArtifactFolderBeside(QStringLiteral(MOLDARIS_RESOURCE_DIR)) + "/" + name;
        EXPECT_TRUE(img.save(path)) << path.toStdString();
    }
    bool IsWorkspace(Rgb p) { return NearColour(p, kWorkspace, 12); }
};

// Polygons sent while draw runs, by GL feedback.
template <class Draw> int FeedbackPolygons(Draw draw)
{
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    int polygons = 0;
    for (GLint i = 0; i < n;) {
        const GLfloat token = buffer[size_t(i++)];
        if (token == GL_POLYGON_TOKEN) {
            const int vertices = int(buffer[size_t(i++)]);
            i += vertices * 3;
            ++polygons;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += 3;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        }
    }
    return polygons;
}

} // namespace

TEST_F(ToolPreviewTest, RepeatAlongPlusXOfAThreeBlockGroupBySevenAddsTwoCopiesAndTheFirstLayer)
{
    // A bar three blocks long; the eye above +x, +y, +z of everything, so each copy shows
    // exactly its +x, +y and +z strips.
    C_GROUP *g = MakeBox(0, 0, 3, 1, 1, kRed);
    ASSERT_NE(g, nullptr);
    ShowRepeat(g, 2, 7);
    g_pView->SetCameraOrbit(135, 50, 0);
    g_pView->SetCameraZoom(3000);
    Render(); // lays the camera down for the frame
    // The state of the 3DView pass the preview runs in: back faces culled.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const double *eye = g_pView->m_vp3D->m_eyePoint;
    ASSERT_GT(eye[0], 200);
    ASSERT_GT(eye[1], 20);
    ASSERT_GT(eye[2], 20);
    int answered = -1;
    const int polygons = FeedbackPolygons([&] { answered = g_pView->DrawRepeatPreview(g->m_groupID, 2, 7); });
    const int N = g->CubeCount();
    EXPECT_EQ(answered, 2 * N + 1) << "two whole copies and the first layer";
    // Whole copies send the group's own strips once each; the partial copy adds its cut
    // strips and the open end, and nothing past the reach.
    auto copyPolygons = [&](int n) {
        return FeedbackPolygons([&] { g_pView->DrawRepeatPreview(g->m_groupID, 2, n); });
    };
    const int one = copyPolygons(3);
    EXPECT_EQ(one, FeedbackPolygons([&] { g_pView->DrawGroupStrips(g, nullptr); }));
    EXPECT_EQ(copyPolygons(6), 2 * one);
    EXPECT_GT(polygons, 2 * one);
    EXPECT_LT(polygons, 3 * one + 6);
    // A length below the size draws no whole copy; a missing group or face draws nothing.
    EXPECT_EQ(g_pView->DrawRepeatPreview(g->m_groupID, 2, 2), 2);
    EXPECT_EQ(g_pView->DrawRepeatPreview(g->m_groupID + 100, 2, 7), 0);
    EXPECT_EQ(g_pView->DrawRepeatPreview(g->m_groupID, 6, 7), 0);
}

TEST_F(ToolPreviewTest, RepeatPreviewPictureEndsAtTheDraggedLength)
{
    C_GROUP *g = MakeBox(-4, 0, 3, 2, 2, kRed);
    ASSERT_NE(g, nullptr);
    ShowRepeat(g, 2, 7);
    const QImage img = Render();
    Keep(img, "RepeatPreview.png");
    EXPECT_EQ(g_repeatPreviewBlocks, 2 * g->CubeCount() + 4);
    // The top of the copies: inside the reach (cells -4 + 3 .. -4 + 9) red, past it none.
    int px = 0, py = 0;
    for (int cell : {0, 3, 5}) {
        ASSERT_TRUE(Project(cell * 20, 10, 40, &px, &py));
        EXPECT_GT(CountAround(img, px, py, 2, [&](Rgb p) { return HasHueOf(p, kRed); }), 12)
            << "cell " << cell;
    }
    ASSERT_TRUE(Project(8 * 20, 10, 40, &px, &py));
    EXPECT_EQ(CountAround(img, px, py, 2, [&](Rgb p) { return HasHueOf(p, kRed); }), 0) << "past the reach";
}

TEST_F(ToolPreviewTest, ScaleThreePreviewPictureGrowsFromTheLowerCorner)
{
    C_GROUP *g = MakeBox(0, 0, 2, 2, 1, kRed);
    ASSERT_NE(g, nullptr);
    C_CTRL &c = *g_pCtrl;
    c.m_currentJob = 5;
    c.m_selectedGroupID = g->m_groupID;
    c.m_zoomLevel = 4;
    g_zoomReady = 1;
    g_editHost->JobState()->m_scaleSourceName = g->m_groupName;
    g_jobState.m_scaleSourceName = g->m_groupName;
    const QImage img = Render();
    Keep(img, "ScaleX3Preview.png");
    EXPECT_EQ(g_scaleShownFactor, 3);
    // The x3 group spans cells 0 .. 5 on x and y and three layers: its top at z = 60.
    int px = 0, py = 0;
    ASSERT_TRUE(Project(100, 100, 60, &px, &py));
    EXPECT_GT(CountAround(img, px, py, 2, [&](Rgb p) { return HasHueOf(p, kRed); }), 12);
    // The lower corner stays: nothing red below the floor's corner side.
    ASSERT_TRUE(Project(-40, -40, 0, &px, &py));
    EXPECT_EQ(CountAround(img, px, py, 1, [&](Rgb p) { return HasHueOf(p, kRed); }), 0);
}

TEST_F(ToolPreviewTest, FaceBoxPreviewCellsColourAndLinePreviewBox)
{
    Render();
    STFACEBOX &B = g_pData->m_faceBox;
    g_blockRes = 10, g_halfBlockRes = 5;
    SetFaceBoxExtents(&B, -15, 15, -5, 5, -5, 5);
    SetFaceBoxOffset(&B, 0, 0, 5);
    SetFaceBoxColor(&B, 10, 200, 10);
    GLfloat colour[4];
    const int polygons = FeedbackPolygons([] { DrawFaceBoxPreview(g_pView); });
    EXPECT_EQ(polygons, 6);
    const int cells[3] = {3, 1, 1};
    EXPECT_TRUE(std::equal(cells, cells + 3, g_pCtrl->m_faceBoxCells));
    const int box[6] = {-15, 15, -5, 5, 0, 10};
    EXPECT_TRUE(std::equal(box, box + 6, g_previewBox));
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_NEAR(colour[1], 200 / 255.0, 0.01);
    EXPECT_NEAR(colour[3], 100 / 255.0, 0.01);
    // Below the floor: red, also with the palette shown.
    SetFaceBoxOffset(&B, 0, 0, -5);
    DrawFaceBoxPreview(g_pView);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_NEAR(colour[0], 1.0, 0.01);
    EXPECT_NEAR(colour[1], 0.0, 0.01);

    // The line preview: below the floor nothing changes; with the button up only the box.
    C_CTRL &c = *g_pCtrl;
    const int32_t a[3] = {0, 0, 5}, d[3] = {20, 10, 5};
    std::copy(a, a + 3, c.m_anchor);
    std::copy(d, d + 3, c.m_iDragGridPos);
    c.m_leftButtonDown = 0;
    EXPECT_EQ(FeedbackPolygons([] { DrawLinePreview(g_pView); }), 0);
    const int lineBox[6] = {-5, 25, -5, 15, 0, 10};
    EXPECT_TRUE(std::equal(lineBox, lineBox + 6, g_previewBox));
    c.m_anchor[2] = -5;
    c.m_iDragGridPos[0] = 90;
    DrawLinePreview(g_pView);
    EXPECT_TRUE(std::equal(lineBox, lineBox + 6, g_previewBox)) << "an end below the floor changes nothing";
    g_blockRes = 20, g_halfBlockRes = 10;
}
