// Job 15, Copy (toolbox letter I): the selected blocks (pick mode: the whole group) are
// copied into a new group, which the paste job (24) then carries to its place. CopyGroup is
// the toolbox Copy button's shortcut for a selection made before.

#include "controller/ToolJobSupport.h"

using namespace tooljob;

namespace {

// The toolbox goes back to its Move state first: releasing it after the copy would drop the
// pasted copy's model kind.
void CopyGroupNow(C_CTRL *c, C_GROUP *g)
{
    // A null group does nothing, and the toolbox is not released.
    if (!g)
        return;
    c->ReleaseToolbox();
    g_pData->CopySelectionToNewGroup(g);
}

C_GROUP *PressedGroup(C_CTRL *c)
{
    return C_CTRL::LiveGroupOf(c->m_pressedPICK);
}

void Press(C_CTRL *c, qzViewport *vp, int x, int y)
{
    STPICK pick;
    switch (c->m_selectMode) {
    case 1:
        // A miss clears the pressed pick and hands the press to the view job, as a press on
        // nothing.
        if (!Pick(c, vp, x, y, &pick)) {
            Clear(c);
            c->HandOverToViewJob(1, x, y);
            return;
        }
        Record(c, pick);
        if (pick.groupIdx >= 0)
            Select(pick.groupIdx, true);
        return;
    case 2:
        // Mode 2 picks a group only while m_unGroupID is -1; the ungroup stipple is cleared either
        // way.
        if (g_pData->m_unGroupID == -1 && Pick(c, vp, x, y, &pick) && pick.groupIdx >= 0)
            Select(pick.groupIdx);
        ClearUngroupStipple();
        return;
    case 3:
        if (!Pick(c, vp, x, y, &pick)) {
            Clear(c);
            return;
        }
        Record(c, pick);
        Select(pick.groupIdx < 0 ? -1 : pick.groupIdx);
        // Mode 3 starts a layer box from the hit; its group stops drawing the stippled face.
        StartLayerBox(c, pick);
        if (C_GROUP *g = C_CTRL::LiveGroupOf(pick))
            g->m_renderStippedFace = 0;
        return;
    default:
        return;
    }
}

void Release(C_CTRL *c, qzViewport *vp, int x, int y)
{
    // near tells a click from a drag, measured from the left press position.
    const bool near = Near(x, y, c->m_leftPressX, c->m_leftPressY);
    switch (c->m_selectMode) {
    case 1:
        // A pressed ungrouped block copies nothing; a click on nothing empties the selection.
        if (c->m_pressedPICK.picked) {
            if (c->m_pressedPICK.groupIdx >= 0)
                CopyGroupNow(c, PressedGroup(c));
        } else if (near) {
            g_pData->m_selectedGroupIDList.clear();
            Select(-1);
        }
        return;
    case 2:
        // A click deselects; a drag copies the group whose blocks the move events selected by
        // screen rectangle.
        if (near)
            Select(-1);
        else
            CopyGroupNow(c, g_pData->FindGroupById(c->m_selectedGroupID));
        return;
    case 3:
        if (c->m_pressedPICK.picked && c->m_layerDragState != 0) {
            // The drag state is reset before the copy so a later release in this mode copies
            // nothing.
            c->m_layerDragState = 0;
            CopyGroupNow(c, PressedGroup(c));
        }
        return;
    case 4: {
        STPICK pick;
        C_GROUP *g = nullptr;
        if (Pick(c, vp, x, y, &pick) && (g = C_CTRL::LiveGroupOf(pick))) {
            // Mode 4 selects every block in the group with the clicked block's colour, then copies
            // them.
            const STCUBE b = *pick.pCube;
            const uint8_t rgb[3] = {b.m_r, b.m_g, b.m_b};
            C_CTRL::SelectCubesOfColour(g->m_groupID, rgb, true, false);
            CopyGroupNow(c, g);
        }
        return;
    }
    default:
        return;
    }
}

} // namespace

QString C_CTRL::JobCopy(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    if (!g_pData)
        return "Ok:";
    c->m_jobCamera = vp;
    switch (event) {
    case 0: {
        STPICK pick;
        double p[3] = {0, 0, 0};
        if (vp && c->PickHoverPoint(vp, x, y, p, &pick)) {
            for (int k = 0; k < 3; ++k)
                c->m_current3DPos[k] = std::trunc(p[k] + (p[k] < 0 ? -1e-10 : 1e-10));
        }
        break;
    }
    case 1:
        Press(c, vp, x, y);
        break;
    case 2:
        if (c->m_selectMode == 2) {
            c->SelectCubesInScreenRect(c->m_selectedGroupID, c->m_leftPressX, c->m_leftPressY, x, y);
        } else if (c->m_selectMode == 3 && c->m_layerDragState != 0) {
            c->DragLayerBox(vp, x, y);
            // Any negative group index is passed on as -1.
            const int gid = c->m_pressedPICK.groupIdx < 0 ? -1 : c->m_pressedPICK.groupIdx;
            SelectCubesInBox(gid, c->m_iPickGridPos, c->m_iDragGridPos);
        }
        break;
    case 3:
        Release(c, vp, x, y);
        break;
    case 9:
        MiddleClickSelects(c, vp, x, y, false);
        break;
    default:
        SharedSelectionEvent(c, event, x, y);
        break;
    }
    return "Ok:";
}

void C_CTRL::OnSelectModeChangedCopyJob(int oldMode, int newMode)
{
    // Entering mode 2 or 3 from another mode clears the group selection; mode 3 also ends any
    // layer drag.
    if ((newMode == 2 || newMode == 3) && oldMode != newMode) {
        if (newMode == 3)
            m_layerDragState = 0;
        g_pData->ClearGroupSelection(-1);
    }
    m_selectMode = newMode;
}

void C_CTRL::CopyGroup(int id)
{
    if (!g_pData)
        return;
    // -1 means the first selected group; with nothing selected nothing is copied.
    if (id == -1) {
        if (g_pData->m_selectedGroupIDList.isEmpty())
            return;
        id = g_pData->m_selectedGroupIDList.first();
    }
    CopyGroupNow(this, g_pData->FindGroupById(id));
}
