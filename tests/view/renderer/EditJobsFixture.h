/*
 * A view fixture with recording hosts for the Repeat, Scale, Rot90, Mirror and side-panel slider
 * jobs. SetUp starts a 320 x 240 view and installs the panel, model and edit hosts. Its undo hook
 * appends each (force, kind) pair to pushes. It then empties the workspace, sets half-sizes of
 * 1000 and a block size of 20. Helpers build groups from cell coordinates, select them, project
 * world points to widget pixels and send events to the current job. TearDown removes the hook and
 * hosts, empties the workspace and widens it to 2000.
 */
#pragma once
// A running view with the Repeat, Scale, Rot90 and Mirror jobs and the side panel's slider
// jobs wired as the program wires them: the model host links the selection to the
// controller and records the side panel's sliders, the edit host changes jobs through the
// controller, the view host records the size text, and the undo hook records the snapshots.

#include "ViewFixture.h"

#include "app/ProgramModelHost.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Pools.h"
#include "model/Records.h"
#include "model/edits/EditHost.h"
#include "model/edits/UndoPushHook.h"
#include "view/C_VIEW.h"

#include <array>
#include <vector>

struct SliderCall {
    int axis, value, min, max, step, page;
    // Lets QList<SliderCall> be compared field by field in EXPECT_EQ.
    bool operator==(const SliderCall &o) const
    {
        return axis == o.axis && value == o.value && min == o.min && max == o.max && step == o.step &&
               page == o.page;
    }
};

class JobModelHost : public ProgramModelHost {
public:
    QList<SliderCall> sliders;
    QStringList messages;
    int ShowMessageBox(const QString &text, int, int, const QString &) override
    {
        // The comma operator records the text and then returns 1.
        return messages << text, 1;
    }
    // Axis numbers 0, 1 and 2 tag each slider call with x, y or z.
    void SetSliderX(int v, int mn, int mx, int s, int p) override { sliders.append({0, v, mn, mx, s, p}); }
    void SetSliderY(int v, int mn, int mx, int s, int p) override { sliders.append({1, v, mn, mx, s, p}); }
    void SetSliderZ(int v, int mn, int mx, int s, int p) override { sliders.append({2, v, mn, mx, s, p}); }
};

class JobEditHost : public EditHost {
public:
    // Goes through the controller's own SetCurrentJob, and returns false when there is no
    // controller.
    bool SetCurrentJob(int job) override { return g_pCtrl && g_pCtrl->SetCurrentJob(job); }
    void UpdateJobSliders() override
    {
        if (g_pView)
            g_pView->UpdateJobSliders();
    }
    // Writes m_currentJob directly, without going through SetCurrentJob.
    void ForceCurrentJob(int job) override { g_pCtrl->m_currentJob = job; }
    int CurrentJob() const override { return g_pCtrl ? g_pCtrl->m_currentJob : 0; }
};

class PanelHost : public RecordingHost {
public:
    // The "unset" starting text shows whether the panel was ever set. The count text changes only
    // when setCount is true.
    QString sizeText = "unset";
    QString countText = "unset";
    int axisShown = -1;
    void SetJobPanelSizeText(const QString &text, bool setCount, const QString &count) override
    {
        sizeText = text;
        if (setCount)
            countText = count;
    }
    void SelectJobPanelAxis(int axis) override { axisShown = axis; }
};

class EditJobsTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeProgramFolder(MenuFile::Full);
        StartView(320, 240);
        SetViewHost(&m_panel);
        SetModelHost(&m_model);
        SetEditHost(&m_edit);
        // The hook is installed before the workspace reset, so tests clear pushes before the step
        // they measure.
        SetUndoPushHook([this](int force, int kind) { pushes << QList<int>{force, kind}; });
        g_pData->ResetWorkspace(false);
        g_workspaceHalfX = g_workspaceHalfY = 1000;
        g_workspaceHeight = 1000;
        // A block size of 20 matches the 20-unit cell spacing that Cube uses.
        g_pData->ApplyBlockResAndGridOrigin(20);
        ctrl = g_pCtrl;
        vp = g_pView->m_vp3D;
    }
    void TearDown() override
    {
        // The hook and hosts are removed before the reset, so tearing down records nothing into
        // this fixture.
        SetUndoPushHook(nullptr);
        SetEditHost(nullptr);
        SetModelHost(nullptr);
        g_pData->ResetWorkspace(false);
        g_workspaceHalfX = g_workspaceHalfY = g_workspaceHeight = 2000;
        ViewTest::TearDown();
    }
    // A new group of the cells (world = cell x 20, z + 10), colour (r, 60, 60), rebuilt.
    static C_GROUP *MakeGroup(const std::vector<std::array<int, 3>> &cells, uint8_t r = 200)
    {
        // Returns nullptr if either the group or its cube run cannot be made.
        C_GROUP *grp = g_pData->CreateGroup(1, QStringLiteral("CUBE"), QString());
        STSEGMENT *run = grp ? g_CUBE.Alloc(int(cells.size()), grp->m_groupID) : nullptr;
        if (!run)
            return nullptr;
        STCUBE *q = static_cast<STCUBE *>(run->m_cubeBuffLink);
        for (size_t k = 0; k < cells.size(); ++k)
            q[k] = Cube(cells[k], int16_t(grp->m_groupID), r);
        // Both counts are set before RebuildGroup, so every block is kept and drawn.
        run->m_count = run->m_drawCount = int(cells.size());
        g_pData->RebuildGroup(grp);
        return grp;
    }
    static C_GROUP *MakeBox(int x0, int nx, int ny, int nz, uint8_t r = 200)
    {
        std::vector<std::array<int, 3>> cells;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j)
                for (int k = 0; k < nz; ++k)
                    cells.push_back({x0 + i, j, k});
        return MakeGroup(cells, r);
    }
    static void AddUngrouped(const std::vector<std::array<int, 3>> &cells, uint8_t r)
    {
        STSEGMENT *run = g_CUBE.Alloc(int(cells.size()), -1);
        ASSERT_NE(run, nullptr);
        // Ungrouped blocks are appended after those already in the run, so earlier loose blocks
        // are kept.
        STCUBE *q = static_cast<STCUBE *>(run->m_cubeBuffLink) + run->m_count;
        for (size_t k = 0; k < cells.size(); ++k)
            q[k] = Cube(cells[k], -1, r);
        run->m_count += int(cells.size());
        run->m_drawCount = run->m_count;
        g_pData->RebuildGroup(g_pData->GetUngroup());
    }
    static STCUBE Cube(const std::array<int, 3> &c, int16_t id, uint8_t r)
    {
        STCUBE q{};
        q.m_xlatX32 = c[0] * 20, q.m_xlatY32 = c[1] * 20, q.m_xlatZ32 = c[2] * 20 + 10;
        q.m_r = r, q.m_g = 60, q.m_b = 60;
        q.m_groupID = id;
        return q;
    }
    void Select(C_GROUP *g) { g_pData->SelectGroup(g ? g->m_groupID : -1, false); }
    // The widget pixel (y downward) of a world point through the 3DView camera.
    bool Pixel(double x, double y, double z, int *px, int *py)
    {
        // The camera matrices are refreshed first, so the projection follows the current view.
        vp->UpdateMatrices(1.0);
        double sx = 0, sy = 0;
        if (!vp->WorldToScreen(x, y, z, &sx, &sy))
            return false;
        *px = int(sx), *py = vp->m_height - int(sy);
        return true;
    }
    QString Job(int event, int x, int y)
    {
        // Events 1 and 2 hold the left button down; any other event releases it. The event then
        // goes to whatever job is current.
        ctrl->m_leftButtonDown = event == 1 || event == 2 ? 1 : 0;
        return ctrl->DispatchJobEvent(ctrl->m_currentJob, event, x, y);
    }

    JobModelHost m_model;
    JobEditHost m_edit;
    PanelHost m_panel;
    QList<QList<int>> pushes;
    C_CTRL *ctrl = nullptr;
    qzViewport *vp = nullptr;
};
