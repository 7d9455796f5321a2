#pragma once
// The .lego board file of the PEGMAT board mode, at the text level: no workspace involved.
//
// A text file, UTF-8, lines ended by CR LF when written (CR LF or LF accepted when read):
//   line 1   "1.0"
//   line 2   "test01"
//   line 3   "false"
//   line 4   "offX, 0, offY"               board offsets in cells (decimal integers)
//   line 5.. "size, x, y, rotation, colour, level" one brick per line:
//            "%d, %.1f, %.1f, %d, %d, %d"
// The brick list ends at the end of the file or at the first line that is empty after
// trimming. A brick's x and y are its centre on the board in cells; the workspace centre is
// x + offX + 1 (the writer subtracts offX + 1, the reader adds offX back while placing the
// left edge, see BoardBrickCells).

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>

// One brick line.
struct STBOARDBRICK {
    int m_sizeIndex = -1; // row of g_boardBrickSizes; -1 for a line without six fields
    float m_x = 0.0f;     // centre along X on the board, cells
    float m_y = 0.0f;     // centre along Y on the board, cells
    int m_rotation = 0;   // 0 or 90 as written; 90 and 270 swap width and depth when read
    int m_colorIndex = 0; // row of g_boardColours
    int m_level = 0;      // layer: the z of the brick's cubes in cells
};

constexpr int kBoardBrickSizeCount = 11;
constexpr int kBoardColourCount = 12;

// Width x depth in studs (one stud = one cell), width <= depth.
extern const int g_boardBrickSizes[kBoardBrickSizeCount][2];
// R, G, B of each board colour and its name ("Yellow", "Red", ...).
extern const uint8_t g_boardColours[kBoardColourCount][3];
extern const char *const g_boardColourNames[kBoardColourCount];

// Reads one brick line: split at ",", exactly six parts, spaces around numbers ignored.
// Answers size index -1 (and every other field 0) for a line without six parts. A part that
// is not a number also gives size index -1, so that the reader skips the line.
STBOARDBRICK ParseLegoBoardLine(const QString &line);

// Board offsets (cells) from the extreme cube centres of the workspace (world units):
// -(((max - min + blockRes) / blockRes) / 2), integer division toward zero.
int BoardOffset(int64_t minCentre, int64_t maxCentre, int blockRes);

// The size row for a footprint of a x b cells: rotation 90 when a > b (a and b swapped);
// the first row equal to (a, b), else row 0. Writes the rotation to *rotation.
int BoardSizeIndexFor(int a, int b, int *rotation);
// The first colour row equal to (r, g, b), else row 0.
int BoardColourIndexFor(uint8_t r, uint8_t g, uint8_t b);

// The whole file: header lines with the offsets, then one line per brick. The bricks' x and
// y are workspace centres in cells; each is written as x - offX - 1 (and y - offY - 1) in
// single precision, as the board's companion program expects.
QByteArray FormatLegoBoardFile(int offX, int offY, const QVector<STBOARDBRICK> &bricks);

// What a read of the text found.
struct LegoBoardContent {
    int m_offX = 0;
    int m_offY = 0;
    QVector<STBOARDBRICK> m_bricks; // well-formed bricks only, in file order
    int m_badBricks = 0;            // brick lines skipped as damaged
};

// Reads the text of a board file. Answers false when the header is unusable (fewer than four
// lines, or line 4 without three numeric parts); then *out is left empty. Otherwise every brick
// line is parsed and checked (BoardBrickIsValid); bad ones are counted in m_badBricks.
bool ParseLegoBoardFile(const QByteArray &text, LegoBoardContent *out);

// The cells a brick covers, computed in 64 bits and checked.
struct BoardBrickCells {
    int64_t m_left = 0; // first cell along X
    int64_t m_near = 0; // first cell along Y
    int m_width = 0;    // cells along X (after rotation)
    int m_depth = 0;    // cells along Y
    int m_level = 0;
};

// Answers false when the brick cannot be placed: size or colour index outside its table, a
// coordinate that is not finite or so large that a cube centre would not fit the int32 records,
// or a level below the floor or above the same limit. Otherwise fills *cells:
// left = trunc(offX + x - w / 2), near = trunc(offY + y - d / 2).
bool BoardBrickIsValid(const STBOARDBRICK &brick, int offX, int offY, int blockRes, BoardBrickCells *cells);
