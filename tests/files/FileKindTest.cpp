/*
 * These tests check the low-level file helpers. A file's kind is read from its first little-endian
 * word, and short reads are padded with 0xAA. Whole-file reads return a malloc-compatible buffer.
 * Wide paths are built in one reused buffer. Clearing the TempSave folder is checked with a set of
 * named files. The older header and record scrambling must come back unchanged through the
 * readers.
 */
#include "model/files/FileKind.h"
#include "model/files/OlderScramble.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>

namespace {
QByteArray Word(uint32_t w)
{
    // The bytes are stored low byte first, the order the kind reader expects for the first word of
    // a file.
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char(w >> (8 * i));
    return b;
}
} // namespace

TEST(FileKind, KindsByMagicWord)
{
    const struct {
        QByteArray bytes;
        int kind;
    } cases[] = {
        {Word(0x5555AAAA), 0},
        {Word(0x55550001), 1},
        {Word(0x55AA0000), 2},
        {Word(0x55A0FFFF), 3},
        {Word(0x55A11234), 4},
        {Word(0x55A21234), 5},
        {Word(0x55A31234), 6},
        {Word(0x55A40000), 7},
        {Word(0x55A51234), 10},
        {Word(0x55A61234), 9},
        {Word(0x55A69999), 9}, // any low half
        {Word(0x55A70000), -1},
        {Word(0x12345678), -1},
        {Word(0x55A61234).left(3), -1}, // the missing byte reads 0xAA
        {QByteArray(), -1},
        {Word(0x55A61234) + "rest of a file", 9},
    };
    const QString dir = TestEnv::MakeDir("kind");
    int n = 0;
    for (const auto &c : cases) {
        // Each case gets its own file named by its index, so a failure report can name the case.
        const QString path = dir + QString("/f%1.vxw").arg(n++);
        ASSERT_TRUE(TestEnv::WriteFile(path, c.bytes));
        EXPECT_EQ(GetVXWFileKind(path), c.kind) << "case " << n - 1;
    }
    // A file that cannot be opened is kind -1, the same as an unknown magic word.
    EXPECT_EQ(GetVXWFileKind(dir + "/missing.vxw"), -1);
}

TEST(FileKind, PartialReadsFillMissingBytesWithAA)
{
    const QString dir = TestEnv::MakeDir("partial");
    const QString path = dir + "/two.bin";
    // The file holds two bytes, so every read beyond offset 1 must come from padding.
    ASSERT_TRUE(TestEnv::WriteFile(path, "Wo"));
    const struct {
        int length;
        int64_t offset;
        QByteArray expected;
    } cases[] = {
        {5, 0, QByteArray("Wo\xAA\xAA\xAA", 5)},
        {2, 1, QByteArray("o\xAA", 2)},
        {3, 10, QByteArray("\xAA\xAA\xAA", 3)}, // past the end
        {0, 0, QByteArray()},
    };
    for (const auto &c : cases) {
        char buffer[8];
        // Filling with 0x11 shows whether the read wrote beyond length. The buffer has 8 bytes and
        // the longest case is 5, so buffer[c.length] is always in range.
        std::memset(buffer, 0x11, sizeof buffer);
        ReadFileBytesAt(path, buffer, c.length, c.offset);
        EXPECT_EQ(QByteArray(buffer, c.length), c.expected);
        EXPECT_EQ(buffer[c.length], 0x11) << "wrote past the length";
    }
    // A file that does not open leaves the buffer untouched.
    char buffer[4] = {1, 2, 3, 4};
    // A file that fails to open gets no padding either: all four bytes keep their old values.
    ReadFileBytesAt(dir + "/missing", buffer, 4, 0);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("\x01\x02\x03\x04", 4));
}

TEST(FileKind, WholeReads)
{
    const QString dir = TestEnv::MakeDir("whole");
    const struct {
        QByteArray bytes;
    } cases[] = {{QByteArray()}, {QByteArray("abc")}, {QByteArray(100000, 'x')}};
    int n = 0;
    for (const auto &c : cases) {
        const QString path = dir + QString("/w%1").arg(n++);
        ASSERT_TRUE(TestEnv::WriteFile(path, c.bytes));
        char *buffer = nullptr;
        int32_t length = -1;
        ASSERT_TRUE(ReadWholeFile(path, &buffer, &length));
        // Even an empty file gives a non-null buffer with length 0, and each buffer is released
        // with std::free, so it must come from a malloc-compatible allocation.
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(QByteArray(buffer, length), c.bytes);
        std::free(buffer);
    }
    // The non-null sentinel and length 7 show that a failed read resets both outputs to nullptr
    // and 0.
    char *buffer = reinterpret_cast<char *>(1);
    int32_t length = 7;
    EXPECT_FALSE(ReadWholeFile(dir + "/missing", &buffer, &length));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(ReadWholeFile(dir, &buffer, &length)) << "a folder is not a file";
}

TEST(FileKind, WideCharPathSharesOneBuffer)
{
    const char16_t *first = ToWideCharPath("/home/a/모델.vxw");
    EXPECT_EQ(QString::fromUtf16(first), QString("/home/a/모델.vxw"));
    const char16_t *second = ToWideCharPath("/b");
    // Both calls return the same buffer, so the second path overwrites the first; a caller must
    // use the result before the next call.
    EXPECT_EQ(first, second);
    EXPECT_EQ(QString::fromUtf16(first), QString("/b"));
    EXPECT_EQ(QString::fromUtf16(ToWideCharPath(QString(1023, 'a'))).size(), 1023);
    // 1023 characters fit the buffer and 1024 come back empty.
    EXPECT_TRUE(QString::fromUtf16(ToWideCharPath(QString(1024, 'a'))).isEmpty());
}

TEST(FileKind, TempSaveCleanUpKeepsEveryFile)
{
    const QString dir = TestEnv::MakeDir("TempSave");
    const QStringList names = {"0000.vxw", "0001.vxw", "Current.cfg", "_Closed_", "_RestoreCrash_"};
    for (const QString &name : names)
        ASSERT_TRUE(TestEnv::WriteFile(dir + "/" + name, name.toUtf8()));
    ClearTempSaveFolder();
    QStringList left = QDir(dir).entryList(QDir::Files, QDir::Name);
    QStringList expected = names;
    expected.sort();
    // Both lists are sorted, so the comparison does not depend on directory order; every file
    // written must still be there.
    left.sort();
    EXPECT_EQ(left, expected);
}

TEST(OlderHeader, BitMixers)
{
    EXPECT_EQ(ReverseBits32(0x00000001u), 0x80000000u);
    EXPECT_EQ(ReverseBits32(0x12345678u), 0x1E6A2C48u);
    EXPECT_EQ(RotateRight32(0x00000001u, 1), 0x80000000u);
    EXPECT_EQ(RotateLeft32(0x80000000u, 1), 0x00000001u);
    EXPECT_EQ(RotateRight32(0xABCD1234u, 0), 0xABCD1234u);
    EXPECT_EQ(RotateLeft32(RotateRight32(0xABCD1234u, 13), 13), 0xABCD1234u);
}

TEST(OlderHeader, KindsAndUnscrambledWordsFromOurOwnFiles)
{
    const struct {
        uint32_t magic;
        int kind;
        uint16_t joints;
    } cases[] = {
        {0x55AA0000u, 2, 0},     {0x55A00000u, 3, 0}, {0x55A10000u, 4, 3}, {0x55A20000u, 5, 0},
        {0x55A30000u, 6, 65535}, {0x55A40000u, 7, 1}, {0x77770000u, 2, 0}, // anything else reads as kind 2
    };
    const QString dir = TestEnv::MakeDir("older");
    int n = 0;
    for (const auto &c : cases) {
        const int32_t values[5] = {2000, -1800, 4000, 20, 7 + n};
        const QByteArray body(600, 'b');
        // The data length counts the 32 header bytes plus the 600 body bytes, 632 in all. A joint
        // area is appended only when the joint count is non-zero.
        const uint32_t dataLength = uint32_t(32 + body.size());
        const QByteArray joints(c.joints ? kOlderJointTailSize + kOlderJointRecordSize * c.joints : 0, 'j');
        const QByteArray file =
            ScrambleOlderHeader(c.magic, values, 0x0BADF00Du, 0xC0FFEE00u + n, c.joints, dataLength) + body +
            joints;
        const QString path = dir + QString("/o%1.vxw").arg(n++);
        ASSERT_TRUE(TestEnv::WriteFile(path, file));
        uint32_t header[8];
        // The reader must recover values into words 1 to 5, the third scrambler argument into word
        // 6, and the high half of the magic into word 0.
        EXPECT_EQ(ReadOlderWorkspaceHeader(path, header), c.kind);
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(int32_t(header[1 + j]), values[j])
                << "magic " << std::hex << c.magic << " word " << j + 1;
        EXPECT_EQ(header[6], 0x0BADF00Du);
        EXPECT_EQ(header[0] >> 16, c.magic >> 16);
        // Stored bytes 4 to 23 must differ from the plain values, so a scrambler that just copied
        // the header would fail here.
        EXPECT_NE(file.mid(4, 20), QByteArray(reinterpret_cast<const char *>(values), 20)) << "not mixed";
    }
    // A missing file works on 32 bytes of 0xAA.
    uint32_t header[8];
    // A missing file is read as 32 bytes of 0xAA, whose magic is no known one and so reads as kind
    // 2.
    EXPECT_EQ(ReadOlderWorkspaceHeader(dir + "/missing", header), 2);
    EXPECT_EQ(header[0], 0xAAAAAAAAu);
}

TEST(OlderHeader, RecordsMixAndUnmix)
{
    // The indices cover 0, the step from 31 to 32 and a large value.
    for (int64_t index : {0, 1, 31, 32, 1000001}) {
        const int32_t values[5] = {-20, 40, 10, int32_t(index % 7) - 1, 0x00FF8040};
        unsigned char stored[32];
        MixOlderRecord(index, values, 0x13572468u, 0x9ABCDEF0u, stored);
        int32_t back[5];
        // Unmixing gets only the index and the 32 stored bytes, so those bytes must carry whatever
        // is needed to undo the mix.
        UnmixOlderRecord(index, stored, back);
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(back[j], values[j]) << index << " " << j;
    }
}
