#pragma once
// The side panels in a test: both panels made over a record of the test's own, a recording
// panel host standing for the controller, the renderer and the model, and a log of every
// signal the panels send, in order, with the record's fields as they were when it was sent.

#include "dialogs/PanelHost.h"
#include "dialogs/STMODJOBDATA.h"

#include <QPoint>
#include <QStringList>

#include <functional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

class QSlider;
class QWidget;
class modelingJob;
class modelingJob1;

// Answers the job state it is given and records every call as one line ("repeat",
// "extend 0 0 -3", "extend-face 1", "key 65", ...).
struct RecordingPanelHost : PanelHost {
    int job = 0, defaultModel = 0, extendAxis = -1, activeSlide = -1;
    bool selected = false, ungroup = true;
    int selectedBox[6] = {}, ungroupBox[6] = {};
    mutable QStringList calls;

    int CurrentJob() const override { return job; }
    int CurrentDefaultModel() const override { return defaultModel; }
    int ExtendAxis() const override { return extendAxis; }
    void SetExtendAxis(int axis) override;
    int ActiveSlideID() const override { return activeSlide; }
    void SetExtendFace(int face) override;
    void ClearShiftPressed() override { calls << QStringLiteral("shift-cleared"); }
    void ClearCtrlPressed() override { calls << QStringLiteral("ctrl-cleared"); }
    void SetTextAttached() override { calls << QStringLiteral("text-attached"); }
    void KeyPress(QKeyEvent *event) override;
    void SetCurrentJob(int job) override;
    void SetSplitAxis(int axis, bool force) override;
    bool SelectedGroupBox(int box[6]) const override;
    bool UngroupBox(int box[6]) const override;
    // The model's side of a committed repeat (a group that grows), when a test gives one.
    std::function<void()> onRepeat;
    void RepeatGroupAlongFace() override
    {
        calls << QStringLiteral("repeat");
        if (onRepeat)
            onRepeat();
    }
    void BeginExtendFromPickedFace() override { calls << QStringLiteral("begin-extend"); }
    void SetJobFaceID(int face) override { calls << QStringLiteral("job-face %1").arg(face); }
    void ExtendGroupBySlide(int phase, int axis, int value) override;
    void CreateBySlide(int phase, int axis, int value, bool force) override;
};

// Both panels as the main window makes them (parentless here), the host installed, the
// record at the main window's start values (resolution 20).
struct PanelFixture {
    PanelFixture();
    ~PanelFixture();
    STMODJOBDATA data;
    RecordingPanelHost host;
    modelingJob *job = nullptr;
    modelingJob1 *job1 = nullptr;
    // Every signal of both panels: "slide phase axis value", "data kind axis value" (the field
    // of the record's axis; kinds 5 and 6 give the resolution and the count, 7-10 nothing),
    // "axis a", "rotate a d", "split", "text", "font family size".
    QStringList log;
    // Only the lines of the log that begin with prefix.
    QStringList Only(const QString &prefix) const;
    // How many lines of the log are exactly line.
    int Count(const QString &line) const { return log.count(line); }
};

// The centre of a slider's handle, and the point of its groove for a value.
QPoint HandleCentre(QSlider *slider);
QPoint GroovePoint(QSlider *slider, int value);

// Registers the program's pictures made by the build (MOLDARIS_BIN_DIR) for ":/res/...".
void UseBuiltPictures();
