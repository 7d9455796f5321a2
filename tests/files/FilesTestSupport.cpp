/*
 * The shared fixture of the file tests brings the model's globals up once per process, with an
 * arena size taken from MOLDARIS_ARENA_MB or 16. A global test environment shuts them down after
 * all tests. Each test resets the workspace globals, installs the recording hosts, builds a fresh
 * C_DATA and empties the TempSave folder. Helpers fill cube segments for grouped and ungrouped
 * cubes, describe a workspace for comparison, and build little-endian byte files by hand.
 */
#include "FilesTestSupport.h"

#include "model/files/TempSaveFiles.h"
#include "support/TestEnv.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>

namespace {
class ModelGlobalsEnvironment : public ::testing::Environment {
public:
    // This runs once after all tests. The globals are set up lazily by the first SetUp, so they
    // are shut down only if that happened.
    void TearDown() override
    {
        delete g_pData;
        g_pData = nullptr;
        if (ModelGlobalsReady())
            ShutdownModelGlobals();
    }
};
// Registering during static initialization gives the environment to gtest, which owns and deletes
// it.
const auto *s_env = ::testing::AddGlobalTestEnvironment(new ModelGlobalsEnvironment);
} // namespace

std::vector<GroupPicture> PictureOfWorkspace(bool useLoadedNames)
{
    std::vector<GroupPicture> out;
    for (const C_GROUP *g : gc_groupList) {
        // Groups without cubes are left out, so empty groups do not affect comparisons.
        if (g->CubeCount() == 0)
            continue;
        GroupPicture p;
        p.name = g->m_groupID == -1 ? QStringLiteral("UNGROUP")
                 : useLoadedNames   ? g->m_loadedName
                                    : g->m_groupName;
        p.parent = g->m_parentName;
        const STCUBE *c = g->Cubes();
        for (int i = 0; i < g->CubeCount(); ++i)
            p.cubes.emplace_back(c[i].m_xlatX32, c[i].m_xlatY32, c[i].m_xlatZ32, c[i].m_r, c[i].m_g,
                                 c[i].m_b);
        // Sorting the cubes makes two pictures equal regardless of the order in which a load
        // stored them.
        std::sort(p.cubes.begin(), p.cubes.end());
        out.push_back(p);
    }
    return out;
}

void FilesTest::SetUp()
{
    if (!ModelGlobalsReady()) {
        const char *env = std::getenv("MOLDARIS_ARENA_MB");
        QString error;
        ASSERT_TRUE(InitModelGlobals(env ? std::atoi(env) : 16, &error)) << error.toStdString();
    }
    // These globals are reset before every test because earlier tests may change them. Cells are
    // 20 units wide, and the half step of 10 lifts cube centres.
    g_blockRes = 20;
    g_halfBlockRes = 10;
    g_workspaceHalfX = g_workspaceHalfY = g_workspaceHeight = 2000;
    g_uiLanguage = 0;
    g_legoMode = 0;
    g_legoKind = -1;
    g_workspaceChanged = 0;
    g_snapshotLiveOnly = 0;
    SetModelHost(&host);
    SetFileHost(&files);
    delete g_pData;
    g_pData = new C_DATA;
    tempSave = TempSaveFolder();
    // TempSave is removed and recreated, so each test starts with an empty folder.
    QDir(tempSave).removeRecursively();
    QDir().mkpath(tempSave);
}

void FilesTest::TearDown()
{
    delete g_pData;
    g_pData = nullptr;
    SetModelHost(nullptr);
    SetFileHost(nullptr);
}

C_GROUP *FilesTest::MakeGroup(const QString &name, const std::vector<std::array<int, 3>> &cells, uint8_t r,
                              uint8_t g, uint8_t b, const QString &parent)
{
    C_GROUP *grp = g_pData->CreateGroup(1, name, parent);
    EXPECT_NE(grp, nullptr);
    // The name is set again after creation, so the group carries exactly the name it was given.
    grp->m_groupName = name;
    STSEGMENT *run = g_CUBE.Alloc(int(cells.size()), grp->m_groupID);
    EXPECT_NE(run, nullptr);
    STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
    for (size_t q = 0; q < cells.size(); ++q) {
        c[q] = STCUBE{};
        // A cell (1,2,0) gives the world position (20,40,10): each axis is times 20, and z gets
        // the extra half step.
        c[q].m_xlatX32 = cells[q][0] * g_blockRes;
        c[q].m_xlatY32 = cells[q][1] * g_blockRes;
        c[q].m_xlatZ32 = cells[q][2] * g_blockRes + g_halfBlockRes;
        c[q].m_r = r;
        c[q].m_g = g;
        c[q].m_b = b;
        c[q].m_groupID = int16_t(grp->m_groupID);
    }
    // The segment's counts and a rebuild must follow the writes, or the group would not see the
    // new cubes.
    run->m_count = run->m_drawCount = int(cells.size());
    g_pData->RebuildGroup(grp);
    return grp;
}

void FilesTest::AddUngrouped(const std::vector<std::array<int, 3>> &cells, uint8_t r, uint8_t g, uint8_t b)
{
    STSEGMENT *run = g_CUBE.Alloc(int(cells.size()), -1);
    ASSERT_NE(run, nullptr);
    // The new cubes go after the ungrouped records already counted; a run holding 5 gets them from
    // index 5, and its count becomes 5 plus the cells.
    STCUBE *c = g_CUBE.UngroupedRecords() + run->m_count;
    for (size_t q = 0; q < cells.size(); ++q) {
        c[q] = STCUBE{};
        c[q].m_xlatX32 = cells[q][0] * g_blockRes;
        c[q].m_xlatY32 = cells[q][1] * g_blockRes;
        c[q].m_xlatZ32 = cells[q][2] * g_blockRes + g_halfBlockRes;
        c[q].m_r = r;
        c[q].m_g = g;
        c[q].m_b = b;
        c[q].m_groupID = -1;
    }
    run->m_count += int(cells.size());
    run->m_drawCount = run->m_count;
    g_pData->RebuildGroup(g_pData->GetUngroup());
}

Bytes &Bytes::u32(uint32_t w)
{
    // The value 0x11223344 is appended as the bytes 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        b.append(char(w >> (8 * i)));
    return *this;
}
Bytes &Bytes::u16(uint16_t w)
{
    b.append(char(w));
    b.append(char(w >> 8));
    return *this;
}
Bytes &Bytes::u8(uint8_t v)
{
    b.append(char(v));
    return *this;
}
Bytes &Bytes::raw(const QByteArray &bytes)
{
    b.append(bytes);
    return *this;
}
Bytes &Bytes::zeros(int n)
{
    b.append(QByteArray(n, '\0'));
    return *this;
}
Bytes &Bytes::cube(int32_t x, int32_t y, int32_t z, uint8_t r, uint8_t g, uint8_t bl, uint8_t flags,
                   int16_t id)
{
    // Each cube record is 20 bytes: three 4-byte coordinates, four single bytes, a 2-byte id and 2
    // zero bytes.
    return u32(uint32_t(x))
        .u32(uint32_t(y))
        .u32(uint32_t(z))
        .u8(r)
        .u8(g)
        .u8(bl)
        .u8(flags)
        .u16(uint16_t(id))
        .u16(0);
}
