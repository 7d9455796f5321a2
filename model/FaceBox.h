#pragma once
// The face box: an axis-aligned box of six four-cornered faces with an offset, a colour and
// each face's plane, shown as the translucent preview of what is being placed.

#include <cstdint>

struct STFACEPOLY {
    int32_t m_nofVertex = 0;
    double m_local[4][3] = {};
    double m_world[4][3] = {};
    int32_t m_planeD = 0; // n . p + d = 0 for the face's normal n and its world points p
};

struct STFACEBOX {
    uint8_t m_color[3] = {};
    uint8_t m_nofFace = 6;
    int32_t m_offset[3] = {};
    int32_t m_extent[6] = {}; // xmin, ymin, zmin, xmax, ymax, zmax (local, world units)
    STFACEPOLY m_face[6];
};

// Outward normals of the faces 0 -z, 1 -x, 2 +x, 3 +y, 4 -y, 5 +z.
extern const float g_faceNormal[6][3];

// Six empty faces (vertex count 0), face count 6.
void ConstructFaceBox(STFACEBOX *box);
// g_halfBlockRes = size / 2; extents -half .. half on each axis; the faces rebuilt.
void BuildUnitCubeFaceBox(STFACEBOX *box, int size);
// Extents = the values truncated to int32; the local corners rebuilt.
void SetFaceBoxExtents(STFACEBOX *box, double xmin, double xmax, double ymin, double ymax, double zmin,
                       double zmax);
void SetFaceBoxOffset(STFACEBOX *box, int x, int y, int z);
void SetFaceBoxColor(STFACEBOX *box, unsigned char r, unsigned char g, unsigned char b);
// World corners = local + offset; each face's plane constant recomputed.
void UpdateFaceBoxPlanes(STFACEBOX *box);
