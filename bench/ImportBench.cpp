// The STL import of 12,000,000 facets (the cube export's file of 100 x 100 x 100 blocks one
// cell apart: 1,000,000 separate blocks) in a 1600 MB arena, beside reading the same
// page-cached file as cat does.
//   Cat        read() of the whole file through a 128 KiB buffer
//   ToRecords  the import up to the block records: the file into the scratch, the import
//              grid, the group's room and its records written
//   Rebuild    RebuildGroup of the imported group (cells, visible faces, strips), beside it
//   ImportSTL  the whole of C_DATA::ImportSTL
#include "QuietHost.h"
#include "io/ExportGrid.h"
#include "io/StlExport.h"
#include "io/StlImport.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

QuietHost s_host;

constexpr int kSide = 100;
constexpr int64_t kFacets = int64_t(kSide) * kSide * kSide * 12;

// The model globals over the arena, and the file, written once (kept between runs).
QString File()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    SetModelHost(&s_host);
    const char *env = std::getenv("MOLDARIS_ARENA_MB");
    if (!InitModelGlobals(env ? std::atoi(env) : 1600))
        std::abort();
    g_pData = new C_DATA;
    const QString dir = QDir::currentPath() + QStringLiteral("/bench-import");
    QDir().mkpath(dir);
    path = dir + QStringLiteral("/blocks.stl");
    if (QFileInfo(path).size() == 84 + 50 * kFacets)
        return path;
    std::vector<STCUBE> cubes;
    for (int k = 0; k < kSide; ++k)
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                STCUBE c{};
                c.m_xlatX32 = 40 * i, c.m_xlatY32 = 40 * j, c.m_xlatZ32 = 40 * k + 10;
                c.m_r = uint8_t(i), c.m_g = uint8_t(j), c.m_b = uint8_t(k);
                cubes.push_back(c);
            }
    exportgrid::Grid grid;
    if (!grid.Build(cubes.data(), int64_t(cubes.size()), 20) ||
        stlexport::WriteCubeStl(path, cubes.data(), grid, stlexport::Options(), nullptr) !=
            stlexport::Result::Written)
        std::abort();
    return path;
}

// The scratch and the import grid are committed by the first import of a run; the figures
// are those of the imports after it.
void WarmUp(const QString &path)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!g_pData->ImportSTL(path))
        std::abort();
    g_pData->ResetWorkspace(false);
}

void Cat(benchmark::State &state)
{
    const QByteArray path = File().toLocal8Bit();
    std::vector<char> buffer(128 * 1024);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY);
        int64_t total = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            total += n;
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (84 + 50 * kFacets));
}

// The import up to its records: answers the group (left in the workspace).
C_GROUP *ImportRecords(const QString &path)
{
    stlimport::ImportRecord record;
    stlimport::ImportGrid &grid = stlimport::ProgramImportGrid();
    if (stlimport::ReadStlFile(path, g_blockRes, stlimport::TakeArenaScratch(), grid, &record) !=
        stlimport::Status::Blocks)
        std::abort();
    C_GROUP *group = g_pData->CreateGroupWithRoom(0, QStringLiteral("blocks"), QString(), int(record.filled));
    if (!group)
        std::abort();
    stlimport::WriteImportedBlocks(grid, record, g_blockRes, int16_t(group->m_groupID), group->Cubes());
    group->m_cubeTbl->m_count = group->m_cubeTbl->m_drawCount = int(record.filled);
    return group;
}

void ToRecords(benchmark::State &state)
{
    const QString path = File();
    WarmUp(path);
    for (auto _ : state) {
        ImportRecords(path);
        state.PauseTiming();
        g_pData->ResetWorkspace(false);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (84 + 50 * kFacets));
}

void Rebuild(benchmark::State &state)
{
    const QString path = File();
    g_pData->ResetWorkspace(false);
    C_GROUP *group = ImportRecords(path);
    for (auto _ : state)
        g_pData->RebuildGroup(group);
    g_pData->ResetWorkspace(false);
}

void ImportSTL(benchmark::State &state)
{
    const QString path = File();
    WarmUp(path);
    for (auto _ : state) {
        if (!g_pData->ImportSTL(path))
            std::abort();
        state.PauseTiming();
        g_pData->ResetWorkspace(false);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(Cat)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ToRecords)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Rebuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ImportSTL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
