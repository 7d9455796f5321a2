// The real program meets an update list that says it is out of date: it fetches the updater
// and asks before its start-up goes on; the question is answered with a key on the test's own
// X server. OK hands over to the updater (the language, the program folder and "x64") and
// ends the program at once with code 0, setting.cfg written and the undo folder left as it
// was, so a next start still restores; Cancel goes on to a normal start and a normal close.

#include "ProgramProcess.h"
#include "ProgramWorkspace.h"
#include "UpdateServer.h"

#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "platform/AppPaths.h"
#include "platform/FileAssociation.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTest>

namespace {

const unsigned long kKeyA = 'a'; // the message box's OK letter
const unsigned long kKeyC = 'c'; // its Cancel letter

// Name -> bytes of every file in the folder.
QMap<QString, QByteArray> FolderState(const QString &folder)
{
    QMap<QString, QByteArray> state;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        state.insert(name, TestEnv::ReadFile(folder + QLatin1Char('/') + name));
    return state;
}

// The program's message box ("Message") once it shows; 0 when it does not within timeoutMs
// or the program ends first.
unsigned long WaitForMessageBox(Program &program, const QByteArray &display, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && program.process.state() == QProcess::Running) {
        for (const ShownWindow &w : WindowsOf(program.process.processId(), display))
            if (w.title == QStringLiteral("Message"))
                return w.id;
        QTest::qWait(100);
    }
    return 0;
}

bool Shows(Program &program, const QByteArray &display, unsigned long window)
{
    for (const ShownWindow &w : WindowsOf(program.process.processId(), display))
        if (w.id == window)
            return true;
    return false;
}

// Presses the key on the box until the box is gone: a key that arrives before the program
// has taken the focus the test gave the box is lost, and the box waits for the next.
bool AnswerMessageBox(Program &program, const QByteArray &display, unsigned long box, unsigned long key)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (program.process.state() != QProcess::Running || !Shows(program, display, box))
            return true;
        if (!PressKeyOn(display, box, key))
            return false;
        WaitFor([&] { return program.process.state() != QProcess::Running || !Shows(program, display, box); },
                3000);
    }
    return false;
}

class UpdateOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Start()) << "no X server of our own";
        file = TestEnv::MakeDir(QStringLiteral("update")) + QStringLiteral("/boxes.vxw");
        ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
        out = TestEnv::MakeDir(QStringLiteral("updater out")) + QStringLiteral("/args.txt");
        script = ArgumentWritingScript(out);
        server.replies.insert(kUpdateListPath, Http(200, kOutOfDateList));
        server.replies.insert(kUpdaterPath, Http(200, script));
        ASSERT_TRUE(platform::WriteSetting(QStringLiteral("update/server"), server.Base()));
        // Generous: the program under the sanitizers on a loaded machine is slow to ask.
        ASSERT_TRUE(platform::WriteSetting(QStringLiteral("update/timeoutMs"), 60000));
        docs = platform::DocumentsFolder();
        tempSave = TempSaveFolder();
        setting = docs + QStringLiteral("/setting.cfg");
        QFile::remove(setting);
        QFile::remove(docs + QStringLiteral("/KivoUpdater.exe"));
    }

    // Starts the program with the workspace file and waits for the update question, which
    // comes after both files were fetched.
    unsigned long StartUntilAsked()
    {
        program.Start({file}, display.name);
        if (!program.process.waitForStarted(10000))
            return 0;
        const unsigned long box = WaitForMessageBox(program, display.name, 180000);
        if (box) {
            const QImage shot = GrabWindow(display.name, box);
            if (!shot.isNull())
                shot.save(ArtifactFolder() + QStringLiteral("/update_question.png"));
        }
        return box;
    }

    void ExpectEndedWithSettingsWritten()
    {
        EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process.exitCode(), 0);
        EXPECT_TRUE(TestEnv::ReadFile(setting).startsWith("KIVO\r\n{\r\n GridResolution = 20;\r\n"))
            << "setting.cfg was not written";
    }

    PrivateDisplay display;
    TinyServer server;
    Program program;
    QString file, out, docs, tempSave, setting;
    QByteArray script;
};

} // namespace

TEST_F(UpdateOnScreen, OkHandsOverToTheUpdaterAndLeavesTheUndoFolderForTheNextStart)
{
    // An earlier run ended without closing: its snapshot waits for the next start.
    QDir(tempSave).removeRecursively();
    QDir().mkpath(tempSave);
    ASSERT_TRUE(WriteColouredWorkspace(tempSave + QStringLiteral("/0000.vxw"), FourColouredBoxes()));
    ASSERT_TRUE(NeedsCrashRestore());
    const QMap<QString, QByteArray> before = FolderState(tempSave);

    const unsigned long box = StartUntilAsked();
    ASSERT_NE(box, 0u) << "no update question";
    EXPECT_EQ(server.paths,
              QStringList({QString::fromLatin1(kUpdateListPath), QString::fromLatin1(kUpdaterPath)}));
    ASSERT_TRUE(AnswerMessageBox(program, display.name, box, kKeyA)) << "the question took no key";

    ASSERT_TRUE(program.WaitForExit(60000)) << "the program goes on after the hand-over";
    ExpectEndedWithSettingsWritten();
    ASSERT_TRUE(WaitFor([&] { return TestEnv::ReadFile(out).endsWith("x64\n"); }, 30000))
        << "the updater did not run";
    const QList<QByteArray> args = TestEnv::ReadFile(out).split('\n');
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args[0], "eng");
    EXPECT_EQ(QFileInfo(QString::fromUtf8(args[1])).canonicalFilePath(),
              QFileInfo(QStringLiteral(MOLDARIS_PROGRAM_PATH)).canonicalPath());
    EXPECT_EQ(args[2], "x64");

    // No closed marker and nothing emptied: the next start restores the earlier snapshot.
    EXPECT_FALSE(QFile::exists(tempSave + QStringLiteral("/_Closed_")));
    const QMap<QString, QByteArray> after = FolderState(tempSave);
    EXPECT_EQ(after.keys(), before.keys());
    EXPECT_TRUE(after == before) << "the undo folder was changed";
    EXPECT_TRUE(NeedsCrashRestore());
}

TEST_F(UpdateOnScreen, CancelGoesOnToANormalStartAndClose)
{
    QDir(tempSave).removeRecursively();
    const unsigned long box = StartUntilAsked();
    ASSERT_NE(box, 0u) << "no update question";
    ASSERT_TRUE(AnswerMessageBox(program, display.name, box, kKeyC)) << "the question took no key";

    const qint64 pid = program.process.processId();
    ASSERT_TRUE(WaitForWindowTitled(pid, QStringLiteral("MOLDARIS  boxes.vxw"), 120000, display.name))
        << "start-up did not go on with the file";
    // The association is written in the last start-up stage: then start-up is done.
    ASSERT_TRUE(
        WaitForFile(platform::UserDataHome() + QStringLiteral("/applications/moldaris.desktop"), 60000));
    for (const ShownWindow &w : WindowsOf(pid, display.name)) {
        if (w.title == QStringLiteral("MOLDARIS  boxes.vxw")) {
            ASSERT_TRUE(SendDeleteWindow(display.name, w.id));
        }
    }
    ASSERT_TRUE(program.WaitForExit(60000)) << "the window did not close";
    ExpectEndedWithSettingsWritten();
    EXPECT_TRUE(QFile::exists(tempSave + QStringLiteral("/_Closed_")));

    // The updater stays in the documents folder, unrun, and its version values are kept.
    EXPECT_EQ(TestEnv::ReadFile(docs + QStringLiteral("/KivoUpdater.exe")), script);
    EXPECT_FALSE(QFile::exists(out));
    QSettings store(platform::SettingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("versions/KivoUpdater.exe/VERSION")).toString(),
              QStringLiteral("1.2"));
}
