#pragma once
// Help: the one driver of the hint bubbles. While the pointer is over a GL menu item, the main
// window's PopupBubbleSignal gives it the item's hover text, and the view's mouse move then asks
// it to place a trail of two dots and the text bubble beside the pointer. It also watches the
// program's windows: a modal window that shows hides the bubbles at once, since a dialog run
// from inside a frame stops the frames that would otherwise find the hint stale.

#include <QObject>
#include <QString>

class SpeechBubble;

class Help : public QObject {
    Q_OBJECT
public:
    // No parent, empty text; the bubbles are made on the first PopupBubbleSlot. Watches the
    // application's events while it lives.
    Help();
    ~Help() override;

    // Places the trail and the bubble for the screen point (x, y): right of the pointer when
    // x + 60 + w stays left of the view's right edge (w the bubble's width), else left of it;
    // then shows them. The text argument is not used: the bubble shows the last hint text.
    // Nothing happens before the bubbles exist, while the text is empty or while the screen
    // saver runs.
    void ShowAt(const QString &text, int x, int y);
    QString BubbleText() const { return m_bubbleText; }

    // Hides the bubbles when a modal window or the message box shows; lets every event pass.
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // A non-empty text becomes the hint and the bubbles are shown; an empty text hides them,
    // and so does any text while the screen saver runs.
    void PopupBubbleSlot(QString text);

private:
    QString m_bubbleText;
};

extern Help *g_help;
// The trail's dots (radius 5 and 10) and the text bubble; null until the first hint.
extern SpeechBubble *g_hintSmallDot;
extern SpeechBubble *g_hintLargeDot;
extern SpeechBubble *g_hintBubble;

// Hides the two dots and the bubble (the main window is hidden, the program is inactive, or a
// press in the view ends the hint).
void HideHintBubbles();

// The view tells whether the pointer is over it: true with each move, false when it leaves.
void SetPointerInView(bool in);

// Hides the bubbles once their hint is no longer true: a modal window is open (a message box
// or a dialog covers the view), the screen saver runs, the pointer has left the view, or the
// item that gave the hint (g_hoverHintItem) is no longer drawn at the point where the pointer
// found it (its sub-menu folded, the toolbox hid). The main window calls it on every tick;
// nothing while no bubble is shown.
void HideStaleHint();

// Deletes the help object and the bubbles (the main window is going away).
void DeleteHintBubbles();

// The screen x that the bubbles must stay left of: the main window's point at the width of the
// renderer's 2-D view (the main window's width without a renderer; a large value without a
// window).
int HintRightLimit();
