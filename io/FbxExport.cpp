/*
 * Writes an ASCII FBX by first writing the blocks as an OBJ under a temporary name beside the
 * target, then reading that OBJ with Assimp and exporting the scene to memory with the "fbxa"
 * writer. ExportFBX checks its input and target, reserves the temporary file, calls WriteObjFiles,
 * then ConvertOBJToFBX, which writes the blob through a SafeFileWriter. Failures come back as
 * ExportResult texts with an English detail, and console lines go to standard output.
 */
#include "io/FbxExport.h"

#include "io/ObjExport.h"
#include "platform/SafeFile.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <assimp/version.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace io {

namespace {
constexpr char kWriterId[] = "fbxa";
constexpr char kWriterDescription[] = "FBX ascii (*.fbx)";
} // namespace

bool ConvertOBJToFBX(const QString &objPath, const QString &fbxPath, QString *error)
{
    const QByteArray obj = QFile::encodeName(objPath);
    std::printf("Assimp version %u.%u.%u\n", aiGetVersionMajor(), aiGetVersionMinor(), aiGetVersionPatch());
    std::printf("\n\nFile: %s\n\n", obj.constData());
    Assimp::Importer importer;
    // Flags 0 asks for no post-processing steps.
    const aiScene *scene = importer.ReadFile(obj.constData(), 0);
    if (!scene) {
        std::printf("Call to Importer::ReadFile() failed.\n");
        std::printf("Error returned: %s\n\n", importer.GetErrorString());
        std::printf("Call to LoadScene() failed.\n");
        std::fflush(stdout);
        if (error)
            *error = QStringLiteral("cannot read %1: %2")
                         .arg(objPath, QString::fromUtf8(importer.GetErrorString()));
        return false;
    }
    Assimp::Exporter exporter;
    // The blob is owned by the exporter and freed with it, so it is written out within this scope.
    const aiExportDataBlob *blob = exporter.ExportToBlob(scene, kWriterId);
    if (!blob || !blob->data) {
        std::printf("%s:\tCall to Exporter::ExportToBlob() failed.\n", kWriterDescription);
        std::printf("Error returned: %s\n\n", exporter.GetErrorString());
        std::fflush(stdout);
        if (error)
            *error = QStringLiteral("cannot convert %1: %2")
                         .arg(objPath, QString::fromUtf8(exporter.GetErrorString()));
        return false;
    }
    platform::SafeFileWriter writer(fbxPath);
    // The steps short-circuit: once one fails, the later ones are skipped and the writer's error
    // text is answered.
    if (!(writer.Open() && writer.Write(blob->data, int64_t(blob->size)) && writer.Commit())) {
        std::printf("Call to Exporter::Export() failed.\n");
        std::fflush(stdout);
        if (error)
            *error = writer.ErrorString();
        return false;
    }
    std::printf("Program Success!\n");
    std::fflush(stdout);
    return true;
}

ExportResult ExportFBX(const QString &path, const QString &baseName, const CubeRun &run, int blockRes,
                       const QByteArray &surface)
{
    if (!run.cubes || run.count <= 0 || blockRes <= 0)
        return ExportResult::Failure(kMsgExportNothingToWrite, QStringLiteral("no blocks to export"));
    if (QFileInfo(path).isDir())
        return ExportResult::Failure(kMsgExportFileNotWritten, QStringLiteral("%1 is a folder").arg(path),
                                     QDir::toNativeSeparators(path));
    // A name of our own for the intermediate OBJ, held (created empty) until the end, so that
    // no file of the user's, and no other export's, is ever written or removed.
    const QString folder = QFileInfo(path).absolutePath();
    // QTemporaryFile fills XXXXXX with a unique name and creates the file, so no other export
    // picks the same name.
    QTemporaryFile temp(folder + QStringLiteral("/__fbxexport_XXXXXX.obj"));
    temp.setAutoRemove(true);
    if (!temp.open())
        return ExportResult::Failure(
            kMsgExportFileNotWritten,
            QStringLiteral("cannot create a temporary file in %1: %2").arg(folder, temp.errorString()),
            QDir::toNativeSeparators(path));
    const QString objPath = temp.fileName();
    // Closed but kept: WriteObjFiles and Assimp open it by path, and temp still removes it when
    // the function returns.
    temp.close();
    const ExportResult written =
        WriteObjFiles(objPath, MaterialPathFor(path), baseName, run, blockRes, surface);
    if (!written.ok)
        return written;
    QString error;
    if (!ConvertOBJToFBX(objPath, path, &error))
        return ExportResult::Failure(kMsgFbxConversionFailed, error, QDir::toNativeSeparators(path));
    return ExportResult::Success();
}

} // namespace io
