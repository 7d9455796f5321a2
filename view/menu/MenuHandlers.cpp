// The handlers of the GL menu buttons named by Kivo.cfg (the toolbox's is ToolboxHandler.cpp).
// File buttons show their pressed look on a press and queue a command word on a release;
// the executor (view/CommandQueue.cpp) runs one word per frame.

#include "view/menu/MenuHandlers.h"
#include "view/library/LibraryPage.h"

#include "dialogs/PaletteDialog.h"

#include "controller/C_CTRL.h"
#include "controller/NewModelParams.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/C_SPRITE.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Pools.h"
#include "model/primitives/CrossSection.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/menu/MenuTables.h"

const uint8_t g_modelColorTable[12][3] = {
    {255, 0, 0}, {255, 93, 0},   {255, 255, 0}, {95, 1, 254}, {254, 2, 220},   {0, 255, 0},
    {0, 0, 255}, {85, 205, 165}, {0, 255, 255}, {50, 50, 50}, {180, 180, 180}, {255, 255, 255},
};
STMENUITEM *g_pressedSaveEntry = nullptr;
int32_t g_savedModelKind = 0;
C_GROUP *g_savedCursorGroup = nullptr;
int64_t g_savedCubeUsedIndex = -1;

namespace {

STMENUITEM *Owner(STMENUSUBITEM *sub)
{
    return sub ? sub->owner : nullptr;
}

// State 1 when the item has a pressed picture, else 0.
void PressedLook(STMENUITEM *item)
{
    item->state = item->textureIdSlots[1] ? 1 : 0;
}

// Kind 1 the pressed look, kinds 0 and 2 nothing, kind 3 `release`, others state 0.
template <typename F> void FileButton(STMENUITEM *item, int kind, F release)
{
    if (kind == 1) {
        PressedLook(item);
    } else if (kind == 3) {
        release();
    } else if (kind != 0 && kind != 2) {
        item->state = 0;
    }
}

void Queue(const QString &word)
{
    g_commandQueue.append(word);
}

int Job()
{
    return g_pCtrl ? g_pCtrl->m_currentJob : 0;
}

void Cancel()
{
    if (g_pCtrl) {
        g_pCtrl->CancelJobAndResetTools();
    }
}

void Release()
{
    if (g_pCtrl) {
        g_pCtrl->ReleaseToolbox();
    }
}

// Hides a sub-menu and the highlights over its entries (firstHighlight + i).
void FoldSubMenu(STMENUITEM *menu, int32_t firstHighlight)
{
    if (!menu) {
        return;
    }
    menu->visible = 0;
    for (int i = 0; i < menu->subItems.size(); ++i) {
        if (STMENUITEM *hi = FindMenuItem(firstHighlight + i)) {
            hi->visible = 0;
        }
    }
    if (g_pCtrl && g_pCtrl->m_openSubMenu == menu) {
        g_pCtrl->m_openSubMenu = nullptr;
    }
}

// The highlight of entry i is shown when the event is firstEvent + i, and always while it is
// disabled: drawn in the disabled tint over its entry, it tells that the entry does nothing
// (an entry of the sub-menu's own picture would look as usable as the others).
void ShowEntryHighlight(STMENUITEM *menu, int32_t firstHighlight, int firstEvent, int eventId)
{
    for (int i = 0; i < menu->subItems.size(); ++i) {
        if (STMENUITEM *hi = FindMenuItem(firstHighlight + i)) {
            hi->visible = eventId == firstEvent + i || hi->disabled ? 1 : 0;
        }
    }
}

// Open and Save buttons: fold their sub-menu out or back (its entries' events start at
// firstEvent).
void ToggleSubMenu(STMENUITEM *button, int32_t menuId, int32_t firstHighlight, int firstEvent, int kind,
                   bool release)
{
    if (kind == 0 || kind == 2) {
        return;
    }
    if (kind != 1) {
        button->state = 0;
        return;
    }
    PressedLook(button);
    if (release) {
        Release();
    }
    STMENUITEM *menu = FindMenuItem(menuId);
    if (!menu) {
        return;
    }
    if (menu->visible) {
        FoldSubMenu(menu, firstHighlight);
    } else {
        menu->visible = 1;
        ShowEntryHighlight(menu, firstHighlight, firstEvent, -1);
        if (g_pCtrl) {
            g_pCtrl->m_openSubMenu = menu;
        }
    }
}

// After an entry's word: the sub-menu folded, its button back to normal.
void CloseSubMenu(STMENUITEM *menu, int32_t firstHighlight)
{
    FoldSubMenu(menu, firstHighlight);
    if (menu->parent) {
        menu->parent->state = 0;
    }
}

bool GroupIsLive(const C_GROUP *group)
{
    return group && gc_groupList.contains(const_cast<C_GROUP *>(group));
}

} // namespace

void MainEscButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    STMENUITEM *item = Owner(sub);
    if (!item) {
        return;
    }
    FileButton(item, kind, [item] {
        Cancel();
        item->state = 0;
        if (g_pCtrl) {
            g_pCtrl->m_pressedPICK = STPICK();
        }
    });
}

void MainHomeButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    STMENUITEM *item = Owner(sub);
    if (!item || (g_pView && g_pView->m_pictureShown > 0)) {
        return;
    }
    FileButton(item, kind, [item] {
        item->state = 0;
        Queue("Home");
    });
}

void MainMineButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    STMENUITEM *item = Owner(sub);
    if (!item) {
        return;
    }
    const bool inOpenMenu = item->id == MENU_OPENSUB;
    if (kind == 0 && inOpenMenu) {
        ShowEntryHighlight(item, MENU_OPENNEW_CLK, 17, -1);
        return;
    }
    FileButton(item, kind, [item, inOpenMenu] {
        Queue("MineViewer");
        // As an entry of the Open sub-menu it folds the menu like the other entries.
        if (inOpenMenu) {
            CloseSubMenu(item, MENU_OPENNEW_CLK);
        }
    });
}

void MainPGButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    // The board mode's launcher is not part of this program: the button only looks pressed.
    if (STMENUITEM *item = Owner(sub)) {
        FileButton(item, kind, [] {});
    }
}

void MainRedoButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    if (STMENUITEM *item = Owner(sub)) {
        FileButton(item, kind, [] {
            if (Job() == 5) {
                Cancel();
            }
            Queue("Redo");
        });
    }
}

void MainUndoButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    if (STMENUITEM *item = Owner(sub)) {
        FileButton(item, kind, [] {
            if (Job() == 5) {
                Cancel();
            } else {
                Queue("Undo");
            }
        });
    }
}

void MainLibButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    if (STMENUITEM *item = Owner(sub)) {
        FileButton(item, kind, [] {
            if (g_pView) {
                g_pView->OpenLibraryPage(64, -1);
            }
            Release();
            Cancel();
            if (g_pView && !g_pView->m_pCursorGroupList.isEmpty()) {
                g_pView->m_pCursorGroupList.clear();
                g_pView->m_cursorGroupOffsets.clear();
                g_pView->m_pCursorGroup = nullptr;
            }
        });
    }
}

void MainSettingButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    STMENUITEM *item = Owner(sub);
    if (!item) {
        return;
    }
    if (kind == 1) {
        PressedLook(item);
        g_savedModelKind = g_pCtrl ? g_pCtrl->m_currentDefaultModel : 0;
        g_savedCursorGroup = g_pView ? g_pView->m_pCursorGroup : nullptr;
        g_savedCubeUsedIndex = g_CUBE.m_used;
    } else if (kind == 3) {
        item->state = 0;
        Release();
        // Frames may have run queued words since the press (an Undo rebuilds the pool and
        // frees the cursor group): put the placement back only while nothing moved.
        if (Job() == 3 && g_pCtrl && g_pView && g_savedCubeUsedIndex == g_CUBE.m_used &&
            (!g_savedCursorGroup || GroupIsLive(g_savedCursorGroup))) {
            g_pCtrl->m_currentDefaultModel = g_savedModelKind;
            g_pView->m_pCursorGroup = g_savedCursorGroup;
        }
        Queue("Setting");
    } else if (kind != 0 && kind != 2) {
        item->state = 0;
    }
}

void MainCubeButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    STMENUITEM *item = Owner(sub);
    if (!item) {
        return;
    }
    if (kind == 0 && g_legoMode == 1) {
        item->state = 2;
    } else if (kind == 3) {
        Queue("CUBE");
        item->state = 1;
        if (STMENUITEM *lego = FindMenuItem(MENU_LEGO)) {
            lego->state = 0;
        }
    }
}

void MainLegoButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    STMENUITEM *item = Owner(sub);
    if (!item || g_legoMode == 1) {
        return;
    }
    if (kind == 0) {
        item->state = 2;
    } else if (kind == 3) {
        Queue("LEGO");
    }
}

void MainOpenButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    if (STMENUITEM *item = Owner(sub)) {
        ToggleSubMenu(item, MENU_OPENSUB, MENU_OPENNEW_CLK, 17, kind, true);
    }
}

void MainSaveButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    if (STMENUITEM *item = Owner(sub)) {
        ToggleSubMenu(item, MENU_SAVESUB, MENU_SAVEVXW_CLK, 21, kind, !GetViewHost()->IsStlWindowShown());
    }
}

void MainOpenSubButtonHandler(STMENUSUBITEM *sub, int, int, int eventId, int kind)
{
    STMENUITEM *menu = Owner(sub);
    if (!menu) {
        return;
    }
    if (kind == 0) {
        ShowEntryHighlight(menu, MENU_OPENNEW_CLK, 17, eventId);
        return;
    }
    if (kind != 3) {
        return;
    }
    Cancel();
    static const char *const kWords[] = {"New", "OpenVXW", "OpenSTL", "OpenIMG"};
    if (eventId < 17 || eventId > 20) {
        return;
    }
    STMENUITEM *hi = FindMenuItem(MENU_OPENNEW_CLK + eventId - 17);
    if (!hi || hi->disabled) {
        return;
    }
    Queue(kWords[eventId - 17]);
    CloseSubMenu(menu, MENU_OPENNEW_CLK);
}

void MainSaveSubButtonHandler(STMENUSUBITEM *sub, int, int, int eventId, int kind)
{
    STMENUITEM *menu = Owner(sub);
    if (!menu) {
        return;
    }
    if (kind == 0) {
        ShowEntryHighlight(menu, MENU_SAVEVXW_CLK, 21, eventId);
        return;
    }
    if (kind != 1 && kind != 3) {
        return;
    }
    g_pressedSaveEntry =
        eventId >= 21 && eventId <= 27 ? FindMenuItem(MENU_SAVEVXW_CLK + eventId - 21) : nullptr;
    if (kind == 1 || !g_pressedSaveEntry) {
        return;
    }
    // The job reset must not lose the selection that "Save" may write alone.
    const QList<int> ids = g_pData ? g_pData->m_selectedGroupIDList : QList<int>();
    const int selected = g_pCtrl ? g_pCtrl->m_selectedGroupID : -1;
    Cancel();
    if (g_pData) {
        for (int id : ids) {
            if (!g_pData->m_selectedGroupIDList.contains(id)) {
                g_pData->m_selectedGroupIDList.append(id);
            }
        }
    }
    if (g_pCtrl) {
        g_pCtrl->m_selectedGroupID = selected;
    }
    if (g_pressedSaveEntry->disabled) {
        return;
    }
    CloseSubMenu(menu, MENU_SAVEVXW_CLK);
    static const char *const kWords[] = {"Save",    "SaveAs",  "SaveSTL", "SaveOBJ",
                                         "SaveFBX", "SaveDXF", "SaveIMG"};
    QString word = kWords[eventId - 21];
    if ((eventId == 21 || eventId == 22) && selected >= 0) {
        word = "SaveSelected";
    }
    Queue(word);
}

namespace {
void LibraryTab(STMENUSUBITEM *sub, int kind, int libraryId, int subId)
{
    STMENUITEM *item = Owner(sub);
    if (!item) {
        return;
    }
    if (kind > 3) {
        item->state = 0;
        return;
    }
    if (kind != 3 || !g_pView) {
        return;
    }
    const STLIBPAGE *page = g_pView->FindLibraryPage(libraryId, subId);
    if (!page) {
        return; // a missing page changes nothing
    }
    g_currentLibraryId = libraryId;
    g_mdlSlider.SetRange(0, -int(page->scrollRange));
    Release();
}
} // namespace

void MyLibButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    if (kind == 0) {
        if (STMENUITEM *item = Owner(sub)) {
            item->state = 2;
        }
        return;
    }
    LibraryTab(sub, kind, 16, -1);
}

void LegoLibButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    LibraryTab(sub, kind, 32, g_legoKind);
}

void KivoLibButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    LibraryTab(sub, kind, 64, -1);
}

void DefaultButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int)
{
    if (!Owner(sub)) {
        return;
    }
    GetViewHost()->FinishCurrentJob();
    STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR);
    if (!colour) {
        return;
    }
    Release();
    if (eventId < 33 || eventId > 42 || !g_pCtrl || !g_pView) {
        return;
    }
    g_pCtrl->m_currentDefaultModel = eventId - 33;
    colour->visible = 1;
    colour->x = x;
    colour->y = g_pCtrl->ViewHeight() - y;
    g_pView->LayoutMenuItem(colour);
    g_newModelParams.type = eventId - 32;
}

namespace {

// After the create job took the new model: the group that follows the pointer is the one
// entry of the cursor list; the text is placed with the sliders over the whole workspace, on
// the main window's text plane.
void PrepareNewModelPlacement(int model)
{
    C_CTRL *c = g_pCtrl;
    if (!c || !g_pView)
        return;
    if (C_GROUP *placing = g_pView->m_pCursorGroup) {
        g_pView->m_pCursorGroupList = {placing};
        g_pView->m_cursorGroupOffsets = {STCURSOROFFSET()};
    }
    if (model != 10)
        return;
    // A slider moved while the text is placed chooses its plane: the plane is read before
    // the sliders start at 0, so that their old values do not choose it.
    const int plane = GetViewHost()->FontPlaneID();
    for (int axis = 0; axis < 3; ++axis)
        c->SetAxisSliderToWorkspace(axis);
    if (g_pData)
        g_pData->SelectGroup(-1, false);
    c->SetSplitAxis(plane, 1);
}

} // namespace

void ModelColorButtonHandler(STMENUSUBITEM *sub, int, int, int eventId, int kind)
{
    if (kind != 3 || !Owner(sub)) {
        return;
    }
    if (eventId >= 145 && eventId <= 156) {
        const uint8_t *c = g_modelColorTable[eventId - 145];
        if (g_pData) {
            if (C_SPRITE *me = g_pData->FindSpriteByName("Me")) {
                me->m_color = 0xFF000000u | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
            }
        }
        g_newModelParams.rgb[0] = c[0], g_newModelParams.rgb[1] = c[1], g_newModelParams.rgb[2] = c[2];
        if (STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR)) {
            colour->visible = 0;
        }
        // The colour of new blocks (the palette's current colour when it exists).
        if (g_pPaletteDlg)
            g_pPaletteDlg->SetCurrentColor(c[0], c[1], c[2]);
        else
            g_currentColor[0] = c[0], g_currentColor[1] = c[1], g_currentColor[2] = c[2];
        // The create job with the model type: the primitives ask their sizes first.
        if (g_pCtrl) {
            const int32_t model = g_newModelParams.type;
            g_pCtrl->CreatePrimitiveByType(&model);
            PrepareNewModelPlacement(model);
        }
    }
}

void ZoomButtonHandler(STMENUSUBITEM *sub, int, int, int, int kind)
{
    STMENUITEM *item = Owner(sub);
    if (!item || !g_pCtrl || g_pCtrl->m_selectedGroupID < 0) {
        return;
    }
    if (kind == 1) {
        for (int j = 0; j < 5; ++j) {
            if (item == FindMenuItem(MENU_ZOOM_1_3 + j)) {
                if (g_pView) {
                    g_pView->ZoomGroupBySlide(0, 0, j);
                }
                item->visible = 1;
            }
        }
    } else if (kind == 3) {
        for (int j = 0; j < 5; ++j) {
            if (STMENUITEM *z = FindMenuItem(MENU_ZOOM_1_3 + j)) {
                z->visible = 0;
            }
        }
        if (g_pData && !g_pData->CanScaleSelection(g_pCtrl->m_zoomLevel)) {
            static const char *const kText[] = {"You can't zoom in to this size!",
                                                "이 크기로는 확대할 수 없습니다!", "你不能放大到这个尺寸。",
                                                "このサイズでは拡大できません！"};
            const int lang = g_uiLanguage >= 1 && g_uiLanguage <= 3 ? g_uiLanguage : 0;
            GetViewHost()->ShowMessage(QString::fromUtf8(kText[lang]));
            g_pCtrl->m_zoomLevel = 2;
        }
    } else if (kind != 0 && kind != 2) {
        item->state = 0;
    }
}
