/*
 * Bridges edits to the main window; the folder is empty when the top widget is not a Kivo3D.
 */
#include "app/ShellEditHost.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/SaveCapture.h"

QString ShellEditHost::CurrentWorkspaceFolder() const
{
    const auto *window = qobject_cast<const Kivo3D *>(g_parentWgt);
    return window ? window->CurrentFolder() : QString();
}

void ShellEditHost::RequestBoardCapture(const QString &boardFile)
{
    ArmSaveCapture(3, boardFile);
}
