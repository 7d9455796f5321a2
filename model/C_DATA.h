#pragma once
// The workspace model: groups, pools, selection, undo indices, sprites and scratch.
// Most state is in the model-wide globals (ModelGlobals.h); the object holds the rest.

#include "model/C_GROUP.h"
#include "model/FaceBox.h"
#include "model/files/LegoFile.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class C_SPRITE;
class QImage;
class C_SPRITEMODEL;
class StripFaceLists;

// The counter behind MakeUniqueGroupName's numbers for a name kind (kinds 0, -1, 1, 2 share
// one; 13 and 15 share one). The users' group-node names share the counters of 0..10.
int &GroupNameCounter(int kind);

// "Out of memory for cubes !" in the four languages.
extern const char *const kMsgOutOfMemoryCubes;

class C_DATA : public QObject {
    Q_OBJECT
public:
    // Builds the model: face box, an empty workspace (ResetWorkspace(false)), undo indices,
    // and the sprite "Me" when g_spriteList is empty. InitModelGlobals must have run.
    C_DATA();
    ~C_DATA() override;

    QMutex m_faceAppendLock;
    uint8_t m_stripBuildMark = 0;
    // Strip build scratch, grow-only: per direction a slice grid of cube pointers and one of
    // colour keys (0 empty) with their capacity in cells, and the sorted face lists.
    int m_sliceCapacity[6] = {};
    STCUBE **m_sliceCells[6] = {};
    uint32_t *m_sliceMask[6] = {};
    std::unique_ptr<StripFaceLists> m_stripFaces;
    uint8_t m_firstPushOfRun = 1;
    int32_t m_restoreResult = 0;
    int32_t m_restoredKind = -1;
    int32_t m_undoPtr = -1;
    int32_t m_nofUndo = 0;
    // The snapshot Undo stops at, in a history that began with blocks on screen (leaving LEGO
    // mode); -1 none: Undo from the first snapshot empties the workspace, as it was before.
    int32_t m_undoFloor = -1;
    // The snapshot the workspace was last saved as: the undo pointer when a whole-workspace
    // save, or an open or import into an empty workspace, made a file the document; -1 none.
    int32_t m_savedUndoPtr = -1;
    // 1 while the state on screen could not be written as a snapshot: no snapshot holds it, so
    // the next Undo returns to the one at the pointer instead of stepping back over it.
    uint8_t m_unwrittenState = 0;
    // Set while the program reads one of its own snapshots (undo, redo, the crash restore, the
    // export's return): the reader's checks meant for the user's files stand aside.
    uint8_t m_restoringAfterExport = 0;
    int32_t m_unGroupID = -1;
    int32_t m_repeatState[4] = {-1, 0, 0, 0};
    double m_imageScale = 1.0;
    QList<int> m_selectedGroupIDList;
    C_SPRITEMODEL *m_pCurrentModel = nullptr;
    STFACEBOX m_faceBox;
    double m_workspaceOrigin[3] = {};
    double m_lastPickPoint[3] = {};
    int32_t m_lastPickCell[2] = {};
    uint8_t m_faceBoxFlag0 = 0;
    uint8_t m_faceBoxFlag1 = 1;
    uint8_t *m_thumbScratch = nullptr;
    int32_t m_thumbScratchSize = 0;
    double m_modelExtent[6] = {};
    // Width of the line model in blocks (2.0 when the line, pen or text is chosen).
    double m_lineWidth = 2.0;

    // ---- The object (C_DATA.cpp) ----
    // Empties the workspace to one ungrouped group without cubes: pools, visible table and
    // groups reset, selection emptied. keepBackground false drops the renderer's background
    // picture. Undo indices, sprites and the block size stay.
    void ResetWorkspace(bool keepBackground);
    // Disables sliderX (0), sliderY (1) or sliderZ (2) of the side panel; others: nothing.
    void DisableModelingJobControl(int kind);
    // value clamped to min, then to max; handed to slider X/Y/Z/H (axis 0..3).
    void SetModelingJobSlider(int axis, int value, int min, int max, int step, int page);
    // The same for a slider that shows where a group or block lies: [min, max] is widened to
    // hold value instead, so that a group wider than the workspace, or lying beyond it, reads
    // its own place (its range in the workspace would be empty or miss it).
    void SetPlaceSlider(int axis, int value, int min, int max, int step, int page);

    // ---- Groups (GroupList.cpp) ----
    C_GROUP *FindGroupById(int id) const;
    C_GROUP *GetUngroup() const { return FindGroupById(-1); }
    // Search starts after entry 0 (so "UNGROUP" answers -1 / null).
    int FindGroupIdByName(const QString &name) const;
    C_GROUP *FindGroupByName(const QString &name) const;
    // Smallest id >= 0 that no group uses (ids above 32,764 are not considered).
    int NextFreeGroupId() const;
    // A name of the kind's pattern that no group has (advances the kind's counter).
    QString MakeUniqueGroupName(int kind, const QString &text);
    // Base of the name + "_" + a random number that no group has; "CANNOT_GET_UNIQUE".
    QString MakeUniqueNameFromBase(const QString &name) const;
    // A new empty group (no cube run yet) appended to gc_groupList; null when no id is free.
    C_GROUP *CreateGroup(int kind, const QString &name, const QString &parentName);
    // CreateGroup followed by room for n cubes in its cube run. When the cube pool refuses,
    // the new group is discarded again (DiscardNewGroup: the selection and the job stay),
    // "Out of memory for cubes !" is shown and null answered, so that no group without a
    // cube run is left in the list.
    C_GROUP *CreateGroupWithRoom(int kind, const QString &name, const QString &parentName, int n);
    // Whether the cell index of these new groups (their cubes written, bounds updated here)
    // fits the cell pool beside the runs it holds. A reader asks before the rebuild, which
    // would end the program on a full pool; a box too large to index needs no run.
    bool CellIndexFits(const QList<C_GROUP *> &groups);
    // Every group with that id gets its needs-refresh byte set.
    void MarkGroupDirty(int id);
    // Adds the offset to the four corners of every strip of the group.
    void TranslateGroupStrips(C_GROUP *group, const int32_t offset[3]);
    // Makes id the selected group (toggle adds/removes it). Answers the group or null.
    C_GROUP *SelectGroup(int id, bool toggle);
    // Id remap of a load into an existing workspace: Begin lists the ids in use; Map answers
    // the id for a group id read from the file: the same answer for the same old id, the old
    // id itself when it is free, else the smallest id free in the workspace and in this load
    // (ids 0..32,764); -1 for -1, and -1 when no id is left.
    void BeginGroupIdMapping();
    int MapLoadedGroupId(int oldId);

    // ---- Edits of groups (GroupEdits.cpp) ----
    // Fills box (x0, y0, z0, nx, ny, nz, total) with new ungrouped cubes of colour rgb,
    // skipping cells held by a group of avoid; false (nothing added, message shown) when the
    // cube pool has no room.
    bool FillBoxWithCubes(const int box[7], const uint8_t rgb[3], int unused, const QList<C_GROUP *> &avoid);
    // Appends to group a the cubes of b not on a cube of a, then deletes b. Answers 0, or -1
    // (nothing changed, message shown) when the cube pool has no room.
    int MergeGroupInto(int a, int b);
    STSEGMENT *RemoveSelectedCubes(C_GROUP *group);
    STSEGMENT *RemoveSelectedCubesById(int id);
    STSEGMENT *RemoveMarkedCubes(C_GROUP *group);
    // Copies the group's selected cubes into the ungrouped group; answers the number of the
    // group's cubes that are not selected, or -1 when the cube pool has no room.
    int MoveSelectedCubesToUngroup(C_GROUP *group);
    // Moves the group's runs (cubes, cells, visible list, strips) behind all others.
    // False when the visible table could not move the list (the pools did move).
    bool MoveGroupSegmentsToTop(int id);

    // ---- Selection, counts, deletion (GroupDelete.cpp) ----
    void ClearGroupSelection(int id);
    int CountSelectedCubes(int id) const;
    bool HasAnyCubes() const;
    // Deletes a group (its runs freed, taken out of the list, holders told to forget it) or,
    // for id < 0, empties the ungrouped group. The selection is emptied, the controller's pick
    // state reset, the palette shown in the Repeat job and, for flag 0, the size text redone:
    // the user's own deletion.
    void DeleteGroup(int id, uint8_t flag);
    // Takes back a group that a load, an import or a new shape made a moment ago and then
    // refused (no room, a damaged file): its runs freed, its visible list removed, out of the
    // list and destroyed, holders told to forget it. It never was the user's, so the
    // selection, the job, the pick state, the palette and the size text stay as they are.
    // An id below 0 or one that no group has does nothing.
    void DiscardNewGroup(int id);

    // ---- Refresh (Refresh.cpp) ----
    // Full rebuild of a group's derived parts (bounds, cell table, handles, visible list,
    // model bounds, strips). False when the group is null, has no cubes, gets no cell table,
    // or was the intro model, which the strip build copies and removes: then *removed is set
    // and the pointer must not be used again.
    bool RebuildGroup(C_GROUP *group, bool *removed = nullptr);
    // Rebuilds the parts named by mask: 0x01 cell table, 0x02 handles, 0x04 cell lookup,
    // 0x08 visible list, 0x10 strips, 0x40 strip recolour (not with 0x20); bounds always.
    // Answers false when the group was removed (intro model).
    bool RebuildGroupParts(C_GROUP *group, int mask);
    // Rebuilds every marked group (with cubes, or the ungrouped group) with the mask and
    // clears its mark; then moves the position sliders to the selected group.
    void RefreshDirtyGroups(int mask);
    // The refresh that follows a snapshot of the given undo kind (kind 2 rebuilds all).
    void RefreshAfterSnapshot(int kind);
    // Empties the cell and strip pools and the visible table and rebuilds every group.
    void RebuildAllGroups();
    // Marks only the group with that id for refresh.
    void MarkOnlyGroupDirty(int id);
    // Selection box, edges, face handles and centre of the group.
    void BuildGroupHandles(C_GROUP *group);

    // ---- Spatial queries (Queries.cpp) ----
    // The group's first cube and its count (*count 0 and null when no such group).
    STCUBE *GetGroupCubes(int id, int *count) const;
    // Groups whose bounds meet the box (limits included), entry 0 included, in list order.
    QList<C_GROUP *> FindGroupsInBox(int xmin, int xmax, int ymin, int ymax, int zmin, int zmax) const;
    // Clears the group's selected bits, then answers its first cube inside the renderer's
    // selection region (in LEGO layer mode only on that layer), or null.
    STCUBE *FindFirstCubeInRegion(int id);
    // Marks (0x80) the group's cubes whose centres lie inside the selection region.
    void SelectCubesInRegion(int id);
    // box: xmin, xmax, ymin, ymax, zmin, zmax (centres), nx, ny, nz, total. Fills out with
    // the groups meeting the box; answers the cells of the box that one of them holds (the
    // total when none meets it).
    int CountOccupiedCellsInBox(const int box[10], QList<C_GROUP *> *out) const;
    // Extent of all cube faces (m_modelExtent; zeros without cubes).
    void ComputeModelExtent();
    void GetModelExtent(int *width, int *depth, int *height);
    // g_cubeFaceCorners for the half block size h.
    static void BuildCubeFaceVertexTable(int h);
    // Scales and centres the imported triangles at g_arenaScratch (172-byte records) to fit
    // the workspace; count < 1 reuses the previous count. A flat set (no width or depth) is
    // refused: false, nothing changed.
    bool FitStlTrianglesToWorkspace(int count);

    // ---- Block size (BlockSize.cpp) ----
    // g_blockRes = r (> 0; smaller sizes are refused with false), face corners, face box.
    bool ApplyBlockRes(int r);
    // The same, and the grid bounds of the workspace.
    bool ApplyBlockResAndGridOrigin(int r);
    // The face box for one block of size r, current colour, offset 0; then the above.
    bool ResetFaceBox(int r);
    // Converts every cube from block size a to b and rebuilds every group; false (nothing
    // changed) when a or b is not positive.
    bool RescaleAllCubes(int a, int b);

    // ---- Text model (model/primitives/TextGroup.cpp) ----
    // A "TEXT_%1" group from a text picture of any size, read bottom row first: every pixel
    // whose red, green and blue are all below 200 becomes one block of colour rgb. plane 0
    // stands the text upright in the YZ plane (every x 0), 1 upright in the XZ plane (every
    // y 0), 2 lays it flat on the floor (rows along y); mirrored runs the columns the other
    // way, for text seen from behind. Once the picture has proved to hold ink, replaced (the
    // text group this one replaces; may be null) is deleted. The new group is moved to the
    // origin (smallest x and y 0, lowest blocks on the floor), hidden from picking and
    // rebuilt. Answers it; null when the picture has no ink, plane is not 0..2, or the picture
    // is too large for the block size (nothing changed), and null with "Out of memory for
    // cubes !" shown when the cube pool has no room (no group left).
    C_GROUP *CreateTextGroup(const QImage &picture, int plane, const uint8_t rgb[3], bool mirrored,
                             C_GROUP *replaced);

    // ---- Model library (LibraryCaption.cpp; CreateRgbTexture in view/RgbTexture.cpp) ----
    // Takes a ".mdl" file and the library item's JK flag (the group's m_noStuds). Its blocks
    // become a new hidden group handed to the placing job (files/LibraryModelFile.h); an
    // unreadable file changes nothing.
    void LoadLibraryModel(const QString &path, bool jk);
    // Caption of a model-library button: "[count] name" in LEGO mode (g_legoMode 1), else the
    // name alone (the name from the host). Set through the host, which repaints the button.
    // A null button changes nothing.
    void SetCountCaption(QObject *button, int count);
    // Makes the "Main" view's texture called name (file name the same) from width x height
    // RGB pixels, 3 bytes each, rows in the order given; reads exactly width * height * 3
    // bytes. A name registered already answers its id. Answers the GL id (> 0), or 0 or less
    // when refused (no view, null pixels, a side <= 0 or above kMaxRgbTextureSide) or when the
    // store failed. The answer from the store becomes the renderer's m_lastMadeTexture.
    // Needs GL: defined in moldaris_gui, so nothing in moldaris_model may call it.
    int CreateRgbTexture(const uint8_t *rgb, int width, int height, const QString &name);
    static constexpr int kMaxRgbTextureSide = 16384;

    // ---- STL import (io/StlImportGroup.cpp: defined in moldaris_io, so nothing in
    // moldaris_model may call it) ----
    // Reads a binary STL of the cube export or the world exporter at path and adds its blocks
    // as one new group named after the file's base name. A refused file gets its message in
    // the user's language (none when the file is missing or fills no cell) and leaves the
    // workspace as it was. Answers true when blocks were created; then publishes the import's
    // extents and grid size and resets the face box to g_blockRes.
    bool ImportSTL(const QString &path);

    // ---- Pictures (model/PictureBlocks.cpp; SetImageTexture in view/ImageTexture.cpp) ----
    // The crop x0 .. x1, y0 .. y1 of picture (pixels, y counted from the picture's bottom;
    // put in order and clamped to the picture) scaled to width x height blocks without
    // smoothing: one block per pixel, the new group named exactly "IMAGE_SPLIT" (also when a
    // group of that name exists), centred on the origin at whole blocks, resting on the floor,
    // rebuilt. Answers it; null and no group for a null picture, width or height below 1 or
    // an empty crop, with "You can't move too far at once!" shown when its edges would lie
    // beyond the range the reader keeps (BlockReach.h), and, with "Out of memory for cubes !"
    // shown, when the pool has no room.
    C_GROUP *CreateImageSplitBlocks(const QImage &picture, int x0, int x1, int y0, int y1, int width,
                                    int height);
    // The picture becomes a texture of the "Main" view and the 3DView camera looks straight
    // down on it: as the workspace floor picture (asBackground, the renderer then draws it
    // under the grid and owns a copy), or as the picture of the image split (the controller
    // enters job 18). Pictures of other than 24 or 32 bits a pixel are refused silently (false,
    // nothing changed); when the pixel buffer cannot be had "Cannot alloc workspace volume!"
    // is shown and false answered (a floor picture is then already gone).
    // Needs GL: defined in moldaris_gui.
    bool SetImageTexture(const QImage &picture, bool asBackground);

    // ---- Tool edits (model/edits/) ----
    // Group commit: the selected ungrouped cubes become a new group and the selected groups
    // are merged. Answers the resulting id, -1 when nothing was grouped (also when the pool
    // had no room for the new group: nothing changed, message shown). Pushes kind 24.
    int GroupSelection();
    // Merges the listed groups into the first (pushes kind 24); with fewer than two ids the
    // ungrouped cubes are grouped first. Answers the first id, -1 for nothing to merge.
    int MergeGroupList(QList<int> ids);
    // Merges every group and the ungrouped cubes into one group (before an export). Answers 0
    // when groups were merged, 1 when only ungrouped cubes were grouped, the id of the only
    // group when there was nothing to merge, -1 for an empty workspace.
    int MergeAllGroups();
    // Ungroup commit on the controller's selected group; pushes kind 25.
    void UngroupSelectedGroup();
    // Copy commit: a new group of the group's cubes (selection mode 1) or of its selected cubes
    // (2 to 4) placed at the origin, handed to the paste job (24). No snapshot.
    void CopySelectionToNewGroup(C_GROUP *group);
    // Paints the selected cubes of the selected group with g_currentColor; pushes kind 29
    // when a cube was painted. The second form returns to job 0 first.
    void PaintSelection();
    void PaintSelectionAndEndJob();
    // The Mold tool's carve: removes from every other group the cubes on the carving group's
    // cells, deleting groups left empty, and sets g_snapshotPending. No snapshot.
    void SubtractGroupFromOthers(int id);
    // Job starters of the toolbox buttons.
    void BeginGroupJob();
    void BeginCopyJob();
    bool BeginUngroupJob();
    void BeginMirrorJob();
    void BeginRotate90Job();
    void ReturnToDefaultJob();
    void ResetCtrlDragState();

    // Scale tool (model/edits/ScaleEdit.cpp). Starts the job on the selected group (false
    // when none): makes the half- and third-size copies.
    bool BeginScaleGroup();
    // Commits the job's step (STEDITJOBSTATE::m_zoomLevel); pushes kind 56 when the size changed.
    // An enlargement that would reach beyond the reader's range (BlockReach.h) keeps the group
    // and shows "You can't move too far at once!".
    void ApplyGroupScale();
    // A copy reduced by 2 (kind -2) or 3 (kind -3) named name; -1 when it would be empty or
    // the pool or the scratch has no room (nothing left behind).
    int MakeReducedCopy(C_GROUP *group, int kind, const QString &name);
    // A copy enlarged n times; -1 when the pool has no room (nothing left behind).
    int MakeEnlargedCopy(C_GROUP *group, int n, const QString &name);
    // Room check before the steps x2 (3) and x3 (4).
    bool CanScaleSelection(int step);

    // Repeat, mirror, rotate (model/edits/RepeatEdit.cpp, MirrorRotateEdit.cpp).
    // Commits the Repeat job (extended group, job face, repeat amounts); pushes kind 27. A
    // repeat that would reach beyond the reader's range (BlockReach.h) makes nothing, shows
    // "You can't move too far at once!" and ends the job's amounts as a commit does.
    void RepeatGroupAlongFace();
    // Start of a Repeat drag on the picked face: slice tables and the drag plane.
    void BeginExtendFromPickedFace();
    // Slice tables of the group along one axis for the Repeat preview; false (no tables) when
    // the group is missing or empty or the scratch room of the tables is used up.
    bool PrepareExtendSlicesX(int id);
    bool PrepareExtendSlicesY(int id);
    bool PrepareExtendSlicesZ(int id);
    // Mirror inside the group's box along axis 0/1/2; pushes a full-refresh snapshot.
    void FlipGroup(C_GROUP *group, int axis);
    // Rot90 by -90, 90 or (any other angle) 180 about the face's axis; needs a selected group;
    // pushes kind 50. A quarter turn that would reach beyond the reader's range (BlockReach.h)
    // turns nothing and shows "You can't move too far at once!".
    void RotateGroup(C_GROUP *group, int face, int angle);

    // ---- .lego board file (model/files/LegoFile.cpp) ----
    // Writes the workspace as a board file (path empty: "Work(MMdd_hhmm).lego" in the current
    // folder). Answers 0 when written (and asks for the picture beside it), 1 when a file of
    // that name exists (refused, message shown), -1 when the write failed (message shown;
    // an older file is untouched).
    int SaveLegoBoardFile(const QString &path);
    // Asks the renderer to write the next frame into path (kind 1: the whole view, as the
    // picture format of path's suffix); mode is kept for the callers' sake. No result: the
    // capture tells the user how it went.
    void RequestScreenCapture(int mode, int kind, const QString &path);
    // Adds the bricks of a board file as groups and rebuilds every group. Damaged brick lines
    // are skipped and counted; an unreadable header adds nothing; a brick the pool refuses ends
    // the read. Messages in the user's language. Answers 0; *result tells what happened.
    int ReadLegoBoardFile(const QString &path, LegoReadResult *result = nullptr);
    // The brick figures of a group.
    STBOARDBRICK MakeBoardBrickRecord(C_GROUP *group);

    // Writes the next undo snapshot (force 1, or an edit left g_snapshotPending set; kind 1
    // never writes) and refreshes the marked groups as the kind asks: PushUndo(this, ...) of
    // model/files/UndoSnapshots.h (model/edits/UndoPush.cpp).
    void PushUndo(uint8_t force, int kind);

    // ---- Sprites (C_DATA.cpp) ----
    bool AddSprite(const QString &name);
    C_SPRITE *FindSpriteByName(const QString &name) const;
    void SetCurrentSpriteModel(C_SPRITEMODEL *model);

public slots:
    // Shows the text in the user's language, one OK button.
    void DisplayMessageSlot(QString text);

private:
    // Destroys a group that left gc_groupList, after the host dropped its pointers to it.
    static void DestroyGroup(C_GROUP *group);
    // Frees the group's runs and visible list, takes it out of gc_groupList and destroys it.
    void RemoveGroup(C_GROUP *group);
    friend class GroupDeleter;
};
