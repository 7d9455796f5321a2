// Library thumbnails made into textures of the "Main" view: the colours and rows come back
// from GL as given, a name is made once, and a picture of an impossible size is refused.

#include "ViewFixture.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// A w x h RGB picture whose every byte tells its row, column and channel apart.
std::vector<uint8_t> Thumbnail(int w, int h, uint8_t salt)
{
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t *p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            p[0] = uint8_t(x * 2 + salt);
            p[1] = uint8_t(y * 2 + 1);
            p[2] = uint8_t((x ^ y) + 7 * salt);
        }
    return rgb;
}

// Level 0 of the bound texture as R, G, B, A bytes, first row first.
std::vector<uint8_t> ReadBound(int w, int h)
{
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<uint8_t> Opaque(const std::vector<uint8_t> &rgb)
{
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return rgba;
}

std::string FirstDifference(const std::vector<uint8_t> &want, const std::vector<uint8_t> &got)
{
    if (want.size() != got.size())
        return "sizes differ";
    for (size_t i = 0; i < want.size(); i += 4)
        if (!std::equal(&want[i], &want[i] + 4, &got[i]))
            return "pixel " + std::to_string(i / 4) + ": want " + std::to_string(want[i]) + "," +
                   std::to_string(want[i + 1]) + "," + std::to_string(want[i + 2]) + "," +
                   std::to_string(want[i + 3]) + " got " + std::to_string(got[i]) + "," +
                   std::to_string(got[i + 1]) + "," + std::to_string(got[i + 2]) + "," +
                   std::to_string(got[i + 3]);
    return {};
}

// The texture shows the RGB picture: the store keeps it as B, G, R, 255 in the rows given,
// and GL gives back what it makes of the picture itself. The store asks for a compressed
// format, which a driver may honour with a lossy block code; then the read-back is held to
// the driver's own result for the same picture, uploaded the same way as plain R, G, B, A.
void ExpectTextureShows(int id, const QString &name, const std::vector<uint8_t> &rgb, int w, int h)
{
    const std::vector<uint8_t> want = Opaque(rgb);
    const STTEXTURE *t = g_mainGLWidget->FindTexture(name.toLocal8Bit().constData());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->glId, unsigned(id));
    ASSERT_EQ(t->bytesPerPixel, 4);
    std::vector<uint8_t> kept(t->pixels, t->pixels + want.size());
    for (size_t i = 0; i < kept.size(); i += 4)
        std::swap(kept[i], kept[i + 2]);
    EXPECT_EQ(FirstDifference(want, kept), "") << "pixels kept by the store";

    C_VIEW::MakeCurrent();
    glBindTexture(GL_TEXTURE_2D, GLuint(id));
    GLint tw = 0, th = 0, compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    const std::vector<uint8_t> got = ReadBound(w, h);
    GLuint ref = 0;
    glGenTextures(1, &ref);
    glBindTexture(GL_TEXTURE_2D, ref);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_COMPRESSED_RGBA_ARB, w, h, GL_RGBA, GL_UNSIGNED_BYTE, want.data());
    const std::vector<uint8_t> reference = ReadBound(w, h);
    glDeleteTextures(1, &ref);
    glBindTexture(GL_TEXTURE_2D, 0);
    C_VIEW::DoneCurrent();
    EXPECT_EQ(tw, w);
    EXPECT_EQ(th, h);
    EXPECT_EQ(FirstDifference(reference, got), "") << "read back from GL";
    if (!compressed) {
        EXPECT_EQ(FirstDifference(want, got), "") << "read back from GL, uncompressed";
    }
}

} // namespace

class RgbTextureTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeProgramFolder(MenuFile::Full);
        StartView(320, 240);
    }
};

TEST_F(RgbTextureTest, ThumbnailReadsBackAsGiven)
{
    const std::vector<uint8_t> rgb = Thumbnail(128, 128, 0);
    const int id = g_pData->CreateRgbTexture(rgb.data(), 128, 128, "/lib/Tower.vxw");
    ASSERT_GT(id, 0);
    EXPECT_EQ(g_pView->m_lastMadeTexture, id);
    EXPECT_EQ(g_mainGLWidget->m_textures.Names().last(), "/lib/Tower.vxw");
    ExpectTextureShows(id, "/lib/Tower.vxw", rgb, 128, 128);
    // A picture that is not square keeps its rows apart from its columns.
    const std::vector<uint8_t> wide = Thumbnail(64, 16, 3);
    const int wideId = g_pData->CreateRgbTexture(wide.data(), 64, 16, "wide");
    ASSERT_GT(wideId, 0);
    ExpectTextureShows(wideId, "wide", wide, 64, 16);
}

TEST_F(RgbTextureTest, ANameIsMadeOnce)
{
    const std::vector<uint8_t> first = Thumbnail(128, 128, 0);
    const std::vector<uint8_t> second = Thumbnail(128, 128, 9);
    const int id = g_pData->CreateRgbTexture(first.data(), 128, 128, "Tower");
    ASSERT_GT(id, 0);
    const int count = g_mainGLWidget->m_textures.Ids().size();
    EXPECT_EQ(g_pData->CreateRgbTexture(second.data(), 128, 128, "Tower"), id);
    EXPECT_EQ(g_pView->m_lastMadeTexture, id);
    EXPECT_EQ(g_mainGLWidget->m_textures.Ids().size(), count);
    // The texture keeps the picture it was made from.
    ExpectTextureShows(id, "Tower", first, 128, 128);
    const int other = g_pData->CreateRgbTexture(second.data(), 128, 128, "Castle");
    EXPECT_GT(other, 0);
    EXPECT_NE(other, id);
}

TEST_F(RgbTextureTest, ImpossibleSizesAreRefused)
{
    struct Case {
        int w, h;
        bool pixels;
    };
    const Case cases[] = {
        {0, 128, true},       {128, 0, true},    {-1, 128, true},  {128, -128, true},
        {INT_MIN, 1, true},   {16385, 1, true},  {1, 16385, true}, {INT_MAX, INT_MAX, true},
        {65536, 65536, true}, {128, 128, false},
    };
    // Only 3 bytes behind the pointer: a size that slipped through would read past them.
    const std::vector<uint8_t> pixel = {1, 2, 3};
    const int count = g_mainGLWidget->m_textures.Ids().size();
    g_pView->m_lastMadeTexture = 77;
    for (const Case &c : cases) {
        EXPECT_LE(g_pData->CreateRgbTexture(c.pixels ? pixel.data() : nullptr, c.w, c.h, "bad"), 0)
            << c.w << " x " << c.h;
    }
    EXPECT_EQ(g_mainGLWidget->m_textures.Ids().size(), count);
    EXPECT_FALSE(g_mainGLWidget->m_textures.Names().contains("bad"));
    EXPECT_EQ(g_pView->m_lastMadeTexture, 77);
    EXPECT_EQ(g_glCurrentDepth, 0);
    // One pixel is a picture like any other.
    const int id = g_pData->CreateRgbTexture(pixel.data(), 1, 1, "dot");
    ASSERT_GT(id, 0);
    ExpectTextureShows(id, "dot", pixel, 1, 1);
}
