// Image readers on files built byte by byte, and on damaged files (run under ASan).
#include "view/qz/qzImageFile.h"

#include "support/ImageBytes.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using namespace ImageBytes;

namespace {

// Each test gets a folder from TestEnv::MakeDir and a fixed 1024-byte buffer that ReadImageFile
// fills with its error text.
class ImageFileTest : public testing::Test {
protected:
    QString dir = TestEnv::MakeDir("images");
    char message[1024] = {0};

    // Writes the bytes under the test's folder and returns the path as a std::string. The write
    // check is an EXPECT, so a failed write is reported but the test goes on to read.
    std::string Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir + "/" + name;
        EXPECT_TRUE(TestEnv::WriteFile(path, bytes));
        return path.toStdString();
    }
    // Passes the key (none by default) and the whole message buffer with its size. The tests read
    // the result as the byte count of the pixels (width x height x bytesPerPixel), -1 for a
    // rejected file or -2 for one that cannot be opened.
    int Read(const std::string &path, STIMAGEDATA &img, const uint8_t *key = nullptr)
    {
        return ReadImageFile(path.c_str(), key, img, message, sizeof(message));
    }
};

// A 3-pixel row of 24 bits is 9 bytes, padded to 12 in a BMP file. The result of 18 bytes (3 x 2 x
// 3) shows the padding is dropped from the pixels.
TEST_F(ImageFileTest, Bmp24WithOddWidthHonoursPaddingAndOffset)
{
    const auto px = Pattern(3, 2);
    STIMAGEDATA img;
    ASSERT_EQ(Read(Write("odd.bmp", Bmp(3, 2, 24, px, false, 10)), img), 18);
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.bytesPerPixel, 3);
    EXPECT_EQ(img.alpha, 0);
    EXPECT_EQ(img.pixels, StoreOrder(3, 2, 3, px));
}

TEST_F(ImageFileTest, Bmp32KeepsAlphaAndClearsMagenta)
{
    // Index 5 in a 4-wide pattern is pixel (1, 1), set to magenta with alpha 0x80.
    auto px = Pattern(4, 3);
    px[5] = Rgba{0xFF, 0x00, 0xFF, 0x80};
    STIMAGEDATA img;
    // The result is 48 bytes (4 x 3 x 4): a 32-bit file keeps four bytes per pixel and reports
    // alpha.
    ASSERT_EQ(Read(Write("a.BMP", Bmp(4, 3, 32, px)), img), 48);
    EXPECT_EQ(img.bytesPerPixel, 4);
    EXPECT_EQ(img.alpha, 1);
    auto expected = StoreOrder(4, 3, 4, px);
    // Pixel (1, 1) is in the middle row, which is stored row 1 bottom-up as well.
    const size_t at = size_t((1 * 4 + 1) * 4);
    ASSERT_EQ(expected[at], 0xFF);
    expected[at + 1] = 0xFF;
    expected[at + 3] = 0x00;
    EXPECT_EQ(img.pixels, expected);
}

TEST_F(ImageFileTest, Bmp32TopDownKeepsRowsInFileOrder)
{
    const auto px = Pattern(2, 3);
    STIMAGEDATA img;
    // The true flag builds a top-down file. The result of 24 bytes is 2 x 3 x 4.
    ASSERT_EQ(Read(Write("td.bmp", Bmp(2, 3, 32, px, true)), img), 24);
    EXPECT_EQ(img.height, 3);
    // The rows are taken as they lie in the file: the first file row is the top row here.
    const auto bottomUp = StoreOrder(2, 3, 4, px);
    // Each row is 8 bytes (2 pixels x 4). Image row r must equal bottom-up row 2 - r, so row 0 is
    // compared with row 2 of StoreOrder.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(std::equal(img.pixels.begin() + row * 8, img.pixels.begin() + row * 8 + 8,
                               bottomUp.begin() + (2 - row) * 8));
}

TEST_F(ImageFileTest, Bmp24ColourKeys)
{
    // The two magenta-like pixels differ only in green (00 against 01), so an exact-match key has
    // to tell them apart.
    std::vector<Rgba> px = {{0xFF, 0x00, 0xFF, 0}, {1, 2, 3, 0}, {0xFF, 0x01, 0xFF, 0}, {9, 8, 7, 0}};
    const std::string path = Write("key.bmp", Bmp(2, 2, 24, px));
    STIMAGEDATA img;
    const uint8_t ink[4] = {0, 0, 0, 0xAA};
    // A 24-bit source still gives 16 bytes (2 x 2 x 4): a key adds an alpha byte. This key's
    // nonzero fourth byte gives the ink result checked below.
    ASSERT_EQ(Read(path, img, ink), 16);
    // White, alpha = each pixel's first (blue) byte; bottom row first.
    const std::vector<uint8_t> inkExpected = {255, 255, 255, 0xFF, 255, 255, 255, 7,
                                              255, 255, 255, 0xFF, 255, 255, 255, 3};
    EXPECT_EQ(img.pixels, inkExpected);
    const uint8_t magenta[4] = {0xFF, 0x00, 0xFF, 0};
    // With the magenta key, alpha comes from matching the pixel, not from the blue byte. Only the
    // exact FF 00 FF pixel (third in store order, alpha at index 11) turns clear.
    ASSERT_EQ(Read(path, img, magenta), 16);
    EXPECT_EQ(img.pixels[3], 0xFF);  // FF 01 FF stays opaque
    EXPECT_EQ(img.pixels[11], 0x00); // FF 00 FF becomes clear
    EXPECT_EQ(img.pixels[15], 0xFF);
}

TEST_F(ImageFileTest, TgaOf24And32Bits)
{
    const auto px = Pattern(3, 2);
    // Both depths give 24 bytes (3 x 2 x 4) and alpha 1. For 24 bits the expected alpha of every
    // pixel is 0xFF, which is byte 3 of each group of four.
    for (int bits : {24, 32}) {
        STIMAGEDATA img;
        ASSERT_EQ(Read(Write(QString("p%1.tga").arg(bits), Tga(3, 2, bits, px, "hello")), img), 24) << bits;
        auto expected = StoreOrder(3, 2, 4, px);
        if (bits == 24)
            for (size_t i = 3; i < expected.size(); i += 4)
                expected[i] = 0xFF;
        EXPECT_EQ(img.pixels, expected) << bits;
        EXPECT_EQ(img.alpha, 1);
    }
}

// The result is 60 bytes (5 x 3 x 4) with alpha and 45 (5 x 3 x 3) without. The names a.png and
// b.PnG check that a mixed-case extension is still read.
TEST_F(ImageFileTest, PngWithAndWithoutAlpha)
{
    const auto px = Pattern(5, 3);
    STIMAGEDATA img;
    ASSERT_EQ(Read(Write("a.png", Png(5, 3, true, px)), img), 60);
    EXPECT_EQ(img.bytesPerPixel, 4);
    EXPECT_EQ(img.pixels, StoreOrder(5, 3, 4, px));
    ASSERT_EQ(Read(Write("b.PnG", Png(5, 3, false, px)), img), 45);
    EXPECT_EQ(img.bytesPerPixel, 3);
    EXPECT_EQ(img.alpha, 0);
    EXPECT_EQ(img.pixels, StoreOrder(5, 3, 3, px));
}

// Builds a DDS file: the "DDS " magic and a 124-byte header. The pixel format's size (32), its
// flags (4) and the fourcc sit at offsets 76, 80, 84 and 88. Zeros pad the header to 128 bytes,
// then dataBytes bytes follow, byte i being i * 7 truncated to 8 bits.
QByteArray Dds(int w, int h, int mipmaps, const char *fourcc, int dataBytes)
{
    QByteArray out("DDS ");
    Put32(out, 124);
    Put32(out, 0x000A1007);
    Put32(out, uint32_t(h));
    Put32(out, uint32_t(w));
    Put32(out, uint32_t(dataBytes));
    Put32(out, 0);
    Put32(out, uint32_t(mipmaps));
    out.append(QByteArray(44, '\0'));
    Put32(out, 32);
    Put32(out, 4);
    out.append(fourcc, 4);
    out.append(QByteArray(128 - out.size(), '\0'));
    for (int i = 0; i < dataBytes; ++i)
        out.append(char(i * 7));
    return out;
}

TEST_F(ImageFileTest, DdsKeepsTheLevelsTheFileHolds)
{
    STIMAGEDATA img;
    // DXT1 uses 8-byte 4x4 blocks. At 8x8, level 0 is 4 blocks = 32 bytes and level 1 is 1 block =
    // 8 bytes. The 40 bytes hold both levels.
    ASSERT_EQ(Read(Write("two.dds", Dds(8, 8, 2, "DXT1", 40)), img), 40);
    EXPECT_EQ(img.mipmapCount, 2);
    EXPECT_EQ(img.compressedFormat, 0x83F1); // GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
    // The pixels start right after the 128-byte header, so byte 9 is 9 * 7 = 63.
    EXPECT_EQ(img.pixels[9], char(9 * 7) & 0xFF);
    // DXT5 uses 16-byte blocks. Level 0 takes all 64 bytes (4 blocks), so only one level is kept
    // even though the header claims five.
    ASSERT_EQ(Read(Write("five.dds", Dds(8, 8, 5, "DXT5", 64)), img), 64);
    EXPECT_EQ(img.mipmapCount, 1); // 16 bytes short of the second level
    EXPECT_EQ(img.alpha, 1);
}

// A file of an unsupported kind gives -1 and a message naming its path. A file that is not there
// gives -2.
TEST_F(ImageFileTest, UnsupportedKindAndMissingFile)
{
    STIMAGEDATA img;
    const std::string gif = Write("x.gif", QByteArray("GIF89a", 6));
    EXPECT_EQ(Read(gif, img), -1);
    EXPECT_EQ(std::string(message), "Not supported image format " + gif + "\n");
    EXPECT_EQ(Read((dir + "/missing.bmp").toStdString(), img), -2);
}

// Writes value little-endian into width bytes at offset, on a copy. For example, Patch(b, 28, 8,
// 2) writes 08 00 at bytes 28 and 29.
QByteArray Patch(QByteArray bytes, int offset, uint32_t value, int width = 4)
{
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Each case must give -1 and a message, and must leave no pixels and width 0.
TEST_F(ImageFileTest, DamagedFilesFailCleanly)
{
    const auto px = Pattern(4, 4);
    const QByteArray bmp24 = Bmp(4, 4, 24, px), bmp32 = Bmp(4, 4, 32, px), tga = Tga(4, 4, 32, px);
    const QByteArray png = Png(4, 4, true, px);
    // The patched offsets follow the standard headers. In a BMP, 10 is the data offset, 18 the
    // width, 22 the height, 28 the bit depth and 30 the compression. In a TGA, 0 is the ID length,
    // 1 the colour-map type, 2 the image type, 12 and 14 the width and height, and 16 the depth.
    // 16384 x 16384 x 4 is 1,073,741,824 bytes.
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"huge_width.bmp", Patch(bmp24, 18, 20000)},
        {"huge_height.bmp", Patch(bmp32, 22, 0x7FFFFFFF)},
        {"min_height.bmp", Patch(bmp32, 22, 0x80000000u)},
        {"zero_width.bmp", Patch(bmp24, 18, 0)},
        {"zero_height.bmp", Patch(bmp24, 22, 0)},
        {"wide_and_short.bmp", Patch(Patch(bmp32, 18, 16384), 22, 16384)},
        {"header_only.bmp", bmp24.left(54)},
        {"short_header.bmp", bmp24.left(30)},
        {"last_row_cut.bmp", bmp24.left(bmp24.size() - 1)},
        {"offset_past_end.bmp", Patch(bmp24, 10, 0x7FFFFFF0)},
        {"offset_inside_header.bmp", Patch(bmp24, 10, 20)},
        {"depth_8.bmp", Patch(bmp24, 28, 8, 2)},
        {"depth_16.bmp", Patch(bmp24, 28, 16, 2)},
        {"rle.bmp", Patch(bmp24, 30, 1)},
        {"no_magic.bmp", Patch(bmp24, 0, 0x5858, 2)},
        {"empty.bmp", QByteArray()},
        {"huge.tga", Patch(Patch(tga, 12, 0xFFFF, 2), 14, 0xFFFF, 2)},
        {"zero.tga", Patch(tga, 12, 0, 2)},
        {"rle.tga", Patch(tga, 2, 10, 1)},
        {"depth_16.tga", Patch(tga, 16, 16, 1)},
        {"colour_mapped.tga", Patch(tga, 1, 7, 1)},
        {"cut.tga", tga.left(tga.size() - 3)},
        {"long_id.tga", Patch(tga, 0, 255, 1)},
        {"short.tga", tga.left(10)},
        {"cut.png", png.left(png.size() / 2)},
        {"huge.png", Patch(png, 16, 0x204E0000)}, // IHDR width 20000, big-endian
        {"garbage.png", QByteArray(64, 'x')},
        {"bad_magic.dds", Dds(8, 8, 1, "DXT1", 32).replace(0, 4, "XDS ")},
        {"bad_code.dds", Dds(8, 8, 1, "RGBA", 32)},
        {"huge.dds", Dds(100000, 8, 1, "DXT1", 32)},
        {"zero.dds", Dds(0, 8, 1, "DXT1", 32)},
        {"no_data.dds", Dds(8, 8, 1, "DXT3", 8)},
        {"header_only.dds", Dds(8, 8, 1, "DXT1", 0).left(100)},
    };
    for (const Case &c : cases) {
        STIMAGEDATA img;
        // The buffer is cleared each time so a message left by an earlier case cannot satisfy the
        // check below.
        std::memset(message, 0, sizeof(message));
        EXPECT_EQ(Read(Write(c.name, c.bytes), img), -1) << c.name;
        EXPECT_NE(message[0], '\0') << c.name;
        EXPECT_TRUE(img.pixels.empty()) << c.name;
        EXPECT_EQ(img.width, 0) << c.name;
    }
}

} // namespace
