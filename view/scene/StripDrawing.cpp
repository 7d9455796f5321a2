// Whole groups: from their face strips (kept as vertex arrays, StripArrays.h) or, while the
// strips are stale, block by block; and the group that follows the pointer.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/ViewGlobals.h"
#include "view/scene/BlockDrawing.h"
#include "view/scene/SceneGlobals.h"
#include "view/scene/StripArrays.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Axis of each direction, used to pick the eye and shift component that VisibleStripRange
// compares. It must match kAxis in StripArrays.cpp.
const int kDirAxis[6] = {2, 0, 0, 1, 1, 2};
// Answers null and sets *n to 0 when there is no group, no strip table, or a count that is not
// positive.
const STSTRIP *StripsOf(const C_GROUP *g, int *n)
{
    *n = g && g->m_stripTbl ? g->m_stripTbl->m_count : 0;
    return *n > 0 ? static_cast<const STSTRIP *>(g->m_stripTbl->m_cubeBuffLink) : nullptr;
}

// Matches by m_groupID rather than by pointer, so any group object carrying an excluded ID is
// skipped. Null entries in exclusions are ignored.
bool Excluded(const C_GROUP *g, C_GROUP **exclusions, int n)
{
    if (!exclusions) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (exclusions[i] && exclusions[i]->m_groupID == g->m_groupID) {
            return true;
        }
    }
    return false;
}

} // namespace

// Draws each group that has blocks and is not excluded, translated by its move offset. A group
// whose m_renderStippedFace is not 1, and every group in LEGO slice mode, is drawn block by block.
// Any other group binds its texture and is drawn from the strip arrays with plane culling. A group
// flagged for strips that has none is skipped entirely, studs included.
void C_VIEW::DrawGroups(C_GROUP **exclusions, int n)
{
    glEnable(GL_TEXTURE_2D);
    const int model = g_pCtrl ? g_pCtrl->m_currentDefaultModel : 0;
    for (C_GROUP *g : gc_groupList) {
        if (!g || g->CubeCount() == 0 || Excluded(g, exclusions, n)) {
            continue;
        }
        if (g->m_renderStippedFace != 1 || g_legoSliceMode) {
            // Stale strips (an edit, or a strip build that failed) or a layer cut.
            ScenePushMatrix();
            glTranslated(g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ);
            if (model == 9) {
                DrawAllGroupCubes(g);
            } else {
                DrawGroupCubes(g);
            }
            DrawGroupStuds(g);
            ScenePopMatrix();
            continue;
        }
        int count = 0;
        if (!StripsOf(g, &count)) {
            continue;
        }
        BindGroupTexture(g);
        ScenePushMatrix();
        glTranslated(g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ);
        DrawGroupStrips(g, nullptr);
        DrawGroupStuds(g);
        ScenePopMatrix();
    }
}

// With point null, the strips are drawn where the current matrix puts them, and culling shifts
// each plane by the group's move offset. With a point, the point replaces that shift and the
// strips are translated to it, half a block lower in z. When the screen saver runs with exactly
// one of the two mirror flags set, the mirrored immediate-mode path draws instead, without
// culling.
void C_VIEW::DrawGroupStrips(C_GROUP *g, const double *point)
{
    int n = 0;
    const STSTRIP *strips = StripsOf(g, &n);
    if (!strips) {
        return;
    }
    if (g_screenSaverState > 0 && m_vp3D && ((m_vp3D->m_mirrorX != 0) != (m_vp3D->m_mirrorY != 0))) {
        DrawGroupStripsMirrored(g, point);
        return;
    }
    const double *eye = m_vp3D ? m_vp3D->m_eyePoint : nullptr;
    const int job = g_pCtrl ? g_pCtrl->m_currentJob : 0;
    const int model = g_pCtrl ? g_pCtrl->m_currentDefaultModel : 0;
    // A negative group ID never counts as selected.
    const bool selected = g->m_groupID >= 0 && g_pCtrl && g->m_groupID == g_pCtrl->m_selectedGroupID;
    // The cursor group is drawn entirely in g_currentColor, except under models 11 and 12. Passing
    // ownColours false keeps the colour arrays from overriding it.
    const bool overrideColour = g == m_pCursorGroup && model != 11 && model != 12;
    // While the selected group is moved its planes are stale: nothing is culled by plane.
    const bool cull = eye && (point || !(selected && (job == 2 || (job == 0 && m_sliderStatus == 1))));
    double shift[3] = {double(g->m_moveOffsetX), double(g->m_moveOffsetY), double(g->m_moveOffsetZ)};
    if (point) {
        std::copy(point, point + 3, shift);
        ScenePushMatrix();
        glTranslated(point[0], point[1], point[2] - g_halfBlockRes);
    }
    if (overrideColour) {
        glColor3ubv(g_currentColor);
    }
    // The arrays are keyed by the group pointer. Stamping g_sceneFrame keeps the entry alive
    // through DropUnusedStripArrays for this frame.
    const STSTRIPARRAYS &arrays = StripArraysFor(g, strips, n, g_sceneFrame);
    for (int d = 0; d < 6; ++d) {
        const STSTRIPARRAYS::Direction &D = arrays.dir[d];
        const int total = int(D.plane.size());
        if (total == 0) {
            continue;
        }
        int first = 0, last = total;
        if (cull) {
            VisibleStripRange(D, d, eye[kDirAxis[d]], shift[kDirAxis[d]], &first, &last);
        }
        glNormal3fv(kFaceNormals[d]);
        DrawStripRange(D, first, last, !overrideColour);
    }
    if (point) {
        ScenePopMatrix();
    }
}

// Sends one quad per strip in immediate mode, with the corners in the order 0, 3, 2, 1. Each
// corner keeps its own texture coordinate, and records with m_dir above 5 are skipped, as in
// Build.
void C_VIEW::DrawGroupStripsMirrored(C_GROUP *g, const double *point)
{
    int n = 0;
    const STSTRIP *strips = StripsOf(g, &n);
    if (!strips) {
        return;
    }
    if (point) {
        ScenePushMatrix();
        glTranslated(point[0], point[1], point[2] - g_halfBlockRes);
    }
    // A mirrored picture turns every winding round: send the corners the other way.
    static const int kOrder[4] = {0, 3, 2, 1};
    for (int i = 0; i < n; ++i) {
        const STSTRIP &s = strips[i];
        if (s.m_dir > 5) {
            continue;
        }
        const int16_t w = int16_t(s.m_width), h = int16_t(s.m_height);
        const int16_t tex[4][2] = {{0, h}, {0, 0}, {w, 0}, {w, h}};
        glNormal3fv(kFaceNormals[s.m_dir]);
        glColor3ub(s.m_r, s.m_g, s.m_b);
        glBegin(GL_QUADS);
        for (int k : kOrder) {
            glTexCoord2s(tex[k][0], tex[k][1]);
            glVertex3i(s.m_corner[k][0], s.m_corner[k][1], s.m_corner[k][2]);
        }
        glEnd();
    }
    if (point) {
        ScenePopMatrix();
    }
}

// Does nothing without a group or a controller. A group whose m_renderStippedFace is not 1 draws
// its cubes at the move offset, with studs at the raw cursor point inside the pushed matrix.
// Otherwise the strips are drawn at the cursor point plus the optional offset, and the studs at
// that same point after the matrix is popped. Studs appear only in LEGO mode and only when
// m_noStuds is not 1.
void C_VIEW::DrawGroupAtCursor(C_GROUP *g, const STCURSOROFFSET *offset)
{
    if (!g || !g_pCtrl) {
        return;
    }
    const double *cur = g_pCtrl->m_current3DPos;
    const bool studs = g_legoMode && g->m_noStuds != 1;
    if (g->m_renderStippedFace != 1) {
        ScenePushMatrix();
        glTranslated(g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ);
        DrawGroupCubes(g);
        if (studs) {
            DrawGroupStudsAt(g, cur);
        }
        ScenePopMatrix();
        return;
    }
    BindGroupTexture(g);
    double point[3] = {cur[0], cur[1], cur[2]};
    if (offset) {
        point[0] += offset->x, point[1] += offset->y, point[2] += offset->z;
    }
    ScenePushMatrix();
    glTranslated(g->m_moveOffsetX, g->m_moveOffsetY, g->m_moveOffsetZ);
    DrawGroupStrips(g, point);
    ScenePopMatrix();
    if (studs) {
        DrawGroupStudsAt(g, point);
    }
}
