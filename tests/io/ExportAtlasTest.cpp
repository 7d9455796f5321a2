// The colour atlas: tile places and texture rectangles, tinting, page files written as they
// fill, and the surface taken from the texture store's pixels.
#include "io/ExportAtlas.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

using io::C_EXPORTATLAS;

namespace {

// A surface whose pixel (r, c) is (B, G, R) = (c * 2, r * 2, 200), rows from the top.
QByteArray Gradient()
{
    // Fills all 128 x 128 pixels, three bytes each, in B, G, R order, with rows counted from the
    // top.
    QByteArray s(io::kSurfaceBytes, 0);
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c) {
            s[(r * 128 + c) * 3] = char(c * 2);
            s[(r * 128 + c) * 3 + 1] = char(r * 2);
            s[(r * 128 + c) * 3 + 2] = char(200);
        }
    return s;
}

} // namespace

TEST(ExportAtlas, TilesFillPagesOfSixtyFourAndTheNextColourStartsAPage)
{
    const QString dir = TestEnv::MakeDir("atlas");
    C_EXPORTATLAS atlas(dir, "model", QByteArray());
    // Consecutive colours get consecutive tile indices, and the first 64 all fit on page 0.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(atlas.RegisterColour(i * 3), i);
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir + "/model_0.bmp")) << "a page is written when it fills";
    const io::STATLASTILE &first = atlas.Tiles()[0];
    // A tile is 128 px on a 1024 px page, and its texture rectangle is inset by 6.4 px on each
    // side: 6.4 / 1024 = 0.00625 and (128 - 6.4) / 1024 = 0.11875.
    EXPECT_DOUBLE_EQ(first.umin, 0.00625);
    EXPECT_DOUBLE_EQ(first.umax, 0.11875);
    EXPECT_DOUBLE_EQ(first.vmin, 0.00625);
    EXPECT_DOUBLE_EQ(first.vmax, 0.11875);
    const io::STATLASTILE &last = atlas.Tiles()[63];
    // Pages hold 8 tiles per row, so slot 63 sits at 7 * 128 = 896 on both axes, and vmax is (896
    // + 121.6) / 1024 = 0.99375.
    EXPECT_EQ(last.slot, 63);
    EXPECT_EQ(last.pixelX, 896);
    EXPECT_EQ(last.pixelY, 896);
    EXPECT_DOUBLE_EQ(last.umax, (896 + 121.6) / 1024);
    EXPECT_DOUBLE_EQ(last.vmax, 0.99375);

    // The 65th colour opens page 1 at slot 0, and only at that moment is the full page 0 written
    // to disk.
    EXPECT_EQ(atlas.RegisterColour(0x123456), 64);
    const io::STATLASTILE &next = atlas.Tiles()[64];
    EXPECT_EQ(next.pageIndex, 1);
    EXPECT_EQ(next.slot, 0);
    EXPECT_EQ(next.pixelX, 0);
    EXPECT_EQ(next.pixelY, 0);
    EXPECT_TRUE(QFileInfo::exists(dir + "/model_0.bmp")) << "the full page went to disk";
    // While tiles are being added, only one page's worth of bytes is held in memory; Finish writes
    // the last page and the held count drops to zero.
    EXPECT_EQ(atlas.HeldBytes(), io::kAtlasPageFileBytes) << "only the page being filled is held";
    EXPECT_EQ(atlas.PageName(1), "model_1");
    EXPECT_TRUE(atlas.Finish().ok);
    EXPECT_EQ(atlas.HeldBytes(), 0);
    // A page with a single tile is still a full page file of the fixed size.
    EXPECT_EQ(QFileInfo(dir + "/model_1.bmp").size(), io::kAtlasPageFileBytes);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name), (QStringList{"model_0.bmp", "model_1.bmp"}));
}

TEST(ExportAtlas, TilesAreTheSurfaceTimesTheColourAndTheRestOfThePageStaysWhite)
{
    const QString dir = TestEnv::MakeDir("tint");
    const QByteArray surface = Gradient();
    {
        C_EXPORTATLAS atlas(dir, "t", surface);
        // Slots 0, 1 and 2 sit at x 0, 128 and 256 on the top row; each channel is the surface
        // byte times the colour byte over 255, and since the surface is B, G, R, s[2] is red.
        atlas.RegisterColour(0x000000);
        atlas.RegisterColour(0xFFFFFF);
        atlas.RegisterColour(0x804020);
        ASSERT_TRUE(atlas.Finish().ok);
    }
    QImage page(dir + "/t_0.bmp");
    ASSERT_EQ(page.size(), QSize(1024, 1024));
    // Steps of 9 and 7 sample a spread of pixels across each tile rather than every one.
    for (int r = 0; r < 128; r += 9)
        for (int c = 0; c < 128; c += 7) {
            const uchar *s = reinterpret_cast<const uchar *>(surface.constData()) + (r * 128 + c) * 3;
            EXPECT_EQ(page.pixel(c, r), qRgb(0, 0, 0)) << "black tile";
            EXPECT_EQ(page.pixel(128 + c, r), qRgb(s[2], s[1], s[0])) << "white copies the surface";
            EXPECT_EQ(page.pixel(256 + c, r), qRgb(s[2] * 0x80 / 255, s[1] * 0x40 / 255, s[0] * 0x20 / 255));
        }
    // The unused slot 3, the last pixel and the empty second tile row at y 200 all stay white.
    EXPECT_EQ(page.pixel(384, 0), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(1023, 1023), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(5, 200), qRgb(255, 255, 255));
}

TEST(ExportAtlas, SurfaceComesFromTheTextureStoreOrIsWhite)
{
    // A 64 x 64 texture as the store keeps it: B, G, R (, A), rows bottom-up. Stored row k
    // is picture row 63 - k; pixel (row, col) of the picture is (col, row, 7).
    for (int bpp : {3, 4}) {
        // The texture is stored bottom-up; the result is 128 x 128 with each source pixel covering
        // 2 x 2 and row 0 at the top, hence c / 2 and r / 2.
        std::vector<uint8_t> tex(64 * 64 * size_t(bpp), 0);
        for (int row = 0; row < 64; ++row)
            for (int col = 0; col < 64; ++col) {
                uint8_t *p = tex.data() + ((63 - row) * 64 + col) * bpp;
                p[0] = uint8_t(col);
                p[1] = uint8_t(row);
                p[2] = 7;
            }
        // Three- and four-byte pixels give the same surface, so the fourth byte has no effect.
        const QByteArray s = io::SurfaceFromTexture(tex.data(), 64, 64, bpp);
        ASSERT_EQ(s.size(), io::kSurfaceBytes);
        for (int r : {0, 1, 2, 77, 127})
            for (int c : {0, 1, 64, 127}) {
                const uchar *d = reinterpret_cast<const uchar *>(s.constData()) + (r * 128 + c) * 3;
                EXPECT_EQ(d[0], c / 2) << bpp << " " << r << " " << c;
                EXPECT_EQ(d[1], r / 2);
                EXPECT_EQ(d[2], 7);
            }
    }
    const QByteArray white(io::kSurfaceBytes, char(0xFF));
    // Null data, a zero width or two-byte pixels all give an all-white surface.
    EXPECT_EQ(io::SurfaceFromTexture(nullptr, 64, 64, 3), white);
    uint8_t one[4] = {1, 2, 3, 4};
    EXPECT_EQ(io::SurfaceFromTexture(one, 0, 1, 3), white);
    EXPECT_EQ(io::SurfaceFromTexture(one, 1, 1, 2), white);

    // An atlas without a surface paints each tile in its plain colour.
    const QString dir = TestEnv::MakeDir("plain");
    // With an empty surface, pixel (60, 60), inside slot 0, takes the colour itself.
    C_EXPORTATLAS atlas(dir, "p", QByteArray());
    atlas.RegisterColour(0x336699);
    ASSERT_TRUE(atlas.Finish().ok);
    EXPECT_EQ(QImage(dir + "/p_0.bmp").pixel(60, 60), qRgb(0x33, 0x66, 0x99));
}

TEST(ExportAtlas, LongNamesAreKeptWholeAndAFailedPageIsReported)
{
    const QString dir = TestEnv::MakeDir("names");
    // A 100-character base name is used unshortened in both the page name and the file name.
    const QString base(100, QLatin1Char('n'));
    {
        C_EXPORTATLAS atlas(dir, base, QByteArray());
        atlas.RegisterColour(1);
        ASSERT_TRUE(atlas.Finish().ok);
        EXPECT_EQ(atlas.PageName(0), base + "_0");
    }
    EXPECT_TRUE(QFileInfo::exists(dir + "/" + base + "_0.bmp"));

    // The folder does not exist, so writing page 0 fails when the 65th colour arrives; Finish
    // reports that failure, naming b_0.bmp and giving a detail.
    C_EXPORTATLAS broken(dir + "/missing", "b", QByteArray());
    for (int i = 0; i < 65; ++i)
        broken.RegisterColour(i);
    const io::ExportResult r = broken.Finish();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("b_0.bmp")) << r.message.toStdString();
    EXPECT_FALSE(r.detail.isEmpty());
}
