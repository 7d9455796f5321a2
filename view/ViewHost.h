#pragma once
// What the renderer asks of the rest of the program: the main window's slots, the model's
// files, undo and restore, and the tool actions of the GL menus. The command executor and
// the start-up stages reach them only through this interface, so that they run in a test
// with a fake and the program wires the real objects (app/ViewHostMain.cpp).
//
// Every operation has a harmless default (nothing done, "no"), so a host overrides only
// what exists.

#include <QString>
#include <QStringList>

class QImage;

class ViewHost {
public:
    virtual ~ViewHost();

    // ---- messages ------------------------------------------------------------------
    // Shows text in the program's modal message box (one OK button) in the UI language.
    virtual void ShowMessage(const QString &text);
    // Opens the non-modal progress box with text; CloseProgress(1) allows it to close,
    // CloseProgress(0) closes it when allowed.
    virtual void ShowProgress(const QString &text);
    virtual void CloseProgress(int mode);

    // ---- main window ---------------------------------------------------------------
    // mode 0: asks to save a changed workspace and clears it; answers 1 when the user
    // cancelled, else 0.
    virtual int NewWorkspace(int mode);
    // File dialogs; answer true when a file was opened.
    virtual bool OpenWorkspaceDialog();
    virtual bool OpenStlDialog();
    virtual void OpenImageDialog();
    virtual void SaveWorkspace();
    virtual void SaveWorkspaceAs();
    virtual void SaveSelected();
    virtual void ExportStl();
    virtual void ExportObj();
    virtual void ExportFbx();
    virtual void ExportDxf();
    virtual void SaveImage();
    virtual void OpenMinecraftWorld();
    virtual void OpenSettingsDialog();
    virtual void GoHomeView();
    virtual void ExitLegoMode();
    virtual void LegoClicked();
    virtual void SaveSettingFile();
    // The modal workspace settings dialog of the first start.
    virtual void GetWorkspaceSettingFromUser();
    virtual void ShowStatusBar();
    virtual void HideLeftFrame();
    // Title from the current workspace file.
    virtual void OneShot();
    // The main window's current workspace file: its absolute folder, '/', base name, ".vxw".
    virtual void SetCurrentFileName(const QString &path);
    // Registers the workspace file extensions for the program; 0 on success.
    virtual int SetAssociation(const QString &programPath);
    virtual bool IsWindowMaximized();
    // Creates the hint-bubble object once and connects the main window's bubble signal.
    virtual void CreateHelp();
    // Image-split dialog: closes and forgets it when shown, cancelling the image split.
    virtual void CancelImageSplitDialog();
    // STL checker window: shown, and making its blocks. The program has no STL checker: never
    // shown, nothing made.
    virtual bool IsStlWindowShown();
    virtual void GenerateStlBlocks();

    // ---- model ---------------------------------------------------------------------
    // The count of cubes of all groups (the ungrouped run included).
    virtual bool WorkspaceHoldsCubes();
    virtual bool AnyGroupHasCubes();
    virtual void Undo();
    virtual void Redo();
    virtual void WriteCurrentCfg();
    // The files the user picks for the MyLib page (workspace and library model files); empty
    // when cancelled.
    virtual QStringList PickLibraryFiles();
    // The screen saver: the side panels and the status bar hidden (false) or shown; the black
    // "Blind" strip over the window's top shown, or closed and forgotten.
    virtual void ShowScreenSaverChrome(bool shown);
    virtual void ShowScreenSaverWindow(bool shown);
    virtual void RebuildAllGroups();
    virtual void RepeatGroupAlongFace();
    virtual void ApplyBlockResAndGridOrigin(int blockRes);
    virtual void BuildCubeFaceVertexTable(int halfRes);
    // Opens a workspace file for the sprite "Me"; answers true when a model was made.
    virtual bool OpenWorkspaceFile(const QString &path);
    virtual bool NeedsCrashRestore();
    virtual bool HasRestoreCrashMarker();
    virtual void DeleteNewestSnapshot();
    virtual void WriteRestoreCrashMarker();
    virtual void RemoveRestoreCrashMarker();
    virtual void RestoreCrashedWorkspace();
    // -1 failed, 1 restored, 0 nothing restored.
    virtual int RestoreResult();
    // The kind of the restored snapshot (4 to 6: a LEGO workspace).
    virtual int RestoredKind();
    virtual void ClearFirstPushOfRun();
    // Completes the workspace file being saved with its thumbnail (rows bottom-up as read).
    virtual void WriteWorkspaceWithThumbnail(const QString &path, const QImage &thumbnail);
    // Sets the property panel's X (0), Y (1) or Z (2) slider.
    virtual void SetModelingJobSlider(int axis, int value, int min, int max, int step);
    // The job panel's dimension field gets text (its font kept); with setCount the count
    // panel's block count shows count.
    virtual void SetJobPanelSizeText(const QString &text, bool setCount, const QString &count);
    // The side panel's axis buttons show axis (0 X, 1 Y, 2 Z, 3 H).
    virtual void SelectJobPanelAxis(int axis);
    // The plane the text tool writes on (0 X, 1 Y, 2 Z; the main window keeps it).
    virtual int FontPlaneID();
    // Ends the program at once (a failed earlier restore); the real host calls exit.
    virtual void ExitProgram(int code);

    // ---- tools and GL menus ---------------------------------------------------------
    // Ends the job in progress before a tool change.
    virtual void FinishCurrentJob();

    // ---- side panels under the toolbox (the panels fill them) ------------------------
    // Moves the two property panels, the second right below the first, with the first's
    // top-left corner at (x, y) in the main window, gives both the layout (0 text, 1 scale
    // factor, 2 sizes, 3 sizes with cut button, 4 rotate buttons, 5 axis choice; -1 keeps
    // the layout they have) and shows them; show false hides both (x, y and layout unused).
    virtual void ShowJobPanels(bool show, int x, int y, int layout);
    // Whether the first property panel is shown.
    virtual bool JobPanelsVisible();
    // The point size of the first property panel's text font; 0 without the panel.
    virtual int JobPanelFontPointSize();
    // Start stage 6: the side panels and the palette at their start-up place (from then on
    // the toolbox's drawing places both under itself and shows the palette by the job).
    virtual void ShowToolboxPanels();

    // ---- the palette (the toolbox's drawing decides, the host moves the window) --------
    // Moves the palette's top-left corner to (x, y) of the Main view; its visibility stays.
    virtual void MovePalette(int x, int y);
    // Shows (raised) or hides the palette; nothing when it already is so.
    virtual void ShowPalette(bool show);
    // Whether the palette is shown.
    virtual bool PaletteVisible();
    // Takes the keyboard focus off the palette's colour edits.
    virtual void ClearPaletteEditFocus();
    // Switches the palette to its full view (edits and recent colours) when it shows the
    // compact one.
    virtual void SetPaletteFullView();
};

// The host in use; never null (a do-nothing host until the program sets its own).
ViewHost *GetViewHost();
// Sets the host (null restores the do-nothing host). The caller keeps ownership.
void SetViewHost(ViewHost *host);
