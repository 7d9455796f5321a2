// Cube mode and LEGO mode: entering rescales every cube to the brick's block size, snaps the
// workspace to whole bricks and writes setting.cfg; the user's entry then pushes a snapshot of
// the brick kind. Leaving starts a fresh undo history (so undo cannot step back into the LEGO
// history), lets the user choose the cube settings and pushes a snapshot of cube mode, the new
// history's floor: Undo stops there, with the blocks the user left the mode with.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ShellHooks.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/StudMesh.h"
#include "model/files/FileHost.h"
#include "model/files/SettingFile.h"
#include "model/files/UndoSnapshots.h"
#include "view/C_VIEW.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

void ResetLayerState()
{
    g_legoLevel = 0;
    g_legoSliceMode = 0;
    g_legoSliceCumulative = 1;
    g_legoSlicePick = 0;
}

void CancelJob()
{
    if (GetShellHooks().cancelJobAndResetTools)
        GetShellHooks().cancelJobAndResetTools();
}

// The snapshot a change of mode ends with, written in the kind of the new mode: the crash
// restore takes the mode from the newest snapshot.
void PushModeSnapshot()
{
    if (!g_pData)
        return;
    g_pData->MarkOnlyGroupDirty(-1);
    g_pData->PushUndo(1, 5);
}

// The mode buttons show the active mode (1 active, 0 not); the outside-format entries the
// LEGO workspace cannot take are disabled in LEGO mode.
void ShowModeInMenus(bool lego)
{
    if (STMENUITEM *cube = FindMenuItem(MENU_CUBE))
        cube->state = lego ? 0 : 1;
    if (STMENUITEM *legoButton = FindMenuItem(MENU_LEGO))
        legoButton->state = lego ? 1 : 0;
    for (int32_t id :
         {MENU_OPENSTL_CLK, MENU_OPENIMG_CLK, MENU_SAVEOBJ_CLK, MENU_SAVEFBX_CLK, MENU_SAVEDXF_CLK}) {
        if (STMENUITEM *entry = FindMenuItem(id))
            entry->disabled = lego ? 1 : 0;
    }
}

} // namespace

void Kivo3D::SetModeTabs(bool lego)
{
    ui.tabWidget->setTabText(0, lego ? QStringLiteral("LEGO") : QStringLiteral("MyModel"));
    ui.tabWidget->setTabEnabled(1, !lego);
    ui.tabWidget->setCurrentIndex(lego ? 0 : 1);
    ui.btnMDLSave->show();
}

void Kivo3D::LEGOClicked()
{
    if (GetShellHooks().clearCreationMenuState)
        GetShellHooks().clearCreationMenuState();
    if (g_legoMode == 1) {
        ExitLegoMode();
        ResetLayerState();
        return;
    }
    int kind = -1;
    const int restored = g_pData ? g_pData->m_restoredKind : -1;
    const bool fromRestore = restored >= 4 && restored <= 6;
    if (fromRestore) {
        // A LEGO workspace restored at start comes back in its own kind without asking.
        g_pData->m_restoredKind = -1;
        kind = restored == 4 ? 2 : restored == 5 ? 0 : 1;
    } else {
        int chosen = -1;
        const int answer = GetShellHooks().askBrickKind ? GetShellHooks().askBrickKind(this, &chosen) : 0;
        if (answer == 1 && chosen >= 0 && chosen <= 2)
            kind = chosen;
        else if (STMENUITEM *legoButton = FindMenuItem(MENU_LEGO))
            legoButton->state = 0; // refused: the button drops its pressed look
    }
    if (kind >= 0) {
        g_legoMode = 1;
        double w = 0, h = 0, bump = 0, bumpH = 0, hole = 0;
        const int res = GetLegoBrickDimensions(kind, &w, &h, &bump, &bumpH, &hole);
        EnterLegoMode(kind, w, h, bump, bumpH, hole, res);
        // A kill right after the entry must restore LEGO mode in this kind, as a kill after
        // leaving restores cube mode. A workspace restored at start is already the newest
        // snapshot, of its own kind. Undo steps back over the entry to the snapshot before it,
        // read at the brick's grid.
        if (!fromRestore)
            PushModeSnapshot();
    }
    ResetLayerState();
}

void Kivo3D::EnterLegoMode(int legoMode, double width, double height, double bumpDiameter, double bumpHeight,
                           double holeSize, int blockRes)
{
    if (blockRes < 2 || width <= 0)
        return;
    g_legoSlicePick = 0;
    g_legoWidth = width;
    g_legoHeight = height;
    g_legoBumpDiameter = bumpDiameter;
    g_legoBumpHeight = bumpHeight;
    g_legoHoleSize = holeSize;
    g_legoHeightRatio = height / width;
    const int old = g_blockRes;
    g_blockRes = blockRes;
    g_halfBlockRes = blockRes / 2;
    if (g_pData)
        g_pData->ApplyBlockResAndGridOrigin(g_blockRes);
    const int half = blockRes / 2;
    g_workspaceHalfX = int(int64_t(g_workspaceHalfX / half) * blockRes / 2);
    g_workspaceHalfY = int(int64_t(g_workspaceHalfY / half) * blockRes / 2);
    SaveSettingFile(CurrentSettings());
    g_legoMode = 1;
    SetModeTabs(true);
    if (g_legoKind != 3) {
        // Opening the library's LEGO page sets the kind, also for an empty folder.
        if (GetShellHooks().openLibraryPage)
            GetShellHooks().openLibraryPage(32, legoMode);
        else
            g_legoKind = legoMode;
    }
    if (g_pData)
        g_pData->ApplyBlockResAndGridOrigin(g_blockRes);
    RebuildStudMeshes(width, height, bumpDiameter, bumpHeight, holeSize, g_blockRes);
    if (g_pData)
        g_pData->RescaleAllCubes(old, g_blockRes);
    CancelJob();
    C_VIEW::UpdateSceneBoundsToWorkspace();
    ShowModeInMenus(true);
}

void Kivo3D::ExitLegoMode()
{
    if (g_legoMode != 1)
        return;
    g_legoMode = 0;
    SetModeTabs(false);
    g_legoHeightRatio = 1.0;
    RunWorkspaceDialog();
    CancelJob();
    if (g_pData)
        ResetUndoHistoryForModeChange(g_pData);
    PushModeSnapshot();
    ShowModeInMenus(false);
}

void Kivo3D::legoSlideMoved(int level)
{
    g_legoLevel = level;
}
