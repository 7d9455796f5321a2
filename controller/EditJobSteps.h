#pragma once
// Steps the Repeat, Scale, Rot90 and Mirror jobs share: entering a job, handing a press to
// the view jobs, picking, recording the press, the drag plane toggle, the palette calls and
// the hand-over of the job state to the model's tool edits.

#include <cstdint>

class C_CTRL;
class C_GROUP;
class qzViewport;
struct STCUBE;
struct STPICK;

// The job-change rule (C_CTRL::SetCurrentJob).
void EnterJob(C_CTRL *ctrl, int job);
// A press on nothing: left or middle to the screen pan, right to the orbit.
void HandToViewJob(C_CTRL *ctrl, int event, int x, int y);
// The right press (orbit, ignored while the left button is held) and the middle press
// (screen pan) of the edit jobs; answers whether event was one of them.
bool HandViewPress(C_CTRL *ctrl, int event, int x, int y);
// C_CTRL::PickBlock at (x, y) into a fresh record; false without a viewport.
bool PickAt(C_CTRL *ctrl, qzViewport *vp, int x, int y, STPICK *pick);
// The pick becomes the pressed pick; a miss clears it and the dragged-block fields.
void RecordPress(C_CTRL *ctrl, const STPICK &pick, bool hit);
// Flips m_dragPlane between the horizontal plane through m_iDragGridPos and the upright
// plane through it facing the camera (vp's eye; without one the plane faces +y).
void FlipDragPlane(C_CTRL *ctrl, qzViewport *vp);
// The selected group, or null when nothing is selected or its id no longer names a group
// (after an undo or a delete): callers then do nothing, as for -1.
C_GROUP *SelectedGroupOrNull(const C_CTRL *ctrl);
// The id of a group still in the workspace, -1 otherwise.
int LiveGroupId(int id);

// The palette dialog (g_pPaletteDlg): shown, and its full view (no group being extended).
// Without a palette dialog (tests of the jobs alone) g_paletteShown stands for it.
bool PaletteDialogShown();
void SetPaletteFullView(bool full);
extern uint8_t g_paletteShown;
extern uint8_t g_paletteFullView;

// The model's tool edits read the job state through g_editHost; the controller and the
// renderer keep theirs in their members. These copy the fields the Repeat edit reads before
// it runs, and back what it changed.
void HandJobStateToEdits(C_CTRL *ctrl, qzViewport *vp);
void TakeJobStateFromEdits(C_CTRL *ctrl);

// The block a pick names, found again from its group id and index: an edit that grows or
// moves a run (Repeat, Scale, Split, a fill) leaves kept cube pointers dangling. Null when
// the pick holds no hit or the group or index no longer exists.
STCUBE *PickedCubeOf(const STPICK &pick);
// After an edit that may have moved runs: the pressed pick and the dragged block keep their
// group and index but drop their pointers (PickedCubeOf finds the block again).
void ForgetKeptCubePointers(C_CTRL *ctrl);

// The toolbox's cancel and release as the jobs call them (C_CTRL::CancelJobAndResetTools and
// C_CTRL::ReleaseToolbox of the GL menus).
void CancelJobFromTool(C_CTRL *ctrl);
void ReleaseToolboxFromTool(C_CTRL *ctrl);

// The Rot90 (mirror false) and Mirror (mirror true) jobs, which differ only in the edit, the
// starter and a few details of their press and right release (TurnJobSteps.cpp).
void RunTurnJobEvent(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, bool mirror);
