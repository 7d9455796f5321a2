/*
 * Names the TempSave folder and reads and writes its small text files: the one-number markers and
 * Current.cfg. All writes replace the whole file through the atomic writer. All reads go through
 * SplitLines, so CR LF and LF files read the same. ParseCurrentCfg turns the bytes built by
 * FormatCurrentCfg back into a path and the two library lists. It falls back to an untitled
 * document when the first line names no valid path.
 */
#include "model/files/TempSaveFiles.h"

#include "platform/AppPaths.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>

namespace {
const char kLineEnd[] = "\r\n";

// CRs are chopped from each line end, and one empty last entry left by a final line end is
// dropped.
QStringList SplitLines(const QByteArray &bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

QString TempSaveFolder()
{
    return platform::DocumentsFolder() + QStringLiteral("/TempSave");
}

bool WriteMarkerFile(const QString &path, const QString &sentence)
{
    return platform::WriteFileAtomically(path, sentence.toUtf8() + kLineEnd);
}

int ReadMarkerNumber(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A number and a line end; anything longer is not ours.
    const QStringList lines = SplitLines(file.read(64));
    bool isNumber = false;
    const int n = lines.isEmpty() ? -1 : lines.first().trimmed().toInt(&isNumber);
    return isNumber && n >= 0 ? n : -1;
}

QByteArray FormatCurrentCfg(const CurrentCfg &cfg)
{
    // The Workspace line is always written; each library section follows only when its flag is
    // set.
    QByteArray out = "Workspace|" + cfg.workspacePath.toUtf8() + kLineEnd;
    if (cfg.hasKivoLib) {
        out += "[KIVO_LIB_TYPE]:" + QByteArray::number(cfg.kivoLibItems.size()) + kLineEnd;
        for (const QString &item : cfg.kivoLibItems)
            out += item.toUtf8() + kLineEnd;
    }
    if (cfg.hasMyLib) {
        out += "MY_LIB_TYPE]:" + QByteArray::number(cfg.myLibItems.size()) + kLineEnd;
        for (const QString &item : cfg.myLibItems)
            out += item.toUtf8() + kLineEnd;
    }
    return out;
}

CurrentCfgRestore ParseCurrentCfg(const QByteArray &bytes)
{
    CurrentCfgRestore out;
    const QStringList lines = SplitLines(bytes);
    out.workspacePath = QStringLiteral("untitled.vxw");
    if (!lines.isEmpty()) {
        // A path that itself contains '|' splits into more than two parts and falls back to the
        // untitled name.
        const QStringList parts = lines.first().split(QLatin1Char('|'));
        // A document path is absolute; anything else (a damaged or hand-made line) falls back
        // to an untitled document.
        if (parts.size() == 2 && parts[0] == QLatin1String("Workspace") && QDir::isAbsolutePath(parts[1]) &&
            parts[1].contains(QLatin1String(".vxw")))
            out.workspacePath = parts[1];
    }
    // A missing suffix is appended. For example, "/a/b.vxw.bak" passes the check above and becomes
    // "/a/b.vxw.bak.vxw".
    if (!out.workspacePath.toLower().endsWith(QLatin1String(".vxw")))
        out.workspacePath += QLatin1String(".vxw");
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines[i].contains(QLatin1String("]:")))
            continue;
        QString line = lines[i];
        // Every '[' is removed, so both section headers yield their bare key.
        line.remove(QLatin1Char('['));
        const int at = line.indexOf(QLatin1String("]:"));
        const QString key = line.left(at);
        QStringList *target = key == QLatin1String("KIVO_LIB_TYPE") ? &out.kivoLibItems
                              : key == QLatin1String("MY_LIB_TYPE") ? &out.myLibItems
                                                                    : nullptr;
        if (!target)
            continue;
        // A negative count reads as 0. A count larger than the lines left takes every remaining
        // line, and the lines taken are skipped by the outer loop.
        const int count = std::max(0, line.mid(at + 2).trimmed().toInt());
        for (int k = 0; k < count && i + 1 < lines.size(); ++k)
            target->append(lines[++i]);
        // The library tabs are reopened for any known section, even one with a count of 0.
        out.reopenLibraryTabs = true;
    }
    return out;
}

bool WriteCurrentCfgFile(const QString &path, const CurrentCfg &cfg)
{
    return platform::WriteFileAtomically(path, FormatCurrentCfg(cfg));
}

bool ReadCurrentCfgFile(const QString &path, CurrentCfgRestore *out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Current.cfg is a few lines; a huge file is not ours.
    *out = ParseCurrentCfg(file.read(1 << 20));
    return true;
}
