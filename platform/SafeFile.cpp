/*
 * Implements the crash-safe writer. Open claims a temporary name from a process-wide set, and
 * Write appends through stdio and keeps the first failure. Commit flushes, fsyncs, closes and
 * renames the file over the target, then syncs the folder. Abort and the destructor delete an
 * uncommitted temporary file and give its name back.
 */
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <unistd.h>

namespace platform {

namespace {
QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Makes the rename itself durable: sync the folder that holds the entry.
void SyncFolder(const QString &folder)
{
    // O_DIRECTORY makes the open fail on anything that is not a folder; a failed open simply skips
    // the sync.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
// Temporary paths held by open writers of this process. Writers may live on other threads
// (the world pipeline), hence the lock.
std::mutex g_claimedLock;
std::set<QString> g_claimed;

QString TempNameInFolder(const QString &folder, int n)
{
    if (n == 0)
        return folder + QStringLiteral("/__unique__.tmp");
    return folder + QStringLiteral("/__unique__.%1.tmp").arg(n);
}

// Answers the first temporary path in folder that no open writer holds, and holds it.
QString ClaimTempName(const QString &folder)
{
    std::lock_guard<std::mutex> lock(g_claimedLock);
    // Only this process's claims are checked. Example: while __unique__.tmp is held, n=1 gives
    // __unique__.1.tmp.
    for (int n = 0;; ++n) {
        const QString path = TempNameInFolder(folder, n);
        if (g_claimed.insert(path).second)
            return path;
    }
}

void ReleaseTempName(const QString &path)
{
    std::lock_guard<std::mutex> lock(g_claimedLock);
    g_claimed.erase(path);
}
} // namespace

QString TempFileNameFor(const QString &target)
{
    return TempNameInFolder(QFileInfo(target).absolutePath(), 0);
}

bool AtomicReplace(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

SafeFileWriter::SafeFileWriter(const QString &target) : m_target(target), m_tempPath(TempFileNameFor(target)) {}

SafeFileWriter::~SafeFileWriter()
{
    Abort();
}

bool SafeFileWriter::Open()
{
    // Closes and releases any earlier temporary file first, so reopening a writer starts from a
    // fresh claim and a size of zero.
    Abort();
    m_failed = false;
    m_committed = false;
    m_size = 0;
    m_tempPath = ClaimTempName(QFileInfo(m_target).absolutePath());
    m_claimed = true;
    m_file = std::fopen(QFile::encodeName(m_tempPath).constData(), "wb");
    if (!m_file) {
        m_failed = true;
        m_error = QStringLiteral("cannot create %1: %2").arg(m_tempPath, ErrnoText());
        ReleaseTempName(m_tempPath);
        m_claimed = false;
        return false;
    }
    return true;
}

bool SafeFileWriter::Write(const void *data, int64_t n)
{
    // m_failed stays set: once a write has failed the file has a gap, so nothing more is appended.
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
    // fsync puts the data on disk before the rename; without it, a crash could leave the target
    // name on a file whose data was never written.
    ok = ok && ::fsync(::fileno(m_file)) == 0;
    if (!ok)
        m_error = QStringLiteral("cannot flush %1: %2").arg(m_tempPath, ErrnoText());
    // fclose runs even after a failed flush, so the FILE is always released; its error is recorded
    // only when no earlier one was.
    if (std::fclose(m_file) != 0 && ok) {
        ok = false;
        m_error = QStringLiteral("cannot close %1: %2").arg(m_tempPath, ErrnoText());
    }
    m_file = nullptr;
    if (ok && !AtomicReplace(m_tempPath, m_target)) {
        ok = false;
        m_error = QStringLiteral("cannot rename %1 over %2: %3").arg(m_tempPath, m_target, ErrnoText());
    }
    // After any failure the temporary file is deleted and the target keeps its old contents.
    if (!ok)
        QFile::remove(m_tempPath);
    ReleaseTempName(m_tempPath);
    m_claimed = false;
    if (!ok)
        return false;
    // The folder sync runs after the name is released, and its outcome does not change the answer.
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
    if (m_claimed) {
        ReleaseTempName(m_tempPath);
        m_claimed = false;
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
