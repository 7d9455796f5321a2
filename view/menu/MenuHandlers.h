#pragma once
// The handlers that the sub-entries of Kivo.cfg name ("eventProc") and the render managers
// of its items ("renderManager"). Each handler takes (sub-entry, x, y in GL window
// coordinates, event id, kind 0 hover / 1 press / 2 drag / 3 release) and works on the
// sub-entry's owner; a null sub-entry or owner does nothing (the toolbox handler excepted,
// which the command executor calls without one).

#include "view/menu/MenuItem.h"

class C_GROUP;

// File buttons: the pressed look on a press, a command word on a release.
void MainEscButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainHomeButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainMineButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainPGButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainRedoButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainUndoButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainLibButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainSettingButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
// Building modes.
void MainCubeButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainLegoButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
// Open and Save buttons fold their sub-menu out and back; the entries queue the word.
void MainOpenButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainSaveButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainOpenSubButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void MainSaveSubButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
// Library tabs.
void MyLibButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void LegoLibButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void KivoLibButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
// Creation menu (events 33 ... 42), colour menu (145 ... 156), zoom steps.
void DefaultButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void ModelColorButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
void ZoomButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);
// Toolbox (events 65 ... 76, the letters A ... L); ToolboxHandler.cpp.
void ModelingButtonHandler(STMENUSUBITEM *sub, int x, int y, int eventId, int kind);

// The toolbox buttons by tool index (letter - 'A'): MENU_MOVE, MENU_RESIZE, MENU_ROTATE,
// MENU_REPEAT, MENU_FLIP, MENU_SPLIT, MENU_GROUP, MENU_UNGROUP, MENU_COPY, MENU_DELETE,
// MENU_COLOR, MENU_MOLD.
extern const int32_t g_toolboxButtonIds[12];
// The letter of the last press on a toolbox button ('L' for Mold), -1 after the release.
extern int32_t g_pressedToolboxLetter;
// Places the two property panels under the toolbox (x + 7, y + 72) in the layout (0 text,
// 1 scale factor, 2 sizes, 3 sizes with cut button, 4 rotate buttons, 5 axis choice) and
// shows them; a null item hides both. Layout 2 with a selected group (and no model being
// placed) makes the selection exactly that group.
void ShowJobPanels(STMENUITEM *item, int layout);
// Moves the palette just below the toolbox (x + 3, y + texture height x scale + 1, view
// pixels), leaving it shown or hidden. Nothing without the toolbox item.
void PlacePaletteUnderToolbox(const STMENUITEM *toolbox);

// Render managers (MenuRenderManagers.cpp).
void RenderNothing(STMENUITEM *item, int arg);
void RenderGroupTree(STMENUITEM *item, int arg);
void RenderModelingJob(STMENUITEM *item, int arg);
void RenderColorModel(STMENUITEM *item, int arg);

// The colours of the colour menu, index = event id - 145.
extern const uint8_t g_modelColorTable[12][3];
// Handler state: the Save-menu highlight under the last press, and what the Setting button
// saves at its press to put back at its release.
extern STMENUITEM *g_pressedSaveEntry;
extern int32_t g_savedModelKind;
extern C_GROUP *g_savedCursorGroup;
extern int64_t g_savedCubeUsedIndex;
