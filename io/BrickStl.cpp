#include "io/BrickStl.h"

#include <cmath>

namespace stlexport {

namespace {

constexpr double kPi = 3.14159265358979323846;

// cos and sin of k x 22.5 degrees, exact on the axes.
void RingDirection(int k, double *c, double *s)
{
    static constexpr double kAxis[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    k %= 16;
    if (k % 4 == 0) {
        *c = kAxis[k / 4][0];
        *s = kAxis[k / 4][1];
        return;
    }
    const double t = k * 22.5 * kPi / 180.0;
    *c = std::cos(t);
    *s = std::sin(t);
}

} // namespace

void AddStudTop(FacetWriter &out, const STCUBE &cube, double radius, double top, int halfBlockRes,
                uint16_t attribute)
{
    const double x = cube.m_xlatX32, y = cube.m_xlatY32, z = cube.m_xlatZ32;
    const double A = halfBlockRes;
    double ring[17][2];
    float wallNormal[16][3];
    for (int k = 0; k <= 16; ++k) {
        double c, s;
        RingDirection(k, &c, &s);
        ring[k][0] = radius * c;
        ring[k][1] = radius * s;
        if (k < 16) {
            wallNormal[k][0] = float(c);
            wallNormal[k][1] = float(s);
            wallNormal[k][2] = 0.0f;
        }
    }
    auto at = [&](const double q[2], double h, double p[3]) {
        p[0] = x + q[0];
        p[1] = y + q[1];
        p[2] = z + h;
    };
    static constexpr float kUp[3] = {0, 0, 1};
    const double origin[2] = {0, 0};
    double a[3], b[3], c[3];
    for (int k = 0; k < 16; ++k) {
        at(origin, top, a);
        at(ring[k], top, b);
        at(ring[k + 1], top, c);
        out.Add(kUp, a, b, c, attribute);
    }
    for (int k = 0; k < 16; ++k) {
        at(ring[k], top, a);
        at(ring[k], A, b);
        at(ring[k + 1], A, c);
        out.Add(wallNormal[k], a, b, c, attribute);
        at(ring[k + 1], top, b);
        out.Add(wallNormal[k], a, c, b, attribute);
    }
    // The top face around the foot: per corner one triangle to the axis point of the next
    // corner's side, then a fan over the quarter of the ring that faces the corner.
    const double corner[4][2] = {{A, A}, {-A, A}, {-A, -A}, {A, -A}};
    for (int q = 0; q < 4; ++q) {
        const double *from = corner[(q + 1) % 4];
        at(from, A, a);
        at(ring[(4 * q + 4) % 16], A, b);
        at(corner[q], A, c);
        out.Add(kUp, a, b, c, attribute);
        for (int k = 0; k < 4; ++k) {
            at(ring[(4 * q + 5 + k) % 16], A, b);
            at(ring[(4 * q + 4 + k) % 16], A, c);
            out.Add(kUp, a, b, c, attribute);
        }
    }
}

Result WriteBrickStl(const QString &target, const STCUBE *cubes, const exportgrid::Grid &grid,
                     const Options &options, const BrickFigures &figures, QString *error)
{
    const bool recess = options.holeSize != 0.0;
    const uint64_t facets = grid.FacetCount(recess, true);
    if (facets > 0xFFFFFFFFu) {
        if (error)
            *error = QStringLiteral("%1 facets do not fit a binary STL file").arg(facets);
        return Result::TooManyFacets;
    }
    FacetWriter out(target, options);
    if (!out.Begin(stl::BrickHeaderText(options.blockRes), uint32_t(facets))) {
        if (error)
            *error = QStringLiteral("the file cannot be created");
        return Result::OpenFailed;
    }
    const double sx = options.scale[0];
    // The stud is built at diameter / sx so that after scaling it has the requested diameter;
    // its height is given in mm above the block once the height ratio stretches z.
    const double studHeight = figures.bumpHeight * 20.0 / options.heightRatio;
    const double radius = figures.bumpDiameter / sx * 0.5 * 20.0;
    const double top = options.blockRes * 0.5 + studHeight;
    const double side = options.holeSize * 20.0 / sx;
    const double ceiling = options.halfBlockRes - 0.4 * studHeight;
    for (const exportgrid::Placed &p : grid.Blocks()) {
        const STCUBE &cube = cubes[p.cube];
        const uint16_t word = stl::AttributeWord(cube.m_r, cube.m_g, cube.m_b);
        if (p.faces & exportgrid::kFaceBottom) {
            if (recess)
                AddBottomRecess(out, cube, side, ceiling, options.halfBlockRes, word);
            else
                AddFace(out, cube, 0, options.halfBlockRes, word);
        }
        const uint8_t bits[4] = {exportgrid::kFaceMinusX, exportgrid::kFacePlusX, exportgrid::kFacePlusY,
                                 exportgrid::kFaceMinusY};
        for (int f = 1; f <= 4; ++f)
            if (p.faces & bits[f - 1])
                AddFace(out, cube, f, options.halfBlockRes, word);
        if (p.faces & exportgrid::kFaceTop)
            AddStudTop(out, cube, radius, top, options.halfBlockRes, word);
    }
    if (!out.Finish(error))
        return Result::WriteFailed;
    return Result::Written;
}

} // namespace stlexport
