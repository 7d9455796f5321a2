/*
 * Emits picked with the press position; the base label never sees presses.
 */
#include "app/QKIVOLabel.h"

#include <QMouseEvent>

void QKIVOLabel::mousePressEvent(QMouseEvent *event)
{
    emit picked(event->pos());
}
