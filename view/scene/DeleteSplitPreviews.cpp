// The previews of the Delete and Split tools: the group being deleted from, block by block
// up to its live count, with the faces that the taken blocks lay open; and the Split job's
// translucent cut plane with its outline, whose position the cut uses.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/files/FileHost.h"
#include "view/scene/BlockDrawing.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

#include <algorithm>

// The cut position per axis last handed to the side panel.
int32_t g_lastCutPos[3] = {0, 0, 0};

namespace {

// Packs the colour into one int (r=255, g=0, b=16 gives 0xFF0010) and calls glColor3ub only when
// it differs from *last. Packed values never go below zero, so a *last of -1 forces the first
// call.
void SetColourIfNew(const STCUBE &c, int *last)
{
    const int rgb = (c.m_r << 16) | (c.m_g << 8) | c.m_b;
    if (rgb != *last) {
        glColor3ub(c.m_r, c.m_g, c.m_b);
        *last = rgb;
    }
}

// One quad looking into the box, texture coordinates (0,1), (0,0), (1,0), (1,1).
void InnerQuad(const float n[3], const double v[4][3])
{
    // The texture corners follow the vertex order of v, so v[0] gets (0,1) and v[2] gets (1,0).
    static const int kTex[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    glNormal3f(n[0], n[1], n[2]);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2i(kTex[k][0], kTex[k][1]);
        glVertex3dv(v[k]);
    }
}

} // namespace

// Draws the group's blocks up to the smaller of the table's draw count and the cube count. Blocks
// with no flags, and marked or selected blocks, are skipped, so the taken blocks vanish from the
// preview. Box selection (select mode 3) then adds the inner faces, and LEGO mode adds studs in a
// second loop.
void C_VIEW::DrawDeletePreview(C_GROUP *g)
{
    if (!g || !g->Cubes())
        return;
    BindGroupTexture(g);
    const STCUBE *cubes = g->Cubes();
    // With no cube table, n is 0: no blocks or studs are drawn, but the inner box faces still can
    // be.
    const int n = g->m_cubeTbl ? std::min(g->m_cubeTbl->m_drawCount, g->CubeCount()) : 0;
    const int layerZ = LegoLayerZ();
    // Shared by both loops, so the stud loop skips glColor3ub for a colour already current.
    int last = -1;
    for (int q = 0; q < n; ++q) {
        const STCUBE &c = cubes[q];
        if (c.m_flag == 0 || (c.m_flag & (CUBE_MARKED | CUBE_SELECTED)))
            continue;
        SetColourIfNew(c, &last);
        // In slice mode, blocks below the layer show their visible faces, and blocks on it also
        // show the cut top. Blocks above the layer are left out.
        if (g_legoSliceMode) {
            if (c.m_xlatZ32 < layerZ)
                DrawCubeFaces(c);
            else if (c.m_xlatZ32 == layerZ)
                DrawCubeFacesWithTop(c);
        } else {
            DrawCubeFacesBesideMarked(c, g);
        }
    }
    if (g_pCtrl && g_pCtrl->m_selectMode == 3)
        DrawDeleteBoxInnerFaces(g);
    if (g_legoMode != 1)
        return;
    // The studs use the texture that BindGroupTexture picks for no group, not the block texture.
    BindGroupTexture(nullptr);
    for (int q = 0; q < n; ++q) {
        const STCUBE &c = cubes[q];
        // Unlike the first loop, blocks with no flags are not skipped here.
        if (c.m_flag & (CUBE_MARKED | CUBE_SELECTED))
            continue;
        SetColourIfNew(c, &last);
        if (!g->m_noStuds && (!g_legoSliceMode || c.m_xlatZ32 <= layerZ))
            DrawStud(c);
    }
}

// Turns m_deleteBox (min and max per axis: x in [0],[1], y in [2],[3], z in [4],[5]) into cell
// indices relative to the group's minimum. It then draws the faces that look into the box for each
// block on the one-cell layer around it. Example: h=5, r=10, xmin=0, box x 15..45 gives i0=2,
// i1=4.
void C_VIEW::DrawDeleteBoxInnerFaces(C_GROUP *g)
{
    if (!g || !g->Cubes())
        return;
    // r falls back to 1 so that a zero block size cannot divide by zero.
    const int h = g_halfBlockRes, r = g_blockRes > 0 ? g_blockRes : 1;
    const int32_t *b = m_deleteBox;
    const int i0 = (b[0] + h - g->m_xmin) / r, i1 = (b[1] - h - g->m_xmin) / r;
    const int j0 = (b[2] + h - g->m_ymin) / r, j1 = (b[3] - h - g->m_ymin) / r;
    const int k0 = (b[4] + h - g->m_zmin) / r, k1 = (b[5] - h - g->m_zmin) / r;
    // Per layer outside the box: which cell coordinate is fixed, its value, and the face
    // (normal index) that looks into the box; corners relative to the block centre.
    struct Layer {
        int axis, at, face;
        int corner[4][3];
    };
    // One entry per side of the box. The layer below the box (k0-1) shows its +z face (5), the
    // layer left of it (i0-1) its +x face (2), and so on, so every quad faces into the opened box.
    const Layer layers[6] = {
        {2, k0 - 1, 5, {{-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}}},
        {0, i0 - 1, 2, {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}},
        {0, i1 + 1, 1, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
        {1, j0 - 1, 3, {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}}},
        {1, j1 + 1, 4, {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}}},
        {2, k1 + 1, 0, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
    };
    const int lo[3] = {i0, j0, k0}, hi[3] = {i1, j1, k1};
    glBegin(GL_QUADS);
    for (const Layer &L : layers) {
        // u and w are the two axes other than the fixed one: axis 0 gives 1,2; axis 1 gives 0,2;
        // axis 2 gives 0,1.
        const int u = L.axis == 0 ? 1 : 0, w = L.axis == 2 ? 1 : 2;
        for (int a = lo[w]; a <= hi[w]; ++a) {
            for (int c = lo[u]; c <= hi[u]; ++c) {
                int cell[3];
                cell[L.axis] = L.at, cell[u] = c, cell[w] = a;
                // A negative or out-of-range index means no block in that cell.
                const int q = g->FindCubeAtCell(cell[0], cell[1], cell[2]);
                if (q < 0 || q >= g->CubeCount())
                    continue;
                const STCUBE &cube = g->Cubes()[q];
                if (cube.m_flag & CUBE_FACE_BITS)
                    continue; // only blocks hidden inside the group
                glColor3ub(cube.m_r, cube.m_g, cube.m_b);
                double v[4][3];
                for (int k = 0; k < 4; ++k) {
                    // Corners lie h either side of the block centre. The face with corner z=+1
                    // sits at centre+h, the top surface of that block.
                    v[k][0] = cube.m_xlatX32 + L.corner[k][0] * h;
                    v[k][1] = cube.m_xlatY32 + L.corner[k][1] * h;
                    v[k][2] = cube.m_xlatZ32 + L.corner[k][2] * h;
                }
                InnerQuad(kFaceNormals[L.face], v);
            }
        }
    }
    // One glBegin covers all quads; glColor, glNormal and glTexCoord are allowed between glBegin
    // and glEnd.
    glEnd();
}

// Finds the split group, draws its dashed box and snaps m_jobFacePoint to the block grid as
// m_splitCutPos. For a plane index 0-2 it then draws a translucent rectangle and an outline at the
// cut over the group's extent. glPushAttrib/glPopAttrib restore every state changed here.
void C_VIEW::DrawSplitPlane(int plane)
{
    if (m_splitGroupID < 0 || !g_pData)
        return;
    C_GROUP *g = g_pData->FindGroupById(m_splitGroupID);
    if (!g)
        return;
    const int r = g_blockRes > 0 ? g_blockRes : 1, h = r / 2;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4ub(0, 255, 255, 50);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, 1);
    DrawDashedGroupBox(g);
    glColor4ub(0, 255, 255, 50);
    const double *p = m_jobFacePoint;
    // Clamps to ±2e9, inside the int32 range, before the conversion so far points cannot overflow
    // it.
    auto t = [](double v) { return int32_t(std::clamp(v, -2.0e9, 2.0e9)); };
    // x and y snap to half-block offsets, z to whole blocks. With r=10, half 5 and p=27: x becomes
    // (22/10)*10+5 = 25, z becomes 20. Integer division truncates, so negative points snap toward
    // zero.
    m_splitCutPos[0] = t(p[0] - g_halfBlockRes) / r * r + g_halfBlockRes;
    m_splitCutPos[1] = t(p[1] - g_halfBlockRes) / r * r + g_halfBlockRes;
    m_splitCutPos[2] = t(p[2]) / r * r;
    glPolygonOffset(1, 1);
    if (plane >= 0 && plane <= 2) {
        const int32_t mins[3] = {g->m_xmin, g->m_ymin, g->m_zmin};
        const int32_t maxs[3] = {g->m_xmax, g->m_ymax, g->m_zmax};
        const int32_t sizes[3] = {g->m_sizeX, g->m_sizeY, g->m_sizeZ};
        const int32_t c = m_splitCutPos[plane];
        // Compared with the value last sent, so an unchanged cut does not reset the slider each
        // frame.
        if (c != g_lastCutPos[plane]) {
            // The side panel's slider follows the plane only when its cut moved.
            g_lastCutPos[plane] = c;
            // The slider gets the cut's cell index. Example: c=25, half 5, min 0, r 10 gives 3.
            g_pData->SetModelingJobSlider(plane, (c + g_halfBlockRes - mins[plane]) / r, 0, sizes[plane], 1,
                                          1);
        }
        const int u = plane == 0 ? 1 : 0, w = plane == 2 ? 1 : 2;
        auto rect = [&](GLenum mode, double widen) {
            const double ul = mins[u] - widen, uh = maxs[u] + widen, wl = mins[w] - widen,
                         wh = maxs[w] + widen;
            const double corners[4][2] = {{ul, wh}, {ul, wl}, {uh, wl}, {uh, wh}};
            glBegin(mode);
            for (const auto &k : corners) {
                double v[3];
                v[plane] = c, v[u] = k[0], v[w] = k[1];
                glVertex3dv(v);
            }
            glEnd();
        };
        // The fill extends h+2r past the group bounds, the outline only h; with r=10 that is 25
        // and 5 units.
        rect(GL_POLYGON, h + 2 * r);
        glColor3ub(255, 0, 255);
        rect(GL_LINE_LOOP, h);
    } else {
        glColor3ub(255, 0, 255);
    }
    glPopAttrib();
}
