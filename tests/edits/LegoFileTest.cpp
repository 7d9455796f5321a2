// The .lego board file with the workspace: the written bytes, the bricks read back, the
// refusal of an existing name, and damaged files.

#include "EditTestSupport.h"

#include "model/C_DATA.h"
#include "model/files/LegoFile.h"
#include "support/TestEnv.h"

#include <QFile>

using Cells = QList<std::array<int, 3>>;

namespace {

// Fixture that gives each test its own folder from TestEnv, so board files and the temporary file
// checked at the end never meet those of another test.
class LegoFileTest : public EditTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it prepares the edit state whose folder is then
        // pointed at this test's directory.
        EditTest::SetUp();
        dir = TestEnv::MakeDir(QStringLiteral("lego"));
        // The trailing slash is needed because LegoBoardFileName joins the folder and the file
        // name directly, as the expected "Work(0309_0705).lego" path below shows.
        edit.folder = dir + QStringLiteral("/");
    }
    QString dir;
};

} // namespace

TEST_F(LegoFileTest, WritesTheExpectedBytes)
{
    // A red 4 x 2 brick (rotated 90), a black 3 x 3 group that matches no size, and a
    // white 1 x 2 brick one layer up.
    std::vector<std::array<int, 3>> red, black;
    // Red covers cells x -2 .. 1 and y 0 .. 1, four along x and two along y; the expected line
    // writes it as size code 8 turned 90.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j)
            red.push_back({-2 + i, 0 + j, 0});
    // Black covers cells x 3 .. 5 and y -1 .. 1, nine cubes that the writer still emits as one
    // line with size code 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            black.push_back({3 + i, -1 + j, 0});
    MakeGroup(red, 255, 0, 0);
    MakeGroup(black, 0, 0, 0);
    MakeGroup({{0, 3, 1}, {0, 4, 1}}, 255, 255, 255);
    g_pData->CreateGroup(0, QStringLiteral("EMPTY"), QString()); // no cubes: no brick line
    // x spans cells -2 .. 5 (world -40 .. 100), y -1 .. 4 (-20 .. 80).
    // offX = -(((140 + 20) / 20) / 2) = -4, offY = -(((100 + 20) / 20) / 2) = -3.
    // Red: centre x = ((-40 + 20) / 2) / 20 + 0.5 = 0, y = (10 / 20) + 0.5 = 1; on the board
    //      0 + 4 - 1 = 3.0 and 1 + 3 - 1 = 3.0.
    // Black: x = (80 / 20) + 0.5 = 4.5 -> 7.5; y = 0 + 0.5 = 0.5 -> 2.5.
    // White: x = 0.5 -> 3.5; y = 70 / 20 + 0.5 = 4 -> 6.0; level 1.
    const QString path = dir + QStringLiteral("/board.lego");
    // A return of 0 means the file was written; the failed-write case further down returns -1.
    EXPECT_EQ(g_pData->SaveLegoBoardFile(path), 0);
    QByteArray expected;
    // The three header lines are fixed text, and every line of the file ends with CRLF.
    expected += "1.0\r\ntest01\r\nfalse\r\n";
    // The offset line holds offX, 0 and offY from the sums above.
    expected += "-4, 0, -3\r\n";
    // Each brick line reads size code, board x, board y (one decimal), rotation, colour code and
    // level, in group order; the EMPTY group adds no line.
    expected += "8, 3.0, 3.0, 90, 1, 0\r\n";
    expected += "0, 7.5, 2.5, 0, 11, 0\r\n";
    expected += "1, 3.5, 6.0, 0, 2, 1\r\n";
    EXPECT_EQ(TestEnv::ReadFile(path), expected);
    // The written path is captured exactly once.
    EXPECT_EQ(edit.captures, QStringList{path});
    // No temporary file may be left in the folder after a successful save.
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/__unique__.tmp")));
}

TEST_F(LegoFileTest, RefusesAnExistingNameAndReportsAFailedWrite)
{
    MakeGroup({{0, 0, 0}});
    // The name takes month, day, hour and minute, each zero-padded to two digits: 9 March at 07:05
    // gives "0309_0705".
    const QString made = LegoBoardFileName(edit.folder, QDateTime(QDate(2026, 3, 9), QTime(7, 5)));
    EXPECT_EQ(made, edit.folder + QStringLiteral("Work(0309_0705).lego"));

    // A save without a name takes the current minute; a second save in that minute is refused.
    QDateTime before, after;
    QString name;
    // Up to three tries, because if the minute turns between the two saves the names differ and
    // the refusal cannot be checked.
    for (int tries = 0; tries < 3; ++tries) {
        before = QDateTime::currentDateTime();
        ASSERT_EQ(g_pData->SaveLegoBoardFile(QString()), 0);
        const int second = g_pData->SaveLegoBoardFile(QString());
        after = QDateTime::currentDateTime();
        name = LegoBoardFileName(edit.folder, before);
        // Only when both timestamps give the same name did the two saves aim at one file, so the
        // second must return 1.
        if (name == LegoBoardFileName(edit.folder, after)) {
            EXPECT_EQ(second, 1);
            break;
        }
    }
    ASSERT_TRUE(QFile::exists(name));
    const QByteArray kept = TestEnv::ReadFile(name);
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last(), QStringLiteral("Please save it after 1 minute!"));
    // The refused save leaves the first file's bytes unchanged.
    EXPECT_EQ(TestEnv::ReadFile(name), kept);

    // A folder that does not exist: the failure is told and answered, nothing is captured.
    edit.captures.clear();
    // A folder that does not exist makes the write fail with -1.
    EXPECT_EQ(g_pData->SaveLegoBoardFile(dir + QStringLiteral("/missing/x.lego")), -1);
    EXPECT_EQ(host.messages.last(), QStringLiteral("Unable to save Lego file!"));
    EXPECT_TRUE(edit.captures.isEmpty());
}

TEST_F(LegoFileTest, ReadsBricksAsGroups)
{
    const QString path = dir + QStringLiteral("/in.lego");
    // The reader also accepts LF-only line ends, unlike the CRLF the writer produces.
    ASSERT_TRUE(TestEnv::WriteFile(path, "1.0\ntest01\nfalse\n0, 0, 0\n8, 3.5, 2.0, 90, 1, 0\n"
                                         "0, 0.5, 0.5, 0, 11, 2\n"));
    LegoReadResult r;
    // r reports whether the header parsed and how many bricks became groups.
    EXPECT_EQ(g_pData->ReadLegoBoardFile(path, &r), 0);
    EXPECT_TRUE(r.m_headerOk);
    EXPECT_EQ(r.m_added, 2);
    // Index 0 is the ungrouped group, and each brick adds one group after it in file order.
    ASSERT_EQ(gc_groupList.size(), 3);
    C_GROUP *red = gc_groupList[1];
    // Size 8 turned 90 is named 2x4, followed by the colour and a suffix after the underscore.
    EXPECT_TRUE(red->m_groupName.startsWith(QStringLiteral("2x4Red_")));
    // left = trunc(3.5 - 2) = 1, near = trunc(2 - 1) = 1: cells x 2 .. 5, y 2 .. 3 on level 0.
    Cells expect;
    for (int x = 2; x <= 5; ++x)
        for (int y = 2; y <= 3; ++y)
            expect << std::array<int, 3>{x, y, 0};
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(CellsOf(red), expect);
    // Colour code 1 reads back as red 255, green 0.
    EXPECT_EQ(red->Cubes()[0].m_r, 255);
    EXPECT_EQ(red->Cubes()[0].m_g, 0);
    C_GROUP *black = gc_groupList[2];
    EXPECT_TRUE(black->m_groupName.startsWith(QStringLiteral("1x1Black_")));
    // Level 2 becomes z = 2; by the same rule as red, trunc(0.5 - 0.5) = 0 gives cell 1 on both x
    // and y.
    EXPECT_EQ(CellsOf(black), (Cells{{1, 1, 2}}));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(LegoFileTest, RoundTripKeepsBrickPositions)
{
    std::vector<std::array<int, 3>> a, b;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            a.push_back({-3 + i, 1 + j, 0});
    for (int i = 0; i < 6; ++i)
        b.push_back({2 + i, -2, 3});
    MakeGroup(a, 0, 0, 255);
    MakeGroup(b, 255, 165, 0);
    MakeGroup({{0, 0, 1}}, 0, 255, 0);
    // The cells of each group except the ungrouped one, kept for comparison after the reload.
    QList<Cells> before;
    for (int i = 1; i < gc_groupList.size(); ++i)
        before << CellsOf(gc_groupList[i]);
    const QString path = dir + QStringLiteral("/round.lego");
    ASSERT_EQ(g_pData->SaveLegoBoardFile(path), 0);
    // The reset leaves only the ungrouped group, so the reload's groups land at indices 1 .. 3.
    g_pData->ResetWorkspace(false);
    LegoReadResult r;
    g_pData->ReadLegoBoardFile(path, &r);
    EXPECT_EQ(r.m_added, 3);
    ASSERT_EQ(gc_groupList.size(), 4);
    for (int i = 1; i < gc_groupList.size(); ++i)
        EXPECT_EQ(CellsOf(gc_groupList[i]), before[i - 1]) << i;
    // The group two wide along x and four along y is named 2x4, and the six-long bar 1x6; colour
    // 255,165,0 is named Orange.
    EXPECT_TRUE(gc_groupList[1]->m_groupName.startsWith(QStringLiteral("2x4Blue_")));
    EXPECT_TRUE(gc_groupList[2]->m_groupName.startsWith(QStringLiteral("1x6Orange_")));
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(LegoFileTest, DamagedFiles)
{
    // Each case holds a file text, the bricks expected added and skipped, and the single message
    // expected.
    struct Case {
        const char *what;
        QByteArray text;
        int added;
        int skipped;
        const char *message;
    };
    const QByteArray head = "1.0\r\ntest01\r\nfalse\r\n";
    const Case cases[] = {
        {"empty file", QByteArray(), 0, 0, "Unable to read Lego file!"},
        {"line 4 with two parts", head + "1, 2\r\n0, 0.5, 0.5, 0, 0, 0\r\n", 0, 0,
         "Unable to read Lego file!"},
        {"bad size and colour",
         head + "0, 0, 0\r\n11, 0.5, 0.5, 0, 0, 0\r\n0, 0.5, 0.5, 0, 12, 0\r\n"
                "0, 1.5, 0.5, 0, 3, 0\r\n",
         1, 2, "Some bricks of the Lego file are damaged and were skipped: 2"},
        {"bad level and coordinates",
         head + "0, 0, 0\r\n0, 0.5, 0.5, 0, 0, -2\r\n0, 1e7, 0.5, 0, 0, 0\r\n"
                "0, x, 0.5, 0, 0, 0\r\n",
         0, 3, "Some bricks of the Lego file are damaged and were skipped: 3"},
    };
    const QString path = dir + QStringLiteral("/bad.lego");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty workspace and no messages, so the group count is 1 +
        // added and exactly one message appears.
        g_pData->ResetWorkspace(false);
        host.messages.clear();
        ASSERT_TRUE(TestEnv::WriteFile(path, c.text));
        LegoReadResult r;
        // The return stays 0 even for an unreadable file; the failure shows only in the message
        // and the counts.
        EXPECT_EQ(g_pData->ReadLegoBoardFile(path, &r), 0);
        EXPECT_EQ(r.m_added, c.added);
        EXPECT_EQ(r.m_skipped, c.skipped);
        EXPECT_EQ(gc_groupList.size(), 1 + c.added);
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages[0], QString::fromUtf8(c.message));
        EXPECT_POOLS_CONSISTENT();
    }

    // A missing file adds nothing and says nothing.
    host.messages.clear();
    // Called without a result pointer, which must therefore be optional.
    g_pData->ReadLegoBoardFile(dir + QStringLiteral("/none.lego"));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(LegoFileTest, ARefusedBrickStopsTheRead)
{
    // With ten free cubes the first 2x4 brick (8 cubes) fits and the second does not, so reading
    // stops and the third brick is never tried.
    FillPoolLeaving(10);
    const QString path = dir + QStringLiteral("/big.lego");
    ASSERT_TRUE(TestEnv::WriteFile(path, "1.0\ntest01\nfalse\n0, 0, 0\n8, 1.0, 2.0, 0, 1, 0\n"
                                         "8, 5.0, 2.0, 0, 1, 0\n8, 9.0, 2.0, 0, 1, 0\n"));
    LegoReadResult r;
    g_pData->ReadLegoBoardFile(path, &r);
    EXPECT_TRUE(r.m_outOfMemory);
    EXPECT_EQ(r.m_added, 1);
    EXPECT_EQ(host.messages.last(), QStringLiteral("Out of memory for cubes !"));
    EXPECT_POOLS_CONSISTENT();
}
