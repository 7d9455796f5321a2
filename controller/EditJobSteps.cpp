/*
 * Helpers shared by the edit jobs: thin forwarders to C_CTRL, press and pick bookkeeping, the drag
 * plane flip, group lookups that tolerate ids gone stale, palette state that falls back to globals
 * when no dialog exists, and the copy of job state to and from g_editHost's record.
 * HandJobStateToEdits must run before the edit and TakeJobStateFromEdits after it. Zoom level and
 * camera eye go only outward: the take-back leaves the controller's copies alone.
 */
#include "controller/EditJobSteps.h"

#include "controller/C_CTRL.h"
#include "dialogs/PaletteDialog.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"

#include <cmath>

uint8_t g_paletteShown = 0;
// Starts at 1 and is written on every SetPaletteFullView call, dialog or not, so it always holds
// the last requested view.
uint8_t g_paletteFullView = 1;

void EnterJob(C_CTRL *ctrl, int job)
{
    ctrl->SetCurrentJob(job);
}

void HandToViewJob(C_CTRL *ctrl, int event, int x, int y)
{
    ctrl->HandOverToViewJob(event, x, y);
}

bool HandViewPress(C_CTRL *ctrl, int event, int x, int y)
{
    if (event == 4) {
        // A right press while the left button is held is still reported as handled, so the caller
        // does nothing with it, but no orbit starts.
        if (!ctrl->m_leftButtonDown) {
            HandToViewJob(ctrl, 4, x, y);
        }
        return true;
    }
    if (event == 7) {
        HandToViewJob(ctrl, 7, x, y);
        return true;
    }
    return false;
}

bool PickAt(C_CTRL *ctrl, qzViewport *vp, int x, int y, STPICK *pick)
{
    *pick = STPICK();
    return vp && ctrl->PickBlock(vp, x, y, pick);
}

void RecordPress(C_CTRL *ctrl, const STPICK &pick, bool hit)
{
    if (hit) {
        ctrl->m_pressedPICK = pick;
        return;
    }
    // A miss still stores the fresh record, then drops the hit flag, both pointers and the drag
    // block, so no later step moves a block from an earlier press.
    ctrl->m_pressedPICK = pick;
    ctrl->m_pressedPICK.picked = 0;
    ctrl->m_pressedPICK.pCube = nullptr;
    ctrl->m_pressedPICK.pGroup = nullptr;
    ctrl->m_dragCubeIdx = -1;
    ctrl->m_pDragCube = nullptr;
}

void FlipDragPlane(C_CTRL *ctrl, qzViewport *vp)
{
    const int32_t *p = ctrl->m_iDragGridPos;
    double *plane = ctrl->m_dragPlane;
    // m_dragHoriz 1 means the plane is currently horizontal. The new normal is the floor direction
    // toward the eye, so the plane is n·q + plane[3] = 0. Example: point (0,6), eye (3,10): n =
    // (3,4)/5 = (0.6,0.8), plane[3] = -(0 + 4.8) = -4.8.
    if (ctrl->m_dragHoriz == 1) {
        double n[2] = {0, 1};
        if (vp) {
            n[0] = vp->m_eyePoint[0] - p[0];
            n[1] = vp->m_eyePoint[1] - p[1];
        }
        const double len = std::hypot(n[0], n[1]);
        if (len > 0) {
            n[0] /= len, n[1] /= len;
        } else {
            // An eye right above the point: any upright plane through it will do.
            n[0] = 0, n[1] = 1;
        }
        plane[0] = n[0], plane[1] = n[1], plane[2] = 0;
        plane[3] = -(n[0] * p[0] + n[1] * p[1]);
        ctrl->m_dragHoriz = 0;
    } else {
        // Horizontal plane z = p[2], written as (0,0,1,-z).
        plane[0] = 0, plane[1] = 0, plane[2] = 1, plane[3] = -double(p[2]);
        ctrl->m_dragHoriz = 1;
    }
}

int LiveGroupId(int id)
{
    // Negative ids, a missing workspace and ids no longer found all give -1.
    return id >= 0 && g_pData && g_pData->FindGroupById(id) ? id : -1;
}

C_GROUP *SelectedGroupOrNull(const C_CTRL *ctrl)
{
    if (ctrl->m_selectedGroupID < 0 || !g_pData) {
        return nullptr;
    }
    return g_pData->FindGroupById(ctrl->m_selectedGroupID);
}

bool PaletteDialogShown()
{
    return g_pPaletteDlg ? g_pPaletteDlg->isVisible() : g_paletteShown != 0;
}

void SetPaletteFullView(bool full)
{
    g_paletteFullView = full ? 1 : 0;
    if (g_pPaletteDlg) {
        g_pPaletteDlg->SetFullView(full);
    }
}

void HandJobStateToEdits(C_CTRL *ctrl, qzViewport *vp)
{
    // g_editHost is dereferenced unchecked, so it must exist before any job calls this.
    STEDITJOBSTATE *s = g_editHost->JobState();
    s->m_extendedGroupID = ctrl->m_extendedGroupID;
    s->m_nofRepeatX = ctrl->m_nofRepeatX;
    s->m_nofRepeatY = ctrl->m_nofRepeatY;
    s->m_nofRepeatZ = ctrl->m_nofRepeatZ;
    s->m_extendAxis = ctrl->m_extendAxis;
    s->m_showExtendedPortion = ctrl->m_showExtendedPortion;
    s->m_zoomLevel = ctrl->m_zoomLevel;
    for (int k = 0; k < 4; ++k) {
        s->m_dragPlane[k] = ctrl->m_dragPlane[k];
    }
    // Without a view or viewport the record keeps whatever face id or eye it held before.
    if (g_pView) {
        s->m_jobFaceID = g_pView->m_jobFaceID;
    }
    if (vp) {
        for (int k = 0; k < 3; ++k) {
            s->m_cameraEye[k] = vp->m_eyePoint[k];
        }
    }
}

void TakeJobStateFromEdits(C_CTRL *ctrl)
{
    const STEDITJOBSTATE *s = g_editHost->JobState();
    ctrl->m_extendedGroupID = s->m_extendedGroupID;
    ctrl->m_nofRepeatX = s->m_nofRepeatX;
    ctrl->m_nofRepeatY = s->m_nofRepeatY;
    ctrl->m_nofRepeatZ = s->m_nofRepeatZ;
    ctrl->m_extendAxis = s->m_extendAxis;
    ctrl->m_showExtendedPortion = s->m_showExtendedPortion;
    for (int k = 0; k < 4; ++k) {
        ctrl->m_dragPlane[k] = s->m_dragPlane[k];
    }
    if (g_pView) {
        g_pView->m_jobFaceID = s->m_jobFaceID;
    }
}

STCUBE *PickedCubeOf(const STPICK &pick)
{
    // Every negative group index is looked up as -1.
    if (!pick.picked || pick.cubeIdx < 0 || !g_pData) {
        return nullptr;
    }
    C_GROUP *g = g_pData->FindGroupById(pick.groupIdx < 0 ? -1 : pick.groupIdx);
    // The index is checked against the group's current count, since an edit may have shrunk the
    // run.
    if (!g || pick.cubeIdx >= g->CubeCount()) {
        return nullptr;
    }
    return g->Cubes() + pick.cubeIdx;
}

// picked, groupIdx, cubeIdx and m_dragCubeIdx stay as they are.
void ForgetKeptCubePointers(C_CTRL *ctrl)
{
    ctrl->m_pressedPICK.pCube = nullptr;
    ctrl->m_pressedPICK.pGroup = nullptr;
    ctrl->m_pDragCube = nullptr;
}

void CancelJobFromTool(C_CTRL *ctrl)
{
    ctrl->CancelJobAndResetTools();
}

void ReleaseToolboxFromTool(C_CTRL *ctrl)
{
    ctrl->ReleaseToolbox();
}
