#pragma once
// DXF slice outlines: the selected groups cut into horizontal slices one block high, each
// slice written as one DXF file of closed outlines (outer boundaries counter-clockwise, holes
// clockwise), scaled so that the whole selection gets the width and depth the user typed. The
// files "001.dxf", "002.dxf", ... go into a new folder named by the date and time
// ("yyMMdd_HHmmss") inside the chosen folder.
//
// The tracer is a pure function over a raster of cells: cell value 0x80 for a block plus the
// edge bits 0x01 right (+x neighbour empty), 0x02 top (+y), 0x04 left (-x), 0x08 bottom (-y).

#include "io/ExportResult.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace io {

// The largest raster a slice may use, in cells.
constexpr int64_t kDxfRasterCells = 1000000;

// One slice raster: width x height cells, cell (col, row) at col + row x width.
struct DxfRaster {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> cells;
};

// Traced outlines of one slice: points in world units, x and y alternating; runs hold, per
// outline, the index of its first float and the number of floats.
struct DxfOutlines {
    std::vector<float> points;
    std::vector<std::pair<int, int>> runs;
};

// Takes a raster whose block cells hold 0x80 (others 0); sets each block cell's edge bits.
void MarkRasterEdges(DxfRaster &raster);

// Traces every outline of a raster with edge bits set (clearing the bits as it goes). x0, y0:
// the world position of cell (0, 0)'s block centre; blockRes: the cell edge in world units.
// An outline of n unit edges gives n points: its first corner, then the end of every edge
// but the last. Answers the outlines.
DxfOutlines TraceOutlines(DxfRaster &raster, int x0, int y0, int blockRes);

// The natural size of the selection in millimetres, as doubles (20 world units are 1 mm):
// width = (blockRes + xmax - xmin) / 20, depth likewise, over the block centres of runs.
// Answers (0, 0) without blocks.
struct DxfSize {
    double width = 0;
    double depth = 0;
};
DxfSize DxfNaturalSize(const std::vector<CubeRun> &runs, int blockRes);

// The name of the dated folder: now as "yyMMdd_HHmmss".
QString DxfFolderName(const QDateTime &now);

// Writes the slices of the blocks in runs (the selected groups) into folder/<now as
// yyMMdd_HHmmss>/001.dxf .. (one file per layer of blocks from the lowest, a layer without
// blocks gets a file without outlines), scaled so the selection is widthMm x depthMm.
// Answers ok; a message on failure: an empty folder path or no blocks (kMsgExportNothingToWrite),
// a raster above kDxfRasterCells (kMsgDxfWorkspaceSizeError, "Workspace size error!", nothing
// written), a dated folder that cannot be made, or a file that cannot be written (the files
// before it stay). Changes no model data.
ExportResult ExportDXF(const QString &folder, double widthMm, double depthMm,
                       const std::vector<CubeRun> &runs, int blockRes, const QDateTime &now);

} // namespace io
