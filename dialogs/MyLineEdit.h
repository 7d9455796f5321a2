#pragma once
// The number edit of the side panel: a click reports pressed() and released() instead of
// placing the cursor, so the panel can select the whole number on release.

#include <QLineEdit>

class MyLineEdit : public QLineEdit {
    Q_OBJECT
public:
    // Strong focus.
    explicit MyLineEdit(QWidget *parent = nullptr);

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
