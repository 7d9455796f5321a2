// BMP, the one kind whose truncation Qt's reader does not notice (it answers the rows it has
// and leaves the rest undefined), is checked against its header first. Little-endian:
//   0  "BM"                       14  u32 size of the info header (>= 40)
//   2  u32 file size (not trusted) 18  i32 width, 22 i32 height (< 0: rows top-down)
//   10 u32 offset of the rows      28  u16 bits per pixel, 30 u32 compression (0 rows as they
//                                      are, 3 with bit masks; else run-length coded)
//                                  34  u32 size of the coded rows
// Uncompressed rows are padded to 4 bytes: the file must hold offset + row bytes x |height|.
#include "io/PictureFile.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

namespace {

uint32_t Le32(const uchar *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Whether the BMP at path holds all the bytes its header promises.
bool BmpComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(54);
    if (head.size() < 54)
        return false;
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    const int64_t offset = Le32(h + 10);
    const int64_t width = int32_t(Le32(h + 18)), height = std::llabs(int32_t(Le32(h + 22)));
    const int64_t bits = int64_t(h[28]) | int64_t(h[29]) << 8;
    const uint32_t compression = Le32(h + 30);
    // Sides beyond any picture taken are refused before they enter the products below.
    if (width <= 0 || height <= 0 || width > (1 << 20) || height > (1 << 20))
        return false;
    int64_t rows = Le32(h + 34);
    if (compression == 0 || compression == 3)
        rows = (width * bits + 31) / 32 * 4 * height;
    return offset >= 54 && offset + rows <= file.size();
}

// One reader per call: the kind comes from the content only, so a text file named .png is
// not handed to the PNG decoder on the strength of its name.
void Prepare(QImageReader &reader, const QString &path)
{
    reader.setFileName(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoDetectImageFormat(true);
}

PictureStatus SizeStatus(const QSize &size, int maxSide)
{
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0)
        return PictureStatus::Damaged;
    if (size.width() > maxSide || size.height() > maxSide)
        return PictureStatus::TooLarge;
    return PictureStatus::Ok;
}

} // namespace

PictureStatus ReadPicture(const QString &path, int maxSide, QImage *picture)
{
    QImageReader reader;
    Prepare(reader, path);
    if (!reader.canRead())
        return PictureStatus::Damaged;
    const QSize size = reader.size();
    const PictureStatus status = SizeStatus(size, maxSide);
    if (status != PictureStatus::Ok)
        return status;
    if (reader.format() == "bmp" && !BmpComplete(path))
        return PictureStatus::Damaged;
    QImage decoded;
    // A reader that stops early (truncated rows) answers false even when it has a picture.
    if (!reader.read(&decoded) || decoded.isNull() || decoded.size() != size)
        return PictureStatus::Damaged;
    *picture = decoded.convertToFormat(QImage::Format_RGB32);
    return picture->isNull() ? PictureStatus::Damaged : PictureStatus::Ok;
}
