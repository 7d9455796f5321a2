#include "hints/Help.h"

#include "app/AppGlobals.h"
#include "dialogs/SpeechBubble.h"
#include "view/C_VIEW.h"

#include <QWidget>

#include <climits>

Help *g_help = nullptr;
SpeechBubble *g_hintSmallDot = nullptr;
SpeechBubble *g_hintLargeDot = nullptr;
SpeechBubble *g_hintBubble = nullptr;

Help::Help() : QObject(nullptr) {}

Help::~Help()
{
    if (g_help == this)
        g_help = nullptr;
}

int HintRightLimit()
{
    if (!g_parentWgt)
        return INT_MAX;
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

void DeleteHintBubbles()
{
    for (SpeechBubble **b : {&g_hintSmallDot, &g_hintLargeDot, &g_hintBubble}) {
        delete *b;
        *b = nullptr;
    }
    delete g_help;
    g_help = nullptr;
}

void Help::PopupBubbleSlot(QString text)
{
    if (!g_hintSmallDot) {
        // Top-level windows for the whole run: they float over the GL view.
        g_hintSmallDot = new SpeechBubble(nullptr);
        g_hintSmallDot->SetShape(5, false);
        g_hintLargeDot = new SpeechBubble(nullptr);
        g_hintLargeDot->SetShape(10, false);
        g_hintBubble = new SpeechBubble(nullptr);
        g_hintBubble->SetShape(10, true);
    }
    if (text.isEmpty()) {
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
    if (!g_hintSmallDot || m_bubbleText.isEmpty())
        return;
    const int w = g_hintBubble->SetText(m_bubbleText);
    const int r = HintRightLimit();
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
