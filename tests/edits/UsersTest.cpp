// Users, models and group nodes: lookups, the current model, unique node names, bounds,
// command rings and the content sums of the block store.

#include "model/users/Users.h"
#include "model/users/BlockStore.h"
#include "model/users/NameCounters.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with no users or models and with fresh name counters, and ClearUsersAndModels
// runs again in TearDown. The user and model lists are globals that every test shares, so
// leftovers from one test would change what the next one finds.
class UsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearUsersAndModels();
        ResetNameCounters();
        // The base name of this path, "robot", becomes the file base name of the first model that
        // user Me creates, and later lookups find the model by that name.
        store.m_workspaceFileName = QStringLiteral("/work/robot.vxw");
    }
    void TearDown() override { ClearUsersAndModels(); }
    STBLOCKSTORE store;
};

} // namespace

TEST_F(UsersTest, AddUserRefusesADuplicateName)
{
    EXPECT_TRUE(AddUser(QStringLiteral("Me"), &store));
    // A second AddUser with a name already listed returns false and adds nothing, so the list ends
    // with two users, not three.
    EXPECT_FALSE(AddUser(QStringLiteral("Me"), &store));
    EXPECT_TRUE(AddUser(QStringLiteral("peer"), &store));
    ASSERT_EQ(g_userList.size(), 2);
    EXPECT_EQ(FindUserByName(QStringLiteral("peer")), g_userList[1]);
    // Name lookup is case-sensitive: "PEER" does not match the user added as "peer".
    EXPECT_EQ(FindUserByName(QStringLiteral("PEER")), nullptr);
    EXPECT_EQ(g_userList[0]->m_colour, 0xFFD6AB74u);
}

TEST_F(UsersTest, OnlyMeMakesAModelWhenItHasNone)
{
    AddUser(QStringLiteral("Me"), &store);
    AddUser(QStringLiteral("peer"), &store);
    C_USER *me = FindUserByName(QStringLiteral("Me"));
    C_USER *peer = FindUserByName(QStringLiteral("peer"));

    // A peer without models gets none, and nothing is created anywhere, however often it asks.
    EXPECT_EQ(peer->GetOrCreateCurrentModel(), nullptr);
    // Asking a second time still yields nullptr, and the checks below confirm that no model was
    // created in either the global list or Me's list.
    EXPECT_EQ(peer->GetOrCreateCurrentModel(), nullptr);
    EXPECT_TRUE(g_modelList.isEmpty());
    EXPECT_TRUE(me->m_models.isEmpty());

    // Only Me creates a model when it has none. The new model is named from the workspace file, is
    // owned by Me and becomes the store's current model.
    MODEL *m = me->GetOrCreateCurrentModel();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_fileBaseName, QStringLiteral("robot"));
    EXPECT_EQ(m->m_owner, me);
    EXPECT_EQ(store.m_currentModel, m);
    // Later calls return the same model instead of making another, so the global list stays at one
    // entry, and both the global lookup and Me's own lookup find it.
    EXPECT_EQ(me->GetOrCreateCurrentModel(), m);
    EXPECT_EQ(g_modelList.size(), 1);
    EXPECT_EQ(FindModelByName(QStringLiteral("robot")), m);
    EXPECT_EQ(me->FindModelByName(QStringLiteral("robot")), m);

    // The root node spans the workspace.
    EXPECT_EQ(m->m_rootNode.m_centerMin[0], -1000);
    EXPECT_EQ(m->m_rootNode.m_centerMax[2], 2000);
    EXPECT_EQ(m->m_rootNode.m_angleMin[1], -180);
}

TEST_F(UsersTest, StoreCurrentModelComesFromMe)
{
    // The store takes its current model from user Me. Before Me exists there is nobody to ask, so
    // it returns nullptr and creates nothing.
    EXPECT_EQ(store.GetOrCreateCurrentModel(), nullptr); // no "Me" yet
    AddUser(QStringLiteral("Me"), &store);
    MODEL *m = store.GetOrCreateCurrentModel();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(store.GetOrCreateCurrentModel(), m);
}

TEST_F(UsersTest, UniqueNodeNamesShareTheGroupCounters)
{
    AddUser(QStringLiteral("Me"), &store);
    store.GetOrCreateCurrentModel();
    // Kinds 0, 1, 2 and -1 advance one shared counter. GROUP_0 takes value 0, CUBE_1 and CUBE_2
    // take 1 and 2, and kind 3 keeps its own counter, starting at SPHERE_0. An unknown kind such
    // as 99 gets the ERR prefix.
    EXPECT_EQ(store.MakeUniqueNodeName(0), QStringLiteral("GROUP_0"));
    EXPECT_EQ(store.MakeUniqueNodeName(1), QStringLiteral("CUBE_1"));
    EXPECT_EQ(store.MakeUniqueNodeName(1), QStringLiteral("CUBE_2"));
    EXPECT_EQ(store.MakeUniqueNodeName(3), QStringLiteral("SPHERE_0"));
    EXPECT_EQ(store.MakeUniqueNodeName(99), QStringLiteral("ERR_0"));
    // The group names of the workspace advance the same counter.
    ++NameCounterForKind(2);
    // After CUBE_2 the shared counter stands at 3. Bumping it for kind 2 makes it 4, so kind -1
    // gets GROUP_4.
    EXPECT_EQ(store.MakeUniqueNodeName(-1), QStringLiteral("GROUP_4"));
    // A name the model already has is skipped.
    GROUP_INFO *n = new GROUP_INFO;
    n->m_name = QStringLiteral("SPHERE_1");
    store.m_currentModel->m_nodes.append(n);
    // After SPHERE_0 the kind-3 counter is at 1, but SPHERE_1 is already a node name in the
    // current model, so it is passed over and SPHERE_2 comes back.
    EXPECT_EQ(store.MakeUniqueNodeName(3), QStringLiteral("SPHERE_2"));
}

TEST_F(UsersTest, ModelBoundsAndFloorCorners)
{
    AddUser(QStringLiteral("Me"), &store);
    MODEL *m = store.GetOrCreateCurrentModel();
    STBLOCKGROUP *a = store.AddGroup(1);
    a->m_xmax = 4;
    a->m_ymax = 20;
    STBLOCKGROUP *b = store.AddGroup(2);
    b->m_xmin = 2;
    b->m_xmax = 10;
    b->m_ymax = 5;
    for (int id : {1, 2, 7}) { // 7 has no group record and is passed over
        GROUP_INFO *n = new GROUP_INFO;
        n->m_groupID = id;
        m->m_nodes.append(n);
    }
    m->m_position[0] = 100;
    m->m_heading = 90;
    // The bounds are the union of the node groups: x runs from 0 (a) to 10 (b) and y reaches 20
    // (a). Group 7 has no record and adds nothing.
    m->UpdateBounds(store);
    EXPECT_EQ(m->m_bounds[0], 0);
    EXPECT_EQ(m->m_bounds[1], 10);
    EXPECT_EQ(m->m_bounds[3], 20);
    // The 10 by 20 footprint, turned by a heading of 90 and placed at x 100, covers x 80 to 100
    // and y 0 to 10, which gives these four floor corners.
    const double expected[4][3] = {{80, 0, 0}, {100, 0, 0}, {100, 10, 0}, {80, 10, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(m->m_corner[i][k], expected[i][k], 1e-9) << i << "," << k;
}

TEST_F(UsersTest, NodeLookupsAnswerTheFirstMatch)
{
    AddUser(QStringLiteral("Me"), &store);
    C_USER *me = FindUserByName(QStringLiteral("Me"));
    MODEL *m1 = new MODEL(me);
    MODEL *m2 = new MODEL(me);
    // The models are appended straight to the global list in the order m1, m2, so lookups with a
    // null model search m1 first and answer with its node.
    g_modelList << m1 << m2;
    auto add = [](MODEL *m, int id, const char *name) {
        GROUP_INFO *n = new GROUP_INFO;
        n->m_groupID = id;
        n->m_name = QString::fromLatin1(name);
        n->m_model = m;
        m->m_nodes.append(n);
        return n;
    };
    GROUP_INFO *a = add(m1, 4, "A");
    GROUP_INFO *b = add(m2, 4, "B");
    GROUP_INFO *c = add(m2, 5, "C");
    a->m_children << c;
    EXPECT_EQ(FindGroupNodeById(4, nullptr), a);
    // Passing a model limits the search to that model's own nodes. So id 4 finds b in m2, and "C"
    // is not found in m1 even though it is a child of m1's node a.
    EXPECT_EQ(FindGroupNodeById(4, m2), b);
    EXPECT_EQ(FindGroupNodeById(9, nullptr), nullptr);
    EXPECT_EQ(FindGroupNodeByName(QStringLiteral("C"), nullptr), c);
    EXPECT_EQ(FindGroupNodeByName(QStringLiteral("C"), m1), nullptr);
    STBLOCKGROUP g;
    g.m_id = 5;
    // The list search looks through the children of the given node: a holds c (id 5), while b has
    // no children and gives nullptr.
    EXPECT_EQ(FindGroupNodeInList(&g, a), c);
    EXPECT_EQ(FindGroupNodeInList(&g, b), nullptr);
    EXPECT_EQ(FindGroupNodeInAllModels(&g), c);
    EXPECT_EQ(FindChildGroupNodeByName(QStringLiteral("C"), a), c);
}

TEST_F(UsersTest, FullRingDropsTheHundredthCommand)
{
    AddUser(QStringLiteral("Me"), &store);
    MODEL *m = store.GetOrCreateCurrentModel();
    // The ring keeps one slot free, so 99 pushes succeed and the 100th fails.
    for (int i = 0; i < 99; ++i)
        EXPECT_TRUE(PushCommandRing(m->m_ring, 0, QStringLiteral("go %1").arg(i), QString()));
    EXPECT_FALSE(PushCommandRing(m->m_ring, 0, QStringLiteral("go 99"), QString()));
    // PostCommand returns true although the ring is full and the command is dropped; the count
    // stays at 99, and the last stored entry is still "go 98".
    EXPECT_TRUE(m->PostCommand(QStringLiteral("turn"))); // posting still answers true
    EXPECT_EQ(CommandRingCount(m->m_ring), 99);
    EXPECT_EQ(m->m_ring.m_entry[98].m_text, QStringLiteral("go 98"));
}

TEST_F(UsersTest, GroupContentSumWrapsAt32Bits)
{
    STBLOCKGROUP *g = store.AddGroup(3);
    int noBlocks = -1;
    // An empty group sums to 0 and sets the no-blocks flag to 1; the flag goes back to 0 once
    // blocks exist.
    EXPECT_EQ(store.ComputeGroupContentSum(g, &noBlocks), 0);
    EXPECT_EQ(noBlocks, 1);

    // Three blocks use the three forms in turn, the fourth the first again.
    g->m_blocks << store.AddBlock(1, 2, 3) << store.AddBlock(4, 5, 6) << store.AddBlock(7, 8, 9)
                << store.AddBlock(-1, 0, 2);
    store.m_snapshotCount = 4;
    g->m_xmin = 1, g->m_xmax = 7, g->m_ymin = 0, g->m_ymax = 8, g->m_zmin = 2, g->m_zmax = 9;
    // The weights 1, 32 and 1024 rotate over the axes: block 0 uses x,y,z, block 1 uses y,z,x,
    // block 2 uses z,x,y, and block 3 starts over. The bound pairs are added last. The total is
    // 3137 + 4293 + 8425 + 2047 + 11528 = 29430.
    const int s = (1 + 32 * 2 + 1024 * 3) + (5 + 32 * 6 + 1024 * 4) + (9 + 32 * 7 + 1024 * 8) +
                  (-1 + 0 + 1024 * 2) + (1 + 7) + 32 * (0 + 8) + 1024 * (2 + 9);
    EXPECT_EQ(store.ComputeGroupContentSum(g, &noBlocks), s);
    EXPECT_EQ(noBlocks, 0);

    // Large coordinates wrap: 1024 x 32767 x (many blocks) passes 2^32.
    STBLOCKGROUP *big = store.AddGroup(4);
    uint32_t expect = 0;
    for (int i = 0; i < 300; ++i) {
        big->m_blocks << store.AddBlock(32767, 32767, 32767);
        // Each block adds 32767 × 1057 = 34634719, and 300 of them pass 2^32. The expected value
        // counts only blocks, so the test relies on the new group's bound terms adding nothing.
        expect += 32767u * (1 + 32 + 1024);
    }
    EXPECT_EQ(uint32_t(store.ComputeGroupContentSum(big, &noBlocks)), expect);
    EXPECT_GT(300ull * 32767 * 1057, 0xFFFFFFFFull); // the sum really wrapped
}

TEST_F(UsersTest, BlockListContentSumUsesCornerAndColours)
{
    // The pending blocks are flat x,y,z triples. The corner is the per-axis minimum (10,20,30),
    // and each block contributes its offset from that corner plus its three colour bytes.
    store.m_pendingBlocks = {10, 20, 30, 11, 20, 30, 10, 22, 31, 12, 20, 30};
    const uint8_t colours[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 255, 255};
    // Corner (10, 20, 30); offsets (0,0,0), (1,0,0), (0,2,1), (2,0,0).
    const uint32_t s0 = 0 + 0 + 0 + 3 + 32 * 2 + 1024 * 1;
    const uint32_t s1 = 0 + 32 * (4 + 0) + 1024 * (1 + 6) + 5;
    const uint32_t s2 = 1 + 1024 * (8 + 2) + 32 * (0 + 9) + 7;
    const uint32_t s3 = 2 + 0 + 0 + 255 + 32 * 255 + 1024 * 255;
    // The weights 1, 32 and 1024 rotate from block to block for both the offsets and the colours,
    // as the expected sums spell out, and the fourth block reuses the first pattern. Clearing the
    // list then gives 0.
    EXPECT_EQ(uint32_t(store.ComputeBlockListContentSum(colours)), s0 + s1 + s2 + s3);
    store.m_pendingBlocks.clear();
    EXPECT_EQ(store.ComputeBlockListContentSum(colours), 0);
}

TEST_F(UsersTest, CopyGroupNodeNamesAndLinksTheNode)
{
    AddUser(QStringLiteral("Me"), &store);
    MODEL *m = store.GetOrCreateCurrentModel();
    int refreshed = 0;
    // The hook counts tree refreshes, so the test can check that one copy triggers exactly one
    // refresh.
    store.m_refreshTree = [&refreshed] { ++refreshed; };
    STBLOCKGROUP *g = store.AddGroup(2);
    g->m_size[0] = 3, g->m_size[1] = 4, g->m_size[2] = 5;

    GROUP_INFO *root = store.CopyGroupNode(g, 3, QString());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_name, QStringLiteral("SPHERE_0"));
    // The node's limits come from the group: the z size of 5 gives m_centerMax[2], and the angles
    // span up to 180.
    EXPECT_EQ(root->m_centerMax[2], 5);
    EXPECT_EQ(root->m_angleMax[0], 180);
    EXPECT_EQ(root->m_modelName, QStringLiteral("robot"));
    EXPECT_TRUE(m->m_rootNodes.contains(root));
    EXPECT_EQ(refreshed, 1);

    // A copy of the current group takes a name of that group's kind; its parent is the node of
    // the current parent group.
    store.m_currentGroupId = 2;
    store.m_currentParentGroupId = 2;
    // Kind 16 is passed, but because this copies current group 2, whose node is SPHERE_0, the name
    // continues that kind as SPHERE_1.
    GROUP_INFO *copy = store.CopyGroupNode(store.AddGroup(6), 16, QString());
    EXPECT_EQ(copy->m_name, QStringLiteral("SPHERE_1"));
    EXPECT_EQ(copy->m_parentName, QStringLiteral("SPHERE_0"));
    EXPECT_FALSE(m->m_rootNodes.contains(copy));

    // A parent group without a node: the new node becomes a root instead of dangling.
    store.m_currentParentGroupId = 40;
    GROUP_INFO *orphan = store.CopyGroupNode(store.AddGroup(7), 1, QString());
    EXPECT_TRUE(orphan->m_parentName.isEmpty());
    EXPECT_TRUE(m->m_rootNodes.contains(orphan));

    // A copy of a group without a node gets a random COPY_ name.
    store.m_currentGroupId = 77;
    store.m_currentParentGroupId = -1;
    GROUP_INFO *c = store.CopyGroupNode(store.AddGroup(8), 16, QString());
    EXPECT_TRUE(c->m_name.startsWith(QStringLiteral("COPY_")));
    // The COPY_ name is random, so only its prefix is checked, and the pending node name is left
    // empty afterwards.
    EXPECT_TRUE(store.m_pendingNodeName.isEmpty());
}

TEST_F(UsersTest, UseCountAndLibraryLookup)
{
    MY_MODEL lib;
    lib.m_filePath = QStringLiteral("/lib/Wheel.mdl");
    // A stack object is listed, so the list is cleared before the test returns; otherwise the
    // store would keep a pointer to it.
    store.m_loadedModels << &lib;
    int labels = 0;
    store.m_refreshLibraryLabel = [&labels](MY_MODEL *) { ++labels; };
    // The lookup matches the file name without its folder and extension, and case counts: "wheel"
    // misses "/lib/Wheel.mdl".
    EXPECT_EQ(store.FindLoadedFileByBaseName(QStringLiteral("Wheel")), &lib);
    EXPECT_EQ(store.FindLoadedFileByBaseName(QStringLiteral("wheel")), nullptr);
    // Each increment returns the new use count and calls the library label hook, so two calls give
    // 1, then 2, and two refreshes.
    EXPECT_EQ(store.IncrementMDLUseCount(&lib), 1);
    EXPECT_EQ(store.IncrementMDLUseCount(&lib), 2);
    EXPECT_EQ(labels, 2);
    store.m_loadedModels.clear();
}

TEST_F(UsersTest, GroupByIdKnowsTheCurrentGroup)
{
    STBLOCKGROUP *g = store.AddGroup(12);
    EXPECT_EQ(store.GetGroupById(12), g);
    // kCurrentGroupId resolves through m_currentGroupId, so it finds nothing until that field is
    // set to 12.
    EXPECT_EQ(store.GetGroupById(STBLOCKSTORE::kCurrentGroupId), nullptr);
    store.m_currentGroupId = 12;
    EXPECT_EQ(store.GetGroupById(STBLOCKSTORE::kCurrentGroupId), g);
    GROUP_INFO node;
    node.m_groupID = 12;
    EXPECT_EQ(store.FindJointOfGroup(&node), g);
    EXPECT_EQ(store.GetBlockRecord(0), nullptr);
    store.AddBlock(1, 2, 3);
    // With no blocks, index 0 gives nullptr; after one AddBlock, index -1 reaches the block just
    // added, whose z is 3.
    ASSERT_NE(store.GetBlockRecord(-1), nullptr);
    EXPECT_EQ(store.GetBlockRecord(-1)->m_z, 3);
}
