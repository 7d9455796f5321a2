#pragma once
// The text files of the TempSave folder: the "_Closed_", "_RestoreCrash_" and "_UndoFloor_"
// markers and Current.cfg. They are written with CR LF line ends in UTF-8 and read with either
// line end. "_UndoFloor_" holds one decimal number: the snapshot Undo stops at in a history
// that began with blocks on screen (leaving LEGO mode).
//
// Current.cfg, line by line:
//   Workspace|<folder>/<name>.vxw          the current document
//   [KIVO_LIB_TYPE]:<n>, then n lines        only when the KivoLib library page is open
//   MY_LIB_TYPE]:<n>, then n lines           only when the MyLib page is open (no "[")

#include <QByteArray>
#include <QString>
#include <QStringList>

// The TempSave folder: the documents folder + "/TempSave".
QString TempSaveFolder();

constexpr const char *kClosedMarkerName = "_Closed_";
constexpr const char *kRestoreCrashMarkerName = "_RestoreCrash_";
constexpr const char *kUndoFloorMarkerName = "_UndoFloor_";
constexpr const char *kCurrentCfgName = "Current.cfg";
constexpr const char *kClosedMarkerText = "If this file does not exist program was terminated abnormally.";
constexpr const char *kRestoreCrashMarkerText =
    "If this file exists program was terminated abnormally during restore crashed job.";

// Takes a path and one sentence; writes the sentence and CR LF, replacing the file as a
// whole. Answers false when it cannot be written (the old file, if any, stays).
bool WriteMarkerFile(const QString &path, const QString &sentence);
// Takes the path of a marker that holds a number; answers it, or -1 when the file is missing
// or its first line is no number from 0 up.
int ReadMarkerNumber(const QString &path);

// What Current.cfg records.
struct CurrentCfg {
    QString workspacePath; // folder with its trailing "/" + base name + ".vxw"
    bool hasKivoLib = false;
    QStringList kivoLibItems;
    bool hasMyLib = false;
    QStringList myLibItems;
};

// What a read of Current.cfg gives back.
struct CurrentCfgRestore {
    QString workspacePath; // "untitled.vxw" when the first line names no absolute .vxw path
    QStringList kivoLibItems;
    QStringList myLibItems;
    bool reopenLibraryTabs = false;
};

// Answers the bytes of Current.cfg for cfg.
QByteArray FormatCurrentCfg(const CurrentCfg &cfg);
// Takes the bytes of a Current.cfg; answers what it restores.
CurrentCfgRestore ParseCurrentCfg(const QByteArray &bytes);

// Writes Current.cfg at path as a whole; answers false when it cannot be written.
bool WriteCurrentCfgFile(const QString &path, const CurrentCfg &cfg);
// Reads Current.cfg at path into *out; answers false (out untouched) when it is missing.
bool ReadCurrentCfgFile(const QString &path, CurrentCfgRestore *out);
