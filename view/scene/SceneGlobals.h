#pragma once
// State the scene drawing shares with the tools and the controller.
//
// The scene writes: g_boundTexture, g_repeatPreviewBlocks, g_scaleShownFactor,
// g_scaleShownGroup, g_lastZoomLevel, the grid span g_gridXmin .. g_gridYmax.
// The scene reads the tool switches below; their jobs set them (all 0 while no tool runs).

#include "controller/STPICK.h"

#include <cstdint>

class C_GROUP;
struct STSTUDMESH;

// GL id of the texture the block drawers bound last; -1 makes the next drawer bind.
extern int32_t g_boundTexture;
// The Split plane's cut position per axis last handed to the side panel.
extern int32_t g_lastCutPos[3];
// Blocks the Repeat preview added in the last frame.
extern int32_t g_repeatPreviewBlocks;
// What the Scale tool shows: the factor (1, 2 or 3) and the group drawn as its result.
extern int32_t g_scaleShownFactor;
extern C_GROUP *g_scaleShownGroup;
// The Scale tool's zoom level of the last frame; the size text follows a change.
extern int32_t g_lastZoomLevel;
// The span of the floor grid drawn last (world units); the pointer code reads it.
extern int32_t g_gridXmin, g_gridXmax, g_gridYmin, g_gridYmax;
// Scale of the background picture (the zoom slider of the main window sets it).
extern double g_backgroundScale;
// The stud mesh the stud drawers use (always the first of the three).
extern STSTUDMESH *g_studMesh;

// LEGO layer view: on/off and the current layer (1 = the lowest, 0 = none).
extern uint8_t g_legoSliceMode;
// Tool switches read by the scenes.
extern uint8_t g_clickWhileShiftDown; // a Shift click starts a rubber band
extern uint8_t g_dXlatOn;             // a move by drag is pending
extern uint8_t g_slideDown;           // a side-panel slider is held
extern uint8_t g_zoomReady;           // the Scale tool has made its copies (model/edits/EditHost.cpp)
extern int32_t g_imageSplitStep;      // step of the image split (2: blocks made)
extern int32_t g_miniViewFace;        // face of the MiniView cube under the pointer, -1 none
extern uint8_t g_moveByKeyOn;         // the pressed block moves by the arrow keys
// The block under the pointer while the select job hovers.
extern STPICK g_hoverPick;
extern uint8_t g_hoverPickOn;

// Texture ids the scene uses when no "Main" view exists (benchmarks and bare GL tests):
// "CubeSurface", "CubeEdge", "CubeSelected", "Cross".
enum SceneTexture { kTexCubeSurface = 0, kTexCubeEdge, kTexCubeSelected, kTexCross, kSceneTextureCount };
extern int32_t g_sceneTextureFallback[kSceneTextureCount];
// The GL id of one of the scene's textures: the "Main" view's when it exists, else the
// fallback; 0 when none is loaded (the blocks are then drawn untextured).
int32_t SceneTextureId(SceneTexture which);

// Frames drawn by the scene (the strip arrays of groups not drawn for a while are dropped).
extern uint64_t g_sceneFrame;
// glPushMatrix / glPopMatrix that keep g_glMatrixDepth in step.
void ScenePushMatrix();
void ScenePopMatrix();
// 72 unit-circle points (cos, sin) at 5-degree steps, made on first use.
const double (*SceneCircleTable())[2];
// World point snapped to block centres (x, y to the nearest centre, z to its layer's centre).
void SnapToBlockGrid(const double p[3], int32_t out[3]);
// Scale of the MiniView content (the controller's MiniView hit test reads it).
extern double g_miniViewScale;
// The status bar text of a frame: pointer cell, frame rate, block count.
class QString;
QString SceneStatusText(const int16_t cell[3], float fps, int blocks);
