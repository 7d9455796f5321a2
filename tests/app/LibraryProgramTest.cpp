// The model library panel in the whole program: library files in the documents folder, the
// KivoLib page opened with its button, items clicked, dropped, dragged out of the panel and
// into its remove corner, the MyLib add box answered through Qt's file dialog, the LEGO page
// that entering LEGO mode opens, and the page list that Current.cfg keeps and a restored run
// opens again. A picture of the panel is kept for a person to look at.

#include "ProgramWindow.h"
#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/ShellHooks.h"
#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"
#include "model/files/TempSaveFiles.h"
#include "platform/AppPaths.h"
#include "support/ArtifactFolder.h"
#include "support/MdlBytes.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/S_SLIDER.h"
#include "view/library/LibraryPage.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzCanvas.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

double LibScrollOffset()
{
    return double(g_mdlSlider.m_top) - g_libScrollValue - g_mdlSlider.m_bottom;
}

class LibraryProgram : public ProgramWindowTest {
protected:
    // Library files of one colour each (B, G, R bytes), two blocks apart in x.
    QStringList WriteKivoLib(const QList<std::array<uint8_t, 4>> &colours)
    {
        const QString folder = platform::DocumentsFolder() + QStringLiteral("/KIVOModel");
        QDir().mkpath(folder);
        QStringList files;
        for (int i = 0; i < colours.size(); ++i) {
            const QString path = folder + QStringLiteral("/m%1.mdl").arg(i);
            EXPECT_TRUE(WriteBytes(
                path, MdlFile({{0, 0, 0, 0x808080}, {2, 0, 0, 0x808080}}, 0xAAAA5555u, colours[i])));
            files << path;
        }
        return files;
    }
    STLIBPAGE *Page() const { return g_pView->FindLibraryPage(g_currentLibraryId, -1); }
    // The centre of an item in widget pixels.
    QPoint ItemAt(const STLIBITEM *item) const
    {
        const qzViewport *vp = m_view->FindViewport("LibView");
        const double yGL = vp->m_pixelY + LibScrollOffset() + item->centre[1];
        return QPoint(int(vp->m_pixelX + item->centre[0]), H() - int(yGL));
    }
    int Groups() const { return int(gc_groupList.size()); }
    bool TexturesMade() const
    {
        const STLIBPAGE *p = Page();
        if (!p)
            return false;
        for (const STLIBITEM *item : p->items)
            if (item->textureId <= 0)
                return false;
        return true;
    }
};

TEST_F(LibraryProgram, KivoLibItemsArePlacedDroppedDraggedOutAndRemoved)
{
    // The shape menu covers the panel's first row: the rows below it are used.
    const QList<std::array<uint8_t, 4>> colours = {{0, 0, 0, 255},    {0, 0, 0, 255},   {0, 0, 0, 255},
                                                   {0, 0, 255, 255},  {0, 255, 0, 255}, {255, 0, 0, 255},
                                                   {0, 255, 255, 255}};
    const QStringList files = WriteKivoLib(colours);
    Click(At(MENU_LIB));
    ASSERT_TRUE(WaitFor(
        [&] {
            Frames(1);
            return TexturesMade();
        },
        20000));
    STLIBPAGE *page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->items.size(), 7);
    EXPECT_EQ(g_currentLibraryId, 64);

    // The thumbnails show their pictures' colours (the pointer over the panel: full opacity).
    Move(ItemAt(page->items[6]));
    Frames(3);
    const QImage shot = m_view->grabFrameBuffer();
    shot.save(ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR)) + QStringLiteral("/library-panel.png"));
    for (int i = 3; i < 7; ++i) {
        SCOPED_TRACE(i);
        const QPoint p = ItemAt(page->items[i]) + QPoint(10, 10);
        const QColor c = shot.pixelColor(p);
        EXPECT_NEAR(c.red(), colours[i][2], 40);
        EXPECT_NEAR(c.green(), colours[i][1], 40);
        EXPECT_NEAR(c.blue(), colours[i][0], 40);
    }

    // A click holds the model in job 3; a click on the floor drops it, one undo step.
    const QPoint floor = Screen(0, 0, 0);
    int groups = Groups();
    int undo = g_pData->m_undoPtr;
    Click(ItemAt(page->items[3]));
    EXPECT_EQ(g_pCtrl->m_currentJob, 3);
    ASSERT_NE(g_pView->m_pCursorGroup, nullptr);
    Move(floor);
    Frames(2);
    Click(floor);
    EXPECT_EQ(Groups(), groups + 1);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(gc_groupList.last()->m_hidden, 0);
    EXPECT_EQ(gc_groupList.last()->CubeCount(), 2);
    EXPECT_EQ(g_pData->m_undoPtr, undo + 1);

    // A drag out of the panel carries the model as job 29; the release lays it down.
    groups = Groups();
    undo = g_pData->m_undoPtr;
    Drag(ItemAt(page->items[4]), floor + QPoint(40, 0), Qt::LeftButton,
         [] { EXPECT_EQ(g_pCtrl->m_currentJob, 29); });
    Frames(1);
    EXPECT_EQ(Groups(), groups + 1);
    EXPECT_EQ(gc_groupList.last()->m_hidden, 0);
    EXPECT_EQ(g_pData->m_undoPtr, undo + 1);
    EXPECT_EQ(g_libItemDragged, nullptr);

    // A drag inside the panel into its corner takes the item off the page, not off the disk.
    const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
    const QPoint corner(int(lib->area[1] - 30), H() - int(lib->area[3] - 30));
    groups = Groups();
    STLIBITEM *third = page->items[5];
    Press(ItemAt(third));
    for (int k = 1; k <= 6; ++k) {
        Move(ItemAt(third) + (corner - ItemAt(third)) * k / 6, Qt::LeftButton);
        Frames(1);
    }
    EXPECT_EQ(g_libRemoveArmed, 1);
    Release(corner);
    Frames(1);
    EXPECT_EQ(page->items.size(), 6);
    EXPECT_FALSE(page->items.contains(third));
    EXPECT_TRUE(QFileInfo::exists(files[5]));
    EXPECT_EQ(Groups(), groups);

    // Current.cfg lists the page as it stands.
    QStringList recorded;
    ASSERT_TRUE(g_fileHost->LibraryPageItems(64, &recorded));
    for (QString &path : recorded)
        path = QDir::cleanPath(path); // the folder's own '/' and the separator
    QStringList kept = files;
    kept.removeAt(5);
    EXPECT_EQ(recorded, kept);
}

TEST_F(LibraryProgram, MyLibTakesTwoFilesThroughTheFileDialogOnEveryOpen)
{
    const QStringList files = WriteKivoLib({{0, 0, 255, 255}, {0, 255, 0, 255}});
    const auto pickBoth = [&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog || !dialog->isVisible())
            return false;
        dialog->setDirectory(QFileInfo(files[0]).path());
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("\"m0.mdl\" \"m1.mdl\""));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    };
    Answerer answers({pickBoth, pickBoth});
    EXPECT_EQ(g_pView->OpenLibraryPage(16, -1), 2);
    EXPECT_EQ(g_pView->OpenLibraryPage(16, -1), 4);
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(g_currentLibraryId, 16);
    ASSERT_EQ(Page()->items.size(), 4);
    EXPECT_EQ(Page()->items[2]->path, files[0]);
    EXPECT_EQ(Page()->items[2]->row, 0);
    EXPECT_EQ(Page()->items[2]->column, 2);
    EXPECT_GT(Page()->items[0]->textureId, 0);
    // A cancelled dialog leaves the page as it was.
    Answerer cancel({AnswerFileDialog(QString())});
    EXPECT_EQ(g_pView->OpenLibraryPage(16, -1), 0);
    EXPECT_EQ(Page()->items.size(), 4);
}

TEST_F(LibraryProgram, LegoModeOpensThePageOfTheChosenBrickKind)
{
    // Two brick models of the Mixed kind with thumbnails; the Nano folder without any.
    const QString lego = platform::DocumentsFolder() + QStringLiteral("/Lego/");
    for (const char *kind : {"Mixed", "Nano"}) {
        QDir(lego + QLatin1String(kind)).removeRecursively();
        QDir().mkpath(lego + QLatin1String(kind));
    }
    for (const char *name : {"b.vxw", "a.vxw"})
        ASSERT_TRUE(WriteBytes(lego + QStringLiteral("Mixed/") + QLatin1String(name),
                               WorkspaceHeadBytes(0x55A31234u, 1, true)));
    GetShellHooks().askBrickKind = [](QWidget *, int *kind) {
        *kind = 1;
        return 1;
    };
    g_commandQueue.append(QStringLiteral("LEGO"));
    ASSERT_TRUE(WaitFor([] { return g_legoMode == 1 && g_commandQueue.isEmpty(); }, 20000));
    ResetShellHooks();
    EXPECT_EQ(g_legoKind, 1);
    const STLIBPAGE *mixed = g_pView->FindLibraryPage(32, 1);
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->name, QStringLiteral("LegoMixed"));
    EXPECT_EQ(g_currentLibraryId, 32);
    ASSERT_EQ(mixed->items.size(), 2);
    EXPECT_EQ(QFileInfo(mixed->items[0]->path).fileName(), QStringLiteral("a.vxw"));
    EXPECT_EQ(mixed->items[0]->kind, 2);
    ASSERT_TRUE(WaitFor(
        [&] {
            Frames(1);
            return mixed->items[1]->textureId > 0;
        },
        20000));

    // An empty folder makes no page and keeps the shown one; the kind still follows.
    EXPECT_EQ(g_pView->OpenLibraryPage(32, 2), 0);
    EXPECT_EQ(g_legoKind, 2);
    EXPECT_EQ(g_pView->FindLibraryPage(32, 2), nullptr);
    EXPECT_EQ(g_currentLibraryId, 32);
}

} // namespace

// A run that ended without closing leaves a snapshot and Current.cfg; the next start restores
// the workspace and opens the library pages the file lists: KivoLib from its folder, MyLib
// from the recorded files (one of them gone since).
TEST(LibraryProgramRestore, RestoredRunReopensTheLibraryPagesOfCurrentCfg)
{
    ShellHosts hosts;
    const QString docs = platform::DocumentsFolder();
    for (const char *name : {"KIVOModel/k0.mdl", "KIVOModel/k1.mdl", "mine/m0.mdl", "mine/m1.mdl"})
        ASSERT_TRUE(
            TestEnv::WriteFile(docs + QLatin1Char('/') + QLatin1String(name), MdlFile({{0, 0, 0, 0xff}})));
    const QString tempSave = TempSaveFolder();
    ASSERT_TRUE(QDir().mkpath(tempSave));
    ASSERT_TRUE(WriteColouredWorkspace(tempSave + QStringLiteral("/0000.vxw"), FourColouredBoxes()));
    QFile::remove(tempSave + QStringLiteral("/_Closed_"));
    const QString m0 = docs + QStringLiteral("/mine/m0.mdl"), m1 = docs + QStringLiteral("/mine/m1.mdl");
    const QString cfg =
        QStringLiteral("Workspace|%1/boxes.vxw\r\n[KIVO_LIB_TYPE]:1\r\n%1/KIVOModel//k0.mdl\r\n"
                       "MY_LIB_TYPE]:3\r\n%2\r\n%1/mine/gone.mdl\r\n%3\r\n")
            .arg(docs, m0, m1);
    ASSERT_TRUE(TestEnv::WriteFile(tempSave + QStringLiteral("/Current.cfg"), cfg.toUtf8()));

    auto window = StartWindow(QString());
    ASSERT_TRUE(window);
    EXPECT_TRUE(
        hosts.view.messages.contains(QStringLiteral("The workspace recently saved is retored successfully.")))
        << hosts.view.messages.join('\n').toStdString();
    const STLIBPAGE *kivo = g_pView->FindLibraryPage(64, -1);
    const STLIBPAGE *mine = g_pView->FindLibraryPage(16, -1);
    ASSERT_TRUE(kivo && mine);
    ASSERT_EQ(kivo->items.size(), 2);
    ASSERT_EQ(mine->items.size(), 2);
    // Laid out in the panel's width as it stood at start-up.
    EXPECT_GT(kivo->items[0]->rect[1] - kivo->items[0]->rect[0], 50);
    EXPECT_DOUBLE_EQ(mine->items[1]->rect[0] - mine->items[0]->rect[0], kivo->pitch);
    EXPECT_EQ(mine->items[0]->path, m0);
    EXPECT_EQ(mine->items[1]->path, m1);
    EXPECT_EQ(g_currentLibraryId, 16);
    EXPECT_EQ(g_reopenLibraryTabs, 0);
    EXPECT_TRUE(g_reopenMyLibItems.isEmpty());

    // Current.cfg now records the pages as they stand.
    const QString written = QString::fromUtf8(TestEnv::ReadFile(tempSave + QStringLiteral("/Current.cfg")));
    EXPECT_TRUE(written.contains(QStringLiteral("[KIVO_LIB_TYPE]:2\r\n"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("MY_LIB_TYPE]:2\r\n") + m0 + QStringLiteral("\r\n") + m1))
        << written.toStdString();
    window->RepaintTimer()->stop();
}
