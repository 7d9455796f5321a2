/*
 * Carries the renderer's and the menus' requests to the main window, the model data, the undo and
 * crash-restore routines, the side panels, the palette and the export commands. Most calls look up
 * the global they need on each use: g_pData, g_pView, g_pCtrl, g_pPaletteDlg, the side panels, or
 * the Kivo3D window cast from g_parentWgt. They do nothing or return a fallback when it is absent.
 * Without a window, NewWorkspace gives 1, the open dialogs give false and the font plane id is 2.
 * The help object and the screen saver window are created on first need and kept in globals.
 */
#include "app/ProgramViewHost.h"

#include "dialogs/modelingJob.h"

#include "app/AppGlobals.h"
#include "app/ExportCommands.h"
#include "app/Kivo3D.h"
#include "app/ScreenSaver.h"
#include "app/SidePanels.h"
#include "controller/C_CTRL.h"
#include "dialogs/ImageSplitDialog.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "glview/MessageBox.h"
#include "hints/Help.h"
#include "model/C_DATA.h"
#include "model/C_SPRITE.h"
#include "model/ModelGlobals.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/SettingFile.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"
#include "view/C_VIEW.h"

#include <QLineEdit>
#include <QStatusBar>

#include <cstdlib>

void ProgramViewHost::ShowMessage(const QString &text)
{
    // Shown in the interface language with box type 0 and no captions; the box's result is
    // dropped.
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

void ProgramViewHost::SetCurrentFileName(const QString &path)
{
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt)) {
        window->SetDocPath(path);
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

// Gives the same answer as WorkspaceHoldsCubes, since both ask C_DATA::HasAnyCubes.
bool ProgramViewHost::AnyGroupHasCubes()
{
    return g_pData && g_pData->HasAnyCubes();
}

void ProgramViewHost::ExitProgram(int code)
{
    // std::exit ends the process here without returning to the caller or unwinding the stack.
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

void ProgramViewHost::BuildCubeFaceVertexTable(int halfRes)
{
    C_DATA::BuildCubeFaceVertexTable(halfRes);
}

void ProgramViewHost::Undo()
{
    if (g_pData) {
        ::Undo(g_pData, 0);
    }
}

void ProgramViewHost::Redo()
{
    if (g_pData) {
        ::Redo(g_pData);
    }
}

void ProgramViewHost::WriteCurrentCfg()
{
    if (g_pData) {
        ::WriteCurrentCfg(g_pData);
    }
}

void ProgramViewHost::ShowScreenSaverChrome(bool shown)
{
    // Both side panels, where they exist, and the window's status bar follow shown together.
    for (QWidget *panel : {static_cast<QWidget *>(g_modelingJob), static_cast<QWidget *>(g_modelingJob1)}) {
        if (panel)
            panel->setVisible(shown);
    }
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt))
        window->statusBar()->setVisible(shown);
}

void ProgramViewHost::ShowScreenSaverWindow(bool shown)
{
    if (!shown) {
        if (g_screenSaverWindow)
            g_screenSaverWindow->close();
        // The pointer is dropped after close, so the next show builds a new ScreenSaver.
        g_screenSaverWindow = nullptr;
        return;
    }
    if (!g_screenSaverWindow)
        g_screenSaverWindow = new ScreenSaver;
    // A black strip from the screen's top to 10 pixels below the window's top.
    QRect strip = g_parentWgt ? g_parentWgt->geometry() : QRect(0, 0, 400, 10);
    strip.setHeight(10);
    // setTop keeps the bottom edge. A window at y 200 gives height 10 ending at 209, then top 0
    // stretches the strip to 0..209, 210 pixels tall.
    strip.setTop(0);
    g_screenSaverWindow->setGeometry(strip);
    g_screenSaverWindow->show();
}

QStringList ProgramViewHost::PickLibraryFiles()
{
    auto *window = qobject_cast<Kivo3D *>(g_parentWgt);
    return window ? window->GetMDLLibList() : QStringList();
}

bool ProgramViewHost::OpenWorkspaceFile(const QString &path)
{
    if (!g_pData) {
        return false;
    }
    C_SPRITE *me = g_pData->FindSpriteByName("Me");
    // Whether blocks were held is read before opening, since the open itself changes it.
    const bool heldBlocks = g_pData->HasAnyCubes();
    // The sprite named Me, which may be null, is handed to the open; a failed open stops before
    // the companion files.
    if (!::OpenWorkspaceFile(g_pData, path, me, 0))
        return false;
    // The companion files replace the model's joints with the file's, named by the ids its
    // groups had in it: added to groups already there they would describe groups that are not
    // theirs. The menu's open into blocks leaves them out too.
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt); window && !heldBlocks)
        window->LoadCompanionFiles(path);
    return true;
}

bool ProgramViewHost::NeedsCrashRestore()
{
    return ::NeedsCrashRestore();
}

bool ProgramViewHost::HasRestoreCrashMarker()
{
    return ::HasRestoreCrashMarker();
}

void ProgramViewHost::DeleteNewestSnapshot()
{
    if (g_pData) {
        ::DeleteNewestSnapshot(g_pData);
    }
}

void ProgramViewHost::WriteRestoreCrashMarker()
{
    ::WriteRestoreCrashMarker();
}

void ProgramViewHost::RemoveRestoreCrashMarker()
{
    ::RemoveRestoreCrashMarker();
}

void ProgramViewHost::RestoreCrashedWorkspace()
{
    if (g_pData) {
        ::RestoreCrashedWorkspace(g_pData);
    }
}

int ProgramViewHost::RestoreResult()
{
    // Without model data the restore result is 0 and the restored kind -1.
    return g_pData ? g_pData->m_restoreResult : 0;
}

int ProgramViewHost::RestoredKind()
{
    return g_pData ? g_pData->m_restoredKind : -1;
}

void ProgramViewHost::ClearFirstPushOfRun()
{
    if (g_pData) {
        g_pData->m_firstPushOfRun = 0;
    }
}

void ProgramViewHost::WriteWorkspaceWithThumbnail(const QString &path, const QImage &thumbnail)
{
    if (g_pData) {
        ::WriteWorkspaceWithThumbnail(g_pData, path, thumbnail);
    }
}

void ProgramViewHost::FinishCurrentJob()
{
    if (g_pView) {
        g_pView->FinishCurrentJob();
    }
}

// ---- side panels and hints ---------------------------------------------------------------

void ProgramViewHost::SetModelingJobSlider(int axis, int value, int min, int max, int step)
{
    // The value, range and step go to the model data with a final argument of 1.
    if (g_pData)
        g_pData->SetModelingJobSlider(axis, value, min, max, step, 1);
}

void ProgramViewHost::CreateHelp()
{
    auto *window = qobject_cast<Kivo3D *>(g_parentWgt);
    // Help is built once, and only when the main window exists to connect its bubble signal.
    if (g_help || !window)
        return;
    g_help = new Help();
    QObject::connect(window, &Kivo3D::PopupBubbleSignal, g_help, &Help::PopupBubbleSlot);
}

void ProgramViewHost::ShowJobPanels(bool show, int x, int y, int layout)
{
    if (!show) {
        HideJobPanels();
        return;
    }
    // A layout of 0 or more is used as given; otherwise the panel's current type is used if it is
    // 0 or more; otherwise 2. For example, layout -1 with a panel of type 1 shows type 1, and with
    // no panel shows 2.
    const int kept = g_modelingJob ? g_modelingJob->PanelType() : 2;
    ShowJobPanelsAt(QPoint(x, y), layout >= 0 ? layout : (kept >= 0 ? kept : 2));
}

bool ProgramViewHost::JobPanelsVisible()
{
    return g_modelingJob && g_modelingJob->isVisible();
}

int ProgramViewHost::JobPanelFontPointSize()
{
    return g_modelingJob ? g_modelingJob->m_textFont.pointSize() : 0;
}

void ProgramViewHost::ShowToolboxPanels()
{
    // Both go to their default places, the job panels with layout 2.
    ShowJobPanelsAt(DefaultPanelPlace(), 2);
    ShowPaletteAt(DefaultPalettePlace());
}

void ProgramViewHost::MovePalette(int x, int y)
{
    MovePaletteTo(QPoint(x, y));
}

void ProgramViewHost::ShowPalette(bool show)
{
    // Nothing happens when the palette already has the asked state, so raise only follows a real
    // show.
    if (!g_pPaletteDlg || g_pPaletteDlg->isVisible() == show)
        return;
    g_pPaletteDlg->setVisible(show);
    if (show)
        g_pPaletteDlg->raise();
}

bool ProgramViewHost::PaletteVisible()
{
    return g_pPaletteDlg && g_pPaletteDlg->isVisible();
}

void ProgramViewHost::ClearPaletteEditFocus()
{
    if (g_pPaletteDlg)
        g_pPaletteDlg->ClearEditFocus();
}

void ProgramViewHost::SetPaletteFullView()
{
    // Switches only a compact palette to the full view.
    if (g_pPaletteDlg && g_pPaletteDlg->IsCompact())
        g_pPaletteDlg->SetFullView(true);
}

void ProgramViewHost::ExportStl()
{
    ExportSTLSlot(qobject_cast<Kivo3D *>(g_parentWgt));
}

void ProgramViewHost::ExportObj()
{
    ExportOBJSlot(qobject_cast<Kivo3D *>(g_parentWgt));
}

void ProgramViewHost::ExportFbx()
{
    ExportFBXSlot(qobject_cast<Kivo3D *>(g_parentWgt));
}

void ProgramViewHost::ExportDxf()
{
    SaveDXFSlot(qobject_cast<Kivo3D *>(g_parentWgt));
}

namespace {

// The cast runs on every call and gives null when g_parentWgt is not a Kivo3D, which the callers
// below test before use.
Kivo3D *Window()
{
    return qobject_cast<Kivo3D *>(g_parentWgt);
}

} // namespace

int ProgramViewHost::NewWorkspace(int mode)
{
    // Gives 1 without a window; ProgramFileHost treats only 0 from the window as done.
    return Window() ? Window()->NewWorkspace(mode) : 1;
}

bool ProgramViewHost::OpenWorkspaceDialog()
{
    return Window() && Window()->openKIVOClickedSlot();
}

bool ProgramViewHost::OpenStlDialog()
{
    return Window() && Window()->openSTLClickedSlot();
}

void ProgramViewHost::OpenMinecraftWorld()
{
    if (Window())
        Window()->OpenMinecraftWorld();
}

void ProgramViewHost::SaveWorkspace()
{
    if (Window())
        Window()->saveKIVOClickedSlot(false);
}

void ProgramViewHost::SaveWorkspaceAs()
{
    if (Window())
        Window()->saveAsClickedSlot(false);
}

void ProgramViewHost::SaveSelected()
{
    if (Window())
        Window()->saveSelectedSlot();
}

void ProgramViewHost::SaveImage()
{
    if (Window())
        Window()->saveImageClickedSlot();
}

void ProgramViewHost::OpenSettingsDialog()
{
    if (Window())
        Window()->OpenWorkspaceDialog();
}

void ProgramViewHost::GoHomeView()
{
    if (Window())
        Window()->GoHomeView();
}

void ProgramViewHost::ExitLegoMode()
{
    if (Window())
        Window()->ExitLegoMode();
}

void ProgramViewHost::LegoClicked()
{
    if (Window())
        Window()->LEGOClicked();
}

void ProgramViewHost::SaveSettingFile()
{
    // The window saves the settings that Kivo3D::CurrentSettings gathers.
    if (Window())
        Window()->SaveSettingFile(Kivo3D::CurrentSettings());
}

void ProgramViewHost::GetWorkspaceSettingFromUser()
{
    if (Window())
        Window()->GetWorkspaceSettingFromUser();
}

int ProgramViewHost::SetAssociation(const QString &programPath)
{
    return Window() ? Window()->SetAssociation(programPath) : 0;
}

int ProgramViewHost::FontPlaneID()
{
    return Window() ? Window()->m_fontPlaneID : 2;
}

void ProgramViewHost::RepeatGroupAlongFace()
{
    if (g_pCtrl) {
        // Same controller call as the panel host's RepeatGroupAlongFace: the controller finishes
        // the Repeat job.
        g_pCtrl->FinishRepeatJob();
    }
}

void ProgramViewHost::SetJobPanelSizeText(const QString &text, bool setCount, const QString &count)
{
    // The Repeat and Scale scenes ask every frame: the panels change only with the text.
    if (g_modelingJob && g_modelingJob->editRes && g_modelingJob->editRes->text() != text) {
        g_modelingJob->ShowSizeText(text);
    }
    QLineEdit *countEdit = g_modelingJob1 ? g_modelingJob1->blocksOrText : nullptr;
    // The count is written only when asked, when the second panel exists with a type other than 0,
    // and when the text differs.
    if (setCount && countEdit && g_modelingJob1->PanelType() != 0 && countEdit->text() != count) {
        countEdit->setText(count);
    }
}

void ProgramViewHost::SelectJobPanelAxis(int axis)
{
    if (g_modelingJob) {
        g_modelingJob->SelectAxis(axis);
    }
}

void ProgramViewHost::OpenImageDialog()
{
    if (Kivo3D *window = Window())
        window->openImageClickedSlot();
}

void ProgramViewHost::CancelImageSplitDialog()
{
    // Cancelling runs only while the split dialog is shown and a renderer exists.
    if (g_imageSplitDialog && g_imageSplitDialog->isVisible() && g_pView)
        g_pView->CancelImageSplit();
}
