// The OBJ export and the colour atlas beside plain writes of the same bytes, in one run.
//   ObjExport        ExportOBJ of a slab with 1,000,000 visible faces in 4,096 colours: faces,
//                    shared corners, 64 texture pages, MTL and OBJ through the safe writer
//   ObjFprintf       fprintf of the same OBJ and MTL lines and one fwrite of each page's
//                    bytes, each file synced (the same durability)
//   Atlas65536       65,536 colours registered: 1,024 tinted pages, each written when full
//   AtlasPlainWrite  the same 1,024 page files written from one buffer, each synced
// Files go to ./bench-obj-atlas (or $MOLDARIS_BENCH_DIR). Counters: held page bytes at most
// (atlas) and the process's peak resident size.
#include "io/ExportAtlas.h"
#include "io/ObjExport.h"
#include "model/Records.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

QString Folder()
{
    // Without MOLDARIS_BENCH_DIR the files go under the working folder; mkpath creates any missing
    // parent folders and succeeds when the folder exists.
    const char *env = std::getenv("MOLDARIS_BENCH_DIR");
    const QString dir =
        env ? QString::fromLocal8Bit(env) : QDir::currentPath() + QStringLiteral("/bench-obj-atlas");
    QDir().mkpath(dir);
    return dir;
}

double PeakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // ru_maxrss is divided by 1024, which gives megabytes where it is counted in kilobytes, as on
    // Linux.
    return double(u.ru_maxrss) / 1024.0;
}

void RemovePages(const QString &dir)
{
    // Only the .bmp pages are removed; OBJ and MTL files stay and are overwritten by the next run.
    for (const QString &f : QDir(dir).entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QFile::remove(dir + QLatin1Char('/') + f);
}

// A one-layer slab of 1000 x 500 blocks at grid 20: 1,000,000 top and bottom faces and the
// 3,000 around its edge, in 4,096 colours.
const std::vector<STCUBE> &Slab()
{
    static std::vector<STCUBE> cubes;
    // The slab is built once on the first call and shared by both OBJ benchmarks.
    if (cubes.empty()) {
        const int w = 1000, d = 500;
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < w; ++x) {
                STCUBE c{};
                // Centres lie at x * 20 + 10, so block 3 is centred at 70 and spans 60 to 80 on
                // the grid of 20.
                c.m_xlatX32 = x * 20 + 10;
                c.m_xlatY32 = y * 20 + 10;
                c.m_xlatZ32 = 10;
                // The colour index keeps its upper 8 bits in red and its low 4 bits, times 16, in
                // green: x = 1, y = 1 gives 20, so red 1 and green 64.
                const int colour = (x * 7 + y * 13) % 4096;
                c.m_r = uint8_t(colour >> 4);
                c.m_g = uint8_t((colour & 15) * 16);
                c.m_b = 77;
                // Bits 0x01 and 0x20 are set on all 500,000 cubes, giving the 1,000,000 top and
                // bottom faces; the border bits add 2 x 500 at the x ends and 2 x 1,000 at the y
                // ends, the 3,000 edge faces.
                c.m_flag = 0x01 | 0x20 | (x == 0 ? 0x02 : 0) | (x == w - 1 ? 0x04 : 0) | (y == 0 ? 0x10 : 0) |
                           (y == d - 1 ? 0x08 : 0);
                cubes.push_back(c);
            }
    }
    return cubes;
}

void BM_ObjExport(benchmark::State &state)
{
    const QString dir = Folder();
    const std::vector<STCUBE> &cubes = Slab();
    for (auto _ : state) {
        const io::ExportResult r = io::ExportOBJ(
            dir + "/slab.obj", "slab", io::CubeRun{cubes.data(), int64_t(cubes.size())}, 20, QByteArray());
        if (!r.ok)
            state.SkipWithError(qPrintable(r.detail));
    }
    state.counters["peak_rss_MB"] = PeakRssMb();
}

// The lines of the OBJ the export wrote, as numbers, so fprintf prints them again.
struct ObjNumbers {
    std::vector<double> v, vt;
    // Each face's 12 ints are four vertex/texture/normal triples; pageStart holds face indices,
    // not int offsets.
    std::vector<int> f;         // 12 ints a face
    std::vector<int> pageStart; // first face of each page
};

ObjNumbers ReadBack(const QString &path)
{
    ObjNumbers n;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        double a, b, c;
        int k[12];
        // The "v" pattern fails on "vt" and "vn" lines at the second letter, and the face pattern
        // needs all 12 numbers, so each line lands in at most one list.
        if (std::sscanf(line.constData(), "v %lf %lf %lf", &a, &b, &c) == 3)
            n.v.insert(n.v.end(), {a, b, c});
        else if (std::sscanf(line.constData(), "vt %lf %lf", &a, &b) == 2)
            n.vt.insert(n.vt.end(), {a, b});
        else if (line.startsWith("usemtl"))
            n.pageStart.push_back(int(n.f.size() / 12));
        else if (std::sscanf(line.constData(), "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d", &k[0], &k[1], &k[2],
                             &k[3], &k[4], &k[5], &k[6], &k[7], &k[8], &k[9], &k[10], &k[11]) == 12)
            n.f.insert(n.f.end(), k, k + 12);
    }
    return n;
}

void Sync(FILE *f)
{
    // Flushing stdio before fsync puts the buffered bytes in the file before they are forced to
    // disk.
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
}

void BM_ObjFprintf(benchmark::State &state)
{
    const QString dir = Folder();
    const std::vector<STCUBE> &cubes = Slab();
    // The export runs once before timing, so the read back takes its numbers from the file the
    // export itself writes.
    if (!io::ExportOBJ(dir + "/slab.obj", "slab", io::CubeRun{cubes.data(), int64_t(cubes.size())}, 20,
                       QByteArray())
             .ok)
        std::abort();
    const ObjNumbers n = ReadBack(dir + "/slab.obj");
    const int pages = int(n.pageStart.size());
    // Each plain page is as long as an atlas page file, and one page is written for each usemtl
    // line read back.
    const std::vector<char> page(size_t(io::kAtlasPageFileBytes), char(0x7F));
    const QByteArray objPath = QFile::encodeName(dir + "/plain.obj");
    const QByteArray mtlPath = QFile::encodeName(dir + "/plain.mtl");
    for (auto _ : state) {
        for (int p = 0; p < pages; ++p) {
            FILE *f =
                std::fopen(QFile::encodeName(dir + QStringLiteral("/plain_%1.bmp").arg(p)).constData(), "wb");
            std::fwrite(page.data(), 1, page.size(), f);
            Sync(f);
        }
        FILE *m = std::fopen(mtlPath.constData(), "wb");
        std::fprintf(m,
                     "# Exported by MOLDARIS - blocks with their colour texture pages \r\n# Material Count : "
                     "%d\r\n\r\n",
                     pages);
        for (int p = 0; p < pages; ++p)
            std::fprintf(m,
                         "newmtl %s_%d\r\nNs 90.000000\r\nKa 0.000000 0.000000 0.000000\r\nKd %.6f %.6f "
                         "%.6f\r\nKs %.6f "
                         "%.6f %.6f\r\nNi 1.000000\r\nd 1.000000\r\nillum 2\r\nmap_Kd %s_%d.bmp\r\nmap_Ka "
                         "%s_%d.bmp\r\n\r\n",
                         "plain", p, 1.0, 1.0, 1.0, 0.1, 0.1, 0.1, "plain", p, "plain", p);
        Sync(m);
        FILE *o = std::fopen(objPath.constData(), "wb");
        std::fprintf(
            o, "# Exported by MOLDARIS\r\n# https://www.moldaris.example/\r\nmtllib %s.mtl\r\n\r\no %s\r\n",
            "plain", "plain");
        for (size_t i = 0; i < n.v.size(); i += 3)
            std::fprintf(o, "v %.6f %.6f %.6f\r\n", n.v[i], n.v[i + 1], n.v[i + 2]);
        std::fprintf(o, "\r\n");
        for (size_t i = 0; i < n.vt.size(); i += 2)
            std::fprintf(o, "vt %.2f %.2f\r\n", n.vt[i], n.vt[i + 1]);
        std::fprintf(o, "\r\n");
        for (int k = 0; k < 6; ++k)
            std::fprintf(o, "vn %.6f %.6f %.6f\r\n", 0.0, 0.0, k == 5 ? 1.0 : -1.0);
        std::fprintf(o, "\r\n");
        for (int p = 0; p < pages; ++p) {
            std::fprintf(o, "usemtl %s_%d\r\n", "plain", p);
            // A page ends where the next begins and the last at the total: pageStart 0 and 300
            // with 500 faces give faces 0 to 299, then 300 to 499.
            const size_t end = p + 1 < pages ? size_t(n.pageStart[size_t(p) + 1]) : n.f.size() / 12;
            for (size_t i = size_t(n.pageStart[size_t(p)]); i < end; ++i) {
                const int *k = &n.f[i * 12];
                std::fprintf(o, "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d\r\n", k[0], k[1], k[2], k[3], k[4],
                             k[5], k[6], k[7], k[8], k[9], k[10], k[11]);
            }
        }
        Sync(o);
    }
    state.counters["faces"] = double(n.f.size() / 12);
    state.counters["pages"] = pages;
}

void BM_Atlas65536(benchmark::State &state)
{
    const QString dir = Folder() + "/atlas";
    QDir().mkpath(dir);
    int64_t held = 0;
    for (auto _ : state) {
        // A new atlas each iteration registers every colour from the start.
        io::C_EXPORTATLAS atlas(dir, "atlas", QByteArray());
        for (int c = 0; c < 65536; ++c) {
            // c * 256 + 17 differs for every c, so all 65,536 registrations are distinct colours.
            atlas.RegisterColour(c * 256 + 17);
            // The largest held size is kept across all iterations, not reset per run.
            held = std::max(held, atlas.HeldBytes());
        }
        if (!atlas.Finish().ok)
            state.SkipWithError("page not written");
        // Pages are removed while timing is paused, so the next run writes into an emptied folder.
        state.PauseTiming();
        RemovePages(dir);
        state.ResumeTiming();
    }
    state.counters["held_page_MB"] = double(held) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakRssMb();
}

void BM_AtlasPlainWrite(benchmark::State &state)
{
    const QString dir = Folder() + "/plain";
    QDir().mkpath(dir);
    const std::vector<char> page(size_t(io::kAtlasPageFileBytes), char(0x7F));
    for (auto _ : state) {
        for (int p = 0; p < 1024; ++p) {
            FILE *f =
                std::fopen(QFile::encodeName(dir + QStringLiteral("/atlas_%1.bmp").arg(p)).constData(), "wb");
            std::fwrite(page.data(), 1, page.size(), f);
            Sync(f);
        }
        state.PauseTiming();
        RemovePages(dir);
        state.ResumeTiming();
    }
}

} // namespace

// Each iteration rewrites the whole file set, so the iteration counts are fixed.
BENCHMARK(BM_ObjExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ObjFprintf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Atlas65536)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AtlasPlainWrite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
