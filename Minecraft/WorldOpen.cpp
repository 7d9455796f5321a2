// Opening a world from its level.dat.
#include "Minecraft/WorldOpen.h"

#include "Minecraft/ChunkCache.h"
#include "Minecraft/LevelValues.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/MapSelection.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldViewerHost.h"
#include "platform/AppPaths.h"

#include <QUrl>

namespace {

// The read error in the three rows the program's message box shows: what failed, why that may
// be, and where to read on.
QString ReadErrorText(const WorldInfo &w)
{
    return QStringLiteral(
               "Error: cannot read world or cannot find file \"%1\", sub-error code %2.\nYou might be "
               "trying to read a world from Minecraft for Windows 10. Orewalk cannot read this type of "
               "world, as it is in a different ('Bedrock') format.\nClick 'OK' to go to %3 and follow "
               "the instructions there to convert your world to the 'Classic' format, which Orewalk can "
               "read.")
        // One pass, so that a '%' in the path stays as it is.
        .arg(w.levelDatPath, QString::number(w.readError), WorldHelpAddress());
}

} // namespace

QString WorldHelpAddress()
{
    return QUrl::fromLocalFile(platform::ProgramFolder() + QStringLiteral("/Help/Worlds.html")).toString();
}

int LoadWorld()
{
    WorldInfo &w = g_worldInfo;
    ClearChunkCache();
    ForgetAbsentChunks();
    w.levelDatPath = w.worldFolder + QStringLiteral("/level.dat");
    int r = ReadLevelVersion(w.worldFolder, &w.levelVersion);
    if (r != 0) {
        w.readError = r;
        w.kind = 0;
        return WORLD_UNREADABLE;
    }
    if (w.levelVersion < WORLD_MIN_LEVEL_VERSION) {
        w.readError = 0;
        w.kind = 0;
        return WORLD_TOO_OLD;
    }
    int32_t spawnY = 0;
    r = ReadSpawnPoint(w.worldFolder, &w.spawnX, &spawnY, &w.spawnZ);
    if (r != 0) {
        w.readError = r;
        w.kind = 0;
        return WORLD_NO_SPAWN;
    }
    // A world without a data version is an older one: map version 12.
    w.dataVersion = 0;
    ReadDataVersion(w.worldFolder, &w.dataVersion);
    w.mapVersion = MapVersionForDataVersion(w.dataVersion);
    if (!w.sameWorld) {
        MapView &v = g_mapView;
        v.topDepth = 255;
        v.lowerDepth = 62;
        SetSelection(false, 0, 62, 0, 0, 255, 0);
        g_mapSelection.made = false;
        v.centreX = w.spawnX;
        v.centreZ = w.spawnZ;
        v.scale = 1;
    }
    w.worldLoaded = true;
    return 0;
}

void OpenWorldFile(const QString &path)
{
    WorldInfo &w = g_worldInfo;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash);
    w.sameWorld = folder == w.worldFolder;
    w.worldFolder = folder;
    w.kind = 1;
    if (LoadWorld() != 0) {
        if (GetWorldViewerHost()->ShowMessage(ReadErrorText(w), 1) == 1)
            GetWorldViewerHost()->OpenAddress(WorldHelpAddress());
        return;
    }
    RedrawMap();
}
