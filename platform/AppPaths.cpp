/*
 * Finds the program's folders through Qt's standard locations and falls back to folders under the
 * home folder when Qt reports none. ProgramFolder checks a fixed list of folders for Kivo.cfg.
 * WorldImportStlPath builds on WorldImportFolder, which creates its folder and limits it to the
 * owner each time it is called.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString DocumentsFolder()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath() + QStringLiteral("/Documents");
    return docs + QStringLiteral("/MOLDARIS");
}

QString ProgramFolder()
{
    const QString fromEnv = qEnvironmentVariable("MOLDARIS_PROGRAM_DIR");
    // The environment value is used only when Kivo.cfg is really there; a wrong or stale setting
    // falls through to the executable's folders.
    if (!fromEnv.isEmpty() && QFileInfo::exists(fromEnv + QStringLiteral("/Kivo.cfg")))
        return QDir(fromEnv).absolutePath();
    const QString exeDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString candidates[] = {exeDir, exeDir + QStringLiteral("/../share/moldaris")};
    for (const QString &dir : candidates) {
        if (QFileInfo::exists(dir + QStringLiteral("/Kivo.cfg")))
            return QDir(dir).absolutePath();
    }
    return exeDir;
}

QString WorldImportFolder()
{
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = cache + QStringLiteral("/MOLDARIS/world");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString WorldImportStlPath()
{
    return WorldImportFolder() + QStringLiteral("/kivotemp.stl");
}

} // namespace platform
