// The model library panel in the whole program: library files in the documents folder, the
// KivoLib page opened with its button, items clicked, dropped, dragged out of the panel and
// into its remove corner, short drags, Page Up/Down and Esc; the MyLib add box clicked and
// answered through Qt's file dialog; the LEGO page that entering LEGO mode opens; the page list
// that Current.cfg keeps and a restored run opens again; workspace items whose groups lie far
// apart; a damaged file's message held until the drag ends; the shipped samples' thumbnails.
// Pictures of the panel are kept for a person to look at.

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
#include "model/files/OlderKinds.h"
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
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdlib>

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
    // The middle of the panel's add box, in widget pixels.
    QPoint AddBox() const
    {
        const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
        return QPoint(int(lib->area[0]) + 30, H() - int(lib->area[3] - 30));
    }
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
    const QList<std::array<uint8_t, 4>> colours = {{0, 0, 255, 255},   {0, 255, 0, 255},   {255, 0, 0, 255},
                                                   {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 0, 255},
                                                   {0, 128, 255, 255}};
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

    // The panel lies below the shape menu: the add box and the first row are the panel's.
    const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
    const STMENUITEM *shapes = FindMenuItem(MENU_MODEL_BKGND);
    ASSERT_TRUE(lib && shapes);
    EXPECT_LE(lib->area[3], shapes->area[2]);

    // Every thumbnail shows its picture's colour (the pointer over the panel: full opacity).
    Move(ItemAt(page->items[6]));
    Frames(3);
    const QImage shot = m_view->grabFrameBuffer();
    shot.save(ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR)) + QStringLiteral("/library-panel.png"));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const QPoint p = ItemAt(page->items[i]) + QPoint(10, 10);
        const QColor c = shot.pixelColor(p);
        EXPECT_NEAR(c.red(), colours[i][2], 40);
        EXPECT_NEAR(c.green(), colours[i][1], 40);
        EXPECT_NEAR(c.blue(), colours[i][0], 40);
    }

    // A press and release within 4 pixels holds the model in job 3; a 10-pixel drag inside the
    // panel opens nothing.
    const struct {
        int dx;
        bool opens;
    } presses[] = {{10, false}, {3, true}};
    for (const auto &t : presses) {
        SCOPED_TRACE(t.dx);
        const int groups = Groups();
        const QPoint from = ItemAt(page->items[0]);
        Move(from);
        Press(from);
        Move(from + QPoint(t.dx, 0), Qt::LeftButton);
        Release(from + QPoint(t.dx, 0));
        Frames(1);
        EXPECT_EQ(g_pCtrl->m_currentJob == 3, t.opens);
        EXPECT_EQ(g_pView->m_pCursorGroup != nullptr, t.opens);
        EXPECT_EQ(Groups(), groups + (t.opens ? 1 : 0));
    }

    // Esc drops the held model: no group, no held item, back to job 0.
    const int held = Groups() - 1;
    QTest::keyClick(m_view, Qt::Key_Escape);
    Frames(1);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(g_pView->m_pCursorGroup, nullptr);
    EXPECT_EQ(g_libItemDragged, nullptr);
    EXPECT_EQ(Groups(), held);

    // A click holds the model in job 3; a click on the floor drops it, one undo step.
    const QPoint floor = Screen(0, 0, 0);
    int groups = Groups();
    int undo = g_pData->m_undoPtr;
    Click(ItemAt(page->items[1]));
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
    Drag(ItemAt(page->items[2]), floor + QPoint(40, 0), Qt::LeftButton,
         [] { EXPECT_EQ(g_pCtrl->m_currentJob, 29); });
    Frames(1);
    EXPECT_EQ(Groups(), groups + 1);
    EXPECT_EQ(gc_groupList.last()->m_hidden, 0);
    EXPECT_EQ(g_pData->m_undoPtr, undo + 1);
    EXPECT_EQ(g_libItemDragged, nullptr);

    // A drag inside the panel into its corner takes the item off the page, not off the disk.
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

    // Page Down and Page Up scroll the page only while the pointer is over the panel.
    g_mdlSlider.SetLevel(0);
    Move(floor);
    QTest::keyClick(m_view, Qt::Key_PageDown);
    EXPECT_EQ(g_libScrollValue, 0);
    Move(ItemAt(page->items[0]));
    QTest::keyClick(m_view, Qt::Key_PageDown);
    EXPECT_EQ(g_libScrollValue, g_mdlSlider.m_max);
    EXPECT_LT(g_libScrollValue, 0);
    QTest::keyClick(m_view, Qt::Key_PageUp);
    EXPECT_EQ(g_libScrollValue, 0);
}

TEST_F(LibraryProgram, MyLibTakesTwoFilesThroughTheAddBoxOnEveryClick)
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
    Click(AddBox());
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(g_currentLibraryId, 16);
    EXPECT_EQ(Page()->items.size(), 2);
    Click(AddBox());
    EXPECT_TRUE(answers.Done());
    ASSERT_EQ(Page()->items.size(), 4);
    EXPECT_EQ(Page()->items[2]->path, files[0]);
    EXPECT_EQ(Page()->items[2]->row, 0);
    EXPECT_EQ(Page()->items[2]->column, 2);
    EXPECT_GT(Page()->items[0]->textureId, 0);
    // A cancelled dialog leaves the page as it was.
    Answerer cancel({AnswerFileDialog(QString())});
    Click(AddBox());
    EXPECT_TRUE(cancel.Done());
    EXPECT_EQ(Page()->items.size(), 4);

    // The first row places its model; the shape menu above the panel still chooses shapes.
    Click(ItemAt(Page()->items[0]));
    EXPECT_EQ(g_pCtrl->m_currentJob, 3);
    EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 12);
    QTest::keyClick(m_view, Qt::Key_Escape);
    Frames(1);
    ChooseShape(1, 0);
    EXPECT_EQ(g_pCtrl->m_currentJob, 3);
    EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 2);
}

TEST_F(LibraryProgram, DamagedFileDraggedOutSpeaksAfterTheRelease)
{
    // Three records announced, two in the file: the two are placed and the rest reported.
    const QString folder = platform::DocumentsFolder() + QStringLiteral("/KIVOModel");
    QDir().mkpath(folder);
    ASSERT_TRUE(
        WriteBytes(folder + QStringLiteral("/cut.mdl"),
                   MdlFile({{0, 0, 0, 0x808080}, {1, 0, 0, 0x808080}}, 0xAAAA5555u, {0, 0, 255, 255}, 3)));
    ASSERT_EQ(g_pView->OpenLibraryPage(64, -1), 1);
    Frames(2);
    Answerer answers({}, {1});
    const int groups = Groups();
    Drag(ItemAt(Page()->items[0]), Screen(0, 0, 0), Qt::LeftButton, [&] {
        EXPECT_EQ(g_pCtrl->m_currentJob, 29);
        EXPECT_TRUE(answers.boxes.isEmpty()) << "no box while the button is held";
    });
    ASSERT_TRUE(WaitFor([&] { return !answers.boxes.isEmpty(); }, 5000));
    const QString expected = QStringLiteral("Damaged parts of the file were left out (1 blocks).");
    EXPECT_EQ(answers.boxes, QStringList{expected});
    EXPECT_EQ(Groups(), groups + 1);
    EXPECT_EQ(gc_groupList.last()->CubeCount(), 2);
    EXPECT_EQ(gc_groupList.last()->m_hidden, 0);
}

// Workspace items whose two groups lie 40,000 units apart, as the newer (MyLib item kind 2)
// and the legacy (kind 3) files keep them; written before the program starts.
class FarApartLibrary : public LibraryProgram {
protected:
    static constexpr int kApart = 40000;
    void SetUp() override
    {
        const QString folder = TestEnv::MakeDir(QStringLiteral("farapart"));
        m_newer = folder + QStringLiteral("/newer.vxw");
        // Rows of 100 blocks: the reader keeps a group whose distance stays within 50 times
        // the groups' half diagonals.
        ASSERT_TRUE(WriteColouredWorkspace(
            m_newer, {{0, 0, 100, 1, 1, 200, 40, 40}, {kApart / 20, 0, 100, 1, 1, 40, 200, 40}}));
        OlderWorkspace legacy;
        legacy.halfX = legacy.halfY = 60000;
        legacy.height = 2000;
        legacy.blockRes = 20;
        legacy.records = {{0, 0, 10, 1, 0xC82828u}, {kApart, 0, 10, 2, 0x28C828u}};
        m_legacy = folder + QStringLiteral("/legacy.vxw");
        ASSERT_TRUE(WriteBytes(m_legacy, BuildLegacyWorkspace(legacy)));
        LibraryProgram::SetUp();
    }
    QString m_newer, m_legacy;
};

TEST_F(FarApartLibrary, WorkspaceItemsKeepTheirGroupsApart)
{
    ASSERT_EQ(g_pView->OpenLibraryPageWithFiles(16, {m_newer, m_legacy}, -1), 2);
    ASSERT_EQ(Page()->items[0]->kind, 2);
    ASSERT_EQ(Page()->items[1]->kind, 3);
    Frames(2);
    // The legacy file empties the workspace first: its save question is answered No.
    Answerer answers({}, {2});
    const QPoint floor = Screen(0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Click(ItemAt(Page()->items[i]));
        ASSERT_EQ(g_pCtrl->m_currentJob, 3);
        const QList<STCURSOROFFSET> offsets = g_pView->m_cursorGroupOffsets;
        const QList<C_GROUP *> held = g_pView->m_pCursorGroupList;
        ASSERT_EQ(offsets.size(), 2);
        ASSERT_EQ(held.size(), 2);
        EXPECT_EQ(std::abs(offsets[1].x - offsets[0].x), kApart);
        Move(floor);
        Frames(2);
        Click(floor);
        EXPECT_EQ(g_pCtrl->m_currentJob, 0);
        ASSERT_TRUE(gc_groupList.contains(held[0]) && gc_groupList.contains(held[1]));
        EXPECT_EQ(std::abs(held[1]->m_xmin - held[0]->m_xmin), kApart);
        EXPECT_EQ(held[0]->m_hidden, 0);
    }
    EXPECT_EQ(answers.boxes.size(), 1);
}

// Whether a library item's 128 x 128 thumbnail (B, G, R, A) shows a model on a light ground:
// neither blank (one colour, or none read) nor without its ground.
bool ShowsAModel(const STLIBITEM *item)
{
    int light = 0, model = 0;
    for (int i = 0; i < 128 * 128; ++i) {
        const uint8_t *px = item->pixels + 4 * i;
        const bool isLight = px[0] > 190 && px[1] > 190 && px[2] > 190;
        light += isLight;
        model += !isLight && px[3] == 255;
    }
    return light > 128 * 128 / 4 && model > 128 * 128 / 20;
}

TEST_F(LibraryProgram, ShippedSamplesShowTheirThumbnails)
{
    // The program copied the shipped samples into the documents folder at start.
    g_legoMode = 1;
    ASSERT_GE(g_pView->OpenLibraryPage(32, 0), 1);
    ASSERT_TRUE(WaitFor(
        [&] {
            Frames(1);
            return TexturesMade();
        },
        20000));
    const STLIBITEM *wall = Page()->items[0];
    EXPECT_TRUE(wall->path.endsWith(QStringLiteral("Wall.vxw")));
    EXPECT_EQ(wall->kind, 2);
    // The thumbnail (128 x 128, B, G, R, A) holds the wall's red bricks on a light ground.
    int red = 0, light = 0;
    for (int i = 0; i < 128 * 128; ++i) {
        const uint8_t *px = wall->pixels + 4 * i;
        red += px[2] > 150 && px[1] < 110 && px[0] < 100;
        light += px[0] > 190 && px[1] > 190 && px[2] > 190;
    }
    EXPECT_GT(red, 128 * 128 / 10);
    EXPECT_GT(light, 128 * 128 / 4);
    Move(ItemAt(wall));
    Frames(3);
    m_view->grabFrameBuffer().save(ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR)) +
                                   QStringLiteral("/library-lego.png"));
    g_legoMode = 0;

    // Every sample the program ships, cube models and brick models alike, shows its model in
    // MyLib, where the user picks any of them.
    QStringList samples;
    for (const char *folder : {"/documents", "/Resources/Lego"}) {
        QDirIterator it(QStringLiteral(MOLDARIS_BIN_DIR) + QLatin1String(folder), {QStringLiteral("*.vxw")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            samples << it.next();
    }
    samples.sort();
    ASSERT_GE(samples.size(), 5) << samples.join(' ').toStdString();
    ASSERT_EQ(g_pView->OpenLibraryPageWithFiles(16, samples, -1), samples.size());
    for (const STLIBITEM *item : Page()->items) {
        SCOPED_TRACE(item->path.toStdString());
        EXPECT_EQ(item->kind, 2);
        EXPECT_GT(item->textureId, 0);
        EXPECT_TRUE(ShowsAModel(item));
    }
    Frames(3);
    m_view->grabFrameBuffer().save(ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR)) +
                                   QStringLiteral("/library-samples.png"));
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
