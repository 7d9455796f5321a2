// The Scale tool: reduced copies against hand-computed tables, the enlarged copies, each
// commit step, and the room checks.

#include "EditTestSupport.h"

#include "model/C_DATA.h"

using Cells = QList<std::array<int, 3>>;

namespace {

std::vector<std::array<int, 3>> SolidBox(int nx, int ny, int nz, int x0 = 0, int y0 = 0, int z0 = 0)
{
    std::vector<std::array<int, 3>> cells;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                cells.push_back({x0 + i, y0 + j, z0 + k});
    return cells;
}

} // namespace

TEST_F(EditTest, ReducedCopiesOfASolidBox)
{
    C_GROUP *g = MakeGroup(SolidBox(4, 4, 4, 2, 3, 1));
    const int half = g_pData->MakeReducedCopy(g, -2, QStringLiteral("HALF_1"));
    const int third = g_pData->MakeReducedCopy(g, -3, QStringLiteral("THIRD_1"));
    C_GROUP *h = g_pData->FindGroupById(half);
    C_GROUP *t = g_pData->FindGroupById(third);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(h->m_groupName, QStringLiteral("HALF_1"));
    // Half: 2 x 2 x 2 full cells, standing at the source's minimum cube centre.
    EXPECT_EQ(CellsOf(h), CellsOf(MakeGroup(SolidBox(2, 2, 2, 2, 3, 1))));
    // Third: cell (0,0,0) holds 27 cubes, its three neighbours along the axes 9 each; the other
    // four hold 3 or 1 and are dropped.
    EXPECT_EQ(CellsOf(t), (Cells{{2, 3, 1}, {2, 3, 2}, {2, 4, 1}, {3, 3, 1}}));
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, ReducedCopyAveragesColoursAndNeedsMoreThanThreeCubes)
{
    // Four cubes of a 2 x 2 x 1 block with four colours.
    C_GROUP *g = MakeGroup({{0, 0, 0}});
    STSEGMENT *run = g_CUBE.Alloc(4, g->m_groupID);
    ASSERT_NE(run, nullptr);
    const uint8_t reds[4] = {10, 20, 30, 40};
    const int cells[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        g->Cubes()[i] = CubeAt(cells[i][0], cells[i][1], 0, int16_t(g->m_groupID), reds[i], 20, 30);
    run->m_count = run->m_drawCount = 4;
    g_pData->RebuildGroup(g);
    C_GROUP *h = g_pData->FindGroupById(g_pData->MakeReducedCopy(g, -2, QStringLiteral("H")));
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->CubeCount(), 1);
    EXPECT_EQ(h->Cubes()[0].m_r, 25);
    EXPECT_EQ(h->Cubes()[0].m_g, 20);
    EXPECT_EQ(h->Cubes()[0].m_b, 30);

    // Three cubes of a 2 x 2 x 2 block are not enough; a single cube gives nothing either.
    C_GROUP *three = MakeGroup({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const int groups = gc_groupList.size();
    EXPECT_EQ(g_pData->MakeReducedCopy(three, -2, QStringLiteral("H3")), -1);
    EXPECT_EQ(g_pData->MakeReducedCopy(three, -3, QStringLiteral("T3")), -1);
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, ReductionGridLargerThanTheScratchIsRefused)
{
    // A full 2 x 2 corner (one cube of the half copy) and a cube far away: the half grid
    // would need more cells than the scratch holds, so no copy is made at all.
    const int64_t cellsInScratch = g_arenaScratchSize / 16;
    const int far = int(std::min<int64_t>(2 * cellsInScratch + 10, 100000000));
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {far, 0, 0}});
    ASSERT_EQ(g->m_sizeX, far + 1);
    const int groups = gc_groupList.size();
    EXPECT_EQ(g_pData->MakeReducedCopy(g, -2, QStringLiteral("H")), -1);
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, EnlargedCopyTurnsEachCubeIntoABlock)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    C_GROUP *e = g_pData->FindGroupById(g_pData->MakeEnlargedCopy(g, 2, QStringLiteral("BIG")));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CubeCount(), 16);
    EXPECT_EQ(CellsOf(e), CellsOf(MakeGroup(SolidBox(4, 2, 2))));
    C_GROUP *e3 = g_pData->FindGroupById(g_pData->MakeEnlargedCopy(g, 3, QStringLiteral("BIG")));
    ASSERT_NE(e3, nullptr);
    EXPECT_EQ(e3->CubeCount(), 54);
    EXPECT_EQ(e3->m_sizeX, 6);
    EXPECT_EQ(e3->m_sizeZ, 3);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, ScaleCommitStepsKeepTheChosenGroup)
{
    struct Case {
        int step;
        int cubes;  // cubes of the group selected after the commit
        int pushes; // snapshots written by the commit
    };
    const Case cases[] = {{0, 4, 1}, {1, 8, 1}, {2, 64, 0}, {3, 512, 1}, {4, 1728, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        g_pData->ResetWorkspace(false);
        pushes.clear();
        C_GROUP *g = MakeGroup(SolidBox(4, 4, 4));
        const QString source = g->m_groupName;
        Select(g->m_groupID);
        ASSERT_TRUE(g_pData->BeginScaleGroup());
        EXPECT_EQ(g_zoomReady, 1);
        EXPECT_EQ(gc_groupList.size(), 4); // ungrouped, source, half, third
        EXPECT_EQ(edit.State().m_scaleSourceName, source);
        EXPECT_NE(edit.State().m_scaleHalfName, edit.State().m_scaleThirdName);
        EXPECT_TRUE(pushes.isEmpty());
        edit.State().m_zoomLevel = c.step;
        g_pData->ApplyGroupScale();
        EXPECT_EQ(gc_groupList.size(), 2);
        C_GROUP *kept = g_pData->FindGroupById(host.selected);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->CubeCount(), c.cubes);
        EXPECT_EQ(kept->m_groupName, edit.State().m_jobGroupName);
        EXPECT_EQ(pushes.size(), c.pushes);
        if (c.pushes) {
            EXPECT_EQ(pushes[0].kind, 56);
        }
        if (c.step == 2) {
            EXPECT_EQ(kept->m_groupName, source);
        }
        EXPECT_EQ(g_zoomReady, 0);
        EXPECT_EQ(edit.CurrentJob(), 0);
        EXPECT_POOLS_CONSISTENT();
    }
}

TEST_F(EditTest, ScaleStepWithAnEmptyCopyKeepsTheSourceGroup)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}});
    const int id = g->m_groupID;
    Select(id);
    ASSERT_TRUE(g_pData->BeginScaleGroup());
    EXPECT_EQ(edit.State().m_scaleHalfName, QStringLiteral("UNGROUP"));
    EXPECT_EQ(edit.State().m_scaleThirdName, QStringLiteral("UNGROUP"));
    EXPECT_EQ(gc_groupList.size(), 2);
    edit.State().m_zoomLevel = 0;
    g_pData->ApplyGroupScale();
    ASSERT_NE(g_pData->FindGroupById(id), nullptr);
    EXPECT_EQ(host.selected, id);
    EXPECT_TRUE(pushes.isEmpty());
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, ScaleRoomChecks)
{
    C_GROUP *g = MakeGroup(SolidBox(3, 3, 1));
    AddUngrouped({{10, 0, 0}});
    Select(g->m_groupID);
    // c = 9 + 1 = 10 cubes against 90 % of the pool.
    const int64_t limit = int64_t(0.9 * g_CUBE.m_capacity);
    EXPECT_EQ(g_pData->CanScaleSelection(3), 80 <= limit);
    EXPECT_EQ(g_pData->CanScaleSelection(4), 270 <= limit);
    EXPECT_TRUE(g_pData->CanScaleSelection(1));

    // The enlargement finds no room at the commit: the source stays, the user is told.
    ASSERT_TRUE(g_pData->BeginScaleGroup());
    FillPoolLeaving(20);
    edit.State().m_zoomLevel = 4;
    const int id = g->m_groupID;
    g_pData->ApplyGroupScale();
    ASSERT_NE(g_pData->FindGroupById(id), nullptr);
    EXPECT_EQ(g_pData->FindGroupById(id)->CubeCount(), 9);
    EXPECT_EQ(host.selected, id);
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last(), QStringLiteral("You can't zoom in to this size!"));
    EXPECT_TRUE(pushes.isEmpty());
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, ScaleWithoutASelectedGroupMakesNothing)
{
    MakeGroup({{0, 0, 0}});
    Select(-1);
    EXPECT_FALSE(g_pData->BeginScaleGroup());
    EXPECT_EQ(gc_groupList.size(), 2);
    g_pData->ApplyGroupScale(); // empty selection list: nothing
    EXPECT_EQ(gc_groupList.size(), 2);
}
