// Taking a group chunk's cube records into the pool: holes and far centres dropped, sizes
// converted, the owner id set. A load of a large workspace spends most of its time here, so
// the common case (a sound file written at the workspace's block size) takes a fast road:
// - The records are read a piece at a time into their place in the pool and checked there
//   while the piece is still in the processor's cache: memory is crossed once.
// - A sound piece needs no record moved: it is checked a block at a time (eight records as
//   five wide words on processors that have them; the fields repeat every five lanes, so each
//   lane always holds the same field) and only the owner ids are written.
// - Anything else (a hole, a far centre, a conversion) goes through the plain copy from the
//   first block that needs it on, which writes every record to the next slot without a branch
//   on what it holds.
#include "model/files/VxwFormat.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VXW_WIDE_CHECK 1
#endif

namespace vxw {

namespace {

// CopyRecords with or without converting positions. Every record is written to the next
// slot and the slot is taken only when the record is kept. A slot never lies past its
// record, so the write cannot reach a record not read yet.
template <bool Convert>
int32_t CopyRecordsAs(const char *src, int32_t count, char *dst, const RecordRules &rules, int64_t *wild)
{
    const int64_t a = rules.fileBlockRes;
    const int64_t b = rules.blockRes;
    const int64_t lx = rules.limitX, ly = rules.limitY, lz = rules.limitZ;
    // A record as three words (x and y; z, R, G, B and the flag; owner id and spare bytes),
    // kept in registers: a record staged in memory and stored in parts would be read back
    // before its parts arrive.
    const uint32_t owner = rules.setGroupId ? uint16_t(rules.groupId) : 0;
    const uint32_t keepMask = rules.setGroupId ? 0xFFFF0000u : 0xFFFFFFFFu;
    int64_t kept = 0, far = 0;
    for (int64_t i = 0; i < count; ++i) {
        const char *s = src + i * kRecordSize;
        uint64_t xy, zc;
        uint32_t tail;
        std::memcpy(&xy, s, 8);
        std::memcpy(&zc, s + 8, 8);
        std::memcpy(&tail, s + 16, 4);
        int64_t x = int32_t(uint32_t(xy)), y = int32_t(uint32_t(xy >> 32)), z = int32_t(uint32_t(zc));
        // A hole: a freed slot of the group's run.
        const bool hole = (x | y | z) == 0 && (zc & 0x00FFFFFF00000000u) == 0;
        if (Convert) {
            x = x / a * b;
            y = y / a * b;
            z = (z - a / 2) / a * b + b / 2;
            xy = uint64_t(uint32_t(x)) | uint64_t(uint32_t(y)) << 32;
            zc = (zc & 0xFFFFFFFF00000000u) | uint32_t(z);
        }
        const bool out = (x < -lx) | (x > lx) | (y < -ly) | (y > ly) | (z < -lz) | (z > lz);
        tail = (tail & keepMask) | owner;
        char *d = dst + kept * kRecordSize;
        std::memcpy(d, &xy, 8);
        std::memcpy(d + 8, &zc, 8);
        std::memcpy(d + 16, &tail, 4);
        far += int64_t(out & !hole);
        kept += int64_t(!(out | hole));
    }
    *wild += far;
    return int32_t(kept);
}

// The bounds of a kept centre as int32 (a limit beyond the int32 range bounds nothing).
struct Bounds {
    int32_t lo[3], hi[3];

    explicit Bounds(const RecordRules &rules)
    {
        const int64_t limit[3] = {rules.limitX, rules.limitY, rules.limitZ};
        for (int i = 0; i < 3; ++i) {
            lo[i] = int32_t(std::max<int64_t>(-limit[i], INT32_MIN));
            hi[i] = int32_t(std::min<int64_t>(limit[i], INT32_MAX));
        }
    }
};

// True when a record is neither a hole nor out of bounds.
inline bool Sound(const char *r, const Bounds &b)
{
    int32_t xyz[3];
    std::memcpy(xyz, r, sizeof xyz);
    const bool hole = (xyz[0] | xyz[1] | xyz[2]) == 0 && (r[12] | r[13] | r[14]) == 0;
    bool in = !hole;
    for (int i = 0; i < 3; ++i)
        in = in && xyz[i] >= b.lo[i] && xyz[i] <= b.hi[i];
    return in;
}

constexpr int32_t kBlock = 128; // records checked before their owner ids are written

#ifdef VXW_WIDE_CHECK
// Eight records are forty int32 lanes in five 256-bit words; lane g holds field g % 5 of
// record g / 5: x, y, z, R G B and flag, owner id and spare bytes.
struct WideBounds {
    alignas(32) int32_t lo[40], hi[40], holeMask[40], keep[40], owner[40];

    WideBounds(const Bounds &b, const RecordRules &rules)
    {
        for (int g = 0; g < 40; ++g) {
            const int f = g % 5;
            lo[g] = f < 3 ? b.lo[f] : INT32_MIN;
            hi[g] = f < 3 ? b.hi[f] : INT32_MAX;
            // A hole has x, y, z, R, G, B zero; the lanes of other bytes are always "zero".
            holeMask[g] = f < 3 ? -1 : f == 3 ? 0x00FFFFFF : 0;
            // The owner id: the low half of the last field.
            const bool setOwner = f == 4 && rules.setGroupId;
            keep[g] = setOwner ? int32_t(0xFFFF0000u) : -1;
            owner[g] = setOwner ? int32_t(uint16_t(rules.groupId)) : 0;
        }
    }
};

// Takes kBlock records; true when all are sound. Sets their owner ids either way (the
// plain copy sets them again where a block is not sound).
__attribute__((target("avx2"))) bool BlockSoundWide(char *records, const WideBounds &w)
{
    __m256i lo[5], hi[5], mask[5], least[5], most[5];
    for (int k = 0; k < 5; ++k) {
        lo[k] = _mm256_load_si256(reinterpret_cast<const __m256i *>(w.lo + 8 * k));
        hi[k] = _mm256_load_si256(reinterpret_cast<const __m256i *>(w.hi + 8 * k));
        mask[k] = _mm256_load_si256(reinterpret_cast<const __m256i *>(w.holeMask + 8 * k));
        least[k] = hi[k];
        most[k] = lo[k];
    }
    const __m256i zero = _mm256_setzero_si256();
    // Bit 5r + f of a group's bits: field f of record r is "zero"; a record whose five bits
    // are all set is a hole.
    constexpr uint64_t kFirstBits = 0x0842108421u;
    uint64_t holes = 0;
    for (int32_t at = 0; at < kBlock; at += 8) {
        char *p = records + int64_t(at) * kRecordSize;
        uint64_t zeroBits = 0;
        for (int k = 0; k < 5; ++k) {
            __m256i *word = reinterpret_cast<__m256i *>(p + 32 * k);
            const __m256i v = _mm256_loadu_si256(word);
            const __m256i keep = _mm256_load_si256(reinterpret_cast<const __m256i *>(w.keep + 8 * k));
            const __m256i owner = _mm256_load_si256(reinterpret_cast<const __m256i *>(w.owner + 8 * k));
            _mm256_storeu_si256(word, _mm256_or_si256(_mm256_and_si256(v, keep), owner));
            least[k] = _mm256_min_epi32(least[k], v);
            most[k] = _mm256_max_epi32(most[k], v);
            const __m256i z = _mm256_cmpeq_epi32(_mm256_and_si256(v, mask[k]), zero);
            zeroBits |= uint64_t(uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(z)))) << (8 * k);
        }
        holes |= zeroBits & zeroBits >> 1 & zeroBits >> 2 & zeroBits >> 3 & zeroBits >> 4 & kFirstBits;
    }
    __m256i outside = zero;
    for (int k = 0; k < 5; ++k)
        outside = _mm256_or_si256(outside, _mm256_or_si256(_mm256_cmpgt_epi32(lo[k], least[k]),
                                                           _mm256_cmpgt_epi32(most[k], hi[k])));
    return holes == 0 && _mm256_testz_si256(outside, outside);
}
#endif

// The records a sound file holds need no move: checks them in place a block at a time,
// setting the owner ids of each block that holds no hole and no far centre. Answers how
// many records from the first are done so (a multiple of the block size unless all are).
int32_t SoundPrefix(char *records, int32_t count, const RecordRules &rules)
{
    const Bounds bounds(rules);
#ifdef VXW_WIDE_CHECK
    static const bool wide = __builtin_cpu_supports("avx2");
    const WideBounds wideBounds(bounds, rules);
#endif
    int32_t done = 0;
    while (done < count) {
        const int32_t n = std::min(kBlock, count - done);
        char *block = records + int64_t(done) * kRecordSize;
#ifdef VXW_WIDE_CHECK
        if (wide && n == kBlock) {
            if (!BlockSoundWide(block, wideBounds))
                return done;
            done += n;
            continue;
        }
#endif
        bool sound = true;
        for (int32_t i = 0; i < n; ++i)
            sound &= Sound(block + int64_t(i) * kRecordSize, bounds);
        if (!sound)
            return done;
        if (rules.setGroupId)
            for (int32_t i = 0; i < n; ++i)
                std::memcpy(block + int64_t(i) * kRecordSize + 16, &rules.groupId, sizeof rules.groupId);
        done += n;
    }
    return done;
}

} // namespace

int32_t CopyRecords(const char *src, int32_t count, char *dst, const RecordRules &rules, int64_t *wild)
{
    // The records are the in-memory layout of a little-endian machine: read in place.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "cube records are read in place");
    const int64_t a = rules.fileBlockRes;
    const int64_t b = rules.blockRes;
    if (a != b && a > 0)
        return CopyRecordsAs<true>(src, count, dst, rules, wild);
    const int32_t sound = dst == src ? SoundPrefix(dst, count, rules) : 0;
    return sound + CopyRecordsAs<false>(src + int64_t(sound) * kRecordSize, count - sound,
                                        dst + int64_t(sound) * kRecordSize, rules, wild);
}

int32_t ReadRecords(ByteSource &source, const GroupChunk &chunk, char *dst, const RecordRules &rules,
                    int64_t *wild)
{
    // About 2 MB a piece: still in the processor's cache when it is checked, and few reads
    // (a read costs far more than its bytes on a virtual machine).
    constexpr int32_t kPiece = 98304;
    int32_t kept = 0;
    for (int32_t from = 0; from < chunk.count; from += kPiece) {
        const int32_t n = std::min(kPiece, chunk.count - from);
        // Each piece lands where it lies in the chunk; what is kept moves down to follow the
        // records kept before it, never past the piece's own place.
        char *piece = dst + int64_t(from) * kRecordSize;
        if (!source.ReadAt(chunk.recordsAt + int64_t(from) * kRecordSize, piece, int64_t(n) * kRecordSize))
            return -1;
        kept += CopyRecords(piece, n, dst + int64_t(kept) * kRecordSize, rules, wild);
    }
    return kept;
}

} // namespace vxw
