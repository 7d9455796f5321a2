#pragma once
// The update list "moldaris.ini" that the update server offers: which files make up an
// installation, at which version and build date. Plain text, read line by line, blank lines
// skipped, every line trimmed; its order is fixed:
//
//   [HEADER]
//   APPTITLE = MOLDARIS
//   FILENUMBER = n
//   n file sections ("[FILE..." header) and one "[UPDATER]" section, in any order, each
//   followed by exactly four key lines: FILENAME, VERSION, BUILDDATE, LOCALSUBDIR
//
// A key missing or out of order makes its field take the text of the next line (which is
// consumed), as the list has always been read.

#include <QByteArray>
#include <QList>
#include <QString>

struct UPDATE_FILE_LIST {
    QString m_fileName;    // cut before its first '|' in file sections
    QString m_version;     // compared as text
    QString m_buildDate;   // "yyyy-MM-dd": text order is date order
    QString m_localSubdir; // below the program folder, '\' turned into '/'; empty: the folder itself
};

// Reads lines of a list held in memory.
class UpdateListReader {
public:
    explicit UpdateListReader(const QByteArray &bytes);
    // Skips empty lines; "END" at the end. A line without '=' comes back unchanged; a line
    // whose trimmed text before the first '=' equals the trimmed key gives the trimmed text
    // between the first and the second '=' with '\' turned into '/'; any other line comes back
    // whole (trimmed).
    QString ReadIniValue(const QString &key);

private:
    QList<QByteArray> m_lines;
    int m_at = 0;
};

// Parses the list: answers FILENUMBER (0 for a wrong header or title, or text that is no
// number), fills *list with one record per file or updater section met within n + 1 rounds
// and *updater with the "[UPDATER]" section. A list is at most 1 MiB; larger answers 0.
int ParseUpdateIni(const QByteArray &bytes, QList<UPDATE_FILE_LIST> *list, UPDATE_FILE_LIST *updater);

// "0.0" followed by the four version parts without separators: 5.1.5.0 gives "0.05150".
QString VersionText(int major, int minor, int build, int revision);
