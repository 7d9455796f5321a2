// The block walks of the selection and Delete tools over one large group, beside memcpy of
// the same block records (the memory floor of any walk that touches every record):
//  - SelectCubesInBox and FlagCubesInBox with a box over half the group,
//  - the colour selection,
//  - GatherFlaggedCubes with 1 %, 50 % and 99 % of the blocks flagged (including the refresh
//    of bounds, handles and cell table it runs; the flags are put back outside the timing).
// Groups: 100 x 100 x 100 (1,000,000 blocks) and 200 x 200 x 125 (5,000,000 blocks).
#include "BenchModel.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Workspace {
    int64_t blocks = 0;
    C_GROUP *group = nullptr;
};

// The group of the last size asked for (building 5,000,000 blocks takes a while).
Workspace &GroupOf(int64_t blocks)
{
    static Workspace ws;
    if (ws.blocks == blocks)
        return ws;
    EnsureModel(1000);
    const int nx = blocks > 1000000 ? 200 : 100, ny = nx, nz = int(blocks / (int64_t(nx) * ny));
    C_GROUP *g = g_pData->CreateGroup(1, QStringLiteral("BOX"), QString());
    STSEGMENT *run = g_CUBE.Alloc(nx * ny * nz, g->m_groupID);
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
                o.m_r = uint8_t(i % 4 * 60);
                o.m_g = uint8_t(j % 4 * 60);
                o.m_b = 100;
                o.m_groupID = int16_t(g->m_groupID);
            }
    run->m_count = run->m_drawCount = q;
    g_pData->RebuildGroup(g);
    ws.blocks = q;
    ws.group = g;
    return ws;
}

void HalfBox(const C_GROUP *g, int32_t a[3], int32_t b[3])
{
    a[0] = g->m_xmin, a[1] = g->m_ymin, a[2] = g->m_zmin;
    b[0] = (g->m_xmin + g->m_xmax) / 2, b[1] = g->m_ymax, b[2] = g->m_zmax;
}

void BM_SelectCubesInBox(benchmark::State &state)
{
    Workspace &ws = GroupOf(state.range(0));
    int32_t a[3], b[3];
    HalfBox(ws.group, a, b);
    for (auto _ : state)
        benchmark::DoNotOptimize(C_CTRL::SelectCubesInBox(ws.group->m_groupID, a, b));
    state.SetItemsProcessed(int64_t(state.iterations()) * ws.blocks);
}

void BM_FlagCubesInBox(benchmark::State &state)
{
    Workspace &ws = GroupOf(state.range(0));
    int32_t a[3], b[3];
    HalfBox(ws.group, a, b);
    for (auto _ : state)
        benchmark::DoNotOptimize(C_CTRL::FlagCubesInBox(ws.group->m_groupID, a, b));
    g_pData->ClearGroupSelection(ws.group->m_groupID);
    state.SetItemsProcessed(int64_t(state.iterations()) * ws.blocks);
}

void BM_SelectCubesOfColour(benchmark::State &state)
{
    Workspace &ws = GroupOf(state.range(0));
    const uint8_t rgb[3] = {60, 120, 100};
    for (auto _ : state)
        benchmark::DoNotOptimize(C_CTRL::SelectCubesOfColour(ws.group->m_groupID, rgb, true, false));
    g_pData->ClearGroupSelection(ws.group->m_groupID);
    state.SetItemsProcessed(int64_t(state.iterations()) * ws.blocks);
}

void BM_GatherFlaggedCubes(benchmark::State &state)
{
    Workspace &ws = GroupOf(state.range(0));
    const int percent = int(state.range(1));
    C_GROUP *g = ws.group;
    const int n = g->CubeCount();
    // Every hundredth block is a candidate; percent of each hundred are flagged.
    std::vector<STCUBE> saved(g->Cubes(), g->Cubes() + n);
    for (int q = 0; q < n; ++q) {
        if (q % 100 < percent)
            saved[size_t(q)].m_flag |= CUBE_MARKED;
    }
    C_CTRL ctrl;
    ctrl.m_pressedPICK.picked = 1;
    ctrl.m_pressedPICK.groupIdx = g->m_groupID;
    ctrl.m_pressedPICK.cubeIdx = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(g->Cubes(), saved.data(), sizeof(STCUBE) * size_t(n));
        g->m_cubeTbl->m_drawCount = n;
        state.ResumeTiming();
        ctrl.GatherFlaggedCubes(CUBE_MARKED);
    }
    // Leave the group whole for the next benchmark.
    for (STCUBE &c : saved)
        c.m_flag &= uint8_t(~CUBE_MARKED);
    std::memcpy(g->Cubes(), saved.data(), sizeof(STCUBE) * size_t(n));
    g->m_cubeTbl->m_drawCount = n;
    g_pData->RebuildGroup(g);
    state.SetItemsProcessed(int64_t(state.iterations()) * ws.blocks);
}

// The baseline: a copy of the group's records.
void BM_MemcpyRecords(benchmark::State &state)
{
    Workspace &ws = GroupOf(state.range(0));
    std::vector<STCUBE> out(size_t(ws.blocks));
    for (auto _ : state) {
        std::memcpy(out.data(), ws.group->Cubes(), sizeof(STCUBE) * size_t(ws.blocks));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * ws.blocks);
}

} // namespace

BENCHMARK(BM_MemcpyRecords)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectCubesInBox)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagCubesInBox)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectCubesOfColour)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherFlaggedCubes)
    ->Args({1000000, 1})
    ->Args({1000000, 50})
    ->Args({1000000, 99})
    ->Args({5000000, 1})
    ->Args({5000000, 50})
    ->Args({5000000, 99})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
