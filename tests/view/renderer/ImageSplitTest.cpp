// The picture split on a running view: the picture as a texture and the camera above it, the
// dialog's three Accepts (QTest clicks on the dialog the renderer made) with the blocks, the
// key colour and the finish, the cancels (Reject, Esc in the view, also under an orbit), the
// size refusal at the cube pool's capacity, and the floor picture's texture and rectangle.

#include "ViewFixture.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "dialogs/ImageSplitDialog.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Pools.h"
#include "model/edits/UndoPushHook.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <cmath>

namespace {

class MessagesHost : public ModelHost {
public:
    int ShowMessageBox(const QString &text, int, int, const QString &) override
    {
        messages << text;
        return 1;
    }
    QStringList messages;
};

// A picture of w x h whose pixels are all c, with its top-left pixel t.
QImage Plain(int w, int h, QRgb c, QRgb t)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    img.setPixel(0, 0, t);
    return img;
}

class ImageSplitTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeProgramFolder(MenuFile::Full);
        StartView(400, 300);
        SetModelHost(&model);
        SetUndoPushHook([this](int, int kind) { pushes << kind; });
        g_appReady = 1;
        g_pCtrl->m_currentJob = g_pCtrl->m_prevJob = 0;
        vp = m_view->FindViewport("3DView");
        ASSERT_NE(vp, nullptr);
    }
    void TearDown() override
    {
        if (g_pView && g_pView->ImageSplitRunning())
            g_pView->CancelImageSplit();
        g_appReady = 0;
        SetUndoPushHook(nullptr);
        SetModelHost(nullptr);
        ViewTest::TearDown();
    }
    // What the main window's picture open does once the picture is read.
    void Open(const QImage &picture, const QString &path = QStringLiteral("/pics/cat.png"))
    {
        g_pView->TakeSplitPicture(picture, path);
        ASSERT_TRUE(g_pData->SetImageTexture(picture, false));
        g_pView->OpenImageSplitDialog(picture.width(), picture.height());
        ASSERT_NE(g_imageSplitDialog, nullptr);
    }
    void Click(const char *area)
    {
        ImageSplitDialog *d = g_imageSplitDialog;
        const QPoint at = d->findChild<QWidget *>(QLatin1String(area))->geometry().center();
        QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, at);
    }
    void SetA(int value) { g_imageSplitDialog->findChild<QSlider *>("sliderA")->setValue(value); }
    C_GROUP *Split() const { return g_pData->FindGroupByName(QStringLiteral("IMAGE_SPLIT")); }
    bool TextureExists() const { return m_view->FindTexture(kImageSplitTextureName) != nullptr; }

    MessagesHost model;
    QList<int> pushes;
    qzViewport *vp = nullptr;
};

} // namespace

// The camera looks straight down on the picture with a tenth to spare: a picture wider than
// the view by aspect is fitted by its width, a taller one by its height. A floor picture is
// fitted as it is drawn, stretched over the workspace.
TEST_F(ImageSplitTest, TheCameraFitsThePictureByItsWiderSide)
{
    g_workspaceHalfX = g_workspaceHalfY = 1000;
    ASSERT_EQ(g_blockRes, 20);
    struct Case {
        int w, h;
        bool floor;
        double visible, cx, cy;
    } const cases[] = {
        {400, 100, false, 1.1 * 400 / (400.0 / 300.0), 0, 0}, // wider than the view
        {100, 400, false, 1.1 * 400, 0, 0},                   // taller
        {300, 300, false, 1.1 * 300, 0, 0},
        {200, 100, true, 1.1 * 2000 / (400.0 / 300.0), 10, 5}, // 2000 x 1000 on the floor
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.floor ? " floor" : ""));
        vp->SetOrbit(30, 60, 0);
        vp->SetTarget(500, 200, 0);
        ASSERT_EQ(vp->m_width, 400);
        const int job = g_pCtrl->m_currentJob = 3;
        ASSERT_TRUE(g_pData->SetImageTexture(Plain(c.w, c.h, qRgb(9, 9, 9), qRgb(9, 9, 9)), c.floor));
        const double expected = 2 * (c.visible * 0.5 / std::tan(vp->m_fov * M_PI / 180));
        EXPECT_NEAR(vp->m_distance, expected, 1e-9);
        EXPECT_NEAR(g_pView->m_polarDist, expected, 1e-9);
        double az = -1, inc = -1, roll = -1;
        vp->GetOrbit(&az, &inc, &roll);
        EXPECT_EQ(az, 0);
        EXPECT_EQ(inc, 0);
        EXPECT_EQ(vp->m_target[0], c.cx);
        EXPECT_EQ(vp->m_target[1], c.cy);
        EXPECT_EQ(g_pCtrl->m_currentJob, c.floor ? job : 18) << "the split picture starts job 18";
    }
}

// The textures hold the picture bottom row first; a floor picture replaces the one before;
// 8 bits a pixel are refused silently and change nothing.
TEST_F(ImageSplitTest, PicturesBecomeTexturesAndEightBitsAreRefused)
{
    QImage pic = Plain(3, 2, qRgb(10, 20, 30), qRgb(200, 100, 50));
    ASSERT_TRUE(g_pData->SetImageTexture(pic, true));
    const STTEXTURE *floor = m_view->FindTexture(kBackgroundTextureName);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->width, 3);
    // Row 1 of the texture is the picture's top row: its first pixel B, G, R, A.
    const uint8_t *top = floor->pixels + 3 * 4;
    EXPECT_EQ(QList<int>({top[0], top[1], top[2], top[3]}), QList<int>({50, 100, 200, 255}));
    ASSERT_NE(g_pView->m_backgroundPicture, nullptr);
    EXPECT_EQ(g_pView->m_backgroundPicture->size(), QSize(3, 2));
    const int firstId = g_pView->m_backgroundTextureId;
    EXPECT_GT(firstId, 0);

    ASSERT_TRUE(g_pData->SetImageTexture(Plain(5, 4, qRgb(1, 2, 3), qRgb(1, 2, 3)), true));
    EXPECT_EQ(m_view->FindTexture(kBackgroundTextureName)->width, 5)
        << "the new picture, not the old texture";
    EXPECT_EQ(g_pView->m_backgroundPicture->size(), QSize(5, 4));

    QImage grey(6, 6, QImage::Format_Indexed8);
    grey.setColorCount(1);
    grey.setColor(0, qRgb(7, 7, 7));
    grey.fill(0);
    for (bool background : {true, false}) {
        EXPECT_FALSE(g_pData->SetImageTexture(grey, background));
        EXPECT_EQ(g_pView->m_backgroundPicture->size(), QSize(5, 4));
    }
    EXPECT_FALSE(TextureExists());
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_TRUE(model.messages.isEmpty());

    g_pView->ClearBackgroundPicture();
    EXPECT_EQ(g_pView->m_backgroundPicture, nullptr);
    EXPECT_EQ(m_view->FindTexture(kBackgroundTextureName), nullptr);
}

// The whole road: crop, sizes, blocks, key colour, finish.
TEST_F(ImageSplitTest, ThreeAcceptsMakeTheBlocksAndNameTheDocument)
{
    // 8 x 4: the left half near white (250), a column of (245, 250, 250), the rest dark.
    QImage pic(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            pic.setPixel(x, y, x < 3 ? qRgb(250, 250, 250) : x == 3 ? qRgb(245, 250, 250) : qRgb(20, 30, 40));
    Open(pic);
    EXPECT_EQ(g_pCtrl->m_currentJob, 18);
    EXPECT_TRUE(TextureExists());

    // The first frame of job 18 finds the texture and lets the progress box go.
    g_pView->DrawImageSplitJobScene();
    EXPECT_EQ(g_pView->m_pictureShown, 1);
    EXPECT_TRUE(m_host.calls.contains("CloseProgress1"));

    Click("wAccept");
    EXPECT_EQ(g_imageSplitStep, 1);
    int x = 0, y = 0, a = 0;
    g_imageSplitDialog->GetAxisValues(&x, &y, &a);
    EXPECT_EQ(QList<int>({x, y, a}), QList<int>({8, 4, 8}));
    EXPECT_EQ(g_imageSplitDialog->Ratio(), 2.0);

    Click("wAccept");
    EXPECT_EQ(g_imageSplitStep, 2);
    C_GROUP *g = Split();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->CubeCount(), 32);

    SetA(10);
    EXPECT_EQ(g_pView->m_imageKeyTolerance, 10);
    Click("wAccept");
    EXPECT_EQ(Split(), nullptr);
    C_GROUP *done = g_pData->FindGroupById(g->m_groupID);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->m_groupName.startsWith("IMAGE_SPLIT"));
    EXPECT_NE(done->m_groupName, "IMAGE_SPLIT");
    EXPECT_EQ(done->CubeCount(), 32 - 12) << "(250, 250, 250) is within 10 of white, (245, 250, 250) is not";
    EXPECT_EQ(pushes, QList<int>({6}));
    EXPECT_TRUE(m_host.calls.contains("SetCurrentFileName cat.vxw"));
    EXPECT_EQ(g_docFromVXW, 1);
    EXPECT_EQ(g_docFromImage, 0);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_FALSE(TextureExists());
    EXPECT_TRUE(g_pView->m_splitPicture.isNull());
    EXPECT_FALSE(g_imageSplitDialog->isVisible());

    // A second split: its own name; tolerance 0 takes nothing.
    Open(pic, QStringLiteral("/pics/dog.png"));
    Click("wAccept");
    Click("wAccept");
    const int second = Split()->m_groupID;
    Click("wAccept");
    C_GROUP *again = g_pData->FindGroupById(second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CubeCount(), 32);
    EXPECT_NE(again->m_groupName, done->m_groupName);
    EXPECT_TRUE(m_host.calls.contains("SetCurrentFileName dog.vxw"));
}

TEST_F(ImageSplitTest, RejectBeforeTheBlocksDropsOnlyThePicture)
{
    C_GROUP *other = g_pData->CreateGroupWithRoom(1, QStringLiteral("House"), QString(), 1);
    ASSERT_NE(other, nullptr);
    Open(Plain(6, 6, qRgb(1, 1, 1), qRgb(1, 1, 1)));
    Click("wAccept");
    Click("wReject");
    EXPECT_FALSE(TextureExists());
    EXPECT_TRUE(g_pView->m_splitPicture.isNull());
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(g_pData->FindGroupById(other->m_groupID), other) << "the groups that were there stay";
    EXPECT_TRUE(pushes.isEmpty());
}

// A crop of more pixels than the cube pool has records is refused before any block is made;
// exactly as many pass the size check (the pool's own room check then decides).
TEST_F(ImageSplitTest, TheSizeLimitIsThePoolsCapacity)
{
    const int capacity = g_CUBE.m_capacity;
    ASSERT_EQ(capacity % 400, 0);
    for (int rows : {capacity / 400 + 1, capacity / 400}) {
        SCOPED_TRACE(rows);
        m_host.messages.clear();
        Open(Plain(400, rows, qRgb(5, 5, 5), qRgb(5, 5, 5)));
        Click("wAccept");
        g_imageSplitDialog->findChild<QSlider *>("sliderA")->setValue(4);
        Click("wAccept");
        const bool refused = rows * 400 > capacity;
        EXPECT_EQ(m_host.messages.contains("Too large images to create blocks."), refused);
        EXPECT_EQ(Split() != nullptr, !refused);
        EXPECT_EQ(g_pCtrl->m_currentJob, refused ? 0 : 18);
        EXPECT_EQ(TextureExists(), !refused);
        g_pView->CancelImageSplit();
        EXPECT_EQ(Split(), nullptr);
    }
}

// Esc in the view ends the split: dialog closed and forgotten, blocks, picture and texture
// gone; also while an orbit interrupted the job.
TEST_F(ImageSplitTest, EscInTheViewCancelsTheSplit)
{
    for (bool underOrbit : {false, true}) {
        SCOPED_TRACE(underOrbit);
        Open(Plain(8, 8, qRgb(90, 90, 90), qRgb(90, 90, 90)));
        Click("wAccept");
        Click("wAccept");
        ASSERT_NE(Split(), nullptr);
        ImageSplitDialog *shown = g_imageSplitDialog;
        if (underOrbit) {
            g_pCtrl->m_prevJob = 18;
            g_pCtrl->m_currentJob = 1;
        }
        m_view->setFocus();
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        EXPECT_EQ(g_imageSplitDialog, nullptr);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_EQ(Split(), nullptr);
        EXPECT_FALSE(TextureExists());
        EXPECT_TRUE(g_pView->m_splitPicture.isNull());
        EXPECT_EQ(g_pCtrl->m_currentJob, 0);
        EXPECT_EQ(g_imageSplitStep, 0);
    }
}

// A floor picture keeps its aspect: on a square workspace one twice as wide as high takes the
// whole width and half the height, one twice as high the whole height and half the width.
TEST(FloorPictureRect, AspectKeptInsideTheWorkspace)
{
    const int halfX = g_workspaceHalfX, halfY = g_workspaceHalfY, res = g_blockRes;
    g_workspaceHalfX = g_workspaceHalfY = 1000;
    g_blockRes = 20;
    struct Case {
        double w, h, rect[4];
    } const cases[] = {
        {200, 100, {-990, 1010, -495, 505}},
        {100, 200, {-495, 505, -990, 1010}},
        {640, 640, {-990, 1010, -990, 1010}},
    };
    for (const Case &c : cases) {
        double r[4];
        BackgroundPictureRect(c.w, c.h, r);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(r[k], c.rect[k]) << c.w << " x " << c.h << " corner value " << k;
    }
    g_workspaceHalfX = halfX, g_workspaceHalfY = halfY, g_blockRes = res;
}
