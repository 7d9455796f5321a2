#pragma once
// The map's selection and its mouse handling. The user drags a box with the right button (or
// Ctrl and the left), changes a drawn box by its edges and corners, pans with the left button
// and sets the lower depth with a middle click on a block. The selection's x and z come from the
// box, its y from the lower depth up to the top depth; the export copies it into its box.
//
// The mouse arrives as the message codes below with the pointer in widget pixels, signed: while
// a button is held the pointer may leave the widget to the left or top.

#include <cstdint>

enum : int {
    MAP_MOUSE_MOVE = 0x200,
    MAP_LEFT_DOWN = 0x201,
    MAP_LEFT_UP = 0x202,
    MAP_RIGHT_DOWN = 0x204,
    MAP_RIGHT_UP = 0x205,
    MAP_MIDDLE_DOWN = 0x207,
    MAP_MIDDLE_UP = 0x208
};

// Selection coordinates are kept this far inside int32, so that the area grown by a block on
// each side and the chunk arithmetic of the export never overflow. A damaged level.dat may put
// the spawn, and with it the map, anywhere in int32.
constexpr int32_t MAP_COORD_LIMIT = 2147483647 - 64;

struct MapSelection {
    bool active = false;        // a selection exists and is tinted on the map
    int32_t minX = 0, maxX = 0; // selected columns, ordered
    int32_t minZ = 0, maxZ = 0;
    int32_t minY = 62, maxY = 255; // selected layers, ordered, 0..255
    int32_t generation = 0;        // counts every change; map tiles remember it
    bool made = false;             // a box was drawn since the world was opened
};
extern MapSelection g_mapSelection;

// Takes the active flag and two corners. Orders each pair, clamps y to 0..255 and x, z to
// MAP_COORD_LIMIT, and stores them. When anything changed, counts a new generation and, when
// active, widens the map's touched area by the new x and z ranges.
void SetSelection(bool active, int64_t x1, int64_t y1, int64_t z1, int64_t x2, int64_t y2, int64_t z2);
// Answers the selection.
MapSelection GetSelection();

// What the map shows under a pointer.
struct MapPoint {
    int64_t x = 0, z = 0; // world column
    int height = -1;      // layer of the column's map height; -1 none
    int type = 0;         // block type there (ids up to 511); 253 when the chunk is not on the map
    int data = 0;
    int biome = 0;
};
// Takes a pointer position in map pixels. Answers the column under it, from the drawn map: a
// column with no height answers height -1 and type 0, a chunk not in the cache (or never drawn)
// height -1 and type 253.
MapPoint BlockAtMapPoint(int px, int py);

// Takes a message code, the pointer in widget pixels and whether Ctrl was held. Runs the pan,
// the box drag or the depth pick. Answers true when the map bitmap was redrawn by a pointer
// move or a button release, so the widget should repaint; the depth pick's redraw is answered
// by the next move. Before any world was loaded, moves and right presses change nothing.
bool MapHandleMessage(int code, int x, int y, bool ctrl);
// Forgets any drag in progress (a new dialog starts with the buttons up).
void ResetMapMouse();
