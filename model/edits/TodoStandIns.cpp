// TODO: stand-in for the undo push until the snapshot writer (TempSave "%04d.vxw") is merged;
// the merge replaces this file. C_DATA::PushUndo here writes no snapshot: it tells the hook
// (the tests count the pushes with it), runs the refresh of the kind and clears
// g_snapshotPending, as the real push does after writing.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Refresh.h"
#include "model/edits/UndoPushHook.h"

namespace {
std::function<void(int, int)> s_undoPushHook;
}

void SetUndoPushHook(std::function<void(int force, int kind)> hook)
{
    s_undoPushHook = std::move(hook);
}

void C_DATA::PushUndo(uint8_t force, int kind)
{
    if ((!force && !g_snapshotPending) || kind == 1)
        return;
    if (s_undoPushHook)
        s_undoPushHook(force, kind);
    RefreshAfterSnapshot(kind);
    g_snapshotPending = false;
}
