#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: it answers each path with a reply
// set by the test, as the update server answers the program's requests. It serves from the
// test's event loop, so the test must let that loop run while the program waits for it.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// Serves path -> reply; a reply "" for a path keeps the connection open and silent.
class TinyServer {
public:
    TinyServer();
    // "http://127.0.0.1:<port>", the value the settings store's "update/server" takes.
    QString Base() const;
    QHash<QByteArray, QByteArray> replies;
    int requests = 0;
    QStringList paths;

private:
    QTcpServer m_server;
};

// A whole HTTP reply with the status and the body; length, when not negative, is the
// Content-Length announced instead of the body's own (a body cut short).
QByteArray Http(int status, const QByteArray &body, qint64 length = -1);

// The paths under which the program asks for the update list and the updater.
extern const QByteArray kUpdateListPath;
extern const QByteArray kUpdaterPath;

// An update list in which this program's own file is out of date, with an updater section.
extern const QByteArray kOutOfDateList;

// An updater stand-in: a shell script that writes its arguments, one a line, to outPath.
QByteArray ArgumentWritingScript(const QString &outPath);
