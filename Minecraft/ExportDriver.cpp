// The export driver and the program's settings of the world export.

#include "Minecraft/ExportDriver.h"

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ExportPopulate.h"
#include "Minecraft/ExportStages.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldStlWriter.h"
#include "model/Arena.h"
#include "model/edits/EditSupport.h"

// lastIndexOf answers -1 when the path has no '/', so the folder becomes empty and the whole path
// is the name; "out/a/house.STL" gives folder "out/a/" and base name "house".
void SplitOutputPath(const QString &path, QString *folder, QString *baseName)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    *folder = path.left(slash + 1);
    QString name = path.mid(slash + 1);
    if (name.endsWith(QLatin1String(".stl"), Qt::CaseInsensitive))
        name.chop(4);
    *baseName = name;
}

CellSpan ArenaExportSpan()
{
    // The Repeat preview's tables share these bytes, and the cells written later would overwrite
    // them.
    ForgetRepeatSliceTables();
    if (!g_cubeArena || g_arenaSize <= 0)
        return {};
    // The span begins at three quarters of the arena, rounded down, and takes the remainder: a
    // size of 1001 gives start 750 and a span of 251 bytes.
    const int64_t start = g_arenaSize / 4 * 3;
    return {g_cubeArena + start, g_arenaSize - start};
}

void ResetExportSettings(ExportSettings *settings, ExportOptions *options)
{
    *options = ExportOptions();
    *settings = ExportSettings();
    // The settings keep a pointer to options, and the flags are built from the freshly reset
    // options.
    settings->options = options;
    settings->flags = BuildExportFlags(*options);
}

namespace {

// Steps 3 to 8: each stage's result ORs into r; the first failure stops the rest.
int32_t RunStages(ExportJob &job, const WorldExportRequest &q, BoxRegion &selection, BoxRegion &trimmed)
{
    selection = OrderSelection(q.x1, q.y1, q.z1, q.x2, q.y2, q.z2);
    SetupExportBox(job.box, selection);
    // trimmed starts as the full selection and goes to the population; the faces and the writer
    // get it together with the unchanged selection.
    trimmed = selection;
    int32_t r = PopulateExportBox(job, *q.world, *q.cache, trimmed);
    if (r >= EXPORT_FAILED)
        return r;
    // Results below EXPORT_FAILED are ORed into r and carried to the end.
    r |= AllocateMeshBuffers(job);
    if (r >= EXPORT_FAILED)
        return r;
    r |= FilterBlocks(job);
    if (r >= EXPORT_FAILED)
        return r;
    r |= MeasureModel(job);
    if (r >= EXPORT_FAILED)
        return r;
    r |= GenerateFaces(job, selection, trimmed);
    if (r >= EXPORT_FAILED)
        return r;
    ExportSource source{q.world->worldFolder, q.currentFolder, q.terrainPath, q.schemeName};
    return r | WriteBinarySTL(job, source, selection, trimmed);
}

} // namespace

int32_t WriteWorldModel(const WorldExportRequest &q, QStringList *writtenFiles)
{
    ExportMemory ownMemory;
    ExportJob job;
    job.settings = q.settings;
    // ownMemory lives until this call returns, after FreeExportModel, so every allocation is
    // released through the same memory that made it.
    job.memory = q.memory ? q.memory : &ownMemory;
    job.span = q.span;
    job.progress = q.progress;
    job.mapVersion = MapVersionForDataVersion(q.dataVersion);
    job.extendedIds = job.mapVersion >= 13;
    job.unitFactor = UnitFactor(q.settings->options->units);
    // Cleared before any stage, so an export that stops early leaves no figures from an earlier
    // export.
    q.settings->costEstimate = 0;
    q.settings->blockCount = 0;
    SplitOutputPath(q.outputPath, &job.outputFolder, &job.baseName);
    // The filter and the writer read the rows' current colours and opacities.
    SetMapPremultipliedColors(0);
    q.cache->Clear();

    BoxRegion selection, trimmed;
    int32_t r = RunStages(job, q, selection, trimmed);
    // Runs whatever RunStages answered, so the buffers are also freed after a failure.
    FreeExportModel(job);
    // The cells come from the span, not from the memory, so they are only unhooked.
    job.box.cells = nullptr;
    // Checked after a failure too, so the note can be added to a failure code.
    if (job.highIdsMet > 0 || job.unknownMet > 0)
        r |= EXPORT_NOTE_HIGH_IDS;
    if (writtenFiles)
        *writtenFiles += job.writtenFiles;
    return r;
}
