#include "model/files/LegoBoardFormat.h"

#include <QList>
#include <QStringList>

#include <cmath>
#include <limits>

// The row number is the size index stored in the file, so reordering the rows changes the meaning
// of existing files.
const int g_boardBrickSizes[kBoardBrickSizeCount][2] = {
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 6}, {1, 8}, {2, 2}, {2, 3}, {2, 4}, {2, 6}, {2, 8},
};

// The rows run parallel to g_boardColourNames and are matched exactly by BoardColourIndexFor.
const uint8_t g_boardColours[kBoardColourCount][3] = {
    {255, 255, 0}, {255, 0, 0},     {255, 255, 255}, {0, 255, 0},     {128, 128, 128}, {185, 156, 107},
    {0, 0, 255},   {245, 245, 220}, {255, 165, 0},   {110, 255, 255}, {255, 113, 220}, {0, 0, 0},
};

const char *const g_boardColourNames[kBoardColourCount] = {
    "Yellow", "Red", "White", "Green", "Gray", "Brown", "Blue", "Beige", "Orange", "Skyblue", "Pink", "Black",
};

namespace {

// Cube centres are int32 in the records; a board far beyond any workspace is refused long
// before that. One million cells is 20 km of blocks at the default size.
constexpr int64_t kBoardCellLimit = 1000000;

bool ToInt(const QString &part, int *value)
{
    bool ok = false;
    *value = part.trimmed().toInt(&ok);
    return ok;
}

// NaN, infinities and magnitudes above 1e9 are rejected, so the float conversion always gives a
// finite value.
bool ToFloat(const QString &part, float *value)
{
    bool ok = false;
    const double d = part.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e9)
        return false;
    *value = static_cast<float>(d);
    return true;
}

} // namespace

STBOARDBRICK ParseLegoBoardLine(const QString &line)
{
    STBOARDBRICK brick;
    const QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != 6)
        return brick;
    // The fields are parsed into a separate record, so a failure on a later field answers the
    // default brick with size index -1 instead of a partly filled one. Empty parts are kept, so
    // "1,2,,3,4,5" still has six parts and fails on the empty one.
    STBOARDBRICK b;
    if (ToInt(parts[0], &b.m_sizeIndex) && ToFloat(parts[1], &b.m_x) && ToFloat(parts[2], &b.m_y) &&
        ToInt(parts[3], &b.m_rotation) && ToInt(parts[4], &b.m_colorIndex) && ToInt(parts[5], &b.m_level))
        return b;
    return brick;
}

// Integer division truncates. With min 100, max 500 and block size 100: (400 + 100) / 100 = 5, and
// 5 / 2 = 2, giving -2.
int BoardOffset(int64_t minCentre, int64_t maxCentre, int blockRes)
{
    if (blockRes <= 0)
        return 0;
    return static_cast<int>(-(((maxCentre - minCentre + blockRes) / blockRes) / 2));
}

// (4, 2) is swapped to (2, 4) with rotation 90 and gives row 8. A footprint missing from the
// table, such as (3, 3), falls back to row 0.
int BoardSizeIndexFor(int a, int b, int *rotation)
{
    *rotation = 0;
    if (a > b) {
        *rotation = 90;
        std::swap(a, b);
    }
    for (int i = 0; i < kBoardBrickSizeCount; ++i)
        if (g_boardBrickSizes[i][0] == a && g_boardBrickSizes[i][1] == b)
            return i;
    return 0;
}

// (0, 0, 255) gives row 6; any colour not in the table gives row 0.
int BoardColourIndexFor(uint8_t r, uint8_t g, uint8_t b)
{
    for (int i = 0; i < kBoardColourCount; ++i)
        if (g_boardColours[i][0] == r && g_boardColours[i][1] == g && g_boardColours[i][2] == b)
            return i;
    return 0;
}

QByteArray FormatLegoBoardFile(int offX, int offY, const QVector<STBOARDBRICK> &bricks)
{
    // Written by hand rather than through a text stream so that the line ends are CR LF on
    // every platform, as the board's companion program reads them.
    QByteArray out;
    const char *eol = "\r\n";
    out += "1.0";
    out += eol;
    out += "test01";
    out += eol;
    out += "false";
    out += eol;
    out += QString::asprintf("%d, %d, %d", offX, 0, offY).toUtf8();
    out += eol;
    for (const STBOARDBRICK &b : bricks) {
        // With a workspace centre x of 5 and offX -2, the file gets 5 + 2 - 1 = 6.0. "%.1f" keeps
        // half cells.
        const float bx = b.m_x - static_cast<float>(offX) - 1.0f;
        const float by = b.m_y - static_cast<float>(offY) - 1.0f;
        out += QString::asprintf("%d, %.1f, %.1f, %d, %d, %d", b.m_sizeIndex, static_cast<double>(bx),
                                 static_cast<double>(by), b.m_rotation, b.m_colorIndex, b.m_level)
                   .toUtf8();
        out += eol;
    }
    return out;
}

bool ParseLegoBoardFile(const QByteArray &text, LegoBoardContent *out)
{
    *out = LegoBoardContent();
    // Either line end is accepted: split at LF and drop a CR before it.
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // Splitting a text that ends in a line break adds an empty last piece; this count includes
    // that piece.
    if (lines.size() < 4)
        return false;

    QString header = QString::fromUtf8(lines[3]);
    // Spaces are removed before splitting, so "-3, 0, 4" reads as "-3,0,4".
    header.remove(QLatin1Char(' '));
    const QStringList parts = header.split(QLatin1Char(','), Qt::KeepEmptyParts);
    int offX = 0;
    int offY = 0;
    // Part 2 is written as 0 and not used.
    if (parts.size() < 3 || !ToInt(parts[0], &offX) || !ToInt(parts[2], &offY))
        return false;
    if (offX < -kBoardCellLimit || offX > kBoardCellLimit || offY < -kBoardCellLimit ||
        offY > kBoardCellLimit)
        return false;

    LegoBoardContent content;
    content.m_offX = offX;
    content.m_offY = offY;
    // Brick lines start at the fifth line. The first blank line ends the list, and any lines after
    // it are ignored.
    for (int i = 4; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        if (line.trimmed().isEmpty())
            break;
        const STBOARDBRICK brick = ParseLegoBoardLine(line);
        BoardBrickCells cells;
        // The block size does not change what is valid on the board; 1 checks the cell range.
        if (BoardBrickIsValid(brick, offX, offY, 1, &cells))
            content.m_bricks.append(brick);
        else
            ++content.m_badBricks;
    }
    *out = content;
    return true;
}

bool BoardBrickIsValid(const STBOARDBRICK &brick, int offX, int offY, int blockRes, BoardBrickCells *cells)
{
    if (brick.m_sizeIndex < 0 || brick.m_sizeIndex >= kBoardBrickSizeCount)
        return false;
    if (brick.m_colorIndex < 0 || brick.m_colorIndex >= kBoardColourCount)
        return false;
    if (!std::isfinite(brick.m_x) || !std::isfinite(brick.m_y) || blockRes <= 0)
        return false;
    if (brick.m_level < 0 || brick.m_level > kBoardCellLimit)
        return false;
    int w = g_boardBrickSizes[brick.m_sizeIndex][0];
    int d = g_boardBrickSizes[brick.m_sizeIndex][1];
    // Only 90 and 270 swap width and depth; any other rotation value keeps the table's
    // orientation.
    if (brick.m_rotation == 90 || brick.m_rotation == 270)
        std::swap(w, d);
    // For a 1 x 3 brick with x 5.0 and offX -2, left is -2 + 5 - 0.5 = 2.5, giving cell 2. trunc
    // rounds toward zero, so -0.5 also gives cell 0.
    const double left = static_cast<double>(offX) + static_cast<double>(brick.m_x) - w * 0.5;
    const double near = static_cast<double>(offY) + static_cast<double>(brick.m_y) - d * 0.5;
    const double limit = static_cast<double>(kBoardCellLimit);
    // The test is written as a negated <= so that NaN also fails.
    if (!(std::fabs(left) <= limit) || !(std::fabs(near) <= limit))
        return false;
    BoardBrickCells c;
    c.m_left = static_cast<int64_t>(std::trunc(left));
    c.m_near = static_cast<int64_t>(std::trunc(near));
    c.m_width = w;
    c.m_depth = d;
    c.m_level = brick.m_level;
    // The cube centres (cell + 1) x blockRes and level x blockRes + blockRes / 2 must fit int32.
    const int64_t maxAbs = std::numeric_limits<int32_t>::max() / 2;
    const int64_t r = blockRes;
    if ((std::llabs(c.m_left) + w + 1) * r > maxAbs || (std::llabs(c.m_near) + d + 1) * r > maxAbs ||
        (static_cast<int64_t>(c.m_level) + 1) * r > maxAbs)
        return false;
    *cells = c;
    return true;
}
