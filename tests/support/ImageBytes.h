#pragma once
// Image files built byte by byte from their formats, for reader and texture tests. Pixels
// are given top-down as (r, g, b, a) and written in each format's own order.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <vector>
#include <zlib.h>

namespace ImageBytes {

struct Rgba {
    uint8_t r, g, b, a;
};

inline void Put16(QByteArray &out, uint16_t v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
inline void Put32(QByteArray &out, uint32_t v)
{
    Put16(out, uint16_t(v & 0xFFFF));
    Put16(out, uint16_t(v >> 16));
}
inline void Put32BE(QByteArray &out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.append(char((v >> s) & 0xFF));
}

// A BMP of 24 or 32 bits: 54-byte header, then `gap` spare bytes before the rows (the
// data offset says so), rows bottom-up (top-down with a negative height when topDown),
// 24-bit rows padded to 4 bytes.
inline QByteArray Bmp(int w, int h, int bits, const std::vector<Rgba> &px, bool topDown = false, int gap = 0)
{
    const int bpp = bits / 8, stride = (w * bpp + 3) / 4 * 4;
    QByteArray out("BM");
    Put32(out, uint32_t(54 + gap + stride * h));
    Put32(out, 0);
    Put32(out, uint32_t(54 + gap));
    Put32(out, 40);
    Put32(out, uint32_t(w));
    Put32(out, uint32_t(topDown ? -h : h));
    Put16(out, 1);
    Put16(out, uint16_t(bits));
    Put32(out, 0);
    Put32(out, uint32_t(stride * h));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    out.append(QByteArray(gap, char(0x77)));
    for (int row = 0; row < h; ++row) {
        const int y = topDown ? row : h - 1 - row;
        QByteArray line;
        for (int x = 0; x < w; ++x) {
            const Rgba &p = px[size_t(y * w + x)];
            line.append(char(p.b)).append(char(p.g)).append(char(p.r));
            if (bpp == 4)
                line.append(char(p.a));
        }
        line.append(QByteArray(stride - line.size(), char(0x55)));
        out.append(line);
    }
    return out;
}

// An uncompressed true-colour TGA of 24 or 32 bits with an id field, rows bottom-up.
inline QByteArray Tga(int w, int h, int bits, const std::vector<Rgba> &px, const QByteArray &id = "id")
{
    QByteArray out;
    out.append(char(id.size())).append(char(0)).append(char(2));
    out.append(QByteArray(5, '\0'));
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint16_t(w));
    Put16(out, uint16_t(h));
    out.append(char(bits)).append(char(bits == 32 ? 8 : 0));
    out.append(id);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Rgba &p = px[size_t(y * w + x)];
            out.append(char(p.b)).append(char(p.g)).append(char(p.r));
            if (bits == 32)
                out.append(char(p.a));
        }
    return out;
}

inline void PngChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    Put32BE(out, uint32_t(data.size()));
    QByteArray body(type, 4);
    body.append(data);
    out.append(body);
    Put32BE(out, uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
}

// A PNG of colour type 6 (RGBA) or 2 (RGB), 8 bits, filter 0 on every row.
inline QByteArray Png(int w, int h, bool alpha, const std::vector<Rgba> &px)
{
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    Put32BE(ihdr, uint32_t(w));
    Put32BE(ihdr, uint32_t(h));
    ihdr.append(char(8)).append(char(alpha ? 6 : 2)).append(char(0)).append(char(0)).append(char(0));
    PngChunk(out, "IHDR", ihdr);
    QByteArray raw;
    for (int y = 0; y < h; ++y) {
        raw.append(char(0));
        for (int x = 0; x < w; ++x) {
            const Rgba &p = px[size_t(y * w + x)];
            raw.append(char(p.r)).append(char(p.g)).append(char(p.b));
            if (alpha)
                raw.append(char(p.a));
        }
    }
    uLongf len = compressBound(uLong(raw.size()));
    QByteArray z(int(len), '\0');
    compress(reinterpret_cast<Bytef *>(z.data()), &len, reinterpret_cast<const Bytef *>(raw.constData()),
             uLong(raw.size()));
    z.resize(int(len));
    PngChunk(out, "IDAT", z);
    PngChunk(out, "IEND", QByteArray());
    return out;
}

// A picture of distinct colours: every pixel differs from its neighbours and its mirror.
inline std::vector<Rgba> Pattern(int w, int h)
{
    std::vector<Rgba> px(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y * w + x)] = Rgba{uint8_t(10 + x * 20), uint8_t(5 + y * 30),
                                         uint8_t(200 - x * 7 - y * 3), uint8_t(255 - x - y * 9)};
    return px;
}

// The bytes the texture store keeps: rows bottom-up, B, G, R (, A).
inline std::vector<uint8_t> StoreOrder(int w, int h, int bpp, const std::vector<Rgba> &px)
{
    std::vector<uint8_t> out;
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Rgba &p = px[size_t(y * w + x)];
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
            if (bpp == 4)
                out.push_back(p.a);
        }
    return out;
}

} // namespace ImageBytes
