#pragma once
// The open world, as the map and the export pipeline read it. Opening a world (the import
// dialog) fills it; the chunk loader reads `kind` and `chunkFolder`.

#include <QString>

#include <cstdint>

struct WorldInfo {
    int32_t kind = 0;       // 0 no world open, 1 a world folder is open
    QString worldFolder;    // without a trailing separator
    QString chunkFolder;    // worldFolder followed by '/', where chunks are read from
    QString levelDatPath;   // worldFolder + "/level.dat", named in the error message
    bool sameWorld = false; // the last opened folder equals the one before it
    int32_t levelVersion = 0;
    int32_t dataVersion = 0; // 0 when level.dat has none
    int32_t mapVersion = 12; // 12, 13 or 14 (MapVersionForDataVersion)
    int32_t spawnX = 0, spawnZ = 0;
    int32_t readError = 0;    // code of the last failed level.dat query
    bool worldLoaded = false; // a world has been loaded into the map since start
};

// The one open world of the program.
extern WorldInfo g_worldInfo;

// Oldest level.dat "version" of the region-file format that is read.
constexpr int32_t WORLD_MIN_LEVEL_VERSION = 19133;

// Takes a world's data version; answers its map version: 12 below 1344, 13 below 1632, else 14.
int MapVersionForDataVersion(int32_t dataVersion);
