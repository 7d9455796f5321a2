// One scene per tool: what the 3DView shows of the model while that tool is the current job.

#include "view/C_VIEW.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/scene/BlockDrawing.h"
#include "view/scene/QuadBatch.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Menu item IDs tested with PointerOverMenuItem, so that previews stay hidden while the pointer
// rests on those items.
constexpr uint32_t kMenuUndo = 0xa0001;
constexpr uint32_t kMenuRedo = 0xb0001;
constexpr uint32_t kMenuModelingJob = 0x6000000;

// Answers the controller once g_pCtrl exists. Before that it answers a default C_CTRL created on
// the first call, which is kept and never deleted.
C_CTRL &Ctrl()
{
    static C_CTRL *none = nullptr;
    if (!g_pCtrl && !none) {
        none = new C_CTRL; // a scene drawn before the controller exists sees its defaults
    }
    return g_pCtrl ? *g_pCtrl : *none;
}

// False when there is no model data.
bool HasSelection()
{
    return g_pData && !g_pData->m_selectedGroupIDList.isEmpty();
}

const STPICK &Pressed()
{
    return Ctrl().m_pressedPICK;
}

// A copy of block B at the origin, all six faces, enlarged by scale, in B's colour x 1.2.
void DrawEnlargedBlock(const STCUBE &b, SceneTexture tex, double scale)
{
    // Binds the texture directly and keeps g_boundTexture in step with that bind. Each colour
    // channel is multiplied by 1.2 and clamped, so 100 becomes 120 and 220 becomes 255. The block
    // is moved to the origin and given every face bit, so faces normally hidden are drawn too. It
    // is scaled about its own position, and the polygon attributes are saved around DrawCubeFaces.
    const int32_t id = SceneTextureId(tex);
    glBindTexture(GL_TEXTURE_2D, GLuint(id));
    g_boundTexture = id;
    glColor3ub(uint8_t(std::min(255, int(b.m_r * 1.2))), uint8_t(std::min(255, int(b.m_g * 1.2))),
               uint8_t(std::min(255, int(b.m_b * 1.2))));
    ScenePushMatrix();
    glTranslated(b.m_xlatX32, b.m_xlatY32, b.m_xlatZ32);
    glScaled(scale, scale, scale);
    glPushAttrib(GL_POLYGON_BIT);
    STCUBE c = b;
    c.m_xlatX32 = c.m_xlatY32 = c.m_xlatZ32 = 0;
    c.m_flag = CUBE_FACE_BITS;
    DrawCubeFaces(c);
    glPopAttrib();
    ScenePopMatrix();
}

// Blocks of one segment range in their colours with their visible faces (LEGO layer cut).
void DrawCubeRange(const STCUBE *cubes, int from, int to)
{
    // from is clamped to 0 and to is exclusive. In slice mode, blocks above the LEGO layer are
    // skipped, and the batch is flushed once at the end.
    QuadBatch &batch = SceneBatch();
    const int layerZ = LegoLayerZ();
    for (int i = std::max(0, from); i < to; ++i) {
        if (g_legoSliceMode && cubes[i].m_xlatZ32 > layerZ) {
            continue;
        }
        batch.AddFaces(cubes[i], cubes[i].m_flag, &cubes[i].m_r);
    }
    batch.Flush();
}

// Answers the lowest m_zmin among the selected groups that exist, or 0 if none is found. It reads
// g_pData without a check, so callers must test HasSelection first.
int SmallestSelectedZmin()
{
    int z = 0;
    bool any = false;
    for (int id : g_pData->m_selectedGroupIDList) {
        if (const C_GROUP *g = FindGroupInList(id)) {
            z = any ? std::min(z, g->m_zmin) : g->m_zmin;
            any = true;
        }
    }
    return z;
}

} // namespace

// Sets m_splitZmin from the pressed block. For an ungrouped block it is the block's own layer. For
// a grouped block it is the group's zmin plus the z move offset, divided by the resolution: offset
// 20, zmin 10 and resolution 10 give layer 3. The plane and locators are drawn only for a layer of
// 0 or more.
void C_VIEW::DrawMoveJobScene()
{
    DrawGroups(nullptr, 0);
    DrawSelectionBrackets();
    const STPICK &p = Pressed();
    if (!p.picked || !p.pCube || g_blockRes <= 0) {
        return;
    }
    if (p.pCube->m_groupID < 0) {
        m_splitZmin = p.pCube->m_xlatZ32 / g_blockRes;
        DrawSlicePlane(2, true);
        return;
    }
    const C_GROUP *g = FindGroupInList(p.pCube->m_groupID);
    if (!g) {
        return;
    }
    m_splitZmin = (Ctrl().m_groupMoveOffset[2] + g->m_zmin) / g_blockRes;
    if (m_splitZmin >= 0) {
        DrawSlicePlane(2, true);
        DrawGroupLocators();
    }
}

// Adds to the groups the blocks in the ungroup's temporary visible list, and enlarges a hovered
// ungrouped block 1.05 times. The brackets are drawn before and after the drag section. During a
// press, move or slide, the slice plane follows the lowest selected layer, or the pressed
// ungrouped block when nothing is selected. A negative layer returns early and also skips the
// pressed-block highlight and the rubber band.
void C_VIEW::DrawSelectJobScene()
{
    C_CTRL &c = Ctrl();
    DrawGroups(nullptr, 0);
    if (C_GROUP *u = g_pData ? g_pData->GetUngroup() : nullptr) {
        // Blocks the last edit uncovered, until the next refresh lists them.
        QuadBatch &batch = SceneBatch();
        for (const STCUBE *b : u->m_pTempVisiCubeList) {
            if (b) {
                batch.AddFaces(*b, b->m_flag, &b->m_r);
            }
        }
        batch.Flush();
    }
    if (g_hoverPickOn == 1 && !g_legoSliceMode && g_hoverPick.pCube && g_hoverPick.pCube->m_groupID < 0) {
        DrawEnlargedBlock(*g_hoverPick.pCube, kTexCubeEdge, 1.05);
    }
    DrawSelectionBrackets();
    if (c.m_leftButtonDown || g_dXlatOn || g_slideDown) {
        if (HasSelection()) {
            m_splitZmin = g_blockRes > 0 ? (c.m_groupMoveOffset[2] + SmallestSelectedZmin()) / g_blockRes : 0;
            if (m_splitZmin < 0) {
                return;
            }
            DrawGroupLocators();
            DrawSlicePlane(2, true);
        } else {
            const STPICK &p = c.m_pressedPICK;
            if (!p.picked || !p.pCube) {
                return;
            }
            if (p.pCube->m_groupID < 0 && g_blockRes > 0) {
                m_splitZmin = p.pCube->m_xlatZ32 / g_blockRes;
                DrawSlicePlane(2, true);
            }
        }
    }
    const STPICK &p = c.m_pressedPICK;
    // This test is group ID != 0, not < 0 as in the other checks, so it also matches grouped
    // blocks with a positive ID.
    if (!HasSelection() && p.pCube && p.pCube->m_groupID != 0) {
        DrawEnlargedBlock(*p.pCube, kTexCubeSelected, 1.1);
    }
    DrawSelectionBrackets();
    // The rubber band changes the viewport, so the screen viewport is set again afterwards.
    if (g_clickWhileShiftDown == 1 && c.m_leftButtonDown == 1) {
        DrawRubberBand();
        if (m_vpScreen) {
            m_vpScreen->SetGLViewport();
        }
    }
}

void C_VIEW::DrawCreateJobScene()
{
    C_CTRL &c = Ctrl();
    C_GROUP *cursor = m_pCursorGroup;
    // Draws every group except the cursor group, then draws the cursor group at the pointer, so it
    // never appears twice.
    auto drawAllButCursorAndCursor = [&]() {
        DrawGroups(&cursor, cursor ? 1 : 0);
        if (cursor) {
            DrawGroupAtCursor(cursor, nullptr);
        }
    };
    switch (c.m_currentDefaultModel) {
    case 0:
        DrawGroups(nullptr, 0);
        break;
    case 1: {
        DrawGroups(nullptr, 0);
        const int32_t edge = SceneTextureId(kTexCubeEdge);
        glBindTexture(GL_TEXTURE_2D, GLuint(edge));
        g_boundTexture = edge;
        DrawFaceBoxPreview(this);
        if (c.m_leftButtonDown == 1 && g_blockRes > 0) {
            // Truncates toward zero: z 25 with resolution 10 gives layer 2, and z -5 gives 0.
            m_splitZmin = int(std::trunc(c.m_current3DPos[2] / g_blockRes));
            DrawSlicePlane(2, true);
        }
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
        drawAllButCursorAndCursor();
        break;
    case 8: {
        DrawGroups(nullptr, 0);
        const int32_t *cells = c.m_faceBoxCells;
        // The face box preview shows while the button is up, or while the box is a single cell on
        // all three axes.
        if (!c.m_leftButtonDown || (cells[0] == 1 && cells[1] == 1 && cells[2] == 1)) {
            DrawFaceBoxPreview(this);
        }
        if (c.m_lineInProgress) {
            DrawLinePreview(this);
        }
        if (cursor) {
            DrawGroupAtCursor(cursor, nullptr);
        }
        break;
    }
    case 9: {
        DrawGroups(nullptr, 0);
        const int32_t edge = SceneTextureId(kTexCubeEdge);
        glBindTexture(GL_TEXTURE_2D, GLuint(edge));
        g_boundTexture = edge;
        const STSEGMENT *run = g_CUBE.UngroupedSegment();
        if (run && run->m_cubeBuffLink) {
            // m_count serves as the exclusive end index, starting from m_strokeStart.
            DrawCubeRange(static_cast<const STCUBE *>(run->m_cubeBuffLink), run->m_strokeStart, run->m_count);
        }
        if (!c.m_leftButtonDown) {
            DrawFaceBoxPreview(this);
        }
        if (g_legoSliceMode) {
            // In slice mode the plane sits one layer below g_legoLevel.
            m_splitZmin = g_legoLevel - 1;
            DrawSlicePlane(2, true);
        } else {
            DrawSlicePlane(m_splitGroupPlaneID, false);
        }
        break;
    }
    case 10:
        drawAllButCursorAndCursor();
        DrawTextPlane(this);
        break;
    case 12:
        // A single group in the list takes the cursor-group path. With several, all of them are
        // excluded and each is drawn at the cursor with its matching offset; groups beyond the
        // offset list get no offset.
        if (m_pCursorGroupList.size() == 1) {
            cursor = m_pCursorGroupList.first();
            drawAllButCursorAndCursor();
        } else if (!m_pCursorGroupList.isEmpty()) {
            std::vector<C_GROUP *> excluded(m_pCursorGroupList.begin(), m_pCursorGroupList.end());
            DrawGroups(excluded.data(), int(excluded.size()));
            for (int i = 0; i < m_pCursorGroupList.size(); ++i) {
                DrawGroupAtCursor(m_pCursorGroupList[i],
                                  i < m_cursorGroupOffsets.size() ? &m_cursorGroupOffsets[i] : nullptr);
            }
        }
        break;
    default:
        break;
    }
}

// Clears the tracked bound texture to -1 before drawing. Every group except target is drawn
// normally, then target is drawn by drawer at its move offset, optionally with studs, followed by
// the brackets.
void C_VIEW::DrawSelectionTarget(C_GROUP *target, void (*drawer)(C_GROUP *), bool studs)
{
    g_boundTexture = -1;
    DrawGroups(&target, target ? 1 : 0);
    if (target) {
        ScenePushMatrix();
        glTranslated(target->m_moveOffsetX, target->m_moveOffsetY, target->m_moveOffsetZ);
        drawer(target);
        if (studs) {
            DrawGroupStuds(target);
        }
        ScenePopMatrix();
    }
    DrawSelectionBrackets();
}

// Only select modes 1 to 4 draw anything, and the target is whatever GetUngroup answers. Mode 2
// adds the slice plane and a rubber band while the button is down. Mode 3 draws the slice plane
// and, while the button is down on a pressed ungrouped block, a selection box. Modes 1 and 4 draw
// only the slice plane.
void C_VIEW::DrawGroupJobScene()
{
    C_CTRL &c = Ctrl();
    const int mode = c.m_selectMode;
    if (mode < 1 || mode > 4) {
        return;
    }
    C_GROUP *target = g_pData ? g_pData->GetUngroup() : nullptr;
    DrawSelectionTarget(target, DrawGroupSelectionCubes, true);
    if (mode == 2) {
        DrawLegoSlicePlane(this);
        if (c.m_leftButtonDown) {
            DrawRubberBand();
            if (m_vpScreen) {
                m_vpScreen->SetGLViewport();
            }
        }
    } else if (mode == 3) {
        if (c.m_boxSelecting) {
            const STPICK &p = c.m_pressedPICK;
            if (c.m_leftButtonDown && p.picked && p.pCube && p.pCube->m_groupID < 0) {
                DrawSelectionBox(c.m_iPickGridPos, c.m_iDragGridPos);
            }
            DrawLegoSlicePlane(this);
        }
    } else {
        DrawLegoSlicePlane(this);
    }
}

void C_VIEW::DrawCopyJobScene()
{
    C_CTRL &c = Ctrl();
    switch (c.m_selectMode) {
    case 1:
    case 4:
        DrawGroups(nullptr, 0);
        DrawSelectionBrackets();
        break;
    case 2:
    case 3: {
        // The selected group is used, falling back to the ungroup when it is not found.
        C_GROUP *target = FindGroupInList(c.m_selectedGroupID);
        if (!target && g_pData) {
            target = g_pData->GetUngroup();
        }
        DrawSelectionTarget(target, DrawCopySelectionCubes, false);
        if (c.m_selectMode == 2 && c.m_leftButtonDown) {
            DrawRubberBand();
        } else if (c.m_selectMode == 3 && c.m_boxSelecting) {
            DrawSelectionBox(c.m_iPickGridPos, c.m_iDragGridPos);
        }
        break;
    }
    default:
        break;
    }
}

// The target comes from m_unGroupID; without it, all groups are drawn plainly. After the rubber
// band, this scene restores the 3D viewport and applies the projection with the LEGO height ratio.
// The other scenes restore the screen viewport instead.
void C_VIEW::DrawUngroupJobScene()
{
    C_CTRL &c = Ctrl();
    const int mode = c.m_selectMode;
    if (mode < 1 || mode > 4) {
        return;
    }
    C_GROUP *target = g_pData && g_pData->m_unGroupID != -1 ? FindGroupInList(g_pData->m_unGroupID) : nullptr;
    if (target) {
        DrawSelectionTarget(target, DrawUngroupSelectionCubes, true);
    } else {
        DrawGroups(nullptr, 0);
    }
    if (mode == 2 && c.m_leftButtonDown) {
        DrawRubberBand();
        if (m_vp3D) {
            m_vp3D->SetGLViewport();
            m_vp3D->Apply(g_legoHeightRatio);
        }
    } else if (mode == 3 && c.m_boxSelecting && target) {
        DrawSelectionBox(c.m_iPickGridPos, c.m_iDragGridPos);
    }
}

void C_VIEW::DrawPaintJobScene()
{
    C_CTRL &c = Ctrl();
    const STPICK &p = c.m_pressedPICK;
    C_GROUP *target = nullptr;
    // groupIdx is looked up as a group ID, the same way FindGroupInList is used elsewhere.
    if (p.picked && p.groupIdx >= 0) {
        target = FindGroupInList(p.groupIdx);
    }
    if (!target && g_pData) {
        target = g_pData->GetUngroup();
    }
    DrawSelectionTarget(target, DrawPaintSelectionCubes, false);
    if (c.m_leftButtonDown && c.m_boxSelecting) {
        DrawSelectionBox(c.m_iPickGridPos, c.m_iDragGridPos);
    }
}

void C_VIEW::DrawDeleteJobScene()
{
    C_CTRL &c = Ctrl();
    C_GROUP *g = FindGroupInList(c.m_delGroupID);
    // An unknown delete group clears m_delGroupID and returns before any drawing, so that frame
    // shows no groups at all.
    if (!g) {
        c.m_delGroupID = -1;
        return;
    }
    g_boundTexture = -1;
    DrawGroups(&g, 1);
    ScenePushMatrix();
    glTranslated(g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ);
    DrawDeletePreview(g);
    ScenePopMatrix();
    DrawSelectionBrackets();
    if (c.m_boxSelecting) {
        DrawSelectionBox(c.m_iPickGridPos, c.m_iDragGridPos);
    }
}

// With no extended group, the scene shows a block extend preview while an ungrouped block is
// pressed, except while the pointer is over the undo or redo item. With an extended group,
// g_repeatPreviewBlocks is reset and then set to the block count of the preview along the extend
// axis. An axis outside 0 to 2 gives a count of 0 and no preview. The dimension text is refreshed
// every frame.
void C_VIEW::DrawRepeatJobScene()
{
    C_CTRL &c = Ctrl();
    DrawGroups(nullptr, 0);
    if (c.m_extendedGroupID < 0) {
        DrawSelectionBrackets();
        const STPICK &p = c.m_pressedPICK;
        if (p.picked && p.pCube && p.pCube->m_groupID < 0 && c.m_leftButtonDown &&
            !PointerOverMenuItem(kMenuUndo) && !PointerOverMenuItem(kMenuRedo)) {
            DrawBlockExtendPreview(this);
        }
    } else {
        g_repeatPreviewBlocks = 0;
        const int counts[3] = {c.m_nofRepeatX, c.m_nofRepeatY, c.m_nofRepeatZ};
        const int count = c.m_extendAxis >= 0 && c.m_extendAxis < 3 ? counts[c.m_extendAxis] : 0;
        if (FindGroupInList(c.m_extendedGroupID) && count != 0) {
            // The face is the active slide while the extended portion is shown, and the job face
            // otherwise.
            const int face = c.m_showExtendedPortion == 1 ? c.m_activeSlideID : m_jobFaceID;
            g_repeatPreviewBlocks = DrawRepeatPreview(c.m_extendedGroupID, face, count);
        }
    }
    if (c.m_selectedGroupID >= 0 && !c.m_leftButtonDown && m_sliderStatus != 1) {
        DrawSelectionBrackets();
        // The face highlighted belongs to the extended group, even though the test uses the
        // selected group ID.
        HighlightJobFace(FindGroupInList(c.m_extendedGroupID), 4);
    }
    UpdateDimensionText();
}

void C_VIEW::DrawMirrorJobScene()
{
    DrawGroups(nullptr, 0);
    DrawSelectionBrackets();
    if (Ctrl().m_selectedGroupID >= 0) {
        HighlightJobFace(FindGroupInList(Ctrl().m_selectedGroupID), 8);
    }
}

void C_VIEW::DrawRotateJobScene()
{
    DrawGroups(nullptr, 0);
    DrawSelectionBrackets();
    if (Ctrl().m_selectedGroupID >= 0) {
        HighlightJobFace(FindGroupInList(Ctrl().m_selectedGroupID), 6);
    }
}

void C_VIEW::DrawSplitJobScene()
{
    DrawGroups(nullptr, 0);
    DrawSplitPlane(m_splitGroupPlaneID);
    // The highlight is suppressed while the pointer is over the modelling-job menu item, and it
    // uses m_splitGroupID rather than the selected ID.
    if (!PointerOverMenuItem(kMenuModelingJob) && Ctrl().m_selectedGroupID >= 0) {
        HighlightJobFace(FindGroupInList(m_splitGroupID), 17);
    }
}

// Draws only the selected group, choosing strips or cubes by m_renderStippedFace alone, without
// the slice-mode test used in DrawGroups. An ID of -1, or a group that is not found, draws every
// group instead.
void C_VIEW::DrawCaptureJobScene()
{
    C_GROUP *g = FindGroupInList(Ctrl().m_selectedGroupID);
    if (Ctrl().m_selectedGroupID == -1 || !g) {
        DrawGroups(nullptr, 0);
        return;
    }
    // A capture of a selected group shows that group alone.
    glEnable(GL_TEXTURE_2D);
    BindGroupTexture(g);
    ScenePushMatrix();
    glTranslated(g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ);
    if (g->m_renderStippedFace == 1) {
        DrawGroupStrips(g, nullptr);
    } else {
        DrawGroupCubes(g);
    }
    DrawGroupStuds(g);
    ScenePopMatrix();
}

void C_VIEW::DrawPastedGroupScene()
{
    C_GROUP *cursor = m_pCursorGroup;
    DrawGroups(&cursor, cursor ? 1 : 0);
    if (cursor) {
        DrawGroupAtCursor(cursor, nullptr);
    }
}

void C_VIEW::DrawLibraryPlacementScene()
{
    std::vector<C_GROUP *> excluded(m_pCursorGroupList.begin(), m_pCursorGroupList.end());
    DrawGroups(excluded.data(), int(excluded.size()));
    C_CTRL &c = Ctrl();
    for (int i = 0; i < m_pCursorGroupList.size(); ++i) {
        // The models always sit on grid points, and the controller sees the snapped point.
        int32_t snapped[3];
        // The snapped point is written back into the controller before each model is drawn; with
        // an empty list nothing is snapped.
        SnapToBlockGrid(c.m_current3DPos, snapped);
        for (int k = 0; k < 3; ++k) {
            c.m_current3DPos[k] = snapped[k];
        }
        DrawGroupAtCursor(m_pCursorGroupList[i],
                          i < m_cursorGroupOffsets.size() ? &m_cursorGroupOffsets[i] : nullptr);
    }
}

// Before the zoom is ready, it draws all groups. Afterwards, zoom levels 0 to 2 hide two of the
// three named groups and show the third with brackets. Levels 3 and 4 hide all three and draw the
// source group scaled by 2 or 3. Any other level draws no groups, and the dimension text is
// refreshed only when the level changes.
void C_VIEW::DrawScaleJobScene()
{
    C_CTRL &c = Ctrl();
    if (g_zoomReady == 0) {
        DrawGroups(nullptr, 0);
    } else if (g_pData) {
        C_GROUP *O = g_pData->FindGroupByName(g_jobState.m_scaleSourceName);
        C_GROUP *H = g_pData->FindGroupByName(g_jobState.m_scaleHalfName);
        C_GROUP *T = g_pData->FindGroupByName(g_jobState.m_scaleThirdName);
        C_GROUP *hidden[3] = {nullptr, nullptr, nullptr};
        C_GROUP *shown = nullptr;
        int factor = 1;
        switch (c.m_zoomLevel) {
        case 0:
            hidden[0] = O, hidden[1] = H, shown = T;
            break;
        case 1:
            hidden[0] = O, hidden[1] = T, shown = H;
            break;
        case 2:
            hidden[0] = H, hidden[1] = T, shown = O;
            break;
        case 3:
        case 4:
            hidden[0] = O, hidden[1] = H, hidden[2] = T, shown = O;
            factor = c.m_zoomLevel - 1;
            break;
        default:
            break;
        }
        if (c.m_zoomLevel >= 0 && c.m_zoomLevel <= 4) {
            DrawGroups(hidden, 3);
            g_scaleShownFactor = factor;
            g_scaleShownGroup = shown;
            if (factor == 1) {
                DrawGroupBrackets(shown);
            } else {
                DrawGroupScaled(O, factor);
            }
        }
    }
    if (c.m_zoomLevel != g_lastZoomLevel) {
        UpdateDimensionText();
        g_lastZoomLevel = c.m_zoomLevel;
    }
}

// In step 2 only the group named "IMAGE_SPLIT" is drawn, flat; in any other step the picture is
// drawn.
void C_VIEW::DrawImageSplitJobScene()
{
    // The first frame that finds the picture's texture lets the open's progress message go;
    // it draws nothing yet.
    if (m_pictureShown == 0) {
        if (m_splitTextureId > 0) {
            GetViewHost()->CloseProgress(1);
            m_pictureShown = 1;
        }
        return;
    }
    if (g_imageSplitStep == 2) {
        if (C_GROUP *g = g_pData ? g_pData->FindGroupByName("IMAGE_SPLIT") : nullptr) {
            DrawGroupFlat(g);
        }
        return;
    }
    DrawImageSplitPicture();
}
