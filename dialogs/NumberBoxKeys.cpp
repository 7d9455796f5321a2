/*
 * Key filter of a number edit, owned by the edit: keys that type or confirm a number stay with the
 * edit, and any other key press is sent on to the edit's parent widget and swallowed. While the
 * holdsNumber callback answers false the filter passes every key to the edit.
 */
#include "dialogs/NumberBoxKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

NumberBoxKeys::NumberBoxKeys(QLineEdit *box, std::function<bool()> holdsNumber)
    : QObject(box), m_holdsNumber(std::move(holdsNumber))
{
}

void NumberBoxKeys::Install(QLineEdit *box, std::function<bool()> holdsNumber)
{
    if (box)
        box->installEventFilter(new NumberBoxKeys(box, std::move(holdsNumber)));
}

bool NumberBoxKeys::KeepsKey(int key, Qt::KeyboardModifiers modifiers, bool editing)
{
    // Ctrl combinations always go to the parent, even Ctrl with a digit.
    if (modifiers & Qt::ControlModifier)
        return false;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return true;
    switch (key) {
    case Qt::Key_Minus:
    case Qt::Key_Plus:
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Cursor keys stay only while the edit is modified or holds a selection, so before any
        // typing Left goes to the parent.
        return editing;
    default:
        return false;
    }
}

bool NumberBoxKeys::eventFilter(QObject *watched, QEvent *event)
{
    // An empty callback counts as holding a number.
    if (event->type() != QEvent::KeyPress || (m_holdsNumber && !m_holdsNumber()))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || !box->parentWidget())
        return false;
    if (KeepsKey(key->key(), key->modifiers(), box->isModified() || box->hasSelectedText())) {
        // Return confirms the number: the editing keys belong to the workspace again.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            box->setModified(false);
        return false;
    }
    QCoreApplication::sendEvent(box->parentWidget(), key);
    return true;
}
