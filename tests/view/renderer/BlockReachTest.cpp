// Every road by which the user moves or places blocks stops where the program's own reader of
// files and snapshots stops keeping them (130,000 cells from the origin on every axis): the
// side panel's typed X, Y and Z, the group drag, the drag of a lone block, the Repeat, the
// paste, and the drop of a library model or a prepared model. Up to the edge the edit is made
// and reads back whole through Undo and Redo; beyond it the edit is refused with its message,
// nothing moves and nothing is pushed.

#include "EditJobsFixture.h"

#include "app/ProgramFileHost.h"
#include "app/ProgramViewHost.h"
#include "model/files/FileHost.h"
#include "model/files/UndoSnapshots.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// The reader keeps centres within 130,000 cells at every block size.
constexpr int kEdge = 130000;

using Block = std::tuple<int, int, int, int>; // x, y, z, red

class BlockReachTest : public EditJobsTest {
protected:
    void SetUp() override
    {
        EditJobsTest::SetUp();
        SetFileHost(&m_files);
    }
    void TearDown() override
    {
        Forget();
        SetFileHost(nullptr);
        EditJobsTest::TearDown();
    }
    // What a row leaves in the view and the controller goes before the workspace is emptied.
    void Forget()
    {
        g_pView->m_pCursorGroup = nullptr;
        g_pView->m_pCursorGroupList.clear();
        g_pView->m_cursorGroupOffsets.clear();
        ctrl->m_pressedPICK = STPICK();
        ctrl->m_pDragCube = nullptr;
        ctrl->m_dragCubeIdx = -1;
        ctrl->m_currentJob = 0;
        ctrl->m_currentDefaultModel = 0;
        g_workspaceHalfX = g_workspaceHalfY = g_workspaceHeight = 1000;
    }
    // Every block of the workspace, sorted.
    static std::vector<Block> Blocks()
    {
        std::vector<Block> out;
        for (const C_GROUP *g : gc_groupList)
            for (int i = 0; i < g->CubeCount(); ++i) {
                const STCUBE &c = g->Cubes()[i];
                out.emplace_back(c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32, c.m_r);
            }
        std::sort(out.begin(), out.end());
        return out;
    }
    // A pick of the group's first block, as a press on it would make.
    static STPICK PickOf(C_GROUP *g, int cube = 0)
    {
        STPICK p;
        p.picked = 1;
        p.groupIdx = g->m_groupID;
        p.cubeIdx = cube;
        p.pCube = g->Cubes() + cube;
        p.pGroup = g;
        p.crossPosD[0] = p.pCube->m_xlatX32, p.crossPosD[1] = p.pCube->m_xlatY32;
        p.crossPosD[2] = p.pCube->m_xlatZ32 + 10;
        return p;
    }
    // A drag of the pressed pick by dx cells along x, released.
    void DragBy(int dx)
    {
        int32_t to[3] = {ctrl->m_refCubePosX + dx * 20, ctrl->m_refCubePosY, ctrl->m_refCubePosZ};
        ctrl->MovePickedGroupTo(to, 0);
        ctrl->CommitPendingMove(1);
    }
    // The group as the model being placed in job (3 or 29) or pasted (24).
    void Carry(C_GROUP *g, int job, int model)
    {
        g->m_renderStippedFace = 1;
        g_pView->m_pCursorGroup = g;
        g_pView->m_pCursorGroupList = {g};
        g_pView->m_cursorGroupOffsets = {STCURSOROFFSET()};
        g_pData->m_selectedGroupIDList = {g->m_groupID};
        ctrl->m_currentJob = job;
        ctrl->m_currentDefaultModel = model;
    }

    ProgramFileHost m_files;
};

} // namespace

TEST_F(BlockReachTest, EditsStopWhereTheReaderStopsKeepingBlocks)
{
    const QString tooFar = QStringLiteral("You can't move too far at once!");
    auto typed = [this](int axis, int value) {
        return [this, axis, value](C_GROUP *cube) {
            Select(cube);
            g_pView->SlotSlideMoved(10 + axis, axis, value);
        };
    };
    struct Row {
        const char *what;
        int x0; // the 2 x 2 x 2 cube's first cell along x
        std::function<void(C_GROUP *)> prepare, act;
        bool refused;
    };
    const std::function<void(C_GROUP *)> none = [](C_GROUP *) {};
    const std::function<void(C_GROUP *)> press = [this](C_GROUP *cube) {
        ctrl->BeginGroupDrag(PickOf(cube));
    };
    const Row rows[] = {
        // The cube spans two cells: typed to kEdge - 1 its far blocks stand on the edge.
        {"typed X to the edge", 0, none, typed(0, kEdge - 1), false},
        {"typed X one beyond", 0, none, typed(0, kEdge), true},
        {"typed X to the far side's edge", 0, none, typed(0, -kEdge), false},
        {"typed Y one beyond", 0, none, typed(1, kEdge), true},
        {"typed Y to the edge", 0, none, typed(1, kEdge - 1), false},
        // Z counts from the floor: the top layer's centre half a block higher.
        {"typed Z to the edge", 0, none, typed(2, kEdge - 2), false},
        {"typed Z one beyond", 0, none, typed(2, kEdge - 1), true},
        // 1,073,741,825 blocks of 20 wrap around 32 bits to one block.
        {"typed X beyond 32 bits", 0, none, typed(0, 1073741825), true},
        {"group dragged to the edge", 0, press, [this](C_GROUP *) { DragBy(kEdge - 1); }, false},
        {"group dragged beyond", 0, press, [this](C_GROUP *) { DragBy(200000); }, true},
        {"lone block dragged beyond, within ten workspace diagonals", 0,
         [this](C_GROUP *) {
             AddUngrouped({{0, 5, 0}}, 90);
             // The largest workspace: ten diagonals reach far past the reader's range.
             g_workspaceHalfX = g_workspaceHalfY = g_workspaceHeight = 324990;
             ctrl->BeginGroupDrag(PickOf(g_pData->GetUngroup()));
         },
         [this](C_GROUP *) { DragBy(200000); }, true},
        {"repeat beyond", kEdge - 10,
         [this](C_GROUP *cube) {
             Select(cube);
             ctrl->m_currentJob = 4;
             ctrl->m_extendedGroupID = cube->m_groupID;
             ctrl->m_nofRepeatX = 10;
             g_pView->m_jobFaceID = 2;
         },
         [](C_GROUP *) { ProgramViewHost().RepeatGroupAlongFace(); }, true},
        {"paste beyond", 0,
         [this](C_GROUP *cube) {
             g_editHost->JobState()->m_selectMode = 1;
             g_pData->m_selectedGroupIDList = {cube->m_groupID};
             g_pData->CopySelectionToNewGroup(cube);
             C_GROUP *copy = g_editHost->JobState()->m_jobGroup;
             ASSERT_NE(copy, nullptr);
             copy->m_hidden = 1;
             Carry(copy, 24, 11);
             ctrl->m_current3DPos[0] = 200000 * 20, ctrl->m_current3DPos[1] = 0;
             ctrl->m_current3DPos[2] = 10;
         },
         [this](C_GROUP *) { Job(3, 0, 0); }, true},
        {"library model dropped beyond", 0,
         [this](C_GROUP *cube) {
             Carry(cube, 29, 12);
             ctrl->m_groupMoveOffset[0] = 200000 * 20;
         },
         [this](C_GROUP *) { Job(3, 0, 0); }, true},
        {"primitive dropped beyond", 0,
         [this](C_GROUP *cube) {
             Carry(cube, 3, 2);
             ctrl->m_current3DPos[0] = 200000 * 20, ctrl->m_current3DPos[1] = 0;
             ctrl->m_current3DPos[2] = 10;
         },
         [this](C_GROUP *) { Job(3, 0, 0); }, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Forget();
        g_pData->ResetWorkspace(false);
        C_GROUP *cube = MakeBox(row.x0, 2, 2, 2);
        ASSERT_NE(cube, nullptr);
        g_pData->PushUndo(1, 0); // the workspace before the edit
        row.prepare(cube);
        const std::vector<Block> before = Blocks();
        pushes.clear();
        m_model.messages.clear();
        row.act(cube);
        const std::vector<Block> after = Blocks();
        if (row.refused) {
            EXPECT_EQ(m_model.messages, QStringList{tooFar});
            EXPECT_TRUE(pushes.isEmpty());
            EXPECT_TRUE(after == before) << "nothing moved";
            continue;
        }
        EXPECT_TRUE(m_model.messages.isEmpty()) << m_model.messages.join('\n').toStdString();
        ASSERT_EQ(pushes.size(), 1);
        EXPECT_FALSE(after == before);
        Undo(g_pData, 0);
        EXPECT_TRUE(Blocks() == before) << "Undo";
        Redo(g_pData);
        EXPECT_TRUE(Blocks() == after) << "Redo reads every block back";
        EXPECT_TRUE(m_model.messages.isEmpty()) << m_model.messages.join('\n').toStdString();
    }
}
