// The documents folder tree and the shipped samples: made when missing, never overwriting
// what the user has.

#include "app/DocumentsFolders.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

bool IsDir(const QString &path)
{
    return QFileInfo(path).isDir();
}
bool IsFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace

TEST(DocumentsFolders, FirstStartMakesTheTreeAndCopiesTheSamples)
{
    const QString program = TestEnv::MakeDir(QStringLiteral("program"));
    const QString docs = TestEnv::MakeDir(QStringLiteral("docs"));
    ASSERT_TRUE(TestEnv::WriteFile(program + "/Resources/Lego/Original/house.vxw", "house"));
    ASSERT_TRUE(TestEnv::WriteFile(program + "/Resources/Lego/Original/readme.txt", "not a workspace"));
    ASSERT_TRUE(TestEnv::WriteFile(program + "/Resources/Lego/JK/car.vxw", "car"));
    ASSERT_TRUE(TestEnv::WriteFile(program + "/documents/Moldaris/Image/cat.png", "cat"));
    ASSERT_TRUE(TestEnv::WriteFile(program + "/documents/Moldaris/Image/noextension", "skip"));
    ASSERT_TRUE(TestEnv::WriteFile(program + "/documents/Moldaris/Workspace/robot.vxw", "shipped robot"));
    ASSERT_TRUE(TestEnv::WriteFile(program + "/documents/Moldaris/Workspace/Character/Cap/cap.vxw", "cap"));
    // The user changed a sample: it stays as it is.
    ASSERT_TRUE(TestEnv::WriteFile(docs + "/Workspace/robot.vxw", "my robot"));
    ASSERT_TRUE(TestEnv::WriteFile(docs + "/Export/old.stl", "old export"));

    // Both Prepare calls get the user's folder first and the program folder second.
    PrepareLegoFolders(docs, program);
    PrepareSampleFolders(docs, program);
    RenameOldExportFolder(docs);

    // Mixed and Nano have no shipped files, yet they must exist: the Lego folders are made even
    // when empty.
    for (const char *folder :
         {"/Lego", "/Lego/Original", "/Lego/Mixed", "/Lego/Nano", "/Lego/JK", "/Image", "/Workspace",
          "/Workspace/Character", "/Workspace/Character/Accessory", "/Workspace/Character/Cap",
          "/Workspace/Character/Clothes", "/Workspace/Character/HairStyle"})
        EXPECT_TRUE(IsDir(docs + QLatin1String(folder))) << folder;
    EXPECT_EQ(TestEnv::ReadFile(docs + "/Lego/Original/house.vxw"), QByteArray("house"));
    EXPECT_FALSE(IsFile(docs + "/Lego/Original/readme.txt"));
    EXPECT_EQ(TestEnv::ReadFile(docs + "/Lego/JK/car.vxw"), QByteArray("car"));
    EXPECT_TRUE(IsFile(docs + "/Image/cat.png"));
    EXPECT_FALSE(IsFile(docs + "/Image/noextension"));
    // The user's edited robot.vxw keeps its bytes although the program ships a different file of
    // that name.
    EXPECT_EQ(TestEnv::ReadFile(docs + "/Workspace/robot.vxw"), QByteArray("my robot"));
    EXPECT_EQ(TestEnv::ReadFile(docs + "/Workspace/Character/Cap/cap.vxw"), QByteArray("cap"));
    EXPECT_EQ(TestEnv::ReadFile(docs + "/export/old.stl"), QByteArray("old export"));
    // The old name must be gone after the rename, which holds as a separate check only where the
    // file system tells case apart.
    EXPECT_FALSE(IsDir(docs + "/Export"));
}

// The program folder has neither Resources nor documents.
TEST(DocumentsFolders, WithoutShippedDocumentsOnlyTheLegoFoldersAreMade)
{
    const QString program = TestEnv::MakeDir(QStringLiteral("bare_program"));
    const QString docs = TestEnv::MakeDir(QStringLiteral("bare_docs"));
    // The Lego tree is still made from nothing, but the samples step adds no Workspace or Image
    // folder.
    PrepareLegoFolders(docs, program);
    PrepareSampleFolders(docs, program);
    EXPECT_TRUE(IsDir(docs + "/Lego/Nano"));
    EXPECT_FALSE(IsDir(docs + "/Workspace"));
    EXPECT_FALSE(IsDir(docs + "/Image"));
}
