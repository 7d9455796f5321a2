#pragma once
// The world viewer's state and its two calls from the import dialog: the start-up that every
// opening of the dialog runs (execution log, block colours, export defaults, map bitmap) and the
// export of the map's selection as the binary STL the main window then loads.
//
// The state lives in module variables, not in the dialog: the open world, the map view and the
// selection outlive one dialog, so that opening the same world again finds them as they were.
// Everything runs on the GUI thread.

#include "Minecraft/ExportSettings.h"

#include <QString>

class ExportMemory;

struct WorldViewerState {
    int exporterMajor = 7, exporterMinor = 10; // written into the log and the export
    QString currentFolder;                     // the process's current folder at start-up
    QString terrainImagePath;                  // currentFolder + "/terrainExt.png", printed by the summary
    QString exportPath;                        // output path of the running export
    QString colourSchemeName;                  // "Standard" for every export
};
extern WorldViewerState g_worldViewer;

// The settings and the 3-D print options of the import's exports.
extern ExportSettings g_exportSettings;
extern ExportOptions g_exportOptions;

// The log's file name; it lives in the user's documents folder (the program folder may be
// read-only once installed).
constexpr const char *kViewerLogName = "mineviewer.log";

// Takes the map widget's size. Creates the execution log anew (a log that cannot be created
// leaves the viewer working without one), forgets which world was open (its folder and the map
// view stay), sets the block colours, makes the map bitmap of width x height and restores the
// export defaults. Writes the log lines in their fixed order. Answers 0.
int InitWorldViewer(int width, int height);

// Takes one log line (with its line break). Writes it when a log is open; a failed write shows
// its message through the viewer host and closes the log for good.
void WriteViewerLog(const QString &line);
// Closes the log, if one is open.
void CloseViewerLog();
// Answers the log's path: the documents folder + "/mineviewer.log".
QString ViewerLogPath();

// Takes the output path (its folder must exist) and the allocator the export uses (null: the
// export's own; tests pass one that fails on purpose). Exports the map's selection as a binary
// STL with its summary text. Answers 0 when a file was written, then the selection is active
// again; 1 when nothing was written (no selection, nothing to export, a failure of any stage,
// out of memory after its message). A failed write leaves an older file of that name whole.
int ExportWorldSTL(const QString &path, ExportMemory *memory = nullptr);

// Takes the output path and allocator as above. Copies the selection into the print options'
// box and runs the export driver. Answers the number of files written; 0 when nothing is
// selected or the export failed (out of memory shows its message first).
int ExportWorld(const QString &path, ExportMemory *memory);
