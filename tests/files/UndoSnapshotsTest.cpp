// A scripted undo history and the crash-restore protocol, through the model.
#include "FilesTestSupport.h"

#include "model/Refresh.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cstring>

namespace {
// The workspace with group names cut to their base (a load gives groups new suffixes).
std::vector<GroupPicture> Shape()
{
    std::vector<GroupPicture> p = PictureOfWorkspace(false);
    for (GroupPicture &g : p)
        g.name = g.name.section('_', 0, 0);
    return p;
}
} // namespace

class UndoSnapshotsTest : public FilesTest {
protected:
    QStringList Snapshots() const
    {
        return QDir(tempSave).entryList(QStringList{"*.vxw"}, QDir::Files, QDir::Name);
    }
    void Push(int kind = 24)
    {
        g_snapshotPending = true;
        PushUndo(g_pData, 0, kind);
    }
    // A push whose snapshot cannot be written: a folder stands where the file should go.
    void PushRefused()
    {
        const QString next = tempSave + QString::asprintf("/%04d.vxw", g_pData->m_undoPtr + 1);
        ASSERT_TRUE(QDir().mkpath(next));
        Push();
        QDir(next).removeRecursively();
    }
    void DeleteAllGroups()
    {
        while (gc_groupList.size() > 1)
            g_pData->DeleteGroup(gc_groupList.last()->m_groupID, 1);
        g_pData->DeleteGroup(-1, 1);
    }
};

TEST_F(UndoSnapshotsTest, ScriptedHistory)
{
    using States = std::vector<GroupPicture>;
    const States empty;
    MakeGroup("A", {{0, 0, 0}, {1, 0, 0}});
    Push();
    const States s0 = Shape();
    MakeGroup("B", {{0, 2, 0}});
    AddUngrouped({{5, 5, 0}});
    Push();
    const States s1 = Shape();
    MakeGroup("C", {{0, 4, 0}, {0, 4, 1}});
    Push();
    const States s2 = Shape();
    EXPECT_EQ(Snapshots(), (QStringList{"0000.vxw", "0001.vxw", "0002.vxw"}));
    EXPECT_EQ(g_pData->m_undoPtr, 2);
    EXPECT_EQ(g_pData->m_nofUndo, 3);
    EXPECT_EQ(g_workspaceChanged, 1);
    EXPECT_FALSE(g_snapshotPending);
    EXPECT_TRUE(QFileInfo::exists(tempSave + "/Current.cfg"));

    const struct {
        const char *step;
        int ptr;
        const States *state;
    } undos[] = {{"undo", 1, &s1}, {"undo", 0, &s0}, {"redo", 1, &s1}};
    for (const auto &u : undos) {
        if (QString(u.step) == "undo")
            Undo(g_pData, 0);
        else
            Redo(g_pData);
        EXPECT_EQ(g_pData->m_undoPtr, u.ptr) << u.step;
        EXPECT_EQ(Shape(), *u.state) << u.step << " to " << u.ptr;
        EXPECT_EQ(g_pData->m_nofUndo, 3);
    }

    // An edit after undos drops the redo tail.
    MakeGroup("D", {{7, 7, 0}});
    Push();
    const States s3 = Shape();
    EXPECT_EQ(Snapshots(), (QStringList{"0000.vxw", "0001.vxw", "0002.vxw"}));
    EXPECT_EQ(g_pData->m_undoPtr, 2);
    EXPECT_EQ(g_pData->m_nofUndo, 3);

    // An edit that empties the workspace writes a header-only snapshot.
    DeleteAllGroups();
    Push(53);
    EXPECT_EQ(Snapshots(), (QStringList{"0000.vxw", "0001.vxw", "0002.vxw", "0003.vxw"}));
    EXPECT_EQ(QFileInfo(tempSave + "/0003.vxw").size(), 32);
    Undo(g_pData, 0);
    EXPECT_EQ(Shape(), s3);
    Redo(g_pData);
    EXPECT_EQ(Shape(), empty);
    EXPECT_EQ(g_pData->m_undoPtr, 3);

    const States *back[] = {&s3, &s1, &s0, &empty, &empty};
    const int ptrs[] = {2, 1, 0, -1, -1};
    for (int i = 0; i < 5; ++i) {
        Undo(g_pData, 0);
        EXPECT_EQ(g_pData->m_undoPtr, ptrs[i]) << i;
        EXPECT_EQ(Shape(), *back[i]) << i;
    }
    Redo(g_pData);
    EXPECT_EQ(Shape(), s0);
    // Undo with drop-redo forbids redo.
    Redo(g_pData);
    Undo(g_pData, 1);
    EXPECT_EQ(g_pData->m_nofUndo, 1);
    Redo(g_pData);
    EXPECT_EQ(g_pData->m_undoPtr, 0);
    EXPECT_EQ(Shape(), s0);
}

TEST_F(UndoSnapshotsTest, PushRulesAndUnwritableSnapshots)
{
    MakeGroup("A", {{0, 0, 0}});
    PushUndo(g_pData, 0, 24); // nothing pending: nothing written
    EXPECT_TRUE(Snapshots().isEmpty());
    g_snapshotPending = true;
    PushUndo(g_pData, 1, 1); // kind 1 never writes
    EXPECT_TRUE(Snapshots().isEmpty());
    Push();
    EXPECT_EQ(Snapshots(), QStringList{"0000.vxw"});

    // A folder where the next snapshot should go: the write fails.
    ASSERT_TRUE(QDir().mkpath(tempSave + "/0001.vxw"));
    host.messages.clear();
    MakeGroup("B", {{0, 1, 0}});
    Push();
    EXPECT_EQ(g_pData->m_undoPtr, 0) << "a snapshot that was not written does not count";
    EXPECT_EQ(g_pData->m_nofUndo, 1);
    EXPECT_FALSE(g_snapshotPending);
    EXPECT_EQ(g_workspaceChanged, 1);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("Cannot write the undo file"));
    Push();
    EXPECT_EQ(host.messages.size(), 1) << "warned once";
    QDir(tempSave + "/0001.vxw").removeRecursively();
    Push();
    EXPECT_EQ(g_pData->m_undoPtr, 1);
    EXPECT_EQ(Snapshots(), (QStringList{"0000.vxw", "0001.vxw"}));
    EXPECT_FALSE(QFileInfo::exists(tempSave + "/__unique__.tmp"));
}

// A push while the workspace is as its current snapshot holds it writes nothing, leaves the
// undo position and the saved state alone; the Delete tool's live-only snapshots compare the
// records they write.
TEST_F(UndoSnapshotsTest, APushThatChangesNothingWritesNothing)
{
    MakeGroup("A", {{0, 0, 0}, {1, 0, 0}});
    Push();
    C_GROUP *b = MakeGroup("B", {{4, 0, 0}, {5, 0, 0}});
    Push();
    g_workspaceChanged = 0;
    Push();
    EXPECT_EQ(Snapshots(), (QStringList{"0000.vxw", "0001.vxw"}));
    EXPECT_EQ(g_pData->m_undoPtr, 1);
    EXPECT_EQ(g_workspaceChanged, 0);
    EXPECT_FALSE(g_snapshotPending);

    // The Delete tool hides a taken block behind the live count: that is a change.
    b->m_cubeTbl->m_drawCount = 1;
    g_snapshotLiveOnly = 1;
    Push(53);
    Push(53);
    g_snapshotLiveOnly = 0;
    EXPECT_EQ(Snapshots(), (QStringList{"0000.vxw", "0001.vxw", "0002.vxw"}));
    EXPECT_EQ(g_workspaceChanged, 1);
}

// An edit whose snapshot could not be written is undone alone: Undo goes back to the last
// snapshot written, the next Undo one further. F5 returns to that snapshot just the same.
TEST_F(UndoSnapshotsTest, AnUnwrittenEditIsUndoneAloneAndReloadedAway)
{
    MakeGroup("A", {{0, 0, 0}});
    Push();
    const std::vector<GroupPicture> a = Shape();
    MakeGroup("B", {{2, 0, 0}});
    Push();
    const std::vector<GroupPicture> ab = Shape();
    for (const bool reload : {false, true}) {
        MakeGroup("C", {{4, 0, 0}});
        PushRefused();
        ASSERT_EQ(g_pData->m_undoPtr, 1);
        if (reload)
            ReloadCurrentSnapshot(g_pData);
        else
            Undo(g_pData, 0);
        EXPECT_EQ(Shape(), ab) << "reload " << reload;
        EXPECT_EQ(g_workspaceChanged, 1) << "reload " << reload;
    }
    Undo(g_pData, 0);
    EXPECT_EQ(Shape(), a);
    Redo(g_pData);
    EXPECT_EQ(Shape(), ab);
}

// The workspace counts as saved exactly while it shows the snapshot it was saved as: Undo and
// Redo back to it clear the flag, past it set it; a number rewritten, New, Save Selected and a
// save of a state no snapshot holds remember nothing.
TEST_F(UndoSnapshotsTest, UndoAndRedoTellWhetherTheWorkspaceIsTheSavedOne)
{
    const QString dir = TestEnv::MakeDir("saved");
    MakeGroup("File", {{9, 9, 0}});
    ASSERT_EQ(SaveWorkspaceFile(g_pData, dir + "/file.vxw", 1), SaveResult::Saved);
    const QImage shot(16, 16, QImage::Format_ARGB32);
    // e edit, x edit whose snapshot cannot be written, s save (the capture route), g Save
    // Selected, o open a file into the empty workspace, u Undo, r Redo, n New.
    const struct {
        const char *steps;
        int changed;
    } cases[] = {
        {"eeusr", 1},      // the saved step redone past
        {"eeseu", 0},      // undone back to the saved step
        {"eesur", 0},      // and redone back to it
        {"eeesuueeur", 1}, // pointer 2 again, but rewritten with other blocks
        {"eegur", 1},      // one group written is not the workspace saved
        {"esneu", 1},      // New forgets the saved step
        {"exsu", 1},       // saved while no snapshot held the state on screen
        {"oeu", 0},        // back to the file an open began the document with
        {"oeuu", 1},
    };
    for (const auto &c : cases) {
        g_pData->ResetWorkspace(false);
        ClearUndoHistory(g_pData);
        g_workspaceChanged = 0;
        int cell = 0;
        for (const char *step = c.steps; *step; ++step) {
            switch (*step) {
            case 'e':
                host.selected = MakeGroup("E", {{cell++, 0, 0}})->m_groupID;
                Push();
                break;
            case 'x':
                MakeGroup("X", {{cell++, 0, 0}});
                PushRefused();
                break;
            case 's':
            case 'g':
                ASSERT_EQ(*step == 's' ? SaveWorkspaceFile(g_pData, dir + "/w.vxw", 0)
                                       : SaveSelectedGroups(g_pData, dir + "/w.vxw", 0),
                          SaveResult::Pending);
                ASSERT_TRUE(WriteWorkspaceWithThumbnail(g_pData, QString(), shot));
                break;
            case 'o': // the sprite keeps the model
                ASSERT_NE(OpenWorkspaceFile(g_pData, dir + "/file.vxw", g_pData->FindSpriteByName("Me"), 0),
                          nullptr);
                break;
            case 'u':
                Undo(g_pData, 0);
                break;
            case 'r':
                Redo(g_pData);
                break;
            case 'n':
                g_pData->ResetWorkspace(false);
                ClearUndoHistory(g_pData);
                g_workspaceChanged = 0;
                break;
            }
        }
        EXPECT_EQ(g_workspaceChanged, c.changed) << c.steps;
    }
}

// LEGO Mixed mode refuses workspaces of other kinds, but its own history begins with the
// cube-kind snapshot from before the entry: Undo over the entry keeps the blocks.
TEST_F(UndoSnapshotsTest, UndoOverTheMixedEntryReadsTheCubeSnapshot)
{
    MakeGroup("A", {{0, 0, 0}, {1, 0, 0}});
    Push();
    const std::vector<GroupPicture> cube = Shape();
    g_legoMode = 1;
    g_legoKind = 1;
    g_pData->MarkOnlyGroupDirty(-1);
    PushUndo(g_pData, 1, 5);
    ASSERT_EQ(g_pData->m_undoPtr, 1);
    host.messages.clear();
    Undo(g_pData, 0);
    EXPECT_EQ(Shape(), cube);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('\n').toStdString();
    Redo(g_pData);
    EXPECT_EQ(Shape(), cube);
    // A file of the user's own of cube kind is still refused in Mixed mode.
    const QString cubeFile = tempSave + QStringLiteral("/0000.vxw");
    EXPECT_NE(ReadWorkspaceFile(g_pData, cubeFile, 0), kReadLoaded);
    EXPECT_FALSE(host.messages.isEmpty());
}

TEST_F(UndoSnapshotsTest, MoveModelJobTextGoesToTheLog)
{
    MakeGroup("A", {{0, 0, 0}});
    Push();
    host.controller = true;
    host.job = 2;
    host.messages.clear();
    Undo(g_pData, 0);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(host.log.count("MODE_MOVE_MODEL Error"), 2);
}

class RestoreTest : public UndoSnapshotsTest {
protected:
    // Three edits of a run that then ends without its marker; answers the last state and
    // keeps each edit's state in runStates.
    std::vector<GroupPicture> CrashedRun()
    {
        files.documentPath = "/home/me/Documents/MOLDARIS/Workspace/castle.vxw";
        runStates.clear();
        MakeGroup("A", {{0, 0, 0}});
        Push();
        runStates.push_back(Shape());
        MakeGroup("B", {{2, 0, 0}, {3, 0, 0}});
        Push();
        runStates.push_back(Shape());
        MakeGroup("C", {{0, 5, 0}});
        Push();
        runStates.push_back(Shape());
        return Shape();
    }
    std::vector<std::vector<GroupPicture>> runStates;
    // The next start of the program: a fresh model, no document yet.
    void NextStart()
    {
        delete g_pData;
        g_pData = new C_DATA;
        files.documentPath.clear();
        host.messages.clear();
    }
};

TEST_F(RestoreTest, MissingClosedMarkerRestoresTheNewestSnapshot)
{
    const auto last = CrashedRun();
    NextStart();
    EXPECT_TRUE(NeedsCrashRestore());
    EXPECT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Attempted);
    EXPECT_EQ(g_pData->m_restoreResult, 1);
    EXPECT_EQ(g_pData->m_restoredKind, 9);
    EXPECT_EQ(g_pData->m_undoPtr, 2);
    EXPECT_EQ(g_pData->m_nofUndo, 3);
    EXPECT_EQ(Shape(), last);
    EXPECT_EQ(files.documentPath, "/home/me/Documents/MOLDARIS/Workspace/castle.vxw")
        << "named by Current.cfg";
    EXPECT_FALSE(QFileInfo::exists(tempSave + "/_RestoreCrash_"));
    AnnounceRestoreResult(g_pData);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], "The workspace recently saved is retored successfully.");
    // The next edit keeps the restored snapshots and numbers on.
    MakeGroup("D", {{9, 9, 0}});
    Push();
    EXPECT_EQ(Snapshots(), (QStringList{"0000.vxw", "0001.vxw", "0002.vxw", "0003.vxw"}));
}

TEST_F(RestoreTest, ClosedMarkerMeansNothingToRestore)
{
    CrashedRun();
    WriteClosedMarker();
    NextStart();
    EXPECT_FALSE(NeedsCrashRestore());
    EXPECT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Nothing);
    EXPECT_EQ(g_pData->m_restoreResult, 0);
    EXPECT_TRUE(Shape().empty());
    // The first edit of the run empties TempSave, the marker with it.
    MakeGroup("X", {{0, 0, 0}});
    Push();
    EXPECT_EQ(QDir(tempSave).entryList(QDir::Files), (QStringList{"0000.vxw", "Current.cfg"}));
}

TEST_F(RestoreTest, RestoreCrashMarkerDropsTheNewestSnapshot)
{
    CrashedRun();
    WriteRestoreCrashMarker();
    NextStart();
    EXPECT_EQ(RunRestoreProtocol(g_pData), RestoreStep::BrokeDown);
    EXPECT_EQ(Snapshots(), (QStringList{"0000.vxw", "0001.vxw"}));
    EXPECT_FALSE(HasRestoreCrashMarker());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("Errors are found in the files"));
    // The start after that restores the snapshot before.
    NextStart();
    EXPECT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Attempted);
    EXPECT_EQ(g_pData->m_undoPtr, 1);
}

// A snapshot that cannot be read gives way to the one before it: it is removed first, so that
// the snapshot being read is always the newest (a crash during the read leaves the restore's
// marker over it). The first edit after the restore keeps the older snapshots, and Undo
// reaches them. The damage is told once however many snapshots were damaged.
TEST_F(RestoreTest, AnUnreadableNewestSnapshotGivesWayToTheOneBefore)
{
    const QString damaged = "The file is damaged and cannot be read.";
    const struct {
        const char *what;
        QList<int> cut;  // snapshots cut short
        QList<int> text; // snapshots that are text files
        int restored;    // the snapshot read, -1 none
    } cases[] = {
        {"the newest cut short", {2}, {}, 1},
        {"the two newest cut short", {1, 2}, {}, 0},
        {"the newest a text file", {}, {2}, 1},
        {"none readable", {0, 1}, {2}, -1},
    };
    for (const auto &c : cases) {
        g_pData->ResetWorkspace(false);
        ClearUndoHistory(g_pData);
        g_pData->m_firstPushOfRun = 1;
        CrashedRun();
        for (int n : c.cut) {
            QFile f(tempSave + QString::asprintf("/%04d.vxw", n));
            ASSERT_TRUE(f.resize(f.size() - 7)) << c.what;
        }
        for (int n : c.text)
            ASSERT_TRUE(
                TestEnv::WriteFile(tempSave + QString::asprintf("/%04d.vxw", n), "Workspace|/a.vxw\r\n"));
        NextStart();
        EXPECT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Attempted) << c.what;
        EXPECT_EQ(host.messages.count(damaged), c.cut.isEmpty() ? 0 : 1)
            << c.what << ": " << host.messages.join('\n').toStdString();
        AnnounceRestoreResult(g_pData);
        if (c.restored < 0) {
            EXPECT_EQ(g_pData->m_restoreResult, -1) << c.what;
            EXPECT_EQ(host.messages.last().toStdString(), "Cannot restore the workspace recently saved.")
                << c.what;
            EXPECT_EQ(g_pData->m_firstPushOfRun, 1) << c.what;
            continue;
        }
        EXPECT_EQ(g_pData->m_restoreResult, 1) << c.what;
        EXPECT_EQ(host.messages.last().toStdString(), "The workspace recently saved is retored successfully.")
            << c.what;
        EXPECT_EQ(g_pData->m_restoredKind, 9) << c.what;
        EXPECT_EQ(g_pData->m_undoPtr, c.restored) << c.what;
        EXPECT_EQ(Shape(), runStates[size_t(c.restored)]) << c.what;
        MakeGroup("D", {{9, 9, 0}});
        Push();
        QStringList kept;
        for (int n = 0; n <= c.restored + 1; ++n)
            kept << QString::asprintf("%04d.vxw", n);
        EXPECT_EQ(Snapshots(), kept) << c.what;
        for (int n = c.restored; n >= 0; --n) {
            Undo(g_pData, 0);
            EXPECT_EQ(Shape(), runStates[size_t(n)]) << c.what << ", undo to " << n;
        }
    }
}

// Leaving LEGO mode begins a new history whose first snapshot holds the blocks the user left
// the mode with: Undo stops there instead of emptying the workspace, also when that snapshot
// could not be written and after a crash restore of such a history. A history that New or a
// fresh start begins still undoes to an empty workspace.
TEST_F(RestoreTest, AHistoryBegunByLeavingLegoModeStopsAtItsFirstSnapshot)
{
    // x leave LEGO mode, X leave it while its snapshot cannot be written, e edit, u Undo,
    // f F5, c a crash and the restore at the next start, q an orderly close and the next
    // start, n New. After each step the workspace shows: x the state LEGO mode was left with,
    // e the last edit's, 0 nothing; . not checked.
    const struct {
        const char *steps;
        const char *shows;
        int unwritten; // the mark at the end
    } cases[] = {
        {"xu", "xx", 0},       {"xeuu", "xexx", 0},   {"Xuf", "xxx", 1},   {"Xeu", "xee", 0},
        {"xecuu", "xeexx", 0}, {"xqecu", "x0ee0", 0}, {"xneu", "x0e0", 0}, {"neu", "0e0", 0},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(std::strlen(c.steps), std::strlen(c.shows));
        NextStart();
        g_pData->ResetWorkspace(false);
        ClearUndoHistory(g_pData);
        // The work in LEGO mode: two edits.
        MakeGroup("L", {{0, 0, 0}, {1, 0, 0}});
        Push();
        MakeGroup("M", {{0, 3, 0}});
        Push();
        const auto left = Shape();
        std::vector<GroupPicture> edited;
        int cell = 0;
        for (size_t i = 0; c.steps[i]; ++i) {
            switch (c.steps[i]) {
            case 'x':
            case 'X': {
                ResetUndoHistoryForModeChange(g_pData);
                g_pData->MarkOnlyGroupDirty(-1);
                // A folder where the mode's snapshot goes: its write fails.
                const QString first = tempSave + "/0000.vxw";
                if (c.steps[i] == 'X') {
                    ASSERT_TRUE(QDir().mkpath(first));
                }
                PushUndo(g_pData, 1, 5);
                if (c.steps[i] == 'X')
                    QDir(first).removeRecursively();
                break;
            }
            case 'e':
                MakeGroup("E", {{cell++, 7, 0}});
                Push();
                edited = Shape();
                break;
            case 'u':
                Undo(g_pData, 0);
                break;
            case 'f':
                ReloadCurrentSnapshot(g_pData);
                break;
            case 'c':
                NextStart();
                ASSERT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Attempted) << c.steps;
                AnnounceRestoreResult(g_pData);
                ASSERT_EQ(g_pData->m_restoreResult, 1) << c.steps;
                break;
            case 'q':
                WriteClosedMarker();
                NextStart();
                ASSERT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Nothing) << c.steps;
                break;
            case 'n':
                g_pData->ResetWorkspace(false);
                ClearUndoHistory(g_pData);
                break;
            }
            const std::vector<GroupPicture> want = c.shows[i] == 'x'   ? left
                                                   : c.shows[i] == 'e' ? edited
                                                                       : std::vector<GroupPicture>{};
            if (c.shows[i] != '.') {
                EXPECT_EQ(Shape(), want) << c.steps << " after step " << i;
            }
        }
        EXPECT_EQ(g_pData->m_unwrittenState, c.unwritten) << c.steps;
    }
}

TEST_F(RestoreTest, LegoSnapshotRestoresWithoutAPush)
{
    g_legoMode = 1;
    g_legoKind = 2; // Nano: snapshots are kind 4
    files.startStage = 10;
    const auto last = CrashedRun();
    const QStringList before = QDir(tempSave).entryList(QDir::Files, QDir::Name);
    NextStart();
    EXPECT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Attempted);
    EXPECT_EQ(g_pData->m_restoreResult, 1);
    EXPECT_EQ(g_pData->m_restoredKind, 4);
    EXPECT_EQ(Shape(), last);
    EXPECT_EQ(QDir(tempSave).entryList(QDir::Files, QDir::Name), before)
        << "no snapshot pushed while restoring";
    EXPECT_EQ(files.documentPath, "/home/me/Documents/MOLDARIS/Workspace/castle.vxw");
}

// Every group within the reader's range reads back, from a file and from the program's own
// snapshots, wherever it lies: the tools place groups anywhere in that range, and the workspace
// size and block size settings move the workspace's edge under groups already there. Only a
// block beyond the range, which nothing the program does can make, is left out as damage.
TEST_F(RestoreTest, EveryGroupWithinTheReadersRangeReadsBack)
{
    enum class Road { File, UndoRedo, CrashRestore };
    const struct {
        const char *what;
        int ax, bx;  // the two 2 x 2 x 2 groups' lowest cell in x
        int madeIn;  // the half width of the workspace they were made in
        int savedIn; // ... and of the one they were written in
        Road road;
        int kept;
    } cases[] = {
        {"a file, 120 cells apart inside", -60, 60, 2000, 2000, Road::File, 2},
        {"a file, inside the workspace it was saved in", 0, 400, 10000, 10000, Road::File, 2},
        {"a file, 200 cells apart", 0, 200, 2000, 2000, Road::File, 2},
        {"a file, 500 cells apart", 0, 500, 2000, 2000, Road::File, 2},
        {"a file, 5,000 cells apart", 0, 5000, 2000, 2000, Road::File, 2},
        {"a file, 50,000 cells apart", 0, 50000, 2000, 2000, Road::File, 2},
        {"a file, 120,000 cells apart", 0, 120000, 2000, 2000, Road::File, 2},
        {"a file saved after the workspace shrank under both", -480, 480, 10000, 200, Road::File, 2},
        {"a file, 200,000 cells out: beyond the reader's range", 0, 200000, 2000, 2000, Road::File, 1},
        {"undo and redo, 200 cells apart", 0, 200, 2000, 2000, Road::UndoRedo, 2},
        {"undo and redo, 5,000 cells apart", 0, 5000, 2000, 2000, Road::UndoRedo, 2},
        {"undo and redo, 120,000 cells apart", 0, 120000, 2000, 2000, Road::UndoRedo, 2},
        {"undo and redo after the workspace shrank", -480, 480, 10000, 200, Road::UndoRedo, 2},
        {"the crash restore, 50,000 cells apart", 0, 50000, 2000, 2000, Road::CrashRestore, 2},
    };
    const auto cube = [](int x) {
        std::vector<std::array<int, 3>> cells;
        for (int i = 0; i < 8; ++i)
            cells.push_back({x + (i & 1), (i >> 1) & 1, (i >> 2) & 1});
        return cells;
    };
    const QString path = TestEnv::MakeDir("fargroups") + "/two.vxw";
    for (const auto &c : cases) {
        g_pData->ResetWorkspace(false);
        ClearUndoHistory(g_pData);
        g_workspaceHalfX = g_workspaceHalfY = c.madeIn;
        MakeGroup("A", cube(c.ax));
        if (c.road != Road::File)
            Push();
        MakeGroup("B", cube(c.bx));
        const auto made = Shape();
        g_workspaceHalfX = g_workspaceHalfY = c.savedIn;
        host.messages.clear();
        switch (c.road) {
        case Road::File:
            ASSERT_EQ(SaveWorkspaceFile(g_pData, path, 1), SaveResult::Saved) << c.what;
            g_pData->ResetWorkspace(false);
            ASSERT_EQ(ReadWorkspaceFile(g_pData, path, 0), kReadLoaded) << c.what;
            break;
        case Road::UndoRedo:
            Push();
            Undo(g_pData, 0);
            Redo(g_pData);
            break;
        case Road::CrashRestore:
            Push();
            NextStart();
            ASSERT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Attempted) << c.what;
            EXPECT_EQ(g_pData->m_restoreResult, 1) << c.what;
            break;
        }
        const auto read = Shape();
        ASSERT_EQ(int(read.size()), c.kept) << c.what;
        if (c.kept == 2) {
            EXPECT_EQ(read, made) << c.what;
            EXPECT_TRUE(host.messages.isEmpty()) << c.what << ": " << host.messages.join('\n').toStdString();
        } else {
            EXPECT_EQ(read[0], made[0]) << c.what;
            EXPECT_EQ(host.messages,
                      QStringList{"Damaged parts of the file were left out (8 blocks, 0 pictures)."})
                << c.what;
        }
    }
}
