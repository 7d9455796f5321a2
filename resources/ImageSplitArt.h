#pragma once
// The picture split dialog's pictures (ImageSplitArt.cpp): the ones the program compiles in
// (":/res/..."; the panel pictures' pack takes them) and the dialog's background picture.

#include <QImage>
#include <QList>
#include <QString>

struct NamedPicture {
    QImage image;
    QString name;
};

// AxisC.png (the A axis as a colour tolerance), Reject.png and Rejectc.png (pressed).
QList<NamedPicture> ImageSplitCompiledPictures();
// <out>/Menu/ImageSplit.png, 252 x 242: the X and Y badges beside their rows and the frame
// of the A row. False when it cannot be written.
bool DrawImageSplitArt(const QString &outFolder);
