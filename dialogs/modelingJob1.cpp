/*
 * Runs the one-line count and text panel. The constructor builds the edit, label and accept
 * picture, copies the side panel's font sizes and sets up the text layout before recording type 0.
 * After that, SetPanelType switches between the text layout and the count layout. In the count
 * layout, a finished edit writes the typed count into the shared record and sends it to the
 * renderer; in the text layout it sends the text itself. Releasing the mouse on the accept
 * picture, or pressing Return in job 3 with default model 10, marks the text attached and has the
 * side panel build the text model.
 */
#include "dialogs/modelingJob1.h"

#include "dialogs/NumberBoxKeys.h"
#include "dialogs/PanelHost.h"
#include "dialogs/PanelPictures.h"
#include "dialogs/STMODJOBDATA.h"
#include "dialogs/modelingJob.h"
#include "model/ModelHost.h"
#include "view/C_VIEW.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

modelingJob1 *g_modelingJob1 = nullptr;

modelingJob1::modelingJob1(QWidget *parent, STMODJOBDATA *data)
    : QWidget(parent, Qt::FramelessWindowHint), m_data(data)
{
    setObjectName(QStringLiteral("modelingJob1"));
    setWindowTitle(QStringLiteral("modelingJob1"));
    resize(155, 42);
    ApplyPanelLook(this);
    blocksOrText = new QLineEdit(QStringLiteral("0"), this);
    blocksOrText->setObjectName(QStringLiteral("blocksOrText"));
    blocksOrText->setGeometry(5, 10, 85, 25);
    label = new QLabel(QStringLiteral("(blocks)"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(99, 10, 50, 25);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    wCheck = new QWidget(this);
    wCheck->setObjectName(QStringLiteral("wCheck"));
    wCheck->setGeometry(107, 11, 45, 25);
    SetAcceptPicture(false);

    ApplyFontSizes();
    TextLayout();
    // The type is set only after TextLayout, so a later SetPanelType(0) counts as the same type
    // and just refreshes the fonts.
    m_panelType = 0;
    connect(blocksOrText, &QLineEdit::editingFinished, this, &modelingJob1::slotBlockEditingFinished);
    // The text layout's entry is a text box: it keeps its editing keys.
    NumberBoxKeys::Install(blocksOrText, [this] { return m_panelType != 0; });
    // The renderer is connected only if it exists at construction time; a panel made before
    // g_pView never reaches it.
    if (g_pView) {
        connect(this, &modelingJob1::signalUpdateModJobData, g_pView, &C_VIEW::slotUpdateModJobData);
        connect(this, &modelingJob1::signalUpdateTextJobData, g_pView, &C_VIEW::slotUpdateText);
    }
    setFocusPolicy(Qt::StrongFocus);
    ApplyFontSizes();
    switch (g_uiLanguage) {
    case 0:
        m_storedText = QStringLiteral("Abc");
        break;
    case 2:
    case 3:
        m_storedText = QStringLiteral("文字");
        break;
    default:
        m_storedText = QStringLiteral("한글");
        break;
    }
    hide();
}

modelingJob1::~modelingJob1()
{
    // Clears the global only when it points at this panel, so destroying any other instance leaves
    // the registered one in place.
    if (g_modelingJob1 == this)
        g_modelingJob1 = nullptr;
}

void modelingJob1::SetAcceptPicture(bool pressed)
{
    wCheck->setStyleSheet(QStringLiteral("border-image: url(\":/res/%1\") 0 0 0 0 stretch stretch;")
                              .arg(pressed ? QStringLiteral("acceptc.png") : QStringLiteral("Accept.png")));
}

void modelingJob1::ApplyFontSizes()
{
    // Without the side panel, the current sizes (8 by default) stay and a default QFont is used.
    if (g_modelingJob) {
        m_editFontSize = g_modelingJob->m_editFontSize;
        m_labelFontSize = g_modelingJob->m_labelFontSize;
    }
    QFont a = g_modelingJob ? g_modelingJob->m_textFont : QFont();
    a.setFamily(QStringLiteral("Arial"));
    QFont b = a;
    // A size of zero or less keeps the point size the side panel's font already has.
    if (m_editFontSize > 0)
        a.setPointSize(m_editFontSize);
    if (m_labelFontSize > 0)
        b.setPointSize(m_labelFontSize);
    label->setFont(b);
    blocksOrText->setFont(a);
    wCheck->setFont(a);
}

QString modelingJob1::EditText() const
{
    return blocksOrText->text();
}

void modelingJob1::TextLayout()
{
    blocksOrText->setGeometry(37, 8, 68, 25);
    blocksOrText->setReadOnly(false);
    blocksOrText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    blocksOrText->setText(m_storedText);
    label->setGeometry(5, 8, 30, 25);
    label->setText(QStringLiteral("Text"));
    wCheck->show();
}

void modelingJob1::CountLayout()
{
    blocksOrText->setGeometry(5, 8, 90, 25);
    blocksOrText->setReadOnly(true);
    blocksOrText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reads the shared record, so m_data must be valid whenever a count type is laid out.
    blocksOrText->setText(QString::number(m_data->count));
    label->setGeometry(100, 8, 55, 25);
    label->setFont(m_labelFont);
    label->setText(QStringLiteral("(blocks)"));
}

void modelingJob1::SetPanelType(int type)
{
    // A repeated type skips the layout, so the count shown is the one from the earlier layout.
    if (type == m_panelType) {
        ApplyFontSizes();
        return;
    }
    if (type == 0) {
        ApplyFontSizes();
        TextLayout();
    } else {
        wCheck->hide();
        // Type 5 only hides the accept picture; the edit keeps its previous geometry, text and
        // read-only state.
        if (type != 5)
            CountLayout();
    }
    m_panelType = type;
    // Runs last so the label takes the side panel's size in place of the m_labelFont that
    // CountLayout set.
    ApplyFontSizes();
}

void modelingJob1::slotUpdateFont(const QFont &font)
{
    m_editFont = font;
    if (m_editFontSize > 0)
        m_editFont.setPointSize(m_editFontSize);
    blocksOrText->setFont(m_editFont);
    // Weight 0 and no italic give the thin label font that CountLayout uses.
    m_labelFont = QFont(font.family(), font.pointSize(), 0, false);
    label->setText(m_panelType == 0 ? QStringLiteral("text") : QStringLiteral("(blocks)"));
}

void modelingJob1::slotBlockEditingFinished()
{
    if (m_panelType == 0) {
        emit signalUpdateTextJobData(blocksOrText->text());
        return;
    }
    bool ok = false;
    // Trimmed and read in base 10; anything else reads as 0, e.g. "12a" gives 0.
    int count = blocksOrText->text().trimmed().toInt(&ok, 10);
    if (!ok)
        count = 0;
    // Typing the count already held sends nothing.
    if (count == m_data->count)
        return;
    m_data->count = count;
    // Change kind 6 marks a count change, alongside 1 to 3 for typed axis values and 5 for the
    // resolution.
    m_data->changeKind = 6;
    emit signalUpdateModJobData(m_data);
}

void modelingJob1::mousePressEvent(QMouseEvent *event)
{
    // A press only swaps the picture; the model is built on a release inside the same rectangle.
    if (event->button() == Qt::LeftButton && m_panelType == 0 && wCheck->geometry().contains(event->pos()))
        SetAcceptPicture(true);
}

void modelingJob1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_panelType != 0 || !wCheck->geometry().contains(event->pos()))
        return;
    GetPanelHost()->SetTextAttached();
    if (g_modelingJob)
        g_modelingJob->CreateTextModel();
    SetAcceptPicture(false);
}

void modelingJob1::keyPressEvent(QKeyEvent *event)
{
    PanelHost *host = GetPanelHost();
    // Escape is kept from QWidget's handler; every other key goes there first, before the panel's
    // own handling.
    if (event->key() != Qt::Key_Escape)
        QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return accepts as the accept button does.
        if (host->CurrentJob() == 3 && host->CurrentDefaultModel() == 10 && g_modelingJob) {
            host->SetTextAttached();
            g_modelingJob->CreateTextModel();
        }
        break;
    case Qt::Key_Shift:
        // Shift and Control reach the host only through these clear calls, not through KeyPress.
        host->ClearShiftPressed();
        break;
    case Qt::Key_Control:
        host->ClearCtrlPressed();
        break;
    default:
        host->KeyPress(event);
        break;
    }
}
