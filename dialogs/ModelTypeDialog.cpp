/*
 * Builds the primitive size dialog from spins, labels and plain picture widgets, then lays out the
 * three- or four-size form by model type. Each spin change rewrites its millimetre label; for the
 * torus, X, Y and H changes also run the check that colours the labels and the accept picture, and
 * a Z change resets them to valid. The accept and reject pictures are plain widgets: the dialog's
 * own mouse handlers test their geometry, and CanAccept decides whether the release, Return or
 * Enter may accept.
 */
#include "dialogs/ModelTypeDialog.h"

#include "app/AppGlobals.h"
#include "model/files/FileHost.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

#include <algorithm>

namespace {

// The model type of the torus, the only type with the fourth size H and its size rule.
constexpr int kTorus = 7;
const char *const kBlack = "color: rgb(0,0,0)";
const char *const kRed = "color: rgb(255,0,0)";
const int kRowY[4] = {24, 79, 134, 189};
// The unit labels' rows, matching kRowY except the third, which sits one pixel higher.
const int kUnitY[4] = {24, 79, 133, 189};
const char *const kSpinNames[4] = {"spinX", "spinY", "spinZ", "spinH"};
const char *const kSizeNames[4] = {"sizeX", "sizeY", "sizeZ", "sizeH"};
const char *const kUnitNames[4] = {"labelX", "labelY", "labelZ", "labelH"};

// A plain widget that paints the background or border picture its style sheet names.
QWidget *PictureWidget(QWidget *parent, const char *name, const QRect &rect)
{
    QWidget *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    // Without this attribute a plain QWidget does not paint the background its style sheet names.
    w->setAttribute(Qt::WA_StyledBackground, true);
    w->setGeometry(rect);
    return w;
}

} // namespace

ModelTypeDialog::ModelTypeDialog(QWidget *parent, int modelType) : QDialog(parent), m_modelType(modelType)
{
    BuildForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("ModelTypeDialog"));

    // MenuPicture with no file gives the model type's own picture; for a type without one it is an
    // empty text, so the style names no file.
    m_picture->setStyleSheet(QStringLiteral("background-image: url(%1);").arg(MenuPicture(nullptr)));
    for (QLabel *l : m_size)
        l->setStyleSheet(QString::fromLatin1(kBlack));
    SetAcceptPicture("Accept.png");
    m_reject->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(MenuPicture("Reject.png")));

    const bool torus = m_modelType == kTorus;
    const int height = torus ? 293 : 242;
    m_image->setStyleSheet(QStringLiteral("background-image: url(%1);")
                               .arg(MenuPicture(torus ? "ModelType2.png" : "ModelType1.png")));
    m_image->setGeometry(0, 0, 428, height);
    // Z and H start at 7 for the torus, so 2 H = 14 fits X and Y of 21 and CanAccept holds from
    // the start.
    const int sizes[4] = {21, 21, torus ? 7 : 21, 7};
    for (int a = 0; a < 4; ++a) {
        m_spin[a]->setValue(sizes[a]);
        m_size[a]->setText(SizeText(sizes[a]));
    }
    m_picture->move(257, torus ? 40 : 15);
    m_accept->move(126, torus ? 248 : 195);
    m_reject->move(244, torus ? 248 : 195);
    setFixedSize(428, height);
    // The hidden fourth spin still holds 7, so GetSizeH answers 7 for the three-size form.
    if (!torus) {
        m_spin[3]->hide();
        m_size[3]->hide();
        m_unit[3]->hide();
    }
    // Connected after the first values, so that they raise no check.
    connect(m_spin[0], SIGNAL(valueChanged(int)), this, SLOT(slotSpinXValueChanged(int)));
    connect(m_spin[1], SIGNAL(valueChanged(int)), this, SLOT(slotSpinYValueChanged(int)));
    connect(m_spin[2], SIGNAL(valueChanged(int)), this, SLOT(slotSpinZValueChanged(int)));
    if (torus)
        connect(m_spin[3], SIGNAL(valueChanged(int)), this, SLOT(slotSpinHValueChanged(int)));

    // Selected and focused so the first typed digit replaces X's value.
    m_spin[0]->selectAll();
    m_spin[0]->setFocus();
    setFocusPolicy(Qt::StrongFocus);
    // Runs last, because it measures the unit label's width set in BuildForm.
    FitFont();
}

void ModelTypeDialog::BuildForm()
{
    m_image = PictureWidget(this, "wImage", QRect(0, 0, 40, 40));
    // The desktop's UI font stands in for the dialog font of the form.
    QFont spinFont = QApplication::font();
    // These fonts hold only until FitFont gives every spin, size and unit label the fitted Arial.
    spinFont.setPointSize(11);
    QFont unitFont = spinFont;
    unitFont.setPointSize(12);
    for (int a = 0; a < 4; ++a) {
        QSpinBox *spin = new QSpinBox(this);
        spin->setObjectName(QString::fromLatin1(kSpinNames[a]));
        spin->setGeometry(70, kRowY[a], 60, 28);
        spin->setFont(spinFont);
        spin->setAlignment(Qt::AlignCenter);
        // setValue clamps into this range, so SetSizes(0, ...) leaves X at 1.
        spin->setRange(1, 999);
        m_spin[a] = spin;

        QLabel *size = new QLabel(QStringLiteral("0"), this);
        size->setObjectName(QString::fromLatin1(kSizeNames[a]));
        size->setGeometry(142, kRowY[a], 60, 28);
        size->setFont(spinFont);
        size->setFrameShape(QFrame::Panel);
        size->setFrameShadow(QFrame::Plain);
        size->setAlignment(Qt::AlignCenter);
        m_size[a] = size;

        QLabel *unit = new QLabel(QStringLiteral("mm"), this);
        unit->setObjectName(QString::fromLatin1(kUnitNames[a]));
        unit->setGeometry(210, kUnitY[a], 31, 28);
        unit->setFont(unitFont);
        m_unit[a] = unit;
    }
    m_accept = PictureWidget(this, "wAccept", QRect(126, 248, 58, 28));
    m_reject = PictureWidget(this, "wReject", QRect(244, 248, 58, 28));
    m_picture = PictureWidget(this, "widget", QRect(257, 40, 154, 154));
    setTabOrder(m_spin[0], m_spin[1]);
    setTabOrder(m_spin[1], m_spin[2]);
    setTabOrder(m_spin[2], m_spin[3]);
}

void ModelTypeDialog::FitFont()
{
    // The largest Arial size, from 14 pt down to 6 pt, whose "mm" fits the unit label.
    int n = 14;
    // The loop tests 14 down to 7; if none fits, n ends at 6 and that size is used without a test.
    for (; n > 6; --n) {
        const QFont f(QStringLiteral("Arial"), n);
        // The unit label is 31 pixels wide, so a size stops the loop once "mm" in it advances 31
        // pixels or less.
        if (m_unit[0]->width() >= QFontMetrics(f).horizontalAdvance(QStringLiteral("mm")))
            break;
    }
    m_fittedFont = QFont(QStringLiteral("Arial"), n);
    for (int a = 0; a < 4; ++a) {
        m_unit[a]->setFont(m_fittedFont);
        m_size[a]->setFont(m_fittedFont);
        m_spin[a]->setFont(m_fittedFont);
    }
}

QString ModelTypeDialog::SizeText(int v)
{
    // For example g_blockRes 10 and 21 blocks give 10 x 21 / 20 = 10.5, shown as "10.5".
    return QString::number(double(g_blockRes) * v / 20.0, 'f', 1);
}

QString ModelTypeDialog::PictureFile(int modelType)
{
    static const char *const names[] = {"Block", "Sphere", "Cylinder", "Pyramid", "Cone", "Torus"};
    // The names start at type 2, so type 2 reads names[0] "Block" and type 7 names[5] "Torus";
    // this check keeps the index inside the six names.
    if (modelType < 2 || modelType > kTorus)
        return QString();
    return QStringLiteral("Menu/Model/%1.png").arg(QString::fromLatin1(names[modelType - 2]));
}

QString ModelTypeDialog::MenuPicture(const char *file) const
{
    // An empty g_programFolder falls back to the platform's program folder.
    const QString folder = g_programFolder.isEmpty() ? platform::ProgramFolder() : g_programFolder;
    const QString rel =
        file ? QStringLiteral("Menu/Model/") + QString::fromLatin1(file) : PictureFile(m_modelType);
    // An empty relative path gives an empty result rather than the bare folder.
    return rel.isEmpty() ? QString() : folder + QLatin1Char('/') + rel;
}

void ModelTypeDialog::SetAcceptPicture(const char *file)
{
    m_accept->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(MenuPicture(file)));
}

void ModelTypeDialog::SetSizes(int x, int y, int z, int h)
{
    const int v[4] = {x, y, z, h};
    for (int a = 0; a < 4; ++a) {
        // Once the constructor has connected the slots, a value change here also runs that axis'
        // slot; the label line then writes the plain text of the clamped value read back from the
        // spin.
        m_spin[a]->setValue(v[a]);
        m_spin[a]->selectAll();
        m_size[a]->setText(SizeText(m_spin[a]->value()));
    }
}

int ModelTypeDialog::GetSizeX() const
{
    return m_spin[0]->value();
}
int ModelTypeDialog::GetSizeY() const
{
    return m_spin[1]->value();
}
int ModelTypeDialog::GetSizeZ() const
{
    return m_spin[2]->value();
}
int ModelTypeDialog::GetSizeH() const
{
    return m_spin[3]->value();
}

bool ModelTypeDialog::CanAccept() const
{
    // For example X 21, Y 21, H 7: min 21 >= 14 accepts; H 11 needs 22 and refuses.
    return m_modelType != kTorus || std::min(GetSizeX(), GetSizeY()) >= 2 * GetSizeH();
}

void ModelTypeDialog::CheckTorus()
{
    if (m_modelType != kTorus)
        return;
    const bool x = 2 * GetSizeH() <= GetSizeX(), y = 2 * GetSizeH() <= GetSizeY();
    m_size[0]->setStyleSheet(QString::fromLatin1(x ? kBlack : kRed));
    m_size[1]->setStyleSheet(QString::fromLatin1(y ? kBlack : kRed));
    // H turns red when either X or Y fails, the same condition under which CanAccept refuses.
    m_size[3]->setStyleSheet(QString::fromLatin1(x && y ? kBlack : kRed));
    SetAcceptPicture(x && y ? "Accept.png" : "AcceptR.png");
}

void ModelTypeDialog::ShowAllValid()
{
    for (int a : {0, 1, 3})
        m_size[a]->setStyleSheet(QString::fromLatin1(kBlack));
    SetAcceptPicture("Accept.png");
}

void ModelTypeDialog::slotSpinXValueChanged(int value)
{
    CheckTorus();
    m_size[0]->setText(SizeText(value));
}

void ModelTypeDialog::slotSpinYValueChanged(int value)
{
    CheckTorus();
    m_size[1]->setText(SizeText(value));
}

void ModelTypeDialog::slotSpinHValueChanged(int value)
{
    CheckTorus();
    m_size[3]->setText(SizeText(value));
}

void ModelTypeDialog::slotSpinZValueChanged(int value)
{
    ShowAllValid();
    // Example in LEGO mode with kind 0: 3 bricks give 3 x 9.6 + 1.7 = 30.5; outside LEGO mode, or
    // with another kind, the plain block text stays.
    double mm = double(g_blockRes) * value / 20.0;
    if (g_legoMode && g_legoKind == 0)
        mm = value * 9.6 + 1.7;
    else if (g_legoMode && g_legoKind == 1)
        mm = value * 3.2 + 1.7;
    else if (g_legoMode && g_legoKind == 2)
        mm = value * 3.0 + 2.0;
    m_size[2]->setText(QString::number(mm, 'f', 1));
}

void ModelTypeDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_accept->geometry().contains(event->pos()))
            SetAcceptPicture("AcceptC.png");
        else if (m_reject->geometry().contains(event->pos()))
            m_reject->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(MenuPicture("RejectC.png")));
    }
    QDialog::mousePressEvent(event);
}

void ModelTypeDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_accept->geometry().contains(event->pos())) {
            if (CanAccept()) {
                accept();
                return;
            }
            // Refused: the accept picture shows the check's state again.
            CheckTorus();
        } else if (m_reject->geometry().contains(event->pos())) {
            reject();
            return;
        }
    }
    // Releases off the two pictures, and a refused accept, fall through to the base handling.
    QDialog::mouseReleaseEvent(event);
}

void ModelTypeDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
    // Runs after the base handling; a refused Return or Enter leaves the dialog open with its
    // pictures unchanged.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && CanAccept())
        accept();
}
