/*
 * Each override only emits its signal with this button, the press and release also with the event
 * as received; no base handler runs.
 */
#include "dialogs/MyToolButton.h"

MyToolButton::MyToolButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void MyToolButton::mousePressEvent(QMouseEvent *event)
{
    emit myBtnPressed(event, this);
}

void MyToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    emit myBtnReleased(event, this);
}

void MyToolButton::enterEvent(QEvent *)
{
    emit mouseEnter(this);
}

void MyToolButton::leaveEvent(QEvent *)
{
    emit mouseLeave(this);
}
