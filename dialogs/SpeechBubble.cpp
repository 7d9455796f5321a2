/*
 * Builds a frameless bubble that stays on top and shows up to four rows of hint text, or a plain
 * coloured dot, without taking the focus or mouse input. SetShape chooses text or dot. SetText
 * splits the text into rows, sizes them to the widest line measured by TextWidth, and fixes the
 * window size. UpdateMask cuts the window to a rounded rectangle or an ellipse after every size
 * change. MoveTo records and applies the position.
 */
#include "dialogs/SpeechBubble.h"

#include "dialogs/modelingJob1.h"
#include "hints/Help.h"
#include "model/ModelHost.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>

#include <algorithm>

namespace {
QString BubbleStyle(int radius)
{
    return QStringLiteral("background-color:#00ffde; border:none; border-radius:%1px;").arg(radius);
}
} // namespace

SpeechBubble::SpeechBubble(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SpeechBubble"));
    resize(382, 102);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QString());
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(0);
    grid->addWidget(frame, 0, 0);
    btnOK = new QPushButton(QStringLiteral("확인"), frame);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(264, 75, 51, 23);
    const char *const names[4] = {"textBubbleLabel", "label1", "label2", "label3"};
    QFont rowFont;
    rowFont.setPointSize(10);
    rowFont.setBold(true);
    for (int i = 0; i < 4; ++i) {
        rows[i] = new QLabel(QStringLiteral("Move the mouse over a menu to see what it does."), frame);
        rows[i]->setObjectName(QLatin1String(names[i]));
        // These positions only hold until SetText lays the rows out again.
        rows[i]->setGeometry(15, i == 0 ? 10 : 10 + 15 * i, 331, 16);
        rows[i]->setFont(rowFont);
        rows[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        rows[i]->setMargin(0);
    }
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_TranslucentBackground);
    // A hint never takes the focus or the pointer from the view it explains.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    m_rowCount = 0;
    // The text size comes from g_modelingJob1's edit font size when that object exists and the
    // size is positive; otherwise it is 8 pt.
    m_fontSize = g_modelingJob1 && g_modelingJob1->EditFontSize() > 0 ? g_modelingJob1->EditFontSize() : 8;
}

void SpeechBubble::SetShape(int radius, bool isText)
{
    m_radius = radius;
    m_isText = isText;
    setContentsMargins(0, 0, 0, 0);
    rows[0]->setStyleSheet(BubbleStyle(radius));
    if (isText) {
        QFont f = rows[0]->font();
        f.setPointSize(m_fontSize);
        f.setWeight(75);
        rows[0]->setFont(f);
        // The 10×10 size lasts only until SetText fixes the real size.
        resize(10, 10);
    } else {
        // The dot is the frame itself: the only coloured row is hidden.
        resize(2 * radius, 2 * radius);
        setFixedSize(2 * radius, 2 * radius);
        rows[0]->hide();
        btnOK->hide();
        frame->setStyleSheet(BubbleStyle(radius));
    }
    UpdateMask();
}

int SpeechBubble::SetText(const QString &text)
{
    // Only the bubble held in g_hintBubble gets the coloured frame with 10-pixel corners here.
    if (this == g_hintBubble)
        frame->setStyleSheet(BubbleStyle(10));
    QStringList parts = text.split(QLatin1Char('\n'));
    // Example: the six lines a to f become the rows a, b, c and "d e f".
    if (parts.size() > 4) {
        // Four rows are all the bubble has: the lines past the third share the fourth.
        const QStringList rest = parts.mid(3);
        parts = parts.mid(0, 3);
        parts << rest.join(QLatin1Char(' '));
    }
    m_rowCount = parts.size();
    for (int i = 0; i < 4; ++i) {
        if (i < m_rowCount) {
            rows[i]->setText(parts[i]);
            rows[i]->show();
        } else {
            rows[i]->clear();
            rows[i]->hide();
        }
    }
    // Row i starts at y = 15 + 20i with width c + 10, and the window is c + 20 wide. A widest line
    // of 200 gives a window 220 wide.
    const int c = TextWidth();
    for (int i = 0; i < m_rowCount; ++i)
        rows[i]->setGeometry(15, 15 + 20 * i, c + 10, 20);
    btnOK->hide();
    setFixedWidth(c + 20);
    if (m_rowCount <= 1) {
        setFixedHeight(22);
        rows[0]->setGeometry(10, 4, c, 20);
    } else {
        const QRect last = rows[m_rowCount - 1]->geometry();
        // Two rows give 35 + 20 − 10 + 15 = 60 pixels, three rows 65 and four 85. The first row's
        // rectangle is then stretched up and left to start at (8, 8), keeping its right and bottom
        // edges.
        const int e = last.top() + last.height() - 10;
        setFixedHeight(m_rowCount == 2 ? e + 15 : e);
        QRect r = rows[0]->geometry();
        r.setLeft(8);
        r.setTop(8);
        rows[0]->setGeometry(r);
    }
    UpdateMask();
    // The answer is the window width just fixed above.
    return c + 20;
}

int SpeechBubble::TextWidth()
{
    // Language 1 uses Gulim; any other value uses the second font name. The font is set on every
    // non-empty row before it is measured.
    const QFont font(g_uiLanguage == 1 ? QStringLiteral("Gulim") : QStringLiteral("Areal"), m_fontSize);
    int widest = 0;
    for (int i = 0; i < m_rowCount && i < 4; ++i) {
        if (rows[i]->text().isEmpty())
            continue;
        rows[i]->setFont(font);
        const int w =
            std::max(rows[i]->fontMetrics().horizontalAdvance(rows[i]->text()), rows[0]->minimumWidth());
        widest = std::max(widest, w);
    }
    return widest;
}

void SpeechBubble::MoveTo(int x, int y)
{
    m_place = QPoint(x, y);
    move(x, y);
}

void SpeechBubble::UpdateMask()
{
    // Without a compositor the translucent corners would show black: cut them away.
    QPainterPath path;
    // Text bubbles get corners of radius 10; the dot gets an ellipse over the whole window.
    if (m_isText)
        path.addRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
    else
        path.addEllipse(QRectF(0, 0, width(), height()));
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void SpeechBubble::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the mask in step with every size change, including the fixed sizes set by SetShape and
    // SetText.
    UpdateMask();
}

void SpeechBubble::mouseMoveEvent(QMouseEvent *event)
{
    QDialog::mouseMoveEvent(event);
}

// Adds nothing to QDialog's own handling.
void SpeechBubble::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
