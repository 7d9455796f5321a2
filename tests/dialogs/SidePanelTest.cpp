// The side panel as the renderer and the controller see it: what a drag, a click, a key step,
// a typed number, a turn button, an axis picture, the cut button and the font controls send,
// in order, per panel type and job; and the record of exact values they share.

#include "PanelTestSupport.h"

#include "dialogs/MyLineEdit.h"
#include "dialogs/MyToolButton.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

void TypeInto(QLineEdit *edit, const QString &text)
{
    // Focus first so the key events go to this edit.
    edit->setFocus();
    // Selecting all makes the typed text replace the old value instead of adding to it.
    edit->selectAll();
    // An empty text is typed as Delete over the selection, which clears the edit. Otherwise
    // keyClicks types one character at a time, so each partial number is seen: typing "40" passes
    // through "4".
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Return after the text finishes the edit.
void TypeAndReturn(QLineEdit *edit, const QString &text)
{
    TypeInto(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A press, moves with the button held, and a release on the slider, as the pointer does.
void Drag(QSlider *slider, int to)
{
    const QPoint from = HandleCentre(slider), end = GroovePoint(slider, to);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    // Four moves evenly spaced from start to end; the fourth lands on the end point, so the last
    // move already carries the final value.
    for (int i = 1; i <= 4; ++i) {
        const QPoint at = from + (end - from) * i / 4;
        // button() is NoButton while buttons() holds LeftButton, as a move with the button held
        // reports.
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        // sendEvent delivers at once, so each move is handled before the next.
        QApplication::sendEvent(slider, &move);
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
}

} // namespace

TEST(ModJobData, StartValuesOfTheRecord)
{
    // Create hands out the program-wide g_modJobData and returns the same record on a second call.
    STMODJOBDATA *data = CreateModJobData();
    EXPECT_EQ(data, g_modJobData);
    EXPECT_EQ(CreateModJobData(), data) << "one record for the program";
    // Before a reset the axis is -1 and no change kind is set.
    EXPECT_EQ(data->axis, -1);
    EXPECT_EQ(data->changeKind, 0);
    // A reset with resolution 20 sets every axis value to 50 and the font to Arial 8, keeps axis
    // -1 and change kind 0, and zeros the count and the first integer.
    ResetModJobData(data, 20);
    EXPECT_EQ(data->firstInt, 0);
    EXPECT_EQ(data->axis, -1);
    EXPECT_EQ(data->changeKind, 0);
    for (int v : {data->x, data->y, data->z, data->h})
        EXPECT_EQ(v, 50);
    EXPECT_EQ(data->resolution, 20);
    EXPECT_EQ(data->count, 0);
    EXPECT_EQ(data->font, QFont(QStringLiteral("Arial"), 8));
}

TEST(SidePanel, TypedSplitValueSendsTheChangeThenThePlace)
{
    PanelFixture f;
    // Type 3 with job 17 is the split setting, where typing sends live.
    f.job->SetPanelType(3);
    f.host.job = 17;
    // Start values x 2, y 4, z 6, each in the range 0 to 20.
    f.job->SetSliderX(2, 0, 20, 1);
    f.job->SetSliderY(4, 0, 20, 1);
    f.job->SetSliderZ(6, 0, 20, 1);
    // Marker values show which record fields a typed value writes.
    f.data.x = 111;
    f.data.z = 333;
    f.log.clear();
    TypeInto(f.job->editY, QStringLiteral("7"));
    // Typing 7 over 4 sends change kind 2 (axis + 1) for axis 1 with the difference 7 - 4 = 3,
    // then slide code 11 (10 + axis) with the new value 7.
    EXPECT_EQ(f.log, (QStringList{"data 2 1 3", "slide 11 1 7"}));
    EXPECT_EQ(f.data.x, 111) << "the other axes keep their fields";
    EXPECT_EQ(f.data.z, 333);
    EXPECT_EQ(f.job->sliderY->value(), 7);

    // Live typing: each new number is sent; a cleared edit sends 0.
    f.log.clear();
    TypeInto(f.job->editX, QString());
    // Clearing X sends kind 1 with 0 - 2 = -2, then slide code 10 with 0.
    EXPECT_EQ(f.log, (QStringList{"data 1 0 -2", "slide 10 0 0"}));
    // A number beyond the range is sent as typed; the slider shows the end of its range.
    f.log.clear();
    TypeInto(f.job->editZ, QStringLiteral("40"));
    // "40" passes through "4" first; the last entry carries 40 while the slider stops at its
    // maximum, 20.
    EXPECT_EQ(f.log.last(), QStringLiteral("slide 12 2 40"));
    EXPECT_EQ(f.job->sliderZ->value(), 20);
}

TEST(SidePanel, LiveTypingOutsideSplitAndValuesSetByTheModelSendNothing)
{
    PanelFixture f;
    // In type 2, typed digits send nothing.
    f.job->SetPanelType(2);
    f.log.clear();
    TypeInto(f.job->editX, QStringLiteral("9"));
    f.job->SetPanelType(3);
    // A value set by the model updates the edit and the last value without any slide or data
    // entry.
    f.job->SetSliderX(4, 0, 10, 1);
    EXPECT_EQ(f.job->editX->text(), QStringLiteral("4"));
    EXPECT_EQ(f.job->LastValue(0), 4);
    EXPECT_EQ(f.Only(QStringLiteral("slide")), QStringList());
    EXPECT_EQ(f.Only(QStringLiteral("data")), QStringList());
}

TEST(SidePanel, DragSendsPressMovesAndRelease)
{
    PanelFixture f;
    // A selection is needed for the release to end the drag (see the release test below).
    f.host.selected = true;
    f.job->show();
    f.job->SetSliderY(3, 0, 10, 1);
    f.log.clear();
    Drag(f.job->sliderY, 6);
    ASSERT_GE(f.log.size(), 3) << f.log.join('|').toStdString();
    // Press phase 0 carries the value before the drag, 3.
    EXPECT_EQ(f.log.first(), QStringLiteral("slide 0 1 3"));
    // Release phase 2 carries the final value, 6.
    EXPECT_EQ(f.log.last(), QStringLiteral("slide 2 1 6"));
    // Every entry in between is a move, phase 1, on axis 1.
    for (int i = 1; i + 1 < f.log.size(); ++i)
        EXPECT_TRUE(f.log[i].startsWith(QStringLiteral("slide 1 1 "))) << f.log[i].toStdString();
    // The last move already has 6, since the fourth move lands on the end point.
    EXPECT_EQ(f.log[f.log.size() - 2], QStringLiteral("slide 1 1 6"));
    EXPECT_EQ(f.job->editY->text(), QStringLiteral("6"));
    EXPECT_FALSE(f.job->Dragging());
    EXPECT_EQ(f.job->LastValue(1), 6);
}

TEST(SidePanel, RepeatReleaseTakesTheRangeFromTheGrownGroup)
{
    // A group 8 x 4 x 3 blocks (resolution 20) that the committed repeat makes 11 x 6 x 5.
    const int before[6] = {0, 140, 0, 60, 10, 50}, after[6] = {0, 200, 0, 100, 10, 90};
    // Boxes hold min and max per axis; at resolution 20 the block count is (max - min) / 20 + 1,
    // so 0..200 gives 11, 0..100 gives 6 and 10..90 gives 5. The expected ranges, ±10 and ±5 for X
    // and Y and 0 to 4 for Z, are one less than each new count.
    const struct {
        int axis, min, max;
    } cases[] = {{0, -10, 10}, {1, -5, 5}, {2, 0, 4}};
    for (const auto &c : cases) {
        PanelFixture f;
        // Job 4 is the repeat job, as in TypedValuesByJob.
        f.host.job = 4;
        f.host.selected = true;
        std::copy(before, before + 6, f.host.selectedBox);
        // The repeat call grows the box, so the release must read its range after that call.
        f.host.onRepeat = [&f, &after] { std::copy(after, after + 6, f.host.selectedBox); };
        f.job->show();
        QSlider *sliders[3] = {f.job->sliderX, f.job->sliderY, f.job->sliderZ};
        QSlider *s = sliders[c.axis];
        // The start range -8..8 differs from every expected range, so a range left unchanged
        // fails.
        s->setRange(-8, 8);
        s->setValue(0);
        Drag(s, 3);
        // Exactly one repeat per release.
        ASSERT_EQ(f.host.calls.filter(QStringLiteral("repeat")), QStringList{QStringLiteral("repeat")});
        EXPECT_EQ(s->minimum(), c.min) << "axis " << c.axis;
        EXPECT_EQ(s->maximum(), c.max) << "axis " << c.axis;
        // After the release the slider is back at 0.
        EXPECT_EQ(s->value(), 0) << "axis " << c.axis;
    }
}

TEST(SidePanel, ClickOrKeyStepSendsThreePhasesFromTheOldValue)
{
    PanelFixture f;
    f.job->show();
    f.job->SetSliderX(4, 0, 10, 1);
    f.log.clear();
    f.job->sliderX->setFocus();
    // A key step sends the full press, move and release: press with the old 4, then 5 twice.
    QTest::keyClick(f.job->sliderX, Qt::Key_Right);
    EXPECT_EQ(f.log, (QStringList{"slide 0 0 4", "slide 1 0 5", "slide 2 0 5"}));
    EXPECT_EQ(f.job->editX->text(), QStringLiteral("5"));

    // A click in the groove right of the handle steps one page (1).
    f.log.clear();
    const QPoint groove = GroovePoint(f.job->sliderX, 9);
    QTest::mouseClick(f.job->sliderX, Qt::LeftButton, Qt::NoModifier, groove);
    // The page-stepped value is read back rather than assumed; the press still carries the old 5.
    const int now = f.job->sliderX->value();
    EXPECT_EQ(f.log, (QStringList{"slide 0 0 5", QStringLiteral("slide 1 0 %1").arg(now),
                                  QStringLiteral("slide 2 0 %1").arg(now)}));
}

TEST(SidePanel, ReleaseWithoutSelectionKeepsTheDragFlagUntilOneWithSelection)
{
    PanelFixture f;
    f.job->show();
    f.job->SetSliderX(4, 0, 10, 1);
    // Without a selection, the release leaves the drag flag set.
    Drag(f.job->sliderX, 7);
    EXPECT_TRUE(f.job->Dragging());
    f.log.clear();
    f.job->sliderX->setFocus();
    QTest::keyClick(f.job->sliderX, Qt::Key_Right);
    // While the flag stays set, a key step sends nothing.
    EXPECT_EQ(f.log, QStringList()) << "a step during the kept drag sends nothing";
    f.host.selected = true;
    // A drag that ends with a selection clears the flag.
    Drag(f.job->sliderX, 3);
    EXPECT_FALSE(f.job->Dragging());
}

TEST(SidePanel, TextPlacementSendsAxisAndMoveForEveryValueChange)
{
    PanelFixture f;
    f.host.job = 3;
    f.host.defaultModel = 10;
    // In text placement (job 3, model 10), even a value set from code sends the axis and a move,
    // unlike model-set values with the start job.
    f.job->SetSliderX(40, 0, 100, 1);
    EXPECT_EQ(f.log, (QStringList{"axis 0", "slide 1 0 40"}));
    EXPECT_EQ(f.job->editX->text(), QStringLiteral("40"));
    f.log.clear();
    f.job->sliderZ->setFocus();
    QTest::keyClick(f.job->sliderZ, Qt::Key_Left);
    // Left takes Z from 50 to 49 and sends only the axis and a move, with no press or release.
    EXPECT_EQ(f.log, (QStringList{"axis 2", "slide 1 2 49"}));
}

TEST(SidePanel, TypedValuesByJob)
{
    struct Case {
        const char *name;
        int job, model;
        bool selected;
        int edit; // 0 X, 1 Y, 2 Z
        const char *typed;
        QStringList log, calls;
    };
    // Job 0 with a selection moves by the difference to the group's lowest cell (15 - 12 = 3 on X,
    // 5 - 2 = 3 on Z); without one it sends a press at 50, a move at 8 and a release back at 50.
    // Job 4 repeats by the typed count, face 1 for -x, 4 for -y and 5 for up, refusing below the
    // ground or without a selection. Job 17 releases at the new value; job 7 sends nothing.
    const Case cases[] = {
        {"move by the difference to the group's cell", 0, 0, true, 0, "15", {"slide 10 0 3"}, {}},
        {"the group's own cell moves nothing", 0, 0, true, 0, "12", {}, {}},
        {"Z cell counts from the half block", 0, 0, true, 2, "5", {"slide 12 2 3"}, {}},
        {"under the ground is refused", 0, 0, true, 2, "-1", {}, {}},
        {"without a selection: press, move, release",
         0,
         0,
         false,
         1,
         "8",
         {"slide 0 1 50", "slide 1 1 8", "slide 2 1 50"},
         {}},
        {"repeat towards -x",
         4,
         0,
         true,
         0,
         "-3",
         {},
         {"extend-axis 0", "begin-extend", "extend-face 1", "extend 0 0 -3", "extend 1 0 -3", "repeat"}},
        {"repeat towards -y",
         4,
         0,
         true,
         1,
         "-3",
         {},
         {"extend-axis 1", "begin-extend", "extend-face 4", "extend 0 1 -3", "extend 1 1 -3", "repeat"}},
        {"repeat up",
         4,
         0,
         true,
         2,
         "2",
         {},
         {"extend-axis 2", "begin-extend", "extend-face 5", "extend 0 2 2", "extend 1 2 2", "repeat"}},
        {"repeat below the ground is refused", 4, 0, true, 2, "-3", {}, {}},
        {"repeat needs a selection", 4, 0, false, 0, "3", {}, {}},
        {"split sets the slider", 17, 0, false, 0, "9", {"slide 0 0 50", "slide 1 0 9", "slide 2 0 9"}, {}},
        {"other jobs", 7, 0, true, 0, "9", {}, {}},
    };
    for (const Case &c : cases) {
        PanelFixture f;
        f.host.job = c.job;
        f.host.defaultModel = c.model;
        f.host.selected = c.selected;
        // The selected group's lowest cells: x 12, y 2, z 2 (z counts from the half block).
        const int box[6] = {240, 400, 40, 100, 50, 90};
        // Box order is min and max for X, then Y, then Z, as with the repeat test's boxes.
        std::copy(box, box + 6, f.host.selectedBox);
        QLineEdit *edits[3] = {f.job->editX, f.job->editY, f.job->editZ};
        // X at 50 in 0..100; this setup's own entries are cleared next.
        f.job->SetSliderX(50, 0, 100, 1);
        f.log.clear();
        f.host.calls.clear();
        TypeAndReturn(edits[c.edit], QString::fromLatin1(c.typed));
        EXPECT_EQ(f.log, c.log) << c.name;
        // Return itself also reaches the controller's key handler, as every key of the panel.
        EXPECT_EQ(f.host.calls.filter(QRegularExpression(QStringLiteral("^(?!key )"))), c.calls) << c.name;
    }
}

TEST(SidePanel, NegativeZTurnsRedUntilAnAcceptedZ)
{
    PanelFixture f;
    f.host.selected = true;
    TypeAndReturn(f.job->editZ, QStringLiteral("-1"));
    // A refused negative Z colours the edit red; an accepted 4 turns it black again.
    EXPECT_EQ(f.job->editZ->styleSheet(), QStringLiteral("color: rgb(255,0,0)"));
    TypeAndReturn(f.job->editZ, QStringLiteral("4"));
    EXPECT_EQ(f.job->editZ->styleSheet(), QStringLiteral("color: rgb(0,0,0)"));
}

TEST(SidePanel, TextPlacementTypedXPlacesBySlideAndTurnsThePlane)
{
    PanelFixture f;
    f.host.job = 3;
    f.host.defaultModel = 10;
    // X range 0 to 10 in text placement.
    f.job->SetSliderX(5, 0, 10, 1);
    f.log.clear();
    TypeAndReturn(f.job->editX, QStringLiteral("30"));
    // A typed X creates by slide with the typed 30, beyond the range, then turns the split plane
    // to axis 0.
    EXPECT_EQ(f.host.calls.filter(QRegularExpression(QStringLiteral("^(?!key )"))),
              (QStringList{"create-by-slide 0 0 30 1", "split-axis 0 1"}));
    EXPECT_EQ(f.job->sliderX->value(), 10) << "clamped into the range last given";
}

TEST(SidePanel, TurnButtonsSendTheirAxisAndSign)
{
    PanelFixture f;
    // Type 4 shows the turn buttons; the panel is shown so that mouse events arrive at the
    // buttons' places.
    f.job->SetPanelType(4);
    f.job->show();
    struct Case {
        int button;
        const char *sent;
    };
    // Buttons 0 to 2 turn axes 0 to 2 by -90, and buttons 3 to 5 turn the same axes by +90.
    const Case cases[] = {{0, "rotate 0 -90"}, {1, "rotate 1 -90"}, {2, "rotate 2 -90"},
                          {3, "rotate 0 90"},  {4, "rotate 1 90"},  {5, "rotate 2 90"}};
    for (const Case &c : cases) {
        f.log.clear();
        const QPoint at = f.job->rotate[c.button]->geometry().center();
        // The panel itself takes the press at the button's centre and sends the turn on press, not
        // on release.
        QTest::mousePress(f.job, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(f.log, QStringList{QString::fromLatin1(c.sent)});
        // The pressed picture ends in _CLK.png and goes away on release.
        EXPECT_TRUE(f.job->rotate[c.button]->styleSheet().contains(QStringLiteral("_CLK.png")));
        QTest::mouseRelease(f.job, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_FALSE(f.job->rotate[c.button]->styleSheet().contains(QStringLiteral("_CLK.png")));
    }
    // A right button does nothing.
    f.log.clear();
    // A right-button press sends nothing.
    QTest::mousePress(f.job, Qt::RightButton, Qt::NoModifier, f.job->rotate[0]->geometry().center());
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(SidePanel, AxisPicturesPerTypeAndJob)
{
    struct Case {
        int type, job, model;
        QStringList log;
    };
    // Pressing the Y picture selects axis 1 in the split setting (type 3, job 17), in type 5 with
    // job 8 and in type 2 with job 3 and model 9. Type 0 with job 3 and model 10 sends a press on
    // axis 1 at 50 instead; the other cases send neither.
    const Case cases[] = {
        {4, 0, 0, {}},         {3, 17, 0, {"axis 1"}}, {5, 8, 0, {"axis 1"}},        {2, 0, 0, {}},
        {2, 3, 9, {"axis 1"}}, {0, 3, 0, {}},          {0, 3, 10, {"slide 0 1 50"}},
    };
    for (const Case &c : cases) {
        PanelFixture f;
        f.job->SetPanelType(c.type);
        f.host.job = c.job;
        f.host.defaultModel = c.model;
        f.log.clear();
        QTest::mousePress(f.job, Qt::LeftButton, Qt::NoModifier, f.job->wImageY->geometry().center());
        // Axis entries are compared before slide entries, whatever their order in the log.
        EXPECT_EQ(f.Only(QStringLiteral("axis")) + f.Only(QStringLiteral("slide")), c.log)
            << "type " << c.type;
    }
}

TEST(SidePanel, SelectAxisHighlightsOnePicture)
{
    PanelFixture f;
    // Axis 1 gives Y its highlight picture while X keeps its plain one.
    f.job->SelectAxis(1);
    EXPECT_TRUE(f.job->wImageY->styleSheet().contains(QStringLiteral("Y_HI.bmp")));
    EXPECT_TRUE(f.job->wImageX->styleSheet().contains(QStringLiteral("AxisX.png")));
    // An axis outside the known ones leaves the pictures as they were.
    f.job->SelectAxis(7);
    EXPECT_TRUE(f.job->wImageY->styleSheet().contains(QStringLiteral("Y_HI.bmp")))
        << "unknown axis: no change";
    // -1 clears every highlight, the H picture included.
    f.job->SelectAxis(-1);
    EXPECT_TRUE(f.job->wImageY->styleSheet().contains(QStringLiteral("AxisY.png")));
    EXPECT_TRUE(f.job->wImageH->styleSheet().contains(QStringLiteral("AxisA.png")));
}

TEST(SidePanel, CutReleaseSplitsOnlyInTypeThree)
{
    PanelFixture f;
    // Split setting with Z at 6.
    f.job->SetPanelType(3);
    f.host.job = 17;
    f.job->SetSliderZ(6, 0, 20, 1);
    f.job->show();
    // The click sends one split, the slider keeps 6, and the button shows its normal picture after
    // release.
    QTest::mouseClick(f.job->cut, Qt::LeftButton);
    EXPECT_EQ(f.Only(QStringLiteral("split")), QStringList{"split"});
    EXPECT_EQ(f.job->sliderZ->value(), 6);
    EXPECT_TRUE(f.job->cut->styleSheet().contains(QStringLiteral("Accept.png")));
    // In type 2 the cut button sends nothing.
    f.job->SetPanelType(2);
    f.log.clear();
    QTest::mouseClick(f.job->cut, Qt::LeftButton);
    EXPECT_TRUE(f.Only(QStringLiteral("split")).isEmpty());
}

TEST(SidePanel, FontControlsSendTheFontThenTheirChangeKind)
{
    PanelFixture f;
    // Font controls act in the text layout.
    f.job->SetPanelType(0);
    f.log.clear();
    // A size change sends the whole font first, then change kind 8.
    f.job->cbxSize->setCurrentText(QStringLiteral("24"));
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("font %1 24").arg(f.job->m_textFont.family()), "data 8"}));
    f.log.clear();
    // Bold sends kind 9 and sets the weight to 75.
    f.job->chxBold->setChecked(true);
    EXPECT_EQ(f.log.last(), QStringLiteral("data 9"));
    EXPECT_EQ(f.job->m_textFont.weight(), 75);
    f.log.clear();
    // Italic sends kind 10; the record's font now carries italic and the 24 points.
    f.job->chxItalic->setChecked(true);
    EXPECT_EQ(f.log.last(), QStringLiteral("data 10"));
    EXPECT_TRUE(f.data.font.italic());
    EXPECT_EQ(f.data.font.pointSize(), 24);
    f.log.clear();
    QFont face(QStringLiteral("Liberation Serif"), 12);
    // A new face sends kind 7, puts its family in the record, clears bold and italic, and shows
    // the face's 12 points in the size box.
    f.job->slotCurrFontChanged(face);
    EXPECT_EQ(f.log.last(), QStringLiteral("data 7"));
    EXPECT_EQ(f.data.font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(f.job->chxBold->isChecked());
    EXPECT_FALSE(f.job->chxItalic->isChecked());
    EXPECT_EQ(f.job->cbxSize->currentText(), QStringLiteral("12"));
}

TEST(SidePanel, ResolutionFieldSendsAChangeOutsideTheTextLayout)
{
    PanelFixture f;
    // Finishing 40 sends change kind 5 with 40.
    f.job->editRes->setText(QStringLiteral("40"));
    f.job->slotEditResEditingFinished();
    EXPECT_EQ(f.log, QStringList{"data 5 40"});
    f.log.clear();
    // An unchanged value sends nothing.
    f.job->slotEditResEditingFinished();
    EXPECT_TRUE(f.log.isEmpty()) << "the same value again";
    // A size text in the field reads as 0.
    f.job->editRes->setText(QStringLiteral("0.05 x 1 x 1"));
    f.job->slotEditResEditingFinished();
    EXPECT_EQ(f.log, QStringList{"data 5 0"}) << "a size text reads as 0";
    // In the text layout the field sends nothing.
    f.job->SetPanelType(0);
    f.log.clear();
    f.job->editRes->setText(QStringLiteral("60"));
    f.job->slotEditResEditingFinished();
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(SidePanel, KeysGoToTheControllerAndReturnBuildsThePlacedText)
{
    PanelFixture f;
    f.job->show();
    f.job->setFocus();
    // Any key pressed on the panel is passed to the host with its code.
    QTest::keyClick(f.job, Qt::Key_A);
    EXPECT_EQ(f.host.calls, QStringList{QStringLiteral("key %1").arg(int(Qt::Key_A))});
    // Return with the start job creates no text; with job 3 and model 10 it creates one.
    QTest::keyClick(f.job, Qt::Key_Return);
    EXPECT_TRUE(f.Only(QStringLiteral("text")).isEmpty());
    f.host.job = 3;
    f.host.defaultModel = 10;
    QTest::keyClick(f.job, Qt::Key_Return);
    EXPECT_EQ(f.Only(QStringLiteral("text")), QStringList{"text"});
}

TEST(ToolButton, ReportsPressReleaseAndHoverWithoutClicked)
{
    MyToolButton button;
    // Sized and shown so that QTest clicks land inside the button.
    button.resize(40, 20);
    button.show();
    // Spies on the button's own press, release, enter and leave signals and on
    // QToolButton::clicked.
    QSignalSpy pressed(&button, &MyToolButton::myBtnPressed), released(&button, &MyToolButton::myBtnReleased),
        clicked(&button, &QToolButton::clicked), entered(&button, &MyToolButton::mouseEnter),
        left(&button, &MyToolButton::mouseLeave);
    // A full click gives one press and one release but no clicked, and leaves the button up.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(button.isDown());
    // Enter and Leave sent directly give one enter and one leave signal.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(&button, &enter);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
    // The button takes focus by both tab and click.
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
}
