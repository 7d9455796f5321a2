#pragma once
// The tool edits' host in the running program: the job state record is the one the
// controller and the renderer name through their reference members (g_jobState), so an edit
// and the controller never read separate copies; job changes go through the controller's
// rule. main installs one.

#include "model/edits/EditHost.h"

class ProgramEditHost : public EditHost {
public:
    // g_jobState.
    STEDITJOBSTATE *JobState() override;
    // C_CTRL::SetCurrentJob on g_pCtrl (false without a controller).
    bool SetCurrentJob(int job) override;
    // C_VIEW::UpdateJobSliders.
    void UpdateJobSliders() override;
    // g_lastZoomLevel = -1: the Scale job's size text is shown again.
    void ResetZoomText() override;
    // The first n (up to 6) values of g_stlExtent become 0.
    void ClearStlExtent(int n) override;
    // The controller's pressed pick is emptied.
    void ClearPressedPick() override;
    // C_CTRL::m_currentJob without recording a previous job.
    void ForceCurrentJob(int job) override;
    int CurrentJob() const override;
    // The capture of kind 3 beside a board file.
    void RequestBoardCapture(const QString &boardFile) override;
};
