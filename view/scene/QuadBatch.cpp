/*
 * Gathers block faces into four parallel vectors (positions, normals, texture coordinates,
 * colours) and draws them together in Flush; AddFace and AddFaces append, SetCullEye decides which
 * faces are skipped, and SceneBatch hands out the one batch the scene drawers share. Each face
 * becomes four vertices read from the corner tables below, each one the block centre plus a sign
 * times the half block size.
 */
#include "view/scene/QuadBatch.h"

#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/scene/BlockDrawing.h"

#include <GL/gl.h>

const int kFaceOrder[6] = {0, 5, 1, 4, 2, 3};

const int8_t kCornerSigns[6][4][3] = {
    {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}}, // -z
    {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}, // -x
    {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},     // +x
    {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}},     // +y
    {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}}, // -y
    {{-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}},     // +z
};

const int8_t kCornerTex[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

void QuadBatch::AddFace(const STCUBE &c, int face, const uint8_t rgb[3])
{
    if (face < 0 || face > 5) {
        return;
    }
    if (m_cull) {
        // The axis and sign of each face's normal. For example, face 2 (+x) of a block at x = 100
        // with a half size of 5 has its plane at 105, so an eye at x = 90 lies behind it and the
        // face is skipped.
        static const int kAxis[6] = {2, 0, 0, 1, 1, 2};
        static const int kSign[6] = {-1, -1, 1, 1, -1, 1};
        const int32_t centre[3] = {c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32};
        const double plane = centre[kAxis[face]] + kSign[face] * g_halfBlockRes;
        const double e = m_eye[kAxis[face]];
        if (kSign[face] < 0 ? e > plane : e < plane) {
            return;
        }
    }
    const float h = float(g_halfBlockRes);
    const float x = float(c.m_xlatX32), y = float(c.m_xlatY32), z = float(c.m_xlatZ32);
    for (int k = 0; k < 4; ++k) {
        const int8_t *s = kCornerSigns[face][k];
        m_pos.insert(m_pos.end(), {x + s[0] * h, y + s[1] * h, z + s[2] * h});
        m_normal.insert(m_normal.end(),
                        {kFaceNormals[face][0], kFaceNormals[face][1], kFaceNormals[face][2]});
        m_tex.insert(m_tex.end(), {float(kCornerTex[k][0]), float(kCornerTex[k][1])});
        m_colour.insert(m_colour.end(), {rgb[0], rgb[1], rgb[2], 255});
    }
    m_last[0] = rgb[0], m_last[1] = rgb[1], m_last[2] = rgb[2];
}

void QuadBatch::AddFaces(const STCUBE &c, unsigned mask, const uint8_t rgb[3])
{
    for (int face : kFaceOrder) {
        // Bit k stands for face k, so mask 0x21 adds -z and then +z.
        if (mask & (1u << face)) {
            AddFace(c, face, rgb);
        }
    }
}

void QuadBatch::Flush()
{
    // This also guards the read of the last normal below, which needs at least one face.
    if (m_pos.empty()) {
        return;
    }
    // Saving the client array state lets the pop put back whichever arrays the caller had enabled.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_pos.data());
    glNormalPointer(GL_FLOAT, 0, m_normal.data());
    glTexCoordPointer(2, GL_FLOAT, 0, m_tex.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colour.data());
    glDrawArrays(GL_QUADS, 0, GLsizei(m_pos.size() / 3));
    glPopClientAttrib();
    // After an array draw the current colour is undefined; keep the immediate-mode state.
    glColor3ubv(m_last);
    glNormal3fv(&m_normal[m_normal.size() - 3]);
    // clear keeps the vectors' capacity, so the next batch appends without reallocating.
    m_pos.clear();
    m_normal.clear();
    m_tex.clear();
    m_colour.clear();
}

void QuadBatch::SetCullEye(const double *eye)
{
    m_cull = eye != nullptr;
    if (eye) {
        m_eye[0] = eye[0], m_eye[1] = eye[1], m_eye[2] = eye[2];
    }
}

QuadBatch &SceneBatch()
{
    static QuadBatch batch;
    return batch;
}
