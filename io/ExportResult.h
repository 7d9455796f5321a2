#pragma once
// What an outside-format writer answers: success, or a message for the user in the four
// languages (joined by '|' as English|Korean|Chinese|Japanese, PickLanguage chooses one) and
// an English detail for the log. Writers never show messages themselves; their caller does.

#include <QString>

#include <cstdint>

struct STCUBE;

namespace io {

struct ExportResult {
    bool ok = false;
    QString message; // four languages joined by '|'; empty when ok
    QString detail;  // English, for the log: which file, what the system said

    static ExportResult Success() { return ExportResult{true, QString(), QString()}; }
    // joined: one of the texts below; its %1 (in every language) becomes what.
    static ExportResult Failure(const char *joined, const QString &detail, const QString &what = QString())
    {
        QString text = QString::fromUtf8(joined);
        if (text.contains(QLatin1String("%1")))
            text = text.arg(what);
        return ExportResult{false, text, detail};
    }
};

// A run of blocks handed to a writer: cube records (positions in world units, colour, the
// visible-face bits 0x01 -z, 0x02 -x, 0x04 +x, 0x08 +y, 0x10 -y, 0x20 +z) and their count.
struct CubeRun {
    const STCUBE *cubes = nullptr;
    int64_t count = 0;
};

// User texts of the exports (four languages joined by '|'). %1 is the file or folder.
extern const char *const kMsgExportFileNotWritten;  // a target could not be written
extern const char *const kMsgExportNothingToWrite;  // no block to export
extern const char *const kMsgExportOutOfMemory;     // a lookup table could not be allocated
extern const char *const kMsgFbxConversionFailed;   // the OBJ could not be turned into FBX
extern const char *const kMsgDxfWorkspaceSizeError; // a DXF raster or an STL grid axis too large
extern const char *const kMsgDxfFolderNotMade;      // the dated folder could not be made

} // namespace io
