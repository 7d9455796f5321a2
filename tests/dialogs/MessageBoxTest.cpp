// The message box as every caller sees it: box types, captions in the four languages, the
// key letters and buttons with their answers, the layout of the text rows, the red flag,
// and the progress box.

#include "glview/MessageBox.h"
#include "dialogs/PixmapFontDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>

namespace {

// Holds what the box showed, read while ShowMessageBox is still running. stillOpenAfterAction is
// true when the action left that same box visible, so the helper had to close it with its OK
// button.
struct SeenBox {
    bool shown = false;
    QString ok, cancel, no;
    bool okVisible = false, cancelVisible = false, noVisible = false;
    QString rows[3];
    bool rowVisible[3] = {};
    QString rowStyle;
    int width = 0;
    bool stillOpenAfterAction = false;
};

// Finds a text row by object name. The callers use the result without checking, so every box they
// read must have children named Row1, Row2 and Row3.
QLineEdit *Row(PixmapFontDlg *box, const char *name)
{
    return box->findChild<QLineEdit *>(QString::fromLatin1(name));
}

// Runs ShowMessageBox; once its box is on screen, records what it shows and runs act on it.
// When the box is still open after act, it is closed with its OK button so the test ends.
int ShowAndAct(const QString &text, int language, int mode, const QString &captions,
               const std::function<void(PixmapFontDlg *)> &act, SeenBox *seen)
{
    // The zero-delay timer is armed before ShowMessageBox is called and fires from the event loop
    // that runs while the box waits for an answer. So g_msgBox is the open box here, and the
    // by-reference captures are still live.
    QTimer::singleShot(0, [&] {
        PixmapFontDlg *box = g_msgBox;
        // With no current box the lambda records nothing: seen->shown stays false and the caller's
        // expectations fail on that.
        if (!box)
            return;
        seen->shown = box->isVisible();
        seen->ok = box->OkButton()->text();
        seen->cancel = box->CancelButton()->text();
        seen->no = box->NoButton()->text();
        seen->okVisible = box->OkButton()->isVisible();
        seen->cancelVisible = box->CancelButton()->isVisible();
        seen->noVisible = box->NoButton()->isVisible();
        const char *names[3] = {"Row1", "Row2", "Row3"};
        for (int i = 0; i < 3; ++i) {
            seen->rows[i] = Row(box, names[i])->text();
            seen->rowVisible[i] = Row(box, names[i])->isVisible();
        }
        seen->rowStyle = Row(box, "Row1")->styleSheet();
        seen->width = box->width();
        // act may answer the box. processEvents lets its closing take effect before the check
        // below, so a box that is closing is not also clicked OK.
        act(box);
        QApplication::processEvents();
        // A box that is still open is closed with OK. ShowMessageBox then returns OK's answer, 1,
        // which is why the "does nothing" key cases below expect 1.
        if (g_msgBox == box && box->isVisible()) {
            seen->stillOpenAfterAction = true;
            box->OkButton()->click();
        }
    });
    return ShowMessageBox(text, language, mode, captions);
}

// Key sends a key code; Letter sends a typed character. Used together they check that the box's
// key letters answer in both cases, e.g. 'y' as well as Y.
std::function<void(PixmapFontDlg *)> Key(Qt::Key key)
{
    return [key](PixmapFontDlg *box) { QTest::keyClick(box, key); };
}

std::function<void(PixmapFontDlg *)> Letter(char letter)
{
    return [letter](PixmapFontDlg *box) { QTest::keyClick(box, letter); };
}

// captions holds up to three '|'-separated texts for OK, Cancel and No. A null cancel or no means
// that text is not checked.
struct CaptionCase {
    int mode;
    int language;
    const char *captions;
    const char *ok, *cancel, *no;
    bool cancelShown, noShown;
};

} // namespace

TEST(MessageBox, CaptionsOfEachBoxTypeInEveryLanguage)
{
    // Mode 0 shows OK alone and ignores captions; mode 1 adds Cancel, mode 2 adds No. Languages
    // outside 1..3 (0, 7, -1) give the English texts. Mode 1 ignores captions too ("Mine|Not used"
    // still gives Ok(A)). Mode 1 appends the letters A and C, and mode 2 appends Y, C and N.
    const CaptionCase cases[] = {
        {0, 0, "", "Ok", nullptr, nullptr, false, false},
        {0, 1, "ignored|in|mode0", "Ok", nullptr, nullptr, false, false},
        {1, 0, "", "Ok(A)", "Cancel(C)", nullptr, true, false},
        {1, 1, "", "확인(A)", "취소(C)", nullptr, true, false},
        {1, 2, "", "确认(A)", "取消(C)", nullptr, true, false},
        {1, 3, "", "確認(A)", "キャンセル(C)", nullptr, true, false},
        {1, 7, "Mine|Not used", "Ok(A)", "Cancel(C)", nullptr, true, false},
        {1, -1, "", "Ok(A)", "Cancel(C)", nullptr, true, false},
        {2, 0, "", "Ok(Y)", "Cancel(C)", "No(N)", true, true},
        {2, 0, "Save|Cancel|Not save", "Save(Y)", "Cancel(C)", "Not save(N)", true, true},
        {2, 1, "저장|취소|저장 안함", "저장(Y)", "취소(C)", "저장 안함(N)", true, true},
        {2, 2, "确认|否|撤消", "确认(Y)", "否(C)", "撤消(N)", true, true},
        {2, 3, "保存|キャンセル|保存しない", "保存(Y)", "キャンセル(C)", "保存しない(N)", true, true},
        // Fewer than three captions: the buttons without one keep their form texts.
        {2, 0, "Yes", "Yes(Y)", "Cancel", "No", true, true},
    };
    for (const CaptionCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 language %2 captions %3")
                         .arg(c.mode)
                         .arg(c.language)
                         .arg(QString::fromUtf8(c.captions))
                         .toStdString());
        SeenBox seen;
        // Every case answers by clicking OK, so the expected answer is 1 whatever the mode.
        const int answer = ShowAndAct(
            QStringLiteral("Question"), c.language, c.mode, QString::fromUtf8(c.captions),
            [](PixmapFontDlg *box) { box->OkButton()->click(); }, &seen);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(answer, 1);
        EXPECT_TRUE(seen.okVisible);
        EXPECT_EQ(seen.ok, QString::fromUtf8(c.ok));
        EXPECT_EQ(seen.cancelVisible, c.cancelShown);
        EXPECT_EQ(seen.noVisible, c.noShown);
        if (c.cancel) {
            EXPECT_EQ(seen.cancel, QString::fromUtf8(c.cancel));
        }
        if (c.no) {
            EXPECT_EQ(seen.no, QString::fromUtf8(c.no));
        }
        // Once ShowMessageBox has returned, no box is current any more.
        EXPECT_EQ(g_msgBox, nullptr);
    }
}

TEST(MessageBox, KeyLettersAndButtonsAnswerByBoxType)
{
    struct KeyCase {
        const char *name;
        int mode;
        std::function<void(PixmapFontDlg *)> act;
        int answer;
        bool closes;
    };
    // Answers: 1 for OK, 0 for Cancel or Escape, 2 for No. A key that belongs to another mode,
    // e.g. Y in mode 1, leaves the box open. The helper then closes it with OK, hence answer 1 and
    // closes false.
    const KeyCase cases[] = {
        {"mode 0 Y", 0, Key(Qt::Key_Y), 1, true},
        {"mode 0 y", 0, Letter('y'), 1, true},
        {"mode 0 Escape does nothing", 0, Key(Qt::Key_Escape), 1, false},
        {"mode 0 N does nothing", 0, Key(Qt::Key_N), 1, false},
        {"mode 0 Return", 0, Key(Qt::Key_Return), 1, true},
        {"mode 0 Space", 0, Key(Qt::Key_Space), 1, true},
        {"mode 1 A", 1, Key(Qt::Key_A), 1, true},
        {"mode 1 a", 1, Letter('a'), 1, true},
        {"mode 1 C", 1, Key(Qt::Key_C), 0, true},
        {"mode 1 Escape", 1, Key(Qt::Key_Escape), 0, true},
        {"mode 1 Y does nothing", 1, Key(Qt::Key_Y), 1, false},
        {"mode 1 Cancel button", 1, [](PixmapFontDlg *b) { b->CancelButton()->click(); }, 0, true},
        {"mode 2 Y", 2, Key(Qt::Key_Y), 1, true},
        {"mode 2 n", 2, Letter('n'), 2, true},
        {"mode 2 N", 2, Key(Qt::Key_N), 2, true},
        {"mode 2 C", 2, Key(Qt::Key_C), 0, true},
        {"mode 2 Escape", 2, Key(Qt::Key_Escape), 0, true},
        {"mode 2 A does nothing", 2, Key(Qt::Key_A), 1, false},
        {"mode 2 No button", 2, [](PixmapFontDlg *b) { b->NoButton()->click(); }, 2, true},
        {"mode 2 Cancel button", 2, [](PixmapFontDlg *b) { b->CancelButton()->click(); }, 0, true},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        // Only mode 2 gets captions here, so its buttons read Save, Cancel and Not save.
        const QString captions = c.mode == 2 ? QStringLiteral("Save|Cancel|Not save") : QString();
        const int answer = ShowAndAct(QStringLiteral("Save?"), 0, c.mode, captions, c.act, &seen);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seen.stillOpenAfterAction, !c.closes);
    }
}

TEST(MessageBox, RowsFollowTheLinesOfTheText)
{
    SeenBox one;
    const QString longLine =
        QStringLiteral("A long line that is much wider than the row of buttons below it, "
                       "so the box follows the text and not its buttons.");
    ShowAndAct(longLine, 0, 0, QString(), Key(Qt::Key_Y), &one);
    // Each row's text is the line prefixed by two spaces.
    EXPECT_EQ(one.rows[0], QStringLiteral("  ") + longLine);
    EXPECT_TRUE(one.rowVisible[0]);
    EXPECT_FALSE(one.rowVisible[1]);
    EXPECT_FALSE(one.rowVisible[2]);
    // The expected width is the line's advance in a line edit's default font at 12 points, plus
    // 50. The long line makes the text, not the buttons, set the width.
    QLineEdit probe;
    QFont font = probe.font();
    font.setPointSize(12);
    EXPECT_EQ(one.width, QFontMetrics(font).horizontalAdvance(longLine) + 50);

    SeenBox trailing;
    ShowAndAct(QStringLiteral("First line\n"), 0, 0, QString(), Key(Qt::Key_Y), &trailing);
    EXPECT_EQ(trailing.rows[0], QStringLiteral("  First line"));
    // A trailing newline gives an empty but visible second row holding only the two-space prefix.
    EXPECT_EQ(trailing.rows[1], QStringLiteral("  "));
    EXPECT_TRUE(trailing.rowVisible[1]);
    EXPECT_FALSE(trailing.rowVisible[2]);

    SeenBox three;
    ShowAndAct(QStringLiteral("one\ntwo\nthree"), 0, 0, QString(), Key(Qt::Key_Y), &three);
    EXPECT_EQ(three.rows[2], QStringLiteral("  three"));
    EXPECT_TRUE(three.rowVisible[2]);

    // More lines than rows: nothing of the message is dropped.
    SeenBox five;
    ShowAndAct(QStringLiteral("1\n2\n3\n4\n5"), 0, 0, QString(), Key(Qt::Key_Y), &five);
    EXPECT_EQ(five.rows[0], QStringLiteral("  1"));
    EXPECT_EQ(five.rows[2], QStringLiteral("  3 4 5"));
}

TEST(MessageBox, RedFlagColoursOneBoxOnly)
{
    // The flag colours the rows of the next box red and is reset to 0 once that box is done. The
    // box after it is black again.
    g_msgBoxRedText = 1;
    SeenBox red;
    ShowAndAct(QStringLiteral("Mesh has holes"), 0, 0, QString(), Key(Qt::Key_Y), &red);
    EXPECT_EQ(red.rowStyle, QStringLiteral("color: rgb(255,0,0)"));
    EXPECT_EQ(g_msgBoxRedText, 0);

    SeenBox black;
    ShowAndAct(QStringLiteral("Done"), 0, 0, QString(), Key(Qt::Key_Y), &black);
    EXPECT_EQ(black.rowStyle, QStringLiteral("color: rgb(0,0,0)"));

    // Cleared whatever the answer.
    g_msgBoxRedText = 1;
    SeenBox cancelled;
    // Mode 1 cancelled with Escape still clears the flag.
    ShowAndAct(QStringLiteral("Really?"), 0, 1, QString(), Key(Qt::Key_Escape), &cancelled);
    EXPECT_EQ(g_msgBoxRedText, 0);
}

TEST(ProgressBox, ShowsOpeningTextAndNewestLineWithButtonsDisabled)
{
    // The progress box takes the red flag as well and clears it at once.
    g_msgBoxRedText = 1;
    ShowProgressMessage(QStringLiteral("Reading model.stl"));
    ASSERT_NE(g_progressMsgBox, nullptr);
    PixmapFontDlg *box = g_progressMsgBox;
    EXPECT_TRUE(box->isVisible());
    // It is not modal and its three buttons stay disabled, so the caller keeps running while it
    // shows.
    EXPECT_FALSE(box->isModal());
    EXPECT_FALSE(box->OkButton()->isEnabled());
    EXPECT_FALSE(box->CancelButton()->isEnabled());
    EXPECT_FALSE(box->NoButton()->isEnabled());
    EXPECT_EQ(Row(box, "Row1")->styleSheet(), QStringLiteral("color: rgb(255,0,0)"));
    EXPECT_EQ(g_msgBoxRedText, 0);

    // Each appended line replaces the second row: step 1 is overwritten by step 2. The third row
    // stays hidden, and a true second argument colours the new row red.
    AppendProgressMessage(QStringLiteral("step 1"), false);
    AppendProgressMessage(QStringLiteral("step 2"), true);
    EXPECT_EQ(Row(box, "Row1")->text(), QStringLiteral("  Reading model.stl"));
    EXPECT_EQ(Row(box, "Row2")->text(), QStringLiteral("  step 2"));
    EXPECT_FALSE(Row(box, "Row3")->isVisible());
    EXPECT_EQ(Row(box, "Row2")->styleSheet(), QStringLiteral("color: rgb(255,0,0)"));
    EXPECT_FALSE(box->OkButton()->isEnabled());
    // g_progressMsgText keeps the opening text, not the newest line.
    EXPECT_EQ(g_progressMsgText, QStringLiteral("Reading model.stl"));

    // Close protocol: only a box marked closable is closed by the end of a frame.
    CloseProgressMessage(0);
    // A 0 before any mark leaves the box open, and so does 5.
    EXPECT_EQ(g_progressMsgBox, box);
    CloseProgressMessage(5);
    EXPECT_EQ(g_progressMsgBox, box);
    // 1 marks the box closable but does not close it. The next 0 closes it and clears
    // g_progressMsgClosable.
    CloseProgressMessage(1);
    EXPECT_EQ(g_progressMsgBox, box);
    CloseProgressMessage(0);
    EXPECT_EQ(g_progressMsgBox, nullptr);
    EXPECT_EQ(g_progressMsgClosable, 0);
}

TEST(ProgressBox, NewBoxReplacesAnOpenOne)
{
    ShowProgressMessage(QStringLiteral("first"));
    QPointer<PixmapFontDlg> first = g_progressMsgBox;
    // Showing a second progress box deletes the first, which the QPointer sees as null. The new
    // box shows the new text.
    ShowProgressMessage(QStringLiteral("second"));
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(g_progressMsgBox, nullptr);
    EXPECT_EQ(Row(g_progressMsgBox, "Row1")->text(), QStringLiteral("  second"));
    // Closing follows the same two calls: mark with 1, then close with 0.
    CloseProgressMessage(1);
    CloseProgressMessage(0);
    EXPECT_EQ(g_progressMsgBox, nullptr);
}

TEST(MessageBox, MemoryErrorTextNamesTheErrorNumber)
{
    // Error numbers map to their names with a "MemoryError: " prefix. EDEADLK is given as
    // EDEADLOCK, and numbers outside the table (3, 0) give an empty text.
    EXPECT_EQ(MemoryErrorText(ENOMEM), QStringLiteral("MemoryError: ENOMEM"));
    EXPECT_EQ(MemoryErrorText(ENOENT), QStringLiteral("MemoryError: ENOENT"));
    EXPECT_EQ(MemoryErrorText(EDEADLK), QStringLiteral("MemoryError: EDEADLOCK"));
    EXPECT_EQ(MemoryErrorText(3), QString());
    EXPECT_EQ(MemoryErrorText(0), QString());
}

TEST(MessageBox, PointBuffersAreZeroedAndFlagsStayNull)
{
    // A zero capacity succeeds, with no flag buffer.
    ASSERT_TRUE(AllocPointBuffers(0));
    EXPECT_EQ(g_pointCapacity, 0);
    EXPECT_EQ(g_pointFlags, nullptr);
    ASSERT_TRUE(AllocPointBuffers(1000));
    EXPECT_EQ(g_pointCapacity, 1000);
    ASSERT_NE(g_pointPositions, nullptr);
    ASSERT_NE(g_pointColours, nullptr);
    EXPECT_EQ(g_pointFlags, nullptr);
    // Positions and colours hold three values per point, all zero after allocation. The flag
    // buffer stays null at any capacity.
    for (int i = 0; i < 1000 * 3; ++i)
        ASSERT_EQ(g_pointPositions[i], 0);
    for (int i = 0; i < 1000 * 3; ++i)
        ASSERT_EQ(g_pointColours[i], 0);
}

TEST(MessageBox, BoxShownOverAnotherLeavesTheOuterOneCurrent)
{
    int inner = -1;
    PixmapFontDlg *outerBox = nullptr;
    PixmapFontDlg *afterInner = nullptr;
    SeenBox seen;
    // The outer box's action opens an inner box. The inner ShowAndAct arms its own timer, which
    // fires inside the inner box's loop and answers it with N.
    const int outer = ShowAndAct(
        QStringLiteral("outer"), 0, 1, QString(),
        [&](PixmapFontDlg *box) {
            outerBox = box;
            SeenBox innerSeen;
            inner = ShowAndAct(QStringLiteral("inner"), 0, 2, QString(), Key(Qt::Key_N), &innerSeen);
            // After the inner box returns, g_msgBox points at the outer box again. C then cancels
            // the outer box, giving 0, and nothing stays current.
            afterInner = g_msgBox;
            QTest::keyClick(box, Qt::Key_C);
        },
        &seen);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(afterInner, outerBox);
    EXPECT_EQ(g_msgBox, nullptr);
}
