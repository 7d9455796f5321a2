#pragma once
// Start-up state shared by the renderer, the main window and the controller.

#include <QString>
#include <QStringList>
#include <cstdint>

// Start-up stage: 0 nothing shown, 1 intro picture, 2 intro model ready (or none), 3 workspace
// settings applied, 4 start-up file or restore done, 5..10 one per frame; 10 is final.
extern int32_t g_startStage;
// The intro model was opened once; g_blockRes at that time.
extern uint8_t g_homeLoaded;
extern int32_t g_homeBlockRes;
// The texture loaded by the last tick of the loader.
extern QString g_lastLoadedTextureName;
// The toolbox is hidden (folded to its icon "ICON_MODELINGJOB", drawn on the square x0, x1,
// y0, y1 under the tool bar's right end) while 1; it is hidden until start stage 5.
extern uint8_t g_toolboxHidden;
extern int32_t g_miniToolboxRect[4];
// Texture ids bound at the end of start-up (the "Main" view keeps the cube textures).
extern int32_t g_closeTextureId, g_sliceOffTextureId, g_sliceOnTextureId, g_kivoModelTextureId;
extern int32_t g_toolboxMiniClickTextureId, g_iconModelingJobTextureId, g_edgeDragTextureId;
extern int32_t g_axisLabelTextures[2];
// g_legoMode and g_legoKind are the workspace files' (model/files/FileHost.h).
#include "model/files/FileHost.h"
