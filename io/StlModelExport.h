#pragma once
// The STL export of the whole workspace: the model's export session around the cube or brick
// writer. The workspace is merged into one solid for the writer and read back from the
// export's own undo snapshot afterwards; the caller asks the size question and shows the
// outcome.

#include <QString>

#include <functional>

class C_DATA;

struct StlExportRequest {
    QString target;
    double scale[3] = {1.0, 1.0, 1.0}; // chosen size / natural size per axis
    double bumpDiameter = 0.0;         // mm; stored in g_legoBumpDiameter
    double holeSize = 0.0;             // mm; stored in g_legoHoleSize; 0: no recess
};

enum class StlExportOutcome {
    Written,
    NothingToExport, // no block: nothing touched
    SnapshotFailed,  // the export's snapshot could not be written: nothing changed
    MergeFailed,     // the groups could not be merged: workspace back, nothing written
    Cancelled,       // the size question was answered Cancel: nothing written
    TooLarge,        // no memory for the grid, or more facets than a file holds: nothing written
    WriteFailed,     // the file could not be written: the old target is unchanged
};

// Takes the model, the request and the size question (called only when an axis holds more
// than 65,000 cells; answers true to go on). Writes the STL (bricks in LEGO mode, with the
// brick figures reset from the brick kind afterwards, as the export leaves them), and puts
// the workspace back. error (may be null) gets an English reason for the log.
StlExportOutcome ExportStl(C_DATA *data, const StlExportRequest &request,
                           const std::function<bool()> &askSize, QString *error);
