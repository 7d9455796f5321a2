/*
 * Parses the update list held in memory. UpdateListReader keeps a cursor over the split lines, and
 * each ReadIniValue call consumes the next non-empty line, so the order of the callers' calls must
 * match the file's fixed order. ParseUpdateIni checks the header, the title and the count, then
 * reads up to n + 1 section headers. After each header, ReadSection reads the four key lines.
 * VersionText builds a version as text for comparison.
 */
#include "io/UpdateList.h"

UpdateListReader::UpdateListReader(const QByteArray &bytes) : m_lines(bytes.split('\n')) {}

QString UpdateListReader::ReadIniValue(const QString &key)
{
    while (m_at < m_lines.size()) {
        // m_at advances past skipped blank lines too; once it passes the last line, every call
        // answers "END", as does a line that literally reads END.
        const QString line = QString::fromUtf8(m_lines[m_at++]).trimmed();
        if (line.isEmpty())
            continue;
        if (!line.contains(QLatin1Char('=')))
            return line;
        // The line is split on every '='. For example, key FILENAME and the line "FILENAME =
        // a\b=c" give "a/b", and the text after the second '=' is dropped.
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts[0].trimmed() == key.trimmed())
            return parts[1].trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        return line;
    }
    return QStringLiteral("END");
}

namespace {

// The four reads run in this fixed order; a missing key shifts the following lines into the wrong
// fields.
UPDATE_FILE_LIST ReadSection(UpdateListReader &in)
{
    UPDATE_FILE_LIST r;
    r.m_fileName = in.ReadIniValue(QStringLiteral("FILENAME"));
    r.m_version = in.ReadIniValue(QStringLiteral("VERSION"));
    r.m_buildDate = in.ReadIniValue(QStringLiteral("BUILDDATE"));
    r.m_localSubdir = in.ReadIniValue(QStringLiteral("LOCALSUBDIR"));
    return r;
}

} // namespace

int ParseUpdateIni(const QByteArray &bytes, QList<UPDATE_FILE_LIST> *list, UPDATE_FILE_LIST *updater)
{
    list->clear();
    if (bytes.size() > (1 << 20))
        return 0;
    UpdateListReader in(bytes);
    if (in.ReadIniValue(QStringLiteral("[HEADER]")) != QLatin1String("[HEADER]"))
        return 0;
    if (in.ReadIniValue(QStringLiteral("APPTITLE")) != QLatin1String("MOLDARIS"))
        return 0;
    bool ok = false;
    const int n = in.ReadIniValue(QStringLiteral("FILENUMBER")).toInt(&ok);
    // A count that parses but is below 1 is answered as it stands (0 or negative) with an empty
    // list.
    if (!ok || n < 1)
        return ok ? n : 0;
    // A hostile count cannot make us loop long: rounds past the end of the text read "END".
    for (int64_t round = 0; round <= int64_t(n); ++round) {
        const QString header = in.ReadIniValue(QString());
        if (header == QLatin1String("END"))
            break;
        if (header.contains(QLatin1String("[FILE"))) {
            UPDATE_FILE_LIST r = ReadSection(in);
            const int bar = r.m_fileName.indexOf(QLatin1Char('|'));
            if (bar >= 0)
                r.m_fileName = r.m_fileName.left(bar);
            list->append(r);
        } else if (header == QLatin1String("[UPDATER]")) {
            const UPDATE_FILE_LIST r = ReadSection(in);
            if (updater)
                *updater = r;
            // The updater section is also appended to the list, beside being copied to *updater.
            list->append(r);
        }
    }
    return n;
}

QString VersionText(int major, int minor, int build, int revision)
{
    return QStringLiteral("0.0%1%2%3%4").arg(major).arg(minor).arg(build).arg(revision).left(15);
}
