// One block pick over large workspaces, beside a scan that only reads the same block records
// (the memory floor of any pick that looks at every block). Workspaces: a one-layer slab of
// n blocks, each with its top and bottom faces visible, as one group or split into 1,000
// groups; the camera looks at the slab's middle from above at a slant, the pointer in the
// middle of the window. Figure: blocks/s; a pick must stay within one 16-ms frame.
#include "controller/Picking.h"
#include "tests/controller/PickWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

struct Slab {
    int64_t blocks = 0;
    int groups = 0;
    std::unique_ptr<PickWorld> world;
};

// The slab of the last benchmark argument pair (building 5,000,000 blocks takes a while).
Slab &SlabOf(int64_t blocks, int groups)
{
    static Slab slab;
    if (slab.blocks == blocks && slab.groups == groups) {
        return slab;
    }
    slab.world.reset(); // gives gc_groupList back before the next one takes it
    slab.world = std::make_unique<PickWorld>(20);
    slab.blocks = blocks;
    slab.groups = groups;
    const int side = int(std::ceil(std::sqrt(double(blocks))));
    const int64_t perGroup = (blocks + groups - 1) / groups;
    std::vector<STCUBE> run;
    run.reserve(size_t(perGroup));
    int id = 0;
    for (int64_t n = 0; n < blocks; ++n) {
        const int i = int(n % side) - side / 2, j = int(n / side) - side / 2;
        run.push_back(PickWorld::Block(i, j, 0, 0x21));
        if (int64_t(run.size()) == perGroup || n + 1 == blocks) {
            slab.world->AddGroup(id++, std::move(run));
            run = {};
            run.reserve(size_t(perGroup));
        }
    }
    return slab;
}

void BM_PickBlock(benchmark::State &state)
{
    const int64_t blocks = state.range(0);
    SlabOf(blocks, int(state.range(1)));
    OrbitCamera cam(30, 50, 800, {0, 0, 0}, 1200, 900);
    std::vector<STPICK> candidates;
    candidates.reserve(256);
    const STPICKSCOPE scope;
    STPICK pick;
    for (auto _ : state) {
        const bool hit = PickBlockInGroups(&cam, 600, 450, gc_groupList, scope, &candidates, &pick);
        if (!hit) {
            state.SkipWithError("the pointer should lie on the slab");
            break;
        }
        benchmark::DoNotOptimize(pick);
    }
    state.counters["candidates"] = double(candidates.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * blocks);
}

// Reads every record's position and flags, as the pick's first pass must.
void BM_ScanBlockRecords(benchmark::State &state)
{
    const int64_t blocks = state.range(0);
    SlabOf(blocks, int(state.range(1)));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const C_GROUP *g : gc_groupList) {
            const STCUBE *c = g->Cubes();
            const int n = g->CubeCount();
            for (int i = 0; i < n; ++i) {
                sum += c[i].m_xlatX32 ^ c[i].m_xlatY32 ^ c[i].m_xlatZ32 ^ c[i].m_flag;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * blocks);
}

void SlabArgs(benchmark::internal::Benchmark *b)
{
    for (int groups : {1, 1000}) {
        for (int64_t blocks : {100000, 1000000, 5000000}) {
            b->Args({blocks, groups});
        }
    }
}

BENCHMARK(BM_PickBlock)->Apply(SlabArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBlockRecords)->Apply(SlabArgs)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
