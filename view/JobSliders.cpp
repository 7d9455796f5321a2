// What the side panels show for the current job: the X, Y, Z sliders' ranges and start
// values, the dimension text in millimetres and the block count. The Repeat and Scale jobs'
// texts follow their previews while the user drags.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>

namespace {

int PageStep(int min, int max)
{
    return max - min < 10 ? 1 : 10;
}

void SetSlider(int axis, int value, int min, int max, int single, int page)
{
    g_pData->SetModelingJobSlider(axis, value, min, max, single, page);
}

// The group's place in the workspace's range, which grows to hold it when the group is
// wider than the workspace or lies beyond it.
void MoveSliders(const C_GROUP *S)
{
    const int r = g_blockRes;
    const int32_t *W = g_gridBounds;
    const int sizes[2] = {S->m_sizeX, S->m_sizeY};
    const int mins[2] = {S->m_xmin, S->m_ymin};
    for (int axis = 0; axis < 2; ++axis) {
        const int lo = W[2 * axis] / r, hi = W[2 * axis + 1] / r - sizes[axis] + 1;
        g_pData->SetPlaceSlider(axis, mins[axis] / r, lo, hi, 1, PageStep(lo, hi));
    }
    const int lo = W[4] / r, hi = W[5] / r;
    g_pData->SetPlaceSlider(2, (S->m_zmin - g_halfBlockRes) / r, lo, hi, 1, PageStep(lo, hi));
}

// What the side panels were last filled from. The shown group is told by its serial, not its
// address: a reload remakes every group, often where the old ones lay in memory, and the
// model writes the panels while it rebuilds them with nothing selected.
struct PanelSource {
    int job = -2, model = -1, selected = -2;
    uint64_t group = 0;
    int32_t box[6] = {};
    int64_t count = -1;
    int blockRes = 0, legoMode = -1, legoKind = -1;

    bool operator==(const PanelSource &o) const
    {
        return job == o.job && model == o.model && selected == o.selected && group == o.group &&
               std::equal(box, box + 6, o.box) && count == o.count && blockRes == o.blockRes &&
               legoMode == o.legoMode && legoKind == o.legoKind;
    }
};

PanelSource s_panelSource;

PanelSource CurrentPanelSource()
{
    PanelSource p;
    const C_CTRL &c = *g_pCtrl;
    p.job = c.m_currentJob;
    p.model = c.m_currentDefaultModel;
    const C_GROUP *g = SelectedGroupOrNull(g_pCtrl);
    p.selected = g ? c.m_selectedGroupID : -1;
    const C_GROUP *shown = g ? g : g_pData->GetUngroup();
    if (shown) {
        const C_GROUP &s = *shown;
        p.group = s.m_serial;
        const int32_t box[6] = {s.m_xmin, s.m_xmax, s.m_ymin, s.m_ymax, s.m_zmin, s.m_zmax};
        std::copy(box, box + 6, p.box);
        p.count = s.CubeCount();
    }
    p.blockRes = g_blockRes;
    p.legoMode = g_legoMode;
    p.legoKind = g_legoKind;
    return p;
}

// The select job moves a picked ungrouped block with the sliders while no group is selected.
bool LoneBlockPicked()
{
    const C_CTRL &c = *g_pCtrl;
    return c.m_pressedPICK.picked && c.m_pressedPICK.groupIdx < 0 && c.m_pressedPICK.pCube;
}

} // namespace

void C_VIEW::FollowModelInPanels()
{
    if (!g_pCtrl || !g_pData || g_blockRes <= 0) {
        return;
    }
    const PanelSource now = CurrentPanelSource();
    if (now == s_panelSource) {
        return;
    }
    const bool deselected = s_panelSource.selected >= 0 && now.selected < 0;
    s_panelSource = now;
    if (now.selected >= 0) {
        UpdateJobSliders();
        return;
    }
    UpdateDimensionText();
    // A press on nothing in the Move job deselects and hands itself to the pan job at once:
    // the frames while the button is held see the pan, and the Move job again after it.
    if (deselected && g_pCtrl->JobBehindViewJob() == 0 && !LoneBlockPicked()) {
        for (int axis = 0; axis < 3; ++axis) {
            g_pCtrl->SetAxisSliderToWorkspace(axis);
        }
    }
}

void C_VIEW::UpdateJobSliders()
{
    if (!g_pCtrl || !g_pData || g_blockRes <= 0) {
        return;
    }
    const C_GROUP *S = SelectedGroupOrNull(g_pCtrl);
    if (!S) {
        return;
    }
    UpdateDimensionText();
    const int sizes[3] = {S->m_sizeX, S->m_sizeY, S->m_sizeZ};
    switch (g_pCtrl->m_currentJob) {
    case 0:
        MoveSliders(S);
        break;
    case 3: {
        // A line stays in the create job once its release has selected it: the panel shows
        // where the new group lies, as the Move job does. While a model follows the pointer
        // its hover sets the sliders, and the pen and the text keep their plane in them.
        const int model = g_pCtrl->m_currentDefaultModel;
        if (!m_pCursorGroup && model != 9 && model != 10) {
            MoveSliders(S);
        }
        break;
    }
    case 4: {
        int *lim = g_editHost->JobState()->m_repeatLimits;
        for (int axis = 0; axis < 3; ++axis) {
            lim[2 * axis] = -sizes[axis];
            lim[2 * axis + 1] = sizes[axis];
            SetSlider(axis, 0, -sizes[axis], sizes[axis], 1, 1);
        }
        break;
    }
    case 6:
        for (int axis = 0; axis < 3; ++axis) {
            SetSlider(axis, 0, -180, 180, 90, 90);
        }
        break;
    case 17:
        for (int axis = 0; axis < 3; ++axis) {
            SetSlider(axis, sizes[axis] / 2, 0, sizes[axis], 1, sizes[axis] < 10 ? 1 : 10);
        }
        break;
    default:
        break;
    }
}

void C_VIEW::UpdateDimensionText()
{
    if (!g_pCtrl || !g_pData) {
        return;
    }
    const C_CTRL &c = *g_pCtrl;
    // The text model's own count stays while it is placed.
    const bool setCount = c.m_currentDefaultModel != 10;
    ViewHost *host = GetViewHost();
    const int job = c.m_currentJob;
    const C_GROUP *S = SelectedGroupOrNull(g_pCtrl);
    // Repeat and Scale show the selected group only; the other jobs the ungrouped blocks
    // without a selection.
    if (!S && job != 4 && job != 5) {
        S = g_pData->GetUngroup();
    }
    if (!S) {
        host->SetJobPanelSizeText(QString(), setCount, QString());
        return;
    }
    int64_t f = 1;
    if (job == 5 && g_scaleShownGroup) {
        S = g_scaleShownGroup;
        f = g_scaleShownFactor;
    }
    int64_t size[3] = {f * S->m_sizeX, f * S->m_sizeY, f * S->m_sizeZ};
    int64_t count = f * f * f * S->CubeCount();
    if (job == 4) {
        size[0] += c.m_nofRepeatX;
        size[1] += c.m_nofRepeatY;
        size[2] += c.m_nofRepeatZ;
        count += g_repeatPreviewBlocks;
    }
    // Without blocks there is no size: the group's box keeps the one block its cell index
    // needs, and LEGO mode would add a brick's base height.
    const QString text = count > 0 ? SetDemensionString(int(size[0]), int(size[1]), int(size[2]))
                                   : QStringLiteral("0 x 0 x 0");
    host->SetJobPanelSizeText(text, setCount, QString::number(count));
}

QString C_VIEW::SetDemensionString(int nofX, int nofY, int nofZ)
{
    const double h = g_halfBlockRes;
    const double x = h * nofX / 10, y = h * nofY / 10;
    double z = h * nofZ / 10;
    if (g_legoMode == 1) {
        switch (g_legoKind) {
        case 0:
            z = 9.6 * nofZ + 1.7;
            break;
        case 1:
            z = 3.2 * nofZ + 1.7;
            break;
        case 2:
            z = 3.0 * nofZ + 2;
            break;
        default:
            break;
        }
    }
    return QString("%1 x %2 x %3").arg(x, 0, 'g').arg(y, 0, 'g').arg(z, 0, 'g');
}
