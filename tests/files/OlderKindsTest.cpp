/*
 * Checks the readers and writers of the legacy and older workspace layouts. A legacy file is built
 * byte by byte and must parse and rebuild identically. Files written by BuildOlderWorkspace for
 * each magic must read back. Every shortened or inconsistent file must be refused with a reason or
 * read only within its own bytes. Sample supplies workspaces, ExpectSameRecords compares record
 * lists field by field, and ParseExact hands a parser exactly the bytes it may read.
 */
#include "model/files/OlderKinds.h"
#include "model/files/OlderScramble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Records vary so a mix-up shows: z cycles 5, 15, 25, every fourth record has group -1, and each
// colour is distinct.
OlderWorkspace Sample(int n)
{
    OlderWorkspace w;
    w.halfX = 800;
    w.halfY = 600;
    w.height = 400;
    w.blockRes = 10;
    for (int i = 0; i < n; ++i)
        w.records.push_back(OlderRecord{10 * i, -5 * i, 5 + 10 * (i % 3), i % 4 == 0 ? -1 : 7 + i % 3,
                                        uint32_t(0x00102030 + i)});
    w.figures[0] = 8.0;
    w.figures[1] = 9.6;
    w.figures[2] = 4.8;
    w.figures[3] = 1.8;
    return w;
}

void ExpectSameRecords(const OlderWorkspace &a, const OlderWorkspace &b)
{
    ASSERT_EQ(a.records.size(), b.records.size());
    for (size_t i = 0; i < a.records.size(); ++i) {
        EXPECT_EQ(a.records[i].x, b.records[i].x) << i;
        EXPECT_EQ(a.records[i].y, b.records[i].y) << i;
        EXPECT_EQ(a.records[i].z, b.records[i].z) << i;
        EXPECT_EQ(a.records[i].group, b.records[i].group) << i;
        EXPECT_EQ(a.records[i].colour, b.records[i].colour) << i;
    }
}

// Bytes of exactly the given size (so ASan sees any read past the end).
bool ParseExact(bool legacy, const QByteArray &file, int64_t size, OlderWorkspace *out, QString *why)
{
    // A vector of exactly size bytes gives the parser no spare bytes beyond the cut, not even the
    // terminating zero that QByteArray keeps after its data.
    std::vector<char> bytes(file.constData(), file.constData() + size);
    return legacy ? ParseLegacyWorkspace(bytes.data(), size, out, why)
                  : ParseOlderWorkspace(bytes.data(), size, out, why);
}
} // namespace

TEST(OlderKinds, LegacyLayoutByteByByte)
{
    // 40 x 40 x 20 steps of 20 world units, block 10, one record.
    QByteArray f(64, '\0');
    // Writes w little-endian, low byte first, into the four bytes from offset at.
    const auto put = [&f](int at, uint32_t w) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = char(w >> (8 * i));
    };
    // The header holds the magic, the step counts 40, 40 and 20, block size 10 and record count 1
    // at offset 20. The one record starts at 32, and its first four bytes stay zero.
    put(0, 0x5555AAAA);
    put(4, 40);
    put(8, 40);
    put(12, 20);
    put(16, 10);
    put(20, 1);
    put(32 + 4, 30);
    put(32 + 8, uint32_t(-10));
    put(32 + 12, 15);
    put(32 + 16, 3);
    put(32 + 20, 0x00FF8000);
    OlderWorkspace w;
    QString why;
    ASSERT_TRUE(ParseLegacyWorkspace(f.constData(), f.size(), &w, &why)) << why.toStdString();
    // Each step is 20 world units, so 40 steps read as 800 and 20 steps as 400.
    EXPECT_EQ(w.halfX, 800);
    EXPECT_EQ(w.halfY, 800);
    EXPECT_EQ(w.height, 400);
    EXPECT_EQ(w.blockRes, 10);
    ASSERT_EQ(w.records.size(), 1u);
    EXPECT_EQ(w.records[0].x, 30);
    EXPECT_EQ(w.records[0].y, -10);
    EXPECT_EQ(w.records[0].z, 15);
    EXPECT_EQ(w.records[0].group, 3);
    EXPECT_EQ(w.records[0].colour, 0x00FF8000u);
    // Rebuilding must reproduce all 64 bytes, zero padding included, so the writer and reader
    // agree on every offset.
    EXPECT_EQ(BuildLegacyWorkspace(w), f);
}

// Each magic must read back as the kind number next to it. 0x55A40000 appears with 100 records and
// with none, and the last field is passed through as BuildOlderWorkspace's third argument.
TEST(OlderKinds, OurOwnOlderFilesReadBack)
{
    const struct {
        uint32_t magic;
        int kind;
        int n;
        uint16_t joints;
    } cases[] = {
        {0x55AA0000, 2, 5, 0},  {0x55A00000, 3, 40, 0},  {0x55A10000, 4, 3, 2}, {0x55A20000, 5, 16, 0},
        {0x55A30000, 6, 15, 1}, {0x55A40000, 7, 100, 0}, {0x55A40000, 7, 0, 0},
    };
    for (const auto &c : cases) {
        const OlderWorkspace w = Sample(c.n);
        const QByteArray file = BuildOlderWorkspace(c.magic, w, c.joints);
        OlderWorkspace back;
        QString why;
        ASSERT_TRUE(ParseOlderWorkspace(file.constData(), file.size(), &back, &why))
            << c.kind << why.toStdString();
        EXPECT_EQ(back.kind, c.kind);
        EXPECT_EQ(back.halfX, 800);
        EXPECT_EQ(back.halfY, 600);
        EXPECT_EQ(back.height, 400);
        EXPECT_EQ(back.blockRes, 10);
        // Figures exist only from kind 4 on; two of the four stored values are sampled.
        EXPECT_EQ(back.hasFigures, c.kind >= 4);
        if (c.kind >= 4) {
            EXPECT_DOUBLE_EQ(back.figures[1], 9.6);
            EXPECT_DOUBLE_EQ(back.figures[3], 1.8);
        }
        ExpectSameRecords(w, back);
    }
}

TEST(OlderKinds, RecordsAndFiguresMustLieInsideTheFile)
{
    // Every shortened file is refused with a reason or reads only what it holds; none reads
    // past its end.
    const struct {
        bool legacy;
        uint32_t magic;
        int n;
    } kinds[] = {{true, 0, 20}, {false, 0x55AA0000, 20}, {false, 0x55A10000, 3}, {false, 0x55A40000, 20}};
    for (const auto &k : kinds) {
        const OlderWorkspace w = Sample(k.n);
        const QByteArray file = k.legacy ? BuildLegacyWorkspace(w) : BuildOlderWorkspace(k.magic, w);
        // Every proper prefix of the file, from 0 bytes up to one byte short, is parsed.
        for (int64_t cut = 0; cut < file.size(); ++cut) {
            OlderWorkspace back;
            QString why;
            const bool ok = ParseExact(k.legacy, file, cut, &back, &why);
            // The key of the older kinds counts the file length, so a cut changes the key: the
            // record count then reads as some other number, which must still fit the file.
            if (ok) {
                // Records take 32 bytes each, so an accepted prefix of cut bytes may hold at most
                // cut / 32 records; a prefix of 100 bytes allows 3.
                EXPECT_LE(int64_t(back.records.size()) * 32, cut) << cut;
            } else {
                EXPECT_FALSE(why.isEmpty());
            }
            if (k.legacy) {
                // The legacy layout carries its count in plain bytes, so it must refuse every
                // shortened file.
                EXPECT_FALSE(ok) << "cut at " << cut;
            }
        }
    }
    // Counts that do not fit: negative and beyond the file.
    for (int32_t n : {-1, 1000, 0x7FFFFFFF}) {
        QByteArray legacy = BuildLegacyWorkspace(Sample(2));
        for (int i = 0; i < 4; ++i)
            legacy[20 + i] = char(uint32_t(n) >> (8 * i));
        OlderWorkspace back;
        QString why;
        EXPECT_FALSE(ParseLegacyWorkspace(legacy.constData(), legacy.size(), &back, &why)) << n;
    }
    // Block size 0 with records.
    OlderWorkspace zero = Sample(2);
    // Records with block size 0 must be refused by both readers.
    zero.blockRes = 0;
    OlderWorkspace back;
    QString why;
    const QByteArray legacy = BuildLegacyWorkspace(zero);
    EXPECT_FALSE(ParseLegacyWorkspace(legacy.constData(), legacy.size(), &back, &why));
    const QByteArray older = BuildOlderWorkspace(0x55A00000, zero);
    EXPECT_FALSE(ParseOlderWorkspace(older.constData(), older.size(), &back, &why));
}
