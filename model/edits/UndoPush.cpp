// The member form of the undo push that the edits call. The snapshot itself (file, refresh of
// the marked groups, Current.cfg) is written by PushUndo of model/files/UndoSnapshots.h; the
// hook lets tests see each push with its kind before that happens.

#include "model/C_DATA.h"
#include "model/Refresh.h"
#include "model/edits/UndoPushHook.h"
#include "model/files/UndoSnapshots.h"

namespace {
std::function<void(int, int)> s_undoPushHook;
}

void SetUndoPushHook(std::function<void(int force, int kind)> hook)
{
    s_undoPushHook = std::move(hook);
}

void C_DATA::PushUndo(uint8_t force, int kind)
{
    ::PushUndo(this, force, kind, [force, kind] {
        if (s_undoPushHook)
            s_undoPushHook(force, kind);
    });
}
