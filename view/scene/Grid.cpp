// The floor drawings of the 3DView: the workspace grid around the pointer, the background
// picture laid under the workspace, and the translucent floor of the current LEGO layer.

#include "view/C_VIEW.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "model/ModelGlobals.h"
#include "view/ViewGlobals.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// The span of the workspace along one axis, moved half a block when the half size is a
// multiple of the block so that lines lie on the cell faces.
void Span(int half, double *lo, double *hi)
{
    // Example: half 100, block 10 gives -95..105; with half 105 there is no shift and the span is
    // -105..105.
    const double e = g_blockRes > 0 && half % g_blockRes == 0 ? g_blockRes / 2 : 0;
    *lo = -half + e;
    *hi = half + e;
}

double Distance(const double a[3], double x, double y, double z)
{
    return std::sqrt((a[0] - x) * (a[0] - x) + (a[1] - y) * (a[1] - y) + (a[2] - z) * (a[2] - z));
}

// Alpha of a fine grid point at horizontal distance d from the pointer's cell.
double FadeAlpha(double d)
{
    // Alpha is 1 within 20 blocks and falls linearly to 0 at 40 blocks. With b=10, d=300 gives
    // 1-100/200 = 0.5.
    const double b = g_blockRes;
    return d <= 20 * b ? 1.0 : 1.0 - std::min(1.0, (d - 20 * b) / (20 * b));
}

void TexturedLabel(int32_t tex, const double corners[4][2], double z)
{
    static const int kTex[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // A negative id binds texture 0. This binds directly, which is why callers reset
    // g_boundTexture.
    glBindTexture(GL_TEXTURE_2D, GLuint(std::max(0, tex)));
    glBegin(GL_POLYGON);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2i(kTex[k][0], kTex[k][1]);
        glVertex3d(corners[k][0], corners[k][1], z);
    }
    glEnd();
}

} // namespace

void C_VIEW::DrawWorkspaceGrid()
{
    // The grid is skipped when the eye is below the floor; the check runs before the pick plane is
    // set.
    if (!m_vp3D || m_vp3D->m_eyePoint[2] < 0) {
        return; // seen from below the floor the grid would hide the model
    }
    qzViewport &vp = *m_vp3D;
    // The ground pick plane is set before the flag test, so picking works even with the grid
    // hidden.
    vp.SetPickPlane(0, 0, 1, 0);
    if (!(m_showFlags & 0x08)) {
        return;
    }
    const double B = g_blockRes > 0 ? g_blockRes : 1;
    double X0, X1, Y0, Y1;
    Span(g_workspaceHalfX, &X0, &X1);
    Span(g_workspaceHalfY, &Y0, &Y1);
    // Publishes the span as the grid bounds for other code.
    g_gridXmin = int32_t(X0), g_gridXmax = int32_t(X1);
    g_gridYmin = int32_t(Y0), g_gridYmax = int32_t(Y1);

    // The floor cell under the pointer: the fine grid is drawn around it.
    double P[3] = {0, 0, 0};
    if (g_pCtrl) {
        STPICK floor; // its plane is the ground
        double hit[3];
        // If the floor pick fails, P stays at the origin and the fine grid is drawn around it.
        if (g_pCtrl->PickPoint(&vp, g_pCtrl->m_mouseX, g_pCtrl->m_mouseY, hit, &floor)) {
            P[0] = hit[0], P[1] = hit[1];
        }
    }

    BeginOverlay();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(0.1f);

    const double r = m_gridColor[0] / 255.0, g = m_gridColor[1] / 255.0, b = m_gridColor[2] / 255.0;
    // Lines beyond 50 blocks are skipped. Alpha already reaches 0 at 40 blocks, so points between
    // 40 and 50 are drawn fully transparent.
    const double reach = 50 * B;
    for (int pass = 0; pass < 2; ++pass) {
        // pass 0: lines along y at each x; pass 1: lines along x at each y.
        const double a0 = pass == 0 ? X0 : Y0, a1 = pass == 0 ? X1 : Y1;
        const double b0 = pass == 0 ? Y0 : X0, b1 = pass == 0 ? Y1 : X1;
        const double pa = pass == 0 ? P[0] : P[1], pb = pass == 0 ? P[1] : P[0];
        // Colour is set per vertex so the alpha fades along each strip.
        for (double a = a0; a <= a1; a += B) {
            if (std::fabs(a - pa) > reach) {
                continue;
            }
            glBegin(GL_LINE_STRIP);
            // Skipped points lie only at the two ends of the range, so each strip stays one
            // unbroken line.
            for (double t = b0; t <= b1; t += B) {
                if (std::fabs(t - pb) > reach) {
                    continue;
                }
                const double x = pass == 0 ? a : t, y = pass == 0 ? t : a;
                glColor4d(r, g, b, FadeAlpha(std::hypot(x - P[0], y - P[1])));
                glVertex3d(x, y, 0);
            }
            glEnd();
        }
    }

    // Coarse lines every ten cells, counted from the axes.
    glColor4ub(0, 255, 255, 20);
    glBegin(GL_LINES);
    // Starts at ±10 blocks, so no coarse line lies on an axis; the axis strips cover those.
    for (double x = -10 * B; x >= X0; x -= 10 * B) {
        glVertex3d(x, Y1, 0), glVertex3d(x, Y0, 0);
    }
    for (double x = 10 * B; x <= X1; x += 10 * B) {
        glVertex3d(x, Y1, 0), glVertex3d(x, Y0, 0);
    }
    for (double y = -10 * B; y >= Y0; y -= 10 * B) {
        glVertex3d(X0, y, 0), glVertex3d(X1, y, 0);
    }
    for (double y = 10 * B; y <= Y1; y += 10 * B) {
        glVertex3d(X0, y, 0), glVertex3d(X1, y, 0);
    }
    glEnd();

    // Axis strips: y green, x red.
    const double h = g_halfBlockRes;
    glColor4ub(0, 255, 0, 30);
    glBegin(GL_POLYGON);
    // The strip is one block wide (-h..h), covering the cells on the axis.
    glVertex3d(-h, Y1, 0), glVertex3d(-h, Y0, 0), glVertex3d(h, Y0, 0), glVertex3d(h, Y1, 0);
    glEnd();
    glColor4ub(255, 0, 0, 50);
    glBegin(GL_POLYGON);
    glVertex3d(X0, h, 0), glVertex3d(X0, -h, 0), glVertex3d(X1, -h, 0), glVertex3d(X1, h, 0);
    glEnd();

    // Outline of the workspace.
    const double o = g_blockRes / 8;
    // The outline sits an eighth of a block outside the span so it does not overlap the edge grid
    // lines.
    glColor3ub(255, 0, 255);
    glBegin(GL_LINE_LOOP);
    glVertex3d(X0 - o, Y1 + o, 0), glVertex3d(X0 - o, Y0 - o, 0);
    glVertex3d(X1 + o, Y0 - o, 0), glVertex3d(X1 + o, Y1 + o, 0);
    glEnd();

    // Axis labels lying on the floor, sized by the eye distance so they keep their screen size.
    const double *eye = vp.m_eyePoint;
    glEnable(GL_TEXTURE_2D);
    glColor3ub(255, 255, 255);
    // Labels are lifted a tenth of a block above the floor so they are not hidden by it.
    const double z = 0.1 * B;
    // Label size is a sixtieth of the eye distance to the axis end, so the label is about 2D
    // square just beyond X1.
    const double D = Distance(eye, g_workspaceHalfX, 0, 0) / 20 / 3;
    ScenePushMatrix();
    glTranslated(X1 + 0.25 * D, 0, 0);
    const double xl[4][2] = {{0.5 * D, D}, {0.5 * D, -D}, {2.5 * D, -D}, {2.5 * D, D}};
    TexturedLabel(g_axisLabelTextures[0], xl, z);
    ScenePopMatrix();
    const double E = Distance(eye, 0, g_workspaceHalfY, 0) / 20 / 3;
    ScenePushMatrix();
    glTranslated(0, Y1 + 0.25 * E, 0);
    const double yl[4][2] = {{-E, 2.5 * E}, {-E, 0.5 * E}, {E, 0.5 * E}, {E, 2.5 * E}};
    TexturedLabel(g_axisLabelTextures[1], yl, z);
    ScenePopMatrix();
    glDisable(GL_TEXTURE_2D);
    // The labels bound textures directly, so g_boundTexture is cleared to make the next
    // BindSceneTexture rebind.
    g_boundTexture = -1;
    EndOverlay();
}

// Shrinks the workspace span to the picture's aspect ratio. gx and gy are world units per pixel,
// and the axis with more of them is divided down. Example: span x -100..100, y -50..50 with a
// 100×100 picture gives gx=2, gy=1, l=2, so x becomes -50..50 and y stays, a square. The caller
// must pass a nonzero width and height.
void BackgroundPictureRect(double width, double height, double rect[4])
{
    double X0, X1, Y0, Y1;
    Span(g_workspaceHalfX, &X0, &X1);
    Span(g_workspaceHalfY, &Y0, &Y1);
    const double gx = (X1 - X0) / width, gy = (Y1 - Y0) / height, l = gx / gy;
    rect[0] = X0, rect[1] = X1, rect[2] = Y0, rect[3] = Y1;
    if (gx > gy) {
        rect[0] = std::trunc(X0 / l), rect[1] = std::trunc(X1 / l);
    } else {
        rect[2] = std::trunc(Y0 * l), rect[3] = std::trunc(Y1 * l);
    }
}

void DrawBackgroundPicture(C_VIEW *view)
{
    const QImage *pic = view ? view->m_backgroundPicture : nullptr;
    // Nothing is drawn without a loaded, non-empty picture and a positive texture id.
    if (!pic || pic->isNull() || pic->width() <= 0 || pic->height() <= 0 ||
        view->m_backgroundTextureId <= 0) {
        return;
    }
    const GLuint tex = GLuint(view->m_backgroundTextureId);
    double r[4];
    BackgroundPictureRect(pic->width(), pic->height(), r);
    const double x0 = r[0], x1 = r[1], y0 = r[2], y1 = r[3];
    const double s = g_backgroundScale;
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glEnable(GL_TEXTURE_2D);
    // GL_DECAL shows the texture colour in place of the lit fragment colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, tex);
    glColor3ub(255, 255, 255);
    glBegin(GL_POLYGON);
    // Scaling by g_backgroundScale is about the origin, not the rectangle's centre.
    glTexCoord2i(0, 1), glVertex3d(x0 * s, y1 * s, 0);
    glTexCoord2i(0, 0), glVertex3d(x0 * s, y0 * s, 0);
    glTexCoord2i(1, 0), glVertex3d(x1 * s, y0 * s, 0);
    glTexCoord2i(1, 1), glVertex3d(x1 * s, y1 * s, 0);
    glEnd();
    // Restores the texture environment, enables and current colour pushed above.
    glPopAttrib();
    g_boundTexture = -1;
}

void DrawLegoSlicePlane(C_VIEW *)
{
    if (!g_legoSliceMode) {
        return;
    }
    // Builds the union of the xy bounds of all non-empty groups; with none, nothing is drawn.
    bool any = false;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (const C_GROUP *g : gc_groupList) {
        if (!g || g->CubeCount() == 0) {
            continue;
        }
        xmin = any ? std::min(xmin, g->m_xmin) : g->m_xmin;
        ymin = any ? std::min(ymin, g->m_ymin) : g->m_ymin;
        xmax = any ? std::max(xmax, g->m_xmax) : g->m_xmax;
        ymax = any ? std::max(ymax, g->m_ymax) : g->m_ymax;
        any = true;
    }
    // g_legoLevel counts from 1, so level 1 gives layer 0 at the floor.
    const int L = g_legoLevel - 1;
    if (!any || L < 0 || g_blockRes <= 0) {
        return;
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, 1);
    glBindTexture(GL_TEXTURE_2D, GLuint(SceneTextureId(kTexCross)));
    // Bound directly, so the tracked texture is cleared.
    g_boundTexture = -1;
    glColor3ub(255, 255, 255);
    const int B = g_blockRes;
    // B/50 is integer division: B=100 lifts the plane 2 units above the layer base, while any B
    // below 50 lifts it not at all.
    const double z = L * B + B / 50;
    const double m = std::trunc(1.5 * B);
    // nx and ny are whole block counts. The texture repeats nx+3 times across, one tile per block,
    // counting the 1.5-block margin on each side.
    const double nx = (xmax - xmin) / B, ny = (ymax - ymin) / B;
    glBegin(GL_POLYGON);
    glTexCoord2d(0, ny + 3), glVertex3d(xmin - m, ymax + m, z);
    glTexCoord2d(0, 0), glVertex3d(xmin - m, ymin - m, z);
    glTexCoord2d(nx + 3, 0), glVertex3d(xmax + m, ymin - m, z);
    glTexCoord2d(nx + 3, ny + 3), glVertex3d(xmax + m, ymax + m, z);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(0.5f);
    glColor3ub(0, 0, 0);
    // The outline lies 2 blocks out and a twentieth of a block up, outside the fill's 1.5-block
    // margin.
    const double zl = std::trunc(B * (L + 0.05)), w = 2.0 * B;
    glBegin(GL_LINE_LOOP);
    glVertex3d(xmin - w, ymax + w, zl), glVertex3d(xmin - w, ymin - w, zl);
    glVertex3d(xmax + w, ymin - w, zl), glVertex3d(xmax + w, ymax + w, zl);
    glEnd();
    glPopAttrib();
}
