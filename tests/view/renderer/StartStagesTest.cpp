// The start-up: textures one per tick, the intro, and the stages up to 10, also when the
// intro model or the menu file's last texture is missing.

#include "ViewFixture.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"

#include <QFile>

#include <GL/gl.h>

#include "support/TestEnv.h"

namespace {

// Frames until the stages end (or the guard runs out).
int TicksToLastStage(ViewTest *, const std::function<void()> &tick)
{
    // Ticks at most 40 times and returns the 1-based tick count at which both the stage is 10 and
    // `g_appReady` is 2; for example, if both hold after the 7th tick it returns 7.
    for (int i = 1; i <= 40; ++i) {
        tick();
        if (g_startStage == 10 && g_appReady == 2) {
            return i;
        }
    }
    // If the guard runs out it returns -1, which fails every `EXPECT_GT(..., 0)` below.
    return -1;
}

} // namespace

TEST_F(ViewTest, StagesReachTheLastStageWithoutHomeVxw)
{
    MakeProgramFolder(MenuFile::Full);
    StartView();
    LoadAllTextures();
    // With no Home.vxw the texture loading leaves the start at stage 2, the same stage the shipped
    // folder reaches after loading its intro.
    EXPECT_EQ(g_startStage, 2) << "no intro model: the loader goes on to stage 2";
    EXPECT_FALSE(g_homeLoaded);
    EXPECT_GT(TicksToLastStage(this, [this] { Tick(); }), 0);
    EXPECT_TRUE(m_host.calls.contains("GetWorkspaceSettingFromUser"));
    EXPECT_EQ(g_toolboxHidden, 0); // shown at stage 5 with its minimise mode off
    EXPECT_EQ(g_toolboxAutoHide, 0);
    EXPECT_TRUE(m_host.calls.contains("CreateHelp"));
    // One more tick after the end must keep stage 10 and ready 2, so the last stage does not
    // advance or repeat.
    Tick();
    EXPECT_EQ(g_startStage, 10);
    EXPECT_EQ(g_appReady, 2);
    EXPECT_GT(g_mainGLWidget->m_cubeSurfaceTexId, 0) << "named textures are bound";
}

TEST_F(ViewTest, StagesGoOnWhenHomeVxwDoesNotLoad)
{
    MakeProgramFolder(MenuFile::Full);
    ASSERT_TRUE(QFile(m_programFolder + "/Home.vxw").open(QIODevice::WriteOnly));
    // The empty Home.vxw is still opened once, and `g_homeLoaded` is expected true although the
    // host reports failure.
    m_host.openResult = false; // the file exists but is not a workspace
    StartView();
    LoadAllTextures();
    EXPECT_TRUE(g_homeLoaded);
    EXPECT_EQ(m_host.calls.filter("OpenWorkspaceFile").size(), 1);
    EXPECT_GT(TicksToLastStage(this, [this] { Tick(); }), 0);
}

TEST_F(ViewTest, StagesGoOnWithAMenuFileWithoutEdgeDrag)
{
    MakeProgramFolder(MenuFile::WithoutEdgeDrag);
    StartView();
    LoadAllTextures();
    EXPECT_EQ(g_startStage, 2);
    EXPECT_GT(g_mainGLWidget->m_cubeEdgeTexId, 0) << "the named textures are bound after the last texture";
    EXPECT_GT(TicksToLastStage(this, [this] { Tick(); }), 0);
}

TEST_F(ViewTest, BackupOfHomeVxwIsCopiedAndOpened)
{
    MakeProgramFolder(MenuFile::Full);
    // Only the backup under Resources exists; loading is expected to copy it to the folder's root
    // as Home.vxw and open that copy.
    ASSERT_TRUE(TestEnv::WriteFile(m_programFolder + "/Resources/Home.vxw.bak", QByteArray("model")));
    m_host.openResult = true;
    StartView();
    LoadAllTextures();
    EXPECT_TRUE(QFile::exists(m_programFolder + "/Home.vxw"));
    EXPECT_EQ(m_host.calls.filter("OpenWorkspaceFile " + m_programFolder + "/Home.vxw").size(), 1);
}

TEST_F(ViewTest, MissingTextureIsReportedAndLoadingGoesOn)
{
    // The second argument names textures left out of the folder, here CubeEdge, so its load fails
    // while the others still bind.
    MakeProgramFolder(MenuFile::Full, {"CubeEdge"});
    StartView();
    LoadAllTextures();
    EXPECT_TRUE(m_host.messages.contains("Tex not loaded! : CubeEdge"));
    EXPECT_GT(g_mainGLWidget->m_cubeSurfaceTexId, 0);
    EXPECT_GT(TicksToLastStage(this, [this] { Tick(); }), 0);
}

TEST_F(ViewTest, IntroPictureIsShownWhileTexturesLoad)
{
    MakeProgramFolder(MenuFile::Full);
    // A 300 by 300 view makes (150, 150) the centre pixel read below.
    StartView(300, 300);
    const uint8_t white[3] = {255, 255, 255};
    g_pView->SetWorkspaceColor(white);
    // Loads a single texture slot only, so the stage is still 1 when painting and the intro
    // picture is what covers the white workspace.
    g_pView->LoadTextureSlot(); // INTRO is the first texture of the menu file
    C_VIEW::MakeCurrent();
    g_pView->Paint();
    EXPECT_EQ(g_startStage, 1);
    uint8_t centre[4] = {};
    // Reads the back buffer because Paint draws there and no swap happens before the read.
    glReadBuffer(GL_BACK);
    glReadPixels(150, 150, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    C_VIEW::DoneCurrent();
    // The test's intro picture is red.
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 60);
}

TEST_F(ViewTest, StartupFileIsOpenedUnquoted)
{
    MakeProgramFolder(MenuFile::Full);
    g_openStartupFile = true;
    // The path is quoted and holds a space; the open must get it without quotes, and the document
    // name gets the lowercase .vxw suffix.
    g_startupFilePath = "\"/tmp/some where/model.VXW\"";
    m_host.openResult = true;
    StartView();
    LoadAllTextures();
    EXPECT_GT(TicksToLastStage(this, [this] { Tick(); }), 0);
    EXPECT_TRUE(m_host.calls.contains("OpenWorkspaceFile /tmp/some where/model.VXW"));
    EXPECT_FALSE(m_host.calls.contains("GetWorkspaceSettingFromUser"));
    // The file becomes the window's document, under the program's own suffix.
    const int named = m_host.calls.indexOf("SetCurrentFileName /tmp/some where/model.vxw");
    ASSERT_GE(named, 0);
    // "OneShot" must be the very next host call after the file is named.
    EXPECT_EQ(m_host.calls.indexOf("OneShot", named), named + 1);
}

TEST_F(ViewTest, StartupFileThatCannotBeReadDoesNotBecomeTheDocument)
{
    MakeProgramFolder(MenuFile::Full);
    g_openStartupFile = true;
    g_startupFilePath = "/tmp/damaged.vxw";
    m_host.openResult = false;
    StartView();
    LoadAllTextures();
    EXPECT_GT(TicksToLastStage(this, [this] { Tick(); }), 0);
    EXPECT_TRUE(m_host.calls.contains("OpenWorkspaceFile /tmp/damaged.vxw"));
    // A failed open must not name the window's document, yet the stages still finish.
    EXPECT_TRUE(m_host.calls.filter("SetCurrentFileName").isEmpty());
    EXPECT_EQ(g_startStage, 10);
}

TEST_F(ViewTest, StartupFileAfterABrokenRestoreEndsTheStartAsWithoutOne)
{
    MakeProgramFolder(MenuFile::Full);
    g_openStartupFile = true;
    g_startupFilePath = "/tmp/model.vxw";
    m_host.openResult = true;
    // The restore marker sends the start through `DeleteNewestSnapshot` and `ExitProgram 0` within
    // four ticks, before the startup file is opened.
    m_host.restoreMarker = true;
    StartView();
    LoadAllTextures();
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_TRUE(m_host.calls.contains("DeleteNewestSnapshot"));
    EXPECT_TRUE(m_host.calls.contains("ExitProgram 0"));
    EXPECT_FALSE(m_host.calls.contains("OpenWorkspaceFile /tmp/model.vxw"))
        << "its first snapshot would empty TempSave before the next start can restore";
}

TEST_F(ViewTest, StagesGoOnWithoutAMenuFile)
{
    MakeProgramFolder(MenuFile::Missing);
    StartView();
    LoadAllTextures();
    // Without a menu file there are no textures to load, and stage 2 is still reached.
    EXPECT_EQ(g_startStage, 2);
    EXPECT_GT(TicksToLastStage(this, [this] { Tick(); }), 0);
}
