/*
 * Helpers for the STL tests: building cubes, reading binary STL files back, and running an
 * external mesh checker. MakeCube builds a zeroed cube record with only position and colour set.
 * ReadStl loads a whole file into an StlFile; its facets are kept only when the facet count in the
 * header matches the file length exactly, and only then is ok set. Max and Min scan every vertex
 * of the facets that were read. CheckMesh runs the mesh checker on a path and pulls each number it
 * reports out of the text output with regular expressions, leaving -1 or 0 for anything missing.
 */
#include "StlTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

STCUBE MakeCube(int x, int y, int z, uint8_t r, uint8_t g, uint8_t b)
{
    STCUBE c;
    // Zeroing the whole record first means the flag, group id and any padding are always 0, so
    // cubes built here compare and copy with no leftover bytes.
    std::memset(&c, 0, sizeof c);
    c.m_xlatX32 = x;
    c.m_xlatY32 = y;
    c.m_xlatZ32 = z;
    c.m_r = r;
    c.m_g = g;
    c.m_b = b;
    return c;
}

float StlFile::Max(int axis) const
{
    // With no facets the loop never runs, so Max answers -1e30 and Min answers 1e30, which marks a
    // file with no vertices.
    float m = -1e30f;
    for (const stl::Facet &f : facets)
        for (const auto &v : f.v)
            m = std::max(m, v[axis]);
    return m;
}

float StlFile::Min(int axis) const
{
    float m = 1e30f;
    for (const stl::Facet &f : facets)
        for (const auto &v : f.v)
            m = std::min(m, v[axis]);
    return m;
}

StlFile ReadStl(const QString &path)
{
    StlFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = f.readAll();
    out.size = bytes.size();
    if (bytes.size() < stl::kHeadSize)
        return out;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    // strnlen stops at the first zero but never reads past 80 bytes, so a header with no zero
    // keeps all 80 bytes.
    out.header = std::string(reinterpret_cast<const char *>(p), strnlen(bytes.constData(), 80));
    out.count = stl::HeadFacetCount(p);
    // When the header count does not give exactly this length, ok stays false and facets stays
    // empty, but header, count and size are already filled in.
    if (stl::FileSize(out.count) != bytes.size())
        return out;
    for (uint32_t i = 0; i < out.count; ++i)
        out.facets.push_back(stl::GetFacet(p + stl::kHeadSize + size_t(i) * stl::kFacetSize));
    out.ok = true;
    return out;
}

namespace {

// Matches the label, a colon and one integer, with an optional second integer after it; column
// picks which one. For "Number of facets : 12  14", column 0 gives 12 and column 1 gives 14. A
// missing label gives -1, and a missing second number gives 0 because the empty capture converts
// to 0.
int Field(const QString &text, const QString &label, int column = 0)
{
    const QRegularExpression re(QRegularExpression::escape(label) +
                                QStringLiteral("\\s*:\\s*(-?\\d+)(?:\\s+(-?\\d+))?"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return -1;
    return m.captured(1 + column).toInt();
}

} // namespace

MeshCheck CheckMesh(const QString &path)
{
    MeshCheck c;
    QProcess p;
    p.start(QStringLiteral("admesh"), {path});
    // If the tool cannot start, runs past 120 seconds or exits non-zero, every count stays -1 and
    // ran stays false.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return c;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    c.output = text.toStdString();
    c.facets = Field(text, QStringLiteral("Number of facets"));
    c.finalFacets = Field(text, QStringLiteral("Number of facets"), 1);
    c.parts = Field(text, QStringLiteral("Number of parts"));
    c.degenerate = Field(text, QStringLiteral("Degenerate facets"));
    c.edgesFixed = Field(text, QStringLiteral("Edges fixed"));
    c.removed = Field(text, QStringLiteral("Facets removed"));
    c.added = Field(text, QStringLiteral("Facets added"));
    c.reversed = Field(text, QStringLiteral("Facets reversed"));
    c.backwards = Field(text, QStringLiteral("Backwards edges"));
    c.normalsFixed = Field(text, QStringLiteral("Normals fixed"));
    const QRegularExpressionMatch vol =
        QRegularExpression(QStringLiteral("Volume\\s*:\\s*(-?[0-9.]+)")).match(text);
    c.volume = vol.captured(1).toDouble();
    const char axes[3] = {'X', 'Y', 'Z'};
    for (int a = 0; a < 3; ++a) {
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral("Min %1 =\\s*(-?[0-9.]+), Max %1 = \\s*(-?[0-9.]+)").arg(QChar(axes[a])))
                .match(text);
        c.min[a] = m.captured(1).toDouble();
        c.max[a] = m.captured(2).toDouble();
    }
    // ran depends only on the facet count being found; any other field can still be -1 or 0.
    c.ran = c.facets >= 0;
    return c;
}
