// The cleaned box into the mesh: one face per block side that borders air, vertices shared
// through the lattice, then centred on the selection's bottom middle, scaled to the output
// unit and turned Z-up.

#include "Minecraft/ExportStages.h"

int32_t EmitBlockFaces(ExportJob &job, int64_t c, int32_t x, int32_t y, int32_t z)
{
    const ExportBox &box = job.box;
    const int type = box.cells[c].type;
    int32_t r = 0;
    for (int d = 0; d < 6; ++d) {
        if (!IsFaceVisible(type, box.cells[c + box.neighbourStep[d]].type, d))
            continue;
        r |= EnsureFaceCorners(job, c, d, x, y, z);
        if (r >= EXPORT_FAILED)
            return r;
        r |= EmitBlockFace(job, c, d);
        if (r >= EXPORT_FAILED)
            return r;
    }
    return r;
}

int32_t GenerateFaces(ExportJob &job, const BoxRegion &selection, const BoxRegion & /*found*/)
{
    ExportModel &m = job.model;
    const ExportBox &box = job.box;
    const ExportOptions &o = job.Options();
    static const float axes[6][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.normalCount = 6;
    for (int i = 0; i < 6; ++i) {
        float x = axes[i][0], y = axes[i][1], z = axes[i][2];
        OrientVector(o, x, y, z);
        m.normals[i][0] = x, m.normals[i][1] = y, m.normals[i][2] = z;
    }
    // The bottom middle of the selection in box coordinates (the widths are positive).
    const int64_t cx =
        int64_t(selection.minX) + (int64_t(selection.maxX) - selection.minX + 1) / 2 + box.offsetX;
    const int64_t cz =
        int64_t(selection.minZ) + (int64_t(selection.maxZ) - selection.minZ + 1) / 2 + box.offsetZ;
    const int64_t cy = int64_t(selection.minY) + box.offsetY;
    m.centre[0] = float(cx), m.centre[1] = float(cy), m.centre[2] = float(cz);

    int32_t r = 0;
    for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
        for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z)
            for (int32_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y) {
                const int64_t c = box.Index(x, y, z);
                if (box.cells[c].type == 0)
                    continue;
                r |= EmitBlockFaces(job, c, x, y, z);
                if (r >= EXPORT_FAILED)
                    return r;
            }

    const float u = job.unitFactor;
    for (int32_t i = 0; i < m.vertexCount; ++i) {
        float *v = m.vertices[i];
        float x = ((v[0] - m.centre[0]) * m.scale) * u;
        float y = ((v[1] - m.centre[1]) * m.scale) * u;
        float z = ((v[2] - m.centre[2]) * m.scale) * u;
        OrientVector(o, x, y, z);
        v[0] = x, v[1] = y, v[2] = z;
    }
    return r;
}
