// The pictures of the side panels, the palette, the pickers and the picture split dialog: the
// axis, accept and reject pictures that the program compiles in (<out>/res, packed into
// Resources/Panels.rcc by the build), the turn buttons, the palette, the eyedropper, the
// brick-kind picker and the split dialog's background (<out>/Menu) and the language picker
// (<out>/Resources/Language.png).
//
// The pickers and the palette have no buttons: their clicks are tested against fixed pixel
// rectangles, so every colour cell, language name and brick is drawn inside its rectangle.

#include "dialogs/PaletteColours.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

QImage Art(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void Paint(QImage &img, const std::function<void(QPainter &)> &paint)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
}

bool Write(const QImage &img, const QString &path)
{
    // BMP has no alpha: those pictures are flattened onto white first.
    QImage out = img;
    if (path.endsWith(QLatin1String(".bmp"))) {
        out = Art(img.width(), img.height(), Qt::white);
        QPainter(&out).drawImage(0, 0, img);
        out = out.convertToFormat(QImage::Format_RGB888);
    }
    if (!out.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QFont Sans(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The round axis badge: a letter on the axis colour; chosen: a yellow ring around it.
QImage AxisBadge(const QString &letter, QColor colour, bool chosen)
{
    QImage img = Art(24, 24);
    Paint(img, [&](QPainter &p) {
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 214, 0));
            p.drawEllipse(QRectF(0, 0, 24, 24));
        }
        QRadialGradient g(QPointF(9, 8), 14);
        g.setColorAt(0, colour.lighter(135));
        g.setColorAt(1, colour);
        p.setBrush(g);
        p.setPen(QPen(colour.darker(140), 1));
        p.drawEllipse(chosen ? QRectF(3, 3, 18, 18) : QRectF(1, 1, 22, 22));
        p.setPen(Qt::white);
        p.setFont(Sans(chosen ? 12 : 14, true));
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, letter);
    });
    return img;
}

// A rounded key of 41 x 23: a gradient from top to bottom in the colours of its state (plain,
// pressed), an edge, and a white symbol drawn one pixel lower when pressed.
struct KeyColours {
    QColor top, bottom, pressedTop, pressedBottom, edge;
};

QImage Key(const KeyColours &c, bool pressed, const std::function<void(QPainter &, double dy)> &symbol)
{
    QImage img = Art(41, 23);
    Paint(img, [&](QPainter &p) {
        QLinearGradient g(0, 0, 0, 23);
        g.setColorAt(0, pressed ? c.pressedTop : c.top);
        g.setColorAt(1, pressed ? c.pressedBottom : c.bottom);
        p.setBrush(g);
        p.setPen(QPen(c.edge, 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, 40, 22), 5, 5);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        symbol(p, pressed ? 1 : 0);
    });
    return img;
}

QImage AcceptButton(bool pressed)
{
    const KeyColours green{QColor(80, 200, 110), QColor(35, 150, 70), QColor(30, 120, 60), QColor(20, 90, 45),
                           QColor(20, 80, 40)};
    return Key(green, pressed, [](QPainter &p, double dy) {
        QPainterPath tick;
        tick.moveTo(13, 11.5 + dy);
        tick.lineTo(18.5, 17 + dy);
        tick.lineTo(28, 6 + dy);
        p.drawPath(tick);
    });
}

// A 90-degree turn button: a rounded key with a curved arrow and "90".
QImage TurnButton(bool clockwise, bool pressed)
{
    QImage img = Art(48, 24);
    Paint(img, [&](QPainter &p) {
        QLinearGradient g(0, 0, 0, 24);
        g.setColorAt(0, pressed ? QColor(70, 110, 190) : QColor(245, 247, 252));
        g.setColorAt(1, pressed ? QColor(50, 85, 160) : QColor(210, 218, 235));
        p.setBrush(g);
        p.setPen(QPen(QColor(90, 110, 150), 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, 47, 23), 5, 5);
        const QColor ink = pressed ? Qt::white : QColor(40, 70, 140);
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        const QRectF arc(6, 5, 14, 14);
        p.drawArc(arc, clockwise ? 200 * 16 : -20 * 16, clockwise ? -250 * 16 : 250 * 16);
        // The arrow head at the end of the arc.
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        QPainterPath head;
        if (clockwise) {
            head.moveTo(6, 10);
            head.lineTo(2, 15);
            head.lineTo(10, 15);
        } else {
            head.moveTo(20, 10);
            head.lineTo(16, 15);
            head.lineTo(24, 15);
        }
        p.drawPath(head);
        p.setPen(ink);
        p.setFont(Sans(11, true));
        p.drawText(QRectF(24, 0, 22, 24), Qt::AlignCenter, QStringLiteral("90"));
    });
    return img;
}

void Eyedropper(QPainter &p, QRectF box, QColor ink)
{
    p.save();
    p.translate(box.center());
    p.rotate(45);
    const double s = box.width() / 40.0;
    p.setPen(QPen(ink, 1.5 * s));
    p.setBrush(ink.lighter(160));
    p.drawRoundedRect(QRectF(-4 * s, -16 * s, 8 * s, 9 * s), 3 * s, 3 * s); // bulb
    p.setBrush(ink);
    p.drawRect(QRectF(-6 * s, -7.5 * s, 12 * s, 3 * s)); // collar
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-2.5 * s, -4.5 * s, 5 * s, 14 * s)); // glass
    p.drawLine(QPointF(0, 9.5 * s), QPointF(0, 15 * s));   // tip
    p.restore();
}

// The palette: the 70-colour table in its click cells, and in the full view the frames of the
// ten recent cells, the R, G, B captions and the eyedropper place.
QImage Palette(bool full)
{
    QImage img = Art(252, 313, QColor(250, 250, 252));
    Paint(img, [&](QPainter &p) {
        p.setPen(QPen(QColor(150, 160, 175), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, 251, 312), 8, 8);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < 70; ++i) {
            const int row = i / 10, column = i % 10;
            // Column c takes x 7 + 24c + 1 .. 7 + 24c + 24, row r y 14 + 30r .. 14 + 30r + 24.
            const QRect cell(9 + 24 * column, 16 + 30 * row, 21, 22);
            p.setPen(QColor(190, 190, 195));
            p.setBrush(QColor::fromRgb(kPaletteColours[i]));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(200, 205, 215), 1));
        p.drawLine(8, 229, 244, 229);
        Eyedropper(p, QRectF(7, 246, 40, 40), QColor(110, 120, 140));
        if (!full)
            return;
        p.setPen(QColor(90, 95, 110));
        p.setFont(Sans(10));
        p.drawText(QRectF(50, 300, 140, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Recent"));
        p.setPen(QPen(QColor(170, 175, 185), 1));
        p.setBrush(Qt::white);
        for (int i = 0; i < 10; ++i)
            p.drawRect(QRectF(49.5 + 27 * (i % 5), (i < 5 ? 236.5 : 268.5), 29, 29));
        const char *const names[3] = {"R", "G", "B"};
        const QColor colours[3] = {QColor(220, 40, 40), QColor(30, 150, 60), QColor(30, 90, 200)};
        p.setFont(Sans(12, true));
        for (int i = 0; i < 3; ++i) {
            p.setPen(colours[i]);
            p.drawText(QRectF(188, 232 + 24 * i, 12, 20), Qt::AlignCenter, QLatin1String(names[i]));
        }
    });
    return img;
}

QImage EyedropperOn()
{
    QImage img = Art(40, 40, QColor(255, 230, 120));
    Paint(img, [](QPainter &p) {
        p.setPen(QPen(QColor(200, 140, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, 38, 38));
        Eyedropper(p, QRectF(0, 0, 40, 40), QColor(60, 60, 70));
    });
    return img;
}

// One brick seen from above at an angle: body and studs.
void Brick(QPainter &p, QRectF area, QColor colour, int studsX, int studsY, double height)
{
    const double w = area.width() - 10, d = 18, h = height;
    const QPointF o(area.left() + 5, area.bottom() - 22);
    QPolygonF top, front, side;
    top << QPointF(o.x(), o.y() - h) << QPointF(o.x() + w - d, o.y() - h) << QPointF(o.x() + w, o.y() - h - d)
        << QPointF(o.x() + d, o.y() - h - d);
    front << QPointF(o.x(), o.y() - h) << QPointF(o.x() + w - d, o.y() - h) << QPointF(o.x() + w - d, o.y())
          << o;
    side << QPointF(o.x() + w - d, o.y() - h) << QPointF(o.x() + w, o.y() - h - d)
         << QPointF(o.x() + w, o.y() - d) << QPointF(o.x() + w - d, o.y());
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    p.drawPolygon(front);
    p.setBrush(colour.darker(125));
    p.drawPolygon(side);
    p.setBrush(colour.lighter(120));
    p.drawPolygon(top);
    for (int i = 0; i < studsX; ++i) {
        for (int j = 0; j < studsY; ++j) {
            const double fx = (i + 0.5) / studsX, fy = (j + 0.5) / studsY;
            const QPointF c(o.x() + fx * (w - d) + fy * d, o.y() - h - fy * d);
            p.setBrush(colour.lighter(135));
            p.drawEllipse(c, 4.5, 2.6);
        }
    }
}

QImage LegoMode()
{
    QImage img = Art(303, 92, QColor(246, 247, 250));
    Paint(img, [](QPainter &p) {
        const QRectF areas[3] = {QRectF(17, 10, 73, 71), QRectF(114, 9, 73, 72), QRectF(212, 11, 73, 69)};
        const char *const names[3] = {"Original", "Mixed", "Nano"};
        const QColor colours[3] = {QColor(220, 40, 40), QColor(250, 190, 20), QColor(40, 120, 220)};
        for (int k = 0; k < 3; ++k) {
            p.setPen(QPen(QColor(180, 185, 200), 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(areas[k].adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            if (k == 1) {
                Brick(p, areas[k].adjusted(2, -4, -2, 0), colours[k], 3, 2, 9);
                Brick(p, areas[k].adjusted(8, 8, -8, 0), QColor(40, 170, 80), 2, 2, 7);
            } else {
                Brick(p, areas[k], colours[k], k == 2 ? 4 : 2, 2, k == 2 ? 8 : 16);
            }
            p.setPen(QColor(50, 55, 70));
            p.setFont(Sans(12, true));
            p.drawText(QRectF(areas[k].left(), areas[k].bottom() - 20, areas[k].width(), 18), Qt::AlignCenter,
                       QLatin1String(names[k]));
        }
    });
    return img;
}

// The language picker, 610 x 92 (the dialog's label inside its 11-pixel margins): each
// language's own name inside the rectangle that chooses it.
QImage LanguagePicker()
{
    QImage img = Art(610, 92, QColor(250, 251, 253));
    Paint(img, [](QPainter &p) {
        QLinearGradient band(0, 0, 0, 40);
        band.setColorAt(0, QColor(75, 120, 180));
        band.setColorAt(1, QColor(55, 95, 150));
        p.fillRect(QRectF(0, 0, 610, 40), band);
        p.setPen(Qt::white);
        QFont title(QStringLiteral("Noto Sans CJK KR"));
        title.setPixelSize(17);
        title.setBold(true);
        p.setFont(title);
        p.drawText(QRectF(0, 0, 610, 40), Qt::AlignCenter,
                   QStringLiteral("Language  ·  언어  ·  语言  ·  言語"));
        // Picker x ranges less the 11-pixel margin; y 60..98 becomes 49..87.
        struct Name {
            double x0, x1;
            const char *family;
            QString text;
        };
        const Name names[4] = {{10, 127, "Noto Sans CJK SC", QStringLiteral("中文")},
                               {168, 286, "Liberation Sans", QStringLiteral("English")},
                               {327, 465, "Noto Sans CJK JP", QStringLiteral("日本語")},
                               {485, 602, "Noto Sans CJK KR", QStringLiteral("한국어")}};
        for (const Name &n : names) {
            const QRectF area(n.x0, 49, n.x1 - n.x0 + 1, 39);
            p.setPen(QPen(QColor(150, 170, 200), 1));
            p.setBrush(QColor(232, 240, 252));
            p.drawRoundedRect(area.adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
            QFont f(QLatin1String(n.family));
            f.setPixelSize(20);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor(35, 55, 95));
            p.drawText(area, Qt::AlignCenter, n.text);
        }
    });
    return img;
}

// The A value of the picture split as a colour tolerance: a colour wheel with a "C".
QImage ToleranceBadge()
{
    QImage img = Art(39, 39);
    Paint(img, [](QPainter &p) {
        QConicalGradient g(QPointF(19.5, 19.5), 90);
        const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red};
        for (int i = 0; i < 7; ++i)
            g.setColorAt(i / 6.0, stops[i]);
        p.setBrush(g);
        p.setPen(QPen(QColor(60, 60, 70), 1.5));
        p.drawEllipse(QRectF(2, 2, 35, 35));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawEllipse(QRectF(10, 10, 19, 19));
        p.setPen(QColor(40, 40, 50));
        p.setFont(Sans(14, true));
        p.drawText(QRectF(0, 0, 39, 39), Qt::AlignCenter, QStringLiteral("C"));
    });
    return img;
}

// The Reject key: the Accept key's shape in red with a white cross.
QImage RejectKey(bool pressed)
{
    const KeyColours red{QColor(235, 95, 95), QColor(190, 50, 50), QColor(150, 40, 40), QColor(110, 25, 25),
                         QColor(100, 20, 20)};
    return Key(red, pressed, [](QPainter &p, double dy) {
        p.drawLine(QPointF(15, 6 + dy), QPointF(26, 17 + dy));
        p.drawLine(QPointF(26, 6 + dy), QPointF(15, 17 + dy));
    });
}

// The picture split dialog's background, 252 x 242: the X and Y badges beside their rows (the
// A row has a picture of its own) and a rule under each row.
QImage ImageSplitBackground(QColor red, QColor green)
{
    QImage img = Art(252, 242, QColor(246, 248, 252));
    Paint(img, [&](QPainter &p) {
        p.setPen(QPen(QColor(116, 171, 214), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1, 1, 250, 240), 8, 8);
        p.drawImage(QRectF(12, 19, 39, 39), AxisBadge(QStringLiteral("X"), red, false));
        p.drawImage(QRectF(12, 74, 39, 39), AxisBadge(QStringLiteral("Y"), green, false));
        p.setPen(QPen(QColor(210, 218, 232), 1));
        for (int y : {64, 119, 174})
            p.drawLine(QPointF(10, y), QPointF(242, y));
    });
    return img;
}

} // namespace

bool DrawPanelArt(const QString &outFolder)
{
    const QString res = outFolder + QStringLiteral("/res"), menu = outFolder + QStringLiteral("/Menu");
    const QString resources = outFolder + QStringLiteral("/Resources");
    for (const QString &dir : {res, menu, resources}) {
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
            return false;
        }
    }
    const QColor red(0xE6, 0x00, 0x12), green(0x23, 0xAC, 0x38), blue(0x0D, 0x6F, 0xB8);
    struct Picture {
        QImage image;
        QString name;
    };
    const Picture compiled[] = {
        {AxisBadge(QStringLiteral("X"), red, false), QStringLiteral("AxisX.png")},
        {AxisBadge(QStringLiteral("Y"), green, false), QStringLiteral("AxisY.png")},
        {AxisBadge(QStringLiteral("Z"), blue, false), QStringLiteral("AxisZ.png")},
        {AxisBadge(QStringLiteral("H"), QColor(120, 120, 130), false), QStringLiteral("AxisA.png")},
        {AxisBadge(QStringLiteral("X"), red, true), QStringLiteral("X_HI.bmp")},
        {AxisBadge(QStringLiteral("Y"), green, true), QStringLiteral("Y_HI.bmp")},
        {AxisBadge(QStringLiteral("Z"), blue, true), QStringLiteral("Z_HI.bmp")},
        {AcceptButton(false), QStringLiteral("Accept.png")},
        {AcceptButton(true), QStringLiteral("acceptc.png")},
        // The picture split dialog's (its pressed Accept under the name it uses).
        {AcceptButton(true), QStringLiteral("Acceptc.png")},
        {ToleranceBadge(), QStringLiteral("AxisC.png")},
        {RejectKey(false), QStringLiteral("Reject.png")},
        {RejectKey(true), QStringLiteral("Rejectc.png")},
    };
    bool ok = true;
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/res\">\n");
    for (const Picture &pic : compiled) {
        ok &= Write(pic.image, res + QLatin1Char('/') + pic.name);
        qrc += QStringLiteral("    <file>%1</file>\n").arg(pic.name);
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    QFile qrcFile(res + QStringLiteral("/Panels.qrc"));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrcFile.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qrcFile.fileName()));
        ok = false;
    }
    qrcFile.close();
    ok &= Write(TurnButton(false, false), menu + QStringLiteral("/RotateCCW.png"));
    ok &= Write(TurnButton(false, true), menu + QStringLiteral("/RotateCCW_CLK.png"));
    ok &= Write(TurnButton(true, false), menu + QStringLiteral("/RotateCW.png"));
    ok &= Write(TurnButton(true, true), menu + QStringLiteral("/RotateCW_CLK.png"));
    ok &= Write(Palette(true), menu + QStringLiteral("/palette.png"));
    ok &= Write(Palette(false), menu + QStringLiteral("/palette1.png"));
    ok &= Write(EyedropperOn(), menu + QStringLiteral("/spoid.png"));
    ok &= Write(LegoMode(), menu + QStringLiteral("/LegoMode.png"));
    ok &= Write(ImageSplitBackground(red, green), menu + QStringLiteral("/ImageSplit.png"));
    ok &= Write(LanguagePicker(), resources + QStringLiteral("/Language.png"));
    return ok;
}
