// Job 4, the Repeat tool. A press on a face of the selected group's box starts an extension:
// the drag's outward distance along the face, in whole blocks, is the repeat length that the
// renderer previews and the release commits (C_DATA::RepeatGroupAlongFace). A press on an
// ungrouped block instead drags out a box (m_dragBox) that the release fills with new blocks.
//
// Both drags read the pointer on m_dragPlane. Near the horizon that ray meets the plane
// thousands of workspaces away: the point is kept inside the workspace grid, so the preview
// never draws more copies than the grid holds and no length or box count overflows.

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/edits/EditHost.h"
#include "view/C_VIEW.h"
#include "view/SliderJobs.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Holds 1 from a fill press until FillDrag first reaches a cell other than the anchor; BeginFill
// sets it again.
uint8_t g_repeatPressUnmoved = 1;

namespace {

// Maps faces 0 and 5 to z (2), faces 1 and 2 to x (0), and faces 3 and 4 to y (1); any other value
// gives -1.
int AxisOfFace(int face)
{
    if (face == 0 || face == 5) {
        return 2;
    }
    if (face == 1 || face == 2) {
        return 0;
    }
    if (face == 3 || face == 4) {
        return 1;
    }
    return -1;
}

// The job face is kept on the view; without a view there is none (-1).
int JobFace()
{
    return g_pView ? g_pView->m_jobFaceID : -1;
}

void SetJobFace(int face)
{
    if (g_pView) {
        g_pView->m_jobFaceID = face;
    }
}

// Makes the selected group the extended one with zero lengths and lets the model start the
// extension from the picked face. The job state is handed to the edit host before that call and
// taken back after it. The anchor is the face point, clamped to half the int range before
// truncation so that a far point cannot overflow it.
void StartExtension(C_CTRL *c, qzViewport *vp, int face)
{
    c->m_extendedGroupID = c->m_selectedGroupID;
    c->m_activeSlideID = face;
    c->m_showExtendedPortion = 1;
    c->m_nofRepeatX = c->m_nofRepeatY = c->m_nofRepeatZ = 0;
    if (g_pData) {
        HandJobStateToEdits(c, vp);
        g_pData->BeginExtendFromPickedFace();
        TakeJobStateFromEdits(c);
    }
    const double *p = g_editHost->JobState()->m_facePoint;
    for (int k = 0; k < 3; ++k) {
        c->m_anchor[k] = int32_t(std::trunc(std::clamp(p[k], double(INT_MIN / 2), double(INT_MAX / 2))));
    }
}

// Ends the preview but keeps the selected group as the extended one. The three lengths go back to
// zero, which LengthPending reads as nothing to commit.
void EndExtension(C_CTRL *c)
{
    c->m_extendedGroupID = c->m_selectedGroupID;
    c->m_activeSlideID = -1;
    c->m_showExtendedPortion = 0;
    c->m_nofRepeatX = c->m_nofRepeatY = c->m_nofRepeatZ = 0;
}

bool LengthPending(const C_CTRL *c)
{
    return c->m_nofRepeatX > 0 || c->m_nofRepeatY > 0 || c->m_nofRepeatZ > 0;
}

// The model's Repeat commit on the controller's extension.
void RunRepeatCommit(C_CTRL *c, qzViewport *vp)
{
    if (!g_pData) {
        return;
    }
    // The controller's state is handed to the edit host for the commit and taken back after it.
    // Kept cube pointers are then dropped.
    HandJobStateToEdits(c, vp);
    g_pData->RepeatGroupAlongFace();
    TakeJobStateFromEdits(c);
    ForgetKeptCubePointers(c);
}

// Commits a length set on the side panel; answers whether it did.
bool CommitPendingRepeat(C_CTRL *c, qzViewport *vp)
{
    if (!LengthPending(c)) {
        return false;
    }
    // The face the length was set on becomes the job face before the commit.
    SetJobFace(c->m_activeSlideID);
    RunRepeatCommit(c, vp);
    return true;
}

void SelectNone(C_CTRL *c)
{
    if (g_pData) {
        g_pData->SelectGroup(-1, false);
    }
    c->m_selectedGroupID = -1;
}

void SelectId(C_CTRL *c, int id)
{
    if (g_pData) {
        g_pData->SelectGroup(id, false);
    }
    c->m_selectedGroupID = id;
}

// The face box is set to one block around the origin, and the anchor and drag corner both become
// the current cell. The drag plane is made horizontal at the anchor's height, so anchor z 40 gives
// the plane (0,0,1,-40). The selection and any extension are cleared.
void BeginFill(C_CTRL *c)
{
    c->m_dragHoriz = 1;
    if (g_pData) {
        const double h = g_halfBlockRes;
        SetFaceBoxExtents(&g_pData->m_faceBox, -h, h, -h, h, -h, h);
    }
    for (int k = 0; k < 3; ++k) {
        c->m_anchor[k] = c->m_iDragGridPos[k] = int32_t(std::trunc(c->m_current3DPos[k]));
    }
    c->m_dragPlane[0] = 0, c->m_dragPlane[1] = 0, c->m_dragPlane[2] = 1;
    c->m_dragPlane[3] = -double(c->m_anchor[2]);
    c->SpanDragBox(c->m_anchor, c->m_iDragGridPos);
    g_repeatPressUnmoved = 1;
    SetJobFace(-1);
    SelectNone(c);
    EndExtension(c);
}

// With a group selected and a face chosen, the extension starts at once. Otherwise a side-panel
// length is committed first and the pick decides: a miss goes to view job 1 and clears everything,
// an ungrouped block starts a fill, and a grouped block is highlighted, selected and extended in
// job 4.
void RepeatPress(C_CTRL *c, qzViewport *vp, int x, int y)
{
    if (SelectedGroupOrNull(c) && JobFace() >= 0) {
        StartExtension(c, vp, JobFace());
        const double *p = g_editHost->JobState()->m_facePoint;
        std::copy(p, p + 3, c->m_current3DPos);
    } else {
        if (CommitPendingRepeat(c, vp)) {
            SelectNone(c);
            EndExtension(c);
            SetJobFace(-1);
        }
        STPICK pick;
        const bool hit = PickAt(c, vp, x, y, &pick);
        RecordPress(c, pick, hit);
        if (!hit) {
            HandToViewJob(c, 1, x, y);
            SelectNone(c);
            SetJobFace(-1);
            EndExtension(c);
        } else if (pick.groupIdx < 0) {
            BeginFill(c);
        } else {
            if (g_pView) {
                g_pView->HighlightJobFace(pick.pGroup, 4);
            }
            SelectId(c, pick.groupIdx);
            StartExtension(c, vp, JobFace());
            c->m_currentJob = 4;
            if (g_pView) {
                g_pView->UpdateJobSliders();
            }
        }
    }
    // The axis keeps its old value when no valid face is active.
    const int axis = AxisOfFace(c->m_activeSlideID);
    if (axis >= 0) {
        c->m_extendAxis = axis;
    }
    SetPaletteFullView(c->m_extendedGroupID == -1);
}

void FillDrag(C_CTRL *c)
{
    // A drag without a pressed pick, or with a point below the floor, is ignored.
    if (!c->m_pressedPICK.picked || c->m_current3DPos[2] < 0) {
        return;
    }
    double snapped[3] = {c->m_current3DPos[0], c->m_current3DPos[1], c->m_current3DPos[2]};
    // The clamp keeps a ray that meets the plane near the horizon inside the grid, so the box
    // count stays small.
    C_CTRL::ClampToWorkspace(snapped);
    C_CTRL::SnapToCellCenter(snapped, snapped);
    int32_t cell[3];
    for (int k = 0; k < 3; ++k) {
        cell[k] = int32_t(std::trunc(snapped[k]));
    }
    // The snap of a point on the grid's outer edge may name the cell beyond it.
    if (g_gridBounds[1] > g_gridBounds[0] && g_gridBounds[3] > g_gridBounds[2]) {
        cell[0] = std::clamp(cell[0], g_gridBounds[0], g_gridBounds[1]);
        cell[1] = std::clamp(cell[1], g_gridBounds[2], g_gridBounds[3]);
    }
    // The top cell stays half a block under the grid's top: a top of 200 with a half block of 10
    // allows z up to 190.
    if (g_gridBounds[5] > g_halfBlockRes) {
        cell[2] = std::min(cell[2], g_gridBounds[5] - g_halfBlockRes);
    }
    if (cell[2] < 0) {
        return;
    }
    std::copy(cell, cell + 3, c->m_iDragGridPos);
    // The first move off the anchor cell ends the unmoved state and turns off the stippled faces
    // of the ungrouped blocks.
    if (g_repeatPressUnmoved == 1 && !std::equal(cell, cell + 3, c->m_anchor)) {
        g_repeatPressUnmoved = 0;
        if (g_pData) {
            if (C_GROUP *u = g_pData->GetUngroup()) {
                u->m_renderStippedFace = 0;
            }
        }
    }
    c->SpanDragBox(c->m_anchor, c->m_iDragGridPos);
}

// The sign for each face makes a move away from the group positive: face 1 counts toward -x and
// face 2 toward +x. For example, face 2 with anchor x 100, pointer x 355 and block size 50 gives d
// 255 and length 5, while pointing back inward gives 0.
void ExtendDrag(C_CTRL *c)
{
    const int face = c->m_activeSlideID >= 0 ? c->m_activeSlideID : JobFace();
    const double *p = c->m_current3DPos;
    // For face 0 a point below the floor is ignored, and so is a drag with no extended group or a
    // face outside 0 to 5.
    if ((JobFace() == 0 && p[2] < 0) || c->m_extendedGroupID == -1 || face < 0 || face > 5) {
        return;
    }
    double q[3] = {p[0], p[1], p[2]};
    C_CTRL::ClampToWorkspace(q);
    const int32_t *a = c->m_anchor;
    double d = 0;
    switch (face) {
    case 0:
        d = a[2] - q[2];
        break;
    case 1:
        d = a[0] - q[0];
        break;
    case 2:
        d = q[0] - a[0];
        break;
    case 3:
        d = q[1] - a[1];
        break;
    case 4:
        d = a[1] - q[1];
        break;
    default:
        d = q[2] - a[2];
        break;
    }
    // A block size of zero or less counts as 1, so the division always has a positive divisor.
    const int r = g_blockRes > 0 ? g_blockRes : 1;
    // Inside the grid d is at most a few workspace spans, so n fits an int.
    const int n = d < 0 ? 0 : int(std::trunc(d / r));
    const int axis = AxisOfFace(face);
    int *lengths[3] = {&c->m_nofRepeatX, &c->m_nofRepeatY, &c->m_nofRepeatZ};
    *lengths[axis] = n;
    if (g_pData) {
        const int *lim = g_editHost->JobState()->m_repeatLimits;
        // The slider for that axis shows the new length within the model's limit pair for the
        // axis.
        g_pData->SetModelingJobSlider(axis, n, lim[2 * axis], lim[2 * axis + 1], 1, 1);
    }
}

void RepeatDrag(C_CTRL *c, qzViewport *vp, int x, int y)
{
    // The pointer is read on the plane set at the press, or flipped by event 6, and becomes the
    // current 3D point.
    if (vp) {
        const STPLANE plane{c->m_dragPlane[0], c->m_dragPlane[1], c->m_dragPlane[2], c->m_dragPlane[3]};
        vp->SetPickPlaneFrom(plane);
        vp->ScreenToPlane(x, vp->m_height - y, c->m_current3DPos);
    }
    if (!SelectedGroupOrNull(c)) {
        FillDrag(c);
    } else {
        ExtendDrag(c);
    }
}

// Clears the preview count, then commits whichever drag ran: with no group selected the drag box
// is filled, and with an extended group and a length the repeat is committed.
void RepeatRelease(C_CTRL *c, qzViewport *vp)
{
    g_repeatPreviewBlocks = 0;
    const int r = g_blockRes > 0 ? g_blockRes : 1;
    const int32_t *b = c->m_dragBox;
    int64_t n[3];
    for (int k = 0; k < 3; ++k) {
        // Cells per axis include both ends, so a box from 0 to 200 with block size 50 holds 5.
        n[k] = (int64_t(b[2 * k + 1]) - b[2 * k]) / r + 1;
    }
    const int64_t total = n[0] * n[1] * n[2];
    // A release with no pressed pick and no length does nothing more and keeps the preview flags
    // as they are.
    if (!c->m_pressedPICK.picked && !LengthPending(c)) {
        return;
    }
    if (!SelectedGroupOrNull(c)) {
        // The box stays inside the grid, so the count fits; a box beyond an int is refused.
        if (g_pData && c->m_pressedPICK.picked && total > 0 && total <= INT_MAX) {
            const int box10[10] = {b[0], b[1],      b[2],      b[3],      b[4],
                                   b[5], int(n[0]), int(n[1]), int(n[2]), int(total)};
            QList<C_GROUP *> groups;
            const int occupied = g_pData->CountOccupiedCellsInBox(box10, &groups);
            // New blocks take the current colour, or the pressed block's colour while the palette
            // dialog is not shown.
            uint8_t rgb[3] = {g_currentColor[0], g_currentColor[1], g_currentColor[2]};
            const STCUBE *pressed = PickedCubeOf(c->m_pressedPICK);
            if (!PaletteDialogShown() && pressed) {
                rgb[0] = pressed->m_r, rgb[1] = pressed->m_g, rgb[2] = pressed->m_b;
            }
            const int box7[7] = {b[0], b[2], b[4], int(n[0]), int(n[1]), int(n[2]), int(total)};
            // An undo step of kind 26 is pushed only when FillBoxWithCubes returns true.
            if (g_pData->FillBoxWithCubes(box7, rgb, occupied, groups)) {
                g_pData->MarkOnlyGroupDirty(-1);
                g_pData->PushUndo(1, 26);
            }
            ForgetKeptCubePointers(c);
        }
    } else if (c->m_extendedGroupID >= 0 && LengthPending(c)) {
        RunRepeatCommit(c, vp);
    }
    c->m_showExtendedPortion = 0;
    g_repeatPressUnmoved = 0;
}

// With no face chosen, a pending length is committed. The pick at the pointer then becomes the new
// selection and extension, or the selection is cleared when nothing grouped is hit. Job 4 is
// entered again either way.
void RepeatMiddleRelease(C_CTRL *c, qzViewport *vp, int x, int y)
{
    if (JobFace() < 0) {
        STPICK pick;
        const bool hit = PickAt(c, vp, x, y, &pick);
        if (!hit) {
            RecordPress(c, pick, false);
        }
        if (!hit || pick.groupIdx < 0) {
            CommitPendingRepeat(c, vp);
            SelectNone(c);
            EndExtension(c);
        } else {
            RecordPress(c, pick, true);
            CommitPendingRepeat(c, vp);
            SelectId(c, pick.groupIdx);
            StartExtension(c, vp, JobFace());
        }
    }
    EnterJob(c, 4);
}

} // namespace

QString C_CTRL::JobRepeat(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    // When HandViewPress takes the event, it goes no further.
    if (HandViewPress(c, event, x, y)) {
        return "Ok:";
    }
    switch (event) {
    case 0: {
        STPICK pick;
        // On hover, the current point follows the position of the hovered block.
        if (PickAt(c, vp, x, y, &pick) && pick.pCube) {
            c->m_current3DPos[0] = pick.pCube->m_xlatX32;
            c->m_current3DPos[1] = pick.pCube->m_xlatY32;
            c->m_current3DPos[2] = pick.pCube->m_xlatZ32;
        }
        break;
    }
    case 1:
        RepeatPress(c, vp, x, y);
        break;
    case 2:
        RepeatDrag(c, vp, x, y);
        break;
    case 3:
        RepeatRelease(c, vp);
        break;
    case 6:
        FlipDragPlane(c, vp);
        break;
    case 9:
        RepeatMiddleRelease(c, vp, x, y);
        break;
    default:
        break;
    }
    return "Ok:";
}

// Entering the tool keeps the selected group, if it is still live, as the extended one with no
// axis and no lengths. Leaving commits a pending length first and returns to job 0.
void C_CTRL::StartOrFinishRepeat(bool start)
{
    qzViewport *vp = g_pView ? g_pView->m_vp3D : nullptr;
    if (start) {
        EnterJob(this, 4);
        if (SelectedGroupOrNull(this) && g_pView) {
            g_pView->UpdateJobSliders();
        }
        m_extendedGroupID = LiveGroupId(m_selectedGroupID);
        m_extendAxis = -1;
        m_nofRepeatX = m_nofRepeatY = m_nofRepeatZ = 0;
        return;
    }
    CommitPendingRepeat(this, vp);
    EnterJob(this, 0);
}

// Each axis's two corners are ordered into min, max pairs for x, y and z, so corners 30 and 10
// give 10, 30.
void C_CTRL::SpanDragBox(const int32_t a[3], const int32_t b[3])
{
    for (int k = 0; k < 3; ++k) {
        m_dragBox[2 * k] = std::min(a[k], b[k]);
        m_dragBox[2 * k + 1] = std::max(a[k], b[k]);
    }
}

// On x and y the range is the laid-out grid widened by half a block, or else the workspace half
// sizes. On z it runs from 0 to the grid's top, or else to twice the workspace height. A
// non-finite coordinate goes to the low end, and an axis with an empty range is left unchanged.
void C_CTRL::ClampToWorkspace(double p[3])
{
    const double h = g_halfBlockRes;
    double lo[3], hi[3];
    if (g_gridBounds[1] > g_gridBounds[0] && g_gridBounds[3] > g_gridBounds[2]) {
        lo[0] = g_gridBounds[0] - h, hi[0] = g_gridBounds[1] + h;
        lo[1] = g_gridBounds[2] - h, hi[1] = g_gridBounds[3] + h;
    } else {
        lo[0] = -g_workspaceHalfX, hi[0] = g_workspaceHalfX;
        lo[1] = -g_workspaceHalfY, hi[1] = g_workspaceHalfY;
    }
    lo[2] = 0;
    hi[2] = g_gridBounds[5] > 0 ? g_gridBounds[5] : 2.0 * g_workspaceHeight;
    for (int k = 0; k < 3; ++k) {
        if (hi[k] <= lo[k]) {
            continue; // no workspace laid out yet
        }
        p[k] = std::isfinite(p[k]) ? std::clamp(p[k], lo[k], hi[k]) : lo[k];
    }
}

void C_CTRL::FinishRepeatJob()
{
    if (!g_pView) {
        return;
    }
    // With no face chosen, the face in g_extendFace is used.
    if (g_pView->m_jobFaceID == -1) {
        g_pView->m_jobFaceID = g_extendFace;
    }
    // A finish with no length set leaves no empty undo step behind.
    if (LengthPending(this) && LiveGroupId(m_extendedGroupID) >= 0) {
        RunRepeatCommit(this, g_pView->m_vp3D);
    }
}

// Drops the extension, axis, unmoved flag, preview count and kept cube pointers without committing
// anything.
void C_CTRL::CancelRepeatJob()
{
    EndExtension(this);
    m_extendAxis = -1;
    g_repeatPressUnmoved = 0;
    g_repeatPreviewBlocks = 0;
    ForgetKeptCubePointers(this);
}
