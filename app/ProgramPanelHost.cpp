/*
 * Lets the side panels and the palette read and set the controller's job fields, and start a few
 * job steps on the controller, the model data and the renderer. Calls that use the controller, the
 * model or the renderer check it first, and do nothing or return 0, -1 or false when it is
 * missing. BoxOf copies a group's bounds into the six-int box order that both box queries share.
 */
#include "app/ProgramPanelHost.h"

#include <QKeyEvent>

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/SliderJobs.h"

namespace {
bool BoxOf(const C_GROUP *group, int box[6])
{
    if (!group)
        return false;
    // The box order is xmin, xmax, ymin, ymax, zmin, zmax; a null group returns false and leaves
    // box untouched.
    const int values[6] = {group->m_xmin, group->m_xmax, group->m_ymin,
                           group->m_ymax, group->m_zmin, group->m_zmax};
    std::copy(values, values + 6, box);
    return true;
}
} // namespace

int ProgramPanelHost::CurrentJob() const
{
    return g_pCtrl ? g_pCtrl->m_currentJob : 0;
}

int ProgramPanelHost::CurrentDefaultModel() const
{
    return g_pCtrl ? g_pCtrl->m_currentDefaultModel : 0;
}

int ProgramPanelHost::ExtendAxis() const
{
    return g_pCtrl ? g_pCtrl->m_extendAxis : -1;
}

void ProgramPanelHost::SetExtendAxis(int axis)
{
    if (g_pCtrl)
        g_pCtrl->m_extendAxis = axis;
}

int ProgramPanelHost::ActiveSlideID() const
{
    return g_pCtrl ? g_pCtrl->m_activeSlideID : -1;
}

void ProgramPanelHost::SetExtendFace(int face)
{
    g_extendFace = face;
}

void ProgramPanelHost::ClearShiftPressed()
{
    if (g_pCtrl)
        g_pCtrl->m_shiftPressed = 0;
}

void ProgramPanelHost::ClearCtrlPressed()
{
    if (g_pCtrl)
        g_pCtrl->m_ctrlPressed = 0;
}

void ProgramPanelHost::SetTextAttached()
{
    if (g_pCtrl)
        g_pCtrl->m_textAttached = 1;
}

void ProgramPanelHost::KeyPress(QKeyEvent *event)
{
    // The shortcuts and Esc work while a panel has the focus.
    if (g_pCtrl && event)
        g_pCtrl->KeyPress(event->key());
}

void ProgramPanelHost::SetCurrentJob(int job)
{
    if (g_pCtrl)
        g_pCtrl->SetCurrentJob(job);
}

void ProgramPanelHost::SetSplitAxis(int axis, bool force)
{
    // force is passed to the controller as 1 or 0.
    if (g_pCtrl)
        g_pCtrl->SetSplitAxis(axis, force ? 1 : 0);
}

bool ProgramPanelHost::SelectedGroupBox(int box[6]) const
{
    if (!g_pData || g_pData->m_selectedGroupIDList.isEmpty())
        return false;
    // Only the first id in the selection list gives the box, even when more groups are selected.
    return BoxOf(g_pData->FindGroupById(g_pData->m_selectedGroupIDList.first()), box);
}

bool ProgramPanelHost::UngroupBox(int box[6]) const
{
    return g_pData && BoxOf(g_pData->GetUngroup(), box);
}

void ProgramPanelHost::RepeatGroupAlongFace()
{
    // The Repeat job's commit: the pending length along the job face, its kept pointers
    // dropped afterwards.
    if (g_pCtrl)
        g_pCtrl->FinishRepeatJob();
}

void ProgramPanelHost::BeginExtendFromPickedFace()
{
    if (!g_pData || !g_pCtrl)
        return;
    // The job state goes to the edits first so the edit runs with the controller's current state.
    // It is taken back afterwards so the controller sees the edit's changes.
    HandJobStateToEdits(g_pCtrl, g_pView ? g_pView->m_vp3D : nullptr);
    g_pData->BeginExtendFromPickedFace();
    TakeJobStateFromEdits(g_pCtrl);
}

void ProgramPanelHost::SetJobFaceID(int face)
{
    if (g_pView)
        g_pView->m_jobFaceID = face;
}

void ProgramPanelHost::ExtendGroupBySlide(int phase, int axis, int value)
{
    if (g_pView)
        g_pView->ExtendGroupBySlide(phase, axis, value);
}

void ProgramPanelHost::CreateBySlide(int phase, int axis, int value, bool force)
{
    if (g_pView)
        g_pView->CreateBySlide(phase, axis, value, force);
}
