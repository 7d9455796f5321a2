// The orderly end: the close button asks about unsaved work, writes setting.cfg and, once
// start-up is past the restore stage, empties TempSave and writes "_Closed_", so that the
// next start knows there is nothing to restore. A close before that stage leaves the
// snapshots for the next start, also when the application's quit signal follows.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ShellHooks.h"
#include "controller/C_CTRL.h"
#include "glview/MessageBox.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/SettingFile.h"
#include "model/files/UndoSnapshots.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"

#include <QCloseEvent>

namespace {

// Start-up has passed the stage of the start-up file or the crash restore.
bool StartUpDone()
{
    return g_startStage > 4;
}

} // namespace

bool Kivo3D::CloseManager(bool exitNow)
{
    // The arrow keys' pending move is part of the work the question is about.
    if (g_pCtrl)
        g_pCtrl->CommitKeyMove();
    if (g_workspaceChanged == 1 && exitNow) {
        const int answer = ShowMessageBox(
            PickLanguage("Do you want to save this workspace and terminate program?",
                         "수정사항을 저장하시고 프로그램을 종료하시겠습니까?",
                         "确定要保存修改事项后终止程序吗？", "修正事項を保存してプログラムを終了しますか？"),
            g_uiLanguage, 2,
            PickLanguage("Save|Cancel|Not save", "저장|취소|저장 안함", "确认|否|撤消",
                         "保存|キャンセル|保存しない"));
        if (answer == 0)
            return false;
        if (answer == 1 && !saveKIVOClickedSlot(true))
            return false;
    }
    g_workspaceChanged = 0;
    SaveSettingFile(CurrentSettings());
    if (StartUpDone() && g_pData)
        WriteClosedMarker();
    m_closing = true;
    close();
    m_closing = false;
    if (GetShellHooks().closeScreenSaver)
        GetShellHooks().closeScreenSaver();
    return true;
}

void Kivo3D::closeEvent(QCloseEvent *event)
{
    // CloseManager's own close() comes back here: it is already decided.
    if (m_closing || CloseManager(true)) {
        event->accept();
        return;
    }
    event->ignore();
}

void Kivo3D::quitMyApp()
{
    // Without the marker the next start would take this orderly end for a crash; but a quit
    // during start-up must leave an earlier run's snapshots for the restore.
    if (g_pData && StartUpDone())
        WriteClosedMarker();
}
