// Chunk loading on one region of 1,024 chunks of terrain with caves, in both chunk forms,
// beside a plain inflate of the same records:
//   LoadChunks     ChunkCache::Load of every chunk (region record read, inflate, parse into
//                  the chunk arrays), the record handed back to the spare each time
//   InflateRecords zlib's uncompress of the same 1,024 compressed records held in memory
// The ratio LoadChunks / InflateRecords is the cost of everything but the inflate (target 1.5x).
#include "Minecraft/ChunkCache.h"
#include "Minecraft/WorldInfo.h"
#include "TestWorld.h"

#include <benchmark/benchmark.h>

#include <QVector>

#include <cstdlib>
#include <memory>
#include <vector>
#include <zlib.h>

namespace {

using namespace testworld;

struct BenchWorld {
    TestWorld world;
    std::vector<QByteArray> compressed; // the records' zlib streams, in chunk order
    size_t inflatedBytes = 0;
};

// One region (chunks 0..31 x 0..31) of terrain in the given form, made once.
BenchWorld &World(bool newer)
{
    static std::unique_ptr<BenchWorld> worlds[2];
    std::unique_ptr<BenchWorld> &w = worlds[newer ? 1 : 0];
    if (!w) {
        w = std::make_unique<BenchWorld>();
        ChunkOptions options;
        options.biomes = newer ? Biomes::Ints1024 : Biomes::Bytes256;
        for (int cz = 0; cz < 32; ++cz)
            for (int cx = 0; cx < 32; ++cx) {
                const ChunkBuilder chunk = TerrainChunk(cx, cz);
                RegionRecord r;
                r.cx = cx;
                r.cz = cz;
                r.nbt = newer ? chunk.NewerNbt(options) : chunk.OlderNbt(options);
                r.compressed = Deflate(r.nbt);
                w->inflatedBytes += size_t(r.nbt.size());
                w->compressed.push_back(r.compressed);
                w->world.Add(r);
            }
        if (!w->world.Write())
            std::abort();
    }
    return *w;
}

void LoadChunks(benchmark::State &state)
{
    const bool newer = state.range(0) != 0;
    BenchWorld &w = World(newer);
    WorldInfo info;
    info.kind = 1;
    info.chunkFolder = w.world.ChunkFolder();
    const int mapVersion = newer ? 14 : 12;
    ChunkCache cache(64);
    for (auto _ : state) {
        for (int cz = 0; cz < 32; ++cz)
            for (int cx = 0; cx < 32; ++cx) {
                ChunkData *chunk = cache.Load(info, cx, cz, mapVersion);
                if (!chunk)
                    std::abort();
                benchmark::DoNotOptimize(chunk->blocks[70 * 256]);
                cache.ReleaseRecord(chunk);
            }
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(w.inflatedBytes));
}

void InflateRecords(benchmark::State &state)
{
    BenchWorld &w = World(state.range(0) != 0);
    std::vector<uint8_t> out(2 << 20);
    for (auto _ : state) {
        for (const QByteArray &c : w.compressed) {
            uLongf size = uLongf(out.size());
            if (uncompress(out.data(), &size, reinterpret_cast<const Bytef *>(c.constData()),
                           uLong(c.size())) != Z_OK)
                std::abort();
            benchmark::DoNotOptimize(out[0]);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(w.inflatedBytes));
}

} // namespace

// Argument 0: the older Blocks/Data form; 1: the newer Palette/BlockStates form.
BENCHMARK(LoadChunks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(InflateRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
