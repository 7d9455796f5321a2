// The world import's map redraw on terrain with caves covering the whole view (one region of
// the test world writer, copied under sixteen region names), beside loading the same chunks:
//   LoadChunks/W/H     ChunkCache::Load of every chunk the view's tiles show, one record reused
//                      (the baseline)
//   LoadIntoCache/W/H  the same loads kept in a new cache, each into a record of its own (their
//                      memory is new to the process each time)
//   FirstDraw/W/H      RedrawMap right after opening a world: every chunk loaded and its tile
//                      computed, into the records the world before left (the cache recycles them)
//   FirstDrawNewMemory/W/H  the same in a new cache: the first world a run of the program opens,
//                      every record new memory
//   ColdDraw/W/H       RedrawMap with every tile recomputed from cached chunks (the depth changed)
//   WarmDraw/W/H       RedrawMap with every tile reused (nothing changed)
//   WarmOneRegion      1920 x 1080 over a world of one region: most tiles are absent chunks
// Targets: first draw within 2x the loads, cold within 1x the loads, warm at most 1/20 of cold.
// Where fresh memory is dear (page faults in a virtual machine), LoadIntoCache and
// FirstDrawNewMemory show that cost apart from the map's own work.
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldOpen.h"
#include "TestWorld.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using namespace testworld;

// One region of terrain (chunks 0..31 x 0..31), written once; copied to regions -2..1 x -2..1
// for the covered world, the spawn at (0, 0) in the middle of it.
struct BenchWorlds {
    TestWorld covered, single;
};

BenchWorlds &Worlds()
{
    static std::unique_ptr<BenchWorlds> w;
    if (!w) {
        w = std::make_unique<BenchWorlds>();
        for (int cz = 0; cz < 32; ++cz)
            for (int cx = 0; cx < 32; ++cx)
                w->single.AddChunk(cx, cz, TerrainChunk(cx, cz), false);
        LevelSpec level;
        level.spawnX = 256;
        level.spawnZ = 256;
        if (!w->single.Write() || !w->single.WriteLevelDat(level))
            std::abort();
        const QString region = w->single.Folder() + QStringLiteral("/region/r.0.0.mca");
        QDir().mkpath(w->covered.Folder() + QStringLiteral("/region"));
        for (int rz = -2; rz < 2; ++rz)
            for (int rx = -2; rx < 2; ++rx)
                if (!QFile::copy(region,
                                 w->covered.Folder() + QStringLiteral("/region/r.%1.%2.mca").arg(rx).arg(rz)))
                    std::abort();
        if (!w->covered.WriteLevelDat(LevelSpec()))
            std::abort();
    }
    return *w;
}

// Opens a world on a fresh map of width x height and draws it once.
void OpenOn(const TestWorld &world, int width, int height)
{
    SetMapPremultipliedColors(0);
    CreateMapBitmap(width, height);
    g_worldInfo.worldFolder.clear(); // a different world: the view starts at its spawn
    OpenWorldFile(world.Folder() + QStringLiteral("/level.dat"));
    if (!g_worldInfo.worldLoaded)
        std::abort();
}

// The chunks whose tiles RedrawMap visits for a view of the benchmark's size centred on (0, 0),
// and the covered world to load them from.
struct ViewChunks {
    explicit ViewChunks(const benchmark::State &state)
        : columns((int(state.range(0)) + 32) / 16 + 1), rows((int(state.range(1)) + 32) / 16 + 1),
          firstCx(int(std::floor(-state.range(0) / 2.0 / 16))),
          firstCz(int(std::floor(-state.range(1) / 2.0 / 16)))
    {
        info.kind = 1;
        info.chunkFolder = Worlds().covered.ChunkFolder();
    }
    // Calls load(cx, cz) for every chunk, row by row.
    template <typename Load> void Each(Load load) const
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                load(firstCx + c, firstCz + r);
    }
    int columns, rows, firstCx, firstCz;
    WorldInfo info;
};

void LoadChunks(benchmark::State &state)
{
    const ViewChunks view(state);
    ChunkCache cache(64);
    for (auto _ : state)
        view.Each([&](int cx, int cz) {
            ChunkData *chunk = cache.Load(view.info, cx, cz, 12);
            if (!chunk)
                std::abort();
            benchmark::DoNotOptimize(chunk->blocks[64 * 256]);
            cache.ReleaseRecord(chunk);
        });
    state.counters["tiles"] = view.columns * view.rows;
}

void LoadIntoCache(benchmark::State &state)
{
    const ViewChunks view(state);
    std::unique_ptr<ChunkCache> cache;
    for (auto _ : state) {
        state.PauseTiming();
        cache.reset();
        cache = std::make_unique<ChunkCache>(MAX_CACHED_CHUNKS);
        state.ResumeTiming();
        view.Each([&](int cx, int cz) {
            ChunkData *chunk = cache->Load(view.info, cx, cz, 12);
            if (!chunk || !cache->Insert(cx, cz, chunk))
                std::abort();
        });
    }
}

// Draws the map as a new opening of the world does; newCache starts from a cache that never
// held a record.
void DrawAfterOpening(benchmark::State &state, bool newCache)
{
    OpenOn(Worlds().covered, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        if (newCache)
            SetChunkCacheCap(DefaultChunkCacheCap());
        else
            ClearChunkCache();
        ForgetAbsentChunks();
        state.ResumeTiming();
        RedrawMap();
    }
    SetChunkCacheCap(DefaultChunkCacheCap());
}

void FirstDraw(benchmark::State &state)
{
    DrawAfterOpening(state, false);
}

void FirstDrawNewMemory(benchmark::State &state)
{
    DrawAfterOpening(state, true);
}

void ColdDraw(benchmark::State &state)
{
    OpenOn(Worlds().covered, int(state.range(0)), int(state.range(1)));
    const int64_t before = MapTilesRecomputed();
    for (auto _ : state) {
        g_mapView.topDepth = g_mapView.topDepth == 255 ? 254 : 255;
        RedrawMap();
    }
    state.counters["recomputed"] = double(MapTilesRecomputed() - before) / double(state.iterations());
    ClearChunkCache();
}

void WarmDraw(benchmark::State &state)
{
    OpenOn(Worlds().covered, int(state.range(0)), int(state.range(1)));
    const int64_t before = MapTilesRecomputed();
    for (auto _ : state)
        RedrawMap();
    state.counters["recomputed"] = double(MapTilesRecomputed() - before) / double(state.iterations());
    ClearChunkCache();
}

void WarmOneRegion(benchmark::State &state)
{
    OpenOn(Worlds().single, 1920, 1080);
    for (auto _ : state)
        RedrawMap();
    state.counters["cached"] = TheChunkCache().Count();
    ClearChunkCache();
}

} // namespace

BENCHMARK(LoadChunks)->Args({500, 372})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIntoCache)->Args({500, 372})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(FirstDraw)->Args({500, 372})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(FirstDrawNewMemory)->Args({500, 372})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(ColdDraw)->Args({500, 372})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(WarmDraw)->Args({500, 372})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(WarmOneRegion)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
