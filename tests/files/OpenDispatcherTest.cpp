// Opening files through the dispatcher: kinds, refusals, the older kinds.
#include "FilesTestSupport.h"

#include "model/C_SPRITE.h"
#include "model/files/OlderKinds.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/VxwFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>

class OpenDispatcherTest : public FilesTest {
protected:
    // The sprite named Me is what every OpenWorkspaceFile call here receives as its sprite
    // argument.
    C_SPRITE *Me() { return g_pData->FindSpriteByName("Me"); }
    OlderWorkspace Older(int n)
    {
        OlderWorkspace w;
        w.halfX = 800;
        w.halfY = 600;
        w.height = 400;
        w.blockRes = 10;
        for (int i = 0; i < n; ++i) {
            // Group numbers past int16, a stray order and ungrouped blocks (-1).
            const int32_t groups[] = {100000, -1, 40000, 7, -1};
            w.records.push_back(OlderRecord{10 * (i % 5), 10 * (i / 5), 5 + 10 * (i % 2), groups[i % 5],
                                            uint32_t(0x00102030 + i)});
        }
        w.figures[0] = 8;
        w.figures[1] = 9.6;
        return w;
    }
};

TEST_F(OpenDispatcherTest, SuffixAndTempSaveRefusals)
{
    MakeGroup("A", {{0, 0, 0}});
    const QString dir = TestEnv::MakeDir("open");
    // The fixture begins with one group in gc_groupList, and MakeGroup adds A, which the saved
    // file carries.
    ASSERT_EQ(SaveWorkspaceFile(g_pData, dir + "/house.vxw", 1), SaveResult::Saved);
    QFile::copy(dir + "/house.vxw", dir + "/house.VXW");
    g_pData->ResetWorkspace(false);
    // Only the lower-case suffix opens. The upper-case copy returns null and adds no group to the
    // one left by the reset.
    EXPECT_EQ(OpenWorkspaceFile(g_pData, dir + "/house.VXW", Me(), 0), nullptr);
    EXPECT_EQ(gc_groupList.size(), 1);
    C_SPRITEMODEL *model = OpenWorkspaceFile(g_pData, dir + "/house.vxw", Me(), 0);
    ASSERT_NE(model, nullptr);
    // The model's base name drops the folder and the suffix.
    EXPECT_EQ(model->m_fileBaseName, "house");
    EXPECT_EQ(gc_groupList.size(), 2);

    // A file inside the temp-save folder is refused with one message when the last argument is 0,
    // and opens when it is 1.
    QFile::copy(dir + "/house.vxw", tempSave + "/0005.vxw");
    host.messages.clear();
    EXPECT_EQ(OpenWorkspaceFile(g_pData, tempSave + "/0005.vxw", Me(), 0), nullptr);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("To read files within this folder"));
    EXPECT_NE(OpenWorkspaceFile(g_pData, tempSave + "/0005.vxw", Me(), 1), nullptr);
}

TEST_F(OpenDispatcherTest, UnreadableKindsLeaveTheWorkspaceAsItWas)
{
    MakeGroup("Mine", {{1, 1, 0}, {1, 2, 0}});
    const auto before = PictureOfWorkspace(false);
    const QString dir = TestEnv::MakeDir("unreadable");
    OlderWorkspace big = Older(3);
    QByteArray damagedLegacy = BuildLegacyWorkspace(big);
    // The record count at offset 20 becomes 1000 while the file holds three records.
    damagedLegacy.replace(20, 4, Bytes().u32(1000).b);
    const struct {
        const char *what;
        QByteArray bytes;
        int result;
        const char *message;
    } cases[] = {
        {"a copy of Current.cfg", "Workspace|/a/b.vxw\r\n", kOpenNotSupported, "Not supported format !"},
        {"no workspace kind", "\x01\x02\x03\x04 something else", kOpenNoReader, "Not supported format !"},
        {"the second oldest variant", Bytes().u32(0x55550001).zeros(60).b, kOpenNoReader,
         "Not supported format !"},
        {"legacy with too many records", damagedLegacy, kOpenNotSupported, "The file is damaged"},
        {"older cut short", BuildOlderWorkspace(0x55A00000, Older(40)).left(200), kOpenNotSupported,
         "The file is damaged"},
    };
    // Every case reuses one path. Each must give its result code and exactly one message with the
    // expected start, and must leave both the new-workspace count and the picture of the workspace
    // unchanged.
    for (const auto &c : cases) {
        const QString path = dir + "/case.vxw";
        ASSERT_TRUE(TestEnv::WriteFile(path, c.bytes));
        host.messages.clear();
        int kind = 0;
        STLOADSIZES sizes;
        EXPECT_EQ(LoadWorkspaceByKind(g_pData, path, &kind, &sizes), c.result) << c.what;
        ASSERT_EQ(host.messages.size(), 1) << c.what;
        EXPECT_TRUE(host.messages[0].startsWith(c.message))
            << c.what << ": " << host.messages[0].toStdString();
        EXPECT_EQ(files.newWorkspaceCalls, 0) << c.what << ": the workspace was cleared";
        EXPECT_EQ(PictureOfWorkspace(false), before) << c.what;
    }
}

TEST_F(OpenDispatcherTest, LegacyFileOpensInANewWorkspace)
{
    MakeGroup("Old", {{1, 1, 0}});
    OlderWorkspace w;
    // Steps of 20 world units: 800 is 40 steps and 400 is 20.
    w.halfX = 800; // 40 steps of 20
    w.halfY = 800;
    w.height = 400; // 20 steps
    w.blockRes = 10;
    // The last record lies farther out than any workspace reaches: it is left out and told.
    w.records = {OlderRecord{30, 10, 15, 5, 0x00FF0000}, OlderRecord{0, 0, 5, 9, 0x0000FF00},
                 OlderRecord{10, 0, 5, 5, 0x000000FF}, OlderRecord{INT32_MAX, 0, 5, 5, 0}};
    const QString path = TestEnv::MakeDir("legacy") + "/old.vxw";
    ASSERT_TRUE(TestEnv::WriteFile(path, BuildLegacyWorkspace(w)));
    int kind = -1;
    STLOADSIZES sizes;
    // A legacy file reports kind 0 and starts one new workspace, so the Old group is gone.
    ASSERT_EQ(LoadWorkspaceByKind(g_pData, path, &kind, &sizes), kOpenLoaded);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(files.newWorkspaceCalls, 1);
    EXPECT_EQ(sizes.halfX, 800);
    EXPECT_EQ(sizes.height, 400);
    EXPECT_EQ(sizes.blockRes[1], 10);
    ASSERT_EQ(gc_groupList.size(), 3);
    // Group 5 appears first, so index 1 holds its two blocks and index 2 holds group 9. Positions
    // double: x 30 reads as 60 and z 15 as 30.
    const C_GROUP *g0 = gc_groupList[1];
    EXPECT_TRUE(g0->m_groupName.startsWith("GROUP_"));
    ASSERT_EQ(g0->CubeCount(), 2);
    EXPECT_EQ(g0->Cubes()[0].m_xlatX32, 60);
    EXPECT_EQ(g0->Cubes()[0].m_xlatZ32, 30);
    // Colours are taken as 0x00RRGGBB, so 0x00FF0000 is red, 0x000000FF blue and 0x0000FF00 green.
    EXPECT_EQ(g0->Cubes()[0].m_r, 255);
    EXPECT_EQ(g0->Cubes()[1].m_b, 255);
    EXPECT_EQ(gc_groupList[2]->CubeCount(), 1);
    EXPECT_EQ(gc_groupList[2]->Cubes()[0].m_g, 255);
    // An older workspace holds no pictures: the text names blocks only.
    EXPECT_EQ(host.messages, QStringList{"Damaged parts of the file were left out (1 blocks)."});
}

TEST_F(OpenDispatcherTest, OlderKindsRoundTripWithOurOwnWriter)
{
    const struct {
        uint32_t magic;
        int legoEntered; // brick kind, -1 none
        int legoExits;
    } cases[] = {{0x55AA0000, -1, 0}, {0x55A00000, -1, 1}, {0x55A40000, 3, 1}};
    for (const auto &c : cases) {
        g_pData->ResetWorkspace(false);
        files.legoEntered.clear();
        files.legoExits = 0;
        // LEGO mode is switched on before each load so the fixture's counter shows whether loading
        // leaves it.
        g_legoMode = 1;
        const OlderWorkspace w = Older(25);
        const QString path = TestEnv::MakeDir("older") + "/older.vxw";
        ASSERT_TRUE(TestEnv::WriteFile(path, BuildOlderWorkspace(c.magic, w, 2)));
        int kind = -1;
        STLOADSIZES sizes;
        ASSERT_EQ(LoadWorkspaceByKind(g_pData, path, &kind, &sizes), kOpenLoaded) << std::hex << c.magic;
        EXPECT_EQ(files.legoExits, c.legoExits);
        EXPECT_EQ(files.legoEntered, c.legoEntered < 0 ? QList<int>() : QList<int>{c.legoEntered});
        // UNGROUP with the ten blocks numbered -1, then three groups in order of appearance.
        ASSERT_EQ(gc_groupList.size(), 4);
        EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 10);
        const int32_t numbers[] = {100000, 40000, 7};
        for (int j = 0; j < 3; ++j) {
            const C_GROUP *g = gc_groupList[1 + j];
            // m_loadedID keeps the file's number even past int16, such as 100000. m_groupID, the
            // value the cubes carry, stays at most 32764.
            EXPECT_EQ(g->m_loadedID, numbers[j]);
            EXPECT_EQ(g->CubeCount(), 5);
            for (int i = 0; i < g->CubeCount(); ++i)
                EXPECT_EQ(g->Cubes()[i].m_groupID, g->m_groupID) << "stored under the group's own id";
            EXPECT_LE(g->m_groupID, 32764);
        }
        // Block size 10 to 20: x 10 -> 20, z 15 -> 30.
        EXPECT_EQ(gc_groupList[2]->Cubes()[0].m_xlatX32, 40);
    }
}

TEST_F(OpenDispatcherTest, CancelledSavePromptKeepsTheWorkspace)
{
    MakeGroup("Mine", {{1, 1, 0}});
    const auto before = PictureOfWorkspace(false);
    const QString path = TestEnv::MakeDir("cancel") + "/old.vxw";
    ASSERT_TRUE(TestEnv::WriteFile(path, BuildOlderWorkspace(0x55A00000, Older(5))));
    // The fixture answers the save prompt with cancel, so loading returns kOpenRefused before
    // anything is cleared.
    files.cancelNew = true;
    int kind = -1;
    STLOADSIZES sizes;
    EXPECT_EQ(LoadWorkspaceByKind(g_pData, path, &kind, &sizes), kOpenRefused);
    EXPECT_EQ(PictureOfWorkspace(false), before);
}

TEST_F(OpenDispatcherTest, OpeningPushesASnapshotOnlyAfterStartUpAndWhenBlocksChanged)
{
    MakeGroup("A", {{0, 0, 0}});
    const QString path = TestEnv::MakeDir("push") + "/a.vxw";
    ASSERT_EQ(SaveWorkspaceFile(g_pData, path, 1), SaveResult::Saved);
    g_pData->ResetWorkspace(false);
    // During start-up stage 1 opening writes no snapshot. At stage 5, with blocks changed, it
    // writes 0000.vxw.
    files.startStage = 1;
    ASSERT_NE(OpenWorkspaceFile(g_pData, path, Me(), 0), nullptr);
    EXPECT_TRUE(QDir(tempSave).entryList(QStringList{"*.vxw"}).isEmpty());
    files.startStage = 5;
    g_workspaceChanged = 1;
    ASSERT_NE(OpenWorkspaceFile(g_pData, path, Me(), 0), nullptr);
    EXPECT_EQ(QDir(tempSave).entryList(QStringList{"*.vxw"}), QStringList{"0000.vxw"});
    EXPECT_EQ(g_workspaceChanged, 1) << "added to blocks already there: in no file";
}
