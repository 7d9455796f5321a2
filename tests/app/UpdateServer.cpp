/*
 * Answers the update tests' HTTP requests from a loopback QTcpServer: each connection buffers its
 * bytes until the request head ends, then counts the request, records its path and writes the
 * reply stored for that path. Http builds those reply bytes, and the constants give the paths and
 * an out-of-date list.
 */
#include "UpdateServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

TinyServer::TinyServer()
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        QTcpSocket *s = m_server.nextPendingConnection();
        // A request may come in pieces: answer once its head is whole.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, [this, s, request] {
            // Checked before appending, so bytes that arrive after a whole head are not answered a
            // second time.
            const bool answered = request->contains("\r\n\r\n");
            *request += s->readAll();
            if (answered || !request->contains("\r\n\r\n"))
                return;
            // The path is the second space-separated word of the request line; value gives an
            // empty path when there is none.
            const QByteArray path = request->split(' ').value(1);
            ++requests;
            paths << QString::fromLatin1(path);
            // A path with no stored reply also stays silent.
            const QByteArray reply = replies.value(path);
            if (reply.isEmpty())
                return; // silence
            s->write(reply);
            s->flush();
            s->disconnectFromHost();
        });
    });
}

QString TinyServer::Base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QByteArray Http(int status, const QByteArray &body, qint64 length)
{
    // Http(200, "abc") announces a Content-Length of 3; with length 100 it announces 100 for the
    // same three bytes.
    return QByteArray("HTTP/1.1 ") + QByteArray::number(status) +
           " X\r\nContent-Length: " + QByteArray::number(length < 0 ? body.size() : length) +
           "\r\nConnection: close\r\n\r\n" + body;
}

const QByteArray kUpdateListPath = "/moldaris64/moldaris.ini";
const QByteArray kUpdaterPath = "/moldaris64/KivoUpdater.exe";

const QByteArray kOutOfDateList =
    "[HEADER]\nAPPTITLE = MOLDARIS\nFILENUMBER = 1\n"
    "[FILE1]\nFILENAME = MOLDARIS.exe\nVERSION = 0.09999\nBUILDDATE = 2099-01-01\n"
    "LOCALSUBDIR =\n"
    "[UPDATER]\nFILENAME = KivoUpdater.exe\nVERSION = 1.2\nBUILDDATE = 2099-01-02\n"
    "LOCALSUBDIR =\n";

QByteArray ArgumentWritingScript(const QString &outPath)
{
    return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + outPath.toUtf8() + "'\n";
}
