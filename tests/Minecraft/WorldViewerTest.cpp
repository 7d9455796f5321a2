// The world viewer's start-up and its log, opening worlds by their level.dat, and the export
// call of the import dialog, on worlds the test world writer makes.

#include "Minecraft/WorldViewer.h"
#include "Minecraft/ExportBox.h"
#include "Minecraft/LevelValues.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/MapSelection.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldOpen.h"
#include "TestWorld.h"
#include "ViewerTestSupport.h"
#include "model/Arena.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <functional>

using namespace testworld;

namespace {

// The arena is allocated once before the suite's first test and freed after its last, so every
// test here shares it.
class WorldViewerTest : public ViewerTest {
protected:
    // The export takes its box cells from the workspace arena's last quarter.
    static void SetUpTestSuite() { ASSERT_TRUE(AllocateArena(48)); }
    static void TearDownTestSuite() { FreeArena(); }

    // A world holding the house, in the newer chunk form, with its spawn at (x, z).
    void WriteHouse(TestWorld &world, int spawnX = 2, int spawnZ = 2)
    {
        WorldScene scene;
        AddHouse(scene);
        LevelSpec level;
        level.spawnX = spawnX;
        level.spawnZ = spawnZ;
        ASSERT_TRUE(scene.Write(world, true, level));
    }
};

QString LevelDat(const TestWorld &world)
{
    return world.Folder() + QStringLiteral("/level.dat");
}

// The start-up date is masked so the whole log can be compared with fixed text.
QString LogWithDateMasked()
{
    QString text = QString::fromUtf8(TestEnv::ReadFile(ViewerLogPath()));
    text.replace(
        QRegularExpression(QStringLiteral("begun \\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\\n")),
        QStringLiteral("begun DATE\n"));
    return text;
}

} // namespace

TEST_F(WorldViewerTest, EveryOpeningWritesAFreshLogAndRestoresTheDefaults)
{
    const QString saves = QDir::homePath() + QStringLiteral("/.minecraft/saves");
    // The first pass has no saves folder under the home folder, and the second creates one, so
    // exactly one pass expects the "couldn't find" line.
    for (bool savesFound : {false, true}) {
        SCOPED_TRACE(savesFound);
        if (savesFound) {
            ASSERT_TRUE(QDir().mkpath(saves));
        }
        // Old log text is written first so the comparison proves each opening starts a fresh log
        // rather than appending.
        ASSERT_TRUE(TestEnv::WriteFile(ViewerLogPath(), "the log of an earlier dialog\n"));
        // These values differ from the defaults, so the checks below show what InitWorldViewer
        // resets (block size, world kind) and what it keeps (the world folder).
        g_exportOptions.blockSizeMm = 9;
        g_worldInfo.kind = 1;
        g_worldInfo.worldFolder = QStringLiteral("/worlds/kept");

        ASSERT_EQ(InitWorldViewer(20, 10), 0);
        const QString expected =
            QStringLiteral("Orewalk version 7.10 execution log begun DATE\n"
                           "\n"
                           "Preferred separator: /\n"
                           "execute initializeExportDialogData\n"
                           "execute InitInstance\n"
                           "execute LoadAccelerators\n"
                           "execute SetMapPremultipliedColors\n"
                           "execute PrecomputeBiomeColors\n"
                           "execute GetMessage while loop\n") +
            (savesFound ? QString() : QStringLiteral("   couldn't find world saves directory\n")) +
            QStringLiteral(" CreateDIBSection\n");
        EXPECT_EQ(LogWithDateMasked(), expected);
        EXPECT_TRUE(host.messages.isEmpty());
        // No world is open, but the folder stays for the same-world check of the next opening.
        EXPECT_EQ(g_worldInfo.kind, 0);
        EXPECT_EQ(g_worldInfo.worldFolder, QStringLiteral("/worlds/kept"));
        EXPECT_EQ(g_exportOptions.blockSizeMm, 1.5f);
        EXPECT_EQ(g_exportSettings.flags, 0x50D8C);
        EXPECT_EQ(g_worldViewer.terrainImagePath, QDir::currentPath() + QStringLiteral("/terrainExt.png"));
        EXPECT_EQ(MapWidth(), 20);
        EXPECT_EQ(MapHeight(), 10);
    }
    // The created folder is removed so later tests start without a saves folder.
    QDir(QDir::homePath() + QStringLiteral("/.minecraft")).removeRecursively();
}

TEST_F(WorldViewerTest, ALogThatCannotBeWrittenLeavesTheImportWorking)
{
    // Its name taken by a folder: no log at all, and nothing said.
    QFile::remove(ViewerLogPath());
    // A folder at the log's path keeps the log file from being opened.
    ASSERT_TRUE(QDir().mkpath(ViewerLogPath()));
    InitWorldViewer(16, 16);
    EXPECT_TRUE(host.messages.isEmpty());
    ASSERT_TRUE(QDir(ViewerLogPath()).removeRecursively());
    // Its writes failing: told once, then the log is closed and written no more.
    {
        // The size limit lasts only for this block; 40 bytes is less than the log's first line, so
        // the first write fails.
        FileSizeLimit limit(40);
        InitWorldViewer(16, 16);
    }
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("log file opened but cannot write to it.")});
    WriteViewerLog(QStringLiteral("one more line\n"));
    // After the failure, later writes do not grow the log past the limit.
    EXPECT_LE(QFile(ViewerLogPath()).size(), 40);

    TestWorld world;
    WriteHouse(world);
    OpenWorldFile(LevelDat(world));
    SetSelection(true, -1, 60, -1, 5, 80, 5);
    const QString out = TestEnv::MakeDir(QStringLiteral("nolog")) + QStringLiteral("/kivotemp.stl");
    EXPECT_EQ(ExportWorldSTL(out), 0);
    EXPECT_TRUE(QFile::exists(out));
    // The export adds no message of its own, so only the log message remains.
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(WorldViewerTest, OpeningReadsTheLevelValuesOrTellsWhyNot)
{
    // Builds a writer of a level.dat with the given version and data version; the "no data
    // version" case passes -1 for the data version.
    const auto level = [](int version, int dataVersion) {
        return [=](TestWorld &w) {
            LevelSpec spec;
            spec.version = version;
            spec.dataVersion = dataVersion;
            return w.WriteLevelDat(spec);
        };
    };
    const struct {
        const char *name;
        std::function<bool(TestWorld &)> write;
        int answer, subError, mapVersion;
    } cases[] = {
        {"no data version", level(19133, -1), 0, 0, 12},
        {"data version 1631", level(19133, 1631), 0, 0, 13},
        {"data version 1632", level(19133, 1632), 0, 0, 14},
        {"a world older than the region files", level(19132, 1632), WORLD_TOO_OLD, 0, 0},
        {"no level.dat", [](TestWorld &) { return true; }, WORLD_UNREADABLE, ENOENT, 0},
        {"no SpawnX",
         [](TestWorld &w) {
             // Holds SpawnY and SpawnZ but no SpawnX, inside an unnamed root compound, gzipped as
             // the other level.dat files are.
             const Tag data = MakeCompound(
                 "Data", {MakeInt("version", 19133), MakeInt("SpawnY", 64), MakeInt("SpawnZ", 0)});
             return w.WriteFile(QStringLiteral("level.dat"), Gzip(WriteTag(MakeCompound("", {data}))));
         },
         WORLD_NO_SPAWN, LEVEL_NO_VALUE, 0},
    };
    InitWorldViewer(32, 32);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared each round, so the size check counts only this case's messages.
        host.messages.clear();
        TestWorld world;
        ASSERT_TRUE(c.write(world));
        OpenWorldFile(LevelDat(world));
        if (c.answer == 0) {
            EXPECT_TRUE(host.messages.isEmpty());
            EXPECT_EQ(g_worldInfo.kind, 1);
            EXPECT_TRUE(g_worldInfo.worldLoaded);
            EXPECT_EQ(g_worldInfo.mapVersion, c.mapVersion);
        } else {
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_EQ(host.modes, QList<int>{1});
            EXPECT_TRUE(host.messages[0].startsWith(
                QStringLiteral("Error: cannot read world or cannot find file \"") + LevelDat(world) +
                QStringLiteral("\", sub-error code %1.\nYou might be trying").arg(c.subError)))
                << host.messages[0].toStdString();
            EXPECT_EQ(g_worldInfo.kind, 0);
        }
        // The modes are cleared so they hold nothing before LoadWorld is called, and LoadWorld
        // must give the same answer the opening gave.
        host.modes.clear();
        EXPECT_EQ(LoadWorld(), c.answer);
    }
}

TEST_F(WorldViewerTest, OkInTheReadErrorOpensTheHelpPage)
{
    InitWorldViewer(32, 32);
    const QString missing = TestEnv::MakeDir(QStringLiteral("nothing")) + QStringLiteral("/level.dat");
    for (int answer : {0, 1}) {
        // Answer 1 stands for OK in the error box; the help address is opened only then.
        host.answer = answer;
        host.addresses.clear();
        OpenWorldFile(missing);
        EXPECT_EQ(host.addresses, answer == 1 ? QStringList{WorldHelpAddress()} : QStringList()) << answer;
    }
    EXPECT_TRUE(WorldHelpAddress().startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(WorldHelpAddress().endsWith(QStringLiteral("/Help/Worlds.html")));
    EXPECT_TRUE(host.messages.last().contains(WorldHelpAddress()));
}

TEST_F(WorldViewerTest, TheSameWorldKeepsItsViewAnotherStartsAtItsSpawn)
{
    TestWorld a, b;
    // The two worlds have different spawns, so a view reset to the spawn is told apart from a kept
    // view.
    WriteHouse(a, 100, -50);
    WriteHouse(b, 7, 9);
    InitWorldViewer(64, 48);
    OpenWorldFile(LevelDat(a));
    EXPECT_EQ(g_mapView.centreX, 100);
    EXPECT_EQ(g_mapView.centreZ, -50);
    g_mapView.centreX += 30;
    g_mapView.lowerDepth = 40;
    SetSelection(true, 1, 40, 2, 5, 255, 6);

    // A later dialog on the same world finds it as it was left.
    InitWorldViewer(64, 48);
    OpenWorldFile(LevelDat(a));
    // 100 + 30 = 130: reopening the same world keeps its panned centre, depth and selection.
    EXPECT_EQ(g_mapView.centreX, 130);
    EXPECT_EQ(g_mapView.lowerDepth, 40);
    MapSelection s = GetSelection();
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.minX, 1);
    EXPECT_EQ(s.maxZ, 6);
    EXPECT_EQ(s.minY, 40);

    OpenWorldFile(LevelDat(b));
    EXPECT_EQ(g_mapView.centreX, 7);
    EXPECT_EQ(g_mapView.centreZ, 9);
    // Another world starts at its own spawn (7, 9) with depths 62 to 255 and an inactive selection
    // spanning those heights.
    EXPECT_EQ(g_mapView.lowerDepth, 62);
    EXPECT_EQ(g_mapView.topDepth, 255);
    s = GetSelection();
    EXPECT_FALSE(s.active);
    EXPECT_EQ(s.minY, 62);
    EXPECT_EQ(s.maxY, 255);
}

TEST_F(WorldViewerTest, TheExportCallAnswersByTheFileWritten)
{
    TestWorld house;
    WriteHouse(house);
    InitWorldViewer(64, 48);
    OpenWorldFile(LevelDat(house));
    const QString out = TestEnv::MakeDir(QStringLiteral("export")) + QStringLiteral("/kivotemp.stl");

    // No selection: nothing written.
    EXPECT_EQ(ExportWorldSTL(out), 1);
    EXPECT_FALSE(QFile::exists(out));

    SetSelection(true, -1, 60, -1, 5, 80, 5);
    EXPECT_EQ(ExportWorldSTL(out), 0);
    const QByteArray written = TestEnv::ReadFile(out);
    // More than the 84 bytes of header and count means at least one facet was written.
    EXPECT_GT(written.size(), 84);
    EXPECT_TRUE(GetSelection().active);
    // The export box options take the selection's corners.
    EXPECT_EQ(g_exportOptions.boxMinX, -1);
    EXPECT_EQ(g_exportOptions.boxMaxY, 80);

    // A write that fails is no file written, and the earlier file stays whole.
    {
        // A 500-byte limit makes the write fail; the answer is 1, the earlier file is kept byte
        // for byte, and no message is shown.
        FileSizeLimit limit(500);
        EXPECT_EQ(ExportWorldSTL(out), 1);
    }
    EXPECT_EQ(TestEnv::ReadFile(out), written);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(WorldViewerTest, OutOfMemoryIsToldAlsoWithTheUnknownBlockNote)
{
    // A block byte 253 in an older world: the export notes it (0x20) beside running out of
    // memory for the mesh (0x40000).
    WorldScene scene;
    scene.Fill(0, 64, 0, 2, 64, 0, Block(1, 0, "stone"));
    scene.Set(3, 64, 0, Block(253, 0, "stone"));
    TestWorld world;
    // false writes the older chunk form, in which the block byte 253 can be stored.
    ASSERT_TRUE(scene.Write(world, false));
    InitWorldViewer(64, 48);
    OpenWorldFile(LevelDat(world));
    SetSelection(true, 0, 60, 0, 4, 70, 0);
    const QString out = TestEnv::MakeDir(QStringLiteral("memory")) + QStringLiteral("/kivotemp.stl");
    ExportMemory memory;
    memory.FailFrom(0);
    // Exactly one message reaches the host, LiveCount() must be 0 after the failure, and no file
    // is left behind.
    EXPECT_EQ(ExportWorldSTL(out, &memory), 1);
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("메모리 부족. 모델링 영역을 축소하세요!")});
    EXPECT_EQ(memory.LiveCount(), 0);
    EXPECT_FALSE(QFile::exists(out));
}
