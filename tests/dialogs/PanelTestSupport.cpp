/*
 * Stands in for the controller and the model, and records what the side panels do. Each
 * RecordingPanelHost call that changes state appends one text line to `calls`, and only
 * SetExtendAxis and SetCurrentJob also store their argument for later queries. PanelFixture sets
 * the resolution globals and resets the shared record, then installs the host. It then builds both
 * panels over that one record, publishes them in the globals, and ties each panel signal to a
 * lambda that appends one formatted line to `log`. The destructor deletes the panels before it
 * uninstalls the host. The slider helpers ask the widget's own style for its handle and groove
 * rectangles, so tests can press at exact pixels.
 */
#include "PanelTestSupport.h"

#include "app/AppGlobals.h"
#include "dialogs/PanelPictures.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"

#include <QKeyEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

void RecordingPanelHost::SetExtendAxis(int axis)
{
    // Stored so that a later ExtendAxis() answers this axis; SetExtendFace only records.
    extendAxis = axis;
    calls << QStringLiteral("extend-axis %1").arg(axis);
}

void RecordingPanelHost::SetExtendFace(int face)
{
    calls << QStringLiteral("extend-face %1").arg(face);
}

void RecordingPanelHost::KeyPress(QKeyEvent *event)
{
    calls << QStringLiteral("key %1").arg(event->key());
}

void RecordingPanelHost::SetCurrentJob(int newJob)
{
    calls << QStringLiteral("set-job %1").arg(newJob);
    // After this, CurrentJob() answers the new job, so the panel sees its own change.
    job = newJob;
}

void RecordingPanelHost::SetSplitAxis(int axis, bool force)
{
    // `force` goes through QString::arg as an integer, so the line reads e.g. "split-axis 2 1".
    calls << QStringLiteral("split-axis %1 %2").arg(axis).arg(force);
}

bool RecordingPanelHost::SelectedGroupBox(int box[6]) const
{
    // Leaves `box` untouched when nothing is selected. The panel then gets false and an unchanged
    // array.
    if (!selected)
        return false;
    std::copy(selectedBox, selectedBox + 6, box);
    return true;
}

bool RecordingPanelHost::UngroupBox(int box[6]) const
{
    // `ungroup` starts true, so unless a test clears it, this answers with whatever ungroupBox
    // holds.
    if (!ungroup)
        return false;
    std::copy(ungroupBox, ungroupBox + 6, box);
    return true;
}

void RecordingPanelHost::ExtendGroupBySlide(int phase, int axis, int value)
{
    calls << QStringLiteral("extend %1 %2 %3").arg(phase).arg(axis).arg(value);
}

void RecordingPanelHost::CreateBySlide(int phase, int axis, int value, bool force)
{
    calls << QStringLiteral("create-by-slide %1 %2 %3 %4").arg(phase).arg(axis).arg(value).arg(force);
}

namespace {
QString DataLine(const STMODJOBDATA *d)
{
    // Indexed by d->axis, so the axis must be 0 to 3: 0 gives x, 1 y, 2 z, 3 h. For example, kind
    // 2, axis 1, y 7 gives "data 2 1 7".
    const int fields[4] = {d->x, d->y, d->z, d->h};
    switch (d->changeKind) {
    case 1:
    case 2:
    case 3:
    case 4:
        return QStringLiteral("data %1 %2 %3").arg(d->changeKind).arg(d->axis).arg(fields[d->axis]);
    case 5:
        return QStringLiteral("data 5 %1").arg(d->resolution);
    case 6:
        return QStringLiteral("data 6 %1").arg(d->count);
    default:
        // Any other kind logs only its number, e.g. "data 8".
        return QStringLiteral("data %1").arg(d->changeKind);
    }
}
} // namespace

PanelFixture::PanelFixture()
{
    // The resolution globals are set before the record is reset with 20 and before either panel
    // exists.
    g_blockRes = 20;
    g_halfBlockRes = 10;
    ResetModJobData(&data, 20);
    // The host is installed before the panels are constructed, and uninstalled only after both are
    // deleted.
    SetPanelHost(&host);
    // Both panels get the same `data`, so a change made through one is visible to the other and to
    // DataLine.
    g_modelingJob = job = new modelingJob(nullptr, &data);
    g_modelingJob1 = job1 = new modelingJob1(nullptr, &data);
    job1->ApplyFontSizes();
    // The lambdas capture `this` with no context object. They stay connected until the panels are
    // deleted in the destructor, so the fixture must not be copied or moved.
    QObject::connect(job, &modelingJob::signalUpdateSliderData, [this](int p, int a, int v) {
        log << QStringLiteral("slide %1 %2 %3").arg(p).arg(a).arg(v);
    });
    // The record is formatted at the moment the signal is emitted, so the log keeps the field
    // values of that moment.
    QObject::connect(job, &modelingJob::signalUpdateModJobData,
                     [this](const STMODJOBDATA *d) { log << DataLine(d); });
    QObject::connect(job1, &modelingJob1::signalUpdateModJobData,
                     [this](const STMODJOBDATA *d) { log << DataLine(d); });
    QObject::connect(job, &modelingJob::signalAxisSelected,
                     [this](int a) { log << QStringLiteral("axis %1").arg(a); });
    QObject::connect(job, &modelingJob::signalRotate,
                     [this](int a, int d) { log << QStringLiteral("rotate %1 %2").arg(a).arg(d); });
    QObject::connect(job, &modelingJob::signalSplitImage, [this] { log << QStringLiteral("split"); });
    QObject::connect(job, &modelingJob::signalCreateTextModel, [this] { log << QStringLiteral("text"); });
    QObject::connect(job, &modelingJob::signalUpdateFont, [this](const QFont &f) {
        log << QStringLiteral("font %1 %2").arg(f.family()).arg(f.pointSize());
    });
    QObject::connect(job1, &modelingJob1::signalUpdateTextJobData,
                     [this](const QString &t) { log << QStringLiteral("textdata %1").arg(t); });
}

PanelFixture::~PanelFixture()
{
    delete job1;
    delete job;
    SetPanelHost(nullptr);
}

// A plain prefix match: "text" also picks up "textdata ..." lines.
QStringList PanelFixture::Only(const QString &prefix) const
{
    QStringList out;
    for (const QString &line : log) {
        if (line.startsWith(prefix))
            out << line;
    }
    return out;
}

namespace {
QRect SliderPart(QSlider *slider, QStyle::SubControl part)
{
    // Mirrors the slider's current range and position, so the style returns the same rectangles it
    // uses for painting.
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    return slider->style()->subControlRect(QStyle::CC_Slider, &opt, part, slider);
}
} // namespace

QPoint HandleCentre(QSlider *slider)
{
    return SliderPart(slider, QStyle::SC_SliderHandle).center();
}

QPoint GroovePoint(QSlider *slider, int value)
{
    const QRect groove = SliderPart(slider, QStyle::SC_SliderGroove);
    const QRect handle = SliderPart(slider, QStyle::SC_SliderHandle);
    // Assumes a horizontal slider. For a groove 200 wide and a handle 20 wide, span is 180. The
    // maximum value lands at groove.x()+180+10 = groove.x()+190, and the minimum at groove.x()+10.
    const int span = groove.width() - handle.width();
    const int x = groove.x() +
                  QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span) +
                  handle.width() / 2;
    return QPoint(x, groove.center().y());
}

void UseBuiltPictures()
{
    // MOLDARIS_BIN_DIR is a build-time definition, so the pictures come from the build's output
    // folder.
    g_programFolder = QStringLiteral(MOLDARIS_BIN_DIR);
    RegisterPanelPictures(g_programFolder);
}
