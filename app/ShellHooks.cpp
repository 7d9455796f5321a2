/*
 * Builds the hook set once, on first use, and can rebuild it. The controller and data hooks test
 * their globals each time they run, so hooks built before those objects exist start working once
 * they do; the other hooks stay empty.
 */
#include "app/ShellHooks.h"

#include "controller/C_CTRL.h"
#include "dialogs/LegoModeDialog.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

namespace {

// The calls whose owners exist; the rest stay empty until theirs do.
ShellHooks BuiltHooks()
{
    ShellHooks hooks;
    hooks.cancelJobAndResetTools = [] {
        if (g_pCtrl)
            g_pCtrl->CancelJobAndResetTools();
    };
    hooks.clearCreationMenuState = [] {
        if (g_pCtrl)
            g_pCtrl->ClearCreationMenuState();
    };
    hooks.setBackgroundPicture = [](const QImage &picture) {
        return g_pData && g_pData->SetImageTexture(picture, true);
    };
    hooks.askBrickKind = [](QWidget *parent, int *kind) {
        LegoModeDialog dialog(parent);
        // A refused dialog returns 0 and leaves *kind untouched.
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        *kind = dialog.GetMode();
        return 1;
    };
    return hooks;
}

} // namespace

ShellHooks &GetShellHooks()
{
    static ShellHooks hooks = BuiltHooks();
    return hooks;
}

void ResetShellHooks()
{
    GetShellHooks() = BuiltHooks();
}
