#pragma once
// Pictures the user brings in: the picture split into blocks and the picture laid on the
// workspace floor (PNG, JPG, BMP; the kind is taken from the bytes, not from the name).
//
// A picture file is outside input: its header is read first and a side beyond the limit is
// refused before a single pixel is decoded, so a header claiming 100000 x 100000 pixels costs
// nothing. Anything Qt's readers cannot decode whole (empty, truncated, text under a picture
// name) is damaged. The caller shows the message; nothing here opens a dialog.

#include <QImage>
#include <QString>

enum class PictureStatus {
    Ok,
    TooLarge, // a side above the limit (from the header)
    Damaged,  // unreadable header, unknown kind, or pixels that do not decode
};

// The longest side the picture commands take.
constexpr int kMaxPictureSide = 4096;

// Reads the header of the picture at path: TooLarge when a side exceeds maxSide, Damaged when
// no size can be read; only then the pixels, decoded into *picture (not null) as 32 bits a
// pixel (QImage::Format_RGB32, alpha dropped: the colours a transparent pixel has underneath);
// Damaged when they do not decode whole. *picture is written only when Ok is answered.
PictureStatus ReadPicture(const QString &path, int maxSide, QImage *picture);
