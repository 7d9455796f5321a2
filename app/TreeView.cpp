/*
 * Passes drops on items to QTreeWidget, then signals that the tree needs rebuilding.
 */
#include "app/TreeView.h"

#include <QDropEvent>

void TreeView::dropEvent(QDropEvent *event)
{
    if (!itemAt(event->pos())) {
        event->ignore();
        return;
    }
    QTreeWidget::dropEvent(event);
    emit refreshTreeSignal();
}
