#pragma once
// Picture files for the picture commands' tests: good pictures through Qt's own writers, and
// the damaged ones built byte by byte (a header that claims a huge size, truncations, a BMP
// whose rows are missing, text under a picture's name).

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

namespace picturefiles {

// A picture of w x h pixels: each pixel's red is its column, green its row (both mod 256),
// blue 90, as encoded by Qt's writer of the format ("PNG", "BMP", "JPG").
inline QImage Gradient(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    return img;
}

inline QByteArray Encode(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

inline uint32_t Crc32(const QByteArray &bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutBigEndian(QByteArray &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

inline void PutChunk(QByteArray &out, const QByteArray &typeAndData)
{
    PutBigEndian(out, uint32_t(typeAndData.size() - 4));
    out.append(typeAndData);
    PutBigEndian(out, Crc32(typeAndData));
}

// A PNG signature, a correct IHDR chunk (8-bit RGB) for w x h pixels and the start of its
// pixel data: a header that answers its size, with pixels that never decode.
inline QByteArray PngHeaderOnly(uint32_t w, uint32_t h)
{
    QByteArray out = QByteArray::fromHex("89504e470d0a1a0a");
    QByteArray header("IHDR");
    PutBigEndian(header, w);
    PutBigEndian(header, h);
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    PutChunk(out, header);
    PutChunk(out, QByteArray("IDAT") + QByteArray(8, '\0'));
    return out;
}

struct BadPicture {
    const char *what;
    const char *fileName;
    QByteArray bytes;
    bool tooLarge; // refused for its size (else: damaged)
};

// The damaged pictures every picture command must refuse without a change.
inline QList<BadPicture> BadPictures()
{
    const QByteArray png = Encode(Gradient(64, 48), "PNG");
    const QByteArray bmp = Encode(Gradient(40, 30), "BMP");
    return {
        {"an empty file", "empty.png", QByteArray(), false},
        {"a PNG cut in its pixel data", "cut.png", png.left(png.size() / 2), false},
        {"a header of 100000 x 100000 pixels", "huge.png", PngHeaderOnly(100000, 100000), true},
        {"a BMP without its rows", "rows.bmp", bmp.left(70), false},
        {"text named .png", "note.png", QByteArray("this is a note, not a picture\n"), false},
    };
}

} // namespace picturefiles
