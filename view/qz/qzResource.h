#pragma once
// qzResource: the texture and text store of a GL widget. A fixed table of named texture
// slots filled from image files (qzImageFile.h) or from memory, display-list fonts for
// printf-style text, glyph textures made on demand for any character, and 3-D text drawn
// from those glyphs or from a digit atlas.
//
// Texture names are global across every store through g_textureList: a second texture
// under a name that exists is never made. Pixels are kept after upload, rows bottom-up,
// B, G, R (, A). Every operation that touches GL needs the owning view's context current.
//
// GL text: the display-list fonts and the glyph textures are drawn with QPainter from a
// QFont; font names resolve through fontconfig, and characters the font lacks come from
// fontconfig's fallback (CJK fonts for Korean, Chinese and Japanese).

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QFont;
class QImage;

struct STTEXTURE {
    char name[256];
    char file[256];
    unsigned char *pixels;
    int valid;
    int mipmapCount;
    int byteCount;
    int mipmapped;
    unsigned int glId;
    int compressedFormat;
    int alpha;
    int width, height;
    int bytesPerPixel;
};

class qzResource {
public:
    static constexpr int kMessageSize = 1024;
    static constexpr int kGlyphCanvas = 128;
    // Keys whose top byte is this value turn dark 3-byte pixels into opaque white ink.
    static constexpr uint32_t kInkKey = 0xAA000000u;

    // Empty; no slots until AllocTextures. Touches neither GL nor the GUI.
    qzResource();
    // Frees every slot's pixels and GL texture (the context must be current when textures
    // exist).
    ~qzResource();
    qzResource(const qzResource &) = delete;
    qzResource &operator=(const qzResource &) = delete;

    // Creates n empty slots (once; later calls change nothing).
    void AllocTextures(int n);

    // Reads the image file into a free slot and makes a mipmapped GL texture (repeat wrap,
    // linear filters). key is null or four bytes R, G, B, A (qzImageFile.h). Answers the GL
    // id, the id of an existing texture of that name (g_textureList), or -1 with a message
    // ("Tex buffer overflows! : ", "Loading tex image fails! : " followed by the name).
    int LoadTexture(const char *name, const char *file, int mipmapped, const uint8_t *key);

    // Makes a texture from w x h pixels of bytesPerPixel (3 or 4) bytes, B, G, R (, A),
    // rows bottom-up. With a key whose top byte is 0xAA the source is read as 3-byte pixels
    // and stored as white whose alpha is 255 minus the mean of the three bytes. Reads at
    // most w * h * bytesPerPixel bytes. Answers the GL id, an existing id of that name, or
    // -1 (no free slot, bad size or format).
    int CreateTextureFromImage(const char *name, int mipmapped, const uint8_t *pixels, int w, int h,
                               int bytesPerPixel, uint32_t key);

    // Fills slot `slot` from its file; answers the byte count, -1 (bad or unsupported
    // file: the reason is in the message buffer) or -2 (cannot open).
    int ReadImageFile(int slot, bool useKey, const uint8_t *key);

    // Index in g_textureList of the first entry with this name, or -1; a different file
    // under the same name shows "Same TexName dirrerent image! : " followed by the name.
    static int FindSharedTexture(const QString &name, const QString &file);

    STTEXTURE *FindTexture(const char *name);
    int FindTextureIndex(const char *name) const;
    // GL id of the named slot, or -1 (all bits set).
    unsigned int GetTextureId(const char *name) const;
    // Frees the slot's pixels and GL texture, empties the slot and drops the name's entry
    // from g_textureList (so a later load makes the texture anew). Answers 1, or -1.
    int DeleteTexture(const char *name);

    // Builds 96 display lists (characters 32..127) of a 12-pixel (large: 20-pixel)
    // semibold font, face or "Arial" when null. Needs a current context.
    void CreateSmallFont(const char *face);
    void CreateLargeFont(const char *face);
    // Draws the formatted text with the small font at the current raster position; bytes
    // outside 32..127 draw as '?'. A null format draws nothing.
    void PrintGL(const char *format, ...) __attribute__((format(printf, 2, 3)));
    int SmallFontBase() const { return m_smallFontBase; }
    int LargeFontBase() const { return m_largeFontBase; }

    // The glyph texture of the first UTF-16 unit of `character`, made on the first request
    // as "_CF_%04X" (white ink, alpha from a 128 x 128 drawing); 0 for an empty string. The
    // face takes no part: the glyph canvas font (SetGlyphFont) draws.
    int GetGlyphTexture(const QString &character, const QString &face);
    // The character shown by a glyph texture, or " ".
    QString GlyphCharacter(int glId) const { return m_charsById.value(glId, QStringLiteral(" ")); }
    // Font of the glyph canvas; "Arial" of weight 75 until set.
    void SetGlyphFont(const QFont &font);
    // How glyph pictures become textures: the main view passes its registry's LoadTexture;
    // by default CreateTextureFromImage of this store.
    using GlyphLoader =
        std::function<int(const char *name, const uint8_t *pixels, int w, int h, int bpp, uint32_t key)>;
    void SetGlyphLoader(GlyphLoader loader) { m_glyphLoader = std::move(loader); }

    // Texture of the digit atlas that DrawText3D uses.
    void SetText3DTexture(int glId) { m_text3DAtlas = glId; }
    // Digits, '.', ',', 'X', 'Y', 'Z', '+', '-' and 'm' from the atlas, centred on (x, y, z)
    // and turned by angleZ then angleX; characters of width size. Tinted by the colour.
    void DrawText3D(const char *text, int x, int y, int z, int angleZ, int angleX, double size);
    // Any text from glyph textures of the main view's store (g_glyphResource, else this).
    void DrawQString3D(const QString &text, int x, int y, int z, int angleZ, int angleX, double size);

    const char *Message() const { return m_message; }
    int Capacity() const { return m_capacity; }
    int Count() const { return m_count; }
    STTEXTURE *Slot(int i) { return (i >= 0 && i < m_count) ? &m_slots[i] : nullptr; }

private:
    int BeginTexture(const char *name, const char *file, int mipmapped);
    void ReleaseSlot(int slot);
    int BuildFont(const char *face, int pixelSize);
    void RenderGlyph(const QString &text, QImage &canvas);

    QList<int> m_glyphIds;
    QList<ushort> m_glyphCodes;
    char *m_message = nullptr;
    int m_capacity = 0, m_count = 0;
    STTEXTURE *m_slots = nullptr;
    std::unique_ptr<QFont> m_glyphFont;
    QHash<int, QString> m_charsById;
    int m_smallFontBase = 0, m_largeFontBase = 0;
    int m_text3DAtlas = 0;
    GlyphLoader m_glyphLoader;
};

// Copies of every texture entry made by any store, in creation order (name, file, GL id).
extern QList<STTEXTURE> g_textureList;
// glPushMatrix calls of the drawing code not yet popped.
extern int g_glMatrixDepth;
// Divisor of the character advance of DrawQString3D (11 at start).
extern int g_glyphSpacing;
// The store that holds the two display-list fonts for the whole program.
extern qzResource g_glText;
// The main view's store, whose glyph textures DrawQString3D uses; null: the drawing store.
extern qzResource *g_glyphResource;

// Where the store's user messages go ("Tex buffer overflows! : " ...). The program points
// it at its message box; by default the text goes to the standard error stream.
using qzMessageHook = void (*)(const QString &text);
void qzSetMessageHook(qzMessageHook hook);
void qzShowMessage(const QString &text);
