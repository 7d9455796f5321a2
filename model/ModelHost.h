#pragma once
// The one door from the model to the user interface and the other singletons.
//
// The model never includes widget, renderer or controller headers. Whatever it needs of
// them (the message box, the side-panel sliders, the palette, the renderer's background
// picture, the controller's selection and pick state, the camera's projection) it asks
// through g_modelHost. The program installs a host wired to the real objects; tests
// install recording fakes. Until then the headless host answers "nothing there".

#include <QString>

class C_GROUP;
class QObject;

class ModelHost {
public:
    virtual ~ModelHost() = default;

    // The program's modal message box: box type 0 OK, 1 OK/Cancel, 2 three buttons with the
    // captions joined by '|'. Answers 1 for OK/Yes, 0 Cancel, 2 No. Headless: logs, answers 1.
    virtual int ShowMessageBox(const QString &text, int language, int boxType, const QString &captions);

    // A line for the log (diagnostics that the user need not see).
    virtual void LogMessage(const QString &text);

    // Side panel (modelingJob): sliders X, Y, Z and H; (value, min, max, single, page).
    virtual void SetSliderX(int, int, int, int, int) {}
    virtual void SetSliderY(int, int, int, int, int) {}
    virtual void SetSliderZ(int, int, int, int, int) {}
    virtual void SetSliderH(int, int, int, int, int) {}
    // Disables sliderX (0), sliderY (1) or sliderZ (2) of the side panel.
    virtual void DisableSlider(int) {}
    // Shows (true) or hides (false) the palette dialog.
    virtual void ShowPaletteDialog(bool) {}

    // Renderer: drops the workspace background picture.
    virtual void ClearBackgroundPicture() {}
    // Renderer: recomputes the size text of the current group.
    virtual void UpdateDimensionText() {}

    // A model-library button of the side panel, opaque to the model: the name it stands for,
    // and its caption label replaced (the button then repainted).
    virtual QString LibraryButtonName(const QObject *) const { return QString(); }
    virtual void SetLibraryButtonCaption(QObject *, const QString &) {}

    // LEGO layer slider: range 0 .. max, knob kept at its level.
    virtual void SetLegoSliderRange(int) {}

    // Renderer: the four planes (a, b, c, d) of the selection region; a point is inside when
    // a x + b y + c z + d <= 0 for all four. False when there is no region.
    virtual bool SelectionPlanes(double[4][4]) const { return false; }
    // LEGO layer mode: true while only one layer is worked on; *level is that layer (1..).
    virtual bool LegoSliceMode(int *) const { return false; }
    // The block size changed: in LEGO mode the stud meshes are rebuilt, otherwise the LEGO
    // height ratio goes back to 1.0; the controller's two Split values become 0.
    virtual void BlockResChanged(int) {}
    // A primitive is about to be placed: the renderer zeroes its six preview values and the
    // controller's drag grid position takes its anchor.
    virtual void ResetPlacementState() {}

    // Start-up: sets the start-up stage counter of the renderer.
    virtual void SetStartStage(int) {}

    // Controller state. HasController() false means every call below is ignored.
    virtual bool HasController() const { return false; }
    virtual int CurrentJob() const { return 0; }
    virtual int CurrentDefaultModel() const { return 0; }
    virtual void SetSelectedGroupID(int) {}
    virtual int SelectedGroupID() const { return -1; }
    // Clears the pointer into the pick state that a reset invalidates.
    virtual void ClearPickedCube() {}
    // Resets the pressed pick (flag, group index -1, cube and group pointers null), one
    // counter and the pick distance.
    virtual void ResetPickState() {}
    // Cube count the controller recorded when the Delete job began.
    virtual int DeleteJobCubeCount() const { return 0; }

    // The group is about to be destroyed: the renderer and the controller drop every pointer
    // they hold to it (cursor groups, pick records, split and scale state).
    virtual void ForgetGroup(C_GROUP *) {}

    // Projects a world point with the 3-D view's camera. Answers false (out untouched) when
    // there is no camera.
    virtual bool WorldToScreen(const double[3], double[3]) const { return false; }
};

// A host that passes every call on to another. Derive from it to change one call for a while
// and leave the rest as they were; a method added to ModelHost gets its forward here too.
class ForwardingModelHost : public ModelHost {
public:
    // Takes the host every call goes on to (not null); the caller keeps it alive.
    explicit ForwardingModelHost(ModelHost *inner) : m_inner(inner) {}

    int ShowMessageBox(const QString &text, int language, int boxType, const QString &captions) override;
    void LogMessage(const QString &text) override;
    void SetSliderX(int, int, int, int, int) override;
    void SetSliderY(int, int, int, int, int) override;
    void SetSliderZ(int, int, int, int, int) override;
    void SetSliderH(int, int, int, int, int) override;
    void DisableSlider(int) override;
    void ShowPaletteDialog(bool) override;
    void ClearBackgroundPicture() override;
    void UpdateDimensionText() override;
    QString LibraryButtonName(const QObject *) const override;
    void SetLibraryButtonCaption(QObject *, const QString &) override;
    void SetLegoSliderRange(int) override;
    bool SelectionPlanes(double[4][4]) const override;
    bool LegoSliceMode(int *) const override;
    void BlockResChanged(int) override;
    void ResetPlacementState() override;
    void SetStartStage(int) override;
    bool HasController() const override;
    int CurrentJob() const override;
    int CurrentDefaultModel() const override;
    void SetSelectedGroupID(int) override;
    int SelectedGroupID() const override;
    void ClearPickedCube() override;
    void ResetPickState() override;
    int DeleteJobCubeCount() const override;
    void ForgetGroup(C_GROUP *) override;
    bool WorldToScreen(const double[3], double[3]) const override;

protected:
    ModelHost *m_inner;
};

// The installed host; never null.
extern ModelHost *g_modelHost;

// Installs a host (null puts back the headless one). The caller keeps ownership.
void SetModelHost(ModelHost *host);

// The user's language: 0 English, 1 Korean, 2 Chinese, 3 Japanese.
extern int g_uiLanguage;

// Picks the form of the current language from "English|Korean|Chinese|Japanese".
QString PickLanguage(const QString &joined);

// Picks the form of the current language from four UTF-8 texts (any other language: English).
QString PickLanguage(const char *en, const char *ko, const char *zh, const char *ja);

// "MemoryError: " and the name of a C run-time error number (ENOMEM ...); empty for a number
// outside the table. One form in every language.
QString MemoryErrorText(int error);
