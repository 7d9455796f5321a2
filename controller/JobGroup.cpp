// Job 9, Group (toolbox letter G): the selected ungrouped blocks become a new group; selected
// groups are merged. How blocks are chosen follows the selection mode: 1 pick, 2 rubber band,
// 3 layer box, 4 colour. The group is made by the release (drag, layer), at once (colour) or
// by the toolbox button's second click or a mode change (pick).

#include "controller/ToolJobSupport.h"

using namespace tooljob;

namespace {

// The press differs by mode: the rubber band only records the pick and starts its rectangle, the
// layer box starts only on an ungrouped block, colour mode groups at once, and picking toggles one
// ungrouped block or selects a group.
void GroupPress(C_CTRL *c, qzViewport *vp, int x, int y)
{
    STPICK pick;
    const bool hit = Pick(c, vp, x, y, &pick);
    const bool ungrouped = hit && pick.groupIdx < 0;
    switch (c->m_selectMode) {
    case 2:
        // The rubber band never hands a missed press to the view job, so the drag can start over
        // empty space.
        hit ? Record(c, pick) : Clear(c);
        c->m_selRect[0] = c->m_selRect[2] = x;
        c->m_selRect[1] = c->m_selRect[3] = y;
        ClearUngroupStipple();
        return;
    case 3:
        if (!hit) {
            Clear(c);
            c->HandOverToViewJob(1, x, y);
            return;
        }
        Record(c, pick);
        if (ungrouped) {
            StartLayerBox(c, pick);
            ClearUngroupStipple();
        }
        return;
    case 4:
        if (!hit) {
            Clear(c);
            c->HandOverToViewJob(1, x, y);
            return;
        }
        Record(c, pick);
        if (ungrouped && pick.pCube) {
            const STCUBE b = *pick.pCube;
            const uint8_t rgb[3] = {b.m_r, b.m_g, b.m_b};
            // The third argument is true exactly when the picked block was not selected yet.
            C_CTRL::SelectCubesOfColour(-1, rgb, !(b.m_flag & CUBE_SELECTED), true);
            ClearUngroupStipple();
            g_pData->GroupSelection();
            g_pData->BeginGroupJob();
            Select(-1);
        }
        return;
    default: // pick
        if (!hit) {
            Clear(c);
            c->HandOverToViewJob(1, x, y);
            Select(-1);
            return;
        }
        Record(c, pick);
        if (!ungrouped) {
            Select(pick.groupIdx, true);
        } else if (pick.pCube) {
            // The XOR toggles, so a second click on the same block deselects it.
            pick.pCube->m_flag ^= CUBE_SELECTED;
            ClearUngroupStipple();
        }
        return;
    }
}

void GroupRelease(C_CTRL *c, int x, int y)
{
    // A click that started on nothing clears the selected bits of the ungrouped blocks.
    if (Near(x, y, c->m_leftPressX, c->m_leftPressY) && !c->m_pressedPICK.picked)
        ClearSelectedBits(-1);
    // The rubber band always groups at its release; picking never does here.
    bool make = c->m_selectMode == 2;
    // The layer box groups only when its press hit and a layer drag was started.
    if (c->m_selectMode == 3 && c->m_pressedPICK.picked && c->m_layerDragState != 0) {
        C_CTRL::SelectCubesInBox(-1, c->m_iPickGridPos, c->m_iDragGridPos);
        c->m_layerDragState = 0;
        make = true;
    }
    if (!make)
        return;
    g_pData->GroupSelection();
    c->SetCurrentJob(9);
    Select(-1);
}

} // namespace

QString C_CTRL::JobGroup(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    if (!g_pData)
        return "Ok:";
    c->m_jobCamera = vp;
    switch (event) {
    case 0:
        if (c->m_selectMode == 1) {
            STPICK pick;
            // Groups above id 10 get the hover highlight through the pressed pick.
            if (Pick(c, vp, x, y, &pick) && pick.groupIdx > 10)
                Record(c, pick);
        }
        break;
    case 1:
        GroupPress(c, vp, x, y);
        break;
    case 2:
        if (c->m_selectMode == 2) {
            c->SelectCubesInScreenRect(-1, c->m_leftPressX, c->m_leftPressY, x, y);
        } else if (c->m_selectMode == 3 && c->m_pressedPICK.picked && c->m_pressedPICK.groupIdx < 0) {
            c->DragLayerBox(vp, x, y);
            SelectCubesInBox(-1, c->m_iPickGridPos, c->m_iDragGridPos);
        }
        break;
    case 3:
        GroupRelease(c, x, y);
        break;
    case 9:
        MiddleClickSelects(c, vp, x, y, true);
        break;
    default:
        SharedSelectionEvent(c, event, x, y);
        break;
    }
    return "Ok:";
}

void C_CTRL::OnSelectModeChangedGroupJob(int oldMode, int newMode)
{
    // A real change groups what the old mode selected; m_selectMode still holds the old mode here
    // because it is set last.
    if (oldMode != newMode)
        g_pData->GroupSelection();
    g_pData->BeginGroupJob();
    if (newMode >= 1 && newMode <= 4)
        g_pData->m_selectedGroupIDList.clear();
    if (newMode == 3)
        m_layerDragState = 0;
    m_selectMode = newMode;
}
