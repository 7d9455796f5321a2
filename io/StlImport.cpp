// The STL import's byte work (see StlImport.h). A read is one pass over the facets, in the
// order the file holds them, and a second over the much smaller marks it leaves:
//   head   the kind from the header text, then the facet count against the length;
//   pass   the first facet gives the block edge e and the origin (its first vertex); every
//          vertex is checked finite and snapped to a cell counted from that origin, bounded
//          by the axis limit at once (no number can overflow the int grid), and each pair of
//          facets leaves a mark: the cell it bounds and from which side, and its colour;
//   grid   the smallest and largest cells give the grid, bounded before it is allocated;
//          the marks are laid into it (a mark outside the grid is passed over);
//   fill   each column is filled from a bottom face up to the next top face, layer by layer
//          so the grid is walked in memory order.
// A file's facets pass through a small window at the start of the arena's scratch, and the
// marks (16 bytes a pair, against 100 bytes of facets) collect behind it: the facets are
// read once, while they are still in the cache, and never written out to memory again.
// Snapping from the first vertex instead of the smallest gives the same cells for every file
// whose vertices lie on one grid, which is what the block exporters write.

#include "io/StlImport.h"

#include "io/StlFormat.h"
#include "model/Arena.h"
#include "model/ModelHost.h"
#include "model/Records.h"
#include "model/edits/EditSupport.h"
#include "model/files/FileMessages.h"
#include "model/geometry/Geometry.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

int64_t g_importedBlockCount = 0;
int32_t g_modelExtent[6] = {};
int32_t g_importGridSize[3] = {};

namespace stlimport {

namespace {

constexpr uint8_t kFaceBit[3][2] = {{0x01, 0x02}, {0x04, 0x08}, {0x10, 0x20}}; // [axis][+side]
constexpr uint8_t kFaceFound = 0x40;
constexpr uint8_t kFilled = 0x80;
constexpr uint8_t kBottom = 0x10;
constexpr uint8_t kTop = 0x20;

// Facets of a file read at a time (even: a pair never straddles two windows), and the threads
// that scan one window; a stretch shorter than kMinStretch is not worth a thread of its own.
constexpr int64_t kWindowFacets = 1 << 17;
constexpr int kScanThreads = 4;
constexpr int64_t kMinStretch = 4096;

// What one pair of facets marks: the cell it bounds (counted from the origin), the face bit
// with kFaceFound, the colour.
struct PairMark {
    int32_t cell[3];
    uint16_t colour;
    uint8_t bits;
    uint8_t spare;
};
static_assert(sizeof(PairMark) == 16, "a mark is 16 bytes");

// What the head says: the kind, and how many facets follow.
struct Head {
    stl::HeadInfo info;
    int64_t facets = 0;
};

Status KindStatus(const stl::HeadInfo &info)
{
    switch (info.kind) {
    case stl::HeadKind::World:
    case stl::HeadKind::Cube:
        return Status::Blocks;
    case stl::HeadKind::Brick:
        return Status::BrickFile;
    case stl::HeadKind::OwnUnknown:
        return Status::Damaged;
    case stl::HeadKind::Unsupported:
        break;
    }
    return Status::Unsupported;
}

// Takes the 84 head bytes and the whole length; answers Blocks when the kind is readable,
// with head->facets the facets the length holds (at most the stored count).
Status ReadHead(const unsigned char bytes[stl::kHeadSize], int64_t size, Head *head)
{
    head->info = stl::ClassifyHeader(bytes);
    const Status kind = KindStatus(head->info);
    if (kind != Status::Blocks)
        return kind;
    const int64_t whole = std::max<int64_t>(0, (size - stl::kHeadSize) / stl::kFacetSize);
    head->facets = std::min<int64_t>(stl::HeadFacetCount(bytes), whole);
    return Status::Blocks;
}

// The stored count and the length must agree: a short file lost facets, a long one carries
// bytes no writer of ours puts there.
bool LengthMatches(const unsigned char bytes[stl::kHeadSize], int64_t size)
{
    return size == stl::FileSize(stl::HeadFacetCount(bytes));
}

// Reads the little-endian float at p.
inline float LoadFloat(const unsigned char *p)
{
    const uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

// What one stretch of facets found besides its marks.
struct Stretch {
    float lo[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF}; // smallest vertex value per axis
    float hi[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
    bool notFinite = false; // a vertex number is NaN or infinite
    bool tooFar = false;    // a cell further from the origin than an axis may reach
};

// The pass over the facets. The first facet gives the block edge and the origin; then
// stretches of facets are scanned, possibly on several threads at once: a stretch writes only
// the marks of its own pairs and its own Stretch record, and the marks keep the file's order
// whichever thread made them.
class FacetPass {
public:
    FacetPass(const Head &head, const Limits &limits, PairMark *marks)
        : m_head(head), m_limits(limits), m_marks(marks)
    {
    }

    // Takes the first facet's 50 bytes. Answers Blocks, or why the file has no block size.
    Status Start(const unsigned char *first)
    {
        const stl::Facet f = stl::GetFacet(first);
        const double e = TriangleFirstEdgeExtent(f.v);
        if (!std::isfinite(e))
            return Status::Damaged;
        if (m_head.info.kind == stl::HeadKind::Cube && std::fabs(20.0 * e - m_head.info.grid) > 0.01)
            return Status::ScaleMismatch;
        if (e == 0)
            return Status::ZeroBlock;
        m_perBlock = 1.0 / e;
        for (int a = 0; a < 3; ++a)
            m_origin[a] = f.v[0][a];
        return Status::Blocks;
    }

    // Takes the facets [begin, begin + count) of the file, their bytes at data; begin is even.
    // Writes the marks of their pairs (a pair whose facets lie in no plane of the grid marks
    // nothing) and *out.
    void Scan(const unsigned char *data, int64_t begin, int64_t count, Stretch *out) const
    {
        Stretch s;
        float v[6][3];
        for (int64_t i = 0; i < count; i += 2) {
            const int facets = i + 1 < count ? 2 : 1;
            for (int f = 0; f < facets; ++f)
                for (int k = 0; k < 3; ++k)
                    for (int a = 0; a < 3; ++a) {
                        const float x = LoadFloat(data + (i + f) * stl::kFacetSize + 12 + 12 * k + 4 * a);
                        s.notFinite = s.notFinite || !std::isfinite(x);
                        s.lo[a] = std::min(s.lo[a], x);
                        s.hi[a] = std::max(s.hi[a], x);
                        v[3 * f + k][a] = x;
                    }
            if (facets == 2)
                Mark(data + i * stl::kFacetSize, v, &m_marks[(begin + i) / 2], &s);
        }
        *out = s;
    }

    // Takes what the stretches found; after the last: the grid from the extents, the marks laid
    // into it, the columns filled. Answers Blocks, NoBlocks or why the grid cannot be had.
    Status Finish(const Stretch &all, int64_t pairs, int blockRes, ImportGrid &grid,
                  ImportRecord *record) const
    {
        if (all.notFinite)
            return Status::Damaged;
        int32_t lo[3], cells[3];
        int64_t total = 1;
        for (int a = 0; a < 3; ++a) {
            int32_t hi;
            if (all.tooFar || !Snap(all.lo[a], a, &lo[a]) || !Snap(all.hi[a], a, &hi))
                return Status::OutOfMemory;
            cells[a] = hi - lo[a];
            if (cells[a] > m_limits.maxAxisCells ||
                int64_t(cells[a]) * blockRes > int64_t(INT_MAX) - blockRes)
                return Status::OutOfMemory;
            total *= cells[a] + 1;
            if (total > m_limits.maxGridCells)
                return Status::OutOfMemory;
        }
        if (!grid.Reserve(total))
            return Status::OutOfMemory;
        // Colours are written before they are read (a face's, or 0xFFFF), so only flags start clear.
        std::memset(grid.Flags(), 0, size_t(total));
        LayMarks(pairs, lo, cells, grid);
        record->grid = m_head.info.kind == stl::HeadKind::Cube ? m_head.info.grid : 0;
        for (int a = 0; a < 3; ++a) {
            record->blocks[a] = cells[a];
            record->extent[2 * a] = 0;
            record->extent[2 * a + 1] = cells[a] * blockRes;
        }
        record->filled = FillColumns(cells, grid);
        return record->filled > 0 ? Status::Blocks : Status::NoBlocks;
    }

private:
    // The cell of a vertex value on an axis, counted from the origin: int((v - o) / e + 0.5)
    // rounded down. False when it lies further from the origin than an axis may reach (the
    // origin is a vertex, so the span would be longer); NaN answers false too.
    bool Snap(float v, int axis, int32_t *cell) const
    {
        const double x = (double(v) - m_origin[axis]) * m_perBlock + 0.5;
        const double reach = m_limits.maxAxisCells;
        if (!(x >= -reach && x < reach + 1.0))
            return false;
        int32_t c = int32_t(x);
        c -= double(c) > x ? 1 : 0;
        *cell = c;
        return true;
    }

    // The pair at facet (its six vertices in v) marks the cell it bounds when the six lie in one
    // plane of the grid, the first such axis of x, y, z. Snapping keeps order, so six values
    // snap to one cell exactly when their smallest and largest do, and the smallest of the
    // first facet's values snaps to the smallest cell. The first facet's normal is rounded per
    // axis (+0.01, truncated): only whether it reaches +1 counts.
    void Mark(const unsigned char *facet, const float v[6][3], PairMark *m, Stretch *s) const
    {
        m->bits = 0;
        int plane = -1;
        int32_t at = 0;
        for (int a = 0; a < 3 && plane < 0; ++a) {
            float lo = v[0][a], hi = v[0][a];
            for (int k = 1; k < 6; ++k)
                lo = std::min(lo, v[k][a]), hi = std::max(hi, v[k][a]);
            int32_t cl = 0, ch = 0;
            if (!Snap(lo, a, &cl) || (hi != lo && !Snap(hi, a, &ch))) {
                s->tooFar = true;
                return;
            }
            if (hi == lo || cl == ch)
                plane = a, at = cl;
        }
        if (plane < 0)
            return;
        const bool positive = double(LoadFloat(facet + 4 * plane)) + 0.01 >= 1.0;
        for (int a = 0; a < 3; ++a) {
            if (a == plane) {
                m->cell[a] = at - (positive ? 1 : 0);
                continue;
            }
            if (!Snap(std::min({v[0][a], v[1][a], v[2][a]}), a, &m->cell[a])) {
                s->tooFar = true;
                return;
            }
        }
        m->bits = uint8_t(kFaceBit[plane][positive ? 1 : 0] | kFaceFound);
        m->colour = uint16_t((facet[48] | facet[49] << 8) & 0x7FFF);
    }

    // The marks into the grid in file order (a later pair on a cell gives it its colour). A
    // mark outside the grid (a +x face at the smallest x) bounds no cell and is passed over.
    void LayMarks(int64_t pairs, const int32_t lo[3], const int32_t cells[3], const ImportGrid &grid) const
    {
        const int64_t nx = cells[0] + 1, ny = cells[1] + 1, nz = cells[2] + 1;
        uint8_t *flags = grid.Flags();
        uint16_t *colours = grid.Colours();
        for (int64_t q = 0; q < pairs; ++q) {
            const PairMark &m = m_marks[q];
            if (!m.bits)
                continue;
            const int64_t x = int64_t(m.cell[0]) - lo[0], y = int64_t(m.cell[1]) - lo[1],
                          z = int64_t(m.cell[2]) - lo[2];
            if (x < 0 || y < 0 || z < 0 || x >= nx || y >= ny || z >= nz)
                continue;
            const int64_t i = x + nx * (y + ny * z);
            flags[i] |= m.bits;
            colours[i] = m.colour;
        }
    }

    // Fills each column from a cell with a bottom face up to the next cell with a top face (the
    // walk never enters the last layer); answers the filled cells. A cell continues a walk when
    // the cell below it is filled and has no top face.
    static int64_t FillColumns(const int32_t cells[3], const ImportGrid &grid)
    {
        const int64_t layer = int64_t(cells[0] + 1) * (cells[1] + 1);
        const int32_t nz = cells[2] + 1, bz = cells[2];
        uint8_t *flags = grid.Flags();
        uint16_t *colours = grid.Colours();
        int64_t filled = 0;
        for (int32_t z = 0; z < nz; ++z) {
            uint8_t *row = flags + z * layer;
            for (int64_t i = 0; i < layer; ++i) {
                const uint8_t f = row[i];
                const bool walking = z > 0 && z < bz && (row[i - layer] & (kFilled | kTop)) == kFilled;
                if (!walking && !(f & kBottom))
                    continue;
                row[i] = uint8_t(f | kFilled);
                ++filled;
                if (!(f & kFaceFound))
                    colours[z * layer + i] = 0xFFFF;
            }
        }
        return filled;
    }

    const Head &m_head;
    const Limits &m_limits;
    PairMark *m_marks;
    double m_origin[3] = {};
    double m_perBlock = 0;
};

// Takes the stretches' findings in turn; answers all of them together.
void Merge(const Stretch &s, Stretch *all)
{
    for (int a = 0; a < 3; ++a) {
        all->lo[a] = std::min(all->lo[a], s.lo[a]);
        all->hi[a] = std::max(all->hi[a], s.hi[a]);
    }
    all->notFinite = all->notFinite || s.notFinite;
    all->tooFar = all->tooFar || s.tooFar;
}

// One window's facets scanned in stretches on the thread pool: the constructor starts them
// and returns, Wait waits for them and merges what they found. Few facets are scanned at once
// on the calling thread.
class WindowScan {
public:
    // Takes the pass, count facets (bytes at data, the first of them facet begin of the file,
    // begin even); the bytes must stay until Wait.
    WindowScan(const FacetPass &pass, const unsigned char *data, int64_t begin, int64_t count)
    {
        const int threads =
            std::max(1, std::min(kScanThreads, QThreadPool::globalInstance()->maxThreadCount()));
        if (count < 2 * kMinStretch || threads == 1) {
            pass.Scan(data, begin, count, &m_found[0]);
            m_stretches = 1;
            return;
        }
        const int64_t per = ((count + threads - 1) / threads + 1) & ~int64_t(1);
        for (int64_t at = 0; at < count; at += per) {
            const int64_t n = std::min(per, count - at);
            Stretch *out = &m_found[m_stretches];
            m_tasks[m_stretches++] =
                QtConcurrent::run(QThreadPool::globalInstance(), [&pass, data, begin, at, n, out] {
                    pass.Scan(data + at * stl::kFacetSize, begin + at, n, out);
                });
        }
    }

    void Wait(Stretch *all)
    {
        for (int t = 0; t < m_stretches; ++t) {
            m_tasks[t].waitForFinished();
            Merge(m_found[t], all);
        }
        m_stretches = 0;
    }

private:
    Stretch m_found[kScanThreads];
    QFuture<void> m_tasks[kScanThreads];
    int m_stretches = 0;
};

} // namespace

QString StatusMessage(Status status)
{
    switch (status) {
    case Status::Damaged:
        return QString::fromUtf8(kMsgFileDamaged);
    case Status::Unsupported:
        return QString::fromUtf8("Not supported STL format!|지원하지 않는 STL 형식입니다!|不支持的STL格式!|"
                                 "非対応STL形式です!");
    case Status::BrickFile:
        return QString::fromUtf8("Export files saved in Lego mode cannot be read.|"
                                 "레고모드에서 저장한 출력파일은 읽을 수 없습니다.|"
                                 "在乐高模式中保存的打印文件不能阅读。|"
                                 "レゴモードで保存した出力ファイルは読み込めません。");
    case Status::ScaleMismatch:
        return QString::fromUtf8(
            "The size of the block is not constant and cannot be read.\n ※ Output files saved in Lego mode "
            "cannot also be read.|"
            "블록의 사이즈가 일정하지 않아서 읽을 수 없습니다.\n ※ 레고모드에서 저장한 출력파일도 읽을 수 "
            "없습니다.|"
            "积木的尺寸不固定，不能读。\n ※ 在乐高模式中保存的打印文件也无法阅读。|"
            "ブロックのサイズが一定ではなくて読めません "
            "\n※レゴモードで保存した出力ファイルも読み込めません。");
    case Status::ZeroBlock:
        return QString::fromUtf8(
            "BlockRes is zero!|블럭사이즈가 0 입니다!|模块大小为 0!|ブロックサイズが0です!");
    case Status::OutOfMemory:
        return MemoryErrorText(ENOMEM);
    case Status::Blocks:
    case Status::NoBlocks:
    case Status::Missing:
        break;
    }
    return QString();
}

Limits ArenaScratchLimits()
{
    Limits limits;
    limits.scratch = g_arenaScratch;
    limits.scratchBytes = g_arenaScratch ? g_arenaScratchSize : 0;
    return limits;
}

Limits TakeArenaScratch()
{
    ForgetRepeatSliceTables();
    return ArenaScratchLimits();
}

bool ImportGrid::Reserve(int64_t cells)
{
    if (cells <= m_capacity)
        return true;
    if (cells <= 0 || uint64_t(cells) > SIZE_MAX / sizeof(uint16_t))
        return false;
    std::unique_ptr<uint8_t[]> flags(new (std::nothrow) uint8_t[size_t(cells)]);
    std::unique_ptr<uint16_t[]> colours(flags ? new (std::nothrow) uint16_t[size_t(cells)] : nullptr);
    if (!flags || !colours)
        return false;
    m_flags = std::move(flags);
    m_colours = std::move(colours);
    m_capacity = cells;
    return true;
}

ImportGrid &ProgramImportGrid()
{
    static ImportGrid grid;
    return grid;
}

Status ReadStlBytes(const unsigned char *bytes, int64_t size, int blockRes, const Limits &limits,
                    ImportGrid &grid, ImportRecord *record)
{
    *record = ImportRecord();
    if (!bytes || size < stl::kHeadSize || blockRes <= 0)
        return Status::Damaged;
    Head head;
    const Status kind = ReadHead(bytes, size, &head);
    if (kind != Status::Blocks)
        return kind;
    if (!LengthMatches(bytes, size))
        return Status::Damaged;
    if (head.facets == 0)
        return Status::NoBlocks;
    std::vector<PairMark> marks;
    try {
        marks.resize(size_t(head.facets / 2));
    } catch (const std::bad_alloc &) {
        return Status::OutOfMemory;
    }
    FacetPass pass(head, limits, marks.data());
    const unsigned char *facets = bytes + stl::kHeadSize;
    const Status started = pass.Start(facets);
    if (started != Status::Blocks)
        return started;
    Stretch all;
    WindowScan(pass, facets, 0, head.facets).Wait(&all);
    return pass.Finish(all, head.facets / 2, blockRes, grid, record);
}

namespace {

// Where a file's facets go in the scratch: the facets of one window (two windows lie at its
// start) and the marks behind them.
struct ScratchPlan {
    int64_t window = 0;
    int64_t marksAt = 0;
};

// Opens the file into file and reads its head: the checks a read makes before its first facet.
// Answers Blocks when the facets may be read: a known kind, a length that holds exactly the
// stored facets, at least one facet, and room in the scratch; then *head and *plan are set and
// file stands at the first facet.
Status OpenChecked(const QString &path, const Limits &limits, QFile &file, Head *head, ScratchPlan *plan)
{
    if (!QFileInfo(path).isFile())
        return Status::Missing;
    file.setFileName(path);
    unsigned char bytes[stl::kHeadSize];
    if (!file.open(QIODevice::ReadOnly) ||
        file.read(reinterpret_cast<char *>(bytes), stl::kHeadSize) != stl::kHeadSize)
        return Status::Damaged;
    const int64_t size = file.size();
    const Status kind = ReadHead(bytes, size, head);
    if (kind != Status::Blocks)
        return kind;
    // The facets must fit the scratch as if read whole. The two windows they pass through (at
    // most a quarter of the facets each) and the marks behind them take less.
    plan->window = std::min(kWindowFacets, (head->facets + 7) / 8 * 2);
    plan->marksAt = 2 * plan->window * stl::kFacetSize;
    if (!limits.scratch || head->facets > limits.scratchBytes / stl::kFacetSize ||
        plan->marksAt + head->facets / 2 * int64_t(sizeof(PairMark)) > limits.scratchBytes)
        return Status::OutOfMemory;
    if (!LengthMatches(bytes, size))
        return Status::Damaged;
    if (head->facets == 0)
        return Status::NoBlocks;
    return Status::Blocks;
}

} // namespace

Status CheckStlFile(const QString &path, const Limits &limits)
{
    QFile file;
    Head head;
    ScratchPlan plan;
    return OpenChecked(path, limits, file, &head, &plan);
}

Status ReadStlFile(const QString &path, int blockRes, const Limits &limits, ImportGrid &grid,
                   ImportRecord *record)
{
    *record = ImportRecord();
    QFile file;
    Head head;
    ScratchPlan plan;
    const Status checked = OpenChecked(path, limits, file, &head, &plan);
    if (checked != Status::Blocks)
        return checked;
    if (blockRes <= 0)
        return Status::Damaged;
    const int64_t window = plan.window;
    FacetPass pass(head, limits, reinterpret_cast<PairMark *>(limits.scratch + plan.marksAt));
    // While the threads scan one window the next is read into the other.
    unsigned char *windows[2] = {limits.scratch, limits.scratch + window * stl::kFacetSize};
    auto readWindow = [&](int64_t at, unsigned char *into) {
        const int64_t bytesWanted = std::min(window, head.facets - at) * stl::kFacetSize;
        return file.read(reinterpret_cast<char *>(into), bytesWanted) == bytesWanted;
    };
    if (!readWindow(0, windows[0]))
        return Status::Damaged;
    const Status started = pass.Start(windows[0]);
    if (started != Status::Blocks)
        return started;
    Stretch all;
    for (int64_t at = 0, k = 0; at < head.facets; at += window, ++k) {
        const int64_t n = std::min(window, head.facets - at);
        WindowScan scan(pass, windows[k & 1], at, n);
        const bool read = at + n >= head.facets || readWindow(at + n, windows[(k + 1) & 1]);
        scan.Wait(&all);
        if (!read)
            return Status::Damaged;
    }
    return pass.Finish(all, head.facets / 2, blockRes, grid, record);
}

void WriteImportedBlocks(const ImportGrid &grid, const ImportRecord &record, int blockRes, int16_t groupId,
                         STCUBE *out)
{
    const int32_t nx = record.blocks[0] + 1, ny = record.blocks[1] + 1, nz = record.blocks[2] + 1;
    const uint8_t *flags = grid.Flags();
    const uint16_t *colours = grid.Colours();
    const int32_t x0 = -(nx / 2) * blockRes, y0 = -(ny / 2) * blockRes;
    int64_t i = 0, written = 0;
    for (int32_t k = 0; k < nz; ++k)
        for (int32_t j = 0; j < ny; ++j)
            for (int32_t x = 0; x < nx; ++x, ++i) {
                if (!(flags[i] & kFilled) || written == record.filled)
                    continue;
                const uint16_t c = colours[i];
                STCUBE &cube = out[written++];
                cube = STCUBE{};
                cube.m_xlatX32 = x0 + x * blockRes;
                cube.m_xlatY32 = y0 + j * blockRes;
                cube.m_xlatZ32 = blockRes / 2 + k * blockRes;
                cube.m_r = uint8_t((c >> 7) & 0xF8);
                cube.m_g = uint8_t((c >> 2) & 0xF8);
                cube.m_b = uint8_t((c << 3) & 0xFF);
                cube.m_groupID = groupId;
            }
}

} // namespace stlimport
