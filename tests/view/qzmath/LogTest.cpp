// The fatal log: written to the documents folder, and the program ends with code 1.
#include "view/qz/qzLog.h"

#include "platform/AppPaths.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

TEST(CLogTest, TimeNamedLogIsMadeOnlyByAWrite)
{
    // The program's own log was made before main and has written nothing.
    EXPECT_TRUE(QRegularExpression("^\\d{8}\\.log$").match(g_fatalLog.FileName()).hasMatch())
        << g_fatalLog.FileName();
    EXPECT_FALSE(QFile::exists(platform::DocumentsFolder() + "/" + g_fatalLog.FileName()));
}

TEST(CLogTest, TwoPrintsMakeTwoLinesInAnEmptiedFile)
{
    const QString path = TestEnv::MakeDir("log") + "/two.log";
    TestEnv::WriteFile(path, "old contents\n");
    {
        CLog log(path.toLocal8Bit().constData());
        log.Print("first %d", 1);
        log.Print("second %s", "line");
    }
    EXPECT_EQ(TestEnv::ReadFile(path), QByteArray("first 1\nsecond line\n"));
}

TEST(CLogDeathTest, FatalWritesItsLineAndExitsWithOne)
{
    // The forked child shares this process's temporary home and the log's name.
    GTEST_FLAG_SET(death_test_style, "fast");
    CLog log(nullptr);
    const QString path = platform::DocumentsFolder() + "/" + log.FileName();
    QFile::remove(path);
    EXPECT_EXIT(log.Fatal("Unabled to create FileBuffer..(ErrCode:%d)", 0), testing::ExitedWithCode(1), "");
    EXPECT_EQ(TestEnv::ReadFile(path), QByteArray(": Unabled to create FileBuffer..(ErrCode:0)\n"));
    QFile::remove(path);
}

TEST(FileBufferTest, BigBufferIsReservedAndZeroed)
{
    ASSERT_NE(g_bigFile.Buffer(), nullptr);
    EXPECT_EQ(g_bigFile.m_bufferSize, 10000000);
    EXPECT_EQ(g_bigFile.Buffer()[0], 0);
    EXPECT_EQ(g_bigFile.Buffer()[9999999], 0);
    EXPECT_EQ(g_bigFile.m_handle, nullptr);
}

} // namespace
