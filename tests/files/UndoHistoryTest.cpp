/*
 * Checks that UndoHistory keeps numbered snapshot files in a folder, and that the files in the
 * temp-save folder read and write correctly. Push hands a writer the next snapshot path. When the
 * write succeeds, files above the undo pointer are gone and m_undoPtr and m_nofUndo advance, and
 * the first push of a run empties the folder. The tests move m_undoPtr by hand before pushing to
 * act out undos.
 */
#include "model/files/UndoHistory.h"
#include "model/files/TempSaveFiles.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {
QStringList Snapshots(const QString &dir)
{
    // Only .vxw files, sorted by name.
    return QDir(dir).entryList(QStringList{"*.vxw"}, QDir::Files, QDir::Name);
}

bool WriteTag(const QString &path, const QByteArray &tag)
{
    return TestEnv::WriteFile(path, tag);
}
} // namespace

TEST(UndoHistory, NumberingOfPushesAfterUndos)
{
    const QString dir = TestEnv::MakeDir("TempSave");
    // Files left from an earlier run, a snapshot and the closed marker, must vanish at the first
    // push.
    TestEnv::WriteFile(dir + "/0007.vxw", "left from the last run");
    TestEnv::WriteFile(dir + "/_Closed_", "x");
    UndoHistory h(dir);
    for (const char *tag : {"a", "b", "c"})
        ASSERT_TRUE(h.Push([&](const QString &p) { return WriteTag(p, tag); }));
    EXPECT_EQ(Snapshots(dir), (QStringList{"0000.vxw", "0001.vxw", "0002.vxw"}));
    EXPECT_FALSE(QFileInfo::exists(dir + "/_Closed_")) << "the first push empties the folder";
    EXPECT_EQ(h.m_undoPtr, 2);
    EXPECT_EQ(h.m_nofUndo, 3);

    // Two undos, then an edit: the redo tail goes, the new snapshot is 0001.
    h.m_undoPtr = 0;
    ASSERT_TRUE(h.Push([&](const QString &p) { return WriteTag(p, "d"); }));
    EXPECT_EQ(Snapshots(dir), (QStringList{"0000.vxw", "0001.vxw"}));
    EXPECT_EQ(TestEnv::ReadFile(dir + "/0001.vxw"), QByteArray("d"));
    EXPECT_EQ(h.m_undoPtr, 1);
    EXPECT_EQ(h.m_nofUndo, 2);

    // A gap left by hand no longer stops the clean-up: everything above the pointer goes.
    TestEnv::WriteFile(dir + "/0003.vxw", "beyond a gap");
    TestEnv::WriteFile(dir + "/0004.vxw", "beyond a gap");
    h.m_undoPtr = 0;
    ASSERT_TRUE(h.Push([&](const QString &p) { return WriteTag(p, "e"); }));
    EXPECT_EQ(Snapshots(dir), (QStringList{"0000.vxw", "0001.vxw"}));
    EXPECT_EQ(h.m_undoPtr, 1);

    // Undoing every snapshot and editing: the files from 0000 on go and 0001 is written.
    h.m_undoPtr = -1;
    ASSERT_TRUE(h.Push([&](const QString &p) { return WriteTag(p, "f"); }));
    EXPECT_EQ(Snapshots(dir), (QStringList{"0001.vxw"}));
    EXPECT_EQ(h.m_undoPtr, 1);
}

TEST(UndoHistory, FailedWriteDoesNotAdvance)
{
    const QString dir = TestEnv::MakeDir("TempSave");
    UndoHistory h(dir);
    ASSERT_TRUE(h.Push([&](const QString &p) { return WriteTag(p, "a"); }));
    // The writer leaves a partial file and reports failure. The file must not remain, and the
    // pointer and count stay at 0 and 1.
    EXPECT_FALSE(h.Push([&](const QString &p) {
        TestEnv::WriteFile(p, "half");
        return false;
    }));
    EXPECT_EQ(h.m_undoPtr, 0);
    EXPECT_EQ(h.m_nofUndo, 1);
    EXPECT_EQ(Snapshots(dir), (QStringList{"0000.vxw"}));
    ASSERT_TRUE(h.Push([&](const QString &p) { return WriteTag(p, "b"); }));
    EXPECT_EQ(h.m_undoPtr, 1);
}

TEST(UndoHistory, NewestSnapshotByNumber)
{
    const QString dir = TestEnv::MakeDir("TempSave");
    UndoHistory h(dir);
    // An empty folder gives -1 for the newest snapshot and 0 for the last.
    EXPECT_EQ(h.FindNewestSnapshotIndex(), -1);
    EXPECT_EQ(h.FindLastSnapshotIndex(), 0);
    // Names that are not numbers are ignored, and so is Current.cfg. Numbers past four digits
    // count, so 10001 is the newest.
    for (const char *name : {"0002.vxw", "9999.vxw", "10000.vxw", "10001.vxw", "notes.vxw", "Current.cfg"})
        TestEnv::WriteFile(dir + "/" + name, "x");
    EXPECT_EQ(h.FindNewestSnapshotIndex(), 10001);
    EXPECT_EQ(h.SnapshotPath(10001), dir + "/10001.vxw");
    // Paths are padded to four digits; longer numbers are written as they are.
    EXPECT_EQ(h.SnapshotPath(3), dir + "/0003.vxw");
    h.DeleteNewestSnapshot();
    EXPECT_EQ(h.FindNewestSnapshotIndex(), 10000);
    // A push with the pointer at 9999 removes 10000 and writes the next after 9999.
    h.m_firstPushOfRun = false;
    h.m_undoPtr = 9999;
    // The pointer is at 9999, so 10000 is removed and then written again with the new snapshot.
    ASSERT_TRUE(h.Push([&](const QString &p) { return WriteTag(p, "n"); }));
    EXPECT_EQ(h.m_undoPtr, 10000);
    EXPECT_EQ(TestEnv::ReadFile(dir + "/10000.vxw"), QByteArray("n"));
}

TEST(TempSaveFiles, CurrentCfgWritesCrLfAndReadsBothEndings)
{
    CurrentCfg cfg;
    cfg.workspacePath = "/home/me/Documents/MOLDARIS/Workspace/탑.vxw";
    cfg.hasMyLib = true;
    cfg.myLibItems = QStringList{"/lib/a.mdl", "/lib/b.mdl"};
    // The first line is Workspace, a bar and the path in UTF-8, followed by the library header
    // with its item count and one item per line.
    const QByteArray bytes = FormatCurrentCfg(cfg);
    EXPECT_EQ(bytes, QByteArray("Workspace|/home/me/Documents/MOLDARIS/Workspace/\xED\x83\x91.vxw\r\n"
                                "MY_LIB_TYPE]:2\r\n/lib/a.mdl\r\n/lib/b.mdl\r\n"));
    // The same text with LF-only endings must parse the same way.
    for (const QByteArray &form : {bytes, QByteArray(bytes).replace("\r\n", "\n")}) {
        const CurrentCfgRestore r = ParseCurrentCfg(form);
        EXPECT_EQ(r.workspacePath, cfg.workspacePath);
        EXPECT_EQ(r.myLibItems, cfg.myLibItems);
        EXPECT_TRUE(r.kivoLibItems.isEmpty());
        EXPECT_TRUE(r.reopenLibraryTabs);
    }
}

TEST(TempSaveFiles, CurrentCfgFirstLineTable)
{
    const struct {
        QByteArray text;
        QString path;
        int kivo;
        bool reopen;
    } cases[] = {
        {"Workspace|/a/b.vxw\r\n", "/a/b.vxw", 0, false},
        {"Workspace|a/b.vxw\r\n", "untitled.vxw", 0, false},  // not absolute
        {"Workspace|/a/b.VXW\r\n", "untitled.vxw", 0, false}, // no ".vxw"
        {"Workspace|/a/b.vxw.bak\r\n", "/a/b.vxw.bak.vxw", 0, false},
        {"Workspace|/a|b.vxw\r\n", "untitled.vxw", 0, false}, // three parts
        {"Work|/a/b.vxw\r\n", "untitled.vxw", 0, false},
        {"", "untitled.vxw", 0, false},
        {"Workspace|/a.vxw\r\n[KIVO_LIB_TYPE]:3\r\nx\r\ny\r\n", "/a.vxw", 2, true}, // count past the end
        {"Workspace|/a.vxw\r\n[OTHER]:1\r\nx\r\n", "/a.vxw", 0, false},
        {"Workspace|/a.vxw\r\n[KIVO_LIB_TYPE]:-4\r\n", "/a.vxw", 0, true},
    };
    for (const auto &c : cases) {
        const CurrentCfgRestore r = ParseCurrentCfg(c.text);
        EXPECT_EQ(r.workspacePath, c.path) << c.text.constData();
        EXPECT_EQ(r.kivoLibItems.size(), c.kivo) << c.text.constData();
        EXPECT_EQ(r.reopenLibraryTabs, c.reopen) << c.text.constData();
    }
}

TEST(TempSaveFiles, MarkersAndFilesOnDisk)
{
    const QString dir = TestEnv::MakeDir("TempSave");
    // The marker text ends with CR LF.
    ASSERT_TRUE(WriteMarkerFile(dir + "/_Closed_", kClosedMarkerText));
    EXPECT_EQ(TestEnv::ReadFile(dir + "/_Closed_"),
              QByteArray("If this file does not exist program was terminated abnormally.\r\n"));
    CurrentCfgRestore r;
    // A missing Current.cfg reads as false.
    EXPECT_FALSE(ReadCurrentCfgFile(dir + "/Current.cfg", &r));
    CurrentCfg cfg;
    cfg.workspacePath = "/w/x.vxw";
    ASSERT_TRUE(WriteCurrentCfgFile(dir + "/Current.cfg", cfg));
    ASSERT_TRUE(ReadCurrentCfgFile(dir + "/Current.cfg", &r));
    EXPECT_EQ(r.workspacePath, "/w/x.vxw");
    EXPECT_TRUE(TempSaveFolder().endsWith("/MOLDARIS/TempSave"));
}
