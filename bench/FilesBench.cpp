// Saving and loading VXW workspaces of 1,000,000 and 5,000,000 cubes beside a plain
// sequential write and read of the same bytes in the same folder, and one undo push of a
// 1,000,000-cube workspace beside the plain write of its bytes into TempSave (a new file
// each time, as each push writes one).
//   Save       SaveWorkspaceFile: temporary file, checked writes, fsync, rename
//   PlainWrite fopen/fwrite/fclose of as many bytes, then fsync (the same durability)
//   Load       ReadWorkspaceFile into an empty workspace, group rebuilds included
//   ReadParse  the file's part of a load: check, read the records into groups and keep the
//              sound ones (printed again beside PlainRead at the end)
//   PlainRead  fopen/fread/fclose of the file into one buffer kept between reads
//   PlainReadFresh  the same into a buffer allocated for each read
#include "PrivateHome.h"
#include "QuietHost.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Refresh.h"
#include "model/files/FileHost.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"
#include "model/files/VxwFormat.h"

#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
QuietHost s_host;
int s_cubes = -1;

QString Folder()
{
    const QString dir = QDir::currentPath() + QStringLiteral("/bench-files");
    QDir().mkpath(dir);
    return dir;
}

// A workspace of n cubes in groups of dense slabs (256 x 256 cells, as many layers as
// needed), made once per size.
void EnsureWorkspace(int n)
{
    if (!ModelGlobalsReady()) {
        SetModelHost(&s_host);
        const char *env = std::getenv("MOLDARIS_ARENA_MB");
        if (!InitModelGlobals(env ? std::atoi(env) : 1000))
            std::abort();
        g_pData = new C_DATA;
    }
    if (s_cubes == n)
        return;
    g_pData->ResetWorkspace(false);
    const int perGroup = 256 * 256 * 8;
    for (int made = 0, k = 0; made < n; ++k) {
        const int m = std::min(perGroup, n - made);
        C_GROUP *g = g_pData->CreateGroupWithRoom(1, QStringLiteral("SLAB"), QString(), m);
        STCUBE *c = g->Cubes();
        for (int i = 0; i < m; ++i) {
            c[i] = STCUBE{};
            c[i].m_xlatX32 = (i % 256) * g_blockRes;
            c[i].m_xlatY32 = ((i / 256) % 256) * g_blockRes;
            c[i].m_xlatZ32 = (k * 8 + i / 65536) * g_blockRes + g_halfBlockRes;
            c[i].m_r = uint8_t(i);
            c[i].m_g = uint8_t(k);
            c[i].m_b = 7;
            c[i].m_groupID = int16_t(g->m_groupID);
        }
        g->m_cubeTbl->m_count = g->m_cubeTbl->m_drawCount = m;
        g_pData->RebuildGroup(g);
        made += m;
    }
    s_cubes = n;
}

QString SavedFile(int n)
{
    const QString path = Folder() + QStringLiteral("/w%1.vxw").arg(n);
    if (QFileInfo(path).size() < int64_t(n) * 20) {
        EnsureWorkspace(n);
        SaveWorkspaceFile(g_pData, path, 1);
    }
    return path;
}

void PlainWrite(const QString &path, const std::vector<char> &bytes)
{
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    ::fsync(fileno(f));
    std::fclose(f);
}

void BM_Save(benchmark::State &state)
{
    const int n = int(state.range(0));
    EnsureWorkspace(n);
    const QString path = Folder() + QStringLiteral("/save.vxw");
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveWorkspaceFile(g_pData, path, 1));
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}

void BM_PlainWrite(benchmark::State &state)
{
    const std::vector<char> bytes(size_t(state.range(0)) * 20 + 4096, 'x');
    const QString path = Folder() + QStringLiteral("/plain.bin");
    for (auto _ : state)
        PlainWrite(path, bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_Load(benchmark::State &state)
{
    const QString path = SavedFile(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        g_pData->ResetWorkspace(false);
        s_cubes = -1;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadWorkspaceFile(g_pData, path, 0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}

// The file's part of a load: check the layout, read every group's records once into a run
// of the pool and keep the sound ones (the reader's own path, without the group rebuilds).
void BM_ReadParse(benchmark::State &state)
{
    const QString path = SavedFile(int(state.range(0)));
    g_pData->ResetWorkspace(false);
    s_cubes = -1;
    C_GROUP *g = g_pData->CreateGroupWithRoom(1, QStringLiteral("T"), QString(), int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        vxw::Layout layout;
        QString damage;
        struct Source : vxw::ByteSource {
            QFile &f;
            explicit Source(QFile &file) : f(file) {}
            int64_t Size() const override { return f.size(); }
            bool ReadAt(int64_t pos, void *dst, int64_t n) override
            {
                return (f.pos() == pos || f.seek(pos)) && f.read(static_cast<char *>(dst), n) == n;
            }
        } source(file);
        vxw::ParseLayout(source, &layout, &damage);
        vxw::RecordRules rules;
        rules.limitX = rules.limitY = rules.limitZ = 1 << 30;
        rules.setGroupId = true;
        rules.groupId = int16_t(g->m_groupID);
        int64_t wild = 0;
        char *out = reinterpret_cast<char *>(g->Cubes());
        for (const vxw::GroupChunk &chunk : layout.groups)
            out += int64_t(vxw::ReadRecords(source, chunk, out, rules, &wild)) * vxw::kRecordSize;
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}

void BM_PlainRead(benchmark::State &state)
{
    const QString path = SavedFile(int(state.range(0)));
    std::vector<char> bytes(size_t(QFileInfo(path).size()));
    for (auto _ : state) {
        FILE *f = std::fopen(QFile::encodeName(path).constData(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// The same read into a buffer allocated for each read, as a loader has to.
void BM_PlainReadFresh(benchmark::State &state)
{
    const QString path = SavedFile(int(state.range(0)));
    const size_t size = size_t(QFileInfo(path).size());
    for (auto _ : state) {
        std::unique_ptr<char[]> bytes(new char[size]);
        FILE *f = std::fopen(QFile::encodeName(path).constData(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.get(), 1, size, f));
        std::fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

// The plain write of a snapshot's bytes into the TempSave folder, where the push writes.
void BM_PlainWriteTempSave(benchmark::State &state)
{
    const std::vector<char> bytes(size_t(state.range(0)) * 20 + 4096, 'x');
    QDir().mkpath(TempSaveFolder());
    int n = 0;
    for (auto _ : state)
        PlainWrite(TempSaveFolder() + QStringLiteral("/plain%1.bin").arg(n++), bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_PushUndo(benchmark::State &state)
{
    EnsureWorkspace(int(state.range(0)));
    for (auto _ : state) {
        g_snapshotPending = true;
        PushUndo(g_pData, 0, 1000); // a kind without a refresh: the file work alone
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(state.range(0)) * 20);
}

BENCHMARK(BM_Save)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadParse)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadFresh)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PlainWriteTempSave)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PushUndo)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    // The undo push writes into the documents folder: keep it in a home of our own.
    QTemporaryDir home;
    if (!UsePrivateHome(home))
        return 1;
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    for (const char *n : {"1000000", "5000000"})
        reporter.Pair(std::string("BM_ReadParse/") + n + "/real_time",
                      std::string("BM_PlainRead/") + n + "/real_time", SideBySideReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QDir(Folder()).removeRecursively();
    return 0;
}
