/*
 * Builds the frameless colour palette and turns mouse releases on its fixed picture into colour
 * picks. The free hit functions map a point to a table cell, a recent cell, the drag band or the
 * eyedropper, and mouseReleaseEvent tries them in that order. Each pick goes through
 * SetCurrentColor, which pushes the colour into m_recent, writes the edits and g_currentColor and
 * emits the signal. The eyedropper switches the host's job to 25 and back, keeping the earlier job
 * in m_prevJob.
 */
#include "dialogs/PaletteDialog.h"

#include "app/AppGlobals.h"
#include "dialogs/PanelHost.h"
#include "model/C_GROUP.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

PaletteDialog *g_pPaletteDlg = nullptr;
uint8_t g_spoidOn = 0;

namespace {
// The eyedropper square covers x 7 to 46 and y 246 to 285; the marker label and the hit tests
// share it.
const QRect kSpoidRect(7, 246, 40, 40);
// Left edges of the five recent-cell columns, 27 pixels apart; the second row reuses them.
const int kRecentX[5] = {50, 77, 104, 131, 158};
} // namespace

int PaletteTableIndex(int x, int y)
{
    // Rows are 30 pixels high with a gap after 25, and columns are 24 wide, giving rows 0 to 6 and
    // columns 0 to 9. Example: at (100, 50), (50 - 14) / 30 = 1 with offset 6 outside the gap, and
    // (100 - 7) / 24 = 3, so the index is 13.
    if (x < 8 || x > 246 || y < 15 || y > 223)
        return -1;
    if ((y - 14) % 30 > 24)
        return -1; // the gap between two rows
    const int index = (y - 14) / 30 * 10 + (x - 7) / 24;
    return index <= 69 ? index : -1;
}

int PaletteRecentIndex(int x, int y)
{
    // Two rows 32 pixels apart, where an offset above 28 falls in the gap. Example: at (110, 280)
    // the row is 43 / 32 = 1 and the column 60 / 27 = 2, so the index is 7, the eighth newest
    // colour.
    if (x < 51 || x > 185 || y < 238 || y > 296)
        return -1;
    if ((y - 237) % 32 > 28)
        return -1;
    // The fifth cell ends at x = 185, where (x - 50) div 27 already reads 5: that column
    // would pick a cell of the other row, so it stays the fifth.
    const int column = std::min((x - 50) / 27, 4);
    return (y - 237) / 32 * 5 + column;
}

bool PaletteDragZone(int x, int y)
{
    // These are the strips left and right of the recent cells within their band, minus the
    // eyedropper square.
    return y >= 238 && y <= 296 && (x < 51 || x > 185) && !kSpoidRect.contains(x, y);
}

bool PaletteEyedropperHit(int x, int y)
{
    return kSpoidRect.contains(x, y);
}

PaletteDialog::PaletteDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PaletteDialog"));
    resize(252, 313);
    image = new QWidget(this);
    image->setObjectName(QStringLiteral("image"));
    image->setGeometry(0, 0, 252, 313);
    for (int i = 0; i < 10; ++i) {
        recentCell[i] = new QLabel(this);
        recentCell[i]->setObjectName(QStringLiteral("labColor%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        recentCell[i]->setGeometry(kRecentX[i % 5], i < 5 ? 237 : 269, 28, 28);
        recentCell[i]->setFrameShape(QFrame::Panel);
        recentCell[i]->setAlignment(Qt::AlignCenter);
    }
    labSpoid = new QLabel(this);
    labSpoid->setObjectName(QStringLiteral("labSpoid"));
    labSpoid->setGeometry(kSpoidRect);
    QFont editFont;
    editFont.setPointSize(9);
    editFont.setBold(true);
    QLineEdit **edits[3] = {&editRed, &editGreen, &editBlue};
    const char *const names[3] = {"editRed", "editGreen", "editBlue"};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QLatin1String(names[i]));
        (*edits[i])->setGeometry(202, 232 + 24 * i, 43, 20);
        (*edits[i])->setFont(editFont);
        (*edits[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // At x 260, past the palette's 252-pixel width, this edit is clipped from view; ClearEditFocus
    // parks the focus here.
    editNULL = new QLineEdit(this);
    editNULL->setObjectName(QStringLiteral("editNULL"));
    editNULL->setGeometry(260, 190, 35, 20);

    m_compact = false;
    SetBackground(true);
    image->resize(252, 313);
    labSpoid->setStyleSheet(
        QStringLiteral("background-image: url(\"%1/Menu/spoid.png\");").arg(g_programFolder));
    labSpoid->hide();
    m_dragging = false;
    m_prevJob = -1;
    for (QLineEdit *e : {editRed, editGreen, editBlue})
        connect(e, &QLineEdit::editingFinished, this, &PaletteDialog::colorEditFinished);
    connect(editRed, &QLineEdit::cursorPositionChanged, this, &PaletteDialog::cursorOnRedChangedSlot);
    connect(editGreen, &QLineEdit::cursorPositionChanged, this, &PaletteDialog::cursorOnGreenChangedSlot);
    connect(editBlue, &QLineEdit::cursorPositionChanged, this, &PaletteDialog::cursorOnBlueChangedSlot);
    // The edits are still empty at this point, so this call puts white into cell 0 and 255 into
    // each edit, without touching g_currentColor.
    InitColorEdits();
    setFocusPolicy(Qt::NoFocus);
}

PaletteDialog::~PaletteDialog()
{
    // The global is cleared only when it names this instance.
    if (g_pPaletteDlg == this)
        g_pPaletteDlg = nullptr;
}

void PaletteDialog::SetBackground(bool full)
{
    image->setStyleSheet(
        QStringLiteral("background-image: url(\"%1/Menu/%2\");")
            .arg(g_programFolder, full ? QStringLiteral("palette.png") : QStringLiteral("palette1.png")));
}

void PaletteDialog::SetCurrentColor(unsigned char r, unsigned char g, unsigned char b)
{
    // Picking the current colour again adds no duplicate recent entry and emits nothing.
    if (r == g_currentColor[0] && g == g_currentColor[1] && b == g_currentColor[2])
        return;
    PushRecentColor(r, g, b);
    editRed->setText(QString::number(r));
    editGreen->setText(QString::number(g));
    editBlue->setText(QString::number(b));
    g_currentColor[0] = r;
    g_currentColor[1] = g;
    g_currentColor[2] = b;
    emit updateRecentColorSignal(r, g, b);
}

void PaletteDialog::PushRecentColor(unsigned char r, unsigned char g, unsigned char b)
{
    if (m_recent.size() >= 10)
        m_recent.removeFirst();
    // Colours are packed as 0xRRGGBB, and cell i shows entry size - 1 - i, so cell 0 is the
    // newest. For example, 0x00FF00 prints as ff00 and is padded to 00FF00. Cells past the list's
    // size keep their old style.
    m_recent.append((uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF));
    for (int i = 0; i < m_recent.size() && i < 10; ++i)
        recentCell[i]->setStyleSheet(QStringLiteral("background-color : #%1")
                                         .arg(QString::number(m_recent[m_recent.size() - 1 - i], 16)
                                                  .rightJustified(6, QLatin1Char('0'))
                                                  .toUpper()));
}

void PaletteDialog::InitColorEdits()
{
    // This runs only while some edit is empty, and it repaints cell 0 alone.
    if (!editRed->text().isEmpty() && !editGreen->text().isEmpty() && !editBlue->text().isEmpty())
        return;
    if (m_recent.size() >= 10)
        m_recent.removeFirst();
    m_recent.append(0xFFFFFF);
    recentCell[0]->setStyleSheet(QStringLiteral("background-color: #FFFFFF"));
    for (QLineEdit *e : {editRed, editGreen, editBlue})
        e->setText(QStringLiteral("255"));
}

void PaletteDialog::colorEditFinished()
{
    // The flag blocks re-entry while the first call fills the edits below.
    if (m_initialising)
        return;
    if (!m_editsInitialised) {
        m_initialising = true;
        InitColorEdits();
        m_initialising = false;
        m_editsInitialised = true;
    }
    // Text that is not a number reads as 0, and the cast wraps, so 300 becomes 44 and -1 becomes
    // 255.
    auto value = [](QLineEdit *e) {
        bool ok = false;
        const int v = e->text().trimmed().toInt(&ok, 10);
        return static_cast<unsigned char>(ok ? v : 0);
    };
    SetCurrentColor(value(editRed), value(editGreen), value(editBlue));
}

void PaletteDialog::SetFullView(bool full)
{
    SetBackground(full);
    for (QWidget *w : {editRed, editGreen, editBlue})
        w->setVisible(full);
    for (QLabel *cell : recentCell)
        cell->setVisible(full);
    m_compact = !full;
}

void PaletteDialog::SetEyedropper(bool on)
{
    PanelHost *host = GetPanelHost();
    if (on) {
        g_spoidOn = 1;
        // The earlier job is kept so that turning the eyedropper off can restore it. Turning it on
        // also forces the full picture but leaves the visibility of the edits and cells as it was.
        m_prevJob = host->CurrentJob();
        host->SetCurrentJob(25);
        m_compact = false;
        SetBackground(true);
    } else {
        host->SetCurrentJob(m_prevJob);
        g_spoidOn = 0;
    }
    labSpoid->setVisible(on);
}

void PaletteDialog::ToggleEyedropper()
{
    SetEyedropper(g_spoidOn != 1);
}

void PaletteDialog::ClearEditFocus()
{
    editNULL->setFocus();
}

void PaletteDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (PaletteDragZone(event->x(), event->y())) {
        // The offset from the window's corner keeps the grabbed point under the cursor in
        // mouseMoveEvent.
        m_dragOffset = event->globalPos() - pos();
        m_dragging = true;
    }
}

void PaletteDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
}

void PaletteDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int x = event->x(), y = event->y();
    if (x >= 8 && x <= 246 && y >= 15 && y <= 223) {
        const int index = PaletteTableIndex(x, y);
        if (index >= 0) {
            const uint32_t c = kPaletteColours[index];
            SetCurrentColor(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
        }
        return;
    }
    if (PaletteEyedropperHit(x, y)) {
        ToggleEyedropper();
        return;
    }
    if (x >= 51 && x <= 185 && y >= 238 && y <= 296) {
        const int index = PaletteRecentIndex(x, y);
        // Cells not yet filled are ignored, and index 0 maps to the newest entry at the end of the
        // list.
        if (index >= 0 && index < m_recent.size()) {
            const uint32_t c = m_recent[m_recent.size() - 1 - index];
            SetCurrentColor(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
        }
        return;
    }
    // Only a release outside the three hit areas ends a drag.
    m_dragging = false;
}

void PaletteDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        QDialog::keyPressEvent(event); // closes the palette
    // Every key, Escape included, also reaches the host's handler, so workspace shortcuts work
    // while the palette has the focus.
    GetPanelHost()->KeyPress(event);
}
