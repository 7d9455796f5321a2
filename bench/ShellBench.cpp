// The two workspace-wide conversions of the shell beside the work they cannot avoid:
//  - the settings' grid change 20 -> 40 (every group converted and rebuilt),
//  - entering LEGO mode 20 -> 160 (every cube rescaled, every group rebuilt),
// on 1,000,000 and 5,000,000 cubes, beside RebuildAllGroups of the converted workspace plus
// a memcpy of its cube records.
#include "BenchModel.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Pools.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// n cubes as solid 100 x 100 x 10 groups side by side, at block size 20.
void MakeWorkspace(int n)
{
    g_blockRes = 20;
    g_halfBlockRes = 10;
    g_workspaceHalfX = g_workspaceHalfY = 400000;
    g_workspaceHeight = 400000;
    g_pData->ResetWorkspace(true);
    g_pData->ApplyBlockResAndGridOrigin(20);
    const int per = 100000;
    for (int made = 0, gi = 0; made < n; made += per, ++gi) {
        C_GROUP *g = g_pData->CreateGroup(1, QStringLiteral("BOX_%1").arg(gi), QString());
        STSEGMENT *run = g_CUBE.Alloc(per, g->m_groupID);
        if (!run)
            std::abort();
        g->m_cubeTbl = run;
        STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
        int q = 0;
        for (int k = 0; k < 10; ++k)
            for (int j = 0; j < 100; ++j)
                for (int i = 0; i < 100; ++i) {
                    STCUBE &o = c[q++];
                    o = STCUBE{};
                    o.m_xlatX32 = (i + 110 * (gi % 10)) * 20;
                    o.m_xlatY32 = (j + 110 * (gi / 10)) * 20;
                    o.m_xlatZ32 = k * 20 + 10;
                    o.m_r = uint8_t(i);
                    o.m_groupID = int16_t(g->m_groupID);
                }
        run->m_count = run->m_drawCount = per;
        g_pData->RebuildGroup(g);
    }
}

void BM_GridChange20To40(benchmark::State &state)
{
    EnsureModel(1500, false);
    for (auto _ : state) {
        state.PauseTiming();
        MakeWorkspace(int(state.range(0)));
        g_blockRes = 40;
        g_halfBlockRes = 20;
        state.ResumeTiming();
        for (C_GROUP *g : gc_groupList)
            if (g->CubeCount() > 0) {
                g->ConvertBlockSize(20);
                g_pData->RebuildGroup(g);
            }
        g_pData->ApplyBlockResAndGridOrigin(40);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GridChange20To40)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LegoEntry20To160(benchmark::State &state)
{
    EnsureModel(1500, false);
    for (auto _ : state) {
        state.PauseTiming();
        MakeWorkspace(int(state.range(0)));
        g_blockRes = 160;
        g_halfBlockRes = 80;
        g_pData->ApplyBlockResAndGridOrigin(160);
        state.ResumeTiming();
        g_pData->RescaleAllCubes(20, 160);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LegoEntry20To160)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline: the rebuild every conversion ends with, and one copy of the records.
void BM_BaselineRebuildPlusMemcpy(benchmark::State &state)
{
    EnsureModel(1500, false);
    std::vector<STCUBE> copy(size_t(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        MakeWorkspace(int(state.range(0)));
        state.ResumeTiming();
        g_pData->RebuildAllGroups();
        size_t at = 0;
        for (C_GROUP *g : gc_groupList)
            if (g->CubeCount() > 0) {
                std::memcpy(copy.data() + at, g->m_cubeTbl->m_cubeBuffLink,
                            size_t(g->CubeCount()) * sizeof(STCUBE));
                at += size_t(g->CubeCount());
            }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineRebuildPlusMemcpy)
    ->Arg(1000000)
    ->Arg(5000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
