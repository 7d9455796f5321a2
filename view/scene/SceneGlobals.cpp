/*
 * Defines the scene's shared variables, returns scene texture ids with a fallback table when the
 * main GL widget has none, wraps the GL matrix stack so that g_glMatrixDepth follows it, and snaps
 * world points to block centres.
 */
#include "view/scene/SceneGlobals.h"

#include "glview/idGL.h"
#include "view/qz/qzResource.h"

#include "model/ModelGlobals.h"

#include <GL/gl.h>

#include <cmath>

int32_t g_boundTexture = -1;
int32_t g_repeatPreviewBlocks = 0;
int32_t g_scaleShownFactor = 1;
C_GROUP *g_scaleShownGroup = nullptr;
int32_t g_lastZoomLevel = -1;
int32_t g_gridXmin = 0, g_gridXmax = 0, g_gridYmin = 0, g_gridYmax = 0;
double g_backgroundScale = 1.0;
STSTUDMESH *g_studMesh = nullptr;

uint8_t g_legoSliceMode = 0;
uint8_t g_clickWhileShiftDown = 0;
uint8_t g_dXlatOn = 0;
uint8_t g_slideDown = 0;
// g_zoomReady is the Scale edit's (model/edits/EditHost.cpp).
int32_t g_imageSplitStep = 0;
int32_t g_miniViewFace = -1;
uint8_t g_moveByKeyOn = 0;
STPICK g_hoverPick;
uint8_t g_hoverPickOn = 0;

// These are all zero, so without a main widget SceneTextureId answers 0 until something fills them
// in.
int32_t g_sceneTextureFallback[kSceneTextureCount] = {0, 0, 0, 0};

int32_t SceneTextureId(SceneTexture which)
{
    int32_t id = -1;
    if (const idGL *v = g_mainGLWidget) {
        switch (which) {
        case kTexCubeSurface:
            id = v->m_cubeSurfaceTexId;
            break;
        case kTexCubeEdge:
            id = v->m_cubeEdgeTexId;
            break;
        case kTexCubeSelected:
            id = v->m_cubeSelectedTexId;
            break;
        case kTexCross:
            id = v->m_crossTexId;
            break;
        default:
            break;
        }
    }
    // A widget id of 0 or less falls back to this table, and anything that is still 0 or negative
    // comes out as 0.
    if (id <= 0 && which >= 0 && which < kSceneTextureCount) {
        id = g_sceneTextureFallback[which];
    }
    return id > 0 ? id : 0;
}

uint64_t g_sceneFrame = 0;

void ScenePushMatrix()
{
    glPushMatrix();
    ++g_glMatrixDepth;
}

void ScenePopMatrix()
{
    glPopMatrix();
    --g_glMatrixDepth;
}

void SnapToBlockGrid(const double p[3], int32_t out[3])
{
    // With b = 10, x = 14 gives trunc(19 / 10) * 10 = 10, x = -16 gives -20 and x = 4 gives 0. For
    // z, 23 gives 20 + 5 = 25 and -7 gives -5.
    const double b = g_blockRes > 0 ? g_blockRes : 1;
    for (int k = 0; k < 2; ++k) {
        const double a = std::fabs(p[k]);
        out[k] = a < b / 2 ? 0 : int32_t((p[k] < 0 ? -1 : 1) * std::trunc((a + b / 2) / b) * b);
    }
    const double o = b * std::trunc(p[2] / b);
    out[2] = int32_t(p[2] >= 0 ? std::trunc(o + b / 2) : std::trunc(o - b / 2));
}
double g_miniViewScale = 20;
