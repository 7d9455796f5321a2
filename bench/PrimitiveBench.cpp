// Counting and filling the solid primitives beside writing the same number of cube records:
//  - sphere 200 x 200 x 200, cylinder 200 x 200 x 100, cone 200 x 200 x 200 and torus
//    200 x 200 (tube 60, height 60), each counted and filled layer by layer as the builders do
//    (the group, its pools and its rebuild left out);
//  - a loop writing as many STCUBE records, and a memset of their bytes;
//  - the plain point test of every scanned cell for the sphere's count, the cost the per-row
//    crossings avoid.
#include "model/ModelGlobals.h"
#include "model/primitives/Primitives.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

enum Shape { Sphere, Cylinder, Cone, Torus };

STSHAPEPLAN PlanOf(int shape)
{
    g_blockRes = 20;
    g_halfBlockRes = 10;
    switch (shape) {
    case Sphere:
        return MakeSpherePlan(200, 200, 200);
    case Cylinder:
        return MakeCylinderPlan(200, 200, 100);
    case Cone:
        return MakeConePlan(200, 200, 200);
    default:
        return MakeTorusPlan(200, 200, 60, 60);
    }
}

const char *NameOf(int shape)
{
    static const char *const names[] = {"sphere 200^3", "cylinder 200x200x100", "cone 200^3",
                                        "torus 200x200 H60 Z60"};
    return names[shape];
}

struct Records {
    std::vector<STCUBE> buf;
    STSEGMENT run{1};
    explicit Records(int64_t n) : buf(size_t(n))
    {
        run.m_capacity = int32_t(n);
        run.m_cubeBuffLink = buf.data();
    }
};

void BM_CountAndFill(benchmark::State &state)
{
    const STSHAPEPLAN plan = PlanOf(int(state.range(0)));
    const int64_t n = CountPlanBlocks(plan, kMaxPrimitiveBlocks);
    Records out(n);
    for (auto _ : state) {
        const int64_t counted = CountPlanBlocks(plan, kMaxPrimitiveBlocks);
        out.run.m_count = 0;
        FillPlanBlocks(plan, &out.run, STBRUSH());
        benchmark::DoNotOptimize(counted);
        benchmark::ClobberMemory();
    }
    state.SetLabel(NameOf(int(state.range(0))));
    state.counters["blocks"] = double(n);
}
BENCHMARK(BM_CountAndFill)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Baseline: the same number of records written one by one, fields as a fill writes them.
void BM_WriteLoop(benchmark::State &state)
{
    const int64_t n = CountPlanBlocks(PlanOf(int(state.range(0))), kMaxPrimitiveBlocks);
    Records out(n);
    for (auto _ : state) {
        STCUBE *c = out.buf.data();
        for (int64_t i = 0; i < n; ++i) {
            STCUBE &o = c[i];
            o.m_xlatX32 = int32_t(i & 0xfff) * 20;
            o.m_xlatY32 = int32_t((i >> 12) & 0xfff) * 20;
            o.m_xlatZ32 = int32_t(i >> 24) * 20 + 10;
            o.m_r = 116;
            o.m_g = 171;
            o.m_b = 214;
            o.m_flag = 0;
            o.m_groupID = 1;
            o.m_spare[0] = o.m_spare[1] = 0;
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(NameOf(int(state.range(0))));
    state.counters["blocks"] = double(n);
}
BENCHMARK(BM_WriteLoop)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Baseline: a memset of the records' bytes.
void BM_Memset(benchmark::State &state)
{
    const int64_t n = CountPlanBlocks(PlanOf(int(state.range(0))), kMaxPrimitiveBlocks);
    Records out(n);
    for (auto _ : state) {
        std::memset(static_cast<void *>(out.buf.data()), int(state.iterations() & 0x7f),
                    sizeof(STCUBE) * size_t(n));
        benchmark::ClobberMemory();
    }
    state.SetLabel(NameOf(int(state.range(0))));
    state.counters["blocks"] = double(n);
}
BENCHMARK(BM_Memset)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The naive count: every scanned point of every sphere layer against the 72 edges.
void BM_SpherePointTestCount(benchmark::State &state)
{
    const STSHAPEPLAN plan = PlanOf(Sphere);
    int64_t inside = 0;
    for (auto _ : state) {
        inside = 0;
        for (int k = 0; k < plan.m_nofLayers; ++k) {
            STLAYER l;
            plan.m_makeLayer(k, &l);
            for (int y = l.m_yStart; y <= l.m_yEnd; y += g_blockRes)
                for (int x = l.m_xStart; x <= l.m_xEnd; x += g_blockRes)
                    inside +=
                        PointInPolygonProjected(l.m_vertices, l.m_nofVertices, 2, float(x), float(y), 1);
        }
        benchmark::DoNotOptimize(inside);
    }
    state.counters["blocks"] = double(inside);
}
BENCHMARK(BM_SpherePointTestCount)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
