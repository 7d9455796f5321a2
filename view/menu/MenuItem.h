#pragma once
// The GL menu items read from Kivo.cfg: one STMENUITEM per block of the menu section, each
// owning the clickable sub-entries (STMENUSUBITEM) of its "[PICK]" and "[SLIDE]" blocks.
// Items are made once at start-up and live until the program ends; g_menuItems holds them
// in file order.
//
// Coordinates: x, y are screen pixels from the view's left and top edges (y downward);
// `area`, the corners and the sub-entries' quads are GL window coordinates (y upward).

#include <QList>
#include <QString>
#include <cstdint>

struct STTEXTURE;
struct STMENUITEM;
struct STMENUSUBITEM;

// (sub-entry, x, y in GL window coordinates, event id, kind 0 hover / 1 press / 2 drag /
// 3 release) -> nothing.
using MenuHandler = void (*)(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
// Drawing hook called with (item, 1) after the item is drawn.
using RenderManager = void (*)(STMENUITEM *item, int arg);

// Written into every item at creation; the controller fires only items that carry it.
constexpr int32_t kMenuItemTag = 0x1ACFFC1D;

struct STMENUSUBITEM {
    STMENUITEM *owner = nullptr;
    double pickBox[4] = {0, 0, 0, 0}; // left, right, top, bottom in percent of the owner
    double quad[8] = {};              // (left, top), (left, bottom), (right, bottom), (right, top)
    double slideValues[3] = {0, 0, 0};
    QString name;        // handler name (the event name until "eventProc")
    int32_t eventId = 0; // -1 for an unknown event name
    uint8_t focus = 0, drag = 0, release = 0, status = 0, windowing = 0;
    MenuHandler handler = nullptr; // null for an unknown handler name
};

struct STMENUITEM {
    int32_t positionKind = 0; // 0 fixed, 1 floating, 2 slide
    int32_t tag = kMenuItemTag;
    uint8_t disabled = 0;
    uint8_t visible = 0;
    uint8_t sized = 0;
    uint8_t textured = 0;
    uint8_t hovered = 0;
    int32_t id = -1;
    QString name;
    STMENUITEM *parent = nullptr;
    QString parentName;
    QString balloon[4]; // Korean, English, Chinese, Japanese (file order)
    int32_t hAnchor = 0, vAnchor = 0;
    double x = 0, y = 0;
    double hOffset = 0, vOffset = 0;
    int32_t widthMode = 0, heightMode = 0; // 0 texture, 1 REPEAT, 2 STRETCH, 3 given
    int32_t texWidth = 0, texHeight = 0;   // in texture pixels
    double width = 0, height = 0;          // drawn size in pixels
    double scale = 0;
    double corners[8] = {};
    STTEXTURE *textures[4] = {nullptr, nullptr, nullptr, nullptr};
    double uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
    double area[4] = {0, 0, 0, 0}; // left, right, bottom, top
    int32_t state = 0;             // 0 normal, 1 pressed or selected, 2 hover
    QString textureFiles[4];
    QString textureNames[4];
    int32_t *textureIdSlots[4] = {nullptr, nullptr, nullptr, nullptr};
    QString renderManagerName;
    RenderManager renderManager = nullptr;
    QList<STMENUSUBITEM *> subItems;

    ~STMENUITEM() { qDeleteAll(subItems); }
};

// All items in file order (owned).
extern QList<STMENUITEM *> g_menuItems;

// Item ids of the items the program reaches by name.
enum MenuItemId : int32_t {
    MENU_KIVOLOGO = 0x10000000,
    MENU_TOOLBAR_REPEAT = 0x20000000,
    MENU_MODEL_BKGND = 0x1000000,
    MENU_MODEL_LINEART = 0x2000000,
    MENU_MODEL_SOLID = 0x3000000,
    MENU_MODEL_COLOR = 0x4000000,
    MENU_GROUPTREE_BKGND = 0x5000000,
    MENU_MODELING_JOB = 0x6000000,
    MENU_CUBE = 0x10001,
    MENU_LEGO = 0x20001,
    MENU_ESC = 0x30001,
    MENU_OPEN = 0x40001,
    MENU_OPENSUB = 0x50001,
    MENU_OPENNEW_CLK = 0x60001,
    MENU_SAVE = 0x70001,
    MENU_SAVESUB = 0x80001,
    MENU_SAVEVXW_CLK = 0x90001,
    MENU_UNDO = 0xa0001,
    MENU_REDO = 0xb0001,
    MENU_MINE = 0xc0001,
    MENU_LIB = 0xc0004,
    MENU_SETTING = 0xd0001,
    MENU_HOME = 0xd0007,
    MENU_MY_LIB = 0xf0001,
    MENU_LEGO_LIB = 0xf0002,
    MENU_KIVO_LIB = 0xf0003,
    MENU_COLOR = 0x100000,
    MENU_COPY = 0x200000,
    MENU_DELETE = 0x300000,
    MENU_FLIP = 0x400000,
    MENU_GROUP = 0x500000,
    MENU_MOLD = 0x600000,
    MENU_MOVE = 0x700000,
    MENU_REPEAT = 0x800000,
    MENU_RESIZE = 0x900000,
    MENU_ROTATE = 0xa00000,
    MENU_SPLIT = 0xb00000,
    MENU_UNGROUP = 0xc00000,
    MENU_ZOOM_1_3 = 0xd00000,
};
