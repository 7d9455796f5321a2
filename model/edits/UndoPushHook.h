#pragma once
// TODO: stand-in for the undo push until the snapshot writer (TempSave "%04d.vxw" files) is
// merged. C_DATA::PushUndo here writes no snapshot: it tells the hook (the tests count the
// pushes with it), refreshes the marked groups as the kind asks and clears g_snapshotPending.

#include <functional>

// Called by every push that would write a snapshot, with (force, kind), before the refresh.
void SetUndoPushHook(std::function<void(int force, int kind)> hook);
