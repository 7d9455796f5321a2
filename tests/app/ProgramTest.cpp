// The real program, started as a user starts it: it shows its window with the title of a
// fresh start, a second copy ends at once, and a copy killed outright does not keep the
// next one from starting; after such a kill the next start restores the last snapshot and
// draws it. A run from start to a close by the window manager prints no warning and ends
// cleanly.

#include "ProgramProcess.h"
#include "ProgramWorkspace.h"

#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "platform/AppPaths.h"
#include "platform/FileAssociation.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <vector>

namespace {

const char *const kTitle = "MOLDARIS V5.1.5 untitled.vxw";

} // namespace

TEST(ProgramOnScreen, OneCopyAtATimeAndNoStaleLockAfterAKill)
{
    const QString title = QString::fromLatin1(kTitle);

    Program first;
    first.Start();
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(WaitForWindowTitled(first.process.processId(), title, 60000))
        << "the first copy shows no window";

    Program second;
    second.Start({QStringLiteral("/tmp/some.vxw")});
    const qint64 secondPid = second.process.processId();
    ASSERT_TRUE(second.process.waitForFinished(20000)) << "a second copy keeps running";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_TRUE(WindowTitlesOf(secondPid).isEmpty());
    EXPECT_EQ(WindowTitlesOf(first.process.processId()), QStringList{title});

    // Killed outright, as by a crash: no chance to clean anything up.
    first.process.kill();
    ASSERT_TRUE(first.process.waitForFinished(10000));

    Program third;
    third.Start();
    ASSERT_TRUE(third.process.waitForStarted(10000));
    EXPECT_TRUE(WaitForWindowTitled(third.process.processId(), title, 60000))
        << "the lock of the killed copy blocks the next start";
    EXPECT_EQ(third.process.state(), QProcess::Running);
}

namespace {

// How many pixels of the picture have each box's hue, leaving out the top right corner
// where the MiniView shows the coloured intro model.
std::vector<int> HueCounts(const QImage &image, const std::vector<ColouredBox> &boxes)
{
    std::vector<int> counts(boxes.size(), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (x < image.width() - 250 || y > 250)
                for (size_t k = 0; k < boxes.size(); ++k)
                    counts[k] += HasHueOf(image.pixel(x, y), boxes[k]);
    return counts;
}

// Pixels of the magenta outline of the workspace: the floor is drawn (not the intro picture,
// whose coloured cubes would pass for the boxes).
int OutlinePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 90;
        }
    return n;
}

} // namespace

TEST(ProgramOnScreen, KilledAfterAnEditRestoresTheLastSnapshotAndDrawsIt)
{
    PrivateDisplay display;
    ASSERT_TRUE(display.Start()) << "no X server of our own";

    const QString file = TestEnv::MakeDir(QStringLiteral("restart")) + QStringLiteral("/boxes.vxw");
    const std::vector<ColouredBox> boxes = FourColouredBoxes();
    ASSERT_TRUE(WriteColouredWorkspace(file, boxes));
    const QString tempSave = TempSaveFolder();
    QDir(tempSave).removeRecursively();

    // Opening the file named on the command line is an edit: it writes the first snapshot.
    Program first;
    first.Start({file}, display.name);
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(WaitForWindowTitled(first.process.processId(), QStringLiteral("MOLDARIS  boxes.vxw"), 120000,
                                    display.name))
        << "the file named on the command line was not opened";
    ASSERT_TRUE(WaitForFile(tempSave + QStringLiteral("/0000.vxw"), 30000));
    const QByteArray snapshot = TestEnv::ReadFile(tempSave + QStringLiteral("/0000.vxw"));

    // While it runs, a second copy ends at once and changes nothing.
    Program second;
    second.Start({file}, display.name);
    ASSERT_TRUE(second.process.waitForFinished(30000)) << "a second copy keeps running";
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(first.process.state(), QProcess::Running);

    // Killed outright: no closed marker, the snapshot stays.
    first.process.kill();
    ASSERT_TRUE(first.process.waitForFinished(10000));
    EXPECT_FALSE(QFile::exists(tempSave + QStringLiteral("/_Closed_")));
    EXPECT_EQ(TestEnv::ReadFile(tempSave + QStringLiteral("/0000.vxw")), snapshot);

    // The next start is not blocked by a stale lock, restores the snapshot and draws it.
    Program restarted;
    restarted.Start({}, display.name);
    ASSERT_TRUE(restarted.process.waitForStarted(10000));
    const qint64 pid = restarted.process.processId();
    QImage shot;
    std::vector<int> counts(boxes.size(), 0);
    QElapsedTimer clock;
    clock.start();
    int outline = 0;
    auto allSeen = [&] {
        return outline > 200 && std::all_of(counts.begin(), counts.end(), [](int n) { return n > 1000; });
    };
    while (!allSeen() && clock.elapsed() < 120000 && restarted.process.state() == QProcess::Running) {
        QTest::qWait(250);
        for (const ShownWindow &w : WindowsOf(pid, display.name)) {
            if (w.title.startsWith(QStringLiteral("MOLDARIS"))) {
                shot = GrabWindow(display.name, w.id);
                counts = HueCounts(shot, boxes);
                outline = OutlinePixels(shot);
            }
        }
    }
    ASSERT_EQ(restarted.process.state(), QProcess::Running) << "the restarted copy ended";
    const QString artifact = ArtifactFolder() + QStringLiteral("/restart_window.png");
    if (!shot.isNull()) {
        shot.save(artifact);
        std::printf("picture kept: %s\n", qPrintable(artifact));
    }
    EXPECT_GT(outline, 200) << "the workspace floor is not drawn";
    for (size_t k = 0; k < boxes.size(); ++k)
        EXPECT_GT(counts[k], 1000) << "box " << k << " is not drawn after the restore";

    // The restore ran to its end: its marker is gone, the snapshot it read stays for undo and
    // the workspace is not taken for a closed one.
    EXPECT_FALSE(QFile::exists(tempSave + QStringLiteral("/_RestoreCrash_")));
    EXPECT_EQ(TestEnv::ReadFile(tempSave + QStringLiteral("/0000.vxw")), snapshot);
    EXPECT_FALSE(QFile::exists(tempSave + QStringLiteral("/_Closed_")));
}

namespace {

// Pixels of the image that are exactly the colour (0xRRGGBB).
int ExactPixels(const QImage &image, uint32_t rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (row[x] & 0xffffff) == rgb;
    }
    return n;
}

} // namespace

TEST(ProgramOnScreen, StartsWithoutWarningsAndEndsCleanlyWhenTheWindowManagerClosesIt)
{
    PrivateDisplay display;
    ASSERT_TRUE(display.Start()) << "no X server of our own";
    const QString file = TestEnv::MakeDir(QStringLiteral("close")) + QStringLiteral("/boxes.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
    const QString tempSave = TempSaveFolder();
    QDir(tempSave).removeRecursively();
    const QString setting = platform::DocumentsFolder() + QStringLiteral("/setting.cfg");
    QFile::remove(setting);

    Program program;
    program.keepErrors = true;
    program.Start({file}, display.name);
    ASSERT_TRUE(program.process.waitForStarted(10000));
    const qint64 pid = program.process.processId();
    ASSERT_TRUE(WaitForWindowTitled(pid, QStringLiteral("MOLDARIS  boxes.vxw"), 120000, display.name));
    // The association is written in the last start-up stage: then start-up is done.
    ASSERT_TRUE(
        WaitForFile(platform::UserDataHome() + QStringLiteral("/applications/moldaris.desktop"), 60000));
    QTest::qWait(500);
    const std::vector<ShownWindow> windows = WindowsOf(pid, display.name);
    ASSERT_FALSE(windows.empty());
    for (const ShownWindow &w : windows) {
        if (w.title == QStringLiteral("MOLDARIS  boxes.vxw")) {
            ASSERT_TRUE(SendDeleteWindow(display.name, w.id));
        }
    }
    ASSERT_TRUE(program.process.waitForFinished(60000)) << "the window did not close";
    const QByteArray errors = program.process.readAllStandardError();
    std::cerr << errors.constData();
    // Frames are drawn only into a window on the screen.
    EXPECT_FALSE(errors.contains("non-exposed window")) << errors.constData();
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0);
    EXPECT_TRUE(TestEnv::ReadFile(setting).startsWith("KIVO\r\n{\r\n GridResolution = 20;\r\n"));
    EXPECT_TRUE(QFile::exists(tempSave + QStringLiteral("/_Closed_")));
    EXPECT_FALSE(NeedsCrashRestore());
}

TEST(ProgramOnScreen, ShowsItsSidePanelsAndPaletteOverTheView)
{
    PrivateDisplay display;
    ASSERT_TRUE(display.Start()) << "no X server of our own";
    // A workspace with blocks: the palette is for colouring them.
    const QString file = TestEnv::MakeDir(QStringLiteral("panels")) + QStringLiteral("/boxes.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
    const QString title = QStringLiteral("MOLDARIS  boxes.vxw");
    Program program;
    program.Start({file}, display.name);
    ASSERT_TRUE(program.process.waitForStarted(10000));
    ASSERT_TRUE(WaitForWindowTitled(program.process.processId(), title, 120000, display.name));

    // Cells of the palette's table (each 21 x 22 pixels) and the three slider handles, read from
    // the whole screen: the panels are child windows over the GL view, the palette a window of
    // its own. Colours that nothing else on the screen has.
    const uint32_t cells[] = {0x3B1E87, 0x8FC31F, 0xE4007F, 0x1F286F, 0x954D2A};
    const uint32_t handles[] = {0xE60012, 0x23AC38, 0x0D6FB8};
    QImage screen;
    auto seen = [&](const uint32_t *colours, int n, int atLeast) {
        for (int i = 0; i < n; ++i)
            if (ExactPixels(screen, colours[i]) < atLeast)
                return false;
        return true;
    };
    // Grabs the screen until done answers true or two minutes have passed.
    auto grabUntil = [&](const std::function<bool()> &done) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000 && program.process.state() == QProcess::Running) {
            // A first start may ask the workspace settings: closing the form keeps the
            // defaults, and the panels show once start-up goes on.
            for (const ShownWindow &w : WindowsOf(program.process.processId(), display.name)) {
                if (w.title == QStringLiteral("WorkspaceDialog"))
                    SendDeleteWindow(display.name, w.id);
            }
            screen = GrabScreen(display.name);
            if (!screen.isNull() && done())
                break;
            QTest::qWait(250);
        }
    };
    grabUntil([&] { return seen(handles, 3, 20); });
    ASSERT_FALSE(screen.isNull());
    screen.save(ArtifactFolder() + QStringLiteral("/program_panels.png"));
    for (uint32_t c : handles)
        EXPECT_GE(ExactPixels(screen, c), 20) << "slider handle " << std::hex << c;
    for (uint32_t c : cells)
        EXPECT_LT(ExactPixels(screen, c), 300) << "no palette in the select job " << std::hex << c;

    // Ctrl+P chooses the Paint tool: the palette comes up under the toolbox.
    unsigned long main = 0;
    for (const ShownWindow &w : WindowsOf(program.process.processId(), display.name)) {
        if (w.title == title)
            main = w.id;
    }
    ASSERT_NE(main, 0ul);
    ASSERT_TRUE(PressKeyOn(display.name, main, 'p', true));
    grabUntil([&] { return seen(cells, 5, 300); });
    screen.save(ArtifactFolder() + QStringLiteral("/program_palette.png"));
    for (uint32_t c : cells)
        EXPECT_GE(ExactPixels(screen, c), 300) << "palette cell " << std::hex << c;
}
