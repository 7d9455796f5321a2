#pragma once
// The front ends through which the whole program talks to the user: the modal message
// box, the non-modal progress box, and the point buffers whose allocation failure is
// reported through the box. GUI thread only.
//
// Texts are shown as given: the caller picks the form of the current language, either
// from four literal forms by g_uiLanguage (1 Korean, 2 Chinese, 3 Japanese, else
// English), or from an "OK:"/"ER:" result text with the forms joined by '|'.

#include "model/ModelHost.h"

#include <QString>

#include <cstdint>

class PixmapFontDlg;

// 1: the next message box or progress box draws its text red. ShowMessageBox clears it when
// its box has closed, ShowProgressMessage when its box is shown.
extern unsigned char g_msgBoxRedText;
// The progress box on screen, null when none.
extern PixmapFontDlg *g_progressMsgBox;
// The text the progress box was opened with.
extern QString g_progressMsgText;
// 1: the progress box is closed by the next CloseProgressMessage(0) (the end of a frame).
extern int32_t g_progressMsgClosable;

// The view's point buffers: positions (3 x int16 a point), colours (3 bytes a point), flags.
extern int32_t g_pointCapacity;
extern int16_t *g_pointPositions;
extern unsigned char *g_pointColours;
extern unsigned char *g_pointFlags;

// Shows text (one to three lines joined by '\n') modally and waits for the answer.
// language: g_uiLanguage (chooses the mode-1 captions). mode: 0 OK, 1 OK/Cancel, 2 OK (Yes),
// Cancel, No with captions "yes|cancel|no" (empty: "Ok|Cancel|No"); captions are ignored in
// modes 0 and 1. Answers 1 for OK/Yes, 0 for Cancel, 2 for No. Clears g_msgBoxRedText.
int32_t ShowMessageBox(const QString &text, int language, int mode, const QString &captions = QString());

// A held pointer (a drag with the button down) must not meet a modal box, which would take
// the button's release. HoldMessageBoxes makes the next OK-only boxes (mode 0) wait, each
// answered 1 at once; ShowHeldMessageBoxes ends the hold and shows them in order. Boxes that
// ask (modes 1 and 2) are shown at once, held or not.
void HoldMessageBoxes();
void ShowHeldMessageBoxes();

// Opens a progress box with text and returns at once, after the box is painted. An earlier
// progress box still open is closed first. Clears g_msgBoxRedText. Pending user input (mouse,
// keys) stays queued: only paints, timers and other non-input events are processed.
void ShowProgressMessage(const QString &text);

// Shows the progress box's opening text with line under it (red when red is true); the
// opening text is not extended. Processes pending non-input events, even without a box.
void AppendProgressMessage(const QString &line, bool red);

// mode 1: the progress box is to be closed; mode 0: closes and deletes it when mode 1 came
// first; other values do nothing.
void CloseProgressMessage(int mode);

// MemoryErrorText (model/ModelHost.h) names the error of a failed allocation.

// Frees the point buffers and allocates them zeroed for count points (flags stay null).
// On failure (or a negative count) shows MemoryErrorText of errno in a message box and answers
// false; then both buffers are null and g_pointCapacity is 0.
bool AllocPointBuffers(int32_t count);
