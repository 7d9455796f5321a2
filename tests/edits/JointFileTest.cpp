// Joint files: the text entries, malformed lines, linking into the given model, renumbered
// group ids, library models and the companion-file fallback.

#include "model/files/JointFile.h"
#include "model/users/BlockStore.h"
#include "model/users/NameCounters.h"
#include "model/users/Users.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Builds one entry's text: a header with the sum in brackets, an opening brace line, the name with
// its id, the parent, six vector lines in the order Center, Min, Max, Angle, AngleMin, AngleMax,
// and the given last line.
QByteArray Entry(const char *sum, const char *name, int id, const char *parent, const char *lego)
{
    QByteArray e;
    e += QByteArray("  Joint [") + sum + "]\n";
    e += "{\n";
    e += QByteArray(name) + " [ID = " + QByteArray::number(id) + "]\n";
    e += QByteArray("parent = ") + parent + "\n";
    e += "Center = 1, 2, 3\n";
    e += "Min = -1, -2, -3\n";
    e += "Max = 10, 20, 30\n";
    e += "Angle = 0, 0, 45\n";
    e += "AngleMin = -180, -180, -180\n";
    e += "AngleMax = 180, 180, 180\n";
    e += QByteArray(lego) + "\n";
    return e;
}

class JointFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Users, models and counters are cleared first so each test sees only its own user and
        // model.
        ClearUsersAndModels();
        ResetNameCounters();
        dir = TestEnv::MakeDir(QStringLiteral("joint"));
        AddUser(QStringLiteral("Me"), &store);
        // The workspace file car.vxw lives in the test folder, next to the car.jnt that Write
        // produces.
        store.m_workspaceFileName = dir + QStringLiteral("/car.vxw");
        model = store.GetOrCreateCurrentModel();
    }
    void TearDown() override { ClearUsersAndModels(); }
    QString Write(const QByteArray &text)
    {
        // Always car.jnt, the name matching the workspace file, so later companion loading finds
        // it.
        const QString p = dir + QStringLiteral("/car.jnt");
        EXPECT_TRUE(TestEnv::WriteFile(p, text));
        return p;
    }
    QString dir;
    STBLOCKSTORE store;
    MODEL *model = nullptr;
};

} // namespace

TEST(JointText, ReadsAVectorLine)
{
    QString key;
    double v[3];
    // Spaces around the key, the values and the commas are accepted.
    EXPECT_TRUE(ReadJointVector(QStringLiteral("  Max = 10, 20 ,30 "), &key, v));
    EXPECT_EQ(key, QStringLiteral("Max"));
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[1], 20);
    EXPECT_EQ(v[2], 30);
    // Without an "=" the line fails and the vector is zeroed.
    EXPECT_FALSE(ReadJointVector(QStringLiteral("Max 10 20 30"), &key, v));
    EXPECT_EQ(v[0], 0);
    // With a single value the line fails, yet that value is kept and the missing ones read as 0.
    EXPECT_FALSE(ReadJointVector(QStringLiteral("Max = 7"), &key, v));
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(v[2], 0);
}

TEST(JointText, ParsesEntriesAndSkipsCommentedOnes)
{
    QByteArray text = "// Joint file of car\n";
    // A line starting with // is skipped even when it looks like a joint header.
    text += "// Joint [999] commented out\n";
    text += Entry("123", "Body", 0, "NULL", "LEGO = --null-- : OFF");
    text += "unrelated line\n";
    // The largest 32-bit unsigned sum still reads whole, and the "]" closing the name is not part
    // of it.
    text += Entry("4294967295", "Wheel]", 1, "Body", "LEGO = Wheel : ON");
    const JointFileContent c = ParseJointText(text);
    ASSERT_EQ(c.m_entries.size(), 2);
    EXPECT_EQ(c.m_malformedLines, 0);
    const STJOINTENTRY &body = c.m_entries[0];
    EXPECT_EQ(body.m_contentSum, 123u);
    EXPECT_EQ(body.m_name, QStringLiteral("Body"));
    EXPECT_EQ(body.m_parentName, QStringLiteral("NULL"));
    // Vectors follow the line order: index 2 is Max, whose y is 20, and index 3 is Angle, whose z
    // is 45.
    EXPECT_EQ(body.m_vector[2][1], 20);
    EXPECT_EQ(body.m_vector[3][2], 45);
    EXPECT_EQ(body.m_library, QStringLiteral("--null--"));
    const STJOINTENTRY &wheel = c.m_entries[1];
    EXPECT_EQ(wheel.m_contentSum, 4294967295u);
    EXPECT_EQ(wheel.m_name, QStringLiteral("Wheel"));
    EXPECT_EQ(wheel.m_groupID, 1);
    EXPECT_EQ(wheel.m_parentName, QStringLiteral("Body"));
    EXPECT_TRUE(wheel.m_legoOn);
    EXPECT_EQ(wheel.m_library, QStringLiteral("Wheel"));
}

TEST(JointText, MalformedLinesReadAsDefaults)
{
    // Every line of the entry lacks its separators; the file then ends inside a second entry.
    QByteArray text = "Joint\nx\nNameOnly\nparent Body\nC 1 2 3\n\n\n\n\n\nLEGO\nJoint [5]\nA [ID=1]\n";
    const JointFileContent c = ParseJointText(text);
    ASSERT_EQ(c.m_entries.size(), 1);
    const STJOINTENTRY &e = c.m_entries[0];
    EXPECT_EQ(e.m_contentSum, 0u);
    EXPECT_EQ(e.m_name, QStringLiteral("NameOnly"));
    EXPECT_EQ(e.m_groupID, 0);
    EXPECT_TRUE(e.m_parentName.isEmpty());
    EXPECT_EQ(e.m_vector[0][0], 0);
    EXPECT_FALSE(e.m_hasLegoLine);
    EXPECT_EQ(c.m_malformedLines, 1 + 1 + 6 + 1);
    // The second entry ends with the file after its name line, so it is dropped and counted
    // instead of read.
    EXPECT_EQ(c.m_droppedEntries, 1);

    // Ids that are not numbers read as 0; a name line with a second "=" stops the id there.
    const JointFileContent d = ParseJointText("Joint [abc]\n\nN [a = 7 = 9]\nparent=NULL\n\n\n\n\n\n\n\n");
    ASSERT_EQ(d.m_entries.size(), 1);
    EXPECT_EQ(d.m_entries[0].m_groupID, 7);
    EXPECT_EQ(d.m_entries[0].m_contentSum, 0u);
}

TEST_F(JointFileTest, ReadsIntoTheGivenModelAndLinksTheTree)
{
    // A second model made later is the last of the list; the nodes must still go to `model`.
    MODEL *other = new MODEL(FindUserByName(QStringLiteral("Me")));
    g_modelList.append(other);
    // The lists pair by position: old id 0 becomes 10 and 1 becomes 11.
    store.m_renumberOld = {0, 1};
    store.m_renumberNew = {10, 11};
    MY_MODEL wheel;
    wheel.m_filePath = QStringLiteral("/lib/Wheel.mdl");
    // Only Wheel is loaded, so the Axle entry naming Missing has nothing to attach.
    store.m_loadedModels << &wheel;
    int refreshed = 0;
    store.m_refreshTree = [&refreshed] { ++refreshed; };

    QByteArray text = Entry("1", "Body", 0, "NULL", "LEGO = --null-- : OFF");
    text += Entry("2", "Wheel", 1, "Body", "LEGO = Wheel : ON");
    text += Entry("3", "Axle", 2, "Body", "LEGO = Missing : ON");
    // Nobody names no entry, so this node ends up with no parent.
    text += Entry("4", "Loose", 3, "Nobody", "no lego line");
    EXPECT_EQ(ReadJointFile(Write(text), model, store), QStringLiteral("Ok :"));

    EXPECT_TRUE(other->m_nodes.isEmpty());
    ASSERT_EQ(model->m_nodes.size(), 4);
    GROUP_INFO *body = model->m_nodes[0];
    GROUP_INFO *w = model->m_nodes[1];
    GROUP_INFO *axle = model->m_nodes[2];
    GROUP_INFO *loose = model->m_nodes[3];
    EXPECT_EQ(body->m_groupID, 10); // renumbered
    EXPECT_EQ(w->m_groupID, 11);
    EXPECT_EQ(axle->m_groupID, 2); // not in the renumbering lists: unchanged
    // Loose has no parent yet is not listed among the roots, which hold only Body.
    EXPECT_EQ(model->m_rootNodes, QList<GROUP_INFO *>{body});
    EXPECT_EQ(body->m_children, (QList<GROUP_INFO *>{w, axle}));
    EXPECT_EQ(w->m_parent, body);
    EXPECT_EQ(loose->m_parent, nullptr);
    EXPECT_EQ(w->m_libraryModel, &wheel);
    EXPECT_EQ(w->m_hasLibraryModel, 1);
    EXPECT_EQ(w->m_lego, 1);
    // The single attachment gives the use count 1 and marks the library model in use.
    EXPECT_EQ(wheel.m_useCount, 1);
    EXPECT_EQ(wheel.m_inUse, 1);
    EXPECT_EQ(axle->m_libraryModel, nullptr); // not loaded: nothing attached
    EXPECT_EQ(axle->m_hasLibraryModel, 0);
    EXPECT_EQ(body->m_centerMax[1], 20);
    EXPECT_EQ(body->m_model, model);
    EXPECT_EQ(refreshed, 1);
    // wheel is a local of this test while the store outlives it, so the store drops the pointer
    // here.
    store.m_loadedModels.clear();

    // Reading again replaces the nodes.
    EXPECT_EQ(ReadJointFile(Write(Entry("1", "Only", 0, "NULL", "")), model, store), QStringLiteral("Ok :"));
    ASSERT_EQ(model->m_nodes.size(), 1);
    EXPECT_EQ(model->m_rootNodes.size(), 1);
}

TEST_F(JointFileTest, AllNullParentsMakeEveryNodeARootAndCyclesAreCut)
{
    // With every parent NULL, all nodes are roots, in file order.
    QByteArray text = Entry("1", "A", 0, "NULL", "") + Entry("2", "B", 1, "NULL", "");
    ASSERT_EQ(ReadJointFile(Write(text), model, store), QStringLiteral("Ok :"));
    EXPECT_EQ(model->m_rootNodes, model->m_nodes);

    // A and B name each other and C names itself; the test only asks that every parent chain ends
    // within three steps and that some root remains.
    text = Entry("1", "A", 0, "B", "") + Entry("2", "B", 1, "A", "") + Entry("3", "C", 2, "C", "");
    ASSERT_EQ(ReadJointFile(Write(text), model, store), QStringLiteral("Ok :"));
    for (GROUP_INFO *n : model->m_nodes) {
        int depth = 0;
        for (GROUP_INFO *p = n->m_parent; p; p = p->m_parent)
            ASSERT_LT(++depth, 4) << "parent chain loops";
    }
    EXPECT_FALSE(model->m_rootNodes.isEmpty());
}

TEST_F(JointFileTest, MissingFileChangesNothingAndCompanionsFallBackToGroups)
{
    // A node placed beforehand shows that a missing file leaves the node list alone.
    GROUP_INFO *keep = new GROUP_INFO;
    model->m_nodes.append(keep);
    const QString missing = dir + QStringLiteral("/none.jnt");
    EXPECT_EQ(ReadJointFile(missing, model, store), QStringLiteral("ER: %1 파일이 없습니다. ").arg(missing));
    EXPECT_EQ(model->m_nodes, QList<GROUP_INFO *>{keep});
    model->ClearNodes();

    store.AddGroup(0);
    store.AddGroup(1);
    // Without none.jnt the joint file stays empty, while the coding and C++ file names are still
    // derived from the workspace path.
    EXPECT_EQ(LoadModelCompanionFiles(dir + QStringLiteral("/none.vxw"), model, store), 0);
    EXPECT_TRUE(model->m_jointFile.isEmpty());
    EXPECT_EQ(model->m_codingFile, dir + QStringLiteral("/none.cdb"));
    EXPECT_EQ(model->m_cppFile, dir + QStringLiteral("/none.cpp"));
    // With no joint file, one node is made for each of the two store groups.
    ASSERT_EQ(model->m_nodes.size(), 2);
    EXPECT_EQ(model->m_nodes[0]->m_name, QStringLiteral("GROUP_0"));
    EXPECT_EQ(model->m_nodes[1]->m_name, QStringLiteral("GROUP_1"));

    // car.jnt is now written beside car.vxw, so the nodes come from its single entry instead of
    // the groups.
    Write(Entry("9", "Part", 0, "NULL", ""));
    EXPECT_EQ(LoadModelCompanionFiles(dir + QStringLiteral("/car.vxw"), model, store), 0);
    EXPECT_EQ(model->m_jointFile, dir + QStringLiteral("/car.jnt"));
    ASSERT_EQ(model->m_nodes.size(), 1);
    EXPECT_EQ(model->m_nodes[0]->m_name, QStringLiteral("Part"));
}
