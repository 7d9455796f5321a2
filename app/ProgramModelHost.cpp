/*
 * Gives the model read and write access to controller, renderer and side-panel state, mostly by
 * reading or resetting fields of g_pCtrl and g_pView. Reads return a fixed default when the
 * controller is absent, such as 0 for a job or -1 for a group id. ForgetGroup is the call to make
 * before a group goes away: it clears the pointers to that group held by the Scale preview, the
 * cursor, the pick state and the hover pick. Slider and palette calls go to the side panel
 * g_modelingJob and the palette dialog when they exist.
 */
#include "app/ProgramModelHost.h"
#include "app/AppGlobals.h"
#include "view/scene/SceneGlobals.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "controller/Picking.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/modelingJob.h"
#include "glview/MessageBox.h"
#include "model/ModelGlobals.h"
#include "model/StudMesh.h"
#include "model/files/FileHost.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>

#include <algorithm>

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
    // The Scale preview's shown copy, read by the size text.
    if (g_scaleShownGroup == group) {
        g_scaleShownGroup = nullptr;
    }
    if (g_pView) {
        if (g_pView->m_pCursorGroup == group) {
            g_pView->m_pCursorGroup = nullptr;
        }
        // The offsets list runs beside the cursor group list, so the same index is removed from
        // both; the size check skips an offset the list does not have.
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
        // The hover pick is checked only when a controller exists, and clearing it also turns its
        // flag off.
        if (g_hoverPick.pGroup == group) {
            g_hoverPick = STPICK{};
            g_hoverPickOn = 0;
        }
        // Walking from the end lets removeAt drop every matching entry without skipping the one
        // that slides into the freed index.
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
    // Only x and y come from the viewport; depth is reported as 0.
    g_pView->m_vp3D->WorldToScreenV(world, &screen[0], &screen[1]);
    screen[2] = 0;
    return true;
}

void ProgramModelHost::UpdateDimensionText()
{
    if (g_pView)
        g_pView->UpdateDimensionText();
}

bool ProgramModelHost::SelectionPlanes(double planes[4][4]) const
{
    if (!g_pView || !g_pView->m_frustumPlanesSet)
        return false;
    // Four planes of four coefficients each are copied from the renderer's frustum planes.
    for (int i = 0; i < 4; ++i)
        std::copy(g_pView->m_frustumPlanes[i], g_pView->m_frustumPlanes[i] + 4, planes[i]);
    return true;
}

bool ProgramModelHost::LegoSliceMode(int *level) const
{
    if (g_legoSliceMode != 1)
        return false;
    if (level)
        *level = g_legoLevel;
    return true;
}

QString ProgramModelHost::LibraryButtonName(const QObject *button) const
{
    return button ? button->objectName() : QString();
}

void ProgramModelHost::SetLibraryButtonCaption(QObject *button, const QString &caption)
{
    // A button is tried first, then a label; each is repainted after its text changes.
    if (auto *b = qobject_cast<QAbstractButton *>(button)) {
        b->setText(caption);
        b->update();
    } else if (auto *label = qobject_cast<QLabel *>(button)) {
        label->setText(caption);
        label->update();
    }
}

int ProgramModelHost::DeleteJobCubeCount() const
{
    return g_deleteCounter;
}

// ---- side panel and palette ----------------------------------------------------------------

void ProgramModelHost::SetSliderX(int value, int min, int max, int step, int)
{
    // The page step argument is ignored here and in the three setters below.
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
    // Index 0, 1, 2 picks X, Y, Z; any other axis is ignored.
    if (axis >= 0 && axis <= 2)
        sliders[axis]->setEnabled(false);
}

void ProgramModelHost::ShowPaletteDialog(bool show)
{
    if (g_pPaletteDlg)
        g_pPaletteDlg->setVisible(show);
}

void ProgramModelHost::SetLegoSliderRange(int max)
{
    g_legoSlider.SetRange(0, max);
    // The knob is placed again at its kept level so that it is shown under the new range.
    g_legoSlider.SetLevel(g_legoSlider.m_level);
}

void ProgramModelHost::BlockResChanged(int blockRes)
{
    // Only LEGO mode 1 rebuilds the studs, reusing the current width, height, bump and hole sizes.
    if (g_legoMode == 1)
        RebuildStudMeshes(g_legoWidth, g_legoHeight, g_legoBumpDiameter, g_legoBumpHeight, g_legoHoleSize,
                          blockRes);
    else
        g_legoHeightRatio = 1.0;
}

void ProgramModelHost::ResetPlacementState()
{
    if (g_pView) {
        C_VIEW &v = *g_pView;
        v.m_splitXmin = v.m_splitXmax = v.m_splitYmin = v.m_splitYmax = v.m_splitZmin = v.m_splitZmax = 0;
    }
    if (g_pCtrl)
        std::copy(g_pCtrl->m_anchor, g_pCtrl->m_anchor + 3, g_pCtrl->m_iDragGridPos);
}

void ProgramModelHost::ClearBackgroundPicture()
{
    if (g_pView)
        g_pView->ClearBackgroundPicture();
}
