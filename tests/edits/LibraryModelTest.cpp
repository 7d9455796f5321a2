// Library model files into a new group for the placing job.
#include "edits/EditTestSupport.h"
#include "model/Arena.h"
#include "model/C_GROUP.h"
#include "model/files/LibraryModelFile.h"
#include "model/files/VxwFormat.h"
#include "support/MdlBytes.h"

#include <QTemporaryDir>
#include <algorithm>
#include <climits>

namespace {

// Fixture that hands byte arrays to mdl::LoadLibraryModel through an in-memory source, so only the
// last test needs a real file.
class LibraryModelTest : public EditTest {
protected:
    // The group name is taken from the file's base name, and jk sets the group's no-studs flag.
    C_GROUP *Load(const QByteArray &bytes, const QString &path = QStringLiteral("/m/KIVOModel/Car.mdl"),
                  bool jk = false)
    {
        // The source reads straight from bytes, which stays alive until the load returns.
        vxw::MemorySource source(bytes.constData(), bytes.size());
        return mdl::LoadLibraryModel(g_pData, source, path, jk);
    }
    // Returns each cube's world translation, sorted so that cube order cannot affect comparisons.
    static std::vector<std::array<int32_t, 3>> Positions(const C_GROUP *g)
    {
        std::vector<std::array<int32_t, 3>> out;
        for (int i = 0; i < g->CubeCount(); ++i) {
            const STCUBE &c = g->Cubes()[i];
            out.push_back({c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(LibraryModelTest, BlocksStandOnTheFloorAtTheWorkspaceBlockSize)
{
    // Each entry gives a block's three cell coordinates and a 0xRRGGBB colour; these two sit one
    // cell apart along x.
    const QByteArray file = MdlFile({{5, 7, 2, 0x102030}, {6, 7, 2, 0x405060}});
    // At both block sizes the lowest block moves to x = y = 0 and rests on the floor at half a
    // block, and the neighbour sits one block further along x.
    for (int res : {20, 40}) {
        g_blockRes = res, g_halfBlockRes = res / 2;
        // Clearing the job group lets each pass check that the load sets it again.
        edit.State().m_jobGroup = nullptr;
        C_GROUP *g = Load(file);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(Positions(g), (std::vector<std::array<int32_t, 3>>{{0, 0, res / 2}, {res, 0, res / 2}}));
        // Loading hands the new hidden group to the placing job: job, default model, job group and
        // selection are all set.
        EXPECT_EQ(edit.CurrentJob(), 3);
        EXPECT_EQ(edit.State().m_defaultModel, 12);
        EXPECT_EQ(edit.State().m_jobGroup, g);
        EXPECT_EQ(g->m_hidden, 1);
        EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{g->m_groupID});
        EXPECT_EQ(g->m_fileName, QStringLiteral("/m/KIVOModel/Car.mdl"));
        const STCUBE &first = g->Cubes()[0];
        // The colour word splits into bytes, so 0x102030 gives r 0x10, g 0x20, b 0x30.
        EXPECT_EQ((std::array<int, 3>{first.m_r, first.m_g, first.m_b}),
                  (std::array<int, 3>{0x10, 0x20, 0x30}));
    }
    // The global block size is restored for later tests.
    g_blockRes = 20, g_halfBlockRes = 10;
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(LibraryModelTest, NamesFlagsAndEmptyModels)
{
    C_GROUP *a = Load(MdlFile({{0, 0, 0, 0}}));
    C_GROUP *b = Load(MdlFile({{0, 0, 0, 0}}), QStringLiteral("/m/JK/Car.mdl"), true);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->m_groupName.startsWith(QStringLiteral("Car_")));
    EXPECT_TRUE(b->m_groupName.startsWith(QStringLiteral("Car_")));
    // The same base name still gives two distinct group names.
    EXPECT_NE(a->m_groupName, b->m_groupName);
    EXPECT_EQ(a->m_noStuds, 0);
    EXPECT_EQ(b->m_noStuds, 1);
    // n = 0, and a magic that marks no picture: the blocks load all the same.
    C_GROUP *empty = Load(MdlFile({}));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->CubeCount(), 0);
    EXPECT_EQ(empty->m_hidden, 1);
    EXPECT_EQ(edit.State().m_jobGroup, empty);
    C_GROUP *odd = Load(MdlFile({{1, 1, 1, 0}}, 0x12345678u));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->CubeCount(), 1);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(LibraryModelTest, OutOfSequenceIndexLeavesNoGroup)
{
    const int groups = gc_groupList.size();
    // Setting job 0 first shows that a failed load leaves the current job alone.
    edit.ForceCurrentJob(0);
    // The index sequence 0, 1, 3 skips a value, so the whole load is abandoned without a group and
    // with one damaged-file message.
    Load(MdlFile({{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}}, 0xAAAA5555u, {0, 0, 255, 255}, -1, {0, 1, 3}));
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_EQ(edit.CurrentJob(), 0);
    EXPECT_EQ(edit.State().m_jobGroup, nullptr);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains(QStringLiteral("damaged")));
    EXPECT_POOLS_CONSISTENT();
}

// What is left out counts the records the file holds, at least in part, that were not placed:
// a record the cut went through counts as one, and so does each record too far away; the
// header's count is never the number. A model file holds no pictures, so only blocks are named.
TEST_F(LibraryModelTest, CountsAndCutFilesPlaceWhatIsThere)
{
    const std::vector<MdlBlock> two = {{0, 0, 0, 0}, {1, 0, 0, 0}};
    const std::vector<MdlBlock> withFar = {{0, 0, 0, 0}, {INT_MAX, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}};
    const auto leftOut = [](int n) {
        return QStringLiteral("Damaged parts of the file were left out (%1 blocks).").arg(n);
    };
    const QString uncounted = QStringLiteral("Damaged parts of the file were left out.");
    struct Case {
        const char *what;
        QByteArray bytes;
        int blocks;
        QString message; // empty: none
    };
    const QByteArray whole = MdlFile(two);
    const QByteArray huge = MdlFile(two, 0xAAAA5555u, {0, 0, 255, 255}, INT_MAX);
    const Case cases[] = {
        {"n = -1", MdlFile(two, 0xAAAA5555u, {0, 0, 255, 255}, 0xFFFFFFFF), 0, QString()},
        {"n = 2^31 - 1, the trailing word taken for a cut record", huge, 2, leftOut(1)},
        {"n = 2^31 - 1, no trailing word", huge.left(262176 + 64), 2, uncounted},
        {"cut header", whole.left(262144 + 20), 0, QString()},
        {"cut last record", whole.left(262176 + 32 + 16), 1, leftOut(1)},
        {"cut between records", whole.left(262176 + 32), 1, uncounted},
        {"a record too far", MdlFile(withFar), 3, leftOut(1)},
        {"a record too far and a cut one", MdlFile(withFar).left(262176 + 3 * 32 + 8), 2, leftOut(2)},
        {"a record too far, n = 2^31 - 1", MdlFile(withFar, 0xAAAA5555u, {0, 0, 255, 255}, INT_MAX), 3,
         leftOut(2)},
    };
    // Every case still yields a group; only the block count and the message differ.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        C_GROUP *g = Load(c.bytes);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->CubeCount(), c.blocks);
        EXPECT_EQ(host.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // The same text in the user's language.
    g_uiLanguage = 1;
    host.messages.clear();
    ASSERT_NE(Load(whole.left(262176 + 32 + 16)), nullptr);
    EXPECT_EQ(host.messages,
              QStringList{QString::fromUtf8("파일의 손상된 부분을 빼고 읽었습니다 (블록 1개).")});
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(LibraryModelTest, CellsNearTheIntLimitsKeepTheirShapeAndFarOnesAreSkipped)
{
    // The two cells at the int limits keep their one-cell spacing (20 apart) while the origin cell
    // is dropped and counted as left out.
    C_GROUP *g = Load(MdlFile({{INT_MAX, INT_MIN, 0, 0}, {INT_MAX - 1, INT_MIN, 0, 0}, {0, 0, 0, 0}}));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Positions(g), (std::vector<std::array<int32_t, 3>>{{0, 0, 10}, {20, 0, 10}}));
    EXPECT_EQ(host.messages,
              QStringList{QStringLiteral("Damaged parts of the file were left out (1 blocks).")});
}

TEST_F(LibraryModelTest, AFullPoolMakesNoGroup)
{
    // One free cube for four blocks: the load returns null, adds no group and gives one
    // out-of-memory message.
    FillPoolLeaving(1);
    const int groups = gc_groupList.size();
    host.messages.clear();
    EXPECT_EQ(Load(MdlFile({{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}})), nullptr);
    EXPECT_EQ(gc_groupList.size(), groups);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains(QStringLiteral("Out of memory for cubes")));
}

TEST_F(LibraryModelTest, BlocksTooScatteredForTheCellIndexMakeNoGroup)
{
    // Each block alone in its 8x8x8 block of the cell index: more index than the pool holds.
    const int groups = gc_groupList.size();
    host.messages.clear();
    EXPECT_EQ(Load(MdlFile(ScatteredMdlBlocks(g_maxNofCells))), nullptr);
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("Out of memory for cubes !")});
}

TEST_F(LibraryModelTest, ModelLoadsFromItsFile)
{
    // The temporary directory and the model file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tree.mdl"));
    ASSERT_TRUE(WriteBytes(path, MdlFile({{3, 3, 0, 0x00ff00}})));
    // The file-path form puts the loaded group into the placing job and names it from the base
    // name "Tree".
    g_pData->LoadLibraryModel(path, false);
    ASSERT_NE(edit.State().m_jobGroup, nullptr);
    EXPECT_TRUE(edit.State().m_jobGroup->m_groupName.startsWith(QStringLiteral("Tree_")));
    const int groups = gc_groupList.size();
    // A missing file adds no group.
    g_pData->LoadLibraryModel(dir.filePath(QStringLiteral("missing.mdl")), false);
    EXPECT_EQ(gc_groupList.size(), groups);
}

} // namespace
