// The pictures of the GL menus named by Kivo.cfg: the tool bar and its buttons, the mode
// strip, the Open and Save sub-menus, the toolbox in its three looks with its twelve tool
// buttons and scale steps, the model menu, the colour menu with the ten model pictures, and
// the library panel with its tabs. One style throughout: rounded tiles with a soft top light,
// a white symbol, a lighter tile with a cyan rim for the hover look and a darker, orange-rimmed
// tile for the pressed look. Symbols carry the meaning; balloon texts name them in the four
// languages, so the pictures hold no words but the mode names and the scale steps.

#include "IsoCube.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using Symbol = std::function<void(QPainter &, QRectF)>;

// Shared by every helper. DrawMenuArt sets g_dir before anything is drawn. Write clears g_ok on a
// failed save but never stops, so every picture is still tried.
QString g_dir;
bool g_ok = true;

void Write(const QImage &img, const QString &name)
{
    // Each name gets ".png", which also picks the saved format.
    const QString path = g_dir + "/" + name + ".png";
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        g_ok = false;
    }
}

QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Smooth(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// 0 normal, 1 pressed, 2 hover.
void Tile(QPainter &p, QRectF r, QColor base, int look)
{
    // Hover lightens the top more (150 against 125). Pressed darkens the bottom more (160) and
    // then swaps the two, so the light comes from below and the tile looks sunk.
    QColor top = base.lighter(look == 2 ? 150 : 125), bottom = base.darker(look == 1 ? 160 : 115);
    if (look == 1) {
        std::swap(top, bottom);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    const QColor rim = look == 2 ? QColor(90, 230, 255) : look == 1 ? QColor(255, 160, 40) : base.darker(170);
    p.setPen(QPen(rim, look == 0 ? 1.5 : 3));
    p.setBrush(g);
    // The corner radius is 22% of the shorter side, e.g. 13.2 for a 64 x 60 button. The 1.5 px
    // inset keeps a 3 px rim inside the picture.
    const double radius = std::min(r.width(), r.height()) * 0.22;
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
}

QPen Ink(double w)
{
    return QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// angle is the direction of travel on screen. The barbs lie 2.6 rad from it on either side, so
// they trail behind the tip. The brush is left empty afterwards.
void ArrowHead(QPainter &p, QPointF tip, double angle, double size)
{
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + QPointF(std::cos(angle + 2.6) * size, std::sin(angle + 2.6) * size));
    head.lineTo(tip + QPointF(std::cos(angle - 2.6) * size, std::sin(angle - 2.6) * size));
    head.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(head);
    p.setBrush(Qt::NoBrush);
}

void Arrow(QPainter &p, QPointF from, QPointF to, double head)
{
    p.drawLine(from, to);
    // atan2 of from-to-to points the head along the line, away from from.
    ArrowHead(p, to, std::atan2(to.y() - from.y(), to.x() - from.x()), head);
}

// A turning arrow around c (clockwise when cw) spanning 270 degrees from the top.
void TurnArrow(QPainter &p, QPointF c, double r, bool cw, double head)
{
    const double span = cw ? -270 : 270;
    // Qt arcs take sixteenths of a degree counted counter-clockwise from three o'clock. Starting
    // at 90 * 16 begins at the top, and the negative span of a clockwise arrow runs clockwise.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90 * 16, int(span * 16));
    const double end = (90 + span) * M_PI / 180;
    // Screen y grows downward, hence the minus on sin. For cw, end is -pi, so the tip lands on the
    // circle's leftmost point.
    const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    // The direction of travel at the end of the arc (screen y grows downward).
    const double dir = cw ? 1 : -1;
    // Traced for cw: cos(end) = -1 and sin(end) = 0 give atan2(-1, 0) = -pi/2, straight up. That
    // is the way a clockwise arc travels at its left end.
    ArrowHead(p, tip, std::atan2(-std::cos(end) * -dir, -std::sin(end) * -dir), head);
}

void Text(QPainter &p, QRectF r, const QString &text, double px, QColor colour, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is truncated to whole pixels; the colour goes through the pen, which drawText uses.
    f.setPixelSize(int(px));
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// The looks of a button, as many as asked: normal, pressed (Down), hover (Hi).
void Button(const QString &name, int w, int h, QColor base, const Symbol &symbol, int looks = 3)
{
    // looks must stay within 1..3 to index these suffixes. Three writes name, nameDown and nameHi;
    // two stops after Down.
    const char *const suffix[] = {"", "Down", "Hi"};
    for (int look = 0; look < looks; ++look) {
        QImage img = Blank(w, h);
        QPainter p(&img);
        Smooth(p);
        const QRectF r(0, 0, w, h);
        Tile(p, r, base, look);
        // The symbol's pen is 7% of the height but at least 2, e.g. 4.2 for a 60 px button and 3.5
        // for a 50 px one.
        p.setPen(Ink(std::max(2.0, h * 0.07)));
        // The tile's gradient brush is still set, so closed symbol shapes are filled with the
        // tile's own shading and read as white outlines. ArrowHead empties the brush for anything
        // drawn after it. The pressed symbol shifts by (1, 1).
        symbol(p, look == 1 ? r.translated(1, 1) : r);
        // The painter ends before the save so the picture holds every stroke.
        p.end();
        Write(img, name + suffix[look]);
    }
}

// ---- symbols, drawn in the square of a tile ------------------------------------------

QRectF Square(QRectF r, double margin)
{
    // The largest centred square less margin on each side, e.g. 64 x 60 with margin 14 gives a 32
    // px square.
    const double s = std::min(r.width(), r.height()) - 2 * margin;
    return QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
}

void Folder(QPainter &p, QRectF s, bool out)
{
    // A folder outline with its tab on the upper left.
    QPainterPath f;
    f.moveTo(s.left(), s.top() + s.height() * 0.2);
    f.lineTo(s.left() + s.width() * 0.38, s.top() + s.height() * 0.2);
    f.lineTo(s.left() + s.width() * 0.46, s.top() + s.height() * 0.32);
    f.lineTo(s.right(), s.top() + s.height() * 0.32);
    f.lineTo(s.right(), s.bottom() - s.height() * 0.08);
    f.lineTo(s.left(), s.bottom() - s.height() * 0.08);
    f.closeSubpath();
    p.drawPath(f);
    const QPointF c(s.center().x(), s.center().y() + s.height() * 0.12);
    // out makes the arrow point up, otherwise down. The head is 16% of the square's width.
    if (out) {
        Arrow(p, c + QPointF(0, s.height() * 0.18), c - QPointF(0, s.height() * 0.2), s.width() * 0.16);
    } else {
        Arrow(p, c - QPointF(0, s.height() * 0.2), c + QPointF(0, s.height() * 0.18), s.width() * 0.16);
    }
}

void Disk(QPainter &p, QRectF s)
{
    QPainterPath d;
    // A disk outline with its top right corner cut. A shutter sits at the top and a label at the
    // bottom.
    d.moveTo(s.left(), s.top());
    d.lineTo(s.right() - s.width() * 0.2, s.top());
    d.lineTo(s.right(), s.top() + s.height() * 0.2);
    d.lineTo(s.right(), s.bottom());
    d.lineTo(s.left(), s.bottom());
    d.closeSubpath();
    p.drawPath(d);
    p.drawRect(QRectF(s.left() + s.width() * 0.22, s.top(), s.width() * 0.46, s.height() * 0.3));
    p.drawRect(QRectF(s.left() + s.width() * 0.18, s.top() + s.height() * 0.55, s.width() * 0.64,
                      s.height() * 0.45));
}

void Gear(QPainter &p, QRectF s)
{
    const QPointF c = s.center();
    const double r = s.width() * 0.36;
    // Eight teeth, one every 45 degrees, drawn as strokes from 0.8 r to 1.3 r so they cross the
    // rim.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(c + QPointF(std::cos(a) * r * 0.8, std::sin(a) * r * 0.8),
                   c + QPointF(std::cos(a) * r * 1.3, std::sin(a) * r * 1.3));
    }
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.38, r * 0.38);
}

void House(QPainter &p, QRectF s)
{
    QPainterPath h;
    // The roof is an open path from the left middle over the top to the right middle. The wall and
    // door are rectangles under it.
    h.moveTo(s.left(), s.center().y());
    h.lineTo(s.center().x(), s.top());
    h.lineTo(s.right(), s.center().y());
    p.drawPath(h);
    p.drawRect(QRectF(s.left() + s.width() * 0.16, s.center().y() - s.height() * 0.06, s.width() * 0.68,
                      s.height() * 0.56));
    p.drawRect(QRectF(s.center().x() - s.width() * 0.1, s.bottom() - s.height() * 0.32, s.width() * 0.2,
                      s.height() * 0.32));
}

void Books(QPainter &p, QRectF s)
{
    const double w = s.width() / 4;
    for (int i = 0; i < 3; ++i) {
        // The third book leans right by half a book's width. Each book's top drops 3 px per step.
        const double tilt = i == 2 ? w * 0.5 : 0;
        QPolygonF book({QPointF(s.left() + i * w * 1.2, s.bottom()),
                        QPointF(s.left() + i * w * 1.2 + tilt, s.top() + i * 3),
                        QPointF(s.left() + i * w * 1.2 + w + tilt, s.top() + i * 3),
                        QPointF(s.left() + i * w * 1.2 + w, s.bottom())});
        p.drawPolygon(book);
    }
}

// ---- the tool bar, the mode strip and the sub-menus ----------------------------------

void ToolBarArt()
{
    // The bar's opaque background, with a light line on top and a dark line at the bottom.
    QImage img = Blank(64, 72);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 72);
    g.setColorAt(0, QColor(58, 78, 108));
    g.setColorAt(0.6, QColor(38, 52, 76));
    g.setColorAt(1, QColor(28, 38, 58));
    p.fillRect(img.rect(), g);
    p.fillRect(QRect(0, 0, 64, 2), QColor(110, 140, 180));
    p.fillRect(QRect(0, 70, 64, 2), QColor(15, 20, 32));
    p.end();
    Write(img, "ToolBar");

    QImage strip = Blank(212, 64);
    QPainter s(&strip);
    Smooth(s);
    s.setPen(QPen(QColor(20, 28, 44), 2));
    // The mode strip is translucent (alpha 220) so the scene shows through.
    s.setBrush(QColor(24, 34, 52, 220));
    s.drawRoundedRect(QRectF(1, 1, 210, 62), 12, 12);
    s.end();
    Write(strip, "ModeStrip");

    Button("CubeMode", 96, 52, QColor(50, 130, 210), [](QPainter &p, QRectF r) {
        IsoCube(p, QPointF(r.left() + 24, r.center().y() + 2), 13, QColor(250, 190, 40));
        Text(p, QRectF(r.left() + 40, r.top(), r.width() - 44, r.height()), "CUBE", 15, Qt::white);
    });
    Button("LegoMode", 96, 52, QColor(210, 70, 60), [](QPainter &p, QRectF r) {
        const QPointF c(r.left() + 24, r.center().y() + 4);
        p.setPen(QPen(QColor(120, 20, 20), 1.5));
        p.setBrush(QColor(250, 210, 60));
        p.drawRoundedRect(QRectF(c.x() - 16, c.y() - 7, 32, 14), 3, 3);
        // The brick button's two studs sit on the plate's top edge, 15 px apart.
        p.drawRoundedRect(QRectF(c.x() - 12, c.y() - 13, 9, 6), 2, 2);
        p.drawRoundedRect(QRectF(c.x() + 3, c.y() - 13, 9, 6), 2, 2);
        Text(p, QRectF(r.left() + 40, r.top(), r.width() - 44, r.height()), "LEGO", 15, Qt::white);
    });

    // Shared by the Open, Save and Setting buttons.
    const QColor bar(70, 100, 150);
    Button("BtnEsc", 64, 60, QColor(190, 70, 70), [](QPainter &p, QRectF r) {
        const QRectF s = Square(r, 18);
        p.drawLine(s.topLeft(), s.bottomRight());
        p.drawLine(s.topRight(), s.bottomLeft());
    });
    Button("BtnOpen", 64, 60, bar, [](QPainter &p, QRectF r) { Folder(p, Square(r, 14), true); });
    Button("BtnSave", 64, 60, bar, [](QPainter &p, QRectF r) { Disk(p, Square(r, 16)); });
    // Undo and Redo: a hooked arrow turning back to the left or on to the right.
    auto hook = [](QPainter &p, QRectF r, bool back) {
        // s mirrors the hook: 1 for Undo turns it back to the left, -1 for Redo turns it to the
        // right. The head's tip lies 9 px past the curve's end at cx - s * 6 and points along the
        // same side (pi or 0).
        const double s = back ? 1 : -1, cx = r.center().x(), cy = r.center().y() + 2;
        QPainterPath path;
        path.moveTo(cx + s * 10, cy + 13);
        path.cubicTo(cx + s * 20, cy - 2, cx + s * 10, cy - 9, cx - s * 6, cy - 9);
        p.drawPath(path);
        ArrowHead(p, QPointF(cx - s * 15, cy - 9), back ? M_PI : 0, 11);
    };
    // The lambdas capture hook by value, so it outlives ToolBarArt's stack while Button calls
    // them.
    Button("BtnUndo", 64, 60, QColor(60, 140, 120), [hook](QPainter &p, QRectF r) { hook(p, r, true); });
    Button("BtnRedo", 64, 60, QColor(60, 140, 120), [hook](QPainter &p, QRectF r) { hook(p, r, false); });
    Button("BtnLib", 64, 60, QColor(140, 100, 170), [](QPainter &p, QRectF r) { Books(p, Square(r, 16)); });
    Button("BtnSetting", 64, 60, bar, [](QPainter &p, QRectF r) { Gear(p, Square(r, 18)); });
    Button("BtnHome", 64, 60, QColor(210, 150, 50), [](QPainter &p, QRectF r) { House(p, Square(r, 15)); });
}

// A sub-menu of rows of 36 pixels, each with a small symbol and a short file-kind word.
void SubMenu(const QString &name, const QStringList &rows)
{
    // 36 px per row, so OpenSub's 5 rows make a 180 px picture and SaveSub's 7 make 252.
    QImage img = Blank(180, 36 * rows.size());
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(QColor(20, 28, 44), 2));
    p.setBrush(QColor(245, 247, 252));
    p.drawRoundedRect(QRectF(1, 1, 178, img.height() - 2), 8, 8);
    for (int i = 0; i < rows.size(); ++i) {
        const QRectF row(0, 36 * i, 180, 36);
        // The separator goes above every row but the first.
        if (i > 0) {
            p.setPen(QPen(QColor(210, 215, 225), 1));
            p.drawLine(QPointF(10, row.top()), QPointF(170, row.top()));
        }
        IsoCube(p, QPointF(22, row.center().y() + 2), 9, QColor(60, 150, 230));
        Text(p, row.adjusted(40, 0, -8, 0), rows[i], 16, QColor(30, 40, 60));
    }
    p.end();
    Write(img, name);
}

void SubMenus()
{
    SubMenu("OpenSub", {"New", "VXW", "STL", "Picture", "World"});
    SubMenu("SaveSub", {"Save", "Save As", "STL", "OBJ", "FBX", "DXF", "Picture"});
    // One row's size, 180 x 36, so it can cover any row of either sub-menu.
    QImage hi = Blank(180, 36);
    QPainter p(&hi);
    Smooth(p);
    p.setPen(QPen(QColor(255, 150, 20), 2));
    p.setBrush(QColor(255, 170, 40, 90));
    p.drawRoundedRect(QRectF(2, 2, 176, 32), 6, 6);
    p.end();
    Write(hi, "SubHi");
}

// ---- the toolbox -----------------------------------------------------------------------

// The toolbox picture: 310 x 420 units (drawn at 0.85). Title strip 25 units, button slots
// 60 units under it, then the body where the property panels sit.
constexpr int kBoxW = 310, kBoxH = 420;

QImage ToolboxBase()
{
    QImage img = Blank(kBoxW, kBoxH);
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(QColor(20, 28, 44), 2));
    p.setBrush(QColor(236, 240, 247));
    p.drawRoundedRect(QRectF(1, 1, kBoxW - 2, kBoxH - 2), 10, 10);
    QLinearGradient g(0, 0, 0, 25);
    g.setColorAt(0, QColor(70, 100, 150));
    g.setColorAt(1, QColor(40, 60, 95));
    QPainterPath title;
    // The title path is 34 tall but clipped to the top 25. Only its upper corners show rounded,
    // and its bottom edge is straight.
    title.addRoundedRect(QRectF(1, 1, kBoxW - 2, 34), 10, 10);
    // save and restore confine the clip to the title fill; later drawing is not clipped.
    p.save();
    p.setClipRect(QRectF(0, 0, kBoxW, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(title);
    p.restore();
    // Grip dots of the title (the toolbox is dragged by it) and the minimise corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 175, 210));
    for (int i = 0; i < 6; ++i) {
        p.drawEllipse(QPointF(14 + 9 * i, 12.5), 2, 2);
    }
    p.setPen(Ink(3));
    p.drawLine(QPointF(kBoxW - 24, 15), QPointF(kBoxW - 12, 15));
    p.setPen(QPen(QColor(205, 212, 225), 1));
    p.setBrush(QColor(220, 226, 236));
    // A recessed band 57 px tall under the title strip, from 27 to 84.
    p.drawRoundedRect(QRectF(4, 27, kBoxW - 8, 57), 6, 6);
    p.end();
    return img;
}

// The four selection-mode buttons, in units from the bottom-left corner: 1 click, 2 drag,
// 3 layer, 4 colour.
void SelectionModes(QPainter &p)
{
    // Each frame is {left, right, bottom, top}, with y counted up from the picture's bottom.
    const int frames[4][4] = {
        {25, 145, 200, 320}, {175, 295, 200, 320}, {25, 145, 75, 190}, {175, 295, 75, 190}};
    const QColor colours[4] = {QColor(60, 150, 230), QColor(80, 170, 90), QColor(210, 150, 50),
                               QColor(200, 80, 160)};
    for (int m = 0; m < 4; ++m) {
        // Turned into screen y by kBoxH - top. The first frame becomes x 25, y 100, 120 x 120, and
        // Square(r, 30) inside it is 60 px.
        const QRectF r(frames[m][0], kBoxH - frames[m][3], frames[m][1] - frames[m][0],
                       frames[m][3] - frames[m][2]);
        Tile(p, r, colours[m], 0);
        const QRectF s = Square(r, 30);
        p.setPen(Ink(4));
        switch (m) {
        case 0: { // one block and a pointer
            IsoCube(p, s.center() + QPointF(-8, 4), 18, QColor(250, 250, 250));
            // IsoCube leaves its dark outline pen set, so Ink is set again before the pointer.
            p.setPen(Ink(4));
            Arrow(p, s.bottomRight(), s.center() + QPointF(6, 6), 10);
            break;
        }
        case 1: // a dragged box
            p.setPen(QPen(Qt::white, 3, Qt::DashLine));
            p.drawRect(s);
            p.setPen(Ink(4));
            Arrow(p, s.topLeft(), s.bottomRight(), 10);
            break;
        case 2: // layers
            for (int i = 0; i < 3; ++i) {
                const double y = s.top() + 10 + i * 16;
                // Three diamonds 16 apart but 18 tall, filled with the tile's gradient from Tile,
                // so each hides the lower part of the one above like stacked layers.
                p.drawPolygon(QPolygonF({QPointF(s.left(), y), QPointF(s.center().x(), y - 9),
                                         QPointF(s.right(), y), QPointF(s.center().x(), y + 9)}));
            }
            break;
        default: // a colour drop
            // The drop's circle and triangle are filled white so their overlap shows no line
            // inside.
            p.setBrush(Qt::white);
            p.drawEllipse(s.center() + QPointF(0, 8), 16, 16);
            p.drawPolygon(QPolygonF(
                {s.center() + QPointF(-14, 0), s.center() + QPointF(0, -26), s.center() + QPointF(14, 0)}));
            p.setBrush(Qt::NoBrush);
            break;
        }
    }
}

void ToolboxArt()
{
    // Each variant starts from a fresh base, so the selection and scale drawings never mix.
    Write(ToolboxBase(), "Toolbox");
    QImage select = ToolboxBase();
    {
        QPainter p(&select);
        Smooth(p);
        SelectionModes(p);
    }
    Write(select, "ToolboxSelect");
    QImage scale = ToolboxBase();
    {
        QPainter p(&scale);
        Smooth(p);
        // Five steps where the scale-step items lie: 50 x 36 pixels at 7 + 50 j, 200 down.
        const char *const steps[5] = {"1/3", "1/2", "x1", "x2", "x3"};
        for (int j = 0; j < 5; ++j) {
            // Dividing by 0.85 turns the items' on-screen pixels into picture units. j 0 gives
            // about (8.2, 235.3), 58.8 x 42.4.
            const QRectF r((7 + 50 * j) / 0.85, 200 / 0.85, 50 / 0.85, 36 / 0.85);
            Tile(p, r.adjusted(2, 2, -2, -2), QColor(70, 100, 150), 0);
            Text(p, r, steps[j], 17, Qt::white);
        }
        // A block growing, above the steps.
        for (int k = 0; k < 3; ++k) {
            // Three cubes 75 apart with edges 12, 20 and 28, each drawn 6 px higher.
            IsoCube(p, QPointF(80 + k * 75, 175 - k * 6), 12 + k * 8, QColor(60, 150, 230));
        }
    }
    Write(scale, "ToolboxScale");

    QImage zoom = Blank(100, 72);
    {
        QPainter p(&zoom);
        Smooth(p);
        p.setPen(QPen(QColor(255, 150, 20), 5));
        p.setBrush(QColor(255, 170, 40, 110));
        p.drawRoundedRect(QRectF(3, 3, 94, 66), 12, 12);
    }
    Write(zoom, "ZoomHi");

    // Tool buttons: 86 x 50 pictures drawn at half size. Colours group the tools: shape
    // tools blue, group tools green, copy and delete red, paint and mold orange.
    const QColor shape(60, 120, 200), group(60, 150, 90), remove(200, 70, 70), colour(220, 130, 40);
    auto tool = [](const QString &name, QColor base, const Symbol &symbol) {
        // Tool buttons get two looks, normal and Down, with no hover picture, and their names take
        // the Tool prefix.
        Button("Tool" + name, 86, 50, base, symbol, 2);
    };
    tool("Move", shape, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        for (int a = 0; a < 4; ++a) {
            const double t = a * M_PI / 2;
            // Four 17 px arrows from the centre at 0, 90, 180 and 270 degrees.
            Arrow(p, c, c + QPointF(std::cos(t) * 17, std::sin(t) * 17), 8);
        }
    });
    tool("Scale", shape, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        p.drawRect(QRectF(c.x() - 16, c.y() - 2, 12, 12));
        p.drawRect(QRectF(c.x() - 16, c.y() - 16, 26, 26));
        Arrow(p, c + QPointF(-2, 4), c + QPointF(16, -14), 8);
    });
    tool("Rotate", shape, [](QPainter &p, QRectF r) { TurnArrow(p, r.center(), 13, true, 8); });
    tool("Repeat", shape, [](QPainter &p, QRectF r) {
        for (int i = 0; i < 3; ++i) {
            IsoCube(p, QPointF(r.center().x() - 18 + 18 * i, r.center().y() + 3), 9, QColor(250, 250, 250));
        }
    });
    tool("Mirror", shape, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        p.setPen(QPen(Qt::white, 2.5, Qt::DashLine));
        p.drawLine(c + QPointF(0, -18), c + QPointF(0, 18));
        p.setPen(Ink(3));
        // The left triangle is filled white and its mirror image on the right is only outlined.
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({c + QPointF(-6, -12), c + QPointF(-6, 12), c + QPointF(-22, 12)}));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({c + QPointF(6, -12), c + QPointF(6, 12), c + QPointF(22, 12)}));
    });
    tool("Split", shape, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        p.drawRect(QRectF(c.x() - 22, c.y() - 12, 18, 24));
        p.drawRect(QRectF(c.x() + 4, c.y() - 12, 18, 24));
        p.setPen(QPen(QColor(255, 220, 80), 3, Qt::DashLine));
        p.drawLine(c + QPointF(0, -19), c + QPointF(0, 19));
    });
    tool("Group", group, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        IsoCube(p, c + QPointF(-7, 4), 8, QColor(250, 250, 250));
        IsoCube(p, c + QPointF(7, 4), 8, QColor(250, 250, 250));
        IsoCube(p, c + QPointF(0, -6), 8, QColor(250, 250, 250));
        p.setPen(Ink(2.5));
        p.drawRoundedRect(QRectF(c.x() - 22, c.y() - 19, 44, 36), 6, 6);
    });
    tool("Ungroup", group, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        IsoCube(p, c + QPointF(-15, 4), 8, QColor(250, 250, 250));
        IsoCube(p, c + QPointF(15, 4), 8, QColor(250, 250, 250));
        IsoCube(p, c + QPointF(0, -8), 8, QColor(250, 250, 250));
        p.setPen(QPen(Qt::white, 2.5, Qt::DashLine));
        p.drawRoundedRect(QRectF(c.x() - 28, c.y() - 21, 56, 40), 6, 6);
    });
    tool("Copy", QColor(150, 90, 180), [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        p.drawRoundedRect(QRectF(c.x() - 16, c.y() - 14, 20, 22), 3, 3);
        // The front sheet is filled with the button's own colour so it hides the back sheet where
        // they overlap.
        p.setBrush(QColor(150, 90, 180));
        p.drawRoundedRect(QRectF(c.x() - 6, c.y() - 6, 20, 22), 3, 3);
        p.setBrush(Qt::NoBrush);
    });
    tool("Delete", remove, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        p.drawLine(c + QPointF(-14, -12), c + QPointF(14, -12));
        p.drawLine(c + QPointF(-4, -17), c + QPointF(4, -17));
        QPainterPath bin;
        bin.moveTo(c + QPointF(-11, -9));
        bin.lineTo(c + QPointF(-8, 17));
        bin.lineTo(c + QPointF(8, 17));
        bin.lineTo(c + QPointF(11, -9));
        p.drawPath(bin);
    });
    tool("Paint", colour, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        p.drawRoundedRect(QRectF(c.x() - 18, c.y() - 16, 30, 14), 3, 3);
        p.drawLine(c + QPointF(12, -9), c + QPointF(18, -9));
        p.drawLine(c + QPointF(18, -9), c + QPointF(18, 2));
        p.drawLine(c + QPointF(18, 2), c + QPointF(-3, 4));
        p.drawLine(c + QPointF(-3, 4), c + QPointF(-3, 17));
    });
    tool("Mold", colour, [](QPainter &p, QRectF r) {
        const QPointF c = r.center();
        p.drawRect(QRectF(c.x() - 20, c.y() - 6, 40, 20));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(c.x() - 7, c.y() - 19, 14, 22));
        p.setBrush(Qt::NoBrush);
    });
}

// ---- the model menu and the colour menu ------------------------------------------------

// One model picture: white and grey shapes that the colour menu tints by modulation.
void ModelPicture(QPainter &p, int kind, QRectF r, QColor c)
{
    const QPointF m = r.center();
    // e is 22% of the width, e.g. 14.08 for 64 px. The pen is width / 40 but at least 1 px.
    const double e = r.width() * 0.22;
    p.setPen(QPen(c.darker(200), std::max(1.0, r.width() / 40)));
    switch (kind) {
    case 0: // one block
        IsoCube(p, m + QPointF(0, e * 0.3), e, c);
        break;
    case 1: // a box of blocks
        for (int i = 0; i < 2; ++i) {
            // Drawn in the order (0,0), (0,1), (1,0), (1,1). The front cube at the bottom comes
            // last, and the top cube after all four.
            for (int j = 0; j < 2; ++j) {
                IsoCube(p, m + QPointF((i - j) * e * 0.78, (i + j) * e * 0.45 - e * 0.2), e * 0.55, c);
            }
        }
        IsoCube(p, m + QPointF(0, -e * 0.75), e * 0.55, c);
        break;
    case 2: { // sphere
        QRadialGradient g(m - QPointF(e * 0.5, e * 0.5), e * 2);
        g.setColorAt(0, c.lighter(160));
        g.setColorAt(1, c.darker(160));
        p.setBrush(g);
        p.drawEllipse(m, e * 1.3, e * 1.3);
        break;
    }
    case 3: // cylinder
        p.setBrush(c.darker(115));
        p.drawRect(QRectF(m.x() - e, m.y() - e * 0.9, 2 * e, e * 1.8));
        p.drawEllipse(QPointF(m.x(), m.y() + e * 0.9), e, e * 0.4);
        p.setBrush(c.lighter(130));
        p.drawEllipse(QPointF(m.x(), m.y() - e * 0.9), e, e * 0.4);
        break;
    case 4: // pyramid
        p.setBrush(c.lighter(120));
        p.drawPolygon(
            QPolygonF({m + QPointF(0, -e * 1.3), m + QPointF(-e * 1.3, e), m + QPointF(0, e * 1.3)}));
        p.setBrush(c.darker(130));
        p.drawPolygon(
            QPolygonF({m + QPointF(0, -e * 1.3), m + QPointF(0, e * 1.3), m + QPointF(e * 1.3, e)}));
        break;
    case 5: // cone
        p.setBrush(c.darker(110));
        p.drawEllipse(QPointF(m.x(), m.y() + e), e * 1.2, e * 0.45);
        p.setBrush(c.lighter(115));
        p.drawPolygon(
            QPolygonF({m + QPointF(0, -e * 1.3), m + QPointF(-e * 1.2, e), m + QPointF(e * 1.2, e)}));
        break;
    case 6: { // torus
        QPainterPath ring;
        ring.addEllipse(m, e * 1.4, e * 0.8);
        ring.addEllipse(m, e * 0.6, e * 0.3);
        // Odd-even filling turns the inner ellipse into the ring's hole.
        ring.setFillRule(Qt::OddEvenFill);
        p.setBrush(c);
        p.drawPath(ring);
        break;
    }
    case 7: // line of blocks
        for (int i = 0; i < 4; ++i) {
            IsoCube(p, m + QPointF(-e * 1.2 + i * e * 0.8, e * 0.9 - i * e * 0.6), e * 0.42, c);
        }
        break;
    case 8: { // pen
        p.setBrush(c);
        p.drawPolygon(QPolygonF({m + QPointF(e, -e * 1.3), m + QPointF(e * 1.4, -e * 0.9),
                                 m + QPointF(-e * 0.8, e * 1.1), m + QPointF(-e * 1.2, e * 0.7)}));
        p.drawPolygon(QPolygonF({m + QPointF(-e * 0.8, e * 1.1), m + QPointF(-e * 1.2, e * 0.7),
                                 m + QPointF(-e * 1.4, e * 1.3)}));
        break;
    }
    // Any kind past 8 draws the letter.
    default: { // text
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(int(e * 2.6));
        f.setBold(true);
        QPainterPath t;
        t.addText(0, 0, f, QStringLiteral("A"));
        const QRectF b = t.boundingRect();
        p.setBrush(c);
        // The letter's path is moved so its bounding box centre lands on m, whatever the font's
        // metrics.
        p.drawPath(t.translated(m - b.center()));
        break;
    }
    }
    p.setBrush(Qt::NoBrush);
}

void ModelMenus()
{
    // Index k here is the kind ModelPicture draws, so the order of names must match its cases.
    const char *const names[10] = {"Cube_Model",    "Block_Model", "Sphere_Model", "Cylinder_Model",
                                   "Pyramid_Model", "Cone_Model",  "Torus_Model",  "Line_Model",
                                   "Pen_Model",     "Text_Model"};
    for (int k = 0; k < 10; ++k) {
        QImage img = Blank(64, 64);
        QPainter p(&img);
        Smooth(p);
        ModelPicture(p, k, QRectF(0, 0, 64, 64), QColor(235, 235, 235));
        p.end();
        Write(img, names[k]);
    }
    // The model menu: ten shapes in two rows; line art, and the coloured look that shows
    // the entry under the pointer.
    for (int solid = 0; solid < 2; ++solid) {
        QImage img = Blank(210, 100);
        QPainter p(&img);
        Smooth(p);
        const QColor colours[10] = {QColor(230, 70, 60),  QColor(250, 170, 40),  QColor(60, 150, 230),
                                    QColor(80, 180, 90),  QColor(240, 200, 50),  QColor(200, 90, 170),
                                    QColor(60, 190, 190), QColor(120, 120, 220), QColor(230, 120, 60),
                                    QColor(90, 90, 90)};
        for (int k = 0; k < 10; ++k) {
            // Five columns of 42 and two rows of 50 fill the 210 x 100 picture. k 7 lands in
            // column 2, row 1, at (84, 50).
            const QRectF cell(42 * (k % 5), 50 * (k / 5), 42, 50);
            if (solid) {
                // The coloured look puts a hover tile behind each shape and draws it in its own
                // colour.
                Tile(p, cell.adjusted(1, 1, -1, -1), QColor(255, 200, 90), 2);
                ModelPicture(p, k, cell.adjusted(2, 4, -2, -4), colours[k]);
            } else {
                ModelPicture(p, k, cell.adjusted(2, 4, -2, -4), QColor(250, 250, 252));
            }
        }
        p.end();
        Write(img, solid ? "ModelSolid" : "ModelLineArt");
    }
    // The background is 7 px larger on each side than the 210 x 100 menu.
    QImage bkgnd = Blank(224, 114);
    {
        QPainter p(&bkgnd);
        Smooth(p);
        p.setPen(QPen(QColor(20, 28, 44), 2));
        p.setBrush(QColor(44, 60, 88, 235));
        p.drawRoundedRect(QRectF(1, 1, 222, 112), 10, 10);
    }
    Write(bkgnd, "ModelBkgnd");
    QImage colour = Blank(152, 208);
    {
        QPainter p(&colour);
        Smooth(p);
        p.setPen(QPen(QColor(20, 28, 44), 2));
        p.setBrush(QColor(248, 249, 252, 245));
        p.drawRoundedRect(QRectF(1, 1, 150, 206), 10, 10);
        p.setPen(QPen(QColor(215, 220, 230), 1));
        p.setBrush(QColor(232, 236, 243));
        // Twelve wells of 40 x 42 on 48 and 50 px steps from 8. The last ends at 144 x 200,
        // leaving 8 px to the 152 x 208 edge.
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c) {
                p.drawRoundedRect(QRectF(8 + 48 * c, 8 + 50 * r, 40, 42), 5, 5);
            }
        }
    }
    Write(colour, "ColorMenu");
}

// ---- the library panel -------------------------------------------------------------------

void LibraryArt()
{
    QImage panel = Blank(224, 300);
    {
        QPainter p(&panel);
        Smooth(p);
        // The panel's gradient runs left to right, not top to bottom.
        QLinearGradient g(0, 0, 224, 0);
        g.setColorAt(0, QColor(232, 236, 244));
        g.setColorAt(1, QColor(214, 220, 232));
        p.setPen(QPen(QColor(120, 135, 160), 2));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1, 1, 222, 298), 10, 10);
    }
    Write(panel, "LibPanel");
    const struct {
        const char *name;
        QColor colour;
    } tabs[] = {{"LibTabMy", QColor(60, 150, 230)},
                {"LibTabLego", QColor(210, 70, 60)},
                {"LibTabSample", QColor(80, 170, 90)}};
    for (const auto &t : tabs) {
        for (int on = 0; on < 2; ++on) {
            // Three tabs share the panel's top strip with the add box and the remove corner.
            QImage img = Blank(34, 30);
            QPainter p(&img);
            Smooth(p);
            // The off tab is a lighter tint in the normal look. The On tab is the full colour in
            // the pressed look.
            Tile(p, QRectF(0, 0, 34, 30), on ? t.colour : t.colour.lighter(140), on ? 1 : 0);
            IsoCube(p, QPointF(17, 15), 8, QColor(250, 250, 250));
            p.end();
            Write(img, QString(t.name) + (on ? "On" : ""));
        }
    }
    // The add box and the remove corner are drawn in black at the panel's opacity: their
    // pictures are ink whose alpha makes the shape, a faint square with a bold sign.
    for (const bool add : {true, false}) {
        QImage img = Blank(40, 40);
        QPainter p(&img);
        Smooth(p);
        p.setPen(QPen(QColor(0, 0, 0, 255), 2.5));
        // The square's alpha is 40 and the sign's 255, so the shape is carried by alpha alone.
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(QRectF(2, 2, 36, 36), 8, 8);
        p.setPen(QPen(QColor(0, 0, 0, 255), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 20), QPointF(29, 20));
        if (add)
            p.drawLine(QPointF(20, 11), QPointF(20, 29));
        p.end();
        Write(img, add ? "Group_Add" : "Group_Del");
    }
}

} // namespace

bool DrawMenuArt(const QString &resourcesFolder)
{
    g_dir = resourcesFolder;
    // Pictures go straight into resourcesFolder. If it cannot be made, drawing still runs and each
    // failed write reports, but the answer is false.
    g_ok = QDir().mkpath(g_dir);
    ToolBarArt();
    SubMenus();
    ToolboxArt();
    ModelMenus();
    LibraryArt();
    // True only if the folder was made and every write succeeded.
    return g_ok;
}
