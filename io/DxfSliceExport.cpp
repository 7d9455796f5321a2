/*
 * Slices the selected block runs into layers one block high and writes each layer's outlines as
 * one DXF file. ExportDXF takes the box around all runs and rejects a selection too wide for the
 * raster. SortByLayer then groups block pointers by z. For each layer, TraceLayer rasterises the
 * blocks over that layer's own x/y box, MarkRasterEdges marks each block's exposed sides, and
 * TraceOutlines drives a Tracer that walks those edge bits into closed point loops, clearing each
 * bit as it emits the edge. Points stay in world units until ExportDXF divides them by 20 and
 * scales each axis for C_DXF.
 */
#include "io/DxfSliceExport.h"

#include "io/DxfWriter.h"
#include "model/Records.h"

#include <QDir>

#include <algorithm>
#include <climits>

namespace io {

namespace {

// The edge bits lie below kBlock, so a block cell with any edge bit left compares greater than
// kBlock, which is what TraceNext scans for.
constexpr uint32_t kBlock = 0x80, kRight = 0x01, kTop = 0x02, kLeft = 0x04, kBottom = 0x08;

// Per direction (0, 3, 6, 9 / 3): the edge bit, the edge's start and end corners (in half
// blocks from the centre), the cell straight ahead (A) and ahead to the right (B).
struct Direction {
    uint32_t bit;
    int sx, sy, ex, ey;
    int ax, ay, bx, by;
};
// Each direction keeps the block on the walker's left (walking +y along a right edge, the block
// lies at -x), so outer boundaries come out counter-clockwise and holes clockwise; index + 1 is a
// right turn and + 3 a left turn.
const Direction kDirections[4] = {
    {kRight, 1, -1, 1, 1, 0, 1, 1, 1},     // 0: right edge, walking +y
    {kBottom, -1, -1, 1, -1, 1, 0, 1, -1}, // 3: bottom edge, walking +x
    {kLeft, -1, 1, -1, -1, 0, -1, -1, -1}, // 6: left edge, walking -y
    {kTop, 1, 1, -1, 1, -1, 0, -1, 1},     // 9: top edge, walking -x
};

// Keeps the walk state between outlines: m_scan moves only past cells with no edge bits left, and
// the first/last corners track the current outline's start and its last appended point.
class Tracer {
public:
    Tracer(DxfRaster &raster, int x0, int y0, int blockRes, DxfOutlines &out)
        : m_r(raster), m_x0(x0), m_y0(y0), m_res(blockRes), m_half(blockRes / 2), m_out(out)
    {
    }

    // Traces one outline; false when no open edge is left.
    bool TraceNext()
    {
        int col = -1, row = -1;
        // The found cell is not skipped, because a cell can keep bits of another outline (its
        // bottom on the outer boundary, its top on a hole) and must be found again on the next
        // call.
        for (; m_scan < m_r.cells.size(); ++m_scan) {
            if (m_r.cells[m_scan] > kBlock) {
                col = int(m_scan % size_t(m_r.width));
                row = int(m_scan / size_t(m_r.width));
                break;
            }
        }
        if (col < 0)
            return false;
        const uint32_t v = Cell(col, row);
        // Example: a lone block at cell (0, 0) with x0 = y0 = 0 and blockRes 20 starts on its
        // bottom edge, appending (-10, -10) and (10, -10); the loop then turns left three times,
        // adding (10, 10) and (-10, 10), and the left edge ends at the first corner, closing the
        // outline with four points.
        int dir = (v & kBottom) ? 1 : (v & kRight) ? 0 : (v & kTop) ? 3 : 2;
        m_hasFirst = false;
        if (Emit(col, row, dir))
            return true;
        // A closed walk visits every edge once and turns at most three times per cell; the
        // bound only guards against a raster that was not marked by MarkRasterEdges.
        for (int64_t steps = 4 * int64_t(m_r.cells.size()) + 8; steps > 0; --steps) {
            const Direction &d = kDirections[dir];
            // Ahead and ahead-right both filled means a concave corner, so the walk steps
            // diagonally into B and turns right onto its bottom-relative edge; only A filled goes
            // straight on; A empty turns left onto the same cell's next edge.
            if (Filled(col + d.ax, row + d.ay)) {
                if (Filled(col + d.bx, row + d.by)) {
                    col += d.bx;
                    row += d.by;
                    dir = (dir + 1) % 4;
                } else {
                    col += d.ax;
                    row += d.ay;
                }
            } else {
                dir = (dir + 3) % 4;
            }
            if (Emit(col, row, dir))
                return true;
        }
        return false;
    }

private:
    uint32_t &Cell(int col, int row) { return m_r.cells[size_t(col) + size_t(row) * size_t(m_r.width)]; }
    bool Filled(int col, int row)
    {
        return col >= 0 && row >= 0 && col < m_r.width && row < m_r.height && (Cell(col, row) & kBlock);
    }
    void Append(int x, int y)
    {
        m_out.points.push_back(float(x));
        m_out.points.push_back(float(y));
    }

    // One edge of the walk; true when it closes the outline.
    bool Emit(int col, int row, int dir)
    {
        const Direction &d = kDirections[dir];
        uint32_t &cell = Cell(col, row);
        // An edge already cleared yields nothing, and the walk goes on from the turn it made.
        if (!(cell & d.bit))
            return false;
        const int cx = m_x0 + col * m_res, cy = m_y0 + row * m_res;
        const int sx = cx + d.sx * m_half, sy = cy + d.sy * m_half;
        const int ex = cx + d.ex * m_half, ey = cy + d.ey * m_half;
        // Only the first edge appends its start; the closing edge's end would repeat it and is
        // never appended, and C_DXF writes each run as a closed polyline.
        if (!m_hasFirst) {
            m_hasFirst = true;
            m_firstX = m_lastX = sx;
            m_firstY = m_lastY = sy;
            Append(sx, sy);
        }
        bool closed = false;
        if (ex == m_firstX && ey == m_firstY) {
            closed = true;
        } else {
            // An edge that does not begin where the last one ended is not joined: it stays marked
            // and nothing is appended.
            if (sx != m_lastX || sy != m_lastY)
                return false;
            Append(ex, ey);
        }
        // Clearing the bit stops a second trace of the same edge and lets the scan in TraceNext
        // move past the cell once all its bits are gone.
        cell &= ~d.bit;
        m_lastX = ex;
        m_lastY = ey;
        return closed;
    }

    DxfRaster &m_r;
    int m_x0, m_y0, m_res, m_half;
    DxfOutlines &m_out;
    size_t m_scan = 0;
    bool m_hasFirst = false;
    int m_firstX = 0, m_firstY = 0, m_lastX = 0, m_lastY = 0;
};

// Stays empty until a block is added, because the sentinels leave xmin above xmax.
struct Box {
    int32_t xmin = INT32_MAX, xmax = INT32_MIN, ymin = INT32_MAX, ymax = INT32_MIN, zmin = INT32_MAX,
            zmax = INT32_MIN;
    bool Empty() const { return xmin > xmax; }
    void Add(const STCUBE &c)
    {
        xmin = std::min(xmin, c.m_xlatX32);
        xmax = std::max(xmax, c.m_xlatX32);
        ymin = std::min(ymin, c.m_xlatY32);
        ymax = std::max(ymax, c.m_xlatY32);
        zmin = std::min(zmin, c.m_xlatZ32);
        zmax = std::max(zmax, c.m_xlatZ32);
    }
};

// Runs with a null cubes pointer add nothing.
Box UnionBox(const std::vector<CubeRun> &runs)
{
    Box b;
    for (const CubeRun &r : runs)
        for (int64_t i = 0; r.cubes && i < r.count; ++i)
            b.Add(r.cubes[i]);
    return b;
}

// Cells along one axis of a box, in 64 bits.
int64_t Cells(int32_t lo, int32_t hi, int blockRes)
{
    // Example: centres 0 and 40 with blockRes 20 give 40 / 20 + 1 = 3 cells; the 64-bit difference
    // keeps the span between extreme int32 values from overflowing.
    return (int64_t(hi) - lo) / blockRes + 1;
}

// The blocks of every layer: one counting pass, so each layer reads only its own blocks.
struct Layers {
    std::vector<const STCUBE *> cubes; // ordered by layer
    std::vector<int64_t> start;        // layer i's blocks: cubes[start[i] .. start[i + 1])
};

// Counting sort: start[layer + 1] first counts blocks per layer, the prefix sum turns counts into
// offsets, and next hands out slots, keeping run order within a layer. Example: two blocks on
// layer 0 and one on layer 2 give start = [0, 2, 2, 3], so layer 1 is the empty range [2, 2).
// Every block's layer must be below layers, which holds when zmin and layers come from the box of
// these same runs; the pointers refer into runs, which must outlive the result.
Layers SortByLayer(const std::vector<CubeRun> &runs, int blockRes, int32_t zmin, int64_t layers)
{
    Layers l;
    l.start.assign(size_t(layers) + 1, 0);
    const auto layerOf = [&](const STCUBE &c) { return size_t((int64_t(c.m_xlatZ32) - zmin) / blockRes); };
    for (const CubeRun &r : runs)
        for (int64_t i = 0; i < r.count; ++i)
            ++l.start[layerOf(r.cubes[i]) + 1];
    for (size_t i = 1; i < l.start.size(); ++i)
        l.start[i] += l.start[i - 1];
    l.cubes.resize(size_t(l.start.back()));
    std::vector<int64_t> next(l.start.begin(), l.start.end() - 1);
    for (const CubeRun &r : runs)
        for (int64_t i = 0; i < r.count; ++i)
            l.cubes[size_t(next[layerOf(r.cubes[i])]++)] = &r.cubes[i];
    return l;
}

// The outlines of one layer's blocks [begin, end), traced on a raster over their own box.
DxfOutlines TraceLayer(const STCUBE *const *begin, const STCUBE *const *end, int blockRes)
{
    if (begin == end)
        return DxfOutlines();
    // The raster spans only this layer's blocks, and its corner block centre (box.xmin, box.ymin)
    // becomes x0, y0 of TraceOutlines, so points come out in world units.
    Box box;
    for (auto c = begin; c != end; ++c)
        box.Add(**c);
    DxfRaster raster;
    raster.width = int(Cells(box.xmin, box.xmax, blockRes));
    raster.height = int(Cells(box.ymin, box.ymax, blockRes));
    raster.cells.assign(size_t(raster.width) * size_t(raster.height), 0);
    for (auto c = begin; c != end; ++c)
        raster.cells[size_t((int64_t((*c)->m_xlatX32) - box.xmin) / blockRes) +
                     size_t((int64_t((*c)->m_xlatY32) - box.ymin) / blockRes) * size_t(raster.width)] =
            kBlock;
    MarkRasterEdges(raster);
    return TraceOutlines(raster, box.xmin, box.ymin, blockRes);
}

} // namespace

// Each block cell is rewritten as kBlock plus the sides whose neighbour is empty or outside the
// raster, so blocks on the border always get edges there and earlier bits are replaced.
void MarkRasterEdges(DxfRaster &r)
{
    const auto filled = [&](int c, int w) {
        return c >= 0 && w >= 0 && c < r.width && w < r.height &&
               (r.cells[size_t(c) + size_t(w) * size_t(r.width)] & kBlock);
    };
    for (int row = 0; row < r.height; ++row)
        for (int col = 0; col < r.width; ++col) {
            uint32_t &v = r.cells[size_t(col) + size_t(row) * size_t(r.width)];
            if (!(v & kBlock))
                continue;
            v = kBlock | (filled(col + 1, row) ? 0 : kRight) | (filled(col, row + 1) ? 0 : kTop) |
                (filled(col - 1, row) ? 0 : kLeft) | (filled(col, row - 1) ? 0 : kBottom);
        }
}

DxfOutlines TraceOutlines(DxfRaster &raster, int x0, int y0, int blockRes)
{
    DxfOutlines out;
    // A cell count that differs from width × height, or a blockRes that is not positive, gives no
    // outlines.
    if (raster.width <= 0 || raster.height <= 0 ||
        raster.cells.size() != size_t(raster.width) * size_t(raster.height) || blockRes <= 0)
        return out;
    Tracer tracer(raster, x0, y0, blockRes, out);
    for (;;) {
        const int start = int(out.points.size());
        if (!tracer.TraceNext())
            break;
        // Each run records its first float and its float count; a lone block adds 8 floats.
        out.runs.emplace_back(start, int(out.points.size()) - start);
    }
    return out;
}

DxfSize DxfNaturalSize(const std::vector<CubeRun> &runs, int blockRes)
{
    const Box b = UnionBox(runs);
    if (b.Empty() || blockRes <= 0)
        return DxfSize();
    // Adding blockRes counts half a block beyond each extreme centre: centres 0 and 40 with
    // blockRes 20 give (20 + 40) / 20 = 3 mm.
    return DxfSize{(double(blockRes) + double(b.xmax) - double(b.xmin)) / 20.0,
                   (double(blockRes) + double(b.ymax) - double(b.ymin)) / 20.0};
}

QString DxfFolderName(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyMMdd_HHmmss"));
}

ExportResult ExportDXF(const QString &folder, double widthMm, double depthMm,
                       const std::vector<CubeRun> &runs, int blockRes, const QDateTime &now)
{
    const Box all = UnionBox(runs);
    if (folder.isEmpty() || all.Empty() || blockRes <= 0)
        return ExportResult::Failure(kMsgExportNothingToWrite, QStringLiteral("no folder or no blocks"));
    const int64_t cx = Cells(all.xmin, all.xmax, blockRes);
    const int64_t cy = Cells(all.ymin, all.ymax, blockRes);
    const int64_t cz = Cells(all.zmin, all.zmax, blockRes);
    // Every layer raster fits in cx × cy cells, so this one check bounds them all, before any
    // folder is made. Example: 999 × 999 blocks pass (1000 × 1000 is not above the limit); 1000 ×
    // 1000 blocks fail.
    if ((cx + 1) * (cy + 1) > kDxfRasterCells)
        return ExportResult::Failure(
            kMsgDxfWorkspaceSizeError,
            QStringLiteral("a slice of %1 x %2 blocks exceeds the raster").arg(cx).arg(cy));
    const QString dated = folder + QLatin1Char('/') + DxfFolderName(now);
    if (!QDir().mkpath(dated))
        return ExportResult::Failure(kMsgDxfFolderNotMade, QStringLiteral("cannot make %1").arg(dated),
                                     QDir::toNativeSeparators(dated));
    // Natural size in millimetres as doubles: whole millimetres would be 0 below 1 mm and
    // skewed for every grid under 20 units.
    const DxfSize natural = DxfNaturalSize(runs, blockRes);
    // natural is positive here because the box is not empty and blockRes > 0. Example: a natural
    // width of 3 mm and widthMm 30 give sx 10, so a point at x = 10 world units becomes 10 / 20 ×
    // 10 = 5 mm.
    const double sx = widthMm / natural.width;
    const double sy = depthMm / natural.depth;
    const Layers layers = SortByLayer(runs, blockRes, all.zmin, cz);
    // Every layer from zmin gets a file, even one without blocks, so file numbers follow layer
    // heights.
    for (int64_t i = 0; i < cz; ++i) {
        const DxfOutlines outlines = TraceLayer(layers.cubes.data() + layers.start[size_t(i)],
                                                layers.cubes.data() + layers.start[size_t(i) + 1], blockRes);
        // Layer 0 becomes "001.dxf"; the width 3 is a minimum, so layer 999 becomes "1000.dxf".
        const QString path = QStringLiteral("%1/%2.dxf").arg(dated).arg(i + 1, 3, 10, QLatin1Char('0'));
        C_DXF dxf;
        // The answer of Open is not needed: a file that cannot be created makes Close answer false
        // below.
        dxf.Open(path);
        for (const auto &run : outlines.runs) {
            std::vector<float> x, y;
            for (int k = 0; k < run.second / 2; ++k) {
                x.push_back(float(outlines.points[size_t(run.first + 2 * k)] / 20.0 * sx));
                y.push_back(float(outlines.points[size_t(run.first + 2 * k + 1)] / 20.0 * sy));
            }
            dxf.AddPolyline(x, y, 0.0f, 0);
        }
        // A failed file ends the export; the files of lower layers stay written.
        if (!dxf.Close())
            return ExportResult::Failure(kMsgExportFileNotWritten, dxf.ErrorString(),
                                         QDir::toNativeSeparators(path));
    }
    return ExportResult::Success();
}

} // namespace io
