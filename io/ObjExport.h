#pragma once
// Wavefront OBJ with its MTL material file and the BMP texture pages of the colour atlas.
// The caller has merged the workspace into one group (and reverts it afterwards); this writer
// only reads that group's blocks and writes files. It turns the model so that the workspace's
// up axis (+Z) becomes the OBJ's +Y, writes one textured quad per visible face with shared
// corner vertices, and names materials, pages and the object after the base name.
//
// Every file goes through the safe writer: the old OBJ, MTL and pages stay untouched until
// the new ones are complete, and a failure leaves the old OBJ and MTL as they were.
// Lines end in "\r\n"; numbers are printed in the "C" locale whatever the user's locale.

#include "io/ExportResult.h"

#include <QByteArray>
#include <QString>

namespace io {

// Takes the target path; answers the MTL path: the target with its last suffix (after the
// last dot of the file name) replaced by "mtl", or ".mtl" appended when the name has none.
// "model.OBJ" gives "model.mtl", "model.old.obj" gives "model.old.mtl". Never the target
// ("model.mtl" gives "model.mtl.mtl").
QString MaterialPathFor(const QString &objPath);

// Takes a target path; answers the export base name: the file name up to its first dot.
QString ExportBaseName(const QString &path);

// Writes the OBJ at path, the MTL at MaterialPathFor(path) and the pages "<base>_<i>.bmp"
// into path's folder, from the blocks of run (the merged group, with its visible-face bits
// up to date) at block size blockRes (world units). The mtllib line names the MTL's file
// name; baseName (ExportBaseName of the target) names the object, the materials and the
// pages. surface: SurfaceFromTexture's answer, or
// empty for white tiles. Answers ok, or a message naming the file that failed: then the old
// OBJ and MTL are unchanged (pages already written may have been replaced). An empty run
// answers kMsgExportNothingToWrite and writes nothing. Changes no model data.
ExportResult ExportOBJ(const QString &path, const QString &baseName, const CubeRun &run, int blockRes,
                       const QByteArray &surface);

// The same with the MTL at mtlPath (the FBX export writes a temporary OBJ whose MTL keeps the
// target's name).
ExportResult WriteObjFiles(const QString &objPath, const QString &mtlPath, const QString &baseName,
                           const CubeRun &run, int blockRes, const QByteArray &surface);

} // namespace io
