// The STL export dialog's two dimension drawings (a cube; a brick with its stud), drawn into
// <out>/Menu. The pictures both export dialogs share are ExportDialogArt.cpp's.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Joins folder and name with a slash and saves the picture in the format Qt takes from the name's
// extension. On failure it prints the full path to stderr and answers false, so a caller can fold
// several saves into one result.
bool SaveArt(const QImage &img, const QString &folder, const char *name)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Gives draw an antialiased painter on a w x h premultiplied-ARGB picture cleared to transparent.
// Everything outside the drawn shapes stays see-through.
QImage Paint(int w, int h, const std::function<void(QPainter &)> &draw)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    return img;
}

// An isometric box with its three dimension arrows; a brick gets a stud on top.
QImage Dimensions(bool brick)
{
    return Paint(128, 128, [&](QPainter &p) {
        // o is the front bottom corner; x runs up to the right, y up to the left, z up.
        const QPointF o(62, 104);
        // A brick's box is drawn taller than the cube's (40 against 34). The edge vectors use 0.87
        // and 0.5 for a 30-degree slope, so with s 34 the x edge ends about (29.6, -17) from o.
        const double s = 34, h = brick ? 40 : 34;
        const QPointF ex(s * 0.87, -s * 0.5), ey(-s * 0.87, -s * 0.5), ez(0, -h);
        const QColor faceTop = brick ? QColor(230, 70, 60) : QColor(120, 170, 225);
        auto face = [&](QPointF a, QPointF b, QPointF c, QPointF d, QColor col) {
            p.setBrush(col);
            p.setPen(QPen(col.darker(170), 1.2));
            p.drawPolygon(QPolygonF({a, b, c, d}));
        };
        // Top face lightest, x side darker by 115, y side darkest by 135. The three faces only
        // share edges, so their order decides just which outline shows on a shared edge.
        face(o + ez, o + ez + ex, o + ez + ex + ey, o + ez + ey, faceTop.lighter(115));
        face(o, o + ex, o + ex + ez, o + ez, faceTop.darker(115));
        face(o, o + ey, o + ey + ez, o + ez, faceTop.darker(135));
        if (brick) {
            // c is the middle of the top face: from its near corner, half of each edge.
            const QPointF c = o + ez + (ex + ey) * 0.5;
            p.setBrush(faceTop.darker(110));
            p.drawEllipse(QRectF(c.x() - 11, c.y() - 5, 22, 10));
            // The cylinder's side is filled without a pen so it hides the upper half of the base
            // ellipse's outline, leaving only its lower arc. The lighter cap then sits 12 px
            // higher.
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(c.x() - 11, c.y() - 12, 22, 12));
            p.setPen(QPen(faceTop.darker(170), 1.2));
            p.drawLine(QPointF(c.x() - 11, c.y() - 12), QPointF(c.x() - 11, c.y()));
            p.drawLine(QPointF(c.x() + 11, c.y() - 12), QPointF(c.x() + 11, c.y()));
            p.setBrush(faceTop.lighter(125));
            p.drawEllipse(QRectF(c.x() - 11, c.y() - 17, 22, 10));
        }
        p.setPen(QPen(QColor(60, 60, 60), 1.4));
        // a and b must differ: each head's unit direction divides by their distance.
        auto arrow = [&](QPointF a, QPointF b, const char *label) {
            p.drawLine(a, b);
            for (QPointF end : {a, b}) {
                const QPointF other = end == a ? b : a;
                const QPointF d = (other - end) / std::hypot(other.x() - end.x(), other.y() - end.y());
                const QPointF n(-d.y(), d.x());
                p.setBrush(QColor(60, 60, 60));
                // The triangle's tip lies on the end itself, with its 5 px base 6 px inward, so
                // both heads point outward.
                p.drawPolygon(QPolygonF({end, end + d * 6 + n * 2.5, end + d * 6 - n * 2.5}));
            }
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(12);
            f.setBold(true);
            p.setFont(f);
            const QPointF m = (a + b) / 2;
            // The 16 x 16 label box starts 2 px above the midpoint, so the letter sits just under
            // the line's middle.
            p.drawText(QRectF(m.x() - 8, m.y() - 2, 16, 16), Qt::AlignCenter, QString::fromLatin1(label));
        };
        // The X and Y arrows run 9 px below the bottom edges, and Z runs 9 px right of the x
        // side's far edge, keeping them off the box outline.
        const QPointF down(0, 9);
        arrow(o + down, o + ex + down, "X");
        arrow(o + down, o + ey + down, "Y");
        arrow(o + ex + QPointF(9, 0), o + ex + ez + QPointF(9, 0), "Z");
    });
}

} // namespace

bool DrawExportArt(const QString &outFolder)
{
    const QString menu = outFolder + QStringLiteral("/Menu");
    // No message is printed here when the folder cannot be made; only failed saves report.
    if (!QDir().mkpath(menu))
        return false;
    bool ok = true;
    // ok &= lets the second save run after a failed first, and the answer is false if either
    // failed.
    ok &= SaveArt(Dimensions(false), menu, "CUBE_DIM.png");
    ok &= SaveArt(Dimensions(true), menu, "LEGO_DIM.png");
    return ok;
}
