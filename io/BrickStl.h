#pragma once
// The brick writer of the STL export in LEGO mode: the cube writer's faces and recess on the
// same export grid, but every visible top carries a stud (a 16-sided cylinder with its top
// disc and the block's top face around its foot, 68 facets), z is stretched by the brick
// height ratio, and the head says "L" so that the importer refuses the file.
//
// Stud of one block, relative to its centre, world units before scaling (A half a block, B a
// block, r = stud diameter / sx x 10, t = B / 2 + stud height x 20 / height ratio):
//   ring points Pk = (r cos(k x 22.5 deg), r sin(k x 22.5 deg)), exact on the axes (k = 0, 4,
//   8, 12), so the top ring and the wall meet edge for edge;
//   16 top triangles (O, Pk, Pk+1) at t, normal +z;
//   32 wall triangles (Pk t, Pk A, Pk+1 A) and (Pk t, Pk+1 A, Pk+1 t), each with the normal
//   of its own winding on the scaled corners (outward, between the angles of Pk and Pk+1);
//   the wall ends at the top face A;
//   20 ring triangles at A around the corners C0 (A,A), C1 (-A,A), C2 (-A,-A), C3 (A,-A).

#include "io/StlExport.h"

namespace stlexport {

struct BrickFigures {
    double bumpDiameter = 4.8; // stud diameter in mm at the export scale (divided by sx here)
    double bumpHeight = 1.7;   // stud height in mm
};

// Takes a placed cube, the stud radius, the stud top height and half a block (world units);
// appends the 68 facets of its stud top.
void AddStudTop(FacetWriter &out, const STCUBE &cube, double radius, double top, int halfBlockRes,
                uint16_t attribute);

// Writes cubes[...] as placed by grid as LEGO bricks to target: head "ZENTRO V1.0 L:<blockRes>",
// then per block its bottom (recess when options.holeSize is not 0, its roof 0.4 x the stud
// height below the top), -x, +x, +y, -y and a stud on a visible top. The height ratio of the
// options stretches z. error (may be null) gets an English reason on failure.
Result WriteBrickStl(const QString &target, const STCUBE *cubes, const exportgrid::Grid &grid,
                     const Options &options, const BrickFigures &figures, QString *error);

} // namespace stlexport
