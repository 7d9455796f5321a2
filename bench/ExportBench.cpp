// The STL export of 1,000,000 visible faces beside one write of the same bytes with the same
// sync, and the export grid of a solid 170^3 block beside a memset of its cells x 8 bytes.
//   StlWhole      the export as the command runs it: snapshot, merge, grid, facets, read-back
//   StlWriter     the grid built and every facet written (the writer's whole part)
//   StlFacetsOnly the facets written from a grid built once
//   PlainWrite    one write of as many bytes through the same safe writer (fsync, rename)
//   Grid170       the grid of a solid 170 x 170 x 170 block (4,913,000 blocks)
//   Memset170     memset of 170^3 x 8 bytes (kept allocated)
// Models: "slab" 707 x 707 blocks one high (top and bottom faces); "scattered" 55^3 blocks
// one cell apart (six faces each).
#include "QuietHost.h"
#include "io/ExportGrid.h"
#include "io/StlExport.h"
#include "io/StlModelExport.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileHost.h"
#include "platform/SafeFile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QuietHost s_host;

QString Folder()
{
    const QString dir = QDir::currentPath() + QStringLiteral("/bench-export");
    QDir().mkpath(dir);
    return dir;
}

STCUBE Cube(int i, int j, int k)
{
    STCUBE c{};
    c.m_xlatX32 = i * 20 + 10;
    c.m_xlatY32 = j * 20 + 10;
    c.m_xlatZ32 = k * 20 + 10;
    c.m_r = uint8_t(i * 7);
    c.m_g = uint8_t(j * 3);
    c.m_b = uint8_t(k * 5);
    return c;
}

// 0: the slab, 1: the scattered blocks.
const std::vector<STCUBE> &Model(int kind)
{
    static std::vector<STCUBE> models[2];
    std::vector<STCUBE> &m = models[kind];
    if (m.empty()) {
        if (kind == 0) {
            for (int j = 0; j < 707; ++j)
                for (int i = 0; i < 707; ++i)
                    m.push_back(Cube(i, j, 0));
        } else {
            for (int k = 0; k < 55; ++k)
                for (int j = 0; j < 55; ++j)
                    for (int i = 0; i < 55; ++i)
                        m.push_back(Cube(2 * i, 2 * j, 2 * k));
        }
    }
    return m;
}

stlexport::Options Plain()
{
    return stlexport::Options();
}

void Report(benchmark::State &state, int64_t bytes, const exportgrid::Grid &grid)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["faces"] = double(grid.FacetCount(false, false) / 2);
}

void BM_StlWriter(benchmark::State &state)
{
    const std::vector<STCUBE> &m = Model(int(state.range(0)));
    const QString path = Folder() + QStringLiteral("/writer.stl");
    exportgrid::Grid grid;
    for (auto _ : state) {
        grid.Build(m.data(), int64_t(m.size()), 20);
        benchmark::DoNotOptimize(stlexport::WriteCubeStl(path, m.data(), grid, Plain(), nullptr));
    }
    Report(state, QFileInfo(path).size(), grid);
}

void BM_StlFacetsOnly(benchmark::State &state)
{
    const std::vector<STCUBE> &m = Model(int(state.range(0)));
    const QString path = Folder() + QStringLiteral("/facets.stl");
    exportgrid::Grid grid;
    grid.Build(m.data(), int64_t(m.size()), 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(stlexport::WriteCubeStl(path, m.data(), grid, Plain(), nullptr));
    Report(state, QFileInfo(path).size(), grid);
}

void BM_PlainWrite(benchmark::State &state)
{
    const std::vector<STCUBE> &m = Model(int(state.range(0)));
    exportgrid::Grid grid;
    grid.Build(m.data(), int64_t(m.size()), 20);
    const std::vector<char> bytes(size_t(stl::FileSize(grid.FacetCount(false, false))), 'x');
    const QString path = Folder() + QStringLiteral("/plain.stl");
    for (auto _ : state) {
        platform::SafeFileWriter w(path);
        w.Open();
        w.Write(bytes.data(), int64_t(bytes.size()));
        benchmark::DoNotOptimize(w.Commit());
    }
    Report(state, int64_t(bytes.size()), grid);
}

// The model holding one group of the chosen blocks, made once per kind.
void EnsureWorkspace(int kind)
{
    static int made = -1;
    if (!ModelGlobalsReady()) {
        SetModelHost(&s_host);
        const char *env = std::getenv("MOLDARIS_ARENA_MB");
        if (!InitModelGlobals(env ? std::atoi(env) : 1000))
            std::abort();
        g_pData = new C_DATA;
    }
    if (made == kind)
        return;
    g_pData->ResetWorkspace(false);
    const std::vector<STCUBE> &m = Model(kind);
    C_GROUP *g = g_pData->CreateGroupWithRoom(1, QStringLiteral("MODEL"), QString(), int(m.size()));
    STCUBE *c = g->Cubes();
    for (size_t i = 0; i < m.size(); ++i) {
        c[i] = m[i];
        c[i].m_groupID = int16_t(g->m_groupID);
    }
    g->m_cubeTbl->m_count = g->m_cubeTbl->m_drawCount = int(m.size());
    g_pData->RebuildGroup(g);
    made = kind;
}

void BM_StlWhole(benchmark::State &state)
{
    EnsureWorkspace(int(state.range(0)));
    StlExportRequest r;
    r.target = Folder() + QStringLiteral("/whole.stl");
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportStl(
            g_pData, r, [] { return true; }, nullptr));
    const std::vector<STCUBE> &m = Model(int(state.range(0)));
    exportgrid::Grid grid;
    grid.Build(m.data(), int64_t(m.size()), 20);
    Report(state, QFileInfo(r.target).size(), grid);
}

void BM_Grid170(benchmark::State &state)
{
    static std::vector<STCUBE> solid;
    if (solid.empty())
        for (int k = 0; k < 170; ++k)
            for (int j = 0; j < 170; ++j)
                for (int i = 0; i < 170; ++i)
                    solid.push_back(Cube(i, j, k));
    exportgrid::Grid grid;
    for (auto _ : state) {
        grid.Build(solid.data(), int64_t(solid.size()), 20);
        benchmark::DoNotOptimize(grid.Blocks().data());
    }
    state.counters["sparse"] = grid.Sparse() ? 1 : 0;
}

void BM_Memset170(benchmark::State &state)
{
    std::vector<char> cells(size_t(170) * 170 * 170 * 8);
    for (auto _ : state) {
        std::memset(cells.data(), 0, cells.size());
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_StlWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StlWriter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StlFacetsOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid170)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memset170)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
