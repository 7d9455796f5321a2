// The pictures of the primitive size dialog, drawn into <out>/Menu/Model: the two
// backgrounds with the axis captions (three sizes, and four for the torus), a picture of each
// primitive, and the accept and reject buttons in their normal, pressed and refused looks.

#include "PrimitiveArt.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Badge colour of each size row of the dialog, by row index. Background fills row a with
// kAxisColour[a] and captions it with kAxisName[a], so the two tables must stay in the same order
// and hold at least as many entries as the largest row count, which is 4.
const QColor kAxisColour[4] = {QColor(210, 60, 60), QColor(50, 150, 70), QColor(60, 100, 210),
                               QColor(200, 130, 30)};
// Row captions, in the same order as kAxisColour.
const char *const kAxisName[4] = {"X", "Y", "Z", "H"};
// Base colour of every primitive picture. Shade scales it to get the lit, side and dark faces, so
// changing it recolours all six primitives at once.
const QColor kSolid(92, 156, 214);

// Starts from a fully transparent canvas, so anything paint leaves untouched stays see-through in
// the saved PNG. Antialiasing is on for both shapes and text.
QImage Picture(int w, int h, const std::function<void(QPainter &)> &paint)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    return img;
}

// QImage::save picks the format from the name's suffix, here always .png. A failure is reported
// and returned rather than aborting, so the caller can keep writing the other pictures.
bool SaveTo(const QString &folder, const QImage &img, const char *name)
{
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The dialog's background: a soft panel, one captioned row per size, the picture's frame.
QImage Background(int height, int rows, int pictureY)
{
    // The width is always 428. Only the height, the number of rows and the picture's top change
    // between the two backgrounds: 242/3/15 and 293/4/40.
    return Picture(428, height, [&](QPainter &p) {
        QLinearGradient bg(0, 0, 0, height);
        bg.setColorAt(0, QColor(250, 252, 255));
        bg.setColorAt(1, QColor(226, 234, 244));
        p.setPen(QPen(QColor(120, 140, 170), 2));
        p.setBrush(bg);
        // Inset by 1 px so the 2 px outline stays inside the image instead of being clipped at the
        // edges.
        p.drawRoundedRect(QRectF(1, 1, 426, height - 2), 12, 12);
        // Top of each row, 55 px apart. Only the first rows entries are read, so rows must not
        // exceed 4.
        const int rowY[4] = {24, 79, 134, 189};
        QFont f(QStringLiteral("Sans Serif"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        for (int a = 0; a < rows; ++a) {
            // The badge starts 1 px below the row top. The row's rule is 41 px below the top and
            // stops at x 245, short of the picture frame that starts at x 253.
            const QRectF badge(22, rowY[a] + 1, 34, 26);
            p.setPen(Qt::NoPen);
            p.setBrush(kAxisColour[a]);
            p.drawRoundedRect(badge, 6, 6);
            p.setPen(Qt::white);
            p.drawText(badge, Qt::AlignCenter, QString::fromLatin1(kAxisName[a]));
            p.setPen(QPen(QColor(190, 200, 215), 1));
            p.drawLine(QPointF(22, rowY[a] + 41), QPointF(245, rowY[a] + 41));
        }
        p.setPen(QPen(QColor(170, 185, 205), 1));
        p.setBrush(Qt::white);
        // A 162 px square starting 4 px above pictureY holds a 154 px primitive picture with 4 px
        // to spare on each side. With pictureY 15 it spans y 11 to 173. Its right edge at 415
        // leaves 13 px inside the 428-wide panel.
        p.drawRoundedRect(QRectF(253, pictureY - 4, 162, 162), 10, 10);
    });
}

// Shades of the solid colour for the lit, side and dark faces.
QColor Shade(double f)
{
    // Each channel is multiplied by f and clamped at 1. Factors above 1 therefore lighten until a
    // channel saturates. For example, blue is 214/255 ≈ 0.84, and 0.84 × 1.25 exceeds 1, so it
    // clamps to full blue.
    return QColor::fromRgbF(std::min(1.0, kSolid.redF() * f), std::min(1.0, kSolid.greenF() * f),
                            std::min(1.0, kSolid.blueF() * f));
}

// Joins pts in the given order and closes the shape back to the first point. The outline is always
// the 0.55 shade; only the fill varies with shade.
void Face(QPainter &p, std::initializer_list<QPointF> pts, double shade)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &q : pts) {
        if (first)
            path.moveTo(q);
        else
            path.lineTo(q);
        first = false;
    }
    path.closeSubpath();
    p.setPen(QPen(Shade(0.55), 1.5));
    p.setBrush(Shade(shade));
    p.drawPath(path);
}

QImage Block()
{
    return Picture(154, 154, [](QPainter &p) {
        // An isometric box. centre is the near corner shared by all three visible faces, and dy is
        // the length of the vertical edges.
        const QPointF top(77, 22), right(128, 48), left(26, 48), centre(77, 74);
        const QPointF dy(0, 62);
        Face(p, {top, right, centre, left}, 1.25);
        Face(p, {left, centre, centre + dy, left + dy}, 0.95);
        Face(p, {centre, right, right + dy, centre + dy}, 0.75);
        // A hint of the blocks it is made of.
        p.setPen(QPen(Shade(0.6), 1));
        // With t at 1/3 and 2/3, the left and right faces are split into thirds. The first two
        // lines are vertical seams and the last two are horizontal seams. The top face is left
        // whole.
        for (int k = 1; k < 3; ++k) {
            const double t = k / 3.0;
            p.drawLine(left + (centre - left) * t, left + (centre - left) * t + dy);
            p.drawLine(centre + (right - centre) * t, centre + (right - centre) * t + dy);
            p.drawLine(left + dy * t, centre + dy * t);
            p.drawLine(centre + dy * t, right + dy * t);
        }
    });
}

QImage Sphere()
{
    return Picture(154, 154, [](QPainter &p) {
        // The centre (60,58) and focus (52,48) sit up and to the left of the disc's centre
        // (77,77), which puts the highlight at the upper left.
        QRadialGradient g(QPointF(60, 58), 70, QPointF(52, 48));
        g.setColorAt(0, Shade(1.45));
        g.setColorAt(0.6, Shade(1.0));
        g.setColorAt(1, Shade(0.6));
        p.setPen(QPen(Shade(0.55), 1.5));
        p.setBrush(g);
        p.drawEllipse(QPointF(77, 77), 56, 56);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Shade(0.7), 1));
        // A flat ellipse, 56 wide by 16 high, drawn as the equator.
        p.drawEllipse(QPointF(77, 77), 56, 16);
    });
}

// A vertical solid of revolution: elliptic top at topY (radius topR), base at baseY.
void Revolved(QPainter &p, double topY, double topR, double baseY, double baseR)
{
    // A horizontal gradient across the base width, brightest at 35 %, so light falls just left of
    // the middle.
    QLinearGradient side(77 - baseR, 0, 77 + baseR, 0);
    side.setColorAt(0, Shade(0.8));
    side.setColorAt(0.35, Shade(1.2));
    side.setColorAt(1, Shade(0.65));
    QPainterPath body;
    body.moveTo(77 - topR, topY);
    body.lineTo(77 - baseR, baseY);
    // Qt's angles run counterclockwise on screen, so starting at 180° and sweeping 180° traces the
    // lower half of the base ellipse. Its height of 0.6 × baseR gives the same 0.3 flattening as
    // the top ellipse.
    body.arcTo(QRectF(77 - baseR, baseY - baseR * 0.3, 2 * baseR, baseR * 0.6), 180, 180);
    body.lineTo(77 + topR, topY);
    body.closeSubpath();
    p.setPen(QPen(Shade(0.55), 1.5));
    p.setBrush(side);
    p.drawPath(body);
    // A zero top radius makes the sides meet in a point (the cone), so there is no top face to
    // draw.
    if (topR > 0) {
        p.setBrush(Shade(1.3));
        p.drawEllipse(QPointF(77, topY), topR, topR * 0.3);
    }
}

QImage Cylinder()
{
    // Equal top and base radii of 46 give straight vertical sides.
    return Picture(154, 154, [](QPainter &p) { Revolved(p, 36, 46, 118, 46); });
}

QImage Cone()
{
    // A top radius of 0 makes the apex at (77,18).
    return Picture(154, 154, [](QPainter &p) { Revolved(p, 18, 0, 120, 54); });
}

QImage Pyramid()
{
    return Picture(154, 154, [](QPainter &p) {
        // Faces are painted back to front: the back-left face first, so the two front faces cover
        // it. The back point (84,84) stays largely hidden.
        const QPointF apex(77, 16), left(18, 108), front(70, 134), right(136, 104), back(84, 84);
        Face(p, {apex, back, left}, 0.85);
        Face(p, {apex, left, front}, 1.15);
        Face(p, {apex, front, right}, 0.75);
    });
}

QImage Torus()
{
    return Picture(154, 154, [](QPainter &p) {
        QPainterPath ring;
        ring.addEllipse(QPointF(77, 80), 66, 40);
        ring.addEllipse(QPointF(77, 76), 26, 12);
        // With odd-even filling, the small inner ellipse, which lies inside the outer one, is left
        // unfilled and becomes the hole.
        ring.setFillRule(Qt::OddEvenFill);
        QLinearGradient g(0, 40, 0, 120);
        g.setColorAt(0, Shade(1.35));
        g.setColorAt(0.5, Shade(1.0));
        g.setColorAt(1, Shade(0.6));
        p.setPen(QPen(Shade(0.55), 1.5));
        p.setBrush(g);
        p.drawPath(ring);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Shade(1.5), 2));
        // drawArc takes 1/16 degrees. The arc runs from 200° to 340° through 270°, the bottom of
        // the ellipse around the hole, and is drawn as a bright rim.
        p.drawArc(QRectF(26, 52, 102, 46), 200 * 16, 140 * 16);
    });
}

// A button 58 x 28: rounded, with a check mark (accept) or a cross (reject).
QImage Button(QColor base, bool check, bool pressed)
{
    return Picture(58, 28, [&](QPainter &p) {
        QLinearGradient g(0, 0, 0, 28);
        // Pressed swaps the light top for a darker one, so the button reads as pushed in.
        g.setColorAt(0, pressed ? base.darker(125) : base.lighter(125));
        g.setColorAt(1, pressed ? base.darker(105) : base.darker(110));
        p.setPen(QPen(base.darker(150), 1.2));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1, 1, 56, 26), 7, 7);
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The pressed look also moves the symbol down 1 px.
        const double dy = pressed ? 1 : 0;
        if (check) {
            QPainterPath mark;
            mark.moveTo(20, 14 + dy);
            mark.lineTo(26, 20 + dy);
            mark.lineTo(38, 8 + dy);
            p.drawPath(mark);
        } else {
            p.drawLine(QPointF(22, 8 + dy), QPointF(36, 20 + dy));
            p.drawLine(QPointF(36, 8 + dy), QPointF(22, 20 + dy));
        }
    });
}

} // namespace

bool DrawPrimitiveArt(const QString &outFolder)
{
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    const QString folder = outFolder + QStringLiteral("/Menu/Model");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return false;
    }
    // The refused accept look uses red with the check mark. Reject has only normal and pressed
    // looks, both grey with a cross.
    const QColor green(56, 160, 84), red(200, 70, 70), grey(120, 130, 145);
    // Every picture is still attempted after a failure. The result is false if any single save
    // failed.
    bool ok = true;
    // ModelType1 has three rows with the frame high up. ModelType2 adds the fourth (H) row for the
    // torus, so it is taller and its frame sits lower.
    ok &= SaveTo(folder, Background(242, 3, 15), "ModelType1.png");
    ok &= SaveTo(folder, Background(293, 4, 40), "ModelType2.png");
    ok &= SaveTo(folder, Block(), "Block.png");
    ok &= SaveTo(folder, Sphere(), "Sphere.png");
    ok &= SaveTo(folder, Cylinder(), "Cylinder.png");
    ok &= SaveTo(folder, Pyramid(), "Pyramid.png");
    ok &= SaveTo(folder, Cone(), "Cone.png");
    ok &= SaveTo(folder, Torus(), "Torus.png");
    ok &= SaveTo(folder, Button(green, true, false), "Accept.png");
    ok &= SaveTo(folder, Button(green, true, true), "AcceptC.png");
    ok &= SaveTo(folder, Button(red, true, false), "AcceptR.png");
    ok &= SaveTo(folder, Button(grey, false, false), "Reject.png");
    ok &= SaveTo(folder, Button(grey, false, true), "RejectC.png");
    return ok;
}
