// The renderer's side of the job panel: the slider phases of the side panel turned into
// moves, Repeat lengths, zoom steps and split planes while the user drags, the typed values,
// the axis and turn buttons, the colour of a model being placed, and the end of the job in
// progress before another tool takes over.

#include "view/SliderJobs.h"
#include "view/C_VIEW.h"

#include "view/menu/MenuHandlers.h"
#include <algorithm>

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"
#include "controller/PlacementMath.h"
#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Pools.h"
#include "model/Records.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"
#include "view/CommandQueue.h"
#include "view/ViewHost.h"
#include "view/menu/MenuHandlers.h"
#include "view/scene/SceneGlobals.h"

#include <cstdlib>

int32_t g_extendFace = -1;
int32_t g_lastExtendAxis = -1;
int32_t g_slideReference[3] = {0, 0, 0};

namespace {

C_GROUP *Selected()
{
    return g_pCtrl ? SelectedGroupOrNull(g_pCtrl) : nullptr;
}

int32_t MinOnAxis(const C_GROUP *g, int axis)
{
    return axis == 0 ? g->m_xmin : axis == 1 ? g->m_ymin : g->m_zmin;
}

void SetOffsetOnAxis(C_GROUP *g, int axis, int32_t v)
{
    g->m_moveOffsetX = axis == 0 ? v : 0;
    g->m_moveOffsetY = axis == 1 ? v : 0;
    g->m_moveOffsetZ = axis == 2 ? v : 0;
}

// Commits one group's pending offset: translated, bounds, cells, handles and strips follow.
void CommitGroupMove(C_GROUP *g)
{
    int32_t *o = g_pCtrl->m_groupMoveOffset;
    o[0] = g->m_moveOffsetX, o[1] = g->m_moveOffsetY, o[2] = g->m_moveOffsetZ;
    g->Translate(o);
    g->m_moveOffsetX = g->m_moveOffsetY = g->m_moveOffsetZ = 0;
    g->ClearMoveOffset();
    g->UpdateBounds();
    g_CELL.AllocGroupCells(g, 0);
    g_pData->BuildGroupHandles(g);
    g_pData->TranslateGroupStrips(g, o);
    if (g->m_groupID >= 0) {
        g_pData->MoveGroupSegmentsToTop(g->m_groupID);
    }
}

QList<C_GROUP *> SelectedGroups()
{
    QList<C_GROUP *> out;
    for (int id : g_pData->m_selectedGroupIDList) {
        if (C_GROUP *g = g_pData->FindGroupById(id)) {
            out.append(g);
        }
    }
    return out;
}

// The offset of a typed value for one group, in 64 bits: value blocks on the axis; a typed Z
// that would take the group's lowest block under the floor puts it on the floor.
int64_t TypedOffset(const C_GROUP *g, int axis, int value)
{
    const int r = g_blockRes, h = g_halfBlockRes;
    if (axis == 2 && (int64_t(g->m_zmin) - h) / r + value < 0) {
        return int64_t(h) - g->m_zmin;
    }
    return int64_t(value) * r;
}

// The move of one group by off on the axis.
STGROUPMOVE MoveOnAxis(C_GROUP *g, int axis, int64_t off)
{
    STGROUPMOVE m;
    m.group = g;
    m.offset[axis] = off;
    return m;
}

// A typed value: every group moves value blocks on the axis and is committed. A value that
// would take any block beyond the reader's range moves none and is refused with its message.
// Answers whether the groups moved.
bool MoveGroupsTyped(const QList<C_GROUP *> &groups, int axis, int value)
{
    std::vector<STGROUPMOVE> moves;
    for (C_GROUP *g : groups) {
        moves.push_back(MoveOnAxis(g, axis, TypedOffset(g, axis, value)));
    }
    if (!MovesWithinReach(moves)) {
        ShowMoveTooFar();
        return false;
    }
    for (const STGROUPMOVE &m : moves) {
        C_GROUP *g = m.group;
        SetOffsetOnAxis(g, axis, int32_t(m.offset[axis]));
        CommitGroupMove(g);
        for (int32_t &v : g_pCtrl->m_groupMoveOffset) {
            v = 0;
        }
    }
    return true;
}

// The world coordinate of a typed cell on the axis, in 64 bits and held inside the int32
// range: a place beyond the reader's range stays beyond it, where the commit refuses it.
int32_t TypedCoordinate(int axis, int value)
{
    const int64_t c = int64_t(value) * g_blockRes + (axis == 2 ? g_halfBlockRes : 0);
    return int32_t(std::clamp<int64_t>(c, -kMaxGridCoordinate, kMaxGridCoordinate));
}

// The controller's picked ungrouped block, found again by its index (the pointer kept at the
// pick may have gone stale when a run moved). The select job's move and commit work on the
// pressed pick and the dragged block, so both name it afresh.
STCUBE *PickedUngroupedCube()
{
    C_GROUP *u = g_pData->GetUngroup();
    C_CTRL &c = *g_pCtrl;
    const int idx = c.m_dragCubeIdx;
    if (!u || idx < 0 || idx >= u->CubeCount()) {
        return nullptr;
    }
    STCUBE *cube = u->Cubes() + idx;
    c.m_pDragCube = cube;
    c.m_pressedPICK.picked = 1;
    c.m_pressedPICK.groupIdx = -1;
    c.m_pressedPICK.cubeIdx = idx;
    c.m_pressedPICK.pCube = cube;
    c.m_pressedPICK.pGroup = u;
    return cube;
}

void MovePickedBySlide(int phase, int axis, int value)
{
    STCUBE *cube = PickedUngroupedCube();
    if (!cube) {
        return;
    }
    C_CTRL &c = *g_pCtrl;
    const int r = g_blockRes, h = g_halfBlockRes;
    switch (phase) {
    case 0: {
        g_slideDown = 1;
        g_dXlatOn = 0;
        int32_t *ref = c.m_ref3DPosi;
        ref[0] = cube->m_xlatX32, ref[1] = cube->m_xlatY32, ref[2] = cube->m_xlatZ32;
        g_slideReference[0] = ref[0] / r, g_slideReference[1] = ref[1] / r;
        g_slideReference[2] = (ref[2] - h) / r;
        g_cubeDetached = 0;
        g_pData->GetUngroup()->m_renderStippedFace = 0;
        g_pData->GetUngroup()->RevealFacesAroundCube(c.m_dragCubeIdx);
        break;
    }
    case 1: {
        // The move is measured from where the press found the block, so the commit lands the
        // whole slide even when the last step moved nothing.
        c.m_refCubePosX = c.m_ref3DPosi[0];
        c.m_refCubePosY = c.m_ref3DPosi[1];
        c.m_refCubePosZ = c.m_ref3DPosi[2];
        for (int32_t &v : c.m_groupMoveOffset) {
            v = 0;
        }
        int32_t target[3] = {cube->m_xlatX32, cube->m_xlatY32, cube->m_xlatZ32};
        if (axis >= 0 && axis < 3) {
            target[axis] = TypedCoordinate(axis, value);
        }
        c.MovePickedGroupTo(target, 1);
        break;
    }
    case 2:
        // The press opened the faces around the block: the commit closes them again.
        g_cubeDetached = 1;
        c.CommitPendingMove(1);
        g_slideDown = 0;
        break;
    case 10:
    case 11:
    case 12: {
        QList<C_GROUP *> u{g_pData->GetUngroup()};
        if (MoveGroupsTyped(u, axis, value)) {
            g_pData->MarkOnlyGroupDirty(-1);
            g_pData->PushUndo(1, 23);
        }
        break;
    }
    default:
        break;
    }
}

void SetRepeatSliderBack(int axis)
{
    const int *lim = g_editHost->JobState()->m_repeatLimits;
    g_pData->SetModelingJobSlider(axis, 0, lim[2 * axis], lim[2 * axis + 1], 1, 1);
}

} // namespace

void C_VIEW::SlotSlideMoved(int sliderStatus, int axis, int value)
{
    m_sliderStatus = sliderStatus;
    if (!g_pCtrl) {
        return;
    }
    switch (g_pCtrl->m_currentJob) {
    case 0:
        MoveGroupBySlide(sliderStatus, axis, value);
        break;
    case 3:
        CreateBySlide(sliderStatus, axis, value, false);
        break;
    case 4:
        g_pCtrl->m_extendAxis = axis;
        if (axis >= 0 && axis < 3) {
            static const int faces[3][2] = {{1, 2}, {4, 3}, {0, 5}};
            m_jobFaceID = faces[axis][value > 0 ? 1 : 0];
            ExtendGroupBySlide(sliderStatus, axis, value);
        }
        g_extendFace = m_jobFaceID;
        break;
    case 5:
        g_pCtrl->m_zoomLevel = value;
        break;
    case 17:
        SplitGroupBySlide(sliderStatus, axis, value);
        break;
    default:
        break;
    }
}

void C_VIEW::MoveGroupBySlide(int sliderStatus, int axis, int value)
{
    if (!g_pCtrl || !g_pData || axis < 0 || axis > 2) {
        return;
    }
    if (g_pData->m_selectedGroupIDList.isEmpty()) {
        MovePickedBySlide(sliderStatus, axis, value);
        return;
    }
    C_GROUP *S = Selected();
    if (!S) {
        return;
    }
    const int r = g_blockRes;
    const QList<C_GROUP *> groups = SelectedGroups();
    switch (sliderStatus) {
    case 0:
        // A drag or key move still pending lands first: the reset below would drop it.
        if (g_dXlatOn) {
            g_pCtrl->CommitPendingMove(1);
        }
        g_moveByKeyOn = 1;
        g_slideDown = 1;
        g_pCtrl->m_currentJob = 0;
        ResetAllGroupMoves();
        g_slideReference[axis] = MinOnAxis(S, axis) / r;
        break;
    case 1: {
        const int32_t off = int32_t((int64_t(value) - g_slideReference[axis]) * r);
        for (C_GROUP *g : groups) {
            SetOffsetOnAxis(g, axis, off);
        }
        g_pCtrl->m_groupMoveOffset[0] = S->m_moveOffsetX;
        g_pCtrl->m_groupMoveOffset[1] = S->m_moveOffsetY;
        g_pCtrl->m_groupMoveOffset[2] = S->m_moveOffsetZ;
        break;
    }
    case 2: {
        if (!g_slideDown || value == g_slideReference[axis]) {
            break;
        }
        g_slideDown = 0;
        const int32_t off = int32_t((int64_t(value) - g_slideReference[axis]) * r);
        const int id = S->m_groupID;
        for (C_GROUP *g : groups) {
            SetOffsetOnAxis(g, axis, off);
            CommitGroupMove(g);
        }
        ForgetKeptCubePointers(g_pCtrl);
        g_pData->MarkOnlyGroupDirty(id);
        g_pData->PushUndo(1, 23);
        break;
    }
    case 10:
    case 11:
    case 12: {
        const int id = S->m_groupID;
        if (!MoveGroupsTyped(groups, axis, value)) {
            // The panel shows where the group still is.
            UpdateJobSliders();
            break;
        }
        ForgetKeptCubePointers(g_pCtrl);
        g_pData->MarkOnlyGroupDirty(id);
        g_pData->PushUndo(1, 23);
        break;
    }
    default:
        break;
    }
}

void C_VIEW::ExtendGroupBySlide(int sliderStatus, int axis, int value)
{
    C_GROUP *S = Selected();
    if (!g_pCtrl || !S || axis < 0 || axis > 2) {
        return;
    }
    C_CTRL &c = *g_pCtrl;
    const bool negative = value < 0;
    int *lengths[3] = {&c.m_nofRepeatX, &c.m_nofRepeatY, &c.m_nofRepeatZ};
    static const int faces[3][2] = {{2, 1}, {3, 4}, {5, 0}}; // positive, negative
    if (sliderStatus == 0) {
        if (g_lastExtendAxis != axis) {
            for (int other = 0; other < 3; ++other) {
                if (other != axis) {
                    SetRepeatSliderBack(other);
                }
            }
            g_lastExtendAxis = axis;
            *lengths[axis] = 0;
        }
        const int id = S->m_groupID;
        if (axis == 0) {
            g_pData->PrepareExtendSlicesX(id);
        } else if (axis == 1) {
            g_pData->PrepareExtendSlicesY(id);
        } else {
            g_pData->PrepareExtendSlicesZ(id);
        }
        c.m_extendedGroupID = id;
        c.m_showExtendedPortion = 1;
        c.m_activeSlideID = faces[axis][negative ? 1 : 0];
    } else if (sliderStatus == 1) {
        if (axis == 2) {
            const int64_t z = int64_t(value) * g_blockRes - g_halfBlockRes + S->m_zmin;
            if (z < 0) {
                return; // a Repeat never reaches below the floor
            }
            m_splitGroupPlaneID = 2;
            g_editHost->JobState()->m_facePoint[2] = double(z);
        }
        c.m_activeSlideID = faces[axis][negative ? 1 : 0];
        m_jobFaceID = c.m_activeSlideID;
        *lengths[axis] = std::abs(value);
    }
}

void C_VIEW::SlotExtendGroup()
{
    if (!g_pCtrl) {
        return;
    }
    m_jobFaceID = g_pCtrl->m_activeSlideID;
    g_commandQueue.append(QString("FinishRepeat %1").arg(g_pCtrl->m_activeSlideID));
}

void C_VIEW::CreateBySlide(int sliderStatus, int axis, int value, bool forceSet)
{
    if (!g_pCtrl) {
        return;
    }
    int32_t *mins[3] = {&m_splitXmin, &m_splitYmin, &m_splitZmin};
    switch (g_pCtrl->m_currentDefaultModel) {
    case 9:
        if (sliderStatus == 0) {
            m_splitGroupPlaneID = axis;
        } else if (sliderStatus == 1 && axis >= 0 && axis < 3) {
            *mins[axis] = value;
        }
        break;
    case 10:
        if (sliderStatus == 0 || sliderStatus == 1) {
            if (axis >= 0 && axis < 3) {
                *mins[axis] = value;
                if (g_pCtrl)
                    g_pCtrl->SetSplitAxis(axis, forceSet ? 1 : 0);
            }
            GetViewHost()->SelectJobPanelAxis(axis);
        }
        break;
    default:
        break;
    }
}

void C_VIEW::ZoomGroupBySlide(int, int, int value)
{
    if (g_pCtrl) {
        g_pCtrl->m_zoomLevel = value;
    }
}

void C_VIEW::ProcessEditSliderValue(int axis, int value)
{
    if (!g_pCtrl || !g_pData || axis < 0) {
        return;
    }
    C_CTRL &c = *g_pCtrl;
    const int job = c.m_currentJob;
    const int r = g_blockRes;
    if (job == 4 || job == 17) {
        C_GROUP *S = Selected();
        if (!S) {
            return;
        }
        if (job == 4 && axis < 3) {
            ExtendGroupBySlide(0, axis, value);
            ExtendGroupBySlide(1, axis, value);
        }
        int b = value;
        if (axis == 0) {
            b = value - S->m_xmin / r;
        } else if (axis == 1) {
            b = value - S->m_ymin / r;
        } else if (axis == 2) {
            b = value - (S->m_zmin - g_halfBlockRes) / r;
        }
        SplitGroupBySlide(1, axis, b);
        return;
    }
    if (job != 0 || axis > 2) {
        return;
    }
    C_GROUP *S = Selected();
    if (c.m_selectedGroupID < 0) {
        if (STCUBE *cube = PickedUngroupedCube()) {
            int32_t target[3] = {cube->m_xlatX32, cube->m_xlatY32, cube->m_xlatZ32};
            c.m_refCubePosX = target[0], c.m_refCubePosY = target[1], c.m_refCubePosZ = target[2];
            std::copy(target, target + 3, c.m_ref3DPosi);
            target[axis] = TypedCoordinate(axis, value);
            c.MovePickedGroupToSliderPos(target);
            c.CommitPendingMove(1);
        }
        return;
    }
    // Beyond the reader's range nothing moves; the typed value's phase signal that follows
    // refuses it with its message.
    if (!S || !MovesWithinReach({MoveOnAxis(S, axis, int64_t(value) * r)})) {
        return;
    }
    SetOffsetOnAxis(S, axis, value * r);
    int32_t *o = c.m_groupMoveOffset;
    o[0] = S->m_moveOffsetX, o[1] = S->m_moveOffsetY, o[2] = S->m_moveOffsetZ;
    S->Translate(o);
    S->ClearMoveOffset();
    S->UpdateBounds();
    g_pData->BuildGroupHandles(S);
    g_pData->TranslateGroupStrips(S, o);
    o[0] = o[1] = o[2] = 0;
    if (S->m_groupID >= 0) {
        g_pData->MoveGroupSegmentsToTop(S->m_groupID);
    }
    ForgetKeptCubePointers(g_pCtrl);
}

void C_VIEW::SlotAxisSelected(int axis)
{
    m_splitGroupPlaneID = axis;
    if (g_pCtrl && g_pCtrl->m_currentJob == 8 && g_pData) {
        if (C_GROUP *g = Selected()) {
            g_pData->FlipGroup(g, axis);
            ForgetKeptCubePointers(g_pCtrl);
        }
    }
}

void C_VIEW::slotRotate(int axis, int value)
{
    C_GROUP *g = Selected();
    if (!g || !g_pData || !m_vp3D || axis < 0 || axis > 2) {
        return;
    }
    // The widened selection box's maximum on the axis (max + 0.6 block, BuildGroupHandles).
    double maxOnAxis = g->m_boxCorner[0][axis];
    for (const auto &corner : g->m_boxCorner) {
        maxOnAxis = std::max(maxOnAxis, corner[axis]);
    }
    const double d = m_vp3D->m_eyePoint[axis] - maxOnAxis;
    static const int faces[3] = {2, 3, 5};
    g_pData->RotateGroup(g, faces[axis], d > 0 ? value : -value);
    ForgetKeptCubePointers(g_pCtrl);
}

void C_VIEW::updateRecentColorSlot(unsigned char r, unsigned char g, unsigned char b)
{
    if (!g_pCtrl || (g_pCtrl->m_currentJob != 3 && g_pCtrl->m_currentJob != 24) || !m_pCursorGroup) {
        return;
    }
    const int model = g_pCtrl->m_currentDefaultModel;
    if (model != 10 && model != 11 && model != 12) {
        return;
    }
    STCUBE *c = m_pCursorGroup->Cubes();
    for (int i = 0, n = m_pCursorGroup->CubeCount(); c && i < n; ++i) {
        c[i].m_r = r, c[i].m_g = g, c[i].m_b = b;
    }
    if (const STSEGMENT *run = m_pCursorGroup->m_stripTbl) {
        STSTRIP *s = static_cast<STSTRIP *>(run->m_cubeBuffLink);
        for (int i = 0; s && i < run->m_count; ++i) {
            s[i].m_r = r, s[i].m_g = g, s[i].m_b = b;
        }
    }
}
