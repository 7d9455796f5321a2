// The VXW layout checker against files built byte by byte here, and against damage; taking
// a chunk's records against a record-by-record reading of the rules.
#include "model/files/VxwFormat.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Little-endian byte builder for hand-made files.
struct Bytes {
    // Grows in write order; every helper returns the builder so that calls chain.
    QByteArray b;
    // Appends the low byte first, so 0x55A61234 lands as the bytes 34 12 A6 55.
    Bytes &u32(uint32_t w)
    {
        for (int i = 0; i < 4; ++i)
            b.append(char(w >> (8 * i)));
        return *this;
    }
    Bytes &u16(uint16_t w)
    {
        b.append(char(w));
        b.append(char(w >> 8));
        return *this;
    }
    Bytes &u8(uint8_t v)
    {
        b.append(char(v));
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        b.append(bytes);
        return *this;
    }
    Bytes &zeros(int n)
    {
        b.append(QByteArray(n, '\0'));
        return *this;
    }
    // Appends one 20-byte cube record: x, y and z as 32-bit words at offsets 0, 4 and 8, the three
    // colour bytes at 12 to 14, the flags at 15, the 16-bit id at 16 and two zero bytes; the
    // record readers below rely on these offsets.
    Bytes &cube(int32_t x, int32_t y, int32_t z, uint8_t r, uint8_t g, uint8_t bl, uint8_t flags, int16_t id)
    {
        return u32(uint32_t(x))
            .u32(uint32_t(y))
            .u32(uint32_t(z))
            .u8(r)
            .u8(g)
            .u8(bl)
            .u8(flags)
            .u16(uint16_t(id))
            .u16(0);
    }
};

// Header (cube mode, 2000 x 2000 x 2000, block 20, 3 cubes, 3 groups), thumbnail 128 x 128,
// a 13-byte picture (padded 16), the ungrouped group with one cube and a group "Tower"
// (parent "Base", id 4) with two cubes. Offsets are remembered for the damage table.
struct Golden {
    // The finished file; every offset below points into this exact byte sequence.
    QByteArray file;
    std::vector<std::pair<int, size_t>> chunkEnds; // offsets where a chunk ends, groups before
    int tagAt = 0;                                 // offset of the "Tower" chunk's tag
    int countAt = 0;                               // offset of the "Tower" chunk's record count
    int nameLengthAt = 0;                          // offset of the "Tower" chunk's field lengths
    int thumbSizeAt = 0;
    int pictureLengthAt = 0;
};

// Each push to chunkEnds records a place where the parser may stop without damage, together with
// the number of groups complete by then.
Golden MakeGolden()
{
    Golden g;
    Bytes f;
    // Eight words, 32 bytes: the word at offset 16 is the block size and the one at 24 the group
    // count, which the damage table patches; the header promises three groups while only two
    // follow.
    f.u32(0x55A61234).u32(2000).u32(2000).u32(2000).u32(20).u32(3).u32(3).u32(0);
    g.chunkEnds.push_back({f.b.size(), 0});
    // Thumbnail head of 16 bytes: tag, width at offset 36, height at 40, byte count at 44, so the
    // 65,536 pixel bytes begin at 48 and end at 65,584.
    f.u32(0x55A50055).u32(128).u32(128);
    g.thumbSizeAt = f.b.size();
    f.u32(65536);
    QByteArray pixels(65536, '\x7F');
    f.raw(pixels);
    g.chunkEnds.push_back({f.b.size(), 0});
    f.u32(0x55AF0000);
    g.pictureLengthAt = f.b.size();
    // Picture head of length 13, padded length 16 and kind 2; 13 bytes plus 3 zeros fill the
    // padding, so the chunk takes 32 bytes.
    f.u32(13).u32(16).u32(2).raw("PNG-ish bytes").zeros(3);
    g.chunkEnds.push_back({f.b.size(), 0});
    // The ungrouped chunk's length word 16 has a zero high half and carries a single 16-byte name
    // field.
    f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(16).raw("UNGROUP").zeros(9);
    // The id is written as all ones and is read back as -1.
    f.u32(0x55A50020).u32(uint32_t(-1)).u32(0x55A50030).u32(1);
    f.cube(20, -40, 10, 255, 0, 0, 0x3F, -1);
    g.chunkEnds.push_back({f.b.size(), 1});
    g.tagAt = f.b.size();
    f.u32(0x55A50000).u32(0);
    f.u32(0x55A50010);
    g.nameLengthAt = f.b.size();
    // This length word packs 16 into each half, and two 16-byte fields follow, the name and then
    // the parent name; the damage table makes the high half run past the end.
    f.u32(16u << 16 | 16u).raw("Tower").zeros(11).raw("Base").zeros(12);
    f.u32(0x55A50020).u32(4).u32(0x55A50030);
    // countAt lies past the id tag, the id 4 and the count tag, so the id tag is 12 bytes before
    // it and the count tag 4 bytes before; the records start 4 bytes after it.
    g.countAt = f.b.size();
    f.u32(2);
    f.cube(0, 0, 10, 1, 2, 3, 0x80, 4).cube(0, 0, 30, 4, 5, 6, 0, 4);
    g.chunkEnds.push_back({f.b.size(), 2});
    g.file = f.b;
    return g;
}

// Returns the layout even when parsing fails; sound tells the caller whether to trust it, and the
// reason is copied out only when damage is given.
vxw::Layout Parse(const QByteArray &file, bool *sound, QString *damage = nullptr)
{
    vxw::Layout layout;
    QString why;
    *sound = vxw::ParseLayout(file.constData(), file.size(), &layout, &why);
    if (damage)
        *damage = why;
    return layout;
}

// The file is taken by value, so each damage case patches its own copy; at through at + 3 must lie
// inside it.
QByteArray Patch(QByteArray file, int at, uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = char(w >> (8 * i));
    return file;
}

} // namespace

TEST(VxwFormat, GoldenFileLayout)
{
    const Golden g = MakeGolden();
    bool sound = false;
    const vxw::Layout layout = Parse(g.file, &sound);
    ASSERT_TRUE(sound);
    EXPECT_EQ(layout.header.magic, 0x55A61234u);
    EXPECT_EQ(layout.header.blockRes, 20);
    EXPECT_EQ(layout.header.nofGroups, 3);
    ASSERT_TRUE(layout.hasThumbnail);
    EXPECT_EQ(layout.thumbnail.width, 128);
    // 32 bytes of header plus the 16-byte thumbnail head.
    EXPECT_EQ(layout.thumbnail.pixelsAt, 48);
    ASSERT_EQ(layout.pictures.size(), 1u);
    EXPECT_EQ(layout.pictures[0].kind, 2);
    EXPECT_EQ(g.file.mid(int(layout.pictures[0].bytesAt), layout.pictures[0].length),
              QByteArray("PNG-ish bytes"));
    // The header claims three groups, yet a file that ends cleanly after two is still sound.
    ASSERT_EQ(layout.groups.size(), 2u);
    EXPECT_EQ(layout.groups[0].name, QString("UNGROUP"));
    EXPECT_EQ(layout.groups[0].id, -1);
    EXPECT_EQ(layout.groups[0].count, 1);
    EXPECT_EQ(layout.groups[1].name, QString("Tower"));
    EXPECT_EQ(layout.groups[1].parentName, QString("Base"));
    EXPECT_EQ(layout.groups[1].id, 4);
    EXPECT_EQ(layout.groups[1].count, 2);
    // recordsAt points just past the count word.
    EXPECT_EQ(layout.groups[1].recordsAt, g.countAt + 4);
    // nofRecords sums the group counts, 1 + 2.
    EXPECT_EQ(layout.nofRecords, 3);
    EXPECT_EQ(layout.droppedPictures + layout.droppedThumbnails + layout.cutNames, 0);
}

TEST(VxwFormat, WriterPiecesMatchTheLayout)
{
    const Golden g = MakeGolden();
    vxw::Header h;
    h.magic = 0x55A61234;
    h.halfX = h.halfY = h.height = 2000;
    h.blockRes = 20;
    h.nofCubes = 3;
    h.nofGroups = 3;
    EXPECT_EQ(vxw::BuildHeader(h), g.file.left(32));
    const QByteArray tower = vxw::BuildGroupChunkHead("Tower", "Base", 4, 2);
    // The Tower head runs from its tag through the count word, records excluded.
    EXPECT_EQ(tower, g.file.mid(g.tagAt, g.countAt + 4 - g.tagAt));
    EXPECT_EQ(vxw::BuildThumbnailHead(), g.file.mid(32, 16));
    // The picture chunk follows the header and the thumbnail: 16 bytes of head and 16 of padded
    // data.
    EXPECT_EQ(vxw::BuildPictureChunk(2, "PNG-ish bytes"), g.file.mid(32 + 16 + 65536, 32));

    // Field lengths: 16 bytes of name give 32; 1,007 give 1,008; longer names are cut at a
    // character boundary instead of losing the group.
    EXPECT_EQ(vxw::BuildNameField(QString(16, 'a')).size(), 32);
    // 1,007 bytes plus a zero terminator fill 1,008; one byte more and the name is cut so that the
    // terminator still fits.
    EXPECT_EQ(vxw::BuildNameField(QString(1007, 'a')).size(), 1008);
    EXPECT_EQ(vxw::BuildNameField(QString(1008, 'a')).size(), 1008);
    const QString hangul = QString(600, QChar(0xAC00)); // 3 bytes each in UTF-8
    const QByteArray field = vxw::BuildNameField(hangul);
    EXPECT_EQ(field.size(), 1008);
    // 600 syllables make 1,800 bytes; 336 of them would fill all 1,008 bytes and leave no room for
    // the zero, so 335 (1,005 bytes) remain, and reading up to the first zero gives them back
    // whole.
    EXPECT_EQ(QString::fromUtf8(field.constData()), QString(335, QChar(0xAC00)));
    // Picture padding: 24 bytes give 32, 23 give 24.
    EXPECT_EQ(vxw::BuildPictureChunk(0, QByteArray(24, 'x')).size(), 16 + 32);
    // The expected padded length is the next multiple of 8 strictly above the length: 13 gives 16,
    // 23 gives 24, 24 gives 32.
    EXPECT_EQ(vxw::BuildPictureChunk(0, QByteArray(23, 'x')).size(), 16 + 24);
    // The picture kind comes from the suffix, not from a folder name.
    EXPECT_EQ(vxw::PictureKindFromPath("/home/bmp/pictures/sky.PNG"), 2);
    // The suffix is matched without regard to case, as ".PNG" giving kind 2 shows.
    EXPECT_EQ(vxw::PictureKindFromPath("/home/a/b.jpeg"), 1);
    // A last path part with no suffix gives -1, whatever the folders are called.
    EXPECT_EQ(vxw::PictureKindFromPath("/home/png/bmp"), -1);
}

TEST(VxwFormat, TruncationAtEveryByte)
{
    // A cut between two chunks ends the chunk loop quietly with the groups before it; a cut
    // anywhere else is a damaged file. No cut reads past the end (ASan watches).
    const Golden g = MakeGolden();
    for (int cut = 0; cut < g.file.size(); ++cut) {
        // Inside the thumbnail's pixels every cut is alike: try a few of them.
        if (cut > 64 + 8 && cut < 48 + 65536 - 8 && cut % 4099 != 0)
            continue;
        // A copy of exactly cut bytes, so that ASan sees any read past the end.
        std::vector<char> bytes(g.file.constData(), g.file.constData() + cut);
        vxw::Layout layout;
        QString why;
        const bool sound = vxw::ParseLayout(bytes.data(), cut, &layout, &why);
        bool atBoundary = false;
        size_t groups = 0;
        // A cut counts as a boundary only when it equals a remembered chunk end; 0 is not one, so
        // empty input must be damaged, while 32 (header only) is sound with no groups.
        for (const auto &end : g.chunkEnds) {
            if (end.first == cut) {
                atBoundary = true;
                groups = end.second;
            }
        }
        // ASSERT stops at the first wrong cut instead of reporting thousands.
        ASSERT_EQ(sound, atBoundary) << "cut at " << cut << ": " << why.toStdString();
        if (sound)
            EXPECT_EQ(layout.groups.size(), groups) << cut;
        else
            EXPECT_FALSE(why.isEmpty());
    }
}

TEST(VxwFormat, DamageTable)
{
    const Golden g = MakeGolden();
    // 65,584 bytes: the header, the thumbnail head and the pixels.
    const int pictureAt = 32 + 16 + 65536;
    // Rows that must fail only need a reason; sound rows also give the groups read and how many
    // pictures, thumbnails and names were dropped or cut. A thumbnail whose sides disagree with
    // its byte count, or a picture with a bad length or kind, is dropped while its chunk size
    // stays usable. The "count zero" row expects a single group even though the empty Tower chunk
    // is present.
    const struct {
        const char *what;
        QByteArray file;
        bool sound;
        int groups;
        int droppedPictures, droppedThumbnails, cutNames;
    } cases[] = {
        {"count too large", Patch(g.file, g.countAt, 3), false, 0, 0, 0, 0},
        {"count negative", Patch(g.file, g.countAt, uint32_t(-1)), false, 0, 0, 0, 0},
        {"count huge", Patch(g.file, g.countAt, 0x7FFFFFFF), false, 0, 0, 0, 0},
        {"count zero", Patch(g.file, g.countAt, 0).left(g.countAt + 4), true, 1, 0, 0, 0},
        {"bad group tag", Patch(g.file, g.tagAt, 0x12345678), false, 0, 0, 0, 0},
        {"bad name tag", Patch(g.file, g.tagAt + 8, 0x55A50011), false, 0, 0, 0, 0},
        {"bad id tag", Patch(g.file, g.countAt - 12, 0), false, 0, 0, 0, 0},
        {"bad count tag", Patch(g.file, g.countAt - 4, 0x55A50031), false, 0, 0, 0, 0},
        {"name field past the end", Patch(g.file, g.nameLengthAt, 0xFFFFu << 16 | 16), false, 0, 0, 0, 0},
        {"thumbnail size past the end", Patch(g.file, g.thumbSizeAt, 0x7FFFFFF0), false, 0, 0, 0, 0},
        {"thumbnail size negative", Patch(g.file, g.thumbSizeAt, uint32_t(-16)), false, 0, 0, 0, 0},
        {"thumbnail 128 x 127 with 65,536 bytes", Patch(g.file, 40, 127), true, 2, 0, 1, 0},
        {"thumbnail sides whose product overflows", Patch(Patch(g.file, 36, 0x7FFFFFFF), 40, 0x7FFFFFFF),
         true, 2, 0, 1, 0},
        {"picture longer than its padding", Patch(g.file, pictureAt + 4, 17), true, 2, 1, 0, 0},
        {"picture length negative", Patch(g.file, pictureAt + 4, uint32_t(-5)), true, 2, 1, 0, 0},
        {"picture kind unknown", Patch(g.file, pictureAt + 12, 7), true, 2, 1, 0, 0},
        {"picture padding past the end", Patch(g.file, pictureAt + 8, 0x7FFFFFF8), false, 0, 0, 0, 0},
        {"picture padding negative", Patch(g.file, pictureAt + 8, uint32_t(-8)), false, 0, 0, 0, 0},
        {"block size 0", Patch(g.file, 16, 0), false, 0, 0, 0, 0},
        {"block size negative", Patch(g.file, 16, uint32_t(-20)), false, 0, 0, 0, 0},
        {"group count 1 stops after the first group", Patch(g.file, 24, 1), true, 1, 0, 0, 0},
        {"group count negative reads nothing", Patch(g.file, 24, uint32_t(-3)), true, 0, 0, 0, 0},
        {"header cut short", g.file.left(31), false, 0, 0, 0, 0},
    };
    // A failed parse is judged only by its nonempty reason; its layout is not compared.
    for (const auto &c : cases) {
        bool sound = false;
        QString why;
        const vxw::Layout layout = Parse(c.file, &sound, &why);
        EXPECT_EQ(sound, c.sound) << c.what << ": " << why.toStdString();
        if (!sound) {
            EXPECT_FALSE(why.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(int(layout.groups.size()), c.groups) << c.what;
        EXPECT_EQ(layout.droppedPictures, c.droppedPictures) << c.what;
        EXPECT_EQ(layout.droppedThumbnails, c.droppedThumbnails) << c.what;
        EXPECT_EQ(layout.cutNames, c.cutNames) << c.what;
    }
}

TEST(VxwFormat, LongNameFieldsAreCutToTheReaderBuffer)
{
    // A name field of 2,000 bytes without a zero byte: the reader keeps 1,023 bytes, cut at a
    // character boundary, and carries on behind the field.
    Bytes f;
    // One cube and one group are declared.
    f.u32(0x55A61234).u32(2000).u32(2000).u32(2000).u32(20).u32(1).u32(1).u32(0);
    QByteArray longName;
    // U+30AB takes 3 bytes, so 667 of them give 2,001 bytes, and left(2000) leaves the last one
    // cut in the middle of a character.
    while (longName.size() < 2000)
        longName += QString(QChar(0x30AB)).toUtf8(); // 3 bytes
    longName = longName.left(2000);
    // Length word 2000 with a zero high half: a single name field that holds no zero byte.
    f.u32(0x55A50000).u32(0).u32(0x55A50010).u32(2000).raw(longName);
    f.u32(0x55A50020).u32(0).u32(0x55A50030).u32(1).cube(0, 0, 10, 1, 1, 1, 0, 0);
    bool sound = false;
    const vxw::Layout layout = Parse(f.b, &sound);
    ASSERT_TRUE(sound);
    ASSERT_EQ(layout.groups.size(), 1u);
    // 341 x 3 = 1,023 bytes, exactly the part kept, so no partial character remains.
    EXPECT_EQ(layout.groups[0].name, QString(341, QChar(0x30AB)));
    EXPECT_EQ(layout.cutNames, 1);
    // A count of 1 shows that the reader resumed right after the 2,000-byte field.
    EXPECT_EQ(layout.groups[0].count, 1);
}

namespace {

// The record rules read one record at a time: holes and far centres dropped, positions
// converted, the owner id set.
std::vector<char> KeptByTheRules(const QByteArray &records, const vxw::RecordRules &rules, int64_t *wild)
{
    std::vector<char> out;
    // a is the file's block size and b the target one.
    const int64_t a = rules.fileBlockRes, b = rules.blockRes;
    // Only whole 20-byte records are read; a trailing partial one is ignored.
    for (int i = 0; i < records.size() / 20; ++i) {
        const char *r = records.constData() + 20 * i;
        int32_t p[3];
        std::memcpy(p, r, 12);
        // A hole is a zero position with zero colour bytes; the flags and the id do not matter.
        if (p[0] == 0 && p[1] == 0 && p[2] == 0 && r[12] == 0 && r[13] == 0 && r[14] == 0)
            continue;
        int64_t x = p[0], y = p[1], z = p[2];
        if (a != b) {
            // Division truncates toward zero. With a = 10 and b = 20, x = 8,010 gives 16,020, and
            // z = 5 gives (5 - 5) / 10 * 20 + 10 = 10, so z keeps its centres half a block up.
            x = x / a * b;
            y = y / a * b;
            z = (z - a / 2) / a * b + b / 2;
        }
        // Limits are inclusive, and the 64-bit values keep abs of INT32_MIN from overflowing.
        if (std::abs(x) > rules.limitX || std::abs(y) > rules.limitY || std::abs(z) > rules.limitZ) {
            ++*wild;
            continue;
        }
        char rec[20];
        // Colour, flags and the rest of the record stay as they were; only the position and, when
        // asked, the id change.
        std::memcpy(rec, r, 20);
        const int32_t q[3] = {int32_t(x), int32_t(y), int32_t(z)};
        std::memcpy(rec, q, 12);
        // Two bytes taken from groupId overwrite the id slot at offset 16.
        if (rules.setGroupId)
            std::memcpy(rec + 16, &rules.groupId, 2);
        out.insert(out.end(), rec, rec + 20);
    }
    return out;
}

} // namespace

TEST(VxwFormat, RecordsAreTakenByTheRulesWhereverTheyLie)
{
    // Large chunks cross the reader's pieces and checking blocks; the special records sit at
    // the first record, inside a block, at block and piece edges and in a short tail.
    struct Special {
        int at;
        int32_t x, y, z;
        uint8_t r, flag;
    };
    const int32_t kLimit = 4000;
    const struct Case {
        const char *what;
        int count;
        std::vector<Special> specials;
        int32_t fileBlockRes;
        int64_t limit;
        bool setOwner;
    } cases[] = {
        {"sound, across pieces", 100000, {}, 20, kLimit, true},
        {"sound, owner kept", 1000, {}, 20, kLimit, false},
        {"hole first", 300, {{0, 0, 0, 0, 0, 0}}, 20, kLimit, true},
        {"hole inside a block, far centre at a piece edge",
         100000,
         {{77, 0, 0, 0, 0, 0}, {98303, kLimit + 1, 0, 20, 5, 0}, {98304, 0, 0, 0, 0, 0}},
         20,
         kLimit,
         true},
        {"far late, tail shorter than a block",
         131,
         {{128, 0, -kLimit - 1, 20, 5, 0}, {130, 0, 0, kLimit + 20, 5, 0}},
         20,
         kLimit,
         true},
        {"centres on the limits kept; a flag alone is a hole; a colour alone is not",
         512,
         {{5, -kLimit, kLimit, -kLimit, 3, 0}, {6, 0, 0, 0, 0, 0x3F}, {7, 0, 0, 0, 9, 0}},
         20,
         kLimit,
         true},
        {"limits beyond every int32",
         256,
         {{3, INT32_MIN, INT32_MAX, INT32_MIN, 1, 0}},
         20,
         int64_t(1) << 40,
         true},
        {"converted from block size 10",
         5000,
         {{40, 0, 0, 0, 0, 0}, {41, 2 * kLimit + 10, 0, 5, 1, 0}},
         10,
         kLimit,
         true},
    };
    // A fixed seed makes every run build the same records.
    std::mt19937 rng(2024);
    for (const Case &c : cases) {
        // Coordinates within ±2,000 stay inside the limit even after conversion from block size 10
        // (x = 2,000 gives 4,000, z = 2,000 gives 3,990), so only the specials can be wild.
        std::uniform_int_distribution<int32_t> coord(-kLimit / 2, kLimit / 2);
        QByteArray records(20 * c.count, Qt::Uninitialized);
        for (int i = 0; i < c.count; ++i) {
            const int32_t xyz[3] = {coord(rng), coord(rng), coord(rng)};
            const uint32_t rest[2] = {uint32_t(rng()) | 1u, uint32_t(rng())}; // R never 0: no hole
            std::memcpy(records.data() + 20 * i, xyz, 12);
            std::memcpy(records.data() + 20 * i + 12, rest, 8);
        }
        // Specials overwrite random records; their id 99 shows whether the owner id was replaced.
        for (const Special &s : c.specials) {
            Bytes one;
            one.cube(s.x, s.y, s.z, s.r, 0, 0, s.flag, 99);
            records.replace(20 * s.at, 20, one.b);
        }
        vxw::RecordRules rules;
        rules.fileBlockRes = c.fileBlockRes;
        rules.blockRes = 20;
        rules.limitX = rules.limitY = rules.limitZ = c.limit;
        rules.setGroupId = c.setOwner;
        rules.groupId = 7;
        int64_t wantWild = 0;
        const std::vector<char> want = KeptByTheRules(records, rules, &wantWild);

        // Through the reader's own road: a chunk read from a source into its place.
        const QByteArray file = QByteArray(36, 'h') + records;
        vxw::MemorySource source(file.constData(), file.size());
        vxw::GroupChunk chunk;
        chunk.recordsAt = 36;
        chunk.count = c.count;
        std::vector<char> read(records.size());
        int64_t wild = 0;
        // The kept records are compared in order, and their count must match the model's, with -1
        // reserved for a failing source.
        const int32_t kept = vxw::ReadRecords(source, chunk, read.data(), rules, &wild);
        // max keeps a -1 result from turning into a huge resize.
        read.resize(size_t(std::max(kept, 0)) * 20);
        EXPECT_EQ(kept * 20, int64_t(want.size())) << c.what;
        EXPECT_TRUE(read == want) << c.what;
        EXPECT_EQ(wild, wantWild) << c.what;

        // Copied to another place.
        std::vector<char> copied(records.size());
        wild = 0;
        // The same rules applied to records already in memory must give the same bytes and the
        // same wild count.
        const int32_t copiedKept =
            vxw::CopyRecords(records.constData(), c.count, copied.data(), rules, &wild);
        copied.resize(size_t(copiedKept) * 20);
        EXPECT_TRUE(copied == want) << c.what;
        EXPECT_EQ(wild, wantWild) << c.what;
    }
    // A source that fails part way answers -1.
    const QByteArray records(20 * 100000, '\x01');
    // The source ends one record short of the 100,000 that the chunk claims.
    vxw::MemorySource cut(records.constData(), records.size() - 20);
    vxw::GroupChunk chunk;
    chunk.count = 100000;
    std::vector<char> out(records.size());
    int64_t wild = 0;
    // Default rules; only the failure answer is checked.
    EXPECT_EQ(vxw::ReadRecords(cut, chunk, out.data(), vxw::RecordRules(), &wild), -1);
}
