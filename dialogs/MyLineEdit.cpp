/*
 * Both mouse handlers only emit their signal; the base handling never runs.
 */
#include "dialogs/MyLineEdit.h"

MyLineEdit::MyLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void MyLineEdit::mousePressEvent(QMouseEvent *)
{
    emit pressed();
}

void MyLineEdit::mouseReleaseEvent(QMouseEvent *)
{
    emit released();
}
