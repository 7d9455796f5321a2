// The picture split's blocks: a 1024 x 1024 picture cropped, scaled and written as one block
// record per pixel, beside writing one 20-byte record per pixel from a counter (the least any
// builder of these records must do); the whole build with the group's rebuild reported beside.
#include "BenchModel.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/PictureBlocks.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kSide = 1024;

const QImage &Picture()
{
    static QImage img = [] {
        QImage p(kSide, kSide, QImage::Format_RGB32);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                p.setPixel(x, y, qRgb((x / 16) * 4 & 255, (y / 16) * 4 & 255, 90));
        return p;
    }();
    return img;
}

// The split's own steps up to the records: the crop, the scale to one pixel a block, the
// records.
void BM_PictureToBlockRecords(benchmark::State &state)
{
    EnsureModel();
    std::vector<STCUBE> out(size_t(kSide) * kSide);
    for (auto _ : state) {
        const QImage cells = Picture()
                                 .copy(0, 0, kSide, kSide)
                                 .scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
        WritePictureBlocks(cells, 0, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_PictureToBlockRecords)->Unit(benchmark::kMillisecond);

// Baseline: one 20-byte record per pixel, its fields from the loop counters.
void BM_WriteOneRecordPerPixel(benchmark::State &state)
{
    std::vector<STCUBE> out(size_t(kSide) * kSide);
    for (auto _ : state) {
        STCUBE *c = out.data();
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j, ++c) {
                *c = STCUBE{};
                c->m_xlatX32 = j;
                c->m_xlatY32 = i;
                c->m_xlatZ32 = 10;
                c->m_r = uint8_t(j), c->m_g = uint8_t(i), c->m_b = 7;
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_WriteOneRecordPerPixel)->Unit(benchmark::kMillisecond);

// The whole build: the group with its room, the records and its rebuild (cells, faces, strips).
void BM_CreateImageSplitBlocks(benchmark::State &state)
{
    EnsureModel();
    for (auto _ : state) {
        C_GROUP *g = g_pData->CreateImageSplitBlocks(Picture(), 0, kSide, 0, kSide, kSide, kSide);
        if (!g)
            std::abort();
        state.PauseTiming();
        g_pData->DeleteGroup(g->m_groupID, 1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_CreateImageSplitBlocks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
