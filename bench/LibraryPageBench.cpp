// Opening a library page of 500 ".mdl" files beside a plain read of the same bytes into 500
// fresh 256 KB buffers. Run under xvfb-run (the page needs the "Main" view).
//   OpenKivoLib     the KivoLib page opened the first time: the folder listed, each file's
//                   marker and picture read into a new item, the grid laid out and each
//                   thumbnail queued (the texture timer makes them later, one a tick, and is not
//                   measured)
//   PlainReadFresh  for each file: a new 256 KB buffer, fopen, the 4-byte marker and the
//                   251,904 picture bytes read with fread, fclose
// The 500 items or buffers are freed outside the measured time.

#include "bench/PrivateHome.h"
#include "bench/SideBySide.h"
#include "bench/scene/GlBenchWindow.h"

#include "model/ModelGlobals.h"
#include "model/files/LibraryModelFile.h"
#include "platform/AppPaths.h"
#include "tests/support/MdlBytes.h"
#include "view/C_VIEW.h"
#include "view/library/LibraryPage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFiles = 500;
constexpr int kWidth = 1000, kHeight = 700;

std::unique_ptr<idGL> g_window;
QStringList g_files;

// 500 models of 64 blocks each, in the documents folder's KIVOModel.
void MakeFiles()
{
    const QString folder = platform::DocumentsFolder() + QStringLiteral("/KIVOModel");
    QDir().mkpath(folder);
    std::vector<MdlBlock> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back({i % 4, (i / 4) % 4, i / 16, 0x00ff8040u});
    for (int i = 0; i < kFiles; ++i) {
        const std::array<uint8_t, 4> bgra = {uint8_t(i), uint8_t(i * 7), uint8_t(i * 13), 255};
        const QString path = folder + QStringLiteral("/m%1.mdl").arg(i, 3, 10, QLatin1Char('0'));
        if (!WriteBytes(path, MdlFile(blocks, 0xAAAA5555u, bgra)))
            std::abort();
        g_files << path;
    }
}

// Drops the KivoLib page and the texture requests its opening queued, so that the next
// opening reads the folder again.
void DropPage(int servedRequests)
{
    C_VIEW *view = g_pView;
    for (int i = view->m_libPages.size() - 1; i >= 0; --i)
        if (view->m_libPages[i]->libraryId == 64)
            delete view->m_libPages.takeAt(i);
    while (view->m_textureRequests.size() > servedRequests)
        delete view->m_textureRequests.takeLast();
}

void BM_OpenKivoLib(benchmark::State &state)
{
    const int served = g_pView->m_textureRequests.size();
    for (auto _ : state) {
        state.PauseTiming();
        DropPage(served);
        state.ResumeTiming();
        if (g_pView->OpenLibraryPage(64, -1) != kFiles)
            state.SkipWithError("the page does not hold every file");
    }
    DropPage(served);
    state.SetItemsProcessed(int64_t(state.iterations()) * kFiles);
}

void BM_PlainReadFresh(benchmark::State &state)
{
    std::vector<std::unique_ptr<unsigned char[]>> buffers;
    buffers.reserve(kFiles);
    for (auto _ : state) {
        state.PauseTiming();
        buffers.clear();
        state.ResumeTiming();
        for (const QString &path : g_files) {
            std::unique_ptr<unsigned char[]> b(new unsigned char[mdl::kPictureBytes]);
            FILE *f = std::fopen(QFile::encodeName(path).constData(), "rb");
            unsigned char marker[4];
            std::fseek(f, long(mdl::kHeaderAt), SEEK_SET);
            benchmark::DoNotOptimize(std::fread(marker, 1, 4, f));
            std::fseek(f, 0, SEEK_SET);
            benchmark::DoNotOptimize(std::fread(b.get(), 1, size_t(mdl::kShownPictureBytes), f));
            std::fclose(f);
            buffers.push_back(std::move(b));
        }
        benchmark::ClobberMemory();
    }
    buffers.clear();
    state.SetItemsProcessed(int64_t(state.iterations()) * kFiles);
}

BENCHMARK(BM_OpenKivoLib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadFresh)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The files go into the documents folder of a home of our own.
    QTemporaryDir home;
    if (!UsePrivateHome(home))
        return 1;
    QApplication app(argc, argv);
    if (!InitModelGlobals(64))
        return 1;
    if (!OpenGlBenchWindow(&g_window, kWidth, kHeight))
        return 1;
    MakeFiles();
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    reporter.Pair("BM_OpenKivoLib/real_time", "BM_PlainReadFresh/real_time", SideBySideReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
