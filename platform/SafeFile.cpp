#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Makes the rename itself durable: sync the folder that holds the entry.
void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

QString TempFileNameFor(const QString &target)
{
    return QFileInfo(target).absolutePath() + QStringLiteral("/__unique__.tmp");
}

bool AtomicReplace(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

SafeFileWriter::SafeFileWriter(const QString &target) : m_target(target), m_tempPath(TempFileNameFor(target)) {}

SafeFileWriter::~SafeFileWriter()
{
    if (!m_committed)
        Abort();
}

bool SafeFileWriter::Open()
{
    Abort();
    m_failed = false;
    m_size = 0;
    m_file = std::fopen(QFile::encodeName(m_tempPath).constData(), "wb");
    if (!m_file) {
        m_failed = true;
        m_error = QStringLiteral("cannot create %1: %2").arg(m_tempPath, ErrnoText());
        return false;
    }
    return true;
}

bool SafeFileWriter::Write(const void *data, int64_t n)
{
    if (m_failed || !m_file || n < 0)
        return false;
    if (n == 0)
        return true;
    if (std::fwrite(data, 1, static_cast<size_t>(n), m_file) != static_cast<size_t>(n)) {
        m_failed = true;
        m_error = QStringLiteral("cannot write %1: %2").arg(m_tempPath, ErrnoText());
        return false;
    }
    m_size += n;
    return true;
}

bool SafeFileWriter::Commit()
{
    if (!m_file || m_failed) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("nothing was written to %1").arg(m_tempPath);
        Abort();
        return false;
    }
    bool ok = std::fflush(m_file) == 0;
    ok = ok && ::fsync(::fileno(m_file)) == 0;
    if (!ok)
        m_error = QStringLiteral("cannot flush %1: %2").arg(m_tempPath, ErrnoText());
    if (std::fclose(m_file) != 0 && ok) {
        ok = false;
        m_error = QStringLiteral("cannot close %1: %2").arg(m_tempPath, ErrnoText());
    }
    m_file = nullptr;
    if (ok && !AtomicReplace(m_tempPath, m_target)) {
        ok = false;
        m_error = QStringLiteral("cannot rename %1 over %2: %3").arg(m_tempPath, m_target, ErrnoText());
    }
    if (!ok) {
        QFile::remove(m_tempPath);
        return false;
    }
    SyncFolder(QFileInfo(m_target).absolutePath());
    m_committed = true;
    return true;
}

void SafeFileWriter::Abort()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        QFile::remove(m_tempPath);
    }
}

bool WriteFileAtomically(const QString &target, const QByteArray &bytes, QString *error)
{
    SafeFileWriter writer(target);
    const bool ok = writer.Open() && writer.Write(bytes) && writer.Commit();
    if (!ok && error)
        *error = writer.ErrorString();
    return ok;
}

} // namespace platform
