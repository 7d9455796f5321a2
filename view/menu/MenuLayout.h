#pragma once
// Layout of the GL menu items in the pixel space of the "3DView" viewport (W x H pixels):
// each item gets its place from its parent and anchors, its size from its texture, size
// modes and scale, a texture window, and from these its `area` and corners; each sub-entry
// gets its quad from its pick box. The C_VIEW members of the same names call these with the
// size of the view's "3DView" viewport.

#include "view/menu/MenuItem.h"

// False (nothing changed) without an item or without a texture for its current state.
// Otherwise places it from its parent's x, y, width, height by its anchors, sets its
// width and height by its size modes and scale, its texture window, the sized flag; true.
bool SizeMenuItemIn(STMENUITEM *item, double W, double H);
// Texture window (where the parent asks for it), `area`, corners, then every sub-entry.
void LayoutMenuItemIn(STMENUITEM *item, double W, double H);
// The index-th sub-entry's quad; with WINDOWING the item shows only that window.
void LayoutMenuSubItemIn(int index, STMENUITEM *item, double W, double H);
// Every item of g_menuItems in list order.
void LayoutAllMenuItemsIn(double W, double H);

// Closed-bounds test of a point (GL window coordinates) against an item's area.
bool PointInMenuArea(const STMENUITEM *item, double x, double yGL);
// Half-open test against a sub-entry's quad: left <= x < right, bottom <= yGL < top.
bool PointInSubQuad(const STMENUSUBITEM *sub, double x, double yGL);
