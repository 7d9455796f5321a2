// The pictures of the STL export dialog: axis badges, the accept, reject and back-to-start
// buttons (normal and pressed), the aspect lock (open and shut) and the two dimension
// drawings (a cube, a brick with its stud), drawn into <out>/Menu.

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

bool SaveArt(const QImage &img, const QString &folder, const char *name)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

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

// A round badge with a bold axis letter.
QImage AxisBadge(const QColor &colour, const QString &letter)
{
    return Paint(39, 39, [&](QPainter &p) {
        QLinearGradient g(0, 0, 0, 39);
        g.setColorAt(0, colour.lighter(130));
        g.setColorAt(1, colour.darker(120));
        p.setPen(QPen(colour.darker(160), 1.5));
        p.setBrush(g);
        p.drawEllipse(QRectF(2, 2, 35, 35));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 39, 39), Qt::AlignCenter, letter);
    });
}

// A rounded button 58 x 28 with a symbol; pressed buttons are darker and shifted by a pixel.
QImage Button(const QColor &colour, bool pressed, const std::function<void(QPainter &)> &symbol)
{
    return Paint(58, 28, [&](QPainter &p) {
        const QColor top = pressed ? colour.darker(125) : colour.lighter(120);
        const QColor bottom = pressed ? colour.darker(150) : colour.darker(110);
        QLinearGradient g(0, 0, 0, 28);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(colour.darker(170), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.5, 0.5, 57, 27), 6, 6);
        if (pressed)
            p.translate(1, 1);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        symbol(p);
    });
}

void Tick(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(20, 14), QPointF(27, 21), QPointF(39, 8)}));
}

void Cross(QPainter &p)
{
    p.drawLine(QPointF(22, 7), QPointF(36, 21));
    p.drawLine(QPointF(36, 7), QPointF(22, 21));
}

void BackArrow(QPainter &p)
{
    QPainterPath arc;
    arc.arcMoveTo(QRectF(20, 6, 18, 16), 120);
    arc.arcTo(QRectF(20, 6, 18, 16), 120, -270);
    p.drawPath(arc);
    p.drawPolyline(QPolygonF({QPointF(19, 6), QPointF(23.5, 8.5), QPointF(21, 13)}));
}

// A padlock, shut (the sizes keep their proportions) or open.
QImage Lock(bool shut)
{
    return Paint(39, 39, [&](QPainter &p) {
        const QColor body = shut ? QColor(40, 120, 200) : QColor(150, 150, 150);
        p.setPen(QPen(body.darker(140), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath shackle;
        const double lift = shut ? 0 : 6;
        shackle.moveTo(12, 19 - lift);
        shackle.arcTo(QRectF(12, 5 - lift, 15, 16), 180, -180);
        shackle.lineTo(27, shut ? 19 : 11);
        p.drawPath(shackle);
        QLinearGradient g(0, 18, 0, 35);
        g.setColorAt(0, body.lighter(125));
        g.setColorAt(1, body.darker(115));
        p.setPen(QPen(body.darker(160), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(8, 18, 23, 17), 3, 3);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(17.5, 23, 4, 4));
        p.drawRect(QRectF(18.7, 26, 1.6, 5));
    });
}

// An isometric box with its three dimension arrows; a brick gets a stud on top.
QImage Dimensions(bool brick)
{
    return Paint(128, 128, [&](QPainter &p) {
        // o is the front bottom corner; x runs up to the right, y up to the left, z up.
        const QPointF o(62, 104);
        const double s = 34, h = brick ? 40 : 34;
        const QPointF ex(s * 0.87, -s * 0.5), ey(-s * 0.87, -s * 0.5), ez(0, -h);
        const QColor faceTop = brick ? QColor(230, 70, 60) : QColor(120, 170, 225);
        auto face = [&](QPointF a, QPointF b, QPointF c, QPointF d, QColor col) {
            p.setBrush(col);
            p.setPen(QPen(col.darker(170), 1.2));
            p.drawPolygon(QPolygonF({a, b, c, d}));
        };
        face(o + ez, o + ez + ex, o + ez + ex + ey, o + ez + ey, faceTop.lighter(115));
        face(o, o + ex, o + ex + ez, o + ez, faceTop.darker(115));
        face(o, o + ey, o + ey + ez, o + ez, faceTop.darker(135));
        if (brick) {
            const QPointF c = o + ez + (ex + ey) * 0.5;
            p.setBrush(faceTop.darker(110));
            p.drawEllipse(QRectF(c.x() - 11, c.y() - 5, 22, 10));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(c.x() - 11, c.y() - 12, 22, 12));
            p.setPen(QPen(faceTop.darker(170), 1.2));
            p.drawLine(QPointF(c.x() - 11, c.y() - 12), QPointF(c.x() - 11, c.y()));
            p.drawLine(QPointF(c.x() + 11, c.y() - 12), QPointF(c.x() + 11, c.y()));
            p.setBrush(faceTop.lighter(125));
            p.drawEllipse(QRectF(c.x() - 11, c.y() - 17, 22, 10));
        }
        p.setPen(QPen(QColor(60, 60, 60), 1.4));
        auto arrow = [&](QPointF a, QPointF b, const char *label) {
            p.drawLine(a, b);
            for (QPointF end : {a, b}) {
                const QPointF other = end == a ? b : a;
                const QPointF d = (other - end) / std::hypot(other.x() - end.x(), other.y() - end.y());
                const QPointF n(-d.y(), d.x());
                p.setBrush(QColor(60, 60, 60));
                p.drawPolygon(QPolygonF({end, end + d * 6 + n * 2.5, end + d * 6 - n * 2.5}));
            }
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(12);
            f.setBold(true);
            p.setFont(f);
            const QPointF m = (a + b) / 2;
            p.drawText(QRectF(m.x() - 8, m.y() - 2, 16, 16), Qt::AlignCenter, QString::fromLatin1(label));
        };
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
    if (!QDir().mkpath(menu))
        return false;
    bool ok = true;
    ok &= SaveArt(AxisBadge(QColor(210, 60, 60), QStringLiteral("X")), menu, "AxisX.png");
    ok &= SaveArt(AxisBadge(QColor(50, 160, 80), QStringLiteral("Y")), menu, "AxisY.png");
    ok &= SaveArt(AxisBadge(QColor(50, 100, 210), QStringLiteral("Z")), menu, "AxisZ.png");
    const QColor green(40, 160, 90), red(200, 60, 60), grey(110, 120, 135);
    for (bool pressed : {false, true}) {
        ok &= SaveArt(Button(green, pressed, Tick), menu, pressed ? "AcceptC.png" : "Accept.png");
        ok &= SaveArt(Button(red, pressed, Cross), menu, pressed ? "RejectC.png" : "Reject.png");
        ok &= SaveArt(Button(grey, pressed, BackArrow), menu, pressed ? "OriginC.png" : "Origin.png");
    }
    ok &= SaveArt(Lock(true), menu, "AspectLockc.png");
    ok &= SaveArt(Lock(false), menu, "AspectLock.png");
    ok &= SaveArt(Dimensions(false), menu, "CUBE_DIM.png");
    ok &= SaveArt(Dimensions(true), menu, "LEGO_DIM.png");
    return ok;
}
