#include "app/UpdateCheck.h"

#include "app/AppGlobals.h"
#include "glview/MessageBox.h"
#include "platform/ProcessLauncher.h"
#include "platform/SafeFile.h"
#include "platform/SettingsStore.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

CAutoUpdaterAppApp g_autoUpdater;

namespace {

const char *const kProgramFile = "MOLDARIS.exe";
const char *const kUpdaterFile = "KivoUpdater.exe";
// Present once any version record has been written; CountFilesToUpdate treats its absence as a
// first run.
const char *const kRootKey = "versions/.installed";

QString Key(const QString &file, const char *value)
{
    // A file name is used as one key level only: separators in it cannot reach other keys.
    QString name = file.trimmed();
    // Example: "bin/x.dll" gives versions/bin_x.dll/VERSION.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("versions/%1/%2").arg(name, QLatin1String(value));
}

bool KeyExists(const QString &file)
{
    // Only VERSION decides whether a file is recorded; a BUILDDATE alone does not count.
    return platform::ReadSetting(Key(file, "VERSION")).isValid();
}

void WriteVersion(const QString &file, const QString &version, const QString &buildDate)
{
    // Like a registry subkey, a file's values bring their parent group into being.
    platform::WriteSetting(QLatin1String(kRootKey), 1);
    platform::WriteSetting(Key(file, "BUILDDATE"), buildDate);
    // VERSION, the value KeyExists tests, is written last.
    platform::WriteSetting(Key(file, "VERSION"), version);
}

// The loopback is the only place plain http is allowed (a local test server); everything
// fetched from elsewhere might be run, so it must come over https.
bool AddressAllowed(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress host(url.host());
    return url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}

// Becomes the updater's first argument; any language outside 1 to 3 falls back to English.
QString LanguageCode(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("kor");
    case 2:
        return QStringLiteral("chn");
    case 3:
        return QStringLiteral("jpn");
    default:
        return QStringLiteral("eng");
    }
}

QString Address(const QString &file)
{
    QString server = platform::ReadSetting(QStringLiteral("update/server")).toString().trimmed();
    // Trailing slashes are chopped so that server and path meet with one slash; the fixed folder
    // segment and 64 are joined with none.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return QStringLiteral("%1%2/%3").arg(server + QStringLiteral("/moldaris"), QStringLiteral("64"), file);
}

} // namespace

QString UpdateQuestionText(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("업데이트 항목이 있습니다. 업데이트를 하시겠습니까?");
    case 2:
        return QStringLiteral("发现升级项目, 需要升级吗？");
    case 3:
        return QStringLiteral("アップデート項目があります アップデートしますか？");
    default:
        return QStringLiteral("New version is ready. Do you want to update now?");
    }
}

QString CAutoUpdaterAppApp::GetFileVersionText(const QString &path)
{
    // Our executable carries the program's version; no other installed file has one.
    if (!path.isEmpty() && path == g_programFilePath && QFileInfo::exists(path))
        return VersionText(5, 1, 5, 0);
    return QString();
}

QString CAutoUpdaterAppApp::FileDateText(const QString &path)
{
    const QFileInfo info(path);
    // The fixed-width year-month-day form lets SeedInstalledVersions compare dates as plain
    // strings.
    return info.exists() ? info.lastModified().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString CAutoUpdaterAppApp::LocalPath(const UPDATE_FILE_LIST &r) const
{
    // The program's own entry maps to the running executable wherever it lies; others go under the
    // app folder, e.g. subdir res and file a.png give <appFolder>/res/a.png.
    if (r.m_fileName.trimmed() == QLatin1String(kProgramFile))
        return g_programFilePath;
    if (r.m_localSubdir.isEmpty())
        return QStringLiteral("%1/%2").arg(m_appFolder, r.m_fileName);
    return QStringLiteral("%1/%2/%3").arg(m_appFolder, r.m_localSubdir, r.m_fileName);
}

bool CAutoUpdaterAppApp::DownloadFile(const QString &localPath, const QString &address, qint64 maxBytes)
{
    const QUrl url(address);
    if (!url.isValid() || !AddressAllowed(url))
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Each fetch goes to the network and is never cached, so every check sees the server's current
    // files.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are followed except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The reply is deleted before these locals leave scope, so the by-reference capture never
    // outlives them. Passing maxBytes aborts at once rather than after the whole body.
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        body += reply->readAll();
        if (body.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    // The timeout comes from settings, 5000 ms by default; the loop blocks user input but still
    // runs network events.
    timer.start(platform::ReadSetting(QStringLiteral("update/timeoutMs"), 5000).toInt());
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A timeout that ended the loop leaves the single-shot timer inactive, so the fetch fails even
    // if the reply finished just after.
    const bool finished = reply->isFinished() && timer.isActive();
    if (!reply->isFinished())
        reply->abort();
    // Picks up bytes that arrived after the last readyRead; the size is checked again below.
    body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = finished && !tooLarge && body.size() <= maxBytes &&
                    reply->error() == QNetworkReply::NoError && status == 200;
    delete reply;
    // The file is written only on full success; a failed fetch writes nothing to localPath.
    return ok && platform::WriteFileAtomically(localPath, body);
}

void CAutoUpdaterAppApp::SeedInstalledVersions(const QList<UPDATE_FILE_LIST> &list)
{
    // Seeding runs only until the program's own VERSION is recorded.
    if (KeyExists(QLatin1String(kProgramFile)))
        return;
    // The reference date is the program file's date, lowered to the list's build date for the
    // program when that is earlier; with the file missing it stays empty.
    QString date = FileDateText(g_programFilePath);
    for (const UPDATE_FILE_LIST &r : list) {
        if (r.m_fileName.trimmed() == QLatin1String(kProgramFile)) {
            if (r.m_buildDate < date)
                date = r.m_buildDate;
            break;
        }
    }
    for (const UPDATE_FILE_LIST &r : list) {
        if (r.m_fileName.trimmed() == QLatin1String(kUpdaterFile))
            continue;
        const QString v = GetFileVersionText(LocalPath(r));
        // A file is recorded as installed when its version text matches the list or, having none,
        // when its listed build date is not later than the reference date; with an empty reference
        // date only empty build dates qualify.
        if ((!v.isEmpty() && v == r.m_version) || (v.isEmpty() && !(date < r.m_buildDate)))
            WriteVersion(r.m_fileName, r.m_version, r.m_buildDate);
    }
}

bool CAutoUpdaterAppApp::RegistryDiffers(int index) const
{
    // An out-of-range index or an unrecorded file counts as differing.
    if (index < 0 || index >= m_fileList.size())
        return true;
    const UPDATE_FILE_LIST &r = m_fileList[index];
    if (!KeyExists(r.m_fileName))
        return true;
    return platform::ReadSetting(Key(r.m_fileName, "VERSION")).toString() != r.m_version ||
           platform::ReadSetting(Key(r.m_fileName, "BUILDDATE")).toString() != r.m_buildDate;
}

int CAutoUpdaterAppApp::CountFilesToUpdate()
{
    // WriteVersion also writes the root key, so this branch runs only when seeding recorded
    // nothing; every listed file then counts, or none if the key cannot be written.
    if (!platform::ReadSetting(QLatin1String(kRootKey)).isValid()) {
        if (!platform::WriteSetting(QLatin1String(kRootKey), 1))
            return 0;
        return m_fileCount;
    }
    int count = 0;
    for (int i = 0; i < m_fileList.size(); ++i) {
        const UPDATE_FILE_LIST &r = m_fileList[i];
        if (r.m_fileName.trimmed() == QLatin1String(kUpdaterFile))
            continue;
        const QString path = LocalPath(r);
        const QString suffix = r.m_fileName.mid(r.m_fileName.lastIndexOf(QLatin1Char('.')));
        bool upToDate = KeyExists(r.m_fileName) && QFileInfo::exists(path);
        // Only the program has version text, so any other .exe or .dll matches only a list entry
        // with an empty version.
        if (upToDate && (suffix == QLatin1String(".exe") || suffix == QLatin1String(".dll")))
            upToDate = GetFileVersionText(path) == r.m_version;
        if (upToDate)
            upToDate = !RegistryDiffers(i);
        if (!upToDate)
            ++count;
    }
    return count;
}

void CAutoUpdaterAppApp::WriteUpdaterVersion(const QString &version, const QString &buildDate)
{
    WriteVersion(QLatin1String(kUpdaterFile), version, buildDate);
}

int CAutoUpdaterAppApp::CheckForUpdate(const QString &docFolder, const QString &appFolder)
{
    // A check that is already running, or a missing server setting, returns 0 without touching
    // anything.
    if (m_busy == 1)
        return 0;
    if (platform::ReadSetting(QStringLiteral("update/server")).toString().trimmed().isEmpty())
        return 0;
    m_docFolder = docFolder;
    m_appFolder = appFolder;
    m_busy = 1;
    int answer = 0;
    const QString listPath = m_docFolder + QStringLiteral("/moldaris.ini");
    const QString updaterPath = m_docFolder + QLatin1Char('/') + QLatin1String(kUpdaterFile);
    // The old list is removed first, so a failed download cannot leave a stale one to be parsed.
    QFile::remove(listPath);
    // 1 << 20 is 1,048,576 bytes, the same cap as the read below.
    if (DownloadFile(listPath, Address(QStringLiteral("moldaris.ini")), 1 << 20)) {
        QFile file(listPath);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.read(1 << 20);
        m_fileCount = ParseUpdateIni(bytes, &m_fileList, &m_updater);
        if (m_fileCount >= 1) {
            SeedInstalledVersions(m_fileList);
            if (CountFilesToUpdate() > 0) {
                // Only what this check fetched whole may run: an updater left by an earlier
                // check (or put there by anyone else) is removed first.
                QFile::remove(updaterPath);
                const bool fetched =
                    DownloadFile(updaterPath, Address(QLatin1String(kUpdaterFile)), 256 << 20);
                WriteUpdaterVersion(m_updater.m_version, m_updater.m_buildDate);
                // The updater starts only when the box returns 1, the fetch succeeded and the file
                // exists; before that it is made readable, writable and executable by its owner
                // only.
                if (ShowMessageBox(UpdateQuestionText(g_uiLanguage), g_uiLanguage, 1) == 1 && fetched &&
                    QFile::exists(updaterPath)) {
                    QFile::setPermissions(updaterPath,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                    if (platform::StartProgram(
                            updaterPath, {LanguageCode(g_uiLanguage), m_appFolder, QStringLiteral("x64")}))
                        answer = 1;
                }
            }
        }
    }
    // Every path after m_busy was set reaches here, so a later check can run; the result is 1 only
    // when the updater was started.
    m_busy = 0;
    return answer;
}
