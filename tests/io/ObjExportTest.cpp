// The OBJ export: a golden file built here, the files read back by Assimp's importer and by a
// small parser, tile colours checked on the written pages, names, and failures.
#include "io/ObjExport.h"
#include "CubeRunFixture.h"
#include "io/ExportAtlas.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <array>
#include <cmath>
#include <locale>
#include <map>

using fixture::Block;

namespace {

// Holds what ParseObj reads from one OBJ file: positions, texture coordinates, the normal count,
// the mtllib name, the usemtl names in order, and quad faces.
struct ObjFile {
    std::vector<std::array<double, 3>> v;
    std::vector<std::array<double, 2>> vt;
    int normals = 0;
    QString mtllib;
    QStringList materials; // usemtl lines in order
    struct Face {
        QString material;
        // Corner indices as written in the file, so they start at 1.
        int v[4], t[4], n[4];
    };
    std::vector<Face> faces;
};

ObjFile ParseObj(const QByteArray &bytes)
{
    ObjFile o;
    // Requires every '\n' to be part of a "\r\n", so each line ends in CR LF.
    EXPECT_FALSE(bytes.contains("\n") && bytes.count("\n") != bytes.count("\r\n"))
        << "every line ends in CR LF";
    // The most recent usemtl name, copied into each face that follows it.
    QString material;
    for (const QByteArray &line : bytes.split('\n')) {
        // trimmed drops the '\r', and SkipEmptyParts ignores runs of spaces.
        const QStringList w = QString::fromUtf8(line.trimmed()).split(' ', Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        if (w[0] == "v")
            o.v.push_back({w[1].toDouble(), w[2].toDouble(), w[3].toDouble()});
        else if (w[0] == "vt")
            o.vt.push_back({w[1].toDouble(), w[2].toDouble()});
        else if (w[0] == "vn")
            ++o.normals;
        else if (w[0] == "mtllib")
            o.mtllib = w[1];
        else if (w[0] == "usemtl")
            o.materials << (material = w[1]);
        else if (w[0] == "f") {
            ObjFile::Face f;
            f.material = material;
            // Reads exactly four corners in v/t/n form, which is the shape every face in these
            // files has.
            for (int k = 0; k < 4; ++k) {
                const QStringList p = w[k + 1].split('/');
                f.v[k] = p[0].toInt();
                f.t[k] = p[1].toInt();
                f.n[k] = p[2].toInt();
            }
            o.faces.push_back(f);
        }
    }
    return o;
}

io::ExportResult Export(const QString &path, const std::vector<Block> &blocks, int blockRes = 20,
                        const QByteArray &surface = QByteArray())
{
    // Cubes are built at blockRes and the base name comes from the target path. The surface stays
    // empty unless a test passes one.
    const std::vector<STCUBE> cubes = fixture::Cubes(blocks, blockRes);
    return io::ExportOBJ(path, io::ExportBaseName(path), fixture::Run(cubes), blockRes, surface);
}

QStringList Files(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(ObjExport, OneBlockGivesTheGoldenObjAndMtl)
{
    const QString dir = TestEnv::MakeDir("golden");
    ASSERT_TRUE(Export(dir + "/cube.obj", {{0, 0, 0, 0xFF0000}}).ok);
    // Header comments, then mtllib naming the material file, then an object line holding the base
    // name.
    QByteArray obj =
        "# Exported by MOLDARIS\r\n# https://www.moldaris.example/\r\nmtllib cube.mtl\r\n\r\no cube\r\n";
    // Corners in the order the six faces first meet them, one block = 1.0.
    for (const char *v : {"0 0 0", "0 1 0", "1 1 0", "1 0 0", "0 1 1", "0 0 1", "1 0 1", "1 1 1"}) {
        const QList<QByteArray> p = QByteArray(v).split(' ');
        // Each coordinate is written with six decimals.
        obj += "v " + p[0] + ".000000 " + p[1] + ".000000 " + p[2] + ".000000\r\n";
    }
    // With one colour there is one tile, so these four UVs serve all six faces.
    obj += "\r\nvt 0.01 0.88\r\nvt 0.01 0.99\r\nvt 0.12 0.99\r\nvt 0.12 0.88\r\n\r\n";
    obj += "vn 0.000000 0.000000 -1.000000\r\nvn -1.000000 0.000000 0.000000\r\nvn 1.000000 0.000000 "
           "0.000000\r\n"
           "vn 0.000000 1.000000 0.000000\r\nvn 0.000000 -1.000000 0.000000\r\nvn 0.000000 0.000000 "
           "1.000000\r\n\r\n";
    obj += "usemtl cube_0\r\n";
    // Corner indices for each face. Face k uses UVs 1 to 4 and normal k + 1, the k-th vn line
    // above.
    const int faces[6][4] = {{1, 2, 3, 4}, {5, 2, 1, 6}, {7, 4, 3, 8},
                             {8, 3, 2, 5}, {6, 1, 4, 7}, {5, 6, 7, 8}};
    for (int k = 0; k < 6; ++k)
        obj += QString("f %1/1/%5 %2/2/%5 %3/3/%5 %4/4/%5\r\n")
                   .arg(faces[k][0])
                   .arg(faces[k][1])
                   .arg(faces[k][2])
                   .arg(faces[k][3])
                   .arg(k + 1)
                   .toUtf8();
    // Compared as std::string, so a mismatch prints both texts in full.
    EXPECT_EQ(TestEnv::ReadFile(dir + "/cube.obj").toStdString(), obj.toStdString());
    const QByteArray mtl = "# Exported by MOLDARIS - blocks with their colour texture pages \r\n"
                           "# Material Count : 1\r\n\r\n"
                           "newmtl cube_0\r\nNs 90.000000\r\nKa 0.000000 0.000000 0.000000\r\n"
                           "Kd 1.000000 1.000000 1.000000\r\nKs 0.100000 0.100000 0.100000\r\nNi 1.000000\r\n"
                           "d 1.000000\r\nillum 2\r\nmap_Kd cube_0.bmp\r\nmap_Ka cube_0.bmp\r\n\r\n";
    EXPECT_EQ(TestEnv::ReadFile(dir + "/cube.mtl").toStdString(), mtl.toStdString());
    // One colour fills one page, so exactly three files are written.
    EXPECT_EQ(Files(dir), (QStringList{"cube.mtl", "cube.obj", "cube_0.bmp"}));
}

TEST(ObjExport, AssimpReadsTheFilesAndEveryTextureExists)
{
    const QString dir = TestEnv::MakeDir("assimp");
    std::vector<Block> blocks;
    for (int i = 0; i < 65; ++i) // 65 colours: two pages
        blocks.push_back({i % 9, i / 9, 0, uint32_t(0x010203 * i)});
    ASSERT_TRUE(Export(dir + "/many.obj", blocks).ok);
    const ObjFile obj = ParseObj(TestEnv::ReadFile(dir + "/many.obj"));
    EXPECT_EQ(obj.materials, (QStringList{"many_0", "many_1"}));
    // Four UVs per colour, not per face, so 260 lines.
    EXPECT_EQ(obj.vt.size(), 65u * 4);
    EXPECT_EQ(obj.normals, 6);
    std::map<std::array<int, 4>, int> seen;
    for (const auto &f : obj.faces) {
        // Every face once, under the page that holds its colour.
        const int colour = (f.t[0] - 1) / 4;
        EXPECT_EQ(f.material, colour < 64 ? "many_0" : "many_1");
        const std::array<int, 4> key = {f.v[0], f.v[1], f.v[2], f.v[3]};
        // Counts each corner quadruple, so a face written twice would reach 2.
        EXPECT_EQ(++seen[key], 1);
    }

    // Assimp cross-checks the file: the same face count as the small parser, UVs on every mesh,
    // and each diffuse texture present in the folder.
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(QFile::encodeName(dir + "/many.obj").constData(), 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    unsigned faces = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        faces += scene->mMeshes[m]->mNumFaces;
        EXPECT_TRUE(scene->mMeshes[m]->HasTextureCoords(0));
    }
    EXPECT_EQ(faces, obj.faces.size());
    int textured = 0;
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
        aiString path;
        if (scene->mMaterials[m]->GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS) {
            ++textured;
            EXPECT_TRUE(QFileInfo::exists(dir + "/" + QString::fromUtf8(path.C_Str()))) << path.C_Str();
        }
    }
    EXPECT_EQ(textured, 2);
}

TEST(ObjExport, EachFaceShowsItsBlockColourTimesTheSurface)
{
    const QString dir = TestEnv::MakeDir("tiles");
    // A surface with a distinct centre pixel.
    QByteArray surface(io::kSurfaceBytes, char(0xFF));
    for (int r = 60; r < 68; ++r)
        for (int c = 60; c < 68; ++c) {
            surface[(r * 128 + c) * 3] = char(200); // B
            surface[(r * 128 + c) * 3 + 1] = char(100);
            surface[(r * 128 + c) * 3 + 2] = char(50); // R
        }
    const std::vector<Block> blocks = {
        {0, 0, 0, 0xFF8000}, {1, 0, 0, 0x00FF00}, {0, 1, 0, 0x3366CC}, {0, 0, 1, 0xFFFFFF}};
    ASSERT_TRUE(Export(dir + "/tiles.obj", blocks, 20, surface).ok);
    const ObjFile obj = ParseObj(TestEnv::ReadFile(dir + "/tiles.obj"));
    const QImage page(dir + "/tiles_0.bmp");
    ASSERT_FALSE(page.isNull());
    std::map<int, int> faceColours;
    for (const auto &f : obj.faces) {
        double u = 0, v = 0;
        for (int k = 0; k < 4; ++k) {
            // The mean of a face's four UVs is its tile's centre, which lands on the surface's
            // centre patch.
            u += obj.vt[size_t(f.t[k] - 1)][0] / 4;
            v += obj.vt[size_t(f.t[k] - 1)][1] / 4;
        }
        // UVs are scaled by 1024 and v is flipped, since image rows count down from the top.
        const QRgb got = page.pixel(int(u * 1024), int((1 - v) * 1024));
        // The face's block: the one whose turned centre is nearest the face centre.
        double cx = 0, cy = 0, cz = 0;
        for (int k = 0; k < 4; ++k) {
            cx += obj.v[size_t(f.v[k] - 1)][0] / 4;
            cy += obj.v[size_t(f.v[k] - 1)][1] / 4;
            cz += obj.v[size_t(f.v[k] - 1)][2] / 4;
        }
        const Block *owner = nullptr;
        for (const Block &b : blocks) {
            // Turned frame: x stays, y' = z, z' = 1 - y (in blocks, for this 2 x 2 x 2 box).
            const double bx = b.x + 0.5, by = b.z + 0.5, bz = (1 - b.y) + 0.5;
            // A visible face has no block on its far side. Its centre is 0.5 from its own block on
            // one axis and at least 1 from every other block, so only one block passes.
            if (std::abs(cx - bx) <= 0.5 && std::abs(cy - by) <= 0.5 && std::abs(cz - bz) <= 0.5)
                owner = &b;
        }
        ASSERT_NE(owner, nullptr);
        const int r = int(owner->rgb >> 16), g = int(owner->rgb >> 8 & 0xFF), b = int(owner->rgb & 0xFF);
        // The expected colour is the block colour times the patch colour. For 0xFF8000 that is R
        // 50 × 255 / 255 = 50, G 100 × 128 / 255 = 50 in integer division, and B 0.
        EXPECT_EQ(got, qRgb(50 * r / 255, 100 * g / 255, 200 * b / 255)) << std::hex << owner->rgb;
        ++faceColours[int(owner->rgb)];
    }
    // The first block touches each of the other three, so three shared sides hide two faces each:
    // 24 − 6 = 18.
    EXPECT_EQ(obj.faces.size(), 4u * 6 - 6); // three shared sides hide two faces each
    // That same block loses one face to each of its three neighbours, leaving 3.
    EXPECT_EQ(faceColours[0xFF8000], 3);
}

TEST(ObjExport, SharedCornersTheTurnAndSizes)
{
    const QString dir = TestEnv::MakeDir("shape");
    ASSERT_TRUE(Export(dir + "/pair.obj", {{0, 0, 0}, {1, 0, 0}}).ok);
    ObjFile pair = ParseObj(TestEnv::ReadFile(dir + "/pair.obj"));
    // The shared side's four corners are written once, giving 8 + 8 − 4 = 12 corners and 12 − 2 =
    // 10 faces.
    EXPECT_EQ(pair.v.size(), 12u);
    EXPECT_EQ(pair.faces.size(), 10u);

    // A tower along Z becomes a tower along +Y; one block is 1.0 at grid 20 and at grid 8.
    for (int grid : {20, 8}) {
        ASSERT_TRUE(Export(dir + "/tower.obj", {{2, 3, 0}, {2, 3, 1}, {2, 3, 2}}, grid).ok);
        const ObjFile tower = ParseObj(TestEnv::ReadFile(dir + "/tower.obj"));
        // The ±1e9 starts let the first corner set both bounds.
        double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
        for (const auto &p : tower.v)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], p[a]);
                hi[a] = std::max(hi[a], p[a]);
            }
        // block = grid × 0.05, which is 1.0 at grid 20 and 0.4 at grid 8.
        const double block = grid * 0.05;
        EXPECT_DOUBLE_EQ(hi[0] - lo[0], block);
        EXPECT_NEAR(hi[1] - lo[1], 3 * block, 1e-6);
        EXPECT_DOUBLE_EQ(hi[2] - lo[2], block);
    }
}

// MaterialPathFor replaces the last suffix with ".mtl", or appends it when there is none. A
// "model.mtl" target gets "model.mtl.mtl", so the material never takes the target's own path.
// ExportBaseName drops every suffix, and the material names and the page use that base.
TEST(ObjExport, MaterialFileIsTheTargetWithItsLastSuffixReplaced)
{
    const struct {
        const char *target, *mtl, *base;
    } cases[] = {
        {"model.obj", "model.mtl", "model"},
        {"model.OBJ", "model.mtl", "model"},
        {"model.old.obj", "model.old.mtl", "model"},
        {"model.stl", "model.mtl", "model"},
        {"model", "model.mtl", "model"},
        {"model.mtl", "model.mtl.mtl", "model"},
    };
    for (const auto &c : cases) {
        const QString dir = TestEnv::MakeDir("names");
        const QString target = dir + "/" + c.target;
        EXPECT_EQ(io::MaterialPathFor(target), dir + "/" + c.mtl) << c.target;
        EXPECT_EQ(io::ExportBaseName(target), c.base);
        ASSERT_TRUE(Export(target, {{0, 0, 0}}).ok) << c.target;
        const ObjFile obj = ParseObj(TestEnv::ReadFile(target));
        EXPECT_EQ(obj.mtllib, c.mtl) << "mtllib names the file that exists";
        EXPECT_EQ(obj.faces.size(), 6u) << c.target;
        EXPECT_TRUE(TestEnv::ReadFile(dir + "/" + c.mtl).contains("newmtl model_0\r\n")) << c.target;
        EXPECT_TRUE(QFileInfo::exists(dir + "/model_0.bmp"));
        // Each case leaves exactly the target, its material file and one page.
        EXPECT_EQ(Files(dir).size(), 3) << Files(dir).join(",").toStdString();
    }
}

TEST(ObjExport, FailuresAnswerAMessageAndKeepTheOldFiles)
{
    const QString dir = TestEnv::MakeDir("fail");
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/m.obj", "old obj"));
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/m.mtl", "old mtl"));
    // Nothing to write: nothing happens.
    const io::ExportResult empty = io::ExportOBJ(dir + "/m.obj", "m", io::CubeRun{}, 20, QByteArray());
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.message, QString::fromUtf8(io::kMsgExportNothingToWrite));
    // A material path that cannot be replaced (a folder holds its name): the OBJ stays as it
    // was and no temporary file is left.
    ASSERT_TRUE(QDir().mkpath(dir + "/n.mtl/inside"));
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/n.obj", "old n"));
    const io::ExportResult r = Export(dir + "/n.obj", {{0, 0, 0}});
    EXPECT_FALSE(r.ok);
    // The message names the material file and carries the same four '|'-joined forms as the other
    // messages.
    EXPECT_TRUE(r.message.contains("n.mtl")) << r.message.toStdString();
    EXPECT_EQ(r.message.split('|').size(), 4);
    EXPECT_EQ(TestEnv::ReadFile(dir + "/n.obj"), QByteArray("old n"));
    // An OBJ target held by a folder: the old material file is kept too.
    ASSERT_TRUE(QDir().mkpath(dir + "/k.obj/inside"));
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/k.mtl", "old k"));
    EXPECT_FALSE(Export(dir + "/k.obj", {{0, 0, 0}}).ok);
    EXPECT_EQ(TestEnv::ReadFile(dir + "/k.mtl"), QByteArray("old k"));
    // When the OBJ target fails, no texture page is written either.
    EXPECT_FALSE(QFileInfo::exists(dir + "/k_0.bmp"));
    // A missing folder.
    const io::ExportResult missing = Export(dir + "/nowhere/m.obj", {{0, 0, 0}});
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.detail.isEmpty());
    // The empty export above left the old pair alone.
    EXPECT_EQ(TestEnv::ReadFile(dir + "/m.obj"), QByteArray("old obj"));
    EXPECT_EQ(TestEnv::ReadFile(dir + "/m.mtl"), QByteArray("old mtl"));
    // The exporter's temporary files start with "__", and none may remain after any of these
    // failures.
    for (const QString &f : Files(dir))
        EXPECT_FALSE(f.startsWith("__")) << f.toStdString();
}

TEST(ObjExport, NumbersIgnoreTheUsersLocale)
{
    // A user locale with a decimal comma, for C++ streams.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new std::locale takes ownership of the Comma facet. Every C++ stream created after this
    // point would print "0,5".
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    const QString dir = TestEnv::MakeDir("locale");
    const io::ExportResult r = Export(dir + "/l.obj", {{0, 0, 0}}, 10);
    // Restored before any ASSERT, so a failing check cannot leave the comma locale in place for
    // later tests.
    std::locale::global(previous);
    ASSERT_TRUE(r.ok);
    // At grid 10 a block is 0.5, and it is still written with a decimal point.
    EXPECT_TRUE(TestEnv::ReadFile(dir + "/l.obj").contains("v 0.500000 0.500000 0.000000\r\n"));
}

TEST(ObjExport, FarApartBlocksAreIndexedIn64Bits)
{
    // The corner box of these two blocks holds more corner places than a 32-bit int counts:
    // each keeps its own eight corners, placed exactly.
    const QString dir = TestEnv::MakeDir("far");
    ASSERT_TRUE(Export(dir + "/far.obj", {{0, 0, 0}, {60000, 60000, 90}}).ok);
    const ObjFile far = ParseObj(TestEnv::ReadFile(dir + "/far.obj"));
    EXPECT_EQ(far.v.size(), 16u);
    EXPECT_EQ(far.faces.size(), 12u);
    double maxX = 0;
    for (const auto &p : far.v)
        maxX = std::max(maxX, p[0]);
    // The far block starts at x 60000 and is 1.0 wide at grid 20, so its far corners sit at
    // exactly 60001.
    EXPECT_DOUBLE_EQ(maxX, 60001.0);

    // Blocks off one lattice (half a block apart) share no corner by accident.
    std::vector<STCUBE> cubes = fixture::Cubes({{0, 0, 0}, {3, 0, 0}}, 20);
    // At grid 20, 10 units are half a block, so the second block's corners lie off the first
    // block's lattice. The count of 16 shows no corner was merged.
    cubes[1].m_xlatX32 -= 10;
    ASSERT_TRUE(io::ExportOBJ(dir + "/off.obj", "off", fixture::Run(cubes), 20, QByteArray()).ok);
    EXPECT_EQ(ParseObj(TestEnv::ReadFile(dir + "/off.obj")).v.size(), 16u);
}
