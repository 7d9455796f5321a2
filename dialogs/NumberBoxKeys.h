#pragma once
// The keys of a side panel's number box. A line edit takes every key it has a use for (Ctrl+Z
// as its own undo, Delete, the arrows), so the panel behind it, which hands its keys to the
// controller, would never see them. A number box keeps what typing a number needs, and the
// editing keys (Delete, the arrows, Home, End) while the user edits its text; any other key,
// and the editing keys once a number is confirmed, go to the panel, so Ctrl+Z, Ctrl+Y, the
// other shortcuts, Esc, Delete and the arrow moves act on the workspace while the box has the
// focus.

#include <QObject>
#include <Qt>

#include <functional>

class QLineEdit;

class NumberBoxKeys : public QObject {
public:
    // Takes the box and, for a box that holds a number only at times, the question whether it
    // does now (empty: always). Filters the box's key presses from now on; the box owns the
    // filter. The other keys go to the box's parent widget.
    static void Install(QLineEdit *box, std::function<bool()> holdsNumber = {});
    // Answers whether a number box keeps the key: digits, signs, the decimal point, Backspace,
    // Return and Enter, Tab; Delete, Left, Right, Home and End while editing (text selected or
    // typed since the last Return); never while Ctrl is held.
    static bool KeepsKey(int key, Qt::KeyboardModifiers modifiers, bool editing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberBoxKeys(QLineEdit *box, std::function<bool()> holdsNumber);
    std::function<bool()> m_holdsNumber;
};
