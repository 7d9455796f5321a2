// Builds the intro model of the program, a small house of blocks, and writes it as a
// workspace file with the program's own writer: moldaris_homegen <Home.vxw> [<copy>].
// The file is opened again and checked before the program is allowed to ship it.

#include "BlockWorkspace.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

// A 9 x 7 house: green lawn, cream walls with a door and windows, a red stepped roof and a
// chimney. Cell (0, 0, 0) is the lawn's corner.
std::vector<Block> House()
{
    std::vector<Block> out;
    auto add = [&](int x, int y, int z, uint8_t r, uint8_t g, uint8_t b) {
        out.push_back({x, y, z, r, g, b});
    };
    for (int x = 0; x < 11; ++x) {
        for (int y = 0; y < 9; ++y) {
            add(x, y, 0, 96, 176, 80);
        }
    }
    for (int z = 1; z <= 4; ++z) {
        for (int x = 1; x < 10; ++x) {
            for (int y = 1; y < 8; ++y) {
                const bool wall = x == 1 || x == 9 || y == 1 || y == 7;
                if (!wall) {
                    continue;
                }
                const bool door = y == 1 && x == 5 && z <= 2;
                const bool window = z == 3 && ((y == 1 || y == 7) && (x == 3 || x == 7));
                if (door) {
                    continue;
                }
                if (window) {
                    add(x, y, z, 120, 190, 240);
                } else {
                    add(x, y, z, 244, 230, 196);
                }
            }
        }
    }
    for (int step = 0; step < 4; ++step) {
        for (int x = step; x < 11 - step; ++x) {
            for (int y = 0; y < 9; ++y) {
                if (y == step || y == 8 - step || step == 3) {
                    add(x, y, 5 + step, 200, 56, 48);
                }
            }
        }
    }
    for (int z = 5; z <= 9; ++z) {
        add(8, 5, z, 140, 120, 110);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: moldaris_homegen <Home.vxw> [<copy>]\n");
        return 2;
    }
    QString error;
    if (!InitModelGlobals(64, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    g_pData = new C_DATA;
    const QString path = QString::fromLocal8Bit(argv[1]);
    // The lawn's middle on the origin; the file is read back before it ships.
    if (!WriteBlockWorkspace(path, QStringLiteral("HOME"), House(), -5, -4)) {
        std::fprintf(stderr, "cannot write %s, or it does not load again\n", qPrintable(path));
        return 1;
    }
    if (argc > 2) {
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        if (!QFile::copy(path, QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "cannot copy to %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
