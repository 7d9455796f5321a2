// Job 3, the create job: places new shapes. The block box, the line and the pen draw
// blocks themselves (CreateBlockBox.cpp, CreateLine.cpp, CreatePen.cpp); the primitives,
// the text and library models arrive as groups prepared beforehand, follow the pointer and
// are dropped on the release (here).

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "controller/CreateJob.h"
#include "controller/JobGlobals.h"
#include "controller/Picking.h"
#include "controller/PlacementMath.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "view/C_VIEW.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int32_t g_boxDragOn = 0;

bool CastToGrid(qzViewport *vp, int x, int y, const double plane[4], double whole[3], int32_t grid[3])
{
    double p[3];
    if (!vp || !CastPointerOntoPlane(vp, x, y, plane, p))
        return false;
    C_CTRL::SnapToCellCenter(p, p);
    int32_t w[3], g[3];
    if (!NudgedGridPoint(p, w))
        return false;
    const double wd[3] = {double(w[0]), double(w[1]), double(w[2])};
    if (!RoundToGridPoint(wd, g))
        return false;
    for (int a = 0; a < 3; ++a)
        whole[a] = wd[a], grid[a] = g[a];
    return true;
}

void ShowOneBlockFaceBox(const int32_t origin[3])
{
    if (!g_pData)
        return;
    const double h = g_halfBlockRes;
    SetFaceBoxOffset(&g_pData->m_faceBox, origin[0], origin[1], origin[2]);
    SetFaceBoxExtents(&g_pData->m_faceBox, -h, h, -h, h, -h, h);
}

void SpanFaceBox(C_CTRL *c, bool floorClamp, int64_t centres[6])
{
    const int64_t h = g_halfBlockRes, r = g_blockRes > 0 ? g_blockRes : 1;
    int64_t origin[3], ext[3];
    for (int a = 0; a < 3; ++a) {
        const int64_t anchor = c->m_anchor[a];
        int64_t d = int64_t(c->m_iDragGridPos[a]) - anchor;
        if (a == 2 && floorClamp && anchor + d < 0)
            d = h - anchor;
        origin[a] = d > 0 ? anchor : anchor + d;
        if (a == 2 && floorClamp && origin[a] < 0)
            origin[a] = h;
        ext[a] = h + std::llabs(d);
        const int64_t cells = (2 * h + std::llabs(d)) / r;
        c->m_faceBoxCells[a] = int32_t(std::min<int64_t>(cells, INT32_MAX));
        c->m_modelSize[a] = c->m_faceBoxCells[a];
        if (centres) {
            centres[2 * a] = origin[a];
            centres[2 * a + 1] = origin[a] + ext[a] - h;
        }
    }
    if (g_pData) {
        // The preview is drawn in floats: only its extents need to fit.
        SetFaceBoxOffset(&g_pData->m_faceBox, int(std::clamp<int64_t>(origin[0], INT32_MIN, INT32_MAX)),
                         int(std::clamp<int64_t>(origin[1], INT32_MIN, INT32_MAX)),
                         int(std::clamp<int64_t>(origin[2], INT32_MIN, INT32_MAX)));
        SetFaceBoxExtents(&g_pData->m_faceBox, -double(h), double(ext[0]), -double(h), double(ext[1]),
                          -double(h), double(ext[2]));
    }
}

int64_t UngroupedCubeRoom()
{
    const STSEGMENT *u = g_CUBE.UngroupedSegment();
    const int64_t room = int64_t(g_CUBE.m_capacity) - g_CUBE.m_used - (u ? u->m_count : 0) - kPoolReserve;
    return std::max<int64_t>(0, std::min<int64_t>(room, g_maxNofVisiCubes));
}

void C_CTRL::ClearPlacement()
{
    if (!g_pView)
        return;
    g_pView->m_pCursorGroup = nullptr;
    g_pView->m_pCursorGroupList.clear();
    g_pView->m_cursorGroupOffsets.clear();
}

namespace {

// The hover of a prepared group: the pointer's cell (on the floor or beside a block).
void HoverPlacement(C_CTRL *c, int x, int y)
{
    c->m_dragPlane[0] = 0, c->m_dragPlane[1] = 0, c->m_dragPlane[2] = 1, c->m_dragPlane[3] = 0;
    STPICK pick;
    double p[3] = {c->m_current3DPos[0], c->m_current3DPos[1], c->m_current3DPos[2]};
    c->PickHoverPoint(x, y, p, &pick);
    int32_t cell[3];
    if (!NudgedGridPoint(p, cell))
        return;
    for (int a = 0; a < 3; ++a)
        c->m_current3DPos[a] = a == 2 ? std::max(cell[a], 0) : cell[a];
    if (g_pData && g_blockRes > 0) {
        const int r = g_blockRes;
        g_pData->SetModelingJobSlider(0, cell[0] / r, g_gridXmin / r, g_gridXmax / r, 1, 1);
        g_pData->SetModelingJobSlider(1, cell[1] / r, g_gridYmin / r, g_gridYmax / r, 1, 1);
        g_pData->SetModelingJobSlider(2, int(c->m_current3DPos[2]) / r, 0, 2 * (g_workspaceHeight / r), 1, 1);
    }
}

void HoverText(C_CTRL *c, qzViewport *vp, int x, int y)
{
    c->SetSplitAxis(-1, 0);
    double whole[3];
    int32_t grid[3];
    if (!CastToGrid(vp, x, y, c->m_dragPlane, whole, grid))
        return;
    for (int a = 0; a < 3; ++a)
        c->m_current3DPos[a] = grid[a];
    if (c->m_current3DPos[2] < 0)
        c->m_current3DPos[2] = g_halfBlockRes;
}

// Drops one prepared group at the offset: moved with its strips, bounds refreshed.
void MoveDropped(C_GROUP *g, const int32_t at[3])
{
    g->Translate(at);
    g->ClearMoveOffset();
    g_pData->TranslateGroupStrips(g, at);
}

// The release of a primitive or text: the group lands with its bottom layer in the hover
// cell, painted in the current colour; job 0 with the group selected.
void DropPrepared(C_CTRL *c)
{
    C_GROUP *g = g_pView ? g_pView->m_pCursorGroup : nullptr;
    int32_t at[3];
    const double p[3] = {c->m_current3DPos[0], c->m_current3DPos[1], c->m_current3DPos[2] - g_halfBlockRes};
    if (!g || !g_pData || !g->m_renderStippedFace || !NudgedGridPoint(p, at))
        return;
    // Beyond the reader's range the model is refused and stays at the pointer.
    const int64_t offset[3] = {at[0], at[1], at[2]};
    if (!GroupWithinReach(g, offset)) {
        ShowMoveTooFar();
        return;
    }
    MoveDropped(g, at);
    g->FillColor(0, g_currentColor[0], g_currentColor[1], g_currentColor[2]);
    g->UpdateBounds();
    g_pData->m_selectedGroupIDList = {g->m_groupID};
    g->m_hidden = 0;
    c->ClearPlacement();
    c->m_currentDefaultModel = 0;
    // The sliders, the size text and the block count follow the selected group, this one,
    // once no model is placed (the text keeps its own count only while it is placed).
    c->m_selectedGroupID = g->m_groupID;
    g_editHost->UpdateJobSliders();
    c->SetCurrentJob(0);
    if (STMENUITEM *solid = FindMenuItem(MENU_MODEL_SOLID))
        solid->state = 0;
    g_pData->SelectGroup(g->m_groupID, false);
    g_pData->PushUndo(1, 11);
}

// Before the text drops, the property panels go back to the sizes layout.
void LayOutPanelsForSizes()
{
    ShowJobPanels(FindMenuItem(MENU_MODELING_JOB), 2);
    if (g_modelingJob) {
        g_modelingJob->SetPanelType(2);
        g_modelingJob->FitValueFont();
    }
    if (g_modelingJob1)
        g_modelingJob1->SetPanelType(2);
}

// The way a right click turns the text being placed: the main window's choice.
int TextRotation()
{
    if (const Kivo3D *w = qobject_cast<const Kivo3D *>(g_parentWgt))
        return w->m_textRotation;
    return 5;
}

// The release of library models: every cursor group lands at the drop point plus its offset.
void DropLibraryGroups(C_CTRL *c)
{
    C_VIEW *view = g_pView;
    if (!view || !g_pData || !view->m_pCursorGroup || !view->m_pCursorGroup->m_renderStippedFace ||
        g_pData->m_selectedGroupIDList.isEmpty())
        return;
    c->m_selectedGroupID = g_pData->m_selectedGroupIDList.first();
    const double base[3] = {c->m_current3DPos[0], c->m_current3DPos[1],
                            c->m_current3DPos[2] - g_halfBlockRes};
    const QList<int> ids = g_pData->m_selectedGroupIDList;
    std::vector<STGROUPMOVE> drops;
    for (int i = 0; i < ids.size(); ++i) {
        C_GROUP *g = g_pData->FindGroupById(ids[i]);
        const STCURSOROFFSET o =
            i < view->m_cursorGroupOffsets.size() ? view->m_cursorGroupOffsets[i] : STCURSOROFFSET();
        const double p[3] = {base[0] + o.x, base[1] + o.y, base[2] + o.z};
        int32_t at[3];
        if (g && NudgedGridPoint(p, at))
            drops.push_back({g, {at[0], at[1], at[2]}});
    }
    // Beyond the reader's range the model is refused and stays at the pointer.
    if (!MovesWithinReach(drops)) {
        ShowMoveTooFar();
        return;
    }
    for (const STGROUPMOVE &d : drops) {
        const int32_t at[3] = {int32_t(d.offset[0]), int32_t(d.offset[1]), int32_t(d.offset[2])};
        MoveDropped(d.group, at);
        d.group->UpdateBounds();
    }
    g_editHost->UpdateJobSliders();
    view->m_pCursorGroup->m_hidden = 0;
    c->ClearPlacement();
    g_libItemDragged = nullptr;
    // The groups are placed now: the cancel only ends the placement.
    c->CancelPendingCreation();
    c->SetCurrentJob(0);
    g_pData->PushUndo(1, 11);
}

} // namespace

void PlacementEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y)
{
    const int model = c->m_currentDefaultModel;
    switch (event) {
    case 0:
        if (model == 10)
            HoverText(c, vp, x, y);
        else
            HoverPlacement(c, x, y);
        break;
    case 1:
        if (model == 10) {
            c->HandOverToViewJob(7, x, y);
            break;
        }
        HoverPlacement(c, x, y);
        c->m_dragPlane[3] = -(c->m_current3DPos[2] - g_halfBlockRes);
        break;
    case 2: {
        double whole[3];
        int32_t grid[3];
        if (model != 10 && CastToGrid(vp, x, y, c->m_dragPlane, whole, grid))
            for (int a = 0; a < 3; ++a)
                c->m_current3DPos[a] = a == 2 ? std::max(grid[a], 0) : grid[a];
        break;
    }
    case 3:
        if (model == 10)
            LayOutPanelsForSizes();
        if (model == 12)
            DropLibraryGroups(c);
        else
            DropPrepared(c);
        g_boxDragOn = 0;
        c->m_leftButtonDown = 0;
        break;
    default:
        break;
    }
}

QString C_CTRL::JobCreateModel(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    const int model = c->m_currentDefaultModel;
    if ((event == 4 && !c->m_leftButtonDown) || event == 7) {
        c->HandOverToViewJob(event, x, y);
        return QStringLiteral("Ok:");
    }
    if (event == 6) {
        C_GROUP *placing = g_pView ? g_pView->m_pCursorGroup : nullptr;
        const bool click = std::abs(x - c->m_rightPressX) <= 4 && std::abs(y - c->m_rightPressY) <= 4;
        if (placing) {
            if (click)
                placing->Rotate90(model == 10 ? TextRotation() : 5);
        } else if (!g_legoSliceMode) {
            TurnBoxPlane(c, vp);
        }
        return QStringLiteral("Ok:");
    }
    if (event > 3)
        return QStringLiteral("Ok:");
    if (model == 1)
        BlockBoxEvent(c, vp, event, x, y);
    else if (model == 8)
        LineEvent(c, vp, event, x, y);
    else if (model == 9)
        PenEvent(c, vp, event, x, y);
    else if ((model >= 2 && model <= 7) || model == 10 || model == 12)
        PlacementEvent(c, vp, event, x, y);
    return QStringLiteral("Ok:");
}
