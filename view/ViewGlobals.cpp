/*
 * Defines the start-up, toolbox and texture globals declared in ViewGlobals.h; each starts at its
 * "nothing yet" value, and every texture id starts at -1 until bound.
 */
#include "view/ViewGlobals.h"

int32_t g_startStage = 0;
uint8_t g_homeLoaded = 0;
int32_t g_homeBlockRes = 0;
QString g_lastLoadedTextureName;
uint8_t g_toolboxHidden = 1;
int32_t g_miniToolboxRect[4] = {};
int32_t g_closeTextureId = -1, g_sliceOffTextureId = -1, g_sliceOnTextureId = -1;
int32_t g_kivoModelTextureId = -1, g_toolboxMiniClickTextureId = -1, g_iconModelingJobTextureId = -1;
int32_t g_edgeDragTextureId = -1;
int32_t g_axisLabelTextures[2] = {-1, -1};
