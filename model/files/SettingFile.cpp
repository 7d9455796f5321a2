/*
 * Reads and writes the setting.cfg text record, keeps the list of accepted grid resolutions, and
 * bounds workspace and block sizes. ReadSettingFile caps the file size and hands its bytes to
 * ReadSettingBytes. That function resets the record to its defaults and then fills it line by
 * line. SettingFileBytes builds the same line format, which WriteSettingFile writes in one piece.
 * The size checks work in half-block counts computed in 64 bits.
 */
#include "model/files/SettingFile.h"

#include "platform/SafeFile.h"

#include <QFile>
#include <QStringList>

QString g_loginId;
QString g_viewer3DPath;

// The position in this table is the index that GridResolutionIndex answers and the settings slider
// uses.
const int kGridResolutions[kGridResolutionCount] = {2,  4,  6,  8,   10,  12,  14,  16,  18, 20,
                                                    40, 60, 80, 100, 120, 140, 160, 180, 200};

// A linear search: 20 gives 9, and 30 gives -1.
int GridResolutionIndex(int res)
{
    for (int i = 0; i < kGridResolutionCount; ++i)
        if (kGridResolutions[i] == res)
            return i;
    return -1;
}

namespace {

// The index of a code here is the language number stored in KIVO_CFG.
const char *const kLanguageCodes[4] = {"ENG", "KOR", "CHN", "JPN"};

// A decimal integer; text that is no number counts as 0.
int ToInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

double ToDouble(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// The n-th part of value split at sep, as an integer; a missing part counts as 0.
int PartInt(const QStringList &parts, int n)
{
    return n < parts.size() ? ToInt(parts[n]) : 0;
}

// Missing parts read as 0, and each value keeps only its low byte. For example, "300,5" gives 44,
// 5, 0.
void ReadColour(const QString &value, uint8_t out[3])
{
    const QStringList parts = value.split(QLatin1Char(','));
    for (int i = 0; i < 3; ++i)
        out[i] = uint8_t(PartInt(parts, i) & 0xFF);
}

} // namespace

SettingRead ReadSettingBytes(const QByteArray &bytes, int uiLanguage, KIVO_CFG *cfg, QString *loginId,
                             QString *viewer, int *badValue)
{
    // Splitting on LF alone, followed by the trim, reads both CR LF and LF files.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    int at = 0;
    auto next = [&](QString *line) {
        if (at >= lines.size())
            return false;
        *line = lines[at++].trimmed(); // trimming also takes the CR of a CR LF end
        return true;
    };
    QString line;
    // The first two lines must be exactly "KIVO" and "{" after trimming; otherwise nothing in *cfg
    // is touched.
    if (!next(&line) || line != QLatin1String("KIVO"))
        return SettingRead::NotRead;
    if (!next(&line) || line != QLatin1String("{"))
        return SettingRead::NotRead;
    *cfg = KIVO_CFG();
    bool languageMet = false;
    // Reading stops at "}" or at the last line; a file with no closing brace still counts as read.
    while (next(&line) && line != QLatin1String("}")) {
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() < 2)
            continue;
        const QString key = parts[0].trimmed();
        // The value is the text after the first '=' up to any second one, with every ';' removed.
        const QString value = parts[1].trimmed().remove(QLatin1Char(';'));
        if (key == QLatin1String("GridResolution")) {
            const int v = ToInt(value);
            // Reading stops at the first unsupported grid value. Entries before it are already in
            // *cfg, and later lines are not read.
            if (GridResolutionIndex(v) < 0) {
                if (badValue)
                    *badValue = v;
                return SettingRead::BadGridRes;
            }
            cfg->gridRes = v;
        } else if (key == QLatin1String("Dimension")) {
            const QStringList d = value.split(QLatin1Char('x'));
            cfg->dimX = PartInt(d, 0);
            cfg->dimY = PartInt(d, 1);
            cfg->dimZ = PartInt(d, 2);
        } else if (key == QLatin1String("WorkspaceColor")) {
            ReadColour(value, cfg->workspaceColor);
        } else if (key == QLatin1String("GridColor")) {
            ReadColour(value, cfg->gridColor);
        } else if (key == QLatin1String("LEGOSize")) {
            const QStringList d = value.split(QLatin1Char(','));
            for (int i = 0; i < 4; ++i)
                cfg->legoSize[i] = i < d.size() ? ToDouble(d[i]) : 0.0;
        } else if (key == QLatin1String("Language")) {
            languageMet = true;
            // An unknown language code falls back to index 1; the loop keeps the last code that
            // matches.
            cfg->language = 1;
            for (int i = 0; i < 4; ++i)
                if (value == QLatin1String(kLanguageCodes[i]))
                    cfg->language = i;
        } else if (key == QLatin1String("LoginID")) {
            if (loginId)
                *loginId = value;
        } else if (key == QLatin1String("viewer3D")) {
            if (viewer)
                *viewer = value;
        }
    }
    // A file with no Language line takes the UI language, which also covers the writer leaving the
    // line out.
    if (!languageMet)
        cfg->language = uiLanguage;
    return SettingRead::Read;
}

SettingRead ReadSettingFile(const QString &path, int uiLanguage, KIVO_CFG *cfg, QString *loginId,
                            QString *viewer, int *badValue)
{
    QFile file(path);
    // A settings file is a dozen short lines; anything far larger is not ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20))
        return SettingRead::NotRead;
    return ReadSettingBytes(file.readAll(), uiLanguage, cfg, loginId, viewer, badValue);
}

QByteArray SettingFileBytes(const KIVO_CFG &cfg, const double legoSize[4], const QString &loginId,
                            const QString &viewer)
{
    // Colours are written as three unsigned decimals, which is the form ReadColour reads back.
    auto colour = [](const uint8_t c[3]) { return QStringLiteral("%1,%2,%3").arg(c[0]).arg(c[1]).arg(c[2]); };
    QStringList lines;
    lines << QStringLiteral("KIVO") << QStringLiteral("{");
    lines << QStringLiteral(" GridResolution = %1;").arg(cfg.gridRes);
    lines << QStringLiteral(" Dimension = %1x%2x%3;").arg(cfg.dimX).arg(cfg.dimY).arg(cfg.dimZ);
    lines << QStringLiteral(" WorkspaceColor = %1;").arg(colour(cfg.workspaceColor));
    lines << QStringLiteral(" GridColor = %1;").arg(colour(cfg.gridColor));
    // QString::number is locale-free: always a '.' for the decimals.
    lines << QStringLiteral(" LEGOSize = %1,%2,%3,%4;")
                 .arg(QString::number(legoSize[0], 'f', 2), QString::number(legoSize[1], 'f', 2),
                      QString::number(legoSize[2], 'f', 2), QString::number(legoSize[3], 'f', 2));
    // A language outside 0..3 writes no line, and a later read then takes the UI language.
    if (cfg.language >= 0 && cfg.language <= 3)
        lines << QStringLiteral(" Language = %1;").arg(QLatin1String(kLanguageCodes[cfg.language]));
    lines << QStringLiteral(" LoginID = %1;").arg(loginId);
    if (!viewer.isEmpty())
        lines << QStringLiteral(" viewer3D = %1;").arg(viewer);
    lines << QStringLiteral("}");
    // Every line, the last one included, ends with CR LF.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

bool WriteSettingFile(const QString &path, const KIVO_CFG &cfg, const double legoSize[4],
                      const QString &loginId, const QString &viewer)
{
    return platform::WriteFileAtomically(path, SettingFileBytes(cfg, legoSize, loginId, viewer));
}

QString UnsupportedGridText(int language, int value)
{
    switch (language) {
    case 1:
        return QStringLiteral("지원되지 않는 그리드 해상도 입니다: %1").arg(value);
    case 2:
        return QStringLiteral("不支持的网格分辨率: %1").arg(value);
    case 3:
        return QStringLiteral("サポートされていないグリッド解像度です: %1").arg(value);
    default:
        return QStringLiteral("Not supported grid resolution: %1").arg(value);
    }
}

int64_t FirstTooLargeCount(int64_t x, int64_t y, int64_t z, int64_t gridRes)
{
    // Grids below 2 count as half size 1, so the division never meets zero. For example, gridRes
    // 20 gives half 10, and a size of 400000 gives 40000, which is over 32499, so 40000 is
    // answered.
    const int64_t half = gridRes < 2 ? 1 : gridRes / 2;
    for (int64_t v : {x, y, z})
        if (v / half > kMaxWorkspaceHalfBlocks)
            return v / half;
    return -1;
}

bool WorkspaceTooLarge(int64_t halfX, int64_t halfY, int64_t height, int64_t gridRes)
{
    return FirstTooLargeCount(halfX, halfY, height, gridRes) >= 0;
}

int64_t FarBlockLimit(int blockRes)
{
    const int64_t half = blockRes < 2 ? 1 : blockRes / 2;
    // For example, blockRes 20 gives 4 * 2 * 32500 * 10 = 2,600,000 world units.
    return 4 * 2 * (kMaxWorkspaceHalfBlocks + 1) * half;
}
