/*
 * Builds and places the face box. Its extents become four corners per face through kCorner, the
 * offset moves those corners into world space, and each face's plane constant follows from its
 * outward normal. World corners and planes are computed only in UpdateFaceBoxPlanes, so it has to
 * run after any change to the extents or the offset.
 */
#include "model/FaceBox.h"

#include "model/ModelGlobals.h"

// The face order is shared with kCorner and with the neighbour links of the cell index.
const float g_faceNormal[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};

namespace {
// Corner order of each face, counter-clockwise seen from outside: for each corner, which
// extent (0 min, 1 max) it takes on x, y and z.
constexpr uint8_t kCorner[6][4][3] = {
    {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},
    {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
    {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
};

void RebuildCorners(STFACEBOX *box)
{
    // m_extent holds the minima at 0..2 and the maxima at 3..5.
    const int32_t *e = box->m_extent;
    for (int f = 0; f < 6; ++f) {
        box->m_face[f].m_nofVertex = 4;
        for (int v = 0; v < 4; ++v)
            for (int a = 0; a < 3; ++a)
                box->m_face[f].m_local[v][a] = kCorner[f][v][a] ? e[3 + a] : e[a];
    }
}
} // namespace

void ConstructFaceBox(STFACEBOX *box)
{
    for (STFACEPOLY &f : box->m_face)
        f.m_nofVertex = 0;
    box->m_nofFace = 6;
}

void BuildUnitCubeFaceBox(STFACEBOX *box, int size)
{
    // Also sets the global half block size. Example: size 10 gives extents -5 .. 5, while an odd
    // size 7 gives -3 .. 3.
    g_halfBlockRes = size / 2;
    const int h = size / 2;
    for (int a = 0; a < 3; ++a) {
        box->m_extent[a] = -h;
        box->m_extent[3 + a] = h;
    }
    RebuildCorners(box);
}

void SetFaceBoxExtents(STFACEBOX *box, double xmin, double xmax, double ymin, double ymax, double zmin,
                       double zmax)
{
    // The arguments come per axis as min then max, but are stored with all minima first.
    // static_cast truncates toward zero, so 2.7 becomes 2 and -2.7 becomes -2.
    box->m_extent[0] = static_cast<int32_t>(xmin);
    box->m_extent[1] = static_cast<int32_t>(ymin);
    box->m_extent[2] = static_cast<int32_t>(zmin);
    box->m_extent[3] = static_cast<int32_t>(xmax);
    box->m_extent[4] = static_cast<int32_t>(ymax);
    box->m_extent[5] = static_cast<int32_t>(zmax);
    RebuildCorners(box);
}

void SetFaceBoxOffset(STFACEBOX *box, int x, int y, int z)
{
    box->m_offset[0] = x;
    box->m_offset[1] = y;
    box->m_offset[2] = z;
}

void SetFaceBoxColor(STFACEBOX *box, unsigned char r, unsigned char g, unsigned char b)
{
    box->m_color[0] = r;
    box->m_color[1] = g;
    box->m_color[2] = b;
}

void UpdateFaceBoxPlanes(STFACEBOX *box)
{
    for (int f = 0; f < 6; ++f) {
        STFACEPOLY &p = box->m_face[f];
        for (int v = 0; v < 4; ++v)
            for (int a = 0; a < 3; ++a)
                p.m_world[v][a] = p.m_local[v][a] + box->m_offset[a];
        // d = -n . p for the face's first world corner. Example: face 5 (+z) with world z 105
        // gives d = -105; the result is truncated to int32.
        double d = 0;
        for (int a = 0; a < 3; ++a)
            d -= double(g_faceNormal[f][a]) * p.m_world[0][a];
        p.m_planeD = static_cast<int32_t>(d);
    }
}
