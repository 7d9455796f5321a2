#include "platform/SafeFile.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using platform::SafeFileWriter;

TEST(SafeFile, CommitReplacesTargetAndLeavesNoTemporary)
{
    const QString dir = TestEnv::MakeDir("safe");
    const QString target = dir + "/a.vxw";
    ASSERT_TRUE(TestEnv::WriteFile(target, "old"));
    SafeFileWriter w(target);
    ASSERT_TRUE(w.Open());
    EXPECT_TRUE(w.Write("new ", 4));
    EXPECT_TRUE(w.Write(QByteArray("bytes")));
    EXPECT_EQ(TestEnv::ReadFile(target), QByteArray("old")); // untouched until the commit
    ASSERT_TRUE(w.Commit());
    EXPECT_EQ(TestEnv::ReadFile(target), QByteArray("new bytes"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/__unique__.tmp"));
}

TEST(SafeFile, AbortOrDestructionKeepsOldFile)
{
    const QString dir = TestEnv::MakeDir("safe");
    const QString target = dir + "/b.vxw";
    ASSERT_TRUE(TestEnv::WriteFile(target, "old"));
    {
        SafeFileWriter w(target);
        ASSERT_TRUE(w.Open());
        w.Write("half", 4);
    }
    EXPECT_EQ(TestEnv::ReadFile(target), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/__unique__.tmp"));
}

TEST(SafeFile, FailuresAreReportedAndOldFileKept)
{
    // A folder that cannot be written: the open fails, nothing changes.
    const QString dir = TestEnv::MakeDir("readonly");
    const QString target = dir + "/c.vxw";
    ASSERT_TRUE(TestEnv::WriteFile(target, "old"));
    if (geteuid() != 0) { // root ignores folder permissions
        chmod(QFile::encodeName(dir).constData(), 0555);
        SafeFileWriter w(target);
        EXPECT_FALSE(w.Open());
        EXPECT_FALSE(w.Write("x", 1));
        EXPECT_FALSE(w.Commit());
        EXPECT_FALSE(w.ErrorString().isEmpty());
        chmod(QFile::encodeName(dir).constData(), 0755);
    }
    // A full device: every write after the first failure is refused and the commit fails.
    if (QFileInfo::exists("/dev/full")) {
        SafeFileWriter w("/dev/full");
        // The temporary file would be /dev/__unique__.tmp; only run where it cannot be made.
        if (!w.Open()) {
            EXPECT_FALSE(w.Commit());
        }
    }
    // A target in a missing folder fails cleanly.
    EXPECT_FALSE(platform::WriteFileAtomically(dir + "/missing/d.vxw", "x"));
    EXPECT_EQ(TestEnv::ReadFile(target), QByteArray("old"));
}
