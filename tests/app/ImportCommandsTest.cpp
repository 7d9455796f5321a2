// The import commands in the real main window: the undo snapshot an import ends with, the file
// choice that comes before the save question, "OpenSTL" and the world road through a fake world
// dialog.

#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ShellHooks.h"
#include "io/StlBytes.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "platform/AppPaths.h"
#include "support/TestEnv.h"
#include "view/CommandQueue.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>

namespace {

int64_t BlockCount()
{
    int64_t n = 0;
    for (const C_GROUP *g : gc_groupList)
        n += g->CubeCount();
    return n;
}

// The imported group named after base (the model adds "_" and a number), or null.
const C_GROUP *Imported(const QString &base)
{
    for (const C_GROUP *g : gc_groupList)
        if (g->m_groupName.startsWith(base + QLatin1Char('_')))
            return g;
    return nullptr;
}

// The boxes that asked or told something: the progress box an import shows is left out.
QStringList Told(const QStringList &boxes)
{
    QStringList out;
    for (const QString &b : boxes)
        if (!b.startsWith(QLatin1String("Wait a moment.")))
            out << b;
    return out;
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

    // With unsaved work a cancelled file choice asks nothing and keeps everything; the count
    // for the snapshot rule is the workspace's.
    MakeEdit();
    ASSERT_EQ(g_workspaceChanged, 1);
    const int64_t held = BlockCount();
    const auto choose = [&](int *blocksBefore) {
        *blocksBefore = -1;
        return window->ChooseImportFile(QStringLiteral("Read File"), window->CurrentFolder(),
                                        QStringLiteral("STL Files (*.stl)"), blocksBefore);
    };
    int blocksBefore = -1;
    {
        Answerer cancel({AnswerFileDialog(QString())}, {2});
        EXPECT_TRUE(choose(&blocksBefore).isEmpty());
        EXPECT_TRUE(cancel.boxes.isEmpty()) << cancel.boxes.join('\n').toStdString();
    }
    EXPECT_EQ(BlockCount(), held);
    EXPECT_EQ(blocksBefore, held);
    EXPECT_EQ(g_workspaceChanged, 1);

    // A chosen file, then Cancel to the save question: nothing changes either.
    const QString file = TestEnv::MakeDir(QStringLiteral("in")) + QStringLiteral("/part.stl");
    ASSERT_TRUE(TestEnv::WriteFile(file, QByteArray(84, '\0')));
    {
        Answerer cancel({AnswerFileDialog(file)}, {0});
        EXPECT_TRUE(choose(&blocksBefore).isEmpty());
        EXPECT_EQ(cancel.boxes.size(), 1);
    }
    EXPECT_EQ(BlockCount(), held);
    EXPECT_EQ(blocksBefore, held);

    // "Not save": the chosen path, and the workspace cleared for the import, which then adds
    // to no block.
    {
        Answerer notSave({AnswerFileDialog(file)}, {2});
        EXPECT_EQ(choose(&blocksBefore), file);
    }
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(blocksBefore, 0);
    EXPECT_EQ(g_workspaceChanged, 0);
}

// "Not save" empties the workspace before the import, which then brings the document's first
// state: its own snapshot, and a document that counts as unchanged, so the next import adds
// to it without asking. The work thrown away holds as many blocks as the STL and the world
// bring, the count that once hid the import from the snapshot rule; the picture brings none.
TEST(ImportCommands, AnImportAfterNotSaveStartsTheDocument)
{
    const QString in = TestEnv::MakeDir(QStringLiteral("notsave"));
    const auto write = [&in](const char *name, const QByteArray &bytes) {
        const QString path = in + QLatin1Char('/') + QLatin1String(name);
        EXPECT_TRUE(TestEnv::WriteFile(path, bytes));
        return path;
    };
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(qRgb(200, 40, 40));
    QByteArray png;
    QBuffer pngBuffer(&png);
    ASSERT_TRUE(pngBuffer.open(QIODevice::WriteOnly) && pixels.save(&pngBuffer, "PNG"));
    ASSERT_TRUE(TestEnv::WriteFile(platform::WorldImportStlPath(),
                                   stltest::Solid(stltest::kWorld, stltest::Box(1, 1, 1), 1.5f)));
    struct Road {
        const char *what, *word;
        QString file;
        QList<int> boxAnswers; // the picture's progress box may take an answer first
        int64_t blocks;
    };
    const Road roads[] = {
        {"STL", "OpenSTL", write("one.stl", stltest::Solid(stltest::kCube20, stltest::Box(1, 1, 1))), {2}, 1},
        {"picture", "OpenIMG", write("one.png", png), {2, 2}, 0},
        {"world", "MineViewer", write("level.dat", QByteArray("level")), {2}, 1}};

    ShellHosts hosts;
    GetShellHooks().runWorldDialog = [](const QString &) { return true; };
    auto window = StartWindow(QString());
    ASSERT_TRUE(window);
    for (const Road &road : roads) {
        SCOPED_TRACE(road.what);
        {
            Answerer fresh({}, {2});
            ASSERT_TRUE(RunCommand(QStringLiteral("New"), fresh));
        }
        MakeEdit();
        ASSERT_EQ(BlockCount(), 1);
        const int snapshots = g_pData->m_nofUndo;
        {
            Answerer notSave({AnswerFileDialog(road.file)}, road.boxAnswers);
            ASSERT_TRUE(RunCommand(QLatin1String(road.word), notSave));
            EXPECT_TRUE(Told(notSave.boxes).contains(QStringLiteral("Do you want to save this workspace?")))
                << Told(notSave.boxes).join('\n').toStdString();
        }
        EXPECT_EQ(BlockCount(), road.blocks);
        EXPECT_EQ(g_pData->m_nofUndo, snapshots + 1) << "the import's snapshot";
        EXPECT_TRUE(FileContent(NewestSnapshot()) == WorkspaceContent())
            << "the newest snapshot is the import";
        EXPECT_EQ(g_workspaceChanged, 0) << "the next import adds without asking";
    }
    {
        Answerer fresh({}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), fresh));
    }
    ResetShellHooks();
}

TEST(ImportCommands, OpenStlNamesTheDocumentOnlyForBlocksAndRemembersTheSuffix)
{
    ShellHosts hosts;
    const QString a = TestEnv::MakeDir(QStringLiteral("A"));
    const QString part = a + QStringLiteral("/part.STL");
    ASSERT_TRUE(TestEnv::WriteFile(part, stltest::Solid(stltest::kCube20, stltest::Box(2, 1, 1))));
    const QString bad = a + QStringLiteral("/bad.stl");
    ASSERT_TRUE(TestEnv::WriteFile(bad, stltest::Solid("solid", stltest::Box(1, 1, 1))));
    auto window = StartWindow(QString());
    ASSERT_TRUE(window);

    // Into an empty workspace: the group, the document named after the file with no file of
    // its own, a first snapshot, and nothing to save.
    const int snapshots = g_pData->m_nofUndo;
    {
        Answerer open({AnswerFileDialog(part)});
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenSTL"), open));
        EXPECT_TRUE(Told(open.boxes).isEmpty()) << Told(open.boxes).join('\n').toStdString();
    }
    ASSERT_TRUE(Imported(QStringLiteral("part")));
    EXPECT_EQ(Imported(QStringLiteral("part"))->CubeCount(), 2);
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  part.vxw");
    EXPECT_TRUE(window->DocFilePath().isEmpty());
    EXPECT_EQ(g_docFromSTL, 1);
    EXPECT_EQ(g_pData->m_nofUndo, snapshots + 1);
    EXPECT_EQ(g_workspaceChanged, 0);

    // The next choice starts at the pattern of the last suffix in its folder. A refused file
    // is told, and the document keeps its name and title.
    g_docFromSTL = 0;
    {
        QString pattern, folder;
        Answerer open({[&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog || !dialog->isVisible())
                return false;
            pattern = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            folder = dialog->directory().absolutePath();
            return AnswerFileDialog(bad)(w);
        }});
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenSTL"), open));
        EXPECT_EQ(pattern, QStringLiteral("*.STL"));
        EXPECT_EQ(folder, a);
        EXPECT_EQ(Told(open.boxes), QStringList{QStringLiteral("Not supported STL format!")});
    }
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  part.vxw");
    EXPECT_EQ(g_docFromSTL, 0);
    EXPECT_EQ(g_pData->m_nofUndo, snapshots + 1);

    // "New" right after the import asks nothing.
    {
        Answerer none;
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), none));
        EXPECT_TRUE(Told(none.boxes).isEmpty()) << Told(none.boxes).join('\n').toStdString();
    }
    EXPECT_EQ(BlockCount(), 0);

    // Unsaved work: a cancelled choice asks nothing and keeps it; a chosen file asks, and
    // "Not save" gives the imported blocks alone.
    MakeEdit();
    {
        Answerer cancel({AnswerFileDialog(QString())});
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenSTL"), cancel));
        EXPECT_TRUE(Told(cancel.boxes).isEmpty());
    }
    EXPECT_EQ(BlockCount(), 1);
    {
        Answerer notSave({AnswerFileDialog(part)}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenSTL"), notSave));
        EXPECT_EQ(Told(notSave.boxes), QStringList{QStringLiteral("Do you want to save this workspace?")});
    }
    EXPECT_EQ(BlockCount(), 2);
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  part.vxw");
}

// A file whose head or length the import refuses is told before the save question, which
// then never comes: the work and the document's name stay. A file refused only at its facets,
// after "Not save" emptied the workspace, leaves a new document, not the old name over nothing.
TEST(ImportCommands, OpenStlRefusesBeforeTheQuestionAndLeavesNoOldNameOverNothing)
{
    ShellHosts hosts;
    const QString in = TestEnv::MakeDir(QStringLiteral("refused"));
    const QString reg = in + QStringLiteral("/reg1.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(reg, FourColouredBoxes()));
    const QByteArray one = stltest::Solid(stltest::kCube20, stltest::Box(1, 1, 1));
    const QString damaged = QStringLiteral("The file is damaged and cannot be read.");
    struct Refused {
        const char *name;
        QByteArray bytes;
        QStringList told;
    };
    const Refused files[] = {
        {"empty.stl", QByteArray(), {damaged}},
        {"short.stl", one.left(60), {damaged}},
        {"ascii.stl",
         QByteArray("solid part\nfacet normal 0 0 1\nendsolid part\n").leftJustified(200, ' '),
         {QStringLiteral("Not supported STL format!")}},
        {"brick.stl",
         stltest::Solid("ZENTRO V1.0 L:20", stltest::Box(1, 1, 1)),
         {QStringLiteral("Export files saved in Lego mode cannot be read.")}},
        {"length.stl", one + QByteArray(50, '\0'), {damaged}},
        {"nofacet.stl", one.left(84).replace(80, 4, QByteArray(4, '\0')), {}}};
    auto window = StartWindow(reg);
    ASSERT_TRUE(window);
    MakeEdit();
    const Content work = WorkspaceContent();
    const int snapshots = g_pData->m_nofUndo;
    for (const Refused &file : files) {
        SCOPED_TRACE(file.name);
        const QString path = in + QLatin1Char('/') + QLatin1String(file.name);
        ASSERT_TRUE(TestEnv::WriteFile(path, file.bytes));
        Answerer open({AnswerFileDialog(path)}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenSTL"), open));
        EXPECT_EQ(Told(open.boxes), file.told) << Told(open.boxes).join('\n').toStdString();
        EXPECT_TRUE(WorkspaceContent() == work);
        EXPECT_EQ(g_workspaceChanged, 1);
        EXPECT_EQ(g_pData->m_nofUndo, snapshots);
        EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  reg1.vxw");
        EXPECT_EQ(window->DocFilePath(), reg);
    }

    // The block edge is found at the first facet, after the question: "Not save" has emptied
    // the workspace, and the document is a new one, as New leaves it.
    MakeEdit();
    const QString scaled = in + QStringLiteral("/scaled.stl");
    ASSERT_TRUE(TestEnv::WriteFile(scaled, stltest::Solid(stltest::kCube20, stltest::Box(1, 1, 1), 2.0f)));
    {
        Answerer open({AnswerFileDialog(scaled)}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenSTL"), open));
        ASSERT_EQ(Told(open.boxes).size(), 2) << Told(open.boxes).join('\n').toStdString();
        EXPECT_EQ(Told(open.boxes)[0], QStringLiteral("Do you want to save this workspace?"));
        EXPECT_TRUE(Told(open.boxes)[1].startsWith(QLatin1String("The size of the block is not constant")));
    }
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  untitled.vxw");
    EXPECT_EQ(window->DocPath().toStdString(), "untitled.vxw");
    EXPECT_TRUE(window->DocFilePath().isEmpty());
    EXPECT_EQ(g_docFromVXW + g_docFromSTL + g_docFromImage, 0);
}

TEST(ImportCommands, WorldRoadThroughTheWorldDialogHook)
{
    ShellHosts hosts;
    const QString saves = QDir::homePath() + QStringLiteral("/.minecraft/saves/Home");
    ASSERT_TRUE(QDir().mkpath(saves));
    const QString levelDat = saves + QStringLiteral("/level.dat");
    ASSERT_TRUE(TestEnv::WriteFile(levelDat, QByteArray("level")));
    const QString upper = saves + QStringLiteral("/LEVEL.DAT");
    ASSERT_TRUE(TestEnv::WriteFile(upper, QByteArray("level")));
    const QString text = saves + QStringLiteral("/level.txt");
    ASSERT_TRUE(TestEnv::WriteFile(text, QByteArray("level")));
    auto window = StartWindow(QString());
    ASSERT_TRUE(window);

    const QString stl = platform::WorldImportStlPath();

    // No file from an earlier export: nothing, and no question even with unsaved work.
    QFile::remove(stl);
    MakeEdit();
    {
        Answerer none;
        EXPECT_FALSE(window->LoadMinecraftSTL());
        EXPECT_TRUE(Told(none.boxes).isEmpty());
    }

    // An old export lies there from now on.
    const QByteArray world = stltest::Solid(stltest::kWorld, stltest::Box(3, 2, 1), 1.5f);
    ASSERT_TRUE(TestEnv::WriteFile(stl, world));
    const int64_t held = BlockCount();
    const int snapshots = g_pData->m_nofUndo;

    // Without a world dialog "MineViewer" does nothing at all.
    GetShellHooks().runWorldDialog = nullptr;
    {
        Answerer none;
        ASSERT_TRUE(RunCommand(QStringLiteral("MineViewer"), none, 5000));
    }
    QStringList asked;
    bool accept = false;
    GetShellHooks().runWorldDialog = [&](const QString &path) {
        asked << path;
        return accept;
    };
    // The choice cancelled, another kind of file, ".DAT" in capitals, a dialog that ends
    // rejected: nothing imported.
    QString start;
    {
        Answerer cancelled({[&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog || !dialog->isVisible())
                return false;
            start = dialog->directory().absolutePath();
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Minecraft File"));
            return AnswerFileDialog(QString())(w);
        }});
        ASSERT_TRUE(RunCommand(QStringLiteral("MineViewer"), cancelled));
    }
    EXPECT_EQ(start, QDir::homePath() + QStringLiteral("/.minecraft/saves"));
    for (const QString &chosen : {text, upper}) {
        Answerer other({AnswerFileDialog(chosen)});
        ASSERT_TRUE(RunCommand(QStringLiteral("MineViewer"), other));
    }
    EXPECT_TRUE(asked.isEmpty());
    {
        Answerer rejected({AnswerFileDialog(levelDat)});
        ASSERT_TRUE(RunCommand(QStringLiteral("MineViewer"), rejected));
    }
    EXPECT_EQ(asked, QStringList{levelDat});
    EXPECT_EQ(BlockCount(), held);
    EXPECT_EQ(g_pData->m_nofUndo, snapshots);

    // Accepted: the save question, then the export's blocks as "kivotemp.vxw", one snapshot.
    accept = true;
    {
        Answerer accepted({AnswerFileDialog(levelDat)}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("MineViewer"), accepted));
        EXPECT_EQ(Told(accepted.boxes).size(), 1);
    }
    ASSERT_TRUE(Imported(QStringLiteral("kivotemp")));
    EXPECT_EQ(BlockCount(), 6);
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  kivotemp.vxw");
    EXPECT_EQ(window->CurrentFolder(), platform::WorldImportFolder() + QLatin1Char('/'));
    EXPECT_EQ(g_pData->m_nofUndo, snapshots + 1);
    ResetShellHooks();
}
