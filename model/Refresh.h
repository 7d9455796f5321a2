#pragma once
// Model-wide results of the refresh pipeline.

// Bounds of all groups that hold cubes (kept when none does).
extern int g_modelXmin, g_modelXmax, g_modelYmin, g_modelYmax, g_modelZmin, g_modelZmax;
// Set by an edit that still owes a snapshot; cleared by every refresh.
extern bool g_snapshotPending;

// Refresh mask of an undo snapshot kind: 32 (bounds), 31 (all), 64 (recolour), 28, 7, or 0
// for kinds that refresh nothing. Kind 2 answers 31 (after emptying the pools).
int RefreshMaskForUndoKind(int kind);
