// The pictures of the export dialogs, drawn into <program folder>/Menu: the axis pictures
// beside the size edits, the aspect lock (open and closed), and the three picture buttons
// back-to-start, accept and reject, each also in its pressed look (the "C" pictures).

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

bool SaveArt(const QImage &img, const QString &folder, const char *name)
{
    const QString path = folder + "/" + QString::fromLatin1(name);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// An axis picture: a rounded tile in the axis colour with an arrow along the axis and its
// letter, as the axis edits of the export dialogs show it.
QImage AxisPicture(const char *letter, QColor colour, double angle)
{
    QImage img = Blank(78, 78);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, 78);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(140), 3));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 72, 72), 14, 14);
    p.translate(39, 39);
    p.rotate(angle);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(-22, 14), QPointF(20, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(28, 14), QPointF(16, 5), QPointF(16, 23)}));
    p.resetTransform();
    QFont f("DejaVu Sans");
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The letter keeps clear of the arrow: above it for a flat arrow, left of it for a rising one.
    const QRectF box = angle == 0 ? QRectF(0, 2, 78, 50) : QRectF(2, 0, 50, 78);
    p.drawText(box, Qt::AlignCenter, QString::fromLatin1(letter));
    return img;
}

// The aspect lock: a padlock, closed (locked, green) or open (grey).
QImage LockPicture(bool locked)
{
    QImage img = Blank(39, 39);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = locked ? QColor(46, 140, 86) : QColor(150, 150, 150);
    p.setPen(QPen(body.darker(130), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    const double lift = locked ? 0 : 6;
    shackle.moveTo(12, 19 - lift);
    shackle.lineTo(12, 12 - lift);
    shackle.arcTo(QRectF(12, 4 - lift, 15, 15), 180, -180);
    shackle.lineTo(27, locked ? 19 : 10);
    p.drawPath(shackle);
    p.setPen(QPen(body.darker(140), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(7, 18, 25, 17), 4, 4);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(19.5, 25), 2.6, 2.6);
    p.drawRect(QRectF(18.6, 25, 1.8, 6));
    return img;
}

// A picture button: rounded, in the button's colour with its symbol; pressed is darker and
// shifted down by one pixel.
enum class Symbol { Origin, Accept, Reject };
QImage ButtonPicture(Symbol symbol, bool pressed)
{
    QImage img = Blank(116, 56);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = symbol == Symbol::Accept   ? QColor(52, 150, 90)
                        : symbol == Symbol::Reject ? QColor(196, 64, 64)
                                                   : QColor(70, 120, 196);
    const QColor fill = pressed ? base.darker(125) : base;
    const double dy = pressed ? 2 : 0;
    if (!pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRoundedRect(QRectF(4, 6, 108, 48), 14, 14);
    }
    QLinearGradient g(0, 0, 0, 56);
    g.setColorAt(0, fill.lighter(135));
    g.setColorAt(1, fill);
    p.setPen(QPen(fill.darker(130), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 2 + dy, 110, 48), 14, 14);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c(58, 26 + dy);
    switch (symbol) {
    case Symbol::Accept:
        p.drawPolyline(QPolygonF({c + QPointF(-14, 0), c + QPointF(-4, 10), c + QPointF(15, -11)}));
        break;
    case Symbol::Reject:
        p.drawLine(c + QPointF(-11, -11), c + QPointF(11, 11));
        p.drawLine(c + QPointF(11, -11), c + QPointF(-11, 11));
        break;
    case Symbol::Origin: {
        // Back to the start: a turning arrow.
        p.drawArc(QRectF(c.x() - 13, c.y() - 13, 26, 26), 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({c + QPointF(-5, -19), c + QPointF(-5, -5), c + QPointF(-16, -12)}));
        break;
    }
    }
    return img;
}

} // namespace

bool DrawExportDialogArt(const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return false;
    }
    bool ok = true;
    ok &= SaveArt(AxisPicture("X", QColor(208, 64, 64), 0), folder, "AxisX.png");
    ok &= SaveArt(AxisPicture("Y", QColor(56, 150, 72), -90), folder, "AxisY.png");
    ok &= SaveArt(AxisPicture("Z", QColor(60, 100, 200), -90), folder, "AxisZ.png");
    ok &= SaveArt(LockPicture(true), folder, "AspectLockc.png");
    ok &= SaveArt(LockPicture(false), folder, "AspectLock.png");
    ok &= SaveArt(ButtonPicture(Symbol::Origin, false), folder, "Origin.png");
    ok &= SaveArt(ButtonPicture(Symbol::Origin, true), folder, "OriginC.png");
    ok &= SaveArt(ButtonPicture(Symbol::Accept, false), folder, "Accept.png");
    ok &= SaveArt(ButtonPicture(Symbol::Accept, true), folder, "AcceptC.png");
    ok &= SaveArt(ButtonPicture(Symbol::Reject, false), folder, "Reject.png");
    ok &= SaveArt(ButtonPicture(Symbol::Reject, true), folder, "RejectC.png");
    return ok;
}
