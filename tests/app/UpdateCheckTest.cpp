// The update check against a small HTTP server on 127.0.0.1 that this test runs: every
// failure answers 0 and start-up goes on; an out-of-date list fetches the updater, asks, and
// on OK starts it with the language, the program folder and "x64".

#include "ShellTestSupport.h"
#include "UpdateServer.h"

#include "app/AppGlobals.h"
#include "app/UpdateCheck.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

TEST(UpdateCheck, FailuresAnswerZero)
{
    ShellHosts hosts;
    TinyServer server;
    const QString docs = TestEnv::MakeDir(QStringLiteral("docs"));
    const QString app = TestEnv::MakeDir(QStringLiteral("app"));
    g_programFilePath = QCoreApplication::applicationFilePath();
    platform::WriteSetting(QStringLiteral("update/server"), server.Base());
    platform::WriteSetting(QStringLiteral("update/timeoutMs"), 400);
    const struct {
        const char *name;
        QByteArray reply;
        int requests;
    } cases[] = {
        {"silence", QByteArray(), 1},
        {"404", Http(404, "missing"), 1},
        {"500", Http(500, kOutOfDateList), 1},
        {"cut short", Http(200, kOutOfDateList.left(30), kOutOfDateList.size()), 1},
        {"garbage", Http(200, "\x01\x02 not a list at all"), 1},
        {"count 0", Http(200, "[HEADER]\nAPPTITLE = MOLDARIS\nFILENUMBER = 0\n"), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.replies.clear();
        server.replies.insert(kUpdateListPath, c.reply);
        server.requests = 0;
        Answerer none;
        EXPECT_EQ(g_autoUpdater.CheckForUpdate(docs, app), 0);
        EXPECT_EQ(server.requests, c.requests);
        EXPECT_TRUE(none.boxes.isEmpty());
        EXPECT_FALSE(QFile::exists(docs + QStringLiteral("/KivoUpdater.exe")));
    }
    // No server set: no request at all; a plain-http server elsewhere is refused.
    server.requests = 0;
    platform::WriteSetting(QStringLiteral("update/server"), QString());
    EXPECT_EQ(g_autoUpdater.CheckForUpdate(docs, app), 0);
    platform::WriteSetting(QStringLiteral("update/server"), QStringLiteral("http://example.invalid"));
    EXPECT_EQ(g_autoUpdater.CheckForUpdate(docs, app), 0);
    EXPECT_EQ(server.requests, 0);
}

TEST(UpdateCheck, OutOfDateAsksAndHandsOver)
{
    ShellHosts hosts;
    TinyServer server;
    const QString docs = TestEnv::MakeDir(QStringLiteral("docs"));
    const QString app = TestEnv::MakeDir(QStringLiteral("app folder"));
    const QString out = TestEnv::MakeDir(QStringLiteral("out")) + QStringLiteral("/args.txt");
    g_programFilePath = QCoreApplication::applicationFilePath();
    g_uiLanguage = 1;
    platform::WriteSetting(QStringLiteral("update/server"), server.Base());
    platform::WriteSetting(QStringLiteral("update/timeoutMs"), 2000);
    const QByteArray script = ArgumentWritingScript(out);
    server.replies.insert(kUpdateListPath, Http(200, kOutOfDateList));
    server.replies.insert(kUpdaterPath, Http(200, script));

    // Cancel: the updater is left in the documents folder, its values are written.
    {
        Answerer cancel({}, {0});
        EXPECT_EQ(g_autoUpdater.CheckForUpdate(docs, app), 0);
        ASSERT_EQ(cancel.boxes.size(), 1);
        EXPECT_EQ(cancel.boxes[0], QStringLiteral("업데이트 항목이 있습니다. 업데이트를 하시겠습니까?"));
    }
    EXPECT_EQ(TestEnv::ReadFile(docs + QStringLiteral("/KivoUpdater.exe")), script);
    EXPECT_EQ(platform::ReadSetting(QStringLiteral("versions/KivoUpdater.exe/VERSION")).toString(), "1.2");
    EXPECT_FALSE(QFile::exists(out));

    // OK: the served script runs with the three arguments and the check answers 1.
    {
        Answerer ok({}, {1});
        EXPECT_EQ(g_autoUpdater.CheckForUpdate(docs, app), 1);
    }
    ASSERT_TRUE(
        WaitFor([&] { return QFile::exists(out) && TestEnv::ReadFile(out).endsWith("x64\n"); }, 10000));
    EXPECT_EQ(TestEnv::ReadFile(out), "kor\n" + app.toUtf8() + "\nx64\n");
    EXPECT_EQ(QFile::permissions(docs + QStringLiteral("/KivoUpdater.exe")) & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ExeUser);

    // A failed download never runs an earlier run's updater.
    server.replies.insert(kUpdaterPath, Http(404, "gone"));
    QFile::remove(out);
    {
        Answerer ok({}, {1});
        EXPECT_EQ(g_autoUpdater.CheckForUpdate(docs, app), 0);
    }
    EXPECT_FALSE(QFile::exists(docs + QStringLiteral("/KivoUpdater.exe")));
    EXPECT_FALSE(QFile::exists(out));
    g_uiLanguage = 0;
}
