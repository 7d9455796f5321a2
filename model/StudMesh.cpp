/*
 * Picks brick figures by kind and builds the stud meshes from them. GetLegoBrickDimensions reads
 * one of four five-figure tables and answers the cell size. RebuildStudMeshes checks the figures
 * and sets g_legoHeightRatio, and only then runs BuildMesh on all three meshes, since BuildMesh
 * divides the stud height by that ratio. BuildMesh turns millimetres into world units at 20 each
 * and fills the stud rings, twenty triangles covering the cell top around the stud foot, and one
 * triangle strip for the stud.
 */
#include "model/StudMesh.h"

#include <QtGlobal>

#include <cmath>

STSTUDMESH g_studMeshes[3];
STSTUDMESH *g_pStudMesh = &g_studMeshes[2];
double g_legoHeightRatio = 1.0;
double g_legoWidth = 8.0;
double g_legoHeight = 3.2;
double g_legoBumpDiameter = 4.8;
double g_legoBumpHeight = 1.7;
double g_legoHoleSize = 4.8;
double g_customBrickFigures[5] = {8.0, 9.6, 4.8, 1.7, 5.0};

namespace {

constexpr double kOriginal[5] = {8.0, 9.6, 4.8, 1.7, 4.8};
constexpr double kPi = 3.14159265358979323846;

bool FiguresMakeABrick(double width, double height, double bumpDiameter)
{
    // A stud as wide as the pitch or wider fails, as does any non-finite figure; the Original 8,
    // 9.6 and 4.8 pass.
    return std::isfinite(width) && std::isfinite(height) && std::isfinite(bumpDiameter) && width > 0.0 &&
           height > 0.0 && bumpDiameter < width;
}

void BuildMesh(STSTUDMESH &m, double width, double height, double bumpDiameter, double bumpHeight,
               int blockRes)
{
    m = STSTUDMESH();
    m.segments = 16;
    m.width = width * 20.0;
    m.height = height * 20.0;
    m.radius = bumpDiameter * 0.5 * 20.0;
    // With the Original figures the ratio is 9.6 / 8 = 1.2, so 1.7 x 20 / 1.2 gives about 28.3.
    m.studHeight = bumpHeight * 20.0 / g_legoHeightRatio;
    const double half = blockRes * 0.5;
    const double hc = blockRes / 2; // integer half: differs from half for odd cells
    const double top = half + m.studHeight;
    for (int i = 0; i < 16; ++i) {
        const double t = i * (360.0 / 16) * kPi / 180.0, c = std::cos(t), s = std::sin(t);
        m.topRing[i][0] = m.radius * c;
        m.topRing[i][1] = m.radius * s;
        m.topRing[i][2] = top;
        m.baseRing[i][0] = m.radius * c;
        m.baseRing[i][1] = m.radius * s;
        m.baseRing[i][2] = half;
        m.sideNormals[i][0] = c;
        m.sideNormals[i][1] = s;
        m.sideNormals[i][2] = 0.0;
    }
    // Each cell edge has one triangle to the nearest point of the foot's circle; each
    // corner fans over the quarter of the circle that faces it.
    const double corner[4][2] = {{half, half}, {-half, half}, {-half, -half}, {half, -half}};
    // Key q is where the circle comes nearest edge q. For q 0 the triangle runs (-half, half), (0,
    // radius), (half, half) along the +y edge.
    const double key[4][2] = {{0, m.radius}, {-m.radius, 0}, {0, -m.radius}, {m.radius, 0}};
    int n = 0;
    auto put = [&](int v, const double xy[2]) {
        m.topFace[n][v][0] = xy[0];
        m.topFace[n][v][1] = xy[1];
        // The top face sits at hc while the rings sit at half: with blockRes 161 these are 80 and
        // 80.5.
        m.topFace[n][v][2] = hc;
    };
    for (int q = 0; q < 4; ++q) {
        put(0, corner[(q + 1) % 4]);
        put(1, key[q]);
        put(2, corner[q]);
        ++n;
        for (int k = 0; k < 4; ++k) {
            // Ring index 4 is at 90 degrees. For q 0 the fan takes pairs 5-4 up to 8-7, covering
            // 90 to 180 degrees, the quarter facing corner (-half, half). Four quarters of 1 + 4
            // triangles fill all 20 entries of topFace.
            const double *a = m.baseRing[(4 * q + 5 + k) % 16], *b = m.baseRing[(4 * q + 4 + k) % 16];
            put(0, corner[(q + 1) % 4]);
            put(1, a);
            put(2, b);
            ++n;
        }
    }
    // The strip: top disc, two repeated joint vertices, then the wall from 0 degrees on.
    auto vertex = [&](float angleDeg, float z, float nx, float ny, float nz) {
        const float t = angleDeg * float(kPi) / 180.0f;
        float *v = m.stripVertices[m.stripCount];
        float *nn = m.stripNormals[m.stripCount];
        v[0] = float(m.radius) * std::cos(t);
        v[1] = float(m.radius) * std::sin(t);
        v[2] = z;
        nn[0] = nx;
        nn[1] = ny;
        nn[2] = nz;
        ++m.stripCount;
    };
    // The disc zigzags across its width: j 0 gives 180 and 202.5 degrees, and j 7 gives 22.5 and
    // 360, sixteen vertices in all.
    for (int j = 0; j < 8; ++j) {
        vertex(180.0f - j * 22.5f, float(top), 0, 0, 1);
        vertex(180.0f + (j + 1) * 22.5f, float(top), 0, 0, 1);
    }
    // The last disc vertex is copied twice together with its normal. The repeats make degenerate
    // triangles, so the strip can turn from the disc onto the wall.
    for (int k = 0; k < 2; ++k) {
        for (int a = 0; a < 3; ++a) {
            m.stripVertices[m.stripCount][a] = m.stripVertices[m.stripCount - 1][a];
            m.stripNormals[m.stripCount][a] = m.stripNormals[m.stripCount - 1][a];
        }
        ++m.stripCount;
    }
    // Seventeen top/base pairs, from 0 through 360 degrees, close the wall; the strip ends with 16
    // + 2 + 34 = 52 vertices.
    for (int j = 0; j <= 16; ++j) {
        const float a = j * 22.5f, t = a * float(kPi) / 180.0f;
        vertex(a, float(top), std::cos(t), std::sin(t), 0);
        vertex(a, float(half), std::cos(t), std::sin(t), 0);
    }
}

} // namespace

int GetLegoBrickDimensions(int kind, double *width, double *height, double *bumpDiameter, double *bumpHeight,
                           double *holeSize)
{
    const double *f;
    int cell;
    switch (kind) {
    case 0:
        f = kOriginal;
        cell = 160;
        break;
    case 1: {
        static const double mixed[5] = {8.0, 3.2, 4.8, 1.7, 4.8};
        f = mixed;
        cell = 160;
        break;
    }
    case 2: {
        static const double nano[5] = {4.0, 3.0, 2.5, 2.0, 2.5};
        f = nano;
        cell = 80;
        break;
    }
    case 3:
        f = g_customBrickFigures;
        if (!FiguresMakeABrick(f[0], f[1], f[2])) {
            qWarning("Custom brick figures %g x %g with stud %g make no brick; using the Original figures",
                     f[0], f[1], f[2]);
            f = kOriginal;
        }
        // This is taken after any fallback, so rejected custom figures give 160.
        cell = int(f[0] * 20.0);
        break;
    default:
        return 80;
    }
    *width = f[0];
    *height = f[1];
    *bumpDiameter = f[2];
    *bumpHeight = f[3];
    *holeSize = f[4];
    return cell;
}

void RebuildStudMeshes(double width, double height, double bumpDiameter, double bumpHeight, double holeSize,
                       int blockRes)
{
    Q_UNUSED(holeSize);
    if (!FiguresMakeABrick(width, height, bumpDiameter)) {
        qWarning("Brick figures %g x %g with stud %g make no brick; using the Original figures", width,
                 height, bumpDiameter);
        width = kOriginal[0];
        height = kOriginal[1];
        bumpDiameter = kOriginal[2];
        bumpHeight = kOriginal[3];
    }
    g_legoHeightRatio = height / width;
    for (STSTUDMESH &m : g_studMeshes)
        BuildMesh(m, width, height, bumpDiameter, bumpHeight, blockRes);
    g_pStudMesh = &g_studMeshes[0];
}
