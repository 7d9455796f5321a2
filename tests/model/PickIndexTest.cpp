// The pick index of a group: every record in the bin of its centre, whatever the records
// are like, coarser bins for sparse boxes, and the index following the records through the
// model's refresh, moves and the cases that leave it behind.

#include "ModelTestSupport.h"
#include "PoolInvariants.h"

#include "model/PickIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

STCUBE At(int x, int y, int z)
{
    STCUBE c{};
    c.m_xlatX32 = x;
    c.m_xlatY32 = y;
    c.m_xlatZ32 = z;
    c.m_flag = CUBE_FACE_BITS;
    return c;
}

// A fake group over a vector of records, for the index alone.
struct FakeGroup {
    std::vector<STCUBE> cubes;
    STSEGMENT seg;
    C_GROUP g;
    explicit FakeGroup(std::vector<STCUBE> c) : cubes(std::move(c))
    {
        seg.m_count = seg.m_drawCount = seg.m_capacity = int(cubes.size());
        seg.m_cubeBuffLink = cubes.data();
        g.m_cubeTbl = &seg;
    }
};

TEST(PickIndexTest, EveryRecordLiesInTheBinOfItsCentre)
{
    std::vector<STCUBE> dense, sparse, sharing, offGrid, negative;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 12; ++j)
            for (int k = 0; k < 9; ++k)
                dense.push_back(At(i * 20, j * 20, k * 20 + 10));
    sparse = {At(0, 0, 10), At(2000000, -3000000, 500010), At(-7, 1000000000, 10)};
    sharing = {At(40, 40, 10), At(40, 40, 10), At(60, 40, 10), At(40, 40, 10)};
    offGrid = {At(17, -3, 4), At(-159, 161, 10), At(160, 160, 170), At(-1, -1, -1)};
    negative = {At(-2147483000, -20, 10), At(-2147482980, 2147483000, -2147483000)};
    const struct {
        const char *name;
        const std::vector<STCUBE> *cubes;
    } cases[] = {{"dense", &dense},
                 {"sparse", &sparse},
                 {"sharing", &sharing},
                 {"off grid", &offGrid},
                 {"near the int limits", &negative}};
    for (const auto &c : cases) {
        FakeGroup run(*c.cubes);
        run.g.m_pickIndex.Build(run.cubes.data(), int(run.cubes.size()), 20);
        const PickIndex &ix = run.g.m_pickIndex;
        ASSERT_TRUE(ix.IsCurrent()) << c.name;
        EXPECT_EQ(ix.Count(), int(run.cubes.size())) << c.name;
        EXPECT_TRUE(PoolInvariants::CheckPickIndex(run.g)) << c.name;
        const double bins = double(ix.m_bins[0]) * ix.m_bins[1] * ix.m_bins[2];
        EXPECT_LE(bins, double(run.cubes.size()) + 4096) << c.name << ": a sparse box gets coarser bins";
        EXPECT_LE(ix.MemoryBytes(), int64_t(8 * run.cubes.size() + 4 * 4097 + 64)) << c.name;
    }
    // Records sharing a cell share the bin, in run order.
    FakeGroup run(sharing);
    run.g.m_pickIndex.Build(run.cubes.data(), 4, 20);
    int n = 0;
    const int32_t *rec = run.g.m_pickIndex.RecordsOfBin(0, 0, 0, &n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(std::vector<int>(rec, rec + n), (std::vector<int>{0, 1, 2, 3}));
}

TEST(PickIndexTest, ShiftFollowsAMoveAndBuildCoversOnlyTheFirstRecords)
{
    FakeGroup run({At(0, 0, 10), At(400, 20, 10), At(20, 380, 50)});
    PickIndex &ix = run.g.m_pickIndex;
    ix.Build(run.cubes.data(), 2, 20);
    EXPECT_EQ(ix.Count(), 2) << "the third record was appended later";
    EXPECT_TRUE(PoolInvariants::CheckPickIndex(run.g));
    const int32_t d[3] = {-1000, 37, 200};
    run.g.Translate(d);
    EXPECT_EQ(run.cubes[1].m_xlatX32, -600);
    EXPECT_TRUE(PoolInvariants::CheckPickIndex(run.g)) << "the bins moved with the records";
    run.cubes[0].m_xlatX32 += 400; // a record moved on its own: the index no longer says where
    EXPECT_FALSE(PoolInvariants::CheckPickIndex(run.g));
    ix.Drop();
    EXPECT_FALSE(ix.IsCurrent());
    EXPECT_TRUE(PoolInvariants::CheckPickIndex(run.g)) << "a dropped index claims nothing";
    ix.Build(run.cubes.data(), 0, 20);
    EXPECT_TRUE(ix.IsCurrent());
    EXPECT_EQ(ix.Count(), 0);
    ix.Build(run.cubes.data(), 3, 0);
    EXPECT_FALSE(ix.IsCurrent()) << "no block size, no bins";
}

class PickIndexModelTest : public ModelTest {};

TEST_F(PickIndexModelTest, TheRefreshMakesTheIndexOfEveryRecord)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {5, 5, 2}, {-3, 9, 0}});
    ASSERT_TRUE(g->m_pickIndex.IsCurrent());
    EXPECT_EQ(g->m_pickIndex.Count(), 4);
    AddUngrouped({{7, 7, 0}, {8, 7, 0}});
    EXPECT_EQ(g_pData->GetUngroup()->m_pickIndex.Count(), 2);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    // Records rewritten in place and refreshed through the refresh mask's cell lookup.
    g->Cubes()[2].m_xlatX32 = 2000;
    g->m_needRefresh = 1;
    g_pData->RefreshDirtyGroups(0x04);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    EXPECT_EQ(g->m_pickIndex.m_hi[0], 2000);
}

} // namespace
