/*
 * Switches between tool jobs and forwards pointer events to the current job's handler.
 * DispatchJobEvent looks the job up in g_controllerJobTable and calls the handler with the
 * "3DView" viewport. The temporary view jobs 1 and 22 keep the interrupted job in m_prevJob.
 * HandOverToViewJob switches to one of them on a press and dispatches that press to it.
 * ReturnFromViewJob restores m_prevJob and hands it the event, usually the release.
 */
#include "controller/C_CTRL.h"

#include "view/C_VIEW.h"

#include <QGuiApplication>

C_CTRL *g_pCtrl = nullptr;
STEDITJOBSTATE g_jobState;
int32_t g_currentPOVFace = -1;
uint8_t g_digging = 0;
uint8_t g_cubeDetached = 0;
int32_t g_groupBBOX[6] = {};

const int g_faceCornerSigns[6][4][3] = {
    {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}, // -z
    {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, // -x
    {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},     // +x
    {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},     // +y
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, // -y
    {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     // +z
};

C_CTRL::C_CTRL() = default;

C_CTRL::~C_CTRL() = default;

void C_CTRL::ReadModifierKeys()
{
    // Without a GUI application there is no keyboard to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        return;
    }
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    m_ctrlPressed = (mods & Qt::ControlModifier) ? 1 : 0;
    m_shiftPressed = (mods & Qt::ShiftModifier) ? 1 : 0;
}

void C_CTRL::TakeEventModifiers(bool ctrl, bool shift)
{
    m_ctrlPressed = ctrl ? 1 : 0;
    m_shiftPressed = shift ? 1 : 0;
}

QString C_CTRL::DispatchJobEvent(int64_t job, int event, int x, int y)
{
    // Ctrl and Shift at presses and releases are those the mouse event carried (the view
    // sets them, TakeEventModifiers): the event knows them even when the key events went to
    // another widget.
    qzViewport *vp = g_pView ? g_pView->m_vp3D : nullptr;
    // The first row with a matching job wins, so a duplicate row is never reached.
    for (const STJOBROW &row : g_controllerJobTable) {
        if (row.job == job) {
            return row.handler(this, vp, event, x, y, nullptr);
        }
    }
    return QString();
}

bool C_CTRL::SetCurrentJob(int job)
{
    // Any request during a view job only restores the interrupted job: current 22, prev 3,
    // SetCurrentJob(5) leaves job 3 current and answers false.
    if (m_currentJob == 1 || m_currentJob == 22) {
        m_currentJob = m_prevJob;
        return false;
    }
    const int32_t before = m_currentJob;
    m_prevJob = m_currentJob;
    m_currentJob = job < 0 ? 0 : job;
    return m_currentJob != before;
}

int C_CTRL::JobBehindViewJob() const
{
    return (m_currentJob == 1 || m_currentJob == 22) ? m_prevJob : m_currentJob;
}

void C_CTRL::ReturnFromViewJob(int event, int x, int y)
{
    if (m_currentJob != 1 && m_currentJob != 22) {
        return;
    }
    // The job is restored before the call, so its handler runs as the current job.
    m_currentJob = m_prevJob;
    DispatchJobEvent(m_prevJob, event, x, y);
}

bool C_CTRL::HandOverToViewJob(int event, int x, int y)
{
    int job;
    // Codes 1 and 7 are the left and middle presses (pan), code 4 is the right press (orbit).
    if (event == 1 || event == 7) {
        job = 1;
    } else if (event == 4) {
        job = 22;
    } else {
        return false;
    }
    SetCurrentJob(job);
    // SetCurrentJob refuses while a view job is already current, so the press is then not
    // dispatched.
    if (m_currentJob != job) {
        return false;
    }
    DispatchJobEvent(job, event, x, y);
    return true;
}
