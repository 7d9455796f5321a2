#include "app/ShellHooks.h"

#include "controller/C_CTRL.h"
#include "dialogs/LegoModeDialog.h"
#include "dialogs/MineViewer.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"
#include "view/C_VIEW.h"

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
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        *kind = dialog.GetMode();
        return 1;
    };
    hooks.runWorldDialog = [](const QString &levelDat) {
        MineViewer viewer;
        viewer.OpenWorld(levelDat);
        return viewer.exec() == QDialog::Accepted;
    };
    hooks.openLibraryPage = [](int page, int kind) {
        if (g_pView)
            g_pView->OpenLibraryPage(page, kind);
        else if (page == 32)
            g_legoKind = kind;
    };
    hooks.closeScreenSaver = [] {
        if (g_pCtrl && g_screenSaverState > 0)
            g_pCtrl->StopScreenSaver();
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
