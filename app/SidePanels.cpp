/*
 * Places and shows the side panels and the palette relative to the Main view, which is found
 * through the top widget. CreateSidePanels must run first; every other function returns silently
 * while the panels, the palette or the view are missing.
 */
#include "app/SidePanels.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/PanelPictures.h"
#include "dialogs/STMODJOBDATA.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "glview/idGL.h"
#include "view/C_VIEW.h"

namespace {
QWidget *MainViewWidget()
{
    auto *window = qobject_cast<Kivo3D *>(g_parentWgt);
    return window ? window->MainView() : nullptr;
}
} // namespace

void CreateSidePanels(Kivo3D *window)
{
    RegisterPanelPictures(g_programFolder);
    STMODJOBDATA *data = CreateModJobData();
    ResetModJobData(data, g_blockRes);
    g_modelingJob = new modelingJob(window, data);
    g_modelingJob1 = new modelingJob1(window, data);
    for (QWidget *panel : {static_cast<QWidget *>(g_modelingJob), static_cast<QWidget *>(g_modelingJob1)}) {
        // A plain child would be painted under the native GL view and never be seen.
        panel->setAttribute(Qt::WA_NativeWindow);
    }
    g_modelingJob1->ApplyFontSizes();
    g_pPaletteDlg = new PaletteDialog(window);
    g_pPaletteDlg->hide();
    g_pPaletteDlg->SetCurrentColor(255, 255, 255);

    QObject::connect(g_modelingJob, &modelingJob::signalUpdateFont, g_modelingJob1,
                     &modelingJob1::slotUpdateFont);
    // With no renderer yet, the text-model and recent-colour signals stay unconnected; nothing
    // here connects them later.
    if (g_pView) {
        QObject::connect(g_modelingJob, &modelingJob::signalCreateTextModel, g_pView,
                         &C_VIEW::slotCreateTextModel);
        QObject::connect(g_pPaletteDlg, &PaletteDialog::updateRecentColorSignal, g_pView,
                         &C_VIEW::updateRecentColorSlot);
    }
}

void ShowJobPanelsAt(const QPoint &viewPoint, int type)
{
    QWidget *view = MainViewWidget();
    if (!g_modelingJob || !g_modelingJob1 || !view)
        return;
    QWidget *parent = g_modelingJob->parentWidget();
    // The panels are children of the window, so the view point is mapped into the parent's
    // coordinates; a parentless panel would need screen coordinates.
    const QPoint at = parent ? view->mapTo(parent, viewPoint) : view->mapToGlobal(viewPoint);
    g_modelingJob->move(at);
    // modelingJob1's top edge is modelingJob's bottom edge, so a taller first panel pushes the
    // second one down.
    g_modelingJob1->move(at + QPoint(0, g_modelingJob->height()));
    g_modelingJob->SetPanelType(type);
    g_modelingJob1->SetPanelType(type);
    g_modelingJob->show();
    g_modelingJob1->show();
    // Raising after show keeps the native panels above the GL view.
    g_modelingJob->raise();
    g_modelingJob1->raise();
}

void HideJobPanels()
{
    if (g_modelingJob)
        g_modelingJob->hide();
    if (g_modelingJob1)
        g_modelingJob1->hide();
}

void MovePaletteTo(const QPoint &viewPoint)
{
    QWidget *view = MainViewWidget();
    if (!g_pPaletteDlg || !view)
        return;
    // The palette is placed in screen coordinates, unlike the panels, which are mapped into their
    // parent.
    const QPoint at = view->mapToGlobal(viewPoint);
    if (g_pPaletteDlg->pos() != at)
        g_pPaletteDlg->move(at);
}

void ShowPaletteAt(const QPoint &viewPoint)
{
    // The view is tested here too, because MovePaletteTo would return silently and the palette
    // would then appear at its old place.
    if (!g_pPaletteDlg || !MainViewWidget())
        return;
    MovePaletteTo(viewPoint);
    g_pPaletteDlg->show();
    g_pPaletteDlg->raise();
}

QPoint DefaultPanelPlace()
{
    return QPoint(12, 90);
}

QPoint DefaultPalettePlace()
{
    // 90 + 164 + 42 + 10 = 306, so the palette starts at (12, 306), below the panels' (12, 90).
    return QPoint(12, 90 + 164 + 42 + 10);
}
