#pragma once
// Writing a file so that the old one survives any failure: the bytes go to "__unique__.tmp"
// in the target's folder, every write and the close are checked, the data is flushed to
// disk, and only then is the temporary file renamed over the target (an atomic replace on
// POSIX file systems). A crash at any moment leaves either the old file or the new one.
//
// One export keeps several writers open in one folder at once (a model file, its material
// file, its texture pages). Each open writer therefore holds its own temporary name: the
// first in a folder takes "__unique__.tmp", the others "__unique__.1.tmp", "__unique__.2.tmp"
// and so on, while it is open. The name goes back when the writer commits, aborts or dies.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace platform {

// Renames from over to in one step (replacing to). Answers false on failure; from is kept.
bool AtomicReplace(const QString &from, const QString &to);

class SafeFileWriter {
public:
    // target: the file to replace. Nothing is opened yet.
    explicit SafeFileWriter(const QString &target);
    // Removes the temporary file unless Commit succeeded.
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    // Claims a temporary name no other open writer of this process holds in that folder and
    // creates (truncates) the file. Answers false when it cannot be created.
    bool Open();
    // Appends n bytes. After the first failure every later call answers false and writes nothing.
    bool Write(const void *data, int64_t n);
    bool Write(const QByteArray &bytes) { return Write(bytes.constData(), bytes.size()); }
    // Bytes written so far.
    int64_t Size() const { return m_size; }
    // Flushes, syncs and closes the temporary file, then renames it over the target. Answers
    // false (and removes the temporary file, leaving the target untouched) on any failure.
    bool Commit();
    // Closes and removes the temporary file; the target is untouched.
    void Abort();

    // The temporary file's path while the writer is open (before Open: the folder's first name).
    QString TempPath() const { return m_tempPath; }
    QString TargetPath() const { return m_target; }
    // What went wrong, in English, for the log.
    QString ErrorString() const { return m_error; }

private:
    QString m_target;
    QString m_tempPath;
    QString m_error;
    FILE *m_file = nullptr;
    int64_t m_size = 0;
    bool m_claimed = false;
    bool m_failed = false;
    bool m_committed = false;
};

// Writes bytes to target through a SafeFileWriter. Answers false on failure (error may be null).
bool WriteFileAtomically(const QString &target, const QByteArray &bytes, QString *error = nullptr);

// The first temporary name that a SafeFileWriter takes in the target's folder.
QString TempFileNameFor(const QString &target);

} // namespace platform
