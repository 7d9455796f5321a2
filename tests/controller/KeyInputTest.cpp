// The keyboard table of the controller (Ctrl from the controller's own flag, command words,
// the Scale job's zoom steps, the Delete key) and the cancel and finish of each job.

#include "ToolTestSupport.h"

#include "app/AppGlobals.h"
#include "controller/JobGlobals.h"
#include "dialogs/PaletteDialog.h"
#include "model/Refresh.h"
#include "view/CommandQueue.h"
#include "view/scene/SceneGlobals.h"

#include <functional>

namespace {

// Drives the controller's KeyPress and KeyRelease on top of the ToolTest fixture. It reads what
// they leave behind: words in g_commandQueue, the zoom level, the current and previous job, the
// group list and the undo pushes. The queue is emptied around each test and inside CtrlKey, so
// every check sees only the words of the keys it just pressed. CtrlKey presses Control, then the
// letter, then releases Control, which is the order the controller's m_ctrlPressed flag needs for
// a letter to post its word. Several tests write controller fields such as m_pressedPICK or
// m_selectedGroupID directly to reach a state that the mouse would otherwise build.
class KeyInputTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        g_commandQueue.clear();
    }
    void TearDown() override
    {
        g_commandQueue.clear();
        ToolTest::TearDown();
    }
    QStringList CtrlKey(int key)
    {
        g_commandQueue.clear();
        ctrl.KeyPress(Qt::Key_Control);
        ctrl.KeyPress(key);
        ctrl.KeyRelease(Qt::Key_Control);
        return g_commandQueue;
    }
};

} // namespace

TEST_F(KeyInputTest, CtrlLettersPostTheirWordsOnlyWhileControlIsHeld)
{
    // Each row pairs a letter with the words its Ctrl chord posts, in order; M alone posts four
    // words, MoldPressed and MoldReleased around two NOP words.
    const struct {
        int key;
        QStringList words;
    } rows[] = {
        {Qt::Key_C, {"Copy"}},   {Qt::Key_D, {"Delete"}},
        {Qt::Key_E, {"Repeat"}}, {Qt::Key_G, {"AddGroup"}},
        {Qt::Key_I, {"Flip"}},   {Qt::Key_L, {"Scale"}},
        {Qt::Key_N, {"New"}},    {Qt::Key_O, {"OpenVXW"}},
        {Qt::Key_P, {"Paint"}},  {Qt::Key_R, {"Rot90"}},
        {Qt::Key_T, {"Split"}},  {Qt::Key_U, {"UnGroup"}},
        {Qt::Key_Y, {"Redo"}},   {Qt::Key_Z, {"Undo"}},
        {Qt::Key_S, {"Save"}},   {Qt::Key_M, {"MoldPressed", "NOP", "NOP", "MoldReleased"}},
    };
    for (const auto &r : rows)
        EXPECT_EQ(CtrlKey(r.key), r.words) << r.key;
    // The flag, not the letter's event, decides: after the release the letters post nothing.
    EXPECT_EQ(ctrl.m_ctrlPressed, 0);
    g_commandQueue.clear();
    // Every letter pressed again without Control must leave the queue empty.
    for (const auto &r : rows)
        ctrl.KeyPress(r.key);
    EXPECT_TRUE(g_commandQueue.isEmpty());
    // Shift only tracks its own flag: 1 while it is down and 0 after the release.
    ctrl.KeyPress(Qt::Key_Shift);
    EXPECT_EQ(ctrl.m_shiftPressed, 1);
    ctrl.KeyRelease(Qt::Key_Shift);
    EXPECT_EQ(ctrl.m_shiftPressed, 0);
}

TEST_F(KeyInputTest, CtrlSSavesTheSelectionWhenAGroupIsSelected)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}});
    // With no selection Ctrl+S posts Save; once a group is selected the same chord posts
    // SaveSelected.
    EXPECT_EQ(CtrlKey(Qt::Key_S), QStringList{"Save"});
    g_pData->SelectGroup(g->m_groupID, false);
    EXPECT_EQ(CtrlKey(Qt::Key_S), QStringList{"SaveSelected"});
}

TEST_F(KeyInputTest, PlusAndMinusStepTheScaleJobOnlyWithinItsLevels)
{
    C_GROUP *big = MakeGroup([] {
        std::vector<std::array<int, 3>> cells;
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j)
                for (int k = 0; k < 14; ++k)
                    cells.push_back({i, j, k});
        return cells;
    }()); // 3,584 blocks: x2 fits the 8 MB arena, x3 does not
    C_GROUP *small = MakeGroup({{40, 40, 0}});
    // Plus raises the level by one and minus lowers it by one, stopping at 0. For the big group,
    // plus from 2 to 3 is allowed, but from 3 or 4 it is refused, drops to 2 and shows one
    // message. In jobs 9 and 12 the keys change nothing.
    const struct {
        int job, group, level, key, after;
        bool message;
    } rows[] = {
        {5, small->m_groupID, 3, Qt::Key_Plus, 4, false},
        {5, big->m_groupID, 2, Qt::Key_Plus, 3, false},
        {5, big->m_groupID, 3, Qt::Key_Plus, 2, true}, // refused: the message, back to level 2
        {5, big->m_groupID, 4, Qt::Key_Plus, 2, true},
        {5, small->m_groupID, 0, Qt::Key_Minus, 0, false},
        {5, small->m_groupID, 3, Qt::Key_Minus, 2, false},
        {9, small->m_groupID, 3, Qt::Key_Plus, 3, false}, // other jobs: nothing
        {12, small->m_groupID, 3, Qt::Key_Minus, 3, false},
    };
    // The whole table runs once for each UI language, and the refusal must show in that language.
    for (int lang = 0; lang < 4; ++lang) {
        QString shown;
        for (const auto &r : rows) {
            mhost.messages.clear();
            g_uiLanguage = lang;
            Job(r.job);
            ctrl.m_selectedGroupID = r.group;
            ctrl.m_zoomLevel = r.level;
            ctrl.KeyPress(r.key);
            EXPECT_EQ(ctrl.m_zoomLevel, r.after) << r.job << " " << r.level;
            EXPECT_EQ(mhost.messages.size(), r.message ? 1 : 0) << r.job << " " << r.level;
            if (!mhost.messages.isEmpty())
                shown = mhost.messages.last();
        }
        // One expected refusal text for each g_uiLanguage value from 0 to 3.
        const char *texts[4] = {"You can't zoom in to this size!", "이 크기로는 확대할 수 없습니다!",
                                "你不能放大到这个尺寸。", "このサイズでは拡大できません！"};
        // Only the last message of the pass is compared, since both refused rows expect the same
        // text.
        EXPECT_EQ(shown, QString::fromUtf8(texts[lang]));
    }
}

TEST_F(KeyInputTest, F10AndHomeWaitForTheStartStages)
{
    // At g_appReady 1, F10 posts nothing; at 2, F10 and Home post Setting and Home, in that order.
    g_appReady = 1;
    ctrl.KeyPress(Qt::Key_F10);
    EXPECT_TRUE(g_commandQueue.isEmpty());
    g_appReady = 2;
    ctrl.KeyPress(Qt::Key_F10);
    ctrl.KeyPress(Qt::Key_Home);
    EXPECT_EQ(g_commandQueue, (QStringList{"Setting", "Home"}));
}

TEST_F(KeyInputTest, EscWithTheLeftButtonHeldKeepsTheJob)
{
    MakeGroup({{0, 0, 0}});
    g_pData->BeginGroupJob();
    // While the left button is down, Esc leaves job 9 running; once it is up, Esc cancels to job
    // 0.
    ctrl.m_leftButtonDown = 1;
    ctrl.KeyPress(Qt::Key_Escape);
    EXPECT_EQ(ctrl.m_currentJob, 9);
    ctrl.m_leftButtonDown = 0;
    ctrl.KeyPress(Qt::Key_Escape);
    EXPECT_EQ(ctrl.m_currentJob, 0);
    g_appReady = 0; // before the start: Esc cancels nothing
    Job(9);
    ctrl.KeyPress(Qt::Key_Escape);
    EXPECT_EQ(ctrl.m_currentJob, 9);
}

TEST_F(KeyInputTest, DeleteKeyDeletesEverySelectedGroupWithOneSnapshot)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}});
    C_GROUP *b = MakeGroup({{3, 0, 0}});
    MakeGroup({{6, 0, 0}});
    const int ia = a->m_groupID, ib = b->m_groupID;
    // Two of the three groups are selected with the second argument true, and the Delete key
    // removes both.
    g_pData->SelectGroup(ia, true);
    g_pData->SelectGroup(ib, true);
    // The key acts only when a pick is set, as the dragged-block test shows, so one is set by hand
    // here.
    ctrl.m_pressedPICK.picked = 1;
    ctrl.KeyPress(Qt::Key_Delete);
    EXPECT_EQ(g_pData->FindGroupById(ia), nullptr);
    EXPECT_EQ(g_pData->FindGroupById(ib), nullptr);
    // The third group and the ungrouped entry remain, and a single kind 53 push covers both
    // deletions.
    EXPECT_EQ(gc_groupList.size(), 2);
    EXPECT_EQ(PushKinds(), QList<int>{53});
    EXPECT_POOLS_CONSISTENT();
}

TEST_F(KeyInputTest, DeleteKeyWithASelectedGroupThatIsGoneDeletesNothing)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}});
    MakeGroup({{3, 0, 0}});
    const int id = a->m_groupID;
    g_pData->SelectGroup(id, false);
    g_pData->DeleteGroup(id, 0); // gone since (an undo)
    // The controller still holds the dead id as its selection; Delete finds no group for it, so
    // the list keeps two entries and nothing is pushed.
    ctrl.m_selectedGroupID = id;
    ctrl.m_pressedPICK.picked = 1;
    ctrl.KeyPress(Qt::Key_Delete);
    EXPECT_EQ(gc_groupList.size(), 2);
    EXPECT_TRUE(pushes.isEmpty());
}

TEST_F(KeyInputTest, DeleteKeyTakesTheDraggedBlockByItsIndexNotItsKeptPointer)
{
    AddUngrouped({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    C_GROUP *u = g_pData->GetUngroup();
    ctrl.m_pressedPICK.picked = 1;
    ctrl.m_pressedPICK.groupIdx = -1;
    ctrl.m_pressedPICK.cubeIdx = 1;
    // A stale pointer (a run moved since): it must not be written through.
    STCUBE stale = u->Cubes()[0];
    // m_pDragCube points at a local copy, so any write through it would show in stale's flag,
    // which is checked to stay clear.
    ctrl.m_pDragCube = &stale;
    // The block is taken by m_pressedPICK.cubeIdx in the ungrouped set (groupIdx -1); afterwards
    // the pointer and the pick are both cleared, with one kind 0 push.
    ctrl.KeyPress(Qt::Key_Delete);
    EXPECT_EQ(CellsOf(u), (QList<std::array<int, 3>>{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(stale.m_flag & CUBE_SELECTED, 0);
    EXPECT_EQ(ctrl.m_pDragCube, nullptr);
    EXPECT_EQ(ctrl.m_pressedPICK.picked, 0);
    EXPECT_EQ(PushKinds(), QList<int>{0});
    // Without a pick the key does nothing.
    ctrl.KeyPress(Qt::Key_Delete);
    EXPECT_EQ(u->CubeCount(), 2);
}

TEST_F(KeyInputTest, SelectAllInTheGroupJobsPickMode)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}});
    C_GROUP *b = MakeGroup({{3, 0, 0}});
    Job(9);
    // In Mode 2 the A key selects nothing; only the pick mode, Mode 1, selects every group, a
    // before b.
    Mode(2);
    ctrl.KeyPress(Qt::Key_A);
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
    Mode(1);
    ctrl.KeyPress(Qt::Key_A);
    EXPECT_EQ(g_pData->m_selectedGroupIDList, (QList<int>{a->m_groupID, b->m_groupID}));
}

// What Esc leaves behind in each job: job 0, no previous job, nothing selected, and the
// snapshots the job's end writes.
TEST_F(KeyInputTest, CancelRecipePerJob)
{
    // Each row gives the job it builds, how to build it, the undo kinds the cancel should push,
    // and any further checks.
    struct Row {
        int job;
        std::function<void()> arrange;
        QList<int> kinds;
        std::function<void()> check;
    };
    C_GROUP *g = nullptr;
    const QList<Row> rows = {
        {0, [] {}, {}, [] {}},
        {9,
         [&] {
             AddUngrouped({{0, 0, 0}, {1, 0, 0}});
             g_pData->BeginGroupJob();
             // Two blocks are flagged in the group job, so cancelling completes the grouping with
             // kind 24 and leaves two list entries.
             SelectCubes(g_pData->GetUngroup(), {0, 1});
         },
         {24},
         [&] { EXPECT_EQ(gc_groupList.size(), 2); }},
        {10,
         [&] {
             g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
             g_pData->SelectGroup(g->m_groupID, false);
             g_pData->BeginUngroupJob();
             // Record 1 is flagged in the ungroup job; the cancel ungroups it with kind 25,
             // leaving one ungrouped record.
             SelectCubes(g, {1});
         },
         {25},
         [&] { EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 1); }},
        {11,
         [&] {
             g = MakeGroup({{0, 0, 0}});
             Job(11);
         },
         {},
         [] {}},
        {12,
         [&] {
             g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
             g_pData->SelectGroup(g->m_groupID, false);
             ctrl.BeginDeleteJob();
             g->Cubes()[1].m_flag |= CUBE_SELECTED;
             ctrl.m_pressedPICK.picked = 1;
             ctrl.m_pressedPICK.groupIdx = g->m_groupID;
             ctrl.m_pressedPICK.cubeIdx = 1;
             // One block is already gathered behind the live count; cancelling drops it, so
             // CubeCount falls to 2, yet nothing is pushed.
             ctrl.GatherFlaggedCubes(CUBE_SELECTED);
         },
         {},
         [&] { EXPECT_EQ(g->CubeCount(), 2); }},
        {15,
         [&] {
             g = MakeGroup({{0, 0, 0}});
             // The copy job, cancelled before any pick, leaves the list at the ungrouped entry and
             // the group.
             g_pData->BeginCopyJob();
         },
         {},
         [] { EXPECT_EQ(gc_groupList.size(), 2); }},
        {6,
         [&] {
             g = MakeGroup({{0, 0, 0}});
             g_pData->SelectGroup(g->m_groupID, false);
             g_pData->BeginRotate90Job();
         },
         {},
         [] {}},
        // Scale with its copies ready and x2 chosen: Esc applies the chosen step, as the
        // tool's second click would; the copies go.
        {5,
         [&] {
             std::vector<std::array<int, 3>> box; // big enough for both reduced copies
             for (int i = 0; i < 6; ++i)
                 for (int j = 0; j < 6; ++j)
                     box.push_back({i, j, 0});
             g = MakeGroup(box);
             g_pData->SelectGroup(g->m_groupID, false);
             ctrl.m_selectedGroupID = g->m_groupID;
             Job(5);
             ASSERT_TRUE(g_pData->BeginScaleGroup());
             // BeginScaleGroup adds two reduced copies, four list entries in all.
             ASSERT_EQ(gc_groupList.size(), 4);
             ctrl.m_zoomLevel = 3;
         },
         {56},
         [&] {
             EXPECT_EQ(g_zoomReady, 0);
             ASSERT_EQ(gc_groupList.size(), 2);
             // 36 blocks grown twofold on each of three axes give 36 * 8 records in the one group
             // left.
             EXPECT_EQ(gc_groupList.last()->CubeCount(), 36 * 8);
             EXPECT_EQ(ctrl.m_scaleGroupID, -1);
         }},
        // Mirror with a group pressed: nothing to commit, the pressed group is forgotten.
        {8,
         [&] {
             g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
             g_pData->SelectGroup(g->m_groupID, false);
             ctrl.m_selectedGroupID = g->m_groupID;
             g_pData->BeginMirrorJob();
             // Set directly to stand for a press on the group.
             g_mirrorPressedGroup = g->m_groupID;
         },
         {},
         [&] {
             EXPECT_EQ(g_mirrorPressedGroup, -1);
             EXPECT_EQ(LiveCells(g), (QList<std::array<int, 3>>{{0, 0, 0}, {1, 0, 0}}));
         }},
        // The eyedropper taken up in the select job goes off.
        {25,
         [&] {
             g = MakeGroup({{0, 0, 0}});
             Job(0);
             SetEyedropper(true);
         },
         {},
         [] { EXPECT_EQ(g_spoidOn, 0); }},
        // Split with no view to draw a plane: the group stays whole.
        {17,
         [&] {
             g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
             g_pData->SelectGroup(g->m_groupID, false);
             ctrl.m_selectedGroupID = g->m_groupID;
             Job(17);
         },
         {},
         [&] { EXPECT_EQ(gc_groupList.size(), 2); }},
    };
    // The fixture is rebuilt for every row by calling SetUp and TearDown by hand, and SetUp runs
    // once more after the loop so the framework's own TearDown finds a live fixture.
    for (const Row &r : rows) {
        SetUp();
        // Controller fields are zeroed after SetUp so each row's arrange step starts at job 0 with
        // no pick and no selection.
        ctrl.m_currentJob = ctrl.m_prevJob = 0;
        ctrl.m_selectedGroupID = -1;
        ctrl.m_pressedPICK = STPICK();
        r.arrange();
        ASSERT_EQ(ctrl.m_currentJob, r.job);
        // Pushes made while arranging are dropped, so r.kinds is compared only with what the
        // cancel itself writes.
        pushes.clear();
        Mode(2);
        ctrl.CancelJobAndResetTools();
        EXPECT_EQ(ctrl.m_currentJob, 0) << r.job;
        EXPECT_EQ(ctrl.m_prevJob, 0) << r.job;
        EXPECT_EQ(ctrl.m_selectedGroupID, -1) << r.job;
        EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty()) << r.job;
        EXPECT_EQ(PushKinds(), r.kinds) << r.job;
        r.check();
        EXPECT_POOLS_CONSISTENT();
        TearDown();
    }
    SetUp();
}

TEST_F(KeyInputTest, FinishingAToolJobRemembersItAsThePreviousJob)
{
    AddUngrouped({{0, 0, 0}});
    g_pData->BeginGroupJob();
    SelectCubes(g_pData->GetUngroup(), {0});
    // Finishing commits the flagged block as a group with kind 24, returns to job 0 and records 9
    // as the previous job, whereas Esc clears it to 0.
    ctrl.FinishToolJob();
    EXPECT_EQ(ctrl.m_currentJob, 0);
    EXPECT_EQ(ctrl.m_prevJob, 9);
    EXPECT_EQ(PushKinds(), QList<int>{24});
    // The new group stays in the selection after the finish.
    EXPECT_EQ(g_pData->m_selectedGroupIDList.size(), 1);
}
