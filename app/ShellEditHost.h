#pragma once
// What the tool edits and the board file need of the main window: the folder board files
// are named in and the picture capture beside a board file. main installs one.
// (The program's full edit host, with the job state, builds on this one.)

#include "model/edits/EditHost.h"

class ShellEditHost : public EditHost {
public:
    // The main window's current folder, ending in "/".
    QString CurrentWorkspaceFolder() const override;
    // Arms the snapshot frame; the shutter writes the picture beside the board file.
    void RequestBoardCapture(const QString &boardFile) override;
};
