#pragma once
// The VXW workspace file, byte for byte. This file knows the layout only: it checks a
// whole file held in memory and answers where everything lies, and it builds the byte
// pieces that the writers stream out. Creating groups from a checked file is VxwFile's job.
//
// All numbers little-endian; int32 signed, uint32 unsigned.
//
// Header, 32 bytes at offset 0:
//   0  uint32  magic: 0x55A61234 cube mode, 0x55A21234 LEGO Original, 0x55A31234 Mixed,
//              0x55A11234 Nano, 0x55A51234 board
//   4  int32   half width of the workspace along x (world units)
//   8  int32   half width along y
//   12 int32   height
//   16 int32   block size of the file (world units)
//   20 int32   cube records in use when written (not read)
//   24 int32   groups in the workspace when written; bounds the chunk loop
//   28 uint32  reserved, 0
//
// Every chunk starts with four uint32 words; the first is its tag.
// Thumbnail chunk (only first):  0x55A50055, width 128, height 128, byte size 65,536,
//   then width x height pixels of 4 bytes B, G, R, A, top row first.
// Picture chunk (after the thumbnail, before the groups): 0x55AF0000 (0x55AF0055 is read
//   the same way), length L, padded length P = L - L % 8 + 8, kind 0 BMP / 1 JPG / 2 PNG,
//   then P bytes: the picture file and P - L zero bytes.
// Group chunk:
//   +0   uint32  0x55A50000
//   +4   uint32  0
//   +8   uint32  0x55A50010
//   +12  uint32  parent field length << 16 | name field length
//   +16  name field: UTF-8 name, zero-padded to (n / 16 + 1) x 16 bytes (at most 1,008)
//   then parent field, padded the same way, absent (length 0) when there is no parent
//   then uint32 0x55A50020, int32 group id (-1 ungrouped, stored as "UNGROUP"),
//        uint32 0x55A50030, int32 record count N, N cube records of 20 bytes:
//   +0 int32 x, +4 int32 y, +8 int32 z (cube centre, world units), +12 R, +13 G, +14 B,
//   +15 flag byte, +16 int16 owning group id, +18 two spare bytes.
// A record whose x, y, z, R, G, B are all zero is a hole and is dropped by the reader.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

namespace vxw {

constexpr uint32_t kMagicCube = 0x55A61234u;
constexpr uint32_t kMagicOriginal = 0x55A21234u;
constexpr uint32_t kMagicMixed = 0x55A31234u;
constexpr uint32_t kMagicNano = 0x55A11234u;
constexpr uint32_t kMagicBoard = 0x55A51234u;

constexpr uint32_t kTagThumbnail = 0x55A50055u;
constexpr uint32_t kTagPicture = 0x55AF0000u;
constexpr uint32_t kTagPictureLoose = 0x55AF0055u; // read as a chunk of its own
constexpr uint32_t kTagGroup = 0x55A50000u;
constexpr uint32_t kTagName = 0x55A50010u;
constexpr uint32_t kTagId = 0x55A50020u;
constexpr uint32_t kTagCubes = 0x55A50030u;

constexpr int kHeaderSize = 32;
constexpr int kChunkHeadSize = 16;
constexpr int kRecordSize = 20;
constexpr int kNameBufferSize = 1024; // the reader keeps at most 1,023 bytes of a name
constexpr int kMaxNameField = 1008;   // the longest field a writer produces
constexpr int kThumbnailSide = 128;
constexpr int kThumbnailBytes = kThumbnailSide * kThumbnailSide * 4;

struct Header {
    uint32_t magic = kMagicCube;
    int32_t halfX = 0;
    int32_t halfY = 0;
    int32_t height = 0;
    int32_t blockRes = 0;
    int32_t nofCubes = 0;
    int32_t nofGroups = 0;
    uint32_t reserved = 0;
};

// One group chunk of a checked file; the records stay in the file's bytes.
struct GroupChunk {
    QString name;          // up to the first zero byte, at most 1,023 bytes of UTF-8
    QString parentName;    // empty when the chunk has no parent field
    int32_t id = -1;       // the id written by the chunk
    int64_t recordsAt = 0; // offset of the first record in the file
    int32_t count = 0;     // N, > 0 (chunks without records are passed over)
};

struct PictureChunk {
    int32_t kind = 0; // 0 BMP, 1 JPG, 2 PNG
    int64_t bytesAt = 0;
    int32_t length = 0;
};

struct ThumbnailChunk {
    int32_t width = 0;
    int32_t height = 0;
    int64_t pixelsAt = 0;
    int32_t size = 0;
};

// What a checked file holds, in file order.
struct Layout {
    Header header;
    bool hasThumbnail = false;
    ThumbnailChunk thumbnail;
    std::vector<PictureChunk> pictures;
    std::vector<GroupChunk> groups;
    int64_t nofRecords = 0;    // sum of the group counts
    int droppedThumbnails = 0; // size disagreeing with width x height x 4: skipped
    int droppedPictures = 0;   // unknown kind or length beyond its padded length: skipped
    int cutNames = 0;          // name or parent fields longer than the reader keeps
};

// Where the checker reads a file from: memory, or an open file read piece by piece (so that
// a load reads the cube records only once, straight into the pool).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The file's length in bytes.
    virtual int64_t Size() const = 0;
    // Copies n bytes from offset pos to dst; false when they cannot be read.
    virtual bool ReadAt(int64_t pos, void *dst, int64_t n) = 0;
};

// An open file read piece by piece (the file stays the caller's).
class FileSource : public ByteSource {
public:
    explicit FileSource(QFile &file);
    int64_t Size() const override { return m_size; }
    bool ReadAt(int64_t pos, void *dst, int64_t n) override;

private:
    QFile &m_file;
    int64_t m_size;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const char *data, int64_t size) : m_data(data), m_size(size) {}
    int64_t Size() const override { return m_size; }
    bool ReadAt(int64_t pos, void *dst, int64_t n) override;

private:
    const char *m_data;
    int64_t m_size;
};

// Takes a whole file in memory (size bytes) and an output. Walks the header and the chunk
// loop as the reader does and answers true with the layout of every chunk. Answers false,
// with a short English reason in *damage (for the log), when the structure is broken: a
// header cut short, a chunk cut short, a length, size or record count beyond the file or
// negative, a wrong group-chunk tag, or a block size of 0 or less with any records. A file
// that ends exactly between two chunks before the header's group count is a sound file.
// Changes nothing else.
bool ParseLayout(const char *data, int64_t size, Layout *out, QString *damage);
// The same on any source; a piece that cannot be read counts as damage.
bool ParseLayout(ByteSource &source, Layout *out, QString *damage);

// How the records of one group chunk are taken into the workspace.
struct RecordRules {
    int32_t fileBlockRes = 20; // the file's block size (> 0)
    int32_t blockRes = 20;     // the workspace's block size
    int64_t limitX = 0;        // a centre beyond +-limit (after conversion) is dropped
    int64_t limitY = 0;
    int64_t limitZ = 0;
    bool setGroupId = false; // write groupId into every record
    int16_t groupId = -1;
};

// Takes count records of 20 bytes at src and room for as many at dst. Copies them in
// order, dropping holes (x, y, z, R, G, B all zero) and records whose centre lies beyond
// the limits; converts positions from the file's block size when it differs (x' = x / a x
// b, z' = (z - a / 2) / a x b + b / 2, integer divisions in 64 bits); sets the group id
// when asked. Answers the number kept and adds the number dropped for their position to
// *wild. dst may equal src or lie before it (the records kept move down).
int32_t CopyRecords(const char *src, int32_t count, char *dst, const RecordRules &rules, int64_t *wild);

// Takes a checked file, one of its group chunks and room for the chunk's count records at
// dst. Reads the records into dst and keeps the sound ones there, as CopyRecords does, in
// pieces small enough to stay in the processor's cache between the read and the copy (one
// pass over memory instead of two). Answers the number kept, or -1 when a piece cannot be
// read (dst then holds part of the chunk).
int32_t ReadRecords(ByteSource &source, const GroupChunk &chunk, char *dst, const RecordRules &rules,
                    int64_t *wild);

// The pieces the writers stream out.

// Answers the 32 header bytes.
QByteArray BuildHeader(const Header &header);

// Answers the field of a name: its UTF-8 bytes cut at a character boundary to at most
// 1,007 bytes, zero-padded to (n / 16 + 1) x 16 bytes. An empty text gives 16 zero bytes.
QByteArray BuildNameField(const QString &name);

// Answers a group chunk up to its first record: head, name field, parent field (none for
// an empty parent), id and count words.
QByteArray BuildGroupChunkHead(const QString &name, const QString &parentName, int32_t id, int32_t count);

// Answers the picture kind of a path by its suffix (case ignored): 0 ".bmp", 1 ".jpg" or
// ".jpeg", 2 ".png"; -1 for any other.
int PictureKindFromPath(const QString &path);

// Answers a whole picture chunk: head {0x55AF0000, L, P, kind} and P bytes.
QByteArray BuildPictureChunk(int kind, const QByteArray &bytes);

// Answers the 16-byte thumbnail chunk head {0x55A50055, 128, 128, 65536}.
QByteArray BuildThumbnailHead();

// Takes a UTF-8 text and a byte limit; answers its longest prefix of at most limit bytes
// that does not end inside a character.
QByteArray CutUtf8(const QByteArray &utf8, int limit);

// Reads a little-endian word at p.
inline uint32_t LoadU32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

} // namespace vxw
