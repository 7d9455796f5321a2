#pragma once
// The single-instance lock: an exclusive advisory lock (flock) on a file in the user's
// runtime folder. The kernel drops the lock when the process ends in any way, a crash or a
// kill included, so a dead copy never keeps the next start from running.

#include <QString>

namespace platform {

class InstanceLock {
public:
    // path: the lock file (created when missing). Nothing is locked yet.
    explicit InstanceLock(const QString &path);
    // Releases the lock when held.
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock without waiting. Answers false when another live process holds it or
    // the file cannot be opened (ErrorString says which).
    bool TryAcquire();
    bool IsHeld() const { return m_fd >= 0; }
    // After a failed TryAcquire: true when another live process holds the lock, false when
    // the lock file could not be opened or locked for another reason.
    bool HeldByAnother() const { return m_heldByAnother; }
    QString ErrorString() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_heldByAnother = false;
};

// The program's lock file: "moldaris.lock" in the user's runtime folder ($XDG_RUNTIME_DIR,
// else a private folder of the user in the temporary folder). Works before the Qt application
// exists.
QString InstanceLockPath();

} // namespace platform
