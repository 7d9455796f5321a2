#pragma once
// A sequential reader of NBT (the Named Binary Tag format of level.dat and of every chunk),
// over either an inflated memory buffer or a gzip file. It builds no tree: callers look a tag
// up by name in the compound they stand in, read its value and skip everything else.
//
// Layout (all numbers big-endian):
//   tag      type byte; for type 0 (end) nothing follows; otherwise uint16 name length N,
//            N name bytes, then the payload of the type:
//   1 byte 1 | 2 short 2 | 3 int 4 | 4 long 8 | 5 float 4 | 6 double 8
//   7 byte array   int32 count, count bytes
//   8 string       uint16 length, length bytes
//   9 list         element type byte, int32 count, count unnamed payloads of that type
//   10 compound    named tags up to an end tag
//   11 int array   int32 count, count x 4 bytes
//   12 long array  int32 count, count x 8 bytes
//
// The data is outside input: a memory stream knows its size and never reads or skips past it,
// counts are refused when negative, sizes are computed in 64 bits, and nesting is limited to
// NBT_MAX_DEPTH so that a crafted file cannot exhaust the stack. The first failure marks the
// stream failed; every later read then fails too.

#include <QString>

#include <cstdint>
#include <zlib.h>

constexpr int NBT_MAX_DEPTH = 512;
// Tag names longer than this never match a lookup (they are skipped as other tags).
constexpr int NBT_MAX_NAME = 99;

enum NbtTagType {
    NBT_END = 0,
    NBT_BYTE = 1,
    NBT_SHORT = 2,
    NBT_INT = 3,
    NBT_LONG = 4,
    NBT_FLOAT = 5,
    NBT_DOUBLE = 6,
    NBT_BYTE_ARRAY = 7,
    NBT_STRING = 8,
    NBT_LIST = 9,
    NBT_COMPOUND = 10,
    NBT_INT_ARRAY = 11,
    NBT_LONG_ARRAY = 12,
};

struct NbtStream {
    int32_t source = 0;              // 0 memory buffer, 1 gzip file
    int64_t position = 0;            // read position in the buffer (memory)
    const uint8_t *buffer = nullptr; // the inflated data (memory); not owned
    int64_t size = 0;                // bytes in buffer (memory)
    ::gzFile gzFile = nullptr;       // the open file (gzip); owned, closed by CloseNbtFile
    int32_t depth = 0;               // nesting of the skip in progress
    bool failed = false;             // a read or skip went wrong; sticky
};

// Takes a buffer and its size. Answers a memory stream at position 0. The buffer must outlive it.
NbtStream NbtFromMemory(const uint8_t *buffer, int64_t size);

// Takes a file path and the stream to fill. Opens the file and wraps it in zlib's gzip reader
// (which also passes an uncompressed file through). Answers 0 on success, else the open error
// (errno), or -1 when only the gzip wrapper failed; then the stream has no gzFile.
int OpenNbtFile(const QString &path, NbtStream *stream);
// Closes the gzip reader of a file stream; does nothing for memory.
void CloseNbtFile(NbtStream *stream);
// Goes back to the first byte (memory and file); clears the failure mark. Answers false when
// the file cannot be rewound.
bool NbtRewind(NbtStream *stream);

// Takes a destination and a count. Copies count bytes and advances. Answers count, or -1 when
// fewer bytes remain or the count is negative (nothing is copied from a memory stream then).
int64_t NbtReadBytes(NbtStream *stream, void *destination, int64_t count);
// Read one big-endian number and advance; answer 0 and mark the stream failed when short.
int32_t NbtReadByte(NbtStream *stream);  // signed
int32_t NbtReadShort(NbtStream *stream); // unsigned 16-bit, 0..65535
int32_t NbtReadInt(NbtStream *stream);   // signed 32-bit
// Takes a byte count. Advances over it. Answers the count, or -1 when it is negative or runs
// past the end of a memory stream (the position does not move then).
int64_t NbtSkip(NbtStream *stream, int64_t count);
// Takes a tag type. Skips one payload of that type. Answers the bytes skipped, or -1 on a type
// above 12, a negative count, a short stream or nesting deeper than NBT_MAX_DEPTH.
int64_t NbtSkipPayload(NbtStream *stream, int type);
// Skips a list payload (element type, count, elements); answers as NbtSkipPayload.
int64_t NbtSkipList(NbtStream *stream);
// Skips a compound payload up to and including its end tag; answers as NbtSkipPayload.
int64_t NbtSkipCompound(NbtStream *stream);
// Takes a tag name. Scans the current compound from the stream's position: an equal name
// (bytes, case-sensitive) answers its type with the stream at the payload; an end tag answers 0
// (the stream stands after it); an error answers -1. Names over NBT_MAX_NAME bytes never match.
int NbtFindTag(NbtStream *stream, const char *name);
// Reads a string payload (uint16 length, bytes) into a buffer of capacity bytes, terminated.
// Answers the length, or -1 when it does not fit (capacity - 1) or the stream is short; the
// string is skipped either way when the stream allows.
int NbtReadString(NbtStream *stream, char *destination, int capacity);
