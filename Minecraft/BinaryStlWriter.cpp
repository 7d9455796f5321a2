// The world export's binary STL (layout in io/StlFormat.h): an 80-byte header that starts
// with the exporter's signature and a colon, the facet count, then two facets per face, each
// carrying the face's block colour in the attribute word.

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/WorldStlWriter.h"
#include "io/StlFormat.h"
#include "platform/SafeFile.h"

#include <cstring>
#include <vector>

// Every character with a code of 128 or above is dropped rather than replaced, so "Wörld" becomes
// "Wrld" and each character left takes one byte.
QByteArray AsciiOnly(const QString &text)
{
    QByteArray out;
    for (QChar ch : text)
        if (ch.unicode() < 128)
            out.append(char(ch.unicode()));
    return out;
}

// Takes what follows the last '/', and looks for '\\' only when there is no '/'. With neither, cut
// stays -1 and mid(0) returns the whole name: "saves/My World" gives "My World", and "Flat" gives
// "Flat".
QByteArray WorldFolderLastPart(const QString &worldFolder)
{
    const QByteArray ascii = AsciiOnly(worldFolder);
    int cut = ascii.lastIndexOf('/');
    if (cut < 0)
        cut = ascii.lastIndexOf('\\');
    return ascii.mid(cut + 1);
}

QByteArray HeaderWorldName(const QString &worldFolder)
{
    QByteArray name = WorldFolderLastPart(worldFolder);
    // Spaces become underscores so the name reads as one word in the header line. The 255 cap is
    // looser than the later cut to kHeaderTextSize.
    name.replace(' ', '_');
    return name.left(255);
}

QByteArray WorldStlHeader(const QString &worldFolder, const BoxRegion &r)
{
    // Placeholders are replaced in turn, and a number's digits never contain '%', so no later
    // replace can hit them. A box from 0,0,0 to 15,63,15 ends the line with " 0 0 0 to 15 63
    // 15\n".
    const QByteArray text = QByteArray::fromStdString(stl::OrewalkSignature()) + " world " +
                            HeaderWorldName(worldFolder) +
                            QByteArray(" %1 %2 %3 to %4 %5 %6\n")
                                .replace("%1", QByteArray::number(r.minX))
                                .replace("%2", QByteArray::number(r.minY))
                                .replace("%3", QByteArray::number(r.minZ))
                                .replace("%4", QByteArray::number(r.maxX))
                                .replace("%5", QByteArray::number(r.maxY))
                                .replace("%6", QByteArray::number(r.maxZ));
    // The buffer is zero-filled to kHeaderTextSize and longer text is cut, so the header is always
    // exactly that size whatever the world name.
    QByteArray header(stl::kHeaderTextSize, '\0');
    std::memcpy(header.data(), text.constData(), size_t(std::min<int>(text.size(), stl::kHeaderTextSize)));
    return header;
}

// Each 8-bit channel is scaled to 5 bits by *31/255 with truncation, so 255 gives 31 and 128 gives
// 15. The channels are packed as red in bits 10-14, green in 5-9 and blue in 0-4, with bit 15 set.
// Example: 0xFF8000 gives 0x8000|0x7C00|0x1E0 = 0xFDE0.
uint16_t FacetColourWord(uint32_t rgb)
{
    const unsigned r = ((rgb >> 16) & 0xFF) * 31 / 255, g = ((rgb >> 8) & 0xFF) * 31 / 255,
                   b = (rgb & 0xFF) * 31 / 255;
    return uint16_t(0x8000u | r << 10 | g << 5 | b);
}

namespace {

void CopyPoint(float out[3], const float in[3])
{
    out[0] = in[0], out[1] = in[1], out[2] = in[2];
}

// The facets of one face: a side whose normal points to negative x + y + z is split along
// B-D, every other along A-C, so both facets keep the side's outward winding.
int FaceFacets(const ExportModel &m, const ModelFace &f, uint16_t word, stl::Facet out[2])
{
    const float *n = m.normals[f.normalIndex];
    const float *A = m.vertices[f.vertex[0]], *B = m.vertices[f.vertex[1]], *C = m.vertices[f.vertex[2]],
                *D = m.vertices[f.vertex[3]];
    const float *tri[2][3];
    int count = 2;
    // A face whose third and fourth vertex indices are equal is a triangle and yields one facet;
    // any other face yields two.
    if (f.vertex[2] == f.vertex[3]) {
        count = 1;
        tri[0][0] = A, tri[0][1] = B, tri[0][2] = C;
    } else if (n[0] + n[1] + n[2] < 0) {
        tri[0][0] = B, tri[0][1] = C, tri[0][2] = D;
        tri[1][0] = B, tri[1][1] = D, tri[1][2] = A;
    } else {
        tri[0][0] = A, tri[0][1] = B, tri[0][2] = C;
        tri[1][0] = A, tri[1][1] = C, tri[1][2] = D;
    }
    // Every facet of a face gets the face's normal unchanged and the same attribute word.
    for (int t = 0; t < count; ++t) {
        CopyPoint(out[t].normal, n);
        for (int k = 0; k < 3; ++k)
            CopyPoint(out[t].v[k], tri[t][k]);
        out[t].attribute = word;
    }
    return count;
}

int32_t WriteModelFile(platform::SafeFileWriter &file, const ExportJob &job, const QString &worldFolder,
                       const BoxRegion &requested)
{
    const ExportModel &m = job.model;
    const QByteArray header = WorldStlHeader(worldFolder, requested);
    // Two facets per face, less one for each triangle face, worked in 64 bits: 1000 faces with 10
    // triangles give 1990. The count is written little-endian before any facet, so it has to agree
    // with what FaceFacets emits for the same faces.
    const uint32_t facets = uint32_t(2 * int64_t(m.faceCount) - m.triangleFaceCount);
    unsigned char count[4] = {uint8_t(facets), uint8_t(facets >> 8), uint8_t(facets >> 16),
                              uint8_t(facets >> 24)};
    if (!file.Write(header) || !file.Write(count, 4))
        return EXPORT_WRITE_FAILED;
    // Without any colour flag the attribute word of every facet is 0.
    const bool colours = job.Flags() & EXPORT_FLAG_COLOUR_MASK;
    // Facets are formed one face at a time and leave in batches of a few thousand.
    constexpr int kBatchFacets = 2048;
    // Flushing as soon as used + 2 exceeds kBatchFacets leaves room for the next face's two
    // facets. For example, used = 2047 after a face gives 2049 > 2048, so the batch is written.
    std::vector<unsigned char> batch(size_t(kBatchFacets) * stl::kFacetSize);
    int used = 0;
    for (int32_t i = 0; i < m.faceCount; ++i) {
        // Progress is reported every 1000 faces and spans 0.20 to 0.75 of the job.
        if (i % 1000 == 0 && job.progress)
            job.progress(0.20f + 0.55f * float(i) / float(m.faceCount));
        const ModelFace &f = *m.faces[i];
        const uint16_t word = colours ? FacetColourWord(BlockTypeRow(f.materialType).color) : 0;
        stl::Facet out[2];
        const int n = FaceFacets(m, f, word, out);
        for (int t = 0; t < n; ++t)
            stl::PutFacet(out[t], &batch[size_t(used++) * stl::kFacetSize]);
        if (used + 2 > kBatchFacets) {
            if (!file.Write(batch.data(), int64_t(used) * stl::kFacetSize))
                return EXPORT_WRITE_FAILED;
            used = 0;
        }
    }
    // Writes the last partial batch, if any.
    if (used && !file.Write(batch.data(), int64_t(used) * stl::kFacetSize))
        return EXPORT_WRITE_FAILED;
    return 0;
}

} // namespace

int32_t WriteBinarySTL(ExportJob &job, const ExportSource &source, const BoxRegion &requested,
                       const BoxRegion &nonEmpty)
{
    const QString stlPath = job.outputFolder + job.baseName + QStringLiteral(".stl");
    {
        platform::SafeFileWriter file(stlPath);
        const bool created = file.Open();
        // The path is recorded before the Open result is checked, so it is listed even when
        // creation fails.
        job.writtenFiles.append(stlPath);
        if (!created)
            return EXPORT_CANNOT_CREATE;
        // A failed facet write or a failed Commit aborts the STL file. The enclosing braces close
        // its writer before the summary file is opened.
        if (WriteModelFile(file, job, source.worldFolder, requested) != 0 || !file.Commit()) {
            file.Abort();
            return EXPORT_WRITE_FAILED;
        }
    }
    const QString txtPath = job.outputFolder + job.baseName + QStringLiteral(".txt");
    platform::SafeFileWriter text(txtPath);
    const bool created = text.Open();
    job.writtenFiles.append(txtPath);
    if (!created)
        return EXPORT_CANNOT_CREATE;
    // Results at or above EXPORT_FAILED return without committing the summary. Smaller non-zero
    // results are returned after a successful Commit, so they pass through to the caller.
    const int32_t r = WriteExportSummary(text, job, source, requested, nonEmpty);
    if (r >= EXPORT_FAILED)
        return r;
    if (!text.Commit())
        return EXPORT_WRITE_FAILED;
    return r;
}
