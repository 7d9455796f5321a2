// The controller's side of the GL menus on a hand-built menu (item and pick-box bounds, the
// toolbox's selection zones, title drag and minimise mode, the sub-menu folded before a tool
// bar button, the validity tag, the "not available" hint), and the mouse and wheel input of
// the Main view (grid rounding, wheel, button flags, mini view, double click, the vertical pin).

#include "MenuFixture.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuTables.h"

#include <cmath>

// Maps toolbox-relative (u, v) to a selection zone number, checked on both sides of each edge in
// ToolboxSelectionZonesHintsAndModes.
int SelectionZoneForTest(int u, int v);

namespace {

// Each Recorder call appends "name kind open=visible", so a test can see which handler ran, with
// which event kind, and whether the Open sub-menu was still shown at that moment.
QStringList g_fired;

void Recorder(STMENUSUBITEM *sub, int, int, int, int kind)
{
    // Reports -1 as the open state when no MENU_OPENSUB item exists, as in menus built without
    // one.
    const STMENUITEM *open = FindMenuItem(MENU_OPENSUB);
    g_fired << QString("%1 %2 open=%3").arg(sub->owner->name).arg(kind).arg(open ? open->visible : -1);
}

// Replaces the shipped menu with items built here, so hit tests depend only on the numbers each
// test passes to Make.
class HandBuiltMenu : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // Leaves g_menuItems holding only what Make appends afterwards.
        ClearMenuItems();
        g_fired.clear();
        H = g_pView->m_vp3D->m_height;
    }
    // An item with its area (GL coordinates) and one sub-entry over the whole of it.
    STMENUITEM *Make(int32_t id, const char *name, double l, double r, double b, double t,
                     MenuHandler h = &Recorder)
    {
        auto *item = new STMENUITEM;
        item->id = id;
        item->name = name;
        item->visible = 1;
        item->scale = 1;
        // x and y are the top-left corner in widget pixels (y downward), so y is H minus the GL
        // top, while area keeps the GL left, right, bottom and top.
        item->x = l, item->y = H - t, item->width = r - l, item->height = t - b;
        item->area[0] = l, item->area[1] = r, item->area[2] = b, item->area[3] = t;
        item->uRight = 1, item->vTop = 1; // the whole texture
        auto *sub = new STMENUSUBITEM;
        sub->owner = item;
        sub->handler = h;
        // Corners run top-left, bottom-left, bottom-right, top-right, the order Fire's midpoint
        // arithmetic expects.
        const double q[8] = {l, t, l, b, r, b, r, t};
        std::copy(q, q + 8, sub->quad);
        item->subItems.append(sub);
        // Appended so that FindMenuItem and the controller's hit tests find it.
        g_menuItems.append(item);
        return item;
    }
    int H = 0;
};

} // namespace

TEST_F(HandBuiltMenu, ItemBoundsAreClosedAndPickBoxesHalfOpen)
{
    Make(MENU_ESC, "MENU_ESC", 100, 200, 300, 350);
    // Item bounds include every edge: (200,350) at the top-right and (100,300) at the bottom-left
    // both hit, while x 201 misses.
    EXPECT_NE(g_pCtrl->HitTestMenuItem(MENU_ESC, 200, 350), nullptr);
    EXPECT_NE(g_pCtrl->HitTestMenuItem(MENU_ESC, 100, 300), nullptr);
    EXPECT_EQ(g_pCtrl->HitTestMenuItem(MENU_ESC, 201, 320), nullptr);
    // Pick boxes include the left and bottom edges but not the right (x 200) or the top (y 350).
    EXPECT_NE(g_pCtrl->HitTestPickBox(MENU_ESC, 100, 300, 0), nullptr);
    EXPECT_EQ(g_pCtrl->HitTestPickBox(MENU_ESC, 200, 320, 0), nullptr);
    EXPECT_EQ(g_pCtrl->HitTestPickBox(MENU_ESC, 150, 350, 0), nullptr);
    // Index 1 is past the item's single sub-entry.
    EXPECT_EQ(g_pCtrl->HitTestPickBox(MENU_ESC, 150, 320, 1), nullptr) << "past the last box";
}

TEST_F(HandBuiltMenu, TagNullHandlerAndDisabledHint)
{
    STMENUITEM *esc = Make(MENU_ESC, "MENU_ESC", 100, 200, 300, 350);
    esc->balloon[0] = "취소", esc->balloon[1] = "Cancel";
    // With a tag other than kMenuItemTag, FireMenuItem refuses the item: it returns null and no
    // handler is called.
    esc->tag = 0;
    EXPECT_EQ(g_pCtrl->FireMenuItem(esc, 150, 320, 3), nullptr);
    EXPECT_TRUE(g_fired.isEmpty());
    esc->tag = kMenuItemTag;
    // With a valid tag but no handler, the item is still returned and nothing is called.
    esc->subItems[0]->handler = nullptr; // a hand-edited file may name no real handler
    EXPECT_EQ(g_pCtrl->FireMenuItem(esc, 150, 320, 3), esc);
    for (int language : {0, 1, 2, 3}) {
        g_uiLanguage = language;
        esc->disabled = 1;
        // While the item is disabled, the hint is the same fixed not-available text in every
        // language.
        g_pCtrl->HitTestMenuItem(MENU_ESC, 150, 320);
        EXPECT_EQ(g_hoverHintText, QStringLiteral("사용 불가")) << language;
        esc->disabled = 0;
        g_pCtrl->HitTestMenuItem(MENU_ESC, 150, 320);
        // Balloons are looked up with languages 0 and 1 swapped (language 1 reads balloon[0],
        // language 0 reads balloon[1]); entries 2 and 3 are left unset here.
        EXPECT_EQ(g_hoverHintText, esc->balloon[language == 1   ? 0
                                                : language == 0 ? 1
                                                                : language])
            << language;
    }
    // g_uiLanguage is global, so it is reset to keep later tests on language 0.
    g_uiLanguage = 0;
}

TEST_F(HandBuiltMenu, SubMenuIsFoldedBeforeAToolBarButtonRuns)
{
    // A bar over the top 72 GL rows, with no handler.
    STMENUITEM *bar = Make(MENU_TOOLBAR_REPEAT, "MENU_TOOLBAR_REPEAT", 0, 1000, H - 72, H, nullptr);
    STMENUITEM *open = Make(MENU_OPEN, "MENU_OPEN", 300, 360, H - 66, H - 6);
    STMENUITEM *sub = Make(MENU_OPENSUB, "MENU_OPENSUB", 300, 480, H - 216, H - 72);
    sub->parent = open;
    Make(MENU_ESC, "MENU_ESC", 230, 290, H - 66, H - 6);
    (void)bar;
    // The sub-menu is shown as open before the press arrives.
    g_pCtrl->m_openSubMenu = sub;
    // Widget point (260,30) is GL y H-30, inside Esc's x 230..290 and y H-66..H-6, so the press is
    // taken and HandleMenuEvent returns 1.
    EXPECT_EQ(g_pCtrl->HandleMenuEvent(1, 260, 30), 1);
    ASSERT_EQ(g_fired.size(), 1);
    // "open=0" shows that the sub-menu was already folded when the Esc handler ran.
    EXPECT_EQ(g_fired[0], "MENU_ESC 1 open=0");
    EXPECT_EQ(g_pCtrl->m_openSubMenu, nullptr);
}

TEST_F(HandBuiltMenu, ToolboxSelectionZonesHintsAndModes)
{
    // The table crosses each edge: zone 0 lies on u 160 and from u 308, zone boundaries lie at v
    // 170/171 and v 70/71, and zones 1 and 2 split at u 160.
    const struct {
        int u, v, zone;
    } zones[] = {{159, 171, 1}, {160, 171, 0}, {161, 171, 2}, {307, 300, 2}, {308, 300, 0}, {100, 170, 0},
                 {100, 169, 3}, {161, 169, 4}, {161, 71, 4},  {161, 70, 0},  {0, 400, 1}};
    for (const auto &z : zones) {
        EXPECT_EQ(SelectionZoneForTest(z.u, z.v), z.zone) << z.u << "," << z.v;
    }
    // A toolbox of scale 1 at (500, 100) .. (810, 520) in GL coordinates.
    Make(MENU_MODELING_JOB, "MENU_MODELING_JOB", 500, 810, 100, 520, nullptr);
    // Cleared so the toolbox is shown and takes the events.
    g_toolboxHidden = 0;
    // Turns toolbox-relative (u, v), counted from its GL bottom-left (500,100), into widget
    // pixels: (100,200) becomes (600, H-300).
    auto pointer = [&](int u, int v) { return QPoint(500 + u, H - (100 + v)); };
    // Each point falls in one zone of the table above: (100,200) zone 1, (200,100) zone 4,
    // (160,200) on the zone-0 line, (200,250) zone 2, (100,100) zone 3.
    const struct {
        int u, v;
        const char *hint;
    } hovers[] = {
        {100, 200, "Click"}, {200, 100, "Color"}, {160, 200, ""}, {200, 250, "Drag"}, {100, 100, "Layer"}};
    g_pCtrl->m_currentJob = 9;
    for (const auto &h : hovers) {
        const QPoint p = pointer(h.u, h.v);
        g_hoverHintText.clear();
        // The stored pointer and the event point are set to the same position.
        g_pCtrl->m_mouseX = p.x(), g_pCtrl->m_mouseY = p.y();
        EXPECT_EQ(g_pCtrl->HandleMenuEvent(0, p.x(), p.y()), 1);
        EXPECT_EQ(g_hoverHintText, QString(h.hint)) << h.u << "," << h.v;
    }
    g_pCtrl->m_selectMode = 1;
    QPoint p = pointer(160, 200);
    g_pCtrl->m_mouseY = p.y();
    // A release on the zone-0 line is taken but keeps select mode 1, while the next release, in
    // zone 4, sets mode 4.
    EXPECT_EQ(g_pCtrl->HandleMenuEvent(3, p.x(), p.y()), 1) << "taken with no effect";
    EXPECT_EQ(g_pCtrl->m_selectMode, 1);
    p = pointer(200, 100);
    g_pCtrl->m_mouseY = p.y();
    g_pCtrl->HandleMenuEvent(3, p.x(), p.y());
    EXPECT_EQ(g_pCtrl->m_selectMode, 4);
}

TEST_F(HandBuiltMenu, TitleDragIsClampedAndTheMinimiseCornerHidesAndShows)
{
    Make(MENU_TOOLBAR_REPEAT, "MENU_TOOLBAR_REPEAT", 0, 1000, H - 72, H, nullptr);
    STMENUITEM *box = Make(MENU_MODELING_JOB, "MENU_MODELING_JOB", 700, 960, H - 430, H - 77, nullptr);
    box->parent = FindMenuItem(MENU_TOOLBAR_REPEAT);
    // Anchors and offsets place the box relative to its parent toolbar, so the drag below changes
    // offsets, not coordinates.
    box->hAnchor = 3, box->vAnchor = 3;
    box->hOffset = -300, box->vOffset = 5;
    g_toolboxHidden = 0;
    g_toolboxAutoHide = 1;
    // Press in the title strip, drag far right and far up.
    const int tx = 800, ty = 77 + 10;
    g_pCtrl->m_mouseY = ty;
    EXPECT_EQ(g_pCtrl->HandleMenuEvent(1, tx, ty), 1);
    ASSERT_EQ(g_toolboxDragItem, box);
    // Deltas far beyond the view check that the offsets are clamped.
    g_pCtrl->m_dragDeltaX = 5000, g_pCtrl->m_dragDeltaY = -5000;
    g_pCtrl->HandleMenuEvent(2, tx + 5000, ty - 5000);
    // The horizontal offset is clamped to minus the width minus 35 (-295 for this 260-wide box),
    // and the upward drag leaves vOffset at 5.
    EXPECT_EQ(box->hOffset, -int(box->width) - 35);
    EXPECT_EQ(box->vOffset, 5);
    EXPECT_EQ(g_toolboxAutoHide, 0) << "a drag switches the minimise mode off";
    g_pCtrl->HandleMenuEvent(3, tx + 5000, ty - 5000);
    EXPECT_EQ(g_toolboxDragItem, nullptr);

    // A press on the title and its release on the minimise corner hide the toolbox
    // (minimise mode on) ...
    g_pView->LayoutMenuItem(box);
    // 15 pixels left of the right edge and 5 below the top, in widget pixels: the minimise corner.
    const int cx = int(box->area[1]) - 15, cy = H - int(box->area[3]) + 5;
    g_pCtrl->m_mouseY = cy;
    g_pCtrl->HandleMenuEvent(1, cx, cy);
    g_pCtrl->HandleMenuEvent(3, cx, cy);
    EXPECT_EQ(g_toolboxAutoHide, 1);
    EXPECT_EQ(g_toolboxHidden, 1);
    EXPECT_EQ(box->visible, 0);
    // ... and the small toolbox icon brings it back.
    g_startStage = 10;
    // The icon rectangle is in GL coordinates, so widget (930,100), which is GL y H-100, lies
    // inside x 900..964 and y H-136..H-72.
    g_miniToolboxRect[0] = 900, g_miniToolboxRect[1] = 964, g_miniToolboxRect[2] = H - 136,
    g_miniToolboxRect[3] = H - 72;
    g_pCtrl->HandleMenuEvent(0, 930, 100);
    EXPECT_EQ(g_toolboxHidden, 0);
    EXPECT_EQ(box->visible, 1);
    EXPECT_EQ(g_toolboxAutoHide, 1);
    // In the minimise mode it hides again once the pointer has gone below it.
    g_pView->LayoutMenuItem(box);
    // A hover 20 pixels below the toolbox's bottom edge, in widget pixels.
    g_pCtrl->HandleMenuEvent(0, int(box->area[0]) + 10, H - int(box->area[2]) + 20);
    EXPECT_EQ(g_toolboxHidden, 1);
}

TEST(GridRounding, RoundsToTheGridAndToLayerCentres)
{
    const int saved = g_blockRes;
    // The expected values assume a 20-unit grid; the saved value is restored at the end.
    g_blockRes = 20;
    // x and y go to the nearest multiple of 20, with halves rounded away from zero (10 → 20, -10 →
    // -20, -29.9 → -20, 30 → 40); z goes to the nearest layer centre 10+20k (25 → 30, -5 → -10,
    // 39.9 → 30).
    const struct {
        double in[3];
        int32_t out[3];
    } cases[] = {{{10, -10, 5}, {20, -20, 10}},
                 {{9.9, 0, 25}, {0, 0, 30}},
                 {{0, 0, -5}, {0, 0, -10}},
                 {{-29.9, 30, 39.9}, {-20, 40, 30}}};
    for (const auto &c : cases) {
        int32_t out[3];
        C_CTRL::RoundToGrid(c.in, out);
        EXPECT_EQ(out[0], c.out[0]);
        EXPECT_EQ(out[1], c.out[1]);
        EXPECT_EQ(out[2], c.out[2]);
    }
    g_blockRes = saved;
}

TEST_F(MenuTest, WheelZoomsWithinItsBoundsAndSumsTouchpadDeltas)
{
    qzViewport *vp = g_pView->m_vp3D;
    const int x = 700, y = 400; // right of the library panel
    vp->m_distance = 4000;
    g_pCtrl->MouseWheel(120, x, y);
    // A 120 delta is one notch and divides the distance by 2^0.15, so 4000 becomes about 3605.
    EXPECT_NEAR(vp->m_distance, 4000 / std::pow(2.0, 0.15), 1e-6);
    g_pCtrl->MouseWheel(0, x, y);
    EXPECT_NEAR(vp->m_distance, 4000 / std::pow(2.0, 0.15), 1e-6) << "a zero delta is ignored";
    const double before = vp->m_distance;
    // Small deltas are summed and applied every 8 units, each 8 dividing by 2^0.01 (the same
    // 0.00125 per unit as 120 giving 0.15); three deltas of 2 make only 6.
    for (int i = 0; i < 3; ++i) {
        g_pCtrl->MouseWheel(2, x, y);
    }
    EXPECT_EQ(vp->m_distance, before) << "six eighths of a step";
    g_pCtrl->MouseWheel(2, x, y);
    EXPECT_NEAR(vp->m_distance, before / std::pow(2.0, 0.01), 1e-6);
    for (int i = 0; i < 200; ++i) {
        g_pCtrl->MouseWheel(1200, x, y);
    }
    // Zooming stops at a distance of 10 going in and 1000000 going out, however many notches
    // follow.
    EXPECT_EQ(vp->m_distance, 10);
    for (int i = 0; i < 300; ++i) {
        g_pCtrl->MouseWheel(-1200, x, y);
    }
    EXPECT_EQ(vp->m_distance, 1000000);

    // Over the library panel a swipe down scrolls down, never up.
    const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
    ASSERT_NE(lib, nullptr);
    g_mdlSlider.SetRange(0, 500);
    g_mdlSlider.SetLevel(250);
    // 20 pixels inside the library panel's left edge and 50 above its bottom, in widget pixels.
    const int lx = int(lib->area[0]) + 20, ly = g_pView->m_vp3D->m_height - int(lib->area[2]) - 50;
    for (int d : {-3, -3, -3}) {
        g_pCtrl->MouseWheel(d, lx, ly);
    }
    // Three deltas of -3 move the slider from 250 down to 200, and g_libScrollValue follows it.
    EXPECT_EQ(g_mdlSlider.m_level, 200);
    EXPECT_EQ(g_libScrollValue, 200);
}

TEST_F(MenuTest, ButtonFlagsAndDroppedPresses)
{
    g_appReady = 2;
    // With the screen-saver state set, the right press still sets its flag but reaches no job.
    g_screenSaverState = 1;
    g_pCtrl->m_currentJob = 0;
    g_pCtrl->MousePress(2, 500, 400, true);
    EXPECT_EQ(g_pCtrl->m_rightButtonDown, 1);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0) << "reached no job (the orbit job would be current)";
    g_pCtrl->MouseRelease(2, 500, 400, true);
    EXPECT_EQ(g_pCtrl->m_rightButtonDown, 0);
    g_screenSaverState = 0;

    g_pCtrl->MousePress(1, 500, 400, true);
    EXPECT_EQ(g_pCtrl->m_currentJob, 1) << "a left press on empty space pans";
    // Button 4 is the middle button, dropped while the left one is held.
    g_pCtrl->MousePress(4, 500, 400, true);
    EXPECT_EQ(g_pCtrl->m_middleButtonDown, 0) << "a middle press while the left is down is dropped";
    g_pCtrl->MouseRelease(1, 500, 400, true);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(g_pCtrl->m_leftButtonDown, 0);

    // Other views leave the flags alone.
    g_pCtrl->MousePress(1, 500, 400, false);
    EXPECT_EQ(g_pCtrl->m_leftButtonDown, 0);
}

TEST_F(MenuTest, VerticalPinNeedsAFiniteSlope)
{
    g_pCtrl->m_leftButtonDown = 1;
    g_pCtrl->m_currentJob = 7; // no handler: only the pin is looked at
    g_pCtrl->m_dragHoriz = 0;
    // The pin is anchored at screen (100,50) with slope 2, so a move to y 60, 10 past the anchor,
    // puts x at 100 - 10*2 = 80.
    g_pCtrl->m_vertScreenX0 = 100, g_pCtrl->m_vertScreenY0 = 50;
    g_pCtrl->m_currentJob = 0;
    g_pCtrl->m_vertScreenSlope = 2;
    // With m_pressToJob at 0 the press went to a menu, so the move keeps its own x.
    g_pCtrl->m_pressToJob = 0;
    g_pCtrl->MouseMove(300, 60, true);
    EXPECT_EQ(g_pCtrl->m_mouseX, 300) << "a press a menu took drags no group";
    g_pCtrl->m_pressToJob = 1;
    g_pCtrl->MouseMove(300, 60, true);
    EXPECT_EQ(g_pCtrl->m_mouseX, 100 - 10 * 2);
    // Infinite, NaN or huge slopes leave the pointer at its own x of 300.
    for (double slope : {double(INFINITY), -double(INFINITY), double(NAN), 1e300}) {
        g_pCtrl->m_vertScreenSlope = slope;
        g_pCtrl->MouseMove(300, 60, true);
        EXPECT_EQ(g_pCtrl->m_mouseX, 300) << slope;
    }
    g_pCtrl->m_leftButtonDown = 0;
}

TEST_F(MenuTest, DoubleClickRetargetsOnTheFloorOrTheBlocksGroup)
{
    qzViewport *vp = g_pView->m_vp3D;
    for (int i = 0; i < 3; ++i) {
        Tick(); // the camera matrices of a drawn frame
    }
    vp->m_panX = 30;
    g_pCtrl->MouseDoubleClick(1, 600, 450);
    double t[3];
    vp->GetTarget(t);
    EXPECT_EQ(vp->m_panX, 0);
    EXPECT_NEAR(t[2], g_halfBlockRes, 1e-6) << "on the floor, raised half a block";

    C_GROUP *g = MakeGroup({{0, 0, 0}, {2, 0, 0}});
    vp->SetTarget(0, 0, 0);
    Tick();
    // The top face of the block at the origin, where the camera projects it.
    double sx, sy;
    // The top face of the block at cell (0,0,0) is at z g_blockRes, because MakeGroup centres
    // blocks half a block up.
    ASSERT_TRUE(vp->WorldToScreen(0, 0, g_blockRes, &sx, &sy));
    // WorldToScreen gives GL y, which the height flips into a widget y.
    g_pCtrl->MouseDoubleClick(1, int(sx), vp->m_height - int(sy));
    vp->GetTarget(t);
    // The target goes to the middle of the group's x and y bounds, not to the clicked block.
    EXPECT_NEAR(t[0], (g->m_xmin + g->m_xmax) / 2.0, 1e-6);
    EXPECT_NEAR(t[1], (g->m_ymin + g->m_ymax) / 2.0, 1e-6);
}

TEST_F(MenuTest, MiniViewDragTurnsTheCameraAndNeverReachesTheJob)
{
    g_appReady = 2;
    for (int i = 0; i < 3; ++i) {
        Tick();
    }
    const int32_t *r = g_miniViewRect;
    ASSERT_LT(r[0], r[1]);
    const int H = g_pView->m_vp3D->m_height;
    // The middle of the mini view rectangle, with its GL y flipped to widget y.
    const int x = (r[0] + r[1]) / 2, y = H - (r[2] + r[3]) / 2;
    double az0, in0, roll;
    g_pView->m_vp3D->GetOrbit(&az0, &in0, &roll);
    g_pCtrl->MousePress(1, x, y, true);
    EXPECT_EQ(g_miniMapDragging, 1);
    g_pCtrl->MouseMove(x + 10, y, true); // 1.5 degrees a pixel
    double az1, in1;
    g_pView->m_vp3D->GetOrbit(&az1, &in1, &roll);
    // 10 pixels at 1.5 degrees a pixel lower the azimuth by 15.
    EXPECT_DOUBLE_EQ(az1, az0 - 15);
    g_pCtrl->MouseMove(x + 300, y, true); // leaves the mini view: still its drag
    // The drag stays with the mini view, so no job starts.
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    g_pCtrl->MouseRelease(1, x + 300, y, true);
    EXPECT_EQ(g_miniMapDragging, 0);
}
