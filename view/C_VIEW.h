#pragma once
// C_VIEW: the one renderer and job engine of the workspace, reached through g_pView.
//
// It is a QGLWidget only to borrow Qt's GL plumbing; it is never shown and owns no context
// of its own use: every GL call it makes runs in the context of the "Main" view
// (g_mainGLWidget), made current through C_VIEW::MakeCurrent / C_VIEW::DoneCurrent.
// Its own qzCanvas holds the viewports "3DView", "2DView", "ScreenView", "MiniView" and
// "LibView"; the three first of the "Main" view are handed in by the view.
//
// The work is split over several files:
//   C_VIEW.cpp          object, GL context calls, setters, overlay nesting, geometry queries
//   ViewFrame.cpp       the frame (Paint), camera update, camera fit, viewpoint animation
//   ViewPasses.cpp      the 3DView, 2DView and MiniView passes
//   CommandQueue.cpp    the string command queue and its executor
//   TextureLoader.cpp   texture requests and the 10-ms loader
//   StartStages.cpp     the start-up stages run from the 2-D pass
//   Capture.cpp         message dialog and screen capture
//   menu/MenuTextures.cpp  the texture section of Kivo.cfg
//   scene/*.cpp         the scene: blocks, strips, highlights, grid, background picture

#include "view/STFRAMETIMER.h"
#include "view/qz/qzCanvas.h"
#include "view/qz/qzResource.h"

#include <QGLWidget>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QTimer;
class C_GROUP;
struct STLIBITEM;
struct STLIBPAGE;
struct STMENUITEM;
struct STMODJOBDATA;

// One queued texture (the loader serves them in queue order, one per 10-ms tick).
struct STTEXTUREREQ {
    int32_t *slot = nullptr;         // receives the GL texture id; -1 while queued
    QString name;                    // texture name
    QString file;                    // picture file path
    int32_t colourKey = -1;          // -1 / 0 for none; see idGL::LoadTexture
    const uint8_t *pixels = nullptr; // pixel data when the texture comes from memory
    int32_t width = -1, height = -1; // of the pixel data; -1 with a file
    int32_t kind = 4;
};

// Offset of one group of a model placed together at the pointer (world units).
struct STCURSOROFFSET {
    int32_t x = 0, y = 0, z = 0;
};

// The viewpoint animation of the 3DView camera (TriggerPOVAnim).
struct STPOVANIM {
    double startAzimuth = 0, startInclination = 0;
    double targetAzimuth = 0, targetInclination = 0;
    double azimuthStep = 0, inclinationStep = 0;
    int32_t steps = 0; // 11 while an animation runs, 0 when idle
    int32_t counter = 0;
};
extern STPOVANIM g_povAnim;

// Result of C_VIEW::FitCameraToModels: scene centre and the camera distance found.
struct STFITRESULT {
    double x = 0, y = 0, z = 0, distance = 0;
};

class C_VIEW : public QGLWidget, public qzCanvas, public qzResource {
    Q_OBJECT
public:
    // Builds the renderer (no parent widget); the frame timer is initialised.
    C_VIEW();
    // Frees the capture buffer and the background picture; the items of its lists are not
    // owned.
    ~C_VIEW() override;

    // ---- life and GL context (C_VIEW.cpp) -----------------------------------------------
    // Once, from idGL::initializeGL of the "Main" view: own viewports, texture slots, the
    // texture section of Kivo.cfg, the first two textures, the texture timer.
    void Init();
    // Makes the "Main" view's context current and adds one to g_glCurrentDepth. Calls nest:
    // only the outermost DoneCurrent releases the context. Works before g_pView exists.
    static void MakeCurrent();
    // Subtracts one from g_glCurrentDepth and releases the context when it reaches 0; an
    // unmatched call does nothing.
    static void DoneCurrent();
    // Keeps the GL-drawn panels inside the view after a resize of the "Main" view; the 3-D
    // texts take their spacing (g_glyphSpacing) from the side panel's text font.
    void OnResize();

    void Set3DViewport(qzViewport *vp) { m_vp3D = vp; }
    void Set2DViewport(qzViewport *vp) { m_vp2D = vp; }
    void SetScreenViewport(qzViewport *vp) { m_vpScreen = vp; }
    // The 3DView camera values of the coming frame.
    void SetClipRange(double nearClip, double farClip);
    void SetCameraOrbit(double azimuth, double inclination, double roll);
    void SetCameraZoom(double distance);
    // qzCamera::SetFieldOfView on the 3DView camera; answers the field of view set.
    double SetFieldOfView(double fov, double aspect);
    void SetWorkspaceColor(const uint8_t rgb[3]);
    void SetGridColor(const uint8_t rgb[3]);
    // g_blockRes = res, g_halfBlockRes = res / 2, then the cube face vertex table.
    void SetBlockRes(int res);
    void SetWorkspaceHalfX(int v);
    void SetWorkspaceHalfY(int v);
    void SetWorkspaceHeight(int v);
    // Side planes of the 3DView camera through a window rectangle (y counted from the
    // bottom) into m_frustumPlanes; unchanged when the camera is not in orbit mode.
    void UpdateFrustumPlanes(int x0, int x1, int y0, int y1);
    // Recomputes the scene box g_BBOX from the workspace and the groups' box edges.
    // Reads only process-wide values, so it runs before the renderer exists.
    static void UpdateSceneBounds();
    // The scene box of the bare workspace (what UpdateSceneBounds gives with no groups).
    static void UpdateSceneBoundsToWorkspace();
    // x0, x1, y0, y1, z0, z1, nearX, nearY of the box around cells a and b; one static
    // record, overwritten by the next call.
    static const int32_t *SelectionBoxOfCells(const int a[3], const int b[3]);
    // The face (0-5) of the slice plane of axis (0 X, 1 Y, 2 Z, at m_splitXmin / Ymin / Zmin
    // blocks) that looks at the 3DView camera, and that plane (a, b, c, d) on the camera's
    // side into plane when not null: x (y) = s r or (s + 1) r, z = s r - h or s r + h, the
    // normal toward the eye. -1 (plane unchanged) for another axis or without a camera.
    int SlicePlaneTowardCamera(int axis, double plane[4]) const;
    // The same for the main window's font plane (the face only).
    int SliceFaceTowardCamera() const;
    // The text group that follows the pointer, from the side panel's text picture on plane
    // (0 X, 1 Y, 2 Z) in the colour of the user "Me", reading from the camera's side of the
    // slice plane. Only once the controller's text is attached (the text panel accepted).
    // The new group replaces the text group being placed and becomes the cursor group, the
    // only one of the cursor list (offset 0). Answers it; null when nothing was built (no
    // ink, or no room: the model said so).
    C_GROUP *MakeTextGroup(int plane);
    // Whether the camera sees the text on plane from behind, so that its columns must run
    // the other way to read left to right: on the low side of the X or Z slice plane, on the
    // high side of the Y one (the side SlicePlaneTowardCamera answers). False without a camera.
    bool TextSeenFromBehind(int plane) const;
    // Ends the job in progress before a tool change: job 0 writes the selected group's
    // pending move, job 3 cancels its placement (C_CTRL::CancelPendingCreation) and job 24
    // drops the pasted copy it carries (its group deleted, job 0), the tool jobs finish as a
    // second click on their toolbox button would; the slider status returns to -1.
    void FinishCurrentJob();
    // True when a group whose box holds the point has a cube at exactly that position.
    bool IsCellOccupied(int x, int y, int z, bool skipUngrouped);
    // Nested switch to flat 2-D drawing: only the outermost pair pushes and pops GL state.
    void BeginOverlay();
    void EndOverlay();
    // Pushes all GL attributes and sets the state of flat textured drawing: no lighting, no
    // depth test, alpha blending, 2-D textures with the given environment mode (GL_MODULATE,
    // GL_DECAL ...). The caller pops with glPopAttrib.
    static void PushFlatTextureState(int envMode);

    // ---- frame (ViewFrame.cpp) ----------------------------------------------------------
    // One frame into the current context; runs at most one queued command word.
    void Paint();
    void UpdateCameraForFrame();
    // Points vp's camera at the models and backs off until they fit; one static record.
    const STFITRESULT *FitCameraToModels(qzViewport *vp, double tilt);

    // ---- passes (ViewPasses.cpp) --------------------------------------------------------
    void Draw3DViewPass();
    void Draw2DOverlayPass();
    void DrawMiniView();

    // ---- commands (CommandQueue.cpp) ----------------------------------------------------
    // Runs one command string ("word" or "word argument"); unknown words do nothing.
    void ProcessCommand(const QString &command);
    // The frame's command step: answers false when a command is still running.
    bool RunCommandStep();

    // ---- textures and start-up (TextureLoader.cpp, StartStages.cpp) ---------------------
    // Appends a texture request and sets *slot to -1, unless the name is queued already.
    void QueueTextureLoad(int32_t *slot, const QString &name, const QString &file, uint32_t colourKey,
                          const uint8_t *pixels, int width, int height);
    // The view's copy of a loaded texture, or null.
    const STTEXTURE *FindLoadedTexture(const QString &name) const;
    // Reads the menu definition file (view/menu/MenuFile.h) into g_menuItems and queues
    // its textures; answers true when "#END" was reached. A format error is logged.
    bool LoadMenuFile(const QString &path);
    // Once per frame from the 2-D pass: intro picture, start-up stages, GL menu items.
    void RunStartStages();

    // ---- GL menus (view/menu/) -------------------------------------------------------------
    // Layout in the pixels of the "3DView" viewport (view/menu/MenuLayout.h).
    bool SizeMenuItem(STMENUITEM *item);
    void LayoutMenuItem(STMENUITEM *item);
    void LayoutMenuSubItem(int index, STMENUITEM *item);
    void LayoutAllMenuItems();
    // LayoutMenuItem of the item, then of every item whose parent it is (the toolbox and its
    // buttons after a move).
    void LayoutMenuItemWithChildren(STMENUITEM *item);
    // One item as a textured quad in the 2DView's pixel camera (g_boundTexture holds the id
    // of its state), then its render manager.
    void DrawMenuItem(STMENUITEM *item);
    // Every visible, sized item with a loaded texture for its state, in file order (the
    // colour menu and MENU_MINE excepted); then the colour menu above everything.
    void DrawMenuItems();
    void DrawColorMenu();
    // Render managers: library tabs, toolbox state, the colour menu's model pictures.
    void DrawLibraryTabs(STMENUITEM *item);
    void DrawToolboxState(STMENUITEM *item);
    void DrawColorModelGrid(STMENUITEM *item);
    // The toolbox button with that id in state 1, the other eleven and MENU_MOLD in state
    // 0; answers MENU_MOLD (null without it).
    STMENUITEM *SetToolboxButtonState(int32_t id);
    // End of a Mold press: MENU_MOLD state 0, current tool 11, controller job 0.
    void EndMoldPress();
    // ---- the library panel (view/library/) ---------------------------------------------
    // The page of a library id and sub id (32 with sub id -1: the current LEGO kind), or null.
    STLIBPAGE *FindLibraryPage(int libraryId, int subId);
    // Opens a page: 16 MyLib (files picked through the host, appended on every open), 32 the
    // LEGO page of kind subId (sets g_legoKind), 64 KivoLib (the folder is read on the first
    // open only). A page becomes current (g_currentLibraryId), the slider is refitted and
    // Current.cfg written. No file to show: answers 0 and changes nothing else. Answers the
    // page's item count.
    int OpenLibraryPage(int libraryId, int subId);
    // The same with the files given (Current.cfg's pages at start-up); an empty list: 0.
    int OpenLibraryPageWithFiles(int libraryId, const QStringList &files, int subId);
    // Appends the items of the files to the page in grid order (unreadable files and
    // workspaces without groups are skipped); thumbnails are made now (uploadNow, MyLib) or
    // queued for the texture timer; the page's layout follows. Answers the item count.
    int LoadLibraryItems(STLIBPAGE *page, const QStringList &files, bool uploadNow);
    // The item of one file (".vxw" or ".mdl", by suffix), or null; the caller owns it.
    STLIBITEM *LoadLibraryItem(const QString &path, bool uploadNow);
    // The grid again for every item of the page at the present LibView width.
    void LayoutLibraryPageItems(STLIBPAGE *page);
    // Lays g_mdlSlider at the panel's right edge and fits its range to the current page.
    void LayoutLibrarySlider();
    // Whether the page is drawn and searched (a LEGO page only in LEGO mode); false for null.
    bool LibraryPageShown(const STLIBPAGE *page) const;
    // Takes the item off its page (the file stays) and lays the page out again.
    void RemoveLibraryItem(STLIBITEM *item);
    // ---- screen saver (view/ScreenSaverView.cpp) -----------------------------------------
    // Keeps the 3DView camera for the end of the screen saver; puts it back exactly, both
    // mirror flags cleared.
    void SaveSaverCamera();
    void RestoreSaverCamera();
    // Hides (true) or shows the cursor with one override cursor, whatever the calls before.
    static void HideSaverCursor(bool hide);
    // The drift's running clock, and the time since the pointer's last event (ms). Tests set
    // g_saverClock to read their own clock for both.
    static double SaverRunningMs();
    static double SaverPointerMs();
    // The frame's library pass: the LibView viewport beside the slider, then the page.
    void DrawLibraryPass();
    void DrawLibraryPage(double scrollValue);
    // The item held by a drag inside the panel, shrinking toward the remove corner.
    void DrawLibraryDrag();
    // The two GL sliders at the right edge of the view and of the library panel.
    void LayoutSliders();

    // ---- message dialog and capture (Capture.cpp) ---------------------------------------
    // The program's modal message box; answers 1 accepted, 0 Cancel, 2 No.
    static int RunMessageDialog(const QString &text, int language, const uint8_t colour[3], int boxType,
                                const QString &captions);
    // Arms a capture for the next frame and enters the capture job (20).
    void BeginScreenCapture(const QString &name, int kind);
    // Reads the back buffer and writes the result; answers whether the picture was saved.
    bool CaptureScreen(int kind);

    // ---- job panel (SliderJobs.cpp, JobSliders.cpp) ---------------------------------------
    // The side panel's X, Y, Z sliders for the current job and the selected group (nothing
    // without one): Move ranges from the workspace grid (the create job's too once nothing
    // follows the pointer, as after a line), Repeat +-size (remembered as the Repeat limits),
    // Rot90 +-180 by 90, Split 0 .. size at the middle.
    void UpdateJobSliders();
    // Called every frame: when the selection, the job, the shown group's place, size or count,
    // the block size or the brick mode differ from what the side panels were last filled from,
    // fills them again (UpdateJobSliders, or the size text alone without a selected group; the
    // Move job's sliders go back to the workspace's range at 0 when its group is deselected
    // and no lone block is picked). So every edit, undo, redo, New, placement and import shows
    // its result in the panels, whichever road it took.
    void FollowModelInPanels();
    // The Split job's plane (sliderStatus ignored): axis 0..2 at value blocks from the
    // selected group's lowest block; axis 3, or no selected group: nothing.
    void SplitGroupBySlide(int sliderStatus, int axis, int value);

    // ---- scene: drawn by the scene files (view/scene/) ----------------------------------
    void Draw3DScene();
    void DrawMiniViewModel();
    void DrawSelectJobScene();
    void DrawCreateJobScene();
    void DrawGroupJobScene();
    void DrawCopyJobScene();
    void DrawUngroupJobScene();
    void DrawPaintJobScene();
    void DrawDeleteJobScene();
    void DrawRepeatJobScene();
    void DrawMirrorJobScene();
    void DrawRotateJobScene();
    void DrawSplitJobScene();
    void DrawCaptureJobScene();
    void DrawPastedGroupScene();
    void DrawLibraryPlacementScene();
    void DrawScaleJobScene();
    void DrawImageSplitJobScene();
    // Every group of gc_groupList but the n excluded ones (null excludes nothing).
    void DrawGroups(C_GROUP **exclusions, int n);
    // A group's face strips, optionally at a placement point; and mirrored.
    void DrawGroupStrips(C_GROUP *group, const double *point = nullptr);
    void DrawGroupStripsMirrored(C_GROUP *group, const double *point = nullptr);
    // A group that follows the pointer, optionally shifted by an offset record.
    void DrawGroupAtCursor(C_GROUP *group, const STCURSOROFFSET *offset = nullptr);
    void DrawSelectionBrackets();
    void DrawGroupBrackets(C_GROUP *group);
    void DrawDashedGroupBox(C_GROUP *group);
    void DrawGroupLocators();
    void DrawSlicePlane(int axis, bool bounded);
    void DrawSelectionBox(const int a[3], const int b[3]);
    void DrawRubberBand();
    void DrawWorkspaceGrid();

    // ---- scene: what the scenes call of the job tools (face marker, flat groups, previews,
    // size text); SceneStubs.cpp holds them until those tools are built --------------------
    // The translucent face of the group's box under the pointer with the job's icon.
    void HighlightJobFace(C_GROUP *group, int job);
    // The group drawn flat (the image split result).
    void DrawGroupFlat(C_GROUP *group);
    // The Delete tool's preview of the group (blocks about to go, faces they uncover).
    void DrawDeletePreview(C_GROUP *group);
    // The copies the Repeat tool will add along face (0-5) for count blocks: whole copies from
    // the group's strips, the last partial copy from the strips cut at its layers with its
    // open end closed. Answers the blocks it adds (0 for a missing group, a face outside 0-5
    // or a group without size on the axis); RepeatScalePreview.cpp.
    int DrawRepeatPreview(int groupID, int face, int count);
    // The group drawn factor (2 or 3) times as large with its brackets, its box's lower corner
    // kept in place (Scale tool); RepeatScalePreview.cpp.
    void DrawGroupScaled(C_GROUP *group, int factor);
    // The group's strips scaled by factor and shifted by t (the selected group's strips are
    // culled against the eye at their scaled planes).
    void DrawGroupStripsScaled(C_GROUP *group, int factor, const int32_t t[3]);
    // The Split tool's plane across the split group; derives the cut positions from
    // m_jobFacePoint and sets the panel's slider of the axis when its cut moved.
    void DrawSplitPlane(int axis);
    // The faces of hidden blocks of the group that look into the Delete layer box.
    void DrawDeleteBoxInnerFaces(C_GROUP *group);
    // The size text and block count of the job panel for the current job (Repeat and Scale
    // follow their previews; no blocks read 0 x 0 x 0); JobSliders.cpp.
    void UpdateDimensionText();
    // The image split picture and its frame (before its blocks are made); ImageSplitPicture.cpp.
    void DrawImageSplitPicture();

    // ---- the picture split (ImageSplit.cpp) and the floor picture (ImageTexture.cpp) -------
    // The picture of a new split (the renderer keeps its own copy until the clean-up) and its
    // file: crop rectangle the whole picture, key colour white, tolerance 0, step 0.
    void TakeSplitPicture(const QImage &picture, const QString &path);
    // Makes the split dialog on first use (parent the main window), resets it, gives it the
    // picture's size (X 0..width, Y 0..height, A -128..128), places it 20 pixels inside the
    // main window's bottom-right corner, shows it; step 0.
    void OpenImageSplitDialog(int width, int height);
    // The crop in picture pixels (x0, x1, y0, y1; y from the bottom), in order and inside the
    // picture (the crop edges are dragged freely on the floor).
    void ImageSplitCrop(int crop[4]) const;
    // Whether a split is in progress: its job (also under a view job), its picture or its
    // shown dialog.
    bool ImageSplitRunning() const;
    // Closes and forgets the split dialog, then cancels the split (slotProcessImage(-1)).
    void CancelImageSplit();
    // Finishing step: the group "IMAGE_SPLIT" takes its own "IMAGE_SPLIT%1" name and loses the
    // blocks whose red, green and blue all lie within the tolerance of the key colour (a
    // group left empty is deleted). Answers the group's id, -1 when no group is left.
    int RemoveKeyColourBlocks();
    // The split picture dropped, step 0, the picture no longer shown, its texture deleted.
    void CleanUpImageSplit();
    // Removes a named texture from the "Main" view (nothing when there is none).
    void DeleteTextureByName(const QString &name);
    // The workspace floor picture: the renderer takes the picture (owned) and the id of its
    // texture "__WorkspaceBkgndImage__"; Clear drops both. Null: no floor picture.
    void SetBackgroundPicture(QImage *picture, int textureId);
    void ClearBackgroundPicture();

    // ---- the Split job and the face of a group's box (SplitJob.cpp, JobFaceMarker.cpp) ----
    // Job 17 on the controller's selected group: split limits from its size in blocks, the
    // panel's sliders, no hovered face. False (nothing changed) when no group is selected.
    bool BeginSplitJob();
    // Job 0, no picked block. Answers true.
    bool EndSplitJob();
    // Cuts the group: its blocks beyond position on the axis (0 x, 1 y, 2 z) become the new
    // group "<name>_SPLIT", five blocks further along the axis, with undo kind 55; then job 0.
    // A cut that leaves either part empty changes nothing. Answers 0.
    int SplitGroupAtPosition(int groupId, int position, int axis);
    // The face (0..5) of the group's box, widened by 1.1 half blocks, under the controller's
    // pointer: m_jobFaceID, the active plane by the face left, the camera's pick plane and
    // m_jobFacePoint (the split plane position). While m_sliderStatus is 1 nothing moves.
    void PickGroupBoxFace(C_GROUP *group, int job);
    // Steps after a face was found: the active plane (the axis across the face left before;
    // on the first face 0 for faces 0 and 5, else 2), the camera's pick plane on the face and
    // m_jobFacePoint under the pointer (under the left press while the button is held, but
    // not in job 17).
    void FollowHoveredFace(C_GROUP *group, int face, int job);
    // The face (0..5) of the box under window point (x, yGL) with y upward: the highest id
    // whose projection holds it, -1 none.
    int FaceOfGroupBoxAt(C_GROUP *group, double x, double yGL);
    // The textured unit square of a job icon (nothing for an id below 0).
    static void DrawJobIconQuad(int textureId);

public slots:
    // The picture split dialog's steps: 1 sizes from the crop, 2 the blocks (refused with a
    // message above the cube pool's capacity), 3 finish (key colour removed, an undo
    // snapshot, the document named after the picture), -1 cancel (the blocks deleted); every
    // end of the split drops the picture and its texture and ends job 18.
    void slotProcessImage(int step);
    // In step 2 the A value is the key colour's tolerance (0..255); others: nothing.
    void SlotAxisDataChanged(int axis, int value);
    // The split dialog's sliders: ids 0-2 and 10-12 the split minimums, 3-5 the maximums.
    void DragSliderSlot(int id, int value);
    // The panel's Cut button: the split group cut at the active plane's cut position; the
    // Split job goes on with the remaining group.
    void SlotSplitImage();

public:
    int32_t m_deleteBox[6] = {0, 0, 0, 0, 0, 0}; // Delete layer box: x, y, z min and max pairs
    int32_t m_prevJobFaceID = -1;                // face the pointer was on before, -1 none
    double m_jobFacePoint[3] = {0, 0, 0};        // split plane position: the point on the job face
    int32_t m_splitCutPos[3] = {0, 0, 0};        // cut position per axis (world units)
    uint8_t m_imageKeyColor[3] = {0, 0, 0};      // the image split's key colour (picked in step 2)
    uint8_t m_imageKeyTolerance = 0;             // and its tolerance
    // Set once the image split picture has been shown (its progress message is closed then).
    uint8_t m_pictureShown = 0;

signals:
    void SetStatusBarMessageSignal(QString str);
    void SetBlockInfoSignal(int nofBlocks, int sizeX, int sizeY, int sizeZ, bool isGroup = true);
    void signalMenuCommand(int axis);

public slots:
    // Serves one texture request per tick of m_textureTimer.
    void LoadTextureSlot();
    // Starts the animated turn to a preset view; answers the face that becomes current, or
    // -1 for a negative arrow.
    int TriggerPOVAnim(int pickedPOVFace, int pickedOrthoPOV);
    void slotUpdateText(QString) {}

    // ---- the side panel's slider jobs (SliderJobs.cpp) ---------------------------------
    // Slider phases: 0 press, 1 move, 2 release, 10 + axis a typed value; axis 0 X, 1 Y,
    // 2 Z, 3 H; values in blocks. Every slot that needs the selected group does nothing when
    // no group has the controller's selected id.
    // m_sliderStatus = phase, then by the controller's job: 0 MoveGroupBySlide, 3 the
    // placement rule of CreateBySlide, 4 the Repeat face and ExtendGroupBySlide (the extend
    // face follows), 5 the zoom step, 17 SplitGroupBySlide.
    void SlotSlideMoved(int sliderStatus, int axis, int value);
    // Moves the selected groups by whole blocks (press takes the reference, moves set pending
    // offsets, a release away from the reference commits with undo kind 23; a typed value
    // moves and commits at once, a typed Z never below the floor, and a typed value that
    // would take any block beyond the reader's range (BlockReach.h) moves nothing, pushes
    // nothing and shows "You can't move too far at once!"); without a selection it moves the
    // controller's picked ungrouped block.
    void MoveGroupBySlide(int sliderStatus, int axis, int value);
    // The Repeat job by slider: a press on a new axis resets the other two sliders inside the
    // remembered limits and prepares the slice tables; a move sets face and length (a Z plane
    // below the floor is ignored). The commit is the command "FinishRepeat".
    void ExtendGroupBySlide(int sliderStatus, int axis, int value);
    // Queues "FinishRepeat <active face>" with the job face set to it.
    void SlotExtendGroup();
    // The create job's sliders (pen plane and text plane positions).
    void CreateBySlide(int sliderStatus, int axis, int value, bool forceSet = false);
    // The Scale job's step (0 .. 4, 2 unchanged).
    void ZoomGroupBySlide(int sliderStatus, int axis, int value);
    // A value typed on the side panel for its axis: the Repeat length (job 4), the split
    // plane (jobs 4 and 17), the picked block's or the selected group's place (job 0; a place
    // beyond the reader's range moves no group).
    void ProcessEditSliderValue(int axis, int value);
    // The split plane's axis; in job 8 the selected group is mirrored about it.
    void SlotAxisSelected(int axis);
    // Turns the selected group by value degrees about the axis, the sense as seen from the
    // camera.
    void slotRotate(int axis, int value);
    // The model being placed or pasted (models 10, 11, 12 in jobs 3 and 24) takes the colour.
    void updateRecentColorSlot(unsigned char r, unsigned char g, unsigned char b);
    // A typed value of the side panels (change kinds 1-4: ProcessEditSliderValue with the
    // record's value of its axis); null and kinds 5-10: nothing.
    void slotUpdateModJobData(const STMODJOBDATA *data);
    // The text panel's accept: the panel draws its text picture, which becomes the text
    // group being placed (MakeTextGroup on the main window's font plane); the create job (3)
    // with the text model (10) becomes current in any case.
    void slotCreateTextModel();
    // "X x Y x Z" of a size in blocks, in millimetres (LEGO heights by brick kind).
    QString SetDemensionString(int nofX, int nofY, int nofZ);

public:
    int32_t m_sliderStatus = -1;
    QTimer *m_textureTimer = nullptr;
    int32_t m_nofServedTextureRequests = 0;
    QList<STTEXTUREREQ *> m_textureRequests;
    qzViewport *m_vp3D = nullptr, *m_vp2D = nullptr, *m_vpScreen = nullptr;
    qzViewport *m_vpMini = nullptr, *m_vpLib = nullptr;
    int32_t m_showFlags = 8; // 0x08 shows the floor grid
    uint8_t m_workspaceColor[3] = {255, 255, 255};
    uint8_t m_gridColor[3] = {0, 0, 0};
    double m_frustumPlanes[4][4] = {};
    uint8_t m_frustumPlanesSet = 0; // the planes hold a selection region
    double m_nearClip = 10, m_farClip = 100000;
    double m_azimuth = 30, m_inclination = 60, m_roll = 0;
    double m_distance = 4000;
    uint8_t m_startScreenSaver = 0;
    // The camera as it was when the screen saver started (view/ScreenSaverView.cpp).
    struct SaverCamera {
        double target[3] = {0, 0, 0};
        double azimuth = 0, inclination = 0, distance = 0;
        double pan[2] = {0, 0};
    } m_saverCamera;
    double m_saverTurnTime = 0, m_lastPointerMoveTime = 0;
    double m_polarDist = 0;
    uint8_t *m_captureBuffer = nullptr;
    QImage *m_backgroundPicture = nullptr; // the workspace background picture, null if none
    int32_t m_overlayDepth = 0, m_overlayPushes = 0;
    int32_t m_splitXmin = 0, m_splitXmax = 0, m_splitYmin = 0, m_splitYmax = 0;
    int32_t m_splitZmin = 0, m_splitZmax = 0;
    // The group that follows the pointer (a model being created, a copy being pasted): the
    // shared job state record's job group (g_jobState), which the Copy commit names.
    C_GROUP *&m_pCursorGroup;
    QList<C_GROUP *> m_pCursorGroupList;
    QList<STCURSOROFFSET> m_cursorGroupOffsets;
    int32_t m_splitGroupID = -1;
    int32_t m_splitGroupPlaneID = 2;
    // Image split: the picture's width and height on the floor (world units, centred on the
    // origin), the edge under the pointer (0 x min, 1 x max, 2 y min, 3 y max, -1 none) and
    // the floor cell centre under the pointer.
    double m_imageSplitSize[2] = {0, 0};
    int32_t m_imageSplitHoverEdge = -1;
    double m_imageSplitGroundPoint[3] = {0, 0, 0};
    // The crop rectangle on the floor (x min, x max, y min, y max; all 0: the picture's size
    // centred on the origin), the edge held by a drag (-1 none) and the column and row of the
    // block whose colour was picked for removal.
    double m_imageSplitRect[4] = {0, 0, 0, 0};
    int32_t m_imageSplitHeldEdge = -1;
    int32_t m_imageSplitPickCell[2] = {-1, -1};
    // The split picture (its own pixels), its file and its texture; -1 none.
    QImage m_splitPicture;
    QString m_splitPicturePath;
    int32_t m_splitTextureId = -1;
    int32_t m_backgroundTextureId = -1; // the floor picture's texture, -1 none
    int32_t m_captureState = 0;         // 0 idle, 1 frame shown, 2 capture on the next 2-D pass
    int32_t m_captureKind = 0;          // 1 whole view to a file, 2 thumbnail, 3 board picture
    int32_t m_captureFrame[4] = {};     // x0, x1, y0, y1 in 2DView pixels
    // The snapshot frame's square in the 2DView (x0, x1, y0, y1, window pixels, y upward):
    // where DrawCaptureFrame draws it and where the capture job looks for its shutter.
    void CaptureFrameSquare(int32_t out[4]) const;
    QString m_captureFile;
    uint8_t m_pendingHeader[32] = {};
    QString m_thumbTargetFile;
    QString m_tempPath;
    QString m_legoTargetFile;
    uint8_t m_libPanelMode = 0;
    STFRAMETIMER m_frameTimer;
    float m_fps = 0;
    int &m_jobFaceID; // the shared job state record's (g_jobState)
    int32_t m_idCurrModelingJob = 0;
    QList<STLIBPAGE *> m_libPages;
    // Items taken off their pages; freed with the view, as a queued texture request may
    // still point at their pixels.
    QList<STLIBITEM *> m_removedLibItems;
    int32_t m_lastMadeTexture = -1; // the answer of the last C_DATA::CreateRgbTexture

    uint8_t m_initialised = 0;      // set by Init; the start-up stages wait for it
    uint8_t m_minMaxHidden = 0;     // the first maximised frame has been seen
    uint8_t m_introDone = 0;        // the intro model step has run
    uint8_t m_lastCaptureSaved = 0; // result of the last capture

private:
    // A GL texture of an item's pixels (side x side, 4 bytes a pixel), made now.
    int UploadItemTexture(STLIBITEM *item, int side);
    void FinishTextureLoading();
    void RunStageStep();
    // Stage 3's open of the file named on the command line, after the restore.
    void OpenStartupFile();
    void AdvanceStages();
    void DrawIntroPicture(const STTEXTURE *intro);
    void DrawSizeText();
    void DrawCaptureFrame();
    // The magenta frame around the toolbox's selection-mode button of the selection jobs.
    void DrawSelectionModeFrame();
    void DrawPickOutlines();
    // Scene dispatch (SceneRenderer.cpp): the scene of a job, of a temporary view job by the
    // job it interrupted, and the Move tool's scene.
    void DrawJobScene(int job);
    // Draws the scene of a tool job that looks the same under a view job; false for others.
    bool DrawToolScene(int job);
    void DrawViewJobScene(int job, int prevJob);
    void DrawMoveJobScene();
    // Shared by the Group, Copy and Ungroup scenes: all groups but the target, the target
    // through the tool's block drawer, the brackets.
    void DrawSelectionTarget(C_GROUP *target, void (*drawer)(C_GROUP *), bool studs);
};

extern C_VIEW *g_pView;
// Nesting count of C_VIEW::MakeCurrent calls not yet matched by C_VIEW::DoneCurrent.
extern int32_t g_glCurrentDepth;
// The eight corners of the scene box (UpdateSceneBounds): min corner second, max corner last.
extern double g_BBOX[8][3];
// Blinking value for highlight colours: 10, 30, ..., 250, 230, ..., 10.
extern int32_t g_pulseValue, g_pulseDirection;
// The "Main" view's scene drawing switch; cleared, the 3DView pass applies the camera only.
extern uint8_t g_drawScene;
// Height scale of the 3DView camera in LEGO mode (1 outside it).
extern double g_legoHeightRatio;
// Screen saver: 0 off, 1 on, 2 on with the pointer moved.
extern int32_t g_screenSaverState;
// A clock for tests (ms); null: the "Main" view's frame timer.
extern double (*g_saverClock)();
// The view's copies of the "Main" view's loaded textures, at the same index.
extern QList<STTEXTURE> g_viewTextures;
// The picture beside a board file: its ".lego" suffix (any case) becomes ".png", any other
// name gets ".png" appended, so the picture never takes the board file's name.
QString BoardPicturePath(const QString &boardFile);
// The workspace background picture (drawn by the scene files).
void DrawBackgroundPicture(C_VIEW *view);
// Where a floor picture of width x height pixels lies (before the zoom): x0, x1, y0, y1 in
// world units, centred, its aspect kept, as wide or as high as the workspace's grid span.
void BackgroundPictureRect(double width, double height, double rect[4]);
// The translucent floor of the current LEGO layer (LEGO layer view only).
void DrawLegoSlicePlane(C_VIEW *view);
// Previews of the create tools, drawn by the tool files: the face box, the line in
// progress, the text plane, and the single-block extension of the Repeat tool.
void DrawFaceBoxPreview(C_VIEW *view);
void DrawLinePreview(C_VIEW *view);
void DrawTextPlane(C_VIEW *view);
void DrawBlockExtendPreview(C_VIEW *view);
// After a texture has loaded: the menu layout when it completes the menu textures, and the
// state pictures of the items that name it (view/menu/MenuView.cpp).
void BindMenuTextures(C_VIEW *view, const QString &loadedName);
// Whether the pointer is over the GL menu item with that id (the controller's hit test).
bool PointerOverMenuItem(uint32_t itemId);
// The STL checker's preview of the mesh under inspection (job 27). The program has no STL
// checker: it draws nothing.
void DrawStlCheckPreview();
// The names of the picture textures of the "Main" view: the split picture and the floor's.
extern const char kImageSplitTextureName[];
extern const char kBackgroundTextureName[];
