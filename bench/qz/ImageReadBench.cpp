// Reading a 1024 x 1024 24-bit BMP (odd row padding off, page cache warm) against a plain
// memcpy of the same bytes, and the per-frame depth range against a loop of the same
// number of square roots.
#include "view/qz/DepthRange.h"
#include "view/qz/qzImageFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The picture's edge in pixels; each row of 1024 pixels at 3 bytes is 3,072 bytes, a multiple of
// 4, so the BMP rows need no padding.
constexpr int kSide = 1024;

QByteArray MakeBmp()
{
    // A BMP file is a 14-byte file header followed by a 40-byte info header, 54 bytes in all, and
    // then the pixel bytes.
    QByteArray out(54, '\0');
    const uint32_t rows = kSide * kSide * 3;
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    out[0] = 'B';
    out[1] = 'M';
    // Offset 2 holds the file size, 10 the start of the pixel bytes, 14 the info header's size, 18
    // and 22 the width and height, 26 the plane count and 28 the bits per pixel.
    put32(2, 54 + rows);
    put32(10, 54);
    put32(14, 40);
    put32(18, kSide);
    put32(22, kSide);
    out[26] = 1;
    out[28] = 24;
    QByteArray px(int(rows), '\0');
    for (int i = 0; i < px.size(); ++i)
        px[i] = char(i * 31);
    return out + px;
}

void BM_ReadBmp(benchmark::State &state)
{
    // The file is written once, outside the timed loop, so every timed read finds it already in
    // the page cache.
    QTemporaryDir dir;
    const QString path = dir.path() + "/bench.bmp";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(MakeBmp());
    f.close();
    const QByteArray p8 = path.toLocal8Bit();
    char message[256];
    for (auto _ : state) {
        STIMAGEDATA img;
        benchmark::DoNotOptimize(ReadImageFile(p8.constData(), nullptr, img, message, sizeof(message)));
    }
    // Only the pixel bytes are counted, not the header, so the throughput lines up with the memcpy
    // baseline's 3,072 x 1,024 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 3);
}
BENCHMARK(BM_ReadBmp)->Unit(benchmark::kMillisecond);

void BM_BaselineMemcpy(benchmark::State &state)
{
    std::vector<uint8_t> src(size_t(kSide) * kSide * 3, 7), dst;
    for (auto _ : state) {
        // The destination is refilled with zeros before each copy, so this baseline times a write
        // of the buffer as well as the copy.
        dst.assign(src.size(), 0);
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(BM_BaselineMemcpy)->Unit(benchmark::kMillisecond);

void BM_DepthRange(benchmark::State &state)
{
    const STDEPTHBOX box = WorkspaceDepthBox(2000, 2000, 2000);
    double eye[3] = {100, -300, 6000};
    double n, f;
    for (auto _ : state) {
        // The eye moves a little on each iteration, so the depth range cannot be computed once and
        // reused.
        eye[0] += 0.001;
        ComputeDepthRange(box, eye, &n, &f);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_DepthRange);

void BM_BaselineSqrt72(benchmark::State &state)
{
    double x = 1.0;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 72; ++i)
            sum += std::sqrt(x + i);
        x += 0.001;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BaselineSqrt72);

} // namespace

BENCHMARK_MAIN();
