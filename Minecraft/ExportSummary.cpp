// The summary text beside a world export: where it came from, how it was made and what came
// out, every line a comment. Nothing in the program reads it back.

#include "Minecraft/ExportStages.h"
#include "Minecraft/WorldStlWriter.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace {

const char *YesNo(int32_t v)
{
    return v ? "YES" : "no";
}

class SummaryLines {
public:
    explicit SummaryLines(platform::SafeFileWriter &file) : m_file(file) {}
    bool failed() const { return m_failed; }

    // One line of at most 255 characters: a longer one keeps its first 254 and a line feed,
    // so it never glues onto the next.
    void Put(const char *format, ...)
    {
        // Once a write has failed, every later line is dropped, so the file is aborted only once.
        if (m_failed)
            return;
        va_list args;
        va_start(args, format);
        // The first vsnprintf only measures the text and consumes its list, so it runs on a copy
        // and args stays fresh for the real write.
        va_list copy;
        va_copy(copy, args);
        const int n = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        // One extra byte holds the terminator vsnprintf writes, and chop removes it afterwards. A
        // negative n from a format error leaves an empty line.
        QByteArray line(std::max(n, 0) + 1, '\0');
        std::vsnprintf(line.data(), size_t(line.size()), format, args);
        va_end(args);
        line.chop(1);
        // Example: a 300-character line becomes its first 254 characters plus a line feed, 255
        // characters in all.
        if (line.size() > 255) {
            line.truncate(254);
            line.append('\n');
        }
        // A failed write aborts the file and makes WriteExportSummary answer EXPORT_WRITE_FAILED.
        if (!m_file.Write(line)) {
            m_failed = true;
            m_file.Abort();
        }
    }

private:
    platform::SafeFileWriter &m_file;
    bool m_failed = false;
};

// " *** WARNING, too large for <row> printer" when the sorted sizes pass the row's limits.
QByteArray TooLarge(const float sizeCm[3], const PrintMaterial &row)
{
    float s[3] = {sizeCm[0], sizeCm[1], sizeCm[2]};
    // The sizes are sorted largest first to meet the row's limits, which the table also lists
    // largest first, so the model's orientation does not matter. For example, 10 x 40 x 5 cm
    // becomes 40, 10, 5 and fits row 0's 65 x 55 x 35.
    std::sort(s, s + 3, [](float a, float b) { return a > b; });
    if (s[0] > row.maxSizeCm[0] || s[1] > row.maxSizeCm[1] || s[2] > row.maxSizeCm[2])
        return QByteArray(" *** WARNING, too large for ") + row.lineName + " printer";
    return QByteArray();
}

const char *ThinWall(const PrintMaterial &row, float scale)
{
    // Both values are in metres, so the warning appears when the block edge is thinner than the
    // row's minimum wall.
    return row.minWallM > scale ? " *** WARNING, thin wall ***" : "";
}

QByteArray LocalDateLine()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Any failure yields an empty line, which PutHead then skips.
    if (!localtime_r(&now, &local))
        return QByteArray();
    char text[64];
    // The format already ends with a line feed, so the caller's format adds none.
    if (std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local) == 0)
        return QByteArray();
    return QByteArray(text);
}

void PutHead(SummaryLines &out, const ExportJob &job, const ExportSource &source, const BoxRegion &r,
             const BoxRegion &e)
{
    const QByteArray world = WorldFolderLastPart(source.worldFolder);
    // An empty last part of the world folder gets a fixed placeholder name.
    if (world.isEmpty())
        out.Put("# Minecraft world: [Block Test World]\n");
    else
        out.Put("# Minecraft world: %s\n", world.constData());
    out.Put("# Terrain file name: %s\n", AsciiOnly(source.terrainPath).constData());
    // When both view bits are set, 0x10 wins.
    if (job.settings->viewFlags & 0x10)
        out.Put("# View Nether\n");
    else if (job.settings->viewFlags & 0x20)
        out.Put("# View The End\n");
    const QByteArray scheme = AsciiOnly(source.schemeName);
    out.Put("# Color scheme: %s\n", scheme.isEmpty() ? "Standard" : scheme.constData());
    const QByteArray date = LocalDateLine();
    if (!date.isEmpty())
        out.Put("# %s", date.constData());
    out.Put("\n# Selection location min to max: %d, %d, %d to %d, %d, %d\n", r.minX, r.minY, r.minZ, r.maxX,
            r.maxY, r.maxZ);
    out.Put("#   Non-empty selection location min to max: %d, %d, %d to %d, %d, %d\n\n", e.minX, e.minY,
            e.minZ, e.maxX, e.maxY, e.maxZ);
    out.Put("# Set %s type: %s\n", (job.Flags() & EXPORT_FLAG_PRINT) ? "3D print" : "render",
            "Binary STL VisCAM");
}

void PutCosts(SummaryLines &out, ExportJob &job, int row, float sizeCm[3])
{
    const ExportModel &m = job.model;
    const float scale = m.scale;
    // Rows 0 and 1 are always priced, whatever material the options choose.
    const float cost0 = EstimateMaterialCost(job, 0, scale, job.blockCount, 0);
    const float cost1 = EstimateMaterialCost(job, 1, scale, job.blockCount, 0);
    const PrintMaterial &own = g_printMaterials[row];
    out.Put("\n# Cost estimate for this model:\n");
    out.Put("#   if made using the white, strong & flexible material: $ %0.2f%s\n", double(cost0),
            ThinWall(g_printMaterials[0], scale));
    out.Put("#   if made using the full color sandstone material:     $ %0.2f%s\n", double(cost1),
            ThinWall(g_printMaterials[1], scale));
    const float costOwn = EstimateMaterialCost(job, row, scale, job.blockCount, 0);
    // The chosen row gets its own line only when it is neither of those two rows nor row 12. Its
    // cost is stored in the settings either way.
    if (row > 1 && row != 12)
        out.Put("#   if made using the %s material:     %0.2f%s\n", own.lineName, double(costOwn),
                ThinWall(own, scale));
    out.Put("# For %s printer, minimum wall is %g mm, maximum size is %g x %g x %g cm\n", own.lineName,
            double(own.minWallM * 1000.0f), double(own.maxSizeCm[0]), double(own.maxSizeCm[1]),
            double(own.maxSizeCm[2]));
    out.Put("# Units for the model vertex data itself: %s\n", UnitName(job.Options().units));
    // a is the block edge in cm, since scale is metres per block. Example: scale 0.0015 gives a =
    // 0.15, an edge of 1.5 mm and a volume of 3.375 mm^3.
    const float a = scale * 100.0f;
    // sizeCm is written here for WriteExportSummary, which copies it into the settings after this
    // returns.
    for (int i = 0; i < 3; ++i)
        sizeCm[i] = job.modelSize[i] * a;
    const QByteArray large = TooLarge(sizeCm, own);
    out.Put("\n# world dimensions: %0.2f x %0.2f x %0.2f cm%s\n", double(sizeCm[0]), double(sizeCm[1]),
            double(sizeCm[2]), large.constData());
    out.Put("#   in inches: %0.2f x %0.2f x %0.2f inches%s\n", double(sizeCm[0] / 2.54f),
            double(sizeCm[1] / 2.54f), double(sizeCm[2] / 2.54f), large.constData());
    out.Put("# each block is %0.2f mm on a side, and has a volume of %g mm^3\n", double(scale * 1000.0f),
            double(a * a * a * 1000.0f));
    out.Put("# sum of dimensions: %g mm\n",
            double((job.modelSize[0] + job.modelSize[1] + job.modelSize[2]) * a * 10.0f));
    out.Put("# volume is %g cm^3\n", double(a * a * a * float(job.blockCount)));
    // Each face is one block side of scale squared m^2, and the factor of 10000 turns that into
    // cm^2.
    out.Put("# surface area is %g cm^2\n", double(float(m.faceCount) * scale * scale * 10000.0f));
    // Adding 0.5 rounds the fraction to the nearest whole percent.
    out.Put("# block density: %d%% of volume\n", int(job.blockDensity * 100.0f + 0.5f));
    // Each quad face is written as two triangles.
    out.Put("\n# %d vertices, %d faces (%d triangles), %d blocks\n", m.vertexCount, m.faceCount,
            2 * m.faceCount, job.blockCount);
    out.Put("# block dimensions: X=%g by Y=%g (height) by Z=%g blocks\n", double(job.modelSize[0]),
            double(job.modelSize[1]), double(job.modelSize[2]));
    job.settings->costEstimate = costOwn;
}

void PutOptions(SummaryLines &out, const ExportJob &job)
{
    const ExportOptions &o = job.Options();
    out.Put("# File type: %s\n", "Export solid material colors only (no textures)");
    out.Put("# Texture output RGB: %s\n", YesNo(o.textureRgb));
    out.Put("# Texture output A: %s\n", YesNo(o.textureAlpha));
    out.Put("# Texture output RGBA: %s\n", YesNo(o.textureRgba));
    out.Put("# Make Z the up direction instead of Y: %s\n", YesNo(o.zUp));
    out.Put("# Center model: %s\n", YesNo(o.centreModel));
    out.Put("# Export lesser blocks: %s\n", YesNo(o.lesserBlocks));
    out.Put("# Use biomes: %s\n", YesNo(o.useBiomes));
    // The first rotation flag that is set wins. With none set, the model is turned 270 degrees.
    out.Put("# Rotate model %f degrees\n", o.rotate0 ? 0.0 : o.rotate90 ? 90.0 : o.rotate180 ? 180.0 : 270.0);
    out.Put("# Scale model by making each block %g mm high\n", double(o.blockSizeMm));
    out.Put("# Data operation options:\n#   Fill air bubbles: %s; Seal off entrances: %s; Fill in isolated "
            "tunnels in "
            "base of model: %s\n",
            YesNo(o.fillBubbles), YesNo(o.sealEntrances), YesNo(o.fillTunnels));
    out.Put("#   Connect parts sharing an edge: %s; Connect corner tips: %s; Weld all shared edges: %s\n",
            YesNo(o.connectEdges), YesNo(o.connectCorners), YesNo(o.weldEdges));
    out.Put("#   Delete floating objects: trees and parts smaller than %d blocks: %s\n", o.floaterSize,
            YesNo(o.deleteFloaters));
    out.Put("#   Hollow out bottom of model, making the walls %g mm thick: %s; Superhollow: %s\n",
            double(o.wallThicknessMm), YesNo(o.hollow), YesNo(o.superHollow));
    out.Put("# Melt snow blocks: %s\n", YesNo(o.meltSnow));
    out.Put("#   Debug: show separate parts as colors: %s\n", YesNo(o.debugShowParts));
    out.Put("#   Debug: show weld blocks in bright colors: %s\n", YesNo(o.debugShowWelds));
}

void PutCleanup(SummaryLines &out, const ExportJob &job)
{
    const int32_t f = job.Flags();
    const CleanupCounters &k = job.counters;
    // Each group of lines appears only when one of the options it reports on is in the flags word.
    if (f & (EXPORT_FLAG_FILL_BUBBLES | EXPORT_FLAG_CONNECT_EDGES | EXPORT_FLAG_DELETE_FLOATERS))
        out.Put("\n# Cleanup processing summary:\n#   Solid parts: %d\n", k.solidPartCount);
    if (f & EXPORT_FLAG_FILL_BUBBLES)
        out.Put("#   Air bubbles found and filled (with glass): %d\n", k.bubblesFilled);
    if (f & (EXPORT_FLAG_FILL_BUBBLES | EXPORT_FLAG_CONNECT_EDGES))
        out.Put("#   Total solid parts merged: %d\n", k.partsMerged);
    if (f & EXPORT_FLAG_CONNECT_EDGES) {
        out.Put("#   Number of edge passes made: %d\n", k.weldPasses);
        out.Put("#     Edges found to fix: %d\n", k.edgesFound);
        out.Put("#     Weld blocks added: %d\n", k.weldBlocksAdded);
    }
    // Tested by its own bit 0x400, so this line prints with or without edge welding.
    if (f & EXPORT_FLAG_CONNECT_CORNERS)
        out.Put("#     Tip blocks added: %d\n", k.tipBlocksAdded);
    if (f & EXPORT_FLAG_DELETE_FLOATERS) {
        out.Put("#   Floating parts removed: %d\n", k.floatersRemoved);
        out.Put("#     In these floaters, total blocks removed: %d\n", k.floaterBlocksRemoved);
    }
}

} // namespace

int32_t WriteExportSummary(platform::SafeFileWriter &file, ExportJob &job, const ExportSource &source,
                           const BoxRegion &requested, const BoxRegion &nonEmpty)
{
    SummaryLines out(file);
    // Clamping keeps an out-of-range printMaterial inside the 14-row table.
    const int row = std::clamp(job.Options().printMaterial, 0, PRINT_MATERIAL_COUNT - 1);
    float sizeCm[3];
    PutHead(out, job, source, requested, nonEmpty);
    // PutCosts must run before the settings copy below, because it fills sizeCm.
    PutCosts(out, job, row, sizeCm);
    PutOptions(out, job);
    PutCleanup(out, job);
    out.Put("\n# Full world path: %s\n", AsciiOnly(source.worldFolder).constData());
    out.Put("# Full terrainExt.png path: %s\n", AsciiOnly(source.terrainPath).constData());
    out.Put("# Full current path: %s\n", AsciiOnly(source.currentFolder).constData());

    ExportSettings &s = *job.settings;
    for (int i = 0; i < 3; ++i) {
        s.modelSizeBlocks[i] = job.modelSize[i];
        s.modelSizeCm[i] = sizeCm[i];
        s.modelSizeInches[i] = sizeCm[i] / 2.54f;
    }
    s.blockEdgeMm = job.model.scale * 1000.0f;
    // Converts metres to cm, then cm to inches.
    s.blockEdgeInches = job.model.scale * 100.0f / 2.54f;
    s.blockCount = job.blockCount;
    return out.failed() ? EXPORT_WRITE_FAILED : 0;
}
