// Block and face drawing. Groups drawn block by block collect their faces in the scene's
// quad batch and send them as arrays; single blocks (highlights) are drawn face by face in
// immediate mode. Both give the same quads.

#include "view/scene/BlockDrawing.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "model/StudMesh.h"
#include "view/scene/QuadBatch.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

// Face f (0..5) faces -z, -x, +x, +y, -y, +z. It is also bit f of a block's m_flag, so 0x20 is the
// +z face.
const float kFaceNormals[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};

namespace {

int CurrentJob()
{
    return g_pCtrl ? g_pCtrl->m_currentJob : 0;
}
int CurrentDefaultModel()
{
    return g_pCtrl ? g_pCtrl->m_currentDefaultModel : 0;
}
bool LeftButtonDown()
{
    return g_pCtrl && g_pCtrl->m_leftButtonDown;
}

// glColor3ubv and the batch read three bytes starting at m_r.
const uint8_t *Rgb(const STCUBE &c)
{
    return &c.m_r;
}

// Index list entry i of the group's visible-cube list, or null when it points past the run.
const STCUBE *VisibleCube(const C_GROUP *g, const STCUBE *cubes, int n, int i)
{
    const int idx = g->m_visiCubeList[i];
    return idx >= 0 && idx < n ? &cubes[idx] : nullptr;
}

// The closed cut surface of the LEGO layer: the +z face of every covered block in the layer.
void AddLayerTops(const C_GROUP *g, QuadBatch &batch)
{
    const STCUBE *cubes = g->Cubes();
    // The count is capped at the table's draw count and is 0 without a table.
    const int n = g->m_cubeTbl ? std::min(g->m_cubeTbl->m_drawCount, g->CubeCount()) : 0;
    const int layerZ = LegoLayerZ();
    for (int i = 0; i < n; ++i) {
        const STCUBE &c = cubes[i];
        // Blocks whose +z bit is set already show their top through AddFaces, so they are skipped
        // here to avoid doubling it.
        if (c.m_xlatZ32 == layerZ && !(c.m_flag & 0x20)) {
            batch.AddFace(c, 5, Rgb(c));
        }
    }
}

// The batch leaves out faces turned away from the eye while a group is drawn block by block
// under a plain translation by its move offset (not in a mirrored picture, where the
// windings turn round).
struct CullScope {
    CullScope(QuadBatch &batch, const C_GROUP *g) : m_batch(batch)
    {
        const qzViewport *vp = g_pView ? g_pView->m_vp3D : nullptr;
        // No eye is set when there is no viewport, when the mode is nonzero, or when the screen
        // saver mirrors exactly one axis.
        if (!vp || vp->m_mode != 0 ||
            (g_screenSaverState > 0 && (vp->m_mirrorX != 0) != (vp->m_mirrorY != 0))) {
            return;
        }
        // The eye is moved into the group's unmoved frame: an eye x of 100 and an offset of 10
        // give 90.
        const double eye[3] = {vp->m_eyePoint[0] - g->m_moveOffsetX, vp->m_eyePoint[1] - g->m_moveOffsetY,
                               vp->m_eyePoint[2] - g->m_moveOffsetZ};
        batch.SetCullEye(eye);
    }
    ~CullScope() { m_batch.SetCullEye(nullptr); }
    QuadBatch &m_batch;
};

// Draws the batch and binds the texture when it changes (the batch is flushed first).
void SwitchTexture(QuadBatch &batch, int32_t id)
{
    // Quads already queued belong to the old texture, so they are sent before the bind.
    if (id != g_boundTexture) {
        batch.Flush();
        BindSceneTexture(id);
    }
}

} // namespace

// g_boundTexture lets repeated binds be skipped. It stays right only while other binds update it
// too, as BindGroupTexture does.
void BindSceneTexture(int32_t id)
{
    if (id != g_boundTexture) {
        glBindTexture(GL_TEXTURE_2D, GLuint(id));
        g_boundTexture = id;
    }
}

void BindGroupTexture(const C_GROUP *group)
{
    const int32_t id = SceneTextureId(group && group->m_groupID < 0 ? kTexCubeEdge : kTexCubeSurface);
    glBindTexture(GL_TEXTURE_2D, GLuint(id));
    g_boundTexture = id;
}

int LegoLayerZ()
{
    // For example, a block resolution of 10 at level 3 gives 25.
    return g_blockRes * g_legoLevel - g_blockRes / 2;
}

// ---- One block ---------------------------------------------------------------------------

void DrawCubeFace(const STCUBE &c, int face)
{
    if (face < 0 || face > 5) {
        return;
    }
    const int h = g_halfBlockRes;
    glNormal3fv(kFaceNormals[face]);
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        const int8_t *s = kCornerSigns[face][k];
        glTexCoord2s(kCornerTex[k][0], kCornerTex[k][1]);
        // Each corner is the block centre plus or minus half a block on each axis, as the face's
        // corner signs give.
        glVertex3i(c.m_xlatX32 + s[0] * h, c.m_xlatY32 + s[1] * h, c.m_xlatZ32 + s[2] * h);
    }
    glEnd();
}

void DrawCubeFaces(const STCUBE &c)
{
    for (int face : kFaceOrder) {
        // Only faces whose visibility bit is set are drawn, in kFaceOrder.
        if (c.m_flag & (1u << face)) {
            DrawCubeFace(c, face);
        }
    }
}

void DrawCubeFacesWithTop(const STCUBE &c)
{
    for (int face : kFaceOrder) {
        if ((c.m_flag & (1u << face)) || face == 5) {
            DrawCubeFace(c, face);
        }
    }
}

void DrawCubeFacesBesideMarked(const STCUBE &c, const C_GROUP *g)
{
    if (!(c.m_flag & CUBE_MARKED)) {
        DrawCubeFaces(c);
        return;
    }
    const int r = g_blockRes > 0 ? g_blockRes : 1;
    // Grid indices come from the group's minimum corner: x = 35, xmin = 5 and r = 10 give i = 3. A
    // resolution of 0 is treated as 1.
    const int i = (c.m_xlatX32 - g->m_xmin) / r, j = (c.m_xlatY32 - g->m_ymin) / r,
              k = (c.m_xlatZ32 - g->m_zmin) / r;
    const STCUBE *cubes = g->Cubes();
    const int n = g->CubeCount();
    // Neighbour cell of each face, in the drawing order.
    const int step[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
    for (int face : kFaceOrder) {
        const int at = g->FindCubeAtCell(i + step[face][0], j + step[face][1], k + step[face][2]);
        // A face is drawn only where the neighbour cell holds a marked block. Unmarked blocks fall
        // back to their visible faces.
        if (at >= 0 && at < n && (cubes[at].m_flag & CUBE_MARKED)) {
            DrawCubeFace(c, face);
        }
    }
}

// ---- Groups block by block ---------------------------------------------------------------

void DrawGroupCubes(C_GROUP *g)
{
    if (!g) {
        return;
    }
    BindGroupTexture(g);
    const STCUBE *cubes = g->Cubes();
    const int n = g->CubeCount();
    const STCUBE *pressed = nullptr;
    // The block held by the arrow keys is set aside only for ungrouped groups. It is left out of
    // the loop and then added with all six faces.
    if (g_moveByKeyOn == 1 && g->m_groupID < 0 && g_pCtrl) {
        pressed = g_pCtrl->m_pressedPICK.pCube;
    }
    const int layerZ = LegoLayerZ();
    QuadBatch &batch = SceneBatch();
    const CullScope cull(batch, g);
    if (cubes && g->m_visiCubeList) {
        for (int i = 0; i < g->m_nofVisiCubes; ++i) {
            const STCUBE *c = VisibleCube(g, cubes, n, i);
            if (!c || c == pressed || (g_legoSliceMode && c->m_xlatZ32 > layerZ)) {
                continue;
            }
            batch.AddFaces(*c, c->m_flag, Rgb(*c));
        }
    }
    if (g_legoSliceMode) {
        AddLayerTops(g, batch);
    }
    if (pressed) {
        // A block moved by the arrow keys has left its neighbours: show all its faces.
        batch.AddFaces(*pressed, CUBE_FACE_BITS, Rgb(*pressed));
    }
    // Default model 9 draws none of the temporary blocks.
    if (CurrentDefaultModel() != 9) {
        if (LeftButtonDown()) {
            for (const STCUBE *c : g->m_pTempVisiCubeList) {
                if (c && c->m_xlatZ32 == layerZ && !(c->m_flag & 0x20)) {
                    batch.AddFaces(*c, c->m_flag, Rgb(*c));
                }
            }
        } else if (CurrentJob() == 0 && g_slideDown) {
            for (const STCUBE *c : g->m_pTempVisiCubeList) {
                if (c) {
                    batch.AddFaces(*c, c->m_flag, Rgb(*c));
                }
            }
        }
    }
    // The flush happens while the cull eye is still set; the CullScope destructor clears it
    // afterwards.
    batch.Flush();
}

void DrawAllGroupCubes(C_GROUP *g)
{
    if (!g) {
        return;
    }
    BindGroupTexture(g);
    const STCUBE *cubes = g->Cubes();
    const int n = g->CubeCount();
    const int layerZ = LegoLayerZ();
    QuadBatch &batch = SceneBatch();
    const CullScope cull(batch, g);
    for (int i = 0; i < n; ++i) {
        const STCUBE &c = cubes[i];
        if (g_legoSliceMode && c.m_xlatZ32 > layerZ) {
            continue;
        }
        batch.AddFaces(c, c.m_flag, Rgb(c));
    }
    if (g_legoSliceMode) {
        AddLayerTops(g, batch);
    }
    batch.Flush();
}

// ---- Studs -------------------------------------------------------------------------------

void DrawStud(const STCUBE &c)
{
    // Every stud uses mesh 0, with at most 256 strip vertices, placed at the block centre.
    g_studMesh = &g_studMeshes[0];
    ScenePushMatrix();
    glTranslated(c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32);
    glBegin(GL_TRIANGLE_STRIP);
    const int n = std::min(g_studMesh->stripCount, 256);
    for (int i = 0; i < n; ++i) {
        glNormal3fv(g_studMesh->stripNormals[i]);
        glVertex3fv(g_studMesh->stripVertices[i]);
    }
    glEnd();
    ScenePopMatrix();
}

void DrawGroupStuds(C_GROUP *g)
{
    if (!g || !g_legoMode || g->m_noStuds == 1) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(SceneTextureId(kTexCubeSurface)));
    const STCUBE *cubes = g->Cubes();
    const int n = g->CubeCount();
    const int layerZ = LegoLayerZ();
    for (int i = 0; i < n; ++i) {
        const STCUBE &c = cubes[i];
        if (g_legoSliceMode) {
            // In slice mode, blocks up to a quarter block above the layer take the block colour.
            // For example, a resolution of 10 gives z <= layerZ + 2. Studs are drawn only on layer
            // blocks or on blocks with a visible top.
            if (c.m_xlatZ32 <= layerZ + g_halfBlockRes / 2) {
                glColor3ubv(Rgb(c));
                if (c.m_xlatZ32 == layerZ || (c.m_flag & 0x20)) {
                    DrawStud(c);
                }
            }
        } else if (c.m_flag & 0x20) {
            // Under job 11, selected blocks show the current paint colour.
            const bool painted = CurrentJob() == 11 && (c.m_flag & CUBE_SELECTED);
            glColor3ubv(painted ? g_currentColor : Rgb(c));
            DrawStud(c);
        }
    }
}

void DrawGroupStudsAt(C_GROUP *g, const double p[3])
{
    if (!g || !g_legoMode) {
        return;
    }
    const STCUBE *cubes = g->Cubes();
    const int n = g->CubeCount();
    ScenePushMatrix();
    // Studs are drawn half a block lower than p, for every block that has at least one visible
    // face.
    glTranslated(p[0], p[1], p[2] - g_halfBlockRes);
    for (int i = 0; i < n; ++i) {
        if (cubes[i].m_flag & CUBE_FACE_BITS) {
            glColor3ubv(Rgb(cubes[i]));
            DrawStud(cubes[i]);
        }
    }
    ScenePopMatrix();
}

// ---- Selection drawers -------------------------------------------------------------------

namespace {

enum class SelectionTool { Group, Copy, Paint, Ungroup };

void DrawSelectionFamily(C_GROUP *g, SelectionTool tool)
{
    if (!g) {
        return;
    }
    const bool ungrouped = g->m_groupID < 0;
    int32_t plain, selected;
    // Paint uses one texture for every block. Ungroup shows selected blocks with the edge texture.
    // Group and Copy pick the selected texture by whether the group is ungrouped.
    switch (tool) {
    case SelectionTool::Paint:
        plain = selected = SceneTextureId(ungrouped ? kTexCubeEdge : kTexCubeSurface);
        break;
    case SelectionTool::Ungroup:
        plain = SceneTextureId(kTexCubeSurface);
        selected = SceneTextureId(kTexCubeEdge);
        break;
    default:
        plain = SceneTextureId(ungrouped ? kTexCubeEdge : kTexCubeSurface);
        selected = SceneTextureId(ungrouped ? kTexCubeSurface : kTexCubeSelected);
        break;
    }
    const bool studs = g_legoMode && g->m_noStuds != 1 && tool != SelectionTool::Ungroup;
    // Paint draws its studs once at the end through DrawGroupStuds, and Ungroup draws none.
    const bool studsPerCube = studs && tool != SelectionTool::Paint;
    const int32_t studTex = SceneTextureId(kTexCubeSurface);
    const int layerZ = LegoLayerZ();
    QuadBatch &batch = SceneBatch();
    const STCUBE *cubes = g->Cubes();
    const int n = g->CubeCount();
    // With only one texture, Paint binds it once before the loop.
    if (tool == SelectionTool::Paint) {
        batch.Flush();
        BindSceneTexture(plain);
    }
    for (int i = 0; i < n; ++i) {
        const STCUBE &c = cubes[i];
        const bool sel = c.m_flag & CUBE_SELECTED;
        if (g_legoSliceMode && c.m_xlatZ32 > layerZ) {
            continue; // above the layer: neither block nor stud
        }
        const uint8_t *rgb = (tool == SelectionTool::Paint && sel) ? g_currentColor : Rgb(c);
        SwitchTexture(batch, sel ? selected : plain);
        // Blocks at layerZ or layerZ - 1 get their top face forced on.
        const bool inLayer = g_legoSliceMode && (c.m_xlatZ32 == layerZ || c.m_xlatZ32 == layerZ - 1);
        batch.AddFaces(c, inLayer ? (c.m_flag | 0x20u) : c.m_flag, rgb);
        if (studsPerCube) {
            // A stud is drawn in immediate mode, so the queued quads go first. Binding the stud
            // texture through BindSceneTexture lets the next SwitchTexture see the change and
            // rebind.
            batch.Flush();
            BindSceneTexture(studTex);
            glColor3ubv(rgb);
            DrawStud(c);
        }
    }
    // Temporary blocks are not cut by the slice layer and keep the texture that is bound. Under
    // Paint they also get a stud each.
    for (const STCUBE *c : g->m_pTempVisiCubeList) {
        if (!c) {
            continue;
        }
        const bool sel = c->m_flag & CUBE_SELECTED;
        const uint8_t *rgb = (tool == SelectionTool::Paint && sel) ? g_currentColor : Rgb(*c);
        batch.AddFaces(*c, c->m_flag, rgb);
        if (studs) {
            batch.Flush();
            BindSceneTexture(studTex);
            glColor3ubv(rgb);
            DrawStud(*c);
        }
    }
    batch.Flush();
    if (tool == SelectionTool::Paint) {
        DrawGroupStuds(g);
    }
}

} // namespace

void DrawGroupSelectionCubes(C_GROUP *g)
{
    DrawSelectionFamily(g, SelectionTool::Group);
}
void DrawCopySelectionCubes(C_GROUP *g)
{
    DrawSelectionFamily(g, SelectionTool::Copy);
}
void DrawPaintSelectionCubes(C_GROUP *g)
{
    DrawSelectionFamily(g, SelectionTool::Paint);
}
void DrawUngroupSelectionCubes(C_GROUP *g)
{
    DrawSelectionFamily(g, SelectionTool::Ungroup);
}
