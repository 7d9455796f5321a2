// The GL menu buttons of the shipped menu file: their looks and the command words they queue,
// the Open and Save sub-menus, the creation and colour menus, the zoom steps and the Setting
// button's put-back.

#include "MenuFixture.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "controller/NewModelParams.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

TEST_F(MenuTest, UndoAndRedoQueueTheirWordsAndLeaveAScaleJob)
{
    const struct {
        int32_t button;
        int job;
        QStringList queued;
    } cases[] = {
        {MENU_UNDO, 0, {"Undo"}},
        {MENU_UNDO, 5, {}}, // only leaves the Scale job
        {MENU_REDO, 0, {"Redo"}},
        {MENU_REDO, 5, {"Redo"}}, // leaves the job and redoes
    };
    g_appReady = 2; // leaving a job is a cancel, which waits for the start stages
    for (const auto &c : cases) {
        g_commandQueue.clear();
        g_pCtrl->m_currentJob = c.job;
        Fire(c.button, 1);
        EXPECT_EQ(Item(c.button)->state, 1) << "pressed look";
        Fire(c.button, 3);
        EXPECT_EQ(g_commandQueue, c.queued) << std::hex << c.button << " in job " << c.job;
        EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    }
    g_appReady = 0;
}

TEST_F(MenuTest, OpenFoldsOutAndBackAndItsEntriesQueueTheirWords)
{
    STMENUITEM *sub = Item(MENU_OPENSUB);
    Fire(MENU_OPEN, 1);
    EXPECT_EQ(sub->visible, 1);
    EXPECT_EQ(g_pCtrl->m_openSubMenu, sub);
    Fire(MENU_OPENSUB, 0, 2); // hover over the third entry lights its highlight only
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Item(MENU_OPENNEW_CLK + i)->visible, i == 2 ? 1 : 0) << i;
    }
    Fire(MENU_OPEN, 1);
    EXPECT_EQ(sub->visible, 0);
    EXPECT_EQ(Item(MENU_OPENNEW_CLK + 2)->visible, 0);
    EXPECT_EQ(g_pCtrl->m_openSubMenu, nullptr);

    const char *const words[] = {"New", "OpenVXW", "OpenSTL", "OpenIMG"};
    for (int i = 0; i < 4; ++i) {
        g_commandQueue.clear();
        Fire(MENU_OPEN, 1);
        Fire(MENU_OPENSUB, 3, i);
        EXPECT_EQ(g_commandQueue, QStringList{words[i]});
        EXPECT_EQ(sub->visible, 0);
        EXPECT_EQ(Item(MENU_OPEN)->state, 0);
    }
    // A disabled entry queues nothing.
    g_commandQueue.clear();
    Item(MENU_OPENNEW_CLK + 1)->disabled = 1;
    Fire(MENU_OPEN, 1);
    Fire(MENU_OPENSUB, 3, 1);
    EXPECT_TRUE(g_commandQueue.isEmpty());
}

// The Open sub-menu's fifth entry starts the world import: its hover lights no highlight (it
// has none of its own), its release queues "MineViewer" and folds the sub-menu like the others.
TEST_F(MenuTest, FifthOpenEntryStartsTheWorldImport)
{
    STMENUITEM *sub = Item(MENU_OPENSUB);
    ASSERT_EQ(sub->subItems.size(), 5);
    Fire(MENU_OPEN, 1);
    ASSERT_EQ(sub->visible, 1);
    Fire(MENU_OPENSUB, 0, 2);
    ASSERT_EQ(Item(MENU_OPENNEW_CLK + 2)->visible, 1);
    Fire(MENU_OPENSUB, 0, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Item(MENU_OPENNEW_CLK + i)->visible, 0) << i;
    }
    Fire(MENU_OPENSUB, 3, 4);
    EXPECT_EQ(g_commandQueue, QStringList{"MineViewer"});
    EXPECT_EQ(sub->visible, 0);
    EXPECT_EQ(g_pCtrl->m_openSubMenu, nullptr);
}

TEST_F(MenuTest, SaveEntriesKeepTheSelectionAndSaveItAlone)
{
    const struct {
        int entry, selected;
        const char *word;
    } cases[] = {{0, -1, "Save"},        {0, 4, "SaveSelected"}, {1, -1, "SaveAs"},
                 {1, 2, "SaveSelected"}, {2, 3, "SaveSTL"},      {3, -1, "SaveOBJ"},
                 {4, -1, "SaveFBX"},     {5, -1, "SaveDXF"},     {6, -1, "SaveIMG"}};
    for (const auto &c : cases) {
        g_commandQueue.clear();
        g_pCtrl->m_selectedGroupID = c.selected;
        g_pData->m_selectedGroupIDList = c.selected >= 0 ? QList<int>{c.selected} : QList<int>{};
        Fire(MENU_SAVE, 1);
        Fire(MENU_SAVESUB, 1, c.entry);
        EXPECT_EQ(g_pressedSaveEntry, Item(MENU_SAVEVXW_CLK + c.entry));
        Fire(MENU_SAVESUB, 3, c.entry);
        EXPECT_EQ(g_commandQueue, QStringList{c.word}) << c.entry;
        EXPECT_EQ(g_pCtrl->m_selectedGroupID, c.selected) << "carried across the job reset";
        EXPECT_EQ(Item(MENU_SAVESUB)->visible, 0);
    }
}

TEST_F(MenuTest, CreationEntryOpensTheColourMenuAndTheColourBecomesTheBlocks)
{
    const int H = g_pView->m_vp3D->m_height;
    STMENUITEM *colour = Item(MENU_MODEL_COLOR);
    STMENUSUBITEM *block = Item(MENU_MODEL_SOLID)->subItems[0];
    block->handler(block, 300, 400, block->eventId, 3);
    EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 0);
    EXPECT_EQ(g_newModelParams.type, 1);
    EXPECT_EQ(colour->visible, 1);
    EXPECT_EQ(colour->x, 300);
    EXPECT_EQ(colour->y, H - 400);
    EXPECT_EQ(colour->area[0], 300);
    EXPECT_EQ(colour->area[3], 400) << "its top-left corner at the point";

    STMENUSUBITEM *text = Item(MENU_MODEL_SOLID)->subItems[9];
    text->handler(text, 300, 400, text->eventId, 3);
    EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 9);
    EXPECT_EQ(g_newModelParams.type, 10);

    Fire(MENU_MODEL_COLOR, 0, 4); // only a release chooses
    EXPECT_EQ(colour->visible, 1);
    Fire(MENU_MODEL_COLOR, 3, 4);
    EXPECT_EQ(colour->visible, 0);
    EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 10) << "the model kind equals the type once a colour is chosen";
    EXPECT_EQ(g_currentColor[0], 254);
    EXPECT_EQ(g_currentColor[1], 2);
    EXPECT_EQ(g_currentColor[2], 220);
    EXPECT_EQ(g_newModelParams.rgb[2], 220);
}

TEST_F(MenuTest, ZoomStepsDoNothingWithoutASelectedGroup)
{
    g_pCtrl->m_selectedGroupID = -1;
    g_pCtrl->m_zoomLevel = 2;
    Fire(MENU_ZOOM_1_3 + 4, 1);
    EXPECT_EQ(Item(MENU_ZOOM_1_3 + 4)->visible, 0);
    EXPECT_EQ(g_pCtrl->m_zoomLevel, 2);
    g_pCtrl->m_selectedGroupID = MakeGroup({{0, 0, 0}})->m_groupID;
    Fire(MENU_ZOOM_1_3 + 4, 1);
    EXPECT_EQ(Item(MENU_ZOOM_1_3 + 4)->visible, 1);
    EXPECT_EQ(g_pCtrl->m_zoomLevel, 4);
    Fire(MENU_ZOOM_1_3 + 4, 3);
    EXPECT_EQ(Item(MENU_ZOOM_1_3 + 4)->visible, 0);
}

// The Setting button saves the placement at its press and puts it back at its release; a
// frame between them may have run an Undo that rebuilt the pool and freed the group.
TEST_F(MenuTest, SettingPutsThePlacementBackOnlyWhileNothingChanged)
{
    for (const bool poolChanged : {false, true}) {
        g_commandQueue.clear();
        C_GROUP *placed = MakeGroup({{1, 1, 0}, {2, 1, 0}});
        g_pCtrl->m_currentJob = 3;
        g_pCtrl->m_currentDefaultModel = 5;
        g_pView->m_pCursorGroup = placed;
        Fire(MENU_SETTING, 1);
        if (poolChanged) {
            // What an Undo does meanwhile: the group is gone and the program forgets it.
            g_pData->DeleteGroup(placed->m_groupID, 0);
            MakeGroup({{5, 5, 0}});
            g_pView->m_pCursorGroup = nullptr;
        }
        Fire(MENU_SETTING, 3);
        EXPECT_EQ(g_commandQueue, QStringList{"Setting"});
        if (poolChanged) {
            EXPECT_EQ(g_pView->m_pCursorGroup, nullptr) << "a freed group is never put back";
            EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 0);
        } else {
            EXPECT_EQ(g_pView->m_pCursorGroup, placed);
            EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 5);
        }
    }
}

TEST_F(MenuTest, ModeButtonsAndEsc)
{
    g_legoMode = 0;
    Fire(MENU_LEGO, 0);
    EXPECT_EQ(Item(MENU_LEGO)->state, 2) << "hover look outside LEGO mode";
    Fire(MENU_LEGO, 3);
    EXPECT_EQ(g_commandQueue, QStringList{"LEGO"});
    g_commandQueue.clear();
    Fire(MENU_CUBE, 3);
    EXPECT_EQ(g_commandQueue, QStringList{"CUBE"});
    EXPECT_EQ(Item(MENU_CUBE)->state, 1);
    EXPECT_EQ(Item(MENU_LEGO)->state, 0);

    g_pCtrl->m_currentJob = 9;
    g_appReady = 2; // Esc cancels only once the start stages are done
    Fire(MENU_ESC, 1);
    Fire(MENU_ESC, 3);
    g_appReady = 0;
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(Item(MENU_ESC)->state, 0);
}

TEST_F(MenuTest, ResizeLaysTheSlidersOutAtTheRightEdgeAndKeepsTheLayer)
{
    // The view resizes whenever the status bar hides or shows (F3 and Esc): the knob stays
    // where start-up or the user put it, with the layer view off or on.
    const int range[2] = {g_legoSlider.m_min, g_legoSlider.m_max};
    for (uint8_t slice : {uint8_t(0), uint8_t(1)}) {
        g_legoSliceMode = slice;
        g_pView->OnResize();
        g_legoSlider.SetRange(0, 12);
        g_legoSlider.SetLevel(5);
        const double knob = g_legoSlider.KnobCentre();
        g_pView->OnResize();
        EXPECT_EQ(g_legoLevel, 5) << int(slice);
        EXPECT_EQ(g_legoSlider.m_level, 5) << int(slice);
        EXPECT_EQ(g_legoSlider.KnobCentre(), knob) << int(slice);
        EXPECT_EQ(g_legoSlider.m_left, 969);
        EXPECT_EQ(g_legoSlider.m_right, 999);
        EXPECT_EQ(g_legoSlider.m_top, int(Item(MENU_TOOLBAR_REPEAT)->area[2] - 1));
    }
    g_legoSliceMode = 0;
    g_legoSlider.SetRange(range[0], range[1]);
    g_legoSlider.SetLevel(0);
}
