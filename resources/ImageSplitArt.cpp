/*
 * Paints the picture split dialog's pictures with QPainter. Two small kinds, a round lettered
 * badge and a red key in two looks, are returned in memory with their resource names by
 * ImageSplitCompiledPictures. DrawImageSplitArt paints the dialog's opaque background, places X
 * and Y badges on it, and saves it under <out>/Menu. Both paths draw through the shared Blank and
 * Sans helpers, and only the background is written to disk.
 */
#include "ImageSplitArt.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QFont Sans(int pixelSize)
{
    // Bold, with the size set in pixels, so the letter's size is fixed against the 39 px badge
    // rather than the screen's dpi.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

// A round badge with a letter; rainbow: the colour wheel of the tolerance step.
QImage Badge(const QString &letter, QColor colour, bool rainbow)
{
    QImage img = Blank(39, 39);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (rainbow) {
        // The wheel starts at 90 degrees. It has red at both 0 and 1, so the colours close without
        // a seam: i / 6.0 puts the stops at 0, 1/6, ... 1.
        QConicalGradient g(QPointF(19.5, 19.5), 90);
        const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red};
        for (int i = 0; i < 7; ++i)
            g.setColorAt(i / 6.0, stops[i]);
        p.setBrush(g);
    } else {
        // The highlight sits up and left of the centre (19.5, 19.5), and its radius 22 reaches
        // past the 35 px disc's rim.
        QRadialGradient g(QPointF(15, 13), 22);
        g.setColorAt(0, colour.lighter(135));
        g.setColorAt(1, colour);
        p.setBrush(g);
    }
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.drawEllipse(QRectF(2, 2, 35, 35));
    if (rainbow) {
        p.setPen(Qt::NoPen);
        // A nearly opaque white disc 19 px across, so the dark 14 px letter reads against the
        // wheel.
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawEllipse(QRectF(10, 10, 19, 19));
    }
    p.setPen(rainbow ? QColor(40, 40, 50) : Qt::white);
    p.setFont(Sans(rainbow ? 14 : 18));
    p.drawText(QRectF(0, 0, 39, 39), Qt::AlignCenter, letter);
    return img;
}

// The Reject key: a rounded red key with a white cross, a darker sunken look when pressed.
QImage RejectKey(bool pressed)
{
    QImage img = Blank(58, 28);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 28);
    g.setColorAt(0, pressed ? QColor(150, 40, 40) : QColor(235, 95, 95));
    g.setColorAt(1, pressed ? QColor(110, 25, 25) : QColor(190, 50, 50));
    p.setBrush(g);
    p.setPen(QPen(QColor(100, 20, 20), 1));
    // The half-pixel inset puts the 1 px outline on whole pixels inside the 58 x 28 picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, 57, 27), 6, 6);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // The pressed cross drops 1 px while the gradient darkens.
    const double dy = pressed ? 1 : 0;
    p.drawLine(QPointF(22, 7 + dy), QPointF(36, 21 + dy));
    p.drawLine(QPointF(36, 7 + dy), QPointF(22, 21 + dy));
    return img;
}

} // namespace

QList<NamedPicture> ImageSplitCompiledPictures()
{
    // Drawn afresh on each call. The rainbow badge ignores its colour argument, so an empty QColor
    // is passed.
    return {
        {Badge(QStringLiteral("C"), QColor(), true), QStringLiteral("AxisC.png")},
        {RejectKey(false), QStringLiteral("Reject.png")},
        {RejectKey(true), QStringLiteral("Rejectc.png")},
    };
}

bool DrawImageSplitArt(const QString &outFolder)
{
    const QString menu = outFolder + QStringLiteral("/Menu");
    if (!QDir().mkpath(menu)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(menu));
        return false;
    }
    QImage img(252, 242, QImage::Format_ARGB32_Premultiplied);
    // Filled opaque, unlike the other pictures, which start transparent.
    img.fill(QColor(246, 248, 252));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(116, 171, 214), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1, 1, 250, 240), 8, 8);
        // One row per value: X and Y badges (A has its own picture), a rule under each.
        p.drawImage(QPointF(12, 19), Badge(QStringLiteral("X"), QColor(0xE6, 0x00, 0x12), false));
        p.drawImage(QPointF(12, 74), Badge(QStringLiteral("Y"), QColor(0x23, 0xAC, 0x38), false));
        p.setPen(QPen(QColor(210, 218, 232), 1));
        // Three rules 55 px apart. The first two lie 6 px under the 39 px badges at 19 and 74, and
        // the third closes the A row.
        for (int y : {64, 119, 174})
            p.drawLine(QPointF(10, y), QPointF(242, y));
    }
    const QString path = menu + QStringLiteral("/ImageSplit.png");
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
