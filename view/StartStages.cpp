// The start-up stages, stepped by the 2-D pass of every frame once the main window is shown:
// the intro picture while the textures load, then the workspace settings (stage 2), the
// start-up file or the crash restore (stage 3), and one step per frame up to stage 10, where
// the panels, the restore message, the file association and the LEGO mode are done.

#include "model/files/FileHost.h"
#include "view/C_VIEW.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/ModelGlobals.h"
#include "model/Refresh.h"
#include "view/CommandQueue.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuTables.h"

#include "model/ModelHost.h"
#include <GL/gl.h>
#include <QCoreApplication>

#include <QFileInfo>

namespace {

QString RestoreMarkerText()
{
    return PickLanguage(
        "Errors are found in the files that will be used to recover the interrupted job and remove "
        "the file.\nPlease restart the program.",
        "중단된 작업을 복구하기 위해 사용될 파일에 오류가 발견되어 해당 파일을 제거합니다.\n프로그램을 "
        "다시 시작하여 주십시오.",
        "为修复中断的工作,在使用文件中发现错误,去除相应文件。\n请重新启动程序。",
        "中断されたタスクを復旧するために使用されるファイルにエラーが発見され、そのファイルを削除しま"
        "す。\nプログラムを再スタートしてください。");
}

void ColourBytes(const QColor &c, uint8_t out[3])
{
    out[0] = static_cast<uint8_t>(c.red());
    out[1] = static_cast<uint8_t>(c.green());
    out[2] = static_cast<uint8_t>(c.blue());
}

} // namespace

void C_VIEW::DrawIntroPicture(const STTEXTURE *intro)
{
    const int w = m_vp3D ? m_vp3D->m_width : 0, h = m_vp3D ? m_vp3D->m_height : 0;
    if (w <= 0 || h <= 0 || intro->height <= 0) {
        return;
    }
    const double e = double(intro->width) / intro->height;
    int pw, ph;
    if (double(w) / h > e) {
        ph = h / 3;
        pw = int(ph * e);
    } else {
        pw = w / 3;
        ph = int(pw / e);
    }
    glBindTexture(GL_TEXTURE_2D, intro->glId);
    glColor3ub(255, 255, 255);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 1), glVertex2i(w / 2 - pw / 2, h / 2 + ph / 2);
    glTexCoord2d(0, 0), glVertex2i(w / 2 - pw / 2, h / 2 - ph / 2);
    glTexCoord2d(1, 0), glVertex2i(w / 2 + pw / 2, h / 2 - ph / 2);
    glTexCoord2d(1, 1), glVertex2i(w / 2 + pw / 2, h / 2 + ph / 2);
    glEnd();
}

void C_VIEW::RunStartStages()
{
    if (!m_initialised) {
        return;
    }
    PushFlatTextureState(GL_MODULATE);

    // The intro shows until the textures are in, and under stage 2's step: that step may ask
    // the workspace settings, and while the dialog waits the view shows the frame drawn so far.
    if (g_startStage <= 2) {
        if (const STTEXTURE *intro = FindLoadedTexture("INTRO")) {
            if (g_startStage == 0) {
                g_startStage = 1;
            }
            DrawIntroPicture(intro);
        }
        if (g_startStage < 2) {
            glPopAttrib();
            return;
        }
    }
    RunStageStep();

    STMENUITEM *bar = FindMenuItem(MENU_TOOLBAR_REPEAT);
    if (g_toolboxHidden && g_iconModelingJobTextureId > 0 && bar) {
        // The folded toolbox: its icon under the tool bar's right end.
        const int x1 = int(bar->area[1] - 35), y1 = int(bar->area[2]);
        g_miniToolboxRect[0] = x1 - 64;
        g_miniToolboxRect[1] = x1;
        g_miniToolboxRect[2] = y1 - 64;
        g_miniToolboxRect[3] = y1;
        glBindTexture(GL_TEXTURE_2D, g_iconModelingJobTextureId);
        glColor3ub(255, 255, 255);
        glBegin(GL_QUADS);
        glTexCoord2d(0, 0), glVertex2i(x1 - 64, y1 - 64);
        glTexCoord2d(1, 0), glVertex2i(x1, y1 - 64);
        glTexCoord2d(1, 1), glVertex2i(x1, y1);
        glTexCoord2d(0, 1), glVertex2i(x1 - 64, y1);
        glEnd();
    }
    DrawMenuItems();

    AdvanceStages();
    glPopAttrib();
    if (g_startStage > 10) {
        g_startStage = 10;
        g_appReady = 2;
    }
}

void C_VIEW::RunStageStep()
{
    ViewHost &host = *GetViewHost();
    if (g_startStage == 2) {
        if (!host.NeedsCrashRestore() && !g_openStartupFile) {
            host.GetWorkspaceSettingFromUser();
        }
        host.ApplyBlockResAndGridOrigin(g_blockRes);
        uint8_t rgb[3];
        ColourBytes(g_workspaceColor, rgb);
        SetWorkspaceColor(rgb);
        ColourBytes(g_gridColor, rgb);
        SetGridColor(rgb);
        g_startStage = 3;
        host.ShowStatusBar();
        const int range = g_modelZmax / std::max(1, int(g_blockRes));
        LayoutSliders();
        g_legoSlider.SetRange(0, range);
        g_legoSlider.SetLevel(range);
        g_mdlSlider.SetRange(0, 100);
        g_mdlSlider.SetLevel(100);
        g_libSliderOn = 1;
    } else if (g_startStage == 3) {
        // The work a crash left comes back first, also when a file is named: the file's
        // open writes a snapshot, and the first one of a run would empty TempSave.
        if (host.HasRestoreCrashMarker()) {
            // The last restore failed half-way: drop its snapshot so the next start works.
            host.DeleteNewestSnapshot();
            host.RemoveRestoreCrashMarker();
            host.ShowMessage(RestoreMarkerText());
            host.ExitProgram(0);
            return;
        }
        if (host.NeedsCrashRestore()) {
            host.WriteRestoreCrashMarker();
            host.RestoreCrashedWorkspace();
            host.RemoveRestoreCrashMarker();
        }
        if (g_openStartupFile) {
            OpenStartupFile();
        }
        g_startStage = 4;
        const int bx = g_workspaceHalfX / std::max(1, int(g_blockRes));
        const int by = g_workspaceHalfY / std::max(1, int(g_blockRes));
        const int bz = g_workspaceHeight / std::max(1, int(g_blockRes)) * 2;
        host.SetModelingJobSlider(0, 0, -bx, bx, 1);
        host.SetModelingJobSlider(1, 0, -by, by, 1);
        host.SetModelingJobSlider(2, 0, 0, bz, 1);
    }
}

void C_VIEW::OpenStartupFile()
{
    ViewHost &host = *GetViewHost();
    if (host.RestoreResult() == 1) {
        // The file joins the restored work: its snapshot follows the restored ones, so that
        // Undo gives back the restored workspace. A LEGO workspace is back in its mode
        // before the file comes in, so that the file meets that mode's checks as an open
        // from the menu does.
        host.ClearFirstPushOfRun();
        const int kind = host.RestoredKind();
        if (kind >= 4 && kind <= 6) {
            host.LegoClicked();
        }
    }
    const QString path = QString(g_startupFilePath).remove('"');
    // Added to blocks already there, the file is only part of the workspace: the document
    // keeps its name. A file that could not be read (its reader said why) does not become
    // the document either: a later save would replace it with a workspace that does not
    // hold it.
    const bool heldBlocks = host.WorkspaceHoldsCubes();
    if (host.OpenWorkspaceFile(path) && !heldBlocks) {
        const QFileInfo info(path);
        host.SetCurrentFileName(info.absolutePath() + '/' + info.completeBaseName() + ".vxw");
        host.OneShot();
        SetDocumentKind(1);
    }
}

void C_VIEW::AdvanceStages()
{
    if (g_startStage <= 3) {
        return;
    }
    ViewHost &host = *GetViewHost();
    if (g_startStage == 5) {
        if (g_pCtrl) {
            g_pCtrl->ShowToolbox();
        }
        // The program starts with the toolbox shown and its minimise mode off.
        g_toolboxHidden = 0;
        g_toolboxAutoHide = 0;
    }
    if (g_startStage == 6) {
        const int restore = host.RestoreResult();
        if (restore == -1) {
            host.ShowMessage(PickLanguage(
                "Cannot restore the workspace recently saved.", "최근 저장된 작업을 복구하지 못했습니다.",
                "无法恢复最近的保存任务。", "最近保存された作業が復旧されませんでした。"));
        } else if (restore == 1) {
            host.ShowMessage(PickLanguage("The workspace recently saved is retored successfully.",
                                          "최근 저장된 작업을 성공적으로 복구했습니다.",
                                          "成功恢复了最近保存的任务。",
                                          "最近保存されていた作業を成功的に復旧しました。"));
            SetDocumentKind(1);
            host.OneShot();
            host.ClearFirstPushOfRun();
        }
        host.ShowToolboxPanels();
        if (STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB)) {
            box->visible = 1;
            ShowJobPanels(box, 2);
        }
        g_toolboxHidden = 0;
        const int rc = host.SetAssociation(QCoreApplication::applicationFilePath());
        if (rc != 0) {
            host.ShowMessage(
                PickLanguage("Failed to establish association between extension and executable.(Error %1)",
                             "확장자와 실행파일을 연결 설정하지 못했습니다.(Error %1)",
                             "未能在扩展和可执行之间建立联系。(Error %1)",
                             "拡張子と実行ファイルを割り当て設定できませんでした。(Error %1)")
                    .arg(rc));
        }
        const int kind = host.RestoredKind();
        if (kind >= 4 && kind <= 6) {
            host.LegoClicked();
        }
        // The library pages that Current.cfg recorded come back.
        if (g_reopenLibraryTabs) {
            if (!g_reopenKivoLibItems.isEmpty()) {
                OpenLibraryPage(64, -1);
            }
            if (!g_reopenMyLibItems.isEmpty()) {
                OpenLibraryPageWithFiles(16, QStringList(g_reopenMyLibItems), -1);
            }
            g_reopenLibraryTabs = 0;
            g_reopenKivoLibItems.clear();
            g_reopenMyLibItems.clear();
        }
        host.CreateHelp();
    }
    ++g_startStage;
}
