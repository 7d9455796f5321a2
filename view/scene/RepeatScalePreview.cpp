// The Repeat and Scale previews: the copies the Repeat tool is about to add along a face, and
// a group drawn two or three times larger for the Scale tool.
//
// Both draw from the group's strip arrays (StripArrays.h), the same arrays the scene draws
// the group with, so a preview costs about what drawing its copies as groups would. The last,
// partial copy of a Repeat takes the strips of its layers only: the strips across the cut
// are clipped by two clip planes, the strips lying in the cut direction are chosen by their
// sorted plane coordinate (so a face on the cut plane belongs to the block that owns it), and
// the open end of the cut is closed with the faces of its boundary layer.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/ViewGlobals.h"
#include "view/scene/BlockDrawing.h"
#include "view/scene/QuadBatch.h"
#include "view/scene/SceneGlobals.h"
#include "view/scene/StripArrays.h"
#include "view/scene/ToolPreviews.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

const int kDirAxis[6] = {2, 0, 0, 1, 1, 2};
// The translation of the partial copy on the modelview while the slice drawers run (their
// strips are culled against the eye moved back by it).
double g_partialShift[3] = {0, 0, 0};

int AxisOfFace(int face)
{
    return kDirAxis[face];
}

bool PositiveFace(int face)
{
    return face == 2 || face == 3 || face == 5;
}

int32_t Coord(const STCUBE &c, int axis)
{
    return axis == 0 ? c.m_xlatX32 : axis == 1 ? c.m_xlatY32 : c.m_xlatZ32;
}

void AxisSpan(const C_GROUP *g, int axis, int32_t *mn, int32_t *mx, int32_t *size)
{
    *mn = axis == 0 ? g->m_xmin : axis == 1 ? g->m_ymin : g->m_zmin;
    *mx = axis == 0 ? g->m_xmax : axis == 1 ? g->m_ymax : g->m_zmax;
    *size = axis == 0 ? g->m_sizeX : axis == 1 ? g->m_sizeY : g->m_sizeZ;
}

const STSTRIPARRAYS *ArraysOf(const C_GROUP *g)
{
    const int n = g->m_stripTbl ? g->m_stripTbl->m_count : 0;
    if (n <= 0 || g->m_renderStippedFace != 1) {
        return nullptr;
    }
    return &StripArraysFor(g, static_cast<const STSTRIP *>(g->m_stripTbl->m_cubeBuffLink), n, g_sceneFrame);
}

// The part of one layer cut [lo, hi] along axis that is drawn: strips whose planes lie on the
// axis keep those inside the cut, a face on a bound only when its block lies inside.
struct Cut {
    int axis = -1;
    double lo = 0, hi = 0;
};

void PlaneRange(const STSTRIPARRAYS::Direction &d, int dir, const Cut &cut, int *first, int *last)
{
    const bool positive = dir == 2 || dir == 3 || dir == 5;
    auto begin = d.plane.begin(), end = d.plane.end();
    // Positive faces: (lo, hi]; negative faces: [lo, hi).
    auto a = positive ? std::upper_bound(begin, end, cut.lo) : std::lower_bound(begin, end, cut.lo);
    auto b = positive ? std::upper_bound(begin, end, cut.hi) : std::lower_bound(begin, end, cut.hi);
    *first = std::max(*first, int(a - begin));
    *last = std::min(*last, int(b - begin));
}

// The group's strips shifted by shift (the translation already on the modelview), culled
// against the eye; with a cut only its part.
void DrawStripsShifted(const STSTRIPARRAYS &arrays, const double *eye, const double shift[3], const Cut *cut)
{
    for (int d = 0; d < 6; ++d) {
        const STSTRIPARRAYS::Direction &D = arrays.dir[d];
        const int total = int(D.plane.size());
        if (total == 0) {
            continue;
        }
        int first = 0, last = total;
        if (eye) {
            VisibleStripRange(D, d, eye[kDirAxis[d]], shift[kDirAxis[d]], &first, &last);
        }
        const bool across = cut && kDirAxis[d] != cut->axis;
        if (cut && !across) {
            PlaneRange(D, d, *cut, &first, &last);
        }
        if (across) {
            glEnable(GL_CLIP_PLANE0);
            glEnable(GL_CLIP_PLANE1);
        }
        glNormal3fv(kFaceNormals[d]);
        DrawStripRange(D, first, last, true);
        if (across) {
            glDisable(GL_CLIP_PLANE0);
            glDisable(GL_CLIP_PLANE1);
        }
    }
}

void SetCutPlanes(const Cut &cut)
{
    double lower[4] = {0, 0, 0, -cut.lo};
    double upper[4] = {0, 0, 0, cut.hi};
    lower[cut.axis] = 1;
    upper[cut.axis] = -1;
    glClipPlane(GL_CLIP_PLANE0, lower);
    glClipPlane(GL_CLIP_PLANE1, upper);
}

// The slice tables of the group hold its layers along axis (they are kept for one axis at a
// time, so their first and last layers are checked against it).
bool SlicesOnAxis(const C_GROUP *g, int axis, int32_t mn, int32_t size)
{
    if (!g->m_sliceCount || !g->m_sliceStart || !g->m_sliceCubes || g->m_nofSlices != size) {
        return false;
    }
    const STCUBE *c = g->Cubes();
    const int n = g->CubeCount();
    for (int sl : {0, size - 1}) {
        if (g->m_sliceCount[sl] > 0) {
            const int idx = g->m_sliceCubes[g->m_sliceStart[sl]];
            if (idx < 0 || idx >= n || Coord(c[idx], axis) != mn + int64_t(sl) * g_blockRes) {
                return false;
            }
        }
    }
    return true;
}

// The blocks of the partial copy: the first m layers (positive faces) or the last m. Closes
// the open end with the faces of the boundary layer and answers the blocks of the m layers.
int DrawPartialCopy(C_VIEW *view, C_GROUP *g, int axis, int m, bool positive, const double shift[3])
{
    int32_t mn, mx, S;
    AxisSpan(g, axis, &mn, &mx, &S);
    if (m <= 0 || S <= 0) {
        return 0;
    }
    m = std::min(m, S);
    const int r = g_blockRes, h = g_halfBlockRes;
    Cut cut;
    cut.axis = axis;
    cut.lo = positive ? mn - h : double(mx) + h - double(m) * r;
    cut.hi = positive ? mn - h + double(m) * r : double(mx) + h;
    const double *eye = view->m_vp3D ? view->m_vp3D->m_eyePoint : nullptr;
    const int openFace = positive ? (axis == 0 ? 2 : axis == 1 ? 3 : 5) : (axis == 0 ? 1 : axis == 1 ? 4 : 0);
    const int openSlice = positive ? m - 1 : S - m;
    const int32_t openCoord = mn + openSlice * r;
    const STCUBE *c = g->Cubes();
    const int n = g->CubeCount();

    BindSceneTexture(SceneTextureId(kTexCubeSurface));
    if (const STSTRIPARRAYS *arrays = ArraysOf(g)) {
        SetCutPlanes(cut);
        DrawStripsShifted(*arrays, eye, shift, &cut);
    } else {
        // Stale strips: the visible blocks of the layers one by one.
        QuadBatch &batch = SceneBatch();
        for (int i = 0; i < g->m_nofVisiCubes; ++i) {
            const STCUBE &b = c[g->m_visiCubeList[i]];
            const int32_t v = Coord(b, axis);
            if (v > cut.lo && v < cut.hi) {
                const uint8_t rgb[3] = {b.m_r, b.m_g, b.m_b};
                batch.AddFaces(b, b.m_flag & CUBE_FACE_BITS, rgb);
            }
        }
        batch.Flush();
    }
    if (g_legoMode && g->m_noStuds != 1) {
        for (int i = 0; i < g->m_nofVisiCubes; ++i) {
            const STCUBE &b = c[g->m_visiCubeList[i]];
            const int32_t v = Coord(b, axis);
            if (v > cut.lo && v < cut.hi) {
                glColor3ub(b.m_r, b.m_g, b.m_b);
                DrawStud(b);
            }
        }
    }

    int64_t count = 0;
    QuadBatch &batch = SceneBatch();
    const bool closeEnd = m < S;
    if (SlicesOnAxis(g, axis, mn, S)) {
        for (int sl = positive ? 0 : S - m; sl < (positive ? m : S); ++sl) {
            count += g->m_sliceCount[sl];
        }
        if (closeEnd) {
            const int *list = g->m_sliceCubes + g->m_sliceStart[openSlice];
            for (int i = 0; i < g->m_sliceCount[openSlice]; ++i) {
                const STCUBE &b = c[list[i]];
                const uint8_t rgb[3] = {b.m_r, b.m_g, b.m_b};
                batch.AddFace(b, openFace, rgb);
            }
        }
    } else {
        for (int i = 0; i < n; ++i) {
            const int32_t v = Coord(c[i], axis);
            if (v > cut.lo && v < cut.hi) {
                ++count;
            }
            if (closeEnd && v == openCoord) {
                const uint8_t rgb[3] = {c[i].m_r, c[i].m_g, c[i].m_b};
                batch.AddFace(c[i], openFace, rgb);
            }
        }
    }
    batch.Flush();
    return int(std::min<int64_t>(count, INT32_MAX));
}

// The most copies the workspace can show along one axis: a length from outside (a typed
// value) never makes the preview draw more than that.
int64_t CopyLimit(int64_t S)
{
    const int64_t span = 2 * int64_t(std::max({g_workspaceHalfX, g_workspaceHalfY, g_workspaceHeight, 1}));
    return span / (S * std::max(g_blockRes, 1)) + 2;
}

} // namespace

int C_VIEW::DrawRepeatPreview(int id, int face, int n)
{
    C_GROUP *g = g_pData ? g_pData->FindGroupById(id) : nullptr;
    if (!g || face < 0 || face > 5 || n <= 0 || g->CubeCount() == 0) {
        return 0;
    }
    const int axis = AxisOfFace(face);
    int32_t mn, mx, S;
    AxisSpan(g, axis, &mn, &mx, &S);
    if (S <= 0) {
        return 0;
    }
    const bool positive = PositiveFace(face);
    const int64_t sign = positive ? 1 : -1, r = g_blockRes;
    const int64_t k = std::min<int64_t>(n / S, CopyLimit(S));
    const int64_t N = g->CubeCount();
    const double *eye = m_vp3D ? m_vp3D->m_eyePoint : nullptr;
    glEnable(GL_TEXTURE_2D);
    BindGroupTexture(g);
    ScenePushMatrix();
    const STSTRIPARRAYS *arrays = ArraysOf(g);
    for (int64_t i = 1; i <= k; ++i) {
        double shift[3] = {0, 0, 0};
        shift[axis] = double(sign * i * S * r);
        ScenePushMatrix();
        glTranslated(shift[0], shift[1], shift[2]);
        if (arrays) {
            DrawStripsShifted(*arrays, eye, shift, nullptr);
        } else {
            DrawGroupCubes(g);
        }
        DrawGroupStuds(g);
        ScenePopMatrix();
    }
    double shift[3] = {0, 0, 0};
    shift[axis] = double(sign * (k + 1) * S * r);
    glTranslated(shift[0], shift[1], shift[2]);
    std::copy(shift, shift + 3, g_partialShift);
    const int m = int(n % S);
    const int partial = positive ? DrawPartialCopy(this, g, axis, m, true, shift)
                                 : (axis == 2   ? DrawRepeatSlicesZ(g, m)
                                    : axis == 0 ? DrawRepeatSlicesX(g, m)
                                                : DrawRepeatSlicesY(g, m));
    ScenePopMatrix();
    return int(std::min<int64_t>(int64_t(partial) + k * N, INT32_MAX));
}

namespace {

int SlicesOnNegativeSide(C_GROUP *g, int axis, int m)
{
    return g && g_pView ? DrawPartialCopy(g_pView, g, axis, m, false, g_partialShift) : 0;
}

} // namespace

int DrawRepeatSlicesZ(C_GROUP *g, int m)
{
    return SlicesOnNegativeSide(g, 2, m);
}

int DrawRepeatSlicesX(C_GROUP *g, int m)
{
    return SlicesOnNegativeSide(g, 0, m);
}

int DrawRepeatSlicesY(C_GROUP *g, int m)
{
    return SlicesOnNegativeSide(g, 1, m);
}

void C_VIEW::DrawGroupScaled(C_GROUP *g, int a)
{
    if (!g || a < 1) {
        return;
    }
    const int h = g_halfBlockRes;
    const int32_t t[3] = {(a - 1) * (h - g->m_xmin), (a - 1) * (h - g->m_ymin), (a - 1) * (h - g->m_zmin)};
    glEnable(GL_TEXTURE_2D);
    BindSceneTexture(SceneTextureId(kTexCubeSurface));
    ScenePushMatrix();
    glTranslated(t[0], t[1], t[2]);
    DrawGroupStripsScaled(g, a, t);
    glScaled(a, a, a);
    DrawGroupBrackets(g);
    ScenePopMatrix();
}

void C_VIEW::DrawGroupStripsScaled(C_GROUP *g, int a, const int32_t t[3])
{
    const STSTRIPARRAYS *arrays = g ? ArraysOf(g) : nullptr;
    if (!arrays || a < 1) {
        return;
    }
    const double *eye = m_vp3D ? m_vp3D->m_eyePoint : nullptr;
    const bool selected = g_pCtrl && g->m_groupID == g_pCtrl->m_selectedGroupID;
    ScenePushMatrix();
    glScaled(a, a, a);
    for (int d = 0; d < 6; ++d) {
        const STSTRIPARRAYS::Direction &D = arrays->dir[d];
        const int total = int(D.plane.size());
        if (total == 0) {
            continue;
        }
        int first = 0, last = total;
        if (eye) {
            const int ax = kDirAxis[d];
            // The selected group's strip planes lie at a q + t: the eye is compared there.
            const double e = selected ? (eye[ax] - t[ax]) / a : eye[ax];
            VisibleStripRange(D, d, e, 0, &first, &last);
        }
        glNormal3fv(kFaceNormals[d]);
        DrawStripRange(D, first, last, true);
    }
    ScenePopMatrix();
}
