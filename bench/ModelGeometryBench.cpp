// Filling boxes with cubes and meshing strips, each beside a baseline of the same run:
// memset of the cube bytes for the fill; a naive one-strip-per-face build and memcpy of the
// cube records for the meshing. Figures: cubes/s and visible faces/s.
#include "BenchModel.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/StripBuild.h"

#include "SideBySide.h"

#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

void BM_FillBoxWithCubes(benchmark::State &state)
{
    EnsureModel(1000, false);
    const int edge = int(state.range(0));
    // The box holds an origin with z at g_halfBlockRes, three edge lengths, and in its seventh
    // entry the cube count edge cubed, which also gives the items per iteration: edge 100 gives
    // 1,000,000 cubes and edge 200 gives 8,000,000.
    const int box[7] = {0, 0, g_halfBlockRes, edge, edge, edge, edge * edge * edge};
    const uint8_t rgb[3] = {10, 20, 30};
    for (auto _ : state) {
        // The groups from the previous iteration are deleted while timing is paused, so each timed
        // fill starts on the same workspace and only the fill is measured.
        state.PauseTiming();
        g_pData->DeleteGroup(-1, 1);
        state.ResumeTiming();
        // A failed fill marks the run as an error; the loop still runs to its end.
        if (!g_pData->FillBoxWithCubes(box, rgb, 0, {}))
            state.SkipWithError("no room");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * box[6]);
}
BENCHMARK(BM_FillBoxWithCubes)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_MemsetCubeBytes(benchmark::State &state)
{
    // The count is computed from the int64_t range before narrowing, so edge 200 gives 8,000,000
    // records, the same count the fill at that edge produces.
    const size_t n = size_t(state.range(0) * state.range(0) * state.range(0));
    std::vector<STCUBE> buf(n);
    for (auto _ : state) {
        std::memset(static_cast<void *>(buf.data()), 1, n * sizeof(STCUBE));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_MemsetCubeBytes)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Shapes: 0 solid 100^3 one colour, 1 slab 1000 x 1000 x 1 a colour per block,
// 2 random sponge 100^3 (60 % filled) of three colours.
C_GROUP *MakeShape(int shape)
{
    g_pData->ResetWorkspace(true);
    std::vector<STCUBE> cubes;
    // A fixed seed gives the same sponge on every run and in every benchmark that builds shape 2.
    std::mt19937 rng(5);
    auto add = [&](int i, int j, int k, uint8_t r, uint8_t g, uint8_t b) {
        STCUBE c{};
        // Cube i, j, k sits at i, j and k times g_blockRes, and z is raised by g_halfBlockRes, so
        // k = 0 starts at the same z as the fill benchmark's box origin.
        c.m_xlatX32 = i * g_blockRes;
        c.m_xlatY32 = j * g_blockRes;
        c.m_xlatZ32 = k * g_blockRes + g_halfBlockRes;
        c.m_r = r, c.m_g = g, c.m_b = b;
        cubes.push_back(c);
    };
    if (shape == 0) {
        for (int k = 0; k < 100; ++k)
            for (int j = 0; j < 100; ++j)
                for (int i = 0; i < 100; ++i)
                    add(i, j, k, 200, 10, 10);
    } else if (shape == 1) {
        // The slab's red, green and blue come from i, j and i ^ j cut to a byte, so neighbouring
        // blocks differ in colour.
        for (int j = 0; j < 1000; ++j)
            for (int i = 0; i < 1000; ++i)
                add(i, j, 0, uint8_t(i), uint8_t(j), uint8_t(i ^ j));
    } else {
        for (int k = 0; k < 100; ++k)
            for (int j = 0; j < 100; ++j)
                for (int i = 0; i < 100; ++i)
                    if (rng() % 10 < 6) {
                        const uint8_t c = uint8_t(rng() % 3);
                        add(i, j, k, c, 0, 0);
                    }
    }
    // Room is made for exactly the cubes collected; their group id is stamped before the copy, and
    // the count is set after it so RebuildGroup sees every copied cube.
    C_GROUP *g = g_pData->CreateGroupWithRoom(1, "S", QString(), int(cubes.size()));
    for (STCUBE &c : cubes)
        c.m_groupID = int16_t(g->m_groupID);
    std::memcpy(static_cast<void *>(g->Cubes()), cubes.data(), cubes.size() * sizeof(STCUBE));
    g->m_cubeTbl->m_count = int(cubes.size());
    g_pData->RebuildGroup(g);
    return g;
}

int64_t VisibleFaces(const C_GROUP *g)
{
    int64_t n = 0;
    // Each visible cube adds its set face bits: a cube with three bits of CUBE_FACE_BITS set adds
    // 3.
    for (int v = 0; v < g->m_nofVisiCubes; ++v)
        n += __builtin_popcount(g->Cubes()[g->m_visiCubeList[v]].m_flag & CUBE_FACE_BITS);
    return n;
}

void BM_BuildGroupStrips(benchmark::State &state)
{
    EnsureModel(1000, false);
    C_GROUP *g = MakeShape(int(state.range(0)));
    // Faces are counted once, before timing; the rate counter divides this per-iteration figure by
    // the time of an iteration.
    const int64_t faces = VisibleFaces(g);
    for (auto _ : state)
        if (BuildGroupStrips(g) != StripBuildResult::Complete)
            state.SkipWithError("incomplete");
    state.counters["faces"] = double(faces);
    // The strip count is the one left by the last build.
    state.counters["strips"] = g->m_stripTbl->m_count;
    state.counters["faces_per_s"] =
        benchmark::Counter(double(faces), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildGroupStrips)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on one core: the global pool limited to one thread, so faces/s is per core.
// Timed by the process's CPU clock (the waiting caller and the pool thread together), so
// that on a pinned core other programs' turns do not count.
void BM_BuildGroupStripsOneCore(benchmark::State &state)
{
    EnsureModel(1000, false);
    C_GROUP *g = MakeShape(int(state.range(0)));
    const int64_t faces = VisibleFaces(g);
    // The pool size is saved and put back after the loop, so later benchmarks run with the pool as
    // it was.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    for (auto _ : state)
        if (BuildGroupStrips(g) != StripBuildResult::Complete)
            state.SkipWithError("incomplete");
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    state.counters["faces_per_s"] =
        benchmark::Counter(double(faces), benchmark::Counter::kIsIterationInvariantRate);
}

// Baseline: one strip per visible face, single thread, no merging.
void BM_NaiveOneStripPerFace(benchmark::State &state)
{
    EnsureModel(1000, false);
    C_GROUP *g = MakeShape(int(state.range(0)));
    const int64_t faces = VisibleFaces(g);
    // The buffer has one entry per counted face; n restarts at zero each iteration, so the same
    // entries are written again.
    std::vector<STSTRIP> out(static_cast<size_t>(faces));
    for (auto _ : state) {
        size_t n = 0;
        const STCUBE *c = g->Cubes();
        for (int v = 0; v < g->m_nofVisiCubes; ++v) {
            const STCUBE &q = c[g->m_visiCubeList[v]];
            for (int d = 0; d < 6; ++d)
                if (q.m_flag & (1 << d)) {
                    STSTRIP &s = out[n++];
                    s.m_r = q.m_r, s.m_g = q.m_g, s.m_b = q.m_b, s.m_dir = uint8_t(d);
                    s.m_width = s.m_height = 1;
                    // The same cube is passed as both ends, so each strip is one face wide and
                    // high.
                    StripCorners(d, q, q, s.m_corner);
                }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["faces_per_s"] =
        benchmark::Counter(double(faces), benchmark::Counter::kIsIterationInvariantRate);
}
// Each shape's one-core build and its baseline run next to each other.
BENCHMARK(BM_BuildGroupStripsOneCore)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_NaiveOneStripPerFace)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGroupStripsOneCore)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_NaiveOneStripPerFace)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGroupStripsOneCore)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_NaiveOneStripPerFace)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MemcpyCubeRecords(benchmark::State &state)
{
    EnsureModel(1000, false);
    C_GROUP *g = MakeShape(int(state.range(0)));
    std::vector<STCUBE> out(size_t(g->CubeCount()));
    for (auto _ : state) {
        std::memcpy(static_cast<void *>(out.data()), g->Cubes(), out.size() * sizeof(STCUBE));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size() * sizeof(STCUBE)));
}
BENCHMARK(BM_MemcpyCubeRecords)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    // Each shape's one-core run, named with the /process_time suffix that MeasureProcessCPUTime
    // adds, is paired with the naive build of the same shape and compared on the CPU clock.
    for (const char *shape : {"0", "1", "2"})
        reporter.Pair(std::string("BM_BuildGroupStripsOneCore/") + shape + "/process_time",
                      std::string("BM_NaiveOneStripPerFace/") + shape, SideBySideReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
