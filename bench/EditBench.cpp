// The two heaviest tool edits beside memcpy of the cube records they write:
//  - Repeat of a 100 x 100 x 10 group ten times along +z (1,000,000 records written),
//  - the enlarged copy of the Scale tool: x2 of a 100 x 100 x 100 group (8,000,000 records)
//    and x3 of a 100 x 100 x 30 group (8,100,000 records). A x3 copy of 100 x 100 x 100 would
//    need 27,000,000 records, more than the largest cube pool holds (20,000,000), and the
//    tool's room check refuses it.
// Each edit includes the rebuild of the group and the refresh of its undo push, as in the
// program.
#include "BenchModel.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

C_GROUP *SolidGroup(int nx, int ny, int nz)
{
    C_GROUP *g = g_pData->CreateGroup(1, QStringLiteral("BOX"), QString());
    const int n = nx * ny * nz;
    STSEGMENT *run = g_CUBE.Alloc(n, g->m_groupID);
    if (!run)
        std::abort();
    g->m_cubeTbl = run;
    STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
    int q = 0;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                STCUBE &o = c[q++];
                o = STCUBE{};
                o.m_xlatX32 = i * g_blockRes;
                o.m_xlatY32 = j * g_blockRes;
                o.m_xlatZ32 = k * g_blockRes + g_halfBlockRes;
                o.m_r = uint8_t(i);
                o.m_g = uint8_t(j);
                o.m_b = uint8_t(k);
                o.m_groupID = int16_t(g->m_groupID);
            }
    run->m_count = run->m_drawCount = n;
    g_pData->RebuildGroup(g);
    return g;
}

void BM_RepeatTenTimes(benchmark::State &state)
{
    EnsureModel(1000);
    int64_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_pData->ResetWorkspace(true);
        C_GROUP *g = SolidGroup(100, 100, 10);
        STEDITJOBSTATE *s = g_editHost->JobState();
        s->m_extendedGroupID = g->m_groupID;
        s->m_jobFaceID = 5;
        s->m_nofRepeatZ = 10 * 10; // ten full copies of the 10-layer group
        state.ResumeTiming();
        g_pData->RepeatGroupAlongFace();
        written = g->CubeCount() - 100000;
        benchmark::ClobberMemory();
    }
    state.counters["records"] = double(written);
    state.SetBytesProcessed(int64_t(state.iterations()) * written * int64_t(sizeof(STCUBE)));
}
BENCHMARK(BM_RepeatTenTimes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EnlargedCopy(benchmark::State &state)
{
    EnsureModel(1000);
    const int n = int(state.range(0));
    const int depth = int(state.range(1));
    int64_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_pData->ResetWorkspace(true);
        C_GROUP *g = SolidGroup(100, 100, depth);
        state.ResumeTiming();
        const int id = g_pData->MakeEnlargedCopy(g, n, QStringLiteral("BIG"));
        if (id < 0) {
            state.SkipWithError("no room for the enlarged copy");
            break;
        }
        C_GROUP *big = g_pData->FindGroupById(id);
        written = big ? big->CubeCount() : 0;
        benchmark::ClobberMemory();
    }
    state.counters["records"] = double(written);
    state.SetBytesProcessed(int64_t(state.iterations()) * written * int64_t(sizeof(STCUBE)));
}
BENCHMARK(BM_EnlargedCopy)->Args({2, 100})->Args({3, 30})->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline: memcpy of as many cube records as the edit writes.
void BM_MemcpyRecords(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    std::vector<STCUBE> from(n), to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n * sizeof(STCUBE));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * int64_t(sizeof(STCUBE)));
}
BENCHMARK(BM_MemcpyRecords)->Arg(1000000)->Arg(8000000)->Arg(8100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
