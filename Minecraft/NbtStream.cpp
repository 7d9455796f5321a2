// The NBT reader. Every read and skip is bounded by the stream's size (memory) or by what the
// gzip reader delivers (file); counts come from the data and are checked before use.
#include "Minecraft/NbtStream.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Payload sizes of the fixed-size types 0..6.
const int8_t kFixedSize[7] = {0, 1, 2, 4, 8, 4, 8};

// Marks the stream failed and answers -1, so callers can return it directly; since every read and
// skip checks the flag first, one failure ends all later reads.
int64_t Fail(NbtStream *s)
{
    s->failed = true;
    return -1;
}

// Reads the int32 count of an array or list; a negative count is a damaged file.
int64_t ReadCount(NbtStream *s)
{
    // A short stream makes NbtReadInt answer 0, so the failure flag is checked to tell that apart
    // from a real count of 0.
    const int32_t count = NbtReadInt(s);
    if (s->failed || count < 0)
        return Fail(s);
    return count;
}

// Skips count elements of element size each, in 64 bits so that count x 8 cannot wrap.
int64_t SkipArray(NbtStream *s, int64_t elementSize)
{
    const int64_t count = ReadCount(s);
    if (count < 0)
        return -1;
    // The largest count, 2147483647, times 8 is about 1.7e10, which fits in int64. The 4 counts
    // the count bytes: an int array of 3 skips 12 bytes and answers 16.
    const int64_t body = NbtSkip(s, count * elementSize);
    return body < 0 ? -1 : 4 + body;
}

} // namespace

NbtStream NbtFromMemory(const uint8_t *buffer, int64_t size)
{
    NbtStream s;
    s.source = 0;
    s.buffer = buffer;
    // A null buffer or a size of zero or less gives an empty stream, whose first read fails.
    s.size = buffer && size > 0 ? size : 0;
    return s;
}

int OpenNbtFile(const QString &path, NbtStream *stream)
{
    *stream = NbtStream();
    stream->source = 1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // Keeps the answer nonzero even if errno was not set.
    if (fd < 0)
        return errno ? errno : -1;
    stream->gzFile = gzdopen(fd, "rb");
    if (!stream->gzFile) {
        ::close(fd);
        return -1;
    }
    return 0;
}

void CloseNbtFile(NbtStream *stream)
{
    if (stream->source == 1 && stream->gzFile) {
        gzclose(stream->gzFile);
        stream->gzFile = nullptr;
    }
}

bool NbtRewind(NbtStream *stream)
{
    stream->failed = false;
    stream->depth = 0;
    stream->position = 0;
    if (stream->source == 1)
        return stream->gzFile && gzrewind(stream->gzFile) == 0;
    return true;
}

int64_t NbtReadBytes(NbtStream *s, void *destination, int64_t count)
{
    if (s->failed || count < 0)
        return Fail(s);
    if (s->source == 0) {
        // Written as size - position rather than position + count so that a huge count cannot
        // overflow the sum.
        if (count > s->size - s->position)
            return Fail(s);
        if (count > 0)
            std::memcpy(destination, s->buffer + s->position, size_t(count));
        s->position += count;
        return count;
    }
    if (!s->gzFile)
        return Fail(s);
    int64_t done = 0;
    auto *out = static_cast<uint8_t *>(destination);
    while (done < count) {
        // gzread takes an unsigned length and answers an int, so reads go in pieces of at most
        // 2^30 bytes. A 3 GiB read takes three calls.
        const int64_t want = count - done > (1 << 30) ? (1 << 30) : count - done;
        const int got = gzread(s->gzFile, out + done, unsigned(want));
        // 0 is end of file. Bytes already delivered by earlier pieces stay in the destination.
        if (got <= 0)
            return Fail(s);
        done += got;
    }
    return count;
}

int32_t NbtReadByte(NbtStream *s)
{
    // Signed, so the byte 0xFF answers -1.
    int8_t b = 0;
    if (NbtReadBytes(s, &b, 1) < 0)
        return 0;
    return b;
}

int32_t NbtReadShort(NbtStream *s)
{
    uint8_t b[2] = {0, 0};
    if (NbtReadBytes(s, b, 2) < 0)
        return 0;
    // Unsigned: the bytes 0x80 0x01 answer 32769.
    return (b[0] << 8) | b[1];
}

int32_t NbtReadInt(NbtStream *s)
{
    uint8_t b[4] = {0, 0, 0, 0};
    if (NbtReadBytes(s, b, 4) < 0)
        return 0;
    // Shifted in uint32 to avoid signed overflow; the bytes FF FF FF FF answer -1.
    return int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
}

int64_t NbtSkip(NbtStream *s, int64_t count)
{
    if (s->failed || count < 0)
        return Fail(s);
    if (s->source == 0) {
        if (count > s->size - s->position)
            return Fail(s);
        s->position += count;
        return count;
    }
    if (!s->gzFile)
        return Fail(s);
    // The gzip reader skips forward by inflating; past the end it stops and the next read fails.
    if (count > 0 && gzseek(s->gzFile, z_off_t(count), SEEK_CUR) < 0)
        return Fail(s);
    return count;
}

int64_t NbtSkipPayload(NbtStream *s, int type)
{
    if (s->failed)
        return -1;
    switch (type) {
    case NBT_END:
    case NBT_BYTE:
    case NBT_SHORT:
    case NBT_INT:
    case NBT_LONG:
    case NBT_FLOAT:
    case NBT_DOUBLE:
        // Only types 0..6 reach here, so the index is inside kFixedSize; an end tag has no payload
        // and skips 0 bytes.
        return NbtSkip(s, kFixedSize[type]);
    case NBT_BYTE_ARRAY:
        return SkipArray(s, 1);
    case NBT_STRING: {
        // The length is unsigned 16-bit, so it is never negative; the answer's 2 counts the length
        // bytes.
        const int32_t length = NbtReadShort(s);
        if (s->failed)
            return -1;
        const int64_t body = NbtSkip(s, length);
        return body < 0 ? -1 : 2 + body;
    }
    case NBT_LIST:
        return NbtSkipList(s);
    case NBT_COMPOUND:
        return NbtSkipCompound(s);
    case NBT_INT_ARRAY:
        return SkipArray(s, 4);
    case NBT_LONG_ARRAY:
        return SkipArray(s, 8);
    default:
        return Fail(s);
    }
}

int64_t NbtSkipList(NbtStream *s)
{
    if (s->depth >= NBT_MAX_DEPTH)
        return Fail(s);
    const int32_t elementType = NbtReadByte(s);
    const int64_t count = ReadCount(s);
    if (count < 0)
        return -1;
    // The type is checked only after the 5 header bytes were read, so a bad type fails with the
    // stream past them.
    if (elementType < 0 || elementType > NBT_LONG_ARRAY)
        return Fail(s);
    // A list of end tags has no payloads whatever its count says; 5 is the type byte plus the
    // count.
    if (elementType == NBT_END)
        return 5;
    // Fixed-size elements are skipped in one step: 10 shorts skip 20 bytes and answer 25.
    if (elementType < NBT_BYTE_ARRAY) {
        const int64_t body = NbtSkip(s, count * kFixedSize[elementType]);
        return body < 0 ? -1 : 5 + body;
    }
    // Depth rises only around the element loop and is restored on both exits, so nested lists and
    // compounds count toward NBT_MAX_DEPTH.
    ++s->depth;
    int64_t total = 5;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t n = NbtSkipPayload(s, elementType);
        if (n < 0) {
            --s->depth;
            return -1;
        }
        total += n;
    }
    --s->depth;
    return total;
}

int64_t NbtSkipCompound(NbtStream *s)
{
    if (s->depth >= NBT_MAX_DEPTH)
        return Fail(s);
    ++s->depth;
    int64_t total = 0;
    for (;;) {
        const int32_t type = NbtReadByte(s);
        if (s->failed)
            break;
        // Counts the type byte. A byte tag named "a" totals 1 + 2 + 1 + 1 = 5.
        total += 1;
        if (type == NBT_END) {
            --s->depth;
            return total;
        }
        const int32_t nameLength = NbtReadShort(s);
        const int64_t name = NbtSkip(s, nameLength);
        const int64_t body = name < 0 ? -1 : NbtSkipPayload(s, type);
        if (body < 0)
            break;
        total += 2 + name + body;
    }
    --s->depth;
    // Every break comes from a failed read or skip; depth is restored and the answer is -1.
    return Fail(s);
}

int NbtFindTag(NbtStream *s, const char *name)
{
    const size_t wanted = std::strlen(name);
    // Holds at most NBT_MAX_NAME name bytes with no terminator, since names are compared by length
    // and memcmp.
    char found[NBT_MAX_NAME + 1];
    for (;;) {
        const int32_t type = NbtReadByte(s);
        if (s->failed)
            return -1;
        if (type == NBT_END)
            return 0;
        if (type < 0 || type > NBT_LONG_ARRAY) {
            Fail(s);
            return -1;
        }
        const int32_t nameLength = NbtReadShort(s);
        if (s->failed)
            return -1;
        if (nameLength <= NBT_MAX_NAME) {
            if (NbtReadBytes(s, found, nameLength) < 0)
                return -1;
            // The lengths are compared first, so a name that is only a prefix of the wanted one
            // never matches.
            if (size_t(nameLength) == wanted && std::memcmp(found, name, wanted) == 0)
                return type;
        } else if (NbtSkip(s, nameLength) < 0) {
            return -1;
        }
        // A tag that does not match is skipped whole, so the next pass reads the following tag's
        // type byte.
        if (NbtSkipPayload(s, type) < 0)
            return -1;
    }
}

int NbtReadString(NbtStream *s, char *destination, int capacity)
{
    const int32_t length = NbtReadShort(s);
    if (s->failed)
        return -1;
    // One byte is kept for the terminator, so a capacity of 1 fits only the empty string.
    if (length > capacity - 1) {
        // Moves past the string that is too long; the skip's own answer is not needed because -1
        // is answered anyway.
        NbtSkip(s, length);
        return -1;
    }
    if (NbtReadBytes(s, destination, length) < 0)
        return -1;
    destination[length] = 0;
    return length;
}
