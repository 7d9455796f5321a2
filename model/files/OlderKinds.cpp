/*
 * Checks whole legacy and older-kind workspace files held in memory and turns each into an
 * OlderWorkspace of sizes, block size, records and, for kinds 4 to 7, brick figures; the builders
 * lay the same formats out again so a built file reads back through the matching parser. Each
 * parser first resets its output, then rejects a header that is too short, a record count that is
 * negative or runs past the bytes held, and a block size of 0 or less when there are records,
 * answering false with an English reason. The older parser and builder rely on the header and
 * record mixing in OlderScramble.
 */
#include "model/files/OlderKinds.h"

#include "model/files/OlderScramble.h"
#include "model/files/VxwFormat.h"

#include <cstring>

namespace {
// GCC 12 at -O2 with the sanitizers inlines this into BuildLegacyWorkspace and, not knowing
// that the QByteArray there was made with room for every record, warns of a write past the
// end of its shared empty buffer (-Wstringop-overflow). The writes stay inside the array the
// caller sized; the false warning is silenced here alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
void StoreU32(char *p, uint32_t w)
{
    p[0] = char(w);
    p[1] = char(w >> 8);
    p[2] = char(w >> 16);
    p[3] = char(w >> 24);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Where the four figure doubles lie: the fixed 544 while N is below 16, else 32 (N + 1); for N =
// 20 that is 672, the spare word of record 19 (36 + 32 x 19 + 28), and for N = 16 both rules give
// 544.
int64_t FiguresOffset(int64_t n)
{
    return n < 16 ? kOlderFiguresOffset : 32 * (n + 1);
}
} // namespace

bool ParseLegacyWorkspace(const char *data, int64_t size, OlderWorkspace *out, QString *damage)
{
    *out = OlderWorkspace();
    // Both header faults lead to the same exit, which reports the first fault found.
    QString reason;
    // A file shorter than the 32-byte header is refused before the magic is read, so no load
    // reaches past size.
    if (size < kLegacyRecordOffset)
        reason = QStringLiteral("header cut short (%1 bytes)").arg(size);
    else if (vxw::LoadU32(data) != kLegacyMagic)
        reason = QStringLiteral("not a legacy workspace");
    if (!reason.isEmpty()) {
        *damage = reason;
        return false;
    }
    out->kind = 0;
    // The sizes are stored in steps of 20; done in 64 bits and kept only when they fit.
    const int64_t halves[3] = {int64_t(int32_t(vxw::LoadU32(data + 4))) * 20,
                               int64_t(int32_t(vxw::LoadU32(data + 8))) * 20,
                               int64_t(int32_t(vxw::LoadU32(data + 12))) * 20};
    // Each stored word is sign-extended and multiplied by 20 in 64 bits; a stored 200,000,000
    // gives 4,000,000,000, which is above INT32_MAX, so the file is refused.
    for (int64_t v : halves) {
        if (v < INT32_MIN || v > INT32_MAX) {
            *damage = QStringLiteral("workspace size out of range");
            return false;
        }
    }
    out->halfX = int32_t(halves[0]);
    out->halfY = int32_t(halves[1]);
    out->height = int32_t(halves[2]);
    out->blockRes = int32_t(vxw::LoadU32(data + 16));
    const int64_t n = int32_t(vxw::LoadU32(data + 20));
    // Counted in whole records, which keeps N x 32 from overflowing: a 100-byte file leaves 68
    // bytes after the header, so N = 3 is refused and N = 2 accepted.
    if (n < 0 || n > (size - kLegacyRecordOffset) / kLegacyRecordSize) {
        *damage = QStringLiteral("%1 records claimed, the file holds %2 bytes").arg(n).arg(size);
        return false;
    }
    // Only checked when records exist, so an empty file with block size 0 still parses.
    if (n > 0 && out->blockRes <= 0) {
        *damage = QStringLiteral("block size %1").arg(out->blockRes);
        return false;
    }
    out->records.resize(size_t(n));
    // The +0 word of each legacy record is not read.
    for (int64_t i = 0; i < n; ++i) {
        const char *r = data + kLegacyRecordOffset + kLegacyRecordSize * i;
        OlderRecord &rec = out->records[size_t(i)];
        rec.x = int32_t(vxw::LoadU32(r + 4));
        rec.y = int32_t(vxw::LoadU32(r + 8));
        rec.z = int32_t(vxw::LoadU32(r + 12));
        rec.group = int32_t(vxw::LoadU32(r + 16));
        rec.colour = vxw::LoadU32(r + 20);
    }
    return true;
}

bool ParseOlderWorkspace(const char *data, int64_t size, OlderWorkspace *out, QString *damage)
{
    *out = OlderWorkspace();
    // The older layout needs 36 bytes before the first record: the 32-byte mixed header and 4
    // unused bytes.
    if (size < kOlderRecordOffset) {
        *damage = QStringLiteral("header cut short (%1 bytes)").arg(size);
        return false;
    }
    uint32_t header[8];
    // The file length is cut to 32 bits because the header key is made from it.
    out->kind = UnscrambleOlderHeader(reinterpret_cast<const unsigned char *>(data), uint32_t(size), header);
    out->halfX = int32_t(header[1]);
    out->halfY = int32_t(header[2]);
    out->height = int32_t(header[3]);
    out->blockRes = int32_t(header[4]);
    const int64_t n = int32_t(header[5]);
    if (n < 0 || n > (size - kOlderRecordOffset) / kOlderRecordSize) {
        *damage = QStringLiteral("%1 records claimed, the file holds %2 bytes").arg(n).arg(size);
        return false;
    }
    if (n > 0 && out->blockRes <= 0) {
        *damage = QStringLiteral("block size %1").arg(out->blockRes);
        return false;
    }
    // Only kinds 4 to 7 carry figures, and all 32 bytes of them must lie inside the file.
    if (out->kind >= 4) {
        const int64_t at = FiguresOffset(n);
        if (at + 32 > size) {
            *damage = QStringLiteral("brick figures at %1 lie past the end").arg(at);
            return false;
        }
        // The bytes are copied into the doubles unchanged, in the machine's own byte order.
        std::memcpy(out->figures, data + at, sizeof out->figures);
        out->hasFigures = true;
    }
    out->records.resize(size_t(n));
    for (int64_t i = 0; i < n; ++i) {
        int32_t v[5];
        // The index sets the rotations, so each record must be unmixed with its own position.
        UnmixOlderRecord(
            i, reinterpret_cast<const unsigned char *>(data + kOlderRecordOffset + kOlderRecordSize * i), v);
        out->records[size_t(i)] = OlderRecord{v[0], v[1], v[2], v[3], uint32_t(v[4])};
    }
    return true;
}

QByteArray BuildLegacyWorkspace(const OlderWorkspace &w)
{
    const int64_t n = int64_t(w.records.size());
    // Sized to the header plus N records and zero-filled, so the unused bytes and each record's +0
    // word stay 0.
    QByteArray out(int(kLegacyRecordOffset + kLegacyRecordSize * n), '\0');
    char *p = out.data();
    StoreU32(p, kLegacyMagic);
    // Integer division truncates, so a half width of 30 is stored as 1 and reads back as 20.
    StoreU32(p + 4, uint32_t(w.halfX / 20));
    StoreU32(p + 8, uint32_t(w.halfY / 20));
    StoreU32(p + 12, uint32_t(w.height / 20));
    StoreU32(p + 16, uint32_t(w.blockRes));
    StoreU32(p + 20, uint32_t(n));
    for (int64_t i = 0; i < n; ++i) {
        char *r = p + kLegacyRecordOffset + kLegacyRecordSize * i;
        const OlderRecord &rec = w.records[size_t(i)];
        StoreU32(r + 4, uint32_t(rec.x));
        StoreU32(r + 8, uint32_t(rec.y));
        StoreU32(r + 12, uint32_t(rec.z));
        StoreU32(r + 16, uint32_t(rec.group));
        StoreU32(r + 20, rec.colour);
    }
    return out;
}

QByteArray BuildOlderWorkspace(uint32_t magic, const OlderWorkspace &w, uint16_t jointCount)
{
    const int64_t n = int64_t(w.records.size());
    const int kind = OlderKindFromMagic(magic);
    int64_t dataSize = kOlderRecordOffset + kOlderRecordSize * n;
    // Kinds 4 to 7 grow the data to hold the figures: for N = 2 the records end at 100, while the
    // figures need 544 + 32 = 576.
    if (kind >= 4)
        dataSize = std::max<int64_t>(dataSize, FiguresOffset(n) + 32);
    QByteArray out(int(dataSize), '\0');
    for (int64_t i = 0; i < n; ++i) {
        const OlderRecord &rec = w.records[size_t(i)];
        const int32_t v[5] = {rec.x, rec.y, rec.z, rec.group, int32_t(rec.colour)};
        // Keys vary with the index and are stored plainly in each record, so the reader takes them
        // from the record itself.
        const uint32_t key0 = uint32_t(0x9E3779B9u * uint32_t(i + 1));
        const uint32_t key1 = uint32_t(0x85EBCA6Bu ^ uint32_t(i * 7919));
        MixOlderRecord(
            i, v, key0, key1,
            reinterpret_cast<unsigned char *>(out.data() + kOlderRecordOffset + kOlderRecordSize * i));
    }
    if (kind >= 4)
        std::memcpy(out.data() + FiguresOffset(n), w.figures, sizeof w.figures);
    const int32_t values[5] = {w.halfX, w.halfY, w.height, w.blockRes, int32_t(n)};
    // The header key counts dataSize, which excludes the joint tail, as UnscrambleOlderHeader
    // expects; kind 2 has no joint count in its first word.
    const QByteArray header =
        ScrambleOlderHeader(magic, values, 0, 0x5A17C3E1u, kind == 2 ? 0 : jointCount, uint32_t(dataSize));
    // The header replaces the first 32 zero bytes; bytes 32 to 35 stay 0.
    out.replace(0, 32, header);
    // The zero tail is 40 bytes plus 400 per joint record, so two joints add 840 bytes after the
    // data the key counts.
    if (kind != 2 && jointCount > 0)
        out.append(QByteArray(kOlderJointTailSize + kOlderJointRecordSize * jointCount, '\0'));
    return out;
}
