// Textures from files and memory, uploaded and read back from GL.
#include "view/qz/qzResource.h"
#include "view/qz/qzTextureRegistry.h"

#include "support/GlTestWindow.h"
#include "support/ImageBytes.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <QStringList>

#include <memory>

using namespace ImageBytes;

namespace {

// Messages from the store arrive here through the hook. They are cleared in SetUp so each test
// sees only its own.
QStringList g_messages;
void Collect(const QString &text)
{
    g_messages << text;
}

class TextureGlTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<GlTestWindow>(64, 64);
        ASSERT_TRUE(window->IsReady());
        // The hook is set before each test and removed in TearDown, so no later test writes into
        // this list.
        qzSetMessageHook(Collect);
        g_messages.clear();
        dir = TestEnv::MakeDir("textures");
    }
    void TearDown() override { qzSetMessageHook(nullptr); }

    QByteArray Write(const QString &name, const QByteArray &bytes)
    {
        EXPECT_TRUE(TestEnv::WriteFile(dir + "/" + name, bytes));
        // Returns the path in local 8-bit encoding because LoadTexture takes a char pointer.
        return (dir + "/" + name).toLocal8Bit();
    }
    // Level 0 of a texture as GL holds it, in the store's byte order.
    std::vector<uint8_t> ReadBack(unsigned id, int bpp, int *w, int *h)
    {
        glBindTexture(GL_TEXTURE_2D, id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, h);
        std::vector<uint8_t> out(size_t(*w) * size_t(*h) * size_t(bpp));
        // Packing alignment 1 stops GL padding rows. A 3-wide BGR row is 9 bytes and would be
        // padded to 12, overrunning out, which is sized without padding.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Reading back as BGRA or BGR gives the store's byte order, so the result compares
        // directly with StoreOrder.
        glGetTexImage(GL_TEXTURE_2D, 0, bpp == 4 ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

    std::unique_ptr<GlTestWindow> window;
    QString dir;
    qzResource store;
};

TEST_F(TextureGlTest, FilesUploadWithoutChannelSwapOrRowFlip)
{
    store.AllocTextures(10);
    struct Case {
        const char *name;
        QByteArray bytes;
        int w, h, bpp;
    } cases[] = {
        {"b24.bmp", Bmp(4, 2, 24, Pattern(4, 2)), 4, 2, 3},
        {"b32.bmp", Bmp(4, 4, 32, Pattern(4, 4)), 4, 4, 4},
        {"t32.tga", Tga(8, 4, 32, Pattern(8, 4)), 8, 4, 4},
        {"p.png", Png(2, 4, true, Pattern(2, 4)), 2, 4, 4},
    };
    for (const Case &c : cases) {
        const int id = store.LoadTexture(c.name, Write(c.name, c.bytes).constData(), 1, nullptr);
        ASSERT_GT(id, 0) << c.name;
        const STTEXTURE *t = store.FindTexture(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->bytesPerPixel, c.bpp);
        int w, h;
        const auto back = ReadBack(unsigned(id), c.bpp, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        // Both the GL copy and the store's CPU copy must equal StoreOrder byte for byte; a channel
        // swap or row flip in either would break this.
        const auto src = StoreOrder(c.w, c.h, c.bpp, Pattern(c.w, c.h));
        EXPECT_EQ(back, src) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(t->pixels, t->pixels + t->byteCount), src) << c.name;
        GLint minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        // The texture bound by ReadBack must have a mipmap minification filter.
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    }
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(", ").toStdString();
}

TEST_F(TextureGlTest, OtherSizesAreRescaledByTheMipmapBuild)
{
    store.AllocTextures(4);
    const int id =
        store.LoadTexture("odd", Write("odd.bmp", Bmp(3, 5, 24, Pattern(3, 5))).constData(), 1, nullptr);
    ASSERT_GT(id, 0);
    int w, h;
    ReadBack(unsigned(id), 3, &w, &h);
    // w & (w - 1) is 0 only for powers of two: 4 & 3 = 0, but 3 & 2 = 2.
    EXPECT_EQ(w & (w - 1), 0) << w;
    EXPECT_EQ(h & (h - 1), 0) << h;
    GLint levels1 = 0;
    // A width above 0 at level 1 shows a mipmap chain was built.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levels1);
    EXPECT_GT(levels1, 0) << "mipmap levels exist";
}

TEST_F(TextureGlTest, RegistryLoadsANameOnceAndAgainAfterDeletion)
{
    qzTextureRegistry registry(store);
    const QString file = QString::fromLocal8Bit(Write("a.bmp", Bmp(2, 2, 24, Pattern(2, 2))));
    // Three names for one file get three separate slots.
    const int a = registry.LoadTexture("a", file, 0, nullptr, 0, 0, 3);
    const int b = registry.LoadTexture("b", file, 0, nullptr, 0, 0, 3);
    const int c = registry.LoadTexture("c", file, 0, nullptr, 0, 0, 3);
    ASSERT_GT(a, 0);
    // The registry reports 1000 slots once it has loaded, although the test never allocated the
    // store.
    EXPECT_EQ(registry.Capacity(), 1000);
    // The name is the key: loading "a" again with another file returns the first id, and the count
    // stays at 3.
    EXPECT_EQ(registry.LoadTexture("a", "elsewhere.bmp", 0, nullptr, 0, 0, 3), a);
    EXPECT_EQ(store.Count(), 3);
    registry.DeleteTextureByName("b");
    // Deleting by name also deletes the GL texture.
    EXPECT_FALSE(glIsTexture(GLuint(b)));
    // Names that were not deleted keep their ids.
    EXPECT_EQ(registry.LoadTexture("c", file, 0, nullptr, 0, 0, 3), c);
    const int b2 = registry.LoadTexture("b", file, 0, nullptr, 0, 0, 3);
    ASSERT_GT(b2, 0);
    EXPECT_TRUE(glIsTexture(GLuint(b2)));
    // The count stays 3 because the reloaded "b" takes the slot freed by the delete.
    EXPECT_EQ(store.Count(), 3) << "the freed slot is used again";
    int w, h;
    EXPECT_EQ(ReadBack(unsigned(b2), 3, &w, &h), StoreOrder(2, 2, 3, Pattern(2, 2)));
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(", ").toStdString();
}

TEST_F(TextureGlTest, RegistryPassesTheFileKeyAsBytes)
{
    qzTextureRegistry registry(store);
    const std::vector<Rgba> px = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}, {0xFF, 0, 0xFF, 0}};
    const QString file = QString::fromLocal8Bit(Write("k.bmp", Bmp(2, 2, 24, px)));
    // With kInkKey a 24-bit file is stored at 4 bytes per pixel.
    ASSERT_GT(registry.LoadTexture("ink", file, qzResource::kInkKey, nullptr, 0, 0, 3), 0);
    const STTEXTURE *ink = store.FindTexture("ink");
    ASSERT_EQ(ink->bytesPerPixel, 4);
    const uint8_t inkAlpha[4] = {90, 0xFF, 30, 60}; // blue bytes, bottom row first
    for (int i = 0; i < 4; ++i) {
        // Byte 1 of every pixel becomes 0xFF. The alpha comes from the blue byte with the bottom
        // row first: index 0 is (70, 80, 90) giving 90, and index 1 is the magenta pixel giving
        // 0xFF.
        EXPECT_EQ(ink->pixels[i * 4 + 1], 0xFF);
        EXPECT_EQ(ink->pixels[i * 4 + 3], inkAlpha[i]) << i;
    }
    // 0xFFFF00FF keys the bytes R FF, G 00, B FF: the magenta pixel turns clear.
    ASSERT_GT(registry.LoadTexture("keyed", file, 0xFFFF00FFu, nullptr, 0, 0, 3), 0);
    const STTEXTURE *keyed = store.FindTexture("keyed");
    // Byte 7 is the alpha of the second stored pixel, the magenta one, now 0. Byte 3, the alpha of
    // (70, 80, 90), stays opaque.
    EXPECT_EQ(keyed->pixels[7], 0x00);
    EXPECT_EQ(keyed->pixels[3], 0xFF);
    ASSERT_GT(registry.LoadTexture("plain", file, 0x00FF00FFu, nullptr, 0, 0, 3), 0);
    EXPECT_EQ(store.FindTexture("plain")->bytesPerPixel, 3) << "no top bit: no key";
}

TEST_F(TextureGlTest, FailedLoadsAreNotRegistered)
{
    qzTextureRegistry registry(store);
    // "BMxx" is only the start of a BMP header, too short to load.
    const QString bad = QString::fromLocal8Bit(Write("bad.bmp", QByteArray("BMxx")));
    EXPECT_LE(registry.LoadTexture("bad", bad, 0, nullptr, 0, 0, 3), 0);
    // The capacity is set even though the load failed.
    EXPECT_EQ(registry.Capacity(), 1000);
    EXPECT_TRUE(registry.Names().isEmpty());
    EXPECT_EQ(store.Count(), 0);
    ASSERT_EQ(g_messages.size(), 1);
    // A failed load gives one message that ends with the texture's name.
    EXPECT_EQ(g_messages[0], "Loading tex image fails! : bad");
    const QString gif = QString::fromLocal8Bit(Write("x.gif", QByteArray("GIF89a")));
    // A GIF gives -1 and sets the store's message rather than going through the hook.
    EXPECT_EQ(registry.LoadTexture("gif", gif, 0, nullptr, 0, 0, 3), -1);
    EXPECT_TRUE(QString(store.Message()).startsWith("Not supported image format")) << store.Message();
}

TEST_F(TextureGlTest, FullStoreRefusesWithMessage)
{
    // With two slots the third texture is refused with -1 and exactly one message.
    store.AllocTextures(2);
    const uint8_t px[4 * 4] = {};
    EXPECT_GT(store.CreateTextureFromImage("m1", 0, px, 2, 2, 4, 0), 0);
    EXPECT_GT(store.CreateTextureFromImage("m2", 0, px, 2, 2, 4, 0), 0);
    EXPECT_EQ(store.CreateTextureFromImage("m3", 0, px, 2, 2, 4, 0), -1);
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_EQ(g_messages[0], "Tex buffer overflows! : m3");
    // Both textures are deleted before the fixture's store is destroyed.
    store.DeleteTexture("m1");
    store.DeleteTexture("m2");
}

TEST_F(TextureGlTest, MemoryTexturesReadOnlyWhatTheCallerHolds)
{
    qzTextureRegistry registry(store);
    // 2 x 2 pixels of 4 bytes, B, G, R, A.
    const std::vector<uint8_t> bgra = {1, 2, 3, 255, 40, 50, 60, 255, 70, 80, 90, 255, 200, 100, 0, 255};
    const int id = registry.LoadTexture("mem", "", 0, bgra.data(), 2, 2, 4);
    ASSERT_GT(id, 0);
    // A 4-byte buffer is copied unchanged into the slot.
    EXPECT_EQ(std::vector<uint8_t>(store.FindTexture("mem")->pixels, store.FindTexture("mem")->pixels + 16),
              bgra);
    // A 3-byte buffer without the ink key is narrower than the 4 bytes the store reads.
    const std::vector<uint8_t> rgb(2 * 2 * 3, 9);
    // Without the ink key the store reads 4 bytes per pixel, so a 3-byte buffer is refused and
    // nothing is registered.
    EXPECT_EQ(registry.LoadTexture("narrow", "", 0, rgb.data(), 2, 2, 3), -1);
    EXPECT_EQ(store.FindTexture("narrow"), nullptr);
    // With the ink key 3 bytes a pixel are read: white, alpha = 255 - mean.
    const std::vector<uint8_t> ink = {0, 0, 0, 255, 255, 255, 30, 60, 90, 200, 200, 200};
    const int inkId = registry.LoadTexture("ink", "", qzResource::kInkKey, ink.data(), 2, 2, 3);
    ASSERT_GT(inkId, 0);
    const STTEXTURE *t = store.FindTexture("ink");
    ASSERT_EQ(t->bytesPerPixel, 4);
    // Alpha is 255 minus the mean of the three bytes: 0 gives 255, 255 gives 0, (30 + 60 + 90) / 3
    // = 60 gives 195, and 200 gives 55.
    const uint8_t alphas[4] = {255, 0, 195, 55};
    for (int i = 0; i < 4; ++i) {
        // Byte 0 is 255 for every pixel.
        EXPECT_EQ(t->pixels[i * 4], 255);
        EXPECT_EQ(t->pixels[i * 4 + 3], alphas[i]) << i;
    }
}

TEST_F(TextureGlTest, DdsLevelsUploadCompressed)
{
    const char *ext = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    // The test is skipped when the GL extension string does not list S3TC.
    if (!ext || !strstr(ext, "GL_EXT_texture_compression_s3tc"))
        GTEST_SKIP() << "driver without S3TC";
    // One 4 x 4 DXT1 block: colour 0 pure red (RGB565 F800), every index 0.
    QByteArray dds("DDS ");
    // Header fields in DDS order: header size 124, flags, height 4, width 4, linear size 8 (one
    // 8-byte DXT1 block), depth 0, mip count 1, then 44 reserved bytes.
    Put32(dds, 124);
    Put32(dds, 0x1007);
    Put32(dds, 4);
    Put32(dds, 4);
    Put32(dds, 8);
    Put32(dds, 0);
    Put32(dds, 1);
    dds.append(QByteArray(44, '\0'));
    // Pixel-format size 32, its flags, then the FourCC.
    Put32(dds, 32);
    Put32(dds, 4);
    dds.append("DXT1", 4);
    // Padded to 128 bytes, which is 4 magic bytes plus the 124-byte header, so the block data
    // follows.
    dds.append(QByteArray(128 - dds.size(), '\0'));
    Put16(dds, 0xF800);
    Put16(dds, 0x001F);
    // Index bits of 0 select colour 0 for all 16 texels.
    Put32(dds, 0);
    store.AllocTextures(2);
    const int id = store.LoadTexture("red", Write("red.dds", dds).constData(), 1, nullptr);
    ASSERT_GT(id, 0) << store.Message();
    int w, h;
    // The block is read back decompressed as BGRA.
    const auto back = ReadBack(unsigned(id), 4, &w, &h);
    ASSERT_EQ(w, 4);
    for (int i = 0; i < 16; ++i) {
        // Byte 0 is blue and byte 2 is red in BGRA.
        EXPECT_EQ(back[size_t(i * 4)], 0);       // blue
        EXPECT_EQ(back[size_t(i * 4 + 2)], 255); // red
    }
}

} // namespace
