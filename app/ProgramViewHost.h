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
    void HideLeftFrame() override;
    void ShowStatusBar() override;
    bool IsWindowMaximized() override;
    bool WorkspaceHoldsCubes() override;
    bool AnyGroupHasCubes() override;
    void ExitProgram(int code) override;
    void RebuildAllGroups() override;
    void ApplyBlockResAndGridOrigin(int blockRes) override;
    void BuildCubeFaceVertexTable(int halfRes) override;
    // TODO: the file, undo, restore and tool operations are wired here as the model's files,
    // the main window's slots and the GL menus come in; until then they do nothing.
};
