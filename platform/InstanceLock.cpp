/*
 * Implements the single-instance lock with open and flock. TryAcquire opens or creates the lock
 * file and takes an exclusive lock without waiting, then keeps the descriptor open for as long as
 * the lock is held. The destructor unlocks and closes it, and InstanceLockPath chooses the folder.
 */
#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

InstanceLock::InstanceLock(const QString &path) : m_path(path) {}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0) {
        flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}

bool InstanceLock::TryAcquire()
{
    // Further calls while the lock is held answer true; a second descriptor's flock would conflict
    // with this one's own lock.
    if (m_fd >= 0)
        return true;
    m_heldByAnother = false;
    const QByteArray native = QFile::encodeName(m_path);
    // O_CLOEXEC: programs that we start (viewers, the updater) must not inherit the lock and
    // keep it alive after we end.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error =
            QStringLiteral("cannot open %1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may overwrite it.
        const int err = errno;
        ::close(fd);
        // Only EWOULDBLOCK means a live holder; any other error reports the path and the system's
        // reason.
        m_heldByAnother = err == EWOULDBLOCK;
        m_error = err == EWOULDBLOCK ? QStringLiteral("another copy is running")
                                     : QStringLiteral("cannot lock %1: %2")
                                           .arg(m_path, QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    m_fd = fd;
    return true;
}

QString InstanceLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir + QStringLiteral("/moldaris.lock");
}

} // namespace platform
