/*
 * Holds the menu's item list with its parallel id list, and four fixed name tables that turn names
 * from the menu definition file into item ids, event ids, handler functions and drawing hooks.
 * Every table lookup goes through FindRow, a linear scan that returns the first row whose name
 * equals the query exactly. FindMenuItem tries the id list before walking the items.
 * ClearMenuItems is the one place here that deletes items, and it empties both lists with them.
 */
#include "view/menu/MenuTables.h"

#include "view/menu/MenuHandlers.h"

// Owns the items it points to, since ClearMenuItems deletes them. A list that caches these
// pointers checks membership here to notice a reload; the button cache in SetToolboxButtonState
// does this.
QList<STMENUITEM *> g_menuItems;
// When filled, it runs parallel to g_menuItems by position; FindMenuItem reads an item's position
// from it.
QList<int32_t> g_menuItemIds;

// Names are matched exactly, so a block name that differs only in case gets -1 from
// FindMenuItemId; every id here is positive, so -1 always means not found.
const STMENUNAMEID g_menuItemNameTable[93] = {
    {"MENU_KIVOLOGO", 0x10000000},
    {"MENU_TOOLBAR_REPEAT", 0x20000000},
    {"MENU_MINMAXCLOSE", 0x30000000},
    {"MENU_MODEL_BKGND", 0x1000000},
    {"MENU_MODEL_LINEART", 0x2000000},
    {"MENU_MODEL_SOLID", 0x3000000},
    {"MENU_MODEL_COLOR", 0x4000000},
    {"MENU_GROUPTREE_BKGND", 0x5000000},
    {"MENU_MODELING_JOB", 0x6000000},
    {"MENU_CUBE", 0x10001},
    {"MENU_CUBE_HI", 0x10002},
    {"MENU_CUBE_CLK", 0x10003},
    {"MENU_LEGO", 0x20001},
    {"MENU_LEGO_HI", 0x20002},
    {"MENU_LEGO_CLK", 0x20003},
    {"MENU_ESC", 0x30001},
    {"MENU_ESC_HI", 0x30002},
    {"MENU_ESC_CLK", 0x30003},
    {"MENU_OPEN", 0x40001},
    {"MENU_OPEN_HI", 0x40002},
    {"MENU_OPEN_CLK", 0x40003},
    {"MENU_OPENSUB", 0x50001},
    {"MENU_OPENNEW_CLK", 0x60001},
    {"MENU_OPENVXW_CLK", 0x60002},
    {"MENU_OPENSTL_CLK", 0x60003},
    {"MENU_OPENIMG_CLK", 0x60004},
    {"MENU_SAVE", 0x70001},
    {"MENU_SAVE_HI", 0x70002},
    {"MENU_SAVE_CLK", 0x70003},
    {"MENU_SAVESUB", 0x80001},
    {"MENU_SAVEVXW_CLK", 0x90001},
    {"MENU_SAVEASVXW_CLK", 0x90002},
    {"MENU_SAVESTL_CLK", 0x90003},
    {"MENU_SAVEOBJ_CLK", 0x90004},
    {"MENU_SAVEFBX_CLK", 0x90005},
    {"MENU_SAVEDXF_CLK", 0x90006},
    {"MENU_SAVEIMG_CLK", 0x90007},
    {"MENU_UNDO", 0xa0001},
    {"MENU_UNDO_HI", 0xa0002},
    {"MENU_UNDO_CLK", 0xa0003},
    {"MENU_REDO", 0xb0001},
    {"MENU_REDO_HI", 0xb0002},
    {"MENU_REDO_CLK", 0xb0003},
    {"MENU_PG", 0xc0007},
    {"MENU_PG_HI", 0xc0008},
    {"MENU_PG_CLK", 0xc0009},
    {"MENU_MINE", 0xc0001},
    {"MENU_MINE_HI", 0xc0002},
    {"MENU_MINE_CLK", 0xc0003},
    {"MENU_LIB", 0xc0004},
    {"MENU_LIB_HI", 0xc0005},
    {"MENU_LIB_CLK", 0xc0006},
    {"MENU_SETTING", 0xd0001},
    {"MENU_SETTING_HI", 0xd0002},
    {"MENU_SETTING_CLK", 0xd0003},
    {"MENU_HOME", 0xd0007},
    {"MENU_HOME_HI", 0xd0008},
    {"MENU_HOME_CLK", 0xd0009},
    {"MENU_LAYER", 0xe0001},
    {"MENU_LAYER_HI", 0xe0002},
    {"MENU_LAYER_CLK", 0xe0003},
    {"MENU_MY_LIB", 0xf0001},
    {"MENU_LEGO_LIB", 0xf0002},
    {"MENU_KIVO_LIB", 0xf0003},
    {"MENU_COLOR", 0x100000},
    {"MENU_COLOR_CLK", 0x100001},
    {"MENU_COPY", 0x200000},
    {"MENU_COPY_CLK", 0x200001},
    {"MENU_DELETE", 0x300000},
    {"MENU_DELETE_CLK", 0x300001},
    {"MENU_FLIP", 0x400000},
    {"MENU_FLIP_CLK", 0x400001},
    {"MENU_GROUP", 0x500000},
    {"MENU_GROUP_CLK", 0x500001},
    {"MENU_MOLD", 0x600000},
    {"MENU_MOLD_CLK", 0x600001},
    {"MENU_MOVE", 0x700000},
    {"MENU_MOVE_CLK", 0x700001},
    {"MENU_REPEAT", 0x800000},
    {"MENU_REPEAT_CLK", 0x800001},
    {"MENU_RESIZE", 0x900000},
    {"MENU_RESIZE_CLK", 0x900001},
    {"MENU_ROTATE", 0xa00000},
    {"MENU_ROTATE_CLK", 0xa00001},
    {"MENU_SPLIT", 0xb00000},
    {"MENU_SPLIT_CLK", 0xb00001},
    {"MENU_UNGROUP", 0xc00000},
    {"MENU_UNGROUP_CLK", 0xc00001},
    {"MENU_ZOOM_1_3", 0xd00000},
    {"MENU_ZOOM_1_2", 0xd00001},
    {"MENU_ZOOM_X1", 0xd00002},
    {"MENU_ZOOM_X2", 0xd00003},
    {"MENU_ZOOM_X3", 0xd00004},
};

// Ids run from 1 to 164 and none is -1, so -1 from FindMenuEventId always means the name is not
// listed.
const STMENUNAMEID g_menuEventNameTable[91] = {
    {"MAIN_CUBE_EVENT", 1},          {"MAIN_LEGO_EVENT", 2},         {"MAIN_ESC_EVENT", 3},
    {"MAIN_OPEN_EVENT", 4},          {"MAIN_SAVE_EVENT", 5},         {"MAIN_UNDO_EVENT", 6},
    {"MAIN_REDO_EVENT", 7},          {"MAIN_MINE_EVENT", 8},         {"MAIN_LIB_EVENT", 9},
    {"MAIN_SETTING_EVENT", 10},      {"MAIN_HOME_EVENT", 12},        {"MAIN_MYLIB_EVENT", 13},
    {"MAIN_LEGOLIB_EVENT", 14},      {"MAIN_KIVOLIB_EVENT", 15},     {"MAIN_OPENNEW_EVENT", 17},
    {"MAIN_OPENVXW_EVENT", 18},      {"MAIN_OPENSTL_EVENT", 19},     {"MAIN_OPENIMG_EVENT", 20},
    {"MAIN_SAVEVXW_EVENT", 21},      {"MAIN_SAVEASVXW_EVENT", 22},   {"MAIN_SAVESTL_EVENT", 23},
    {"MAIN_SAVEOBJ_EVENT", 24},      {"MAIN_SAVEFBX_EVENT", 25},     {"MAIN_SAVEDXF_EVENT", 26},
    {"MAIN_SAVEIMG_EVENT", 27},      {"MODEL_BLOCK_EVENT", 33},      {"MODEL_CUBE_EVENT", 34},
    {"MODEL_SPHERE_EVENT", 35},      {"MODEL_CYLINDER_EVENT", 36},   {"MODEL_PYRAMID_EVENT", 37},
    {"MODEL_CONE_EVENT", 38},        {"MODEL_TORUS_EVENT", 39},      {"MODEL_LINE_EVENT", 40},
    {"MODEL_PEN_EVENT", 41},         {"MODEL_TEXT_EVENT", 42},       {"FUNC_BOX_PRESS_EVENT", 49},
    {"FUNC_ZOOM_TIP_EVENT", 50},     {"FUNC_MOVE_BTN_EVENT", 65},    {"FUNC_SCALE_BTN_EVENT", 66},
    {"FUNC_ROT90_BTN_EVENT", 67},    {"FUNC_REPEAT_BTN_EVENT", 68},  {"FUNC_MIRROR_BTN_EVENT", 69},
    {"FUNC_SPLIT_BTN_EVENT", 70},    {"FUNC_GROUP_BTN_EVENT", 71},   {"FUNC_UNGROUP_BTN_EVENT", 72},
    {"FUNC_COPY_BTN_EVENT", 73},     {"FUNC_DELETE_BTN_EVENT", 74},  {"FUNC_PAINT_BTN_EVENT", 75},
    {"FUNC_MOLD_BTN_EVENT", 76},     {"FUNC_PICK_ICON_EVENT", 81},   {"FUNC_DRAG_ICON_EVENT", 82},
    {"FUNC_LAYER_ICON_EVENT", 83},   {"FUNC_COLOR_ICON_EVENT", 84},  {"FUNC_XAXIS_SLIDE_EVENT", 97},
    {"FUNC_YAXIS_SLIDE_EVENT", 98},  {"FUNC_ZAXIS_SLIDE_EVENT", 99}, {"FUNC_HAXIS_SLIDE_EVENT", 100},
    {"FUNC_XVAL_INPUT_EVENT", 101},  {"FUNC_YVAL_INPUT_EVENT", 102}, {"FUNC_ZVAL_INPUT_EVENT", 103},
    {"FUNC_HVAL_INPUT_EVENT", 104},  {"FUNC_FONTNAME_EVENT", 105},   {"FUNC_FONTBOLD_EVENT", 106},
    {"FUNC_FONT_ITALIC_EVENT", 107}, {"FUNC_FONT_TEXT_EVENT", 108},  {"GROUPTREE_ICON_EVENT", 113},
    {"GROUPTREE_NAME_EVENT", 114},   {"MYMODEL_SEL_EVENT", 115},     {"MYMODEL_DEL_EVENT", 116},
    {"MYMODEL_DOLGI_EVENT", 117},    {"KVMODEL_SEL_EVENT", 129},     {"KVMODEL_PREV_EVENT", 130},
    {"KVMODEL_NEXT_EVENT", 131},     {"KVMODEL_CLOSE_EVENT", 132},   {"MODEL_COLOR1_EVENT", 145},
    {"MODEL_COLOR2_EVENT", 146},     {"MODEL_COLOR3_EVENT", 147},    {"MODEL_COLOR4_EVENT", 148},
    {"MODEL_COLOR5_EVENT", 149},     {"MODEL_COLOR6_EVENT", 150},    {"MODEL_COLOR7_EVENT", 151},
    {"MODEL_COLOR8_EVENT", 152},     {"MODEL_COLOR9_EVENT", 153},    {"MODEL_COLOR10_EVENT", 154},
    {"MODEL_COLOR11_EVENT", 155},    {"MODEL_COLOR12_EVENT", 156},   {"FUNC_ZOOMX_3_EVENT", 160},
    {"FUNC_ZOOMX_2_EVENT", 161},     {"FUNC_ZOOMX1_EVENT", 162},     {"FUNC_ZOOMX2_EVENT", 163},
    {"FUNC_ZOOMX3_EVENT", 164},
};

// Two names may share one function. FindRow stops at the first match, so a name that appeared
// twice would only ever reach its first row.
const STMENUHANDLERROW g_menuHandlerTable[22] = {
    {"DefaultButtonHandler", &DefaultButtonHandler},
    {"ModelColorButtonHandler", &ModelColorButtonHandler},
    {"ModelingButtonHandler", &ModelingButtonHandler},
    {"MainCubeButtonHandler", &MainCubeButtonHandler},
    {"MainLegoButtonHandler", &MainLegoButtonHandler},
    {"MainEscButtonHandler", &MainEscButtonHandler},
    {"MainOpenButtonHandler", &MainOpenButtonHandler},
    {"MainOpenSubButtonHandler", &MainOpenSubButtonHandler},
    {"MainSaveButtonHandler", &MainSaveButtonHandler},
    {"MainSaveSubButtonHandler", &MainSaveSubButtonHandler},
    {"MainUndoButtonHandler", &MainUndoButtonHandler},
    {"MainRedoButtonHandler", &MainRedoButtonHandler},
    {"MainPGButtonHandler", &MainPGButtonHandler},
    {"MainMineButtonHandler", &MainMineButtonHandler},
    {"MainLibButtonHandler", &MainLibButtonHandler},
    {"MainSettingButtonHandler", &MainSettingButtonHandler},
    {"MainHomeButtonHandler", &MainHomeButtonHandler},
    // The toolbox's minimise corner and the Setting button share one function.
    {"ToolboxMinimizeHandler", &MainSettingButtonHandler},
    {"MyLibButtonHandler", &MyLibButtonHandler},
    {"LegoLibButtonHandler", &LegoLibButtonHandler},
    {"KivoLibButtonHandler", &KivoLibButtonHandler},
    {"ZoomButtonHandler", &ZoomButtonHandler},
};

// Three of the six names share RenderNothing, so an item given one of them still gets a hook set.
const STRENDERMANAGERROW g_renderManagerTable[6] = {
    {"RenderKivoLogo", &RenderNothing},        {"RenderToolBar", &RenderNothing},
    {"RenderDefaultModel", &RenderNothing},    {"RenderGroupTree", &RenderGroupTree},
    {"RenderModelingJob", &RenderModelingJob}, {"RenderColorModel", &RenderColorModel},
};

namespace {
// N is deduced from the array's declared size, so the scan covers every row without a separate
// count. The comparison is exact and case-sensitive, with row.name read as Latin-1. The result
// points into the static table, which lives for the whole program.
template <typename Row, size_t N> const Row *FindRow(const Row (&table)[N], const QString &name)
{
    for (const Row &row : table) {
        if (name == QLatin1String(row.name)) {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

int32_t FindMenuItemId(const QString &name)
{
    // A missing row becomes -1. "NULL" is not a row of the table, so it also yields -1, which
    // FindMenuItem then answers with null.
    const STMENUNAMEID *row = FindRow(g_menuItemNameTable, name);
    return row ? row->id : -1;
}

int32_t FindMenuEventId(const QString &name)
{
    const STMENUNAMEID *row = FindRow(g_menuEventNameTable, name);
    return row ? row->id : -1;
}

MenuHandler FindMenuHandler(const QString &name)
{
    const STMENUHANDLERROW *row = FindRow(g_menuHandlerTable, name);
    return row ? row->handler : nullptr;
}

void SetMenuHandler(STMENUSUBITEM *sub, const QString &name)
{
    // Only a found handler is stored; an unknown or misspelt name silently keeps the handler the
    // sub-entry already had.
    if (MenuHandler h = FindMenuHandler(name)) {
        sub->handler = h;
    }
}

void SetRenderManager(STMENUITEM *item, const QString &name)
{
    // Same rule as SetMenuHandler: a name outside the table leaves item->renderManager as it was.
    if (const STRENDERMANAGERROW *row = FindRow(g_renderManagerTable, name)) {
        item->renderManager = row->manager;
    }
}

STMENUITEM *FindMenuItem(int32_t id)
{
    // Negative ids never match. -1 is what FindMenuItemId returns for an unknown name, so a lookup
    // chained from it ends here.
    if (id < 0) {
        return nullptr;
    }
    // Fast path: the id's position in g_menuItemIds is taken as its item's position in
    // g_menuItems. The bounds check keeps that position inside g_menuItems when the id list is the
    // longer one.
    const int at = g_menuItemIds.indexOf(id);
    if (at >= 0 && at < g_menuItems.size()) {
        return g_menuItems[at];
    }
    // Fallback for an id not in g_menuItemIds, such as before "#END" has filled the id list; the
    // first item with that id wins.
    for (STMENUITEM *item : g_menuItems) {
        if (item->id == id) {
            return item;
        }
    }
    return nullptr;
}

void ClearMenuItems()
{
    // The items are deleted before the lists are cleared, because clearing first would drop the
    // only pointers to them. Afterwards FindMenuItem answers null for every id until the menu is
    // loaded again.
    qDeleteAll(g_menuItems);
    g_menuItems.clear();
    g_menuItemIds.clear();
}
