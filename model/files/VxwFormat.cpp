/*
 * Checks and builds the byte layout of VXW workspace files. ParseLayout reads the 32-byte header
 * through a ByteSource, then walks the chunks with a Cursor that holds the offset and the bytes
 * left. TakePicture, TakeThumbnail and TakeGroup each check one chunk's lengths against what
 * remains and record offsets in the Layout; cube records are not copied here. FileSource and
 * MemorySource serve bytes from an open file or a buffer, and both refuse reads outside the size.
 * The Build functions produce little-endian pieces for the writers: headers, name fields padded to
 * 16 bytes, group chunk heads, padded picture chunks and the thumbnail head.
 */
#include "model/files/VxwFormat.h"

#include <QFileInfo>
#include <QtGlobal>

#include <cstring>

namespace vxw {

namespace {

void AppendU32(QByteArray *out, uint32_t w)
{
    // Low byte first, so the word is little-endian and LoadU32 reads it back unchanged.
    const char b[4] = {char(w), char(w >> 8), char(w >> 16), char(w >> 24)};
    out->append(b, 4);
}

// A name field: the text up to its first zero byte, of which the reader keeps at most
// kNameBufferSize - 1 bytes.
// A name field of length bytes of which keep (at most 1,023) are at field.
QString TakeName(const char *field, int64_t keep, int64_t length, int *cutNames)
{
    // Only the keep bytes read are searched; a field "abc" followed by zeros gives "abc".
    const void *zero = std::memchr(field, 0, size_t(keep));
    if (zero)
        return QString::fromUtf8(field, int(static_cast<const char *>(zero) - field));
    // No zero byte within keep and a longer field means the name lost its tail, so it is counted;
    // a field of at most keep bytes without a zero is taken whole and not counted.
    if (length > keep)
        ++*cutNames;
    return QString::fromUtf8(CutUtf8(QByteArray(field, int(keep)), int(keep)));
}

// The size is fixed, so Left is the number of bytes after pos; pos moves only after successful
// reads.
struct Cursor {
    ByteSource &source;
    int64_t size;
    int64_t pos;
    int64_t Left() const { return size - pos; }
    // Reads the four words of a chunk head; false when they cannot be read.
    bool Words(uint32_t w[4])
    {
        char bytes[kChunkHeadSize];
        if (!source.ReadAt(pos, bytes, kChunkHeadSize))
            return false;
        for (int i = 0; i < 4; ++i)
            w[i] = LoadU32(bytes + 4 * i);
        pos += kChunkHeadSize;
        return true;
    }
    // Reads a name field of length bytes (within the file) and moves past it.
    bool Name(int64_t length, QString *name, int *cutNames)
    {
        char field[kNameBufferSize];
        // Example: a 1,200-byte field reads 1,023 bytes, then pos moves past all 1,200, so the
        // rest is passed over unread.
        const int64_t keep = std::min<int64_t>(length, kNameBufferSize - 1);
        if (!source.ReadAt(pos, field, keep))
            return false;
        *name = TakeName(field, keep, length, cutNames);
        pos += length;
        return true;
    }
};

// Used when a ByteSource read fails inside the file's bounds, as opposed to a broken structure.
const QString kReadFailed = QStringLiteral("the file could not be read");

// A picture chunk whose head was just read. A length or kind that we cannot use is skipped
// by its padded length; a padded length beyond the file breaks the structure.
bool TakePicture(Cursor &c, const uint32_t w[4], Layout *out, QString *damage)
{
    // The words pass through int32, so values above 0x7FFFFFFF turn negative and fail the checks
    // below.
    const int64_t length = int32_t(w[1]);
    const int64_t padded = int32_t(w[2]);
    const int32_t kind = int32_t(w[3]);
    // c.pos already stands past the 16-byte head; c.pos - 16 reports where the chunk began.
    if (padded < 0 || padded > c.Left()) {
        *damage =
            QStringLiteral("picture chunk of %1 bytes at %2 runs past the end").arg(padded).arg(c.pos - 16);
        return false;
    }
    // A bad length or kind drops only this picture; the padded length was sound, so the walk goes
    // on.
    if (length < 0 || length > padded || kind < 0 || kind > 2)
        ++out->droppedPictures;
    else
        out->pictures.push_back(PictureChunk{kind, c.pos, int32_t(length)});
    c.pos += padded;
    return true;
}

bool TakeThumbnail(Cursor &c, const uint32_t w[4], Layout *out, QString *damage)
{
    const int64_t width = int32_t(w[1]);
    const int64_t height = int32_t(w[2]);
    const int64_t bytes = int32_t(w[3]);
    if (bytes < 0 || bytes > c.Left()) {
        *damage = QStringLiteral("thumbnail of %1 bytes at %2 runs past the end").arg(bytes).arg(c.pos - 16);
        return false;
    }
    // Each side is at most bytes / 4, so the product cannot overflow.
    if (width <= 0 || height <= 0 || width > bytes / 4 || height > bytes / 4 || width * height * 4 != bytes)
        ++out->droppedThumbnails;
    else if (!out->hasThumbnail) {
        out->hasThumbnail = true;
        out->thumbnail = ThumbnailChunk{int32_t(width), int32_t(height), c.pos, int32_t(bytes)};
    }
    c.pos += bytes;
    return true;
}

// Answers 1 when the next chunk head was read, 0 at the very end of the file, -1 when the
// file ends inside the head.
int NextHead(Cursor &c, uint32_t w[4], QString *damage)
{
    // A file ending exactly at a chunk boundary is not damage; ParseLayout takes it as the end of
    // the chunks.
    if (c.Left() == 0)
        return 0;
    if (c.Left() < kChunkHeadSize) {
        *damage = QStringLiteral("chunk head cut short at %1").arg(c.pos);
        return -1;
    }
    if (!c.Words(w)) {
        *damage = kReadFailed;
        return -1;
    }
    return 1;
}

// One group chunk whose head is in w. Answers false when its structure is broken.
bool TakeGroup(Cursor &c, const uint32_t w[4], Layout *out, QString *damage)
{
    // The head's offset, used in the damage messages.
    const int64_t at = c.pos - kChunkHeadSize;
    if (w[0] != kTagGroup || w[2] != kTagName) {
        *damage = QStringLiteral("unknown chunk tags %1/%2 at %3")
                      .arg(w[0], 8, 16, QChar('0'))
                      .arg(w[2], 8, 16, QChar('0'))
                      .arg(at);
        return false;
    }
    // Both lengths are packed in one word: low 16 bits for the name, high 16 bits for the parent.
    const int64_t nameLength = w[3] & 0xFFFFu;
    const int64_t parentLength = w[3] >> 16;
    // The extra 16 bytes cover the id and count words after the names, so they are known to fit
    // before anything is read.
    if (nameLength + parentLength + kChunkHeadSize > c.Left()) {
        *damage = QStringLiteral("group names at %1 run past the end").arg(at);
        return false;
    }
    GroupChunk group;
    uint32_t v[4];
    if (!c.Name(nameLength, &group.name, &out->cutNames) ||
        (parentLength > 0 && !c.Name(parentLength, &group.parentName, &out->cutNames)) || !c.Words(v)) {
        *damage = kReadFailed;
        return false;
    }
    if (v[0] != kTagId || v[2] != kTagCubes) {
        *damage = QStringLiteral("unknown record tags %1/%2 in the group chunk at %3")
                      .arg(v[0], 8, 16, QChar('0'))
                      .arg(v[2], 8, 16, QChar('0'))
                      .arg(at);
        return false;
    }
    group.id = int32_t(v[1]);
    const int64_t count = int32_t(v[3]);
    // Comparing with Left / 20 keeps count * 20 within the file and free of overflow; 1,000 bytes
    // left allow at most 50 records.
    if (count < 0 || count > c.Left() / kRecordSize) {
        *damage = QStringLiteral("group chunk at %1 claims %2 records, %3 bytes are left")
                      .arg(at)
                      .arg(count)
                      .arg(c.Left());
        return false;
    }
    // Only the offset is kept; the records stay in the source for ReadRecords.
    group.recordsAt = c.pos;
    group.count = int32_t(count);
    c.pos += count * kRecordSize;
    // A chunk with no records is still consumed but left out of the Layout.
    if (count > 0) {
        out->nofRecords += count;
        out->groups.push_back(group);
    }
    return true;
}

} // namespace

QByteArray CutUtf8(const QByteArray &utf8, int limit)
{
    if (utf8.size() <= limit)
        return utf8;
    int cut = limit;
    // Step back over continuation bytes, then over the lead byte of the cut character.
    while (cut > 0 && (uchar(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.left(cut);
}

// The size is taken once; later growth of the file is not seen.
FileSource::FileSource(QFile &file) : m_file(file), m_size(file.size()) {}

bool FileSource::ReadAt(int64_t pos, void *dst, int64_t n)
{
    // Records are read in order: a seek to where the file stands is left out.
    if (pos < 0 || n < 0 || pos > m_size || n > m_size - pos ||
        (m_file.pos() != pos && !m_file.seek(pos)))
        return false;
    char *out = static_cast<char *>(dst);
    int64_t got = 0;
    // QFile::read may return fewer bytes than asked, so it loops; a return of 0 or -1 ends in
    // failure.
    while (got < n) {
        const int64_t r = m_file.read(out + got, n - got);
        if (r <= 0)
            return false;
        got += r;
    }
    return true;
}

bool MemorySource::ReadAt(int64_t pos, void *dst, int64_t n)
{
    if (pos < 0 || n < 0 || pos > m_size || n > m_size - pos)
        return false;
    std::memcpy(dst, m_data + pos, size_t(n));
    return true;
}

bool ParseLayout(const char *data, int64_t size, Layout *out, QString *damage)
{
    // The buffer must outlive the call; MemorySource keeps only the pointer.
    MemorySource source(data, size);
    return ParseLayout(source, out, damage);
}

bool ParseLayout(ByteSource &source, Layout *out, QString *damage)
{
    *out = Layout();
    QString reason;
    const int64_t size = source.Size();
    char data[kHeaderSize];
    if (size < kHeaderSize || !source.ReadAt(0, data, kHeaderSize)) {
        if (damage)
            *damage = QStringLiteral("header cut short (%1 bytes)").arg(size);
        return false;
    }
    Header &h = out->header;
    h.magic = LoadU32(data);
    h.halfX = int32_t(LoadU32(data + 4));
    h.halfY = int32_t(LoadU32(data + 8));
    h.height = int32_t(LoadU32(data + 12));
    h.blockRes = int32_t(LoadU32(data + 16));
    h.nofCubes = int32_t(LoadU32(data + 20));
    h.nofGroups = int32_t(LoadU32(data + 24));
    h.reserved = LoadU32(data + 28);

    // Chunks start right after the 32-byte header.
    Cursor c{source, size, kHeaderSize};
    bool sound = true;
    // The header's group count bounds the turns; a count of 0 or less reads no chunks. One turn
    // takes a loose picture alone, or an optional thumbnail, an optional picture and a group
    // chunk.
    for (int32_t turn = 0; sound && turn < h.nofGroups; ++turn) {
        uint32_t w[4];
        int got = NextHead(c, w, &reason);
        if (got <= 0) {
            // got 0 is a clean end of file (sound); -1 is damage.
            sound = got == 0;
            break;
        }
        if (w[0] == kTagPictureLoose) {
            sound = TakePicture(c, w, out, &reason);
            continue;
        }
        if (w[0] == kTagThumbnail) {
            // A failed thumbnail leaves a reason, so the result is false. A clean end right after
            // a sound thumbnail leaves none, so the result is true.
            if (!TakeThumbnail(c, w, out, &reason) || (got = NextHead(c, w, &reason)) <= 0) {
                sound = reason.isEmpty();
                break;
            }
        }
        if (w[0] == kTagPicture) {
            if (!TakePicture(c, w, out, &reason) || (got = NextHead(c, w, &reason)) <= 0) {
                sound = reason.isEmpty();
                break;
            }
        }
        // Whatever head is left must be a group chunk; TakeGroup reports any other tag as unknown.
        sound = TakeGroup(c, w, out, &reason);
    }
    // The block size only matters once records exist, since record conversion divides by it.
    if (sound && out->nofRecords > 0 && h.blockRes <= 0) {
        reason = QStringLiteral("block size %1").arg(h.blockRes);
        sound = false;
    }
    // damage may be null; it is written only on failure.
    if (!sound && damage)
        *damage = reason;
    return sound;
}

QByteArray BuildHeader(const Header &header)
{
    QByteArray out;
    out.reserve(kHeaderSize);
    AppendU32(&out, header.magic);
    AppendU32(&out, uint32_t(header.halfX));
    AppendU32(&out, uint32_t(header.halfY));
    AppendU32(&out, uint32_t(header.height));
    AppendU32(&out, uint32_t(header.blockRes));
    AppendU32(&out, uint32_t(header.nofCubes));
    AppendU32(&out, uint32_t(header.nofGroups));
    AppendU32(&out, header.reserved);
    return out;
}

QByteArray BuildNameField(const QString &name)
{
    // At most 1,007 bytes, so the field is at most (1,007 / 16 + 1) x 16 = 1,008 bytes. At least
    // one zero byte always ends the name, so a 16-byte name takes 32 bytes.
    QByteArray bytes = CutUtf8(name.toUtf8(), kMaxNameField - 1);
    const int field = (bytes.size() / 16 + 1) * 16;
    bytes.append(QByteArray(field - bytes.size(), '\0'));
    return bytes;
}

QByteArray BuildGroupChunkHead(const QString &name, const QString &parentName, int32_t id, int32_t count)
{
    const QByteArray nameField = BuildNameField(name);
    // No parent gives a length of 0 in the packed word, which the reader takes as no parent field.
    const QByteArray parentField = parentName.isEmpty() ? QByteArray() : BuildNameField(parentName);
    QByteArray out;
    out.reserve(32 + nameField.size() + parentField.size());
    AppendU32(&out, kTagGroup);
    AppendU32(&out, 0);
    AppendU32(&out, kTagName);
    // Both fields are at most 1,008 bytes, so each fits its 16 bits.
    AppendU32(&out, uint32_t(parentField.size()) << 16 | uint32_t(nameField.size()));
    out.append(nameField);
    out.append(parentField);
    AppendU32(&out, kTagId);
    AppendU32(&out, uint32_t(id));
    AppendU32(&out, kTagCubes);
    AppendU32(&out, uint32_t(count));
    return out;
}

int PictureKindFromPath(const QString &path)
{
    // The suffix after the last dot, lowercased, so ".PNG" answers 2.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return 0;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return 1;
    if (suffix == QLatin1String("png"))
        return 2;
    return -1;
}

QByteArray BuildPictureChunk(int kind, const QByteArray &bytes)
{
    const int length = bytes.size();
    // P always exceeds L by 1 to 8 bytes: L 13 gives P 16, L 16 gives P 24.
    const int padded = length - length % 8 + 8;
    QByteArray out;
    out.reserve(kChunkHeadSize + padded);
    AppendU32(&out, kTagPicture);
    AppendU32(&out, uint32_t(length));
    AppendU32(&out, uint32_t(padded));
    AppendU32(&out, uint32_t(kind));
    out.append(bytes);
    out.append(QByteArray(padded - length, '\0'));
    return out;
}

// These values pass TakeThumbnail's check: 128 x 128 x 4 = 65,536.
QByteArray BuildThumbnailHead()
{
    QByteArray out;
    AppendU32(&out, kTagThumbnail);
    AppendU32(&out, kThumbnailSide);
    AppendU32(&out, kThumbnailSide);
    AppendU32(&out, kThumbnailBytes);
    return out;
}

} // namespace vxw
