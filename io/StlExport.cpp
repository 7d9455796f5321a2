/*
 * Turns the visible faces of placed blocks into binary STL facets and streams them through a
 * buffered FacetWriter. WriteBlocks counts the facets first, because Begin writes that count into
 * the head before any facet. It then walks the grid and calls AddFace, AddBottomRecess or the stud
 * callback for each face. Each of these hands world-unit corners to Add, which scales them to
 * millimetres and packs them into the buffer. Finish writes the rest and commits the safe writer,
 * so the target changes only then.
 */
#include "io/StlExport.h"

#include <cmath>
#include <cstring>

namespace stlexport {

namespace {

// Facets gather in a buffer of this many bytes before each write.
constexpr size_t kBufferBytes = size_t(stl::kFacetSize) * 20000;

// Corner signs of the face table, P0..P3 per face.
constexpr int kCorners[6][4][3] = {
    {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},
    {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
    {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
    {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
    {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
};
// Outward unit normals, one per row of kCorners and in the same face order, so the facets of face
// f take kNormals[f] as given instead of computing it.
constexpr float kNormals[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};

} // namespace

// The buffer is sized once; m_used counts its bytes that hold facets not yet written to the file.
FacetWriter::FacetWriter(const QString &target, const Options &options)
    : m_file(target), m_options(options), m_buffer(kBufferBytes)
{
}

// Must run before any Add: the head, with its facet count, is the first thing in the file, so the
// count is fixed here before any facet exists.
bool FacetWriter::Begin(const std::string &headerText, uint32_t facetCount)
{
    if (!m_file.Open())
        return false;
    unsigned char head[stl::kHeadSize];
    stl::MakeHead(headerText, facetCount, head);
    return m_file.Write(head, stl::kHeadSize);
}

// Example: with scale 2, world x 30 becomes 30 x 2 / 20 = 3 mm; with scale 2 and height ratio 1.2,
// world z 30 becomes 3.6 mm.
void FacetWriter::Scale(const double world[3], double mm[3]) const
{
    const double *s = m_options.scale;
    mm[0] = world[0] * s[0] / 20.0;
    mm[1] = world[1] * s[1] / 20.0;
    mm[2] = world[2] * s[2] / 20.0 * m_options.heightRatio;
}

// The corners are scaled before the cross product, so the normal follows the file's geometry even
// when the axes are scaled unequally. A degenerate triangle (zero cross product) gets the zero
// normal. Add then scales a, b and c again, because it takes world units.
void FacetWriter::AddWound(const double a[3], const double b[3], const double c[3], uint16_t attribute)
{
    double p[3][3];
    Scale(a, p[0]);
    Scale(b, p[1]);
    Scale(c, p[2]);
    const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const double v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    float normal[3] = {0, 0, 0};
    if (length > 0)
        for (int k = 0; k < 3; ++k)
            normal[k] = float(n[k] / length);
    Add(normal, a, b, c, attribute);
}

void FacetWriter::Add(const float normal[3], const double a[3], const double b[3], const double c[3],
                      uint16_t attribute)
{
    // Flushes before packing, so a facet is never written past the end of the buffer.
    if (m_used + stl::kFacetSize > m_buffer.size())
        Flush();
    stl::Facet f;
    std::memcpy(f.normal, normal, sizeof f.normal);
    const double *v[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        double mm[3];
        Scale(v[k], mm);
        for (int axis = 0; axis < 3; ++axis)
            f.v[k][axis] = float(mm[axis]);
    }
    f.attribute = attribute;
    stl::PutFacet(f, m_buffer.data() + m_used);
    m_used += stl::kFacetSize;
}

// Writes only the used bytes, then reuses the buffer from its start.
void FacetWriter::Flush()
{
    m_file.Write(m_buffer.data(), int64_t(m_used));
    m_used = 0;
}

// The flush must come before Commit, or the last partial buffer would never reach the file. error
// may be null and is filled only on failure.
bool FacetWriter::Finish(QString *error)
{
    Flush();
    const bool ok = m_file.Commit();
    if (!ok && error)
        *error = m_file.ErrorString();
    return ok;
}

// Each corner is the centre plus sign x half block per axis. Example: centre (100, 0, 0), half
// block 10, face 2 gives P0 = (110, -10, -10).
void AddFace(FacetWriter &out, const STCUBE &cube, int face, int halfBlockRes, uint16_t attribute)
{
    const double centre[3] = {double(cube.m_xlatX32), double(cube.m_xlatY32), double(cube.m_xlatZ32)};
    double p[4][3];
    for (int k = 0; k < 4; ++k)
        for (int a = 0; a < 3; ++a)
            p[k][a] = centre[a] + kCorners[face][k][a] * halfBlockRes;
    // The two triangles share the diagonal P0 to P2 and keep the winding of the face table.
    out.Add(kNormals[face], p[0], p[1], p[2], attribute);
    out.Add(kNormals[face], p[0], p[2], p[3], attribute);
}

// A is the half block, h is half the recess side and c is the ceiling above the centre. Eight ring
// triangles fill the bottom square between the block edge at ±A and the opening at ±h. The walls
// run from z - A up to z + c. Example: half block 10, side 8, ceiling 8 gives an opening of ±4 and
// walls 18 units tall.
void AddBottomRecess(FacetWriter &out, const STCUBE &cube, double side, double ceiling, int halfBlockRes,
                     uint16_t attribute)
{
    const double x = cube.m_xlatX32, y = cube.m_xlatY32, z = cube.m_xlatZ32;
    const double A = halfBlockRes, h = side / 2.0, c = ceiling;
    // The 18 triangles, in file order: ceiling, walls (normals into the recess), ring.
    const double tri[18][3][3] = {
        {{x - h, y - h, z + c}, {x - h, y + h, z + c}, {x + h, y + h, z + c}},
        {{x - h, y - h, z + c}, {x + h, y + h, z + c}, {x + h, y - h, z + c}},
        {{x - h, y - h, z + c}, {x - h, y - h, z - A}, {x - h, y + h, z - A}},
        {{x - h, y - h, z + c}, {x - h, y + h, z - A}, {x - h, y + h, z + c}},
        {{x + h, y + h, z + c}, {x + h, y + h, z - A}, {x + h, y - h, z - A}},
        {{x + h, y + h, z + c}, {x + h, y - h, z - A}, {x + h, y - h, z + c}},
        {{x - h, y + h, z + c}, {x - h, y + h, z - A}, {x + h, y + h, z - A}},
        {{x - h, y + h, z + c}, {x + h, y + h, z - A}, {x + h, y + h, z + c}},
        {{x - h, y - h, z - A}, {x - h, y - h, z + c}, {x + h, y - h, z + c}},
        {{x - h, y - h, z - A}, {x + h, y - h, z + c}, {x + h, y - h, z - A}},
        {{x - A, y - A, z - A}, {x - A, y + A, z - A}, {x - h, y + h, z - A}},
        {{x - A, y - A, z - A}, {x - h, y + h, z - A}, {x - h, y - h, z - A}},
        {{x + h, y - h, z - A}, {x + h, y + h, z - A}, {x + A, y + A, z - A}},
        {{x + A, y - A, z - A}, {x + h, y - h, z - A}, {x + A, y + A, z - A}},
        {{x - h, y + h, z - A}, {x - A, y + A, z - A}, {x + h, y + h, z - A}},
        {{x + h, y + h, z - A}, {x - A, y + A, z - A}, {x + A, y + A, z - A}},
        {{x - A, y - A, z - A}, {x - h, y - h, z - A}, {x + A, y - A, z - A}},
        {{x + A, y - A, z - A}, {x - h, y - h, z - A}, {x + h, y - h, z - A}},
    };
    // These normals are given, not computed. The ceiling and the ring face down, and each wall
    // faces into the recess: the wall at x - h gets (1, 0, 0).
    static constexpr float kRecessNormals[18][3] = {
        {0, 0, -1}, {0, 0, -1}, {1, 0, 0},  {1, 0, 0},  {-1, 0, 0}, {-1, 0, 0},
        {0, -1, 0}, {0, -1, 0}, {0, 1, 0},  {0, 1, 0},  {0, 0, -1}, {0, 0, -1},
        {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1},
    };
    for (int t = 0; t < 18; ++t)
        out.Add(kRecessNormals[t], tri[t][0], tri[t][1], tri[t][2], attribute);
}

Result WriteBlocks(const QString &target, const STCUBE *cubes, const exportgrid::Grid &grid,
                   const Options &options, const std::string &header, double recessCeiling,
                   const TopWriter &stud, QString *error)
{
    // A hole size of exactly 0 selects the plain bottom; any other value selects the recess.
    const bool recess = options.holeSize != 0.0;
    // FacetCount gets the same recess and stud choices that the walk below uses, so the count in
    // the head agrees with the facets written.
    const uint64_t facets = grid.FacetCount(recess, bool(stud));
    // Checked before the writer is made, so this case opens no file.
    if (facets > 0xFFFFFFFFu) {
        if (error)
            *error = QStringLiteral("%1 facets do not fit a binary STL file").arg(facets);
        return Result::TooManyFacets;
    }
    FacetWriter out(target, options);
    if (!out.Begin(header, uint32_t(facets))) {
        if (error)
            *error = QStringLiteral("the file cannot be created");
        return Result::OpenFailed;
    }
    // The recess side in world units: the hole size in mm before the x scale.
    const double side = options.holeSize * 20.0 / options.scale[0];
    // Maps f = 1..4 to the face bits in the face table's order: -x, +x, +y, -y.
    const uint8_t sides[4] = {exportgrid::kFaceMinusX, exportgrid::kFacePlusX, exportgrid::kFacePlusY,
                              exportgrid::kFaceMinusY};
    for (const exportgrid::Placed &p : grid.Blocks()) {
        const STCUBE &cube = cubes[p.cube];
        // One colour word per block, shared by every facet of that block.
        const uint16_t word = stl::AttributeWord(cube.m_r, cube.m_g, cube.m_b);
        if (p.faces & exportgrid::kFaceBottom) {
            if (recess)
                AddBottomRecess(out, cube, side, recessCeiling, options.halfBlockRes, word);
            else
                AddFace(out, cube, 0, options.halfBlockRes, word);
        }
        for (int f = 1; f <= 4; ++f)
            if (p.faces & sides[f - 1])
                AddFace(out, cube, f, options.halfBlockRes, word);
        if (p.faces & exportgrid::kFaceTop) {
            // A stud replaces the plain top entirely.
            if (stud)
                stud(out, cube, word);
            else
                AddFace(out, cube, 5, options.halfBlockRes, word);
        }
    }
    if (!out.Finish(error))
        return Result::WriteFailed;
    return Result::Written;
}

Result WriteCubeStl(const QString &target, const STCUBE *cubes, const exportgrid::Grid &grid,
                    const Options &options, QString *error)
{
    // The recess roof lies a quarter of the recess side below the top face.
    const double side = options.holeSize * 20.0 / options.scale[0];
    // Example: half block 10 and a recess side of 8 give a ceiling of 10 - 2 = 8 above the centre.
    const double ceiling = options.halfBlockRes - side / 2.0 / 2.0;
    return WriteBlocks(target, cubes, grid, options, stl::CubeHeaderText(options.blockRes), ceiling,
                       TopWriter(), error);
}

} // namespace stlexport
