/*
 * Provides three pieces of test scaffolding: a guarded buffer, a box fixture and a program export.
 * The guarded buffer is an anonymous mapping whose usable bytes end exactly at a PROT_NONE page.
 * BoxFixture sizes an export box, takes its cells from such a buffer and fills the solid part from
 * ASCII layers. ProgramExport points a driver request at settings and a guarded span that it owns.
 * Init creates the buffer and takes the cells, so it must run before Cell or Put. The destructor
 * frees the model before deleting the buffer the cells live in.
 */
#include "ExportFixture.h"

#include "Minecraft/BlockTypeTable.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

GuardedBuffer::GuardedBuffer(int64_t bytes) : m_bytes(bytes)
{
    const int64_t page = sysconf(_SC_PAGESIZE);
    // Rounds the requested size up to whole pages: with 4096-byte pages, 100 bytes gives a body of
    // 4096 and a mapping of 8192.
    const int64_t body = (bytes + page - 1) / page * page;
    m_mapSize = body + page;
    void *p = mmap(nullptr, size_t(m_mapSize), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        ADD_FAILURE() << "mmap failed";
        // With m_bytes zero and m_end still null, Span yields an empty span, and the destructor
        // skips munmap because m_map stays null.
        m_bytes = 0;
        return;
    }
    m_map = static_cast<uint8_t *>(p);
    // The page after the body becomes inaccessible, so any read or write just past the span faults
    // at once.
    mprotect(m_map + body, size_t(page), PROT_NONE);
    m_end = m_map + body;
}

GuardedBuffer::~GuardedBuffer()
{
    if (m_map)
        munmap(m_map, size_t(m_mapSize));
}

CellLegend DefaultLegend()
{
    return {{'.', {0, 0}},  {'#', {1, 0}}, {'L', {18, 0}}, {'T', {17, 0}},
            {'G', {20, 0}}, {'D', {3, 0}}, {'W', {35, 0}}};
}

void BoxFixture::Init(int sx, int sy, int sz)
{
    SetMapPremultipliedColors(0);
    options = ExportOptions();
    settings = ExportSettings();
    settings.options = &options;
    settings.flags = BuildExportFlags(options);
    job.settings = &settings;
    job.memory = &memory;
    // The region covers selection cells 0..size-1; SetupExportBox adds a one-cell margin on each
    // side, so a 1 x 1 x 1 box has 27 cells.
    const BoxRegion r{0, 0, 0, sx - 1, sy - 1, sz - 1};
    SetupExportBox(job.box, r);
    // The buffer holds exactly cellCount cells, so the box's last cell touches the guard page.
    m_buffer = new GuardedBuffer(job.box.cellCount * int64_t(sizeof(BoxCell)));
    job.span = m_buffer->Span();
    EXPECT_EQ(TakeBoxCells(job), 0);
    ExportBox &b = job.box;
    const int32_t size[3] = {sx, sy, sz};
    for (int a = 0; a < 3; ++a) {
        // Solid cells sit at 1..size and the padded range 0..size+1 takes in the margin on both
        // sides.
        b.solidMin[a] = 1, b.solidMax[a] = size[a];
        b.paddedMin[a] = 0, b.paddedMax[a] = size[a] + 1;
    }
    b.foundMin[0] = b.foundMin[1] = b.foundMin[2] = 0;
    // The found extent is given in selection coordinates, 0..size-1.
    b.foundMax[0] = sx - 1, b.foundMax[1] = sy - 1, b.foundMax[2] = sz - 1;
}

BoxFixture::BoxFixture(int sx, int sy, int sz)
{
    Init(sx, sy, sz);
}

BoxFixture::BoxFixture(const Layers &layers, const CellLegend &legend)
{
    // The layers are indexed [y][z][x], and the sizes are read from the first layer and its first
    // row.
    const int sy = int(layers.size());
    const int sz = int(layers[0].size());
    const int sx = int(layers[0][0].size());
    Init(sx, sy, sz);
    for (int y = 0; y < sy; ++y)
        for (int z = 0; z < sz; ++z)
            for (int x = 0; x < sx; ++x) {
                const auto it = legend.find(layers[size_t(y)][size_t(z)][size_t(x)]);
                if (it == legend.end()) {
                    ADD_FAILURE() << "no legend for " << layers[size_t(y)][size_t(z)][size_t(x)];
                    continue;
                }
                // The +1 shifts layer coordinates past the margin into box coordinates.
                Put(x + 1, y + 1, z + 1, it->second.first, it->second.second);
            }
}

BoxFixture::~BoxFixture()
{
    // The model is freed while the cells it may refer to still exist; only then is their buffer
    // unmapped.
    FreeExportModel(job);
    delete m_buffer;
}

void BoxFixture::Put(int x, int y, int z, int type, int data)
{
    BoxCell &c = Cell(x, y, z);
    // Both type and origType are set, so the cell looks as if no filter had changed it.
    c.type = c.origType = uint16_t(type);
    c.data = uint8_t(data);
}

int BoxFixture::CountType(int t) const
{
    int n = 0;
    const ExportBox &b = job.box;
    // The bounds are inclusive and cover the padded range, so margin cells are counted too.
    for (int x = b.paddedMin[0]; x <= b.paddedMax[0]; ++x)
        for (int z = b.paddedMin[2]; z <= b.paddedMax[2]; ++z)
            for (int y = b.paddedMin[1]; y <= b.paddedMax[1]; ++y) {
                const int type = b.At(x, y, z).type;
                // With t = -1, a cell counts for any non-zero type; otherwise only an exact match
                // counts.
                n += t < 0 ? type != 0 : type == t;
            }
    return n;
}

ProgramExport::ProgramExport(const QString &worldFolder, ChunkCache &cache, const BoxRegion &box,
                             int32_t dataVersion, int64_t spanBytes, const QString &outputPath,
                             ExportMemory *memory)
    : m_cells(spanBytes)
{
    ResetExportSettings(&settings, &options);
    world.kind = 1;
    world.worldFolder = worldFolder;
    request.outputPath = outputPath;
    request.settings = &settings;
    request.world = &world;
    request.cache = &cache;
    request.currentFolder = worldFolder;
    request.x1 = box.minX, request.y1 = box.minY, request.z1 = box.minZ;
    request.x2 = box.maxX, request.y2 = box.maxY, request.z2 = box.maxZ;
    request.dataVersion = dataVersion;
    // The span comes from m_cells, which the initializer list has already mapped with spanBytes.
    request.span = m_cells.Span();
    request.memory = memory;
}
