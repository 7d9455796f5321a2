#pragma once
// The four fixed name tables of the menu definition file: item names to item ids, event
// names to event ids, handler names to handler functions and render-manager names to
// drawing hooks. A lookup takes the first row with an equal name (case-sensitive).

#include "view/menu/MenuItem.h"

#include <QList>
#include <QString>

struct STMENUNAMEID {
    const char *name;
    int32_t id;
};
struct STMENUHANDLERROW {
    const char *name;
    MenuHandler handler;
};
struct STRENDERMANAGERROW {
    const char *name;
    RenderManager manager;
};

extern const STMENUNAMEID g_menuItemNameTable[93];
extern const STMENUNAMEID g_menuEventNameTable[91];
extern const STMENUHANDLERROW g_menuHandlerTable[22];
extern const STRENDERMANAGERROW g_renderManagerTable[6];

// Item id of a block name; -1 for "NULL" and for names outside the table.
int32_t FindMenuItemId(const QString &name);
// Event id of an event name; -1 for names outside the table.
int32_t FindMenuEventId(const QString &name);
// The handler of the first row with that name, or null.
MenuHandler FindMenuHandler(const QString &name);
// Sets sub->handler from the table; an unknown name leaves it unchanged.
void SetMenuHandler(STMENUSUBITEM *sub, const QString &name);
// Sets item->renderManager from the table; an unknown name leaves it unchanged.
void SetRenderManager(STMENUITEM *item, const QString &name);

// The ids of g_menuItems in the same order, filled when the file reaches "#END" (the
// controller's copy); FindMenuItem searches it first.
extern QList<int32_t> g_menuItemIds;
// The item with that id: null for a negative id; by g_menuItemIds when it holds the id,
// else by walking g_menuItems.
STMENUITEM *FindMenuItem(int32_t id);
// Deletes every item and empties both lists (tests and the end of the program).
void ClearMenuItems();
