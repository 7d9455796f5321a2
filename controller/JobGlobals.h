#pragma once
// State the select, create and placement jobs share with the scene drawing, the view's
// slider slots and the palette. The hover pick itself (g_hoverPick, g_hoverPickOn), the
// move switches (g_dXlatOn, g_moveByKeyOn) and the grid span live with the scene
// (view/scene/SceneGlobals.h); g_digging with the controller (controller/C_CTRL.h).

#include <cstdint>

struct STLIBITEM;

// Pointer position and event code of the last event the select job handled (-1 at start):
// an event equal to it in all three is dropped.
extern int32_t g_lastSelectX, g_lastSelectY, g_lastSelectEvent;
// 1 from an accepted left press of the block box (or a line) until its release.
extern int32_t g_boxDragOn;
// The job the eyedropper returns to when it ends (-1 none), kept here while the program has no
// palette (the palette keeps its own, PaletteDialog::PrevJob). g_spoidOn is the palette's.
extern int32_t g_eyedropperReturnJob;
// The model-library item held by a library drag, null when none.
extern STLIBITEM *g_libItemDragged;
// The held item has moved more than 4 pixels inside the panel; the drawing has shrunk it near
// the panel's remove corner (a release there takes it off its page).
extern uint8_t g_libDragInPanel, g_libRemoveArmed;

// The palette's eyedropper switch (PaletteDialog::SetEyedropper, or the same without a
// palette): on remembers the current job, sets g_spoidOn and enters job 25; off returns to the
// remembered job (unless -1) and clears g_spoidOn.
void SetEyedropper(bool on);

class QString;
// Arms the snapshot frame: the capture kind (2 a save's thumbnail, 3 the picture beside a
// board file, whose path target names), capture state 1 and job 20, whose shutter click
// then takes the picture. Without a view or a controller nothing happens (false).
bool ArmCaptureFrame(int kind, const QString &target);
