#pragma once
// The main window's "DefaultView" label: a press is reported as picked(position) and not
// handed on. Nothing listens to it; it is part of the window's look.

#include <QLabel>

class QKIVOLabel : public QLabel {
    Q_OBJECT
public:
    explicit QKIVOLabel(QWidget *parent = nullptr) : QLabel(parent) {}

signals:
    // The press position in the label's own coordinates.
    void picked(QPoint position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
