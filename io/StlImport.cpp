// The STL import's byte work (see StlImport.h). A read runs in four steps over the facets:
//   head   the kind from the header text, then the facet count against the length;
//   bounds every vertex finite, the smallest and largest value per axis (done while a file
//          is read, chunk by chunk, when the bytes are still in the cache);
//   size   the block edge e from the first facet; the cells per axis from the span / e,
//          bounded before any grid is touched, so no number ever overflows the int grid;
//   mark   each pair of facets sets the face bit of the cell it bounds; then each column
//          is filled from a bottom face up to the next top face, layer by layer so the
//          grid is walked in memory order.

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

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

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

// A file's facets are read in pieces of this many, so the bounds see them while cached.
constexpr int64_t kChunkFacets = 1 << 16;

// Smallest and largest vertex value per axis over the facets seen so far.
struct Bounds {
    double min[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double max[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    // False when a vertex number is not finite.
    bool Add(const unsigned char *facets, int64_t count)
    {
        for (int64_t i = 0; i < count; ++i) {
            const stl::Facet f = stl::GetFacet(facets + i * stl::kFacetSize);
            for (const float *v : f.v) {
                for (int a = 0; a < 3; ++a) {
                    if (!std::isfinite(v[a]))
                        return false;
                    min[a] = std::min(min[a], double(v[a]));
                    max[a] = std::max(max[a], double(v[a]));
                }
            }
        }
        return true;
    }
};

// The grid every vertex is snapped to.
struct Snap {
    double min[3] = {};
    double perBlock = 0;   // 1 / e
    int32_t cells[3] = {}; // bx, by, bz

    int32_t Cell(float v, int axis) const { return int32_t((double(v) - min[axis]) * perBlock + 0.5); }
};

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
    const int64_t whole = (size - stl::kHeadSize) / stl::kFacetSize;
    head->facets = std::min<int64_t>(stl::HeadFacetCount(bytes), whole);
    return Status::Blocks;
}

// The stored count and the length must agree: a short file lost facets, a long one carries
// bytes no writer of ours puts there.
bool LengthMatches(const unsigned char bytes[stl::kHeadSize], int64_t size)
{
    return size == stl::FileSize(stl::HeadFacetCount(bytes));
}

// Takes the first facet, the head and the bounds; fills snap and the record's sizes. Answers
// Blocks, or why the file cannot become blocks.
Status SizeGrid(const stl::Facet &first, const Head &head, const Bounds &bounds, int blockRes,
                const Limits &limits, Snap *snap, ImportRecord *record)
{
    const double e = TriangleFirstEdgeExtent(first.v);
    if (!std::isfinite(e))
        return Status::Damaged;
    if (head.info.kind == stl::HeadKind::Cube && std::fabs(20.0 * e - head.info.grid) > 0.01)
        return Status::ScaleMismatch;
    if (e == 0)
        return Status::ZeroBlock;
    snap->perBlock = 1.0 / e;
    int64_t total = 1;
    for (int a = 0; a < 3; ++a) {
        snap->min[a] = bounds.min[a];
        // A tiny e or a huge span asks for more cells than an axis may have.
        const double span = (bounds.max[a] - bounds.min[a]) * snap->perBlock + 0.5;
        if (!(span < double(limits.maxAxisCells) + 1.0) ||
            int64_t(span) * blockRes > int64_t(INT_MAX) - blockRes)
            return Status::OutOfMemory;
        snap->cells[a] = int32_t(span);
        total *= snap->cells[a] + 1;
        if (total > limits.maxGridCells)
            return Status::OutOfMemory;
    }
    record->grid = head.info.kind == stl::HeadKind::Cube ? head.info.grid : 0;
    for (int a = 0; a < 3; ++a) {
        record->blocks[a] = snap->cells[a];
        record->extent[2 * a] = 0;
        record->extent[2 * a + 1] = snap->cells[a] * blockRes;
    }
    return Status::Blocks;
}

// Each pair of facets (an odd last one is ignored) marks the face of the cell it bounds.
void MarkFaces(const unsigned char *facets, int64_t count, const Snap &snap, const ImportGrid &grid)
{
    const int64_t nx = snap.cells[0] + 1, ny = snap.cells[1] + 1, nz = snap.cells[2] + 1;
    uint8_t *flags = grid.Flags();
    uint16_t *colours = grid.Colours();
    for (int64_t p = 0; p + 1 < count; p += 2) {
        const stl::Facet f = stl::GetFacet(facets + p * stl::kFacetSize);
        const stl::Facet g = stl::GetFacet(facets + (p + 1) * stl::kFacetSize);
        int32_t c[6][3];
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a) {
                c[k][a] = snap.Cell(f.v[k][a], a);
                c[k + 3][a] = snap.Cell(g.v[k][a], a);
            }
        int plane = -1;
        for (int a = 0; a < 3 && plane < 0; ++a) {
            bool flat = true;
            for (int k = 1; k < 6; ++k)
                flat = flat && c[k][a] == c[0][a];
            if (flat)
                plane = a;
        }
        if (plane < 0)
            continue;
        // The normal is rounded per axis (+0.01, truncated): only whether it reaches +1 counts.
        const bool positive = double(f.normal[plane]) + 0.01 >= 1.0;
        int64_t cell[3];
        for (int a = 0; a < 3; ++a)
            cell[a] = a == plane ? c[0][a] - (positive ? 1 : 0) : std::min({c[0][a], c[1][a], c[2][a]});
        // A face on the far side of the grid's first layer (a +x face at x = 0) has no cell.
        if (cell[0] < 0 || cell[1] < 0 || cell[2] < 0 || cell[0] >= nx || cell[1] >= ny || cell[2] >= nz)
            continue;
        const int64_t i = cell[0] + nx * (cell[1] + ny * cell[2]);
        flags[i] |= uint8_t(kFaceBit[plane][positive ? 1 : 0] | kFaceFound);
        colours[i] = uint16_t(f.attribute & 0x7FFF);
    }
}

// Fills each column from a cell with a bottom face up to the next cell with a top face (the
// walk never enters the last layer); answers the filled cells. A cell continues a walk when
// the cell below it is filled and has no top face.
int64_t FillColumns(const Snap &snap, const ImportGrid &grid)
{
    const int64_t layer = int64_t(snap.cells[0] + 1) * (snap.cells[1] + 1);
    const int32_t nz = snap.cells[2] + 1, bz = snap.cells[2];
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

// The steps after the head: bounds are given, the facets lie in memory.
Status ReadFacets(const unsigned char *facets, const Head &head, const Bounds &bounds, int blockRes,
                  const Limits &limits, ImportGrid &grid, ImportRecord *record)
{
    if (head.facets == 0)
        return Status::NoBlocks;
    Snap snap;
    const Status sized = SizeGrid(stl::GetFacet(facets), head, bounds, blockRes, limits, &snap, record);
    if (sized != Status::Blocks)
        return sized;
    const int64_t cells = int64_t(snap.cells[0] + 1) * (snap.cells[1] + 1) * (snap.cells[2] + 1);
    if (!grid.Reserve(cells))
        return Status::OutOfMemory;
    // Colours are written before they are read (a face's, or 0xFFFF), so only flags start clear.
    std::memset(grid.Flags(), 0, size_t(cells));
    MarkFaces(facets, head.facets, snap, grid);
    record->filled = FillColumns(snap, grid);
    return record->filled > 0 ? Status::Blocks : Status::NoBlocks;
}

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

Limits TakeArenaScratch()
{
    ForgetRepeatSliceTables();
    Limits limits;
    limits.scratch = g_arenaScratch;
    limits.scratchBytes = g_arenaScratch ? g_arenaScratchSize : 0;
    return limits;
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
    const unsigned char *facets = bytes + stl::kHeadSize;
    Bounds bounds;
    if (!bounds.Add(facets, head.facets))
        return Status::Damaged;
    return ReadFacets(facets, head, bounds, blockRes, limits, grid, record);
}

Status ReadStlFile(const QString &path, int blockRes, const Limits &limits, ImportGrid &grid,
                   ImportRecord *record)
{
    *record = ImportRecord();
    if (!QFileInfo(path).isFile())
        return Status::Missing;
    QFile file(path);
    unsigned char bytes[stl::kHeadSize];
    if (!file.open(QIODevice::ReadOnly) || blockRes <= 0 ||
        file.read(reinterpret_cast<char *>(bytes), stl::kHeadSize) != stl::kHeadSize)
        return Status::Damaged;
    const int64_t size = file.size();
    Head head;
    const Status kind = ReadHead(bytes, size, &head);
    if (kind != Status::Blocks)
        return kind;
    if (!limits.scratch || head.facets > limits.scratchBytes / stl::kFacetSize)
        return Status::OutOfMemory;
    if (!LengthMatches(bytes, size))
        return Status::Damaged;
    Bounds bounds;
    for (int64_t done = 0; done < head.facets;) {
        const int64_t n = std::min(kChunkFacets, head.facets - done);
        unsigned char *at = limits.scratch + done * stl::kFacetSize;
        if (file.read(reinterpret_cast<char *>(at), n * stl::kFacetSize) != n * stl::kFacetSize)
            return Status::Damaged;
        if (!bounds.Add(at, n))
            return Status::Damaged;
        done += n;
    }
    return ReadFacets(limits.scratch, head, bounds, blockRes, limits, grid, record);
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
