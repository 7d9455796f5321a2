/*
 * Implements the shared file services: a magic-word lookup, a four-byte read that feeds it, looped
 * reads of a file range or a whole file, a static UTF-16 path buffer and a clean-up step that does
 * nothing.
 */
#include "model/files/FileKind.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

int FileKindFromMagic(uint32_t firstWord)
{
    // Only the high 16 bits choose the kind, except for 0x5555, whose low half separates the two
    // legacy kinds.
    switch (firstWord >> 16) {
    case 0x5555:
        return firstWord == 0x5555AAAAu ? kFileKindLegacy : kFileKindLegacyOther;
    case 0x55AA:
        return kFileKindOlder;
    case 0x55A0:
        return kFileKindOlderCube;
    case 0x55A1:
        return kFileKindNano;
    case 0x55A2:
        return kFileKindOriginal;
    case 0x55A3:
        return kFileKindMixed;
    case 0x55A4:
        return kFileKindOlderCustom;
    case 0x55A5:
        return kFileKindBoard;
    case 0x55A6:
        return kFileKindCube;
    default:
        return kFileKindNone;
    }
}

int GetVXWFileKind(const QString &path)
{
    unsigned char bytes[4];
    // Pre-filled because a file that does not open leaves the buffer untouched; 0xAAAAAAAA has the
    // high half 0xAAAA, which no case matches, so the answer is -1.
    std::memset(bytes, 0xAA, sizeof bytes);
    ReadFileBytesAt(path, bytes, 4, 0);
    // Built byte by byte as little-endian, so the result does not depend on the host's byte order.
    const uint32_t word =
        uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return FileKindFromMagic(word);
}

void ReadFileBytesAt(const QString &path, void *buffer, int length, int64_t offset)
{
    QFile file(path);
    if (length < 0 || !file.open(QIODevice::ReadOnly))
        return;
    std::memset(buffer, 0xAA, size_t(length));
    if (offset < 0 || !file.seek(offset))
        return;
    char *out = static_cast<char *>(buffer);
    int64_t got = 0;
    // read can return fewer bytes than asked, so the loop repeats; it stops at end of file or on
    // error, and the unread tail stays 0xAA.
    while (got < length) {
        const int64_t n = file.read(out + got, length - got);
        if (n <= 0)
            break;
        got += n;
    }
}

bool ReadWholeFile(const QString &path, char **buffer, int32_t *length)
{
    *buffer = nullptr;
    *length = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const int64_t size = file.size();
    if (size < 0 || size > INT32_MAX)
        return false;
    // One byte is allocated for an empty file so that the buffer handed back is non-null.
    char *data = static_cast<char *>(std::malloc(size > 0 ? size_t(size) : 1));
    if (!data)
        return false;
    int64_t got = 0;
    while (got < size) {
        const int64_t n = file.read(data + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    // A short read (the file shrank or a read failed) frees the buffer and fails, leaving the
    // outputs null and 0.
    if (got != size) {
        std::free(data);
        return false;
    }
    *buffer = data;
    *length = int32_t(size);
    return true;
}

const char16_t *ToWideCharPath(const QString &path)
{
    static char16_t s_buffer[1024];
    std::memset(s_buffer, 0, sizeof s_buffer);
    // At most 1,023 units are copied, so the last unit of the zeroed buffer stays the terminator.
    if (path.size() <= 1023)
        std::memcpy(s_buffer, path.utf16(), size_t(path.size()) * sizeof(char16_t));
    return s_buffer;
}

void ClearTempSaveFolder() {}
