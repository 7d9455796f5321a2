/*
 * Builds a frameless dialog that takes a width and a depth in millimetres, with picture areas in
 * place of buttons. SetSize stores the starting and current values and shows them. Each edit's
 * editingFinished goes through FinishEdit, which refuses values below 1 and, with the lock on,
 * scales the other value by the same ratio. A mouse press on an area swaps in its pressed picture
 * or toggles the lock. A release puts back all three button pictures, then resets, accepts or
 * rejects. GetSize rereads both edits, so the caller gets what is typed even if an edit never
 * finished.
 */
#include "dialogs/SaveDXFDialog.h"

#include "platform/AppPaths.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Up to six significant digits, so 1234.5678 shows as 1234.57 and 2.50 as 2.5.
QString Number(double v)
{
    return QString::number(v, 'g', 6);
}

// A number typed in an edit; text that is not a number reads as 0.
double Typed(const QLineEdit *e)
{
    bool ok = false;
    const double v = e->text().trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Each edit is 61×24 pixels with centred text in a 10 pt font, at the given top-left corner.
QLineEdit *MakeEdit(QWidget *parent, const char *name, int x, int y)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, 61, 24);
    QFont f = e->font();
    f.setPointSize(10);
    e->setFont(f);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

QLabel *MakeUnit(QWidget *parent, const char *name, int x, int y)
{
    auto *l = new QLabel(QStringLiteral("mm"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, 40, 24);
    QFont f = l->font();
    f.setPointSize(12);
    l->setFont(f);
    return l;
}

// A plain child widget draws its style-sheet picture only when WA_StyledBackground is set.
QWidget *MakeArea(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *a = new QWidget(parent);
    a->setObjectName(QString::fromLatin1(name));
    a->setGeometry(x, y, w, h);
    a->setAttribute(Qt::WA_StyledBackground);
    // Clicks on a picture area belong to the dialog, which tells the areas apart.
    a->setAttribute(Qt::WA_TransparentForMouseEvents);
    return a;
}

} // namespace

// Every picture URL below is built from m_pictures, so the folder must hold AxisX, AxisY, Origin,
// Accept, Reject and both AspectLock pictures, plus the pressed C variants.
SaveDXFDialog::SaveDXFDialog(QWidget *parent, const QString &pictureFolder)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_pictures(pictureFolder.isEmpty() ? platform::ProgramFolder() + QStringLiteral("/Menu")
                                         : pictureFolder)
{
    setObjectName(QStringLiteral("SaveDXF"));
    setWindowTitle(QStringLiteral("%1 SaveDXF").arg(QStringLiteral("MOLDARIS")));
    resize(332, 191);
    setMinimumSize(332, 191);
    setMaximumSize(332, 280);

    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("label"));
    m_background->setGeometry(0, 0, 332, 191);
    m_background->setFrameShape(QFrame::Panel);
    m_background->setLineWidth(1);
    m_background->setStyleSheet(QStringLiteral("background-color:white"));

    m_imageX = MakeArea(this, "wimageX", 12, 20, 39, 39);
    m_imageY = MakeArea(this, "wimageY", 12, 74, 39, 39);
    // The axis pictures are set once here. Only the three button areas and the lock area change
    // their pictures later.
    m_imageX->setStyleSheet(
        QStringLiteral("border-image: url(%1/AxisX.png) 0 0 0 0 stretch stretch;").arg(m_pictures));
    m_imageY->setStyleSheet(
        QStringLiteral("border-image: url(%1/AxisY.png) 0 0 0 0 stretch stretch;").arg(m_pictures));
    m_editX = MakeEdit(this, "editX", 70, 26);
    m_editY = MakeEdit(this, "editY", 70, 81);
    MakeUnit(this, "labelX", 140, 26);
    MakeUnit(this, "labelY", 140, 81);
    m_imageA = MakeArea(this, "wimageA", 12, 134, 39, 39);
    m_origin = MakeArea(this, "wOrigin", 240, 30, 58, 28);
    m_accept = MakeArea(this, "wAccept", 240, 80, 58, 28);
    m_reject = MakeArea(this, "wReject", 240, 130, 58, 28);
    SetPicture(m_origin, "Origin");
    SetPicture(m_accept, "Accept");
    SetPicture(m_reject, "Reject");
    ShowLock();

    // These string-based connections are matched by name at run time, so renaming a slot silently
    // breaks the link instead of failing to compile.
    connect(m_editX, SIGNAL(editingFinished()), this, SLOT(slotEditXEditingFinished()));
    connect(m_editY, SIGNAL(editingFinished()), this, SLOT(slotEditYEditingFinished()));
}

QWidget *SaveDXFDialog::Area(const char *objectName) const
{
    return findChild<QWidget *>(QString::fromLatin1(objectName));
}

void SaveDXFDialog::SetPicture(QWidget *w, const char *picture)
{
    w->setStyleSheet(
        QStringLiteral("border-image: url(%1/%2.png);").arg(m_pictures, QString::fromLatin1(picture)));
}

// The lock picture is a background-image, shown at its own size, while the other areas use
// border-image and fill their area. The picture file follows m_lock, so call this after every
// change to it.
void SaveDXFDialog::ShowLock()
{
    m_imageA->setStyleSheet(
        QStringLiteral("background-image: url(%1/%2);")
            .arg(m_pictures, m_lock ? QStringLiteral("AspectLockc.png") : QStringLiteral("AspectLock.png")));
}

void SaveDXFDialog::ShowCurrent()
{
    m_editX->setText(Number(m_x));
    m_editY->setText(Number(m_y));
}

void SaveDXFDialog::SetSize(double x, double y)
{
    // Current and starting values get the same numbers, so a later click on the origin area can
    // bring them back.
    m_x = m_startX = x;
    m_y = m_startY = y;
    ShowCurrent();
}

// Unlike FinishEdit, this applies no lower limit: an edit holding "abc" makes both m_x and the
// answer 0.
void SaveDXFDialog::GetSize(double &x, double &y)
{
    m_x = Typed(m_editX);
    m_y = Typed(m_editY);
    x = m_x;
    y = m_y;
}

// A typed value below 1, including text that reads as 0, puts the current value back into the edit
// and changes nothing. With the lock on and a current value of 0, there is no ratio, so only this
// edit's value changes.
void SaveDXFDialog::FinishEdit(QLineEdit *edit, double &value, QLineEdit *other, double &otherValue)
{
    const double v = Typed(edit);
    if (v < 1) {
        edit->setText(Number(value));
        return;
    }
    // Example with the lock on, x 100 and y 50: typing 200 for x gives 200 / 100 × 50 = 100, so
    // the depth edit shows 100. The ratio uses the old value, so value must be updated only after
    // this.
    if (m_lock && value != 0) {
        otherValue = v / value * otherValue;
        other->setText(Number(otherValue));
    }
    value = v;
}

void SaveDXFDialog::slotEditXEditingFinished()
{
    FinishEdit(m_editX, m_x, m_editY, m_y);
}

void SaveDXFDialog::slotEditYEditingFinished()
{
    FinishEdit(m_editY, m_y, m_editX, m_x);
}

// The key reaches the dialog only after the focused edit has handled it and finished its edit.
// Accepting the key here keeps QDialog from treating it as default-button activation.
void SaveDXFDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Hit-tests in the dialog's coordinates against the four areas. They do not overlap, so the order
// never decides the result. The axis pictures are not tested, so clicks on them do nothing.
QWidget *SaveDXFDialog::AreaAt(const QPoint &pos) const
{
    for (QWidget *w : {m_origin, m_accept, m_reject, m_imageA})
        if (w->geometry().contains(pos))
            return w;
    return nullptr;
}

// Other buttons go to QDialog unchanged. A press on origin already restores the starting values
// and turns the lock on, and the release on origin does the same again.
void SaveDXFDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    QWidget *area = AreaAt(event->pos());
    if (area == m_origin) {
        SetPicture(m_origin, "OriginC");
        m_lock = true;
        ShowLock();
        m_x = m_startX;
        m_y = m_startY;
        ShowCurrent();
    } else if (area == m_accept) {
        SetPicture(m_accept, "AcceptC");
    } else if (area == m_reject) {
        SetPicture(m_reject, "RejectC");
    } else if (area == m_imageA) {
        // Only the press toggles the lock. The release ignores this area, so one click toggles it
        // once.
        m_lock = !m_lock;
        ShowLock();
    }
}

void SaveDXFDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QDialog::mouseReleaseEvent(event);
    // A press that slid off its area leaves no button looking pressed.
    SetPicture(m_origin, "Origin");
    SetPicture(m_accept, "Accept");
    SetPicture(m_reject, "Reject");
    // The action runs only where the button is released. A press on accept that is released
    // elsewhere just restores the picture.
    QWidget *area = AreaAt(event->pos());
    if (area == m_origin) {
        m_x = m_startX;
        m_y = m_startY;
        ShowCurrent();
        m_lock = true;
        ShowLock();
    } else if (area == m_accept) {
        accept();
    } else if (area == m_reject) {
        reject();
    }
}
