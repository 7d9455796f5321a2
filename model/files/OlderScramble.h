#pragma once
// The scrambling of the older workspace kinds 2 to 7, in one place: the bit mixers, the
// mixed 32-byte header and the mixed 32-byte block records. Our program never writes these
// kinds for the user; the mixing direction exists so that the reader can be tested with
// files we make ourselves. The parameters below are this program's own: a file mixed with
// other parameters does not read back.
//
// Header, eight little-endian 32-bit words:
//   offset  word  stored as
//   0       w0    magic, plain; high half 0x55AA (kind 2) or 0x55A0..0x55A4 (kinds 3..7);
//                 its low half carries the joint-record count N (see below)
//   4..20   w1-5  half width x, half width y, height, block size, record count;
//                 stored = RotateLeft32(value XOR K, r), r from the selector S
//   24      w6    plain
//   28      w7    plain; S = a fixed bit permutation of it
// N (kinds 3..7 only): high byte = byte 0 XOR bytes 2..9, low byte = byte 1 XOR bytes 12..19
// of the stored header. When N is not 0, the file ends with N joint records of 400 bytes
// and 40 more bytes, which the key does not count.
// Key K: s = (data length + kOlderKeyAddend) & 0xFFFF; K = (s XOR kOlderKeyConstant) | s << 16.
// Rotation of w1..w5: bits 28-31, 24-27, 20-23, 16-19, 12-15 of S.
//
// Block record i, 32 bytes at file offset 36 + 32 i:
//   +0..+16  five mixed words: x, y, z, group number, colour 0x00RRGGBB
//   +20      key word k0, plain
//   +24      key word k1, plain
//   +28      spare
// value = RotateRight32(stored XOR key XOR c, r): words 0, 2, 4 use k0, words 1, 3 use
// ReverseBits32(k1); words 0 and 3 use c = kOlderRecordConstant, the others c = 0;
// r = (11 i + 7 j + 5) mod 32 for word j.

#include <QByteArray>
#include <QString>

#include <cstdint>

constexpr uint32_t kOlderKeyAddend = 0x1F3;
constexpr uint32_t kOlderKeyConstant = 0x6C3A9E25u;
constexpr uint32_t kOlderRecordConstant = 0x3D94B1C7u;
constexpr int kOlderSelectorStep = 13; // bit i of S is bit (13 i + 7) mod 32 of w7
constexpr int kOlderRecordOffset = 36;
constexpr int kOlderRecordSize = 32;
constexpr int kOlderJointRecordSize = 400;
constexpr int kOlderJointTailSize = 40;

// Reverses the order of the 32 bits of w (bit 31 becomes bit 0).
uint32_t ReverseBits32(uint32_t w);
// Rotates w right (left) by n single-bit steps; n is taken modulo 32.
uint32_t RotateRight32(uint32_t w, int n);
uint32_t RotateLeft32(uint32_t w, int n);

// Takes the first word of an older file; answers its older kind: 0x55A0..0x55A4 in the high
// half give 3..7, anything else 2.
int OlderKindFromMagic(uint32_t w0);

// Takes the 32 stored header bytes and the file length in bytes (32-bit); answers the older
// kind and fills header with w1..w5 unscrambled (w0, w6, w7 as stored). Changes nothing else.
int UnscrambleOlderHeader(const unsigned char stored[32], uint32_t fileLength, uint32_t header[8]);

// Takes a path and an eight-word output. Reads the first 32 bytes (missing bytes read 0xAA)
// and the file length and answers UnscrambleOlderHeader of them; a file that cannot be
// opened is worked on as 32 bytes of 0xAA and length 0.
int ReadOlderWorkspaceHeader(const QString &path, uint32_t header[8]);

// The writing side. Takes the magic, w1..w5 (values), w6, w7, the joint-record count and
// the data length that the key counts (the file length without the joint records); answers
// the 32 stored bytes.
QByteArray ScrambleOlderHeader(uint32_t magic, const int32_t values[5], uint32_t w6, uint32_t w7,
                               uint16_t jointCount, uint32_t dataLength);

// Takes a record index and the 32 stored bytes; fills values with x, y, z, group, colour.
void UnmixOlderRecord(int64_t index, const unsigned char stored[32], int32_t values[5]);
// Takes a record index, the five values and two key words; writes the 32 stored bytes
// (spare word 0).
void MixOlderRecord(int64_t index, const int32_t values[5], uint32_t key0, uint32_t key1,
                    unsigned char stored[32]);
