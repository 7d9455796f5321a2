#pragma once
// C_CTRL: the modelling controller, reached through g_pCtrl. It holds the pointer, button and
// modifier state, the current tool job and the working state of the jobs. Every mouse event of
// the "Main" view ends in C_CTRL::DispatchJobEvent, which looks the current job up in
// g_controllerJobTable and calls its handler with an event code and the pointer position:
// 0 hover, 1/2/3 left press/drag/release, 4/5/6 right, 7/8/9 middle.
//
// Jobs 1 (screen pan, left or middle button) and 22 (orbit, right button) are temporary: a
// tool hands them a press on empty space, and their release gives control, and the release
// itself, back to the job they interrupted (ReturnFromViewJob).

#include "controller/STPICK.h"
#include "model/edits/EditHost.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <unordered_set>
#include <vector>

class qzCamera;
class qzViewport;
class C_GROUP;
struct STBRUSH;
struct STCUBE;
struct STMENUITEM;
struct STMENUSUBITEM;

class C_CTRL;
struct STLIBITEM;
// A job handler: (controller, the "3DView" viewport, event code, x, y in widget pixels with
// y downward, extra pointer) -> a text that no caller reads.
using JobHandler = QString (*)(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);

struct STJOBROW {
    int64_t job;
    JobHandler handler;
};

// The job table, searched in order. The tool job files add their rows (JobTable.cpp).
extern std::vector<STJOBROW> g_controllerJobTable;

// The job state the tools share with the controller and the renderer: one record, which the
// model's tool edits reach through g_editHost (app/ProgramEditHost) and the controller and the
// renderer through the reference members that name its fields.
extern STEDITJOBSTATE g_jobState;

class C_CTRL {
public:
    // Initial values as documented per member; runs before g_pCtrl is set.
    C_CTRL();
    ~C_CTRL();
    C_CTRL(const C_CTRL &) = delete;
    C_CTRL &operator=(const C_CTRL &) = delete;

    // Calls the handler of the job with the "3DView" viewport of g_pView; answers its text,
    // or a null text when the job has no row.
    QString DispatchJobEvent(int64_t job, int event, int x, int y);
    // While job 1 or 22 is current: back to m_prevJob, answers false (the request is lost).
    // Otherwise m_prevJob = m_currentJob, m_currentJob = job (negative -> 0); answers whether
    // the job changed.
    bool SetCurrentJob(int job);
    // The job the user works in: the one a view job (1, 22) interrupted, else the current one.
    int JobBehindViewJob() const;
    // Ends a temporary view job and hands the event to the job it interrupted.
    void ReturnFromViewJob(int event, int x, int y);
    // Hands a press on nothing to the view jobs: left or middle to job 1, right to job 22.
    // Answers true when the event was handed over.
    bool HandOverToViewJob(int event, int x, int y);

    // Sets m_ctrlPressed and m_shiftPressed from the keyboard state.
    void ReadModifierKeys();
    // Sets them from a mouse event's modifiers (presses and releases).
    void TakeEventModifiers(bool ctrl, bool shift);

    // ---- GL menus (controller/MenuHitTest.cpp, MenuEvent.cpp, ToolboxState.cpp) ---------
    // Gives a hover (0), left press (1), drag (2) or release (3) at widget (x, y) to the GL
    // menus; answers 1 when a menu took it. Sets g_hoverHintText and the button looks.
    int HandleMenuEvent(int event, int x, int y);
    // ---- library panel (controller/LibraryPanel.cpp) ------------------------------------
    // The item of the shown page under the pointer (m_mouseX, m_mouseY), or null.
    STLIBITEM *FindLibraryItemAt();
    // Opens an item for placing (x, yGL: the pointer; event 3 a release). Without an item: the
    // add box at the panel's top left opens the MyLib page, else the item under the pointer,
    // only for a click (under 5 pixels from the press). An item given (a drag out of the panel)
    // is opened whatever the distance and leaves job 0 for the caller's job 29. The item's
    // groups become the view's cursor groups in job 3, model 12.
    void OpenLibraryItemAt(int x, int yGL, int event, STLIBITEM *item);
    // The panel's own events (press on an item, drag inside, release on a tab or an item);
    // answers 1 taken, 0 passed on, -1 when the menu tests go on.
    int LibraryPanelEvent(int event, int x, int yGL);
    // F3: the screen saver starts (while it is off and the program is ready); Esc and the
    // Close button end it with the camera, panels, status bar and cursor as before.
    void StartScreenSaver();
    void StopScreenSaver();
    // A hover move at widget (x, y): in state 1 a move of more than 200 pixels (x + y) from
    // the last one wakes the saver (state 2, cursor shown); in state 2 it keeps it awake.
    void WakeScreenSaver(int x, int y);
    // Whether widget (x, y) lies on the woken saver's Close button (exclusive edges).
    bool OnSaverCloseButton(int x, int y) const;
    // The item with that id when (x, yGL) lies in its area (closed bounds), else null; on a
    // hit remembers the point, makes it g_hoveredMenuItem when it has a balloon text and
    // sets g_hoverHintText by the item.
    STMENUITEM *HitTestMenuItem(int32_t id, int x, int yGL);
    // The index-th sub-entry of the item when (x, yGL) lies in its quad (half-open).
    STMENUSUBITEM *HitTestPickBox(int32_t id, int x, int yGL, int index);
    // Calls the handler of the first sub-entry under the point with the event; folds an
    // unfolded sub-menu first on a press elsewhere. Null for an item without the tag; an
    // entry without a handler is skipped.
    STMENUITEM *FireMenuItem(STMENUITEM *item, int x, int yGL, int event);
    // The item's balloon text in g_uiLanguage (1 Korean, 2 Chinese, 3 Japanese, else English).
    static QString MenuItemBalloonText(const STMENUITEM *item);
    // Hides the creation and colour menus; no model kind chosen.
    void ClearCreationMenuState();
    // Leaves the toolbox tool: model menus hidden, panels in layout 2, toolbox state 0,
    // no current tool.
    void ReleaseToolbox();
    // Start stage 5: the toolbox shown under the tool bar's right end with its panels.
    void ShowToolbox();
    // Folds the Open and Save sub-menus and their entries (the first step of Esc).
    void FoldFileSubMenus();
    // The pixel height of the "3DView" viewport (the menus' y turns upward with it).
    int ViewHeight() const;

    // ---- mouse input (controller/MouseInput.cpp) ------------------------------------------
    // The view's events, in widget pixels (y downward). Press, move and release act for
    // the "Main" view only (mainView true); the Mold release acts for any view.
    void MousePress(int button, int x, int y, bool mainView);
    void MouseMove(int x, int y, bool mainView);
    void MouseRelease(int button, int x, int y, bool mainView);
    // Re-centres the orbit on the block (or the floor point) under (x, y).
    void MouseDoubleClick(int button, int x, int y);
    // Zooms by a wheel delta (120 a notch); small deltas are summed first.
    void MouseWheel(int delta, int x, int y);
    // The mini view: answers 1 when it took the event.
    int HandleMiniViewEvent(int event, int x, int y);
    // Face 0-5 of the orientation box under the pointer, or -1; *arrow gets the arrow.
    int PickMiniViewFace(int *arrow);
    // The grid point of a world point (r = g_blockRes): x and y to the nearest multiple of r
    // (halves away from zero), z to the centre height of its layer (GridRound.cpp).
    static void RoundToGrid(const double p[3], int32_t out[3]);
    // ---- picking (Picking.cpp, PointPicking.cpp, GridSnap.cpp) ---------------------------
    // Window pixels (x, y) have y downward; the camera is that of the viewport the pointer is
    // in (normally the "3DView"). The pointer ray runs from the eye through the pointer's
    // point on the focal plane; faces with a corner at or behind the eye are never hit.
    //
    // Block pick: walks gc_groupList in list order, skipping groups without blocks, the
    // renderer's cursor groups and hidden groups (those count while job 25 is current). A
    // block is a candidate when it has a visible face (LEGO layer mode: when it lies on the
    // current layer) and its centre lies closer than g_blockRes x 1.7321 / 1.99 to the ray.
    // Answers as testing every face of every candidate would, but reads only the blocks in
    // each group's pick index near the ray (PickBlockInGroups); m_pickCandidates gets the
    // candidates it visited, in list and block order. Clears pick->picked. On a hit answers
    // true and copies the hit nearest to the eye into *pick (picked 1,
    // hitKind 1, crossPosD, eyeDist, faceID, group and block; wantGridPos kept as 0 or 1,
    // plane and gridPos kept); ties go to the earliest in list, block and face order. On a
    // miss answers false and leaves the other fields as they were. Leaves the camera's pick
    // plane at the last plane it set.
    bool PickBlock(qzCamera *cam, double x, double y, STPICK *pick);
    // The Delete job's pick: as PickBlock, but only hidden groups are skipped, each run is
    // walked up to its saved (live) count, that count of the last real group walked goes to
    // g_deleteCounter, and pick->picked is left alone (the caller sets it from the answer).
    bool PickBlockForDelete(qzCamera *cam, double x, double y, STPICK *pick);
    // Whether the pointer lies on that face (0..5) of the block as drawn: facing the eye
    // (the top face of the LEGO layer always counts), all corners in front of the eye, and
    // the pointer inside or on the edge of the projected corners. Changes nothing.
    bool HitCubeFace(qzCamera *cam, double x, double y, const STCUBE &cube, int face);
    // The pointer's point on pick->plane, snapped to its cell centre (SnapToCellCenter),
    // into out and pick->crossPosD; with wantGridPos 1 also into pick->gridPos (each value
    // nudged 1e-10 away from zero, truncated). Clears picked, sets faceID -1, sets the
    // camera's pick plane. Answers false, with out and crossPosD unchanged, when the ray
    // meets the plane nowhere in front of the eye (parallel, or looking away from it).
    bool PickPoint(qzCamera *cam, double x, double y, double out[3], STPICK *pick);
    // The hover pick of the tools: PickBlock in the "2DView" viewport while the view's 2-D bit
    // (0x20 of C_VIEW::m_showFlags) is set, else the "3DView". On a hit out is the centre of
    // the cell beside the hit face and the answer is true. Otherwise pick->cubeIdx -1,
    // pick->pCube null, out the pointer's point on the plane z = g_blockRes / 2 with x and y
    // rounded to whole blocks (out unchanged when the ray misses that plane in front of the
    // eye), answer false.
    bool PickHoverPoint(double x, double y, double out[3], STPICK *pick);
    // The same with a given camera (null: answers false, changes nothing but the pick).
    bool PickHoverPoint(qzCamera *cam, double x, double y, double out[3], STPICK *pick);
    // The edge of the image-split picture near the pointer: sets g_pView's hover edge to -1,
    // writes the pointer's floor cell centre (ground plane of the "3DView", snapped) into
    // out, and answers the edge whose line lies within one block of that point
    // (ImageSplitEdgeAt), or -1. Without a view or a floor point out stays and -1 is answered.
    int PickImageSplitEdge(int x, int y, double out[3]);
    // The centre of the workspace cell holding p, into out (may be p): x and y on the cells
    // that the workspace half sizes lay out, z at the centre height of its layer.
    static void SnapToCellCenter(const double p[3], double out[3]);

    // ---- Primitives and their size dialogs (PrimitiveSizeAsk.cpp) ----
    // The size dialog of a primitive, run modally with the main window's saved sizes.
    // Rejected: job 0. Accepted: the sizes are saved and the builder below runs; a failure
    // drops the group being placed, casts the pointer onto the floor (PlaceNewModelAtCursor)
    // and shows the builder's text in the user's language. brush: the colour of the blocks.
    void AskCubeSize(const STBRUSH &brush);
    void AskSphereSize(const STBRUSH &brush);
    void AskCylinderSize(const STBRUSH &brush);
    void AskPyramidSize(const STBRUSH &brush);
    void AskConeSize(const STBRUSH &brush);
    void AskTorusSize(const STBRUSH &brush);
    // The builders (model/primitives/Primitives.h) with the hand-over to the placing job: a
    // new group becomes the view's placing group (m_pCursorGroup) and job 3 current. Answer
    // the builder's "OK:"/"ER:" text.
    QString BuildCube(int x, int y, int z, const STBRUSH &brush);
    QString BuildSphere(int x, int y, int z, const STBRUSH &brush);
    QString BuildCylinder(int x, int y, int z, const STBRUSH &brush);
    QString BuildPyramid(int x, int y, int z, const STBRUSH &brush);
    QString BuildCone(int x, int y, int z, const STBRUSH &brush);
    QString BuildTorus(int x, int y, int h, int z, const STBRUSH &brush);
    // Casts the pointer (mapped into the Main view) onto the floor z = 0 of the "3DView"
    // camera: m_current3DPos = that point raised by half a block, m_stlXlatX/Y/Z the same
    // truncated. Without a view, or when the ray misses the floor, nothing changes.
    void PlaceNewModelAtCursor();

    // ---- Placement and utility jobs (one handler per file; job table rows 20, 24 and 29) ----
    // Job 20, the snapshot frame: while the frame waits (C_VIEW::m_captureState 1) a left
    // press on its shutter button arms the capture ("__snapshot_img__.bmp", the frame's
    // kind), elsewhere it pans; right press orbits, middle press pans.
    static QString JobScreenCapture(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Job 24, a pasted copy: the left release drops the view's placing group at
    // m_current3DPos (lifted to the floor), selects it and pushes undo kind 57; a drop beyond
    // the reader's range (BlockReach.h) is refused with its message and the copy stays.
    static QString JobPasteCopy(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Job 29, a library model dragged in: the drag follows the floor point under the pointer;
    // the release places the cursor groups on the grid and pushes undo kind 11 (refused with
    // its message, the model staying, when a group would lie beyond the reader's range).
    static QString JobPlaceLibraryModel(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Job 18, the image-split picture on the floor: at step 0 a press on an edge of the crop
    // rectangle drags that edge, elsewhere it pans; at step 2 a press picks the colour of the
    // "IMAGE_SPLIT" block under the pointer (only inside the group's run).
    static QString JobPlaceImageSplit(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Job 25, the palette's eyedropper: a block under the pointer gives its colour (while a
    // model or a copy is placed, the placing group is painted at the press); a miss pans.
    static QString JobEyedropper(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);

    // ---- Select job and group dragging (JobSelect.cpp, GroupDrag.cpp, DragCommit.cpp) ----
    // Job 0: hover pick, a left press on a block starts dragging its group (or the one
    // ungrouped block), on nothing pans and deselects; a right press turns the drag plane
    // between horizontal and vertical and starts turning the camera, which the right drag
    // turns; the release commits the move with undo kind 21.
    static QString JobSelect(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Starts a drag from a press pick (with Shift from the pick of the earlier press, when
    // it holds a block). Commits a pending move first; updates the selection list (Ctrl
    // toggles the group); takes the selection box g_groupBBOX, the reference position and
    // the hit point; the drag is horizontal. Answers false when no drag started.
    bool BeginGroupDrag(const STPICK &pick);
    // A hit is copied into m_pressedPICK (true); a miss clears its hit, block and group and
    // the dragged block (false).
    bool StorePressedPick(const STPICK &pick);
    // One move step of the drag to the grid position target (world units): an ungrouped
    // block moves its record, groups get the offset as their pending move. A step that would
    // sink the selection under the floor is lifted onto it (target z written back,
    // g_digging 1). sliderFlag 1: the step comes from the view's move slider.
    void MovePickedGroupTo(int32_t target[3], int sliderFlag);
    // The same for a position typed or slid in the property panel: a step under the floor
    // is refused whole.
    void MovePickedGroupToSliderPos(const int32_t target[3]);
    // Applies the pending move: a dragged ungrouped block is placed (back at its start when
    // it went farther than ten workspace diagonals or beyond the reader's range, BlockReach.h,
    // with a message; removed when it landed on another ungrouped block); selected groups are
    // translated (none when any block would go beyond that range: their pending moves are
    // dropped, with the message). Pushes undo kind 21 when something moved (for a lone block
    // only with push 1).
    void CommitPendingMove(int push);
    // A move the arrow keys left pending (none while a drag runs) becomes its one undo step,
    // before anything else reads, saves or steps the workspace. Nothing when none is pending.
    void CommitKeyMove();
    // Flags as selected the blocks of the group (-1 the ungrouped blocks) inside the window
    // rectangle spanned by (x0, y0) and (x1, y1) (the rectangle kept in m_rubberBand).
    void SelectCubesInScreenRect(int groupID, int x0, int y0, int x1, int y1);

    // ---- Create-model job (JobCreateModel.cpp and the Create*.cpp files) ----------------
    // Job 3: block boxes (1), the six primitives prepared by their dialogs (2 to 7), lines
    // (8), pen strokes (9), text (10) and library models (12). A prepared model dropped where
    // a block would lie beyond the reader's range (BlockReach.h) is refused with its message
    // and stays at the pointer.
    static QString JobCreateModel(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Entry of the colour buttons of the model menu: model[0] is the model type 1 to 10.
    // Commits an arrow-key move, makes job 3 current with that type and prepares it (the
    // primitives ask their size in their dialog). Answers true.
    bool CreatePrimitiveByType(const int32_t *model);
    // Drops a pending placement: in job 3 the prepared groups are deleted; job 0 becomes
    // current and no model is placed. Does nothing when no model is being placed.
    void CancelPendingCreation();
    // The text and pen plane: perpendicular to the axis (0 X, 1 Y, 2 Z; negative: the main
    // window's font plane) at the view's split position, on the side of the camera's eye;
    // into m_dragPlane. While the text model is placed a changed axis (or force 1) rebuilds
    // the text group.
    void SetSplitAxis(int axis, int force);
    // Appends one block to the ungrouped run at (x, y, z) in rgb (null: g_currentColor),
    // through the pool's room check; sets g_snapshotPending. Answers the record (its face
    // bits for the caller), or null when the pool refused (nothing written).
    STCUBE *AppendUngroupedCube(int x, int y, int z, const uint8_t *rgb);
    // The line from m_anchor to m_iDragGridPos into the line group, from scratch: the cells
    // between the planes through both ends within sqrt(line width) / 2 blocks of the line, in
    // g_currentColor. Ends on one cell give no blocks; an end under the floor gives none.
    // Answers the number of blocks, or -1 when the pool had no room (the group keeps the
    // blocks it had).
    int BuildLineStroke(C_GROUP *line);
    // Line width while a line is drawn: set (digit keys) or divided by 1.5^(d x 0.01) for a
    // wheel delta d / 8 (wheel); the line is rebuilt. Nothing without a line in progress.
    void SetLineWidth(double width);
    void WheelLineWidth(int delta);
    // The placement group of the view, its list and offsets dropped (the groups stay).
    void ClearPlacement();
    // Gives the side panel's X (0), Y (1) or Z (2) slider the workspace's range in blocks,
    // value 0; other axes do nothing.
    void SetAxisSliderToWorkspace(int axis);
    // The blocks of all groups of gc_groupList (0 for none).
    int64_t CountAllBlocks() const;
    // m_current3DPos as cell indices x / r, y / r, (z - r / 2) / r, truncated and clamped to
    // the int16 range.
    void CurrentPosToCell(int16_t out[3]) const;

    // ---- edit tools: Group 9, Ungroup 10, Paint 11, Copy 15, Delete 12, Split 17 ----------
    // Job handlers (one file each): they answer "Ok:"; codes they do not name do nothing.
    // A press on nothing pans (left, middle) or orbits (right) through the view jobs.
    static QString JobGroup(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    static QString JobUngroup(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    static QString JobPaint(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    static QString JobCopy(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    static QString JobDelete(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    static QString JobSplit(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Selection-mode changes while the job is current; all set m_selectMode = newMode.
    void OnSelectModeChangedGroupJob(int oldMode, int newMode);
    void OnSelectModeChangedUngroupJob(int oldMode, int newMode);
    void OnSelectModeChangedPaintJob(int oldMode, int newMode);
    void OnSelectModeChangedCopyJob(int oldMode, int newMode);
    void OnSelectModeChangedDeleteJob(int oldMode, int newMode);
    // The toolbox Copy button on an existing selection: id -1 takes the model's first
    // selected id (nothing when none). Releases the toolbox and copies the group.
    void CopyGroup(int id);

    // ---- layer box and block walks (LayerBox.cpp, BlockWalks.cpp) -------------------------
    // m_layerPlane (atCorner) or m_depthPlane and m_dDragGridPosSave (not atCorner) for face
    // 0..5 of the box that started at m_iPickGridPos, through m_iDragGridPos.
    void SetLayerPlanes(int face, bool atCorner);
    // Moves m_iDragGridPos with the pointer on the layer (state 1) or depth plane (state 2);
    // depth never grows outward past the pressed block. Nothing in state 0 or without a camera.
    void DragLayerBox(qzCamera *cam, int x, int y);
    // The Delete job's box: planes through the hit points, the box in whole blocks.
    void PrepareDeleteLayerPlanes(int face, bool atPoint);
    // step 1 press (pick needed), 2 drag, 3 release.
    void DragDeleteLayerBox(qzCamera *cam, int x, int y, int step, const STPICK *pick);
    // Bit 0x80 on the group's blocks (-1 ungrouped) strictly inside the box a..b widened by
    // half a block, cleared on the others. Answers how many are selected.
    static int SelectCubesInBox(int groupId, const int32_t a[3], const int32_t b[3]);
    // The same with bit 0x40.
    static int FlagCubesInBox(int groupId, const int32_t a[3], const int32_t b[3]);
    // RevealFacesAroundCube for every block of the group inside the widened box.
    static void RevealFacesInBox(int groupId, const int32_t a[3], const int32_t b[3]);
    // Colour selection: bit 0x80 set (select true) or cleared on the group's blocks (-1
    // ungrouped) of colour rgb; with legoRule only the current LEGO layer. Answers the count.
    static int SelectCubesOfColour(int groupId, const uint8_t rgb[3], bool select, bool legoRule);
    // Whether any block of the group has bit 0x80.
    static bool GroupHasSelectedCubes(const C_GROUP *group);
    // The group of the pick's id when it still exists and owns the pick's block, else null.
    static C_GROUP *LiveGroupOf(const STPICK &pick);
    // Flagged blocks (any bit of mask) of m_pressedPICK's group get 0xC0 and move behind its
    // live count, which drops to the first of them; bounds, handles and cell table follow.
    void GatherFlaggedCubes(uint8_t mask);
    // Removes the selected blocks of every group (groups left empty are deleted) and, when
    // something went or force, pushes kind 0 (modes 1-4); then ends a pending creation.
    void DeleteSelectedBlocks(bool force);
    // Job 12 on m_selectedGroupID: live counts reset, g_deleteCounter = ungrouped blocks.
    void BeginDeleteJob();
    // The whole group goes at once with a live-only snapshot of kind 53.
    void DeleteGroupAtOnce(int id);

    // ---- keys, cancel, finish (KeyInput.cpp, JobCancel.cpp) --------------------------------
    // The shortcut table; key is a Qt key code, letters upper case (m_lastKey and
    // m_keyPresses count what arrived).
    void KeyPress(int key);
    // Shift and Control releases clear their flags.
    void KeyRelease(int key);
    // Esc: ends what is in progress, job 0, toolbox released, selection emptied.
    void CancelJobAndResetTools();
    // Ends the current tool job as a second click on its toolbox button would.
    void FinishToolJob();
    // Ends a slider move or a mouse drag of the select job (job 0 with a selection).
    void FinishSelectDrag();
    // The Space key.
    void ToggleDragPlane();
    // The select job's right press, and Space while it drags: the pointer (x, y) cast onto the
    // current drag plane becomes the new anchor and the plane turns between horizontal and
    // vertical (facing the camera); the camera's orbit is stored. Nothing without a viewport
    // or while digging down vertically.
    void ReanchorSelectDrag(qzViewport *vp, int x, int y);
    // ---- Repeat, Scale, Rot90 and Mirror jobs (JobRepeat.cpp, JobScale.cpp, JobRotate90.cpp,
    // JobMirror.cpp; the steps they share in EditJobSteps.cpp) --------------------------------
    // Job 4: a press on a face of the selected group's box drags it outward and repeats the
    // group by whole blocks along that face; a press on an ungrouped block drags out a box
    // that is filled with new blocks. Drags stay inside the workspace grid.
    static QString JobRepeat(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Job 5: a press on a group prepares its scale copies (committing another group's pending
    // step first); a press on an ungrouped block while copies are prepared ends the tool.
    static QString JobScale(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Job 6: a click on a face of the selected group's box turns it a quarter turn about the
    // face's axis; a click on another group selects it.
    static QString JobRotate90(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // Job 8: as job 6, but the group is mirrored inside its own box.
    static QString JobMirror(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    // The toolbox Repeat button: start (true) enters job 4 with no extension; finish (false)
    // commits a length set on the side panel, then job 0.
    void StartOrFinishRepeat(bool start);
    // m_dragBox = the per-axis minimum and maximum of the two grid points.
    void SpanDragBox(const int32_t a[3], const int32_t b[3]);
    // The point clamped into the workspace grid's box (cell centres widened by half a block;
    // z from the floor): a ray near the horizon meets the drag plane far outside it.
    static void ClampToWorkspace(double p[3]);
    // The Esc and tool-switch ends of these jobs. Finish* commits what the job holds as a
    // second click on its toolbox button would (Repeat: a pending length along the job face,
    // or the extend face when none is shown; Scale: the chosen step when copies are prepared;
    // Rot90: back to job 0; Mirror: nothing to commit). Cancel* then drops the job's
    // transient state (extension, fill drag, pressed groups) so no kept pointer survives.
    void FinishRepeatJob();
    void FinishScaleJob();
    void FinishRotate90Job();
    void FinishMirrorJob();
    void CancelRepeatJob();
    void CancelScaleJob();
    // Undo during the Scale job: the prepared copies are dropped and the group keeps its
    // size (zoom level 2 committed). Nothing without prepared copies.
    void CommitUnchangedScale();
    void CancelRotate90Job();
    void CancelMirrorJob();

    // The handlers of the two view jobs.
    static QString JobPanView(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);
    static QString JobRotateView(C_CTRL *ctrl, qzViewport *vp, int event, int x, int y, void *extra);

    int32_t m_currentJob = 0;
    int32_t m_prevJob = 0;
    int32_t m_mouseX = 0, m_mouseY = 0;
    int32_t m_lastMoveX = 0, m_lastMoveY = 0;
    uint8_t m_ctrlPressed = 0, m_shiftPressed = 0;
    uint8_t m_keyMoveReady = 0;
    uint8_t m_pressToJob = 0;
    int32_t m_leftPressX = 0, m_leftPressY = 0, m_rightPressX = 0, m_rightPressY = 0;
    int32_t m_middlePressX = 0, m_middlePressY = 0;
    int32_t m_dragDeltaX = 0, m_dragDeltaY = 0;
    int32_t m_leftReleaseX = 0, m_leftReleaseY = 0, m_rightReleaseX = 0, m_rightReleaseY = 0;
    int32_t m_middleReleaseX = 0, m_middleReleaseY = 0;
    uint8_t m_leftButtonDown = 0, m_rightButtonDown = 0, m_middleButtonDown = 0;
    double (&m_dragPlane)[4] = g_jobState.m_dragPlane;
    int32_t m_dragCubeIdx = -1; // single ungrouped block being dragged, -1 none
    STCUBE *m_pDragCube = nullptr;
    int &m_nofRepeatX = g_jobState.m_nofRepeatX, &m_nofRepeatY = g_jobState.m_nofRepeatY,
        &m_nofRepeatZ = g_jobState.m_nofRepeatZ;
    uint8_t &m_showExtendedPortion = g_jobState.m_showExtendedPortion;
    int32_t m_activeSlideID = -1;
    int &m_extendAxis = g_jobState.m_extendAxis;
    int &m_extendedGroupID = g_jobState.m_extendedGroupID;
    int &m_zoomLevel = g_jobState.m_zoomLevel;
    int32_t m_selectedGroupID = -1;
    int &m_scaleGroupID = g_jobState.m_scaleGroupId;
    uint8_t m_dragHoriz = 0;
    STPICK m_pressedPICK;
    QList<STPICK> m_pickList;             // picks of the last press, outlined by the 3DView pass
    std::vector<STPICK> m_pickCandidates; // candidates the latest block pick visited
    double m_current3DPos[3] = {0, 0, 0}; // world point under the pointer
    int32_t m_ref3DPosi[3] = {0, 0, 0};   // reference grid point of a drag
    double m_dragPos3D[3] = {0, 0, 0};    // world point of the drag
    double m_pressHitPos[3] = {0, 0, 0};  // hit point of the press that began a drag
    double m_dragAnchor[3] = {0, 0, 0};   // point through which the drag plane passes
    double m_refMouseX = 0, m_refMouseY = 0;
    // Screen line of the vertical axis through the picked point: during a vertical drag the
    // pointer's x is pinned to x0 - (y - y0) x slope.
    int32_t m_vertScreenX0 = 0, m_vertScreenY0 = 0;
    double m_vertScreenSlope = 0;
    int32_t m_groupMoveOffset[3] = {0, 0, 0}; // pending move of the dragged group
    int32_t m_refCubePosX = 0, m_refCubePosY = 0, m_refCubePosZ = 0;
    int32_t m_focusedDefaultModel = 0;
    int &m_currentDefaultModel = g_jobState.m_defaultModel;
    int32_t m_modelSize[3] = {1, 1, 1}; // current model size in blocks
    uint8_t m_textAttached = 0;
    STMENUITEM *m_openSubMenu = nullptr;
    int &m_selectMode = g_jobState.m_selectMode;
    int32_t m_stlXlatX = 0, m_stlXlatY = 0, m_stlXlatZ = 0; // placement offset of an imported STL
    int32_t m_delGroupID = -1;
    uint8_t m_snapshotTaken = 0; // set by every undo push, cleared when the Delete job starts
    uint8_t m_deleteJobOn = 0;
    int32_t (&m_iPickGridPos)[3] = g_jobState.m_iPickGridPos;
    int32_t (&m_iDragGridPos)[3] = g_jobState.m_iDragGridPos;
    int32_t m_dDragGridPosSave[3] = {0, 0, 0};
    int32_t m_anchor[3] = {0, 0, 0};
    uint8_t m_anchorSet = 0;
    // Planes a x + b y + c z + d through the two ends of a line being drawn, and its group.
    double m_lineStartPlane[4] = {0, 0, 0, 0};
    double m_lineEndPlane[4] = {0, 0, 0, 0};
    C_GROUP *m_lineGroup = nullptr;
    int32_t m_dragBox[6] = {0, 0, 0, 0, 0, 0}; // box dragged out by the Repeat job, world units
    int32_t m_miniViewArrow = -1;              // hovered MiniView arrow, -1 none
    uint8_t m_libDragging = 0;                 // a library item is dragged
    uint8_t m_libNearTarget = 0;
    // ---- edit tools' state (Group, Ungroup, Paint, Copy, Delete) -------------------------
    qzCamera *m_jobCamera = nullptr;       // camera of the event being handled
    int32_t m_layerDragState = 0;          // 0 none, 1 layer, 2 depth
    int32_t m_layerFace = -1;              // face the layer box started on
    double m_layerPlane[4] = {0, 0, 1, 0}; // plane of the face's layer
    double m_depthPlane[4] = {0, 0, 1, 0}; // upright plane along the face's axis
    int32_t m_selRect[4] = {0, 0, 0, 0};   // rubber band: press x, y, pointer x, y
    int32_t m_paintGroupID = -1;           // group of the last painted block (-2 none)
    int32_t m_lastPaintedIdx = -1;         // index of the last painted / deleted block
    uint8_t m_paintStrokePending = 0;      // a paint stroke awaits its snapshot
    double m_delPressPoint[3] = {0, 0, 0}; // Delete layer box: hit point of the press
    double m_delDragPoint[3] = {0, 0, 0};  // and the pointer's point on its plane
    // The pen: the cells of the current stroke (no second block on them), its last point, and
    // a stroke the pool refused (no more blocks until the release).
    std::unordered_set<int64_t> m_strokeCells;
    int32_t m_lastPenPoint[3] = {0, 0, 0};
    uint8_t m_strokeRefused = 0;
    // The face of the slice plane toward the camera at the orbit's right press.
    int32_t m_orbitStartFace = -1;

    // ---- tool state the scene drawing reads ---------------------------------------------
    uint8_t m_boxSelecting = 0;              // a box selection is being dragged
    int32_t m_boxDragFace = -1;              // face (0-5) of the box a box selection drags
    int32_t m_rubberBand[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 of the rubber band, window pixels
    int32_t m_faceBoxCells[3] = {1, 1, 1};   // cells of the face box preview (it writes them)
    uint8_t m_lineInProgress = 0;            // a line is being drawn
    int32_t m_prevSelectMode = 1;            // the select mode before the last toolbox click
    int32_t m_lastMenuHit[2] = {-1, -1};     // x, yGL of the last item hit
    int32_t m_lastPickHit[2] = {-1, -1};     // x, yGL of the last sub-entry hit
    int32_t m_wheelRemainder = 0;            // touchpad deltas not yet acted on
    int32_t m_lastKey = 0, m_keyPresses = 0; // the last key the view handed on, and how many
    uint8_t m_leftButtonDragging = 0;

private:
    // The left button's release on the "Main" view (MouseRelease): screen saver, mini view,
    // menus, then the job.
    void LeftRelease(int x, int y);
    // Saved at the press of a view job.
    double m_savedPanX = 0, m_savedPanY = 0;
    double m_savedAzimuth = 0, m_savedInclination = 0;
};

extern C_CTRL *g_pCtrl;
// Face of the preset view the camera shows; -1 after a free turn or pan.
extern int32_t g_currentPOVFace;
// Corners of a unit cube per face (-z, -x, +x, +y, -y, +z, the order of the visible-face
// bits): 6 faces x 4 corners x 3 signs (+1 / -1). Picking and the scene read it.
extern const int g_faceCornerSigns[6][4][3];
// Delete job: its last left press hit a block; a delete stroke of drag mode is under way.
extern uint8_t g_delPressHit, g_delStrokeOn;
// The grid point the arrow keys move the picked group toward (KeyInput.cpp).
extern double g_keyMovePos[3];
// 1 while a cube is detached from its group during a drag.
extern uint8_t g_cubeDetached;
// Box of the selected groups: x min, x max, y min, y max, z min, z max.
extern int32_t g_groupBBOX[6];
// 1 while the dig tool is held (the 2-D pass draws the "Dig" cursor).
extern uint8_t g_digging;
struct STMENUSUBITEM;
// Hint of the GL item under the pointer (emptied by the view before each move) and the last
// item hit that has a balloon text.
extern QString g_hoverHintText;
extern STMENUITEM *g_hoveredMenuItem;
// The item that the hint text belongs to and the point (GL window coordinates) at which it
// was found there; null while no item gave the hint. The hint bubbles hide once that item is
// no longer drawn at that point (hints/Help.h).
extern const STMENUITEM *g_hoverHintItem;
extern double g_hoverHintPoint[2];
// Makes text the hint of item, found at (x, yGL).
void SetHoverHint(const QString &text, const STMENUITEM *item, double x, double yGL);
// The toolbox's minimise mode (g_toolboxHidden, view/ViewGlobals.h, says whether it is
// hidden now), the panels' visibility saved
// when it hid, the pointer over its minimise corner, the toolbox being dragged by its title
// with its offsets at the press.
extern uint8_t g_toolboxAutoHide, g_savedPanelsVisible, g_minimiseHovered;
extern STMENUITEM *g_toolboxDragItem;
extern double g_toolboxDragOffsets[2];
// The library panel's opacity (0.1 faded, 1.0 under the pointer).
extern double g_libPanelAlpha;
// The mini view: face under the pointer (the arrow is m_miniViewArrow), pointer inside, a
// drag begun in it.
extern int32_t g_miniViewFace;
extern uint8_t g_pointerInMiniView, g_miniMapDragging;
// Pixel rectangle of the mini view, x0, x1, y0, y1 (y upward), kept by the renderer.
extern int32_t g_miniViewRect[4];
// 1 from a fill press of the Repeat job until the pointer leaves the pressed cell.
extern uint8_t g_repeatPressUnmoved;
// The group under the last left press of the Rot90 and Mirror jobs (-1 none).
extern int32_t g_rot90PressedGroup;
extern int32_t g_mirrorPressedGroup;
