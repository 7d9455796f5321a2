// The picture reader of the picture commands: sizes from the header before any decoding, the
// damaged files refused, every picture handed on as 32 bits a pixel.

#include "io/PictureFile.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace picturefiles;

TEST(PictureFile, DamagedAndOversizedFilesAreRefusedWithoutAPicture)
{
    const QString dir = TestEnv::MakeDir(QStringLiteral("bad"));
    for (const BadPicture &bad : BadPictures()) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(bad.fileName);
        ASSERT_TRUE(TestEnv::WriteFile(path, bad.bytes));
        const PictureStatus expected = bad.tooLarge ? PictureStatus::TooLarge : PictureStatus::Damaged;
        QImage picture(3, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_EQ(ReadPicture(path, kMaxPictureSide, &picture), expected) << bad.what;
        EXPECT_EQ(picture.size(), QSize(3, 3)) << bad.what << ": the caller's picture stays";
    }
    QImage none;
    EXPECT_EQ(ReadPicture(dir + QStringLiteral("/missing.png"), kMaxPictureSide, &none),
              PictureStatus::Damaged);
}

// A header alone decides the size: past the limit it is refused as too large, within it the
// missing pixels make it damaged.
TEST(PictureFile, TheSideLimitIsReadFromTheHeader)
{
    const QString dir = TestEnv::MakeDir(QStringLiteral("sizes"));
    struct Case {
        int w, h;
        PictureStatus expected;
    } const cases[] = {
        {4097, 100, PictureStatus::TooLarge},
        {100, 4097, PictureStatus::TooLarge},
        {4096, 4096, PictureStatus::Damaged},
        {1, 1, PictureStatus::Damaged},
    };
    for (const Case &c : cases) {
        const QString path = dir + QStringLiteral("/%1x%2.png").arg(c.w).arg(c.h);
        ASSERT_TRUE(TestEnv::WriteFile(path, PngHeaderOnly(uint32_t(c.w), uint32_t(c.h))));
        QImage picture;
        EXPECT_EQ(ReadPicture(path, kMaxPictureSide, &picture), c.expected) << c.w << " x " << c.h;
    }
}

TEST(PictureFile, PicturesOfEveryKindArriveAsThirtyTwoBits)
{
    const QString dir = TestEnv::MakeDir(QStringLiteral("kinds"));
    QImage grey(5, 4, QImage::Format_Grayscale8);
    grey.fill(77);
    QImage indexed = Gradient(6, 3).convertToFormat(QImage::Format_Indexed8);
    struct Case {
        const char *name;
        QByteArray bytes;
        QSize size;
        QColor topLeft;
    } const cases[] = {
        {"rgb.png", Encode(Gradient(7, 5), "PNG"), QSize(7, 5), QColor(0, 0, 90)},
        {"rgb.bmp", Encode(Gradient(9, 2), "BMP"), QSize(9, 2), QColor(0, 0, 90)},
        {"grey.png", Encode(grey, "PNG"), QSize(5, 4), QColor(77, 77, 77)},
        {"indexed.png", Encode(indexed, "PNG"), QSize(6, 3), QColor(0, 0, 90)},
        // The kind comes from the bytes: a PNG named .bmp is still read.
        {"png-named.bmp", Encode(Gradient(3, 3), "PNG"), QSize(3, 3), QColor(0, 0, 90)},
    };
    for (const Case &c : cases) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(TestEnv::WriteFile(path, c.bytes));
        QImage picture;
        ASSERT_EQ(ReadPicture(path, kMaxPictureSide, &picture), PictureStatus::Ok) << c.name;
        EXPECT_EQ(picture.size(), c.size) << c.name;
        EXPECT_EQ(picture.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(picture.depth(), 32) << c.name;
        EXPECT_EQ(QColor(picture.pixel(0, 0)), c.topLeft) << c.name;
    }
}
