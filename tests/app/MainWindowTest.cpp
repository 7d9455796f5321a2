// The main window after a fresh start: title, folders, the Main view and its repaint tick,
// the status slots, the current folder rule, the workspace size rule, and the warning when
// the undo folder cannot be made.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "dialogs/PixmapFontDlg.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "platform/AppPaths.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

TEST(MainWindow, FreshStartBuildsWindowViewAndTimer)
{
    // A first start would ask the language with the picker first.
    WriteLanguageToRegistry(0);
    Kivo3D w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("MOLDARIS V5.1.5 untitled.vxw"));
    ASSERT_NE(w.RepaintTimer(), nullptr);
    EXPECT_EQ(w.RepaintTimer()->interval(), 16);
    EXPECT_TRUE(w.RepaintTimer()->isActive());
    EXPECT_TRUE(w.statusBar()->isHidden());
    EXPECT_EQ(g_appReady, 1);
    EXPECT_EQ(g_sceneReady, 1);
    EXPECT_EQ(g_parentWgt, &w);
    EXPECT_EQ(g_mainGLWidget, w.MainView());
    EXPECT_EQ(w.MainView()->parentWidget(), w.Form().MainView);
    EXPECT_EQ(w.MainView()->m_viewKind, QStringLiteral("Main"));
    EXPECT_GE(g_uiLanguage, 0);
    EXPECT_LE(g_uiLanguage, 3);

    const QString docs = platform::DocumentsFolder();
    EXPECT_EQ(w.DocumentsFolder(), docs);
    EXPECT_EQ(g_documentsFolder, docs);
    EXPECT_EQ(w.CurrentFolder(), docs + QStringLiteral("/Workspace/"));
    EXPECT_EQ(w.SettingFilePath(), docs + QStringLiteral("/setting.cfg"));
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/KIVOModel")).isDir());
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/TempSave")).isDir());
    EXPECT_TRUE(w.MainView()->TempSaveReady());
    EXPECT_EQ(QDir::currentPath(), w.ProgramFolder());

    // No settings file yet: the default workspace.
    EXPECT_EQ(g_workspaceHalfX, 2000);
    EXPECT_EQ(g_workspaceHalfY, 2000);
    EXPECT_EQ(g_workspaceHeight, 2000);
    EXPECT_EQ(g_blockRes, 20);
    EXPECT_EQ(g_halfBlockRes, 10);
    EXPECT_EQ(g_workspaceColor, QColor(255, 255, 255));
    EXPECT_EQ(g_gridColor, QColor(0, 0, 0));
}

TEST(MainWindow, FramesAreDrawnByTheTickOnlyInTheWorkspaceColour)
{
    // A first start would ask the language with the picker first.
    WriteLanguageToRegistry(0);
    Kivo3D w;
    idGL *view = w.MainView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int waited = 0; view->FrameCount() < 3 && waited < 5000; waited += 20)
        QTest::qWait(20);
    EXPECT_GE(view->FrameCount(), 3) << "the repaint timer draws frames";

    w.RepaintTimer()->stop();
    const int before = view->FrameCount();
    view->repaint();
    QApplication::processEvents();
    EXPECT_EQ(view->FrameCount(), before) << "a paint of the window system draws nothing";

    const QColor colours[] = {QColor(10, 200, 30), QColor(250, 20, 120)};
    // Only the clear colour is looked at: the scene (the intro model, the grid) stays out.
    g_drawScene = 0;
    for (const QColor &colour : colours) {
        g_workspaceColor = colour;
        // The renderer clears to the colour the settings hand it.
        const uint8_t rgb[3] = {uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue())};
        g_pView->SetWorkspaceColor(rgb);
        w.Update_view();
        EXPECT_EQ(view->FrameCount(), before + 1 + int(&colour - colours));
        // Read back from GL, not from the screen: windows of other tests may lie on top.
        const QImage shot = view->grabFrameBuffer();
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), colour);
    }
    g_drawScene = 1;
    g_workspaceColor = QColor(255, 255, 255);
}

TEST(MainWindow, TickSetsAnUnknownLanguageBackToEnglish)
{
    // A first start would ask the language with the picker first.
    WriteLanguageToRegistry(0);
    Kivo3D w;
    for (int bad : {7, 4, -1, -100}) {
        g_uiLanguage = bad;
        w.Update_view();
        EXPECT_EQ(g_uiLanguage, 0);
    }
    g_uiLanguage = 3;
    w.Update_view();
    EXPECT_EQ(g_uiLanguage, 3);
    g_uiLanguage = 0;
}

TEST(MainWindow, TitleAndStatusSlots)
{
    // A first start would ask the language with the picker first.
    WriteLanguageToRegistry(0);
    Kivo3D w;
    w.UpdateTitle(QStringLiteral("castle.vxw"), QString());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("MOLDARIS  castle.vxw"));
    w.UpdateTitle(QStringLiteral("castle.vxw"), QStringLiteral("V5.1.5"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("MOLDARIS V5.1.5 castle.vxw"));

    w.SetStatusBarMessageSlot(QStringLiteral("12 blocks"));
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("12 blocks"));
    EXPECT_TRUE(w.statusBar()->isHidden()) << "a message does not show a hidden status bar";

    struct Caption {
        int language;
        bool isGroup;
        const char *text;
    };
    const Caption captions[] = {
        {0, true, "Group Size"},     {0, false, "Block Size"},     {1, true, "그룹크기"},
        {1, false, "블록크기"},      {2, true, "小组大小"},        {2, false, "小组大小"},
        {3, true, "グループサイズ"}, {3, false, "ブロックサイズ"}, {9, true, "Group Size"},
        {-1, false, "Block Size"},
    };
    for (const Caption &c : captions) {
        g_uiLanguage = c.language;
        w.SetBlockInfoSlot(5, 1, 2, 3, c.isGroup);
        EXPECT_EQ(w.Form().cap_sizeOfBlock->text(), QString::fromUtf8(c.text))
            << c.language << " " << c.isGroup;
    }
    g_uiLanguage = 0;
}

TEST(MainWindow, CurrentFolderEndsInOneSlash)
{
    // A first start would ask the language with the picker first.
    WriteLanguageToRegistry(0);
    Kivo3D w;
    const QString dir = TestEnv::MakeDir(QStringLiteral("current"));
    const struct {
        QString file;
        QString folder;
    } cases[] = {
        {dir + QStringLiteral("/a.vxw"), dir + QStringLiteral("/")},
        {dir + QStringLiteral("//sub//b.vxw"), dir + QStringLiteral("/sub/")},
        {QStringLiteral("/a.vxw"), QStringLiteral("/")},
        {QStringLiteral("rel/c.vxw"), QDir::currentPath() + QStringLiteral("/rel/")},
    };
    for (const auto &c : cases) {
        w.ChangeCurrentDirectory(c.file);
        EXPECT_EQ(w.CurrentFolder(), c.folder) << c.file.toStdString();
    }
}

TEST(MainWindow, WorkspaceSizeRule)
{
    const struct {
        bool fromFile;
        int x, y, z, res;
        int ex, ey, ez, eres, ehalf;
    } cases[] = {
        {false, 1, 1, 1, 1, 2000, 2000, 2000, 20, 10},   {true, 1000, 1500, 800, 25, 1000, 1500, 800, 25, 12},
        {true, 4, 4, 4, 20, 2000, 2000, 2000, 20, 10},   {true, 1000, 7, 1000, 20, 2000, 2000, 2000, 20, 10},
        {true, 100, 200, 300, 0, 100, 200, 300, 40, 20}, {true, 8, 8, 8, -5, 8, 8, 8, 40, 20},
    };
    for (const auto &c : cases) {
        Kivo3D::ApplyWorkspaceSize(c.fromFile, c.x, c.y, c.z, c.res);
        EXPECT_EQ(g_workspaceHalfX, c.ex);
        EXPECT_EQ(g_workspaceHalfY, c.ey);
        EXPECT_EQ(g_workspaceHeight, c.ez);
        EXPECT_EQ(g_blockRes, c.eres);
        EXPECT_EQ(g_halfBlockRes, c.ehalf);
    }
    Kivo3D::ApplyWorkspaceSize(false, 0, 0, 0, 0);
}

TEST(MainWindow, UndoFolderThatCannotBeMadeIsReportedOnceInTheUsersLanguage)
{
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        WriteLanguageToRegistry(language);
        // A file where the folder should be: the folder cannot be made.
        const QString tempSave = platform::DocumentsFolder() + QStringLiteral("/TempSave");
        QDir(tempSave).removeRecursively();
        ASSERT_TRUE(TestEnv::WriteFile(tempSave, "not a folder"));

        int boxes = 0;
        QStringList shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (g_msgBox && g_msgBox->isVisible()) {
                ++boxes;
                for (const char *row : {"Row1", "Row2", "Row3"})
                    shown << g_msgBox->findChild<QLineEdit *>(QString::fromLatin1(row))->text().trimmed();
                QTest::keyClick(g_msgBox, Qt::Key_Y);
            }
        });
        poll.start(10);
        {
            Kivo3D w;
            poll.stop();
            EXPECT_FALSE(w.MainView()->TempSaveReady());
            EXPECT_EQ(g_uiLanguage, language);
            EXPECT_EQ(boxes, 1);
            EXPECT_EQ(shown.join(QLatin1Char('\n')), Kivo3D::TempSaveFailedText(language, tempSave));
            EXPECT_EQ(w.windowTitle(), QStringLiteral("MOLDARIS V5.1.5 untitled.vxw"));
        }
        QFile::remove(tempSave);
    }
    WriteLanguageToRegistry(0);
}

TEST(MainWindow, OrderlyQuitLeavesTheClosedMarkerSoTheNextStartRestoresNothing)
{
    // A first start would ask the language with the picker first.
    WriteLanguageToRegistry(0);
    Kivo3D w;
    // A snapshot of this run, as any edit leaves one.
    ASSERT_TRUE(TestEnv::WriteFile(TempSaveFolder() + QStringLiteral("/0000.vxw"), "snapshot"));
    QFile::remove(TempSaveFolder() + QStringLiteral("/_Closed_"));
    ASSERT_TRUE(NeedsCrashRestore());
    w.quitMyApp(); // what the application's aboutToQuit runs
    EXPECT_TRUE(QFile::exists(TempSaveFolder() + QStringLiteral("/_Closed_")));
    EXPECT_FALSE(NeedsCrashRestore());
}
