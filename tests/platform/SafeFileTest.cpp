#include "platform/SafeFile.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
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

TEST(SafeFile, WritersOpenInOneFolderHoldTheirOwnTemporaryFiles)
{
    // One export keeps a model file, its material file and a texture page open together.
    const QString dir = TestEnv::MakeDir("several");
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/m.mtl", "old mtl"));
    auto obj = std::make_unique<SafeFileWriter>(dir + "/m.obj");
    SafeFileWriter mtl(dir + "/m.mtl");
    ASSERT_TRUE(obj->Open());
    ASSERT_TRUE(mtl.Open());
    EXPECT_EQ(obj->TempPath(), platform::TempFileNameFor(dir + "/m.obj"));
    EXPECT_NE(obj->TempPath(), mtl.TempPath());
    EXPECT_TRUE(obj->Write("obj bytes", 9));
    EXPECT_TRUE(mtl.Write("mtl bytes", 9));
    {
        // A third writer while both are open takes yet another name.
        SafeFileWriter page(dir + "/m_0.bmp");
        ASSERT_TRUE(page.Open());
        EXPECT_NE(page.TempPath(), obj->TempPath());
        EXPECT_NE(page.TempPath(), mtl.TempPath());
        EXPECT_TRUE(page.Write("page", 4));
        ASSERT_TRUE(page.Commit());
    }
    // A failed writer removes only its own temporary file.
    obj.reset();
    EXPECT_FALSE(QFileInfo::exists(dir + "/m.obj"));
    EXPECT_TRUE(QFileInfo::exists(mtl.TempPath()));
    ASSERT_TRUE(mtl.Commit());
    EXPECT_EQ(TestEnv::ReadFile(dir + "/m.mtl"), QByteArray("mtl bytes"));
    EXPECT_EQ(TestEnv::ReadFile(dir + "/m_0.bmp"), QByteArray("page"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name), (QStringList{"m.mtl", "m_0.bmp"}));
    // Names go back when writers end: the next writer takes the first name again.
    SafeFileWriter again(dir + "/n.obj");
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(again.TempPath(), platform::TempFileNameFor(dir + "/n.obj"));
}
