#pragma once
// The renderer's host in the running program: the message box, the main window and the
// model. main installs one before the main window is made.

#include "view/ViewHost.h"

class ProgramViewHost : public ViewHost {
public:
    void ShowMessage(const QString &text) override;
    void ShowProgress(const QString &text) override;
    void CloseProgress(int mode) override;
    void OneShot() override;
    void SetCurrentFileName(const QString &path) override;
    void HideLeftFrame() override;
    void ShowStatusBar() override;
    bool IsWindowMaximized() override;
    bool WorkspaceHoldsCubes() override;
    bool AnyGroupHasCubes() override;
    void ExitProgram(int code) override;
    // Kivo3D::m_fontPlaneID.
    int FontPlaneID() override;
    // The side panel's size field (modelingJob::ShowSizeText) and the count panel's edit.
    void SetJobPanelSizeText(const QString &text, bool setCount, const QString &count) override;
    // modelingJob::SelectAxis.
    void SelectJobPanelAxis(int axis) override;
    // The command "FinishRepeat": the Repeat job's pending length is committed along the job
    // face (C_CTRL::FinishRepeatJob).
    void RepeatGroupAlongFace() override;
    void RebuildAllGroups() override;
    void ApplyBlockResAndGridOrigin(int blockRes) override;
    void BuildCubeFaceVertexTable(int halfRes) override;
    void Undo() override;
    void Redo() override;
    void WriteCurrentCfg() override;
    QStringList PickLibraryFiles() override;
    void ShowScreenSaverChrome(bool shown) override;
    void ShowScreenSaverWindow(bool shown) override;
    bool OpenWorkspaceFile(const QString &path) override;
    bool NeedsCrashRestore() override;
    bool HasRestoreCrashMarker() override;
    void DeleteNewestSnapshot() override;
    void WriteRestoreCrashMarker() override;
    void RemoveRestoreCrashMarker() override;
    void RestoreCrashedWorkspace() override;
    int RestoreResult() override;
    int RestoredKind() override;
    void ClearFirstPushOfRun() override;
    void WriteWorkspaceWithThumbnail(const QString &path, const QImage &thumbnail) override;
    // C_VIEW::FinishCurrentJob.
    void FinishCurrentJob() override;

    // The side panel's X, Y or Z slider, the value clamped into min..max.
    void SetModelingJobSlider(int axis, int value, int min, int max, int step) override;
    // The hint object, made once, listening to the main window's PopupBubbleSignal.
    void CreateHelp() override;
    // The two property panels at (x, y) of the Main view in a layout (-1 keeps theirs), or
    // hidden; whether the first is shown.
    void ShowJobPanels(bool show, int x, int y, int layout) override;
    bool JobPanelsVisible() override;
    int JobPanelFontPointSize() override;
    // Start stage 6: the side panels and the palette at their start-up place in the view.
    void ShowToolboxPanels() override;
    // The palette dialog (g_pPaletteDlg): placed in the Main view, shown, focus, full view.
    void MovePalette(int x, int y) override;
    void ShowPalette(bool show) override;
    bool PaletteVisible() override;
    void ClearPaletteEditFocus() override;
    void SetPaletteFullView() override;

    void ExportStl() override;
    void ExportObj() override;
    void ExportFbx() override;
    void ExportDxf() override;
    // The main window's file commands, settings, LEGO switch and file association.
    int NewWorkspace(int mode) override;
    bool OpenWorkspaceDialog() override;
    void SaveWorkspace() override;
    void SaveWorkspaceAs() override;
    void SaveSelected() override;
    void SaveImage() override;
    void OpenSettingsDialog() override;
    void GoHomeView() override;
    void ExitLegoMode() override;
    void LegoClicked() override;
    void SaveSettingFile() override;
    void GetWorkspaceSettingFromUser() override;
    int SetAssociation(const QString &programPath) override;
    // "OpenSTL" and "MineViewer": the main window's import commands.
    bool OpenStlDialog() override;
    void OpenMinecraftWorld() override;
    // "OpenIMG": the main window's picture open with its undo snapshot.
    void OpenImageDialog() override;
    // "New": a shown picture split dialog is closed and forgotten and the split cancelled.
    void CancelImageSplitDialog() override;
};
