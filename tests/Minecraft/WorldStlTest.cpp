// The world export's binary STL and summary: golden bytes and text built in the test, the
// colour word, the header's world name, and failures that keep the earlier files.

#include "ExportFixture.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ExportStages.h"
#include "Minecraft/WorldStlWriter.h"
#include "io/StlFormat.h"
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file compares equal to ""
// instead of failing the test.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from the helper; the fatal failure is still
// recorded against the calling test.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Appends the lowest byte first (little-endian), as STL counts are stored; for example, 20 becomes
// the bytes 14 00 00 00.
void PutU32(QByteArray &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char(v >> (8 * i)));
}

// Copies the float's bit pattern unchanged, so -1.0f is appended as 00 00 80 BF and -0.0f stays
// distinct from 0.0f.
void PutF32(QByteArray &out, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(out, v);
}

// Two stone blocks along X, made into faces for the selection 0..1, 0, 0 of world folder.
struct TwoBlocks {
    // One layer with one row "##" gives two solid cells side by side along X.
    BoxFixture f{Layers{{"##"}}};
    QTemporaryDir dir;
    ExportSource source;
    BoxRegion selection{0, 0, 0, 1, 0, 0};

    // The stages run in this order, and each must return 0, because each later stage works on what
    // the earlier ones left in the job; the output folder and base name are set last, and Stl()
    // and Txt() rebuild the same dir/kivotemp paths.
    explicit TwoBlocks(const QString &worldFolder = QStringLiteral("/saves/New World"))
    {
        // The fields are the world folder, the current path, the terrain file and the colour
        // scheme; the summary's golden text prints each of them.
        source = {worldFolder, QStringLiteral("/home/learner"), QStringLiteral("terrainExt.png"),
                  QStringLiteral("Standard")};
        EXPECT_EQ(FilterBlocks(f.job), 0);
        EXPECT_EQ(MeasureModel(f.job), 0);
        EXPECT_EQ(AllocateMeshBuffers(f.job), 0);
        EXPECT_EQ(GenerateFaces(f.job, selection, selection), 0);
        f.job.outputFolder = dir.path() + QLatin1Char('/');
        f.job.baseName = QStringLiteral("kivotemp");
    }
    int32_t Write() { return WriteBinarySTL(f.job, source, selection, selection); }
    QString Stl() const { return dir.path() + QStringLiteral("/kivotemp.stl"); }
    QString Txt() const { return dir.path() + QStringLiteral("/kivotemp.txt"); }
};

// The facets the two blocks must give, from the corner table and the split rule as written
// down here: lattice (i, j, k) of the box is output point ((i-2) 1.5, -(k-1) 1.5, (j-1) 1.5).
QByteArray ExpectedTwoBlockFacets()
{
    // For each of the six directions, the four unit-cube corner offsets (i, j, k) in the order A,
    // B, C, D of that face.
    const int corners[6][4][3] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}},
        {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
    // Z-up normals of -X, -Y, -Z, +X, +Y, +Z; (x, y, z) becomes (x, -z, y), so 0 turns -0.
    const float normals[6][3] = {{-1, -0.0f, 0}, {0, -0.0f, -1}, {0, 1, 0},
                                 {1, -0.0f, 0},  {0, -0.0f, 1},  {0, -1, 0}};
    // Pairs of (block x, direction) for the ten visible sides; the shared wall is absent, block 1
    // having no direction 3 (+X) and block 2 no direction 0 (-X), giving 10 faces and 20
    // triangles.
    const int faces[10][2] = {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}};
    QByteArray out;
    for (const auto &fc : faces) {
        const int x = fc[0], d = fc[1];
        float p[4][3];
        // i is the block's x plus the corner offset, and j and k are shifted by 1 for the box
        // border; for example, block 1, direction 0, corner (0, 0, 1) gives i=1, j=1, kk=2, so the
        // point is (-1.5, -1.5, 0).
        for (int k = 0; k < 4; ++k) {
            const float i = float(x + corners[d][k][0]), j = float(1 + corners[d][k][1]),
                        kk = float(1 + corners[d][k][2]);
            // The product is formed in two float steps rather than as a single 1.5 factor, since
            // the comparison is bit-exact and a different rounding would change the bytes.
            p[k][0] = ((i - 2) * 0.0015f) * 1000.0f;
            // When kk is 1, the negation yields -0.0, whose bits (00 00 00 80) differ from +0.0.
            p[k][1] = -(((kk - 1) * 0.0015f) * 1000.0f);
            p[k][2] = ((j - 1) * 0.0015f) * 1000.0f;
        }
        // A negative component sum splits along B-D into BCD and BDA (indices 1,2,3 and 1,3,0);
        // otherwise the split is ABC and ACD. The -X normal sums to -1, so its first triangle
        // starts at B.
        const bool negative = normals[d][0] + normals[d][1] + normals[d][2] < 0;
        const int tris[2][3] = {{negative ? 1 : 0, negative ? 2 : 1, negative ? 3 : 2},
                                {negative ? 1 : 0, negative ? 3 : 2, negative ? 0 : 3}};
        // Each facet is 50 bytes: a 12-byte normal, three 12-byte vertices and a 2-byte attribute;
        // 20 facets plus the 80-byte header and 4-byte count make 1084.
        for (const auto &t : tris) {
            for (float n : normals[d])
                PutF32(out, n);
            for (int v : t)
                for (int a = 0; a < 3; ++a)
                    PutF32(out, p[v][a]);
            // The attribute is the little-endian word 0xBDEF, the same value ColourWords expects
            // for 0x7C7C7C.
            out.append(char(0xEF)).append(char(0xBD)); // stone 7C7C7C
        }
    }
    return out;
}

} // namespace

TEST(WorldStl, TwoAdjacentBlocksGoldenBytes)
{
    TwoBlocks t;
    ASSERT_EQ(t.Write(), 0);
    const QByteArray file = ReadAll(t.Stl());
    // 80 header bytes + 4 count bytes + 20 facets × 50 bytes = 1084.
    ASSERT_EQ(file.size(), 1084);
    // The space in the world folder name becomes an underscore, and the selection's min and max
    // corners follow; the rest of the 80 bytes is zero-filled.
    QByteArray expected("Orewalk: world New_World 0 0 0 to 1 0 0\n");
    expected.append(QByteArray(80 - expected.size(), '\0'));
    PutU32(expected, 20);
    expected += ExpectedTwoBlockFacets();
    // Comparing hex strings makes a mismatch print readable bytes.
    EXPECT_EQ(file.toHex(), expected.toHex());
    // The first facet literally: -X side of the first block, split along B-D.
    const unsigned char first[16] = {
        0x00, 0x00, 0x80, 0xBF, 0,    0,    0,    0x80,
        0,    0,    0,    0,    0x00, 0x00, 0xC0, 0xBF}; // normal (-1, -0, 0), B.x = -1.5
    // The first facet starts at byte 84; the 16 bytes cover its normal and the x of its first
    // vertex, which for a negative normal is B.
    EXPECT_EQ(std::memcmp(file.constData() + 84, first, sizeof first), 0);
    unsigned char head[80];
    std::memcpy(head, file.constData(), 80);
    EXPECT_EQ(stl::ClassifyHeader(head).kind, stl::HeadKind::World);
    // The STL is listed first and then the summary text.
    EXPECT_EQ(t.f.job.writtenFiles, QStringList({t.Stl(), t.Txt()}));
}

TEST(WorldStl, ProgressEveryThousandFaces)
{
    // Only odd x from 1 to 2499 is filled, so no two blocks touch: 1250 blocks × 6 sides = 7500
    // faces.
    BoxFixture g(2500, 1, 1);
    for (int x = 1; x <= 2500; x += 2)
        g.Put(x, 1, 1, 1); // 1250 separate blocks: 7500 faces
    ASSERT_EQ(MeasureModel(g.job), 0);
    ASSERT_EQ(AllocateMeshBuffers(g.job), 0);
    const BoxRegion sel{0, 0, 0, 2499, 0, 0};
    ASSERT_EQ(GenerateFaces(g.job, sel, sel), 0);
    ASSERT_EQ(g.job.model.faceCount, 7500);
    std::vector<float> heard;
    // Records every share the writer reports, in order.
    g.job.progress = [&heard](float share) { heard.push_back(share); };
    QTemporaryDir dir;
    g.job.outputFolder = dir.path() + QLatin1Char('/');
    g.job.baseName = QStringLiteral("p");
    ASSERT_EQ(WriteBinarySTL(g.job, {}, sel, sel), 0);
    // Eight reports are expected for 7500 faces, at faces 0, 1000, …, 7000; the last, i=7, is 0.20
    // + 0.55 × 7000/7500 ≈ 0.713.
    ASSERT_EQ(heard.size(), 8u);
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_FLOAT_EQ(heard[i], 0.20f + 0.55f * float(i * 1000) / 7500.0f);
}

// The word is 0x8000 with red in bits 10–14, green in 5–9 and blue in 0–4. The cases fit v×31/255
// rounded down per channel: 0x7C gives 15 (so 0x8000|15<<10|15<<5|15 = 0xBDEF), 0x80 gives 15,
// 0xFE gives 30 and 0xFF gives 31; even black keeps the top bit.
TEST(WorldStl, ColourWords)
{
    struct Case {
        uint32_t rgb;
        uint16_t word;
    } cases[] = {{0x7C7C7C, 0xBDEF},
                 {0xFF8000, 0xFDE0},
                 {0xFFFFFF, 0xFFFF},
                 {0x000000, 0x8000},
                 {0xFEFEFE, uint16_t(0x8000 | 30 << 10 | 30 << 5 | 30)},
                 {0x0000FF, 0x801F}};
    for (const Case &c : cases)
        EXPECT_EQ(FacetColourWord(c.rgb), c.word) << std::hex << c.rgb;
}

// By these cases, the name is the last path part, with spaces turned into underscores. A backslash
// splits only where the path has no forward slash ("a\b_c" keeps it), characters outside ASCII
// leave nothing behind, and a bare "/" gives an empty name.
TEST(WorldStl, HeaderWorldNames)
{
    struct Case {
        QString folder;
        QByteArray name;
    } cases[] = {
        {QStringLiteral("C:\\saves\\New World"), "New_World"},
        {QStringLiteral("/home/a\\b c"), "a\\b_c"},
        {QString::fromUtf8("/saves/W\xC3\xB6rld \xEC\x84\xB8\xEC\x83\x81"), "Wrld_"},
        {QStringLiteral("plain"), "plain"},
        {QStringLiteral("/"), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HeaderWorldName(c.folder), c.name) << c.folder.toStdString();
    // A 300-character last part is cut to 255.
    EXPECT_EQ(HeaderWorldName(QStringLiteral("/x/") + QString(300, QLatin1Char('n'))).size(), 255);

    // A long name: the header is cut after its 80th byte and the count follows at 80.
    TwoBlocks t(QStringLiteral("/saves/") + QString(100, QLatin1Char('w')));
    ASSERT_EQ(t.Write(), 0);
    const QByteArray file = ReadAll(t.Stl());
    ASSERT_EQ(file.size(), 1084);
    EXPECT_EQ(file.left(80), QByteArray("Orewalk: world ") + QByteArray(65, 'w'));
    // The facet count 20 (0x14) still begins exactly at byte 80.
    EXPECT_EQ(file.mid(80, 4), QByteArray("\x14\0\0\0", 4));
    unsigned char head[80];
    std::memcpy(head, file.constData(), 80);
    EXPECT_EQ(stl::ClassifyHeader(head).kind, stl::HeadKind::World); // no terminator needed
}

TEST(WorldStl, SidesSplitBySignOfTheirNormal)
{
    TwoBlocks t;
    ASSERT_EQ(t.Write(), 0);
    const QByteArray file = ReadAll(t.Stl());
    const ExportModel &m = t.f.job.model;
    // Each face is written as two 50-byte facets, so face n's first facet starts at 84 + 100n; its
    // three vertices must be exactly the model's stored vertices, picked by the same sign rule as
    // ExpectedTwoBlockFacets.
    for (int face = 0; face < m.faceCount; ++face) {
        const ModelFace &f = *m.faces[face];
        const float *n = m.normals[f.normalIndex];
        const bool bd = n[0] + n[1] + n[2] < 0;
        const int first[3] = {bd ? 1 : 0, bd ? 2 : 1, bd ? 3 : 2};
        const stl::Facet facet =
            stl::GetFacet(reinterpret_cast<const unsigned char *>(file.constData()) + 84 + 100 * face);
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(facet.v[k][a], m.vertices[f.vertex[first[k]]][a]);
    }
    // The oriented normals: -X and -Y below 0, and +Z, which Z-up turns into (0, -1, 0).
    for (int d = 0; d < 6; ++d) {
        const float *n = m.normals[d];
        EXPECT_EQ(n[0] + n[1] + n[2] < 0, d == 0 || d == 1 || d == 5) << d;
    }
}

TEST(WorldStl, FailedCreateOrWriteKeepsTheOldFiles)
{
    {
        TwoBlocks t;
        WriteAll(t.Stl(), "OLD STL");
        WriteAll(t.Txt(), "OLD TXT");
        // A folder holding the temporary file's name keeps the writer from creating it, so the
        // write must fail with EXPORT_CANNOT_CREATE and leave both old files unchanged.
        ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("__unique__.tmp"))); // no temporary file
        EXPECT_EQ(t.Write(), EXPORT_CANNOT_CREATE);
        EXPECT_EQ(ReadAll(t.Stl()), "OLD STL");
        EXPECT_EQ(ReadAll(t.Txt()), "OLD TXT");
        // Only the STL path is listed, since the summary is never reached.
        EXPECT_EQ(t.f.job.writtenFiles, QStringList({t.Stl()}));
    }
    // 500 bytes cuts the 1084-byte STL; 1384 lets the STL finish and leaves 300 bytes for the
    // summary, which needs more.
    for (rlim_t limit : {rlim_t(500), rlim_t(1084 + 300)}) {
        TwoBlocks t;
        WriteAll(t.Stl(), "OLD STL");
        WriteAll(t.Txt(), "OLD TXT");
        struct rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        // With SIGXFSZ ignored, going over the size limit makes the write call fail rather than
        // ending the process.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
        const int32_t r = t.Write();
        // The old limit and signal handler are restored before any check, so the test's own later
        // reads and writes are not cut.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(r, EXPORT_WRITE_FAILED) << limit;
        // The STL fails at 500 bytes; at 1384 the STL is whole and the summary fails.
        EXPECT_EQ(ReadAll(t.Stl()).size(), limit == 500 ? 7 : 1084);
        EXPECT_EQ(ReadAll(t.Txt()), "OLD TXT");
        // The temporary file is removed after either failure.
        EXPECT_FALSE(QFile::exists(t.dir.path() + QStringLiteral("/__unique__.tmp")));
    }
}

TEST(ExportSummary, GoldenTextWithTheDateMasked)
{
    TwoBlocks t;
    ASSERT_EQ(t.Write(), 0);
    QString text = QString::fromLatin1(ReadAll(t.Txt()));
    // Matches a C-style date line with a space-padded day of month; MultilineOption lets ^ match
    // at the start of any line.
    const QRegularExpression date(QStringLiteral("^# \\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\\n"),
                                  QRegularExpression::MultilineOption);
    EXPECT_TRUE(date.match(text).hasMatch());
    text.replace(date, QStringLiteral("# DATE\n"));
    // The numbers follow from two 1.5 mm blocks: 0.30 cm = 2 × 1.5 mm, volume 2 × 0.003375 =
    // 0.00675 cm^3, sum of dimensions 3 + 1.5 + 1.5 = 6 mm, and 8 + 8 − 4 shared corners = 12
    // vertices.
    const char *golden =
        "# Minecraft world: New World\n"
        "# Terrain file name: terrainExt.png\n"
        "# Color scheme: Standard\n"
        "# DATE\n"
        "\n# Selection location min to max: 0, 0, 0 to 1, 0, 0\n"
        "#   Non-empty selection location min to max: 0, 0, 0 to 1, 0, 0\n\n"
        "# Set 3D print type: Binary STL VisCAM\n"
        "\n# Cost estimate for this model:\n"
        "#   if made using the white, strong & flexible material: $ 1.50\n"
        "#   if made using the full color sandstone material:     $ 3.01 *** WARNING, thin wall ***\n"
        "#   if made using the custom printer material:     0.00\n"
        "# For custom printer printer, minimum wall is 1.5 mm, maximum size is 20 x 20 x 20 cm\n"
        "# Units for the model vertex data itself: millimeters\n"
        "\n# world dimensions: 0.30 x 0.15 x 0.15 cm\n"
        "#   in inches: 0.12 x 0.06 x 0.06 inches\n"
        "# each block is 1.50 mm on a side, and has a volume of 3.375 mm^3\n"
        "# sum of dimensions: 6 mm\n"
        "# volume is 0.00675 cm^3\n"
        "# surface area is 0.225 cm^2\n" // ten sides of 0.0225 cm^2
        "# block density: 100% of volume\n"
        "\n# 12 vertices, 10 faces (20 triangles), 2 blocks\n"
        "# block dimensions: X=2 by Y=1 (height) by Z=1 blocks\n"
        "# File type: Export solid material colors only (no textures)\n"
        "# Texture output RGB: no\n"
        "# Texture output A: no\n"
        "# Texture output RGBA: no\n"
        "# Make Z the up direction instead of Y: YES\n"
        "# Center model: YES\n"
        "# Export lesser blocks: no\n"
        "# Use biomes: no\n"
        "# Rotate model 0.000000 degrees\n"
        "# Scale model by making each block 1.5 mm high\n"
        "# Data operation options:\n"
        "#   Fill air bubbles: YES; Seal off entrances: no; Fill in isolated tunnels in base of model: no\n"
        "#   Connect parts sharing an edge: YES; Connect corner tips: YES; Weld all shared edges: no\n"
        "#   Delete floating objects: trees and parts smaller than 16 blocks: YES\n"
        "#   Hollow out bottom of model, making the walls 1.5 mm thick: no; Superhollow: no\n"
        "# Melt snow blocks: no\n"
        "#   Debug: show separate parts as colors: no\n"
        "#   Debug: show weld blocks in bright colors: no\n"
        "\n# Cleanup processing summary:\n"
        "#   Solid parts: 1\n"
        "#   Air bubbles found and filled (with glass): 0\n"
        "#   Total solid parts merged: 0\n"
        "#   Number of edge passes made: 1\n"
        "#     Edges found to fix: 0\n"
        "#     Weld blocks added: 0\n"
        "#     Tip blocks added: 0\n"
        "#   Floating parts removed: 0\n"
        "#     In these floaters, total blocks removed: 0\n"
        "\n# Full world path: /saves/New World\n"
        "# Full terrainExt.png path: terrainExt.png\n"
        "# Full current path: /home/learner\n";
    EXPECT_EQ(text.toStdString(), std::string(golden));
    EXPECT_EQ(t.f.settings.blockCount, 2);
    EXPECT_FLOAT_EQ(t.f.settings.modelSizeCm[0], 0.3f);
    // 2 blocks × 0.003375 cm^3 × 0.03 ≈ 0.0002025.
    EXPECT_NEAR(t.f.settings.costEstimate, 2 * 0.003375 * 0.03, 1e-7);
}

TEST(ExportSummary, LongLinesAreCutAndKeepTheirLineEnd)
{
    // The path is "/" plus 249 'p's, 250 characters, long enough to pass the 255-character line
    // cap.
    const QString folder = QStringLiteral("/") + QString(249, QLatin1Char('p'));
    TwoBlocks t(folder);
    ASSERT_EQ(t.Write(), 0);
    const QByteArray text = ReadAll(t.Txt());
    const int at = text.indexOf("# Full world path: ");
    ASSERT_GE(at, 0);
    const int end = text.indexOf('\n', at);
    // "\n# Full world path: " and 249 characters are longer than 255: 254 of them and "\n".
    EXPECT_EQ(end - at + 2, 255);
    // The next line begins right after the cut line's end, so nothing of the cut text spills into
    // it.
    EXPECT_EQ(text.mid(end + 1, 27), QByteArray("# Full terrainExt.png path:"));
    // The world line is cut the same way: 19 + 235 characters and its line end.
    EXPECT_TRUE(text.startsWith("# Minecraft world: " + QByteArray(235, 'p') + "\n# Terrain"));
}

TEST(ExportSummary, WarningsAndWorldLineForms)
{
    struct Case {
        int sx, sy, sz;
        bool tooLarge;
    } cases[] = {{150, 1, 1, true}, {100, 40, 60, false}};
    for (const Case &c : cases) {
        BoxFixture f(c.sx, c.sy, c.sz);
        // Blocks at opposite corners make the measured model span the whole box.
        f.Put(1, 1, 1, 1);
        f.Put(c.sx, c.sy, c.sz, 1);
        ASSERT_EQ(MeasureModel(f.job), 0);
        QTemporaryDir dir;
        platform::SafeFileWriter file(dir.path() + QStringLiteral("/s.txt"));
        ASSERT_TRUE(file.Open());
        const BoxRegion r{};
        // Only the world folder is given; an empty colour scheme is still printed as Standard.
        ASSERT_EQ(WriteExportSummary(file, f.job, {QStringLiteral("C:\\saves\\New World"), {}, {}, {}}, r, r),
                  0);
        ASSERT_TRUE(file.Commit());
        const QByteArray text = ReadAll(dir.path() + QStringLiteral("/s.txt"));
        // The warning text appears twice in a model that is too large, and not at all otherwise.
        EXPECT_EQ(text.count(" *** WARNING, too large for custom printer printer\n"), c.tooLarge ? 2 : 0);
        EXPECT_TRUE(text.startsWith("# Minecraft world: New World\n"));
        EXPECT_TRUE(text.contains("# Color scheme: Standard\n"));
    }
    BoxFixture f(1, 1, 1);
    f.Put(1, 1, 1, 1);
    ASSERT_EQ(MeasureModel(f.job), 0);
    QTemporaryDir dir;
    platform::SafeFileWriter file(dir.path() + QStringLiteral("/s.txt"));
    ASSERT_TRUE(file.Open());
    // A folder ending in "/" gives an empty name, which the world line shows as "[Block Test
    // World]".
    ASSERT_EQ(WriteExportSummary(file, f.job, {QStringLiteral("/saves/"), {}, {}, {}}, {}, {}), 0);
    ASSERT_TRUE(file.Commit());
    EXPECT_TRUE(
        ReadAll(dir.path() + QStringLiteral("/s.txt")).startsWith("# Minecraft world: [Block Test World]\n"));
}
