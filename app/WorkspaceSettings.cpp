// The workspace settings in the main window: the modal form of the first start and of
// leaving LEGO mode, the non-modal form of "Setting", and applying the values: the blocks
// converted to a new grid, the workspace resized and recoloured, the language switched and
// setting.cfg rewritten.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ShellHooks.h"
#include "controller/C_CTRL.h"
#include "dialogs/WorkspaceDialog.h"
#include "glview/MessageBox.h"
#include "glview/UiLanguage.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileHost.h"
#include "model/files/SettingFile.h"
#include "view/C_VIEW.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <QFrame>
#include <QScrollArea>
#include <QStatusBar>

namespace {

// Each QColor component is 0 to 255, so the casts keep the value.
void ColourBytes(const QColor &c, uint8_t out[3])
{
    out[0] = uint8_t(c.red());
    out[1] = uint8_t(c.green());
    out[2] = uint8_t(c.blue());
}

} // namespace

// Any earlier dialog is deleted first, so g_workspaceDialog always holds at most one. Only the
// non-modal form connects its accept to ConfigWorkspaceSlot, queued; the modal form is applied by
// RunWorkspaceDialog after exec.
void Kivo3D::OpenWorkspaceDialogForm(bool nonModal)
{
    delete g_workspaceDialog;
    g_workspaceDialog = new WorkspaceDialog(nonModal, this);
    WorkspaceDialog *dialog = g_workspaceDialog;
    if (nonModal) {
        PlaceWorkspaceDialog();
        dialog->show();
        dialog->activateWindow();
        dialog->raise();
        dialog->setFocus();
    }
    connect(dialog, &WorkspaceDialog::signalWorkspaceBkgndSize, this, &Kivo3D::slotZoomSliderValueChanged);
    connect(dialog, &WorkspaceDialog::signalLoadWorkspaceBkgndImage, this,
            &Kivo3D::LoadWorkspaceBkgndImageSlot);
    if (nonModal)
        connect(dialog, &WorkspaceDialog::signalWorkspaceAccepted, this, &Kivo3D::ConfigWorkspaceSlot,
                Qt::QueuedConnection);
    const int job = g_pCtrl ? g_pCtrl->m_currentJob : 0;
    // A running job other than 0 or 3 is cancelled before the dialog is filled. m_dialogJob is
    // read after this, so it records the job left after the cancel, and ConfigWorkspaceSlot
    // restores that job.
    if (job != 0 && job != 3 && GetShellHooks().cancelJobAndResetTools)
        GetShellHooks().cancelJobAndResetTools();
    dialog->SetValues(g_workspaceHalfX, g_workspaceHalfY, g_workspaceHeight, g_blockRes);
    dialog->SetWorkspaceColor(uint8_t(g_workspaceColor.red()), uint8_t(g_workspaceColor.green()),
                              uint8_t(g_workspaceColor.blue()));
    dialog->SetGridColor(uint8_t(g_gridColor.red()), uint8_t(g_gridColor.green()),
                         uint8_t(g_gridColor.blue()));
    dialog->SetLanguageIndex(WorkspaceDialog::IndexOfLanguage(g_uiLanguage));
    m_dialogJob = g_pCtrl ? g_pCtrl->m_currentJob : 0;
}

void Kivo3D::PlaceWorkspaceDialog()
{
    if (!g_workspaceDialog)
        return;
    // The settings item's area is in the Main view's GL coordinates (y upward); the dialog
    // takes it in window coordinates. Without the item the dialog stays where it is.
    const STMENUITEM *item = FindMenuItem(MENU_SETTING);
    if (!item)
        return;
    const int viewHeight = ui.MainView->height();
    // The GL y axis is flipped and QRect corners are inclusive, hence the -1. For a view 600 high
    // and an area of left 100, right 200, bottom 10, top 50, the rectangle runs from (100, 550) to
    // (199, 589).
    const QRect inView(QPoint(int(item->area[0]), viewHeight - int(item->area[3])),
                       QPoint(int(item->area[1]) - 1, viewHeight - int(item->area[2]) - 1));
    g_workspaceDialog->PlaceAboveMenu(QRect(ui.MainView->mapTo(this, inView.topLeft()), inView.size()));
}

// Moving or resizing the window keeps the non-modal dialog above the settings item.
void Kivo3D::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    PlaceWorkspaceDialog();
}

void Kivo3D::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    PlaceWorkspaceDialog();
}

void Kivo3D::OpenWorkspaceDialog()
{
    OpenWorkspaceDialogForm(true);
}

void Kivo3D::RunWorkspaceDialog()
{
    OpenWorkspaceDialogForm(false);
    if (g_workspaceDialog->exec() == QDialog::Accepted)
        ConfigWorkspaceSlot();
    // The bounds are updated and the dialog deleted whether it was accepted or cancelled.
    C_VIEW::UpdateSceneBoundsToWorkspace();
    delete g_workspaceDialog;
    g_workspaceDialog = nullptr;
}

void Kivo3D::ConfigWorkspaceSlot()
{
    WorkspaceDialog *dialog = g_workspaceDialog;
    if (!dialog)
        return;
    // A resolution below 2 makes h zero, and then nothing at all is applied.
    const int d = dialog->GetGridRes();
    const int h = d / 2;
    if (h < 1)
        return;
    // Within the size limit (every accept path checks it), so the sizes fit an int.
    const int64_t a = dialog->GetSizeX() / h, b = dialog->GetSizeY() / h, c = dialog->GetSizeZ() / h;
    // g_blockRes is changed before the conversion, with the old value passed in. Empty groups are
    // skipped and not rebuilt.
    if (d != g_blockRes) {
        const int old = g_blockRes;
        g_blockRes = d;
        g_halfBlockRes = h;
        for (C_GROUP *g : gc_groupList) {
            if (g->CubeCount() > 0) {
                g->ConvertBlockSize(old);
                if (g_pData)
                    g_pData->RebuildGroup(g);
            }
        }
    }
    g_workspaceHalfX = int(d * a / 2);
    g_workspaceHalfY = int(d * b / 2);
    g_workspaceHeight = int(d * c / 2);
    uint8_t ws[3], grid[3];
    dialog->GetWorkspaceColor(&ws[0], &ws[1], &ws[2]);
    dialog->GetGridColor(&grid[0], &grid[1], &grid[2]);
    g_workspaceColor = QColor(ws[0], ws[1], ws[2]);
    g_gridColor = QColor(grid[0], grid[1], grid[2]);
    g_uiLanguage = WorkspaceDialog::LanguageOfIndex(dialog->GetLanguageIndex());
    WriteLanguageToRegistry(g_uiLanguage);
    if (g_pData)
        g_pData->ApplyBlockResAndGridOrigin(d);
    if (g_pView) {
        g_pView->SetWorkspaceColor(ws);
        g_pView->SetGridColor(grid);
    }
    // Written only after every global has its new value, so setting.cfg matches what is applied.
    SaveSettingFile(CurrentSettings());
    if (g_pCtrl)
        g_pCtrl->SetCurrentJob(m_dialogJob);
    if (dialog->IsNonModal()) {
        // Queued from the press that emitted the signal, so the dialog is no longer in use.
        dialog->deleteLater();
        g_workspaceDialog = nullptr;
        C_VIEW::UpdateSceneBoundsToWorkspace();
    }
}

void Kivo3D::GetWorkspaceSettingFromUser()
{
    // On the first call only, stored sizes that WorkspaceTooLarge refuses give way to 3000 for
    // each size with resolution 20 before the dialog is shown.
    if (m_firstSettingsAsk) {
        m_firstSettingsAsk = false;
        if (WorkspaceTooLarge(g_workspaceHalfX, g_workspaceHalfY, g_workspaceHeight, g_blockRes)) {
            g_workspaceHalfX = g_workspaceHalfY = g_workspaceHeight = 3000;
            g_blockRes = 20;
            g_halfBlockRes = 10;
        }
    }
    RunWorkspaceDialog();
    // The view receives the globals whether the dialog was accepted or cancelled.
    if (g_pView) {
        g_pView->SetWorkspaceHalfX(g_workspaceHalfX);
        g_pView->SetWorkspaceHalfY(g_workspaceHalfY);
        g_pView->SetWorkspaceHeight(g_workspaceHeight);
        g_pView->SetBlockRes(g_blockRes);
        uint8_t ws[3], grid[3];
        ColourBytes(g_workspaceColor, ws);
        ColourBytes(g_gridColor, grid);
        g_pView->SetWorkspaceColor(ws);
        g_pView->SetGridColor(grid);
    }
    statusBar()->setStyleSheet(QStringLiteral("background-color : #4B4B4B; color:white"));
    ui.LeftFrame->setStyleSheet(QStringLiteral("border: 1px solid #4B4B4B"));
    ui.MDLView->setStyleSheet(
        QStringLiteral("background-color:rgb(%1);").arg(QStringLiteral("116, 171, 214")));
}

// Receives WorkspaceDialog::signalWorkspaceBkgndSize and only stores the scale.
void Kivo3D::slotZoomSliderValueChanged(double zoom)
{
    g_backgroundScale = zoom;
}
