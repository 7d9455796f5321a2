// Groups: ids, names, creation, selection, filling a box, merging, removing cubes,
// the id remap of a merging load, deletion and the workspace reset.
#include "ModelTestSupport.h"
#include "PoolInvariants.h"

#include "model/C_SPRITE.h"
#include "model/FaceBox.h"
#include "model/VisiCube.h"

#include <QMetaMethod>
#include <QRegularExpression>

// Exercises the model's group bookkeeping through the ModelTest fixture: each test builds groups
// with MakeGroup or AddUngrouped, drives one C_DATA call, then checks the group list, the cube
// pool and what the recording host was told. State is shared through globals such as g_pData,
// gc_groupList, g_CUBE and g_spriteList, which the fixture renews before each test. Several tests
// end with PoolInvariants::CheckAll to confirm the cube pool stayed consistent. The FaceBox test
// uses no fixture and sets g_halfBlockRes back to 10 at its end.
class GroupTest : public ModelTest {};

TEST_F(GroupTest, ResetLeavesOneEmptyUngroupedGroup)
{
    host.controller = true;
    MakeGroup({{0, 0, 0}});
    // The undo counters get non-default values so the checks below show that neither reset touches
    // them.
    g_pData->m_undoPtr = 3;
    g_pData->m_nofUndo = 4;
    // The first reset runs with false and the second with true; the checks below hold after both.
    g_pData->ResetWorkspace(false);
    g_pData->ResetWorkspace(true);
    ASSERT_EQ(gc_groupList.size(), 1);
    EXPECT_EQ(gc_groupList[0]->m_groupID, -1);
    EXPECT_EQ(gc_groupList[0]->m_groupName, "UNGROUP");
    EXPECT_EQ(gc_groupList[0]->CubeCount(), 0);
    // The host starts at -2, so -1 shows the reset pushed "no selection" to it.
    EXPECT_EQ(host.selected, -1);
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
    EXPECT_EQ(g_pData->m_undoPtr, 3);
    EXPECT_EQ(g_pData->m_nofUndo, 4);
    EXPECT_EQ(host.backgroundClears, 1); // only the reset that drops the background
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GroupTest, ConstructionMakesOneMeSprite)
{
    // The fixture's fresh C_DATA has already added the one default sprite.
    ASSERT_EQ(g_spriteList.size(), 1);
    EXPECT_EQ(g_spriteList[0]->m_name, "Me");
    EXPECT_NE(g_spriteList[0]->m_codingBlock, nullptr);
    delete g_pData;
    g_pData = new C_DATA; // the list is not empty now: no second "Me"
    EXPECT_EQ(g_spriteList.size(), 1);
    // A duplicate sprite name is refused with false; a new name is appended.
    EXPECT_FALSE(g_pData->AddSprite("Me"));
    EXPECT_TRUE(g_pData->AddSprite("Robot"));
    EXPECT_EQ(g_spriteList.size(), 2);
}

TEST_F(GroupTest, SliderValueIsClampedAndRoutedByAxis)
{
    // Arguments are axis, value, min, max, step and page; 50 over 0..20 on axis 1 is recorded as
    // 20.
    g_pData->SetModelingJobSlider(1, 50, 0, 20, 1, 1);
    g_pData->SetModelingJobSlider(0, -5, 0, 20, 1, 1);
    // Axis 7 has no slider, so nothing is recorded and only three calls reach the host.
    g_pData->SetModelingJobSlider(7, 5, 0, 20, 1, 1);
    g_pData->SetModelingJobSlider(3, 5, 10, 2, 1, 1); // min > max gives max
    ASSERT_EQ(host.sliders.size(), 3);
    // Each record leads with the axis index RecordingHost adds: 0 for X through 3 for H.
    EXPECT_EQ(host.sliders[0], (QList<int>{1, 20, 0, 20, 1, 1}));
    EXPECT_EQ(host.sliders[1], (QList<int>{0, 0, 0, 20, 1, 1}));
    EXPECT_EQ(host.sliders[2], (QList<int>{3, 2, 10, 2, 1, 1}));
    g_pData->DisableModelingJobControl(1);
    // Only axis 1 reaches DisableSlider; the call for 5 is dropped.
    g_pData->DisableModelingJobControl(5);
    EXPECT_EQ(host.disabled, QList<int>{1});
}

TEST_F(GroupTest, NextFreeGroupIdReusesTheSmallestFreeId)
{
    // Type 1 groups are numbered from 0 upwards, beside the ungrouped group.
    C_GROUP *a = g_pData->CreateGroup(1, "A", QString());
    C_GROUP *b = g_pData->CreateGroup(1, "B", QString());
    EXPECT_EQ(a->m_groupID, 0);
    EXPECT_EQ(b->m_groupID, 1);
    // Deleting id 0 leaves a hole that the next CreateGroup fills before it takes 2.
    g_pData->DeleteGroup(0, 1);
    EXPECT_EQ(g_pData->CreateGroup(1, "C", QString())->m_groupID, 0);
    EXPECT_EQ(g_pData->CreateGroup(1, "D", QString())->m_groupID, 2);
}

TEST_F(GroupTest, UniqueNameTable)
{
    // The counters are read before any name is made, and every expectation is written relative to
    // them.
    const int cube = GroupNameCounter(1), sphere = GroupNameCounter(3), text = GroupNameCounter(13),
              err = GroupNameCounter(11), split = GroupNameCounter(14);
    const QString n = QString::number(cube);
    EXPECT_EQ(g_pData->MakeUniqueGroupName(1, QString()), "CUBE_" + n);
    // Types 1, 0 and 2 share one counter, so the four calls give cube, cube+1, cube+2 and cube+3.
    EXPECT_EQ(g_pData->MakeUniqueGroupName(1, QString()), "CUBE_" + QString::number(cube + 1));
    EXPECT_EQ(g_pData->MakeUniqueGroupName(0, QString()), "S_GROUP" + QString::number(cube + 2));
    EXPECT_EQ(g_pData->MakeUniqueGroupName(2, QString()), "BLOCK_" + QString::number(cube + 3));
    EXPECT_EQ(g_pData->MakeUniqueGroupName(3, QString()), "SPHERE_" + QString::number(sphere));
    // Types 13 and 15 share the text counter and build on the given base.
    EXPECT_EQ(g_pData->MakeUniqueGroupName(13, "Box"), "Box_" + QString::number(text));
    EXPECT_EQ(g_pData->MakeUniqueGroupName(15, "Box"), "Box_" + QString::number(text + 1));
    EXPECT_EQ(g_pData->MakeUniqueGroupName(14, QString()), "IMAGE_SPLIT" + QString::number(split));
    // Types 12 and 11 share the error counter.
    EXPECT_EQ(g_pData->MakeUniqueGroupName(12, QString()), "ERR_" + QString::number(err));
    EXPECT_EQ(g_pData->MakeUniqueGroupName(11, QString()), "ERR_" + QString::number(err + 1));
    // A name that a group already has is skipped.
    C_GROUP *g = g_pData->CreateGroup(1, "X", QString());
    // The name given to X equals the TORUS counter's current value, so MakeUniqueGroupName must
    // skip it and answer counter+1.
    g->m_groupName = "TORUS_" + QString::number(GroupNameCounter(7));
    const int torus = GroupNameCounter(7);
    EXPECT_EQ(g_pData->MakeUniqueGroupName(7, QString()), "TORUS_" + QString::number(torus + 1));
}

TEST_F(GroupTest, CreateGroupNamesFromTheBaseWithARandomNumber)
{
    struct Case {
        const char *given;
        const char *pattern;
    } cases[] = {{"CUBE_0", "^CUBE_\\d+$"},
                 {"", "^ERR_\\d+$"},
                 {"Tower", "^Tower_\\d+$"},
                 {"S_GROUP3", "^S_\\d+$"},
                 {"IMAGE_SPLIT2", "^IMAGE_\\d+$"}};
    QSet<QString> names;
    for (const Case &c : cases) {
        // S_GROUP3 keeps only S_ and IMAGE_SPLIT2 only IMAGE_ before a number, and an empty name
        // becomes ERR_; the parent name "Parent" matches no group, so m_parentID is expected to
        // stay -1.
        C_GROUP *g = g_pData->CreateGroup(1, c.given, "Parent");
        EXPECT_TRUE(QRegularExpression(c.pattern).match(g->m_groupName).hasMatch())
            << c.given << " -> " << g->m_groupName.toStdString();
        EXPECT_EQ(g->m_parentID, -1);
        // The five generated names must also differ from each other.
        EXPECT_FALSE(names.contains(g->m_groupName));
        names.insert(g->m_groupName);
    }
    EXPECT_EQ(g_pData->FindGroupIdByName("UNGROUP"), -1);
}

TEST_F(GroupTest, SelectGroupToggles)
{
    host.controller = true;
    host.job = 4;
    for (int id : {3, 5, 7})
        g_pData->CreateGroup(1, "G", QString())->m_groupID = id;
    auto &list = g_pData->m_selectedGroupIDList;
    // With toggle true, selecting 5 twice adds and then removes it, leaving the list empty.
    g_pData->SelectGroup(5, true);
    g_pData->SelectGroup(5, true);
    EXPECT_TRUE(list.isEmpty());
    list = {3, 5};
    // Without toggle, an id already in the list leaves the list as it is and answers the group.
    EXPECT_EQ(g_pData->SelectGroup(5, false)->m_groupID, 5);
    EXPECT_EQ(list, (QList<int>{3, 5}));
    // Without toggle, a new id replaces the whole list.
    g_pData->SelectGroup(7, false);
    EXPECT_EQ(list, QList<int>{7});
    EXPECT_EQ(g_pData->SelectGroup(9, false), nullptr);
    // -1 with toggle answers the ungrouped group and clears the selection.
    EXPECT_EQ(g_pData->SelectGroup(-1, true)->m_groupID, -1);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(host.selected, -1);
    EXPECT_EQ(host.palette.last(), true); // Repeat job with nothing selected shows it
    EXPECT_EQ(host.palette.first(), false);
}

TEST_F(GroupTest, FillBoxSkipsAvoidedCellsInZYXOrder)
{
    // The obstacle holds cell (1,0,0), which the fill must leave out.
    C_GROUP *obstacle = MakeGroup({{1, 0, 0}});
    const int box[7] = {0, 0, g_halfBlockRes, 3, 2, 1, 6};
    const uint8_t rgb[3] = {9, 8, 7};
    // A 3 by 2 by 1 box from the origin covers 6 cells; without the obstacle's cell, 5 are filled.
    ASSERT_TRUE(g_pData->FillBoxWithCubes(box, rgb, 0, {obstacle}));
    C_GROUP *u = g_pData->GetUngroup();
    ASSERT_EQ(u->CubeCount(), 5);
    // x runs fastest, then y: (0,0) and (2,0) for row 0, then all three cells of row 1.
    const int expect[5][2] = {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (int q = 0; q < 5; ++q) {
        EXPECT_EQ(u->Cubes()[q].m_xlatX32, expect[q][0] * g_blockRes);
        EXPECT_EQ(u->Cubes()[q].m_xlatY32, expect[q][1] * g_blockRes);
        EXPECT_EQ(u->Cubes()[q].m_groupID, -1);
        EXPECT_EQ(u->Cubes()[q].m_r, 9);
    }
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GroupTest, FillBoxWithoutRoomAddsNothingAndSaysSo)
{
    // With g_uiLanguage 1 the out-of-memory text comes in Korean.
    g_uiLanguage = 1;
    const int box[7] = {0, 0, g_halfBlockRes, 1000, 1000, 1, 1000000};
    const uint8_t rgb[3] = {1, 2, 3};
    // The test expects this box not to fit, so the call answers false and adds no cube.
    EXPECT_FALSE(g_pData->FillBoxWithCubes(box, rgb, 0, {}));
    EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 0);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], QString::fromUtf8("큐브에 필요한 메모리가 부족합니다. !"));
}

TEST_F(GroupTest, CreateGroupWithoutRoomLeavesNoGroupBehind)
{
    // There is no room for one cube over g_maxNofVisiCubes, so the group made for it must be
    // removed again.
    EXPECT_EQ(g_pData->CreateGroupWithRoom(1, "Big", QString(), g_maxNofVisiCubes + 1), nullptr);
    EXPECT_EQ(gc_groupList.size(), 1);
    // Language 0, set by the fixture, gives the English text.
    EXPECT_EQ(host.messages.value(0), "Out of memory for cubes !");
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

TEST_F(GroupTest, MergeAppendsOnlyFreeCellsAndKeepsUsedAtTheEndOfTheLastRun)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    // b overlaps a on cell (1,0,0); c is a bystander whose cubes must not move.
    C_GROUP *b = MakeGroup({{1, 0, 0}, {2, 0, 0}, {9, 9, 0}});
    C_GROUP *c = MakeGroup({{5, 5, 5}});
    const int aId = a->m_groupID, bId = b->m_groupID;
    // Give a slack first: shrink it in the middle of the run list.
    a->Cubes()[1].m_flag = 0;
    ASSERT_NE(g_CUBE.Alloc(2, aId), nullptr);
    // b's (1,0,0) is already in a and is dropped, while (2,0,0) and (9,9,0) are appended, giving a
    // 4 cubes.
    EXPECT_EQ(g_pData->MergeGroupInto(aId, bId), 0);
    EXPECT_EQ(g_pData->FindGroupById(bId), nullptr);
    ASSERT_EQ(a->CubeCount(), 4);
    EXPECT_EQ(a->Cubes()[2].m_xlatX32, 2 * g_blockRes);
    EXPECT_EQ(a->Cubes()[3].m_xlatX32, 9 * g_blockRes);
    // Appended cubes take a's id.
    EXPECT_EQ(a->Cubes()[3].m_groupID, aId);
    EXPECT_EQ(g_CUBE.m_segList.last(), a->m_cubeTbl);
    // c's z is still its cell centre: 5 * 20 + 10 = 110.
    EXPECT_EQ(c->Cubes()[0].m_xlatZ32, 5 * g_blockRes + g_halfBlockRes);
    EXPECT_TRUE(PoolInvariants::CheckAll());
    // Only the merged-away group b is reported to the host as forgotten.
    EXPECT_TRUE(host.forgotten.size() == 1);
}

TEST_F(GroupTest, MoveSelectedCubesToUngroupReplacesCubesOnTheSameCell)
{
    AddUngrouped({{0, 0, 0}, {4, 4, 0}});
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // Cube 0 of g sits on the same cell as an ungrouped cube; cube 2 has no ungrouped cube on its
    // cell.
    g->Cubes()[0].m_flag |= CUBE_SELECTED;
    g->Cubes()[2].m_flag |= CUBE_SELECTED;
    EXPECT_EQ(g_pData->MoveSelectedCubesToUngroup(g), 1);
    C_GROUP *u = g_pData->GetUngroup();
    // The ungrouped group ends with 3 cubes: the untouched (4,4,0), the moved (0,0,0) in place of
    // the old one, then (2,0,0).
    ASSERT_EQ(u->CubeCount(), 3);
    EXPECT_EQ(u->Cubes()[0].m_xlatX32, 4 * g_blockRes);
    EXPECT_EQ(u->Cubes()[1].m_xlatX32, 0);
    // The moved cube loses its selection mark.
    EXPECT_EQ(u->Cubes()[1].m_flag & CUBE_SELECTED, 0);
    EXPECT_EQ(u->Cubes()[2].m_groupID, -1);
    EXPECT_EQ(g->CubeCount(), 3);
}

TEST_F(GroupTest, MapLoadedGroupIdGivesDistinctIdsInTheInt16Range)
{
    // Ids 0, 1 and 2 are in use before mapping starts.
    for (int q = 0; q < 3; ++q)
        g_pData->CreateGroup(1, "G", QString());
    g_pData->BeginGroupIdMapping();
    const int a = g_pData->MapLoadedGroupId(0);
    const int b = g_pData->MapLoadedGroupId(1);
    EXPECT_EQ(g_pData->MapLoadedGroupId(0), a);
    EXPECT_EQ(g_pData->MapLoadedGroupId(7), 7); // not in use: kept
    const int c = g_pData->MapLoadedGroupId(3); // free, but handed out to a collision?
    // An id beyond the int16 range is also mapped into range.
    const int big = g_pData->MapLoadedGroupId(99999);
    QSet<int> all{a, b, 7, c, big};
    EXPECT_EQ(all.size(), 5);
    // Every mapped id lies above the three ids in use and no higher than 32764.
    for (int id : all) {
        EXPECT_GE(id, 3);
        EXPECT_LE(id, 32764);
    }
}

TEST_F(GroupTest, DeletingTheUngroupedGroupKeepsItEmpty)
{
    host.controller = true;
    AddUngrouped({{0, 0, 0}, {1, 0, 0}});
    // Deleting -1 empties the ungrouped group but keeps it in the list.
    g_pData->DeleteGroup(-1, 0);
    ASSERT_EQ(gc_groupList.size(), 1);
    EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 0);
    EXPECT_FALSE(g_pData->HasAnyCubes());
    // The pick state is reset once, and no group is reported forgotten.
    EXPECT_EQ(host.pickResets, 1);
    EXPECT_TRUE(host.forgotten.isEmpty());
}

TEST_F(GroupTest, DeletedAndResetGroupsAreForgottenByTheirHolders)
{
    host.controller = true;
    C_GROUP *a = MakeGroup({{0, 0, 0}});
    C_GROUP *b = MakeGroup({{3, 0, 0}});
    g_pData->SelectGroup(b->m_groupID, false);
    // Deleting a while b is selected clears the whole selection and tells the host -1.
    g_pData->DeleteGroup(a->m_groupID, 0);
    EXPECT_EQ(host.forgotten, QList<C_GROUP *>{a});
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
    EXPECT_EQ(host.selected, -1);
    g_pData->DeleteGroup(12345, 0); // no such group: nothing at all
    EXPECT_EQ(host.forgotten.size(), 1);
    host.forgotten.clear();
    C_GROUP *u = g_pData->GetUngroup();
    // The reset reports each group still held, b and the ungrouped one, as forgotten.
    g_pData->ResetWorkspace(true);
    EXPECT_EQ(host.forgotten.size(), 2);
    EXPECT_TRUE(host.forgotten.contains(b));
    EXPECT_TRUE(host.forgotten.contains(u));
}

TEST_F(GroupTest, BoundsOfAGroupWithoutCubesAreOneEmptySlot)
{
    // x runs over cells 2..5 and z over 1..4, so both sizes are 4 cells.
    C_GROUP *g = MakeGroup({{2, 3, 4}, {5, 3, 1}});
    EXPECT_EQ(g->m_xmin, 2 * g_blockRes);
    EXPECT_EQ(g->m_sizeX, 4);
    EXPECT_EQ(g->m_sizeZ, 4);
    // Marking cube 0 leaves only (5,3,1), one cell wide.
    g->Cubes()[0].m_flag = CUBE_MARKED;
    g->UpdateBoundsOfUnmarked();
    EXPECT_EQ(g->m_sizeX, 1);
    // With no unmarked cube left, the bounds collapse to one empty slot: xmax 0 and size 1.
    g->Cubes()[1].m_flag = CUBE_SELECTED;
    g->UpdateBoundsOfUnmarked();
    EXPECT_EQ(g->m_xmax, 0);
    EXPECT_EQ(g->m_sizeY, 1);
}

TEST(FaceBox, UnitCubeAndPlanes)
{
    STFACEBOX box;
    ConstructFaceBox(&box);
    // A freshly constructed box has no vertices on its faces yet.
    EXPECT_EQ(box.m_face[3].m_nofVertex, 0);
    // Resolution 21 gives a half of 10 by integer division, so extents run from -10 to 10.
    BuildUnitCubeFaceBox(&box, 21);
    EXPECT_EQ(g_halfBlockRes, 10);
    EXPECT_EQ(box.m_extent[0], -10);
    EXPECT_EQ(box.m_extent[5], 10);
    SetFaceBoxExtents(&box, -5.7, 5.7, -2, 2, 0, 30);
    SetFaceBoxOffset(&box, 100, 0, 0);
    SetFaceBoxColor(&box, 1, 2, 3);
    UpdateFaceBoxPlanes(&box);
    // +x face: world x = 105, normal (1,0,0): d = -105. -z face at z = 0: d = 0.
    EXPECT_EQ(box.m_face[2].m_planeD, -105);
    EXPECT_EQ(box.m_face[0].m_planeD, 0);
    // The +z face sits at z 30, so d = -30.
    EXPECT_EQ(box.m_face[5].m_planeD, -30);
    // Corners run counter-clockwise seen from outside: (c1 - c0) x (c2 - c1) along the normal.
    for (int f = 0; f < 6; ++f) {
        const auto &w = box.m_face[f].m_world;
        double u[3], v[3];
        for (int a = 0; a < 3; ++a) {
            u[a] = w[1][a] - w[0][a];
            v[a] = w[2][a] - w[1][a];
        }
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        EXPECT_GT(n[0] * g_faceNormal[f][0] + n[1] * g_faceNormal[f][1] + n[2] * g_faceNormal[f][2], 0)
            << "face " << f;
    }
    EXPECT_EQ(box.m_color[2], 3);
    // Leaves g_halfBlockRes at 10 for the tests that follow.
    g_halfBlockRes = 10;
}

TEST_F(GroupTest, DisplayMessageSlotIsTheModelsOneSlot)
{
    const QMetaObject *mo = g_pData->metaObject();
    EXPECT_STREQ(mo->className(), "C_DATA");
    // C_DATA must declare exactly one method of its own in its meta-object.
    ASSERT_EQ(mo->methodCount() - mo->methodOffset(), 1);
    EXPECT_EQ(mo->method(mo->methodOffset()).methodSignature(), QByteArray("DisplayMessageSlot(QString)"));
    // Calling the slot by name through the meta system must reach the host's message box.
    ASSERT_TRUE(QMetaObject::invokeMethod(g_pData, "DisplayMessageSlot", Qt::DirectConnection,
                                          Q_ARG(QString, QStringLiteral("Hello"))));
    EXPECT_EQ(host.messages, QStringList{"Hello"});
}
