/*
 * Exports the whole workspace as one STL file. ExportStl opens an export session that merges the
 * groups, and stops early when there are no cubes, when the snapshot or the merge fails, or when
 * the user cancels the size question. It then builds an occupancy grid from the merged cubes and
 * hands the cubes and the grid to the brick writer or the cube writer, depending on g_legoMode.
 * The brick path writes the request's bump diameter and hole size into the globals, and
 * ResetBrickFigures restores the figures of the current brick kind afterwards. FromResult turns
 * the writer's result into the caller's outcome.
 */
#include "io/StlModelExport.h"

#include "io/BrickStl.h"
#include "io/ExportGrid.h"
#include "io/StlExport.h"
#include "model/ModelGlobals.h"
#include "model/StudMesh.h"
#include "model/files/ExportSession.h"
#include "model/files/FileHost.h"

namespace {

// Any writer result other than Written or TooManyFacets is reported as WriteFailed.
StlExportOutcome FromResult(stlexport::Result r)
{
    switch (r) {
    case stlexport::Result::Written:
        return StlExportOutcome::Written;
    case stlexport::Result::TooManyFacets:
        return StlExportOutcome::TooLarge;
    default:
        return StlExportOutcome::WriteFailed;
    }
}

// The brick figures of the current kind again, and the stud meshes built from them.
void ResetBrickFigures()
{
    // The dimensions must be read first, because the stud meshes are rebuilt from the globals this
    // call has just filled.
    GetLegoBrickDimensions(g_legoKind, &g_legoWidth, &g_legoHeight, &g_legoBumpDiameter, &g_legoBumpHeight,
                           &g_legoHoleSize);
    RebuildStudMeshes(g_legoWidth, g_legoHeight, g_legoBumpDiameter, g_legoBumpHeight, g_legoHoleSize,
                      g_blockRes);
}

} // namespace

StlExportOutcome ExportStl(C_DATA *data, const StlExportRequest &request,
                           const std::function<bool()> &askSize, QString *error)
{
    ExportSession session(data);
    switch (session.Begin()) {
    case ExportStart::NoCubes:
        return StlExportOutcome::NothingToExport;
    case ExportStart::SnapshotFailed:
        return StlExportOutcome::SnapshotFailed;
    case ExportStart::MergeFailed:
        return StlExportOutcome::MergeFailed;
    case ExportStart::Ready:
        break;
    }
    // These globals are set before any writer runs; in LEGO mode ResetBrickFigures overwrites them
    // again from the brick kind once the write is done.
    g_legoBumpDiameter = request.bumpDiameter;
    g_legoHoleSize = request.holeSize;
    const STCUBE *cubes = session.Cubes();
    const int64_t count = session.CubeCount();
    // The box is measured before the grid is built, so the question comes before the memory is
    // spent. Because of the short-circuit, askSize is called only when an axis is past the limit.
    if (exportgrid::MeasureBox(cubes, count, g_blockRes).AxisPastQuestionLimit() && !askSize())
        return StlExportOutcome::Cancelled;
    exportgrid::Grid grid;
    if (!grid.Build(cubes, count, g_blockRes)) {
        if (error)
            *error = QStringLiteral("no memory for the export grid");
        // A failed grid allocation is reported like an oversized file, TooLarge, but with its own
        // reason in *error.
        return StlExportOutcome::TooLarge;
    }
    stlexport::Options options;
    for (int a = 0; a < 3; ++a)
        options.scale[a] = request.scale[a];
    // Outside LEGO mode the ratio is 1.0, so cube heights are not scaled.
    options.heightRatio = g_legoMode ? g_legoHeightRatio : 1.0;
    options.blockRes = g_blockRes;
    options.halfBlockRes = g_halfBlockRes;
    options.holeSize = request.holeSize;
    stlexport::Result result;
    if (g_legoMode) {
        stlexport::BrickFigures figures;
        figures.bumpDiameter = g_legoBumpDiameter;
        figures.bumpHeight = g_legoBumpHeight;
        result = stlexport::WriteBrickStl(request.target, cubes, grid, options, figures, error);
        // Runs after the brick writer whatever its result was.
        ResetBrickFigures();
    } else {
        result = stlexport::WriteCubeStl(request.target, cubes, grid, options, error);
    }
    // Reached only after a write attempt, whether it succeeded or failed.
    session.End();
    return FromResult(result);
}
