#pragma once
// The update check of each start: the update list from the update server, the installed
// files and their stored version values, and, when something is out of date and the user
// agrees, the hand-over to the separate updater program.
//
// The server is the settings-store value "update/server" (for example
// "https://updates.example.org"); empty means no check. Requests go without cache, each in a
// local event loop that takes no user input, with a time limit ("update/timeoutMs", 5000 by
// default) and a size bound; only status 200 counts. Addresses must be https (plain http
// only to the loopback). The version values live in the settings store, one group per
// installed file ("versions/<file>/VERSION", "versions/<file>/BUILDDATE").

#include "io/UpdateList.h"

#include <QList>
#include <QString>

class CAutoUpdaterAppApp {
public:
    // Runs the whole check; 1 when the updater was started (the caller ends the program),
    // 0 otherwise. Shows only the update question.
    int CheckForUpdate(const QString &docFolder, const QString &appFolder);

    // The version text of an installed file: this program's own file (g_programFilePath,
    // the list's "MOLDARIS.exe") is 5.1.5.0, "0.05150"; every other file carries none.
    static QString GetFileVersionText(const QString &path);
    // The file's modification date "yyyy-MM-dd"; empty when missing.
    static QString FileDateText(const QString &path);
    // Fetches address into localPath (replaced only by a whole, successful download); false
    // on any failure (refused address, time-out, not 200, too large, write failure).
    bool DownloadFile(const QString &localPath, const QString &address, qint64 maxBytes);
    // Records the installed versions once, so that a fresh installation is not all out of date.
    void SeedInstalledVersions(const QList<UPDATE_FILE_LIST> &list);
    bool RegistryDiffers(int index) const;
    int CountFilesToUpdate();
    static void WriteUpdaterVersion(const QString &version, const QString &buildDate);
    // The local path of a record: "MOLDARIS.exe" is this program's own file.
    QString LocalPath(const UPDATE_FILE_LIST &record) const;

    int m_fileCount = 0;
    QList<UPDATE_FILE_LIST> m_fileList;
    QString m_appFolder;
    QString m_docFolder;
    unsigned char m_busy = 0;
    UPDATE_FILE_LIST m_updater;
};

extern CAutoUpdaterAppApp g_autoUpdater;

// The update question in the language.
QString UpdateQuestionText(int language);
