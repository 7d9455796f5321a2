#pragma once
// A hook on C_DATA::PushUndo: told (force, kind) of every push that writes a snapshot, before
// it is written. Tests count the snapshots of an edit with it; the program sets none.

#include <functional>

void SetUndoPushHook(std::function<void(int force, int kind)> hook);
