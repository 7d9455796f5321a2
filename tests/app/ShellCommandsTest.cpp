// The workspace file commands in the real program: each command word queued as the menus
// queue it, Qt's file dialog and the message boxes answered, the files on disk checked after
// every command.

#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"
#include "model/files/OlderKinds.h"
#include "model/files/TempSaveFiles.h"
#include "model/users/BlockStore.h"
#include "model/users/Users.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/TreeView.h"

namespace {

QByteArray JointEntry(const QString &name, int id, const QString &parent)
{
    return QStringLiteral("Joint [0]\n-\n%1[id=%2]\nparent=%3\ncenter=0,0,0\ncmin=0,0,0\ncmax=0,0,0\n"
                          "angle=0,0,0\namin=0,0,0\namax=0,0,0\nLEGO=--null--:OFF\n")
        .arg(name)
        .arg(id)
        .arg(parent)
        .toUtf8();
}

// The item texts of the group tree, depth-first, indented by two blanks a level.
QStringList TreeTexts(QTreeWidget *tree)
{
    QStringList out;
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        out << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

// A step that checks the name the save dialog proposes, then answers with path.
Answerer::Step ExpectProposal(const QString &name, const QString &path, QString *seen)
{
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog || !dialog->isVisible())
            return false;
        *seen = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        Q_UNUSED(name);
        return AnswerFileDialog(path)(w);
    };
}

bool HasThumbnail(const QString &path)
{
    const QByteArray b = TestEnv::ReadFile(path);
    return b.size() > 48 && b.mid(32, 4) == QByteArray::fromHex("5500a555");
}

int CubeGroups()
{
    int n = 0;
    for (C_GROUP *g : gc_groupList)
        n += g->m_groupID >= 0 && g->CubeCount() > 0;
    return n;
}

} // namespace

TEST(ShellCommands, OpenEditSaveInPlaceSelectedPictureHomeAndNew)
{
    ShellHosts hosts;
    const QString a = TestEnv::MakeDir(QStringLiteral("A"));
    const QString house = a + QStringLiteral("/house.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(house, FourColouredBoxes()));
    auto window = StartWindow(QString());
    ASSERT_TRUE(window);

    // A file that cannot be read is told and changes neither the document nor the title.
    {
        const QString bad = a + QStringLiteral("/bad.vxw");
        ASSERT_TRUE(TestEnv::WriteFile(bad, "this is text, not a workspace"));
        Answerer open({AnswerFileDialog(bad)});
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenVXW"), open));
        EXPECT_EQ(window->DocName(), QStringLiteral("untitled.vxw"));
        EXPECT_TRUE(window->DocFilePath().isEmpty());
        EXPECT_EQ(g_docFromVXW, 0);
    }

    // The joint file beside the workspace names its groups' nodes by the ids the open gives.
    {
        Answerer open({AnswerFileDialog(house)});
        // Written after start-up: the ids of a fresh workspace's first groups.
        ASSERT_TRUE(TestEnv::WriteFile(a + QStringLiteral("/house.jnt"),
                                       JointEntry("Roof", 1, "Base") + JointEntry("Base", 0, "NULL")));
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenVXW"), open));
    }
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  house.vxw");
    EXPECT_EQ(CubeGroups(), 4);
    EXPECT_EQ(TreeTexts(window->Form().GroupTree), (QStringList{"house", "  Base", "    Roof"}));
    EXPECT_EQ(g_docFromVXW, 1);

    // An edit, then "Save" in place: the snapshot frame waits for its shutter; the file is
    // written with its thumbnail and only then counts as saved.
    const QByteArray before = TestEnv::ReadFile(house);
    MakeEdit();
    ASSERT_EQ(g_workspaceChanged, 1);
    {
        Answerer none;
        ASSERT_TRUE(RunCommand(QStringLiteral("Save"), none));
        EXPECT_TRUE(none.boxes.isEmpty()) << none.boxes.join('\n').toStdString();
    }
    ASSERT_EQ(g_pView->m_captureState, 1);
    EXPECT_EQ(g_workspaceChanged, 1) << "not saved before the file is written";
    EXPECT_EQ(TestEnv::ReadFile(house), before);
    ClickShutter(*window);
    ASSERT_TRUE(WaitFor([&] { return g_workspaceChanged == 0; }, 20000));
    EXPECT_TRUE(HasThumbnail(house));
    EXPECT_NE(TestEnv::ReadFile(house), before);

    // "SaveSelected" without a selection asks and does nothing; with one it writes the group
    // alone and leaves the workspace changed and the document as it was.
    MakeEdit();
    {
        Answerer ask({}, {1});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveSelected"), ask));
        EXPECT_EQ(ask.boxes.size(), 1);
    }
    const QString b = TestEnv::MakeDir(QStringLiteral("B"));
    const QString selected = b + QStringLiteral("/one.vxw");
    C_GROUP *first = nullptr;
    for (C_GROUP *g : gc_groupList)
        if (!first && g->m_groupID >= 0 && g->CubeCount() > 0)
            first = g;
    ASSERT_NE(first, nullptr);
    g_pCtrl->m_selectedGroupID = first->m_groupID;
    {
        QString proposed;
        Answerer ask({ExpectProposal(QString(), selected, &proposed)}, {1});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveSelected"), ask));
        EXPECT_EQ(proposed, first->m_groupName + QStringLiteral(".vxw"));
    }
    ClickShutter(*window);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(selected); }, 20000));
    QTest::qWait(200);
    EXPECT_EQ(g_workspaceChanged, 1);
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  house.vxw");
    EXPECT_EQ(window->DocFilePath(), QFileInfo(house).absoluteFilePath());
    g_pCtrl->m_selectedGroupID = -1;

    // "SaveIMG" into B, where a stranger with the document's name lives: the picture is
    // written; the next "Save" still goes to A's file, never to B's.
    const QString stranger = b + QStringLiteral("/house.vxw");
    ASSERT_TRUE(TestEnv::WriteFile(stranger, "not ours"));
    const QString picture = b + QStringLiteral("/view.png");
    {
        Answerer pic({AnswerFileDialog(picture)});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveIMG"), pic));
    }
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(picture); }, 20000));
    EXPECT_FALSE(QImage(picture).isNull());
    EXPECT_EQ(window->CurrentFolder(), QDir::cleanPath(b) + QLatin1Char('/'));
    MakeEdit();
    {
        Answerer none;
        ASSERT_TRUE(RunCommand(QStringLiteral("Save"), none));
    }
    ClickShutter(*window);
    ASSERT_TRUE(WaitFor([&] { return g_workspaceChanged == 0; }, 20000));
    EXPECT_EQ(TestEnv::ReadFile(stranger), QByteArray("not ours"));
    EXPECT_TRUE(HasThumbnail(house));

    // "Home": without Ctrl the camera aims at the origin, with Ctrl at the models' centre.
    {
        Answerer none;
        g_pCtrl->m_ctrlPressed = 0;
        ASSERT_TRUE(RunCommand(QStringLiteral("Home"), none));
        double target[3];
        g_pView->m_vp3D->GetTarget(target);
        EXPECT_EQ(target[0], 0);
        EXPECT_EQ(target[1], 0);
        double az, inc, roll;
        g_pView->m_vp3D->GetOrbit(&az, &inc, &roll);
        EXPECT_EQ(az, 30);
        EXPECT_EQ(inc, 60);
        g_pCtrl->m_ctrlPressed = 1;
        ASSERT_TRUE(RunCommand(QStringLiteral("Home"), none));
        const STFITRESULT fit = *g_pView->FitCameraToModels(g_pView->m_vp3D, 5.0);
        g_pView->m_vp3D->GetTarget(target);
        EXPECT_NEAR(target[0], fit.x, 1e-6);
        EXPECT_NEAR(target[1], fit.y, 1e-6);
        g_pCtrl->m_ctrlPressed = 0;
    }

    // "New": Cancel keeps everything; Save with its dialog cancelled keeps everything; Not
    // save clears the workspace, TempSave and the document.
    MakeEdit();
    const int groups = CubeGroups();
    {
        Answerer cancel({}, {0});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), cancel));
        EXPECT_EQ(cancel.boxes.size(), 1);
        EXPECT_EQ(CubeGroups(), groups);
    }
    {
        Answerer saveCancelled({AnswerFileDialog(QString())}, {1});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), saveCancelled));
        EXPECT_EQ(CubeGroups(), groups);
        EXPECT_EQ(g_workspaceChanged, 1);
        EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  house.vxw");
    }
    {
        Answerer notSave({}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), notSave));
    }
    EXPECT_EQ(CubeGroups(), 0);
    EXPECT_EQ(g_workspaceChanged, 0);
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  untitled.vxw");
    EXPECT_TRUE(window->DocFilePath().isEmpty());
    EXPECT_TRUE(QDir(TempSaveFolder()).entryList(QDir::Files).isEmpty());

    // New's "Save" goes on only after the whole workspace was written: its dialog offers
    // workspace files alone, a board file's name is refused and every block stays; a .vxw
    // name is written with the blocks, then the workspace is cleared.
    struct SaveCase {
        const char *name;
        QStringList told;
        int groupsAfter;
    };
    const SaveCase saves[] = {
        {"x.lego", {"Do you want to save this workspace?", "Error in file extension."}, 1},
        {"kept.vxw", {"Do you want to save this workspace?"}, 0}};
    MakeEdit();
    const Content made = WorkspaceContent();
    for (const SaveCase &save : saves) {
        SCOPED_TRACE(save.name);
        const QString target = a + QLatin1Char('/') + QLatin1String(save.name);
        QStringList filters;
        Answerer answers({[&](QWidget *w) {
                             auto *dialog = qobject_cast<QFileDialog *>(w);
                             if (!dialog || !dialog->isVisible())
                                 return false;
                             filters = dialog->nameFilters();
                             return AnswerFileDialog(target)(w);
                         }},
                         {1});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), answers));
        EXPECT_EQ(answers.boxes, save.told);
        EXPECT_EQ(filters, QStringList{QStringLiteral("MOLDARIS Files (*.vxw)")});
        EXPECT_EQ(CubeGroups(), save.groupsAfter);
        EXPECT_EQ(g_workspaceChanged, save.groupsAfter > 0 ? 1 : 0);
        EXPECT_FALSE(QFile::exists(a + QStringLiteral("/x.lego")));
    }
    EXPECT_TRUE(FileContent(a + QStringLiteral("/kept.vxw")) == made);
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  untitled.vxw");
    window->RepaintTimer()->stop();
}

TEST(ShellCommands, SaveAsProposesTheTimeStampedNameAndWritesBoardFiles)
{
    ShellHosts hosts;
    auto window = StartWindow(QString());
    ASSERT_TRUE(window);
    Kivo3D::SetNameClockForTest(QDateTime(QDate(2026, 3, 3), QTime(14, 5)).toMSecsSinceEpoch());
    MakeEdit();
    const QString dir = TestEnv::MakeDir(QStringLiteral("saveas"));

    // notes.txt: the extension message; nothing written, the document as it was.
    {
        QString proposed;
        Answerer ask({ExpectProposal(QString(), dir + QStringLiteral("/notes.txt"), &proposed)});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveAs"), ask));
        EXPECT_EQ(proposed, QStringLiteral("Work(0303_1405).vxw"));
        ASSERT_EQ(ask.boxes.size(), 1);
        EXPECT_EQ(ask.boxes[0], QStringLiteral("Error in file extension."));
    }
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(window->DocName(), QStringLiteral("untitled.vxw"));

    // house.lego: the board file at once, its picture at the shutter; the document stays.
    const QString lego = dir + QStringLiteral("/house.lego");
    {
        Answerer ask({AnswerFileDialog(lego)});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveAs"), ask));
        EXPECT_TRUE(ask.boxes.isEmpty()) << ask.boxes.join('\n').toStdString();
    }
    EXPECT_TRUE(QFile::exists(lego));
    ClickShutter(*window);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(dir + QStringLiteral("/house.png")); }, 20000));
    EXPECT_EQ(window->DocName(), QStringLiteral("untitled.vxw"));

    // A .vxw target: written (thumbnail at the shutter), the document renamed.
    const QString vxw = dir + QStringLiteral("/tower.vxw");
    {
        Answerer ask({AnswerFileDialog(vxw)});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveAs"), ask));
    }
    ClickShutter(*window);
    ASSERT_TRUE(WaitFor([&] { return g_workspaceChanged == 0; }, 20000));
    EXPECT_TRUE(HasThumbnail(vxw));
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  tower.vxw");
    EXPECT_EQ(g_docFromVXW, 1);
    window->RepaintTimer()->stop();
}

TEST(ShellCommands, FailedSaveKeepsFlagNameOldFileAndWindow)
{
    ShellHosts hosts;
    const QString dir = TestEnv::MakeDir(QStringLiteral("fail"));
    const QString file = dir + QStringLiteral("/w.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(file, FourColouredBoxes()));
    auto window = StartWindow(file);
    ASSERT_TRUE(window);
    g_docFromVXW = 1;
    const QByteArray old = TestEnv::ReadFile(file);
    // A folder where the writer's temporary file must go: the write fails, also for root.
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/__unique__.tmp")));
    MakeEdit();
    const QString cannotSave = QStringLiteral("Cannot save the file. The old file is kept.");

    {
        Answerer none;
        ASSERT_TRUE(RunCommand(QStringLiteral("Save"), none));
    }
    {
        Answerer afterShutter;
        ClickShutter(*window);
        ASSERT_TRUE(WaitFor([&] { return !afterShutter.boxes.isEmpty(); }, 20000));
        EXPECT_EQ(afterShutter.boxes.first(), cannotSave);
    }
    EXPECT_EQ(g_workspaceChanged, 1);
    EXPECT_EQ(TestEnv::ReadFile(file), old);

    {
        Answerer ask({AnswerFileDialog(dir + QStringLiteral("/other.vxw"))});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveAs"), ask));
        ClickShutter(*window);
        ASSERT_TRUE(WaitFor([&] { return ask.boxes.contains(cannotSave); }, 20000));
        EXPECT_EQ(ask.boxes.last(), cannotSave) << ask.boxes.join('\n').toStdString();
    }
    EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  w.vxw");
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/other.vxw")));

    // The close: Save fails, so the window stays open with the work marked unsaved.
    {
        Answerer ask({}, {1, 0});
        EXPECT_FALSE(window->CloseManager(true));
        ASSERT_TRUE(WaitFor([&] { return !ask.boxes.isEmpty(); }, 5000));
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(g_workspaceChanged, 1);
    EXPECT_EQ(TestEnv::ReadFile(file), old);
    window->RepaintTimer()->stop();
}

// New asks exactly while the work on screen is in no file, and Cancel then keeps every block.
// An open adds the file's groups to the blocks already there, unsaved or from another file: the
// two together are in no file. Only into an empty workspace, also one the older kinds' question
// has emptied, is the file the document. Box A, box B, Undo, save, Redo: box B is in no file;
// Undo back to the saved step is the file again.
TEST(ShellCommands, NewAsksAfterAnOpenIntoBlocksAndARedoPastTheSave)
{
    ShellHosts hosts;
    const QString dir = TestEnv::MakeDir(QStringLiteral("openinto"));
    const QString house = dir + QStringLiteral("/house.vxw");
    ASSERT_TRUE(WriteColouredWorkspace(house, FourColouredBoxes()));
    OlderWorkspace w;
    w.halfX = w.halfY = w.height = 400;
    w.blockRes = 20;
    w.records = {OlderRecord{0, 0, 10, 3, 0x00FF0000}, OlderRecord{20, 0, 10, 3, 0x00FF0000}};
    const QString older = dir + QStringLiteral("/older.vxw");
    ASSERT_TRUE(TestEnv::WriteFile(older, BuildOlderWorkspace(0x55A00000, w)));
    auto window = StartWindow(QString());
    ASSERT_TRUE(window);
    const auto run = [](const char *word) {
        Answerer none;
        return RunCommand(QLatin1String(word), none);
    };
    // New answered Cancel: whether it asked, and that an answer kept every block.
    const auto newAsks = [](const char *what, bool asks) {
        const int64_t blocks = g_pCtrl->CountAllBlocks();
        Answerer cancel({}, {0});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), cancel));
        EXPECT_EQ(cancel.boxes.size(), asks ? 1 : 0) << what;
        EXPECT_EQ(g_pCtrl->CountAllBlocks(), asks ? blocks : 0) << what;
    };
    const struct {
        const char *what;
        bool openHouseFirst;
        bool edit;
        QString file;
        bool asksOnOpen; // the older kinds ask before they clear the workspace: Not save
        bool changed;
    } cases[] = {
        {"empty workspace", false, false, house, false, false},
        {"unsaved blocks", false, true, house, false, true},
        {"blocks of a file", true, false, house, false, true},
        {"an older kind after Not save", false, true, older, true, false},
    };
    for (const auto &c : cases) {
        {
            Answerer notSave({}, {2});
            ASSERT_TRUE(RunCommand(QStringLiteral("New"), notSave));
        }
        if (c.openHouseFirst) {
            Answerer open({AnswerFileDialog(house)});
            ASSERT_TRUE(RunCommand(QStringLiteral("OpenVXW"), open));
            ASSERT_EQ(g_workspaceChanged, 0);
        }
        if (c.edit)
            MakeEdit();
        {
            // The open's progress box takes an answer too, before or after the question.
            Answerer open({AnswerFileDialog(c.file)}, {2, 2});
            ASSERT_TRUE(RunCommand(QStringLiteral("OpenVXW"), open));
            EXPECT_EQ(open.boxes.filter(QStringLiteral("save")).size(), c.asksOnOpen ? 1 : 0) << c.what;
        }
        ASSERT_GT(g_pCtrl->CountAllBlocks(), 0) << c.what;
        EXPECT_EQ(g_workspaceChanged, c.changed ? 1 : 0) << c.what;
        newAsks(c.what, c.changed);
    }

    {
        Answerer notSave({}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), notSave));
    }
    MakeEdit();
    MakeEdit();
    ASSERT_TRUE(run("Undo"));
    {
        Answerer ask({AnswerFileDialog(dir + QStringLiteral("/a.vxw"))});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveAs"), ask));
    }
    ClickShutter(*window);
    ASSERT_TRUE(WaitFor([&] { return g_workspaceChanged == 0; }, 20000));
    ASSERT_TRUE(run("Redo"));
    ASSERT_EQ(CubeGroups(), 2);
    newAsks("redone past the save", true);
    ASSERT_TRUE(run("Undo"));
    newAsks("undone back to the save", false);
    window->RepaintTimer()->stop();
}

TEST(ShellCommands, TreeLeavesOutMissingParentsAndLoopsAndPlacesChildrenFirstNodes)
{
    ShellHosts hosts;
    auto window = StartWindow(QString());
    ASSERT_TRUE(window);
    STBLOCKSTORE &store = window->MainView()->m_blockStore;
    MODEL *model = FindUserByName(QStringLiteral("Me"))->GetOrCreateCurrentModel();
    ASSERT_NE(model, nullptr);
    model->m_fileBaseName = QStringLiteral("robot");
    auto node = [&](const char *name, int id, const char *parentName, GROUP_INFO *parent) {
        auto *n = new GROUP_INFO;
        n->m_name = QLatin1String(name);
        n->m_groupID = id;
        n->m_parentName = QLatin1String(parentName);
        n->m_parent = parent;
        STBLOCKGROUP *joint = store.AddGroup(id);
        joint->m_vector[0] = 10 * id;
        return n;
    };
    GROUP_INFO *body = node("body", 1, "NULL", nullptr);
    GROUP_INFO *arm = node("arm", 2, "body", body);
    GROUP_INFO *orphan = node("orphan", 3, "gone", nullptr);
    GROUP_INFO *loopA = node("loopA", 4, "loopB", nullptr);
    GROUP_INFO *loopB = node("loopB", 5, "loopA", loopA);
    loopA->m_parent = loopB;
    // The child is listed before its parent.
    model->m_nodes = {arm, orphan, loopA, loopB, body};
    EXPECT_EQ(window->RefreshTree(), QStringLiteral("Ok:"));
    EXPECT_EQ(TreeTexts(window->Form().GroupTree), (QStringList{"robot", "  body", "    arm"}));
    EXPECT_EQ(arm->m_groupVector[0], 10); // its joint minus its parent's
    EXPECT_EQ(body->m_groupVector[0], 10);
    window->RepaintTimer()->stop();
}
