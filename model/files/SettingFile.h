#pragma once
// setting.cfg: the workspace settings kept from one run to the next, a small text file in the
// documents folder. UTF-8, one entry a line, CR LF written and either end read, numbers in
// the C locale:
//
//   KIVO
//   {
//    GridResolution = 20;
//    Dimension = 2000x2000x2000;
//    WorkspaceColor = 255,255,255;
//    GridColor = 0,0,0;
//    LEGOSize = 8.00,3.20,4.80,1.70;
//    Language = ENG;            (no line for a language outside 0..3)
//    LoginID = ;                (always written)
//    viewer3D = /path;          (only when a viewer is set)
//   }
//
// The reader and writer work on bytes and records only; the main window supplies the
// globals and shows the messages.

#include <QByteArray>
#include <QString>

#include <cstdint>

// The settings record, filled by the reader and by the callers of the writer.
struct KIVO_CFG {
    int32_t gridRes = 20;
    int32_t dimX = 2000;
    int32_t dimY = 2000;
    int32_t dimZ = 2000;
    double customBrick[5] = {8.0, 9.6, 4.8, 1.7, 4.8};
    // The LEGOSize line as read (pitch, height, stud diameter, stud height); nothing applies it.
    double legoSize[5] = {8.0, 9.6, 4.8, 1.7, 4.8};
    int32_t language = 1;
    uint8_t workspaceColor[3] = {255, 255, 255};
    uint8_t gridColor[3] = {0, 0, 0};
    uint8_t statusColor[3] = {116, 171, 214};
};

// The board-mode login id and the outside viewer program: empty at start, taken from the
// file by the reader, written back by every write.
extern QString g_loginId;
extern QString g_viewer3DPath;

// The 19 grid resolutions the program accepts (cell edges 0.1 .. 10 mm times 20), in the
// order of the settings dialog's slider.
constexpr int kGridResolutionCount = 19;
extern const int kGridResolutions[kGridResolutionCount];
// The index of res in kGridResolutions, -1 when it is none of them.
int GridResolutionIndex(int res);

enum class SettingRead {
    Read,       // header accepted; every entry understood
    NotRead,    // missing, unreadable or a wrong header; no message
    BadGridRes, // an unsupported GridResolution; *badValue holds it, the caller shows the message
};

// Takes the file's bytes and the current UI language (taken when the file has no Language
// line). Presets *cfg (see KIVO_CFG) and fills it; sets *loginId / *viewer when their lines
// are met. Answers what happened.
SettingRead ReadSettingBytes(const QByteArray &bytes, int uiLanguage, KIVO_CFG *cfg, QString *loginId,
                             QString *viewer, int *badValue);
// The same from a file path.
SettingRead ReadSettingFile(const QString &path, int uiLanguage, KIVO_CFG *cfg, QString *loginId,
                            QString *viewer, int *badValue);

// The file's bytes for the record: grid, sizes, colours and language from cfg; the LEGOSize
// line from legoSize (four figures); loginId and viewer as given.
QByteArray SettingFileBytes(const KIVO_CFG &cfg, const double legoSize[4], const QString &loginId,
                            const QString &viewer);
// Writes them through the safe writer; false (old file kept) on any failure.
bool WriteSettingFile(const QString &path, const KIVO_CFG &cfg, const double legoSize[4],
                      const QString &loginId, const QString &viewer);

// The message for an unsupported grid resolution, in the language (0 and others English).
QString UnsupportedGridText(int language, int value);

// Whether a workspace of these sizes holds more than 32,499 half blocks along one axis
// (computed in 64 bits; a grid below 2 counts as 2). Such a workspace is refused: its grid
// alone would take seconds a frame.
bool WorkspaceTooLarge(int64_t halfX, int64_t halfY, int64_t height, int64_t gridRes);
// The first axis value (sizes over half a block, 64 bits) that exceeds 32,499, or -1.
int64_t FirstTooLargeCount(int64_t x, int64_t y, int64_t z, int64_t gridRes);

// The most half blocks a workspace holds along one axis.
constexpr int64_t kMaxWorkspaceHalfBlocks = 32499;

// Takes the current block size. Answers how far from the centre, in world units on every
// axis, a block of the program's own making can lie; a block centre beyond it in a file comes
// from damage. A grid change and the LEGO entry keep every block on its cell while the block
// size changes up to a hundredfold, and the workspace can be made smaller under the blocks,
// so the bound is in cells: four times the largest workspace the settings accept (its height
// counted twice, since blocks stand up to twice the height), whatever the current size.
int64_t FarBlockLimit(int blockRes);
