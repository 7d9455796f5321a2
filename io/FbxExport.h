#pragma once
// ASCII FBX through Assimp: the OBJ export writes the model under a unique temporary name in
// the target's folder (its MTL and texture pages under the target's names, where the FBX finds
// them), Assimp reads that OBJ without post-processing and writes the scene with its "fbxa"
// exporter to a temporary file that replaces the target only when it is complete. The
// temporary OBJ is always removed; an OBJ of the target's name beside it is never touched.
// The conversion's console texts go to standard output; the program never exits here.

#include "io/ExportResult.h"

#include <QByteArray>
#include <QString>

namespace io {

// Writes the FBX at path (any suffix: the file is written at exactly that path), the MTL at
// MaterialPathFor(path) and the pages "<base>_<i>.bmp" beside it, from run as ExportOBJ takes
// it. Answers ok, or a message (the old FBX is then kept as it was; the MTL and pages may have
// been replaced). An empty run answers kMsgExportNothingToWrite and writes nothing.
ExportResult ExportFBX(const QString &path, const QString &baseName, const CubeRun &run, int blockRes,
                       const QByteArray &surface);

// Turns an OBJ into an ASCII FBX at fbxPath through a temporary file beside it; the old FBX is
// kept on any failure. Answers true on success. Prints the conversion's texts to stdout.
bool ConvertOBJToFBX(const QString &objPath, const QString &fbxPath, QString *error);

} // namespace io
