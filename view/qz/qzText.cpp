// GL text of qzResource: display-list fonts, glyph textures and 3-D text. Glyphs are drawn
// with QPainter from a QFont; fontconfig supplies fallback fonts for characters the face
// lacks, so Korean, Chinese and Japanese come from the installed CJK fonts.
#include "view/qz/qzResource.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

// The store that holds the program's small and large display-list fonts.
qzResource g_glText;

// Draws each character 32..127 with white, unsmoothed text on a black image, keeps the pixels
// whose green is 128 or more as set bits, and compiles each bitmap into list base + c - 32. It
// answers the list base, or 0 when glGenLists fails; PrintGL reads a base of 0 as "no font built".
int qzResource::BuildFont(const char *face, int pixelSize)
{
    QFont font(QString::fromLocal8Bit(face && *face ? face : "Arial"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::DemiBold);
    // A GL bitmap has one bit a pixel: draw without smoothing so the threshold is exact.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const int ascent = metrics.ascent(), descent = metrics.descent();
    // Every bitmap has the full line height, so the baselines of all characters line up.
    const int height = qMax(1, ascent + descent);
    const int base = int(glGenLists(96));
    if (base == 0)
        return 0;
    // The packed rows are not padded to four bytes, so the unpack alignment is set to 1 while the
    // lists compile and then put back.
    GLint oldAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int c = 32; c < 128; ++c) {
        const QChar ch(c);
        const int advance = qMax(0, metrics.horizontalAdvance(ch));
        // The width is two columns wider than the advance and at least one pixel.
        const int width = qMax(1, advance + 2);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        // Character 127 gets a blank bitmap that still moves the raster position by its advance.
        if (c != 127) {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(0, ascent, QString(ch));
        }
        // Rows bottom-up, most significant bit first, as glBitmap wants them.
        const int rowBytes = (width + 7) / 8;
        std::vector<GLubyte> bits(size_t(rowBytes) * size_t(height), 0);
        for (int y = 0; y < height; ++y) {
            // Qt scan lines run top-down, so GL row y reads image row height - 1 - y.
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(height - 1 - y));
            for (int x = 0; x < width; ++x)
                if (qGreen(line[x]) >= 128)
                    bits[size_t(y * rowBytes + x / 8)] |= GLubyte(0x80 >> (x % 8));
        }
        glNewList(GLuint(base + c - 32), GL_COMPILE);
        // A y origin of descent puts the baseline at the raster position, and an x move of advance
        // steps the position for the next call.
        glBitmap(width, height, 0.0f, float(descent), float(advance), 0.0f, bits.data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
    return base;
}

void qzResource::CreateSmallFont(const char *face)
{
    m_smallFontBase = BuildFont(face, 12);
}

void qzResource::CreateLargeFont(const char *face)
{
    m_largeFontBase = BuildFont(face, 20);
}

void qzResource::PrintGL(const char *format, ...)
{
    if (!format || m_smallFontBase == 0)
        return;
    char text[2048];
    va_list args;
    va_start(args, format);
    // vsnprintf answers the full length the text would need. Anything past 2047 characters is cut,
    // so len is clamped: n = 3000 gives len = 2047.
    const int n = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (n <= 0)
        return;
    const int len = n < int(sizeof(text)) ? n : int(sizeof(text)) - 1;
    // Only the 96 lists of this font exist: any other byte would call a stranger's list.
    for (int i = 0; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 127)
            text[i] = '?';
    }
    // With base - 32 each byte c calls list base + c - 32. The push and pop keep the caller's list
    // base unchanged.
    glPushAttrib(GL_LIST_BIT);
    glListBase(GLuint(m_smallFontBase - 32));
    glCallLists(len, GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

void qzResource::SetGlyphFont(const QFont &font)
{
    m_glyphFont = std::make_unique<QFont>(font);
}

// Black text at 50 points is centred in a box moved 12 pixels left and 5 up, on a white canvas.
// The default font is made on first use when SetGlyphFont has not been called.
void qzResource::RenderGlyph(const QString &text, QImage &canvas)
{
    if (!m_glyphFont) {
        m_glyphFont = std::make_unique<QFont>(QStringLiteral("Arial"));
        m_glyphFont->setWeight(75);
    }
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.fillRect(QRect(0, 2, kGlyphCanvas, kGlyphCanvas), Qt::white);
    QFont font(*m_glyphFont);
    font.setPointSize(50);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(-12, -5, kGlyphCanvas, kGlyphCanvas), Qt::AlignHCenter | Qt::AlignVCenter, text);
}

// Known codes are looked up in the parallel lists m_glyphCodes and m_glyphIds, which share
// indices. Only a new code is drawn and uploaded.
int qzResource::GetGlyphTexture(const QString &character, const QString &face)
{
    Q_UNUSED(face);
    if (character.isEmpty())
        return 0;
    const ushort code = character.at(0).unicode();
    const int known = m_glyphCodes.indexOf(code);
    if (known >= 0)
        return m_glyphIds.at(known);
    QImage canvas(kGlyphCanvas, kGlyphCanvas, QImage::Format_RGB32);
    RenderGlyph(character, canvas);
    // Rows bottom-up, B, G, R: the layout of a 24-bit picture of 128 pixels a row.
    std::vector<uint8_t> rows(size_t(kGlyphCanvas) * kGlyphCanvas * 3);
    for (int y = 0; y < kGlyphCanvas; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(kGlyphCanvas - 1 - y));
        uint8_t *d = &rows[size_t(y) * kGlyphCanvas * 3];
        for (int x = 0; x < kGlyphCanvas; ++x, d += 3) {
            d[0] = uint8_t(qBlue(line[x]));
            d[1] = uint8_t(qGreen(line[x]));
            d[2] = uint8_t(qRed(line[x]));
        }
    }
    // The code becomes four upper-case hex digits, for example 'A' (0x41) becomes "_CF_0041" and
    // 0xAC00 becomes "_CF_AC00".
    const QByteArray name = QStringLiteral("_CF_%1").arg(code, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    const int id = m_glyphLoader
                       ? m_glyphLoader(name.constData(), rows.data(), kGlyphCanvas, kGlyphCanvas, 3, kInkKey)
                       : CreateTextureFromImage(name.constData(), 0, rows.data(), kGlyphCanvas, kGlyphCanvas,
                                                3, kInkKey);
    // A failed upload (0 or -1) is not cached, so the next request for the same character tries
    // again.
    if (id <= 0)
        return id;
    m_glyphCodes.append(code);
    m_glyphIds.append(id);
    m_charsById.insert(id, QString(character.at(0)));
    return id;
}

// Shared state of both 3-D text drawers; the caller pops it with EndText3D.
static void BeginText3D(int x, int y, int z, int angleZ, int angleX)
{
    // The attribute push and the matrix push are undone together by EndText3D. g_glMatrixDepth is
    // kept in step with the matrix stack.
    glPushAttrib(0xFFFFF);
    glPushMatrix();
    ++g_glMatrixDepth;
    // In GL order, vertices are turned about X first, then about Z, and then moved to (x, y, z).
    glTranslated(x, y, z);
    glRotated(angleZ, 0.0, 0.0, 1.0);
    glRotated(angleX, 1.0, 0.0, 0.0);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Lighting is off and the mode is modulate, so the texel is multiplied by the current colour,
    // which gives the tint.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
}

static void EndText3D()
{
    glPopMatrix();
    --g_glMatrixDepth;
    glPopAttrib();
}

// The atlas has 6 columns and 3 rows. '7' maps to cell 8, which is column 2 of row 1. Characters
// without a cell answer -1.
static int AtlasCell(char c)
{
    if (c >= '0' && c <= '4')
        return c - '0';
    if (c >= '5' && c <= '9')
        return c - '5' + 6;
    switch (c) {
    case '.':
        return 5;
    case ',':
        return 11;
    case 'X':
        return 12;
    case 'Y':
        return 13;
    case 'Z':
        return 14;
    case '+':
        return 15;
    case '-':
        return 16;
    case 'm':
        return 17;
    default:
        return -1;
    }
}

void qzResource::DrawText3D(const char *text, int x, int y, int z, int angleZ, int angleX, double size)
{
    if (!text)
        return;
    BeginText3D(x, y, z, angleZ, angleX);
    glBindTexture(GL_TEXTURE_2D, GLuint(m_text3DAtlas));
    const int length = int(std::strlen(text));
    // For example, size 10 gives a height of about 16.19, and 4 characters give x0 = -20, so the
    // string is centred.
    const double height = size * 3.66 / 2.26;
    const int x0 = int(-0.5 * size * length), y0 = int(-0.5 * height);
    for (int i = 0; i < length; ++i) {
        const int cell = AtlasCell(text[i]);
        // A skipped character still keeps its place, because the position comes from i and not
        // from a count of drawn cells.
        if (cell < 0)
            continue;
        const double left = i * size + x0, right = left + size;
        const double uLeft = (cell % 6) / 6.0, uRight = (cell % 6 + 1) / 6.0;
        // Row 1 gives vTop of about 0.3688 and vBottom of about 0.6008, a band inside the cell.
        const double vTop = (cell / 6) / 3.0 + 0.03542435424, vBottom = vTop + 0.26199 - 0.03;
        glBegin(GL_POLYGON);
        glTexCoord2d(uLeft, vTop);
        glVertex3d(left, y0 + height, 0.0);
        glTexCoord2d(uLeft, vBottom);
        glVertex3d(left, y0, 0.0);
        glTexCoord2d(uRight, vBottom);
        glVertex3d(right, y0, 0.0);
        glTexCoord2d(uRight, vTop);
        glVertex3d(right, y0 + height, 0.0);
        glEnd();
    }
    EndText3D();
}

void qzResource::DrawQString3D(const QString &text, int x, int y, int z, int angleZ, int angleX, double size)
{
    qzResource *glyphs = g_glyphResource ? g_glyphResource : this;
    // Glyph textures are made before the matrix and attributes are pushed.
    std::vector<int> ids;
    ids.reserve(size_t(text.size()));
    for (int i = 0; i < text.size(); ++i)
        ids.push_back(glyphs->GetGlyphTexture(QString(text.at(i)), QStringLiteral("Arial")));
    BeginText3D(x, y, z, angleZ, angleX);
    // Characters step by less than their quad width, so neighbouring quads overlap and blending
    // shows only the ink. Spacing 11 and size 22 give an advance of 7.7.
    const double advance = 3.85 / (g_glyphSpacing > 0 ? g_glyphSpacing : 11) * size;
    // The centring uses size, not the advance: 3 characters of size 20 give x0 = -30.
    const int x0 = int(text.size() * (-0.5 * size)), y0 = int(-0.5 * size);
    for (int i = 0; i < text.size(); ++i) {
        if (ids[size_t(i)] <= 0)
            continue;
        glBindTexture(GL_TEXTURE_2D, GLuint(ids[size_t(i)]));
        const double left = i * advance + x0;
        glBegin(GL_QUADS);
        // A v of 0.97 leaves out the top strip of the glyph picture.
        glTexCoord2d(0.0, 0.97);
        glVertex3d(left, y0 + size, 0.0);
        glTexCoord2d(0.0, 0.0);
        glVertex3d(left, y0, 0.0);
        glTexCoord2d(1.0, 0.0);
        glVertex3d(left + size, y0, 0.0);
        glTexCoord2d(1.0, 0.97);
        glVertex3d(left + size, y0 + size, 0.0);
        glEnd();
    }
    EndText3D();
}
