/*
 * Builds a frameless, non-modal 252 by 242 dialog from a background picture, three axis rows (an
 * edit and a slider each for X, Y and A) and accept and reject areas that only the dialog's own
 * mouse handlers hit-test. A run moves through m_step 1 to 3: each accept release emits
 * signalProcessImage with the current step and advances, step 3 accepts, and reject emits -1.
 * Sliders and edits mirror each other, and every slider change emits signalAxisDataChanged. In
 * step 2 the A slider drives X and Y from the ratio SetAxisRange recorded in step 1. Reset returns
 * to step 1.
 */
#include "dialogs/ImageSplitDialog.h"

#include "platform/AppPaths.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

ImageSplitDialog *g_imageSplitDialog = nullptr;

namespace {

QWidget *MakeArea(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *a = new QWidget(parent);
    a->setObjectName(QString::fromLatin1(name));
    a->setGeometry(x, y, w, h);
    // Clicks belong to the dialog, which tests them against the areas.
    a->setAttribute(Qt::WA_TransparentForMouseEvents);
    return a;
}

// Reads the trimmed text in base 10; empty or non-numeric text reads as 0.
int Number(const QLineEdit *edit)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

// Blocks down for a count across at the crop's width / height ratio: no NaN or infinity ever
// reaches an int (a crop without width gives ratio 0, one without height an infinite one).
int DownFromAcross(int across, double ratio)
{
    // For across 30 at ratio 2.0 this gives 15; an infinite ratio gives 0.
    const double q = across / ratio;
    if (!std::isfinite(q))
        return 0;
    return int(std::trunc(std::fmax(std::fmin(q, double(INT_MAX)), double(INT_MIN))));
}

} // namespace

ImageSplitDialog::ImageSplitDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ImageSplitDialog"));
    setFixedSize(252, 242);
    setModal(false);
    QWidget *image = MakeArea(this, "image", 0, 0, 252, 242);
    image->setStyleSheet(
        QStringLiteral("background-image: url(%1/Menu/ImageSplit.png);").arg(platform::ProgramFolder()));
    m_imageA = MakeArea(this, "imageA", 12, 129, 39, 39);
    m_accept = MakeArea(this, "wAccept", 90, 195, 58, 28);
    m_reject = MakeArea(this, "wReject", 170, 195, 58, 28);
    static const char *const edits[3] = {"editX", "editY", "editA"};
    static const char *const sliders[3] = {"sliderX", "sliderY", "sliderA"};
    QFont font = this->font();
    font.setPointSize(11);
    // Each row sits 55 pixels below the one before it: X at y 26, Y at 81, A at 136.
    for (int axis = 0; axis < 3; ++axis) {
        const int y = 26 + 55 * axis;
        m_edit[axis] = new QLineEdit(this);
        m_edit[axis]->setObjectName(QString::fromLatin1(edits[axis]));
        m_edit[axis]->setGeometry(70, y, 40, 24);
        m_edit[axis]->setFont(font);
        m_edit[axis]->setAlignment(Qt::AlignCenter);
        m_slider[axis] = new QSlider(Qt::Horizontal, this);
        m_slider[axis]->setObjectName(QString::fromLatin1(sliders[axis]));
        m_slider[axis]->setGeometry(130, y, 100, 24);
    }
    SetPicture(m_imageA, "AxisA.png", true);
    SetPicture(m_accept, "Accept.png", false);
    SetPicture(m_reject, "Reject.png", false);
    // All rows start disabled; the first accept press in step 1 enables them.
    for (int axis = 0; axis < 3; ++axis)
        SetInputsEnabled(axis, false);
    connect(m_slider[0], &QSlider::valueChanged, this, &ImageSplitDialog::slotSliderXChanged);
    connect(m_slider[1], &QSlider::valueChanged, this, &ImageSplitDialog::slotSliderYChanged);
    connect(m_slider[2], &QSlider::valueChanged, this, &ImageSplitDialog::slotSliderAChanged);
    connect(m_edit[0], &QLineEdit::editingFinished, this, &ImageSplitDialog::slotEditXEditingFinished);
    connect(m_edit[1], &QLineEdit::editingFinished, this, &ImageSplitDialog::slotEditYEditingFinished);
    connect(m_edit[2], &QLineEdit::editingFinished, this, &ImageSplitDialog::slotEditAEditingFinished);
}

ImageSplitDialog::~ImageSplitDialog()
{
    // The global is cleared only while it still points at this dialog.
    if (g_imageSplitDialog == this)
        g_imageSplitDialog = nullptr;
}

void ImageSplitDialog::SetPicture(QWidget *area, const char *picture, bool stretch)
{
    // Pictures come from the Qt resource path :/res/, unlike the background, which loads from the
    // program folder; stretch adds zero slices so the picture fills the whole area.
    const QString rule = QStringLiteral("border-image: url(:/res/%1)").arg(QLatin1String(picture));
    area->setStyleSheet(rule + (stretch ? QStringLiteral(" 0 0 0 0 stretch stretch;") : QStringLiteral(";")));
}

void ImageSplitDialog::SetInputsEnabled(int axis, bool enabled)
{
    m_edit[axis]->setEnabled(enabled);
    m_slider[axis]->setEnabled(enabled);
}

void ImageSplitDialog::Reset()
{
    for (int axis = 0; axis < 3; ++axis) {
        SetInputsEnabled(axis, false);
        m_slider[axis]->setValue(0);
    }
    SetPicture(m_accept, "Accept.png", false);
    SetPicture(m_reject, "Reject.png", false);
    m_accept->show();
    m_reject->show();
    // Back to step 1 with every row disabled, every slider at 0 and both button pictures restored.
    m_step = 1;
}

void ImageSplitDialog::SetAxisRange(int axis, int value, int minimum, int maximum, int singleStep,
                                    int pageStep)
{
    if (axis < 0 || axis > 2)
        return;
    QSlider *s = m_slider[axis];
    s->setRange(minimum, maximum);
    s->setSingleStep(singleStep);
    s->setPageStep(pageStep);
    if (axis == 0)
        SetPicture(m_imageA, "AxisA.png", true);
    // The X and Y maxima are kept only in step 1, and the ratio is computed when axis 2 is set, so
    // X and Y must be set before A. Maxima 40 and 20 give 2.0; a zero Y maximum gives infinity for
    // a positive X maximum and 0 otherwise.
    if (m_step == 1 && axis == 0)
        m_maxX = maximum;
    if (m_step == 1 && axis == 1)
        m_maxY = maximum;
    if (axis == 2)
        m_ratio = m_maxY != 0  ? double(m_maxX) / double(m_maxY)
                  : m_maxX > 0 ? std::numeric_limits<double>::infinity()
                               : 0.0;
    // setValue clamps to the new range and, when the value changes, runs the slider slot, which
    // emits signalAxisDataChanged and, for A in step 2, rewrites X and Y.
    s->setValue(value);
    m_edit[axis]->setText(QString::number(value));
}

void ImageSplitDialog::GetAxisValues(int *x, int *y, int *a) const
{
    // Any pointer may be null; the values come from the edits, not the sliders.
    if (x)
        *x = Number(m_edit[0]);
    if (y)
        *y = Number(m_edit[1]);
    if (a)
        *a = Number(m_edit[2]);
}

void ImageSplitDialog::DisableAxisInput(int axis)
{
    // Only X and Y are disabled this way; any other axis is ignored.
    if (axis == 0 || axis == 1)
        SetInputsEnabled(axis, false);
}

void ImageSplitDialog::slotSliderXChanged(int value)
{
    m_edit[0]->setText(QString::number(value));
    emit signalAxisDataChanged(0, value);
}

void ImageSplitDialog::slotSliderYChanged(int value)
{
    m_edit[1]->setText(QString::number(value));
    emit signalAxisDataChanged(1, value);
}

void ImageSplitDialog::slotSliderAChanged(int value)
{
    m_edit[2]->setText(QString::number(value));
    emit signalAxisDataChanged(2, value);
    // Only step 2 ties A to X and Y.
    if (m_step != 2)
        return;
    const int a = Number(m_edit[2]);
    int x = 0, y = a;
    // With ratio 2.0 and A 30, x is 30 and becomes 28 after rounding down to a multiple of 4, and
    // y is 15. Without a positive ratio, y takes A, and x starts at 0, is raised to 2, then rounds
    // down to 0.
    if (m_ratio > 0) {
        x = a;
        y = DownFromAcross(a, m_ratio);
    }
    x = std::max(x, 2);
    y = std::max(y, 2);
    x -= x % 4;
    // Each slider clamps to its range; the edit then shows what the slider took, so that the
    // values read for the blocks are the ones the sliders show.
    m_slider[0]->setValue(x);
    m_edit[0]->setText(QString::number(m_slider[0]->value()));
    m_slider[1]->setValue(y);
    m_edit[1]->setText(QString::number(m_slider[1]->value()));
}

void ImageSplitDialog::slotEditXEditingFinished()
{
    // setValue clamps the typed number and runs the slider slot only when the value changes.
    m_slider[0]->setValue(Number(m_edit[0]));
}

void ImageSplitDialog::slotEditYEditingFinished()
{
    m_slider[1]->setValue(Number(m_edit[1]));
}

void ImageSplitDialog::slotEditAEditingFinished()
{
    m_slider[2]->setValue(Number(m_edit[2]));
}

void ImageSplitDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press only changes pictures and enabled rows; the step advances on release.
    if (m_accept->geometry().contains(event->pos())) {
        if (m_step == 1) {
            for (int axis = 0; axis < 3; ++axis)
                SetInputsEnabled(axis, true);
            SetPicture(m_accept, "Accept.png", false);
        } else if (m_step == 2) {
            // Step 2 leaves only A editable and switches the axis picture to AxisC.
            SetInputsEnabled(0, false);
            SetInputsEnabled(1, false);
            SetPicture(m_imageA, "AxisC.png", true);
        } else if (m_step == 3) {
            SetPicture(m_accept, "Acceptc.png", false);
        }
    } else if (m_reject->geometry().contains(event->pos())) {
        // The Rejectc picture stays until Reset restores it.
        SetPicture(m_reject, "Rejectc.png", false);
    }
}

void ImageSplitDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_accept->geometry().contains(event->pos())) {
        // m_step is copied before the signal, so the advance below uses the emitted step even if a
        // handler resets the dialog.
        const int step = m_step;
        emit signalProcessImage(step);
        // Step 3 closes with accept, steps 1 and 2 advance, and any step above 3 only emits.
        if (step == 3) {
            accept();
        } else if (step < 3) {
            m_step = step + 1;
        }
    } else if (m_reject->geometry().contains(event->pos())) {
        emit signalProcessImage(-1);
        reject();
    }
}

void ImageSplitDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed here so QDialog never sees it and the dialog stays open; other keys go on
    // to QDialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
