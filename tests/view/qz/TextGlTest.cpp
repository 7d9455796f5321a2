// GL text: display-list fonts, glyph textures and 3-D text read back from the frame buffer.
#include "view/qz/qzCanvas.h"
#include "view/qz/qzResource.h"
#include "view/qz/qzTextureRegistry.h"

#include "support/GlTestWindow.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QColor>
#include <QImage>

#include <memory>

namespace {

// Fixture for the GL text tests. Each test gets a fresh 512 x 384 GL window, a store with 100
// texture slots, a black cleared frame and a viewport the size of the window.
class TextGlTest : public testing::Test {
protected:
    // CountColour also uses kH to flip window y into image rows, so the regions it takes are in
    // the same units as the viewport.
    static constexpr int kW = 512, kH = 384;

    void SetUp() override
    {
        window = std::make_unique<GlTestWindow>(kW, kH);
        // An assertion in SetUp ends the test before any GL call when no context could be made.
        ASSERT_TRUE(window->IsReady());
        store.AllocTextures(100);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // With the depth test off, glyphs drawn at the same depth still show, whatever order they
        // are drawn in.
        glDisable(GL_DEPTH_TEST);
        // Sizing the viewport to the window lets WorldToScreen give pixel positions that match the
        // frame read back later.
        view.m_width = kW;
        view.m_height = kH;
        view.m_near = 1;
        view.m_far = 5000;
    }
    // Pixels of the window region (window coordinates, y up) close to the colour.
    static int CountColour(const QImage &image, QColor colour, int x0, int x1, int y0, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // QImage rows run top down, so window row y = 0 reads image row 383.
                const QColor c = image.pixelColor(x, kH - 1 - y);
                // The channels of the colour are lit, the others stay dark.
                auto match = [](int want, int got) { return want > 0 ? got >= 100 : got < 40; };
                // A pixel matches when every wanted channel is at least 100 and every unwanted one
                // is below 40. For yellow (255, 255, 0), the pixel (180, 200, 10) counts but (180,
                // 200, 60) does not.
                if (match(colour.red(), c.red()) && match(colour.green(), c.green()) &&
                    match(colour.blue(), c.blue()))
                    ++n;
            }
        return n;
    }
    // Alpha of a glyph texture as the store keeps it.
    QByteArray GlyphAlpha(int id)
    {
        // Linear search for the slot whose GL id matches. An id not found gives an empty array,
        // which the size check in the first test then rejects.
        for (int i = 0; i < store.Count(); ++i) {
            const STTEXTURE *t = store.Slot(i);
            if (t && int(t->glId) == id) {
                QByteArray a;
                // Takes byte 3 of every pixel, so it assumes the glyph texture holds 4 bytes per
                // pixel.
                for (int p = 0; p < t->width * t->height; ++p)
                    a.append(char(t->pixels[p * 4 + 3]));
                return a;
            }
        }
        return {};
    }

    std::unique_ptr<GlTestWindow> window;
    qzResource store;
    qzViewport view;
};

TEST_F(TextGlTest, FourLanguagesDrawAsGlyphsOfTheirColour)
{
    // Mode 0 with a field of view, a distance and a zero orbit, the same set-up the camera math
    // tests use.
    view.m_mode = 0;
    view.m_fov = 45;
    view.m_distance = 1000;
    view.SetOrbit(0, 0, 0);
    view.SetGLViewport();
    view.Apply(1.0);
    struct Row {
        QString text;
        QColor colour;
        int worldY;
    } rows[] = {
        {"ABC", QColor(255, 0, 0), 290},
        {QString::fromUtf8("가나다"), QColor(0, 255, 0), 100},
        {QString::fromUtf8("中文"), QColor(0, 0, 255), -90},
        {QString::fromUtf8("日本語"), QColor(255, 255, 0), -280},
    };
    // The default advance (spacing 11) suits Latin letters; full-width glyphs are spaced
    // wider here so that a person can read the saved picture.
    for (const Row &r : rows) {
        // g_glyphSpacing is global, so it is reset to 11 after the loop; otherwise a later test
        // would inherit the last row's value.
        g_glyphSpacing = r.text == "ABC" ? 11 : 6;
        glColor3ub(GLubyte(r.colour.red()), GLubyte(r.colour.green()), GLubyte(r.colour.blue()));
        store.DrawQString3D(r.text, 0, r.worldY, 0, 0, 0, 150);
    }
    g_glyphSpacing = 11;
    // Every matrix DrawQString3D pushes must be popped again before it returns.
    EXPECT_EQ(g_glMatrixDepth, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const QImage image = window->ReadPixels();
    const QString path = GlTestWindow::SaveArtifact(image, "qz_gl_text.png");
    for (const Row &r : rows) {
        double sx, sy;
        view.WorldToScreen(0, r.worldY, 0, &sx, &sy);
        const int y0 = int(sy) - 34, y1 = int(sy) + 34;
        // More than 150 lit pixels of the row's own colour shows that glyphs were drawn there.
        EXPECT_GT(CountColour(image, r.colour, 0, kW, y0, y1), 150)
            << r.text.toStdString() << " in " << path.toStdString();
        for (const Row &other : rows) {
            if (&other == &r)
                continue;
            // Fewer than 10 pixels of any other colour shows that each row landed in its own band
            // and took the colour set just before it was drawn.
            EXPECT_LT(CountColour(image, other.colour, 0, kW, y0, y1), 10)
                << r.text.toStdString() << " / " << other.text.toStdString();
        }
    }
    // A font without the character would draw the same box for all of them: every glyph
    // differs from every other and from the glyph of an unassigned code point.
    const QString all = QString::fromUtf8("가나다中文日本語");
    QList<QByteArray> glyphs;
    for (const QChar c : all)
        glyphs << GlyphAlpha(store.GetGlyphTexture(QString(c), "Arial"));
    const QByteArray missing = GlyphAlpha(store.GetGlyphTexture(QString(QChar(0x0378)), "Arial"));
    for (int i = 0; i < glyphs.size(); ++i) {
        // 128 x 128 alpha bytes per glyph. An empty result fails here instead of passing as equal
        // to another empty one.
        ASSERT_EQ(glyphs[i].size(), 128 * 128);
        EXPECT_NE(glyphs[i], missing) << i;
        for (int j = i + 1; j < glyphs.size(); ++j)
            EXPECT_NE(glyphs[i], glyphs[j]) << i << "," << j;
    }
}

TEST_F(TextGlTest, GlyphTextureIsNamedByCodeAndMadeOnce)
{
    // Glyph textures are named _CF_ plus four hex digits of the UTF-16 code, so 'A' (0x41) becomes
    // _CF_0041.
    const int id = store.GetGlyphTexture("A", "Verdana");
    ASSERT_GT(id, 0);
    EXPECT_NE(store.FindTexture("_CF_0041"), nullptr);
    EXPECT_EQ(store.GetTextureId("_CF_0041"), unsigned(id));
    const int count = store.Count();
    // Only the first character of the string is used and the font name is not part of the key.
    // Asking for "ABC" in Arial therefore returns the 'A' made in Verdana and adds no slot.
    EXPECT_EQ(store.GetGlyphTexture("ABC", "Arial"), id);
    EXPECT_EQ(store.Count(), count);
    EXPECT_EQ(store.GlyphCharacter(id), "A");
    // An id that is no glyph maps to a single space.
    EXPECT_EQ(store.GlyphCharacter(id + 1000), " ");
    EXPECT_EQ(store.FindTexture("_CF_AC00"), nullptr) << "glyphs are made on demand only";
}

TEST_F(TextGlTest, GlyphsPassThroughTheViewRegistry)
{
    qzResource viewStore;
    qzTextureRegistry registry(viewStore);
    // While g_glyphResource is set and the loader is installed, the test expects glyphs drawn
    // through store to be made in viewStore by way of the registry, and none in store itself.
    g_glyphResource = &viewStore;
    viewStore.SetGlyphLoader([&](const char *name, const uint8_t *px, int w, int h, int bpp, uint32_t key) {
        return registry.LoadTexture(QString::fromLatin1(name), QString(), key, px, w, h, bpp);
    });
    view.m_mode = 2;
    view.SetGLViewport();
    view.Apply(1.0);
    glColor3ub(0, 255, 0);
    store.DrawQString3D(QString::fromUtf8("가"), 256, 192, 0, 0, 0, 128);
    // The global is cleared while viewStore still exists, so nothing after this test can reach the
    // destroyed store.
    g_glyphResource = nullptr;
    EXPECT_EQ(registry.Names(), QList<QString>{"_CF_AC00"});
    EXPECT_EQ(store.Count(), 0) << "the drawing store made no glyph of its own";
    EXPECT_GT(CountColour(window->ReadPixels(), QColor(0, 255, 0), 192, 320, 128, 256), 200);
}

TEST_F(TextGlTest, DisplayListFontDrawsAndMapsStrangeBytesToQuestionMarks)
{
    store.CreateSmallFont("Verdana");
    store.CreateLargeFont(nullptr);
    // Both display-list bases must be above 0; the large font is created from a null name.
    ASSERT_GT(store.SmallFontBase(), 0);
    ASSERT_GT(store.LargeFontBase(), 0);
    view.m_mode = 2;
    view.SetGLViewport();
    view.Apply(1.0);
    glDisable(GL_TEXTURE_2D);
    auto draw = [&](const char *text) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3ub(255, 255, 0);
        // In pixel mode the text starts at (10, 10), inside the 120 x 40 corner counted below.
        glRasterPos2i(10, 10);
        if (text)
            store.PrintGL("%s", text);
        else
            store.PrintGL(nullptr);
        return window->ReadPixels();
    };
    const QImage abc = draw("ABC 123");
    // The bottom window band is the last 40 image rows because rows are flipped. It is scaled by 4
    // so a person can look at it.
    GlTestWindow::SaveArtifact(abc.copy(0, kH - 40, 120, 40).scaled(480, 160), "qz_gl_font.png");
    const int lit = CountColour(abc, QColor(255, 255, 0), 0, 120, 0, 40);
    EXPECT_GT(lit, 30);
    // No lit pixel right of x 120: "ABC 123" stays a short line.
    EXPECT_EQ(CountColour(abc, QColor(255, 255, 0), 120, kW, 0, kH), 0) << "a short line";
    EXPECT_EQ(draw("\xC3\xA9\x01"), draw("???"));
    EXPECT_NE(draw("???"), draw("ABC"));
    EXPECT_EQ(CountColour(draw(nullptr), QColor(255, 255, 0), 0, kW, 0, kH), 0);
}

TEST_F(TextGlTest, AtlasTextDrawsItsCells)
{
    // 6 x 3 cells of 16 x 16 texels, one colour each; rows as GL reads them (v up).
    std::vector<uint8_t> atlas(96 * 48 * 4);
    // Each cell gets its own colour. Cell 5, for example, is (80, 200, 225).
    auto cellColour = [](int cell) {
        return QColor(20 + cell * 12, 250 - cell * 10, (cell * 37) % 200 + 40);
    };
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 96; ++x) {
            // Cell index is row * 6 + column, with row 0 at the bottom because GL reads v upward.
            const QColor c = cellColour((y / 16) * 6 + x / 16);
            uint8_t *p = &atlas[size_t((y * 96 + x) * 4)];
            // Bytes are stored B, G, R, A, the store's order.
            p[0] = uint8_t(c.blue());
            p[1] = uint8_t(c.green());
            p[2] = uint8_t(c.red());
            p[3] = 255;
        }
    const int id = store.CreateTextureFromImage("Atlas", 0, atlas.data(), 96, 48, 4, 0);
    ASSERT_GT(id, 0);
    // The atlas becomes the texture that DrawText3D samples.
    store.SetText3DTexture(id);
    view.m_mode = 2;
    view.SetGLViewport();
    view.Apply(1.0);
    glColor3ub(255, 255, 255);
    // The expected places start at 100 = 200 - 5 * 40 / 2, so the five characters are centred on x
    // 200.
    store.DrawText3D("1.5m?", 200, 100, 0, 0, 0, 40);
    EXPECT_EQ(g_glMatrixDepth, 0);
    const QImage image = window->ReadPixels();
    // Five places from x 100 on, 40 wide; '?' has no cell and leaves its place empty.
    const int cells[] = {1, 5, 6, 17};
    for (int i = 0; i < 4; ++i) {
        // Each place is sampled at its middle column, on window row 100.
        const QColor got = image.pixelColor(100 + i * 40 + 20, kH - 1 - 100);
        const QColor want = cellColour(cells[i]);
        // A tolerance of 8 leaves room for filtering at the sample point.
        EXPECT_NEAR(got.red(), want.red(), 8) << i;
        EXPECT_NEAR(got.green(), want.green(), 8) << i;
        EXPECT_NEAR(got.blue(), want.blue(), 8) << i;
    }
    // The empty place of '?' keeps the black clear colour.
    EXPECT_EQ(image.pixelColor(100 + 4 * 40 + 20, kH - 1 - 100), QColor(0, 0, 0));
}

} // namespace
