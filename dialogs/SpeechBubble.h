#pragma once
// SpeechBubble: a small frameless window in #00ffde with rounded corners that shows a hint
// text of up to four rows next to the pointer, or, as a "small bubble", a round dot of the
// trail that leads to it. It shows without activation and lets the pointer through, so the
// view under it keeps the focus and the mouse; a window mask rounds it on screens without a
// compositor.

#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QPushButton;

class SpeechBubble : public QDialog {
    Q_OBJECT
public:
    // The form (382 x 102, four text rows, a hidden OK button); tool window, frameless, on
    // top; the point size of the texts from the count panel's first font size.
    explicit SpeechBubble(QWidget *parent = nullptr);

    // isText: the text bubble (bold rows, sized by SetText); else a round dot of 2 x radius.
    void SetShape(int radius, bool isText);
    // Splits text at its line feeds into rows (more than four lines: the rest joined into the
    // fourth row), sizes the bubble to them and answers its width (widest row + 20).
    int SetText(const QString &text);
    // Moves the bubble to the screen point and remembers it.
    void MoveTo(int x, int y);
    QPoint Place() const { return m_place; }
    // The widest advance of the used rows in the measuring font ("Gulim" in the Korean UI,
    // "Areal" otherwise, at the bubble's point size); 0 when no row holds text.
    int TextWidth();
    int RowCount() const { return m_rowCount; }
    int FontSize() const { return m_fontSize; }

    QFrame *frame = nullptr;
    QPushButton *btnOK = nullptr;
    // The text rows, textBubbleLabel first.
    QLabel *rows[4] = {};

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateMask();

    int m_rowCount = 0;
    int m_fontSize = 8;
    int m_radius = 10;
    bool m_isText = true;
    QPoint m_place;
};
