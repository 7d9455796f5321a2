// Pool allocation and record moves beside memmove of the same bytes.
#include "BenchModel.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
C_GROUP *Group(int n)
{
    C_GROUP *g = g_pData->CreateGroupWithRoom(1, "B", QString(), n);
    g->m_cubeTbl->m_count = n;
    return g;
}

// Move the first of three runs of n cubes to the top, over and over: each move copies the
// run out, slides the other two down and copies it back.
void BM_MoveSegmentToTop(benchmark::State &state)
{
    EnsureModel();
    const int n = int(state.range(0));
    C_GROUP *g[3] = {Group(n), Group(n), Group(n)};
    int k = 0;
    for (auto _ : state) {
        g_CUBE.MoveSegmentToTop(g[k % 3]->m_groupID);
        ++k;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 4 * n * int64_t(sizeof(STCUBE)));
}
BENCHMARK(BM_MoveSegmentToTop)->Arg(100000)->Arg(1000000);

// Baseline: the same bytes moved with memmove (two copies of the run, one of the rest).
void BM_MemmoveSameBytes(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    std::vector<STCUBE> buf(5 * n), save(n);
    for (auto _ : state) {
        std::memcpy(save.data(), buf.data(), n * sizeof(STCUBE));
        std::memmove(buf.data(), buf.data() + n, 2 * n * sizeof(STCUBE));
        std::memcpy(buf.data() + 2 * n, save.data(), n * sizeof(STCUBE));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 4 * int64_t(n) * int64_t(sizeof(STCUBE)));
}
BENCHMARK(BM_MemmoveSameBytes)->Arg(100000)->Arg(1000000);

// Allocate a new run of n cubes and free it again (no records written).
void BM_AllocFreeRun(benchmark::State &state)
{
    EnsureModel();
    const int n = int(state.range(0));
    Group(n);
    C_GROUP *g = g_pData->CreateGroup(1, "A", QString());
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_CUBE.Alloc(n, g->m_groupID));
        g_CUBE.FreeSegment(g->m_groupID);
    }
}
BENCHMARK(BM_AllocFreeRun)->Arg(1000)->Arg(1000000);

// Grow a run in the middle by one record: the run above it slides up by one.
void BM_GrowMiddleRun(benchmark::State &state)
{
    EnsureModel();
    const int n = int(state.range(0));
    C_GROUP *a = Group(16);
    Group(n);
    for (auto _ : state) {
        g_CUBE.Alloc(a->CubeCount() + 1, a->m_groupID);
        state.PauseTiming();
        g_CUBE.Alloc(16, a->m_groupID); // shrink back (slack)
        g_CUBE.ShrinkSpan(0, 16);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * n * int64_t(sizeof(STCUBE)));
}
BENCHMARK(BM_GrowMiddleRun)->Arg(1000000);

void BM_MemmoveRunUpByOne(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    std::vector<STCUBE> buf(n + 1);
    for (auto _ : state) {
        std::memmove(buf.data() + 1, buf.data(), n * sizeof(STCUBE));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * int64_t(sizeof(STCUBE)));
}
BENCHMARK(BM_MemmoveRunUpByOne)->Arg(1000000);
} // namespace

BENCHMARK_MAIN();
