// Draws the pictures the program loads at run time (the view textures of Kivo.cfg, the
// cursor pictures and the intro picture) into <out>/Resources. Run by the build, so every
// picture is made again from this file: moldaris_resgen <out folder>.
//
// Cross.bmp and Dig.bmp are 24-bit BMPs on white: the view loads them with white as the
// transparent colour. Everything else is PNG with alpha.

#include "IsoCube.h"
#include "PrimitiveArt.h"
#include "controller/PlacementMath.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

// The STL export dialog's dimension drawings (ExportArt.cpp), into <out>/Menu.
bool DrawExportArt(const QString &outFolder);
// resources/ExportDialogArt.cpp: the export dialogs' pictures into folder.
bool DrawExportDialogArt(const QString &folder);
// resources/ShellArt.cpp: the settings panel's pictures and the program icon.
bool DrawShellArt(const QString &outFolder);

namespace {

// The Resources folder that Save writes into. main sets it before the first Save, and every later
// Save depends on that.
QString g_out;

// Filled with fill, which defaults to transparent. CubeFace and KivoModel pass opaque colours
// instead.
QImage Canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// The format comes from the name's suffix, which is how the same function writes both the PNGs and
// the two BMPs.
bool Save(const QImage &img, const QString &name)
{
    const QString path = g_out + "/" + name;
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The painter lives only inside this call, so painting is finished when Draw returns and the image
// can be saved right away.
void Draw(QImage &img, const std::function<void(QPainter &)> &paint)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
}

// A block face: near white, so the block colour shows through the texture, with a soft
// bevel that makes each block readable in a wall of equal blocks.
QImage CubeFace(QColor border, int borderWidth, bool stripes)
{
    // Starts opaque white, because the texture is meant to tint the block colour rather than hide
    // it.
    QImage img = Canvas(64, 64, Qt::white);
    Draw(img, [&](QPainter &p) {
        QLinearGradient shade(0, 0, 64, 64);
        shade.setColorAt(0, QColor(255, 255, 255));
        shade.setColorAt(1, QColor(228, 228, 228));
        p.fillRect(0, 0, 64, 64, shade);
        // Light lines on the top and left edges and grey lines on the bottom and right edges make
        // a bevel lit from the upper left.
        p.setPen(QPen(QColor(255, 255, 255), 3));
        p.drawLine(2, 2, 61, 2);
        p.drawLine(2, 2, 2, 61);
        p.setPen(QPen(QColor(200, 200, 200), 3));
        p.drawLine(61, 2, 61, 61);
        p.drawLine(2, 61, 61, 61);
        if (stripes) {
            p.setPen(QPen(QColor(255, 214, 64, 150), 6));
            // Each line runs from (k,64) to (k+64,0). Starting at k = -64 and stopping before 128
            // covers every diagonal that crosses the tile, 16 px apart. The stripes are
            // half-transparent yellow.
            for (int k = -64; k < 128; k += 16) {
                p.drawLine(k, 64, k + 64, 0);
            }
        }
        // A width of 0 skips the border, as for CubeSurface. The rectangle is inset by half the
        // pen width so the stroke lies fully inside the tile. For example, width 4 gives a
        // rectangle from 2 to 62.
        if (borderWidth > 0) {
            p.setPen(QPen(border, borderWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(borderWidth / 2.0, borderWidth / 2.0, 64 - borderWidth, 64 - borderWidth));
        }
    });
    return img;
}

// A round badge with a symbol: the look of the job icons and buttons.
QImage Badge(int size, QColor fill, const std::function<void(QPainter &, double)> &symbol)
{
    QImage img = Canvas(size, size);
    Draw(img, [&](QPainter &p) {
        const double s = size;
        // The gradient is centred at (0.35s, 0.3s), so the badge is lighter at the upper left.
        QRadialGradient g(s * 0.35, s * 0.3, s * 0.8);
        g.setColorAt(0, fill.lighter(140));
        g.setColorAt(1, fill.darker(120));
        p.setBrush(g);
        p.setPen(QPen(QColor(255, 255, 255, 230), s * 0.05));
        // The disc is inset by 5 % so its 0.05·s white rim is not clipped.
        p.drawEllipse(QRectF(s * 0.05, s * 0.05, s * 0.9, s * 0.9));
        // This pen is in force when symbol runs. A symbol can replace it, as SplitJob does.
        p.setPen(QPen(Qt::white, s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        symbol(p, s);
    });
    return img;
}

// The head is two open strokes of length head, each turned 0.5 rad off the shaft and drawn back
// from to. They are separate subpaths, so no closing edge joins them.
void Arrow(QPainter &p, QPointF from, QPointF to, double head)
{
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to - QPointF(std::cos(a - 0.5) * head, std::sin(a - 0.5) * head));
    tip.moveTo(to);
    tip.lineTo(to - QPointF(std::cos(a + 0.5) * head, std::sin(a + 0.5) * head));
    p.drawPath(tip);
}

void TurnArrow(QPainter &p, double s, bool clockwise)
{
    const double r = s * 0.22;
    const QPointF c(s * 0.5, s * 0.5);
    // Qt measures angles counterclockwise from 3 o'clock in 1/16 degrees. Clockwise runs from 120°
    // for -250°, ending at 230°. Counterclockwise runs from 60° for +250°, ending at 310°.
    const double start = clockwise ? 120 : 60, span = clockwise ? -250 : 250;
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(start * 16), int(span * 16));
    // A filled head at the end of the arc, pointing along it.
    const double a = (start + span) * M_PI / 180.0;
    // The sine term is subtracted because screen y points down while Qt's arc angles turn
    // counterclockwise.
    const QPointF end(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    const double sign = clockwise ? -1 : 1;
    // dir is the tangent at the arc's end in the direction of travel. The derivative of (cos a,
    // -sin a) is (-sin a, -cos a), and it is reversed for clockwise turns.
    const QPointF dir(-std::sin(a) * sign, -std::cos(a) * sign);
    const QPointF normal(-dir.y(), dir.x());
    const double h = s * 0.16;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A filled triangle whose tip lies h ahead of the arc's end and whose base, 1.5·h wide,
    // crosses the end point.
    p.drawPolygon(QPolygonF({end + dir * h, end + normal * h * 0.75, end - normal * h * 0.75}));
    p.restore();
}

QImage Intro()
{
    QImage img = Canvas(768, 384);
    Draw(img, [](QPainter &p) {
        const QColor colours[] = {QColor(230, 60, 50), QColor(250, 190, 40), QColor(60, 150, 230),
                                  QColor(70, 180, 90), QColor(240, 120, 40), QColor(150, 90, 200)};
        const double e = 30;
        int k = 0;
        // A small stepped pyramid, drawn back to front and bottom to top.
        for (int level = 0; level < 3; ++level) {
            // Each level is one cube narrower: 3×3, then 2×2, then 1. That makes 14 cubes,
            // coloured in turn from the six colours.
            const int n = 3 - level;
            // Walking the diagonals in order of sum = i + j draws farther cells first, so nearer
            // cubes overlap them. The outer level loop stacks the layers bottom to top.
            for (int sum = 0; sum <= 2 * (n - 1); ++sum) {
                for (int i = 0; i < n; ++i) {
                    const int j = sum - i;
                    if (j < 0 || j >= n) {
                        continue;
                    }
                    // x spreads by (i - j) · 0.87e and y by (i + j) · 0.5e. The level terms add up
                    // to -level · e. For example, i = j = 0 lands at y 190 on level 0 and at y 160
                    // on level 1, exactly one edge higher.
                    const QPointF c(150 + (i - j) * e * 0.87,
                                    150 + (i + j + level) * e * 0.5 + 40 - level * e * 1.5);
                    IsoCube(p, c, e, colours[k++ % 6]);
                }
            }
        }
        QFont title("DejaVu Sans", 52, QFont::Bold);
        p.setFont(title);
        p.setPen(QColor(40, 48, 64));
        p.drawText(QRectF(262, 120, 500, 90), Qt::AlignLeft | Qt::AlignVCenter, "MOLDARIS");
        QFont sub("DejaVu Sans", 20);
        p.setFont(sub);
        p.setPen(QColor(90, 100, 120));
        p.drawText(QRectF(268, 205, 500, 40), Qt::AlignLeft | Qt::AlignVCenter, "Build with blocks");
    });
    return img;
}

// The digit atlas of the 3-D texts: 6 columns x 3 rows of cells, white ink on transparent.
QImage AlphaFont()
{
    QImage img = Canvas(384, 384);
    Draw(img, [](QPainter &p) {
        // A character's cell is set by its index in this string, so reordering the string moves
        // the glyphs in the atlas.
        const char cells[] = "01234.56789,XYZ+-m";
        QFont f("DejaVu Sans", 44, QFont::Bold);
        p.setFont(f);
        p.setPen(Qt::white);
        for (int m = 0; m < 18; ++m) {
            // Cells are 64 wide and 128 tall. Each glyph is centred in a 100 px box starting 4 px
            // below its cell's top. For example, m = 7 ('5') lands in column 1, row 1, at (64,
            // 132).
            const QRectF r((m % 6) * 64, (m / 6) * 128 + 4, 64, 100);
            p.drawText(r, Qt::AlignCenter, QString(QChar(cells[m])));
        }
    });
    return img;
}

QImage SnapShotFrame()
{
    QImage img = Canvas(256, 256);
    Draw(img, [](QPainter &p) {
        p.setPen(QPen(QColor(255, 255, 255, 240), 6, Qt::SolidLine, Qt::SquareCap));
        // a is the corner arm length, m the margin and e the far corner coordinate.
        const int a = 40, m = 6, e = 250;
        for (auto [x, y, dx, dy] :
             {std::array<int, 4>{m, m, 1, 1}, {e, m, -1, 1}, {m, e, 1, -1}, {e, e, -1, -1}}) {
            p.drawLine(x, y, x + dx * a, y);
            p.drawLine(x, y, x, y + dy * a);
        }
        p.setPen(QPen(QColor(255, 255, 255, 120), 2, Qt::DashLine));
        // The dashed rectangle runs from 6 to 250 on both axes, through the corner points.
        p.drawRect(QRectF(m, m, e - m, e - m));
        // The shutter button near the lower right corner, inside the box where a press takes
        // the picture (given for a 512-pixel frame; this picture is 256 wide, y down).
        const double k = 256.0 / 512.0;
        // The shutter distances are given from the right and bottom of a 512 px frame. Subtracting
        // them from 512 turns them into y-down coordinates, and k = 0.5 scales them to this 256 px
        // picture.
        const QRectF box(QPointF((512 - kShutterFromRight[0]) * k, (512 - kShutterFromBottom[1]) * k),
                         QPointF((512 - kShutterFromRight[1]) * k, (512 - kShutterFromBottom[0]) * k));
        // The button is drawn 2 px inside the press box, so its outline stays within the area that
        // takes the picture.
        const QRectF button = box.adjusted(2, 2, -2, -2);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(220, 40, 40, 230));
        p.drawRoundedRect(button, 4, 4);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(button.center(), 4, 4);
    });
    return img;
}

QImage Letter(const QString &text, QColor colour)
{
    QImage img = Canvas(64, 64);
    Draw(img, [&](QPainter &p) {
        QFont f("DejaVu Sans", 34, QFont::Bold);
        p.setFont(f);
        QPainterPath path;
        // Text added at baseline 0 lies mostly above the origin. The translate then moves its
        // bounding-box centre to the tile centre (32,32).
        path.addText(0, 0, f, text);
        const QRectF b = path.boundingRect();
        path.translate(32 - b.center().x(), 32 - b.center().y());
        // Drawn twice: first with a 5 px white outline, then filled again without a pen. The
        // second pass covers the inner half of the stroke, leaving a white halo only outside the
        // letter.
        p.setPen(QPen(QColor(255, 255, 255, 220), 5));
        p.setBrush(colour);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.drawPath(path);
    });
    return img;
}

QImage Toolbox(int size)
{
    return Badge(size, QColor(50, 110, 200), [](QPainter &p, double s) {
        p.setPen(Qt::NoPen);
        const QColor c[] = {QColor(250, 190, 40), QColor(230, 70, 60), QColor(80, 190, 100)};
        IsoCube(p, QPointF(s * 0.38, s * 0.58), s * 0.16, c[0]);
        IsoCube(p, QPointF(s * 0.64, s * 0.58), s * 0.16, c[1]);
        IsoCube(p, QPointF(s * 0.51, s * 0.36), s * 0.16, c[2]);
    });
}

QImage CursorBmp(int size, const std::function<void(QPainter &, double)> &paint)
{
    // RGB888 has no alpha, so the picture is opaque and starts white everywhere.
    QImage img(size, size, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    // No antialiasing: an edge pixel blended with white would not be transparent.
    paint(p, size);
    return img;
}

} // namespace

bool DrawMenuArt(const QString &resourcesFolder);
bool DrawPanelArt(const QString &outFolder); // PanelArt.cpp

int main(int argc, char **argv)
{
    // The offscreen platform must be set before QGuiApplication is created, so the generator runs
    // without a display. The GUI application is still needed for fonts and text drawing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A missing argument exits with 2, which sets it apart from exit 1 for folders or files that
    // could not be written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: moldaris_resgen <out folder>\n");
        return 2;
    }
    // Set before any Save, because Save builds every path from it.
    g_out = QString::fromLocal8Bit(argv[1]) + "/Resources";
    if (!QDir().mkpath(g_out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(g_out));
        return 1;
    }
    bool ok = true;
    // These drawers get the bare output folder and choose their own subfolders.
    // DrawExportDialogArt instead gets the Menu folder, and DrawMenuArt gets the Resources folder.
    ok &= DrawExportArt(QString::fromLocal8Bit(argv[1]));
    ok &= DrawExportDialogArt(QString::fromLocal8Bit(argv[1]) + "/Menu");
    ok &= DrawShellArt(QString::fromLocal8Bit(argv[1]));
    // Three looks of the same face: plain with no border, edge with a 4 px dark border, and
    // selected with a 6 px orange border over stripes.
    ok &= Save(CubeFace(QColor(150, 150, 150), 0, false), "CubeSurface.png");
    ok &= Save(CubeFace(QColor(70, 70, 70), 4, false), "CubeEdge.png");
    ok &= Save(CubeFace(QColor(255, 170, 0), 6, true), "CubeSelected.png");
    ok &= Save(Intro(), "Intro.png");
    ok &= Save(AlphaFont(), "AlphaFont.png");
    ok &= Save(SnapShotFrame(), "SnapShotFrame.png");
    // An arrow pushing out from a vertical bar at its tail.
    ok &= Save(Badge(64, QColor(40, 160, 90),
                     [](QPainter &p, double s) {
                         Arrow(p, QPointF(s * 0.25, s * 0.5), QPointF(s * 0.78, s * 0.5), s * 0.16);
                         p.drawLine(QPointF(s * 0.25, s * 0.32), QPointF(s * 0.25, s * 0.68));
                     }),
               "ExtendJob.png");
    // A centre line with two arrows pointing away from it.
    ok &= Save(Badge(64, QColor(200, 120, 30),
                     [](QPainter &p, double s) {
                         p.drawLine(QPointF(s * 0.5, s * 0.22), QPointF(s * 0.5, s * 0.78));
                         Arrow(p, QPointF(s * 0.42, s * 0.5), QPointF(s * 0.2, s * 0.5), s * 0.12);
                         Arrow(p, QPointF(s * 0.58, s * 0.5), QPointF(s * 0.8, s * 0.5), s * 0.12);
                     }),
               "FlipJob.png");
    ok &= Save(Badge(64, QColor(190, 50, 70),
                     [](QPainter &p, double s) {
                         // Replaces Badge's round-capped pen with a dashed one for the cutting
                         // line, then with a plain pen for the two halves.
                         p.setPen(QPen(Qt::white, s * 0.06, Qt::DashLine));
                         p.drawLine(QPointF(s * 0.5, s * 0.2), QPointF(s * 0.5, s * 0.8));
                         p.setPen(QPen(Qt::white, s * 0.07));
                         p.drawRect(QRectF(s * 0.24, s * 0.34, s * 0.18, s * 0.32));
                         p.drawRect(QRectF(s * 0.58, s * 0.34, s * 0.18, s * 0.32));
                     }),
               "SplitJob.png");
    // The two turn badges share a colour and differ only in the direction of the arrow.
    ok &= Save(Badge(64, QColor(70, 90, 200), [](QPainter &p, double s) { TurnArrow(p, s, true); }),
               "Rot90CWJob.png");
    ok &= Save(Badge(64, QColor(70, 90, 200), [](QPainter &p, double s) { TurnArrow(p, s, false); }),
               "Rot90CCWJob.png");
    ok &= Save(Badge(64, QColor(200, 50, 50),
                     [](QPainter &p, double s) {
                         p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
                         p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
                     }),
               "Close.png");
    // 32 px badges: one bar when slicing is off and two when it is on.
    ok &= Save(Badge(32, QColor(110, 110, 110),
                     [](QPainter &p, double s) {
                         p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.7, s * 0.5));
                     }),
               "SliceOff.png");
    ok &= Save(Badge(32, QColor(40, 160, 90),
                     [](QPainter &p, double s) {
                         p.drawLine(QPointF(s * 0.3, s * 0.4), QPointF(s * 0.7, s * 0.4));
                         p.drawLine(QPointF(s * 0.3, s * 0.6), QPointF(s * 0.7, s * 0.6));
                     }),
               "SliceOn.png");
    ok &= Save(Letter("X", QColor(210, 50, 50)), "XAxis.png");
    ok &= Save(Letter("Y", QColor(40, 150, 60)), "YAxis.png");
    {
        // Unlike the other badges, this picture is opaque on a light grey ground, with a rounded
        // border inset 2 px.
        QImage img = Canvas(128, 128, QColor(245, 247, 250));
        Draw(img, [](QPainter &p) {
            IsoCube(p, QPointF(64, 70), 34, QColor(60, 150, 230));
            p.setPen(QPen(QColor(200, 205, 215), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(2, 2, 124, 124), 10, 10);
        });
        ok &= Save(img, "KivoModel.png");
    }
    // The same toolbox picture is saved under two names.
    ok &= Save(Toolbox(64), "ToolboxMiniClick.png");
    ok &= Save(Toolbox(64), "IconModelingJob.png");
    // This symbol fills as well as strokes, so it sets a white brush of its own.
    ok &= Save(Badge(32, QColor(255, 150, 0),
                     [](QPainter &p, double s) {
                         p.setBrush(Qt::white);
                         p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.12, s * 0.12);
                     }),
               "EdgeDrag.png");
    ok &= Save(CursorBmp(32,
                         [](QPainter &p, double s) {
                             // Only pure black and red are drawn on the white ground, and without
                             // antialiasing every pixel is either background white or ink.
                             p.setPen(QPen(QColor(0, 0, 0), 2));
                             p.drawLine(QPointF(s / 2, 2), QPointF(s / 2, s - 2));
                             p.drawLine(QPointF(2, s / 2), QPointF(s - 2, s / 2));
                             p.setPen(QPen(QColor(230, 40, 40), 2));
                             p.drawEllipse(QPointF(s / 2, s / 2), s / 5, s / 5);
                         }),
               "Cross.bmp");
    ok &= Save(CursorBmp(100,
                         [](QPainter &p, double s) {
                             // A spade: blade and handle.
                             p.setPen(Qt::NoPen);
                             // A brown handle with a crossbar at its top, then a grey five-sided
                             // blade that overlaps the handle's lower end.
                             p.setBrush(QColor(120, 80, 40));
                             p.drawRect(QRectF(s * 0.46, s * 0.08, s * 0.08, s * 0.5));
                             p.drawRect(QRectF(s * 0.36, s * 0.06, s * 0.28, s * 0.06));
                             p.setBrush(QColor(110, 120, 135));
                             QPainterPath blade;
                             blade.moveTo(s * 0.32, s * 0.56);
                             blade.lineTo(s * 0.68, s * 0.56);
                             blade.lineTo(s * 0.66, s * 0.8);
                             blade.lineTo(s * 0.5, s * 0.94);
                             blade.lineTo(s * 0.34, s * 0.8);
                             blade.closeSubpath();
                             p.drawPath(blade);
                         }),
               "Dig.bmp");
    ok &= DrawMenuArt(g_out);
    ok &= DrawPrimitiveArt(QString::fromLocal8Bit(argv[1]));
    ok &= DrawPanelArt(QString::fromLocal8Bit(argv[1]));
    // Exit 0 only if every drawer and every save succeeded.
    return ok ? 0 : 1;
}
