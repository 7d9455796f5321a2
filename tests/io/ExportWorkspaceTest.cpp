// The workspace around an STL export: whatever the export does to the model (merge, grid) and
// however it ends, the workspace afterwards is the one before it, and the undo position ends
// one below the export's snapshot, which stays as the redo step.
#include "StlTestSupport.h"
#include "WorkspaceDump.h"
#include "files/FilesTestSupport.h"
#include "io/StlModelExport.h"
#include "model/Refresh.h"
#include "model/StudMesh.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace {

// FilesTest supplies the workspace globals, files.background and the tempSave folder that the
// helpers here read.
class ExportWorkspaceTest : public FilesTest {
protected:
    // Export targets are written inside this temporary folder, which is removed along with the
    // fixture.
    QTemporaryDir out;
    QString Target(const char *name = "model.stl") const { return out.filePath(QString::fromLatin1(name)); }

    // Records one undo snapshot of the current workspace. Tests call it after each building step,
    // so the export's own snapshot lands above those.
    void Push()
    {
        g_snapshotPending = true;
        PushUndo(g_pData, 1, 24);
    }

    // Builds a request holding only the target. The callback stands for the question ExportStl
    // asks the user: it counts each call in *asked when given, and answers with answer.
    StlExportOutcome Export(const QString &target, bool answer = true, int *asked = nullptr)
    {
        StlExportRequest r;
        r.target = target;
        return ExportStl(
            g_pData, r,
            [&] {
                if (asked)
                    ++*asked;
                return answer;
            },
            nullptr);
    }

    // Snapshot files have four-digit zero-padded names, so sorting by name lists them in undo
    // order.
    QStringList Snapshots() const { return QDir(tempSave).entryList({"*.vxw"}, QDir::Files, QDir::Name); }

    // Export, then the checks every ending shares: the same workspace, the undo position one
    // below the export's snapshot N (0 for N = 0) and N the redo step, and Redo to N shows the
    // same workspace again.
    void ExportAndCheck(const char *what, int facets)
    {
        // Adds what to every failure message below, so each ending can be told apart.
        SCOPED_TRACE(what);
        // Two dumps are taken: the plain one is compared right after the export, and the one made
        // with true is compared after Redo.
        const std::string before = DumpWorkspace(files.background),
                          stored = DumpWorkspace(files.background, true);
        // n is the index of the snapshot the export is expected to write, one above the current
        // undo position.
        const int n = g_pData->m_undoPtr + 1;
        ASSERT_EQ(Export(Target()), StlExportOutcome::Written);
        EXPECT_EQ(DumpWorkspace(files.background), before);
        // With n = 3, for example, the position ends at 2, just below the export's snapshot.
        EXPECT_EQ(g_pData->m_undoPtr, n > 0 ? n - 1 : 0);
        // Snapshots 0 to n make n + 1 undo entries, matching the file count on the next line.
        EXPECT_EQ(g_pData->m_nofUndo, n + 1);
        EXPECT_EQ(Snapshots().size(), n + 1) << "the merge's snapshots are gone";
        // The export reports the workspace as changed exactly once.
        EXPECT_EQ(g_workspaceChanged, 1);
        EXPECT_EQ(ReadStl(Target()).count, uint32_t(facets));
        Redo(g_pData);
        EXPECT_EQ(g_pData->m_undoPtr, n);
        EXPECT_EQ(DumpWorkspace(files.background, true), stored)
            << "Redo shows the workspace, not the merged model";
    }
};

// Base's two touching blocks give 10 quads, or 20 triangles. Tower's block on top hides Base's top
// quad under it and adds four sides and a top, a net of 4 quads or 8 triangles. The lone ungrouped
// block gives 6 quads, or 12 triangles.
TEST_F(ExportWorkspaceTest, SeveralGroupsComeBackAsTheyWere)
{
    MakeGroup("Base", {{0, 0, 0}, {1, 0, 0}});
    Push();
    C_GROUP *tower = MakeGroup("Tower", {{0, 0, 1}}, 10, 200, 30, "Base");
    // Tower is hidden, yet its block is still counted in the facet total below.
    tower->m_hidden = 1;
    Push();
    AddUngrouped({{5, 5, 0}});
    Push();
    // With no group selected, the expected count still covers every group and the ungrouped block.
    g_pData->m_selectedGroupIDList.clear();
    // Base and Tower touch: 3 blocks as one solid (2 + 1 on top) and a lone block.
    ExportAndCheck("several groups", (20 + 2 * 4) + 12);
}

TEST_F(ExportWorkspaceTest, UngroupedOnlyAndALoneGroup)
{
    // Blocks at x 0 and 3 do not touch, so each keeps its 12 triangles: 24 in all.
    AddUngrouped({{0, 0, 0}, {3, 0, 0}});
    Push();
    ExportAndCheck("ungrouped only", 24);
    // Clears the workspace so the second export sees only the lone group. The two touching blocks
    // give 10 quads, or 20 triangles.
    g_pData->ResetWorkspace(true);
    MakeGroup("Lone", {{0, 0, 0}, {0, 1, 0}});
    Push();
    ExportAndCheck("a lone group, which the merge does not push", 20);
}

// No Push happens before the export, so its own snapshot is the first of the run. That leaves only
// 0000.vxw, the n = 0 case of ExportAndCheck.
TEST_F(ExportWorkspaceTest, TheFirstSnapshotOfTheRun)
{
    MakeGroup("A", {{0, 0, 0}});
    MakeGroup("B", {{2, 0, 0}});
    ASSERT_EQ(g_pData->m_firstPushOfRun, 1);
    ExportAndCheck("the run's first snapshot", 24);
    EXPECT_EQ(Snapshots(), QStringList{"0000.vxw"});
}

TEST_F(ExportWorkspaceTest, AFailedSnapshotChangesNothing)
{
    MakeGroup("A", {{0, 0, 0}});
    Push();
    MakeGroup("B", {{2, 0, 0}});
    Push();
    const std::string before = DumpWorkspace(files.background);
    const int ptr = g_pData->m_undoPtr, limit = g_pData->m_nofUndo;
    // A folder takes the name of the next snapshot file (with ptr 5 it would be "0006.vxw"), so
    // writing that snapshot fails.
    ASSERT_TRUE(QDir().mkpath(tempSave + QStringLiteral("/%1.vxw").arg(ptr + 1, 4, 10, QLatin1Char('0'))));
    // Cleared so the check below shows that the failed export reports no change.
    g_workspaceChanged = 0;
    EXPECT_EQ(Export(Target()), StlExportOutcome::SnapshotFailed);
    EXPECT_EQ(DumpWorkspace(files.background), before);
    EXPECT_EQ(g_pData->m_undoPtr, ptr);
    EXPECT_EQ(g_pData->m_nofUndo, limit);
    EXPECT_EQ(gc_groupList.size(), 3);
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_EQ(g_workspaceChanged, 0);
}

// Here the snapshot succeeds but the target's folder is missing. The undo figures still end as
// after a successful export, one below the snapshot with the snapshot kept.
TEST_F(ExportWorkspaceTest, AnUnwritableTargetKeepsTheWorkspace)
{
    MakeGroup("A", {{0, 0, 0}});
    MakeGroup("B", {{2, 0, 0}});
    Push();
    const std::string before = DumpWorkspace(files.background);
    const int n = g_pData->m_undoPtr + 1;
    EXPECT_EQ(Export(out.filePath("missing/model.stl")), StlExportOutcome::WriteFailed);
    EXPECT_EQ(DumpWorkspace(files.background), before);
    EXPECT_EQ(g_pData->m_undoPtr, n - 1);
    EXPECT_EQ(g_pData->m_nofUndo, n + 1);
}

TEST_F(ExportWorkspaceTest, NoBlocksOrCancelWriteNothing)
{
    // An empty workspace is caught before any snapshot is taken, so no .vxw file appears.
    EXPECT_EQ(Export(Target()), StlExportOutcome::NothingToExport);
    EXPECT_TRUE(Snapshots().isEmpty());
    // 65,001 cells along x: the size question; Cancel writes nothing (not even a head).
    g_workspaceHalfX = 400000;
    MakeGroup("Far", {{0, 0, 0}, {65000, 0, 0}});
    Push();
    const std::string before = DumpWorkspace(files.background);
    int asked = 0;
    // Answering false stops the export after exactly one question.
    EXPECT_EQ(Export(Target(), false, &asked), StlExportOutcome::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_EQ(DumpWorkspace(files.background), before);
    // OK goes on: the grid takes its sorted list and the file holds both blocks.
    EXPECT_EQ(Export(Target(), true, &asked), StlExportOutcome::Written);
    EXPECT_EQ(ReadStl(Target()).count, 24u);
    EXPECT_EQ(DumpWorkspace(files.background), before);
    // Restores the half-width the other tests expect.
    g_workspaceHalfX = 2000;
}

// Sets the globals for a brick export at grid 160 and rebuilds the stud meshes, then exports with
// a bump of 4.0 and a hole of 4.8.
TEST_F(ExportWorkspaceTest, LegoExportResetsTheBrickFigures)
{
    g_blockRes = 160;
    g_halfBlockRes = 80;
    g_legoMode = 1;
    g_legoKind = 0;
    RebuildStudMeshes(8, 9.6, 4.8, 1.7, 4.8, 160);
    MakeGroup("Brick", {{0, 0, 0}});
    Push();
    const std::string before = DumpWorkspace(files.background);
    StlExportRequest r;
    r.target = Target();
    r.bumpDiameter = 4.0;
    r.holeSize = 4.8;
    ASSERT_EQ(ExportStl(
                  g_pData, r, [] { return true; }, nullptr),
              StlExportOutcome::Written);
    const StlFile f = ReadStl(Target());
    EXPECT_EQ(f.header, "ZENTRO V1.0 L:160");
    EXPECT_EQ(f.count, 94u);
    EXPECT_EQ(DumpWorkspace(files.background), before);
    // After the export, the bump global is back at 4.8, not the request's 4.0: in this mode the
    // request's figures are not kept.
    EXPECT_EQ(g_legoBumpDiameter, 4.8) << "the kind's figures again";
    EXPECT_EQ(g_legoHoleSize, 4.8);
    EXPECT_DOUBLE_EQ(g_legoHeightRatio, 1.2);
    // Resets the mode globals so that later tests export cubes.
    g_legoMode = 0;
    g_legoKind = -1;
}

TEST_F(ExportWorkspaceTest, CubeExportStoresTheDialogFigures)
{
    MakeGroup("A", {{0, 0, 0}});
    Push();
    StlExportRequest r;
    r.target = Target();
    r.bumpDiameter = 0.0;
    r.holeSize = 0.0;
    ASSERT_EQ(ExportStl(
                  g_pData, r, [] { return true; }, nullptr),
              StlExportOutcome::Written);
    // In cube mode the request's 0.0 figures are written into the globals.
    EXPECT_EQ(g_legoBumpDiameter, 0.0) << "a cube export leaves bump 0";
    EXPECT_EQ(g_legoHoleSize, 0.0);
    // Restores the globals for the tests that follow.
    g_legoBumpDiameter = 4.8;
    g_legoHoleSize = 4.8;
}

} // namespace
