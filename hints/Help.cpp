/*
 * Drives the hover hints of the GL menu with three top-level speech bubbles: two dots forming a
 * trail and the text bubble. They are made together on the first hint and kept in globals until
 * DeleteHintBubbles. PopupBubbleSlot stores and shows the text, and ShowAt then places the set
 * beside the pointer. HideStaleHint, run on each tick, uses the pointer flag set by
 * SetPointerInView, while the application-wide event filter hides the set as soon as a modal
 * window or the message box shows.
 */
#include "hints/Help.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "dialogs/PixmapFontDlg.h"
#include "dialogs/SpeechBubble.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuLayout.h"
#include "view/menu/MenuTables.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <climits>

Help *g_help = nullptr;
SpeechBubble *g_hintSmallDot = nullptr;
SpeechBubble *g_hintLargeDot = nullptr;
SpeechBubble *g_hintBubble = nullptr;

Help::Help() : QObject(nullptr)
{
    // A filter on the application sees the Show events of every window, including dialogs opened
    // inside a frame.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

Help::~Help()
{
    // Clears the global only when it names this object, so deleting another Help leaves the
    // registered one in place.
    if (g_help == this)
        g_help = nullptr;
}

int HintRightLimit()
{
    if (!g_parentWgt)
        return INT_MAX;
    // With a 2-D viewport 800 wide, the limit is the screen x of the window's point (800, 0).
    const int width = g_pView && g_pView->m_vp2D ? g_pView->m_vp2D->m_width : g_parentWgt->width();
    return g_parentWgt->mapToGlobal(QPoint(width, 0)).x();
}

void HideHintBubbles()
{
    for (SpeechBubble *b : {g_hintSmallDot, g_hintLargeDot, g_hintBubble}) {
        if (b)
            b->hide();
    }
}

namespace {
bool s_pointerInView = false;

// The item is drawn: shown itself and under shown parents (the toolbox also not folded to its
// icon).
bool ItemDrawn(const STMENUITEM *item)
{
    // Walks up to the root: any hidden ancestor, or the modeling job menu while the toolbox is
    // folded, makes the item undrawn; a null item ends as false.
    for (const STMENUITEM *it = item; it; it = it->parent) {
        if (!it->visible || (it->id == MENU_MODELING_JOB && g_toolboxHidden == 1))
            return false;
    }
    return item != nullptr;
}

// The screen saver shows the model alone: a hint over it, or over the hidden tool bar's
// buttons that the pointer still finds, has no place there.
bool ScreenSaverRunning()
{
    return g_screenSaverState > 0;
}

bool ModalWindowOpen()
{
    // The message box shows itself before it runs modally.
    return QApplication::activeModalWidget() || (g_msgBox && g_msgBox->isVisible());
}
} // namespace

void SetPointerInView(bool in)
{
    s_pointerInView = in;
}

void HideStaleHint()
{
    if (!g_hintBubble || !g_hintBubble->isVisible())
        return;
    const STMENUITEM *item = g_hoverHintItem;
    if (ModalWindowOpen() || ScreenSaverRunning() || !s_pointerInView || !ItemDrawn(item) ||
        !PointInMenuArea(item, g_hoverHintPoint[0], g_hoverHintPoint[1]))
        HideHintBubbles();
}

void DeleteHintBubbles()
{
    for (SpeechBubble **b : {&g_hintSmallDot, &g_hintLargeDot, &g_hintBubble}) {
        // Clearing each pointer lets a later PopupBubbleSlot build a fresh set.
        delete *b;
        *b = nullptr;
    }
    delete g_help;
    g_help = nullptr;
}

bool Help::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        const auto *w = static_cast<QWidget *>(watched);
        // The message box shows itself before it runs modally.
        if (w->isWindow() && (w->isModal() || w == g_msgBox))
            HideHintBubbles();
    }
    // Never consumes an event.
    return QObject::eventFilter(watched, event);
}

void Help::PopupBubbleSlot(QString text)
{
    // One test covers all three bubbles, since they are always made together.
    if (!g_hintSmallDot) {
        // Top-level windows for the whole run: they float over the GL view.
        g_hintSmallDot = new SpeechBubble(nullptr);
        g_hintSmallDot->SetShape(5, false);
        g_hintLargeDot = new SpeechBubble(nullptr);
        g_hintLargeDot->SetShape(10, false);
        g_hintBubble = new SpeechBubble(nullptr);
        g_hintBubble->SetShape(10, true);
    }
    if (text.isEmpty() || ScreenSaverRunning()) {
        HideHintBubbles();
        return;
    }
    m_bubbleText = text;
    g_hintBubble->SetText(text);
    if (!g_hintSmallDot->isVisible()) {
        g_hintSmallDot->show();
        g_hintLargeDot->show();
        g_hintBubble->show();
    }
}

void Help::ShowAt(const QString &, int x, int y)
{
    if (!g_hintSmallDot || m_bubbleText.isEmpty() || ScreenSaverRunning())
        return;
    const int w = g_hintBubble->SetText(m_bubbleText);
    const int r = HintRightLimit();
    // The sum is widened so a large x cannot overflow. With x 500, w 200 and r 800, 760 < 800 puts
    // the dots at 510 and 520 and the bubble at 520; with r 700 they go to 480 and 460 and the
    // bubble to 290.
    if (static_cast<long long>(x) + 60 + w < r) {
        g_hintSmallDot->MoveTo(x + 10, y + 10);
        g_hintLargeDot->MoveTo(x + 20, y + 10);
        g_hintBubble->MoveTo(x + 20, y + 10);
    } else {
        g_hintSmallDot->MoveTo(x - 20, y + 10);
        g_hintLargeDot->MoveTo(x - 40, y + 10);
        g_hintBubble->MoveTo(x - w - 10, y + 10);
    }
    g_hintSmallDot->show();
    g_hintSmallDot->raise();
    g_hintLargeDot->show();
    g_hintLargeDot->raise();
    g_hintBubble->raise();
    g_hintBubble->show();
}
