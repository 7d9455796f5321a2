// The model library's pages on a running view with the shipped menus: the thumbnail grid of
// a LibView of known width, the folder of KivoLib read once, a folder without models making
// no page, the picture marker of ".mdl" files, the item each workspace kind makes, thumbnails
// queued and made, the tabs and the scroll slider following the pages, and a LEGO page left
// alone outside LEGO mode. Library files are laid out byte by byte in the test.

#include "MenuFixture.h"

#include "controller/C_CTRL.h"
#include "model/files/FileHost.h"
#include "platform/AppPaths.h"
#include "support/MdlBytes.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/library/LibraryPage.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzCanvas.h"

#include <QDir>

#include <functional>
#include <memory>

#include <GL/gl.h>

namespace {

constexpr std::array<uint8_t, 4> kRed = {0, 0, 255, 255}; // B, G, R, A

class LibraryPagesTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        m_docs = platform::DocumentsFolder();
        for (const char *folder : {"KIVOModel", "Lego", "lib", "mine"})
            QDir(m_docs + QLatin1Char('/') + QLatin1String(folder)).removeRecursively();
        g_currentLibraryId = 0;
        g_legoMode = 0;
        g_legoKind = 0;
        g_libScrollValue = 0;
        // LibView 400 pixels wide and 350 high (the view is 1000 x 700).
        ASSERT_GE(g_mainGLWidget->SetViewportRect("LibView", 0, 0, 40, 50), 0);
        m_host.calls.clear();
    }
    void TearDown() override
    {
        g_legoMode = 0;
        g_legoKind = 0;
        MenuTest::TearDown();
    }
    // Writes bytes below the documents folder; answers the path.
    QString Write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = m_docs + QLatin1Char('/') + relative;
        EXPECT_TRUE(TestEnv::WriteFile(path, bytes)) << path.toStdString();
        return path;
    }
    QString Mdl(const QString &relative, uint32_t magic = 0xAAAA5555u)
    {
        return Write(relative, MdlFile({{0, 0, 0, 0xff0000}}, magic, kRed));
    }
    int CurrentCfgWrites() const { return int(m_host.calls.count(QStringLiteral("WriteCurrentCfg"))); }
    STLIBPAGE *Page(int id, int sub = -1) { return g_pView->FindLibraryPage(id, sub); }

    QString m_docs;
};

TEST_F(LibraryPagesTest, GridOfAFourHundredPixelLibView)
{
    // Written out of name order; a capitalised suffix and another file take no grid cell.
    for (const char *name : {"g", "f", "e", "d", "c", "b", "a"})
        Mdl(QStringLiteral("KIVOModel/%1.mdl").arg(name));
    Write(QStringLiteral("KIVOModel/cc.MDL"), MdlFile({}));
    Write(QStringLiteral("KIVOModel/notes.txt"), QByteArray("x"));

    ASSERT_EQ(g_pView->OpenLibraryPage(64, -1), 7);
    STLIBPAGE *page = Page(64);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, QStringLiteral("KivoLib"));
    EXPECT_EQ(g_currentLibraryId, 64);
    EXPECT_EQ(CurrentCfgWrites(), 1);
    ASSERT_EQ(page->items.size(), 7);
    const QString names = "abcdefg";
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(page->items[i]->path.endsWith(names[i] + QStringLiteral(".mdl"))) << i;

    // Side 130, pitch 135: the fourth item opens the second row.
    const STLIBITEM *fourth = page->items[3];
    EXPECT_EQ(fourth->row, 1);
    EXPECT_EQ(fourth->column, 0);
    EXPECT_DOUBLE_EQ(fourth->centre[0], 65);
    EXPECT_DOUBLE_EQ(fourth->centre[1], -200);
    EXPECT_DOUBLE_EQ(fourth->rect[0], 0);
    EXPECT_DOUBLE_EQ(fourth->rect[1], 130);
    EXPECT_DOUBLE_EQ(fourth->rect[2], -265);
    EXPECT_DOUBLE_EQ(fourth->rect[3], -135);
    EXPECT_DOUBLE_EQ(page->items[2]->centre[0], 335);
    EXPECT_EQ(page->items[6]->row, 2);
    EXPECT_DOUBLE_EQ(page->pitch, 135);
    EXPECT_EQ(g_sliderArrowStep, 135);
    EXPECT_DOUBLE_EQ(page->rightEdge, 365);

    // Three rows reach 400 pixels down; the 350-pixel LibView leaves 50 to scroll.
    EXPECT_DOUBLE_EQ(page->top, 0);
    EXPECT_DOUBLE_EQ(page->bottom, -400);
    EXPECT_DOUBLE_EQ(page->scrollRange, 50);
    EXPECT_EQ(g_mdlSlider.m_min, 0);
    EXPECT_EQ(g_mdlSlider.m_max, -50);
    EXPECT_EQ(g_libScrollValue, 0);

    // The thumbnails wait for the texture timer, which makes each of them.
    for (const STLIBITEM *item : page->items)
        EXPECT_EQ(item->textureId, -1);
    LoadAllTextures();
    for (const STLIBITEM *item : page->items)
        EXPECT_GT(item->textureId, 0) << item->path.toStdString();
}

TEST_F(LibraryPagesTest, PageThatFitsKeepsItsWholeHeightAsScrollRange)
{
    for (const char *name : {"a", "b", "c", "d"})
        Mdl(QStringLiteral("KIVOModel/%1.mdl").arg(name));
    ASSERT_EQ(g_pView->OpenLibraryPage(64, -1), 4);
    EXPECT_DOUBLE_EQ(Page(64)->scrollRange, 265);
    EXPECT_EQ(g_mdlSlider.m_max, -265);
}

TEST_F(LibraryPagesTest, KivoLibFolderIsReadOnce)
{
    Mdl(QStringLiteral("KIVOModel/a.mdl"));
    Mdl(QStringLiteral("KIVOModel/b.mdl"));
    ASSERT_EQ(g_pView->OpenLibraryPage(64, -1), 2);
    const QList<STLIBITEM *> first = Page(64)->items;

    Mdl(QStringLiteral("KIVOModel/c.mdl"));
    g_currentLibraryId = 16;
    g_libScrollValue = 30;
    EXPECT_EQ(g_pView->OpenLibraryPage(64, -1), 2);
    EXPECT_EQ(Page(64)->items, first);
    EXPECT_EQ(g_pView->m_libPages.size(), 1);
    // The second open only shows the page, refits the slider and writes Current.cfg.
    EXPECT_EQ(g_currentLibraryId, 64);
    EXPECT_EQ(g_libScrollValue, 0);
    EXPECT_EQ(CurrentCfgWrites(), 2);
}

TEST_F(LibraryPagesTest, FolderWithoutModelsMakesNoPage)
{
    const struct {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"no folder", [] {}},
        {"empty folder", [this] { QDir().mkpath(m_docs + QStringLiteral("/KIVOModel")); }},
        {"other files only",
         [this] {
             Write(QStringLiteral("KIVOModel/a.vxw"), WorkspaceHeadBytes(0x55A61234u, 1, false));
             Write(QStringLiteral("KIVOModel/b.txt"), QByteArray("x"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(m_docs + QStringLiteral("/KIVOModel")).removeRecursively();
        c.make();
        g_currentLibraryId = 16;
        g_mdlSlider.SetRange(0, -77);
        g_libScrollValue = 12;
        m_host.calls.clear();
        EXPECT_EQ(g_pView->OpenLibraryPage(64, -1), 0);
        EXPECT_EQ(Page(64), nullptr);
        EXPECT_EQ(g_currentLibraryId, 16);
        EXPECT_EQ(g_mdlSlider.m_max, -77);
        EXPECT_EQ(g_libScrollValue, 12);
        EXPECT_EQ(CurrentCfgWrites(), 0);
    }
}

TEST_F(LibraryPagesTest, PictureIsReadOnlyBehindItsMarker)
{
    const QByteArray whole = MdlFile({{0, 0, 0, 0xff0000}}, 0x000055AAu, kRed);
    const struct {
        const char *what;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"AA 55 00 00", whole, true},
        {"55 55 AA AA", MdlFile({}, 0xAAAA5555u, kRed), true},
        {"55 AA 00 00", MdlFile({}, 0x0000AA55u, kRed), false},
        {"AA AA 55 55", MdlFile({}, 0x5555AAAAu, kRed), false},
        {"zero", MdlFile({}, 0u, kRed), false},
        {"marker and nothing after it", whole.left(262148), true},
        {"marker cut short", whole.left(262147), false},
        {"picture only", whole.left(262144), false},
        {"empty file", QByteArray(), false},
    };
    const int shown = 0x3D800;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Write(QStringLiteral("lib/m%1.mdl").arg(n++), c.bytes);
        for (bool uploadNow : {false, true}) {
            SCOPED_TRACE(uploadNow ? "uploaded now" : "queued");
            std::unique_ptr<STLIBITEM> item(g_pView->LoadLibraryItem(path, uploadNow));
            ASSERT_NE(item.get(), nullptr) << "every .mdl file is listed";
            EXPECT_EQ(item->kind, 0);
            EXPECT_EQ(item->path, path);
            EXPECT_EQ(item->pixels[2], c.read ? 255 : 0);
            EXPECT_EQ(item->pixels[shown - 2], c.read ? 255 : 0); // the last row read
            EXPECT_EQ(item->pixels[shown + 2], 0);                // the ten top rows stay zero
            if (!c.read)
                EXPECT_EQ(item->textureId, 0);
            else if (uploadNow)
                EXPECT_GT(item->textureId, 0);
            else
                EXPECT_EQ(item->textureId, -1);
        }
        // The queued requests point into the items just freed: drop them.
        while (g_pView->m_textureRequests.size() > g_pView->m_nofServedTextureRequests)
            delete g_pView->m_textureRequests.takeLast();
    }
    // The suffix is compared as written.
    const QString caps = Write(QStringLiteral("lib/M.MDL"), whole);
    EXPECT_EQ(g_pView->LoadLibraryItem(caps, false), nullptr);
    EXPECT_EQ(g_pView->LoadLibraryItem(m_docs + QStringLiteral("/lib/missing.mdl"), false), nullptr);
}

TEST_F(LibraryPagesTest, ItemOfEachWorkspaceKind)
{
    const int none = -100; // no item
    const struct {
        const char *what;
        uint32_t magic;
        int32_t groups;
        bool thumbnail;
        int kind;
        int textureId; // right after the item is made, thumbnails queued
    } cases[] = {
        // Kinds the library does not open itself: the default picture, whatever the groups.
        {"legacy 0", 0x5555AAAAu, 0, false, 3, 0},
        {"legacy 1", 0x5555ABCDu, 0, false, 3, 0},
        {"older 2", 0x55AA0000u, 2, false, 3, 0},
        {"older cube 3", 0x55A01234u, 0, false, 3, 0},
        {"older custom 7", 0x55A41234u, 0, false, 3, 0},
        {"older custom 7 with thumbnail", 0x55A41234u, 3, true, 3, 0},
        {"no kind", 0x12345678u, 0, false, 3, 0},
        // Workspace kinds: nothing without groups; a thumbnail is queued when there is one.
        {"Nano 4 empty", 0x55A11234u, 0, true, none, 0},
        {"Original 5 empty", 0x55A21234u, 0, true, none, 0},
        {"Mixed 6 empty", 0x55A31234u, 0, true, none, 0},
        {"cube 9 empty", 0x55A61234u, 0, true, none, 0},
        {"board 10 empty", 0x55A51234u, 0, true, none, 0},
        {"Original 5", 0x55A21234u, 1, true, 2, -1},
        {"cube 9", 0x55A61234u, 4, true, 2, -1},
        {"board 10", 0x55A51234u, 1, true, 2, -1},
        {"cube 9 without thumbnail", 0x55A61234u, 1, false, 2, 0},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path =
            Write(QStringLiteral("lib/w%1.vxw").arg(n++), WorkspaceHeadBytes(c.magic, c.groups, c.thumbnail));
        std::unique_ptr<STLIBITEM> item(g_pView->LoadLibraryItem(path, false));
        if (c.kind == none) {
            EXPECT_EQ(item.get(), nullptr);
            continue;
        }
        ASSERT_NE(item.get(), nullptr);
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->path, path);
        EXPECT_EQ(item->textureId, c.textureId);
        // A thumbnail sits at the start of the pixels; without one they stay zero.
        EXPECT_EQ(item->pixels[2], c.textureId == -1 ? 255 : 0);
        EXPECT_EQ(item->pixels[128 * 128 * 4 + 2], 0);
        if (c.textureId == -1) {
            LoadAllTextures();
            EXPECT_GT(item->textureId, 0);
        }
    }
    // Uploaded at once for MyLib.
    const QString path = Write(QStringLiteral("lib/now.vxw"), WorkspaceHeadBytes(0x55A61234u, 1, true));
    std::unique_ptr<STLIBITEM> now(g_pView->LoadLibraryItem(path, true));
    ASSERT_NE(now.get(), nullptr);
    EXPECT_GT(now->textureId, 0);
    // A header cut short is no workspace.
    const QString cut =
        Write(QStringLiteral("lib/cut.vxw"), WorkspaceHeadBytes(0x55A61234u, 1, false).left(20));
    EXPECT_EQ(g_pView->LoadLibraryItem(cut, false), nullptr);
}

TEST_F(LibraryPagesTest, TabsAndSliderFollowThePages)
{
    for (const char *name : {"a", "b", "c", "d", "e", "f", "g"})
        Mdl(QStringLiteral("KIVOModel/%1.mdl").arg(name));
    const QString mine = Mdl(QStringLiteral("mine/m.mdl"));
    const QString brick =
        Write(QStringLiteral("Lego/Original/b.vxw"), WorkspaceHeadBytes(0x55A21234u, 1, true));
    ASSERT_EQ(g_pView->OpenLibraryPageWithFiles(32, {brick}, 0), 1);
    ASSERT_EQ(g_pView->OpenLibraryPageWithFiles(16, {mine}, -1), 1);
    ASSERT_EQ(g_pView->OpenLibraryPage(64, -1), 7);

    STMENUITEM *panel = Item(MENU_GROUPTREE_BKGND);
    STMENUITEM *colour = Item(MENU_MODEL_COLOR);
    STMENUITEM *tabs[] = {Item(MENU_MY_LIB), Item(MENU_LEGO_LIB), Item(MENU_KIVO_LIB)};
    ASSERT_TRUE(panel && colour && tabs[0] && tabs[1] && tabs[2]);
    const int stage = g_startStage;
    g_startStage = 4;
    m_view->makeCurrent();
    const struct {
        const char *what;
        bool hovered, colourMenu, lego;
        int current;
        int visible[3], state[3];
    } cases[] = {
        {"KivoLib shown", true, false, false, 64, {1, 0, 1}, {0, 0, 1}},
        {"MyLib shown", true, false, false, 16, {1, 0, 1}, {1, 0, 0}},
        {"LEGO mode", true, false, true, 32, {1, 1, 1}, {0, 1, 0}},
        {"pointer away", false, false, true, 64, {0, 0, 0}, {0, 0, 1}},
        {"colour menu open", true, true, false, 64, {0, 0, 0}, {0, 0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        panel->hovered = c.hovered;
        colour->visible = c.colourMenu;
        g_legoMode = c.lego;
        g_currentLibraryId = c.current;
        g_pView->DrawLibraryTabs(panel);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(tabs[t]->visible, c.visible[t]) << t;
            EXPECT_EQ(tabs[t]->state, c.state[t]) << t;
        }
    }
    colour->visible = 0;
    g_startStage = stage;

    // A released tab shows its page with the slider fitted to it.
    g_legoMode = 1;
    const struct {
        int32_t tab;
        int legoKind;
        int current;   // after the release
        int sliderMax; // after the release
    } releases[] = {
        {MENU_MY_LIB, 0, 16, -65 * 2},
        {MENU_KIVO_LIB, 0, 64, -50},
        {MENU_LEGO_LIB, 1, 64, -50}, // no page of kind 1: nothing changes
        {MENU_LEGO_LIB, 0, 32, -65 * 2},
    };
    for (const auto &r : releases) {
        SCOPED_TRACE(r.tab);
        g_legoKind = r.legoKind;
        Fire(r.tab, 3);
        EXPECT_EQ(g_currentLibraryId, r.current);
        EXPECT_EQ(g_mdlSlider.m_min, 0);
        EXPECT_EQ(g_mdlSlider.m_max, r.sliderMax);
    }
    // Other kinds leave the page alone; above 3 they drop the tab's look.
    tabs[2]->state = 1;
    for (int kind : {0, 1, 2})
        Fire(MENU_KIVO_LIB, kind);
    EXPECT_EQ(g_currentLibraryId, 32);
    EXPECT_EQ(tabs[2]->state, 1);
    Fire(MENU_KIVO_LIB, 4);
    EXPECT_EQ(tabs[2]->state, 0);
}

TEST_F(LibraryPagesTest, LegoPageIsNeitherDrawnNorSearchedOutsideLegoMode)
{
    const QString brick =
        Write(QStringLiteral("Lego/Original/b.vxw"), WorkspaceHeadBytes(0x55A21234u, 1, true));
    ASSERT_EQ(g_pView->OpenLibraryPageWithFiles(32, {brick}, 0), 1);
    EXPECT_EQ(Page(32, 0)->name, QStringLiteral("LegoOriginal"));
    EXPECT_EQ(g_legoKind, 0);
    LoadAllTextures();
    const STLIBITEM *item = Page(32, 0)->items[0];
    ASSERT_GT(item->textureId, 0);
    g_libPanelAlpha = 1.0;

    for (int lego : {0, 1}) {
        SCOPED_TRACE(lego);
        g_legoMode = lego;
        m_view->makeCurrent();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g_pView->DrawLibraryPass();
        glFinish();
        // A point of the item's lower part in window pixels, as the pass placed LibView (the
        // test window's drawable may be lower than the view's size).
        const qzViewport *vp = g_mainGLWidget->FindViewport("LibView");
        const double offset = double(g_mdlSlider.m_top) - g_libScrollValue - g_mdlSlider.m_bottom;
        const int x = vp->m_pixelX + int(item->centre[0]);
        const int y = vp->m_pixelY + int(offset + item->rect[2]) + 10;
        uint8_t px[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ(px[0], lego ? 255 : 0) << "red";
        EXPECT_EQ(px[2], 0) << "blue";

        g_pCtrl->m_mouseX = x;
        g_pCtrl->m_mouseY = g_pView->m_vp3D->m_height - y;
        EXPECT_EQ(g_pCtrl->FindLibraryItemAt(), lego ? item : nullptr);
    }
}

} // namespace
