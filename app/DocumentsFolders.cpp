/*
 * Builds the documents-folder tree at start-up. MakeFolder makes one missing folder level, and
 * CopyMatching copies the files of a source folder that match a pattern unless the destination
 * already has that name. The public calls apply these to the fixed lists of Lego kinds and sample
 * sub-paths, making each folder before copying files into it. The results of mkdir, copy and
 * rename are ignored.
 */
#include "app/DocumentsFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const char *const kLegoKinds[] = {"Original", "Mixed", "Nano", "JK"};

// Parents come before their children in this list because MakeFolder uses mkdir, which makes one
// level only: "/Workspace" must exist before "/Workspace/Character" can be made.
const char *const kSampleFolders[] = {
    "/Image",
    "/Workspace",
    "/Workspace/Character",
    "/Workspace/Character/Accessory",
    "/Workspace/Character/Cap",
    "/Workspace/Character/Clothes",
    "/Workspace/Character/HairStyle",
};

void MakeFolder(const QString &path)
{
    if (!QFileInfo(path).isDir())
        QDir().mkdir(path);
}

void CopyMatching(const QString &destination, const QString &source, const QString &pattern)
{
    // QDir::Files lists plain files only, so sub-folders of source are never copied.
    const QFileInfoList entries = QDir(source).entryInfoList({pattern}, QDir::Files);
    for (const QFileInfo &entry : entries) {
        const QString target = destination + QLatin1Char('/') + entry.fileName();
        // QFileInfo::exists is also true for a folder, so a folder with the file's name blocks the
        // copy as well.
        if (!QFileInfo::exists(target))
            QFile::copy(entry.absoluteFilePath(), target);
    }
}

} // namespace

void CopyMissingFiles(const QString &destination, const QString &source)
{
    CopyMatching(destination, source, QStringLiteral("*.*"));
}

void CopyMissingWorkspaceFiles(const QString &destination, const QString &source)
{
    CopyMatching(destination, source, QStringLiteral("*.vxw"));
}

void PrepareLegoFolders(const QString &docs, const QString &program)
{
    const QString lego = docs + QStringLiteral("/Lego");
    MakeFolder(lego);
    for (const char *kind : kLegoKinds)
        MakeFolder(lego + QLatin1Char('/') + QLatin1String(kind));
    for (const char *kind : kLegoKinds) {
        const QString source = program + QStringLiteral("/Resources/Lego/") + QLatin1String(kind);
        if (QFileInfo(source).isDir())
            CopyMissingWorkspaceFiles(lego + QLatin1Char('/') + QLatin1String(kind), source);
    }
}

void PrepareSampleFolders(const QString &docs, const QString &program)
{
    if (!QFileInfo(program + QStringLiteral("/documents")).isDir())
        return;
    for (const char *sub : kSampleFolders)
        MakeFolder(docs + QLatin1String(sub));
    for (const char *sub : kSampleFolders)
        CopyMissingFiles(docs + QLatin1String(sub),
                         program + QStringLiteral("/documents/Moldaris") + QLatin1String(sub));
}

void RenameOldExportFolder(const QString &docs)
{
    if (QFileInfo(docs + QStringLiteral("/Export")).isDir())
        QDir(docs).rename(QStringLiteral("Export"), QStringLiteral("export"));
}
