// Drawn by the scene files: the scene renderer, block and face drawing, selection highlights
// and guide lines, the workspace grid, the background picture and the LEGO layer plane.
// Until they are built these members draw nothing; the scene files replace this file.

#include "view/C_VIEW.h"

void C_VIEW::Draw3DScene() {}
void C_VIEW::DrawMiniViewModel() {}
void C_VIEW::DrawSelectJobScene() {}
void C_VIEW::DrawCreateJobScene() {}
void C_VIEW::DrawGroupJobScene() {}
void C_VIEW::DrawCopyJobScene() {}
void C_VIEW::DrawUngroupJobScene() {}
void C_VIEW::DrawPaintJobScene() {}
void C_VIEW::DrawDeleteJobScene() {}
void C_VIEW::DrawRepeatJobScene() {}
void C_VIEW::DrawMirrorJobScene() {}
void C_VIEW::DrawRotateJobScene() {}
void C_VIEW::DrawSplitJobScene() {}
void C_VIEW::DrawCaptureJobScene() {}
void C_VIEW::DrawPastedGroupScene() {}
void C_VIEW::DrawLibraryPlacementScene() {}
void C_VIEW::DrawScaleJobScene() {}
void C_VIEW::DrawImageSplitJobScene() {}
void C_VIEW::DrawGroups(C_GROUP **, int) {}
void C_VIEW::DrawGroupStrips(C_GROUP *, const double *) {}
void C_VIEW::DrawGroupStripsMirrored(C_GROUP *, const double *) {}
void C_VIEW::DrawGroupAtCursor(C_GROUP *, const STCURSOROFFSET *) {}
void C_VIEW::DrawSelectionBrackets() {}
void C_VIEW::DrawGroupBrackets(C_GROUP *) {}
void C_VIEW::DrawDashedGroupBox(C_GROUP *) {}
void C_VIEW::DrawGroupLocators() {}
void C_VIEW::DrawSlicePlane(int, bool) {}
void C_VIEW::DrawSelectionBox(const int[3], const int[3]) {}
void C_VIEW::DrawRubberBand() {}
void C_VIEW::DrawWorkspaceGrid() {}
void DrawBackgroundPicture(C_VIEW *) {}
