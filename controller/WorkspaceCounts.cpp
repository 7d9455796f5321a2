// Small questions about the workspace that the view, the panels and the open paths ask the
// controller: slider ranges in blocks, the block count, the cell under the pointer.

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

#include <algorithm>
#include <cmath>

void C_CTRL::SetAxisSliderToWorkspace(int axis)
{
    if (axis < 0 || axis > 2 || !g_pData || g_blockRes <= 0)
        return;
    const int r = g_blockRes;
    int lo = 0, hi = g_workspaceHeight / r;
    if (axis < 2) {
        const int half = axis == 0 ? g_workspaceHalfX : g_workspaceHalfY;
        const int n = half / r;
        // A half width between two blocks keeps the slider's range n + 1 blocks wide on the
        // positive side.
        lo = half % r == 0 ? -n : 1 - n;
        hi = half % r == 0 ? n : n + 1;
    }
    g_pData->SetModelingJobSlider(axis, 0, lo, hi, 1, 1);
}

int64_t C_CTRL::CountAllBlocks() const
{
    int64_t n = 0;
    for (const C_GROUP *g : gc_groupList)
        n += g->CubeCount();
    return n;
}

void C_CTRL::CurrentPosToCell(int16_t out[3]) const
{
    const double r = g_blockRes;
    const double cell[3] = {m_current3DPos[0] / r, m_current3DPos[1] / r,
                            (m_current3DPos[2] - g_halfBlockRes) / r};
    for (int a = 0; a < 3; ++a) {
        const double t = std::isfinite(cell[a]) ? std::trunc(cell[a]) : 0.0;
        out[a] = int16_t(std::clamp(t, double(INT16_MIN), double(INT16_MAX)));
    }
}
