// The primitive size dialog: its two forms and pictures, the millimetre texts (LEGO heights
// too), the torus check with its red labels and refused accept, keys and picture buttons; and
// the controller's size dialogs building a primitive for the placing job.

#include "dialogs/ModelTypeDialog.h"
#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "dialogs/PixmapFontDlg.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"
#include "model/primitives/CrossSection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class ModelTypeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is where the dialogs' picture paths are resolved from, so each test
        // points it at the build's binary folder; the 20/10 grid and LEGO mode 0 are the plain
        // millimetre setting the size texts are checked against.
        g_programFolder = QStringLiteral(MOLDARIS_BIN_DIR);
        g_blockRes = 20;
        g_halfBlockRes = 10;
        g_legoMode = 0;
        g_legoKind = 0;
    }
    // Only the LEGO mode is undone here, since the size-text test is the one that turns it on; the
    // grid and LEGO kind it also changes are set again by the next SetUp.
    void TearDown() override { g_legoMode = 0; }

    static QSpinBox *Spin(ModelTypeDialog &d, const char *name) { return d.findChild<QSpinBox *>(name); }
    static QLabel *Label(ModelTypeDialog &d, const char *name) { return d.findChild<QLabel *>(name); }
    static QWidget *Part(ModelTypeDialog &d, const char *name) { return d.findChild<QWidget *>(name); }
    // A label counts as red only when its style sheet text holds "255,0,0"; any other way of
    // writing the red would read as not red.
    static bool Red(QLabel *l) { return l->styleSheet().contains("255,0,0"); }
};

} // namespace

TEST_F(ModelTypeDialogTest, FormsOfTheTorusAndTheOthers)
{
    // The second argument picks the primitive. 7 gives the torus form, with its H spin and a
    // window 51 pixels taller than the sphere's (293 against 242), which pushes the picture down
    // from y 15 to y 40.
    ModelTypeDialog torus(nullptr, 7), sphere(nullptr, 3);
    EXPECT_EQ(torus.size(), QSize(428, 293));
    EXPECT_EQ(sphere.size(), QSize(428, 242));
    EXPECT_EQ(torus.windowTitle(), "ModelTypeDialog");
    EXPECT_TRUE(torus.windowFlags() & Qt::FramelessWindowHint);
    // A new torus starts at X 21, Y 21, Z 7 and H 7; a sphere starts at 21 on all three axes.
    EXPECT_EQ((QList<int>{torus.GetSizeX(), torus.GetSizeY(), torus.GetSizeZ(), torus.GetSizeH()}),
              (QList<int>{21, 21, 7, 7}));
    EXPECT_EQ((QList<int>{sphere.GetSizeX(), sphere.GetSizeY(), sphere.GetSizeZ()}),
              (QList<int>{21, 21, 21}));
    EXPECT_EQ(Part(torus, "widget")->pos(), QPoint(257, 40));
    EXPECT_EQ(Part(sphere, "widget")->pos(), QPoint(257, 15));
    EXPECT_EQ(Part(sphere, "wAccept")->geometry(), QRect(126, 195, 58, 28));
    EXPECT_EQ(Part(torus, "wReject")->geometry(), QRect(244, 248, 58, 28));
    sphere.show();
    torus.show();
    EXPECT_FALSE(Spin(sphere, "spinH")->isVisible());
    EXPECT_TRUE(Spin(torus, "spinH")->isVisible());
    EXPECT_EQ(Label(sphere, "sizeX")->text(), "21.0");
    // Every picture the dialogs name was drawn by the resource generator.
    for (int type = 2; type <= 7; ++type) {
        ModelTypeDialog d(nullptr, type);
        for (const char *name : {"wImage", "widget", "wAccept", "wReject"}) {
            const QString sheet = Part(d, name)->styleSheet();
            // The picture file is the text between the first "url(" and the next ")" of the sheet.
            // For example, "border-image: url(/a/Accept.png)" gives "/a/Accept.png". Only the
            // first url of each sheet is checked.
            const QString file = sheet.section("url(", 1).section(")", 0, 0);
            EXPECT_TRUE(QFileInfo::exists(file)) << type << name << qPrintable(sheet);
        }
        // Types 2 to 7 each name their own picture through PictureFile, and the picture widget's
        // sheet must carry that name.
        EXPECT_TRUE(Part(d, "widget")->styleSheet().contains(ModelTypeDialog::PictureFile(type)));
    }
    // The spins and size labels use the fitted font: the largest size whose "mm" fits.
    EXPECT_GE(torus.FittedFont().pointSize(), 6);
    EXPECT_LE(torus.FittedFont().pointSize(), 14);
    // The spins take the fitted font's size and the labels its family, so a change to the fitting
    // changes both.
    EXPECT_EQ(Spin(torus, "spinZ")->font().pointSize(), torus.FittedFont().pointSize());
    EXPECT_EQ(Label(torus, "sizeH")->font().family(), torus.FittedFont().family());
}

TEST_F(ModelTypeDialogTest, ThePicturesShowInTheDialog)
{
    ModelTypeDialog d(nullptr, 2);
    d.show();
    QApplication::processEvents();
    const QImage img = d.grab().toImage();
    // The block's top face, inside the picture; the background elsewhere is light.
    const QColor top = img.pixelColor(257 + 77, 15 + 45);
    EXPECT_GT(top.blue(), top.red() + 60) << top.name().toStdString();
    const QColor back = img.pixelColor(8, 220);
    EXPECT_GT(back.lightness(), 180);
    // The accept button is green, the reject button grey.
    const QColor accept = img.pixelColor(126 + 8, 195 + 14);
    EXPECT_GT(accept.green(), accept.red() + 40);
}

TEST_F(ModelTypeDialogTest, SpinsStayWithinOneTo999)
{
    ModelTypeDialog d(nullptr, 4);
    // SetSizes clamps each size into 1 to 999: 0 becomes 1, 1000 becomes 999 and -5 becomes 1.
    d.SetSizes(0, 1000, -5, 3);
    EXPECT_EQ((QList<int>{d.GetSizeX(), d.GetSizeY(), d.GetSizeZ()}), (QList<int>{1, 999, 1}));
}

TEST_F(ModelTypeDialogTest, SizeTextsInMillimetresAndBrickHeights)
{
    // Each case gives the grid (g_blockRes), the LEGO mode and kind, a size, and the X and Z texts
    // expected. With grid 40, the 21 shows as 42.0, so the text scales by grid/20. In LEGO mode X
    // stays plain, while Z for a size of 3 reads 30.5, 11.3, 11.0 or 3.0 depending on the kind.
    const struct {
        int grid, lego, kind, value;
        const char *xText, *zText;
    } cases[] = {
        {20, 0, 0, 21, "21.0", "21.0"}, {40, 0, 0, 21, "42.0", "42.0"}, {20, 1, 0, 3, "3.0", "30.5"},
        {20, 1, 1, 3, "3.0", "11.3"},   {20, 1, 2, 3, "3.0", "11.0"},   {20, 1, 4, 3, "3.0", "3.0"},
    };
    for (const auto &c : cases) {
        g_blockRes = c.grid;
        g_legoMode = uint8_t(c.lego);
        g_legoKind = c.kind;
        ModelTypeDialog d(nullptr, 2);
        // SetSizes writes the plain text; a change of Z shows the brick height.
        d.SetSizes(c.value, c.value, c.value + 1, 7);
        EXPECT_EQ(Label(d, "sizeZ")->text(), ModelTypeDialog::SizeText(c.value + 1));
        // Bouncing X through value+1 makes the spin's change handler rewrite sizeX, rather than
        // leaving the text SetSizes wrote.
        Spin(d, "spinX")->setValue(c.value + 1);
        Spin(d, "spinX")->setValue(c.value);
        Spin(d, "spinZ")->setValue(c.value);
        EXPECT_EQ(Label(d, "sizeX")->text(), c.xText) << c.grid << " " << c.lego << " " << c.kind;
        EXPECT_EQ(Label(d, "sizeZ")->text(), c.zText) << c.grid << " " << c.lego << " " << c.kind;
    }
}

TEST_F(ModelTypeDialogTest, TorusCheckColoursAndRefusesTheAccept)
{
    // With X and Y at 21, an H of 10 passes and 11 turns all three labels red. With Y lowered to
    // 10, an H of 6 already fails, marking Y and H but not X.
    const struct {
        int x, y, h;
        bool redX, redY, redH, canAccept;
    } cases[] = {
        {21, 21, 11, true, true, true, false},
        {21, 21, 10, false, false, false, true},
        {21, 10, 6, false, true, true, false},
    };
    for (const auto &c : cases) {
        ModelTypeDialog d(nullptr, 7);
        d.show();
        Spin(d, "spinX")->setValue(c.x);
        Spin(d, "spinY")->setValue(c.y);
        Spin(d, "spinH")->setValue(c.h);
        EXPECT_EQ(Red(Label(d, "sizeX")), c.redX) << c.x << " " << c.y << " " << c.h;
        EXPECT_EQ(Red(Label(d, "sizeY")), c.redY) << c.x << " " << c.y << " " << c.h;
        EXPECT_EQ(Red(Label(d, "sizeH")), c.redH) << c.x << " " << c.y << " " << c.h;
        // A refused torus swaps the accept picture for AcceptR.png.
        EXPECT_EQ(Part(d, "wAccept")->styleSheet().contains("AcceptR.png"), !c.canAccept);
        EXPECT_EQ(d.CanAccept(), c.canAccept);
        // Return on a spin tries to accept. A refused torus stays shown and its result is not
        // Accepted.
        QTest::keyClick(Spin(d, "spinX"), Qt::Key_Return);
        EXPECT_EQ(d.result() == QDialog::Accepted, c.canAccept);
        EXPECT_EQ(d.isVisible(), !c.canAccept);
    }
    // Changing Z shows every label valid again, yet Return still refuses.
    ModelTypeDialog d(nullptr, 7);
    d.show();
    Spin(d, "spinH")->setValue(11);
    Spin(d, "spinZ")->setValue(9);
    EXPECT_FALSE(Red(Label(d, "sizeX")) || Red(Label(d, "sizeY")) || Red(Label(d, "sizeH")));
    EXPECT_TRUE(Part(d, "wAccept")->styleSheet().contains("Accept.png"));
    QTest::keyClick(Spin(d, "spinZ"), Qt::Key_Enter);
    EXPECT_TRUE(d.isVisible());
    // With H back at 10, the same Enter now accepts, so the refusal follows H and not the label
    // colours.
    Spin(d, "spinH")->setValue(10);
    QTest::keyClick(Spin(d, "spinZ"), Qt::Key_Enter);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(ModelTypeDialogTest, PictureButtonsAndEscape)
{
    {
        ModelTypeDialog d(nullptr, 5);
        d.show();
        const QPoint accept = Part(d, "wAccept")->geometry().center();
        // Pressing shows the pressed picture AcceptC.png. The accept itself happens only on the
        // release.
        QTest::mousePress(&d, Qt::LeftButton, Qt::NoModifier, accept);
        EXPECT_TRUE(Part(d, "wAccept")->styleSheet().contains("AcceptC.png"));
        QTest::mouseRelease(&d, Qt::LeftButton, Qt::NoModifier, accept);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        ModelTypeDialog d(nullptr, 5);
        d.show();
        const QPoint reject = Part(d, "wReject")->geometry().center();
        QTest::mousePress(&d, Qt::LeftButton, Qt::NoModifier, reject);
        EXPECT_TRUE(Part(d, "wReject")->styleSheet().contains("RejectC.png"));
        QTest::mouseRelease(&d, Qt::LeftButton, Qt::NoModifier, reject);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    }
    {
        // A refused torus stays open after a release on accept.
        ModelTypeDialog d(nullptr, 7);
        d.show();
        Spin(d, "spinH")->setValue(11);
        // A click is a press and a release. On a refused torus it neither accepts nor closes, and
        // the refused picture stays.
        QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, Part(d, "wAccept")->geometry().center());
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(Part(d, "wAccept")->styleSheet().contains("AcceptR.png"));
        QTest::keyClick(Spin(d, "spinX"), Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    }
}

namespace {

// Runs act on the modal size dialog once it is open (and rejects it if act left it open).
void WhenDialogOpens(const std::function<void(ModelTypeDialog *)> &act)
{
    // The single shot runs inside the event loop of the modal dialog the controller opens, so it
    // must be queued before the Ask call. A failed ASSERT leaves only the lambda.
    QTimer::singleShot(0, [act] {
        auto *d = qobject_cast<ModelTypeDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(d);
        // Rejecting a dialog that act left open lets the controller's call return instead of
        // waiting forever.
        if (d->isVisible())
            d->reject();
    });
}

// Runs act on the message box once it shows (polled, since it opens after the size dialog).
void WhenMessageBoxOpens(const std::function<void(PixmapFontDlg *)> &act)
{
    // The timer has no parent and deletes itself once the box is seen. It polls every 10 ms
    // because the box opens in a later nested loop, after the size dialog has closed.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (g_msgBox && g_msgBox->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(g_msgBox);
        }
    });
    poll->start();
}

class SizeAskTest : public ModelTypeDialogTest {
protected:
    // The model globals are built once, with 8, on the first test that needs them. Each test gets
    // a fresh C_DATA, deleted in TearDown before the base TearDown runs.
    void SetUp() override
    {
        ModelTypeDialogTest::SetUp();
        if (!ModelGlobalsReady()) {
            ASSERT_TRUE(InitModelGlobals(8));
        }
        g_pData = new C_DATA;
    }
    void TearDown() override
    {
        delete g_pData;
        g_pData = nullptr;
        ModelTypeDialogTest::TearDown();
    }
    // Returns the first group in gc_groupList whose name starts with prefix, or null when none
    // does.
    static C_GROUP *GroupNamed(const char *prefix)
    {
        for (C_GROUP *g : gc_groupList)
            if (g->m_groupName.startsWith(QLatin1String(prefix)))
                return g;
        return nullptr;
    }
    C_CTRL ctrl;
};

} // namespace

TEST_F(SizeAskTest, TorusOf21By21BuildsWithH10NotH11)
{
    STBRUSH brush;
    brush.m_r = 200;
    int shownH = 0;
    // An H of 11 is refused and the dialog stays up; an H of 10 closes it, and only then does
    // AskTorusSize build.
    WhenDialogOpens([&](ModelTypeDialog *d) {
        QSpinBox *h = d->findChild<QSpinBox *>("spinH");
        h->setValue(11);
        QTest::keyClick(h, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        h->setValue(10);
        QTest::keyClick(h, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    ctrl.AskTorusSize(brush);
    C_GROUP *torus = GroupNamed("TORUS_");
    ASSERT_NE(torus, nullptr);
    // The built torus is hidden, its cubes take the brush's red of 200, and the controller moves
    // to job 3.
    EXPECT_EQ(torus->m_hidden, 1);
    EXPECT_GT(torus->CubeCount(), 0);
    EXPECT_EQ(torus->Cubes()[0].m_r, 200);
    EXPECT_EQ(ctrl.m_currentJob, 3);
    // The next torus dialog opens with the sizes just accepted.
    WhenDialogOpens([&](ModelTypeDialog *d) { shownH = d->GetSizeH(); });
    ctrl.AskTorusSize(brush);
    EXPECT_EQ(shownH, 10);
}

TEST_F(SizeAskTest, RejectedDialogBuildsNothingAndReturnsToJobZero)
{
    // As the model menu's entry leaves it: job 3 placing a sphere.
    ctrl.SetCurrentJob(3);
    ctrl.m_currentDefaultModel = 3;
    WhenDialogOpens(
        [](ModelTypeDialog *d) { QTest::keyClick(d->findChild<QSpinBox *>("spinX"), Qt::Key_Escape); });
    ctrl.AskSphereSize(STBRUSH());
    EXPECT_EQ(gc_groupList.size(), 1);
    EXPECT_EQ(ctrl.m_currentJob, 0);
    EXPECT_EQ(ctrl.m_currentDefaultModel, 0);
}

TEST_F(SizeAskTest, FailedBuildShowsTheBuildersTextInTheUsersLanguage)
{
    // Language 1 gives the Korean text expected below. It is reset to 0 right after the call so
    // later tests see the default.
    g_uiLanguage = 1;
    QString shown;
    WhenDialogOpens([](ModelTypeDialog *d) {
        // Sizes of 999 on every axis make the cube build fail, so the message box opens after the
        // size dialog closes.
        d->SetSizes(999, 999, 999, 7);
        QTest::keyClick(d->findChild<QSpinBox *>("spinX"), Qt::Key_Return);
    });
    WhenMessageBoxOpens([&](PixmapFontDlg *box) {
        shown = box->findChild<QLineEdit *>("Row1")->text().trimmed();
        box->OkButton()->click();
    });
    ctrl.AskCubeSize(STBRUSH());
    g_uiLanguage = 0;
    EXPECT_EQ(shown, QString::fromUtf8("ER: 블록을 생성할 메모리가 부족합니다."));
    EXPECT_EQ(gc_groupList.size(), 1);
    EXPECT_EQ(ctrl.m_currentJob, 0);
}
