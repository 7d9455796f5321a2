// The pictures in the real main window: "OpenIMG" and the split dialog clicked through its
// three Accepts, the floor picture from the settings panel's picture button, each with the
// files, messages and captures a user would meet. One window serves the whole suite; the
// roads of "OpenIMG" share one test, so that a run of a single test starts the window once.

#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "dialogs/ImageSplitDialog.h"
#include "dialogs/WorkspaceDialog.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QSlider>
#include <QTest>

using namespace picturefiles;

// Readable failures: the texts themselves.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace {

const char kDamaged[] = "The file is damaged and cannot be read.";
const char kTooLarge[] = "Image size cannot exceed 4096 pixels!";

// Four quarters: red top left, green top right, blue bottom left, yellow bottom right.
QImage Quarters(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            img.setPixel(x, y,
                         !bottom ? (right ? qRgb(30, 200, 40) : qRgb(220, 30, 30))
                                 : (right ? qRgb(230, 220, 20) : qRgb(30, 60, 220)));
        }
    return img;
}

QString WritePicture(const QString &name, const QImage &img, const char *format = "PNG")
{
    const QString path = TestEnv::MakeDir(QStringLiteral("pics")) + QLatin1Char('/') + name;
    return TestEnv::WriteFile(path, Encode(img, format)) ? path : QString();
}

int GroupsNamed(const QString &name)
{
    int n = 0;
    for (C_GROUP *g : gc_groupList)
        n += g->m_groupName == name;
    return n;
}

int SplitGroups()
{
    int n = 0;
    for (C_GROUP *g : gc_groupList)
        n += g->m_groupName.startsWith(QLatin1String("IMAGE_SPLIT"));
    return n;
}

void ClickSplit(const char *area)
{
    ImageSplitDialog *d = g_imageSplitDialog;
    ASSERT_NE(d, nullptr);
    const QPoint at = d->findChild<QWidget *>(QLatin1String(area))->geometry().center();
    QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(50);
}

// The hue of a capture around the projection of a floor point: which of the quarter colours.
char HueAt(const QImage &shot, double x, double y)
{
    double sx = 0, sy = 0;
    const double p[3] = {x, y, double(g_halfBlockRes)};
    if (!g_pView->m_vp3D->WorldToScreenV(p, &sx, &sy))
        return '?';
    const int px = int(sx), py = shot.height() - 1 - int(sy);
    int votes[4] = {0, 0, 0, 0};
    for (int j = py - 3; j <= py + 3; ++j)
        for (int i = px - 3; i <= px + 3; ++i) {
            if (i < 0 || j < 0 || i >= shot.width() || j >= shot.height())
                continue;
            const QColor c = shot.pixelColor(i, j);
            const int r = c.red(), g = c.green(), b = c.blue();
            votes[0] += r > g + 60 && r > b + 60;
            votes[1] += g > r + 60 && g > b + 60;
            votes[2] += b > r + 60 && b > g + 60;
            votes[3] += r > b + 60 && g > b + 60;
        }
    const int best = int(std::max_element(votes, votes + 4) - votes);
    return votes[best] > 10 ? "RGBY"[best] : '-';
}

// Cancels the next file dialog; *asked tells whether it was a save dialog.
Answerer::Step CancelSaveDialog(bool *asked)
{
    return [asked](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog || !dialog->isVisible())
            return false;
        *asked = dialog->acceptMode() == QFileDialog::AcceptSave;
        dialog->reject();
        return true;
    };
}

// The view captured by the program itself ("SaveIMG"), kept among the test artefacts.
QImage Capture(const QString &name)
{
    const QString path = ArtifactFolder() + QLatin1Char('/') + name;
    QFile::remove(path);
    Answerer save({AnswerFileDialog(path)});
    EXPECT_TRUE(RunCommand(QStringLiteral("SaveIMG"), save));
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(path); }, 20000));
    QTest::qWait(200);
    std::printf("picture kept: %s\n", qPrintable(path));
    return QImage(path);
}

class PictureCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A workspace file of the suite's, written while no model runs.
        workspaceFile = TestEnv::MakeDir(QStringLiteral("A")) + QStringLiteral("/m.vxw");
        if (!WriteColouredWorkspace(workspaceFile, FourColouredBoxes()))
            workspaceFile.clear();
        hosts = new ShellHosts;
        window = StartWindow(QString()).release();
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
        delete hosts;
        hosts = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(window, nullptr);
        Fresh();
    }
    // "New", unsaved work thrown away: an empty workspace and no split.
    static void Fresh()
    {
        Answerer notSave({}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), notSave));
        ASSERT_FALSE(g_imageSplitDialog && g_imageSplitDialog->isVisible());
    }
    // The message boxes a command showed, without its progress boxes.
    static QStringList Messages(const QStringList &boxes)
    {
        QStringList out;
        for (const QString &b : boxes)
            if (b != QLatin1String("Wait a moment. Resampling image....."))
                out << b;
        return out;
    }
    // "OpenIMG" answered with path; answers the message boxes it showed.
    QStringList OpenImage(const QString &path, QList<int> boxAnswers = {})
    {
        Answerer open({AnswerFileDialog(path)}, boxAnswers);
        EXPECT_TRUE(RunCommand(QStringLiteral("OpenIMG"), open));
        QTest::qWait(100);
        return Messages(open.boxes);
    }
    // The settings panel's picture button answered with path; answers its message boxes.
    QStringList FloorPicture(const QString &path)
    {
        {
            Answerer none;
            EXPECT_TRUE(RunCommand(QStringLiteral("Setting"), none));
        }
        EXPECT_TRUE(WaitFor([] { return g_workspaceDialog && g_workspaceDialog->isVisible(); }, 10000));
        Answerer pick({AnswerFileDialog(path)}, {1});
        QTest::mouseClick(g_workspaceDialog, Qt::LeftButton, Qt::NoModifier, QPoint(25, 305));
        EXPECT_TRUE(WaitFor([&] { return pick.Done(); }, 20000));
        QTest::qWait(100);
        QTest::keyClick(g_workspaceDialog, Qt::Key_Escape);
        // The loading text shows as a message, then as the progress box: once is enough.
        QStringList boxes = pick.boxes;
        boxes.removeDuplicates();
        return boxes;
    }
    void ThreeAccepts()
    {
        ClickSplit("wAccept");
        ClickSplit("wAccept");
        ClickSplit("wAccept");
    }

public:
    // The roads of "OpenIMG" (one test runs them all).
    // A user's road: a picture opened, its split dialog accepted three times, the blocks on the
    // floor in the program's own capture, the document named after the picture.
    void OpenImgAndThreeAcceptsMakeBlocksSeenInACapture()
    {
        const QString path = WritePicture(QStringLiteral("quarters.png"), Quarters(40, 20));
        EXPECT_TRUE(OpenImage(path).isEmpty());
        EXPECT_EQ(g_docFromImage, 1);
        ASSERT_TRUE(g_imageSplitDialog && g_imageSplitDialog->isVisible());
        EXPECT_EQ(g_pCtrl->m_currentJob, 18);
        ASSERT_TRUE(WaitFor([] { return g_pView->m_pictureShown == 1; }, 10000)) << "the picture is drawn";
        ThreeAccepts();
        EXPECT_EQ(SplitGroups(), 1);
        EXPECT_EQ(GroupsNamed(QStringLiteral("IMAGE_SPLIT")), 0) << "renamed when finished";
        EXPECT_EQ(g_pCtrl->m_currentJob, 0);
        EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  quarters.vxw");
        EXPECT_EQ(g_workspaceChanged, 1) << "the blocks are unsaved work";

        // The camera still frames the picture at a unit a pixel; backed off as a wheel would, it
        // sees the blocks, twenty units a pixel.
        const double r = g_blockRes;
        g_pView->m_vp3D->m_distance *= r;
        const QImage shot = Capture(QStringLiteral("picture_split_blocks.png"));
        ASSERT_FALSE(shot.isNull());
        // 40 x 20 blocks: the quarters' centres at +-10 and +-5 blocks.
        EXPECT_EQ(HueAt(shot, -10 * r, 5 * r), 'R');
        EXPECT_EQ(HueAt(shot, 10 * r, 5 * r), 'G');
        EXPECT_EQ(HueAt(shot, -10 * r, -5 * r), 'B');
        EXPECT_EQ(HueAt(shot, 10 * r, -5 * r), 'Y');
    }

    // Cancelled: nothing happens, but the document counts as made from a picture, so "Save" asks
    // for a name.
    void CancelledOpenMakesSaveAskForAName()
    {
        EXPECT_TRUE(OpenImage(QString()).isEmpty());
        EXPECT_EQ(g_docFromImage, 1);
        EXPECT_EQ(g_pView->m_splitTextureId, -1);
        MakeEdit();
        bool asked = false;
        Answerer save({CancelSaveDialog(&asked)});
        ASSERT_TRUE(RunCommand(QStringLiteral("Save"), save));
        EXPECT_TRUE(asked);
    }

    // A second picture while the first one's blocks wait for their colour step: the first split is
    // cancelled, one split group at a time, the new picture shown.
    void ASecondOpenImgInStepTwoReplacesTheFirstSplit()
    {
        OpenImage(WritePicture(QStringLiteral("one.png"), Quarters(12, 8)));
        ClickSplit("wAccept");
        ClickSplit("wAccept");
        ASSERT_EQ(g_imageSplitStep, 2);
        ASSERT_EQ(GroupsNamed(QStringLiteral("IMAGE_SPLIT")), 1);
        const QString second = WritePicture(QStringLiteral("two.png"), Quarters(30, 10));
        OpenImage(second, {2});
        EXPECT_EQ(GroupsNamed(QStringLiteral("IMAGE_SPLIT")), 0);
        EXPECT_EQ(g_imageSplitStep, 0);
        EXPECT_EQ(g_pView->m_splitPicturePath, second);
        const STTEXTURE *shown = window->MainView()->FindTexture(kImageSplitTextureName);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->width, 30) << "the texture is the new picture's";
        ThreeAccepts();
        EXPECT_EQ(SplitGroups(), 1);
        EXPECT_EQ(window->windowTitle().toStdString(), "MOLDARIS  two.vxw");
    }

    // A finished split names the document after the picture: "Save" then asks and never writes
    // over the workspace file opened before.
    void ASplitAfterAnOpenFileNeverSavesOverThatFile()
    {
        const QString m = workspaceFile;
        ASSERT_FALSE(m.isEmpty());
        const QByteArray before = TestEnv::ReadFile(m);
        {
            Answerer open({AnswerFileDialog(m)});
            ASSERT_TRUE(RunCommand(QStringLiteral("OpenVXW"), open));
        }
        ASSERT_EQ(window->DocFilePath(), QFileInfo(m).absoluteFilePath());
        OpenImage(WritePicture(QStringLiteral("photo.png"), Quarters(8, 8)));
        ThreeAccepts();
        bool asked = false;
        Answerer save({CancelSaveDialog(&asked)});
        ASSERT_TRUE(RunCommand(QStringLiteral("Save"), save));
        EXPECT_TRUE(asked);
        EXPECT_EQ(TestEnv::ReadFile(m), before);
    }

protected:
    static ShellHosts *hosts;
    static Kivo3D *window;
    static QString workspaceFile;
};

ShellHosts *PictureCommands::hosts = nullptr;
QString PictureCommands::workspaceFile;
Kivo3D *PictureCommands::window = nullptr;

} // namespace

// The roads of "OpenIMG" in one window (each starts from "New").
TEST_F(PictureCommands, OpenImgRoads)
{
    for (const auto &road : std::vector<std::pair<const char *, void (PictureCommands::*)()>>{
             {"three Accepts", &PictureCommands::OpenImgAndThreeAcceptsMakeBlocksSeenInACapture},
             {"cancelled", &PictureCommands::CancelledOpenMakesSaveAskForAName},
             {"a second picture", &PictureCommands::ASecondOpenImgInStepTwoReplacesTheFirstSplit},
             {"after an open file", &PictureCommands::ASplitAfterAnOpenFileNeverSavesOverThatFile}}) {
        SCOPED_TRACE(road.first);
        Fresh();
        (this->*road.second)();
    }
}

// Damaged and oversized pictures are told and change nothing: no save question for unsaved
// work, the split in progress keeps its picture, dialog and job; 4096 x 4096 is the largest
// picture taken.
TEST_F(PictureCommands, RefusedPicturesLeaveTheSplitInProgress)
{
    const QString first = WritePicture(QStringLiteral("first.png"), Quarters(16, 16));
    OpenImage(first);
    ASSERT_EQ(g_pView->m_splitPicturePath, first);
    const int texture = g_pView->m_splitTextureId;
    MakeEdit();
    const int blocks = int(g_pCtrl->CountAllBlocks());
    const QString dir = TestEnv::MakeDir(QStringLiteral("badpics"));
    QList<BadPicture> bad = BadPictures();
    bad.append({"a picture of 4097 x 100", "wide.png", Encode(Gradient(4097, 100), "PNG"), true});
    for (const BadPicture &b : bad) {
        SCOPED_TRACE(b.what);
        const QString path = dir + QLatin1Char('/') + QLatin1String(b.fileName);
        ASSERT_TRUE(TestEnv::WriteFile(path, b.bytes));
        const QStringList boxes = OpenImage(path, {1});
        EXPECT_EQ(boxes, QStringList{QLatin1String(b.tooLarge ? kTooLarge : kDamaged)});
        EXPECT_EQ(g_pView->m_splitPicturePath, first);
        EXPECT_EQ(g_pView->m_splitTextureId, texture);
        EXPECT_TRUE(g_imageSplitDialog && g_imageSplitDialog->isVisible());
        EXPECT_EQ(g_pCtrl->m_currentJob, 18);
        EXPECT_EQ(g_pCtrl->CountAllBlocks(), blocks);
        EXPECT_EQ(g_workspaceChanged, 1);
    }
    QImage big(4096, 4096, QImage::Format_RGB32);
    big.fill(qRgb(40, 90, 140));
    const QString largest = WritePicture(QStringLiteral("largest.png"), big);
    // Taken: now the unsaved work is asked about ("Not save"; the answerer may meet the
    // progress box first, which takes an answer too).
    EXPECT_EQ(OpenImage(largest, {2, 2}).size(), 1);
    EXPECT_EQ(g_pView->m_splitPicture.size(), QSize(4096, 4096));
    EXPECT_EQ(g_imageSplitDialog->findChild<QSlider *>("sliderX")->maximum(), 4096);
    ClickSplit("wReject");
}

// The floor picture: shown by the picture button (the camera above it, in a kept capture),
// refused pictures change neither it nor the path Save stores, Save writes it once into the
// file, Undo keeps it, New drops it, reopening the file brings it back and Save keeps it.
TEST_F(PictureCommands, FloorPictureFromTheSettingsPanelIsKeptBySave)
{
    const QImage quarters = Quarters(200, 100);
    const QString path = WritePicture(QStringLiteral("floor.png"), quarters);
    const QStringList boxes = FloorPicture(path);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Wait a moment. File is loading now.")});
    ASSERT_NE(g_pView->m_backgroundPicture, nullptr);
    EXPECT_EQ(g_pView->m_backgroundPicture->size(), QSize(200, 100));
    EXPECT_EQ(g_fileHost->BackgroundPicturePath(), path);
    MakeEdit(); // a block far off in a corner: a picture of the view is saved only with blocks
    {
        const QImage shot = Capture(QStringLiteral("floor_picture.png"));
        ASSERT_FALSE(shot.isNull());
        // On the 2000 x 2000 workspace the picture takes the whole width, half the height.
        EXPECT_EQ(HueAt(shot, -500, 250), 'R');
        EXPECT_EQ(HueAt(shot, 500, 250), 'G');
        EXPECT_EQ(HueAt(shot, -500, -250), 'B');
        EXPECT_EQ(HueAt(shot, 500, -250), 'Y');
    }

    const QString dir = TestEnv::MakeDir(QStringLiteral("badfloor"));
    for (const BadPicture &b : BadPictures()) {
        SCOPED_TRACE(b.what);
        const QString bad = dir + QLatin1Char('/') + QLatin1String(b.fileName);
        ASSERT_TRUE(TestEnv::WriteFile(bad, b.bytes));
        EXPECT_EQ(FloorPicture(bad), QStringList{QLatin1String(b.tooLarge ? kTooLarge : kDamaged)});
        ASSERT_NE(g_pView->m_backgroundPicture, nullptr);
        EXPECT_EQ(g_pView->m_backgroundPicture->size(), QSize(200, 100));
        EXPECT_EQ(g_fileHost->BackgroundPicturePath(), path);
    }

    // Saved: the picture's bytes once, between the thumbnail and the first group.
    const QString file = TestEnv::MakeDir(QStringLiteral("F")) + QStringLiteral("/floor.vxw");
    const QByteArray png = TestEnv::ReadFile(path);
    auto picturesIn = [&](const QString &f) { return TestEnv::ReadFile(f).count(png); };
    {
        Answerer save({AnswerFileDialog(file)});
        ASSERT_TRUE(RunCommand(QStringLiteral("SaveAs"), save));
        ClickShutter(*window);
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(file) && g_workspaceChanged == 0; }, 20000));
    }
    EXPECT_EQ(picturesIn(file), 1);

    // Undo reads a snapshot into the emptied workspace: the floor picture stays.
    MakeEdit();
    {
        Answerer none;
        ASSERT_TRUE(RunCommand(QStringLiteral("Undo"), none));
    }
    EXPECT_NE(g_pView->m_backgroundPicture, nullptr);
    EXPECT_EQ(g_fileHost->BackgroundPicturePath(), path);

    // New: no picture, and none in the next file.
    {
        Answerer notSave({}, {2});
        ASSERT_TRUE(RunCommand(QStringLiteral("New"), notSave));
    }
    EXPECT_EQ(g_pView->m_backgroundPicture, nullptr);
    EXPECT_TRUE(g_fileHost->BackgroundPicturePath().isEmpty());

    // Reopened: the picture comes back from the file; Save in place writes it once again.
    {
        Answerer open({AnswerFileDialog(file)});
        ASSERT_TRUE(RunCommand(QStringLiteral("OpenVXW"), open));
    }
    ASSERT_NE(g_pView->m_backgroundPicture, nullptr);
    EXPECT_EQ(g_pView->m_backgroundPicture->size(), QSize(200, 100));
    MakeEdit();
    {
        Answerer none;
        ASSERT_TRUE(RunCommand(QStringLiteral("Save"), none));
        ClickShutter(*window);
        ASSERT_TRUE(WaitFor([&] { return g_workspaceChanged == 0; }, 20000));
    }
    EXPECT_EQ(picturesIn(file), 1);
}
