/*
 * Places the GL menu items. SizeMenuItemIn resolves an item's screen x, y from its anchors and
 * takes its size from the picture of its current state. LayoutMenuItemIn turns that screen box (y
 * downward) into the GL corners and area (y upward), then fills each sub-entry's pick quad.
 * LayoutAllMenuItemsIn walks g_menuItems in file order, so a child that reads its parent's area
 * sees this pass's values only when the parent comes earlier in the file. The two point tests
 * hit-check the results.
 */
#include "view/menu/MenuLayout.h"

#include "view/qz/qzResource.h"

namespace {

// Anchor 0 is the near edge, 1 the far edge, +2 adds a pixel offset and +4 a percent offset. For
// example, base 100, extent 200, offset 10 gives 110 for anchor 2, 120 for anchor 4 and 320 for
// anchor 5.
double AnchorPlace(int anchor, double base, double extent, double offset)
{
    switch (anchor) {
    case 1:
        return base + extent;
    case 2:
        return base + offset;
    case 3:
        return base + extent + offset;
    case 4:
        return base + extent * 0.01 * offset;
    case 5:
        return base + extent + extent * 0.01 * offset;
    default:
        return base;
    }
}

bool IsChildOf(const STMENUITEM *item, const char *name)
{
    return item->parent && item->parent->name == QLatin1String(name);
}

// The corner order matches the sub-entries' quads, while area is stored as left, right, bottom,
// top.
void SetCorners(STMENUITEM *item, double left, double right, double bottom, double top)
{
    item->area[0] = left, item->area[1] = right, item->area[2] = bottom, item->area[3] = top;
    const double c[8] = {left, top, left, bottom, right, bottom, right, top};
    for (int i = 0; i < 8; ++i) {
        item->corners[i] = c[i];
    }
}

// The whole texture of state 0 at the item's own scale with its top-left at (x, y); false
// without that texture.
bool LayoutWholeTexture(STMENUITEM *item, double H)
{
    const STTEXTURE *t = item->textures[0];
    if (!t) {
        return false;
    }
    item->uLeft = 0, item->uRight = 1, item->vBottom = 0, item->vTop = 1;
    SetCorners(item, item->x, item->x + t->width * item->scale, H - (item->y + t->height * item->scale),
               H - item->y);
    if (!item->subItems.isEmpty()) {
        STMENUSUBITEM *s = item->subItems[0];
        for (int i = 0; i < 8; ++i) {
            s->quad[i] = item->corners[i];
        }
    }
    return true;
}

} // namespace

bool SizeMenuItemIn(STMENUITEM *item, double W, double H)
{
    // state selects among textures[0..3], so a pressed picture of another size resizes the item.
    // Without that picture nothing changes and the item keeps its previous layout.
    if (!item || item->state < 0 || item->state > 3 || !item->textures[item->state]) {
        return false;
    }
    const STTEXTURE *t = item->textures[item->state];
    const STMENUITEM *p = item->parent;
    // Without a parent the item is anchored on the view origin with zero extent, so a far anchor
    // lands on the near one.
    const double px = p ? p->x : 0, py = p ? p->y : 0, pw = p ? p->width : 0, ph = p ? p->height : 0;
    item->x = AnchorPlace(item->hAnchor, px, pw, item->hOffset);
    item->y = AnchorPlace(item->vAnchor, py, ph, item->vOffset);
    item->uLeft = 0;
    item->vBottom = 0;
    // These guard the REPEAT and STRETCH divisions against a zero-sized texture.
    const double tw = t->width > 0 ? t->width : 1, th = t->height > 0 ? t->height : 1;
    switch (item->widthMode) {
    case 0:
        item->texWidth = t->width, item->uRight = 1, item->width = t->width * item->scale;
        break;
    case 1:
    case 2:
        // The width stays one unscaled texture, and uRight counts how many widths fit up to the
        // view's right edge. With W 1000, x 306 and tw 64 it is 10.84, so right = x + width *
        // uRight reaches W exactly.
        item->texWidth = t->width, item->width = t->width, item->uRight = (W - item->x) / tw;
        break;
    default:
        // In the given-size mode, texWidth keeps the number read from the file and only the scale
        // is applied.
        item->uRight = 1, item->width = item->texWidth * item->scale;
        break;
    }
    switch (item->heightMode) {
    case 0:
        item->texHeight = t->height, item->vTop = 1, item->height = t->height * item->scale;
        break;
    case 1:
    case 2:
        item->texHeight = t->height, item->height = t->height, item->vTop = (H - item->y) / th;
        break;
    default:
        item->vTop = 1, item->height = item->texHeight * item->scale;
        break;
    }
    item->sized = 1;
    return true;
}

void LayoutMenuItemIn(STMENUITEM *item, double W, double H)
{
    if (!item) {
        return;
    }
    // Parent area is in GL coordinates, so y is converted back: H 800, parent top 700, vOffset 10
    // gives y = 110.
    if (IsChildOf(item, "MENU_MODELING_JOB")) {
        item->x = item->parent->area[0] + item->hOffset;
        item->y = H - (item->parent->area[3] - item->vOffset);
    }
    // Only toolbar children are re-sized here; the others keep the anchors of their last
    // SizeMenuItemIn.
    if (IsChildOf(item, "MENU_TOOLBAR_REPEAT")) {
        SizeMenuItemIn(item, W, H);
    }
    if (item->name == "MENU_SLIDE_X") {
        if (item->parent) {
            item->x = item->parent->area[0] + item->hOffset;
            item->y = H - (item->parent->area[3] - item->vOffset);
        }
        // Without a state-0 texture the corners collapse to zero, but area keeps its old values.
        if (!LayoutWholeTexture(item, H)) {
            for (double &c : item->corners) {
                c = 0;
            }
        }
        return;
    }
    // Anchor 3 is measured again from the parent's laid-out right (or bottom) edge rather than
    // from its screen box.
    if (item->parent && item->hAnchor == 3) {
        item->x = item->parent->area[1] + item->hOffset;
    }
    if (item->parent && item->vAnchor == 3) {
        item->y = H - (item->parent->area[2] - item->vOffset);
    }
    const double left = item->x + item->width * item->uLeft;
    const double right = item->x + item->width * item->uRight;
    double top, bottom;
    if (item->heightMode == 2 || item->heightMode == 1) {
        // REPEAT runs down like STRETCH: the texture's own formula would reach neither the
        // item's top nor the bottom of the view.
        top = H - item->y;
        bottom = 0;
    } else {
        bottom = H - ((1 - item->vBottom) * item->height + item->y);
        top = H - ((1 - item->vTop) * item->height + item->y);
    }
    SetCorners(item, left, right, bottom, top);
    for (int i = 0; i < item->subItems.size(); ++i) {
        LayoutMenuSubItemIn(i, item, W, H);
    }
}

void LayoutMenuSubItemIn(int index, STMENUITEM *item, double, double H)
{
    if (!item || index < 0 || index >= item->subItems.size()) {
        return;
    }
    // A slide item returns here for every index, so only its first sub-entry gets a quad, one
    // equal to the item's corners.
    if (item->positionKind == 2 && LayoutWholeTexture(item, H)) {
        return;
    }
    STMENUSUBITEM *s = item->subItems[index];
    const double l = item->x + item->width * s->pickBox[0] / 100;
    const double r = item->x + item->width * s->pickBox[1] / 100;
    const double t = H - (item->y + item->height * s->pickBox[2] / 100);
    const double b = H - (item->y + item->height * s->pickBox[3] / 100);
    const double q[8] = {l, t, l, b, r, b, r, t};
    for (int i = 0; i < 8; ++i) {
        s->quad[i] = q[i];
    }
    // A windowing sub-entry narrows both the drawn texture window and the item's area to its pick
    // box. The next LayoutMenuItemIn reads these u and v values back.
    if (s->windowing) {
        item->uLeft = s->pickBox[0] / 100;
        item->uRight = s->pickBox[1] / 100;
        item->vTop = 1 - s->pickBox[2] / 100;
        item->vBottom = 1 - s->pickBox[3] / 100;
        item->area[0] = l, item->area[1] = r, item->area[2] = b, item->area[3] = t;
    }
}

void LayoutAllMenuItemsIn(double W, double H)
{
    for (STMENUITEM *item : g_menuItems) {
        LayoutMenuItemIn(item, W, H);
    }
}

bool PointInMenuArea(const STMENUITEM *item, double x, double yGL)
{
    return item && item->area[0] <= x && x <= item->area[1] && item->area[2] <= yGL && yGL <= item->area[3];
}

// Unlike the inclusive area test, the right and top edges are open, so two entries that share an
// edge never both take a point.
bool PointInSubQuad(const STMENUSUBITEM *sub, double x, double yGL)
{
    // quad: (left, top), (left, bottom), (right, bottom), (right, top)
    return sub && sub->quad[0] <= x && x < sub->quad[4] && sub->quad[3] <= yGL && yGL < sub->quad[1];
}
