// The body shared by the Rot90 (job 6) and Mirror (job 8) jobs: a click on a face of the
// selected group's box turns or mirrors the group about the face's axis; a click on another
// group selects it (at the release while nothing is selected).

#include "controller/C_CTRL.h"
#include "controller/EditJobSteps.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"

#include <cstdlib>

namespace {

int JobFace()
{
    return g_pView ? g_pView->m_jobFaceID : -1;
}

void Start(bool mirror)
{
    mirror ? g_pData->BeginMirrorJob() : g_pData->BeginRotate90Job();
}

void Press(C_CTRL *c, qzViewport *vp, int x, int y, bool mirror)
{
    int32_t &pressed = mirror ? g_mirrorPressedGroup : g_rot90PressedGroup;
    STPICK pick;
    const bool hit = PickAt(c, vp, x, y, &pick);
    RecordPress(c, pick, hit);
    if (JobFace() >= 0) {
        pressed = hit ? pick.groupIdx : -1;
    } else if (hit) {
        pressed = pick.groupIdx;
    } else {
        if (mirror && g_pData) {
            g_pData->SelectGroup(-1, false);
            c->m_selectedGroupID = -1;
        }
        HandToViewJob(c, 1, x, y);
    }
}

void Release(C_CTRL *c, bool mirror)
{
    if (!g_pData) {
        return;
    }
    const int pressed = LiveGroupId(mirror ? g_mirrorPressedGroup : g_rot90PressedGroup);
    const int face = JobFace();
    if (g_pData->m_selectedGroupIDList.isEmpty()) {
        g_pData->SelectGroup(pressed, false);
        c->m_selectedGroupID = pressed;
    } else if (face >= 0 && face <= 5) {
        // A selected id whose group went away (undo, delete) turns nothing.
        if (C_GROUP *g = SelectedGroupOrNull(c)) {
            if (mirror) {
                g_pData->FlipGroup(g, face == 1 || face == 2 ? 0 : face == 3 || face == 4 ? 1 : 2);
            } else {
                g_pData->RotateGroup(g, face, 90);
            }
            ForgetKeptCubePointers(c);
        }
    } else if (c->m_pressedPICK.picked) {
        const int id = LiveGroupId(c->m_pressedPICK.groupIdx);
        if (id >= 0) {
            g_pData->SelectGroup(id, false);
            c->m_selectedGroupID = id;
            Start(mirror);
        }
    } else {
        g_pData->SelectGroup(-1, false);
        c->m_selectedGroupID = -1;
    }
}

void MiddleRelease(C_CTRL *c, qzViewport *vp, int x, int y, bool mirror)
{
    STPICK pick;
    if (PickAt(c, vp, x, y, &pick) && g_pData) {
        const int id = LiveGroupId(pick.groupIdx);
        if (id >= 0) {
            g_pData->SelectGroup(id, false);
            c->m_selectedGroupID = id;
            Start(mirror);
        }
    }
    EnterJob(c, mirror ? 8 : 6);
}

} // namespace

void RunTurnJobEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y, bool mirror)
{
    if (HandViewPress(c, event, x, y)) {
        return;
    }
    switch (event) {
    case 1:
        Press(c, vp, x, y, mirror);
        break;
    case 3:
        Release(c, mirror);
        break;
    case 6:
        // Rot90 takes a short right click for nothing; Mirror flips the plane on any.
        if (mirror || std::abs(c->m_rightPressX - c->m_rightReleaseX) >= 5 ||
            std::abs(c->m_rightPressY - c->m_rightReleaseY) >= 5) {
            FlipDragPlane(c, vp);
        }
        break;
    case 9:
        MiddleRelease(c, vp, x, y, mirror);
        break;
    default:
        break;
    }
}
