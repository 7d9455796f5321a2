// Writes the sample workspaces the program copies into a user's documents folder at start:
// documents/Moldaris/Workspace (cube models) and Resources/Lego/<kind> (brick models of
// that kind), each with its thumbnail for the library pages, with the program's own writer
// and read back before it ships.
//   moldaris_samplegen <program folder>

#include "BlockWorkspace.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/StudMesh.h"
#include "model/files/FileHost.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace {

std::vector<Block> Tower()
{
    std::vector<Block> out;
    for (int z = 0; z < 12; ++z)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (x == 0 || x == 3 || y == 0 || y == 3 || z == 0)
                    out.push_back({x, y, z, uint8_t(150 + 8 * (z % 3)), 150, 160});
    for (int x = 0; x < 4; x += 3)
        for (int y = 0; y < 4; y += 3)
            out.push_back({x, y, 12, 200, 60, 50});
    return out;
}

std::vector<Block> Robot()
{
    std::vector<Block> out;
    auto box = [&](int x0, int y0, int z0, int nx, int ny, int nz, uint8_t r, uint8_t g, uint8_t b) {
        for (int x = 0; x < nx; ++x)
            for (int y = 0; y < ny; ++y)
                for (int z = 0; z < nz; ++z)
                    out.push_back({x0 + x, y0 + y, z0 + z, r, g, b});
    };
    box(0, 0, 0, 2, 2, 4, 70, 90, 160);   // left leg
    box(3, 0, 0, 2, 2, 4, 70, 90, 160);   // right leg
    box(0, 0, 4, 5, 2, 4, 200, 200, 210); // body
    box(1, 0, 8, 3, 2, 3, 240, 210, 120); // head
    box(-1, 0, 5, 1, 2, 3, 200, 200, 210);
    box(5, 0, 5, 1, 2, 3, 200, 200, 210);
    return out;
}

std::vector<Block> Wall()
{
    std::vector<Block> out;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 8; ++x)
            out.push_back({x, 0, z, uint8_t((x + z) % 2 ? 200 : 230), 60, 40});
    return out;
}

std::vector<Block> Steps()
{
    std::vector<Block> out;
    for (int s = 0; s < 4; ++s)
        for (int x = s; x < 4; ++x)
            for (int y = 0; y < 3; ++y)
                out.push_back({x, y, s, 250, uint8_t(200 - 30 * s), 40});
    return out;
}

std::vector<Block> Pyramid()
{
    std::vector<Block> out;
    for (int z = 0; z < 4; ++z)
        for (int x = z; x < 7 - z; ++x)
            for (int y = z; y < 7 - z; ++y)
                out.push_back({x, y, z, 60, uint8_t(120 + 30 * z), 200});
    return out;
}

// The sample's one group is named after its file. Every sample carries its thumbnail: the
// library pages (the LEGO page, and MyLib with whatever the user picks) show a file by it.
bool Write(const QString &path, const std::vector<Block> &blocks, bool bricks = false)
{
    return WriteBlockWorkspace(path, QFileInfo(path).completeBaseName().toUpper(), blocks, 0, 0,
                               DrawBlockThumbnail(blocks, bricks));
}

// The brick kind's block size and mode for its samples.
void UseKind(int kind)
{
    double w, h, d, bh, hole;
    g_blockRes = GetLegoBrickDimensions(kind, &w, &h, &d, &bh, &hole);
    g_halfBlockRes = g_blockRes / 2;
    g_legoMode = 1;
    g_legoKind = kind;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: moldaris_samplegen <program folder>\n");
        return 2;
    }
    QString error;
    if (!InitModelGlobals(64, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    g_pData = new C_DATA;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString work = out + QStringLiteral("/documents/Moldaris/Workspace");
    bool ok = Write(work + QStringLiteral("/Tower.vxw"), Tower());
    ok = ok && Write(work + QStringLiteral("/Character/Robot.vxw"), Robot());
    const struct {
        int kind;
        const char *folder;
        const char *name;
        std::vector<Block> (*shape)();
    } lego[] = {{0, "Original", "Wall", Wall}, {1, "Mixed", "Steps", Steps}, {2, "Nano", "Pyramid", Pyramid}};
    for (const auto &l : lego) {
        UseKind(l.kind);
        ok = ok && Write(out + QStringLiteral("/Resources/Lego/%1/%2.vxw")
                                   .arg(QLatin1String(l.folder), QLatin1String(l.name)),
                         l.shape(), true);
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write the samples into %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
