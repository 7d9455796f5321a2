#pragma once
// The string command queue. Producers (GL menu handlers, the key handler, the main window's
// menu, the board launcher, the executor itself) append a command: a word, and for some words
// a blank and an argument. The frame takes at most one command, at its end, and runs it with
// C_VIEW::ProcessCommand; a busy flag keeps a second command from starting while one is still
// running (for instance while it shows a modal dialog).

#include <QMutex>
#include <QStringList>
#include <cstdint>

extern QStringList g_commandQueue;
// 1 while the frame runs a command; written under g_commandMutex.
extern uint8_t g_commandBusy;
extern QMutex g_commandMutex;
// What the current document was made from; at most one is set. They decide what "Save" does.
extern uint8_t g_docFromVXW, g_docFromSTL, g_docFromImage;

// Sets the document kind: 0 none, 1 workspace file, 2 STL, 3 picture.
void SetDocumentKind(int kind);
