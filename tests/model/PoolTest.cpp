// The arena sizing and the record pools: reserve boundary, growth, shrink, move to top,
// free, and a randomised run against a shadow copy of every group's records.
#include "ModelTestSupport.h"
#include "PoolInvariants.h"

#include <map>
#include <random>

// The cases show a step at 8000 MiB: 7999 or less gives 1000 MB and 8000 or more gives 1600. A
// failed memory query (ok false) gives 1000 whatever the count.
TEST(ArenaSizing, MegabytesFollowInstalledMemory)
{
    struct Case {
        uint64_t mib;
        bool ok;
        int mb;
    } cases[] = {
        {7999, true, 1000}, {8000, true, 1600}, {64000, true, 1600}, {0, false, 1000}, {512, true, 1000}};
    for (const Case &c : cases)
        EXPECT_EQ(ArenaMegabytesForMemory(c.mib, c.ok), c.mb) << c.mib;
}

// The case numbers follow fixed ratios. The cube count is bytes / 80, cells are twice the cubes,
// strips a fifth of the cubes, and visible cubes 0.7 of the cubes. For 1e9 bytes that gives 12.5M,
// 25M, 2.5M and 8.75M.
TEST(ArenaSizing, CapacitiesDeriveFromTheArenaSize)
{
    struct Case {
        int64_t bytes;
        int32_t cubes, cells, strips, visi;
    } cases[] = {{1000000000, 12500000, 25000000, 2500000, 8750000},
                 {1600000000, 20000000, 40000000, 4000000, 14000000},
                 {8000000, 100000, 200000, 20000, 70000}};
    for (const Case &c : cases) {
        const ArenaCapacities a = ComputeArenaCapacities(c.bytes);
        EXPECT_EQ(a.cubes, c.cubes);
        EXPECT_EQ(a.cells, c.cells);
        EXPECT_EQ(a.strips, c.strips);
        EXPECT_EQ(a.visiCubes, c.visi);
        // The scratch area is the upper half; the next check shows the three pools filling the
        // lower half at 20, 4 and 60 bytes per entry.
        EXPECT_EQ(a.scratchSize, c.bytes / 2);
        // The three pools fill exactly the lower half.
        EXPECT_EQ(int64_t(a.cubes) * 20 + int64_t(a.cells) * 4 + int64_t(a.strips) * 60, c.bytes / 2);
    }
}

class PoolTest : public ModelTest {};

TEST_F(PoolTest, ResetPlacesTheUngroupedRunOverTheUpperHalf)
{
    const int C = g_CUBE.m_capacity;
    // The ungrouped run starts at the upper half; for an odd capacity such as 5, int(2.5) is 2, so
    // it begins at 3.
    EXPECT_EQ(g_CUBE.m_ungroup->m_begin, C - int(C * 0.5));
    EXPECT_EQ(g_CUBE.m_used, 0);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(PoolTest, NewRunNeedsTheReserveOf256FreeRecords)
{
    C_GROUP *g = g_pData->CreateGroup(1, "A", QString());
    const int ucount = g_CUBE.m_ungroup->m_count;
    // Room counts only the ungrouped run's records, not its span, since that run can move out of
    // the way.
    const int room = g_CUBE.m_capacity - g_CUBE.m_used - ucount;
    // The limit on one allocation would hide the boundary: test below it with filler runs.
    int filled = 0;
    // Fillers take whole allocations until at most one allocation plus the reserve is left, so
    // left - 256 is a request Alloc would not refuse for size alone.
    while (room - filled - 256 > g_maxNofVisiCubes) {
        C_GROUP *f = g_pData->CreateGroup(1, "F", QString());
        ASSERT_NE(g_CUBE.Alloc(g_maxNofVisiCubes, f->m_groupID), nullptr);
        filled += g_maxNofVisiCubes;
    }
    const int left = room - filled;
    // A refused new run must leave no run behind for the group, which the next line checks.
    EXPECT_EQ(g_CUBE.Alloc(left - 255, g->m_groupID), nullptr); // 255 would stay free
    EXPECT_EQ(g_CUBE.Find(g->m_groupID), nullptr);
    EXPECT_NE(g_CUBE.Alloc(left - 256, g->m_groupID), nullptr); // exactly 256 stay free
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(PoolTest, NegativeAndOversizedRequestsAreRefused)
{
    C_GROUP *g = g_pData->CreateGroup(1, "A", QString());
    // Negative counts are refused for group runs and for the ungrouped run (-1) alike; neither
    // refusal uses any records.
    EXPECT_EQ(g_CUBE.Alloc(-1, g->m_groupID), nullptr);
    EXPECT_EQ(g_CUBE.Alloc(-5, -1), nullptr);
    EXPECT_EQ(g_CUBE.Alloc(g_maxNofVisiCubes + 1, g->m_groupID), nullptr);
    EXPECT_EQ(g_CUBE.m_used, 0);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(PoolTest, GrowthOfAnExistingRunIsRoomChecked)
{
    // A middle run that grows must not run into the ungrouped records.
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    C_GROUP *b = MakeGroup({{5, 0, 0}});
    AddUngrouped({{9, 9, 0}, {9, 8, 0}});
    // Bring the free room below the limit of one allocation.
    C_GROUP *filler = g_pData->CreateGroup(1, "F", QString());
    ASSERT_NE(g_CUBE.Alloc(g_CUBE.m_capacity / 2, filler->m_groupID), nullptr);
    const QByteArray before(static_cast<const char *>(g_CUBE.UngroupedSegment()->m_cubeBuffLink),
                            2 * sizeof(STCUBE));
    // a is the lowest run with b above it, so growing a must move things; the same 256-record
    // reserve applies as for a new run.
    const int room = g_CUBE.m_capacity - g_CUBE.m_used - g_CUBE.m_ungroup->m_count;
    EXPECT_EQ(g_CUBE.Alloc(a->CubeCount() + room - 255, a->m_groupID), nullptr);
    // A refused growth leaves the run's span as it was.
    EXPECT_EQ(a->m_cubeTbl->m_capacity, 2);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    ASSERT_NE(g_CUBE.Alloc(a->CubeCount() + room - 256, a->m_groupID), nullptr);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    // The granted growth must leave the ungrouped records and b's record unchanged in content,
    // wherever they now lie.
    EXPECT_EQ(
        QByteArray(static_cast<const char *>(g_CUBE.UngroupedSegment()->m_cubeBuffLink), 2 * sizeof(STCUBE)),
        before);
    EXPECT_EQ(b->Cubes()[0].m_xlatX32, 5 * g_blockRes);
}

TEST_F(PoolTest, UngroupedRunMovesKeepingItsRecords)
{
    AddUngrouped({{1, 2, 0}, {3, 4, 0}});
    const int C = g_CUBE.m_capacity;
    // A group run that reaches the ungrouped run pushes it up to used + n + free / 2.
    C_GROUP *g = g_pData->CreateGroup(1, "A", QString());
    // The new run is 10 records longer than the gap below the ungrouped run, forcing it to move.
    // For example, with capacity 100 the begin is 50, so n = 60. Free is 100 - 60 - 2 = 38, and
    // the ungrouped run lands at 60 + 19 = 79.
    const int n = g_CUBE.m_ungroup->m_begin + 10;
    ASSERT_NE(g_CUBE.Alloc(n, g->m_groupID), nullptr);
    const int free = C - n - 2;
    EXPECT_EQ(g_CUBE.m_ungroup->m_begin, n + free / 2);
    EXPECT_EQ(g_CUBE.UngroupedRecords()[1].m_xlatX32, 3 * g_blockRes);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(PoolTest, MoveToTopKeepsEveryRecordAndUsed)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1, 1, 1);
    C_GROUP *b = MakeGroup({{0, 5, 0}}, 2, 2, 2);
    C_GROUP *c = MakeGroup({{0, 9, 0}, {0, 9, 1}}, 3, 3, 3);
    const int used = g_CUBE.m_used;
    // The last run is already at the top, so the call changes nothing.
    g_CUBE.MoveSegmentToTop(c->m_groupID); // already top: nothing
    EXPECT_EQ(g_CUBE.m_segList.last(), c->m_cubeTbl);
    // Moving the first run to the top slides the others down; used is unchanged because the same
    // spans are only reordered.
    g_CUBE.MoveSegmentToTop(a->m_groupID);
    EXPECT_EQ(g_CUBE.m_used, used);
    EXPECT_EQ(g_CUBE.m_segList.last(), a->m_cubeTbl);
    EXPECT_EQ(a->Cubes()[2].m_xlatX32, 2 * g_blockRes);
    EXPECT_EQ(b->Cubes()[0].m_r, 2);
    EXPECT_EQ(c->Cubes()[1].m_xlatZ32, g_blockRes + g_halfBlockRes);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(PoolTest, MoveToTopUsesTheRealSpanOfAShrunkRun)
{
    // A middle run that shrank keeps its span; moving it must move the whole span.
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    C_GROUP *b = MakeGroup({{0, 5, 0}, {1, 5, 0}});
    // Asking for fewer records than a middle run holds shrinks it in place and keeps its span,
    // recorded as slack.
    ASSERT_NE(g_CUBE.Alloc(1, a->m_groupID), nullptr); // shrink in the middle: slack
    EXPECT_EQ(a->m_cubeTbl->m_slack, 1);
    // After the move b must begin at 0, which holds only if a's whole span, slack included, went
    // above it.
    g_CUBE.MoveSegmentToTop(a->m_groupID);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    EXPECT_EQ(b->m_cubeTbl->m_begin, 0);
    EXPECT_EQ(b->Cubes()[1].m_xlatX32, g_blockRes);
    EXPECT_EQ(a->Cubes()[0].m_xlatX32, 0);
}

TEST_F(PoolTest, ShrinkAndFree)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    C_GROUP *b = MakeGroup({{0, 5, 0}, {1, 5, 0}});
    C_GROUP *c = MakeGroup({{0, 9, 0}});
    // Shrinking the last run gives its records back.
    ASSERT_NE(g_CUBE.Alloc(0, c->m_groupID), nullptr);
    EXPECT_EQ(g_CUBE.m_used, 5);
    // Freeing a middle run closes its gap.
    g_pData->DeleteGroup(a->m_groupID, 1);
    EXPECT_EQ(b->m_cubeTbl->m_begin, 0);
    EXPECT_EQ(b->Cubes()[1].m_xlatX32, g_blockRes);
    EXPECT_EQ(g_CUBE.m_used, 2);
    // Freeing the last run lowers used to its begin.
    g_pData->DeleteGroup(c->m_groupID, 1);
    EXPECT_EQ(g_CUBE.m_used, 2);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

// Random allocate / grow / shrink / move-to-top / free / ungrouped adds and removals,
// checked against a shadow copy of every run after every step.
TEST_F(PoolTest, RandomisedRunsMatchAShadowCopy)
{
    // The fixed seed replays the same 3000 steps, so a failing step number can be reproduced.
    std::mt19937 rng(12345);
    // The ungrouped entry -1 is never erased, because deletes only pick ids of 0 or more.
    std::map<int, std::vector<STCUBE>> shadow; // id -> records (-1 ungrouped)
    shadow[-1] = {};
    auto rand = [&rng](int n) { return int(rng() % uint32_t(n)); };
    auto randomCube = [&](int id) {
        STCUBE c = CubeAt(rand(50), rand(50), rand(50), int16_t(id), uint8_t(rand(256)), uint8_t(rand(256)),
                          uint8_t(rand(256)));
        return c;
    };
    auto check = [&](int step) {
        ASSERT_TRUE(PoolInvariants::CheckAll()) << "step " << step;
        for (const auto &kv : shadow) {
            const C_GROUP *g = g_pData->FindGroupById(kv.first);
            ASSERT_NE(g, nullptr) << "step " << step;
            ASSERT_EQ(g->CubeCount(), int(kv.second.size())) << "step " << step << " id " << kv.first;
            if (!kv.second.empty()) {
                ASSERT_EQ(0, std::memcmp(g->Cubes(), kv.second.data(), kv.second.size() * sizeof(STCUBE)))
                    << "step " << step << " id " << kv.first;
            }
        }
    };
    auto anyGroup = [&]() -> int {
        std::vector<int> ids;
        for (const auto &kv : shadow)
            if (kv.first >= 0)
                ids.push_back(kv.first);
        // -2 marks that no group exists; the loop then always creates one.
        return ids.empty() ? -2 : ids[size_t(rand(int(ids.size())))];
    };
    for (int step = 0; step < 3000; ++step) {
        const int op = rand(8);
        const int id = anyGroup();
        if (op == 0 || id == -2) { // new group
            C_GROUP *g = g_pData->CreateGroup(1, "R", QString());
            const int n = rand(400);
            STSEGMENT *s = g_CUBE.Alloc(n, g->m_groupID);
            if (!s) {
                // A group whose Alloc failed is deleted, so the shadow only lists groups that got
                // a run.
                g_pData->DeleteGroup(g->m_groupID, 1);
            } else {
                std::vector<STCUBE> v;
                for (int q = 0; q < n; ++q)
                    v.push_back(randomCube(g->m_groupID));
                // The records are copied in before the count is set, and count and draw count are
                // set together.
                std::memcpy(static_cast<void *>(g->Cubes()), v.data(), v.size() * sizeof(STCUBE));
                s->m_count = s->m_drawCount = n;
                shadow[g->m_groupID] = v;
            }
        } else if (op == 1) { // grow
            C_GROUP *g = g_pData->FindGroupById(id);
            const int old = g->CubeCount(), n = old + rand(300);
            if (STSEGMENT *s = g_CUBE.Alloc(n, id)) {
                for (int q = old; q < n; ++q) {
                    STCUBE c = randomCube(id);
                    // New records go after the old ones, which the grown run has kept, matching
                    // the shadow's append.
                    static_cast<STCUBE *>(s->m_cubeBuffLink)[q] = c;
                    shadow[id].push_back(c);
                }
                s->m_count = s->m_drawCount = n;
            }
        } else if (op == 2) { // shrink
            C_GROUP *g = g_pData->FindGroupById(id);
            // The guard avoids rand(0), whose modulo by zero is undefined. Otherwise n is below
            // the count, so the run really shrinks.
            const int n = g->CubeCount() ? rand(g->CubeCount()) : 0;
            ASSERT_NE(g_CUBE.Alloc(n, id), nullptr);
            shadow[id].resize(size_t(n));
        } else if (op == 3) {
            g_pData->MoveGroupSegmentsToTop(id);
        } else if (op == 4) {
            g_pData->DeleteGroup(id, 1);
            shadow.erase(id);
        } else if (op == 5) { // ungrouped add
            const int n = rand(200);
            if (STSEGMENT *u = g_CUBE.Alloc(n, -1)) {
                for (int q = 0; q < n; ++q) {
                    STCUBE c = randomCube(-1);
                    // Records are written after the present ungrouped count before the count is
                    // raised by n.
                    static_cast<STCUBE *>(u->m_cubeBuffLink)[u->m_count + q] = c;
                    shadow[-1].push_back(c);
                }
                u->m_count += n;
            }
        } else { // remove selected cubes of a group or of the ungrouped group
            // op 6 removes from a random group; op 7 removes from the ungrouped group.
            const int target = op == 6 ? id : -1;
            C_GROUP *g = g_pData->FindGroupById(target);
            std::vector<STCUBE> kept;
            for (int q = 0; q < g->CubeCount(); ++q) {
                STCUBE &c = g->Cubes()[q];
                const bool sel = rand(3) == 0;
                // The flag is overwritten, not or-ed, so the shadow copy and the kept copy carry
                // exactly the run's flag.
                c.m_flag = sel ? CUBE_SELECTED : 0;
                shadow[target][size_t(q)].m_flag = c.m_flag;
                if (!sel)
                    kept.push_back(c);
            }
            g_pData->RemoveSelectedCubes(g);
            shadow[target] = kept;
        }
        check(step);
        // An ASSERT inside the check lambda returns only from the lambda; this stops the loop
        // after a fatal failure.
        if (HasFatalFailure())
            return;
    }
}

TEST_F(PoolTest, RemovingCubesOfOneGroupLeavesEveryOtherRunByteIdentical)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    C_GROUP *b = MakeGroup({{0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {3, 5, 0}});
    C_GROUP *c = MakeGroup({{0, 9, 0}, {1, 9, 0}, {2, 9, 0}});
    AddUngrouped({{7, 7, 0}, {8, 7, 0}});
    auto bytes = [](const C_GROUP *g) {
        return QByteArray(reinterpret_cast<const char *>(g->Cubes()), int(g->CubeCount() * sizeof(STCUBE)));
    };
    const QByteArray ba = bytes(a), bc = bytes(c), bu = bytes(g_pData->GetUngroup());
    b->Cubes()[1].m_flag |= CUBE_SELECTED;
    b->Cubes()[2].m_flag |= CUBE_SELECTED;
    // Records 1 and 3 of b remain... actually records 0 and 3 remain in order, so b's second
    // record now has x of 3 blocks, and every other run must be byte-identical.
    g_pData->RemoveSelectedCubes(b);
    EXPECT_EQ(b->CubeCount(), 2);
    EXPECT_EQ(b->Cubes()[1].m_xlatX32, 3 * g_blockRes);
    EXPECT_EQ(bytes(a), ba);
    EXPECT_EQ(bytes(c), bc);
    EXPECT_EQ(bytes(g_pData->GetUngroup()), bu);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    // Emptying a group keeps its place (span) and moves nothing.
    const int used = g_CUBE.m_used;
    for (int q = 0; q < 2; ++q)
        b->Cubes()[q].m_flag |= CUBE_SELECTED;
    g_pData->RemoveSelectedCubes(b);
    EXPECT_EQ(b->CubeCount(), 0);
    EXPECT_EQ(g_CUBE.m_used, used);
    EXPECT_EQ(bytes(c), bc);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(PoolTest, CellPoolExhaustionEndsTheProgramWithAnErrorCode)
{
    // Cubes 8 cells apart, each in its own 8 x 8 x 8 block: more blocks than cell entries.
    const int blocks = g_CELL.m_capacity / 512 + 2;
    std::vector<std::array<int, 3>> cells;
    for (int q = 0; q < blocks; ++q)
        cells.push_back({(q % 40) * 8, (q / 40) * 8, 0});
    // EXPECT_EXIT runs MakeGroup in a child process and passes on its exit code alone; any output
    // is accepted.
    EXPECT_EXIT(MakeGroup(cells), ::testing::ExitedWithCode(kExitPoolExhausted), "");
}
