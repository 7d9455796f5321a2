/*
 * Implements the ModelTest fixture: EnsureModelGlobals sets up the model globals once per process,
 * and a gtest environment frees them at exit. Each test gets a new C_DATA, block resolution 20
 * with half 10, language 0 and a cleared recording host. MakeGroup and AddUngrouped fill runs from
 * the g_CUBE pool directly with CubeAt cells, then call RebuildGroup so the group's derived data
 * matches. CellsOf reads positions back for set comparisons.
 */
#include "ModelTestSupport.h"

#include "model/C_SPRITE.h"

#include <cstdlib>

namespace {
// Frees the globals when the test process ends, so that the leak check sees none of them.
class ModelGlobalsEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        delete g_pData;
        g_pData = nullptr;
        if (ModelGlobalsReady())
            ShutdownModelGlobals();
    }
};
// Registering during static initialisation makes gtest run this TearDown after all tests; gtest
// owns the environment object.
const auto *s_env = ::testing::AddGlobalTestEnvironment(new ModelGlobalsEnvironment);
} // namespace

void EnsureModelGlobals()
{
    if (ModelGlobalsReady())
        return;
    const char *env = std::getenv("MOLDARIS_ARENA_MB");
    QString error;
    // An unset MOLDARIS_ARENA_MB gives an 8 MB arena; a failed init records a fatal failure with
    // the error text.
    ASSERT_TRUE(InitModelGlobals(env ? std::atoi(env) : 8, &error)) << error.toStdString();
}

void ModelTest::SetUp()
{
    EnsureModelGlobals();
    g_blockRes = 20;
    g_halfBlockRes = 10;
    g_uiLanguage = 0;
    SetModelHost(&host);
    // The previous C_DATA, if any, is deleted only after the new host is installed.
    delete g_pData;
    g_pData = new C_DATA;
    host.messages.clear();
    host.log.clear();
    host.forgotten.clear();
    host.backgroundClears = 0;
}

void ModelTest::TearDown()
{
    delete g_pData;
    g_pData = nullptr;
    SetModelHost(nullptr);
}

C_GROUP *ModelTest::MakeGroup(const std::vector<std::array<int, 3>> &cells, uint8_t r, uint8_t g, uint8_t b)
{
    C_GROUP *grp = g_pData->CreateGroup(1, QStringLiteral("CUBE"), QString());
    EXPECT_NE(grp, nullptr);
    STSEGMENT *run = g_CUBE.Alloc(int(cells.size()), grp->m_groupID);
    EXPECT_NE(run, nullptr);
    STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
    for (size_t q = 0; q < cells.size(); ++q)
        c[q] = CubeAt(cells[q][0], cells[q][1], cells[q][2], int16_t(grp->m_groupID), r, g, b);
    // The run is filled directly, so count and draw count are set by hand before RebuildGroup.
    run->m_count = run->m_drawCount = int(cells.size());
    g_pData->RebuildGroup(grp);
    return grp;
}

void ModelTest::AddUngrouped(const std::vector<std::array<int, 3>> &cells)
{
    STSEGMENT *run = g_CUBE.Alloc(int(cells.size()), -1);
    ASSERT_NE(run, nullptr);
    // New cubes go after any the run already holds, so existing ungrouped cubes stay.
    STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink) + run->m_count;
    for (size_t q = 0; q < cells.size(); ++q)
        c[q] = CubeAt(cells[q][0], cells[q][1], cells[q][2], -1);
    run->m_count += int(cells.size());
    run->m_drawCount = run->m_count;
    g_pData->RebuildGroup(g_pData->GetUngroup());
}

std::set<Cell> CellsOf(const C_GROUP *g)
{
    std::set<Cell> cells;
    for (int i = 0; i < g->CubeCount(); ++i) {
        const STCUBE &c = g->Cubes()[i];
        cells.insert({c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32});
    }
    return cells;
}
