// The renderer's receivers of the side panels that are not slider jobs (those are
// SliderJobs.cpp, the cut button SplitJob.cpp, the text panel's accept TextModel.cpp): a typed
// value record.

#include "view/C_VIEW.h"

#include "dialogs/STMODJOBDATA.h"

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
