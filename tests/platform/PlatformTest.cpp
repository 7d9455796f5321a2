/*
 * Checks the platform layer inside the temporary home that TestEnv::Setup builds: where the
 * documents, world import and settings files go, that a setting survives a write and a read, that
 * the memory size and performance counter give plausible values, and that StartProgram passes
 * arguments without a shell.
 */
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"
#include "platform/SettingsStore.h"
#include "platform/SystemInfo.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>

TEST(Platform, DocumentsFolderLiesInTheTemporaryHome)
{
    const QString docs = platform::DocumentsFolder();
    EXPECT_TRUE(docs.startsWith(TestEnv::Home())) << docs.toStdString();
    EXPECT_TRUE(docs.endsWith("/MOLDARIS"));
}

TEST(Platform, WorldImportFolderIsTheUsersOwn)
{
    // Made when missing; one that others could enter is closed to them again.
    const QString folder = TestEnv::Home() + QStringLiteral("/.cache/MOLDARIS/world");
    // The first pass lets WorldImportFolder create the folder. The second pass first opens it to
    // others (owner rwx plus other r-x) and expects the call to take those rights away again.
    for (bool existed : {false, true}) {
        if (existed) {
            ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                          QFileDevice::ExeOther));
        }
        EXPECT_EQ(platform::WorldImportFolder(), folder);
        const QFileInfo info(folder);
        EXPECT_TRUE(info.isDir());
        // All nine rwx bits are masked, and only owner read, write and execute may remain, which
        // is mode 0700.
        EXPECT_EQ(info.permissions() &
                      (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                       QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(platform::WorldImportStlPath(), folder + QStringLiteral("/kivotemp.stl"));
}

TEST(Platform, SettingsRoundTripInTheTemporaryHome)
{
    EXPECT_TRUE(platform::SettingsFilePath().startsWith(TestEnv::Home()));
    // This read comes before any write, so the default 7 comes back.
    EXPECT_EQ(platform::ReadSetting("language", 7).toInt(), 7);
    ASSERT_TRUE(platform::WriteSetting("language", 2));
    EXPECT_EQ(platform::ReadSetting("language").toInt(), 2);
    EXPECT_TRUE(QFileInfo::exists(platform::SettingsFilePath()));
}

TEST(Platform, MemoryAndClocks)
{
    bool ok = false;
    EXPECT_GT(platform::PhysicalMemoryMiB(&ok), 0u);
    EXPECT_TRUE(ok);
    const int64_t a = platform::PerfCounter();
    QThread::msleep(5);
    const int64_t b = platform::PerfCounter();
    // Ticks times 1000 divided by ticks per second gives milliseconds. A 5 ms sleep must show at
    // least 4, which leaves room for the integer division to round down.
    EXPECT_GE((b - a) * 1000 / platform::PerfFrequency(), 4);
}

TEST(Platform, StartProgramTakesArgumentsLiterally)
{
    const QString dir = TestEnv::MakeDir("launch");
    const QString marker = dir + "/made; rm -rf x";
    // The whole text is one argument: no shell splits or interprets it.
    ASSERT_TRUE(platform::StartProgram("/usr/bin/touch", {marker}));
    // StartProgram does not wait for the child, so the loop polls up to 100 times 20 ms, two
    // seconds in all, for the file to appear.
    for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));
    // An empty program path is refused.
    EXPECT_FALSE(platform::StartProgram("", {}));
}
