// Counting and filling the cells inside closed curves, one row at a time.
//
// Why rows of crossings: the builders fill layers of up to 999 x 999 cells against 72-vertex
// curves. Testing every cell against every edge costs about a hundred times the writing of
// the blocks. A row instead asks each edge once where it crosses the row, with the very float
// expression of the point test, and converts each crossing into the number of scanned
// columns left of it (exactly: the columns' own float positions are compared). Sorted, the
// crossings give the runs of inside columns, which are then counted or written in one pass.

#include "model/primitives/CrossSection.h"

#include "model/C_SPRITE.h"
#include "model/ModelGlobals.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

STBRUSH BrushOfSprite(const C_SPRITE *sprite)
{
    STBRUSH b;
    if (sprite) {
        b.m_r = uint8_t(sprite->m_color & 0xff);
        b.m_g = uint8_t((sprite->m_color >> 8) & 0xff);
        b.m_b = uint8_t((sprite->m_color >> 16) & 0xff);
    }
    return b;
}

namespace {

constexpr float kMaxCoordinate = 1.0e9f;
constexpr int64_t kMaxScanLines = int64_t(1) << 24;

// Whether the edge from a to b (plane coordinates u, v) crosses the row at v, and where.
// The point test and the row scan share these, so both see the same float crossing.
inline bool EdgeCrossesRow(float av, float bv, float v)
{
    return (bv > v) != (av > v);
}
inline float EdgeCrossingU(float au, float av, float bu, float bv, float v)
{
    return (au - bu) * (v - bv) / (av - bv) + bu;
}

// The curves of one call, checked and laid out.
struct CurveSet {
    const float *m_v = nullptr;
    int m_count = 0;
    int m_size[kMaxCurves + 1] = {};
    int m_start[kMaxCurves + 1] = {};
    uint8_t m_flag[kMaxCurves + 1] = {};
};

enum class Layout { Ok, NoList, TooMany, BadSizes, OutOfRange };

Layout LayOutCurves(int vertexCount, const float *v, int curveCount, const int *sizes, int maxCurves,
                    CurveSet *out)
{
    if (curveCount >= 1 && !sizes)
        return Layout::NoList;
    if (curveCount > maxCurves)
        return Layout::TooMany;
    if (vertexCount < 1 || !v || curveCount < 0)
        return Layout::BadSizes;
    out->m_v = v;
    if (curveCount == 0) {
        out->m_count = 1;
        out->m_size[0] = vertexCount;
    } else {
        out->m_count = curveCount;
        int64_t total = 0;
        for (int c = 0; c < curveCount; ++c) {
            if (sizes[c] < 0)
                return Layout::BadSizes;
            out->m_size[c] = sizes[c];
            total += sizes[c];
        }
        if (total > vertexCount || out->m_size[0] < 1)
            return Layout::BadSizes;
    }
    int start = 0;
    for (int c = 0; c < out->m_count; ++c) {
        out->m_start[c] = start;
        const float *p = v + 3 * int64_t(start);
        for (int i = 0; i < 3 * out->m_size[c]; ++i)
            if (!(std::fabs(p[i]) <= kMaxCoordinate))
                return Layout::OutOfRange;
        out->m_flag[c] = CurveTurnsCounterClockwise(p, out->m_size[c]) != 0 ? 1 : 0;
        start += out->m_size[c];
    }
    return Layout::Ok;
}

// The inside runs of one row of scanned columns x0 + k step, 0 <= k < columns.
class RowScanner {
public:
    RowScanner(const CurveSet &curves, int64_t x0, int64_t step, int64_t columns)
        : m_curves(curves), m_x0(x0), m_step(step), m_columns(columns), m_inside(size_t(curves.m_count))
    {
    }

    // Finds the runs [begin, end) of inside columns of the row at v (m_runs); answers the
    // number of inside columns.
    int64_t Scan(float v)
    {
        m_events.clear();
        m_runs.clear();
        for (int c = 0; c < m_curves.m_count; ++c) {
            const float *p = m_curves.m_v + 3 * int64_t(m_curves.m_start[c]);
            const int n = m_curves.m_size[c];
            for (int i = 0, prev = n - 1; i < n; prev = i++) {
                const float *a = p + 3 * prev, *b = p + 3 * i;
                if (EdgeCrossesRow(a[1], b[1], v))
                    m_events.emplace_back(ColumnsLeftOf(EdgeCrossingU(a[0], a[1], b[0], b[1], v)), c);
            }
        }
        if (m_events.empty())
            return 0;
        std::sort(m_events.begin(), m_events.end());
        return m_curves.m_count == 1 ? SingleCurveRuns() : MergedRuns();
    }

    std::vector<std::pair<int64_t, int64_t>> m_runs;

private:
    float ColumnU(int64_t k) const { return float(m_x0 + k * m_step); }

    // How many scanned columns lie strictly left of the crossing: the point test flips for a
    // column exactly when its u is below the crossing.
    int64_t ColumnsLeftOf(float crossing) const
    {
        const double q = (double(crossing) - double(m_x0)) / double(m_step);
        int64_t k = q <= 0 ? 0 : q >= double(m_columns) ? m_columns : int64_t(std::ceil(q));
        while (k > 0 && !(ColumnU(k - 1) < crossing))
            --k;
        while (k < m_columns && ColumnU(k) < crossing)
            ++k;
        return k;
    }

    // One closed curve crosses a row an even number of times: runs between pairs.
    int64_t SingleCurveRuns()
    {
        int64_t total = 0;
        for (size_t i = 0; i + 1 < m_events.size(); i += 2) {
            const int64_t b = m_events[i].first, e = m_events[i + 1].first;
            if (e > b) {
                m_runs.emplace_back(b, e);
                total += e - b;
            }
        }
        return total;
    }

    // Several curves: a column is inside a curve when an odd number of that curve's
    // crossings lie right of it; it is filled when inside a curve turning like the first
    // and inside none turning the other way.
    int64_t MergedRuns()
    {
        std::fill(m_inside.begin(), m_inside.end(), uint8_t(0));
        for (const auto &e : m_events)
            m_inside[size_t(e.second)] ^= 1;
        int pos = 0, neg = 0;
        for (int c = 0; c < m_curves.m_count; ++c)
            if (m_inside[size_t(c)])
                ++(m_curves.m_flag[c] == m_curves.m_flag[0] ? pos : neg);
        int64_t cur = 0, total = 0;
        auto closeRun = [&](int64_t end) {
            if (end > cur && pos > 0 && neg == 0) {
                if (!m_runs.empty() && m_runs.back().second == cur)
                    m_runs.back().second = end;
                else
                    m_runs.emplace_back(cur, end);
                total += end - cur;
            }
            cur = std::max(cur, end);
        };
        for (const auto &e : m_events) {
            closeRun(e.first);
            const int c = e.second;
            int &side = m_curves.m_flag[c] == m_curves.m_flag[0] ? pos : neg;
            side += m_inside[size_t(c)] ? -1 : 1;
            m_inside[size_t(c)] ^= 1;
        }
        closeRun(m_columns);
        return total;
    }

    const CurveSet &m_curves;
    int64_t m_x0, m_step, m_columns;
    std::vector<std::pair<int64_t, int>> m_events;
    std::vector<uint8_t> m_inside;
};

// First and last scanned cell of a box side: one cell beyond the truncated quotient.
int64_t FirstCell(double lo, double r)
{
    const int64_t t = int64_t(std::trunc(lo / r));
    return lo >= 0 ? t + 1 : t - 1;
}

// The checked flat section: box of the first curve and the scan it asks for.
struct FlatScan {
    float m_zmin = 0, m_zmax = 0;
    int64_t m_i0 = 0, m_columns = 0, m_j0 = 0, m_rows = 0;
};

void MeasureFirstCurve(const CurveSet &curves, FlatScan *scan)
{
    const float *p = curves.m_v + 3 * int64_t(curves.m_start[0]);
    float lo[3] = {p[0], p[1], p[2]}, hi[3] = {p[0], p[1], p[2]};
    for (int i = 1; i < curves.m_size[0]; ++i)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[3 * i + a]);
            hi[a] = std::max(hi[a], p[3 * i + a]);
        }
    const double r = g_blockRes;
    scan->m_zmin = lo[2];
    scan->m_zmax = hi[2];
    scan->m_i0 = FirstCell(lo[0], r);
    scan->m_columns = std::max<int64_t>(0, FirstCell(hi[0], r) - scan->m_i0 + 1);
    scan->m_j0 = FirstCell(lo[1], r);
    scan->m_rows = std::max<int64_t>(0, FirstCell(hi[1], r) - scan->m_j0 + 1);
}

// Runs the rows of a flat scan; visit(j, scanner, inside) answers false to stop.
template <typename Visit> void ScanFlatRows(const CurveSet &curves, const FlatScan &scan, Visit visit)
{
    const int64_t r = g_blockRes;
    RowScanner row(curves, scan.m_i0 * r, r, scan.m_columns);
    for (int64_t j = scan.m_j0; j < scan.m_j0 + scan.m_rows; ++j) {
        const int64_t inside = row.Scan(float(j * r));
        if (!visit(j, row, inside))
            return;
    }
}

// Writes a block per inside column of the row's runs, up to the run's capacity.
int WriteRuns(STSEGMENT *run, const RowScanner &row, int64_t x0, int64_t step, int32_t y, int32_t z,
              const STBRUSH &brush)
{
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    int written = 0;
    for (const auto &span : row.m_runs)
        for (int64_t k = span.first; k < span.second; ++k) {
            if (run->m_count >= run->m_capacity)
                return written;
            STCUBE &c = out[run->m_count++];
            c.m_xlatX32 = int32_t(x0 + k * step);
            c.m_xlatY32 = y;
            c.m_xlatZ32 = z;
            c.m_r = brush.m_r;
            c.m_g = brush.m_g;
            c.m_b = brush.m_b;
            c.m_flag = 0;
            c.m_groupID = int16_t(run->m_groupID);
            c.m_spare[0] = c.m_spare[1] = 0;
            ++written;
        }
    return written;
}

// The checked range scan of the range functions.
struct RangeScan {
    int64_t m_columns = 0, m_rows = 0, m_ox = 0, m_oy = 0;
};

bool MeasureRange(int xStart, int xEnd, int yStart, int yEnd, RangeScan *scan)
{
    const int64_t r = g_blockRes;
    const int64_t dx = int64_t(xEnd) - xStart, dy = int64_t(yEnd) - yStart;
    scan->m_columns = dx < 0 ? 0 : dx / r + 1;
    scan->m_rows = dy < 0 ? 0 : dy / r + 1;
    scan->m_ox = (dx / r) % 2 != 0 ? g_halfBlockRes : 0;
    scan->m_oy = (dy / r) % 2 != 0 ? g_halfBlockRes : 0;
    const int64_t lastX = xStart + (scan->m_columns - 1) * r + scan->m_ox;
    const int64_t lastY = yStart + (scan->m_rows - 1) * r + scan->m_oy;
    return scan->m_columns <= kMaxScanLines && scan->m_rows <= kMaxScanLines && lastX <= INT32_MAX &&
           lastY <= INT32_MAX;
}

} // namespace

int CurveTurnsCounterClockwise(const float *v, int n)
{
    if (n < 3 || !v)
        return -1;
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        const float *p = v + 3 * (i == 0 ? n - 1 : i - 1), *c = v + 3 * i,
                    *s = v + 3 * (i + 1 == n ? 0 : i + 1);
        const double ux = double(c[0]) - p[0], uy = double(c[1]) - p[1];
        const double wx = double(s[0]) - c[0], wy = double(s[1]) - c[1];
        const double lu = std::sqrt(ux * ux + uy * uy), lw = std::sqrt(wx * wx + wy * wy);
        if (lu == 0 || lw == 0)
            continue;
        const double cosine = (ux / lu) * (wx / lw) + (uy / lu) * (wy / lw);
        double angle = cosine <= -1 ? 180.0 : cosine >= 1 ? 0.0 : std::acos(cosine) * 57.29577951308232;
        if (ux * wy - uy * wx < 0)
            angle = -angle;
        sum += float(angle);
    }
    return sum > 0 ? 1 : 0;
}

int PointInPolygonProjected(const float *v, int n, int plane, float u, float pv, int forward)
{
    const int cu = plane == 0 ? 1 : plane == 1 ? 2 : 0;
    const int cv = plane == 0 ? 2 : plane == 1 ? 0 : 1;
    int inside = 0;
    for (int step = 0; step < n; ++step) {
        const int i = forward == 1 ? step : n - 1 - step;
        const float *a = v + 3 * (i == 0 ? n - 1 : i - 1), *b = v + 3 * i;
        if (EdgeCrossesRow(a[cv], b[cv], pv) && EdgeCrossingU(a[cu], a[cv], b[cu], b[cv], pv) > u)
            inside ^= 1;
    }
    return inside;
}

int64_t CountCrossSection(int vertexCount, const float *vertices, const STBRUSH &, int curveCount,
                          const int *curveSizes, int64_t limit)
{
    CurveSet curves;
    if (LayOutCurves(vertexCount, vertices, curveCount, curveSizes, kMaxCurves, &curves) != Layout::Ok)
        return -1;
    FlatScan scan;
    MeasureFirstCurve(curves, &scan);
    if (scan.m_zmin != scan.m_zmax || scan.m_columns > kMaxScanLines || scan.m_rows > kMaxScanLines)
        return -1;
    int64_t count = 0;
    bool below = false;
    ScanFlatRows(curves, scan, [&](int64_t, const RowScanner &, int64_t inside) {
        if (inside > 0 && scan.m_zmin < 0) {
            below = true;
            return false;
        }
        count += inside;
        return count <= limit;
    });
    return below ? -1 : count;
}

QString FillCrossSection(STSEGMENT *run, int vertexCount, const float *vertices, const STBRUSH &brush,
                         int curveCount, const int *curveSizes)
{
    CurveSet curves;
    switch (LayOutCurves(vertexCount, vertices, curveCount, curveSizes, kMaxCurves, &curves)) {
    case Layout::NoList:
        return QString::fromUtf8("ER: 페곡선은 존재하나 꼭지점갯수리스트가 주어지지 않았습니다.");
    case Layout::TooMany:
        return QString::fromUtf8("ER: 폐곡선이 1000 각형이 넘습니다.");
    case Layout::BadSizes:
    case Layout::OutOfRange:
        return QStringLiteral("ER: curve sizes or coordinates out of range");
    case Layout::Ok:
        break;
    }
    FlatScan scan;
    MeasureFirstCurve(curves, &scan);
    if (scan.m_zmin != scan.m_zmax)
        return QString::fromUtf8("ER: 폐곡선은 단일 평면에 존재해야 합니다.");
    if (scan.m_zmin < 0)
        return QString::fromUtf8("ER: 단면의 Z 값은 0 이상의 값을 가져야합니다.");
    if (scan.m_columns > kMaxScanLines || scan.m_rows > kMaxScanLines)
        return QStringLiteral("ER: curve sizes or coordinates out of range");
    if (!run || !run->m_cubeBuffLink)
        return QString();
    const int32_t r = g_blockRes;
    const int32_t z = int32_t(std::trunc(scan.m_zmin / float(r))) * r + r / 2;
    ScanFlatRows(curves, scan, [&](int64_t j, const RowScanner &row, int64_t) {
        WriteRuns(run, row, scan.m_i0 * r, r, int32_t(j * r), z, brush);
        return run->m_count < run->m_capacity;
    });
    return QString();
}

int64_t CountCrossSectionInRange(int vertexCount, const float *vertices, int xStart, int xEnd, int yStart,
                                 int yEnd, const STBRUSH &, int curveCount, const int *curveSizes,
                                 int64_t limit)
{
    CurveSet curves;
    RangeScan scan;
    if (LayOutCurves(vertexCount, vertices, curveCount, curveSizes, kMaxCurves, &curves) != Layout::Ok ||
        !MeasureRange(xStart, xEnd, yStart, yEnd, &scan))
        return -1;
    const int64_t r = g_blockRes;
    RowScanner row(curves, xStart, r, scan.m_columns);
    int64_t count = 0;
    for (int64_t m = 0; m < scan.m_rows && count <= limit; ++m)
        count += row.Scan(float(yStart + m * r));
    return count;
}

int FillCrossSectionInRange(STSEGMENT *run, int vertexCount, const float *vertices, int xStart, int xEnd,
                            int yStart, int yEnd, int z, const STBRUSH &brush, int curveCount,
                            const int *curveSizes)
{
    CurveSet curves;
    RangeScan scan;
    if (LayOutCurves(vertexCount, vertices, curveCount, curveSizes, kMaxCurves, &curves) != Layout::Ok ||
        !MeasureRange(xStart, xEnd, yStart, yEnd, &scan))
        return -1;
    if (!run || !run->m_cubeBuffLink)
        return 0;
    const int64_t r = g_blockRes;
    RowScanner row(curves, xStart, r, scan.m_columns);
    int written = 0;
    for (int64_t m = 0; m < scan.m_rows && run->m_count < run->m_capacity; ++m) {
        const int64_t y = yStart + m * r;
        if (row.Scan(float(y)) > 0)
            written += WriteRuns(run, row, xStart + scan.m_ox, r, int32_t(y + scan.m_oy), z, brush);
    }
    return written;
}
