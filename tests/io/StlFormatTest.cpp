// The binary STL layout: attribute words, header texts, the importer's classification of
// heads and the facet bytes, against bytes written out by hand here.
#include "io/StlFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A colour put in, the attribute word expected for it, and the colour expected back. Each channel
// keeps only its top five bits, so 7, 8, 15 shifts to 0, 1, 1 and comes back as 0, 8, 8.
struct WordCase {
    uint8_t r, g, b;
    uint16_t word;
    uint8_t backR, backG, backB;
};

// Red fills bits 10 to 14, green bits 5 to 9 and blue bits 0 to 4, and bit 15 is set in every
// word. For example, 128, 64, 200 gives 16, 8 and 25, which comes back whole because its low three
// bits are zero.
TEST(StlFormat, AttributeWordsAndTheirColours)
{
    const WordCase cases[] = {
        {255, 0, 0, 0xFC00, 248, 0, 0},
        {0, 255, 0, 0x83E0, 0, 248, 0},
        {0, 0, 255, 0x801F, 0, 0, 248},
        {255, 255, 255, 0xFFFF, 248, 248, 248},
        {0, 0, 0, 0x8000, 0, 0, 0},
        {7, 8, 15, 0x8000 | 1 << 5 | 1, 0, 8, 8},
        {128, 64, 200, 0x8000 | 16 << 10 | 8 << 5 | 25, 128, 64, 200},
    };
    for (const WordCase &c : cases) {
        SCOPED_TRACE(int(c.word));
        EXPECT_EQ(stl::AttributeWord(c.r, c.g, c.b), c.word);
        const stl::Rgb back = stl::AttributeColour(c.word);
        EXPECT_EQ(back.r, c.backR);
        EXPECT_EQ(back.g, c.backG);
        EXPECT_EQ(back.b, c.backB);
    }
    // Bit 15 carries no colour.
    const stl::Rgb noFlag = stl::AttributeColour(0x7C00);
    // 0x7C00 lacks bit 15 yet still reads back as full red, so the colour is taken whether or not
    // the flag is set.
    EXPECT_EQ(noFlag.r, 248);
}

TEST(StlFormat, HeadsOfTheBlockExporters)
{
    const struct {
        std::string text;
        const char *want;
    } cases[] = {
        {stl::CubeHeaderText(20), "ZENTRO V1.0 R:20"},   {stl::CubeHeaderText(8), "ZENTRO V1.0 R:08"},
        {stl::CubeHeaderText(160), "ZENTRO V1.0 R:160"}, {stl::BrickHeaderText(160), "ZENTRO V1.0 L:160"},
        {stl::BrickHeaderText(8), "ZENTRO V1.0 L:08"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, c.want);

    // The head is filled with 0xAB first, so any byte that MakeHead leaves unwritten would make
    // the comparison below fail.
    unsigned char head[stl::kHeadSize];
    std::memset(head, 0xAB, sizeof head);
    stl::MakeHead(stl::CubeHeaderText(20), 12, head);
    unsigned char want[stl::kHeadSize] = {};
    std::memcpy(want, "ZENTRO V1.0 R:20", 16);
    // The facet count is stored little-endian from byte 80, after the zero-padded text.
    want[80] = 12;
    EXPECT_EQ(std::memcmp(head, want, sizeof want), 0);
    EXPECT_EQ(stl::HeadFacetCount(head), 12u);

    // A count past 2^24 keeps every byte, and a long text is cut so a zero still ends it.
    stl::MakeHead(std::string(200, 'x'), 0x01020304u, head);
    EXPECT_EQ(head[78], 'x');
    EXPECT_EQ(head[79], 0);
    EXPECT_EQ(head[80], 4);
    EXPECT_EQ(head[83], 1);
    EXPECT_EQ(stl::HeadFacetCount(head), 0x01020304u);
    // 50 times 2^32 - 1 overflows 32 bits, so the size must be 64-bit.
    EXPECT_EQ(stl::FileSize(0xFFFFFFFFu), 84 + 50 * int64_t(0xFFFFFFFFu));
}

TEST(StlFormat, WorldExporterSignatureIsTheNameAndAColon)
{
    EXPECT_STREQ(stl::kOrewalkName, "Orewalk");
    EXPECT_EQ(stl::OrewalkSignature(), "Orewalk:");
    const int from[3] = {-10, 0, 5}, to[3] = {20, 64, 30};
    EXPECT_EQ(stl::OrewalkHeaderText("Home", from, to), "Orewalk: world Home -10 0 5 to 20 64 30\n");
    // A long world name gives way to the numbers and the line feed.
    const std::string longText = stl::OrewalkHeaderText(std::string(100, 'w'), from, to);
    // The cut text is 79 bytes long, so it fits the header together with a terminating zero.
    EXPECT_EQ(longText.size(), 79u);
    EXPECT_EQ(longText.substr(longText.size() - 21), " -10 0 5 to 20 64 30\n");
}

// Copies at most the header-text size into a zeroed buffer, so a shorter string ends in zeros as a
// padded header does.
stl::HeadInfo Classify(const std::string &bytes)
{
    unsigned char header[stl::kHeaderTextSize] = {};
    std::memcpy(header, bytes.data(), std::min<size_t>(bytes.size(), sizeof header));
    return stl::ClassifyHeader(header);
}

// Only a well-formed R: head with nonzero decimal digits gives Cube and a grid. Other texts that
// start with the exporters' name are OwnUnknown, and any L head is Brick with grid 0. Orewalk:
// anywhere in the text gives World, while the name without its colon is Unsupported.
TEST(StlFormat, ClassificationOfHeads)
{
    using K = stl::HeadKind;
    const struct {
        std::string header;
        K kind;
        int grid;
    } cases[] = {
        {"ZENTRO V1.0 R:20", K::Cube, 20},
        {"ZENTRO V1.0 R:08", K::Cube, 8},
        {"ZENTRO V1.0 R:160", K::Cube, 160},
        {"ZENTRO V1.0 R:20:5", K::OwnUnknown, 0},
        {"ZENTRO V1.0 R:", K::OwnUnknown, 0},
        {"ZENTRO V1.0 R:0", K::OwnUnknown, 0},
        {"ZENTRO V1.0 R:2x", K::OwnUnknown, 0},
        {"ZENTRO V1.0 R", K::OwnUnknown, 0},
        {"ZENTRO V1.0 Q:20", K::OwnUnknown, 0},
        {"ZENTRO V2.0 R:20", K::OwnUnknown, 0},
        {"ZENTRO V1.0 L:160", K::Brick, 0},
        {"ZENTRO V1.0 L", K::Brick, 0},
        {"zentro V1.0 R:20", K::Unsupported, 0},
        {"Orewalk: world Home 0 0 0 to 1 1 1\n", K::World, 0},
        {"made by Orewalk: too", K::World, 0},
        {"Orewalk world", K::Unsupported, 0},
        {"COLOR=\xff\xff\xff\xff", K::Unsupported, 0},
        {"solid cube", K::Unsupported, 0},
        {"", K::Unsupported, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        const stl::HeadInfo info = Classify(c.header);
        EXPECT_EQ(info.kind, c.kind);
        EXPECT_EQ(info.grid, c.grid);
    }
}

TEST(StlFormat, HeaderTextIsCutAtTheFirstZeroOrTakenWhole)
{
    // Text after the first zero byte is not part of the header text.
    unsigned char header[stl::kHeaderTextSize] = {};
    // The cube head after the zero is ignored, so classification sees only "solid".
    std::memcpy(header, "solid\0ZENTRO V1.0 R:20", 22);
    EXPECT_EQ(stl::ClassifyHeader(header).kind, stl::HeadKind::Unsupported);
    // 80 bytes without a zero: all of them are the text.
    std::memset(header, ' ', sizeof header);
    std::memcpy(header + 64, "ZENTRO V1.0 R:20", 16);
    const stl::HeadInfo whole = stl::ClassifyHeader(header);
    EXPECT_EQ(whole.kind, stl::HeadKind::Cube);
    EXPECT_EQ(whole.grid, 20);
    // The signature sits in the last eight bytes with no zero after it, and it is still found, so
    // the text runs to byte 80.
    std::memcpy(header + 72, "Orewalk:", 8);
    EXPECT_EQ(stl::ClassifyHeader(header).kind, stl::HeadKind::World);
}

TEST(StlFormat, FacetBytes)
{
    stl::Facet f;
    f.normal[2] = -1.0f;
    f.v[0][0] = 1.0f;
    f.v[1][1] = -2.5f;
    f.v[2][2] = 0.05f;
    f.attribute = 0xFC00;
    unsigned char bytes[stl::kFacetSize];
    // The normal takes bytes 0 to 11, then each corner 12 bytes from 12, 24 and 36, and the
    // attribute bytes 48 and 49.
    stl::PutFacet(f, bytes);
    // -1.0f is 0xBF800000, 1.0f 0x3F800000, -2.5f 0xC0200000, little-endian.
    const unsigned char want[8] = {0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(std::memcmp(bytes + 8, want, 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 12, want + 4, 4), 0);
    EXPECT_EQ(bytes[28], 0x00);
    // The second corner's y, -2.5f, lies at bytes 28 to 31, lowest byte first.
    EXPECT_EQ(bytes[31], 0xC0);
    EXPECT_EQ(bytes[30], 0x20);
    EXPECT_EQ(bytes[48], 0x00);
    EXPECT_EQ(bytes[49], 0xFC);
    const stl::Facet back = stl::GetFacet(bytes);
    EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0);
}

} // namespace
