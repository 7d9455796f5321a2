// Feeds arbitrary bytes to the level.dat readers as the world's level.dat (gzip or plain).
#include "Minecraft/LevelValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("level.dat")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    int32_t version = 0, dataVersion = 0, x = 0, y = 0, z = 0;
    ReadLevelVersion(dir.path(), &version);
    ReadDataVersion(dir.path(), &dataVersion);
    ReadSpawnPoint(dir.path(), &x, &y, &z);
    return 0;
}
