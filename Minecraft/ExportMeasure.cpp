// The model's block count and extent, the block edge, and the printing cost estimate.

#include "Minecraft/ExportStages.h"

#include <algorithm>
#include <climits>
#include <vector>

int32_t CountBlocksAndExtent(const ExportJob &job, float modelSize[3])
{
    const ExportBox &box = job.box;
    // Both start at the extremes, so the first solid cell sets them; with no solid cell modelSize
    // keeps its old values.
    int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    int32_t count = 0;
    for (int32_t x = box.paddedMin[0]; x <= box.paddedMax[0]; ++x)
        for (int32_t z = box.paddedMin[2]; z <= box.paddedMax[2]; ++z)
            for (int32_t y = box.paddedMin[1]; y <= box.paddedMax[1]; ++y) {
                if (box.At(x, y, z).type == 0)
                    continue;
                ++count;
                const int32_t p[3] = {x, y, z};
                for (int a = 0; a < 3; ++a)
                    lo[a] = std::min(lo[a], p[a]), hi[a] = std::max(hi[a], p[a]);
            }
    if (count > 0)
        for (int a = 0; a < 3; ++a)
            modelSize[a] = float(hi[a] - lo[a] + 1);
    return count;
}

int32_t MeasureModel(ExportJob &job)
{
    job.blockCount = CountBlocksAndExtent(job, job.modelSize);
    // Model bits alone are enough to keep the export going; it stops only when both counts are
    // zero.
    if (job.blockCount + job.model.bitCount == 0)
        return EXPORT_NOTHING;
    // Density is blocks over the volume of the bounding box: 30 blocks in 5 x 3 x 4 gives 0.5.
    job.blockDensity = float(job.blockCount) / (job.modelSize[0] * job.modelSize[1] * job.modelSize[2]);
    // Converts millimetres to metres: a 5 mm block gives 0.005.
    job.model.scale = job.Options().blockSizeMm * 0.001f;
    return 0;
}

float DenseColumnVolume(const ExportJob &job)
{
    const ExportBox &box = job.box;
    // The extent of origType cells of every column once, then the 3 x 3 neighbourhoods.
    const int32_t x0 = box.solidMin[0] - 1, z0 = box.solidMin[2] - 1;
    // One extra column on each side of the solid box, so each inner column has all eight
    // neighbours in the tables.
    const int32_t nx = box.solidMax[0] - box.solidMin[0] + 3, nz = box.solidMax[2] - box.solidMin[2] + 3;
    std::vector<int32_t> lows(size_t(nx) * size_t(nz), INT32_MAX), highs(size_t(nx) * size_t(nz), INT32_MIN);
    for (int32_t i = 0; i < nx; ++i)
        for (int32_t k = 0; k < nz; ++k) {
            // Y varies fastest, so column[y] steps up through one column.
            const BoxCell *column = &box.At(x0 + i, 0, z0 + k);
            for (int32_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y)
                if (column[y].origType != 0) {
                    lows[size_t(i) * size_t(nz) + size_t(k)] =
                        std::min(lows[size_t(i) * size_t(nz) + size_t(k)], y);
                    // y rises, so the last hit is the top.
                    highs[size_t(i) * size_t(nz) + size_t(k)] = y;
                }
        }
    double sum = 0;
    for (int32_t i = 1; i < nx - 1; ++i)
        for (int32_t k = 1; k < nz - 1; ++k) {
            int32_t lo = INT32_MAX, hi = INT32_MIN;
            for (int32_t a = i - 1; a <= i + 1; ++a)
                for (int32_t b = k - 1; b <= k + 1; ++b) {
                    lo = std::min(lo, lows[size_t(a) * size_t(nz) + size_t(b)]);
                    hi = std::max(hi, highs[size_t(a) * size_t(nz) + size_t(b)]);
                }
            // A neighbourhood with no origType cell keeps lo at INT32_MAX and adds nothing. A
            // neighbourhood spanning y 60..64 adds 5.
            if (lo <= hi)
                sum += hi - lo + 1;
        }
    // A quarter of the model's X by Z footprint is added to the column sum.
    return float(sum + double(job.modelSize[0]) * job.modelSize[2] * 0.25);
}

float EstimateMaterialCost(const ExportJob &job, int m, float edgeMetres, int32_t blocks, int32_t pieces)
{
    if (m < 0 || m >= PRINT_MATERIAL_COUNT)
        return 0;
    const PrintMaterial &row = g_printMaterials[m];
    // Converts the edge to centimetres; c is one block's volume in cm³, so 0.005 m gives 0.125.
    const double e = double(edgeMetres) * 100.0;
    const double c = e * e * e;
    // The box is scanned only when the material has a dense rate.
    const double v = row.perCm3Dense != 0 ? double(DenseColumnVolume(job)) * c : 0.0;
    // Each piece counts as half a block of model volume.
    return float(v) * row.perCm3Dense + row.handling +
           (float(blocks) + 0.5f * float(pieces)) * float(c) * row.perCm3Model;
}
