#pragma once
// Small helpers shared by the tool edits.

#include "model/C_GROUP.h"

#include <QString>

// Shows "Out of memory for cubes !" in the user's language (box type 1).
void ShowOutOfMemoryForCubes();

// Shows "You can't zoom in to this size!" in the user's language (box type 0).
void ShowCannotZoomMessage();

// Moves every cube of the group so that its smallest x and y become 0 and its lowest cube
// rests on the floor (z = g_halfBlockRes). The bounds are not updated (the caller rebuilds the
// group); a group without cubes is left alone. (The controller's PlaceGroupAtOrigin.)
void PlaceGroupAtOrigin(C_GROUP *group);

// Clears the selected bit of every cube of the group.
void ClearSelectedBits(C_GROUP *group);

// The LEGO layer of the slice mode: while g_legoSliceMode is set, copies take only the cubes of
// layer g_legoLevel (centres at z = (g_legoLevel - 1) x g_blockRes + g_halfBlockRes).
extern uint8_t g_legoSliceMode;
extern int g_legoLevel;
