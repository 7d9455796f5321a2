/*
 * Forwards the edit host's calls into the running program's globals: the shared job state record
 * g_jobState, the controller g_pCtrl and the renderer g_pView. Calls that reach the controller or
 * renderer check it exists first, and otherwise do nothing or give 0 or false.
 */
#include "app/ProgramEditHost.h"
#include "controller/JobGlobals.h"

#include "controller/C_CTRL.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>

STEDITJOBSTATE *ProgramEditHost::JobState()
{
    return &g_jobState;
}

bool ProgramEditHost::SetCurrentJob(int job)
{
    return g_pCtrl && g_pCtrl->SetCurrentJob(job);
}

void ProgramEditHost::UpdateJobSliders()
{
    if (g_pView) {
        g_pView->UpdateJobSliders();
    }
}

void ProgramEditHost::ResetZoomText()
{
    g_lastZoomLevel = -1;
}

void ProgramEditHost::ClearStlExtent(int n)
{
    // n is clamped to 0..6 first, so n = 9 clears all six values and n = -1 clears none.
    std::fill(g_stlExtent, g_stlExtent + std::clamp(n, 0, 6), 0);
}

void ProgramEditHost::ClearPressedPick()
{
    if (g_pCtrl) {
        g_pCtrl->m_pressedPICK = STPICK();
    }
}

void ProgramEditHost::ForceCurrentJob(int job)
{
    if (g_pCtrl) {
        g_pCtrl->m_currentJob = job;
    }
}

int ProgramEditHost::CurrentJob() const
{
    return g_pCtrl ? g_pCtrl->m_currentJob : 0;
}

void ProgramEditHost::RequestBoardCapture(const QString &boardFile)
{
    // The snapshot frame waits for its shutter; the picture's name comes from the board file
    // (BoardPicturePath at the capture).
    ArmCaptureFrame(3, boardFile);
}
