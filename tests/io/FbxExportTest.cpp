// The FBX export read back with Assimp: faces, materials and textures; files beside it; a
// failed conversion keeps the old FBX.
#include "io/FbxExport.h"
#include "CubeRunFixture.h"
#include "io/ObjExport.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <QDir>
#include <QFileInfo>

using fixture::Block;

namespace {

io::ExportResult Export(const QString &path, const std::vector<Block> &blocks)
{
    const std::vector<STCUBE> cubes = fixture::Cubes(blocks, 20);
    return io::ExportFBX(path, io::ExportBaseName(path), fixture::Run(cubes), 20, QByteArray());
}

QStringList Files(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

struct Read {
    unsigned faces = 0;
    QStringList textures;
    unsigned materials = 0;
};

Read ReadFbx(const QString &path)
{
    Read r;
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(QFile::encodeName(path).constData(), 0);
    EXPECT_NE(scene, nullptr) << importer.GetErrorString();
    if (!scene)
        return r;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        r.faces += scene->mMeshes[m]->mNumFaces;
    r.materials = scene->mNumMaterials;
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
        aiString tex;
        if (scene->mMaterials[m]->GetTexture(aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS)
            r.textures << QFileInfo(QString::fromUtf8(tex.C_Str())).fileName();
    }
    r.textures.sort();
    return r;
}

} // namespace

TEST(FbxExport, AssimpReadsFacesMaterialsAndTexturesAndNothingIsLeftOver)
{
    const QString dir = TestEnv::MakeDir("fbx");
    std::vector<Block> blocks;
    for (int i = 0; i < 65; ++i)
        blocks.push_back({i, 0, 0, uint32_t(0x030201 * i)});
    // An OBJ of the target's name is the user's own: it stays byte for byte.
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/model.obj", "the user's obj"));
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/model.fbx", "old fbx"));
    const io::ExportResult r = Export(dir + "/model.fbx", blocks);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(TestEnv::ReadFile(dir + "/model.obj"), QByteArray("the user's obj"));
    EXPECT_EQ(Files(dir), (QStringList{"model.fbx", "model.mtl", "model.obj", "model_0.bmp", "model_1.bmp"}));
    EXPECT_TRUE(TestEnv::ReadFile(dir + "/model.fbx").startsWith("; FBX"));
    const Read fbx = ReadFbx(dir + "/model.fbx");
    EXPECT_EQ(fbx.faces, 65u * 4 + 2); // a row: four sides of each block and the two ends
    EXPECT_EQ(fbx.textures, (QStringList{"model_0.bmp", "model_1.bmp"}));
    EXPECT_GE(fbx.materials, 2u);
}

TEST(FbxExport, AnyTargetNameIsWrittenAtThatPath)
{
    for (const char *name : {"Model.FBX", "model.old.fbx", "model", "my model.fbx"}) {
        const QString dir = TestEnv::MakeDir("names");
        ASSERT_TRUE(Export(dir + "/" + name, {{0, 0, 0}}).ok) << name;
        const Read fbx = ReadFbx(dir + "/" + name);
        EXPECT_EQ(fbx.faces, 6u);
        EXPECT_EQ(fbx.textures, QStringList{io::ExportBaseName(name) + "_0.bmp"}) << name;
        const QString mtl = QFileInfo(io::MaterialPathFor(dir + "/" + name)).fileName();
        const QString page = io::ExportBaseName(name) + "_0.bmp";
        QStringList expected{QString(name), mtl, page};
        expected.sort();
        EXPECT_EQ(Files(dir), expected) << name;
    }
}

TEST(FbxExport, AFailedConversionKeepsTheOldFbxAndSaysSo)
{
    const QString dir = TestEnv::MakeDir("failed");
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/old.fbx", "old fbx"));
    // An OBJ that Assimp cannot read.
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/broken.obj", "f 1/1/1 9/9/9 7/7/7\r\nv x y z\r\n"));
    QString error;
    EXPECT_FALSE(io::ConvertOBJToFBX(dir + "/broken.obj", dir + "/old.fbx", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(TestEnv::ReadFile(dir + "/old.fbx"), QByteArray("old fbx"));

    // A target that cannot be replaced (a folder holds its name): a message, the folder kept,
    // and no temporary OBJ or FBX left beside it.
    ASSERT_TRUE(QDir().mkpath(dir + "/held.fbx/inside"));
    const io::ExportResult r = Export(dir + "/held.fbx", {{0, 0, 0}});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("held.fbx")) << r.message.toStdString();
    EXPECT_EQ(r.message.split('|').size(), 4);
    EXPECT_TRUE(QFileInfo(dir + "/held.fbx/inside").isDir());
    for (const QString &f : Files(dir))
        EXPECT_FALSE(f.startsWith("__")) << f.toStdString();

    // Nothing to export: nothing written.
    const QString empty = TestEnv::MakeDir("empty");
    EXPECT_FALSE(io::ExportFBX(empty + "/e.fbx", "e", io::CubeRun{}, 20, QByteArray()).ok);
    EXPECT_TRUE(Files(empty).isEmpty());
}
