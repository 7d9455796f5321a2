// One block pick over large workspaces, beside a scan that only reads the same block records
// (the memory floor of any pick that looks at every block) and beside the pick done by such a
// scan (every record, tests/controller/PickScan.h). Workspaces: a one-layer slab of n blocks,
// each with its top and bottom faces visible, as one group or split into 1,000 groups; the
// camera looks at the slab's middle from above at a slant, the pointer in the middle of the
// window. Each size prints the pick, then its baselines. Figure: ms per pick; a pick must stay
// well within one 16-ms frame. The pick index's build (at every refresh of a group) and its
// bytes per block are measured too, beside a copy of the same records.
#include "controller/Picking.h"
#include "tests/controller/PickScan.h"
#include "tests/controller/PickWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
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

using PickFn = bool (*)(qzCamera *, double, double, const QList<C_GROUP *> &, const STPICKSCOPE &,
                        std::vector<STPICK> *, STPICK *);

void RunPick(benchmark::State &state, PickFn pickFn)
{
    SlabOf(state.range(0), int(state.range(1)));
    OrbitCamera cam(30, 50, 800, {0, 0, 0}, 1200, 900);
    std::vector<STPICK> candidates;
    candidates.reserve(256);
    const STPICKSCOPE scope;
    STPICK pick;
    for (auto _ : state) {
        const bool hit = pickFn(&cam, 600, 450, gc_groupList, scope, &candidates, &pick);
        if (!hit) {
            state.SkipWithError("the pointer should lie on the slab");
            break;
        }
        benchmark::DoNotOptimize(pick);
    }
    state.counters["candidates"] = double(candidates.size());
}

// The program's pick: the walk through the pick index.
void BM_PickBlock(benchmark::State &state)
{
    RunPick(state, &PickBlockInGroups);
    int64_t bytes = 0;
    for (const C_GROUP *g : gc_groupList) {
        bytes += g->m_pickIndex.MemoryBytes();
    }
    state.counters["index_bytes_per_block"] = double(bytes) / double(state.range(0));
}

// Baseline: the same pick by a scan of every record.
void BM_PickBlockByScan(benchmark::State &state)
{
    RunPick(state, &ScanPickBlock);
}

// Floor of any scan: reads every record's position and flags, as its first pass must.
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

// The index's build for every group, as the refresh makes it.
void BM_BuildPickIndex(benchmark::State &state)
{
    const int64_t blocks = state.range(0);
    SlabOf(blocks, int(state.range(1)));
    for (auto _ : state) {
        for (C_GROUP *g : gc_groupList) {
            PickWorld::Refresh(g);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * blocks);
}

// Baseline of the build: a copy of the same records.
void BM_CopyBlockRecords(benchmark::State &state)
{
    const int64_t blocks = state.range(0);
    SlabOf(blocks, int(state.range(1)));
    std::vector<STCUBE> copy(size_t(blocks) / size_t(state.range(1)) + 1);
    for (auto _ : state) {
        for (const C_GROUP *g : gc_groupList) {
            std::memcpy(copy.data(), g->Cubes(), sizeof(STCUBE) * size_t(g->CubeCount()));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * blocks);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Measured and baselines next to each other, size by size.
    const struct {
        const char *name;
        void (*fn)(benchmark::State &);
    } picks[] = {{"BM_PickBlock", BM_PickBlock},
                 {"BM_PickBlockByScan", BM_PickBlockByScan},
                 {"BM_ScanBlockRecords", BM_ScanBlockRecords}},
      builds[] = {{"BM_BuildPickIndex", BM_BuildPickIndex}, {"BM_CopyBlockRecords", BM_CopyBlockRecords}};
    for (int groups : {1, 1000}) {
        for (int64_t blocks : {100000, 1000000, 5000000}) {
            for (const auto &b : picks) {
                benchmark::RegisterBenchmark(b.name, b.fn)
                    ->Args({blocks, groups})
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (int groups : {1, 1000}) {
        for (const auto &b : builds) {
            benchmark::RegisterBenchmark(b.name, b.fn)
                ->Args({5000000, groups})
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
