// Repeat, mirror and rotate: hand-computed repeat tables, the slice tables, turns that come
// back to where they started, and turns and enlargements that stop at the reader's range.

#include "EditTestSupport.h"

#include "model/C_DATA.h"

#include <algorithm>
#include <functional>

using Cells = QList<std::array<int, 3>>;

namespace {

Cells Row(int from, int to)
{
    Cells c;
    for (int x = from; x <= to; ++x)
        c << std::array<int, 3>{x, 0, 0};
    return c;
}

} // namespace

TEST_F(EditTest, RepeatTables)
{
    struct Case {
        const char *what;
        int face;
        int amount;
        Cells before;
        Cells after;
    };
    // Cells of x run 10 .. 12 (S = 3), y and z 0.
    const Case cases[] = {
        {"+x, one full copy and one layer", 2, 4, Row(10, 12), Row(10, 16)},
        {"-x, one full copy and one layer", 1, 4, Row(10, 12), Row(6, 12)},
        {"+x, a partial layer only", 2, 2, Row(10, 12), Row(10, 14)},
        {"-x, two full copies", 1, 6, Row(10, 12), Row(4, 12)},
        {"+y of a row of three", 3, 2, Row(10, 12),
         Row(10, 12) + Cells{{10, 1, 0}, {11, 1, 0}, {12, 1, 0}, {10, 2, 0}, {11, 2, 0}, {12, 2, 0}}},
        {"amount 0 appends nothing", 2, 0, Row(10, 12), Row(10, 12)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_pData->ResetWorkspace(false);
        pushes.clear();
        std::vector<std::array<int, 3>> cells(c.before.begin(), c.before.end());
        C_GROUP *g = MakeGroup(cells);
        STEDITJOBSTATE &s = edit.State();
        s.m_extendedGroupID = g->m_groupID;
        s.m_jobFaceID = c.face;
        s.m_nofRepeatX = s.m_nofRepeatY = s.m_nofRepeatZ = c.amount;
        s.m_repeatLimits[0] = -5, s.m_repeatLimits[1] = 5;
        g_pData->RepeatGroupAlongFace();
        Cells expect = c.after;
        std::sort(expect.begin(), expect.end());
        EXPECT_EQ(CellsOf(g), expect);
        EXPECT_EQ(PushKinds(), QList<int>{27});
        EXPECT_EQ(s.m_nofRepeatX, 0);
        EXPECT_EQ(s.m_extendAxis, -1);
        EXPECT_POOLS_CONSISTENT();
    }
}

TEST_F(EditTest, RepeatDownwardLiftsTheGroupToTheFloor)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {0, 0, 1}});
    STEDITJOBSTATE &s = edit.State();
    s.m_extendedGroupID = g->m_groupID;
    s.m_jobFaceID = 0;
    s.m_nofRepeatZ = 3; // one full copy (S = 2) and one layer from the top
    g_pData->RepeatGroupAlongFace();
    // Before the lift the cells would be z -3 .. 1; the lowest now rests on the floor.
    EXPECT_EQ(CellsOf(g), (Cells{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}));
    EXPECT_EQ(g->m_zmin, g_halfBlockRes);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, RepeatOfAnEmptyGroupOrWithoutRoomWritesNothing)
{
    C_GROUP *empty = g_pData->CreateGroup(0, QStringLiteral("EMPTY"), QString());
    STEDITJOBSTATE &s = edit.State();
    s.m_extendedGroupID = empty->m_groupID;
    s.m_jobFaceID = 2;
    s.m_nofRepeatX = 5;
    g_pData->RepeatGroupAlongFace(); // size 0 along the axis: no division, nothing appended
    EXPECT_EQ(empty->CubeCount(), 0);
    g_pData->DeleteGroup(empty->m_groupID, 0);
    pushes.clear();

    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    FillPoolLeaving(3);
    s.m_extendedGroupID = g->m_groupID;
    s.m_jobFaceID = 2;
    s.m_nofRepeatX = 8;
    g_pData->RepeatGroupAlongFace();
    EXPECT_EQ(CellsOf(g), (Cells{{0, 0, 0}, {1, 0, 0}}));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last(), QStringLiteral("Out of memory for cubes !"));
    EXPECT_TRUE(pushes.isEmpty());
    EXPECT_EQ(s.m_nofRepeatX, 0);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, SliceTablesOrderCubesBySliceAndStayInsideTheScratch)
{
    C_GROUP *g = MakeGroup({{2, 0, 0}, {0, 0, 0}, {2, 1, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(g_pData->PrepareExtendSlicesX(g->m_groupID));
    EXPECT_EQ(edit.State().m_extendedGroupID, g->m_groupID);
    ASSERT_EQ(g->m_nofSlices, 3);
    EXPECT_EQ(g->m_sliceCount[0], 2);
    EXPECT_EQ(g->m_sliceCount[1], 1);
    EXPECT_EQ(g->m_sliceCount[2], 2);
    EXPECT_EQ(g->m_sliceStart[2], 3);
    // Cube indices by slice, in cube order within a slice.
    const int expected[5] = {1, 4, 3, 0, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g->m_sliceCubes[i], expected[i]);
    ASSERT_TRUE(g_pData->PrepareExtendSlicesY(g->m_groupID));
    EXPECT_EQ(g->m_nofSlices, 2);
    EXPECT_EQ(g->m_sliceCount[1], 2);

    // Preparations without a new drag stack downward; they stop before the scratch runs out.
    int prepared = 0;
    while (g_pData->PrepareExtendSlicesZ(g->m_groupID) && prepared < 10000000)
        ++prepared;
    EXPECT_LT(prepared, 10000000);
    EXPECT_EQ(g->m_sliceCubes, nullptr);
    // The start of a drag gives the room back.
    edit.State().m_extendedGroupID = g->m_groupID;
    edit.State().m_jobFaceID = 2;
    edit.State().m_facePoint[0] = 40;
    edit.State().m_cameraEye[0] = 40, edit.State().m_cameraEye[1] = -100, edit.State().m_cameraEye[2] = 10;
    g_pData->BeginExtendFromPickedFace();
    EXPECT_EQ(g->m_nofSlices, 3);
    EXPECT_EQ(edit.State().m_dragFace, 2);
    // The drag plane contains the face normal (+x) and faces the camera (-y here).
    EXPECT_DOUBLE_EQ(edit.State().m_dragPlane[0], 0);
    EXPECT_LT(edit.State().m_dragPlane[1], 0);
}

TEST_F(EditTest, ExtensionWithoutAPlaneKeepsTheLastDragPlane)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    const double kept[4] = {0, 0, 1, -30};
    // No face; then the eye right on the +x face's normal.
    for (int face : {-1, 2}) {
        std::copy(kept, kept + 4, edit.State().m_dragPlane);
        edit.State().m_extendedGroupID = g->m_groupID;
        edit.State().m_jobFaceID = face;
        edit.State().m_facePoint[0] = 30, edit.State().m_facePoint[1] = 0, edit.State().m_facePoint[2] = 10;
        edit.State().m_cameraEye[0] = 300, edit.State().m_cameraEye[1] = 0, edit.State().m_cameraEye[2] = 10;
        g_pData->BeginExtendFromPickedFace();
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(edit.State().m_dragPlane[k], kept[k]) << "face " << face << " value " << k;
    }
}

TEST_F(EditTest, MirrorTwiceGivesBackTheSameCubes)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {3, 1, 1}});
    Select(g->m_groupID);
    const Cells start = CellsOf(g);
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        g_pData->FlipGroup(g, axis);
        if (axis == 0) {
            EXPECT_EQ(CellsOf(g), (Cells{{0, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 0, 0}}));
        }
        g_pData->FlipGroup(g, axis);
        EXPECT_EQ(CellsOf(g), start);
        EXPECT_EQ(g->m_zmin, g_halfBlockRes); // the box does not change
    }
    EXPECT_EQ(pushes.size(), 6);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, FourQuarterTurnsGiveBackTheSameCubes)
{
    C_GROUP *g = MakeGroup({{2, 3, 1}, {3, 3, 1}, {4, 3, 1}, {2, 4, 1}, {2, 3, 2}});
    Select(g->m_groupID);
    const Cells start = CellsOf(g);
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        for (int angle : {90, -90}) {
            for (int i = 0; i < 4; ++i) {
                g_pData->RotateGroup(g, face, angle);
                EXPECT_EQ(g->m_xmin, 40); // the minimum corner stays
                EXPECT_EQ(g->m_ymin, 60);
                EXPECT_EQ(g->m_zmin, 30);
            }
            EXPECT_EQ(CellsOf(g), start);
        }
        g->Rotate90(face);
        g->RotateMinus90(face);
        EXPECT_EQ(CellsOf(g), start);
        g_pData->RotateGroup(g, face, 180);
        g_pData->RotateGroup(g, face, 180);
        EXPECT_EQ(CellsOf(g), start);
    }
    EXPECT_EQ(pushes.size(), 6 * 10);
    EXPECT_EQ(pushes[0].kind, 50);
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(EditTest, QuarterTurnOfABarAtFaceZero)
{
    C_GROUP *g = MakeGroup({{5, 5, 0}, {6, 5, 0}});
    Select(g->m_groupID);
    g_pData->RotateGroup(g, 0, 90);
    EXPECT_EQ(CellsOf(g), (Cells{{5, 5, 0}, {5, 6, 0}}));
    EXPECT_EQ(g->m_sizeX, 1);
    EXPECT_EQ(g->m_sizeY, 2);

    Select(-1);
    g_pData->RotateGroup(g, 0, 90); // no selected group: nothing
    EXPECT_EQ(CellsOf(g), (Cells{{5, 5, 0}, {5, 6, 0}}));
    EXPECT_EQ(pushes.size(), 1);
}

// A quarter turn exchanges two extents and an enlargement multiplies them, both from the
// group's minimum corner: up to the reader's range (130,000 cells) they are made; beyond it
// they are refused with the message and change nothing.
TEST_F(EditTest, TurnsAndEnlargementsStopAtTheReadersRange)
{
    // The Scale tool's step 3 (x2) or 4 (x3), committed.
    auto scale = [this](int step) {
        return [this, step](C_GROUP *) {
            ASSERT_TRUE(g_pData->BeginScaleGroup());
            edit.State().m_zoomLevel = step;
            g_pData->ApplyGroupScale();
        };
    };
    const struct {
        const char *what;
        int x;     // the group's first cell along x
        int depth; // its cells along y
        std::function<void(C_GROUP *)> edit;
        bool refused;
    } cases[] = {
        {"quarter turn to the edge", 129999, 2, [](C_GROUP *g) { g_pData->RotateGroup(g, 0, 90); }, false},
        {"quarter turn beyond", 130000, 2, [](C_GROUP *g) { g_pData->RotateGroup(g, 5, -90); }, true},
        {"twice as large to the edge", 129999, 1, scale(3), false},
        {"three times as large beyond", 129999, 1, scale(4), true},
    };
    auto everything = [] {
        Cells all;
        for (const C_GROUP *g : gc_groupList)
            all << CellsOf(g);
        std::sort(all.begin(), all.end());
        return all;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        g_pData->ResetWorkspace(false);
        std::vector<std::array<int, 3>> cells;
        for (int y = 0; y < c.depth; ++y)
            cells.push_back({c.x, y, 0});
        C_GROUP *g = MakeGroup(cells);
        Select(g->m_groupID);
        const Cells before = everything();
        pushes.clear();
        host.messages.clear();
        c.edit(g);
        if (c.refused) {
            EXPECT_EQ(host.messages, QStringList{"You can't move too far at once!"});
            EXPECT_TRUE(pushes.isEmpty());
            EXPECT_EQ(everything(), before);
        } else {
            EXPECT_TRUE(host.messages.isEmpty());
            EXPECT_EQ(pushes.size(), 1);
        }
        EXPECT_POOLS_CONSISTENT();
    }
}
