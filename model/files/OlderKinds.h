#pragma once
// The workspace files that came before VXW, read only (the builders at the end exist for
// tests and the fuzz corpus). This file checks a whole file held in memory and answers its
// records; creating groups from them is OpenDispatcher's job.
//
// Legacy kind (first word exactly 0x5555AAAA), little-endian int32 words:
//   0   magic 0x5555AAAA
//   4   half width along x in steps of 20 world units
//   8   half width along y in steps of 20
//   12  height in steps of 20
//   16  block size of the file (world units)
//   20  number N of records
//   24  8 bytes unused
//   32 + 32 i  record i: +0 unused, +4 x, +8 y, +12 z, +16 group number, +20 colour
//              0x00RRGGBB, +24 8 bytes unused
//
// Older kinds 2 to 7: a mixed 32-byte header, 4 unused bytes, then N mixed records of 32
// bytes at 36 + 32 i (layout and mixing in OlderScramble.h). Kinds 4 to 7 also hold four
// doubles (brick width, brick height, stud diameter, stud height) at offset 544 when N is
// below 16, else at 32 (N + 1), over the spare word of the last record.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct OlderRecord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t group = -1;  // -1 ungrouped
    uint32_t colour = 0; // 0x00RRGGBB
};

struct OlderWorkspace {
    int kind = 0;      // 0 legacy, 2..7 older
    int32_t halfX = 0; // world units
    int32_t halfY = 0;
    int32_t height = 0;
    int32_t blockRes = 0; // the file's block size
    std::vector<OlderRecord> records;
    bool hasFigures = false; // kinds 4..7
    double figures[4] = {0, 0, 0, 0};
};

constexpr uint32_t kLegacyMagic = 0x5555AAAAu;
constexpr int kLegacyRecordOffset = 32;
constexpr int kLegacyRecordSize = 32;
constexpr int kOlderFiguresOffset = 544;

// Takes a whole legacy file and an output; answers true with its sizes (times 20) and
// records. Answers false with an English reason when the magic is wrong, the header is cut
// short, N is negative or the records run past the end, or the block size is 0 or less.
bool ParseLegacyWorkspace(const char *data, int64_t size, OlderWorkspace *out, QString *damage);

// The same for the older kinds 2 to 7: the header unscrambled, the records unmixed and,
// for kinds 4 to 7, the brick figures, which must lie inside the file too.
bool ParseOlderWorkspace(const char *data, int64_t size, OlderWorkspace *out, QString *damage);

// Builders of our own files of these kinds. The legacy builder stores the sizes divided
// by 20; the older builder takes the first word (its high half picks the kind), stores the
// figures for kinds 4 to 7 and appends jointCount joint records of zero bytes.
QByteArray BuildLegacyWorkspace(const OlderWorkspace &w);
QByteArray BuildOlderWorkspace(uint32_t magic, const OlderWorkspace &w, uint16_t jointCount = 0);
