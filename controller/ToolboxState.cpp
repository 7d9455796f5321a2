// The small operations that show, release and reset the toolbox and the model menus.

#include "controller/C_CTRL.h"

#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuTables.h"

namespace {
void Hide(int32_t id)
{
    if (STMENUITEM *item = FindMenuItem(id)) {
        item->visible = 0;
    }
}

// Lays the toolbox and its buttons out again and puts the property panels under it.
void PlaceToolbox(STMENUITEM *box, bool showPanels)
{
    if (g_pView) {
        g_pView->LayoutMenuItemWithChildren(box);
    }
    ViewHost *host = GetViewHost();
    if (showPanels) {
        host->ShowJobPanels(true, int(box->x + 7), int(box->y + 72), -1);
    } else {
        host->ShowJobPanels(false, 0, 0, -1);
    }
}
} // namespace

void C_CTRL::ClearCreationMenuState()
{
    Hide(MENU_MODEL_COLOR);
    Hide(MENU_MODEL_SOLID);
    m_currentDefaultModel = 0;
}

void C_CTRL::ReleaseToolbox()
{
    STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
    if (!box) {
        return;
    }
    ClearCreationMenuState();
    ShowJobPanels(box, 2);
    box->state = 0;
    if (g_pView) {
        g_pView->m_idCurrModelingJob = 0;
    }
}

void C_CTRL::ShowToolbox()
{
    g_toolboxHidden = 0;
    g_toolboxAutoHide = 1;
    STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
    if (!box) {
        return;
    }
    box->visible = 1;
    box->hOffset = -(box->width + 5 + 30);
    box->vOffset = 5;
    PlaceToolbox(box, g_savedPanelsVisible);
}

void C_CTRL::FoldFileSubMenus()
{
    for (int32_t menu : {MENU_OPENSUB, MENU_SAVESUB}) {
        if (STMENUITEM *item = FindMenuItem(menu)) {
            item->visible = 0;
            if (item->parent) {
                item->parent->state = 0;
            }
        }
    }
    for (int i = 0; i < 7; ++i) {
        Hide(MENU_SAVEVXW_CLK + i);
        if (i < 4) {
            Hide(MENU_OPENNEW_CLK + i);
        }
    }
    m_openSubMenu = nullptr;
}

// The minimise mode hides the toolbox: the panels' visibility is kept for its return.
void HideToolboxForMinimise()
{
    STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
    g_toolboxHidden = 1;
    if (box) {
        box->visible = 0;
    }
    ViewHost *host = GetViewHost();
    g_savedPanelsVisible = host->JobPanelsVisible() ? 1 : 0;
    host->ShowJobPanels(false, 0, 0, -1);
}
