/*
 * Implements the bit mixers and both directions of the older-kind scrambling. A header's words w1
 * to w5 are XORed with a key made from the data length and rotated by amounts taken from a bit
 * permutation of w7; for kinds 3 to 7 bytes 0 and 1 also carry the joint-record count. Each block
 * record rotates its five words by amounts made from the record index and word position and XORs
 * them with keys made from the record's own plain key words. Each unscramble or unmix step undoes
 * the matching scramble or mix step in the opposite order.
 */
#include "model/files/OlderScramble.h"

#include "model/files/FileKind.h"

#include <QFileInfo>

#include <cstring>

namespace {
uint32_t LoadWord(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreWord(unsigned char *p, uint32_t w)
{
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
    p[3] = uint8_t(w >> 24);
}

uint32_t Selector(uint32_t w7)
{
    uint32_t s = 0;
    // Bit i of the selector is bit (13 i + 7) mod 32 of w7: bit 0 comes from bit 7, bit 1 from bit
    // 20; 13 is odd, so all 32 bits are used once.
    for (int i = 0; i < 32; ++i)
        s |= ((w7 >> ((kOlderSelectorStep * i + 7) & 31)) & 1u) << i;
    return s;
}

int HeaderRotation(uint32_t selector, int j)
{
    // j = 0 takes bits 28 to 31, j = 4 bits 12 to 15, giving a rotation of 0 to 15.
    return int((selector >> (28 - 4 * j)) & 0xF);
}

uint32_t HeaderKey(uint32_t dataLength)
{
    // Only the low 16 bits of length plus addend count, so lengths 65,536 apart share a key.
    const uint32_t s = (dataLength + kOlderKeyAddend) & 0xFFFFu;
    return (s ^ kOlderKeyConstant) | s << 16;
}

uint8_t XorRange(const unsigned char *b, int first, int last)
{
    uint8_t x = 0;
    // Both ends of the range are included.
    for (int i = first; i <= last; ++i)
        x ^= b[i];
    return x;
}

int RecordRotation(int64_t index, int j)
{
    // Index 1, word 0 gives 11 + 5 = 16; index 33 gives the same, since only the low 5 bits of the
    // index count.
    return int((11 * (index & 31) + 7 * j + 5) & 31);
}

uint32_t RecordKey(int j, uint32_t key0, uint32_t key1)
{
    // Even words take key0, odd words key1 with its bits reversed; words 0 and 3 also XOR the
    // record constant.
    const uint32_t key = (j % 2 == 0) ? key0 : ReverseBits32(key1);
    const uint32_t c = (j == 0 || j == 3) ? kOlderRecordConstant : 0u;
    return key ^ c;
}
} // namespace

uint32_t ReverseBits32(uint32_t w)
{
    uint32_t r = 0;
    for (int i = 0; i < 32; ++i)
        r |= ((w >> i) & 1u) << (31 - i);
    return r;
}

uint32_t RotateRight32(uint32_t w, int n)
{
    n &= 31;
    // Rotation 0 is answered directly, because a shift by 32 is undefined for a 32-bit value.
    return n == 0 ? w : (w >> n) | (w << (32 - n));
}

uint32_t RotateLeft32(uint32_t w, int n)
{
    n &= 31;
    return n == 0 ? w : (w << n) | (w >> (32 - n));
}

int OlderKindFromMagic(uint32_t w0)
{
    const uint32_t high = w0 >> 16;
    // High halves 0x55A0 to 0x55A4 give kinds 3 to 7; anything else, including the 0x55AA of kind
    // 2, answers 2.
    if (high >= 0x55A0 && high <= 0x55A4)
        return int(high - 0x55A0) + 3;
    return 2;
}

int UnscrambleOlderHeader(const unsigned char stored[32], uint32_t fileLength, uint32_t header[8])
{
    for (int i = 0; i < 8; ++i)
        header[i] = LoadWord(stored + 4 * i);
    const int kind = OlderKindFromMagic(header[0]);
    uint32_t length = fileLength;
    if (kind != 2) {
        // XORing bytes 0 and 1 with the same stored ranges the writer used undoes the hiding and
        // gives the joint count.
        const uint32_t joints = uint32_t(XorRange(stored, 0, 0) ^ XorRange(stored, 2, 9)) << 8 |
                                uint32_t(XorRange(stored, 1, 1) ^ XorRange(stored, 12, 19));
        if (joints != 0)
            length -= kOlderJointTailSize + kOlderJointRecordSize * joints; // 32-bit, as the key counts
    }
    const uint32_t key = HeaderKey(length);
    const uint32_t selector = Selector(header[7]);
    for (int j = 0; j < 5; ++j)
        header[1 + j] = RotateRight32(header[1 + j], HeaderRotation(selector, j)) ^ key;
    return kind;
}

int ReadOlderWorkspaceHeader(const QString &path, uint32_t header[8])
{
    unsigned char stored[32];
    // Bytes a short or unreadable file does not supply stay 0xAA.
    std::memset(stored, 0xAA, sizeof stored);
    ReadFileBytesAt(path, stored, 32, 0);
    const QFileInfo info(path);
    const uint32_t length = info.exists() ? uint32_t(info.size()) : 0u;
    return UnscrambleOlderHeader(stored, length, header);
}

QByteArray ScrambleOlderHeader(uint32_t magic, const int32_t values[5], uint32_t w6, uint32_t w7,
                               uint16_t jointCount, uint32_t dataLength)
{
    unsigned char b[32];
    const uint32_t key = HeaderKey(dataLength);
    const uint32_t selector = Selector(w7);
    StoreWord(b, magic);
    for (int j = 0; j < 5; ++j)
        StoreWord(b + 4 + 4 * j, RotateLeft32(uint32_t(values[j]) ^ key, HeaderRotation(selector, j)));
    StoreWord(b + 24, w6);
    StoreWord(b + 28, w7);
    if (OlderKindFromMagic(magic) != 2) {
        // Written last, after bytes 2 to 19 are final, since the hidden count depends on them;
        // this overwrites the low half of the magic.
        b[0] = uint8_t(jointCount >> 8) ^ XorRange(b, 2, 9);
        b[1] = uint8_t(jointCount) ^ XorRange(b, 12, 19);
    }
    return QByteArray(reinterpret_cast<const char *>(b), 32);
}

void UnmixOlderRecord(int64_t index, const unsigned char stored[32], int32_t values[5])
{
    const uint32_t key0 = LoadWord(stored + 20);
    const uint32_t key1 = LoadWord(stored + 24);
    for (int j = 0; j < 5; ++j)
        values[j] = int32_t(
            RotateRight32(LoadWord(stored + 4 * j) ^ RecordKey(j, key0, key1), RecordRotation(index, j)));
}

void MixOlderRecord(int64_t index, const int32_t values[5], uint32_t key0, uint32_t key1,
                    unsigned char stored[32])
{
    for (int j = 0; j < 5; ++j)
        StoreWord(stored + 4 * j,
                  RotateLeft32(uint32_t(values[j]), RecordRotation(index, j)) ^ RecordKey(j, key0, key1));
    StoreWord(stored + 20, key0);
    StoreWord(stored + 24, key1);
    // The spare word is written as 0.
    StoreWord(stored + 28, 0);
}
