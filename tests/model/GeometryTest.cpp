// Cell index, visible faces, spatial queries, refresh masks, deletion and block size.
#include "ModelTestSupport.h"
#include "PoolInvariants.h"

#include "model/Refresh.h"
#include "model/VisiCube.h"

#include <QHash>
#include <random>

// The fixture adds nothing to ModelTest; it only groups these tests.
class GeometryTest : public ModelTest {};

TEST_F(GeometryTest, FindCubeAtPosAgreesWithAHashMap)
{
    // The fixed seed 99 makes every run build the same groups.
    std::mt19937 rng(99);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::array<int, 3>> cells;
        const int n = 1 + int(rng() % 300);
        const int span = 1 + int(rng() % 40);
        for (int q = 0; q < n; ++q)
            cells.push_back({int(rng() % span) - span / 2, int(rng() % span), int(rng() % 20)});
        C_GROUP *g = MakeGroup(cells);
        QHash<QString, int> first;
        // The hash keeps the first index of each cell. A later cube on the same cell is expected
        // to have the same face bits as that first cube.
        for (int q = 0; q < n; ++q) {
            const QString key = QStringLiteral("%1,%2,%3").arg(cells[q][0]).arg(cells[q][1]).arg(cells[q][2]);
            if (!first.contains(key))
                first.insert(key, q);
            else // a second cube on a taken cell is marked (the face pass then clears it)
                EXPECT_EQ(g->Cubes()[q].m_flag & CUBE_FACE_BITS,
                          g->Cubes()[first[key]].m_flag & CUBE_FACE_BITS);
        }
        // The scan reaches one cell past the occupied range (x from -span, y from -1, z from -1 up
        // to 20 in steps of 3), so empty cells and cells outside the bounds must answer -1.
        for (int x = -span; x <= span; ++x)
            for (int y = -1; y <= span; ++y)
                for (int z = -1; z <= 20; z += 3) {
                    const QString key = QStringLiteral("%1,%2,%3").arg(x).arg(y).arg(z);
                    EXPECT_EQ(
                        g->FindCubeAtPos(x * g_blockRes, y * g_blockRes, z * g_blockRes + g_halfBlockRes),
                        first.value(key, -1));
                }
        // Each round's group is deleted so the next round's group is alone in the workspace.
        g_pData->DeleteGroup(g->m_groupID, 1);
    }
}

TEST_F(GeometryTest, DuplicateCellsAreMarkedByTheLookupFill)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}});
    // Cube 2 repeats cube 0's cell. The lookup keeps index 0 and marks the later duplicate with
    // CUBE_SELECTED.
    g->FillCellTable(-1); // the visible pass cleared the mark; the lookup fill sets it again
    EXPECT_EQ(g->Cubes()[0].m_flag & CUBE_SELECTED, 0);
    EXPECT_EQ(g->Cubes()[2].m_flag & CUBE_SELECTED, CUBE_SELECTED);
    EXPECT_EQ(g->FindCubeAtCell(0, 0, 0), 0);
}

TEST_F(GeometryTest, CellBlocksAndNeeds)
{
    struct Case {
        std::vector<std::array<int, 3>> cells;
        int nslots, blocks;
    } cases[] = {{{{0, 0, 0}}, 1, 1}, {{{0, 0, 0}, {8, 0, 0}}, 2, 2}, {{{0, 0, 0}, {16, 0, 0}}, 3, 2}};
    for (const Case &c : cases) {
        C_GROUP *g = MakeGroup(c.cells);
        EXPECT_EQ(g->m_blockSlots, c.nslots);
        EXPECT_EQ(g->m_nofBlocks, c.blocks);
        EXPECT_EQ(g->m_cellTbl->m_count, 512 * c.blocks);
        // Cells one step outside the bounds on either side answer -1.
        EXPECT_EQ(g->FindCubeAtCell(-1, 0, 0), -1);
        EXPECT_EQ(g->FindCubeAtCell(g->m_sizeX, 0, 0), -1);
        g_pData->DeleteGroup(g->m_groupID, 1);
    }
}

TEST_F(GeometryTest, AGroupTooLargeToIndexIsRefused)
{
    C_GROUP *g = g_pData->CreateGroupWithRoom(1, "Far", QString(), 2);
    g->Cubes()[0] = CubeAt(0, 0, 0, int16_t(g->m_groupID));
    // Two cubes 40,000,000 units apart on every axis: the rebuild refuses, leaves no cell table
    // and keeps the pools consistent.
    g->Cubes()[1] = CubeAt(40000000, 40000000, 40000000, int16_t(g->m_groupID));
    g->m_cubeTbl->m_count = 2;
    EXPECT_FALSE(g_pData->RebuildGroup(g));
    EXPECT_EQ(g->m_cellTbl, nullptr);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GeometryTest, VisibleFaces)
{
    C_GROUP *lone = MakeGroup({{20, 20, 0}});
    // 0x3f is all six face bits: a cube with no neighbour shows every face.
    EXPECT_EQ(lone->Cubes()[0].m_flag, 0x3f);
    EXPECT_EQ(lone->m_nofVisiCubes, 1);
    std::vector<std::array<int, 3>> block;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                block.push_back({i, j, k});
    C_GROUP *g = MakeGroup(block);
    const int centre = g->FindCubeAtCell(1, 1, 1);
    EXPECT_EQ(g->Cubes()[centre].m_flag, 0);
    // Of the 27 cubes, only the centre has all its faces covered, so 26 stay visible.
    EXPECT_EQ(g->m_nofVisiCubes, 26);
    // Another group beside the lone cube hides none of its faces.
    MakeGroup({{21, 20, 0}});
    // Only cubes of the same group hide a face, so the neighbouring group's cube leaves all six
    // bits set.
    g_pData->RebuildGroup(lone);
    EXPECT_EQ(lone->Cubes()[0].m_flag, 0x3f);
    // Revealing around the centre opens it and one inner face of each neighbour.
    g->RevealFacesAroundCube(centre);
    EXPECT_EQ(g->Cubes()[centre].m_flag, 0x3f);
    EXPECT_TRUE(g->m_pTempVisiCubeList.isEmpty());
    EXPECT_TRUE(g->Cubes()[g->FindCubeAtCell(0, 1, 1)].m_flag & 0x04);
    EXPECT_TRUE(g->Cubes()[g->FindCubeAtCell(1, 1, 2)].m_flag & 0x01);
}

TEST_F(GeometryTest, DeletingAMiddleGroupLeavesTheOthersIntact)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}}, 1, 1, 1);
    C_GROUP *b = MakeGroup({{0, 5, 0}, {0, 6, 0}, {0, 7, 0}}, 2, 2, 2);
    C_GROUP *c = MakeGroup({{9, 9, 0}, {9, 9, 1}}, 3, 3, 3);
    // Takes the bytes of the cube records, the strip records and the visible list (4 bytes per
    // entry), so deleting b can be checked to leave a and c unchanged byte for byte.
    auto snapshot = [](const C_GROUP *g) {
        QByteArray out(reinterpret_cast<const char *>(g->Cubes()), g->CubeCount() * int(sizeof(STCUBE)));
        out += QByteArray(static_cast<const char *>(g->m_stripTbl->m_cubeBuffLink),
                          g->m_stripTbl->m_count * int(sizeof(STSTRIP)));
        out += QByteArray(reinterpret_cast<const char *>(g->m_visiCubeList), g->m_nofVisiCubes * 4);
        return out;
    };
    const QByteArray sa = snapshot(a), sc = snapshot(c);
    g_pData->DeleteGroup(b->m_groupID, 0);
    EXPECT_EQ(snapshot(a), sa);
    EXPECT_EQ(snapshot(c), sc);
    // c's second cube, at cell (9,9,1), is still found at index 1 after b is gone.
    EXPECT_EQ(c->FindCubeAtPos(9 * g_blockRes, 9 * g_blockRes, g_blockRes + g_halfBlockRes), 1);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GeometryTest, RefreshKindTable)
{
    // Pairs of undo kind and expected refresh mask. Kinds outside the table, such as 1, 30 and 99,
    // give 0.
    const int table[][2] = {{2, 31},  {11, 32}, {14, 32}, {21, 32}, {23, 32}, {12, 31}, {20, 31}, {22, 31},
                            {24, 31}, {25, 31}, {26, 31}, {27, 31}, {50, 31}, {51, 31}, {54, 31}, {55, 31},
                            {28, 64}, {29, 28}, {52, 28}, {53, 28}, {59, 7},  {1, 0},   {30, 0},  {99, 0}};
    for (const auto &row : table)
        EXPECT_EQ(RefreshMaskForUndoKind(row[0]), row[1]) << row[0];
}

TEST_F(GeometryTest, OnlyTheMarkedGroupIsRebuilt)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}});
    C_GROUP *b = MakeGroup({{5, 0, 0}});
    const int32_t move[3] = {g_blockRes, 0, 0};
    a->Translate(move);
    b->Translate(move);
    // -777 is a stale value that no rebuild would produce.
    a->m_xmin = b->m_xmin = -777; // stale bounds show which group was rebuilt
    g_pData->MarkOnlyGroupDirty(b->m_groupID);
    // Kind 24 rebuilds only the group marked dirty: a keeps -777, while b's xmin becomes cell 5
    // plus the move of one block, i.e. 6 blocks.
    g_pData->RefreshAfterSnapshot(24);
    EXPECT_EQ(a->m_xmin, -777);
    EXPECT_EQ(b->m_xmin, 6 * g_blockRes);
    EXPECT_EQ(b->m_needRefresh, 0);
    EXPECT_EQ(b->FindCubeAtPos(6 * g_blockRes, 0, g_halfBlockRes), 0);
    // Kind 2 rebuilds every group from empty pools.
    g_pData->RefreshAfterSnapshot(2);
    EXPECT_EQ(a->m_xmin, g_blockRes);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GeometryTest, LookupRefillAfterTheBoundsShrank)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {30, 0, 0}});
    g->Cubes()[0].m_flag = CUBE_SELECTED;
    g->Cubes()[2].m_flag = CUBE_SELECTED;
    // Removing cubes 0 and 2 leaves only the cube at cell 1. It becomes index 0, the bounds shrink
    // to one cell, and with no neighbours it shows all six faces.
    g_pData->RemoveSelectedCubes(g);
    ASSERT_TRUE(g_pData->RebuildGroupParts(g, 28));
    EXPECT_EQ(g->m_sizeX, 1);
    EXPECT_EQ(g->FindCubeAtPos(g_blockRes, 0, g_halfBlockRes), 0);
    EXPECT_EQ(g->Cubes()[0].m_flag, 0x3f);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GeometryTest, RecolourMaskAndLegoSliderRange)
{
    struct RangeHost : RecordingHost {
        int range = -1;
        void SetLegoSliderRange(int m) override { range = m; }
    } h2;
    // The recording host is swapped for one that captures the slider range. It is restored at the
    // end so later tests use the shared host.
    SetModelHost(&h2);
    C_GROUP *g = MakeGroup({{0, 0, 2}});
    EXPECT_EQ(h2.range, 10); // z = 50: 2 x (50 / 20) = 4, at least 10
    MakeGroup({{0, 3, 9}});
    EXPECT_EQ(h2.range, 18); // z = 190
    g_currentColor[0] = 7;
    // Mask 96 leaves the strip colour alone. Mask 64 sets every strip's red to the current colour,
    // 7, while the cube's own red stays 200.
    g_pData->RebuildGroupParts(g, 96);
    EXPECT_NE(static_cast<STSTRIP *>(g->m_stripTbl->m_cubeBuffLink)[0].m_r, 7);
    g_pData->RebuildGroupParts(g, 64);
    for (int q = 0; q < g->m_stripTbl->m_count; ++q)
        EXPECT_EQ(static_cast<STSTRIP *>(g->m_stripTbl->m_cubeBuffLink)[q].m_r, 7);
    EXPECT_EQ(g->Cubes()[0].m_r, 200);
    SetModelHost(&host);
}

TEST_F(GeometryTest, RebuildAllKeepsTheUngroupedRunsCurrent)
{
    AddUngrouped({{0, 0, 0}, {1, 0, 0}});
    MakeGroup({{5, 5, 5}});
    g_pData->RebuildAllGroups();
    C_GROUP *u = g_pData->GetUngroup();
    // After a full rebuild, the ungrouped group's strip and cell tables are the pools' ungroup
    // runs, and its two adjacent cubes give 6 strip records.
    EXPECT_EQ(u->m_stripTbl, g_STRIP.m_ungroup);
    EXPECT_EQ(u->m_cellTbl, g_CELL.m_ungroup);
    EXPECT_EQ(u->m_stripTbl->m_count, 6);
    EXPECT_EQ(u->m_renderStippedFace, 1);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GeometryTest, RegionSelectionAndOccupiedCells)
{
    struct PlaneHost : RecordingHost {
        bool SelectionPlanes(double p[4][4]) const override
        {
            // x <= 30 and y <= 30 (and two planes always true)
            const double v[4][4] = {{1, 0, 0, -30}, {0, 1, 0, -30}, {0, 0, 0, -1}, {0, 0, 0, -1}};
            std::memcpy(p, v, sizeof(v));
            return true;
        }
    } h2;
    SetModelHost(&h2);
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // Cube 2, at x = 2 blocks, is outside the planes but selected beforehand. A count of 2
    // therefore shows that region selection both selects inside and clears outside. The following
    // find returns the first cube and leaves nothing selected.
    g->Cubes()[2].m_flag |= CUBE_SELECTED;
    g_pData->SelectCubesInRegion(g->m_groupID);
    EXPECT_EQ(g_pData->CountSelectedCubes(g->m_groupID), 2);
    EXPECT_EQ(g_pData->FindFirstCubeInRegion(g->m_groupID), &g->Cubes()[0]);
    EXPECT_EQ(g_pData->CountSelectedCubes(g->m_groupID), 0);
    SetModelHost(&host);
    MakeGroup({{1, 0, 0}, {5, 0, 0}});
    const int box[10] = {0, 4 * g_blockRes, 0, 0, g_halfBlockRes, g_halfBlockRes, 5, 1, 1, 5};
    QList<C_GROUP *> groups;
    EXPECT_EQ(g_pData->CountOccupiedCellsInBox(box, &groups), 3);
    EXPECT_EQ(groups.size(), 2); // the ungrouped group has bounds 0 and no cubes
}

TEST_F(GeometryTest, ModelExtentAndFaceCornerTable)
{
    int w = -1, d = -1, h = -1;
    g_pData->GetModelExtent(&w, &d, &h);
    // An empty workspace reports 0 for width, depth and height.
    EXPECT_EQ(w + d + h, 0);
    MakeGroup({{3, 3, 3}});
    g_pData->GetModelExtent(&w, &d, &h);
    EXPECT_EQ(w, g_blockRes);
    EXPECT_EQ(h, g_blockRes);
    // Entries are indexed by (face * 4 + corner) * 3 + axis, and each holds plus or minus the half
    // size given, here 10.
    C_DATA::BuildCubeFaceVertexTable(10);
    EXPECT_EQ(g_cubeFaceCorners[(5 * 4 + 2) * 3 + 0], 10);
    EXPECT_EQ(g_cubeFaceCorners[(5 * 4 + 2) * 3 + 2], 10);
    EXPECT_EQ(g_cubeFaceCorners[(0 * 4 + 0) * 3 + 2], -10);
}

TEST_F(GeometryTest, BlockSizeTables)
{
    C_GROUP *g = g_pData->CreateGroupWithRoom(1, "S", QString(), 2);
    STCUBE *c = g->Cubes();
    c[0].m_xlatX32 = 20, c[0].m_xlatY32 = -20, c[0].m_xlatZ32 = 10;
    c[1].m_xlatX32 = 30, c[1].m_xlatY32 = 0, c[1].m_xlatZ32 = 30;
    g->m_cubeTbl->m_count = 2;
    // The first cube doubles from (20,-20,10) to (40,-40,20). The second cube's x of 30 comes back
    // as 40, while its z of 30 doubles to 60.
    ASSERT_TRUE(g_pData->RescaleAllCubes(20, 40));
    EXPECT_EQ(std::vector<int>({c[0].m_xlatX32, c[0].m_xlatY32, c[0].m_xlatZ32}),
              std::vector<int>({40, -40, 20}));
    EXPECT_EQ(std::vector<int>({c[1].m_xlatX32, c[1].m_xlatY32, c[1].m_xlatZ32}),
              std::vector<int>({40, 0, 60}));
    // A size of zero or less is refused by every one of the three calls.
    EXPECT_FALSE(g_pData->RescaleAllCubes(0, 40));
    EXPECT_FALSE(g_pData->ApplyBlockRes(0));
    EXPECT_FALSE(g->ConvertBlockSize(-3));
    c[0].m_xlatX32 = 40, c[0].m_xlatY32 = 40, c[0].m_xlatZ32 = 50;
    g->m_cubeTbl->m_count = 1;
    // After these two steps, the cube at (40,40,50) ends at (20,20,25).
    ASSERT_TRUE(g_pData->ApplyBlockRes(10));
    ASSERT_TRUE(g->ConvertBlockSize(20));
    EXPECT_EQ(std::vector<int>({c[0].m_xlatX32, c[0].m_xlatY32, c[0].m_xlatZ32}),
              std::vector<int>({20, 20, 25}));
    struct Grid {
        int halfX, r, xmin, xmax;
    } grids[] = {{2000, 20, -1980, 2000}, {2010, 20, -2000, 2000}};
    for (const Grid &t : grids) {
        g_workspaceHalfX = t.halfX;
        ASSERT_TRUE(g_pData->ApplyBlockResAndGridOrigin(t.r));
        EXPECT_EQ(g_gridBounds[0], t.xmin);
        EXPECT_EQ(g_gridBounds[1], t.xmax);
        EXPECT_EQ(g_gridBounds[5], 2 * g_workspaceHeight);
    }
    g_workspaceHalfX = 2000;
    EXPECT_EQ(g_pData->m_faceBox.m_extent[3], 10);
}

TEST_F(GeometryTest, FittingImportedTriangles)
{
    // Writes vertex k of triangle t into the scratch as three floats: records are 172 bytes apart,
    // vertices start at byte 36 and are 24 bytes apart.
    auto put = [](int t, int k, float x, float y, float z) {
        float p[3] = {x, y, z};
        std::memcpy(g_arenaScratch + t * 172 + 36 + 24 * k, p, sizeof(p));
    };
    for (int k = 0; k < 3; ++k) {
        put(0, k, 0, 0, 5);
        put(1, k, 0, 7, 5); // flat: no width in x
    }
    // Every vertex has x = 0, so there is no width to scale and the fit is refused.
    EXPECT_FALSE(g_pData->FitStlTrianglesToWorkspace(2));
    // Moving one vertex to (10,10,5) gives a span of 10 in both x and y.
    put(1, 0, 10, 10, 5);
    ASSERT_TRUE(g_pData->FitStlTrianglesToWorkspace(2));
    // Scale = min(4000 / 10, 4000 / 10) = 400, centred on (5, 5).
    EXPECT_EQ(g_stlExtent[0], -2000 + g_halfBlockRes);
    EXPECT_EQ(g_stlExtent[1], 2000 + g_halfBlockRes);
    // The lowest z of the triangles maps to 0.
    EXPECT_EQ(g_stlExtent[4], 0);
}

TEST_F(GeometryTest, ClosingUpAnEmptiedCellRunIsLoggedNotShown)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    C_GROUP *b = MakeGroup({{0, 5, 0}});
    for (int q = 0; q < 2; ++q)
        a->Cubes()[q].m_flag = CUBE_SELECTED;
    g_pData->RemoveSelectedCubes(a);
    g_pData->RebuildGroupParts(a, 31); // no cubes: its cell run keeps its span as slack
    EXPECT_EQ(a->m_cellTbl->m_slack, 1);
    // b grows into new blocks: the slack of a is closed up first.
    STSEGMENT *run = g_CUBE.Alloc(2, b->m_groupID);
    b->Cubes()[1] = CubeAt(40, 5, 0, int16_t(b->m_groupID));
    run->m_count = 2;
    ASSERT_TRUE(g_pData->RebuildGroup(b));
    EXPECT_EQ(a->m_cellTbl->m_capacity, 0);
    // The closing of a's slack is only written to the log; no message reaches the user.
    EXPECT_FALSE(host.log.filter("Nof cell is zero").isEmpty());
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(b->FindCubeAtPos(40 * g_blockRes, 5 * g_blockRes, g_halfBlockRes), 1);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GeometryTest, MovingAGroupToTheTopKeepsEveryVisibleList)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    C_GROUP *b = MakeGroup({{0, 5, 0}});
    C_GROUP *c = MakeGroup({{0, 9, 0}, {0, 9, 1}, {0, 9, 2}});
    // Copies every group's visible list, so moving a's segments can be checked to change none of
    // them.
    auto lists = [&]() {
        QList<QList<int>> out;
        for (const C_GROUP *g : {a, b, c})
            out << QList<int>(g->m_visiCubeList, g->m_visiCubeList + g->m_nofVisiCubes);
        return out;
    };
    const auto before = lists();
    EXPECT_TRUE(g_pData->MoveGroupSegmentsToTop(a->m_groupID));
    EXPECT_TRUE(g_VISICUBE.IsLastGroup(a->m_groupID));
    EXPECT_EQ(lists(), before);
    // After the move, the first group entry begins at 0.
    EXPECT_EQ(g_VISICUBE.m_groupTbl.first()->m_cubeBgn, 0);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    g_pData->DeleteGroup(b->m_groupID, 1);
    // Deleting b's single cube leaves 5 visible cubes: 2 from a and 3 from c.
    EXPECT_EQ(g_VISICUBE.m_nofGroupCubes, 5);
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GeometryTest, ACubeWithoutACellEntryDoesNotStopTheFill)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {9, 0, 0}, {1, 0, 0}});
    // Bounds that no longer cover the middle cube: it has no entry, the next one still does.
    g->Cubes()[1].m_xlatX32 = 90 * g_blockRes;
    g->FillCellTable(-1);
    EXPECT_EQ(g->FindCubeAtCell(0, 0, 0), 0);
    EXPECT_EQ(g->FindCubeAtCell(1, 0, 0), 2);
}

TEST_F(GeometryTest, AFullVisibleTableAnswersNullAndMovesNothing)
{
    STVISICUBE t;
    // Ten entries: two lists of 4 use 8, so a list of 3 no longer fits, and a negative id is
    // refused too.
    ASSERT_TRUE(t.Init(10));
    ASSERT_NE(t.AllocGroupList(100, 4), nullptr);
    ASSERT_NE(t.AllocGroupList(101, 4), nullptr);
    for (int q = 0; q < 8; ++q)
        t.m_table[q] = q;
    EXPECT_EQ(t.AllocGroupList(102, 3), nullptr);
    EXPECT_EQ(t.AllocGroupList(-1, 3), nullptr);
    // Moving list 100 needs 4 free entries after the last list, but only 2 remain, so its start
    // and contents stay as they were.
    EXPECT_FALSE(t.MoveGroupToEnd(100)); // no room for the copy behind the last list
    EXPECT_EQ(t.FindGroupTbl(100)->m_cubeBgn, 0);
    EXPECT_EQ(t.m_table[4], 4);
    // Removing list 100 slides list 101 to the front, so entry 0 now holds the 4 that was at entry
    // 4. That frees enough room for the move that follows.
    t.RemoveGroup(100);
    EXPECT_EQ(t.FindGroupTbl(101)->m_cubeBgn, 0);
    EXPECT_EQ(t.m_table[0], 4);
    EXPECT_TRUE(t.MoveGroupToEnd(101));
}
