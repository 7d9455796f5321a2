/*
 * Builds and runs a frameless dialog for the outer size of an STL export, the stud diameter in
 * LEGO mode and an optional bottom recess. BuildForm lays out widgets at fixed pixel positions.
 * The constructor wires the edits' text-changed and editing-finished signals. SetSize loads the
 * natural size and keeps it as both the starting values and the aspect reference. Typing on an
 * axis goes through AxisTextChanged, which with the lock on rescales the other two axes from the
 * reference; SizeCheck then marks sizes of zero or "nan" red and blocks accept. m_updating is set
 * around setText calls made by code, so those calls do not start another rescale.
 */
#include "dialogs/SaveSTLDialog.h"

#include "model/ModelGlobals.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr int kFormWidth = 332;
constexpr int kFormHeight = 280;

QFont SizedFont(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

// Whether the grid is an 8 mm or 4 mm pitch, the two on which a recess fits LEGO studs.
bool GridTakesRecess()
{
    // Integer division: g_blockRes 160 gives 8 and 80 gives 4, both true. 120 gives 6, which is
    // false, and 170 also gives 8.
    const int mm = g_blockRes / 20;
    return mm == 4 || mm == 8;
}

} // namespace

// Order matters. BuildForm must create every widget before the pictures and connections refer to
// them. The starting text 21 is written with m_updating set, so AxisTextChanged ignores it. The B
// and H slots still run on that text, which is why both validity flags are cleared afterwards.
SaveSTLDialog::SaveSTLDialog(int blocksX, int blocksY, int blocksZ, QWidget *parent, uint8_t legoMode,
                             int brickKind, const QString &programFolder)
    : QDialog(parent), m_legoMode(legoMode), m_brickKind(brickKind), m_blocks{blocksX, blocksY, blocksZ},
      m_menuFolder(programFolder + QStringLiteral("/Menu/"))
{
    BuildForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const char *axes[3] = {"AxisX.png", "AxisY.png", "AxisZ.png"};
    for (int a = 0; a < 3; ++a)
        SetPicture(m_axis[a], axes[a], true);
    SetPicture(m_origin, "Origin.png", true);
    SetPicture(m_accept, "Accept.png", true);
    SetPicture(m_reject, "Reject.png", true);
    RefreshPicturesAndFonts();
    QLineEdit *all[5] = {m_edit[0], m_edit[1], m_edit[2], m_editB, m_editH};
    connect(m_edit[0], SIGNAL(editingFinished()), this, SLOT(slotEditXEditingFinished()));
    connect(m_edit[1], SIGNAL(editingFinished()), this, SLOT(slotEditYEditingFinished()));
    connect(m_edit[2], SIGNAL(editingFinished()), this, SLOT(slotEditZEditingFinished()));
    connect(m_edit[0], SIGNAL(textChanged(const QString &)), this,
            SLOT(slotEditXTextChanged(const QString &)));
    connect(m_edit[1], SIGNAL(textChanged(const QString &)), this,
            SLOT(slotEditYTextChanged(const QString &)));
    connect(m_edit[2], SIGNAL(textChanged(const QString &)), this,
            SLOT(slotEditZTextChanged(const QString &)));
    connect(m_editB, SIGNAL(editingFinished()), this, SLOT(slotEditBEditingFinished()));
    connect(m_editH, SIGNAL(editingFinished()), this, SLOT(slotEditHEditingFinished()));
    connect(m_editB, SIGNAL(textChanged(const QString &)), this, SLOT(slotEditBTextChanged(const QString &)));
    connect(m_editH, SIGNAL(textChanged(const QString &)), this, SLOT(slotEditHTextChanged(const QString &)));
    // The three sizes cannot be typed in LEGO mode. The origin handlers below also test m_legoMode
    // themselves.
    if (m_legoMode) {
        for (QLineEdit *e : m_edit)
            e->setEnabled(false);
        m_origin->setEnabled(false);
    }
    // This ticks the box before its connection below, so slotCheckHoleChanged does not run for the
    // starting state and the size edits stay writable.
    m_checkHole->setChecked(m_legoMode != 0);
    m_editH->setEnabled(m_checkHole->isChecked());
    connect(m_checkHole, SIGNAL(stateChanged(int)), this, SLOT(slotCheckHoleChanged(int)));
    m_updating = 1;
    for (QLineEdit *e : all)
        e->setText(QStringLiteral("21"));
    m_updating = 0;
    m_bumpValid = 0;
    m_holeValid = 0;
}

QWidget *SaveSTLDialog::Picture(const char *name, const QRect &place)
{
    auto *w = new QWidget(this);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(place);
    // A plain widget paints its style sheet only with a styled background.
    w->setAttribute(Qt::WA_StyledBackground, true);
    return w;
}

// The frame label spans the whole 332×280 form. It is lowered at the end so it sits under every
// other child.
void SaveSTLDialog::BuildForm()
{
    setObjectName(QStringLiteral("SaveSTLDialog"));
    setWindowTitle(QStringLiteral("SaveSTLDialog"));
    resize(kFormWidth, kFormHeight);
    setFixedSize(kFormWidth, kFormHeight);
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, Qt::white);
        pal.setColor(group, QPalette::Base, Qt::white);
    }
    setPalette(pal);
    setAutoFillBackground(true);
    m_frame = new QLabel(this);
    m_frame->setObjectName(QStringLiteral("label"));
    m_frame->setFrameShape(QFrame::Panel);
    m_frame->setLineWidth(1);
    m_frame->setGeometry(0, 0, kFormWidth, kFormHeight);
    const char *axisNames[3] = {"wimageX", "wimageY", "wimageZ"};
    const char *editNames[3] = {"editX", "editY", "editZ"};
    const char *unitNames[3] = {"labelX", "labelY", "labelZ"};
    const int rows[3] = {20, 74, 129}, editRows[3] = {26, 81, 136};
    for (int a = 0; a < 3; ++a) {
        m_axis[a] = Picture(axisNames[a], QRect(12, rows[a], 39, 39));
        m_edit[a] = new QLineEdit(this);
        m_edit[a]->setObjectName(QString::fromLatin1(editNames[a]));
        m_edit[a]->setGeometry(69, editRows[a], 81, 24);
        m_unit[a] = new QLabel(QStringLiteral("mm"), this);
        m_unit[a]->setObjectName(QString::fromLatin1(unitNames[a]));
        m_unit[a]->setGeometry(156, editRows[a], 31, 24);
    }
    m_dimension = Picture("widget", QRect(190, 55, 128, 128));
    m_editB = new QLineEdit(this);
    m_editB->setObjectName(QStringLiteral("editB"));
    m_editB->setGeometry(240, 26, 55, 24);
    m_checkHole = new QCheckBox(this);
    m_checkHole->setObjectName(QStringLiteral("checkHole"));
    m_checkHole->setGeometry(210, 191, 20, 24);
    m_checkHole->setIconSize(QSize(16, 16));
    m_editH = new QLineEdit(this);
    m_editH->setObjectName(QStringLiteral("editH"));
    m_editH->setGeometry(240, 190, 55, 24);
    m_unitH = new QLabel(QStringLiteral("mm"), this);
    m_unitH->setObjectName(QStringLiteral("labelZ_2"));
    m_unitH->setGeometry(299, 190, 31, 24);
    m_lockPicture = Picture("wimageA", QRect(12, 184, 39, 39));
    m_origin = Picture("wOrigin", QRect(60, 239, 58, 28));
    m_accept = Picture("wAccept", QRect(140, 239, 58, 28));
    m_reject = Picture("wReject", QRect(220, 239, 58, 28));
    for (QLineEdit *e : {m_edit[0], m_edit[1], m_edit[2], m_editB, m_editH}) {
        e->setFont(SizedFont(10));
        e->setAlignment(Qt::AlignCenter);
    }
    for (QLabel *l : {m_unit[0], m_unit[1], m_unit[2], m_unitH})
        l->setFont(SizedFont(12));
    m_frame->lower();
    // The tab order covers only the edits and the check box. The picture areas take no focus.
    setTabOrder(m_edit[0], m_edit[1]);
    setTabOrder(m_edit[1], m_edit[2]);
    setTabOrder(m_edit[2], m_editB);
    setTabOrder(m_editB, m_checkHole);
    setTabOrder(m_checkHole, m_editH);
}

// With border set, the picture is stretched over the whole area. Without it, the picture is a
// background image at its own size, as used for the lock and dimension pictures.
void SaveSTLDialog::SetPicture(QWidget *w, const char *file, bool border)
{
    const QString url = m_menuFolder + QString::fromLatin1(file);
    w->setStyleSheet(border ? QStringLiteral("border-image: url(%1) 0 0 0 0 stretch stretch;").arg(url)
                            : QStringLiteral("background-image: url(%1);").arg(url));
}

// Also runs on every lock click. The font loop tries 14 pt down to 6 pt and keeps the largest size
// whose "mm" fits the 31-pixel unit label, or 6 if none fits. That size then replaces the 10 and
// 12 pt fonts BuildForm gave all the edits and unit labels.
void SaveSTLDialog::RefreshPicturesAndFonts()
{
    SetPicture(m_lockPicture, m_lock != 0 ? "AspectLockc.png" : "AspectLock.png", false);
    SetPicture(m_dimension, m_legoMode ? "LEGO_DIM.png" : "CUBE_DIM.png", false);
    if (!m_legoMode)
        m_editB->hide();
    int points = 6;
    for (int p = 14; p >= 6; --p) {
        if (QFontMetrics(SizedFont(p)).horizontalAdvance(QStringLiteral("mm")) <= m_unit[0]->width()) {
            points = p;
            break;
        }
    }
    const QFont font = SizedFont(points);
    for (QWidget *w : std::initializer_list<QWidget *>{m_unit[0], m_unit[1], m_unit[2], m_edit[0], m_edit[1],
                                                       m_edit[2], m_editB, m_editH, m_unitH})
        w->setFont(font);
}

void SaveSTLDialog::ShowValue(QLineEdit *edit, double v)
{
    edit->setText(QString::number(v, 'g', 6));
}

// Valid text is black and invalid text is red. The style sheet replaces the whole sheet of the
// edit.
void SaveSTLDialog::Colour(QLineEdit *edit, bool valid)
{
    edit->setStyleSheet(valid ? QStringLiteral("color: rgb(0,0,0)") : QStringLiteral("color: rgb(255,0,0)"));
}

// The recess check box, its edit and its unit label appear only on the 4 mm and 8 mm grids.
void SaveSTLDialog::ShowHoleOption()
{
    const bool shown = GridTakesRecess();
    m_checkHole->setVisible(shown);
    m_editH->setVisible(shown);
    m_unitH->setVisible(shown);
}

void SaveSTLDialog::SetSize(double x, double y, double *z, double bump, double hole)
{
    // Example: three Original bricks give z = 3 × 9.6 + 1.7 = 30.5 and m_ratio = 28.8 / 30.5 ≈
    // 0.944. GetSize later uses m_ratio to undo this. A brick kind outside 0–2 leaves *z and
    // m_ratio unchanged.
    if (m_legoMode) {
        const int n = m_blocks[2];
        const double pitch[3] = {9.6, 3.2, 3.0}, foot[3] = {1.7, 1.7, 2.0};
        if (m_brickKind >= 0 && m_brickKind <= 2) {
            *z = n * pitch[m_brickKind] + foot[m_brickKind];
            m_ratio = (*z - foot[m_brickKind]) / *z;
        }
    } else {
        ShowHoleOption();
    }
    Colour(m_editB, true);
    Colour(m_editH, true);
    // The guard stops the three axis edits from rescaling. The B and H text changes still reach
    // their validity slots, which may recolour those edits after the black set just above.
    m_updating = 1;
    m_current[0] = x;
    m_current[1] = y;
    m_current[2] = *z;
    m_bump = bump;
    m_hole = hole;
    for (int a = 0; a < 3; ++a)
        ShowValue(m_edit[a], m_current[a]);
    ShowValue(m_editB, bump);
    ShowValue(m_editH, hole);
    m_updating = 0;
    const double start[5] = {x, y, *z, bump, hole};
    for (int i = 0; i < 5; ++i)
        m_start[i] = start[i];
    for (int a = 0; a < 3; ++a)
        m_reference[a] = m_current[a];
    m_sizeError = 0;
}

void SaveSTLDialog::GetSize(double *x, double *y, double *z, double *bump, double *hole) const
{
    *x = m_edit[0]->text().toDouble();
    *y = m_edit[1]->text().toDouble();
    *z = m_edit[2]->text().toDouble();
    *bump = m_editB->text().toDouble();
    // Continuing the three-brick example: the shown 30.5 gives 0.944 × 30.5 / 1.2 ≈ 24.
    if (m_legoMode && m_brickKind >= 0 && m_brickKind <= 2) {
        const double height[3] = {1.2, 0.4, 0.75};
        *z = m_ratio * *z / height[m_brickKind];
    }
    *hole = m_checkHole->isChecked() ? m_editH->text().toDouble() : 0.0;
}

// An empty text or a lone "." becomes "---", the marker for no number. ".5" becomes "0.5" and "3."
// becomes "3.0".
QString SaveSTLDialog::Normalise(QString text)
{
    if (text.isEmpty() || text == QLatin1String("."))
        return QStringLiteral("---");
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    if (text.endsWith(QLatin1Char('.')))
        text.append(QLatin1Char('0'));
    return text;
}

// The normalised text is written under m_updating so it does not rescale. For "---" the whole text
// is selected, so the next key replaces it.
void SaveSTLDialog::EditingFinished(QLineEdit *edit)
{
    const QString t = Normalise(edit->text());
    m_updating = 1;
    edit->setText(t);
    m_updating = 0;
    if (t == QLatin1String("---"))
        edit->selectAll();
}

void SaveSTLDialog::slotEditXEditingFinished()
{
    EditingFinished(m_edit[0]);
}
void SaveSTLDialog::slotEditYEditingFinished()
{
    EditingFinished(m_edit[1]);
}
void SaveSTLDialog::slotEditZEditingFinished()
{
    EditingFinished(m_edit[2]);
}
void SaveSTLDialog::slotEditXTextChanged(const QString &text)
{
    AxisTextChanged(0, text);
}
void SaveSTLDialog::slotEditYTextChanged(const QString &text)
{
    AxisTextChanged(1, text);
}
void SaveSTLDialog::slotEditZTextChanged(const QString &text)
{
    AxisTextChanged(2, text);
}

// Example with the lock on and reference 21, 21, 21: typing 42 on x gives a ratio of 2, so y and z
// show 42. Each keystroke scales from m_reference, not from the previous value, so typing "4" and
// then "42" leaves no drift.
void SaveSTLDialog::AxisTextChanged(int axis, const QString &text)
{
    if (m_updating)
        return;
    const QString t = Normalise(text);
    if (t == QLatin1String("---"))
        return;
    const double v = t.toDouble();
    // A zero reference gives a ratio of infinity or NaN, and multiplying by the zero reference
    // gives NaN. The edit then shows "nan", which SizeCheck marks.
    const double ratio = v / m_reference[axis];
    const bool locked = m_lock != 0;
    // A negative value puts the reference back into this edit, marks it black (and the other axes
    // too when locked), and leaves m_current unchanged.
    if (v < 0) {
        m_updating = 1;
        ShowValue(m_edit[axis], m_reference[axis]);
        m_updating = 0;
        for (int a = 0; a < 3; ++a)
            if (a == axis || locked)
                Colour(m_edit[a], true);
        return;
    }
    m_current[axis] = v;
    if (locked) {
        m_updating = 1;
        for (int a = 0; a < 3; ++a) {
            if (a == axis)
                continue;
            m_current[a] = ratio * m_reference[a];
            ShowValue(m_edit[a], m_current[a]);
        }
        m_updating = 0;
    }
    SizeCheck();
}

// The error is worked out again from all three axes every time. It blocks both the press and the
// release on accept.
void SaveSTLDialog::SizeCheck()
{
    m_sizeError = 0;
    for (int a = 0; a < 3; ++a) {
        const bool bad = m_edit[a]->text() == QLatin1String("nan") || m_current[a] == 0.0;
        Colour(m_edit[a], !bad);
        if (bad)
            m_sizeError = 1;
    }
}

// The value must lie strictly between 0 and g_blockRes × 0.05. With g_blockRes 160, 7.9 passes and
// 8 fails. Text that is no number reads as 0 and fails.
bool SaveSTLDialog::ExtraValid(QLineEdit *edit) const
{
    const double v = edit->text().toDouble();
    return v > 0.0 && v < g_blockRes * 0.05;
}

void SaveSTLDialog::slotEditBTextChanged(const QString &)
{
    m_bumpValid = ExtraValid(m_editB) ? 1 : 0;
    Colour(m_editB, m_bumpValid);
}

void SaveSTLDialog::slotEditHTextChanged(const QString &)
{
    m_holeValid = ExtraValid(m_editH) ? 1 : 0;
    Colour(m_editH, m_holeValid);
}

void SaveSTLDialog::slotEditBEditingFinished()
{
    m_bump = m_editB->text().toDouble();
}
void SaveSTLDialog::slotEditHEditingFinished()
{
    m_hole = m_editH->text().toDouble();
}

// Ticking makes the three sizes read-only and enables the recess edit. Unticking undoes both.
void SaveSTLDialog::slotCheckHoleChanged(int state)
{
    const bool ticked = state == Qt::Checked;
    for (QLineEdit *e : m_edit)
        e->setReadOnly(ticked);
    m_editH->setEnabled(ticked);
}

void SaveSTLDialog::mousePressEvent(QMouseEvent *event)
{
    // Buttons other than the left one are dropped here and never reach QDialog.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    if (m_reject->geometry().contains(p)) {
        SetPicture(m_reject, "RejectC.png", true);
    } else if (m_lockPicture->geometry().contains(p)) {
        // Lock states: 2 goes to 0; 0 goes to 2 and 1 goes to 0, but only when all three sizes are
        // nonzero. Any nonzero state counts as locked. A change takes the reference from the
        // current sizes, so later scaling is relative to what is shown. In LEGO mode the lock
        // never changes.
        if (!m_legoMode) {
            const bool sized = m_current[0] != 0.0 && m_current[1] != 0.0 && m_current[2] != 0.0;
            const int before = m_lock;
            if (m_lock == 2)
                m_lock = 0;
            else if (m_lock == 0 && sized)
                m_lock = 2;
            else if (m_lock == 1 && sized)
                m_lock = 0;
            if (m_lock != before)
                for (int a = 0; a < 3; ++a)
                    m_reference[a] = m_current[a];
        }
        RefreshPicturesAndFonts();
    } else if (m_accept->geometry().contains(p)) {
        // The validity is worked out again here. The stud value is checked only in LEGO mode and
        // the recess only when ticked; an unchecked one counts as valid.
        if (m_sizeError)
            return;
        SetPicture(m_accept, "AcceptC.png", true);
        m_bumpValid = 1;
        m_holeValid = 1;
        if (m_legoMode) {
            m_bumpValid = ExtraValid(m_editB) ? 1 : 0;
            Colour(m_editB, m_bumpValid);
        }
        if (m_checkHole->isChecked()) {
            m_holeValid = ExtraValid(m_editH) ? 1 : 0;
            Colour(m_editH, m_holeValid);
        }
    } else if (m_origin->geometry().contains(p) && !m_legoMode) {
        SetPicture(m_origin, "OriginC.png", true);
    }
}

void SaveSTLDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    if (m_reject->geometry().contains(p)) {
        SetPicture(m_reject, "Reject.png", true);
        reject();
    } else if (m_lockPicture->geometry().contains(p)) {
        return;
    } else if (m_accept->geometry().contains(p)) {
        // A release on accept without a press on it uses whatever flags the text slots last left,
        // which is 0 until a B or H edit changes.
        if (m_sizeError)
            return;
        SetPicture(m_accept, "Accept.png", true);
        if (m_bumpValid && m_holeValid) {
            Colour(m_editB, true);
            Colour(m_editH, true);
            accept();
        }
    } else if (m_origin->geometry().contains(p) && !m_legoMode) {
        double z = m_start[2];
        m_updating = 1;
        for (int a = 0; a < 3; ++a) {
            m_current[a] = a == 2 ? z : m_start[a];
            ShowValue(m_edit[a], m_current[a]);
            m_reference[a] = m_current[a];
        }
        m_bump = m_start[3];
        m_hole = m_start[4];
        ShowValue(m_editB, m_bump);
        ShowValue(m_editH, m_hole);
        m_updating = 0;
        m_lock = 1;
        // m_legoMode is 0 here, so this unticks the box. Through slotCheckHoleChanged that makes
        // the sizes writable again and disables the recess edit.
        m_checkHole->setChecked(m_legoMode != 0);
        ShowHoleOption();
        if (GridTakesRecess())
            Colour(m_editH, true);
        SetPicture(m_origin, "Origin.png", true);
        RefreshPicturesAndFonts();
        SizeCheck();
    }
}
