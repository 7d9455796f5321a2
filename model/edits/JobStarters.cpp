// The small operations with which the toolbox buttons start a tool's job.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"

namespace {

void ZeroSelectionRect(STEDITJOBSTATE *s)
{
    for (int &v : s->m_selectionRect)
        v = 0;
}

// The Group, Copy and Ungroup starters share this; the host clears six values of the STL extent.
void ClearToolFlags(STEDITJOBSTATE *s)
{
    s->m_toolFlag = 0;
    s->m_selectionToggle = 0;
    g_editHost->ClearStlExtent(6);
}

} // namespace

void C_DATA::BeginGroupJob()
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    ZeroSelectionRect(s);
    ClearSelectedBits(GetUngroup());
    // A selected group stays in the list, so a later GroupSelection can merge it with new ones;
    // with no selection the list starts empty.
    if (g_modelHost->SelectedGroupID() < 0)
        m_selectedGroupIDList.clear();
    g_editHost->SetCurrentJob(9);
    ClearToolFlags(s);
    ResetAllGroupMoves();
}

void C_DATA::BeginCopyJob()
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    s->m_pickIndex = -1;
    // Copy drops the group selection and the multi-selection list, so the job starts with nothing
    // picked.
    SelectGroup(-1, false);
    m_selectedGroupIDList.clear();
    ZeroSelectionRect(s);
    ClearSelectedBits(GetUngroup());
    g_editHost->SetCurrentJob(15);
    ClearToolFlags(s);
}

bool C_DATA::BeginUngroupJob()
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    m_unGroupID = g_modelHost->SelectedGroupID();
    ZeroSelectionRect(s);
    // The selected group's id is kept in m_unGroupID, and its selection is cleared only when some
    // group is selected.
    if (m_unGroupID >= 0)
        ClearGroupSelection(m_unGroupID);
    g_editHost->SetCurrentJob(10);
    ClearToolFlags(s);
    return true;
}

void C_DATA::BeginMirrorJob()
{
    g_editHost->SetCurrentJob(8);
}

void C_DATA::BeginRotate90Job()
{
    g_editHost->SetCurrentJob(6);
    // The sliders are refreshed only after job 6 is current.
    g_editHost->UpdateJobSliders();
}

void C_DATA::ReturnToDefaultJob()
{
    g_editHost->SetCurrentJob(0);
}

void C_DATA::ResetCtrlDragState()
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    g_editHost->ClearPressedPick();
    // Job 11 is forced rather than set, so SetCurrentJob's change check is not used.
    g_editHost->ForceCurrentJob(11);
    s->m_pickIndex = -1;
    for (int a = 0; a < 3; ++a) {
        s->m_iPickGridPos[a] = 0;
        s->m_iDragGridPos[a] = 0;
    }
}
