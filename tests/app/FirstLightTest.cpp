// First light of the whole program in this process: the real main window with the program's
// hosts, its own pictures and menu file, and a workspace file named on the command line. The
// test waits for the start-up stages to finish, then takes pictures with the program's own
// screen capture and finds the workspace colour, the floor grid and every group's colour at
// the place the 3DView camera projects it to. The pictures are kept for a person to look at.

#include "ProgramWorkspace.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramViewHost.h"
#include "app/StartupFile.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/TempSaveFiles.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

namespace {

// Picture row of a world point (GL rows count from the bottom); false off the picture.
bool Project(const double p[3], const QImage &image, int *x, int *y)
{
    double sx = 0, sy = 0;
    if (!g_pView->m_vp3D || !g_pView->m_vp3D->WorldToScreenV(p, &sx, &sy)) {
        return false;
    }
    *x = int(sx);
    *y = image.height() - 1 - int(sy);
    return *x >= 0 && *y >= 0 && *x < image.width() && *y < image.height();
}

bool IsWhite(QRgb p)
{
    return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

// Pixels around (x, y) tinted as the faint grid draws on white: red clearly below green and
// blue (the cyan coarse lines, the green y axis) or green and blue below red (the x axis).
int CountGridTint(const QImage &image, int x, int y, int r, bool xAxis)
{
    int n = 0;
    for (int j = y - r; j <= y + r; ++j) {
        for (int i = x - r; i <= x + r; ++i) {
            if (i < 0 || j < 0 || i >= image.width() || j >= image.height()) {
                continue;
            }
            const QRgb p = image.pixel(i, j);
            n += xAxis ? (qRed(p) > qGreen(p) + 15 && qRed(p) > qBlue(p) + 15)
                       : (qRed(p) + 8 < qGreen(p) && qGreen(p) > 200);
        }
    }
    return n;
}

} // namespace

TEST(FirstLight, CommandLineWorkspaceIsDrawnAndCapturedByTheProgram)
{
    const QString folder = TestEnv::MakeDir(QStringLiteral("firstlight"));
    const QString file = folder + QStringLiteral("/boxes.vxw");
    const std::vector<ColouredBox> boxes = FourColouredBoxes();
    ASSERT_TRUE(WriteColouredWorkspace(file, boxes));
    // Kept beside the pictures, to open in the program by hand.
    QFile::remove(ArtifactFolder() + QStringLiteral("/firstlight_boxes.vxw"));
    QFile::copy(file, ArtifactFolder() + QStringLiteral("/firstlight_boxes.vxw"));

    // As main sets the program up, from the build's program folder.
    ProgramHosts hosts;
    const QuietProgramViewHost &viewHost = hosts.view;
    ParseStartupFile({QStringLiteral("moldaris"), file}, &g_startupFilePath, &g_openStartupFile);
    ASSERT_TRUE(g_openStartupFile);

    {
        WriteLanguageToRegistry(0); // else the first start asks with the picker
        Kivo3D window;
        window.resize(1024, 768);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Textures load one per tick, then the stages step once per frame: slow under the
        // sanitizers on a loaded machine.
        ASSERT_TRUE(WaitFor([] { return g_appReady == 2; }, 120000))
            << "start-up stopped at stage " << g_startStage;
        EXPECT_EQ(g_startStage, 10);
        EXPECT_TRUE(viewHost.messages.isEmpty()) << viewHost.messages.join('\n').toStdString();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("MOLDARIS  boxes.vxw"));
        EXPECT_EQ(window.DocPath(), QDir::cleanPath(folder) + QStringLiteral("/boxes.vxw"));

        // The opened file is the first snapshot of the run (an open leaves Current.cfg alone).
        EXPECT_TRUE(QFile::exists(TempSaveFolder() + QStringLiteral("/0000.vxw")));

        // The groups of the file, in file order, each with all its cubes.
        QList<C_GROUP *> groups;
        for (C_GROUP *g : gc_groupList) {
            if (g && g->m_groupID >= 0 && g->CubeCount() > 0) {
                groups << g;
            }
        }
        ASSERT_EQ(groups.size(), int(boxes.size()));

        window.RepaintTimer()->stop();
        QTest::qWait(50);
        const QString framePath = ArtifactFolder() + QStringLiteral("/firstlight_frame.png");
        const QString capturePath = ArtifactFolder() + QStringLiteral("/firstlight_capture.png");
        QFile::remove(framePath);
        QFile::remove(capturePath);

        // 1. The frame as the window shows it (grid, menus, MiniView), read by the program's
        // capture from the back buffer before the frame would be swapped.
        window.Update_view();
        C_VIEW::MakeCurrent();
        g_pView->Paint();
        g_pView->m_captureFile = framePath;
        EXPECT_TRUE(g_pView->CaptureScreen(1));
        C_VIEW::DoneCurrent();

        // 2. The capture as the picture export runs it: armed, taken by the next frame, which
        // leaves the grid and the menus out.
        g_pView->BeginScreenCapture(capturePath, 1);
        window.Update_view();
        EXPECT_EQ(g_pView->m_captureState, 0);
        ASSERT_EQ(viewHost.messages.size(), 2);
        EXPECT_EQ(viewHost.messages[1], QStringLiteral("Screen captured successfully!"));

        const QImage frame(framePath), capture(capturePath);
        ASSERT_FALSE(frame.isNull()) << framePath.toStdString();
        ASSERT_FALSE(capture.isNull()) << capturePath.toStdString();
        const QSize viewSize(window.MainView()->width(), window.MainView()->height());
        EXPECT_EQ(frame.size(), viewSize);
        EXPECT_EQ(capture.size(), viewSize);
        std::printf("pictures kept: %s %s\n", qPrintable(framePath), qPrintable(capturePath));

        // Workspace colour (white at a fresh start) along the left edge and between the
        // toolbox and the LEGO layer slider at the right, away from the MiniView and the
        // status texts.
        for (const QImage *image : {&frame, &capture}) {
            int white = 0, looked = 0;
            for (int y = image->height() / 3; y < image->height() * 2 / 3; y += 4) {
                for (int x : {2, image->width() - 33}) {
                    ++looked;
                    white += IsWhite(image->pixel(x, y));
                }
            }
            EXPECT_GT(white, looked * 8 / 10) << (image == &frame ? "frame" : "capture");
        }

        // Every group's colour around its projected centre, in both pictures.
        for (size_t k = 0; k < boxes.size(); ++k) {
            double centre[3];
            BoxCentre(boxes[k], centre);
            int x = 0, y = 0;
            ASSERT_TRUE(Project(centre, frame, &x, &y)) << "box " << k << " is off the view";
            EXPECT_GT(CountHueAround(frame, x, y, 4, boxes[k]), 60) << "box " << k << " in the frame";
            EXPECT_GT(CountHueAround(capture, x, y, 4, boxes[k]), 60) << "box " << k << " in the capture";
            // The colour belongs to that box alone.
            for (size_t other = 0; other < boxes.size(); ++other) {
                if (other != k) {
                    EXPECT_LT(CountHueAround(frame, x, y, 4, boxes[other]), 5) << k << " shows " << other;
                }
            }
        }

        // The floor grid: the red x axis strip and the coarse cyan lines on the floor, in the
        // frame only: the capture holds the scene alone.
        const double onXAxis[3] = {0, 0, 0}, onCoarseLine[3] = {-200, 300, 0};
        int x = 0, y = 0;
        ASSERT_TRUE(Project(onXAxis, frame, &x, &y));
        EXPECT_GT(CountGridTint(frame, x, y, 2, true), 3) << "x axis at " << x << "," << y;
        EXPECT_EQ(CountGridTint(capture, x, y, 2, true), 0);
        ASSERT_TRUE(Project(onCoarseLine, frame, &x, &y));
        EXPECT_GT(CountGridTint(frame, x, y, 2, false), 0) << "grid line at " << x << "," << y;
        EXPECT_EQ(CountGridTint(capture, x, y, 2, false), 0);
    }
    SetViewHost(nullptr);
    SetModelHost(nullptr);
    SetFileHost(nullptr);
}
