#pragma once
// The small steps the edit tool jobs share (Group, Ungroup, Paint, Copy, Delete, Split):
// picking at the event point, recording and clearing the pressed pick, the view-job
// hand-overs, the click test and the LEGO layer rule. Internal to controller/.

#include "controller/C_CTRL.h"

#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Records.h"
#include "view/qz/qzCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tooljob {

// Block pick at (x, y) with the event's camera; false without one.
inline bool Pick(C_CTRL *c, qzViewport *vp, int x, int y, STPICK *pick)
{
    *pick = STPICK();
    if (!vp)
        return false;
    const bool hit = c->PickBlock(vp, x, y, pick);
    pick->picked = hit ? 1 : 0;
    return hit;
}

// The Delete job's pick (live records only).
inline bool PickForDelete(C_CTRL *c, qzViewport *vp, int x, int y, STPICK *pick)
{
    *pick = STPICK();
    if (!vp)
        return false;
    const bool hit = c->PickBlockForDelete(vp, x, y, pick);
    pick->picked = hit ? 1 : 0;
    return hit;
}

inline void Record(C_CTRL *c, const STPICK &pick)
{
    c->m_pressedPICK = pick;
}

// The pressed pick holds no hit; the dragged single block is forgotten.
inline void Clear(C_CTRL *c)
{
    c->m_pressedPICK.picked = 0;
    c->m_pressedPICK.pCube = nullptr;
    c->m_pressedPICK.pGroup = nullptr;
    c->m_dragCubeIdx = -1;
    c->m_pDragCube = nullptr;
}

// A release or pointer less than 5 pixels from the press in x and in y.
inline bool Near(int x, int y, int px, int py)
{
    return std::abs(x - px) < 5 && std::abs(y - py) < 5;
}

inline C_GROUP *Ungroup()
{
    return g_pData ? g_pData->GetUngroup() : nullptr;
}

inline void ClearUngroupStipple()
{
    if (C_GROUP *u = Ungroup())
        u->m_renderStippedFace = 0;
}

inline void Select(int id, bool toggle = false)
{
    if (g_pData)
        g_pData->SelectGroup(id, toggle);
}

// The centre height of the current LEGO layer into *z; false outside the LEGO layer view.
inline bool LegoLayerZ(int32_t *z)
{
    int level = 0;
    if (!g_modelHost->LegoSliceMode(&level))
        return false;
    *z = (level - 1) * g_blockRes + g_halfBlockRes;
    return true;
}

// Clears bit 0x80 on every block of the group (-1 ungrouped).
inline void ClearSelectedBits(int id)
{
    if (g_pData)
        g_pData->ClearGroupSelection(id);
}

// Starts the layer box at the picked block (state 1, layer plane through it).
inline void StartLayerBox(C_CTRL *c, const STPICK &pick)
{
    if (!pick.pCube)
        return;
    c->m_layerDragState = 1;
    const int32_t p[3] = {pick.pCube->m_xlatX32, pick.pCube->m_xlatY32, pick.pCube->m_xlatZ32};
    for (int k = 0; k < 3; ++k)
        c->m_iPickGridPos[k] = c->m_iDragGridPos[k] = p[k];
    c->m_layerFace = pick.faceID;
    c->SetLayerPlanes(pick.faceID, true);
}

// The right release of the selection jobs: layer <-> depth.
inline void ToggleLayerBox(C_CTRL *c)
{
    if (c->m_layerDragState == 0)
        return;
    const bool wasDepth = c->m_layerDragState == 2;
    c->m_layerDragState = wasDepth ? 1 : 2;
    c->SetLayerPlanes(c->m_layerFace, wasDepth);
}

// Right press: orbit unless the left button is down. Middle press: pan.
inline void RightOrMiddlePress(C_CTRL *c, int event, int x, int y)
{
    if (event == 4 && c->m_leftButtonDown)
        return;
    c->HandOverToViewJob(event, x, y);
}

// The events the selection jobs (Group, Ungroup, Paint, Copy) share: a right press orbits
// and a middle press pans (RightOrMiddlePress), a right release toggles the layer box.
// Answers whether the event was one of them.
inline bool SharedSelectionEvent(C_CTRL *c, int event, int x, int y)
{
    if (event == 4 || event == 7) {
        RightOrMiddlePress(c, event, x, y);
        return true;
    }
    if (event == 6) {
        ToggleLayerBox(c);
        return true;
    }
    return false;
}

// A middle click on a block of a group selects that group (toggle: adds or removes it).
inline void MiddleClickSelects(C_CTRL *c, qzViewport *vp, int x, int y, bool toggle)
{
    if (!Near(x, y, c->m_middlePressX, c->m_middlePressY))
        return;
    STPICK pick;
    if (Pick(c, vp, x, y, &pick) && pick.groupIdx >= 0)
        Select(pick.groupIdx, toggle);
}

// Space in the Split job: the next axis in the highlighted face, then the face picked again.
void CycleSplitAxis(C_CTRL *c);

} // namespace tooljob
