// One visible block side into one quadrilateral face with shared corner vertices, and the
// turn of a vector into the output orientation.

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ExportStages.h"

namespace {

// Corner offsets (dx, dy, dz) of each side in face corner order: counter-clockwise seen
// from outside the cell, so corners 0, 1, 2 give the outward normal by the right hand.
const int8_t kFaceCorners[6][4][3] = {
    {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}},
    {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}},
    {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};

// Index of corner k of side d of cell c in a lattice of corners laid out like the cells. The
// corner at offset (1, 1, 1) shares the index of the cell at x+1, y+1, z+1, so faces of touching
// cells meet at one entry.
int64_t LatticeIndex(const ExportBox &box, int64_t c, int d, int k)
{
    const int8_t *o = kFaceCorners[d][k];
    return c + o[0] * box.strideX + o[2] * box.sizeY + o[1];
}

} // namespace

// A cornerVertex entry of -1 gets a new vertex at the integer corner position; any other entry is
// reused, which is how adjacent faces share vertices. Warning bits from GrowVertices are ORed in.
// A corner outside the cell array, or a code at or above EXPORT_FAILED, ends the call.
int32_t EnsureFaceCorners(ExportJob &job, int64_t c, int d, int32_t x, int32_t y, int32_t z)
{
    ExportModel &m = job.model;
    int32_t r = 0;
    for (int k = 0; k < 4; ++k) {
        const int64_t li = LatticeIndex(job.box, c, d, k);
        if (li < 0 || li >= job.box.cellCount)
            return r | EXPORT_BAD_GEOMETRY;
        if (m.cornerVertex[li] != -1)
            continue;
        r |= GrowVertices(job);
        if (r >= EXPORT_FAILED)
            return r;
        const int8_t *o = kFaceCorners[d][k];
        m.cornerVertex[li] = m.vertexCount;
        m.vertices[m.vertexCount][0] = float(x + o[0]);
        m.vertices[m.vertexCount][1] = float(y + o[1]);
        m.vertices[m.vertexCount][2] = float(z + o[2]);
        ++m.vertexCount;
    }
    return r;
}

// Reads the corner vertices, so EnsureFaceCorners must run first for the same side. normalIndex d
// selects the matching one of the six normals.
int32_t EmitBlockFace(ExportJob &job, int64_t c, int d)
{
    ExportModel &m = job.model;
    const ExportBox &box = job.box;
    ModelFace *f = NewFace(job);
    if (!f)
        return EXPORT_OUT_OF_MEMORY;
    f->number = m.faceCount;
    f->normalIndex = int16_t(d);
    for (int k = 0; k < 4; ++k)
        f->vertex[k] = m.cornerVertex[LatticeIndex(box, c, d, k)];
    if (job.Flags() & EXPORT_FLAG_COLOUR_MASK) {
        const BoxCell &cell = box.cells[c];
        // With this direction's flag set, the face takes the neighbour's origType and data; if
        // that neighbour's origType is 0, the face fails.
        if (cell.neighbourFlags & kFaceFlagOfDirection[d]) {
            const BoxCell &n = box.cells[c + box.neighbourStep[d]];
            if (n.origType == 0)
                return EXPORT_BAD_GEOMETRY;
            f->materialType = int16_t(n.origType);
            f->materialData = MaterialDataValue(n.origType, n.data);
        } else {
            f->materialType = int16_t(cell.type);
            f->materialData = MaterialDataValue(cell.type, cell.data);
        }
    } else {
        f->materialType = 0;
        f->materialData = 0;
    }
    return AddFace(job, f);
}

uint16_t MaterialDataValue(int type, int v)
{
    // Remaps some values before masking: for type 99 or 100, 7 becomes 1 and 15 becomes 10; for
    // type 155, 5 becomes 2.
    if (type == 99 || type == 100) {
        if ((v >= 2 && v <= 9) || v == 14)
            v = 1;
        else if (v == 15)
            v = 10;
    } else if (type == 155 && v > 2) {
        v = 2;
    }
    return uint16_t(v & BlockTypeRow(type).dataMask);
}

// Turns about the y axis, then with zUp maps (x, y, z) to (x, -z, y), so up (0, 1, 0) ends as (0,
// 0, 1). rotate90 takes (1, 0, 0) to (0, 0, 1); with no rotation flag set, the last branch takes
// it to (0, 0, -1).
void OrientVector(const ExportOptions &options, float &x, float &y, float &z)
{
    float t;
    if (options.rotate0) {
    } else if (options.rotate90) {
        t = x, x = -z, z = t;
    } else if (options.rotate180) {
        x = -x, z = -z;
    } else {
        t = x, x = z, z = -t;
    }
    if (options.zUp)
        t = y, y = -z, z = t;
}
