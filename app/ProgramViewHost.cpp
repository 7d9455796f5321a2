#include "app/ProgramViewHost.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "glview/MessageBox.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

#include <QStatusBar>

#include <cstdlib>

void ProgramViewHost::ShowMessage(const QString &text)
{
    ShowMessageBox(text, g_uiLanguage, 0, QString());
}

void ProgramViewHost::ShowProgress(const QString &text)
{
    ShowProgressMessage(text);
}

void ProgramViewHost::CloseProgress(int mode)
{
    CloseProgressMessage(mode);
}

void ProgramViewHost::OneShot()
{
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt)) {
        window->OneShot();
    }
}

void ProgramViewHost::HideLeftFrame()
{
    if (g_parentWgt) {
        if (QWidget *frame = g_parentWgt->findChild<QWidget *>("LeftFrame")) {
            frame->hide();
        }
    }
}

void ProgramViewHost::ShowStatusBar()
{
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt)) {
        window->statusBar()->show();
    }
}

bool ProgramViewHost::IsWindowMaximized()
{
    return g_parentWgt && g_parentWgt->isMaximized();
}

bool ProgramViewHost::WorkspaceHoldsCubes()
{
    return g_pData && g_pData->HasAnyCubes();
}

bool ProgramViewHost::AnyGroupHasCubes()
{
    return g_pData && g_pData->HasAnyCubes();
}

void ProgramViewHost::ExitProgram(int code)
{
    std::exit(code);
}

void ProgramViewHost::RebuildAllGroups()
{
    if (g_pData) {
        g_pData->RebuildAllGroups();
    }
}

void ProgramViewHost::ApplyBlockResAndGridOrigin(int blockRes)
{
    if (g_pData) {
        g_pData->ApplyBlockResAndGridOrigin(blockRes);
    }
}

void ProgramViewHost::BuildCubeFaceVertexTable(int halfRes) { C_DATA::BuildCubeFaceVertexTable(halfRes); }
