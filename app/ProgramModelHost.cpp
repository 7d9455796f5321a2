#include "app/ProgramModelHost.h"
#include "app/AppGlobals.h"
#include "view/scene/SceneGlobals.h"

#include "controller/C_CTRL.h"
#include "controller/Picking.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/modelingJob.h"
#include "glview/MessageBox.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"

#include <QSlider>

int ProgramModelHost::ShowMessageBox(const QString &text, int language, int boxType, const QString &captions)
{
    return ::ShowMessageBox(text, language, boxType, captions);
}

void ProgramModelHost::SetStartStage(int stage)
{
    g_startStage = stage;
}

bool ProgramModelHost::HasController() const
{
    return g_pCtrl != nullptr;
}

int ProgramModelHost::CurrentJob() const
{
    return g_pCtrl ? g_pCtrl->m_currentJob : 0;
}

int ProgramModelHost::CurrentDefaultModel() const
{
    return g_pCtrl ? g_pCtrl->m_currentDefaultModel : 0;
}

void ProgramModelHost::SetSelectedGroupID(int id)
{
    if (g_pCtrl) {
        g_pCtrl->m_selectedGroupID = id;
    }
}

int ProgramModelHost::SelectedGroupID() const
{
    return g_pCtrl ? g_pCtrl->m_selectedGroupID : -1;
}

void ProgramModelHost::ClearPickedCube()
{
    if (g_pCtrl) {
        g_pCtrl->m_pDragCube = nullptr;
        g_pCtrl->m_dragCubeIdx = -1;
    }
}

void ProgramModelHost::ResetPickState()
{
    if (g_pCtrl) {
        g_pCtrl->m_pressedPICK = STPICK{};
        g_pCtrl->m_pickList.clear();
    }
}

void ProgramModelHost::ForgetGroup(C_GROUP *group)
{
    if (g_pView) {
        if (g_pView->m_pCursorGroup == group) {
            g_pView->m_pCursorGroup = nullptr;
        }
        const int i = g_pView->m_pCursorGroupList.indexOf(group);
        if (i >= 0) {
            g_pView->m_pCursorGroupList.removeAt(i);
            if (i < g_pView->m_cursorGroupOffsets.size()) {
                g_pView->m_cursorGroupOffsets.removeAt(i);
            }
        }
    }
    if (g_pCtrl) {
        if (g_pCtrl->m_pressedPICK.pGroup == group) {
            g_pCtrl->m_pressedPICK = STPICK{};
        }
        if (g_pCtrl->m_lineGroup == group) {
            g_pCtrl->m_lineGroup = nullptr;
        }
        if (g_hoverPick.pGroup == group) {
            g_hoverPick = STPICK{};
            g_hoverPickOn = 0;
        }
        for (int i = g_pCtrl->m_pickList.size() - 1; i >= 0; --i) {
            if (g_pCtrl->m_pickList[i].pGroup == group) {
                g_pCtrl->m_pickList.removeAt(i);
            }
        }
    }
}

bool ProgramModelHost::WorldToScreen(const double world[3], double screen[3]) const
{
    if (!g_pView || !g_pView->m_vp3D) {
        return false;
    }
    g_pView->m_vp3D->WorldToScreenV(world, &screen[0], &screen[1]);
    screen[2] = 0;
    return true;
}

bool ProgramModelHost::SelectionPlanes(double planes[4][4]) const
{
    if (!g_pView) {
        return false;
    }
    // Before the first rubber band the planes are all zero, which every point would pass.
    bool region = false;
    for (int p = 0; p < 4; ++p) {
        for (int k = 0; k < 4; ++k) {
            planes[p][k] = g_pView->m_frustumPlanes[p][k];
            region = region || planes[p][k] != 0.0;
        }
    }
    return region;
}

bool ProgramModelHost::LegoSliceMode(int *level) const
{
    if (g_legoSliceMode != 1) {
        return false;
    }
    *level = g_legoLevel;
    return true;
}

QString ProgramModelHost::LibraryButtonName(const QObject *) const
{
    return QString();
}

void ProgramModelHost::SetLibraryButtonCaption(QObject *, const QString &) {}

int ProgramModelHost::DeleteJobCubeCount() const
{
    return g_deleteCounter;
}

// ---- side panel and palette ----------------------------------------------------------------

void ProgramModelHost::SetSliderX(int value, int min, int max, int step, int)
{
    if (g_modelingJob)
        g_modelingJob->SetSliderX(value, min, max, step);
}

void ProgramModelHost::SetSliderY(int value, int min, int max, int step, int)
{
    if (g_modelingJob)
        g_modelingJob->SetSliderY(value, min, max, step);
}

void ProgramModelHost::SetSliderZ(int value, int min, int max, int step, int)
{
    if (g_modelingJob)
        g_modelingJob->SetSliderZ(value, min, max, step);
}

void ProgramModelHost::SetSliderH(int value, int min, int max, int step, int)
{
    if (g_modelingJob)
        g_modelingJob->SetSliderH(value, min, max, step);
}

void ProgramModelHost::DisableSlider(int axis)
{
    if (!g_modelingJob)
        return;
    QSlider *const sliders[3] = {g_modelingJob->sliderX, g_modelingJob->sliderY, g_modelingJob->sliderZ};
    if (axis >= 0 && axis <= 2)
        sliders[axis]->setEnabled(false);
}

void ProgramModelHost::ShowPaletteDialog(bool show)
{
    if (g_pPaletteDlg)
        g_pPaletteDlg->setVisible(show);
}
