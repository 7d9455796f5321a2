/*
 * Gives every ViewHost operation its do-nothing default and keeps the host in use in a file-local
 * pointer. The defaults answer 0, false or an empty list. FontPlaneID is the exception and answers
 * 2, and ExitProgram really ends the process. GetViewHost hands out the pointer. SetViewHost
 * replaces it and falls back to the built-in default instance on null, so callers never need a
 * null check.
 */
#include "view/ViewHost.h"

#include <cstdlib>

ViewHost::~ViewHost() = default;

void ViewHost::ShowMessage(const QString &) {}
void ViewHost::ShowProgress(const QString &) {}
void ViewHost::CloseProgress(int) {}
// Answers 0, the "not cancelled" value, so a caller carries on as if the workspace had been
// cleared.
int ViewHost::NewWorkspace(int)
{
    return 0;
}
bool ViewHost::OpenWorkspaceDialog()
{
    return false;
}
bool ViewHost::OpenStlDialog()
{
    return false;
}
void ViewHost::OpenImageDialog() {}
void ViewHost::SaveWorkspace() {}
void ViewHost::SaveWorkspaceAs() {}
void ViewHost::SaveSelected() {}
void ViewHost::ExportStl() {}
void ViewHost::ExportObj() {}
void ViewHost::ExportFbx() {}
void ViewHost::ExportDxf() {}
void ViewHost::SaveImage() {}
void ViewHost::OpenMinecraftWorld() {}
void ViewHost::OpenSettingsDialog() {}
void ViewHost::GoHomeView() {}
void ViewHost::ExitLegoMode() {}
void ViewHost::LegoClicked() {}
void ViewHost::SaveSettingFile() {}
void ViewHost::GetWorkspaceSettingFromUser() {}
void ViewHost::ShowStatusBar() {}
void ViewHost::HideLeftFrame() {}
void ViewHost::OneShot() {}
void ViewHost::SetCurrentFileName(const QString &) {}
int ViewHost::SetAssociation(const QString &)
{
    return 0;
}
bool ViewHost::IsWindowMaximized()
{
    return false;
}
void ViewHost::CreateHelp() {}
void ViewHost::CancelImageSplitDialog() {}
bool ViewHost::IsStlWindowShown()
{
    return false;
}
void ViewHost::GenerateStlBlocks() {}
bool ViewHost::WorkspaceHoldsCubes()
{
    return false;
}
bool ViewHost::AnyGroupHasCubes()
{
    return false;
}
void ViewHost::Undo() {}
void ViewHost::Redo() {}
void ViewHost::WriteCurrentCfg() {}
void ViewHost::RebuildAllGroups() {}
void ViewHost::RepeatGroupAlongFace() {}
void ViewHost::ApplyBlockResAndGridOrigin(int) {}
void ViewHost::BuildCubeFaceVertexTable(int) {}
bool ViewHost::OpenWorkspaceFile(const QString &)
{
    return false;
}
bool ViewHost::NeedsCrashRestore()
{
    return false;
}
bool ViewHost::HasRestoreCrashMarker()
{
    return false;
}
void ViewHost::DeleteNewestSnapshot() {}
void ViewHost::WriteRestoreCrashMarker() {}
void ViewHost::RemoveRestoreCrashMarker() {}
void ViewHost::RestoreCrashedWorkspace() {}
// 0 reads as "nothing restored", so by default start-up sees neither a failure nor a restored
// workspace.
int ViewHost::RestoreResult()
{
    return 0;
}
int ViewHost::RestoredKind()
{
    return 0;
}
void ViewHost::ClearFirstPushOfRun() {}
void ViewHost::WriteWorkspaceWithThumbnail(const QString &, const QImage &) {}
void ViewHost::SetModelingJobSlider(int, int, int, int, int) {}
void ViewHost::SetJobPanelSizeText(const QString &, bool, const QString &) {}
void ViewHost::SelectJobPanelAxis(int) {}
// Answers 2, the Z plane in the header's numbering, so the text tool has a plane even without a
// main window.
int ViewHost::FontPlaneID()
{
    return 2;
}
// Even the default host ends the process here. std::exit runs static destructors but does not
// unwind the caller's stack.
void ViewHost::ExitProgram(int code)
{
    std::exit(code);
}
void ViewHost::FinishCurrentJob() {}
void ViewHost::ShowJobPanels(bool, int, int, int) {}
bool ViewHost::JobPanelsVisible()
{
    return false;
}
int ViewHost::JobPanelFontPointSize()
{
    return 0;
}
void ViewHost::ShowToolboxPanels() {}
void ViewHost::MovePalette(int, int) {}
void ViewHost::ShowPalette(bool) {}
bool ViewHost::PaletteVisible()
{
    return false;
}
void ViewHost::ClearPaletteEditFocus() {}
void ViewHost::SetPaletteFullView() {}

namespace {
// The fallback instance lives for the whole program, so g_host never dangles after a reset.
ViewHost g_defaultHost;
ViewHost *g_host = &g_defaultHost;
} // namespace

ViewHost *GetViewHost()
{
    return g_host;
}

void SetViewHost(ViewHost *host)
{
    // A null argument restores the default. A non-null host stays owned by the caller and must
    // outlive its use through GetViewHost.
    g_host = host ? host : &g_defaultHost;
}

QStringList ViewHost::PickLibraryFiles()
{
    return QStringList();
}

void ViewHost::ShowScreenSaverChrome(bool) {}
void ViewHost::ShowScreenSaverWindow(bool) {}
