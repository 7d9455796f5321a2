#pragma once
// The side panels and the palette of the main window: made once by its constructor, placed in
// the Main view, shown and hidden. The panels lie over the native GL view, so they are native
// widgets of their own and are raised whenever they are shown.

#include <QPoint>

class Kivo3D;

// Makes the shared record (start values), modelingJob, modelingJob1 and the hidden palette
// with white as current colour, and connects them: modelingJob's font to modelingJob1, the
// text model and the palette's colour to the renderer (when it exists).
void CreateSidePanels(Kivo3D *window);

// Shows modelingJob with its top-left corner at the point of the Main view (view pixels) and
// modelingJob1 directly under it, both in the panel type. Nothing before the panels exist.
void ShowJobPanelsAt(const QPoint &viewPoint, int type);
// Hides both panels.
void HideJobPanels();
// Shows the palette with its top-left corner at the point of the Main view.
void ShowPaletteAt(const QPoint &viewPoint);
// Moves the palette's top-left corner to the point of the Main view, shown or not.
void MovePaletteTo(const QPoint &viewPoint);

// Where start-up shows the panels until the GL toolbox places them: near the view's top-left
// corner, the palette under the panels.
QPoint DefaultPanelPlace();
QPoint DefaultPalettePlace();
