/*
 * Decodes BMP, TGA, PNG and DDS files into an STIMAGEDATA for the texture store. ReadImageFile
 * resets the output and the message, opens the file into a Reader and picks a decoder from the
 * path's last three letters. On a negative answer it resets the output again. Each decoder checks
 * its header and the file length before it sizes any buffer, fills width, height, bytes per pixel
 * and alpha, and answers the pixel byte count; every failure goes through Reader::Fail, which
 * writes the reason and answers -1. BMP and TGA rows come from the open QFile through ReadRows,
 * PNG is decoded by QImageReader from the path, and DDS keeps its compressed blocks as they lie in
 * the file.
 */
#include "view/qz/qzImageFile.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Shared by every decoder: the open file plus the buffer Fail writes into. message is never null
// here, because ReadImageFile passes an 8-byte scratch array when the caller gives none.
struct Reader {
    QFile file;
    char *message;
    int messageSize;

    // Formats the reason into message, cut to messageSize, and answers -1 so that a decoder can
    // return the call directly.
    int Fail(const char *format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, format);
        std::vsnprintf(message, size_t(messageSize), format, args);
        va_end(args);
        return -1;
    }
    // Refuses negative values and any range that runs past the end of the file before it seeks, so
    // a short file fails instead of giving partial data; success needs exactly n bytes read.
    bool ReadAt(int64_t offset, void *dest, int64_t n)
    {
        if (offset < 0 || n < 0 || offset + n > file.size() || !file.seek(offset))
            return false;
        return file.read(static_cast<char *>(dest), n) == n;
    }
};

// Little-endian 32-bit value; the top byte is widened first so that bit 31 never goes through a
// signed int shift.
uint32_t U32(const uint8_t *p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t *p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// Accepts sides from 1 to kMaxImageSide; zero, negative and huge values from damaged headers fail
// here.
bool SideOk(int64_t side)
{
    return side > 0 && side <= kMaxImageSide;
}

// Magenta is the transparent colour of 32-bit pictures.
void MagentaToClear(std::vector<uint8_t> &px)
{
    // Steps 4 bytes at a time; a pixel whose first three bytes are FF 00 FF gets its middle byte
    // and its alpha changed, so FF 00 FF xx becomes FF FF FF 00.
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        if (px[i] == 0xFF && px[i + 1] == 0x00 && px[i + 2] == 0xFF) {
            px[i + 1] = 0xFF;
            px[i + 3] = 0x00;
        }
}

// 3-byte pixels with a colour key become 4-byte pixels with alpha.
void ApplyKey24(STIMAGEDATA &img, const uint8_t *key)
{
    // Turns n 3-byte pixels into n*4 bytes: a 2x2 picture goes from 12 to 16 bytes. The key is
    // compared with each pixel's stored bytes in order.
    const size_t n = size_t(img.width) * size_t(img.height);
    std::vector<uint8_t> out(n * 4);
    const uint8_t *s = img.pixels.data();
    for (size_t i = 0; i < n; ++i, s += 3) {
        uint8_t *d = &out[i * 4];
        if (key[3] == 0xAA) {
            d[0] = d[1] = d[2] = 0xFF;
            d[3] = s[0];
        } else {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = (s[0] == key[0] && s[1] == key[1] && s[2] == key[2]) ? 0x00 : 0xFF;
        }
    }
    // The caller's buffer is replaced by the 4-byte one; bytesPerPixel and alpha change with it so
    // readers see the new layout.
    img.pixels.swap(out);
    img.bytesPerPixel = 4;
    img.alpha = 1;
}

// Reads `height` rows of `packed` bytes that lie `stride` bytes apart from `offset` on:
// one read of the whole block, then the padding squeezed out in place.
bool ReadRows(Reader &r, int64_t offset, int64_t stride, int64_t packed, int height, uint8_t *dest)
{
    // The last row starts stride*(height-1) bytes in and needs only packed bytes, so its padding
    // may be missing. Example: 3 rows of 30 bytes with stride 32 need 32*2+30 = 94 bytes from
    // offset.
    if (offset + stride * (height - 1) + packed > r.file.size())
        return false;
    // Without padding the rows are contiguous and go straight into dest in one read.
    if (stride == packed)
        return r.ReadAt(offset, dest, packed * height);
    std::vector<uint8_t> block(size_t(stride * (height - 1) + packed));
    if (!r.ReadAt(offset, block.data(), int64_t(block.size())))
        return false;
    // Each row moves from its padded place in block to its packed place in dest.
    for (int y = 0; y < height; ++y)
        std::memcpy(dest + packed * y, block.data() + stride * y, size_t(packed));
    return true;
}

int ReadBmp(Reader &r, const char *path, const uint8_t *key, STIMAGEDATA &img)
{
    uint8_t h[54];
    if (!r.ReadAt(0, h, sizeof(h)))
        return r.Fail("Short image header %s\n", path);
    // Offsets as in the table of the header file; width and height are read as signed 32-bit so
    // that a negative height can be seen.
    const uint32_t offset = U32(h + 10), infoSize = U32(h + 14), compression = U32(h + 30);
    const int64_t width = int32_t(U32(h + 18));
    int64_t height = int32_t(U32(h + 22));
    const int bits = U16(h + 28);
    // A negative height marks a top-down file; only its size is kept and the rows stay in file
    // order.
    if (height < 0)
        height = -height;
    if (h[0] != 'B' || h[1] != 'M' || infoSize < 40 || offset < 54)
        return r.Fail("Not supported image format %s\n", path);
    if (!SideOk(width) || !SideOk(height))
        return r.Fail("Not supported image format %s (size %lld x %lld)\n", path, (long long)width,
                      (long long)height);
    // Only uncompressed 24-bit, and 32-bit with compression 0 or 3, pass; with 3 no bit masks are
    // read and the bytes are taken as they lie.
    if (!((bits == 24 && compression == 0) || (bits == 32 && (compression == 0 || compression == 3))))
        return r.Fail("Not supported image format %s (%d bits)\n", path, bits);
    const int bpp = bits / 8;
    // Rows are padded to a multiple of 4 bytes: width 10 at 24 bits gives packed 30 and stride 32.
    const int64_t packed = width * bpp, stride = (packed + 3) / 4 * 4;
    // The file must hold every row before anything is allocated for them.
    if (offset + stride * (height - 1) + packed > r.file.size())
        return r.Fail("Short image data %s\n", path);
    img.width = int(width);
    img.height = int(height);
    img.bytesPerPixel = bpp;
    img.alpha = bpp == 4;
    img.pixels.resize(size_t(packed * height));
    if (!ReadRows(r, offset, stride, packed, img.height, img.pixels.data()))
        return r.Fail("Short image data %s\n", path);
    // 32-bit pictures carry their transparency as magenta; only 24-bit ones use the caller's
    // colour key.
    if (bpp == 4)
        MagentaToClear(img.pixels);
    else if (key)
        ApplyKey24(img, key);
    return int(img.pixels.size());
}

int ReadTga(Reader &r, const char *path, STIMAGEDATA &img)
{
    uint8_t h[18];
    if (!r.ReadAt(0, h, sizeof(h)))
        return r.Fail("Short image header %s\n", path);
    // Header fields as in the TGA table of the header file; all single bytes except the three u16
    // values below.
    const int idLength = h[0], mapType = h[1], type = h[2], mapEntryBits = h[7], bits = h[16];
    const int64_t mapLength = U16(h + 5), width = U16(h + 12), height = U16(h + 14);
    // Only type 2 is read; a colour map may be present but is skipped, never used.
    if (type != 2 || mapType > 1 || (bits != 24 && bits != 32))
        return r.Fail("Not supported image format %s (type %d, %d bits)\n", path, type, bits);
    if (!SideOk(width) || !SideOk(height))
        return r.Fail("Not supported image format %s (size %lld x %lld)\n", path, (long long)width,
                      (long long)height);
    // Rows follow the 18-byte header, the id field and any colour map: id length 0 with 256 map
    // entries of 24 bits puts them at 18+0+256*3 = 786.
    const int64_t offset = 18 + idLength + (mapType == 1 ? mapLength * ((mapEntryBits + 7) / 8) : 0);
    const int bpp = bits / 8;
    const int64_t packed = width * bpp;
    if (offset + packed * height > r.file.size())
        return r.Fail("Short image data %s\n", path);
    std::vector<uint8_t> raw(size_t(packed * height));
    // TGA rows have no padding, so stride equals packed and ReadRows does a single read.
    if (!ReadRows(r, offset, packed, packed, int(height), raw.data()))
        return r.Fail("Short image data %s\n", path);
    // Descriptor bit 0x20 means the first stored row is the top; such files are read in reverse so
    // the output is bottom-up.
    const bool topDown = (h[17] & 0x20) != 0;
    img.width = int(width);
    img.height = int(height);
    img.bytesPerPixel = 4;
    img.alpha = 1;
    img.pixels.resize(size_t(width * height * 4));
    for (int64_t y = 0; y < height; ++y) {
        // For a top-down file of height 4, output row 0 takes stored row 3.
        const uint8_t *s = &raw[size_t((topDown ? height - 1 - y : y) * packed)];
        uint8_t *d = &img.pixels[size_t(y * width * 4)];
        for (int64_t x = 0; x < width; ++x, s += bpp, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // 24-bit sources get alpha 0xFF, so a TGA always comes out with 4 bytes a pixel.
            d[3] = bpp == 4 ? s[3] : 0xFF;
        }
    }
    MagentaToClear(img.pixels);
    return int(img.pixels.size());
}

int ReadPng(Reader &r, const char *path, const uint8_t *key, STIMAGEDATA &img)
{
    // QImageReader opens the path on its own, so the Reader's handle is closed first.
    r.file.close();
    QImageReader reader(QString::fromLocal8Bit(path), "png");
    // The size comes from the header before any decoding, so an oversize picture fails before
    // pixel memory is allocated.
    const QSize size = reader.size();
    if (!size.isValid() || !SideOk(size.width()) || !SideOk(size.height()))
        return r.Fail("Not supported image format %s\n", path);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return r.Fail("Damaged image %s\n", path);
    const bool alpha = image.hasAlphaChannel();
    // The conversion gives one QRgb word per pixel whatever the file's depth or palette.
    image = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int w = image.width(), hgt = image.height(), bpp = alpha ? 4 : 3;
    img.width = w;
    img.height = hgt;
    img.bytesPerPixel = bpp;
    img.alpha = alpha;
    img.pixels.resize(size_t(w) * size_t(hgt) * size_t(bpp));
    // Scan line hgt-1-y feeds output row y, so output row 0 is the picture's bottom row, as in
    // BMP.
    for (int y = 0; y < hgt; ++y) {
        // Format_(A)RGB32 words are B, G, R, A in memory on little-endian machines.
        const QRgb *s = reinterpret_cast<const QRgb *>(image.constScanLine(hgt - 1 - y));
        uint8_t *d = &img.pixels[size_t(y) * size_t(w) * size_t(bpp)];
        for (int x = 0; x < w; ++x, d += bpp) {
            // Channels are taken from the word by value and written B, G, R, with A only for
            // pictures that have alpha.
            d[0] = uint8_t(qBlue(s[x]));
            d[1] = uint8_t(qGreen(s[x]));
            d[2] = uint8_t(qRed(s[x]));
            if (alpha)
                d[3] = uint8_t(qAlpha(s[x]));
        }
    }
    // Only opaque PNGs take the colour key, since ApplyKey24 expects 3-byte pixels.
    if (!alpha && key)
        ApplyKey24(img, key);
    return int(img.pixels.size());
}

int ReadDds(Reader &r, const char *path, STIMAGEDATA &img)
{
    uint8_t h[128];
    // The 128-byte header must be there in full and start with the four-character magic.
    if (!r.ReadAt(0, h, sizeof(h)) || std::memcmp(h, "DDS ", 4) != 0)
        return r.Fail("Not supported image format %s\n", path);
    const int64_t height = U32(h + 12), width = U32(h + 16);
    const uint32_t mipmaps = U32(h + 28);
    // blockBytes is the size of one 4x4 block: 8 for DXT1, 16 for DXT3 and DXT5.
    int format = 0, blockBytes = 16;
    if (std::memcmp(h + 84, "DXT1", 4) == 0) {
        format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        blockBytes = 8;
    } else if (std::memcmp(h + 84, "DXT3", 4) == 0) {
        format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    } else if (std::memcmp(h + 84, "DXT5", 4) == 0) {
        format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    } else {
        return r.Fail("Not supported image format %s (compression)\n", path);
    }
    if (!SideOk(width) || !SideOk(height))
        return r.Fail("Not supported image format %s (size %lld x %lld)\n", path, (long long)width,
                      (long long)height);
    // The level sizes follow from the picture size; the header's own length field is not
    // trusted. Levels that the file does not hold in full are left out.
    const int64_t available = r.file.size() - 128;
    int64_t total = 0, w = width, hh = height;
    int levels = 0;
    // A mipmap count of 0 or 1 means one level; larger counts are capped at 15.
    const int wanted = mipmaps > 1 ? int(std::min<uint32_t>(mipmaps, 15)) : 1;
    while (levels < wanted) {
        // Each level holds ceil(w/4)*ceil(h/4) blocks: DXT1 at 256x128 gives 64*32*8 = 16384
        // bytes, the next level 128x64 gives 4096.
        const int64_t size = ((w + 3) / 4) * ((hh + 3) / 4) * blockBytes;
        if (total + size > available)
            break;
        total += size;
        ++levels;
        // Stops after the 1x1 level even when the header asks for more, because halving no longer
        // changes the size.
        if (w == 1 && hh == 1)
            break;
        w = std::max<int64_t>(1, w / 2);
        hh = std::max<int64_t>(1, hh / 2);
    }
    if (levels == 0)
        return r.Fail("Short image data %s\n", path);
    img.width = int(width);
    img.height = int(height);
    img.bytesPerPixel = 4;
    // Only DXT5 counts as a picture with alpha.
    img.alpha = format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    img.mipmapCount = levels;
    img.compressedFormat = format;
    img.pixels.resize(size_t(total));
    // All counted levels come in one read from byte 128; total was checked against the file length
    // in the loop above.
    if (!r.ReadAt(128, img.pixels.data(), total))
        return r.Fail("Short image data %s\n", path);
    return int(total);
}

} // namespace

int ReadImageFile(const char *path, const uint8_t *key, STIMAGEDATA &out, char *message, int messageSize)
{
    // Resetting first means no failure leaves fields from an earlier picture.
    out = STIMAGEDATA();
    if (message && messageSize > 0)
        message[0] = '\0';
    char scratch[8];
    // Without a caller buffer the reasons go to the scratch array, so Fail never writes through
    // null.
    Reader r{QFile(), message ? message : scratch, message ? messageSize : int(sizeof(scratch))};
    // A null path and a file that cannot be opened answer -2 and write no message.
    if (!path)
        return -2;
    r.file.setFileName(QString::fromLocal8Bit(path));
    if (!r.file.open(QIODevice::ReadOnly))
        return -2;
    const size_t len = std::strlen(path);
    // The last three characters, compared ignoring case: "a/b.PNG" gives "PNG" and ReadPng. A path
    // shorter than three characters matches no kind and fails as unsupported.
    const char *kind = len >= 3 ? path + len - 3 : "";
    int result;
    if (strcasecmp(kind, "bmp") == 0)
        result = ReadBmp(r, path, key, out);
    else if (strcasecmp(kind, "tga") == 0)
        result = ReadTga(r, path, out);
    else if (strcasecmp(kind, "png") == 0)
        result = ReadPng(r, path, key, out);
    else if (strcasecmp(kind, "dds") == 0)
        result = ReadDds(r, path, out);
    else
        result = r.Fail("Not supported image format %s\n", path);
    if (result < 0)
        out = STIMAGEDATA();
    return result;
}
