// The renderer's receivers of the side panels that no tool job serves yet: the typed values
// and the text panel's accept. The slider, axis, turn, cut and colour receivers live with
// their jobs (SliderJobs.cpp, SplitJob.cpp).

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

void C_VIEW::slotCreateTextModel()
{
    if (g_modelingJob)
        g_modelingJob->RenderTextPreview();
    // TODO: C_DATA::CreateTextGroup from the picture for the user "Me" in the main window's
    // font plane, then job 3 with default model 10 (the create job).
}

