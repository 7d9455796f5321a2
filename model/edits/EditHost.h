#pragma once
// What the tool edits (group, ungroup, copy, paint, mould, scale, repeat, mirror, rotate) need
// of the controller and the renderer, beyond the model host: the job state the tools share
// with them and the few calls that change a job. The controller owns the job state record and
// hands the model a pointer to it through the installed host; tests install a fake and read
// the record directly. Until a host is installed the headless one keeps a record of its own.

#include <QString>

#include <cstdint>

class C_GROUP;

// The job state of the tools. Fields marked (view) belong to the renderer; the rest to the
// controller.
struct STEDITJOBSTATE {
    int m_selectMode = 1; // 1 whole group, 2 to 4 selected cubes
    int m_zoomLevel = 2;  // the Scale job's step 0 .. 4 ("1/3" .. "x3"), 2 unchanged
    int m_scaleGroupId = -1;
    QString m_scaleSourceName; // the Scale job's source group
    QString m_scaleThirdName;  // its third-size copy ("UNGROUP" when none was made)
    QString m_scaleHalfName;   // its half-size copy ("UNGROUP" when none was made)
    QString m_jobGroupName;    // the group the current job works on
    int m_pickIndex = -1;
    int m_extendedGroupID = -1; // the group being repeated
    int m_nofRepeatX = 0, m_nofRepeatY = 0, m_nofRepeatZ = 0;
    int m_extendAxis = -1;
    uint8_t m_showExtendedPortion = 0;
    int m_dragFace = -1;
    double m_dragPlane[4] = {0, 0, 0, 0};
    int32_t m_iPickGridPos[3] = {0, 0, 0};
    int32_t m_iDragGridPos[3] = {0, 0, 0};
    int m_selectionToggle = 0;
    int32_t m_selectionRect[4] = {0, 0, 0, 0};
    uint8_t m_toolFlag = 0;
    uint8_t m_pasteFlag = 0;
    uint8_t m_drawingPlanePick = 0; // the controller picks on the drawing plane while 1
    int m_defaultModel = 0;         // m_currentDefaultModel: 11 while a copy is pasted
    // (view)
    int m_jobFaceID = -1;                       // picked face of the job, 0 .. 5
    uint8_t m_viewPasteFlag = 0;                // the renderer's paste flag
    C_GROUP *m_jobGroup = nullptr;              // the renderer's job group (the copy being pasted)
    int m_repeatLimits[6] = {0, 0, 0, 0, 0, 0}; // min, max of X, Y, Z remembered for Repeat
    double m_facePoint[3] = {0, 0, 0};          // the point of the face under the pointer
    double m_cameraEye[3] = {0, 0, 0};          // the 3-D view camera's eye point
};

class EditHost {
public:
    virtual ~EditHost() = default;
    // The job state record (never null).
    virtual STEDITJOBSTATE *JobState();
    // C_CTRL::SetCurrentJob: answers whether the job changed.
    virtual bool SetCurrentJob(int job);
    // C_VIEW::UpdateJobSliders after the Rot90 job starts.
    virtual void UpdateJobSliders() {}
    // The scene shows the size text of the Scale job again on its next frame
    // (g_lastZoomLevel = -1).
    virtual void ResetZoomText() {}
    // Zeroes the first n values of g_stlExtent (the STL placement extent).
    virtual void ClearStlExtent(int) {}
    // C_DATA::ResetCtrlDragState's reset of the pressed pick (flag 0, group index -1, cube
    // and group pointers null).
    virtual void ClearPressedPick() {}
    // C_CTRL::m_currentJob written without recording a previous job.
    virtual void ForceCurrentJob(int job) { m_job = job; }
    virtual int CurrentJob() const { return m_job; }
    // The main window's current workspace folder, ending in "/" (board files are named there).
    virtual QString CurrentWorkspaceFolder() const { return QString(); }
    // Asks the renderer for a capture of kind 3 of the next frame: a 256 x 256 PNG picture
    // beside the board file, named by replacing ".lego" with ".png".
    virtual void RequestBoardCapture(const QString &) {}

protected:
    int m_job = 0;
    STEDITJOBSTATE m_state;
};

// The installed edit host; never null.
extern EditHost *g_editHost;
// Installs a host (null puts back the headless one). The caller keeps ownership.
void SetEditHost(EditHost *host);

// 1 from the start of a Scale job to its commit: the scene draws the Scale preview.
extern uint8_t g_zoomReady;
