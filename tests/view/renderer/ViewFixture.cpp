/*
 * Fixture for the renderer tests. SetUp makes sure the model globals exist and installs the
 * recording host. MakeProgramFolder writes a menu file and its pictures into a test folder and
 * points MOLDARIS_PROGRAM_DIR at it, so it must run before StartView. StartView creates, shows and
 * initialises the "Main" view. LoadAllTextures then drains the texture queue that the view built.
 * TearDown undoes this in reverse order.
 */
#include "ViewFixture.h"

#include "model/ModelGlobals.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"

#include <QTest>
#include <QTimer>

namespace {

// Every name becomes one TEX line in the menu file, and each also gets a 16x8 red picture unless
// the test lists it as missing.
const char *const kTextureNames[] = {"INTRO",     "CubeSurface",   "CubeEdge", "CubeSelected",
                                     "AlphaFont", "SnapShotFrame", "Close",    "EDGE_DRAG"};

void EnsureModel()
{
    if (!ModelGlobalsReady()) {
        QString error;
        // The globals are initialised only once per process, because ModelGlobalsReady is checked
        // first; on failure the error text is attached to the assertion.
        ASSERT_TRUE(InitModelGlobals(8, &error)) << error.toStdString();
    }
}

} // namespace

void ViewTest::SetUp()
{
    EnsureModel();
    SetViewHost(&m_host);
}

void ViewTest::TearDown()
{
    // The view goes before the window that may hold it, and the host is unset only after both are
    // gone.
    m_view.reset();
    m_window.reset();
    SetViewHost(nullptr);
}

void ViewTest::MakeProgramFolder(MenuFile menu, const QStringList &missing)
{
    m_programFolder = TestEnv::MakeDir("program");
    qputenv("MOLDARIS_PROGRAM_DIR", m_programFolder.toLocal8Bit());
    QString cfg = "// test menu file\n#TEXTURE\n{\n";
    for (const char *name : kTextureNames) {
        // This continue skips both the menu line and the picture, so with WithoutEdgeDrag no
        // EDGE_DRAG file exists at all.
        if (menu == MenuFile::WithoutEdgeDrag && QString(name) == "EDGE_DRAG") {
            continue;
        }
        // For example, "Close" gives: TEX = "Close", "Resources/Close.png", "X"  // Close.
        cfg += QString("    TEX = \"%1\", \"Resources/%1.png\", \"X\"  // %1\n").arg(name);
        if (!missing.contains(name)) {
            QImage img(16, 8, QImage::Format_ARGB32);
            img.fill(QColor(250, 20, 20));
            ASSERT_TRUE(QDir().mkpath(m_programFolder + "/Resources"));
            ASSERT_TRUE(img.save(m_programFolder + "/Resources/" + name + ".png"));
        }
    }
    cfg += "}\n#END\n";
    // With Missing the menu text is built but not written; the file holds only the bare #TEXTURE
    // header, with no block and no #END.
    if (menu != MenuFile::Missing) {
        ASSERT_TRUE(TestEnv::WriteFile(m_programFolder + "/Kivo.cfg", cfg.toUtf8()));
    } else {
        // The folder must still be found as the program folder.
        ASSERT_TRUE(TestEnv::WriteFile(m_programFolder + "/Kivo.cfg", QByteArray("#TEXTURE\n")));
    }
}

void ViewTest::StartView(int width, int height, bool inWindow)
{
    if (inWindow)
        m_window = std::make_unique<QWidget>();
    m_view = std::make_unique<idGL>("Main", m_window.get(), nullptr, nullptr);
    m_view->resize(width, height);
    if (m_window) {
        m_window->resize(width, height);
        m_window->show();
    }
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    // initializeGL is called directly once the window is exposed; it is what creates g_pView and
    // g_pData, which are checked next.
    m_view->initializeGL();
    ASSERT_NE(g_pView, nullptr);
    ASSERT_NE(g_pData, nullptr);
    m_view->makeCurrent();
    m_view->resizeGL(width, height);
}

void ViewTest::LoadAllTextures()
{
    ASSERT_NE(g_pView, nullptr);
    // The guard stops after 1000 ticks, so a queue that never drains ends the loop instead of
    // hanging the test.
    for (int guard = 0;
         guard < 1000 && g_pView->m_nofServedTextureRequests < g_pView->m_textureRequests.size(); ++guard) {
        g_pView->LoadTextureSlot();
    }
    // One more tick finds nothing left.
    g_pView->LoadTextureSlot();
}
