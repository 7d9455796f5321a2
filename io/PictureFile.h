#pragma once
// Pictures the user brings in: the picture split into blocks and the picture laid on the
// workspace floor (PNG, JPG, BMP; the kind is taken from the bytes, not from the name).
//
// A picture file is outside input: its header is read first and a side beyond the limit is
// refused before a single pixel is decoded, so a header claiming 100000 x 100000 pixels costs
// nothing. Anything Qt's readers cannot decode whole (empty, truncated, text under a picture
// name) is damaged. The caller shows the message; nothing here opens a dialog.

#include <QImage>
#include <QSize>
#include <QString>

enum class PictureStatus {
    Ok,
    TooLarge, // a side above the limit (from the header)
    Damaged,  // unreadable header, unknown kind, or pixels that do not decode
};

// The longest side the picture commands take.
constexpr int kMaxPictureSide = 4096;

// Reads only the header of the picture at path. Answers Ok with *size set (may be null),
// TooLarge when a side exceeds maxSide, Damaged when no size can be read. Changes nothing.
PictureStatus ProbePicture(const QString &path, int maxSide, QSize *size);

// Probes, then decodes the picture at path into *picture (not null) as 32 bits a pixel
// (QImage::Format_RGB32, alpha dropped: the colours a transparent pixel has underneath).
// *picture is written only when Ok is answered.
PictureStatus ReadPicture(const QString &path, int maxSide, QImage *picture);
