// The shell's pictures: the workspace settings panel in its two forms (title strip with the
// OK area, the rows of size, grid and language fields, the colour tabs and the 60 palette
// cells at their fixed rectangles), its two tab pictures, and the program's icon.

#include "../dialogs/WorkspacePalette.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace {

const QColor kPanel(58, 62, 70);
const QColor kStrip(38, 41, 47);
const QColor kAccent(116, 171, 214);

bool SaveTo(const QImage &img, const QString &path)
{
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// An icon of a ruler-like grid: the grid row.
void GridIcon(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(220, 225, 232), 1.4));
    for (int i = 0; i <= 3; ++i) {
        const double x = r.left() + r.width() * i / 3, y = r.top() + r.height() * i / 3;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// A box outline: the size rows.
void BoxIcon(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(220, 225, 232), 1.6));
    const double d = r.width() * 0.3;
    p.drawRect(QRectF(r.left(), r.top() + d, r.width() - d, r.height() - d));
    p.drawLine(QPointF(r.left(), r.top() + d), QPointF(r.left() + d, r.top()));
    p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.right(), r.top()));
    p.drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom() - d));
    p.drawLine(QPointF(r.right(), r.top()), QPointF(r.right() - d, r.top() + d));
}

// A globe: the language row.
void GlobeIcon(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(220, 225, 232), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

QImage Panel(int height, bool pictureRow)
{
    QImage img(251, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(kPanel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Title strip (y below 42 drags the panel) with the OK area at (189, 11, 50, 25).
    p.fillRect(QRect(0, 0, 251, 42), kStrip);
    p.setPen(QPen(kAccent, 2));
    p.drawLine(QPointF(0, 41), QPointF(251, 41));
    p.setPen(QPen(QColor(200, 205, 212), 1));
    GridIcon(p, QRectF(12, 13, 16, 16));
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(189.5, 11.5, 49, 24), 5, 5);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(204, 23);
    tick.lineTo(211, 30);
    tick.lineTo(224, 16);
    p.drawPath(tick);
    // Row icons beside the fields: grid (y 61), size (y 108), height (y 145).
    GridIcon(p, QRectF(24, 62, 20, 20));
    BoxIcon(p, QRectF(24, 108, 22, 22));
    p.setPen(QPen(QColor(220, 225, 232), 1.6));
    p.drawLine(QPointF(35, 145), QPointF(35, 168));
    p.drawLine(QPointF(29, 150), QPointF(35, 144));
    p.drawLine(QPointF(41, 150), QPointF(35, 144));
    GlobeIcon(p, QRectF(140, 148, 18, 18));
    // Separator above the colours.
    p.setPen(QPen(QColor(90, 96, 106), 1));
    p.drawLine(QPointF(8, 185), QPointF(243, 185));
    // The palette: 10 x 6 cells of 19 x 14 from (55, 195).
    for (int i = 0; i < 60; ++i) {
        const QRect cell(55 + 19 * (i % 10), 195 + 14 * (i / 10), 19, 14);
        p.fillRect(cell, QColor::fromRgb(kWorkspacePalette[i]));
    }
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(54.5, 194.5, 191, 85));
    // The two tab places (the tab pictures lie over them): floor and grid.
    p.setPen(QPen(QColor(90, 96, 106), 1));
    p.drawRoundedRect(QRectF(8.5, 205.5, 37, 23), 3, 3);
    p.drawRoundedRect(QRectF(8.5, 248.5, 37, 25), 3, 3);
    if (pictureRow) {
        p.drawLine(QPointF(8, 285), QPointF(243, 285));
        // The picture button zone x 11..43, y 297..313: a small landscape.
        p.setBrush(QColor(80, 86, 96));
        p.drawRoundedRect(QRectF(10.5, 290.5, 37, 25), 3, 3);
        p.setBrush(QColor(120, 190, 120));
        p.setPen(Qt::NoPen);
        QPainterPath hill;
        hill.moveTo(14, 312);
        hill.lineTo(24, 300);
        hill.lineTo(31, 307);
        hill.lineTo(36, 302);
        hill.lineTo(44, 312);
        hill.closeSubpath();
        p.drawPath(hill);
        p.setBrush(QColor(250, 210, 90));
        p.drawEllipse(QPointF(38, 297), 3, 3);
    }
    return img;
}

QImage Tab(int height, bool grid)
{
    QImage img(38, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0.5, 0.5, 37, height - 1), 3, 3);
    if (grid) {
        GridIcon(p, QRectF(11, height / 2.0 - 8, 16, 16));
    } else {
        // The floor: a slanted square.
        p.setBrush(Qt::white);
        QPainterPath floor;
        floor.moveTo(7, height - 6);
        floor.lineTo(14, 6);
        floor.lineTo(31, 6);
        floor.lineTo(24, height - 6);
        floor.closeSubpath();
        p.drawPath(floor);
    }
    return img;
}

// The program's icon: three blocks stacked in a corner, in the panel colours.
QImage Icon()
{
    QImage img(256, 256, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kStrip);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    auto cube = [&](double x, double y, double s, QColor c) {
        const QPointF top[4] = {{x, y}, {x + s, y - s / 2}, {x + 2 * s, y}, {x + s, y + s / 2}};
        const QPointF left[4] = {{x, y}, {x + s, y + s / 2}, {x + s, y + 1.5 * s}, {x, y + s}};
        const QPointF right[4] = {
            {x + s, y + s / 2}, {x + 2 * s, y}, {x + 2 * s, y + s}, {x + s, y + 1.5 * s}};
        p.setBrush(c.lighter(130));
        p.drawPolygon(top, 4);
        p.setBrush(c);
        p.drawPolygon(left, 4);
        p.setBrush(c.darker(140));
        p.drawPolygon(right, 4);
    };
    cube(48, 140, 40, QColor(230, 80, 60));
    cube(128, 140, 40, QColor(60, 160, 230));
    cube(88, 80, 40, QColor(250, 200, 60));
    return img;
}

} // namespace

bool DrawShellArt(const QString &outFolder)
{
    const QString menu = outFolder + QStringLiteral("/Menu");
    const QString res = outFolder + QStringLiteral("/Resources");
    if (!QDir().mkpath(menu) || !QDir().mkpath(res))
        return false;
    bool ok = SaveTo(Panel(292, false), menu + QStringLiteral("/works.png"));
    ok &= SaveTo(Panel(323, true), menu + QStringLiteral("/works2.png"));
    ok &= SaveTo(Tab(24, false), menu + QStringLiteral("/bkgd.png"));
    ok &= SaveTo(Tab(26, true), menu + QStringLiteral("/grid.png"));
    ok &= SaveTo(Icon(), res + QStringLiteral("/moldaris.png"));
    return ok;
}
