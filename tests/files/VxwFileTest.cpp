// Saving and loading whole workspaces through the model.
#include "FilesTestSupport.h"

#include "model/Arena.h"
#include "model/BlockReach.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/VxwFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <random>

namespace {
// Names in several scripts, two holding underscores, so that multibyte names and names with '_' in
// them pass through a save and a load; RandomWorkspace takes them in turn by group index.
const QStringList kNames = {"Tower", "탑", "塔楼", "タワー", "Bridge_of_Boats", "다리", "桥", "橋"};

// The four bytes Bytes::u32 writes for w, for comparing with slices of a written file.
QByteArray Le(uint32_t w)
{
    return Bytes().u32(w).b;
}
} // namespace

class VxwFileTest : public FilesTest {
protected:
    // Fills the workspace from rng: 30 loose blocks coloured 1, 2, 3, with x and y in -12..12 and
    // heights 0..10, then groups of 1 to 200 blocks each with random colours. The same generator
    // state always builds the same workspace, so a failing round can be repeated.
    void RandomWorkspace(std::mt19937 &rng)
    {
        std::uniform_int_distribution<int> cell(-12, 12), height(0, 10), colour(0, 255);
        std::vector<std::array<int, 3>> loose;
        for (int i = 0; i < 30; ++i)
            loose.push_back({cell(rng), cell(rng), height(rng)});
        AddUngrouped(loose, 1, 2, 3);
        // rng() % 12 is 0..11, so there are 3 to 14 groups.
        const int groups = 3 + int(rng() % 12);
        for (int k = 0; k < groups; ++k) {
            std::vector<std::array<int, 3>> cells;
            const int n = 1 + int(rng() % 200);
            for (int i = 0; i < n; ++i)
                cells.push_back({cell(rng), cell(rng), height(rng)});
            // The "_k" suffix keeps names apart once kNames wraps: k = 8 gives "Tower_8" where k =
            // 0 gave "Tower_0".
            const QString name = kNames[k % kNames.size()] + QString("_%1").arg(k);
            // Every third group (k = 2, 5, 8, ...) gets a parent name built from the next entry
            // plus "_p"; for k = 2 that is kNames[3] + "_p".
            const QString parent = k % 3 == 2 ? kNames[(k + 1) % kNames.size()] + "_p" : QString();
            MakeGroup(name, cells, uint8_t(colour(rng)), uint8_t(colour(rng)), uint8_t(colour(rng)), parent);
        }
    }
};

TEST_F(VxwFileTest, RandomWorkspacesRoundTrip)
{
    // A fixed seed makes the six rounds the same on every run.
    std::mt19937 rng(2024);
    const QString dir = TestEnv::MakeDir("roundtrip");
    const QString picture = dir + "/sky.png";
    // The explicit length 35 takes the whole literal, "\x89" included, without its terminator. The
    // file is only compared byte for byte after the load, so it need not be a real image.
    ASSERT_TRUE(TestEnv::WriteFile(picture, QByteArray("\x89PNG fake picture bytes of odd size", 35)));
    for (int round = 0; round < 6; ++round) {
        g_pData->ResetWorkspace(false);
        RandomWorkspace(rng);
        const auto before = PictureOfWorkspace(false);
        const QString target = dir + QString("/w%1.vxw").arg(round);
        // Odd rounds go through the capture route (direct 0 answers Pending, and the file is
        // written with the shot). Even rounds write directly (direct 1 answers Saved). Only
        // capture rounds carry a background picture.
        const bool withThumbnail = round % 2 == 1;
        files.background = withThumbnail ? picture : QString();
        if (withThumbnail) {
            ASSERT_EQ(SaveWorkspaceFile(g_pData, target, 0), SaveResult::Pending);
            QImage shot(300, 300, QImage::Format_ARGB32);
            // QColor takes R, G, B, A, so the fill is R 10, G 200, B 30.
            shot.fill(QColor(10, 200, 30, 255));
            ASSERT_TRUE(WriteWorkspaceWithThumbnail(g_pData, QString(), shot));
        } else {
            ASSERT_EQ(SaveWorkspaceFile(g_pData, target, 1), SaveResult::Saved);
        }
        g_pData->ResetWorkspace(false);
        // Emptied so that the checks below see only the background this load brings.
        files.backgrounds.clear();
        ASSERT_EQ(ReadWorkspaceFile(g_pData, target, 0), kReadLoaded);
        EXPECT_EQ(PictureOfWorkspace(true), before) << "round " << round;
        EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("\n").toStdString();
        if (withThumbnail) {
            ASSERT_EQ(files.backgrounds.size(), 1);
            EXPECT_EQ(TestEnv::ReadFile(files.backgrounds[0]), TestEnv::ReadFile(picture));
            // The loaded background is copied into TempSave as _tmpImg_.png rather than pointing
            // back at the source picture.
            EXPECT_TRUE(files.backgrounds[0].endsWith("/TempSave/_tmpImg_.png"));
            std::vector<unsigned char> pixels(262144);
            ASSERT_TRUE(ReadWorkspaceThumbnail(target, pixels.data()));
            // The thumbnail comes back in B, G, R, A order: 30, 200, 10, 255 for the fill above.
            EXPECT_EQ(pixels[0], 30);  // B
            EXPECT_EQ(pixels[1], 200); // G
            EXPECT_EQ(pixels[2], 10);  // R
            EXPECT_EQ(pixels[3], 255); // A
        } else {
            EXPECT_TRUE(files.backgrounds.isEmpty());
            std::vector<unsigned char> pixels(262144);
            // A file written directly has no thumbnail, so the read fails.
            EXPECT_FALSE(ReadWorkspaceThumbnail(target, pixels.data()));
        }
    }
}

TEST_F(VxwFileTest, GoldenFileLoadsToExpectedGroups)
{
    // Cube mode, block size 10 (converted to 20), the ungrouped chunk, a hole, a group with a
    // parent, and a group whose records carry a wrong owner id.
    Bytes f;
    // A 32-byte header of eight words. The fifth word is the block size: here 10, against the 20
    // in use, so the reader rescales coordinates.
    f.u32(0x55A61234).u32(2000).u32(2000).u32(2000).u32(10).u32(5).u32(3).u32(0);
    // Each chunk starts with two tag words and then a name-length word. Here that word is 16,
    // covering "UNGROUP" and its 9 zero bytes.
    f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(16).raw("UNGROUP").zeros(9);
    // Owner -1 marks the ungrouped chunk. The count word says two records follow.
    f.u32(0x55A50020).u32(uint32_t(-1)).u32(0x55A50030).u32(2);
    // The second record is all zeros. It is dropped as a hole, so the ungrouped group ends with
    // one block.
    f.cube(30, 10, 15, 9, 8, 7, 0, -1).cube(0, 0, 0, 0, 0, 0, 0, -1); // the second is a hole
    f.u32(0x55A50000)
        .u32(0)
        .u32(0x55A50010)
        .u32(16u << 16 | 16u)
        .raw("Tower_3")
        .zeros(9)
        .raw("Base")
        .zeros(12);
    f.u32(0x55A50020).u32(3).u32(0x55A50030).u32(2);
    // Both records carry owner 77 while the chunk says id 3. The reader gives the loaded blocks
    // the group's own new id instead.
    f.cube(0, 0, 5, 1, 2, 3, 0x80, 77).cube(0, 0, 15, 1, 2, 3, 0, 77);
    const QString path = TestEnv::MakeDir("golden") + "/golden.vxw";
    ASSERT_TRUE(TestEnv::WriteFile(path, f.b));
    ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadLoaded);
    ASSERT_EQ(gc_groupList.size(), 2);
    const C_GROUP *u = gc_groupList[0];
    ASSERT_EQ(u->CubeCount(), 1);
    // x 30 → 60 and y 10 → 20: doubled in going from block size 10 to 20.
    EXPECT_EQ(u->Cubes()[0].m_xlatX32, 60);
    EXPECT_EQ(u->Cubes()[0].m_xlatY32, 20);
    EXPECT_EQ(u->Cubes()[0].m_xlatZ32, 30); // ((15 - 5) / 10) x 20 + 10
    const C_GROUP *t = gc_groupList[1];
    EXPECT_EQ(t->m_loadedName, "Tower_3");
    EXPECT_EQ(t->m_loadedID, 3);
    EXPECT_EQ(t->m_parentName, "Base");
    // The group is renamed with a fresh "Tower_" suffix. The name and id it had in the file stay
    // in m_loadedName and m_loadedID.
    EXPECT_TRUE(t->m_groupName.startsWith("Tower_"));
    ASSERT_EQ(t->CubeCount(), 2);
    // z 5 → ((5 - 5) / 10) × 20 + 10 = 10, and z 15 → 30: the cell's centre half a block above its
    // floor.
    EXPECT_EQ(t->Cubes()[0].m_xlatZ32, 10);
    EXPECT_EQ(t->Cubes()[1].m_xlatZ32, 30);
    EXPECT_EQ(t->Cubes()[0].m_groupID, t->m_groupID);
    EXPECT_EQ(t->Cubes()[0].m_r, 1);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(VxwFileTest, WriterBytesOfASmallWorkspace)
{
    // The expected bytes of a direct save: one red ungrouped block, and a two-block group with a
    // parent name.
    AddUngrouped({{1, 2, 0}}, 255, 0, 0);
    C_GROUP *g = MakeGroup("Tower_12", {{0, 0, 0}, {0, 0, 1}}, 1, 2, 3, "Base_1");
    const int id = g->m_groupID;
    const STCUBE *c = g->Cubes();
    const STCUBE *u = g_pData->GetUngroup()->Cubes();
    Bytes f;
    // The sixth word is expected to be the cube pool's used count plus one, read after the blocks
    // above are made.
    f.u32(0x55A61234).u32(2000).u32(2000).u32(2000).u32(20).u32(uint32_t(g_CUBE.m_used + 1)).u32(2).u32(0);
    f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(16).raw("UNGROUP").zeros(9);
    f.u32(0x55A50020).u32(uint32_t(-1)).u32(0x55A50030).u32(1);
    // Cell (1, 2, 0) at block size 20 is written as (20, 40, 10). x and y are cell × 20, and z is
    // the centre of the cell's height. Cell z 1 gives 30.
    f.cube(20, 40, 10, 255, 0, 0, u[0].m_flag, -1);
    f.u32(0x55A50000)
        .u32(0)
        .u32(0x55A50010)
        .u32(16u << 16 | 16u)
        .raw("Tower_12")
        .zeros(8)
        .raw("Base_1")
        .zeros(10);
    // The chunk's owner word and each record's id field hold the group's live id. The record field
    // is 16 bits, hence int16_t.
    f.u32(0x55A50020).u32(uint32_t(id)).u32(0x55A50030).u32(2);
    f.cube(0, 0, 10, 1, 2, 3, c[0].m_flag, int16_t(id)).cube(0, 0, 30, 1, 2, 3, c[1].m_flag, int16_t(id));
    const QString dir = TestEnv::MakeDir("writer");
    ASSERT_EQ(SaveWorkspaceFile(g_pData, dir + "/small.vxw", 1), SaveResult::Saved);
    // The bytes are compared as hex strings, so a failure shows both files in readable form.
    EXPECT_EQ(TestEnv::ReadFile(dir + "/small.vxw").toHex().toStdString(), f.b.toHex().toStdString());
    // The temporary file used during the save is gone once the save succeeds.
    EXPECT_FALSE(QFileInfo::exists(dir + "/__unique__.tmp"));
}

TEST_F(VxwFileTest, EmptyWorkspaceIsNotSavedButTheTargetIsRemembered)
{
    const QString dir = TestEnv::MakeDir("empty");
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/old.vxw", "old"));
    // An empty workspace writes nothing and answers Nothing. The old file keeps its bytes, yet the
    // path is still remembered as the save target.
    EXPECT_EQ(SaveWorkspaceFile(g_pData, dir + "/old.vxw", 1), SaveResult::Nothing);
    EXPECT_EQ(TestEnv::ReadFile(dir + "/old.vxw"), QByteArray("old"));
    EXPECT_EQ(RememberedSaveTarget(), dir + "/old.vxw");
    EXPECT_EQ(SaveSelectedGroups(g_pData, dir + "/old.vxw", 1), SaveResult::Nothing);
}

TEST_F(VxwFileTest, FailedSaveKeepsTheOldFile)
{
    // The temporary file cannot be made (a folder holds its name): nothing is replaced.
    MakeGroup("A", {{0, 0, 0}});
    const QString dir = TestEnv::MakeDir("blocked");
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/w.vxw", "old"));
    // A folder holding the temporary file's name keeps the temporary from being made, so the save
    // fails before the target is touched.
    ASSERT_TRUE(QDir().mkpath(dir + "/__unique__.tmp"));
    EXPECT_EQ(SaveWorkspaceFile(g_pData, dir + "/w.vxw", 1), SaveResult::Failed);
    EXPECT_EQ(TestEnv::ReadFile(dir + "/w.vxw"), QByteArray("old"));
    ASSERT_TRUE(QDir(dir + "/__unique__.tmp").removeRecursively());
    // A target that is a folder: the write succeeds, the rename fails, the temporary goes.
    ASSERT_TRUE(QDir().mkpath(dir + "/folder.vxw"));
    // The temporary can be written, but renaming it over a folder fails. The folder stays and the
    // temporary is removed.
    EXPECT_EQ(SaveWorkspaceFile(g_pData, dir + "/folder.vxw", 1), SaveResult::Failed);
    EXPECT_TRUE(QFileInfo(dir + "/folder.vxw").isDir());
    EXPECT_FALSE(QFileInfo::exists(dir + "/__unique__.tmp"));
}

TEST_F(VxwFileTest, ThumbnailRouteStaysPendingUntilWrittenAndCancelsCleanly)
{
    MakeGroup("A", {{0, 0, 0}, {1, 0, 0}});
    const QString dir = TestEnv::MakeDir("thumb");
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/w.vxw", "old"));
    // Set by hand so it is visible that a merely pending save does not clear it.
    g_workspaceChanged = 1;
    ASSERT_EQ(SaveWorkspaceFile(g_pData, dir + "/w.vxw", 0), SaveResult::Pending);
    // A pending save asks the host for exactly one capture, and writes nothing yet, not even the
    // temporary.
    EXPECT_EQ(files.captureRequests, 1);
    EXPECT_TRUE(HasPendingSave());
    EXPECT_EQ(g_workspaceChanged, 1) << "not saved until the file is written";
    EXPECT_FALSE(QFileInfo::exists(dir + "/__unique__.tmp"));
    CancelPendingSave();
    EXPECT_FALSE(HasPendingSave());
    // After the cancel there is nothing pending. A shot delivered late writes nothing and answers
    // false, leaving the old file and no temporary behind.
    EXPECT_FALSE(WriteWorkspaceWithThumbnail(g_pData, QString(), QImage(8, 8, QImage::Format_ARGB32)));
    EXPECT_EQ(TestEnv::ReadFile(dir + "/w.vxw"), QByteArray("old"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"w.vxw"});
    EXPECT_EQ(g_workspaceChanged, 1);

    ASSERT_EQ(SaveWorkspaceFile(g_pData, dir + "/w.vxw", 0), SaveResult::Pending);
    QImage shot(64, 64, QImage::Format_ARGB32);
    // Fully transparent pixels, to check how the writer treats alpha 0.
    shot.fill(Qt::transparent); // fully transparent pixels become opaque white
    ASSERT_TRUE(WriteWorkspaceWithThumbnail(g_pData, QString(), shot));
    EXPECT_EQ(g_workspaceChanged, 0);
    ASSERT_EQ(files.finished.size(), 1);
    // One finished report, whose second member is true for this written save.
    EXPECT_TRUE(files.finished[0].second);
    const QByteArray bytes = TestEnv::ReadFile(dir + "/w.vxw");
    ASSERT_GT(bytes.size(), 48 + 65536);
    // After the 32-byte header comes the picture chunk: its tag, 128, 128 and 65,536, which is 128
    // × 128 × 4 bytes.
    EXPECT_EQ(bytes.mid(32, 16), Le(0x55A50055) + Le(128) + Le(128) + Le(65536));
    // All 0xFF: every transparent pixel was written as opaque white.
    EXPECT_EQ(bytes.mid(48, 65536), QByteArray(65536, '\xFF'));
}

TEST_F(VxwFileTest, LongNamesAreCutNotDropped)
{
    // U+D0A8 takes 3 bytes in UTF-8, so 700 of them make 2,100 bytes.
    const QString longName = QString(700, QChar(0xD0A8)); // 3 bytes each: 2,100 bytes
    MakeGroup(longName, {{0, 0, 0}, {0, 1, 0}});
    const QString path = TestEnv::MakeDir("long") + "/long.vxw";
    ASSERT_EQ(SaveWorkspaceFile(g_pData, path, 1), SaveResult::Saved);
    g_pData->ResetWorkspace(false);
    ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadLoaded);
    ASSERT_EQ(gc_groupList.size(), 2);
    EXPECT_EQ(gc_groupList[1]->CubeCount(), 2);
    // The name comes back cut to 335 characters (1,005 bytes), and the group keeps both blocks.
    EXPECT_EQ(gc_groupList[1]->m_loadedName, QString(335, QChar(0xD0A8)));
}

TEST_F(VxwFileTest, MergeSelectsEveryLoadedGroupFarOnesToo)
{
    MakeGroup("Near", {{0, 0, 0}, {1, 0, 0}});
    // Groups far from the others and from the workspace must still load and be selected.
    MakeGroup("Far", {{300, 300, 0}, {301, 300, 0}}); // far from "Near" and the workspace
    MakeGroup("Single", {{350, -350, 0}});
    const QString path = TestEnv::MakeDir("far") + "/far.vxw";
    ASSERT_EQ(SaveWorkspaceFile(g_pData, path, 1), SaveResult::Saved);
    g_pData->ResetWorkspace(false);
    MakeGroup("Existing", {{5, 5, 0}});
    host.controller = true;
    host.messages.clear();
    ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadLoaded);
    // The load adds to the workspace rather than replacing it.
    ASSERT_EQ(gc_groupList.size(), 5); // UNGROUP, Existing and the three read
    QStringList names;
    // The loaded groups follow UNGROUP and Existing, from index 2 on, in file order.
    for (int i = 2; i < gc_groupList.size(); ++i)
        names << gc_groupList[i]->m_loadedName;
    EXPECT_EQ(names, (QStringList{"Near", "Far", "Single"}));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('\n').toStdString();
    // Every group read is selected; the last one becomes the selected one.
    QStringList selected;
    // The selection holds each loaded group in file order. "Existing" is not among them.
    for (int id : g_pData->m_selectedGroupIDList)
        selected << g_pData->FindGroupById(id)->m_loadedName;
    EXPECT_EQ(selected, (QStringList{"Near", "Far", "Single"}));
    ASSERT_FALSE(g_pData->m_selectedGroupIDList.isEmpty());
    // The host's selected group is the last one loaded.
    EXPECT_EQ(host.selected, g_pData->m_selectedGroupIDList.last());
}

TEST_F(VxwFileTest, UngroupedChunkTarget)
{
    // Into a workspace whose only group is an empty ungrouped group the cubes return to it;
    // otherwise, or as new, they become a group named from "UNGROUP".
    AddUngrouped({{0, 0, 0}, {1, 0, 0}});
    const QString path = TestEnv::MakeDir("ungroup") + "/u.vxw";
    ASSERT_EQ(SaveWorkspaceFile(g_pData, path, 1), SaveResult::Saved);
    g_pData->ResetWorkspace(false);
    // Into a workspace whose only group is an empty UNGROUP, the ungrouped blocks go back into it
    // and no group is added.
    ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadLoaded);
    EXPECT_EQ(gc_groupList.size(), 1);
    EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 2);
    // Now UNGROUP already holds blocks, so the same chunk becomes a new group named from
    // "UNGROUP".
    ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadLoaded);
    ASSERT_EQ(gc_groupList.size(), 2);
    EXPECT_TRUE(gc_groupList[1]->m_groupName.startsWith("UNGROUP_"));
    g_pData->ResetWorkspace(false);
    // With last argument 1, the chunk becomes a new group even in an empty workspace.
    ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 1), kReadLoaded);
    EXPECT_EQ(gc_groupList.size(), 2);
}

TEST_F(VxwFileTest, DamagedFilesLeaveTheWorkspaceAsItWas)
{
    // A sound file to damage: two groups and a picture chunk.
    MakeGroup("A", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    MakeGroup("B", {{0, 3, 0}, {1, 3, 0}});
    const QString dir = TestEnv::MakeDir("damaged");
    ASSERT_EQ(SaveWorkspaceFile(g_pData, dir + "/sound.vxw", 1), SaveResult::Saved);
    const QByteArray sound = TestEnv::ReadFile(dir + "/sound.vxw");
    const int firstChunk = 32;
    // 32-byte header, 16 bytes of tags and name length, the 16-byte name field, then 12 bytes of
    // owner tag, id and count tag: the count word sits at 76.
    const int firstCount = firstChunk + 16 + 16 + 12; // name field of "A_..." is 16 bytes
    // 76 + the 4-byte count + three 20-byte records = 140, where chunk B starts.
    const int secondChunk = firstCount + 4 + 3 * 20;
    // A copy of the sound file with one word replaced at byte offset at.
    const auto patch = [&sound](int at, uint32_t w) {
        QByteArray b = sound;
        b.replace(at, 4, Le(w));
        return b;
    };
    g_pData->ResetWorkspace(false);
    // A different workspace, so the checks can show that a load only adds groups and that a failed
    // load leaves this workspace unchanged.
    MakeGroup("Before", {{9, 9, 0}, {9, 9, 1}});
    AddUngrouped({{-5, -5, 0}});
    const auto before = PictureOfWorkspace(false);

    const struct {
        const char *what;
        QByteArray file;
        int result;
        int groupsAdded;
        const char *message; // start of the expected message
    } cases[] = {
        {"count too large", patch(firstCount, 4), kReadDamaged, 0, "The file is damaged"},
        {"count negative", patch(firstCount, uint32_t(-2)), kReadDamaged, 0, "The file is damaged"},
        {"count beyond int32 room", patch(firstCount, 0x7FFFFFFF), kReadDamaged, 0, "The file is damaged"},
        {"second count too large", patch(secondChunk + 16 + 16 + 12, 3), kReadDamaged, 0,
         "The file is damaged"},
        {"bad chunk tag", patch(secondChunk, 0xDEADBEEF), kReadDamaged, 0, "The file is damaged"},
        {"name length beyond the file", patch(firstChunk + 12, 0xFFFF), kReadDamaged, 0,
         "The file is damaged"},
        {"block size 0", patch(16, 0), kReadDamaged, 0, "The file is damaged"},
        {"block size negative", patch(16, uint32_t(-20)), kReadDamaged, 0, "The file is damaged"},
        {"cut inside the first chunk", sound.left(firstCount + 30), kReadDamaged, 0, "The file is damaged"},
        {"cut between the chunks", sound.left(secondChunk), kReadLoaded, 1, nullptr},
        {"wild coordinate", patch(firstCount + 4, 0x40000000), kReadLoaded, 2, "Damaged parts of the file"},
        {"header only", sound.left(32), kReadLoaded, 0, nullptr},
        {"too short for a header", sound.left(20), kReadDamaged, 0, "The file is damaged"},
    };
    for (const auto &c : cases) {
        const QString path = dir + "/case.vxw";
        ASSERT_TRUE(TestEnv::WriteFile(path, c.file));
        host.messages.clear();
        const int groupsBefore = gc_groupList.size();
        EXPECT_EQ(ReadWorkspaceFile(g_pData, path, 0), c.result) << c.what;
        EXPECT_EQ(gc_groupList.size() - groupsBefore, c.groupsAdded) << c.what;
        if (c.message) {
            ASSERT_EQ(host.messages.size(), 1) << c.what;
            EXPECT_TRUE(host.messages[0].startsWith(c.message))
                << c.what << ": " << host.messages[0].toStdString();
        } else {
            EXPECT_TRUE(host.messages.isEmpty()) << c.what;
        }
        // Take the loaded groups out again; what was there must be untouched.
        while (gc_groupList.size() > groupsBefore)
            g_pData->DeleteGroup(gc_groupList.last()->m_groupID, 1);
        EXPECT_EQ(PictureOfWorkspace(false), before) << c.what;
    }
    // A file that does not exist answers kReadNotOpened rather than a damage result.
    EXPECT_EQ(ReadWorkspaceFile(g_pData, dir + "/missing.vxw", 0), kReadNotOpened);
}

// The LEGO entry and a coarser grid keep every block on its cell, so a group the program
// made inside its workspace can lie many workspaces out after the change; reading such a
// file back keeps it. A centre no mode can make is still left out.
TEST_F(VxwFileTest, BlocksTheModesMoveFarOutAreReadBackWhileWildOnesAreLeftOut)
{
    const struct {
        const char *what;
        int fileRes, blockRes, y; // the far block's y, in the file's world units
        int kept;
    } cases[] = {
        {"LEGO entry: 71 cells out at 8 mm", 160, 160, -71 * 160, 2},
        {"a 1 mm snapshot read after the LEGO entry", 20, 160, -71 * 20, 2},
        {"a 1 mm snapshot read after the 10 mm grid", 20, 200, -71 * 20, 2},
        {"the largest workspace's edge after the LEGO entry", 160, 160, 16249 * 160, 2},
        {"a hand-made block far beyond any workspace", 20, 20, 50000000, 1},
    };
    const QString dir = TestEnv::MakeDir("farblocks");
    for (const auto &c : cases) {
        g_pData->ResetWorkspace(false);
        // The live block size. fileRes is the one written in the file's header, so the reader
        // converts between the two.
        g_blockRes = c.blockRes;
        g_halfBlockRes = c.blockRes / 2;
        g_workspaceHalfX = g_workspaceHalfY = 2000;
        Bytes f;
        f.u32(0x55A61234).u32(2000).u32(2000).u32(2000).u32(uint32_t(c.fileRes)).u32(2).u32(2).u32(0);
        f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(16).raw("Far_1").zeros(11);
        f.u32(0x55A50020).u32(1).u32(0x55A50030).u32(2);
        // One block at the centre of cell 0 and one at y = c.y. For example, -71 × 160 = -11,360
        // is 71 cells out at block size 160.
        f.cube(0, 0, c.fileRes / 2, 9, 8, 7, 0, 1).cube(0, c.y, c.fileRes / 2, 9, 8, 7, 0, 1);
        const QString path = dir + "/far.vxw";
        ASSERT_TRUE(TestEnv::WriteFile(path, f.b));
        host.messages.clear();
        ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadLoaded) << c.what;
        ASSERT_EQ(gc_groupList.size(), 2) << c.what;
        EXPECT_EQ(gc_groupList[1]->CubeCount(), c.kept) << c.what;
        // A message appears exactly when the far block was left out.
        EXPECT_EQ(host.messages.isEmpty(), c.kept == 2) << c.what;
    }
}

// The edits stop where this reader stops keeping blocks: a block on the edge of the range,
// on any axis and at any block size, is read back and may be placed; one block further out is
// left out and may not be placed.
TEST_F(VxwFileTest, TheEditsReachIsExactlyWhatTheReaderKeeps)
{
    const QString dir = TestEnv::MakeDir("reach");
    for (int res : {2, 20, 160}) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int sign : {1, -1}) {
                if (axis == 2 && sign < 0)
                    continue; // nothing stands under the floor
                for (int beyond : {0, 1}) {
                    SCOPED_TRACE(testing::Message()
                                 << res << " axis " << axis << " sign " << sign << " +" << beyond);
                    g_pData->ResetWorkspace(false);
                    g_blockRes = res;
                    g_halfBlockRes = res / 2;
                    // The far block's centre: 130,000 cells out (the top layer's centre one
                    // cell lower, half a block above its floor), then one block further.
                    int64_t far[3] = {0, 0, res / 2};
                    // At res 20 with beyond 0: z = 129,999 × 20 + 10 = 2,599,990, and x or y =
                    // ±2,600,000. With beyond 1 each moves one block further, to 2,600,010 and
                    // ±2,600,020.
                    far[axis] = axis == 2 ? (130000 - 1 + beyond) * int64_t(res) + res / 2
                                          : sign * (130000 + beyond) * int64_t(res);
                    Bytes f;
                    f.u32(0x55A61234).u32(2000).u32(2000).u32(2000).u32(uint32_t(res)).u32(2).u32(2).u32(0);
                    f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(16).raw("Far_1").zeros(11);
                    f.u32(0x55A50020).u32(1).u32(0x55A50030).u32(2);
                    f.cube(0, 0, res / 2, 9, 8, 7, 0, 1)
                        .cube(int32_t(far[0]), int32_t(far[1]), int32_t(far[2]), 9, 8, 7, 0, 1);
                    const QString path = dir + "/reach.vxw";
                    ASSERT_TRUE(TestEnv::WriteFile(path, f.b));
                    ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadLoaded);
                    ASSERT_EQ(gc_groupList.size(), 2);
                    const bool kept = gc_groupList[1]->CubeCount() == 2;
                    EXPECT_EQ(kept, beyond == 0);
                    // BlocksWithinReach over the one-point box must agree with what the reader
                    // kept.
                    EXPECT_EQ(BlocksWithinReach(far, far), kept);
                }
            }
        }
    }
    // The block size is a global shared by the tests, so it is put back to 20 and 10.
    g_blockRes = 20;
    g_halfBlockRes = 10;
}

TEST_F(VxwFileTest, LegoCheckRefusesMixedFilesInOriginalMode)
{
    MakeGroup("A", {{0, 0, 0}});
    g_legoMode = 1;
    g_legoKind = 1; // Mixed: saves as a Mixed file
    const QString path = TestEnv::MakeDir("lego") + "/mixed.vxw";
    ASSERT_EQ(SaveWorkspaceFile(g_pData, path, 1), SaveResult::Saved);
    // A Mixed save opens with 0x55A31234 where a cube-kind file opens with 0x55A61234.
    EXPECT_EQ(TestEnv::ReadFile(path).left(4), Le(0x55A31234));
    g_pData->ResetWorkspace(false);
    g_legoKind = 0;
    host.messages.clear();
    EXPECT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadRefusedLego);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], "Cannot load LEGO Mixed block in LEGO Original mode.");
    // Language 3 gives the same refusal in Japanese.
    g_uiLanguage = 3;
    EXPECT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadRefusedLego);
    EXPECT_EQ(host.messages[1],
              QString::fromUtf8("レゴオリジナルモードではレゴミックスモードファイルは読み込めません。"));
    // Only UNGROUP remains: neither refused read added a group.
    EXPECT_EQ(gc_groupList.size(), 1);
}

TEST_F(VxwFileTest, NoRoomInThePoolTakesTheWholeLoadBack)
{
    // A sound file whose second group is larger than the cube pool takes: the first group,
    // already made, is removed again and the workspace is as it was, its selection too.
    const int mine = MakeGroup("Mine", {{1, 1, 0}})->m_groupID;
    AddUngrouped({{3, 3, 0}});
    host.controller = true;
    g_pData->SelectGroup(mine, false);
    const auto before = PictureOfWorkspace(false);
    const int huge = g_maxNofCubes; // more than the pool hands out
    Bytes f;
    f.u32(0x55A61234).u32(2000).u32(2000).u32(2000).u32(20).u32(uint32_t(huge + 1)).u32(2).u32(0);
    f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(16).raw("Small").zeros(11);
    // "Small" fits and is made first. "Huge" then fails, so the load has to remove Small again.
    f.u32(0x55A50020).u32(0).u32(0x55A50030).u32(1).cube(0, 0, 10, 1, 1, 1, 0, 0);
    f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(16).raw("Huge").zeros(12);
    f.u32(0x55A50020).u32(1).u32(0x55A50030).u32(uint32_t(huge));
    QByteArray file = f.b;
    // The file is padded with huge × 20 bytes of 0x01, so every promised record is present. The
    // failure comes from the pool, not from a short file.
    file.append(QByteArray(huge * 20, '\x01'));
    host.messages.clear();
    // ReadWorkspaceBytes reads from memory; the name is used only for messages.
    EXPECT_EQ(ReadWorkspaceBytes(g_pData, file, "huge.vxw", 0), kReadNoRoom);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], "Out of memory for cubes !");
    EXPECT_EQ(PictureOfWorkspace(false), before);
    EXPECT_EQ(gc_groupList.size(), 2);
    // Both the host's selected group and the selection list are put back to "Mine".
    EXPECT_EQ(host.selected, mine);
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{mine});
}

TEST_F(VxwFileTest, GroupsTooScatteredForTheCellIndexTakeTheLoadBack)
{
    // Few cubes, each alone in its 8x8x8 block of the cell index: the cube pool holds them, the
    // cell pool cannot index them. The load is refused instead of ending the program.
    const int mine = MakeGroup("Mine", {{1, 1, 0}})->m_groupID;
    host.controller = true;
    g_pData->SelectGroup(mine, false);
    const auto before = PictureOfWorkspace(false);
    // side cubed exceeds the number of 512-cell index blocks the pool has. With 512,000 cells that
    // is cbrt(1,000) = 10, so side is 12 and n is 1,728.
    const int side = int(std::cbrt(double(g_maxNofCells / 512))) + 2;
    const int n = side * side * side;
    Bytes f;
    f.u32(0x55A61234).u32(2000).u32(2000).u32(2000).u32(20).u32(uint32_t(n)).u32(1).u32(0);
    f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(16).raw("Apart").zeros(11);
    f.u32(0x55A50020).u32(0).u32(0x55A50030).u32(uint32_t(n));
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            for (int k = 0; k < side; ++k)
                f.cube(160 * i, 160 * j, 10 + 160 * k, 1, 1, 1, 0, 0);
    host.messages.clear();
    EXPECT_EQ(ReadWorkspaceBytes(g_pData, f.b, "apart.vxw", 0), kReadNoRoom);
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("Out of memory for cubes !")});
    EXPECT_EQ(PictureOfWorkspace(false), before);
    EXPECT_EQ(host.selected, mine);
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{mine});
}

TEST_F(VxwFileTest, ThumbnailRouteWritesWhatWasAskedWhateverIsSelected)
{
    // A whole save while a group is selected writes every group and clears the changed flag;
    // a selected-group save writes its group alone and leaves the flag set.
    C_GROUP *a = MakeGroup("A", {{0, 0, 0}, {1, 0, 0}});
    C_GROUP *b = MakeGroup("B", {{5, 0, 0}});
    const QString dir = TestEnv::MakeDir("thumbsel");
    QImage shot(64, 64, QImage::Format_ARGB32);
    shot.fill(Qt::white);
    // A is selected while the whole workspace is saved, to show that the selection does not narrow
    // a whole save.
    g_modelHost->SetSelectedGroupID(a->m_groupID);

    g_workspaceChanged = 1;
    ASSERT_EQ(SaveWorkspaceFile(g_pData, dir + "/all.vxw", 0), SaveResult::Pending);
    ASSERT_TRUE(WriteWorkspaceWithThumbnail(g_pData, QString(), shot));
    EXPECT_EQ(g_workspaceChanged, 0);

    g_workspaceChanged = 1;
    ASSERT_EQ(SaveSelectedGroups(g_pData, dir + "/one.vxw", 0), SaveResult::Pending);
    ASSERT_TRUE(WriteWorkspaceWithThumbnail(g_pData, QString(), shot));
    EXPECT_EQ(g_workspaceChanged, 1) << "the other groups are still unsaved";

    const int before = int(gc_groupList.size());
    // With last argument 1 every chunk becomes a new group: all.vxw adds A and B, and one.vxw adds
    // A alone.
    ASSERT_EQ(ReadWorkspaceFile(g_pData, dir + "/all.vxw", 1), kReadLoaded);
    EXPECT_EQ(int(gc_groupList.size()), before + 2);
    ASSERT_EQ(ReadWorkspaceFile(g_pData, dir + "/one.vxw", 1), kReadLoaded);
    EXPECT_EQ(int(gc_groupList.size()), before + 3);
    Q_UNUSED(b);
}

// An Undo or Redo may change the workspace while the capture frame waits: the file written at
// the shutter carries the header of what it holds then, so it reads back whole.
TEST_F(VxwFileTest, ThumbnailRouteHeaderIsMadeAtTheShutter)
{
    const QString dir = TestEnv::MakeDir("shutter");
    QImage shot(32, 32, QImage::Format_ARGB32);
    shot.fill(Qt::white);
    // direct 0 takes the capture route (Pending), and 1 writes at once (Saved).
    const auto save = [](bool selectedOnly, const QString &target, uint8_t direct) {
        return selectedOnly ? SaveSelectedGroups(g_pData, target, direct)
                            : SaveWorkspaceFile(g_pData, target, direct);
    };
    const struct {
        const char *what;
        bool selectedOnly;
    } cases[] = {{"the workspace gains a group", false}, {"the selected group grows", true}};
    for (const auto &c : cases) {
        g_pData->ResetWorkspace(false);
        AddUngrouped({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        C_GROUP *box = MakeGroup("Box", {{0, 3, 0}, {1, 3, 0}});
        // Only Box is selected in the selected-only case; -1 selects nothing for the whole save.
        g_modelHost->SetSelectedGroupID(c.selectedOnly ? box->m_groupID : -1);
        const QString target = dir + "/r.vxw";
        ASSERT_EQ(save(c.selectedOnly, target, 0), SaveResult::Pending) << c.what;
        // While the frame waits, a Redo brings a sphere back and the box a block more.
        MakeGroup("Sphere", {{5, 5, 0}, {5, 5, 1}, {6, 5, 0}});
        const int n = box->CubeCount();
        // Box grows by one: a run of n + 1 records is taken, and the new last record copies the
        // first one block higher. Both counts are set before RebuildGroup.
        STSEGMENT *run = g_CUBE.Alloc(n + 1, box->m_groupID);
        ASSERT_NE(run, nullptr);
        STCUBE *cubes = static_cast<STCUBE *>(run->m_cubeBuffLink);
        cubes[n] = cubes[0];
        cubes[n].m_xlatZ32 += g_blockRes;
        run->m_count = run->m_drawCount = n + 1;
        g_pData->RebuildGroup(box);
        ASSERT_TRUE(WriteWorkspaceWithThumbnail(g_pData, QString(), shot)) << c.what;

        std::vector<GroupPicture> written = PictureOfWorkspace(false);
        if (c.selectedOnly)
            written.erase(std::remove_if(written.begin(), written.end(),
                                         [](const GroupPicture &g) { return g.name != "Box"; }),
                          written.end());
        const QString direct = dir + "/direct.vxw";
        ASSERT_EQ(save(c.selectedOnly, direct, 1), SaveResult::Saved) << c.what;
        // The pending file's header matches a direct save made now, so the header reflects the
        // workspace at write time rather than at the request.
        EXPECT_EQ(TestEnv::ReadFile(target).left(32).toHex().toStdString(),
                  TestEnv::ReadFile(direct).left(32).toHex().toStdString())
            << c.what << ": the header a save of the same groups writes now";
        g_pData->ResetWorkspace(false);
        host.messages.clear();
        ASSERT_EQ(ReadWorkspaceFile(g_pData, target, 0), kReadLoaded) << c.what;
        // The read-back matches what the workspace held at the shutter: every group, or Box alone
        // for the selected-only case.
        EXPECT_EQ(PictureOfWorkspace(true), written) << c.what;
        EXPECT_TRUE(host.messages.isEmpty()) << c.what;
    }
}
