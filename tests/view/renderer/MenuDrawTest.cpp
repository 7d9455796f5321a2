// Drawing of the GL menu items: which items are left out, the forced pressed look of Move,
// the disabled tint, and the three bands of an item that runs down to the bottom edge.

#include "MenuFixture.h"

#include "controller/C_CTRL.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>

namespace {

QList<const STMENUITEM *> g_rendered;

void RecordRender(STMENUITEM *item, int)
{
    g_rendered << item;
}

// Draws one item as the menu loop does, in the 2DView's pixel camera, and reads the pixel
// at (x, y) (GL window coordinates).
QRgb DrawAndRead(STMENUITEM *item, int x, int y)
{
    qzViewport *vp = g_pView->m_vp2D;
    vp->SetGLViewport();
    vp->m_mode = 2;
    vp->Apply(1.0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_pView->BeginOverlay();
    g_boundTexture = *item->textureIdSlots[item->state];
    glColor3ub(255, 255, 255);
    g_pView->DrawMenuItem(item);
    g_pView->EndOverlay();
    glFinish();
    uint8_t px[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return qRgb(px[0], px[1], px[2]);
}

} // namespace

TEST_F(MenuTest, ItemsLeftOutAndForcedLooks)
{
    g_rendered.clear();
    STMENUITEM *home = Item(MENU_HOME);
    STMENUITEM *hi = Item(MENU_OPENNEW_CLK);
    STMENUITEM *box = Item(MENU_MODELING_JOB);
    for (STMENUITEM *item : {home, hi, box}) {
        item->renderManager = &RecordRender;
    }
    g_pView->m_pictureShown = 1;
    g_pView->DrawMenuItem(home);
    g_pView->m_pictureShown = 0;
    Item(MENU_OPENSUB)->visible = 0;
    hi->visible = 1;
    g_pView->DrawMenuItem(hi);
    g_toolboxHidden = 1;
    g_pView->DrawMenuItem(box);
    EXPECT_TRUE(g_rendered.isEmpty())
        << "home during an image split, a child of a hidden menu, the folded toolbox";
    g_toolboxHidden = 0;
    g_pView->DrawMenuItem(box);
    g_pView->DrawMenuItem(home);
    EXPECT_EQ(g_rendered, (QList<const STMENUITEM *>{box, home}));

    g_pCtrl->m_currentJob = 0;
    box->visible = 1;
    Item(MENU_MOVE)->state = 0;
    g_pView->DrawMenuItem(Item(MENU_MOVE));
    EXPECT_EQ(Item(MENU_MOVE)->state, 1) << "the select job shows Move pressed";
}

// The tint is the current colour while the quad is drawn; the render manager runs right after
// it, before the colour goes back to white.
TEST_F(MenuTest, DisabledItemsAreTinted)
{
    m_view->makeCurrent();
    static float seen[4];
    STMENUITEM *save = Item(MENU_SAVE);
    save->renderManager = [](STMENUITEM *, int) { glGetFloatv(GL_CURRENT_COLOR, seen); };
    DrawAndRead(save, 0, 0);
    EXPECT_FLOAT_EQ(seen[0], 1.0f);
    save->disabled = 1;
    DrawAndRead(save, 0, 0);
    EXPECT_NEAR(seen[0], 64 / 255.0, 1e-3);
    EXPECT_NEAR(seen[1], 128 / 255.0, 1e-3);
    EXPECT_NEAR(seen[2], 128 / 255.0, 1e-3);
}

TEST_F(MenuTest, StretchedItemRunsDownInThreeBands)
{
    m_view->makeCurrent();
    STMENUITEM *lib = Item(MENU_GROUPTREE_BKGND);
    g_libPanelAlpha = 1.0;
    const int x = int(lib->area[0] + 40);
    const int top = int(lib->area[3]);
    EXPECT_EQ(lib->area[2], 0);
    const QRgb middle = DrawAndRead(lib, x, top / 2);
    const QRgb bottom = DrawAndRead(lib, x, 2);
    const QRgb below = DrawAndRead(lib, x, top + 3);
    EXPECT_NE(middle, qRgb(0, 0, 0)) << "drawn down the view";
    EXPECT_NE(bottom, qRgb(0, 0, 0)) << "to the bottom edge";
    EXPECT_EQ(below, qRgb(0, 0, 0)) << "not above its top";
}
