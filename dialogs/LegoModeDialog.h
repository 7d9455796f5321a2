#pragma once
// LegoModeDialog: the picture picker of the brick kind when LEGO mode is entered. A left
// press on one of the three bricks chooses its kind and accepts the dialog.

#include <QDialog>

// The kind under a press at (x, y): 0 Original, 1 Mixed, 2 Nano; -1 outside the three areas.
int LegoKindAt(int x, int y);

class LegoModeDialog : public QDialog {
    Q_OBJECT
public:
    // Frameless 303 x 92 dialog with the picture of the program folder's Menu/LegoMode.png;
    // kind 0.
    explicit LegoModeDialog(QWidget *parent = nullptr);
    // The chosen kind (0 when the dialog was closed without a choice).
    int GetMode() const { return m_mode; }

    QWidget *image = nullptr;
    QWidget *lego = nullptr;
    QWidget *hybrid = nullptr;
    QWidget *nano = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_mode = 0;
};
