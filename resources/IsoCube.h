#pragma once
// One block drawn as a cube seen from above at the front corner: the pictures of the menus and
// the thumbnails of the shipped samples share this look.

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

// Takes the painter, the cube's near top corner c, its edge length e on screen and its colour;
// draws the top, left and right faces (top lightest, right darkest), outlined unless outline
// is false. The cube beside it along x lies (0.87 e, 0.5 e) further, along y (-0.87 e, 0.5 e),
// above it e higher. Leaves the painter's brush empty.
inline void IsoCube(QPainter &p, QPointF c, double e, QColor colour, bool outline = true)
{
    const double dx = e * 0.87, dy = e * 0.5;
    const QPointF top(c.x(), c.y() - e), l(c.x() - dx, c.y() - dy), r(c.x() + dx, c.y() - dy);
    const QPointF bl(c.x() - dx, c.y() + dy), br(c.x() + dx, c.y() + dy), bottom(c.x(), c.y() + e);
    p.setPen(outline ? QPen(colour.darker(220), std::max(1.0, e * 0.08)) : Qt::NoPen);
    p.setBrush(colour.lighter(130));
    p.drawPolygon(QPolygonF({top, r, c, l}));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({l, c, bottom, bl}));
    p.setBrush(colour.darker(130));
    p.drawPolygon(QPolygonF({c, r, br, bottom}));
    p.setBrush(Qt::NoBrush);
}
