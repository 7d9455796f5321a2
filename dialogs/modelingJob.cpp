/*
 * Builds and runs the modelling-job side panel. It has three axis rows of picture, number box and
 * slider, a hidden H row, six quarter-turn buttons, a cut button, a size readout and font controls
 * for text models. SetPanelType chooses which of these show and where. Mouse presses and font
 * changes emit signals that ConnectToRenderer wires to the global view, and font changes are
 * copied into the shared STMODJOBDATA before signalUpdateModJobData goes out. The panel takes the
 * text to draw from g_modelingJob1, pushes its font sizes there and hands key presses to the panel
 * host.
 */
#include "dialogs/modelingJob.h"

#include "app/AppGlobals.h"
#include "dialogs/MyLineEdit.h"
#include "dialogs/MyToolButton.h"
#include "dialogs/NumberBoxKeys.h"
#include "dialogs/PanelHost.h"
#include "dialogs/PanelPictures.h"
#include "dialogs/STMODJOBDATA.h"
#include "dialogs/modelingJob1.h"
#include "view/C_VIEW.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSlider>

#include <algorithm>
#include <climits>

modelingJob *g_modelingJob = nullptr;

namespace {

// Per-axis pictures for X, Y and Z: plain, chosen, and the slider handle colours.
const char *const kAxisPicture[3] = {"AxisX.png", "AxisY.png", "AxisZ.png"};
const char *const kAxisChosenPicture[3] = {"X_HI.bmp", "Y_HI.bmp", "Z_HI.bmp"};
const char *const kHandleColour[3] = {"#E60012", "#23AC38", "#0D6FB8"};
// Point sizes offered in the size list.
const char *const kSizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12", "14", "16",
                              "18", "20", "22", "24", "26", "28", "36", "48", "72"};

// Stylesheet that stretches a compiled-in resource picture over the whole widget.
QString CompiledPicture(const char *name)
{
    return QStringLiteral("border-image: url(\":/res/%1\") 0 0 0 0 stretch stretch;")
        .arg(QLatin1String(name));
}

// Stylesheet that uses a picture from the Menu folder beside the program.
QString MenuPicture(const char *name)
{
    // Quoted: the program folder may hold spaces.
    return QStringLiteral("background-image: url(\"%1/Menu/%2\");").arg(g_programFolder, QLatin1String(name));
}

} // namespace

// Parses a panel number limited to plus or minus 2^40, which is 1099511627776. A digit string too
// long for 64 bits still counts as a number and gives that limit with its sign. Any other text
// gives 0, so "-7" gives -7 and "abc" gives 0.
int64_t PanelNumber64(const QString &text)
{
    constexpr int64_t kFar = int64_t(1) << 40;
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    if (ok)
        return std::clamp<int64_t>(v, -kFar, kFar);
    // Digits beyond 64 bits are a number all the same, not 0.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (digits.match(t).hasMatch())
        return t.startsWith(QLatin1Char('-')) ? -kFar : kFar;
    return 0;
}

// Narrows PanelNumber64 to int; a value outside int, such as "3000000000", gives 0 rather than a
// clipped number.
int PanelNumber(const QString &text)
{
    const int64_t v = PanelNumber64(text);
    return v >= INT_MIN && v <= INT_MAX ? int(v) : 0;
}

modelingJob::modelingJob(QWidget *parent, STMODJOBDATA *data)
    : QWidget(parent, Qt::FramelessWindowHint), m_data(data)
{
    // Order matters: the widgets must exist before SetPictures, SetPanelType and FitValueFont
    // touch them.
    BuildForm();
    SetPictures();
    cut->hide();
    SetPanelType(2);
    FitValueFont();
    // The sliders run 0 to 100 and clamp, while the boxes show the raw value. For example x 150
    // shows "150" while the slider and m_last[0] hold 100. The slots are not connected yet, so
    // these calls run none of them.
    const int values[4] = {m_data->x, m_data->y, m_data->z, m_data->h};
    for (int a = 0; a < 4; ++a) {
        Slider(a)->setValue(values[a]);
        Edit(a)->setText(QString::number(values[a]));
        m_last[a] = Slider(a)->value();
    }
    editRes->setText(QString::number(m_data->resolution));
    editRes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editRes->resize(150, 20);
    labelMM->move(160, 133);
    // Backing picture of the text preview, kept as a member so RenderTextPreview can return a
    // reference to it.
    m_textImage = QPixmap(1024, 128);
    m_textImage.fill(Qt::white);
    for (const char *s : kSizes)
        cbxSize->addItem(QLatin1String(s));
    // Chosen before ConnectControls, so it sends no font change.
    cbxSize->setCurrentText(QString::number(m_textFont.pointSize()));
    ConnectControls();
    ConnectToRenderer();
    // -1 means no turn button has been pressed yet.
    m_lastTurnButton = -1;
    m_dragging = 0;
    setFocusPolicy(Qt::StrongFocus);
    cut->setFocusPolicy(Qt::StrongFocus);
    hide();
}

modelingJob::~modelingJob()
{
    // Clears the global only when it still points at this panel.
    if (g_modelingJob == this)
        g_modelingJob = nullptr;
}

void modelingJob::BuildForm()
{
    setObjectName(QStringLiteral("modelingJob"));
    setWindowTitle(QStringLiteral("modelingJob"));
    resize(195, 164);
    ApplyPanelLook(this);
    setMouseTracking(true);

    // Every axis slider starts at 50 on a 0 to 100 scale.
    auto slider = [this](const char *name, int x, int y) {
        auto *s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QLatin1String(name));
        s->setGeometry(x, y, 100, 22);
        s->setRange(0, 100);
        s->setValue(50);
        return s;
    };
    sliderX = slider("sliderX", 90, 10);
    sliderY = slider("sliderY", 90, 43);
    sliderZ = slider("sliderZ", 90, 76);
    sliderH = slider("sliderH", 95, 100);
    // The X, Y and Z boxes are MyLineEdit for their pressed and released signals; H is a plain
    // QLineEdit.
    auto edit = [this](const char *name, int x, int y) {
        auto *e = new MyLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, 50, 20);
        e->setAlignment(Qt::AlignCenter);
        e->setInputMask(QString());
        return e;
    };
    editX = edit("editX", 38, 11);
    editY = edit("editY", 38, 44);
    editZ = edit("editZ", 38, 77);
    editH = new QLineEdit(this);
    editH->setObjectName(QStringLiteral("editH"));
    editH->setGeometry(43, 109, 30, 20);
    editH->setAlignment(Qt::AlignCenter);
    auto picture = [this](const char *name, int x, int y) {
        auto *w = new QWidget(this);
        w->setObjectName(QLatin1String(name));
        w->setGeometry(x, y, 24, 24);
        w->setAutoFillBackground(true);
        return w;
    };
    wImageX = picture("wImageX", 5, 9);
    wImageY = picture("wImageY", 5, 42);
    wImageZ = picture("wImageZ", 5, 75);
    wImageH = picture("wImageH", 10, 107);
    FontView = new QLabel(QStringLiteral("TextLabel"), wImageX);
    FontView->setObjectName(QStringLiteral("FontView"));
    FontView->setGeometry(190, 10, 141, 121);
    editRes = new QLineEdit(this);
    editRes->setObjectName(QStringLiteral("editRes"));
    editRes->setGeometry(5, 135, 90, 21);
    // The size readout is read-only and is written from code through ShowSizeText, FitValueFont
    // and the constructor.
    editRes->setReadOnly(true);
    for (QLineEdit *box : {static_cast<QLineEdit *>(editX), static_cast<QLineEdit *>(editY),
                           static_cast<QLineEdit *>(editZ), editH, editRes})
        NumberBoxKeys::Install(box);
    labelMM = new QLabel(QStringLiteral("(mm)"), this);
    labelMM->setObjectName(QStringLiteral("labelMM"));
    labelMM->setGeometry(106, 141, 50, 20);
    cbxFont = new QFontComboBox(this);
    cbxFont->setObjectName(QStringLiteral("cbxFont"));
    cbxFont->setGeometry(5, 106, 189, 25);
    cbxFont->setFontFilters(QFontComboBox::ScalableFonts);
    chxBold = new QCheckBox(QStringLiteral("Bold"), this);
    chxBold->setObjectName(QStringLiteral("chxBold"));
    chxBold->setGeometry(5, 138, 65, 23);
    QFont bold(QStringLiteral("Arial"));
    bold.setWeight(75);
    chxBold->setFont(bold);
    chxItalic = new QCheckBox(QStringLiteral("Italic"), this);
    chxItalic->setObjectName(QStringLiteral("chxItalic"));
    chxItalic->setGeometry(68, 138, 60, 20);
    QFont italic(QStringLiteral("Arial"));
    italic.setItalic(true);
    chxItalic->setFont(italic);
    cbxSize = new QComboBox(this);
    cbxSize->setObjectName(QStringLiteral("cbxSize"));
    cbxSize->setGeometry(134, 136, 60, 23);
    cbxSize->setIconSize(QSize(16, 16));
    QPalette grey = cbxSize->palette();
    grey.setColor(QPalette::Button, QColor(240, 240, 240));
    grey.setColor(QPalette::AlternateBase, QColor(240, 240, 240));
    cbxSize->setPalette(grey);
    // Positions 0 to 2 turn counter-clockwise about X, Y and Z in the left column, and 3 to 5 turn
    // clockwise in the right column. So position i works on axis i % 3.
    const char *const turnNames[6] = {"RotateCCW_X", "RotateCCW_Y", "RotateCCW_Z",
                                      "RotateCW_X",  "RotateCW_Y",  "RotateCW_Z"};
    const int turnY[3] = {7, 49, 90};
    for (int i = 0; i < 6; ++i) {
        rotate[i] = new QWidget(this);
        rotate[i]->setObjectName(QLatin1String(turnNames[i]));
        rotate[i]->setGeometry(i < 3 ? 64 : 134, turnY[i % 3], 48, 24);
    }
    cut = new MyToolButton(this);
    cut->setObjectName(QStringLiteral("cut"));
    cut->setGeometry(130, 110, 41, 23);
    cut->setText(QString());

    // The tab chain runs box then slider for each axis, then through the font controls and the
    // readout.
    setTabOrder(editX, sliderX);
    setTabOrder(sliderX, editY);
    setTabOrder(editY, sliderY);
    setTabOrder(sliderY, editZ);
    setTabOrder(editZ, sliderZ);
    setTabOrder(sliderZ, editH);
    setTabOrder(editH, sliderH);
    setTabOrder(sliderH, cbxFont);
    setTabOrder(cbxFont, chxBold);
    setTabOrder(chxBold, editRes);
    setTabOrder(editRes, chxItalic);
    setTabOrder(chxItalic, cbxSize);
}

void modelingJob::SetPictures()
{
    // Starts with no axis chosen, with the per-axis handle colours, and with every turn button and
    // the cut button unpressed.
    SelectAxis(-1);
    for (int a = 0; a < 3; ++a)
        Slider(a)->setStyleSheet(QStringLiteral("QSlider::handle:horizontal {background-color: %1;}")
                                     .arg(QLatin1String(kHandleColour[a])));
    for (int i = 0; i < 6; ++i)
        SetTurnPicture(i, false);
    SetCutPicture(false);
}

void modelingJob::SetTurnPicture(int index, bool pressed)
{
    const bool ccw = index < 3;
    // A pressed button swaps to the CLK picture of its direction.
    const char *name = ccw ? (pressed ? "RotateCCW_CLK.png" : "RotateCCW.png")
                           : (pressed ? "RotateCW_CLK.png" : "RotateCW.png");
    rotate[index]->setStyleSheet(MenuPicture(name));
}

void modelingJob::SetCutPicture(bool pressed)
{
    cut->setStyleSheet(CompiledPicture(pressed ? "acceptc.png" : "Accept.png"));
}

void modelingJob::ConnectControls()
{
    connect(sliderX, &QSlider::sliderPressed, this, &modelingJob::slotSliderXPressed);
    connect(sliderY, &QSlider::sliderPressed, this, &modelingJob::slotSliderYPressed);
    connect(sliderZ, &QSlider::sliderPressed, this, &modelingJob::slotSliderZPressed);
    connect(sliderH, &QSlider::sliderPressed, this, &modelingJob::slotSliderHPressed);
    connect(sliderX, &QSlider::sliderMoved, this, &modelingJob::slotSliderXMoved);
    connect(sliderY, &QSlider::sliderMoved, this, &modelingJob::slotSliderYMoved);
    connect(sliderZ, &QSlider::sliderMoved, this, &modelingJob::slotSliderZMoved);
    connect(sliderH, &QSlider::sliderMoved, this, &modelingJob::slotSliderHMoved);
    connect(sliderX, &QSlider::sliderReleased, this, &modelingJob::slotSliderXReleased);
    connect(sliderY, &QSlider::sliderReleased, this, &modelingJob::slotSliderYReleased);
    connect(sliderZ, &QSlider::sliderReleased, this, &modelingJob::slotSliderZReleased);
    connect(sliderH, &QSlider::sliderReleased, this, &modelingJob::slotSliderHReleased);
    connect(sliderX, &QSlider::valueChanged, this, &modelingJob::slotSliderXValueChanged);
    connect(sliderY, &QSlider::valueChanged, this, &modelingJob::slotSliderYValueChanged);
    connect(sliderZ, &QSlider::valueChanged, this, &modelingJob::slotSliderZValueChanged);
    connect(sliderH, &QSlider::valueChanged, this, &modelingJob::slotSliderHValueChanged);
    connect(editX, &QLineEdit::textChanged, this, &modelingJob::slotEditXEditing);
    connect(editY, &QLineEdit::textChanged, this, &modelingJob::slotEditYEditing);
    connect(editZ, &QLineEdit::textChanged, this, &modelingJob::slotEditZEditing);
    connect(editH, &QLineEdit::textChanged, this, &modelingJob::slotEditHEditing);
    connect(editX, &QLineEdit::returnPressed, this, &modelingJob::slotEditXEditingFinished);
    connect(editY, &QLineEdit::returnPressed, this, &modelingJob::slotEditYEditingFinished);
    connect(editZ, &QLineEdit::returnPressed, this, &modelingJob::slotEditZEditingFinished);
    connect(editH, &QLineEdit::returnPressed, this, &modelingJob::slotEditHEditingFinished);
    connect(editX, &MyLineEdit::released, this, &modelingJob::slotEditXReleased);
    connect(editY, &MyLineEdit::released, this, &modelingJob::slotEditYReleased);
    connect(editZ, &MyLineEdit::released, this, &modelingJob::slotEditZReleased);
    connect(editX, &MyLineEdit::pressed, this, &modelingJob::slotEditXPressed);
    connect(editY, &MyLineEdit::pressed, this, &modelingJob::slotEditYPressed);
    connect(editZ, &MyLineEdit::pressed, this, &modelingJob::slotEditZPressed);
    connect(editRes, &QLineEdit::editingFinished, this, &modelingJob::slotEditResEditingFinished);
    connect(cbxFont, &QFontComboBox::currentFontChanged, this, &modelingJob::slotCurrFontChanged);
    // The size slot gets the item's text, not its index.
    connect(cbxSize, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { slotCurrFontSizeChanged(cbxSize->itemText(index)); });
    connect(chxBold, &QCheckBox::stateChanged, this, &modelingJob::slotBoldStateChanged);
    connect(chxItalic, &QCheckBox::stateChanged, this, &modelingJob::slotItalicStateChanged);
    connect(cut, &MyToolButton::myBtnPressed, this, &modelingJob::slotCutPressed);
    connect(cut, &MyToolButton::myBtnReleased, this, &modelingJob::slotCutReleased);
    connect(cut, &MyToolButton::mouseEnter, this, &modelingJob::slotCutHover);
}

void modelingJob::ConnectToRenderer()
{
    // Connects only if the view exists when the panel is built; otherwise these signals stay
    // unconnected here.
    if (!g_pView)
        return;
    connect(this, &modelingJob::signalUpdateModJobData, g_pView, &C_VIEW::slotUpdateModJobData);
    connect(this, &modelingJob::signalUpdateSliderData, g_pView, &C_VIEW::SlotSlideMoved);
    connect(this, &modelingJob::signalAxisSelected, g_pView, &C_VIEW::SlotAxisSelected);
    connect(this, &modelingJob::signalRotate, g_pView, &C_VIEW::slotRotate);
    connect(this, &modelingJob::signalSplitImage, g_pView, &C_VIEW::SlotSplitImage);
}

// ---- layouts --------------------------------------------------------------------------

void modelingJob::SetPanelType(int type)
{
    // Repeating the current type does nothing. Type 1 keeps the present layout but is still
    // stored, and so are values outside 0 to 5.
    if (type == m_panelType)
        return;
    if (type >= 0 && type <= 5 && type != 1)
        ApplyLayout(type);
    // Every type but 0 sends Arial 8 as the text font.
    if (type != 0)
        emit signalUpdateFont(QFont(QStringLiteral("Arial"), 8));
    m_panelType = type;
    // Stores the current box and label sizes before asking g_modelingJob1 to apply sizes.
    if (g_modelingJob1) {
        m_editFontSize = editRes->font().pointSize();
        m_labelFontSize = labelMM->font().pointSize();
        g_modelingJob1->ApplyFontSizes();
    }
}

void modelingJob::ApplyLayout(int type)
{
    // The axis rows show for types 0, 2 and 3, and the H row always hides. Turn buttons show only
    // for type 4 and cut only for type 3. Font controls show only for type 0, and the readout and
    // unit label show otherwise.
    const bool values = type == 0 || type == 2 || type == 3;
    for (int a = 0; a < 3; ++a) {
        Slider(a)->setVisible(values);
        Edit(a)->setVisible(values);
        if (values) {
            Slider(a)->setEnabled(true);
            Edit(a)->setEnabled(true);
        }
    }
    for (QWidget *w : {static_cast<QWidget *>(sliderH), static_cast<QWidget *>(editH), wImageH})
        w->hide();
    for (QWidget *w : {wImageX, wImageY, wImageZ})
        w->show();
    for (QWidget *w : rotate)
        w->setVisible(type == 4);
    cut->setVisible(type == 3);
    const bool font = type == 0;
    for (QWidget *w : {static_cast<QWidget *>(cbxFont), static_cast<QWidget *>(chxBold),
                       static_cast<QWidget *>(chxItalic), static_cast<QWidget *>(cbxSize)})
        w->setVisible(font);
    editRes->setVisible(!font);
    labelMM->setVisible(!font);
    PlaceAxisRows(type);
}

void modelingJob::PlaceAxisRows(int type)
{
    QWidget *pictures[3] = {wImageX, wImageY, wImageZ};
    // Type 5 lines the three pictures up side by side at 32 pixels and leaves the boxes and
    // sliders where they were.
    if (type == 5) {
        for (int a = 0; a < 3; ++a)
            pictures[a]->setGeometry(40 + 45 * a, 58, 32, 32);
    } else {
        // Rows are 33 pixels apart for type 0 and 41 for the others. In type 2 the Z row puts its
        // picture at y 90, its box at 92 and its slider at 91.
        const int row = type == 0 ? 33 : 41;
        for (int a = 0; a < 3; ++a) {
            pictures[a]->setGeometry(5, 8 + row * a, 24, 24);
            Edit(a)->move(38, 10 + row * a);
            Slider(a)->move(95, (type == 0 ? 10 : 9) + row * a);
        }
    }
    if (type == 0)
        return;
    // Type 3 narrows the readout to 95 pixels to leave room for the cut button at x 145.
    if (type == 3) {
        editRes->setGeometry(5, 133, 95, 20);
        labelMM->move(105, 133);
        cut->move(145, 129);
    } else {
        editRes->setGeometry(5, 133, 150, 20);
        labelMM->move(160, 133);
    }
}

// Tries Arial from 14 down to 6 on the readout until the widest expected text fits its width, and
// uses 5 when none does. That size becomes the edit and label font size and m_textFont, then goes
// to every value widget; the readout text read first is written back at the end.
void modelingJob::FitValueFont()
{
    const QString text = editRes->text();
    const QString widest = QStringLiteral("99999 x 99999 x 99999");
    int n = 5;
    for (int size = 14; size >= 6; --size) {
        const QFont f(QStringLiteral("Arial"), size);
        editRes->setFont(f);
        if (editRes->width() >= QFontMetrics(f).horizontalAdvance(widest)) {
            n = size;
            break;
        }
    }
    m_editFontSize = m_labelFontSize = n;
    m_textFont = QFont(QStringLiteral("Arial"), n);
    const QList<QWidget *> valueWidgets = {editH,   editRes, editX,     editY,    editZ,  cbxFont,
                                           cbxSize, chxBold, chxItalic, FontView, labelMM};
    for (QWidget *w : valueWidgets)
        w->setFont(m_textFont);
    editRes->setText(text);
    if (g_modelingJob1)
        g_modelingJob1->ApplyFontSizes();
}

// -1 resets all four pictures, including H. Values above 2 are ignored. Otherwise only the chosen
// axis gets its highlight picture, and H is left as it is.
void modelingJob::SelectAxis(int axis)
{
    QWidget *pictures[3] = {wImageX, wImageY, wImageZ};
    if (axis < 0) {
        for (int a = 0; a < 3; ++a)
            pictures[a]->setStyleSheet(CompiledPicture(kAxisPicture[a]));
        wImageH->setStyleSheet(CompiledPicture("AxisA.png"));
        return;
    }
    if (axis > 2)
        return;
    for (int a = 0; a < 3; ++a)
        pictures[a]->setStyleSheet(CompiledPicture(a == axis ? kAxisChosenPicture[a] : kAxisPicture[a]));
}

void modelingJob::ShowSizeText(const QString &text)
{
    // Sets the text font before the text, so the readout always shows in m_textFont.
    editRes->setFont(m_textFont);
    editRes->setText(text);
}

// ---- text picture and font controls ----------------------------------------------------

const QPixmap &modelingJob::RenderTextPreview()
{
    // Builds the font from the controls rather than from m_textFont. It takes the chosen family
    // (Arial when empty), the size list's number when positive, weight 75 or 50 and italic from
    // the check boxes.
    QString family = cbxFont->currentFont().family();
    if (family.isEmpty())
        family = QStringLiteral("Arial");
    QFont font(family);
    const int size = PanelNumber(cbxSize->currentText());
    if (size > 0)
        font.setPointSize(size);
    font.setWeight(chxBold->isChecked() ? 75 : 50);
    font.setItalic(chxItalic->isChecked());
    const QString text = g_modelingJob1 ? g_modelingJob1->EditText() : QString();
    // Draws g_modelingJob1's text on the 1024 by 128 white picture with its baseline at y 90;
    // without g_modelingJob1 the picture stays blank.
    m_textImage.fill(QColor(255, 255, 255, 255));
    {
        QPainter p(&m_textImage);
        p.setFont(font);
        p.drawText(QPoint(0, 90), text);
    }
    FontView->setPixmap(m_textImage);
    if (g_modelingJob1)
        g_modelingJob1->SetStoredText(text);
    // Returns the member picture, so the reference stays valid until the next render redraws it.
    return m_textImage;
}

void modelingJob::ClearTextPreview()
{
    // Only blanks the stored picture; FontView keeps showing the last one until the next render.
    m_textImage.fill(Qt::white);
}

void modelingJob::CreateTextModel()
{
    // The preview is redrawn before the signal, so it holds the current text and font.
    RenderTextPreview();
    emit signalCreateTextModel();
}

void modelingJob::ApplyFontChange(int kind)
{
    // Shared path of the four font slots, which pass 7 for family, 8 for size, 9 for bold and 10
    // for italic. The shared data is filled before signalUpdateModJobData so the receiver sees the
    // new font and kind.
    RenderTextPreview();
    emit signalUpdateFont(m_textFont);
    m_data->font = m_textFont;
    m_data->changeKind = kind;
    emit signalUpdateModJobData(m_data);
}

void modelingJob::slotCurrFontChanged(const QFont &font)
{
    m_textFont = font;
    // Setting the check boxes and size list fires their own slots only when their state changes.
    // Each then runs ApplyFontChange with its own kind before the family change goes out as kind
    // 7. Weights above 57 tick Bold.
    chxBold->setChecked(font.weight() > 57);
    chxItalic->setChecked(font.style() != QFont::StyleNormal);
    cbxSize->setCurrentText(QString::number(font.pointSize()));
    ApplyFontChange(7);
}

void modelingJob::slotCurrFontSizeChanged(const QString &text)
{
    // Text that is no positive number keeps the old size but still applies the change.
    const int size = PanelNumber(text);
    if (size > 0)
        m_textFont.setPointSize(size);
    ApplyFontChange(8);
}

void modelingJob::slotBoldStateChanged(int state)
{
    m_textFont.setWeight(state != 0 ? 75 : 50);
    ApplyFontChange(9);
}

void modelingJob::slotItalicStateChanged(int state)
{
    m_textFont.setItalic(state != 0);
    ApplyFontChange(10);
}

// ---- cut button, mouse and keys ---------------------------------------------------------

void modelingJob::slotCutPressed(QMouseEvent *, MyToolButton *)
{
    SetCutPicture(true);
}

void modelingJob::slotCutReleased(QMouseEvent *, MyToolButton *)
{
    // Split is sent only in panel type 3. The Z slider then goes back to m_last[2], which fires
    // its value slot when the value differs.
    SetCutPicture(false);
    if (m_panelType == 3)
        emit signalSplitImage();
    sliderZ->setValue(m_last[2]);
}

void modelingJob::slotCutHover(MyToolButton *) {}

void modelingJob::mousePressEvent(QMouseEvent *event)
{
    // Left presses only. A press on an axis picture stops there whether or not the panel type acts
    // on it, and the Z picture also moves focus to its slider.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    QWidget *pictures[3] = {wImageX, wImageY, wImageZ};
    PanelHost *host = GetPanelHost();
    for (int a = 0; a < 3; ++a) {
        if (!pictures[a]->geometry().contains(pos))
            continue;
        if (a == 2)
            sliderZ->setFocus();
        // Type 0 acts only in job 3 with default model 10, and type 2 only with default model 9;
        // types 3 and 5 always send the axis.
        if (m_panelType == 0) {
            if (host->CurrentJob() == 3 && host->CurrentDefaultModel() == 10)
                SliderPressed(a);
        } else if (m_panelType == 2) {
            if (host->CurrentJob() == 3 && host->CurrentDefaultModel() == 9)
                emit signalAxisSelected(a);
        } else if (m_panelType == 3 || m_panelType == 5) {
            emit signalAxisSelected(a);
        }
        return;
    }
    // All six turn buttons share one visibility, so the first stands for all of them.
    if (!rotate[0]->isVisible())
        return;
    for (int i = 0; i < 6; ++i) {
        if (rotate[i]->geometry().contains(pos)) {
            SetTurnPicture(i, true);
            m_lastTurnButton = i;
            // Counter-clockwise buttons send -90 and clockwise ones +90, so button 4 sends axis 1
            // with +90.
            emit signalRotate(i % 3, i < 3 ? -90 : 90);
            return;
        }
    }
}

void modelingJob::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Restores the first turn button that is under the pointer or was pressed last, so a press
    // released off its button still clears its picture.
    for (int i = 0; i < 6; ++i) {
        if (rotate[i]->geometry().contains(event->pos()) || i == m_lastTurnButton) {
            SetTurnPicture(i, false);
            return;
        }
    }
}

void modelingJob::keyPressEvent(QKeyEvent *event)
{
    // Every key press goes to the panel host; Return and Enter also act on release below.
    GetPanelHost()->KeyPress(event);
}

void modelingJob::keyReleaseEvent(QKeyEvent *event)
{
    PanelHost *host = GetPanelHost();
    // Return or Enter creates a text model only in job 3 with default model 10, the same case in
    // which a type 0 picture press acts.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && host->CurrentJob() == 3 &&
        host->CurrentDefaultModel() == 10)
        CreateTextModel();
}
