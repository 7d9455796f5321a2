#pragma once
// The model's host in the running program: the message box, the start-up stage counter, and
// the controller and renderer state the model reads and resets. main installs one.

#include "model/ModelHost.h"

class ProgramModelHost : public ModelHost {
public:
    int ShowMessageBox(const QString &text, int language, int boxType, const QString &captions) override;
    void SetStartStage(int stage) override;
    bool HasController() const override;
    int CurrentJob() const override;
    int CurrentDefaultModel() const override;
    void SetSelectedGroupID(int id) override;
    int SelectedGroupID() const override;
    void ClearPickedCube() override;
    void ResetPickState() override;
    // The live count the Delete job walks (g_deleteCounter).
    int DeleteJobCubeCount() const override;
    void ForgetGroup(C_GROUP *group) override;
    bool WorldToScreen(const double world[3], double screen[3]) const override;
    // A model-library button: its name is its object name (none for null); the caption
    // becomes the text of the button (a QAbstractButton) or of its caption label (a QLabel),
    // which is repainted. Other objects take no caption.
    QString LibraryButtonName(const QObject *button) const override;
    void SetLibraryButtonCaption(QObject *button, const QString &caption) override;
    // The renderer's size text of the current group, and the side planes of the rubber band
    // the selection jobs select in (false before any band).
    void UpdateDimensionText() override;
    bool SelectionPlanes(double planes[4][4]) const override;
    // The LEGO-layer slider's one-layer mode (g_legoSliceMode) and its layer (g_legoLevel).
    bool LegoSliceMode(int *level) const override;
    // The LEGO-layer slider's range follows the model's height, its knob kept at its level.
    void SetLegoSliderRange(int max) override;
    // A new block size: the brick studs are rebuilt for it in LEGO mode, otherwise the LEGO
    // height ratio goes back to 1.0.
    void BlockResChanged(int blockRes) override;
    // Before a primitive is placed: the renderer's split box is zeroed and the controller's
    // drag grid position starts at its anchor.
    void ResetPlacementState() override;
    // The renderer's floor picture and its texture are dropped (a workspace emptied for good).
    void ClearBackgroundPicture() override;

    // The side panel's sliders (value, min, max, single step; the page step is always 1),
    // disabling one of X, Y, Z, and the palette shown or hidden.
    void SetSliderX(int value, int min, int max, int step, int page) override;
    void SetSliderY(int value, int min, int max, int step, int page) override;
    void SetSliderZ(int value, int min, int max, int step, int page) override;
    void SetSliderH(int value, int min, int max, int step, int page) override;
    void DisableSlider(int axis) override;
    void ShowPaletteDialog(bool show) override;
};
