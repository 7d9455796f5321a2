#include "app/ProgramFileHost.h"

#include "controller/C_CTRL.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"

int ProgramFileHost::StartStage() const
{
    return g_startStage;
}

void ProgramFileHost::SetCurrentJob(int job)
{
    if (g_pCtrl) {
        g_pCtrl->SetCurrentJob(job);
    }
}

int ProgramFileHost::PreviousJob() const
{
    return g_pCtrl ? g_pCtrl->m_prevJob : 0;
}

int ProgramFileHost::DeleteJobGroupId() const
{
    return g_pCtrl ? g_pCtrl->m_delGroupID : -1;
}

void ProgramFileHost::SetDeleteJobGroupId(int id)
{
    if (g_pCtrl) {
        g_pCtrl->m_delGroupID = id;
    }
}

void ProgramFileHost::UpdateSceneBounds()
{
    if (g_pView) {
        g_pView->UpdateSceneBounds();
    }
}
