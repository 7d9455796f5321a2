// The toolbox: each tool's click and second click with the controller job, the current tool,
// the highlighted button, the model calls and their undo kinds; the executor's words; the
// Mold press.

#include "MenuFixture.h"

#include "app/ProgramFileHost.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/UndoSnapshots.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

namespace {

int32_t ButtonOf(char letter)
{
    return g_toolboxButtonIds[letter - 'A'];
}

// Buttons in state 1.
QList<int32_t> Lit()
{
    QList<int32_t> lit;
    for (int32_t id : g_toolboxButtonIds) {
        if (const STMENUITEM *b = FindMenuItem(id); b && b->state == 1) {
            lit << id;
        }
    }
    return lit;
}

} // namespace

TEST_F(MenuTest, ToolClickStartsTheJobAndASecondClickLeavesIt)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}});
    const struct {
        char letter;
        int job;           // after the first click
        int jobAfterLeave; // after the second click
    } cases[] = {
        {'C', 6, 0},   // Rot90
        {'E', 8, 0},   // Mirror
        {'K', 11, 0},  // Paint
        {'D', 4, 0},   // Repeat
        {'F', 17, 0},  // Split
        {'I', 15, 24}, // Copy: the copy goes to the paste job
        {'H', 10, 0},  // Ungroup (applied on the selected group, last: it ends the group)
    };
    for (const auto &c : cases) {
        g_pCtrl->m_currentJob = 0;
        g_pView->m_idCurrModelingJob = 0;
        g_pData->SelectGroup(g->m_groupID, false);
        Fire(ButtonOf(c.letter), 3);
        EXPECT_EQ(g_pCtrl->m_currentJob, c.job) << c.letter;
        EXPECT_EQ(g_pView->m_idCurrModelingJob, c.letter - 'A') << c.letter;
        EXPECT_EQ(Lit(), QList<int32_t>{ButtonOf(c.letter)}) << c.letter;
        // The group picked again in the tool's job (Copy and Group start with none).
        g_pData->SelectGroup(g->m_groupID, false);
        g_pData->m_selectedGroupIDList = {g->m_groupID};
        Fire(ButtonOf(c.letter), 3);
        EXPECT_EQ(g_pView->m_idCurrModelingJob, 0) << c.letter << ": a second click leaves the tool";
        EXPECT_EQ(Item(MENU_MODELING_JOB)->state, 0);
        EXPECT_EQ(g_pCtrl->m_currentJob, c.jobAfterLeave) << c.letter;
    }
}

TEST_F(MenuTest, GroupToolGroupsTheSelectionWithItsUndoKind)
{
    C_GROUP *a = MakeGroup({{0, 0, 0}});
    C_GROUP *b = MakeGroup({{3, 0, 0}});
    Fire(MENU_GROUP, 3);
    EXPECT_EQ(g_pCtrl->m_currentJob, 9);
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
    g_pData->m_selectedGroupIDList = {a->m_groupID, b->m_groupID};
    Fire(MENU_GROUP, 3);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_TRUE(m_pushKinds.contains(24)) << "group commit";
    EXPECT_GE(g_pCtrl->m_selectedGroupID, 0) << "the resulting group is selected";
}

TEST_F(MenuTest, ScaleToolStartsOnTheSelectedGroupAndAppliesOnTheSecondClick)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    g_pData->SelectGroup(g->m_groupID, false);
    Fire(MENU_RESIZE, 3);
    EXPECT_EQ(g_pCtrl->m_currentJob, 5);
    EXPECT_EQ(g_pCtrl->m_scaleGroupID, g->m_groupID);
    EXPECT_EQ(g_pCtrl->m_zoomLevel, 2);
    EXPECT_EQ(g_jobState.m_scaleSourceName, g->m_groupName) << "one record for the edits and the controller";
    Fire(MENU_ZOOM_1_3 + 3, 1); // x2
    EXPECT_EQ(g_jobState.m_zoomLevel, 3);
    Fire(MENU_RESIZE, 3);
    EXPECT_TRUE(m_pushKinds.contains(56)) << "the scale step applied";
}

TEST_F(MenuTest, MoldCarvesWhileHeldAndDropsAModelBeingPlaced)
{
    C_GROUP *wall = MakeGroup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    C_GROUP *carver = MakeGroup({{1, 0, 0}});
    g_pData->SelectGroup(carver->m_groupID, false);
    Fire(MENU_MOLD, 1);
    EXPECT_EQ(g_pCtrl->m_currentJob, 13);
    EXPECT_EQ(Item(MENU_MOLD)->state, 1);
    EXPECT_EQ(m_pushKinds, QList<int>{58});
    EXPECT_EQ(wall->CubeCount(), 2) << "the held Mold carved the wall";
    g_pCtrl->MouseRelease(1, 10, 10, true); // the release anywhere ends the press
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(Item(MENU_MOLD)->state, 0);
    EXPECT_EQ(g_pressedToolboxLetter, -1);

    // While a model is being placed, a Mold press only drops it.
    m_pushKinds.clear();
    C_GROUP *placed = MakeGroup({{5, 5, 0}});
    const int placedId = placed->m_groupID;
    g_pCtrl->m_currentJob = 3;
    g_pView->m_pCursorGroup = placed;
    Fire(MENU_MOLD, 1);
    EXPECT_EQ(g_pData->FindGroupById(placedId), nullptr);
    EXPECT_EQ(g_pView->m_pCursorGroup, nullptr);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_TRUE(m_pushKinds.isEmpty());
}

TEST_F(MenuTest, ExecutorWordsDeleteAtOnceAndMoldReleasedLeavesNoTool)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}});
    const int id = g->m_groupID;
    g_pData->m_selectedGroupIDList = {id};
    g_pCtrl->m_currentJob = 0;
    g_commandQueue = QStringList{"Delete"};
    Tick();
    EXPECT_EQ(g_pData->FindGroupById(id), nullptr);
    EXPECT_TRUE(m_pushKinds.contains(53));
    EXPECT_EQ(g_pView->m_idCurrModelingJob, 0) << "left on Move";
    EXPECT_TRUE(Lit().isEmpty() || Lit() == QList<int32_t>{MENU_MOVE});

    g_commandQueue = QStringList{"MoldPressed"};
    Tick();
    EXPECT_EQ(g_pCtrl->m_currentJob, 13);
    g_commandQueue = QStringList{"MoldReleased"};
    Tick();
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(g_pView->m_idCurrModelingJob, 0) << "no current tool";
}

TEST_F(MenuTest, ButtonStateOfANonButtonClearsAllTwelve)
{
    Fire(MENU_ROTATE, 3);
    ASSERT_FALSE(Lit().isEmpty());
    EXPECT_EQ(g_pView->SetToolboxButtonState(MENU_CUBE), Item(MENU_MOLD));
    EXPECT_TRUE(Lit().isEmpty());
}

// Drawing the toolbox lays the side panels out for the current tool: Move sizes (2), Rot90 turns (4),
// Mirror flips (5), Split cuts (3); Scale hides them.
TEST_F(MenuTest, EachToolLaysThePanelsOutOrHidesThem)
{
    const struct {
        char letter;
        QString expected; // the last panel call of the frame
    } cases[] = {
        {'C', "4"}, {'E', "5"}, {'F', "3"}, {'B', "Hide"}, {'A', "2"},
    };
    for (const auto &c : cases) {
        g_pView->m_idCurrModelingJob = c.letter - 'A';
        m_host.calls.clear();
        g_pView->DrawToolboxState(Item(MENU_MODELING_JOB));
        QString last;
        for (const QString &call : m_host.calls) {
            if (call.startsWith("ShowJobPanels"))
                last = call.section(' ', 3, 3);
            else if (call == "HideJobPanels")
                last = "Hide";
        }
        EXPECT_EQ(last, c.expected) << c.letter;
    }
}

// What an undo or an export's return asks of the controller through the program's file host:
// the toolbox's tool is released, and a pressed pick whose group is gone is dropped.
TEST_F(MenuTest, FileHostReleasesTheToolboxAndDropsAStalePick)
{
    ProgramFileHost host;
    SetFileHost(&host);
    g_pView->m_idCurrModelingJob = 3;
    g_fileHost->ReleaseToolbox();
    EXPECT_EQ(g_pView->m_idCurrModelingJob, 0);

    g_pCtrl->m_pressedPICK = STPICK();
    g_pCtrl->m_pressedPICK.picked = 1;
    g_pCtrl->m_pressedPICK.groupIdx = 4242; // no such group
    g_pCtrl->m_pressedPICK.cubeIdx = 0;
    g_fileHost->ForgetStalePressedPick();
    EXPECT_EQ(g_pCtrl->m_pressedPICK.picked, 0);
    SetFileHost(nullptr);
}

// A press on any menu item first lands an arrow-key move still pending: the group stands at
// its new place with its own snapshot before the button acts.
TEST_F(MenuTest, MenuPressCommitsAPendingArrowKeyMove)
{
    C_GROUP *g = MakeGroup({{0, 0, 0}});
    ASSERT_NE(g, nullptr);
    STPICK &pick = g_pCtrl->m_pressedPICK;
    pick = STPICK();
    pick.picked = 1;
    pick.groupIdx = g->m_groupID;
    pick.cubeIdx = 0;
    pick.pGroup = g;
    pick.pCube = g->Cubes();
    g_pCtrl->m_currentJob = 0;
    g_pData->SelectGroup(g->m_groupID, false);
    g_dXlatOn = 0;
    g_pCtrl->KeyPress(Qt::Key_Right);
    ASSERT_EQ(g_dXlatOn, 1);
    const QPoint before(g->m_xmin, g->m_ymin);
    const QPoint pending(g->m_moveOffsetX, g->m_moveOffsetY);
    ASSERT_NE(pending, QPoint(0, 0)) << "the key move is only shown";
    m_pushKinds.clear();
    const QPoint p = WidgetPointOf(MENU_UNDO);
    EXPECT_EQ(g_pCtrl->HandleMenuEvent(1, p.x(), p.y()), 1);
    EXPECT_EQ(g_dXlatOn, 0);
    EXPECT_EQ(m_pushKinds, QList<int>{21});
    EXPECT_EQ(QPoint(g->m_moveOffsetX, g->m_moveOffsetY), QPoint(0, 0));
    EXPECT_EQ(QPoint(g->m_xmin, g->m_ymin), before + pending) << "the group stands at its new place";
}

// A press on a toolbox button leaves no axis marked on the side panel.
TEST_F(MenuTest, ToolboxPressClearsThePanelsAxis)
{
    struct AxisHost : RecordingHost {
        QList<int> axes;
        void SelectJobPanelAxis(int axis) override { axes << axis; }
    } host;
    SetViewHost(&host);
    Fire(ButtonOf('C'), 1);
    EXPECT_EQ(host.axes, QList<int>{-1});
    SetViewHost(&m_host);
}

// Undo while Scale copies are prepared ends the job through the program's file host: the
// size stays, the copies go, one group is left unselected, job 0, the toolbox released, and
// no snapshot is loaded or written.
TEST_F(MenuTest, UndoDuringScaleCommitsTheUnchangedSizeAndReleasesTheToolbox)
{
    ProgramFileHost files;
    SetFileHost(&files);
    std::vector<std::array<int, 3>> cells; // big enough for both reduced copies
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            cells.push_back({i, j, 0});
    C_GROUP *g = MakeGroup(cells);
    ASSERT_NE(g, nullptr);
    const QString name = g->m_groupName;
    g_pData->SelectGroup(g->m_groupID, false);
    g_pView->m_idCurrModelingJob = 1; // the Scale tool is held
    g_pCtrl->m_currentJob = 5;
    ASSERT_TRUE(g_pData->BeginScaleGroup());
    ASSERT_EQ(gc_groupList.size(), 4) << "the half and third copies are prepared";
    g_pCtrl->m_zoomLevel = 4; // x3 chosen, then undone
    m_pushKinds.clear();
    Undo(g_pData, 0);
    EXPECT_EQ(g_zoomReady, 0);
    ASSERT_EQ(gc_groupList.size(), 2);
    EXPECT_EQ(gc_groupList.last()->m_groupName, name);
    EXPECT_EQ(gc_groupList.last()->CubeCount(), 36);
    EXPECT_EQ(g_pCtrl->m_zoomLevel, 2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(g_pCtrl->m_selectedGroupID, -1);
    EXPECT_TRUE(g_pData->m_selectedGroupIDList.isEmpty());
    EXPECT_EQ(g_pView->m_idCurrModelingJob, 0);
    EXPECT_TRUE(m_pushKinds.isEmpty());

    // Undo in the Scale job with nothing prepared changes no group.
    g_pCtrl->m_currentJob = 5;
    Undo(g_pData, 0);
    EXPECT_EQ(gc_groupList.size(), 2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    SetFileHost(nullptr);
}
