/*
 * Plain helpers for the export dialogs: proposed names, name checks, and sizes and scales derived
 * from world units at 20 per millimetre.
 */
#include "io/ExportChoices.h"

#include <QRegularExpression>

#include <cmath>

namespace exportchoice {

QString ProposeTarget(const QString &folder, const QString &docName, const QString &extension)
{
    // Example: "docs/" + "house.vxw" with "stl" gives "docs/house.stl".
    QString joined = folder + docName;
    joined.replace(QStringLiteral("vxw"), extension, Qt::CaseSensitive);
    return joined;
}

bool IsEnglishFileName(const QString &path)
{
    // Without a '/', lastIndexOf gives -1, so the whole path is checked.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    static const QRegularExpression outside(QStringLiteral("[^\\x{0000}-\\x{007F}]"));
    return !outside.match(name).hasMatch();
}

bool HasStlExtension(const QString &path)
{
    return path.toLower().contains(QStringLiteral(".stl"));
}

StlDialogStart StlDialogExtras(bool legoMode, int blockRes, double bumpDiameter, double holeSize)
{
    StlDialogStart s;
    if (legoMode) {
        s.bump = bumpDiameter;
        s.hole = holeSize;
        return s;
    }
    s.bump = 0.0;
    s.hole = bumpDiameter;
    if (blockRes == 160 || blockRes == 80) {
        s.hole = blockRes == 160 ? 4.8 : 2.5;
        s.storeHole = true;
    }
    return s;
}

void NaturalSize(int width, int depth, int height, double mm[3])
{
    mm[0] = width / 20.0;
    mm[1] = depth / 20.0;
    mm[2] = height / 20.0;
}

void StlScale(const double chosen[3], int width, int depth, int height, double scale[3])
{
    double natural[3];
    NaturalSize(width, depth, height, natural);
    for (int a = 0; a < 3; ++a)
        scale[a] = natural[a] > 0.0 ? chosen[a] / natural[a] : 1.0;
}

io::DxfSize DxfDialogSize(int blockRes, const io::DxfSize &natural)
{
    // Example: a natural 3.75 × 2.2 mm at grid 20 starts as 3 × 2 mm; at grid 10 it stays 3.75 ×
    // 2.2.
    if (blockRes < 20)
        return natural;
    io::DxfSize whole;
    whole.width = std::floor(natural.width);
    whole.depth = std::floor(natural.depth);
    return whole;
}

} // namespace exportchoice
