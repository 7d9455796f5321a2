#pragma once
// The last step of a world export: the binary STL of the finished mesh, with a colour word
// on every facet, and the summary text file beside it. Both go through the safe writer, so a
// failed export leaves any earlier files of the same names whole.

#include "Minecraft/ExportBox.h"

#include <QString>

namespace platform {
class SafeFileWriter;
}

// What the writer and the summary print about where the export came from.
struct ExportSource {
    QString worldFolder;   // the open world's folder, without a trailing separator
    QString currentFolder; // the program's current folder
    QString terrainPath;   // the terrain image path (only printed)
    QString schemeName;    // the colour scheme name ("Standard")
};

// Takes a text; answers its characters below 128, the rest dropped.
QByteArray AsciiOnly(const QString &text);
// Takes the world folder; answers its characters below 128 after the last '/' (else after the
// last '\'), or all of them when it has neither.
QByteArray WorldFolderLastPart(const QString &worldFolder);

// Takes the world folder; answers the world name of the STL header: characters below 128
// only, the part after the last '/' (else after the last '\'), blanks turned into '_', at
// most 255 characters.
QByteArray HeaderWorldName(const QString &worldFolder);

// Takes the world folder and the requested box; answers the 80 header bytes: the exporter's
// signature, " world <name> x0 y0 z0 to x1 y1 z1\n", cut after the 80th byte, zero-padded.
QByteArray WorldStlHeader(const QString &worldFolder, const BoxRegion &requested);

// Takes a colour 0x00RRGGBB; answers the facet attribute word: each channel c x 31 / 255
// (rounded down), blue bits 0-4, green 5-9, red 10-14, bit 15 set.
uint16_t FacetColourWord(uint32_t rgb);

// Writes <outputFolder><baseName>.stl from job.model, then <...>.txt with the summary.
// Each path is appended to job.writtenFiles right after its creation is tried; job.progress
// hears 0.20 + 0.55 x i / faceCount before faces 0, 1000, 2000 ... Answers 0 (or
// the summary's result), 0x400 when a file cannot be created, 0x800 when a write fails.
int32_t WriteBinarySTL(ExportJob &job, const ExportSource &source, const BoxRegion &requested,
                       const BoxRegion &nonEmpty);

// Writes the summary lines into the open writer. Answers 0, or 0x800 when a write fails
// (the writer is then aborted, its target untouched). Stores the export statistics into
// job.settings. Lines longer than 255 characters are cut to 254 and a line feed.
int32_t WriteExportSummary(platform::SafeFileWriter &file, ExportJob &job, const ExportSource &source,
                           const BoxRegion &requested, const BoxRegion &nonEmpty);
