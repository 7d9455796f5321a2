// The renderer's receivers of the side panels that are not slider jobs (those are
// SliderJobs.cpp, the cut button SplitJob.cpp): a typed value record and the text panel's
// accept.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "dialogs/STMODJOBDATA.h"
#include "dialogs/modelingJob.h"

void C_VIEW::slotUpdateModJobData(const STMODJOBDATA *data)
{
    if (!data || data->changeKind < 1 || data->changeKind > 4)
        return;
    const int values[4] = {data->x, data->y, data->z, data->h};
    const int axis = data->axis;
    if (axis < 0 || axis > 3)
        return;
    ProcessEditSliderValue(axis, values[axis]);
}

void C_VIEW::slotCreateTextModel()
{
    if (g_modelingJob)
        g_modelingJob->RenderTextPreview();
    // TODO: C_DATA::CreateTextGroup from the picture for the user "Me" in the main window's
    // font plane, then job 3 with default model 10 (the create job).
}
