// The picture split dialog driven with QTest: the A value's derivation of X and Y, the steps
// on Accept and Reject with the signals the renderer receives, Escape ignored, typed values.
// The pictures are the ones the build draws (bin/Menu, bin/Resources/Panels.rcc); a
// screenshot is kept as ImageSplitDialog.png among the test artefacts.

#include "dialogs/ImageSplitDialog.h"
#include "dialogs/PanelPictures.h"
#include "support/ArtifactFolder.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

class ImageSplitDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
        RegisterPanelPictures(QStringLiteral(MOLDARIS_BIN_DIR));
        dialog = std::make_unique<ImageSplitDialog>();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override { qunsetenv("MOLDARIS_PROGRAM_DIR"); }

    QLineEdit *Edit(const char *name) const { return dialog->findChild<QLineEdit *>(QLatin1String(name)); }
    QSlider *Slider(const char *name) const { return dialog->findChild<QSlider *>(QLatin1String(name)); }
    QPoint Centre(const char *area) const
    {
        return dialog->findChild<QWidget *>(QLatin1String(area))->geometry().center();
    }
    void Press(const char *area)
    {
        QTest::mousePress(dialog.get(), Qt::LeftButton, Qt::NoModifier, Centre(area));
    }
    void Release(const char *area)
    {
        QTest::mouseRelease(dialog.get(), Qt::LeftButton, Qt::NoModifier, Centre(area));
    }
    void Click(const char *area)
    {
        Press(area);
        Release(area);
    }
    // The dialog as the renderer leaves it after step 1: X 0..dx, Y 0..dy, A 1..max(dx, dy).
    void IntoStepTwo(int dx, int dy)
    {
        dialog->Reset();
        dialog->SetAxisRange(0, 0, 0, dx, 1, 10);
        dialog->SetAxisRange(1, 0, 0, dy, 1, 10);
        dialog->SetAxisRange(2, 0, -128, 128, 1, 10);
        Click("wAccept");
        const int m = std::max(dx, dy);
        dialog->SetAxisRange(0, dx, 0, dx, 1, 10);
        dialog->SetAxisRange(1, dy, 0, dy, 1, 10);
        dialog->SetAxisRange(2, m, 1, m, 1, 10);
        ASSERT_EQ(dialog->Step(), 2);
    }
    std::pair<int, int> XY() const
    {
        int x = -1, y = -1;
        dialog->GetAxisValues(&x, &y, nullptr);
        EXPECT_EQ(Slider("sliderX")->value(), x);
        EXPECT_EQ(Slider("sliderY")->value(), y);
        return {x, y};
    }

    std::unique_ptr<ImageSplitDialog> dialog;
};

} // namespace

// In step 2 A counts blocks across; Y follows by the crop's ratio, X falls to a multiple of 4.
TEST_F(ImageSplitDialogTest, TheAValueSetsXAndYByTheRatio)
{
    struct Case {
        int dx, dy, a, x, y;
    } const cases[] = {
        {200, 100, 9, 8, 4},   {200, 100, 3, 0, 2},
        {200, 100, 1, 0, 2},   {0, 100, 10, 0, 10}, // no width: ratio 0
        {0, 0, 10, 0, 10},                          // no crop at all: 0 / 0 is no ratio
        {100, 0, 12, 12, 2},                        // no height: infinite ratio, Y at its least
        {99, 100, 50, 48, 50}, {100, 33, 40, 40, 13},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " x " << c.dy << " A " << c.a);
        IntoStepTwo(c.dx, c.dy);
        Slider("sliderA")->setMaximum(std::max(c.a, Slider("sliderA")->maximum()));
        Slider("sliderA")->setValue(c.a);
        EXPECT_EQ(Edit("editA")->text(), QString::number(c.a));
        // The sliders clamp to their ranges: compare with what the ranges allow.
        const auto xy = XY();
        EXPECT_EQ(xy.first, std::min(c.x, c.dx));
        EXPECT_EQ(xy.second, std::min(c.y, c.dy));
    }
}

TEST_F(ImageSplitDialogTest, StepsOnAcceptAndReject)
{
    QSignalSpy steps(dialog.get(), &ImageSplitDialog::signalProcessImage);
    QSignalSpy values(dialog.get(), &ImageSplitDialog::signalAxisDataChanged);
    dialog->Reset();
    dialog->SetAxisRange(0, 0, 0, 300, 1, 10);
    dialog->SetAxisRange(1, 0, 0, 200, 1, 10);
    EXPECT_FALSE(Edit("editX")->isEnabled());

    // Escape does not close it.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());

    // Accept pressed, released outside it: the inputs open, the step stays.
    Press("wAccept");
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 230));
    EXPECT_TRUE(Edit("editX")->isEnabled() && Slider("sliderA")->isEnabled());
    EXPECT_EQ(dialog->Step(), 1);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(dialog->isVisible());

    // The renderer runs inside the signal and still sees the old step.
    int stepSeen = 0;
    QObject::connect(dialog.get(), &ImageSplitDialog::signalProcessImage,
                     [&](int) { stepSeen = dialog->Step(); });
    Click("wAccept");
    EXPECT_EQ(steps.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(stepSeen, 1);
    EXPECT_EQ(dialog->Step(), 2);

    // Typing 40 in A and Enter: the slider follows, then X and Y from it (ratio 300 / 200).
    dialog->SetAxisRange(2, 10, 1, 300, 1, 10);
    values.clear();
    QLineEdit *a = Edit("editA");
    a->setFocus();
    a->selectAll();
    QTest::keyClicks(a, QStringLiteral("40"));
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(Slider("sliderA")->value(), 40);
    EXPECT_EQ(XY(), std::make_pair(40, 26));
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.first(), (QList<QVariant>{2, 40}));

    // Accept in step 2 fixes X and Y; step 3's Accept closes the dialog accepted.
    Press("wAccept");
    EXPECT_FALSE(Edit("editX")->isEnabled());
    EXPECT_FALSE(Slider("sliderY")->isEnabled());
    EXPECT_TRUE(Slider("sliderA")->isEnabled());
    Release("wAccept");
    EXPECT_EQ(steps.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(dialog->Step(), 3);
    dialog->grab().save(ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR)) + "/ImageSplitDialog.png");
    Click("wAccept");
    EXPECT_EQ(steps.takeFirst().at(0).toInt(), 3);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // Reject at any step sends -1 and closes rejected.
    dialog->Reset();
    dialog->show();
    Click("wReject");
    EXPECT_EQ(steps.takeFirst().at(0).toInt(), -1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// The pictures are found: the Accept area shows the green key, the background its badges.
TEST_F(ImageSplitDialogTest, PicturesAreDrawn)
{
    const QImage shot = dialog->grab().toImage();
    const QColor accept = shot.pixelColor(Centre("wAccept") + QPoint(-20, 0));
    EXPECT_GT(accept.green(), accept.red() + 40) << "the Accept picture";
    const QColor reject = shot.pixelColor(Centre("wReject") + QPoint(-20, 0));
    EXPECT_GT(reject.red(), reject.green() + 40) << "the Reject picture";
    const QColor xBadge = shot.pixelColor(18, 38); // left of its letter
    EXPECT_GT(xBadge.red(), xBadge.blue() + 40) << "the X badge of the background";
}

// The dialog is a child of the main window: going with it, it is no longer the one kept.
TEST(ImageSplitDialogLife, DestroyedWithItsParentItIsForgotten)
{
    auto *parent = new QWidget;
    g_imageSplitDialog = new ImageSplitDialog(parent);
    delete parent;
    EXPECT_EQ(g_imageSplitDialog, nullptr);
}
