// The controller's job table: the rule for changing jobs, dispatch by job id, and the two
// temporary view jobs that hand control back to the job they interrupted.

#include "controller/C_CTRL.h"
#include "view/qz/qzCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Seen {
    int job;
    int event;
};
std::vector<Seen> g_seen;

QString RecordJob5(C_CTRL *, qzViewport *, int event, int, int, void *)
{
    g_seen.push_back({5, event});
    return "Ok:";
}

class JobTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen.clear();
        // In front of the stand-in row of job 5, so the recorder answers.
        g_controllerJobTable.insert(g_controllerJobTable.begin(), {5, &RecordJob5});
    }
    void TearDown() override { g_controllerJobTable.erase(g_controllerJobTable.begin()); }
    C_CTRL ctrl;
};

} // namespace

TEST_F(JobTableTest, SetCurrentJobRule)
{
    const struct {
        int current, prev, request;
        bool changed;
        int newCurrent, newPrev;
    } cases[] = {
        {0, 0, 5, true, 5, 0},   // a tool becomes current
        {0, 7, -3, false, 0, 0}, // a negative request is job 0
        {22, 4, 5, false, 4, 4}, // inside a view job: back to the previous job, 5 is lost
        {1, 9, 0, false, 9, 9},  {5, 0, 5, false, 5, 5},
    };
    for (const auto &c : cases) {
        ctrl.m_currentJob = c.current;
        ctrl.m_prevJob = c.prev;
        EXPECT_EQ(ctrl.SetCurrentJob(c.request), c.changed) << c.current << " -> " << c.request;
        EXPECT_EQ(ctrl.m_currentJob, c.newCurrent) << c.current << " -> " << c.request;
        EXPECT_EQ(ctrl.m_prevJob, c.newPrev) << c.current << " -> " << c.request;
    }
}

TEST_F(JobTableTest, JobWithoutARowAnswersNullAndChangesNothing)
{
    ctrl.m_currentJob = 13;
    EXPECT_TRUE(ctrl.DispatchJobEvent(13, 1, 10, 10).isNull());
    EXPECT_EQ(ctrl.m_currentJob, 13);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(ctrl.DispatchJobEvent(5, 2, 0, 0), QString("Ok:"));
}

TEST_F(JobTableTest, ViewJobsReturnToTheInterruptedJobWithTheRelease)
{
    for (int press : {1, 4, 7}) {
        g_seen.clear();
        ctrl.m_currentJob = 5;
        ctrl.m_prevJob = 0;
        ASSERT_TRUE(ctrl.HandOverToViewJob(press, 10, 10));
        const int viewJob = press == 4 ? 22 : 1;
        EXPECT_EQ(ctrl.m_currentJob, viewJob);
        EXPECT_EQ(ctrl.m_prevJob, 5);
        ctrl.DispatchJobEvent(ctrl.m_currentJob, press + 1, 20, 20); // drag
        EXPECT_TRUE(g_seen.empty()) << "the tool sees nothing while the view job runs";
        ctrl.DispatchJobEvent(ctrl.m_currentJob, press + 2, 20, 20); // release
        EXPECT_EQ(ctrl.m_currentJob, 5);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0].event, press + 2) << "the tool sees the release";
    }
}

TEST_F(JobTableTest, PanAndOrbitFollowThePointer)
{
    qzCanvas canvas;
    canvas.CreateViewports(640, 500, 1);
    canvas.AddViewport("3DView", 0, 0, 100, 100);
    qzViewport *vp = canvas.FindViewport("3DView");
    vp->m_fov = 35;
    vp->m_distance = 1000;
    vp->m_panY = 0;
    // A left drag of 10 pixels upward.
    C_CTRL::JobPanView(&ctrl, vp, 1, 100, 100, nullptr);
    ctrl.m_dragDeltaX = 0;
    ctrl.m_dragDeltaY = -10;
    C_CTRL::JobPanView(&ctrl, vp, 2, 100, 90, nullptr);
    EXPECT_NEAR(vp->m_panY, -10 * 2 * std::tan(17.5 * M_PI / 180) * 1000 / 500, 1e-9);
    EXPECT_EQ(g_currentPOVFace, -1);

    // A right drag of 20 pixels to the right lowers the azimuth by 10 degrees.
    vp->SetOrbit(30, 60, 0);
    ctrl.m_rightPressX = 100, ctrl.m_rightPressY = 100;
    C_CTRL::JobRotateView(&ctrl, vp, 4, 100, 100, nullptr);
    C_CTRL::JobRotateView(&ctrl, vp, 5, 120, 100, nullptr);
    double az, incl, roll;
    vp->GetOrbit(&az, &incl, &roll);
    EXPECT_DOUBLE_EQ(az, 20);
    EXPECT_DOUBLE_EQ(incl, 60);
}

TEST(FaceCornerSigns, EachFaceLiesOnItsSideAndFacesOutward)
{
    // Outward normals in face order.
    const int normal[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        const int axis = normal[f][0] ? 0 : normal[f][1] ? 1 : 2;
        const int side = normal[f][axis];
        for (const auto &corner : g_faceCornerSigns[f]) {
            EXPECT_EQ(corner[axis], side) << "face " << f;
        }
        // Corners 0, 1, 2 turn counter-clockwise seen from outside: their cross product
        // points along the outward normal.
        const int *a = g_faceCornerSigns[f][0], *b = g_faceCornerSigns[f][1], *c = g_faceCornerSigns[f][2];
        const int u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const int v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
        const int n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        EXPECT_GT(n[0] * normal[f][0] + n[1] * normal[f][1] + n[2] * normal[f][2], 0) << "face " << f;
    }
}
