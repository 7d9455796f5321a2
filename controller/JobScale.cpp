// Job 5, the Scale tool. A press on a group prepares its half- and third-size copies
// (C_DATA::BeginScaleGroup); the step is then chosen on the side panel and committed by
// C_DATA::ApplyGroupScale. A press on another group first commits the pending step of the
// group prepared before; a press on an ungrouped block while copies are prepared ends the tool.

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "view/C_VIEW.h"
#include "view/scene/SceneGlobals.h"

namespace {

void CommitScale(C_CTRL *c)
{
    HandJobStateToEdits(c, g_pView ? g_pView->m_vp3D : nullptr);
    g_pData->ApplyGroupScale();
    g_zoomReady = 0;
    // The commit replaces the group's run: kept cube pointers are stale now.
    ForgetKeptCubePointers(c);
}

void ScalePress(C_CTRL *c, qzViewport *vp, int x, int y)
{
    STPICK pick;
    if (!PickAt(c, vp, x, y, &pick)) {
        HandToViewJob(c, 1, x, y);
        c->m_scaleGroupID = -1;
        c->m_selectedGroupID = -1;
        return;
    }
    if (!g_pData) {
        return;
    }
    g_pData->SelectGroup(pick.groupIdx < 0 ? -1 : pick.groupIdx, false);
    c->m_selectedGroupID = pick.groupIdx < 0 ? -1 : pick.groupIdx;
    if (SelectedGroupOrNull(c)) {
        const int chosen = c->m_selectedGroupID;
        if (chosen != c->m_scaleGroupID && LiveGroupId(c->m_scaleGroupID) >= 0 && g_zoomReady == 1) {
            CommitScale(c);
            g_pData->SelectGroup(chosen, false);
            c->m_selectedGroupID = LiveGroupId(chosen);
        }
        if (g_zoomReady == 0 && c->m_selectedGroupID >= 0) {
            g_pData->MoveGroupSegmentsToTop(c->m_selectedGroupID);
            ForgetKeptCubePointers(c);
            EnterJob(c, 5);
            HandJobStateToEdits(c, vp);
            if (!g_pData->BeginScaleGroup()) {
                CancelJobFromTool(c);
            }
        }
    } else if (g_zoomReady == 1 && c->m_scaleGroupID >= 0) {
        // The commit works on the selection, which this press just emptied: without the
        // prepared group selected again the two reduced copies would stay behind as groups
        // of their own.
        if (LiveGroupId(c->m_scaleGroupID) >= 0) {
            g_pData->SelectGroup(c->m_scaleGroupID, false);
            c->m_selectedGroupID = c->m_scaleGroupID;
        }
        if (g_pView) {
            g_pView->FinishCurrentJob();
        }
        EnterJob(c, 0);
        ReleaseToolboxFromTool(c);
        g_pData->SelectGroup(-1, false);
        c->m_selectedGroupID = -1;
    }
    c->m_scaleGroupID = c->m_selectedGroupID;
}

} // namespace

QString C_CTRL::JobScale(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    switch (event) {
    case 1:
        ScalePress(c, vp, x, y);
        break;
    case 4:
        g_hoverPickOn = 0;
        HandToViewJob(c, 4, x, y);
        break;
    case 7:
        HandToViewJob(c, 7, x, y);
        break;
    default:
        break;
    }
    return "Ok:";
}

void C_CTRL::FinishScaleJob()
{
    if (g_zoomReady == 1 && g_pData) {
        CommitScale(this);
        ReleaseToolboxFromTool(this);
    }
}

void C_CTRL::CancelScaleJob()
{
    m_scaleGroupID = -1;
    ForgetKeptCubePointers(this);
}
