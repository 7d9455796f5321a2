/*
 * Builds and runs the workspace settings panel. The constructor lays out fixed-position widgets
 * over a background picture. SetValues and the colour and language setters load the current
 * settings, and the getters read them back. mousePressEvent tests presses by hand against fixed
 * rectangles of that picture: it switches the palette between floor and grid colour through
 * m_colorTarget, picks palette cells and starts title-strip drags. The grid slider and grid list
 * mirror each other through two slots, both indexed like kGridResolutions. OK and Return/Enter run
 * VolumeCheck before accepting; the non-modal form checks and signals on the OK press and accepts
 * on the release.
 */
#include "dialogs/WorkspaceDialog.h"

#include "dialogs/WorkspacePalette.h"

#include "app/AppGlobals.h"
#include "glview/MessageBox.h"
#include "model/files/FileHost.h"
#include "model/files/SettingFile.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>

WorkspaceDialog *g_workspaceDialog = nullptr;

namespace {

// List texts of the grid choices, at the same index as kGridResolutions and the slider positions;
// each is padded to four characters.
const char *const kGridTexts[kGridResolutionCount] = {" 0.1", " 0.2", " 0.3", " 0.4", " 0.5", " 0.6", " 0.7",
                                                      " 0.8", " 0.9", " 1.0", " 2.0", " 3.0", " 4.0", " 5.0",
                                                      " 6.0", " 7.0", " 8.0", " 9.0", "10.0"};
// Maps a language-list position to a UI language. The list holds Chinese, English, Japanese and
// Korean in that order, so position 0 gives 2 and position 3 gives 1.
const int kLanguageOfIndex[4] = {2, 0, 3, 1};

// Creates a child of type T with the given object name and fixed geometry; the parent widget owns
// it.
template <typename T> T *Make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    T *w_ = new T(parent);
    w_->setObjectName(QLatin1String(name));
    w_->setGeometry(x, y, w, h);
    return w_;
}

// Linear search of the 60 palette cells for an exact 0xRRGGBB match; -1 means the colour is not in
// the palette, and the setters then change nothing.
int FindCell(uint32_t rgb)
{
    for (int i = 0; i < 60; ++i)
        if (kWorkspacePalette[i] == rgb)
            return i;
    return -1;
}

// Splits a palette cell's 0xRRGGBB value into its three bytes; any null output pointer is skipped.
void CellBytes(int index, uint8_t *r, uint8_t *g, uint8_t *b)
{
    const uint32_t c = kWorkspacePalette[index];
    if (r)
        *r = uint8_t(c >> 16);
    if (g)
        *g = uint8_t(c >> 8);
    if (b)
        *b = uint8_t(c);
}

} // namespace

// Positions outside 0 to 3 answer language 1.
int WorkspaceDialog::LanguageOfIndex(int index)
{
    return index >= 0 && index < 4 ? kLanguageOfIndex[index] : 1;
}

// Reverse lookup in kLanguageOfIndex; a language absent from it gives position 1, the English
// entry.
int WorkspaceDialog::IndexOfLanguage(int language)
{
    for (int i = 0; i < 4; ++i)
        if (kLanguageOfIndex[i] == language)
            return i;
    return 1;
}

WorkspaceDialog::WorkspaceDialog(bool nonModal, QWidget *parent) : QDialog(parent), m_nonModal(nonModal)
{
    setObjectName(QStringLiteral("WorkspaceDialog"));
    setWindowTitle(QStringLiteral("WorkspaceDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    // The non-modal form is 31 pixels taller to hold the picture button and the zoom slider row.
    const int height = nonModal ? 323 : 292;
    const QString menu = g_programFolder + QStringLiteral("/Menu/");

    m_background = Make<QWidget>(this, "widget", 0, 0, 251, height);
    m_background->setStyleSheet(
        QStringLiteral("background-image: url(%1);")
            .arg(menu + (nonModal ? QStringLiteral("works2.png") : QStringLiteral("works.png"))));
    m_ok = Make<QWidget>(this, "okbt", 189, 11, 50, 25);
    m_slider = Make<QSlider>(this, "slider", 63, 61, 70, 22);
    m_slider->setOrientation(Qt::Horizontal);
    m_gridList = Make<QComboBox>(this, "gridR", 138, 60, 70, 22);
    m_unitGrid = Make<QLabel>(this, "label_2", 210, 60, 30, 24);
    m_unitGrid->setText(QStringLiteral("mm"));
    m_sizeX = Make<QLineEdit>(this, "sizeX", 94, 108, 45, 24);
    Make<QLabel>(this, "label", 140, 108, 24, 24)->setText(QStringLiteral("X"));
    m_sizeY = Make<QLineEdit>(this, "sizeY", 163, 108, 45, 24);
    m_unitSize = Make<QLabel>(this, "label_3", 210, 108, 30, 24);
    m_unitSize->setText(QStringLiteral("mm"));
    m_sizeZ = Make<QLineEdit>(this, "sizeZ", 94, 145, 45, 24);
    m_language = Make<QComboBox>(this, "cbxLang", 163, 146, 71, 22);
    m_bkgdTab = Make<QWidget>(this, "bkgd", 8, 205, 38, 24);
    m_bkgdTab->setStyleSheet(QStringLiteral("background-image: url(%1bkgd.png);").arg(menu));
    m_gridTab = Make<QWidget>(this, "grid", 8, 248, 38, 26);
    m_gridTab->setStyleSheet(QStringLiteral("background-image: url(%1grid.png);").arg(menu));
    // Only one tab picture shows at a time; the floor tab starts active, matching m_colorTarget 0.
    m_gridTab->hide();
    m_highlight = Make<QFrame>(this, "frame", 55, 195, 19, 14);
    m_highlight->setFrameShape(QFrame::Panel);
    m_highlight->setFrameShadow(QFrame::Plain);
    m_highlight->setLineWidth(3);
    Make<QWidget>(this, "bkgndImg", 10, 290, 38, 26);
    m_zoomSlider = Make<QSlider>(this, "slider_zoom", 63, 296, 131, 22);
    m_zoomSlider->setOrientation(Qt::Horizontal);
    // Zoom is kept in tenths, so 10 to 100 means x1.0 to x10.0.
    m_zoomSlider->setRange(10, 100);
    m_zoomLabel = Make<QLabel>(this, "label_zoom", 190, 294, 41, 24);
    m_zoomLabel->setText(QStringLiteral("x1.0"));
    m_zoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit *e : {m_sizeX, m_sizeY, m_sizeZ})
        e->setAlignment(Qt::AlignCenter);
    // Centres every label made so far, including the unnamed X label, but leaves the zoom label
    // right-aligned.
    for (QLabel *l : findChildren<QLabel *>())
        if (l != m_zoomLabel)
            l->setAlignment(Qt::AlignCenter);
    // Must run after m_language exists, because its width decides the font size.
    FitFonts();
    resize(251, height);

    // Positions 0 to kGridResolutionCount-1 map one to one onto the grid list items added below.
    m_slider->setRange(0, kGridResolutionCount - 1);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_language->addItems({QStringLiteral("中文"), QStringLiteral("English"), QStringLiteral("日本語"),
                          QStringLiteral("한국어")});
    for (const char *t : kGridTexts)
        m_gridList->addItem(QLatin1String(t));

    // Connected only after the items and ranges are set, so filling the list runs none of these
    // slots.
    connect(m_gridList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WorkspaceDialog::slotGridValueChanged);
    connect(m_slider, &QSlider::valueChanged, this, &WorkspaceDialog::slotSliderGridValueChanged);
    connect(m_slider, &QSlider::sliderReleased, this, &WorkspaceDialog::slotSliderReleased);
    connect(m_zoomSlider, &QSlider::valueChanged, this, &WorkspaceDialog::slotZoomSliderValueChanged);
    // The grid cannot change in LEGO mode: the bricks fix it.
    if (g_legoMode == 1) {
        m_gridList->setEnabled(false);
        m_slider->setEnabled(false);
    }
    hide();
}

// Picks the largest Arial size from 14 down to 6 whose advance for the sample text fits the
// language box width, else 5, and gives that font to the value and unit widgets.
void WorkspaceDialog::FitFonts()
{
    int size = 5;
    for (int pt = 14; pt >= 6; --pt) {
        const QFont f(QStringLiteral("Arial"), pt);
        if (QFontMetrics(f).horizontalAdvance(QStringLiteral("ENGXXX")) <= m_language->width()) {
            size = pt;
            break;
        }
    }
    m_font = QFont(QStringLiteral("Arial"), size);
    for (QWidget *w :
         QList<QWidget *>{m_gridList, m_sizeX, m_sizeY, m_sizeZ, m_language, m_unitGrid, m_unitSize})
        w->setFont(m_font);
}

// Values arrive in tenths and are shown truncated, so 1205 shows 120. Moving the slider to 0 runs
// slotSliderGridValueChanged, which is why m_gridRes is set to 8 only afterwards. An unknown grid
// keeps 8 with the slider at position 0.
void WorkspaceDialog::SetValues(int x, int y, int z, int grid)
{
    m_sizeX->setText(QString::number(x / 10));
    m_sizeY->setText(QString::number(y / 10));
    m_sizeZ->setText(QString::number(z / 10));
    m_slider->setValue(0);
    m_gridRes = 8;
    const int index = GridResolutionIndex(grid);
    if (index >= 0) {
        // The slider goes first: its slot also sets the list and m_gridRes, and the next two lines
        // then pin both to grid itself.
        m_slider->setValue(index);
        m_gridList->setCurrentIndex(index);
        m_gridRes = grid;
    }
}

// Cells are 19 by 14 pixels, ten to a row, so cell 23 puts the frame at (112, 223). The frame
// colour is the cell colour with all 24 bits inverted, written as six hex digits, so the frame
// stays visible on its cell.
void WorkspaceDialog::MoveHighlight(int index)
{
    m_highlight->move(55 + 19 * (index % 10), 195 + 14 * (index / 10));
    m_highlight->setStyleSheet(
        QStringLiteral("color: #%1").arg(kWorkspacePalette[index] ^ 0xFFFFFFu, 6, 16, QLatin1Char('0')));
}

void WorkspaceDialog::SetWorkspaceColor(uint8_t r, uint8_t g, uint8_t b)
{
    const int i = FindCell(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    if (i < 0)
        return;
    m_workspaceColorIndex = i;
    // The highlight moves only while the palette edits this colour; otherwise the index is just
    // stored.
    if (m_colorTarget == 0)
        MoveHighlight(i);
}

void WorkspaceDialog::SetGridColor(uint8_t r, uint8_t g, uint8_t b)
{
    const int i = FindCell(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    if (i < 0)
        return;
    m_gridColorIndex = i;
    // Same rule for the grid colour, which the palette edits when m_colorTarget is 1.
    if (m_colorTarget == 1)
        MoveHighlight(i);
}

void WorkspaceDialog::SetLanguageIndex(int index)
{
    m_language->setCurrentIndex(index);
    m_languageIndex = index;
}

// Reads the trimmed box text as a 64-bit integer and scales it by 10, the reverse of SetValues;
// for example "120" gives 1200.
int64_t WorkspaceDialog::SizeOf(const QLineEdit *edit) const
{
    bool ok = false;
    const qlonglong v = edit->text().trimmed().toLongLong(&ok);
    // Ten times the number must still fit: anything larger is refused by the size check.
    if (!ok)
        return 0;
    const qlonglong limit = INT64_MAX / 10;
    return int64_t(std::max(-limit, std::min(limit, v))) * 10;
}

int64_t WorkspaceDialog::GetSizeX() const
{
    return SizeOf(m_sizeX);
}

int64_t WorkspaceDialog::GetSizeY() const
{
    return SizeOf(m_sizeY);
}

int64_t WorkspaceDialog::GetSizeZ() const
{
    return SizeOf(m_sizeZ);
}

void WorkspaceDialog::GetWorkspaceColor(uint8_t *r, uint8_t *g, uint8_t *b) const
{
    CellBytes(m_workspaceColorIndex, r, g, b);
}

void WorkspaceDialog::GetGridColor(uint8_t *r, uint8_t *g, uint8_t *b) const
{
    CellBytes(m_gridColorIndex, r, g, b);
}

// Reads the list's current position and also caches it in m_languageIndex.
int WorkspaceDialog::GetLanguageIndex()
{
    m_languageIndex = m_language->currentIndex();
    return m_languageIndex;
}

void WorkspaceDialog::PlaceAboveMenu(const QRect &menuItem)
{
    // Only the non-modal form is placed, and it needs a parent to find the window.
    if (!m_nonModal || menuItem.isEmpty() || !parentWidget())
        return;
    QWidget *window = parentWidget()->window();
    // The target corner is just right of the item and 23 pixels above the window's bottom;
    // subtracting the dialog height puts the dialog's bottom edge there.
    const QPoint bottomLeft(menuItem.right() + 1, window->height() - 23);
    move(window->mapToGlobal(bottomLeft) - QPoint(0, height()));
}

QString WorkspaceDialog::VolumeText(int language, int64_t n)
{
    // The count is shown against the limit, for example "40000 > 32500".
    const QString value = QStringLiteral("%1 > %2").arg(n).arg(32500);
    switch (language) {
    case 1:
        return QStringLiteral(
                   "작업창 크기가 너무 커서 설정할 수 없습니다. 작업창 크기를 다시 입력하세요. (%1)")
            .arg(value);
    case 2:
        return QStringLiteral("工作窗口尺寸太大，无法设置。请重新输入工作窗尺寸。(%1)").arg(value);
    case 3:
        return QStringLiteral("作業ウィンドウのサイズが大きすぎて設定できません。 "
                              "作業ウィンドウのサイズを再入力してください。(%1)")
            .arg(value);
    default:
        return QStringLiteral("Workspace volume is too large. Please adjust workspace size. (%1)").arg(value);
    }
}

bool WorkspaceDialog::VolumeCheck()
{
    // A negative count means no axis is over the limit.
    const int64_t n = FirstTooLargeCount(GetSizeX(), GetSizeY(), GetSizeZ(), m_gridRes);
    if (n < 0)
        return true;
    // The message follows the UI language, not the entry chosen in the list.
    ShowMessageBox(VolumeText(g_uiLanguage, n), g_uiLanguage, 0);
    return false;
}

// Each press ends any drag first, and only the left button acts. Tests run in the order OK, floor
// tab, grid tab, picture button, title strip, palette.
void WorkspaceDialog::mousePressEvent(QMouseEvent *event)
{
    m_dragging = false;
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    if (m_ok->geometry().contains(p)) {
        m_okPressed = true;
        // Every way of accepting checks the size; the non-modal form applies at the press.
        if (m_nonModal && VolumeCheck())
            emit signalWorkspaceAccepted();
        return;
    }
    if (m_bkgdTab->geometry().contains(p)) {
        m_bkgdTab->show();
        m_gridTab->hide();
        m_colorTarget = 0;
        MoveHighlight(m_workspaceColorIndex);
        return;
    }
    if (m_gridTab->geometry().contains(p)) {
        m_bkgdTab->hide();
        m_gridTab->show();
        m_colorTarget = 1;
        MoveHighlight(m_gridColorIndex);
    }
    // The picture button's rectangle lies in the strip only the non-modal form shows.
    if (p.x() >= 11 && p.x() <= 43 && p.y() >= 297 && p.y() <= 313)
        emit signalLoadWorkspaceBkgndImage();
    if (p.y() < 42) {
        m_dragging = true;
        // Keeps the offset between pointer and window corner so mouseMoveEvent moves the window
        // without a jump.
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        return;
    }
    if (p.x() >= 55 && p.x() <= 244 && p.y() >= 195 && p.y() <= 278) {
        // The column is (x-55)/19 and the row is (y-195)/14, ten cells to a row: (100, 210) gives
        // column 2, row 1, cell 12. The result is capped at 59, the last cell.
        const int index = std::min(59, (p.x() - 55) / 19 + 10 * ((p.y() - 195) / 14));
        if (m_colorTarget == 0)
            m_workspaceColorIndex = index;
        else
            m_gridColorIndex = index;
        MoveHighlight(index);
    }
}

void WorkspaceDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
}

// Any left release ends a drag, whether or not it accepts.
void WorkspaceDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The non-modal form has applied at the press; its release only hides it.
    if ((m_okPressed || m_ok->geometry().contains(event->pos())) && (m_nonModal || VolumeCheck()))
        accept();
    m_dragging = false;
}

void WorkspaceDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter accept like OK, and like OK only within the size limit.
        if (VolumeCheck())
            accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WorkspaceDialog::slotGridValueChanged(int index)
{
    m_slider->setValue(index);
}

// Positions outside the table are ignored. Setting the list index runs slotGridValueChanged, which
// sets the slider to the value it already holds, so no further signal follows and the pair cannot
// loop.
void WorkspaceDialog::slotSliderGridValueChanged(int position)
{
    if (position < 0 || position >= kGridResolutionCount)
        return;
    m_gridRes = kGridResolutions[position];
    m_gridList->setCurrentIndex(GridResolutionIndex(m_gridRes));
}

// For example 25 shows "x2.5" and sends zoom 2.5.
void WorkspaceDialog::slotZoomSliderValueChanged(int value)
{
    m_zoom = value;
    m_zoomLabel->setText(QStringLiteral("x%1").arg(QString::number(value / 10.0, 'f', 1)));
    emit signalWorkspaceBkgndSize(m_zoom / 10.0);
}

void WorkspaceDialog::slotSliderReleased()
{
    // Acts only when g_legoMode is 1: the slider snaps back to the block resolution's position (0
    // when absent) and m_gridRes follows g_blockRes.
    if (g_legoMode != 1)
        return;
    const int index = std::max(0, GridResolutionIndex(g_blockRes));
    m_slider->setValue(index);
    m_gridRes = g_blockRes;
}
