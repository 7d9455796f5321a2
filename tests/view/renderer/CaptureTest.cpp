// Screen capture: the saved picture holds exactly the pixels of the GL frame, a failed save
// is reported as a failure, and the board picture never takes the board file's name.

#include "ViewFixture.h"

#include "controller/C_CTRL.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"

#include <QFile>

#include <GL/gl.h>

namespace {

// A frame with four coloured quadrants and a magenta square in the middle.
void DrawPattern(int w, int h)
{
    // An orthographic projection of w x h makes glRecti corners exact pixels. Depth, lighting,
    // texture and blending are off so each colour is written unchanged.
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    const uint8_t colours[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {240, 240, 20}};
    for (int q = 0; q < 4; ++q) {
        // q % 2 picks the left or right half and q / 2 the bottom or top. At w = 201, w / 2 = 100,
        // so the right quadrants get 101 columns.
        const int x0 = (q % 2) * (w / 2), y0 = (q / 2) * (h / 2);
        glColor3ubv(colours[q]);
        glRecti(x0, y0, q % 2 ? w : w / 2, q / 2 ? h : h / 2);
    }
    glColor3ub(255, 0, 255);
    glRecti(w / 2 - 5, h / 2 - 5, w / 2 + 5, h / 2 + 5);
    // glFinish makes the drawing complete before the buffer is read back or captured.
    glFinish();
}

// The back buffer, top row first, as RGBA.
QImage ReadBack(int w, int h)
{
    QImage image(w, h, QImage::Format_RGBA8888);
    // glReadPixels fills from the bottom row up, so mirrored() turns the image to QImage's
    // top-first order.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored();
}

} // namespace

class CaptureTest : public ViewTest {
protected:
    // An odd width makes the rows of RGB bytes need padding.
    static constexpr int kW = 201, kH = 151;
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeProgramFolder(MenuFile::Full);
        // The viewport is resized to the same 201 x 151 the pattern is drawn at, so the capture
        // and ReadBack cover the same pixels.
        StartView(kW, kH);
        g_pView->ResizeViewports(kW, kH);
        m_folder = TestEnv::MakeDir("captures");
    }
    QString m_folder;
};

TEST_F(CaptureTest, PictureMatchesTheFrameInBothFormats)
{
    for (const char *name : {"shot.png", "shot.bmp"}) {
        const QString path = m_folder + "/" + name;
        // The GL context stays current from drawing through the capture, so both read the same
        // back buffer.
        C_VIEW::MakeCurrent();
        DrawPattern(kW, kH);
        const QImage frame = ReadBack(kW, kH);
        g_pView->m_captureFile = path;
        EXPECT_TRUE(g_pView->CaptureScreen(1)) << name;
        C_VIEW::DoneCurrent();

        QImage saved(path);
        ASSERT_FALSE(saved.isNull()) << name;
        ASSERT_EQ(saved.size(), QSize(kW, kH)) << name;
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Only red, green and blue are compared, because the BMP file has no alpha to
                // match.
                const QColor a = frame.pixelColor(x, y), b = saved.pixelColor(x, y);
                wrong += a.red() != b.red() || a.green() != b.green() || a.blue() != b.blue();
            }
        }
        EXPECT_EQ(wrong, 0) << name;
        if (QString(name).endsWith(".png")) {
            // The magenta centre square must come out transparent in the PNG, while the coloured
            // quadrants stay opaque.
            EXPECT_EQ(saved.pixelColor(kW / 2, kH / 2).alpha(), 0) << "magenta is transparent";
            EXPECT_EQ(saved.pixelColor(2, 2).alpha(), 255);
        }
        EXPECT_TRUE(m_host.messages.last().contains("successfully")) << name;
    }
}

TEST_F(CaptureTest, FailedSaveIsReportedAsAFailure)
{
    // The folder in this path is never made, so the save must fail. Capture state and job must
    // still return to 0.
    g_pView->m_captureFile = m_folder + "/no such folder/shot.png";
    C_VIEW::MakeCurrent();
    DrawPattern(kW, kH);
    EXPECT_FALSE(g_pView->CaptureScreen(1));
    C_VIEW::DoneCurrent();
    ASSERT_FALSE(m_host.messages.isEmpty());
    EXPECT_FALSE(m_host.messages.last().contains("successfully"));
    EXPECT_EQ(g_pView->m_captureState, 0);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
}

TEST_F(CaptureTest, BoardPictureKeepsTheBoardFile)
{
    const QString board = m_folder + "/Castle.LEGO";
    ASSERT_TRUE(TestEnv::WriteFile(board, QByteArray("board")));
    g_pView->m_legoTargetFile = board;
    // Mode 3 captures the board picture from this frame. The saved PNG is expected at 256 x 256
    // beside the board, while the .LEGO file keeps its bytes.
    g_pView->m_captureFrame[0] = 10, g_pView->m_captureFrame[1] = 110;
    g_pView->m_captureFrame[2] = 20, g_pView->m_captureFrame[3] = 120;
    C_VIEW::MakeCurrent();
    DrawPattern(kW, kH);
    EXPECT_TRUE(g_pView->CaptureScreen(3));
    C_VIEW::DoneCurrent();
    EXPECT_EQ(TestEnv::ReadFile(board), QByteArray("board"));
    const QImage picture(m_folder + "/Castle.png");
    EXPECT_EQ(picture.size(), QSize(256, 256));
}

TEST(BoardPicturePath, DerivesThePngNameSafely)
{
    const struct {
        const char *board, *picture;
    } cases[] = {{"/a/b.lego", "/a/b.png"},
                 {"/a/B.LEGO", "/a/B.png"},
                 {"/a/b.Lego", "/a/b.png"},
                 {"/a/board", "/a/board.png"},
                 {"/a/x.lego.bak", "/a/x.lego.bak.png"},
                 {"/a/x.png", "/a/x.png.png"}};
    for (const auto &c : cases) {
        // Only a final .lego, in any case, is replaced by .png. Any other name, including one
        // ending in .png, gets .png appended.
        EXPECT_EQ(BoardPicturePath(c.board), QString(c.picture)) << c.board;
    }
}

TEST_F(CaptureTest, ArmedCaptureRunsOnTheNextFrameAndReturnsToJobZero)
{
    const QString path = m_folder + "/armed.png";
    // Arming sets job 20 and capture state 2 without capturing. One Tick then writes the file and
    // sets both back to 0.
    g_pView->BeginScreenCapture(path, 1);
    EXPECT_EQ(g_pCtrl->m_currentJob, 20);
    EXPECT_EQ(g_pView->m_captureState, 2);
    Tick();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(g_pView->m_captureState, 0);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
}
