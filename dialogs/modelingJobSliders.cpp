// The sliders and number edits of the side panel: what a drag, a click, a key step or a typed
// number sends to the renderer, by the controller's job.
//
// Phases of signalUpdateSliderData: 0 press, 1 move, 2 release; 10 + axis a typed value.
// m_updating keeps the panel from answering the value changes it makes itself; the drag flag
// keeps the value changes of a drag from being sent twice (the drag sends its own phases).

#include "dialogs/modelingJob.h"

#include "app/AppGlobals.h"
#include "dialogs/MyLineEdit.h"
#include "dialogs/PanelHost.h"
#include "dialogs/STMODJOBDATA.h"

#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <climits>

namespace {

bool SliderPlacement(const PanelHost *host)
{
    const int model = host->CurrentDefaultModel();
    return model == 9 || model == 10;
}

// A group's cell on an axis: its minimum over the block size; Z counts from the half block
// the floor cubes stand on.
int CellOf(const int box[6], int axis)
{
    const int res = std::max(1, g_blockRes);
    if (axis == 2)
        return (box[4] - g_halfBlockRes) / res;
    return box[axis * 2] / res;
}

// A typed number as the renderer's slots take it: held within the int range. A number beyond
// it lies beyond every place the program keeps all the same, where the renderer refuses it.
int SignalNumber(int64_t v)
{
    return int(std::clamp<int64_t>(v, -INT_MAX, INT_MAX));
}

} // namespace

QSlider *modelingJob::Slider(int axis) const
{
    QSlider *const sliders[4] = {sliderX, sliderY, sliderZ, sliderH};
    return sliders[axis];
}

QLineEdit *modelingJob::Edit(int axis) const
{
    QLineEdit *const edits[4] = {editX, editY, editZ, editH};
    return edits[axis];
}

void modelingJob::SetSlider(int axis, int value, int min, int max, int step)
{
    if (axis < 3) {
        m_min[axis] = min;
        m_max[axis] = max;
    }
    m_updating = 1;
    QSlider *s = Slider(axis);
    s->setMinimum(min);
    s->setMaximum(max);
    s->setSingleStep(step);
    s->setPageStep(1);
    s->setValue(value);
    Edit(axis)->setText(QString::number(value));
    m_last[axis] = value;
    m_updating = 0;
}

void modelingJob::SetSliderX(int value, int min, int max, int step)
{
    SetSlider(0, value, min, max, step);
}

void modelingJob::SetSliderY(int value, int min, int max, int step)
{
    SetSlider(1, value, min, max, step);
}

void modelingJob::SetSliderZ(int value, int min, int max, int step)
{
    SetSlider(2, value, min, max, step);
}

void modelingJob::SetSliderH(int value, int min, int max, int step)
{
    SetSlider(3, value, min, max, step);
}

void modelingJob::SliderPressed(int axis)
{
    if (m_updating)
        return;
    m_dragging = 1;
    emit signalUpdateSliderData(0, axis, Slider(axis)->value());
}

void modelingJob::SliderMoved(int axis, int value)
{
    if (m_updating)
        return;
    Edit(axis)->setText(QString::number(value));
    emit signalUpdateSliderData(1, axis, value);
}

void modelingJob::SliderReleased(int axis)
{
    if (m_updating)
        return;
    SliderReleasedWith(axis, Slider(axis)->value());
}

void modelingJob::SliderReleasedWith(int axis, int value)
{
    emit signalUpdateSliderData(2, axis, value);
    PanelHost *host = GetPanelHost();
    int box[6] = {};
    if (!host->SelectedGroupBox(box))
        return; // the drag flag stays set until a release with a selected group
    m_last[axis] = value;
    m_dragging = 0;
    if (host->CurrentJob() != 4 || axis > 2)
        return;
    host->RepeatGroupAlongFace();
    // The repeat is committed: the slider counts again from the grown group.
    if (!host->SelectedGroupBox(box))
        return;
    const int res = std::max(1, g_blockRes);
    const int extent = (box[axis * 2 + 1] - box[axis * 2]) / res;
    m_updating = 1;
    QSlider *s = Slider(axis);
    if (axis == 2)
        s->setRange(0, extent);
    else
        s->setRange(-extent, extent);
    s->setValue(0);
    m_updating = 0;
}

void modelingJob::SliderValueChanged(int axis, int value)
{
    PanelHost *host = GetPanelHost();
    if (SliderPlacement(host)) {
        emit signalAxisSelected(axis);
        emit signalUpdateSliderData(1, axis, value);
        Edit(axis)->setText(QString::number(value));
        return;
    }
    if (m_updating || m_dragging)
        return;
    const int extendAxis = host->ExtendAxis();
    if (host->CurrentJob() == 4 && extendAxis >= 0 && extendAxis <= 2 && extendAxis != axis) {
        // A pending repeat along another axis is committed before this one starts.
        host->SetJobFaceID(host->ActiveSlideID());
        host->RepeatGroupAlongFace();
    }
    emit signalUpdateSliderData(0, axis, m_last[axis]);
    Edit(axis)->setText(QString::number(value));
    emit signalUpdateSliderData(1, axis, value);
    emit signalUpdateSliderData(2, axis, value);
    m_last[axis] = value;
}

void modelingJob::EditTyping(int axis, const QString &text)
{
    // Only the Split layout follows live typing; a text the panel writes itself is no typing.
    if (m_panelType != 3 || m_updating || axis > 2)
        return;
    const int v = PanelNumber(text);
    if (v == m_last[axis])
        return;
    m_updating = 1;
    Slider(axis)->setValue(v);
    m_data->axis = axis;
    int32_t *fields[3] = {&m_data->x, &m_data->y, &m_data->z};
    *fields[axis] = v - m_last[axis];
    m_data->changeKind = axis + 1;
    emit signalUpdateModJobData(m_data);
    m_last[axis] = v;
    emit signalUpdateSliderData(10 + axis, axis, v);
    m_updating = 0;
}

void modelingJob::SetZEditRed(bool red)
{
    editZ->setStyleSheet(red ? QStringLiteral("color: rgb(255,0,0)") : QStringLiteral("color: rgb(0,0,0)"));
}

void modelingJob::EditFinished(int axis)
{
    if (axis > 2)
        return;
    const QString text = Edit(axis)->text();
    const int v = PanelNumber(text);
    PanelHost *host = GetPanelHost();
    switch (host->CurrentJob()) {
    case 0:
        TypedInSelectJob(axis, PanelNumber64(text));
        break;
    case 4:
        TypedInRepeatJob(axis, PanelNumber64(text));
        break;
    case 3:
        if (!SliderPlacement(host))
            break;
        if (axis == 0)
            host->CreateBySlide(0, 0, v, true);
        Slider(axis)->setValue(
            std::clamp(v, std::min(m_min[axis], m_max[axis]), std::max(m_min[axis], m_max[axis])));
        if (axis == 0)
            host->SetSplitAxis(0, true);
        break;
    case 17:
        Slider(axis)->setValue(v);
        break;
    default:
        break;
    }
}

void modelingJob::TypedInSelectJob(int axis, int64_t v)
{
    PanelHost *host = GetPanelHost();
    int box[6] = {};
    const bool selected = host->SelectedGroupBox(box);
    if (!selected && !host->UngroupBox(box))
        std::fill(box, box + 6, 0);
    const int p = CellOf(box, axis);
    if (axis == 2) {
        // Nothing is placed under the ground.
        SetZEditRed(v < 0);
        if (v < 0)
            return;
    }
    if (v == p)
        return;
    if (selected) {
        // Before the move: a refused move puts the panel back on the group's place.
        m_last[axis] = SignalNumber(v);
        emit signalUpdateSliderData(10 + axis, axis, SignalNumber(v - p));
        return;
    }
    SliderPressed(axis);
    if (!m_updating) {
        Edit(axis)->setText(QString::number(v));
        emit signalUpdateSliderData(1, axis, SignalNumber(v));
    }
    if (!m_updating)
        SliderReleasedWith(axis, Slider(axis)->value());
    m_last[axis] = SignalNumber(v);
}

void modelingJob::TypedInRepeatJob(int axis, int64_t value)
{
    const int v = SignalNumber(value);
    PanelHost *host = GetPanelHost();
    int box[6] = {};
    if (!host->SelectedGroupBox(box))
        return;
    if (axis == 2) {
        // The repeat would reach under the ground.
        const bool under = value + CellOf(box, 2) < 0;
        SetZEditRed(under);
        if (under)
            return;
    }
    host->SetExtendAxis(axis);
    host->BeginExtendFromPickedFace();
    static const int kFaces[3][2] = {{1, 2}, {4, 3}, {0, 5}}; // {v <= 0, v > 0}
    host->SetExtendFace(kFaces[axis][v > 0 ? 1 : 0]);
    host->ExtendGroupBySlide(0, axis, v);
    host->ExtendGroupBySlide(1, axis, v);
    host->RepeatGroupAlongFace();
}

void modelingJob::slotEditXReleased()
{
    editX->selectAll();
}

void modelingJob::slotEditYReleased()
{
    editY->selectAll();
}

void modelingJob::slotEditZReleased()
{
    editZ->selectAll();
}

void modelingJob::slotEditResEditingFinished()
{
    if (m_panelType == 0)
        return;
    const int res = PanelNumber(editRes->text());
    if (res == m_data->resolution)
        return;
    m_data->resolution = res;
    m_data->changeKind = 5;
    emit signalUpdateModJobData(m_data);
}
