#pragma once
// The panels' host in the running program: the controller's job state and the few job
// operations the side panels and the palette call.

#include "dialogs/PanelHost.h"

class ProgramPanelHost : public PanelHost {
public:
    int CurrentJob() const override;
    int CurrentDefaultModel() const override;
    int ExtendAxis() const override;
    void SetExtendAxis(int axis) override;
    int ActiveSlideID() const override;
    void SetExtendFace(int face) override;
    void ClearShiftPressed() override;
    void ClearCtrlPressed() override;
    void SetTextAttached() override;
    void KeyPress(QKeyEvent *event) override;
    void SetCurrentJob(int job) override;
    void SetSplitAxis(int axis, bool force) override;
    bool SelectedGroupBox(int box[6]) const override;
    bool UngroupBox(int box[6]) const override;
    void RepeatGroupAlongFace() override;
    void BeginExtendFromPickedFace() override;
    void SetJobFaceID(int face) override;
    void ExtendGroupBySlide(int phase, int axis, int value) override;
    void CreateBySlide(int phase, int axis, int value, bool force) override;
};
