/*
 * Gives each test process its own home. Setup, run once before anything else, takes a fresh /tmp
 * folder (or a parent's shared one) and points HOME and the XDG folders into it. Teardown removes
 * that folder again. MakeDir and the file helpers build their paths on g_home, so they depend on
 * Setup having run first.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
QString g_home;
// Set when the home came from kSharedHome; Teardown then leaves the folder for its owner.
bool g_shared = false;
} // namespace

namespace TestEnv {

QString Home()
{
    return g_home;
}

QString MakeDir(const QString &name)
{
    // The counter keeps names unique within the process: MakeDir("lock") twice gives work/lock_1,
    // then work/lock_2.
    static int s_counter = 0;
    const QString path = g_home + QStringLiteral("/work/%1_%2").arg(name).arg(++s_counter);
    QDir().mkpath(path);
    return path;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (f.write(bytes) != bytes.size())
        return false;
    f.close();
    // Closing flushes the buffered bytes, so a write error may only show up here.
    return f.error() == QFileDevice::NoError;
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void Setup()
{
    char pattern[] = "/tmp/moldaris-test-XXXXXX";
    const char *shared = std::getenv(kSharedHome);
    // A shared home is used only if the variable is non-empty and names an existing folder.
    // Otherwise mkdtemp fills in the six X's of the pattern.
    g_shared = shared && *shared && QFileInfo(QString::fromLocal8Bit(shared)).isDir();
    const char *dir = g_shared ? shared : mkdtemp(pattern);
    // No test can run without a home, so the process stops here.
    if (!dir)
        std::abort();
    g_home = QString::fromLocal8Bit(dir);
    const std::string home = dir;
    setenv("HOME", home.c_str(), 1);
    const std::string config = home + "/.config", data = home + "/.local/share", cache = home + "/.cache",
                      runtime = home + "/.runtime";
    for (const std::string &d : {config, data, cache, runtime})
        QDir().mkpath(QString::fromStdString(d));
    // The runtime folder is limited to its owner, mode 0700.
    QFile::setPermissions(QString::fromStdString(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
}

void Teardown()
{
    // Only a home this process made itself is removed, and only one under the prefix that Setup
    // uses.
    if (!g_shared && !g_home.isEmpty() && g_home.startsWith(QLatin1String("/tmp/moldaris-test-")))
        QDir(g_home).removeRecursively();
}

} // namespace TestEnv
