// What the export commands decide before a writer runs, and their texts.
#include "io/ExportChoices.h"
#include "StlTestSupport.h"
#include "io/ExportMessages.h"
#include "io/ExportResult.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

// ProposeTarget joins the folder and the document name as they are, so every case passes a folder
// ending in a slash, then swaps each "vxw" in the joined path for the extension. "Tree.VXW" has no
// lower-case "vxw", so it comes back unchanged even though "stl" was asked for.
TEST(ExportChoices, ProposedTargets)
{
    const struct {
        const char *folder, *doc, *ext, *want;
    } cases[] = {
        {"/home/me/", "untitled.vxw", "stl", "/home/me/untitled.stl"},
        {"/home/me/", "untitled.vxw", "obj", "/home/me/untitled.obj"},
        {"/work/vxw/", "tree.vxw", "fbx", "/work/fbx/tree.fbx"}, // every "vxw", folders too
        {"/work/", "Tree.VXW", "stl", "/work/Tree.VXW"},         // case-sensitive
        {"/work/", "a.vxwvxw", "stl", "/work/a.stlstl"},
    };
    // Each row checks the whole proposed path, folder included, against the expected text read as
    // UTF-8.
    for (const auto &c : cases)
        EXPECT_EQ(exportchoice::ProposeTarget(c.folder, c.doc, c.ext), QString::fromUtf8(c.want));
}

// IsEnglishFileName looks only at the last path component. Hangul, Chinese or accented letters
// there fail it, while the same letters in folders pass. ASCII punctuation such as '~', spaces and
// parentheses passes too.
TEST(ExportChoices, EnglishNameRuleAndStlCheck)
{
    const struct {
        const char *path;
        bool english;
    } names[] = {
        {"/home/me/model.obj", true},        {"/home/me/모델.obj", false},
        {"/home/문서/폴더/model.obj", true}, // Hangul folders do not matter
        {"/home/me/modèle.fbx", false},      {"model~1 (copy).obj", true},
        {"/home/me/模型/x.obj", true},
    };
    // The path is streamed after each check, so a failure names the row that broke.
    for (const auto &n : names)
        EXPECT_EQ(exportchoice::IsEnglishFileName(QString::fromUtf8(n.path)), n.english) << n.path;
    // ".stl" passes in any letter case and anywhere in the file name, as "b.stl.bak" shows, even
    // when another suffix follows it.
    for (const char *ok : {"/a/model.stl", "/a/MODEL.STL", "/a/b.stl.bak", "/x.Stl"})
        EXPECT_TRUE(exportchoice::HasStlExtension(QString::fromUtf8(ok))) << ok;
    // "stl" as a folder name or after an underscore does not count; the file name itself must hold
    // ".stl".
    for (const char *bad : {"/a/model", "/a/model.obj", "/a/stl/model", "/a/model_stl"})
        EXPECT_FALSE(exportchoice::HasStlExtension(QString::fromUtf8(bad))) << bad;
}

// In cube mode (lego false) the bump always starts at 0. At grids 160 and 80 the hole is stored:
// 160 keeps 4.8 and 80 turns 1.0 into 2.5. At grids 20 and 40 the hole takes the incoming bump
// figure (3.3, 0.0) and is not stored. With lego true, both figures pass through unchanged and
// nothing is stored.
TEST(ExportChoices, StlDialogFiguresByModeAndGrid)
{
    const struct {
        bool lego;
        int grid;
        double bump, hole;
        double wantBump, wantHole;
        // The expected storeHole flag of the returned StlDialogStart.
        bool store;
    } cases[] = {
        {false, 160, 4.8, 4.8, 0, 4.8, true},   {false, 80, 4.8, 1.0, 0, 2.5, true},
        {false, 20, 3.3, 1.0, 0, 3.3, false},   {false, 40, 0.0, 1.0, 0, 0.0, false},
        {true, 160, 4.8, 4.8, 4.8, 4.8, false}, {true, 80, 2.5, 2.5, 2.5, 2.5, false},
    };
    for (const auto &c : cases) {
        const exportchoice::StlDialogStart s = exportchoice::StlDialogExtras(c.lego, c.grid, c.bump, c.hole);
        EXPECT_EQ(s.bump, c.wantBump) << c.lego << " " << c.grid;
        EXPECT_EQ(s.hole, c.wantHole) << c.lego << " " << c.grid;
        EXPECT_EQ(s.storeHole, c.store) << c.lego << " " << c.grid;
    }
}

// In these cases NaturalSize gives a twentieth of each input: 500, 200, 100 become 25, 10, 5.
// StlScale divides each chosen size by the matching natural size.
TEST(ExportChoices, ScaleAndNaturalSizes)
{
    double natural[3], scale[3];
    exportchoice::NaturalSize(500, 200, 100, natural);
    EXPECT_EQ(natural[0], 25.0);
    EXPECT_EQ(natural[1], 10.0);
    EXPECT_EQ(natural[2], 5.0);
    // Passing the natural sizes straight back as the chosen ones gives 1.0 on every axis.
    exportchoice::StlScale(natural, 500, 200, 100, scale);
    for (double s : scale)
        EXPECT_EQ(s, 1.0); // keeping the natural size
    const double chosen[3] = {50, 10, 5};
    // 50 / 25 = 2.0 on x and 10 / 10 = 1.0 on y. The z figure is not checked here.
    exportchoice::StlScale(chosen, 500, 200, 100, scale);
    EXPECT_EQ(scale[0], 2.0);
    EXPECT_EQ(scale[1], 1.0);

    // The DXF dialog's start: grid 20 from x -10 to 30 gives (20 + 40) / 20 = 3 mm; grid 10 with
    // three blocks 1.5 mm (not 1) and one block deep 0.5 mm (not 0); grid 160 whole millimetres.
    const struct {
        int grid;
        std::vector<STCUBE> cubes;
        double width, depth;
    } dxf[] = {
        {20, {MakeCube(-10, 0, 10), MakeCube(30, 0, 10)}, 3.0, 1.0},
        {10, {MakeCube(0, 0, 5), MakeCube(10, 0, 5), MakeCube(20, 0, 5)}, 1.5, 0.5},
        {160, {MakeCube(0, 0, 80), MakeCube(150, 0, 80)}, 15.0, 8.0},
    };
    for (const auto &c : dxf) {
        // A CubeRun holds a pointer into c.cubes plus a count, so the vector must outlive runs. It
        // does, since both live inside one loop pass.
        const std::vector<io::CubeRun> runs = {io::CubeRun{c.cubes.data(), int64_t(c.cubes.size())}};
        // DxfNaturalSize measures the run at the grid first, and DxfDialogSize then turns that
        // into the dialog's starting width and depth.
        const io::DxfSize s = exportchoice::DxfDialogSize(c.grid, io::DxfNaturalSize(runs, c.grid));
        EXPECT_EQ(s.width, c.width) << c.grid;
        EXPECT_EQ(s.depth, c.depth) << c.grid;
    }
}

// Each message constant is four forms joined by '|'. Form 0 is English, 1 Korean, 2 Chinese and 3
// Japanese, as the checks below show.
TEST(ExportChoices, MessagesInFourLanguages)
{
    const struct {
        const char *joined;
        const char *english;
    } texts[] = {
        {kMsgStlExtension, "Error in file extension."},
        {kMsgEnglishFileName, "Please use the English file name."},
        {kMsgDxfNothingSelected, "Select a group to save as a DXF file."},
        {io::kMsgDxfWorkspaceSizeError, "Workspace size error!"},
        {kMsgExportNoSnapshot, nullptr},
        {kMsgExportNoMerge, nullptr},
        {kMsgExportTooLarge, nullptr},
    };
    for (const auto &t : texts) {
        const QStringList forms = QString::fromUtf8(t.joined).split(QLatin1Char('|'));
        // ASSERT ends the test when the count is not four, so the indexing into forms below never
        // runs past the list.
        ASSERT_EQ(forms.size(), 4) << t.joined;
        for (const QString &f : forms)
            EXPECT_FALSE(f.isEmpty());
        // Rows with a null English text only get the form count and the non-empty checks.
        if (t.english) {
            EXPECT_EQ(forms[0], QString::fromUtf8(t.english));
        }
    }
    EXPECT_EQ(QString::fromUtf8(io::kMsgDxfWorkspaceSizeError).split('|')[1],
              QString::fromUtf8("워크스페이스 사이즈 오류!"));
    EXPECT_EQ(QString::fromUtf8(kMsgStlExtension).split('|')[1], QString::fromUtf8("파일 확장자 오류."));
    EXPECT_EQ(QString::fromUtf8(kMsgEnglishFileName).split('|')[2], QString::fromUtf8("请使用英文文件名。"));
    EXPECT_EQ(QString::fromUtf8(io::kMsgDxfWorkspaceSizeError).split('|')[3],
              QString::fromUtf8("ワークスペースサイズエラー！"));
    // The caption and filter constants are single strings, not '|'-joined forms.
    EXPECT_STREQ(kExportCaption, "Export File");
    EXPECT_STREQ(kStlFilter, "STL Files (*.stl)");
    EXPECT_STREQ(kDxfFolderCaption, "Select DXF Folder");
}

} // namespace
