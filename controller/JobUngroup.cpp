// Job 10, Ungroup (toolbox letter H): selected blocks of one group (C_DATA::m_unGroupID) go
// back to the ungrouped blocks. Pick mode ungroups a whole group (or its LEGO layer) at once;
// drag, layer and colour modes select part of it and commit at the release.

#include "controller/ToolJobSupport.h"

#include "view/C_VIEW.h"

using namespace tooljob;

namespace {

// Flags the group's blocks as selected. When LegoLayerZ yields a height, only blocks whose z
// equals that height are flagged; otherwise every block in the group is flagged.
void SelectWholeGroup(C_GROUP *g)
{
    int32_t z = 0;
    const bool layer = LegoLayerZ(&z);
    STCUBE *cubes = g->Cubes();
    for (int q = 0; q < g->CubeCount(); ++q) {
        if (!layer || cubes[q].m_xlatZ32 == z)
            cubes[q].m_flag |= CUBE_SELECTED;
    }
}

// Pick-mode press. A miss pans the view and clears the selection. A hit on a live group flags its
// blocks, selects the group, ungroups them at once and restarts the job. A hit on an ungrouped
// block (groupIdx < 0) changes nothing.
void PressPick(C_CTRL *c, qzViewport *vp, int x, int y)
{
    STPICK pick;
    if (!Pick(c, vp, x, y, &pick)) {
        c->HandOverToViewJob(1, x, y);
        Select(-1);
        return;
    }
    C_GROUP *g = C_CTRL::LiveGroupOf(pick);
    if (pick.groupIdx < 0 || !g)
        return;
    SelectWholeGroup(g);
    Select(pick.groupIdx);
    g_pData->UngroupSelectedGroup();
    g_pData->BeginUngroupJob();
}

// Layer-mode press. The first press sets the group worked on, and a press on that same group
// restarts the job. A press on another group first commits the earlier group's selection, then
// adopts the picked group. The press ends by starting the layer box from the pressed block.
void PressLayer(C_CTRL *c, qzViewport *vp, int x, int y)
{
    STPICK pick;
    if (!Pick(c, vp, x, y, &pick)) {
        Clear(c);
        c->HandOverToViewJob(1, x, y);
        return;
    }
    Record(c, pick);
    if (pick.groupIdx < 0 || !C_CTRL::LiveGroupOf(pick))
        return;
    C_DATA &d = *g_pData;
    if (d.m_unGroupID < 0) {
        Select(pick.groupIdx);
        d.m_unGroupID = pick.groupIdx;
        d.BeginUngroupJob();
    } else if (d.m_unGroupID == pick.groupIdx) {
        d.BeginUngroupJob();
    } else {
        // The name is read before the commit, because the group is looked up again by this name
        // afterwards rather than by its old index.
        const QString name = pick.pGroup ? pick.pGroup->m_groupName : QString();
        d.UngroupSelectedGroup();
        d.BeginUngroupJob();
        d.m_unGroupID = d.FindGroupIdByName(name);
        Select(pick.groupIdx);
    }
    // The commit above may have moved the group's run: take the block again by index.
    STPICK again = pick;
    C_GROUP *g = d.FindGroupById(d.m_unGroupID);
    if (g && pick.cubeIdx >= 0 && pick.cubeIdx < g->CubeCount()) {
        again.pGroup = g;
        again.pCube = g->Cubes() + pick.cubeIdx;
        again.groupIdx = g->m_groupID;
        Record(c, again);
    }
    StartLayerBox(c, again);
    ClearUngroupStipple();
}

// Colour-mode press: every block of the worked group with the pressed block's colour becomes
// selected.
void PressColour(C_CTRL *c, qzViewport *vp, int x, int y)
{
    STPICK pick;
    if (!Pick(c, vp, x, y, &pick)) {
        Clear(c);
        c->HandOverToViewJob(1, x, y);
        Select(-1);
        return;
    }
    Record(c, pick);
    if (pick.groupIdx < 0 || !C_CTRL::LiveGroupOf(pick))
        return;
    C_DATA &d = *g_pData;
    // Held by value, not through pick.pCube, so the colour is still read after the commit below
    // changes the group's blocks.
    const STCUBE pressed = *pick.pCube;
    if (d.m_unGroupID < 0) {
        d.m_unGroupID = pick.groupIdx;
        Select(pick.groupIdx);
    } else if (d.m_unGroupID != pick.groupIdx) {
        const QString name = pick.pGroup->m_groupName;
        d.UngroupSelectedGroup();
        C_GROUP *g = d.FindGroupByName(name);
        if (!g)
            return;
        d.m_unGroupID = g->m_groupID;
        Select(g->m_groupID);
        d.BeginUngroupJob();
        // Set again after BeginUngroupJob, so this group's id is what m_unGroupID holds from here
        // on.
        d.m_unGroupID = g->m_groupID;
        // The kept pick is re-pointed at the same index in the group found by name, only when that
        // index is in range.
        if (pick.cubeIdx >= 0 && pick.cubeIdx < g->CubeCount()) {
            c->m_pressedPICK.pGroup = g;
            c->m_pressedPICK.groupIdx = g->m_groupID;
            c->m_pressedPICK.pCube = g->Cubes() + pick.cubeIdx;
        }
    }
    const uint8_t rgb[3] = {pressed.m_r, pressed.m_g, pressed.m_b};
    C_CTRL::SelectCubesOfColour(d.m_unGroupID, rgb, true, true);
}

// Drag-mode drag. With a worked group, the press-to-pointer rectangle selects its blocks.
// Otherwise, once the pointer leaves the press, the rectangle finds groups instead.
void DragDrag(C_CTRL *c, int x, int y)
{
    C_DATA &d = *g_pData;
    if (d.m_unGroupID >= 0) {
        c->SelectCubesInScreenRect(d.m_unGroupID, c->m_leftPressX, c->m_leftPressY, x, y);
        return;
    }
    if (Near(x, y, c->m_leftPressX, c->m_leftPressY) || !g_pView)
        return;
    const int h = g_pView->m_vp3D ? g_pView->m_vp3D->m_height : 0;
    c->m_selRect[0] = std::min(c->m_leftPressX, x);
    c->m_selRect[2] = std::max(c->m_leftPressX, x);
    // Rows are flipped to count from the bottom: with height 600, press y 100 and pointer y 250
    // give rows 350 to 500.
    c->m_selRect[1] = h - std::max(c->m_leftPressY, y);
    c->m_selRect[3] = h - std::min(c->m_leftPressY, y);
    g_pView->UpdateFrustumPlanes(c->m_selRect[0], c->m_selRect[2], c->m_selRect[1], c->m_selRect[3]);
    const QList<C_GROUP *> groups = gc_groupList;
    // Each group with a block inside the rectangle becomes the worked group in turn, so the last
    // one in list order is kept.
    for (int i = 1; i < groups.size(); ++i) {
        if (d.FindFirstCubeInRegion(groups[i]->m_groupID)) {
            d.m_unGroupID = groups[i]->m_groupID;
            Select(d.m_unGroupID);
        }
    }
}

void Release(C_CTRL *c, qzViewport *vp, int x, int y)
{
    C_DATA &d = *g_pData;
    const bool near = Near(x, y, c->m_leftPressX, c->m_leftPressY);
    switch (c->m_selectMode) {
    case 2:
        // A release more than 5 pixels away on both axes is a box and commits the selected blocks.
        // A thinner one, e.g. 20 wide and 3 tall, counts as a click and picks the worked group.
        if (std::abs(x - c->m_leftPressX) > 5 && std::abs(y - c->m_leftPressY) > 5) {
            if (d.m_unGroupID >= 0 && d.CountSelectedCubes(d.m_unGroupID) > 0)
                d.UngroupSelectedGroup();
        } else {
            STPICK pick;
            if (Pick(c, vp, x, y, &pick) && pick.groupIdx >= 0) {
                Select(pick.groupIdx);
                d.m_unGroupID = pick.groupIdx;
            }
        }
        break;
    case 3:
        // A layer-box drag commits the blocks inside the box. A still click on nothing drops the
        // worked group's selection.
        if (c->m_pressedPICK.picked && c->m_layerDragState != 0) {
            C_CTRL::SelectCubesInBox(d.m_unGroupID, c->m_iPickGridPos, c->m_iDragGridPos);
            d.UngroupSelectedGroup();
        } else if (!c->m_pressedPICK.picked && near) {
            if (d.m_unGroupID >= 0) {
                d.ClearGroupSelection(d.m_unGroupID);
                Select(-1);
            }
        }
        // Reset on every release, so the next drag needs a fresh press on a block.
        c->m_layerDragState = 0;
        break;
    case 4:
        // The colour selection made at the press is committed here.
        if (c->m_pressedPICK.picked && d.m_unGroupID >= 0) {
            d.UngroupSelectedGroup();
        } else if (!c->m_pressedPICK.picked && near && d.m_unGroupID >= 0) {
            d.ClearGroupSelection(d.m_unGroupID);
            Select(-1);
        }
        break;
    default:
        break;
    }
}

} // namespace

QString C_CTRL::JobUngroup(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    if (!g_pData)
        return "Ok:";
    c->m_jobCamera = vp;
    C_DATA &d = *g_pData;
    // A group removed since (undo, delete) is no longer worked on.
    if (d.m_unGroupID >= 0 && !d.FindGroupById(d.m_unGroupID))
        d.m_unGroupID = -1;
    switch (event) {
    case 1:
        if (c->m_selectMode == 1) {
            PressPick(c, vp, x, y);
        } else if (c->m_selectMode == 2) {
            // A drag-mode press only chooses a group when none is worked on; the drag and release
            // do the rest.
            if (d.m_unGroupID == -1) {
                STPICK pick;
                if (Pick(c, vp, x, y, &pick) && pick.groupIdx >= 0) {
                    Select(pick.groupIdx);
                    d.m_unGroupID = pick.groupIdx;
                }
            }
            ClearUngroupStipple();
        } else if (c->m_selectMode == 3) {
            PressLayer(c, vp, x, y);
        } else if (c->m_selectMode == 4) {
            PressColour(c, vp, x, y);
        }
        break;
    case 2:
        if (c->m_selectMode == 2) {
            DragDrag(c, x, y);
        } else if (c->m_selectMode == 3 && c->m_layerDragState != 0 && d.m_unGroupID >= 0) {
            c->DragLayerBox(vp, x, y);
            SelectCubesInBox(d.m_unGroupID, c->m_iPickGridPos, c->m_iDragGridPos);
        }
        break;
    case 3:
        Release(c, vp, x, y);
        break;
    // Double click: the pending selection is committed before the picked group is taken up.
    case 9: {
        STPICK pick;
        if (Pick(c, vp, x, y, &pick) && pick.groupIdx >= 0) {
            if (d.m_unGroupID >= 0)
                d.UngroupSelectedGroup();
            Select(pick.groupIdx);
            d.BeginUngroupJob();
        }
        break;
    }
    default:
        SharedSelectionEvent(c, event, x, y);
        break;
    }
    return "Ok:";
}

// Any call, even with the same mode, commits the pending selection and restarts the job. A real
// change also drops the group selection.
void C_CTRL::OnSelectModeChangedUngroupJob(int oldMode, int newMode)
{
    if (oldMode != newMode) {
        g_pData->SelectGroup(-1, false);
        g_pData->m_selectedGroupIDList.clear();
    }
    g_pData->UngroupSelectedGroup();
    g_pData->BeginUngroupJob();
    // Entering drag or layer mode also clears the block selection with -1 as the group, and layer
    // mode resets its box state.
    if ((newMode == 2 || newMode == 3) && oldMode != newMode) {
        if (newMode == 3)
            m_layerDragState = 0;
        g_pData->ClearGroupSelection(-1);
    }
    m_selectMode = newMode;
}
