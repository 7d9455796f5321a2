// Layout of the GL menu items in the view's pixels and the geometry of the GL sliders,
// without GL: textures are plain records with a size.

#include "view/menu/MenuLayout.h"
#include "view/S_SLIDER.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzResource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Only width and height are set; every other texture field stays zero from the
// value-initialisation.
STTEXTURE Texture(int w, int h)
{
    STTEXTURE t{};
    t.width = w, t.height = h;
    return t;
}

// The texture goes into slot 0 of the item's textures, so these items are sized from their first
// state's texture.
STMENUITEM Item(STTEXTURE *t, double scale)
{
    STMENUITEM item;
    item.textures[0] = t;
    item.scale = scale;
    return item;
}

// The area array runs left, right, bottom, top, in view pixels with y growing upward from the
// bottom of the view.
void ExpectArea(const STMENUITEM &item, double l, double r, double b, double t)
{
    EXPECT_DOUBLE_EQ(item.area[0], l);
    EXPECT_DOUBLE_EQ(item.area[1], r);
    EXPECT_DOUBLE_EQ(item.area[2], b);
    EXPECT_DOUBLE_EQ(item.area[3], t);
}

} // namespace

// Traced: 100x40 at scale 0.5 gives 50x20; anchor 0 puts the item at the parent's (10, 20), which
// is measured from the top, so the top edge is 600 - 20 = 580 and the bottom is 580 - 20 = 560.
TEST(MenuLayout, TextureSizedItemAndItsCorners)
{
    STTEXTURE t = Texture(100, 40);
    STMENUITEM parent = Item(&t, 1);
    parent.x = 10, parent.y = 20;
    STMENUITEM item = Item(&t, 0.5);
    item.parent = &parent;
    item.hAnchor = 0, item.vAnchor = 0;
    ASSERT_TRUE(SizeMenuItemIn(&item, 800, 600));
    LayoutMenuItemIn(&item, 800, 600);
    ExpectArea(item, 10, 60, 560, 580);
    // Corners are x,y pairs in the order top-left, bottom-left, bottom-right, top-right.
    const double corners[8] = {10, 580, 10, 560, 60, 560, 60, 580};
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(item.corners[i], corners[i]) << i;
    }
    EXPECT_EQ(item.sized, 1);

    STMENUITEM none = Item(nullptr, 1);
    EXPECT_FALSE(SizeMenuItemIn(&none, 800, 600)) << "no texture for its state";
    EXPECT_FALSE(SizeMenuItemIn(nullptr, 800, 600));
    // Sizing still runs here, and its result is not checked; a zero scale multiplies the texture
    // down to a 0x0 item.
    STMENUITEM flat = Item(&t, 0); // no scaleFactor line
    SizeMenuItemIn(&flat, 800, 600);
    EXPECT_EQ(flat.width, 0);
    EXPECT_EQ(flat.height, 0);
}

// Parent box 100,50 with size 200x80 and a 10x10 item. Anchors 0 and 2 add the offset to the
// parent's origin, giving 107 and 47. Anchors 1 and 3 start at the far edges, 300 and 130, giving
// 280 and 135. Anchors 4 and 5 read the offsets as percentages of the parent's size: 100 + 50% of
// 200 = 200, and 300 - 10% of 200 = 280.
TEST(MenuLayout, AnchorsPlaceAnItemOnItsParent)
{
    STTEXTURE t = Texture(10, 10);
    STMENUITEM parent = Item(&t, 1);
    parent.x = 100, parent.y = 50, parent.width = 200, parent.height = 80;
    const struct {
        int h, v;
        double ho, vo, x, y;
    } cases[] = {{0, 0, 0, 0, 100, 50},    {1, 1, 0, 0, 300, 130},  {2, 2, 7, -3, 107, 47},
                 {3, 3, -20, 5, 280, 135}, {4, 4, 50, 25, 200, 70}, {5, 5, -10, -50, 280, 90}};
    for (const auto &c : cases) {
        STMENUITEM item = Item(&t, 1);
        item.parent = &parent;
        item.hAnchor = c.h, item.vAnchor = c.v, item.hOffset = c.ho, item.vOffset = c.vo;
        SizeMenuItemIn(&item, 800, 600);
        EXPECT_DOUBLE_EQ(item.x, c.x) << c.h;
        EXPECT_DOUBLE_EQ(item.y, c.y) << c.v;
    }
}

TEST(MenuLayout, StretchAndRepeatReachTheViewsEdges)
{
    STTEXTURE t = Texture(64, 72);
    STMENUITEM bar = Item(&t, 1);
    // The bar spans the whole 1000-pixel width and keeps the texture's 72-pixel height, so its
    // bottom is 600 - 72 = 528. The texture is repeated 1000 / 64 = 15.625 times.
    bar.widthMode = 1; // REPEAT across
    SizeMenuItemIn(&bar, 1000, 600);
    LayoutMenuItemIn(&bar, 1000, 600);
    ExpectArea(bar, 0, 1000, 528, 600);
    EXPECT_DOUBLE_EQ(bar.uRight, 1000.0 / 64);

    for (int mode : {1, 2}) { // REPEAT down is laid out as STRETCH
        STMENUITEM panel = Item(&t, 1);
        panel.y = 100;
        panel.heightMode = mode;
        SizeMenuItemIn(&panel, 1000, 600);
        // y is set again after sizing, so layout starts from 100 whatever sizing left there. The
        // panel then runs from 600 - 100 = 500 down to the view's bottom.
        panel.y = 100;
        LayoutMenuItemIn(&panel, 1000, 600);
        EXPECT_DOUBLE_EQ(panel.area[3], 500) << mode;
        EXPECT_DOUBLE_EQ(panel.area[2], 0) << mode;
    }
}

// The bar fills the view's width at the top, 72 pixels high. The box hangs 5 pixels under the bar
// and 335 pixels left of its right edge, so it must move when the width changes.
TEST(MenuLayout, AnchorThreeFollowsTheParentAfterAResize)
{
    STTEXTURE bt = Texture(64, 72), tt = Texture(300, 400);
    STMENUITEM bar = Item(&bt, 1);
    bar.widthMode = 1;
    STMENUITEM box = Item(&tt, 1);
    box.parent = &bar;
    box.hAnchor = 3, box.hOffset = -335, box.vAnchor = 3, box.vOffset = 5;
    STMENUITEM fixedChild = Item(&tt, 1);
    fixedChild.parent = &bar;
    fixedChild.hAnchor = 2, fixedChild.hOffset = 40;
    for (double W : {1000.0, 1400.0}) {
        SizeMenuItemIn(&bar, W, 700);
        LayoutMenuItemIn(&bar, W, 700);
        // The children are sized only on the first pass, so the second pass shows that layout
        // alone picks up the bar's new width.
        if (W == 1000) {
            SizeMenuItemIn(&box, W, 700);
            SizeMenuItemIn(&fixedChild, W, 700);
        }
        LayoutMenuItemIn(&box, W, 700);
        LayoutMenuItemIn(&fixedChild, W, 700);
        EXPECT_DOUBLE_EQ(box.area[0], W - 335);
        EXPECT_DOUBLE_EQ(box.area[3], 700 - 72 - 5);
        EXPECT_DOUBLE_EQ(fixedChild.area[0], 40) << "an anchor 2 keeps the place of its binding";
    }
}

TEST(MenuLayout, PickBoxesAndWindowing)
{
    STTEXTURE t = Texture(200, 100);
    STMENUITEM item = Item(&t, 1);
    auto *sub = new STMENUSUBITEM;
    sub->owner = &item;
    // The pick box is given in percent of the item, left, right, bottom, top: 0-50 of a 200-pixel
    // width maps to x 0-100, and 0-100 of the height maps to the item's full 500-600.
    sub->pickBox[0] = 0, sub->pickBox[1] = 50, sub->pickBox[2] = 0, sub->pickBox[3] = 100;
    item.subItems.append(sub);
    SizeMenuItemIn(&item, 800, 600);
    LayoutMenuItemIn(&item, 800, 600);
    EXPECT_DOUBLE_EQ(sub->quad[0], 0);
    EXPECT_DOUBLE_EQ(sub->quad[4], 100);
    EXPECT_DOUBLE_EQ(sub->quad[1], 600);
    EXPECT_DOUBLE_EQ(sub->quad[3], 500);
    EXPECT_TRUE(PointInSubQuad(sub, 0, 500));
    EXPECT_FALSE(PointInSubQuad(sub, 100, 550)) << "half-open on the right";
    EXPECT_FALSE(PointInSubQuad(sub, 50, 600)) << "half-open at the top";
    EXPECT_TRUE(PointInMenuArea(&item, 200, 600)) << "the item's own bounds are closed";
    ExpectArea(item, 0, 200, 500, 600);
    // With windowing on, laying out sub item 0 crops the item to that sub item's box, both on
    // screen and in texture coordinates.
    sub->windowing = 1;
    LayoutMenuSubItemIn(0, &item, 800, 600);
    EXPECT_DOUBLE_EQ(item.uRight, 0.5) << "shows only the left half of its texture";
    ExpectArea(item, 0, 100, 500, 600);
    LayoutMenuSubItemIn(3, &item, 800, 600); // past the last entry: nothing
}

TEST(Sliders, LayoutArrowsToggleAndKnobTravel)
{
    int32_t bound = 0;
    uint8_t on = 1;
    // Going by the layouts checked below, the third argument gives the slider its toggle square,
    // and the fourth puts the lower arrow at the bottom and starts the knob travel at 50. Both
    // sliders share the same on flag.
    S_SLIDER lego(&bound, &on, true, false);
    lego.Layout(970, 1000, 1, 600);
    EXPECT_EQ(lego.m_trackWidth, 24);
    EXPECT_EQ(lego.m_upArrow[2], 580);
    EXPECT_EQ(lego.m_upArrow[3], 597);
    EXPECT_EQ(lego.m_toggle[0], 973);
    EXPECT_EQ(lego.m_toggle[1], 997);
    EXPECT_EQ(lego.m_toggle[2], 1);
    EXPECT_EQ(lego.m_toggle[3], 25);
    EXPECT_EQ(lego.m_downArrow[2], 28);
    EXPECT_EQ(lego.m_downArrow[3], 44);
    lego.SetRange(0, 10);
    lego.SetLevel(5);
    // The knob travels 476 pixels, from 74 to 550. Level 5 of the range 0-10 sits halfway, at 74 +
    // 238 = 312, and SetLevel also writes the value through to bound.
    EXPECT_EQ(lego.m_lowestKnob, 74);
    EXPECT_EQ(lego.m_highestKnob, 550);
    EXPECT_EQ(bound, 5);
    EXPECT_DOUBLE_EQ(lego.KnobCentre(), 74 + 476.0 / 10 * 5);

    int32_t scroll = 0;
    S_SLIDER lib(&scroll, &on, false, true);
    lib.Layout(970, 1000, 1, 600);
    EXPECT_EQ(lib.m_downArrow[2], 4);
    EXPECT_EQ(lib.m_downArrow[3], 20);
    lib.SetLevel(0);
    EXPECT_EQ(lib.m_lowestKnob, 50);
    EXPECT_EQ(lib.m_highestKnob, 550);
    EXPECT_DOUBLE_EQ(lib.KnobCentre(), 550) << "a zero-width range puts the knob at the minimum's place";
    // With the range 0 to -100, the level -100 is drawn at the low end of the travel, 50.
    lib.SetRange(0, -100);
    lib.SetLevel(-100);
    EXPECT_DOUBLE_EQ(lib.KnobCentre(), 50);
    EXPECT_TRUE(std::isfinite(lego.KnobCentre()));
}
