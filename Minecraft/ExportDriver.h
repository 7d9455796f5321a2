#pragma once
// The export driver: one call turns a box of the open world into the binary STL and its
// summary text. The stages run in a fixed order and the first failure stops the rest; every
// buffer is freed before the call returns, whatever the result.

#include "Minecraft/ExportBox.h"

#include <QString>
#include <QStringList>

class ChunkCache;
struct WorldInfo;

struct WorldExportRequest {
    QString outputPath;                 // folder up to the last '/', then the file name (".stl" optional)
    ExportSettings *settings = nullptr; // flags built by BuildExportFlags, options filled
    WorldInfo *world = nullptr;
    ChunkCache *cache = nullptr;
    QString currentFolder;                                  // printed by the summary
    int32_t x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0; // the selection's corners
    QString terrainPath;                                    // printed by the summary
    std::function<void(float)> progress;                    // may be empty (the import's does nothing)
    QString schemeName = QStringLiteral("Standard");
    int32_t dataVersion = 0;        // the world's data version
    CellSpan span;                  // where the box cells go (ArenaExportSpan in the program)
    ExportMemory *memory = nullptr; // null: a memory of the call's own
};

// Takes the request; clears the cache and runs: output names, box sizing and population,
// mesh buffers, filter and part stages, measures, faces, STL and summary. Answers the result
// (below 256 success, see ExportSettings.h), with 0x20 added when ids above 343 or unknown
// blocks were met. Appends every output file whose creation was tried to *writtenFiles.
// Changes the statistics in the settings, the world's chunkFolder and the cache.
int32_t WriteWorldModel(const WorldExportRequest &request, QStringList *writtenFiles);

// Takes the output path; sets *folder to everything up to and including the last '/' (a
// backslash is a file-name character here) and *baseName to the rest without a final ".stl"
// in any case.
void SplitOutputPath(const QString &path, QString *folder, QString *baseName);

// The program's cell span: the last quarter of the workspace arena. Drops the Repeat
// preview's slice tables first, which live in that memory between frames.
CellSpan ArenaExportSpan();

// Fresh settings of the import: the option defaults, the flags word and block mask.
void ResetExportSettings(ExportSettings *settings, ExportOptions *options);
