// The world export's hot stages on terrain with caves (the test world writer's terrain),
// each beside the plain memory or file work of the same size:
//   Populate      PopulateExportBox of the largest full-height box the arena's last quarter
//                 holds, every chunk already cached (scan, clear, fill)
//   MemsetMemcpy  memset plus memcpy of the same cell bytes (target: Populate within 3x)
//   LabelParts    labelling that box (cells' part ids reset between runs, outside the timing)
//   LinearPass    one pass over the same cells reading each type (target: within 8x)
//   LabelCheckerboard  a 3-D checkerboard of 128^3 cells: every cell its own part
//   WholeExport   population, filter with parts and welding, measures and faces of that box
//                 (reported: the time a learner waits before the file is written)
//   WriteStl      WriteBinarySTL (and its summary) of a 64 x 64-column full-height box
//   SafeWrite     one write of as many bytes through the safe writer (target: within 1.5x)

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ExportDriver.h"
#include "Minecraft/ExportPopulate.h"
#include "Minecraft/ExportStages.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldStlWriter.h"
#include "TestWorld.h"
#include "platform/SafeFile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/mman.h>

namespace {

// The arena's last quarter for the default arena (1000 MB), or MOLDARIS_ARENA_MB.
int64_t QuarterBytes()
{
    const char *env = std::getenv("MOLDARIS_ARENA_MB");
    const int64_t mb = env && std::atoi(env) > 0 ? std::atoi(env) : 1000;
    return mb * 1000000 / 4;
}

uint8_t *MapBytes(int64_t n)
{
    void *p = mmap(nullptr, size_t(n), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        std::abort();
    std::memset(p, 0, size_t(n)); // commit the pages before any timing
    return static_cast<uint8_t *>(p);
}

struct Terrain {
    WorldInfo world;
    std::unique_ptr<ChunkCache> cache;
    ExportOptions options;
    ExportSettings settings;
    ExportMemory memory;
    uint8_t *span = nullptr;
    int64_t spanBytes = 0;
    int columns = 0; // the box is columns x columns blocks, full height

    Terrain()
    {
        SetMapPremultipliedColors(0);
        ResetExportSettings(&settings, &options);
        world.kind = 1;
        world.worldFolder = QStringLiteral("/nonexistent-world");
        spanBytes = QuarterBytes();
        const int64_t cells = spanBytes / int64_t(sizeof(BoxCell));
        columns = int(std::sqrt(double(cells) / 258.0)) - 3;
        span = MapBytes(spanBytes);
        const int chunks = (columns + 15) / 16;
        cache = std::make_unique<ChunkCache>(chunks * chunks + 16);
        for (int cx = 0; cx < chunks; ++cx)
            for (int cz = 0; cz < chunks; ++cz) {
                const testworld::ChunkBuilder b = testworld::TerrainChunk(cx, cz);
                ChunkData *c = cache->TakeRecord();
                for (int y = 0; y < 256; ++y)
                    for (int z = 0; z < 16; ++z)
                        for (int x = 0; x < 16; ++x) {
                            const testworld::BlockSpec &s = b.At(x, y, z);
                            c->blocks[x + z * 16 + y * 256] = s.id;
                            c->data[x + z * 16 + y * 256] = s.data;
                        }
                c->status = 1;
                c->mapVersion = 12;
                cache->Insert(cx, cz, c);
            }
    }
    void Start(ExportJob &job)
    {
        job = ExportJob();
        job.settings = &settings;
        job.memory = &memory;
        job.span = {span, spanBytes};
    }
    // Populates the box of n x n columns from (0, 0); answers the result.
    int32_t Populate(ExportJob &job, int n)
    {
        Start(job);
        BoxRegion r{0, 0, 0, n - 1, 255, n - 1};
        SetupExportBox(job.box, r);
        return PopulateExportBox(job, world, *cache, r);
    }
};

Terrain &TheTerrain()
{
    static Terrain t;
    return t;
}

void BM_Populate(benchmark::State &state)
{
    Terrain &t = TheTerrain();
    ExportJob job;
    for (auto _ : state) {
        if (t.Populate(job, t.columns) != 0)
            state.SkipWithError("population failed");
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = double(job.box.cellCount);
    state.SetBytesProcessed(int64_t(state.iterations()) * job.box.cellCount * int64_t(sizeof(BoxCell)));
}

void BM_MemsetMemcpy(benchmark::State &state)
{
    Terrain &t = TheTerrain();
    ExportJob job;
    t.Populate(job, t.columns);
    const int64_t bytes = job.box.cellCount * int64_t(sizeof(BoxCell));
    uint8_t *source = MapBytes(bytes);
    for (auto _ : state) {
        std::memset(t.span, 0, size_t(bytes));
        benchmark::ClobberMemory();
        std::memcpy(t.span, source, size_t(bytes));
        benchmark::ClobberMemory();
    }
    munmap(source, size_t(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void ResetParts(ExportJob &job)
{
    for (int64_t i = 0; i < job.box.cellCount; ++i)
        job.box.cells[i].partId = 0;
    job.counters = CleanupCounters();
    job.memory->Release(job.parts);
    job.parts = nullptr;
    job.partCapacity = 0;
    EnsurePartRecord(job, 199);
}

void RunLabel(benchmark::State &state, ExportJob &job)
{
    for (auto _ : state) {
        state.PauseTiming();
        ResetParts(job);
        state.ResumeTiming();
        if (LabelParts(job) != 0)
            state.SkipWithError("labelling failed");
    }
    state.counters["parts"] = double(job.counters.lastPartId);
    state.counters["cells"] = double(job.box.cellCount);
    job.memory->Release(job.parts);
    job.parts = nullptr;
}

void BM_LabelParts(benchmark::State &state)
{
    Terrain &t = TheTerrain();
    ExportJob job;
    t.Populate(job, t.columns);
    RunLabel(state, job);
}

void BM_LinearPass(benchmark::State &state)
{
    Terrain &t = TheTerrain();
    ExportJob job;
    t.Populate(job, t.columns);
    for (auto _ : state) {
        int64_t solid = 0;
        for (int64_t i = 0; i < job.box.cellCount; ++i)
            solid += job.box.cells[i].type != 0;
        benchmark::DoNotOptimize(solid);
    }
    state.counters["cells"] = double(job.box.cellCount);
}

void BM_LabelCheckerboard(benchmark::State &state)
{
    Terrain &t = TheTerrain();
    ExportJob job;
    t.Start(job);
    const int n = 128;
    SetupExportBox(job.box, BoxRegion{0, 0, 0, n - 1, n - 1, n - 1});
    TakeBoxCells(job);
    ExportBox &b = job.box;
    for (int a = 0; a < 3; ++a)
        b.solidMin[a] = 1, b.solidMax[a] = n, b.paddedMin[a] = 0, b.paddedMax[a] = n + 1;
    for (int x = 1; x <= n; ++x)
        for (int z = 1; z <= n; ++z)
            for (int y = 1; y <= n; ++y)
                b.At(x, y, z).type = (x + y + z) & 1 ? 1 : 0;
    RunLabel(state, job);
}

void BM_WholeExport(benchmark::State &state)
{
    Terrain &t = TheTerrain();
    ExportJob job;
    const BoxRegion selection{0, 0, 0, t.columns - 1, 255, t.columns - 1};
    for (auto _ : state) {
        int32_t r = t.Populate(job, t.columns);
        r |= AllocateMeshBuffers(job);
        r |= FilterBlocks(job);
        r |= MeasureModel(job);
        r |= GenerateFaces(job, selection, selection);
        if (r >= EXPORT_FAILED)
            state.SkipWithError("export failed");
        state.counters["faces"] = double(job.model.faceCount);
        state.counters["parts"] = double(job.counters.solidPartCount);
        FreeExportModel(job);
    }
}

struct StlBox {
    ExportJob job;
    QTemporaryDir dir;
    int64_t stlBytes = 0;
    StlBox()
    {
        Terrain &t = TheTerrain();
        const BoxRegion selection{0, 0, 0, 63, 255, 63};
        if (t.Populate(job, 64) != 0 || AllocateMeshBuffers(job) != 0 || FilterBlocks(job) >= EXPORT_FAILED ||
            MeasureModel(job) != 0 || GenerateFaces(job, selection, selection) != 0)
            std::abort();
        job.outputFolder = dir.path() + QLatin1Char('/');
        job.baseName = QStringLiteral("bench");
        stlBytes = 84 + 100 * int64_t(job.model.faceCount);
    }
};

StlBox &TheStlBox()
{
    static StlBox s;
    return s;
}

void BM_WriteStl(benchmark::State &state)
{
    StlBox &s = TheStlBox();
    const ExportSource source{QStringLiteral("/saves/Terrain"), QDir::currentPath(), QString(),
                              QStringLiteral("Standard")};
    const BoxRegion selection{0, 0, 0, 63, 255, 63};
    for (auto _ : state) {
        s.job.writtenFiles.clear();
        if (WriteBinarySTL(s.job, source, selection, selection) != 0)
            state.SkipWithError("write failed");
    }
    state.counters["facets"] = double(2 * int64_t(s.job.model.faceCount));
    state.SetBytesProcessed(int64_t(state.iterations()) * s.stlBytes);
}

void BM_SafeWrite(benchmark::State &state)
{
    StlBox &s = TheStlBox();
    const QByteArray bytes(int(s.stlBytes), 'x');
    const QString target = s.dir.path() + QStringLiteral("/plain.stl");
    for (auto _ : state) {
        platform::SafeFileWriter w(target);
        if (!w.Open() || !w.Write(bytes) || !w.Commit())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.stlBytes);
}

} // namespace

BENCHMARK(BM_Populate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemsetMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LabelParts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinearPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LabelCheckerboard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WriteStl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SafeWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
