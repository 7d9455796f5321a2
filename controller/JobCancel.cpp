// Esc and the toolbox reset (CancelJobAndResetTools), the end of a tool job as its toolbox
// button's second click (FinishToolJob), the end of a select drag, and the Space key.

#include "controller/ToolJobSupport.h"

#include "app/AppGlobals.h"
#include "controller/JobGlobals.h"
#include "dialogs/PaletteDialog.h"
#include "model/edits/EditHost.h"
#include "view/C_VIEW.h"
#include "view/scene/SceneGlobals.h"

#include <cmath>

namespace {

// The placing group or every group of a placed model: deleted, the list emptied.
void DeleteCursorGroups()
{
    if (!g_pView || !g_pData)
        return;
    // Ids are gathered first, without duplicates, so a cursor group that is also in the list is
    // deleted once.
    QList<int> ids;
    if (g_pView->m_pCursorGroup)
        ids << g_pView->m_pCursorGroup->m_groupID;
    for (C_GROUP *g : g_pView->m_pCursorGroupList) {
        if (g && !ids.contains(g->m_groupID))
            ids << g->m_groupID;
    }
    // The view's pointers are cleared before any deletion, so it never holds a deleted group.
    g_pView->m_pCursorGroup = nullptr;
    g_pView->m_pCursorGroupList.clear();
    g_pView->m_cursorGroupOffsets.clear();
    for (int id : ids) {
        // Each id is checked again, as an earlier deletion may already have removed it.
        if (id >= 0 && g_pData->FindGroupById(id))
            g_pData->DeleteGroup(id, 1);
    }
}

void CancelCreateJob(C_CTRL *c, int model)
{
    // model is m_currentDefaultModel as it was before ClearCreationMenuState ran.
    if (model == 9) {
        // The pen's blocks stay: they get their snapshot.
        g_pData->MarkOnlyGroupDirty(-1);
        g_pData->PushUndo(1, 12);
    } else if (model == 8 && c->m_lineGroup) {
        const int id = c->m_lineGroup->m_groupID;
        // The pointer is cleared before the deletion so the controller never keeps a deleted line
        // group.
        c->m_lineGroup = nullptr;
        if (g_pData->FindGroupById(id) && id >= 0)
            g_pData->DeleteGroup(id, 1);
    }
    DeleteCursorGroups();
    // A library model held for placing is dropped with its groups.
    g_libItemDragged = nullptr;
    c->ReleaseToolbox();
    g_pData->SelectGroup(-1, false);
    c->SetCurrentJob(0);
}

} // namespace

void C_CTRL::CancelJobAndResetTools()
{
    if (g_appReady == 0 || !g_pData)
        return;
    FoldFileSubMenus();
    // An open STL checker would keep the job; the program has no STL checker.
    const int model = m_currentDefaultModel;
    ClearCreationMenuState();
    // The picture split is cancelled also under the orbit or pan that interrupted it.
    switch (JobBehindViewJob() == 18 ? 18 : m_currentJob) {
    case 25:
        DeleteCursorGroups();
        ReleaseToolbox();
        SetCurrentJob(0);
        break;
    case 18:
        // The dialog closes and is forgotten; the split's blocks, picture and texture go.
        if (g_pView)
            g_pView->CancelImageSplit();
        g_pData->SelectGroup(-1, false);
        if (m_currentJob == 1 || m_currentJob == 22)
            SetCurrentJob(0);
        SetCurrentJob(0);
        break;
    case 3:
        CancelCreateJob(this, model);
        break;
    default: {
        // Read before FinishToolJob sets m_currentJob to 0, so the Cancel step below matches the
        // job that was running.
        const int job = JobBehindViewJob();
        if (m_currentJob == 0)
            FinishSelectDrag();
        // The job's Finish step runs first, then its Cancel step for jobs 4, 5, 6 and 8.
        FinishToolJob();
        // The face tools drop what they hold (extension, pressed groups, kept blocks).
        if (job == 4)
            CancelRepeatJob();
        else if (job == 5)
            CancelScaleJob();
        else if (job == 6)
            CancelRotate90Job();
        else if (job == 8)
            CancelMirrorJob();
        ReleaseToolbox();
        if (g_pView)
            g_pView->m_idCurrModelingJob = 0;
        break;
    }
    }
    // The eyedropper goes off and returns nowhere: the palette's remembered job is 0 too.
    if (g_pPaletteDlg)
        g_pPaletteDlg->SetPrevJob(0);
    g_eyedropperReturnJob = 0;
    if (g_spoidOn)
        SetEyedropper(false);
    // These resets run after every branch, so any cancel ends with no selection, no layer drag and
    // no pending paint stroke.
    m_prevJob = 0;
    m_selectedGroupID = -1;
    m_layerDragState = 0;
    m_paintStrokePending = 0;
    g_pData->m_selectedGroupIDList.clear();
    if (g_pView) {
        g_pView->m_pCursorGroupList.clear();
        g_pView->m_pCursorGroup = nullptr;
    }
}

void C_CTRL::FinishToolJob()
{
    if (g_appReady == 0 || !g_pData)
        return;
    C_DATA &d = *g_pData;
    // Captured before the Finish steps; the previous job becomes the one left, unless it is 1 or
    // 22: leaving 4 sets m_prevJob to 4, leaving 22 keeps the earlier value.
    const int left = m_currentJob;
    switch (JobBehindViewJob()) {
    case 4:
        FinishRepeatJob();
        break;
    case 5:
        FinishScaleJob();
        break;
    case 6:
        FinishRotate90Job();
        break;
    case 8:
        FinishMirrorJob();
        break;
    case 9: {
        const int id = d.GroupSelection();
        // A negative id means no group was made, so the selection is left alone.
        if (id >= 0)
            d.SelectGroup(id, false);
        break;
    }
    case 10:
        d.UngroupSelectedGroup();
        break;
    case 12:
        DeleteSelectedBlocks(false);
        break;
    case 15:
        d.CopySelectionToNewGroup(nullptr);
        break;
    case 17:
        if (g_pView)
            g_pView->EndSplitJob();
        break;
    case 24:
    case 29:
        DeleteCursorGroups();
        m_pDragCube = nullptr;
        g_libItemDragged = nullptr;
        break;
    default:
        break;
    }
    m_prevJob = (left == 1 || left == 22) ? m_prevJob : left;
    m_currentJob = 0;
}

void C_CTRL::FinishSelectDrag()
{
    // Acts only in job 0 with at least one selected group.
    if (m_currentJob != 0 || !g_pData || g_pData->m_selectedGroupIDList.isEmpty())
        return;
    if (g_slideDown) {
        C_GROUP *g = g_pData->FindGroupById(g_pData->m_selectedGroupIDList.first());
        if (g && g_pView) {
            const int r = g_blockRes > 0 ? g_blockRes : 1;
            const int32_t mins[3] = {g->m_xmin, g->m_ymin, g->m_zmin};
            const int32_t sizes[3] = {g->m_sizeX, g->m_sizeY, g->m_sizeZ};
            const double *lo = g_BBOX[1], *hi = g_BBOX[7];
            for (int a = 0; a < 3; ++a) {
                // The x and y tops are lowered by the group's size less one so the whole group
                // fits: r 10, hi 100, size 3 gives top 10 - 2 = 8. z keeps the full top.
                const int top = int(hi[a] / r) - (a < 2 ? sizes[a] - 1 : 0);
                g_pData->SetPlaceSlider(a, mins[a] / r, int(lo[a] / r), top, 1, 1);
            }
            g_pView->UpdateSceneBounds();
            g_pData->MoveGroupSegmentsToTop(g->m_groupID);
        }
        g_slideDown = 0;
    } else if (m_leftButtonDown) {
        CommitPendingMove(1);
        m_leftButtonDown = 0;
    }
}

void C_CTRL::ToggleDragPlane()
{
    const int job = m_currentJob;
    // With no left drag, Space turns the placing group for turnable models, cycles the split axis
    // in job 17, and does nothing else.
    if (!m_leftButtonDown) {
        const int model = m_currentDefaultModel;
        // Models 2 to 7 and 10 to 13 can be turned.
        const bool turnable = (model >= 2 && model <= 7) || (model >= 10 && model <= 13);
        if ((job == 3 || job == 24) && turnable && g_pView && g_pView->m_pCursorGroup)
            g_pView->m_pCursorGroup->Rotate90(5);
        else if (job == 17)
            tooljob::CycleSplitAxis(this);
        return;
    }
    if (job == 0) {
        ReanchorSelectDrag(g_pView ? g_pView->m_vp3D : nullptr, m_mouseX, m_mouseY);
        return;
    }
    if ((job == 3 && (m_currentDefaultModel == 1 || m_currentDefaultModel == 8)) || job == 4) {
        if (m_dragHoriz == 1) {
            const double *eye = (g_pView && g_pView->m_vp3D) ? g_pView->m_vp3D->m_eyePoint : nullptr;
            // The plane flip of FlipDragPlane, except that without a camera or when the eye is
            // right above the point the normal faces +x.
            double n[2] = {1, 0};
            if (eye) {
                n[0] = eye[0] - m_iDragGridPos[0], n[1] = eye[1] - m_iDragGridPos[1];
                const double len = std::hypot(n[0], n[1]);
                if (len > 1e-12)
                    n[0] /= len, n[1] /= len;
                else
                    n[0] = 1, n[1] = 0;
            }
            m_dragPlane[0] = n[0], m_dragPlane[1] = n[1], m_dragPlane[2] = 0;
            m_dragPlane[3] = -(n[0] * m_iDragGridPos[0] + n[1] * m_iDragGridPos[1]);
            if (job == 3) {
                const int32_t *box = C_VIEW::SelectionBoxOfCells(m_anchor, m_iDragGridPos);
                // Job 3 also keeps the selection box's entries 6 and 7 as the saved drag position,
                // with z 0.
                m_dDragGridPosSave[0] = box[6], m_dDragGridPosSave[1] = box[7], m_dDragGridPosSave[2] = 0;
            }
            m_dragHoriz = 0;
        } else {
            m_dragPlane[0] = 0, m_dragPlane[1] = 0, m_dragPlane[2] = 1, m_dragPlane[3] = -m_iDragGridPos[2];
            m_dragHoriz = 1;
        }
        return;
    }
    if (job == 12) {
        if (m_layerDragState != 0) {
            // A layer drag alternates between states 1 and 2; state 0 means no drag and is left as
            // is.
            m_layerDragState = m_layerDragState == 1 ? 2 : 1;
            PrepareDeleteLayerPlanes(m_layerFace, m_layerDragState == 1);
        }
    } else if (job == 9 || job == 10 || job == 11 || job == 15) {
        tooljob::ToggleLayerBox(this);
    }
}
