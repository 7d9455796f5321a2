#pragma once
// The cube writer of the STL export: every visible face of the placed blocks of an export
// grid as two facets (or a bottom with a square recess, so printed blocks sit on LEGO studs),
// in the binary layout of StlFormat.h, through the safe writer: the old file stays until the
// new one is complete. The facet builders here are shared with the brick writer.
//
// Face table (corners are the block centre plus or minus half a block, signs for x, y, z; a
// face is the triangles P0 P1 P2 and P0 P2 P3, counter-clockwise seen from outside):
//   0 bottom (0,0,-1): --- -+- ++- +--      3 +y (0,1,0):  -+- -++ +++ ++-
//   1 -x    (-1,0,0):  --- --+ -++ -+-      4 -y (0,-1,0): --- +-- +-+ --+
//   2 +x    (1,0,0):   +-- ++- +++ +-+      5 top (0,0,1): --+ +-+ +++ -++
// A world coordinate v becomes v x s / 20 mm on its axis (z further times the height ratio),
// computed in double and stored as float.

#include "io/ExportGrid.h"
#include "io/StlFormat.h"
#include "platform/SafeFile.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace stlexport {

struct Options {
    double scale[3] = {1.0, 1.0, 1.0}; // requested size / natural size per axis
    double heightRatio = 1.0;          // brick height / width (1 outside LEGO mode)
    int blockRes = 20;                 // block edge in world units (> 0)
    int halfBlockRes = 10;             // half of it, as the workspace keeps it
    double holeSize = 0.0;             // side of the bottom recess in mm; 0: no recess
};

enum class Result {
    Written,       // the target now holds the new file
    OpenFailed,    // the temporary file could not be made: nothing written, target untouched
    WriteFailed,   // a write, the close or the rename failed: target untouched
    TooManyFacets, // more facets than the head's 32-bit count can hold: nothing written
};

// Streams facets into a file through the safe writer, scaling world coordinates on the way.
class FacetWriter {
public:
    // Takes the target and the options (kept by reference: they must outlive the writer).
    FacetWriter(const QString &target, const Options &options);
    // Opens the temporary file and writes the head. False when the file cannot be made.
    bool Begin(const std::string &headerText, uint32_t facetCount);
    // Appends one facet: a normal and three vertices in world units, scaled here.
    void Add(const float normal[3], const double a[3], const double b[3], const double c[3],
             uint16_t attribute);
    // Appends one facet whose normal is its own: a, b, c counter-clockwise seen from outside,
    // the normal taken from the scaled corners (right-hand rule), so that it agrees with the
    // winding whatever the scale of each axis.
    void AddWound(const double a[3], const double b[3], const double c[3], uint16_t attribute);
    // Writes what is buffered and commits. False (target untouched) on any failure.
    bool Finish(QString *error);

private:
    void Flush();
    // A world point in millimetres of the file (before the float rounding).
    void Scale(const double world[3], double mm[3]) const;

    platform::SafeFileWriter m_file;
    const Options &m_options;
    std::vector<unsigned char> m_buffer;
    size_t m_used = 0;
};

// Takes a placed cube and a face 0..5 of the face table; appends its two facets.
void AddFace(FacetWriter &out, const STCUBE &cube, int face, int halfBlockRes, uint16_t attribute);
// Takes a placed cube, the recess side and the ceiling height above the centre (world units);
// appends the 18 facets of a bottom face with a square recess (ceiling, four walls facing
// into the recess, the ring around the opening).
void AddBottomRecess(FacetWriter &out, const STCUBE &cube, double side, double ceiling, int halfBlockRes,
                     uint16_t attribute);

// Writes a top face in place of the plain one (the brick writer's stud).
using TopWriter = std::function<void(FacetWriter &out, const STCUBE &cube, uint16_t attribute)>;

// The walk both writers share: counts the facets (a stud counts 68 when stud is given), opens
// target with the head text and writes per placed block, in grid order, its bottom (as the
// recess, with its roof recessCeiling above the centre, when options.holeSize is not 0), -x,
// +x, +y, -y and its top (stud, or the plain face). error (may be null) gets an English reason.
Result WriteBlocks(const QString &target, const STCUBE *cubes, const exportgrid::Grid &grid,
                   const Options &options, const std::string &header, double recessCeiling,
                   const TopWriter &stud, QString *error);

// Writes cubes[...] as placed by grid (built from the same cubes) to target: head
// "ZENTRO V1.0 R:<blockRes>", then per block in grid order its visible faces in the order
// bottom (as a recess when options.holeSize is not 0), -x, +x, +y, -y, top. error (may be
// null) gets an English reason on failure.
Result WriteCubeStl(const QString &target, const STCUBE *cubes, const exportgrid::Grid &grid,
                    const Options &options, QString *error);

} // namespace stlexport
