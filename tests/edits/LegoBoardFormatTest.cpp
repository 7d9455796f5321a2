// The .lego board file at the text level: line parsing, offsets, sizes, the written bytes and
// damaged files.

#include "model/files/LegoBoardFormat.h"

#include <gtest/gtest.h>

TEST(LegoBoardFormat, ParsesBrickLines)
{
    struct Case {
        const char *line;
        int size;
        float x, y;
        int rotation, colour, level;
    };
    const Case cases[] = {
        {"8, 3.5, 2.0, 90, 1, 0", 8, 3.5f, 2.0f, 90, 1, 0},
        {"  0 ,-1.5,  7.0 , 0 , 11 , 3 ", 0, -1.5f, 7.0f, 0, 11, 3},
        {"1, 2, 3", -1, 0, 0, 0, 0, 0},             // three fields
        {"1, 2, 3, 4, 5, 6, 7", -1, 0, 0, 0, 0, 0}, // seven fields
        {"x, 2, 3, 0, 0, 0", -1, 0, 0, 0, 0, 0},    // not a number
        {"1, nan, 3, 0, 0, 0", -1, 0, 0, 0, 0, 0},  // not finite
        {"1, , 3, 0, 0, 0", -1, 0, 0, 0, 0, 0},     // empty field
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const STBOARDBRICK b = ParseLegoBoardLine(QString::fromLatin1(c.line));
        EXPECT_EQ(b.m_sizeIndex, c.size);
        EXPECT_FLOAT_EQ(b.m_x, c.x);
        EXPECT_FLOAT_EQ(b.m_y, c.y);
        EXPECT_EQ(b.m_rotation, c.rotation);
        EXPECT_EQ(b.m_colorIndex, c.colour);
        EXPECT_EQ(b.m_level, c.level);
    }
}

TEST(LegoBoardFormat, OffsetsSizesAndColours)
{
    EXPECT_EQ(BoardOffset(-40, 40, 20), -2);
    EXPECT_EQ(BoardOffset(0, 0, 20), 0);
    EXPECT_EQ(BoardOffset(0, 60, 20), -2);
    int rot = -1;
    EXPECT_EQ(BoardSizeIndexFor(4, 2, &rot), 8);
    EXPECT_EQ(rot, 90);
    EXPECT_EQ(BoardSizeIndexFor(2, 4, &rot), 8);
    EXPECT_EQ(rot, 0);
    EXPECT_EQ(BoardSizeIndexFor(3, 3, &rot), 0); // no row: 1 x 1
    EXPECT_EQ(BoardSizeIndexFor(8, 1, &rot), 5);
    EXPECT_EQ(rot, 90);
    EXPECT_EQ(BoardColourIndexFor(255, 0, 0), 1);
    EXPECT_EQ(BoardColourIndexFor(0, 0, 0), 11);
    EXPECT_EQ(BoardColourIndexFor(1, 2, 3), 0); // no row: yellow
}

TEST(LegoBoardFormat, PlacesARotatedBrick)
{
    const STBOARDBRICK b = ParseLegoBoardLine(QStringLiteral("8, 3.5, 2.0, 90, 1, 0"));
    BoardBrickCells cells;
    ASSERT_TRUE(BoardBrickIsValid(b, 0, 0, 20, &cells));
    EXPECT_EQ(cells.m_width, 4);
    EXPECT_EQ(cells.m_depth, 2);
    EXPECT_EQ(cells.m_left, 1);
    EXPECT_EQ(cells.m_near, 1);
    EXPECT_EQ(cells.m_level, 0);
}

TEST(LegoBoardFormat, WritesTheExpectedBytes)
{
    // Built from the format by hand: three fixed lines, the offsets, then each brick with the
    // offsets and 1 taken off its centre, one decimal, CR LF after every line.
    QVector<STBOARDBRICK> bricks(2);
    bricks[0].m_sizeIndex = 8;
    bricks[0].m_x = 2.0f;
    bricks[0].m_y = 1.5f;
    bricks[0].m_rotation = 90;
    bricks[0].m_colorIndex = 1;
    bricks[0].m_level = 0;
    bricks[1].m_sizeIndex = 0;
    bricks[1].m_x = -0.5f;
    bricks[1].m_y = 0.5f;
    bricks[1].m_rotation = 0;
    bricks[1].m_colorIndex = 11;
    bricks[1].m_level = 2;
    QByteArray expected;
    expected += '1';
    expected += ".0\r\n";
    expected += "test01\r\n";
    expected += "false\r\n";
    expected += "-2, 0, -1\r\n";
    expected += "8, 3.0, 1.5, 90, 1, 0\r\n"; // 2.0 + 2 - 1, 1.5 + 1 - 1
    expected += "0, 0.5, 0.5, 0, 11, 2\r\n"; // -0.5 + 2 - 1, 0.5 + 1 - 1
    EXPECT_EQ(FormatLegoBoardFile(-2, -1, bricks), expected);
}

TEST(LegoBoardFormat, ReadsEitherLineEndAndStopsAtAnEmptyLine)
{
    for (const char *eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol == QByteArray("\n") ? "LF" : "CRLF");
        QByteArray text = QByteArray("1.0") + eol + "test01" + eol + "false" + eol + "3, 0, -4" + eol +
                          "8, 3.5, 2.0, 90, 1, 0" + eol + "0, 1.5, 1.5, 0, 2, 1" + eol + "   " + eol +
                          "1, 1.5, 1.5, 0, 2, 1" + eol;
        LegoBoardContent c;
        ASSERT_TRUE(ParseLegoBoardFile(text, &c));
        EXPECT_EQ(c.m_offX, 3);
        EXPECT_EQ(c.m_offY, -4);
        ASSERT_EQ(c.m_bricks.size(), 2);
        EXPECT_EQ(c.m_bricks[0].m_sizeIndex, 8);
        EXPECT_EQ(c.m_bricks[1].m_colorIndex, 2);
        EXPECT_EQ(c.m_badBricks, 0);
    }
}

TEST(LegoBoardFormat, RefusesDamagedHeadersAndSkipsDamagedBricks)
{
    const QByteArray head = "1.0\r\ntest01\r\nfalse\r\n";
    struct Header {
        QByteArray text;
        bool ok;
    };
    const Header headers[] = {
        {QByteArray(), false},
        {"1.0\r\ntest01\r\nfalse", false}, // no line 4
        {head + "5, 0", false},            // two parts
        {head + "a, 0, 1", false},         // not numbers
        {head + "5,,7", true},             // the unused middle part may be anything
        {head + "99999999, 0, 0", false},  // an offset beyond any board
    };
    for (const Header &h : headers) {
        SCOPED_TRACE(h.text.constData());
        LegoBoardContent c;
        EXPECT_EQ(ParseLegoBoardFile(h.text, &c), h.ok);
        if (!h.ok) {
            EXPECT_TRUE(c.m_bricks.isEmpty());
        }
    }

    const char *bad[] = {
        "11, 1.5, 1.5, 0, 0, 0",      // size index past the table
        "-1, 1.5, 1.5, 0, 0, 0",      // negative size index
        "0, 1.5, 1.5, 0, 12, 0",      // colour index past the table
        "0, 1.5, 1.5, 0, -1, 0",      // negative colour index
        "0, 1.5, 1.5, 0, 0, -1",      // below the floor
        "0, 1.5, 1.5, 0, 0, 5000000", // far above
        "0, 1e8, 1.5, 0, 0, 0",       // far outside
        "0, inf, 1.5, 0, 0, 0",       // not finite
        "0, 1.5, 1.5",                // too few fields
    };
    QByteArray text = head + "0, 0, 0\r\n";
    for (const char *b : bad)
        text += QByteArray(b) + "\r\n";
    text += "0, 1.5, 1.5, 0, 0, 0\r\n";
    LegoBoardContent c;
    ASSERT_TRUE(ParseLegoBoardFile(text, &c));
    EXPECT_EQ(c.m_badBricks, int(sizeof(bad) / sizeof(bad[0])));
    ASSERT_EQ(c.m_bricks.size(), 1);
}
