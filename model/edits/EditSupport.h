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

// Every group of gc_groupList: bounds recomputed, pending move offset 0, centre the middle
// of its box (integer halves), as a move by tool or slider starts from.
void ResetAllGroupMoves();

// Drops the Repeat preview's slice tables: every group forgets its table pointers and the
// scratch they took is free again. Another user of the scratch's top end (the world export's
// box cells) calls it first, so that no pointer into that memory outlives what it overwrites.
void ForgetRepeatSliceTables();
