// The speech bubble's size by its rows, and the hint object: nothing before the first text,
// the trail right or left of the pointer by the view's right edge, hidden on an empty text,
// the focus that stays where it was, and a modal window that hides them as it shows.

#include "PanelTestSupport.h"

#include "app/AppGlobals.h"
#include "dialogs/PixmapFontDlg.h"
#include "dialogs/SpeechBubble.h"
#include "hints/Help.h"
#include "model/ModelHost.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

int Advance(const QString &family, int size, const QString &text)
{
    return QFontMetrics(QFont(family, size)).horizontalAdvance(text);
}

} // namespace

TEST(SpeechBubble, SizeByRows)
{
    g_uiLanguage = 0;
    SpeechBubble bubble;
    bubble.SetShape(10, true);
    const int size = bubble.FontSize();
    const struct {
        const char *text;
        int rows, height;
        const char *widest;
    } cases[] = {
        {"Move", 1, 22, "Move"},
        {"Move\nthe selected group", 2, 60, "the selected group"},
        {"a\nbb\nccc", 3, 65, "ccc"},
        {"a\nbb\nccc\ndddd", 4, 85, "dddd"},
        {"wide line here\n", 2, 60, "wide line here"},
        {"1\n2\n3\n4\n5\n6", 4, 85, "4 5 6"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const int w = bubble.SetText(text);
        const int width = Advance(QStringLiteral("Areal"), size, QString::fromLatin1(c.widest));
        EXPECT_EQ(w, width + 20) << c.text;
        EXPECT_EQ(bubble.width(), width + 20) << c.text;
        EXPECT_EQ(bubble.height(), c.height) << c.text;
        EXPECT_EQ(bubble.RowCount(), c.rows) << c.text;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bubble.rows[i]->isVisibleTo(&bubble), i < c.rows) << c.text << " row " << i;
        EXPECT_FALSE(bubble.btnOK->isVisibleTo(&bubble));
    }
    // The rows past the third share the fourth.
    EXPECT_EQ(bubble.rows[3]->text(), QStringLiteral("4 5 6"));
    // After one row, three rows show again.
    bubble.SetText(QStringLiteral("one"));
    EXPECT_EQ(bubble.rows[0]->geometry(), QRect(10, 4, bubble.width() - 20, 20));
    bubble.SetText(QStringLiteral("x\ny\nz"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bubble.rows[i]->isVisibleTo(&bubble));
    EXPECT_EQ(bubble.rows[1]->geometry().topLeft(), QPoint(15, 35));
}

TEST(SpeechBubble, KoreanWidthsAreMeasuredInTheKoreanFace)
{
    g_uiLanguage = 1;
    SpeechBubble bubble;
    bubble.SetShape(10, true);
    const QString text = QStringLiteral("선택한 그룹을 이동합니다");
    EXPECT_EQ(bubble.SetText(text), Advance(QStringLiteral("Gulim"), bubble.FontSize(), text) + 20);
    EXPECT_EQ(bubble.rows[0]->font().family(), QStringLiteral("Gulim"));
    g_uiLanguage = 0;
}

TEST(SpeechBubble, SmallBubbleIsARoundDot)
{
    SpeechBubble dot;
    dot.SetShape(5, false);
    EXPECT_EQ(dot.size(), QSize(10, 10));
    EXPECT_FALSE(dot.rows[0]->isVisibleTo(&dot));
    EXPECT_TRUE(dot.frame->styleSheet().contains(QStringLiteral("#00ffde")));
    EXPECT_FALSE(dot.mask().contains(QPoint(0, 0))) << "the corners are cut away";
    EXPECT_TRUE(dot.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(dot.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dot.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dot.testAttribute(Qt::WA_ShowWithoutActivating));
}

// The hints are checked against the X focus, which a window activated by a test running
// beside them would take: the suite runs alone with the other ...OnScreen suites.
struct HintOnScreen : ::testing::Test {
    void SetUp() override
    {
        g_uiLanguage = 0;
        window.setGeometry(100, 100, 800, 600);
        edit = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        g_parentWgt = &window;
        g_help = new Help();
    }
    void TearDown() override
    {
        DeleteHintBubbles();
        g_parentWgt = nullptr;
    }
    QWidget window;
    QLineEdit *edit = nullptr;
};

TEST_F(HintOnScreen, NothingBeforeTheFirstText)
{
    g_help->ShowAt(QStringLiteral("ignored"), 300, 300);
    EXPECT_EQ(g_hintSmallDot, nullptr);
    EXPECT_EQ(g_hintBubble, nullptr);
    g_help->PopupBubbleSlot(QString());
    ASSERT_NE(g_hintSmallDot, nullptr) << "the first call makes the bubbles";
    EXPECT_FALSE(g_hintBubble->isVisible());
    g_help->ShowAt(QStringLiteral("ignored"), 300, 300);
    EXPECT_FALSE(g_hintBubble->isVisible()) << "no text yet";
}

TEST_F(HintOnScreen, TrailRightOrLeftOfThePointerByTheViewsRightEdge)
{
    g_help->PopupBubbleSlot(QStringLiteral("Move a group"));
    ASSERT_TRUE(g_hintBubble->isVisible());
    EXPECT_EQ(g_hintSmallDot->size(), QSize(10, 10));
    EXPECT_EQ(g_hintLargeDot->size(), QSize(20, 20));
    const int w = g_hintBubble->width();
    const int r = HintRightLimit();
    EXPECT_EQ(r, window.mapToGlobal(QPoint(800, 0)).x());
    const int y = 300;

    int x = r - 61 - w;
    g_help->ShowAt(QStringLiteral("the text argument is not used"), x, y);
    EXPECT_EQ(g_hintSmallDot->Place(), QPoint(x + 10, y + 10));
    EXPECT_EQ(g_hintLargeDot->Place(), QPoint(x + 20, y + 10));
    EXPECT_EQ(g_hintBubble->Place(), QPoint(x + 20, y + 10));
    EXPECT_EQ(g_hintBubble->rows[0]->text(), QStringLiteral("Move a group"));

    x = r - 60 - w;
    g_help->ShowAt(QString(), x, y);
    EXPECT_EQ(g_hintSmallDot->Place(), QPoint(x - 20, y + 10));
    EXPECT_EQ(g_hintLargeDot->Place(), QPoint(x - 40, y + 10));
    EXPECT_EQ(g_hintBubble->Place(), QPoint(x - w - 10, y + 10));
    for (SpeechBubble *b : {g_hintSmallDot, g_hintLargeDot, g_hintBubble})
        EXPECT_TRUE(b->isVisible());
}

TEST_F(HintOnScreen, EmptyTextHidesAndTheNextTextShowsAgain)
{
    g_help->PopupBubbleSlot(QStringLiteral("Paint"));
    g_help->ShowAt(QString(), 200, 200);
    g_help->PopupBubbleSlot(QString());
    for (SpeechBubble *b : {g_hintSmallDot, g_hintLargeDot, g_hintBubble})
        EXPECT_FALSE(b->isVisible());
    g_help->PopupBubbleSlot(QStringLiteral("Copy\nthe group"));
    EXPECT_TRUE(g_hintBubble->isVisible());
    EXPECT_EQ(g_hintBubble->height(), 60);
    HideHintBubbles();
    EXPECT_FALSE(g_hintSmallDot->isVisible());
}

TEST_F(HintOnScreen, TheFocusStaysWhereItWas)
{
    g_help->PopupBubbleSlot(QStringLiteral("Rotate by 90 degrees"));
    g_help->ShowAt(QString(), 300, 300);
    for (SpeechBubble *b : {g_hintSmallDot, g_hintLargeDot, g_hintBubble})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(g_hintBubble->isActiveWindow());
}

// A window that covers the view as the modal part of a command hides the hint the moment it
// shows: such a command runs inside a frame, so no later frame would find the hint stale. The
// message box counts though it shows itself before it turns modal; a plain window does not.
TEST_F(HintOnScreen, AModalWindowHidesTheBubblesAsItShows)
{
    const struct {
        const char *what;
        std::function<QWidget *()> make;
        bool hides;
    } cases[] = {
        {"modal dialog",
         [] {
             auto *d = new QDialog;
             d->setModal(true);
             return d;
         },
         true},
        {"message box",
         [] {
             g_msgBox = new PixmapFontDlg(0);
             return g_msgBox;
         },
         true},
        {"plain window", [] { return new QWidget; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        g_help->PopupBubbleSlot(QStringLiteral("Open a workspace file"));
        g_help->ShowAt(QString(), 300, 300);
        ASSERT_TRUE(g_hintBubble->isVisible());
        std::unique_ptr<QWidget> w(c.make());
        w->show();
        for (SpeechBubble *b : {g_hintSmallDot, g_hintLargeDot, g_hintBubble})
            EXPECT_EQ(b->isVisible(), !c.hides);
        w->hide();
        g_msgBox = nullptr;
    }
}
