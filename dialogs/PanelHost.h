#pragma once
// The door from the side panels and the palette to the controller, the renderer and the model.
//
// The panels read the controller's job state and call a few job operations (the typed Repeat,
// the text placement, the eyedropper job, the key handler). They reach them only through this
// interface, so that they run in a test with a recording fake; the program installs a host
// wired to the real objects (app/ProgramPanelHost). Every operation has a harmless default.

class QKeyEvent;

class PanelHost {
public:
    virtual ~PanelHost();

    // ---- controller state --------------------------------------------------------------
    // m_currentJob (0 select and move, 3 placing, 4 Repeat, 17 Split, 25 eyedropper ...).
    virtual int CurrentJob() const { return 0; }
    // m_currentDefaultModel (9 and 10: the slider-driven placements, 10 the text model).
    virtual int CurrentDefaultModel() const { return 0; }
    // m_extendAxis of the Repeat job, -1 none; and its setter.
    virtual int ExtendAxis() const { return -1; }
    virtual void SetExtendAxis(int) {}
    // m_activeSlideID: the face the pending repeat runs along, -1 none.
    virtual int ActiveSlideID() const { return -1; }
    // The controller's extend face: 0 -z, 1 -x, 2 +x, 3 +y, 4 -y, 5 +z.
    virtual void SetExtendFace(int) {}
    // Clear the controller's Shift and Ctrl flags; set its text-attached flag.
    virtual void ClearShiftPressed() {}
    virtual void ClearCtrlPressed() {}
    virtual void SetTextAttached() {}
    // The controller's one keyboard handler (the view is null for a panel).
    virtual void KeyPress(QKeyEvent *) {}
    // C_CTRL::SetCurrentJob.
    virtual void SetCurrentJob(int) {}
    // C_CTRL::SetSplitAxis (axis, force).
    virtual void SetSplitAxis(int, bool) {}

    // ---- model -------------------------------------------------------------------------
    // Box (x min, x max, y min, y max, z min, z max, world units) of the first selected group;
    // false (box untouched) when no group is selected.
    virtual bool SelectedGroupBox(int[6]) const { return false; }
    // The same for the ungrouped group; false when there is none.
    virtual bool UngroupBox(int[6]) const { return false; }
    // C_DATA::RepeatGroupAlongFace and C_DATA::BeginExtendFromPickedFace.
    virtual void RepeatGroupAlongFace() {}
    virtual void BeginExtendFromPickedFace() {}

    // ---- renderer ----------------------------------------------------------------------
    // C_VIEW::m_jobFaceID.
    virtual void SetJobFaceID(int) {}
    // C_VIEW::ExtendGroupBySlide (phase, axis, value) and C_VIEW::CreateBySlide.
    virtual void ExtendGroupBySlide(int, int, int) {}
    virtual void CreateBySlide(int, int, int, bool) {}
};

// The installed host; never null (a do-nothing host until one is set).
PanelHost *GetPanelHost();
// Installs a host (null puts back the do-nothing one). The caller keeps ownership.
void SetPanelHost(PanelHost *host);
