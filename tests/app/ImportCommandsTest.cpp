// The import commands in the real main window: the undo snapshot an import ends with, and the
// file choice that comes before the save question.

#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

int64_t BlockCount()
{
    int64_t n = 0;
    for (const C_GROUP *g : gc_groupList)
        n += g->CubeCount();
    return n;
}

// One more block in a group of its own, as an import leaves it: no snapshot yet.
void AddBlockWithoutSnapshot(int cellX)
{
    C_GROUP *group = g_pData->CreateGroupWithRoom(0, QStringLiteral("IMPORTED"), QString(), 1);
    ASSERT_TRUE(group);
    STCUBE c{};
    c.m_xlatX32 = cellX * g_blockRes;
    c.m_xlatZ32 = g_halfBlockRes;
    c.m_r = 200;
    c.m_groupID = int16_t(group->m_groupID);
    group->Cubes()[0] = c;
    group->m_cubeTbl->m_count = group->m_cubeTbl->m_drawCount = 1;
    g_pData->RebuildGroup(group);
}

} // namespace

TEST(ImportCommands, SnapshotRuleAndTheChoiceBeforeTheSaveQuestion)
{
    ShellHosts hosts;
    auto window = StartWindow(QString());
    ASSERT_TRUE(window);
    ASSERT_EQ(BlockCount(), 0);

    // Into an empty workspace: a snapshot, and the document starts unchanged.
    const int before = g_pData->m_nofUndo;
    AddBlockWithoutSnapshot(0);
    Kivo3D::PushImportSnapshot(0, 3);
    EXPECT_EQ(g_pData->m_nofUndo, before + 1);
    EXPECT_EQ(g_workspaceChanged, 0);

    // Blocks came to blocks: a snapshot, and the workspace counts as changed.
    AddBlockWithoutSnapshot(3);
    Kivo3D::PushImportSnapshot(1, 3);
    EXPECT_EQ(g_pData->m_nofUndo, before + 2);
    EXPECT_EQ(g_workspaceChanged, 1);

    // Nothing came (a refused file, a cancelled choice): no snapshot.
    g_workspaceChanged = 0;
    Kivo3D::PushImportSnapshot(2, 3);
    EXPECT_EQ(g_pData->m_nofUndo, before + 2);
    EXPECT_EQ(g_workspaceChanged, 0);

    // With unsaved work a cancelled file choice asks nothing and keeps everything.
    MakeEdit();
    ASSERT_EQ(g_workspaceChanged, 1);
    const int64_t held = BlockCount();
    {
        Answerer cancel({AnswerFileDialog(QString())}, {2});
        EXPECT_TRUE(window
                        ->ChooseImportFile(QStringLiteral("Read File"), window->CurrentFolder(),
                                           QStringLiteral("STL Files (*.stl)"))
                        .isEmpty());
        EXPECT_TRUE(cancel.boxes.isEmpty()) << cancel.boxes.join('\n').toStdString();
    }
    EXPECT_EQ(BlockCount(), held);
    EXPECT_EQ(g_workspaceChanged, 1);

    // A chosen file, then Cancel to the save question: nothing changes either.
    const QString file = TestEnv::MakeDir(QStringLiteral("in")) + QStringLiteral("/part.stl");
    ASSERT_TRUE(TestEnv::WriteFile(file, QByteArray(84, '\0')));
    {
        Answerer cancel({AnswerFileDialog(file)}, {0});
        EXPECT_TRUE(window
                        ->ChooseImportFile(QStringLiteral("Read File"), window->CurrentFolder(),
                                           QStringLiteral("STL Files (*.stl)"))
                        .isEmpty());
        EXPECT_EQ(cancel.boxes.size(), 1);
    }
    EXPECT_EQ(BlockCount(), held);

    // "Not save": the chosen path, and the workspace cleared for the import.
    {
        Answerer notSave({AnswerFileDialog(file)}, {2});
        EXPECT_EQ(window->ChooseImportFile(QStringLiteral("Read File"), window->CurrentFolder(),
                                           QStringLiteral("STL Files (*.stl)")),
                  file);
    }
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(g_workspaceChanged, 0);
}
