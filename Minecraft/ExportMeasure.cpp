// The model's block count and extent, the block edge, and the printing cost estimate.

#include "Minecraft/ExportStages.h"

#include <algorithm>
#include <climits>

int32_t CountBlocksAndExtent(const ExportJob &job, float modelSize[3])
{
    const ExportBox &box = job.box;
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
    if (job.blockCount + job.model.bitCount == 0)
        return EXPORT_NOTHING;
    job.blockDensity = float(job.blockCount) / (job.modelSize[0] * job.modelSize[1] * job.modelSize[2]);
    job.model.scale = job.Options().blockSizeMm * 0.001f;
    return 0;
}

float DenseColumnVolume(const ExportJob &job)
{
    const ExportBox &box = job.box;
    double sum = 0;
    for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
        for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z) {
            int32_t lo = INT32_MAX, hi = INT32_MIN;
            for (int32_t i = x - 1; i <= x + 1; ++i)
                for (int32_t k = z - 1; k <= z + 1; ++k)
                    for (int32_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y)
                        if (box.At(i, y, k).origType != 0)
                            lo = std::min(lo, y), hi = std::max(hi, y);
            if (lo <= hi)
                sum += hi - lo + 1;
        }
    return float(sum + double(job.modelSize[0]) * job.modelSize[2] * 0.25);
}

float EstimateMaterialCost(const ExportJob &job, int m, float edgeMetres, int32_t blocks, int32_t pieces)
{
    if (m < 0 || m >= PRINT_MATERIAL_COUNT)
        return 0;
    const PrintMaterial &row = g_printMaterials[m];
    const double e = double(edgeMetres) * 100.0;
    const double c = e * e * e;
    const double v = row.perCm3Dense != 0 ? double(DenseColumnVolume(job)) * c : 0.0;
    return float(v) * row.perCm3Dense + row.handling + (float(blocks) + 0.5f * float(pieces)) * float(c) * row.perCm3Model;
}
