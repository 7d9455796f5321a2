// Job 17, Split (toolbox letter F): the selected group is cut in two along a plane that the
// pointer places on a face of the group's box (the renderer keeps the face and the point on
// it every frame). A right click cycles the cut between the two axes lying in the face; a
// left click on the face cuts there.

#include "controller/ToolJobSupport.h"

#include "view/C_VIEW.h"

#include <cmath>

using namespace tooljob;

namespace {

// The axis that follows a right click or Space on the face: the two axes in the face take
// turns.
int NextAxisOnFace(int face, int axis)
{
    if (face == 1 || face == 2)
        return axis == 1 ? 2 : 1;
    if (face == 3 || face == 4)
        return axis == 0 ? 2 : 0;
    if (face == 0 || face == 5)
        return axis == 0 ? 1 : 0;
    return axis;
}

C_GROUP *SplitGroup()
{
    if (!g_pView || g_pView->m_splitGroupID < 0)
        return nullptr;
    return g_pData->FindGroupById(g_pView->m_splitGroupID);
}

void FollowPointer()
{
    C_VIEW &v = *g_pView;
    const int axis = v.m_splitGroupPlaneID;
    if (axis >= 0 && axis <= 2)
        v.m_splitCutPos[axis] = int32_t(std::trunc(std::clamp(v.m_jobFacePoint[axis], -2.0e9, 2.0e9)));
}

void Release(C_CTRL *c)
{
    C_VIEW &v = *g_pView;
    if (v.m_jobFaceID >= 0) {
        if (std::abs(c->m_leftReleaseX - c->m_leftPressX) > 4)
            return; // a drag across the face is not a click
        C_GROUP *g = g_pData->FindGroupById(c->m_selectedGroupID);
        const int axis = v.m_splitGroupPlaneID;
        if (g && c->m_selectedGroupID >= 0 && axis >= 0 && axis <= 2) {
            const int32_t lo[3] = {g->m_xmin, g->m_ymin, g->m_zmin};
            const int32_t hi[3] = {g->m_xmax, g->m_ymax, g->m_zmax};
            const int32_t at = v.m_splitCutPos[axis];
            if (at > lo[axis] && at < hi[axis])
                v.SplitGroupAtPosition(v.m_splitGroupID, at, axis);
        }
        c->SetCurrentJob(17);
        return;
    }
    if (C_CTRL::LiveGroupOf(c->m_pressedPICK) && c->m_pressedPICK.groupIdx >= 0) {
        Select(c->m_pressedPICK.groupIdx);
        v.BeginSplitJob();
    }
}

} // namespace

void tooljob::CycleSplitAxis(C_CTRL *c)
{
    if (!g_pView)
        return;
    C_VIEW &v = *g_pView;
    if (v.m_jobFaceID < 0 || v.m_jobFaceID > 5)
        return;
    v.m_splitGroupPlaneID = NextAxisOnFace(v.m_jobFaceID, v.m_splitGroupPlaneID);
    v.PickGroupBoxFace(SplitGroup(), 17);
    (void)c;
}

QString C_CTRL::JobSplit(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    if (!g_pData || !g_pView)
        return "Ok:";
    c->m_jobCamera = vp;
    C_VIEW &v = *g_pView;
    switch (event) {
    case 0:
    case 2:
        FollowPointer();
        break;
    case 1: {
        STPICK pick;
        Pick(c, vp, x, y, &pick) ? Record(c, pick) : Clear(c);
        if (v.m_jobFaceID >= 0) {
            v.m_jobFaceID = -1; // the next frame finds the face again
        } else if (!pick.picked) {
            c->m_pDragCube = nullptr;
            c->HandOverToViewJob(1, x, y);
        }
        break;
    }
    case 3:
        Release(c);
        break;
    case 4:
    case 7:
        RightOrMiddlePress(c, event, x, y);
        break;
    case 6:
        if (std::abs(c->m_rightReleaseX - c->m_rightPressX) <= 4) {
            if (v.m_jobFaceID >= 0 && v.m_jobFaceID <= 5)
                v.m_splitGroupPlaneID = NextAxisOnFace(v.m_jobFaceID, v.m_splitGroupPlaneID);
            c->m_mouseX = c->m_rightReleaseX;
            c->m_mouseY = c->m_rightReleaseY;
            v.PickGroupBoxFace(SplitGroup(), 17);
        }
        break;
    case 9: {
        STPICK pick;
        if (Pick(c, vp, x, y, &pick) && pick.groupIdx >= 0) {
            Select(pick.groupIdx);
            v.BeginSplitJob();
        }
        c->SetCurrentJob(17);
        break;
    }
    default:
        break;
    }
    return "Ok:";
}
