#pragma once
// Opening a world: the import dialog gives the path of a world's level.dat; the world record
// (g_worldInfo) takes its folder and the few values the map and the export need. A world that
// cannot be read is told to the user through the viewer host, with the way to our help page on
// the worlds read and on converting a world of the other edition.

#include <QString>

// LoadWorld's answers besides 0.
enum : int { WORLD_UNREADABLE = 1, WORLD_TOO_OLD = 2, WORLD_NO_SPAWN = 3 };

// Takes the path of a level.dat. Its folder becomes the world folder (a '\' is a file-name
// character, not a separator) and the world is loaded. On failure shows the read error (OK
// opens the help page) and leaves the map as it was; on success redraws the map. The same
// folder as before keeps the map's centre, depths and selection; another starts at its spawn.
void OpenWorldFile(const QString &path);

// Loads g_worldInfo.worldFolder: clears the chunk cache, reads the format version, the spawn
// point and the data version. Answers 0, or WORLD_UNREADABLE (readError: the reader's code),
// WORLD_TOO_OLD (readError 0) or WORLD_NO_SPAWN; on failure no world is open (kind 0).
int LoadWorld();

// The address of the help page in the program folder, as the read error names it.
QString WorldHelpAddress();
