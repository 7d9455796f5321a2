// The renderer's receivers of the side panels and the palette. The jobs that act on these
// values (moving, repeating and splitting by slider, the text group, mirror and turn by button)
// come with the select, create and edit jobs; until then the receivers keep the state that
// needs no job and do nothing more.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "dialogs/STMODJOBDATA.h"
#include "dialogs/modelingJob.h"

void C_VIEW::slotUpdateModJobData(const STMODJOBDATA *data)
{
    if (!data || data->changeKind < 1 || data->changeKind > 4)
        return;
    // TODO: ProcessEditSliderValue: job 0 moves the selected groups, job 4 repeats, job 17
    // places the split plane, by the typed change.
}

void C_VIEW::SlotSlideMoved(int phase, int axis, int value)
{
    m_sliderStatus = phase;
    Q_UNUSED(axis);
    Q_UNUSED(value);
    // TODO: by the controller's job: 0 MoveGroupBySlide, 3 the slider placements (models 9
    // and 10), 4 ExtendGroupBySlide, 5 the zoom step, 17 SplitGroupBySlide.
}

void C_VIEW::SlotAxisSelected(int axis)
{
    m_splitGroupPlaneID = axis;
    // TODO: in job 8 (Mirror) with a selected group, C_DATA::FlipGroup about the axis.
}

void C_VIEW::slotRotate(int axis, int degrees)
{
    Q_UNUSED(axis);
    Q_UNUSED(degrees);
    // TODO: with a selected group, C_DATA::RotateGroup, the sign reversed when the camera lies
    // on the negative side of the group along the axis.
}

void C_VIEW::SlotSplitImage()
{
    // TODO: the Split job (17) cuts its group at the plane of m_splitGroupPlaneID.
}

void C_VIEW::slotCreateTextModel()
{
    if (g_modelingJob)
        g_modelingJob->RenderTextPreview();
    // TODO: C_DATA::CreateTextGroup from the picture for the user "Me" in the main window's
    // font plane, then job 3 with default model 10 (the create job).
}

void C_VIEW::updateRecentColorSlot(unsigned char r, unsigned char g, unsigned char b)
{
    Q_UNUSED(r);
    Q_UNUSED(g);
    Q_UNUSED(b);
    // TODO: in jobs 3 and 24 with default model 10, 11 or 12, the placed group takes the colour.
}
