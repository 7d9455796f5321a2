#pragma once
// The black strip over the main window's top while the screen saver runs ("Blind"); it hands
// its key presses to the controller's screen saver keys.

#include <QPointer>
#include <QWidget>

class ScreenSaver : public QWidget {
    Q_OBJECT
public:
    // No parent: a frameless, black, stay-on-top window named and titled "Blind", 400 x 300.
    explicit ScreenSaver(QWidget *parent = nullptr);

protected:
    // While the saver is on: the key to C_CTRL::KeyPress; otherwise ignored.
    void keyPressEvent(QKeyEvent *event) override;
};

// The strip of the running screen saver; null while it is off.
extern QPointer<ScreenSaver> g_screenSaverWindow;
