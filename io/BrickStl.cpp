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
    for (int k = 0; k <= 16; ++k) {
        double c, s;
        RingDirection(k, &c, &s);
        ring[k][0] = radius * c;
        ring[k][1] = radius * s;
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
    // A wall segment is flat: its normal points between its two ring angles, and under an
    // uneven x and y scale it tilts with the segment, so each takes its own from the winding.
    for (int k = 0; k < 16; ++k) {
        at(ring[k], top, a);
        at(ring[k], A, b);
        at(ring[k + 1], A, c);
        out.AddWound(a, b, c, attribute);
        at(ring[k + 1], top, b);
        out.AddWound(a, c, b, attribute);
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
    // The stud is built at diameter / sx so that after scaling it has the requested diameter;
    // its height is given in mm above the block once the height ratio stretches z.
    const double studHeight = figures.bumpHeight * 20.0 / options.heightRatio;
    const double radius = figures.bumpDiameter / options.scale[0] * 0.5 * 20.0;
    const double top = options.blockRes * 0.5 + studHeight;
    // The recess roof is 0.4 of the stud's height thick.
    const double ceiling = options.halfBlockRes - 0.4 * studHeight;
    return WriteBlocks(
        target, cubes, grid, options, stl::BrickHeaderText(options.blockRes), ceiling,
        [&](FacetWriter &out, const STCUBE &cube, uint16_t word) {
            AddStudTop(out, cube, radius, top, options.halfBlockRes, word);
        },
        error);
}

} // namespace stlexport
