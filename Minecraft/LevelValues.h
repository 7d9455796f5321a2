#pragma once
// The few values of a world's level.dat (gzip NBT; an uncompressed file reads too, since the
// gzip reader passes it through) that opening a world needs. Each reader opens
// "<world folder>/level.dat" itself, skips the root tag's type and name, and closes the file.
//
// Paths: Data (compound) / version (int); Data / Version (compound) / Id (int);
//        Data / SpawnX, SpawnY, SpawnZ (ints), each searched from the start again.

#include <QString>

#include <cstdint>

// Codes besides 0 (success) and the open error (errno, or -1 when the gzip reader failed).
constexpr int LEVEL_NO_DATA = -3;  // Data missing or not a compound
constexpr int LEVEL_NO_VALUE = -4; // the value (or Version) missing or of another type
constexpr int LEVEL_NO_VERSION_ID = -5;

// Takes the world folder. Sets *version to Data/version. Answers 0 or a code above; the output
// stays as it was on failure.
int ReadLevelVersion(const QString &worldFolder, int32_t *version);
// Takes the world folder. Sets *dataVersion to Data/Version/Id. Answers 0, -3, -4 (Version),
// -5 (Id) or the open error.
int ReadDataVersion(const QString &worldFolder, int32_t *dataVersion);
// Takes the world folder. Sets *x, *y, *z to Data/SpawnX, SpawnY, SpawnZ in any order of the
// file. Answers 0, -3, -4 (any of the three missing) or the open error; on failure the outputs
// that were not found are left as they were.
int ReadSpawnPoint(const QString &worldFolder, int32_t *x, int32_t *y, int32_t *z);
