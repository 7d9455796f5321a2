#pragma once
// A tool button that reports presses, releases and hover with itself as an argument, so that
// one slot serves several buttons. It never runs the base press handling: it never shows as
// pressed and never emits clicked().

#include <QToolButton>

class MyToolButton : public QToolButton {
    Q_OBJECT
public:
    // Strong focus, no further state.
    explicit MyToolButton(QWidget *parent = nullptr);

signals:
    void myBtnPressed(QMouseEvent *event, MyToolButton *button);
    void myBtnReleased(QMouseEvent *event, MyToolButton *button);
    void mouseEnter(MyToolButton *button);
    void mouseLeave(MyToolButton *button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
