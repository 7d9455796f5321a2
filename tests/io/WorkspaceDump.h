#pragma once
// A text picture of the whole workspace, to compare the workspace before and after an export.

#include <QString>

#include <string>

// Groups in order with their names, parents, hidden flags and cubes (position and colour, in
// order; the ungrouped group first), the block size, the mode and the background picture.
// asStored: names as the snapshot stored them and no hidden flags, as any reload of a
// snapshot (undo and redo too) gives them.
std::string DumpWorkspace(const QString &picture, bool asStored = false);
