// The job table of the controller: job id -> handler, searched in order. A job without a row
// (13, the Mold press, among them) reaches no handler.

#include "controller/C_CTRL.h"

std::vector<STJOBROW> g_controllerJobTable = {
    {1, &C_CTRL::JobPanView},
    {22, &C_CTRL::JobRotateView},
    {0, &C_CTRL::JobSelect},
    {3, &C_CTRL::JobCreateModel},
    {4, &C_CTRL::JobRepeat},
    {5, &C_CTRL::JobScale},
    {6, &C_CTRL::JobRotate90},
    {8, &C_CTRL::JobMirror},
    // The selection, Delete and Split jobs.
    {9, &C_CTRL::JobGroup},
    {10, &C_CTRL::JobUngroup},
    {11, &C_CTRL::JobPaint},
    {12, &C_CTRL::JobDelete},
    {15, &C_CTRL::JobCopy},
    {17, &C_CTRL::JobSplit},
    // The placement and utility jobs.
    {18, &C_CTRL::JobPlaceImageSplit},
    {20, &C_CTRL::JobScreenCapture},
    {24, &C_CTRL::JobPasteCopy},
    {25, &C_CTRL::JobEyedropper},
    {29, &C_CTRL::JobPlaceLibraryModel},
};
