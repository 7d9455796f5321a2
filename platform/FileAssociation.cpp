/*
 * Registers the workspace file type with a freedesktop desktop by writing a MIME package, a
 * desktop entry and an icon under a data folder. WriteFileAssociation writes them in that order
 * through WriteWhenDifferent, which compares bytes before writing atomically. It stops at the
 * first failure with a code that names the step. A cache tool runs only when its file was
 * rewritten, and the tools never change the answer.
 */
#include "platform/FileAssociation.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

// Writes bytes to path unless it already holds exactly them (sets *changed when it wrote).
// False on failure.
bool WriteWhenDifferent(const QString &path, const QByteArray &bytes, bool *changed)
{
    QFile old(path);
    // A file that cannot be opened, differs in size or differs in content falls through to a
    // write. Checking the size first avoids reading a file that cannot match.
    if (old.open(QIODevice::ReadOnly) && old.size() == bytes.size() && old.readAll() == bytes)
        return true;
    *changed = true;
    return WriteFileAtomically(path, bytes);
}

bool MakeFolder(const QString &path)
{
    // isDir confirms the path really is a folder and not some other kind of entry.
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

// The desktop caches are refreshed when their tools exist; they never decide the result.
void RunWhenInstalled(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.start(program, arguments);
    // Waits at most 10 seconds; a tool that hangs is killed, so a start is never blocked for
    // longer.
    if (!process.waitForFinished(10000))
        process.kill();
}

} // namespace

QString UserDataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules require.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString DesktopExecArgument(const QString &path)
{
    QString quoted;
    for (const QChar c : path) {
        // These four characters keep their meaning inside double quotes in an Exec argument, so
        // each gets a backslash. '%' is doubled so it is not read as a field code such as %f.
        // Example: a$b%c becomes "a\$b%%c".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // The Exec value is a string: its own backslashes and line breaks are escaped once more.
    QString value;
    // Second pass, the desktop file's own string escaping: the backslash added in the example
    // doubles, so the file holds "a\\$b%%c".
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else
            value += c;
    }
    return value;
}

QByteArray MimePackageBytes()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"application/x-moldaris-workspace\">\n"
                             "    <comment>MOLDARIS workspace</comment>\n"
                             "    <glob pattern=\"*.vxw\"/>\n"
                             "    <glob pattern=\"*.vxd\"/>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n");
}

QByteArray DesktopFileBytes(const QString &programPath)
{
    // The quoted path replaces %1. %f is not a numbered marker, so arg leaves it for the desktop
    // to replace with the opened file.
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=MOLDARIS\n"
                                  "Comment=3-D block modeller\n"
                                  "Exec=%1 %f\n"
                                  "Icon=moldaris\n"
                                  "Terminal=false\n"
                                  "MimeType=application/x-moldaris-workspace;\n"
                                  "Categories=Graphics;3DGraphics;Education;\n")
                       .arg(DesktopExecArgument(programPath));
    return text.toUtf8();
}

int WriteFileAssociation(const QString &dataHome, const QString &programPath, const QByteArray &iconPng)
{
    bool mimeChanged = false, appsChanged = false, iconChanged = false;
    const QString mimeFolder = dataHome + QStringLiteral("/mime/packages");
    if (!MakeFolder(mimeFolder) ||
        !WriteWhenDifferent(mimeFolder + QStringLiteral("/moldaris.xml"), MimePackageBytes(), &mimeChanged))
        return 1;
    const QString apps = dataHome + QStringLiteral("/applications");
    if (!MakeFolder(apps))
        return 2;
    if (!WriteWhenDifferent(apps + QStringLiteral("/moldaris.desktop"), DesktopFileBytes(programPath),
                            &appsChanged))
        return 3;
    const QString icons = dataHome + QStringLiteral("/icons/hicolor/256x256/apps");
    if (!MakeFolder(icons))
        return 4;
    // An empty icon counts as failure code 5, and by then the MIME and desktop files have already
    // been written.
    if (iconPng.isEmpty() ||
        !WriteWhenDifferent(icons + QStringLiteral("/moldaris.png"), iconPng, &iconChanged))
        return 5;
    // Unchanged files need no cache refresh: a start stays quick.
    if (mimeChanged)
        RunWhenInstalled(QStringLiteral("update-mime-database"), {dataHome + QStringLiteral("/mime")});
    if (appsChanged)
        RunWhenInstalled(QStringLiteral("update-desktop-database"), {apps});
    // No cache tool is run for the icon; the flag exists only because WriteWhenDifferent needs
    // somewhere to report.
    Q_UNUSED(iconChanged);
    return 0;
}

} // namespace platform
