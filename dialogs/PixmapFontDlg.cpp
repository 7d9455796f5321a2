/*
 * Builds and runs the program's modal message box. BuildForm lays out text rows above a centred
 * button row once. SetMessage then fills the rows, sizes the box and shows the buttons of a mode,
 * while the caption setters set the button mode that keyPressEvent reads. The button slots record
 * 0 or 2 in m_answer before rejecting, and RunMessageDialog turns an accepted box into 1 and any
 * other ending into that answer. g_msgBox names the box being run and is restored on return.
 */
#include "dialogs/PixmapFontDlg.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

PixmapFontDlg *g_msgBox = nullptr;

// The groups follow the language index order and are split on ',' and then '|' by
// SetOkCancelCaptions.
const char *const kOkCancelCaptions = "Ok|Cancel,확인|취소,确认|取消,確認|キャンセル";

namespace {

// This is the width of the fixed gaps between buttons; SetMessage shrinks a gap to zero where it
// is not wanted.
const int kGap = 40;
const int kGapHeight = 20;

QLineEdit *MakeRow(QWidget *parent, const char *name, const QString &family)
{
    auto *row = new QLineEdit(parent);
    row->setObjectName(QString::fromLatin1(name));
    row->setFrame(false);
    // The rows only show text: keys must reach the box and its key letters.
    row->setFocusPolicy(Qt::NoFocus);
    QFont font = row->font();
    // An empty family keeps the widget's default font, and only the point size changes.
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(12);
    row->setFont(font);
    return row;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont font = button->font();
    font.setPointSize(10);
    button->setFont(font);
    return button;
}

} // namespace

PixmapFontDlg::PixmapFontDlg(int language, QWidget *parent) : QDialog(parent), m_language(language)
{
    // The form is built first so that the buttons exist for the connections below.
    BuildForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    connect(m_btnOk, &QPushButton::clicked, this, &PixmapFontDlg::OkPressed);
    connect(m_btnCancel, &QPushButton::clicked, this, &PixmapFontDlg::CancelPressed);
    connect(m_btnNo, &QPushButton::clicked, this, &PixmapFontDlg::NoPressed);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("Message"));
    raise();
}

void PixmapFontDlg::BuildForm()
{
    setObjectName(QStringLiteral("PixmapFontDlg"));
    resize(539, 190);
    setSizeGripEnabled(false);
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, QColor(255, 255, 255));
        pal.setColor(group, QPalette::Base, QColor(255, 255, 255));
    }
    setPalette(pal);
    setAutoFillBackground(true);

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Plain);
    outer->addWidget(m_frame, 0, 0);

    auto *frameGrid = new QGridLayout(m_frame);
    frameGrid->setObjectName(QStringLiteral("gridLayout_3"));
    frameGrid->setSpacing(6);
    frameGrid->setContentsMargins(11, 11, 11, 11);
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(6);
    frameGrid->addLayout(column, 0, 0);

    auto *rows = new QVBoxLayout();
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(6);
    // Four rows are made, but SetMessage fills and hides only the first three.
    m_rows[0] = MakeRow(m_frame, "Row1", QString());
    m_rows[1] = MakeRow(m_frame, "Row2", QStringLiteral("Arial"));
    m_rows[2] = MakeRow(m_frame, "Row3", QString());
    m_rows[3] = MakeRow(m_frame, "Row3_2", QString());
    for (QLineEdit *row : m_rows)
        rows->addWidget(row);
    column->addLayout(rows);

    m_buttonRow = new QGridLayout();
    m_buttonRow->setObjectName(QStringLiteral("gridLayout_2"));
    m_buttonRow->setSpacing(6);
    m_btnOk = MakeButton(m_frame, "btnOk", QStringLiteral("Ok"));
    m_btnCancel = MakeButton(m_frame, "btnCancel", QStringLiteral("Cancel"));
    m_btnNo = MakeButton(m_frame, "btnNo", QStringLiteral("No"));
    m_gapOkCancel = new QSpacerItem(kGap, kGapHeight, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_gapCancelNo = new QSpacerItem(kGap, kGapHeight, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Expanding spacers at both ends keep the buttons centred whatever the box width.
    m_buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_buttonRow->addWidget(m_btnOk, 0, 1);
    m_buttonRow->addItem(m_gapOkCancel, 0, 2);
    m_buttonRow->addWidget(m_btnCancel, 0, 3);
    m_buttonRow->addItem(m_gapCancelNo, 0, 4);
    m_buttonRow->addWidget(m_btnNo, 0, 5);
    m_buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    column->addLayout(m_buttonRow);
}

void PixmapFontDlg::SetMessage(const QString &text, int mode, unsigned char r, unsigned char g,
                               unsigned char b)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // The box has three text rows; a longer text keeps its first two lines and runs the rest
    // together in the third row, so that nothing of the message is lost.
    if (lines.size() > 3) {
        // Example: four lines a, b, c and d become the rows a, b and "c d".
        const QString rest = lines.mid(2).join(QLatin1Char(' '));
        lines = QStringList{lines[0], lines[1], rest};
    }
    const QString style = QStringLiteral("color: rgb(%1,%2,%3)").arg(r).arg(g).arg(b);
    int widest = 0;
    for (int i = 0; i < 3; ++i) {
        QLineEdit *row = m_rows[i];
        if (i < lines.size()) {
            // Rows get two leading spaces, but the width is measured on the bare line. The box
            // becomes that width plus 50, with a fixed height of 128.
            row->setText(QStringLiteral("  ") + lines[i]);
            row->setStyleSheet(style);
            row->show();
            widest = std::max(widest, QFontMetrics(row->font()).horizontalAdvance(lines[i]));
        } else {
            row->hide();
        }
        row->setReadOnly(true);
    }
    resize(widest + 50, 128);

    // The OK-to-Cancel gap is always collapsed; only mode 1 keeps the 40-pixel gap after Cancel.
    m_gapOkCancel->changeSize(0, kGapHeight, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_btnOk->show();
    if (mode == 1) {
        m_btnCancel->show();
        m_btnNo->hide();
        m_gapCancelNo->changeSize(kGap, kGapHeight, QSizePolicy::Fixed, QSizePolicy::Minimum);
    } else if (mode == 2) {
        m_btnCancel->show();
        m_btnNo->show();
        m_gapCancelNo->changeSize(0, kGapHeight, QSizePolicy::Minimum, QSizePolicy::Minimum);
    } else {
        m_btnCancel->hide();
        m_btnNo->hide();
        m_gapCancelNo->changeSize(0, kGapHeight, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    // changeSize alone does not redo the layout, so the grid is invalidated to pick up the new
    // spacer sizes.
    m_buttonRow->invalidate();
    update();
}

void PixmapFontDlg::SetOkCancelCaptions(const QString &captions)
{
    // OK is reset to plain text first, so a missing language group leaves "Ok" and the Cancel text
    // as they were.
    m_btnOk->setText(QStringLiteral("Ok"));
    m_buttonMode = 1;
    m_btnCancel->show();
    m_btnNo->hide();
    const QStringList groups = captions.split(QLatin1Char(','));
    // Languages 1 to 3 pick their own group, and any other value picks the first. With language 2,
    // the third group's parts get "(A)" and "(C)" appended.
    const int index = (m_language >= 1 && m_language <= 3) ? m_language : 0;
    if (index >= groups.size())
        return;
    const QStringList parts = groups[index].split(QLatin1Char('|'));
    if (parts.size() > 0)
        m_btnOk->setText(parts[0] + QStringLiteral("(A)"));
    if (parts.size() > 1)
        m_btnCancel->setText(parts[1] + QStringLiteral("(C)"));
}

void PixmapFontDlg::SetYesCancelNoCaptions(const QString &captions)
{
    m_buttonMode = 2;
    m_btnCancel->show();
    m_btnNo->show();
    // With the default "Ok|Cancel|No", the buttons read Ok(Y), Cancel(C) and No(N).
    const QStringList parts = captions.split(QLatin1Char('|'));
    if (parts.size() > 0)
        m_btnOk->setText(parts[0] + QStringLiteral("(Y)"));
    if (parts.size() > 1)
        m_btnCancel->setText(parts[1] + QStringLiteral("(C)"));
    if (parts.size() > 2)
        m_btnNo->setText(parts[2] + QStringLiteral("(N)"));
}

void PixmapFontDlg::OkPressed()
{
    // m_answer is left as it is, because RunMessageDialog reads an accepted box as 1 without
    // looking at it.
    accept();
}

void PixmapFontDlg::CancelPressed()
{
    // The answer is stored before reject so that the caller of exec can tell Cancel from No.
    m_answer = 0;
    reject();
}

void PixmapFontDlg::NoPressed()
{
    m_answer = 2;
    reject();
}

void PixmapFontDlg::keyPressEvent(QKeyEvent *event)
{
    // Only the key letters of the current button mode act, and in a box with OK alone the keys
    // of a default button (Enter, Return, Space) while that button can be pressed (the progress
    // box disables it); every other key (Escape in a one-button box among them) is swallowed,
    // so a stray key never closes a message and never answers a question.
    const int key = event->key();
    const bool defaultKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    switch (m_buttonMode) {
    // Mode 0 is a box that no caption setter has touched, as with type 0 in RunMessageDialog.
    case 0:
        if (key == Qt::Key_Y || (defaultKey && m_btnOk->isEnabled()))
            accept();
        break;
    case 1:
        if (key == Qt::Key_A)
            accept();
        else if (key == Qt::Key_C || key == Qt::Key_Escape)
            CancelPressed();
        break;
    case 2:
        if (key == Qt::Key_Y)
            accept();
        else if (key == Qt::Key_N)
            NoPressed();
        else if (key == Qt::Key_C || key == Qt::Key_Escape)
            CancelPressed();
        break;
    default:
        break;
    }
    // Accepting the event without calling QDialog::keyPressEvent keeps the base class from
    // rejecting on Escape or pressing a default button itself.
    event->accept();
}

int RunMessageDialog(const QString &text, int language, unsigned char r, unsigned char g, unsigned char b,
                     int type, const QString &captions)
{
    // The box is made without a parent and deleted here after exec returns.
    auto *box = new PixmapFontDlg(language, nullptr);
    // A timer of the nested event loop may show a second box over this one.
    PixmapFontDlg *const outer = g_msgBox;
    g_msgBox = box;
    // Type 1 always uses the built-in captions and ignores the captions argument.
    if (type == 1)
        box->SetOkCancelCaptions(QString::fromUtf8(kOkCancelCaptions));
    else if (type == 2)
        box->SetYesCancelNoCaptions(captions.isEmpty() ? QStringLiteral("Ok|Cancel|No") : captions);
    box->hide();
    // SetMessage only shows the buttons of the type; the key mode comes from the caption call
    // above.
    box->SetMessage(text, type, r, g, b);
    box->show();
    box->raise();
    box->activateWindow();
    box->setFocus();
    const int rc = box->exec();
    // Any ending other than accept reads m_answer, which stays 0 unless No was pressed.
    const int result = rc == QDialog::Accepted ? 1 : box->Answer();
    // The previous box goes back into g_msgBox before this one is deleted, so the global never
    // names a freed box.
    g_msgBox = outer;
    delete box;
    return result;
}
