// The job table of the controller: job id -> handler, searched in order. A job without a row
// (13, the Mold press, among them) reaches no handler. The tool jobs add their rows here as
// they are built (0 select, 3 create, 4 repeat, 5 scale, 6 rot90, 8 mirror, 9 group,
// 10 ungroup, 11 paint, 15 copy, 12 delete, 17 split, 18 image split, 27 STL facet,
// 24 paste, 20 capture, 25 eyedropper, 29 library placement).

#include "controller/C_CTRL.h"

std::vector<STJOBROW> g_controllerJobTable = {
    {1, &C_CTRL::JobPanView},  {22, &C_CTRL::JobRotateView}, {9, &C_CTRL::JobGroup},
    {10, &C_CTRL::JobUngroup}, {11, &C_CTRL::JobPaint},      {12, &C_CTRL::JobDelete},
    {15, &C_CTRL::JobCopy},    {17, &C_CTRL::JobSplit},      {4, &C_CTRL::JobRepeat},
    {5, &C_CTRL::JobScale},    {6, &C_CTRL::JobRotate90},    {8, &C_CTRL::JobMirror},
};
