#pragma once
// What the shell's commands ask of parts that other pieces of the program build: the
// controller's tool reset, the creation menu, the library panel, the workspace picture of the
// renderer, the brick-kind picker. The controller's calls, the floor picture and the
// brick-kind dialog are filled in; the others do nothing (or answer "no") until their owners
// exist. Tests put in the answers they need and reset the set afterwards.

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

struct ShellHooks {
    // Ends the current tool job and releases the toolbox.
    std::function<void()> cancelJobAndResetTools;
    // Clears the pressed state of the model-creation menu items.
    std::function<void()> clearCreationMenuState;
    // Opens the model library on a page (32: the LEGO page) for a brick kind.
    std::function<void(int page, int kind)> openLibraryPage;
    // The picture becomes the workspace floor picture (C_DATA::SetImageTexture as background);
    // false when it was refused (the floor picture is then gone or unchanged, as that says).
    std::function<bool(const QImage &picture)> setBackgroundPicture;
    // The brick-kind question: answers 1 with *kind (0 Original, 1 Mixed, 2 Nano) when a
    // kind was chosen, anything else when refused. Filled with the brick-kind dialog.
    std::function<int(QWidget *parent, int *kind)> askBrickKind;
    // Closes the screen saver's window when it exists.
    std::function<void()> closeScreenSaver;
};

// The one set of hooks; never null.
ShellHooks &GetShellHooks();
// Puts back the program's own calls (after a test replaced some).
void ResetShellHooks();
