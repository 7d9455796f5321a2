#pragma once
// Fixture of the edit tool tests: the edit tests' model (small arena, fresh C_DATA, undo
// pushes recorded) with a real controller that the hosts forward to, as the program wires
// them, and a CPU orbit camera looking down at the origin. Events go straight to the job
// handlers with that camera; presses on nothing reach the view jobs.

#include "edits/EditTestSupport.h"

#include "controller/C_CTRL.h"
#include "controller/Picking.h"
#include "view/qz/qzCanvas.h"

#include <Qt>

class CtrlModelHost : public EditModelHost {
public:
    C_CTRL *ctrl = nullptr;
    void SetSelectedGroupID(int id) override { ctrl->m_selectedGroupID = id; }
    int SelectedGroupID() const override { return ctrl->m_selectedGroupID; }
    int CurrentJob() const override { return ctrl->m_currentJob; }
    bool HasController() const override { return true; }
    int DeleteJobCubeCount() const override { return g_deleteCounter; }
    void ForgetGroup(C_GROUP *g) override
    {
        if (ctrl->m_pressedPICK.pGroup == g)
            ctrl->m_pressedPICK = STPICK();
    }
};

class CtrlEditHost : public RecordingEditHost {
public:
    C_CTRL *ctrl = nullptr;
    bool SetCurrentJob(int job) override { return ctrl->SetCurrentJob(job); }
    void ForceCurrentJob(int job) override { ctrl->m_currentJob = job; }
    int CurrentJob() const override { return ctrl->m_currentJob; }
    void ClearPressedPick() override { ctrl->m_pressedPICK = STPICK(); }
};

class ToolTest : public EditTest {
protected:
    C_CTRL ctrl;
    CtrlModelHost mhost;
    CtrlEditHost ehost;
    qzViewport vp;

    void SetUp() override;
    void TearDown() override;

    // The selection mode in the controller and in the shared job state.
    void Mode(int mode);
    // Makes job the current job (as its toolbox button would, without a starter).
    void Job(int job);
    // Widget pixel (y downward) of a world point; of the top face centre of a cell.
    void Pixel(double x, double y, double z, int *px, int *py) const;
    void TopOf(int i, int j, int k, int *px, int *py) const;
    // One event to the current job with the pointer state the mouse input keeps.
    void Event(int event, int x, int y);
    // A left press and release at one point; a left drag from a to b.
    void Click(int x, int y);
    void Drag(int x0, int y0, int x1, int y1);
    // Cells and colours of a group's live records, sorted.
    static QList<std::array<int, 3>> LiveCells(const C_GROUP *g);
};
