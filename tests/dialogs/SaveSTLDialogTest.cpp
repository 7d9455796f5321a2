// The STL export dialog driven as a user drives it: typing in its edits and clicking its
// picture areas. The pictures are the ones the build draws into the program folder.
#include "dialogs/SaveSTLDialog.h"

#include "model/ModelGlobals.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// The grid resolution is reset to 20 around each test, so a case that changes g_blockRes cannot
// leak into the next one.
class SaveSTLDialogTest : public ::testing::Test {
protected:
    void SetUp() override { g_blockRes = 20; }
    void TearDown() override { g_blockRes = 20; }

    // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot appear in a function that
    // returns a value.
    std::unique_ptr<SaveSTLDialog> Make(int blocksZ = 5, uint8_t lego = 0, int kind = -1)
    {
        auto d = std::make_unique<SaveSTLDialog>(25, 10, blocksZ, nullptr, lego, kind,
                                                 QStringLiteral(MOLDARIS_BIN_DIR));
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    static QLineEdit *Edit(SaveSTLDialog *d, const char *name)
    {
        return d->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    static QCheckBox *Hole(SaveSTLDialog *d)
    {
        return d->findChild<QCheckBox *>(QStringLiteral("checkHole"));
    }
    // An ASSERT here returns only from this helper. The click uses the child's geometry, which is
    // in parent coordinates, so the area must be a direct child of the dialog.
    static void Click(SaveSTLDialog *d, const char *area)
    {
        QWidget *w = d->findChild<QWidget *>(QString::fromLatin1(area));
        ASSERT_NE(w, nullptr) << area;
        QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, w->geometry().center());
    }
    // Clears with a real Backspace and then types, so the dialog sees user edits rather than a
    // setText.
    static void Type(QLineEdit *e, const char *text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, QString::fromLatin1(text));
    }
    // An edit counts as red when its style sheet carries the colour 255,0,0.
    static bool Red(QLineEdit *e) { return e->styleSheet().contains(QStringLiteral("255,0,0")); }
};

// Grid 20 hides the recess box and its size edit. Grids 160 and 80 show them, with the hole size
// passed to SetSize printed unticked.
TEST_F(SaveSTLDialogTest, RecessOptionByGrid)
{
    const struct {
        int grid;
        double hole;
        bool shown;
    } cases[] = {{20, 4.8, false}, {160, 4.8, true}, {80, 2.5, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grid);
        g_blockRes = c.grid;
        auto d = Make();
        double z = 5;
        d->SetSize(25, 10, &z, 0, c.hole);
        EXPECT_EQ(!Hole(d.get())->isHidden(), c.shown);
        EXPECT_EQ(!Edit(d.get(), "editH")->isHidden(), c.shown);
        EXPECT_FALSE(Hole(d.get())->isChecked());
        EXPECT_TRUE(Edit(d.get(), "editB")->isHidden()) << "no stud outside LEGO mode";
        if (c.shown) {
            EXPECT_EQ(Edit(d.get(), "editH")->text(), QString::number(c.hole));
        }
    }
}

TEST_F(SaveSTLDialogTest, TypedSizesFollowTheLockAndRefuseNegatives)
{
    auto d = Make();
    double z = 5;
    d->SetSize(25, 10, &z, 0, 4.8);
    QLineEdit *x = Edit(d.get(), "editX");
    // With the lock on, X going 25 to 50 scales Y 10 to 20 and Z 5 to 10.
    Type(x, "50");
    EXPECT_EQ(Edit(d.get(), "editY")->text(), "20");
    EXPECT_EQ(Edit(d.get(), "editZ")->text(), "10");
    // Even a programmatic negative is refused, and the reference value comes back.
    x->setText("-3");
    EXPECT_EQ(x->text(), "25") << "the reference comes back";
    // Cleared and left: "---", selected, and no size check turns it red.
    x->selectAll();
    QTest::keyClick(x, Qt::Key_Backspace);
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(x->text(), "---");
    EXPECT_EQ(x->selectedText(), "---");
    EXPECT_FALSE(Red(x));
    // A zero size is red and blocks accepting.
    Type(Edit(d.get(), "editY"), "0");
    EXPECT_TRUE(Red(Edit(d.get(), "editY")));
    Click(d.get(), "wAccept");
    EXPECT_TRUE(d->isVisible());
    // Back to the starting values, then accept.
    Click(d.get(), "wOrigin");
    EXPECT_EQ(x->text(), "25");
    EXPECT_EQ(Edit(d.get(), "editY")->text(), "10");
    EXPECT_FALSE(Red(Edit(d.get(), "editY")));
    Click(d.get(), "wAccept");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    double gx, gy, gz, bump, hole;
    // Returns hole 0 even though 4.8 was given, because the recess box is unticked.
    d->GetSize(&gx, &gy, &gz, &bump, &hole);
    EXPECT_EQ(gx, 25);
    EXPECT_EQ(gz, 5);
    EXPECT_EQ(hole, 0) << "unticked recess";
}

TEST_F(SaveSTLDialogTest, RecessSizeMustFitTheBlock)
{
    // Grid 160 makes the recess option appear, and ticking it turns the size edits read-only.
    g_blockRes = 160;
    auto d = Make();
    double z = 40;
    d->SetSize(200, 80, &z, 0, 4.8);
    QTest::mouseClick(Hole(d.get()), Qt::LeftButton);
    ASSERT_TRUE(Hole(d.get())->isChecked());
    EXPECT_TRUE(Edit(d.get(), "editX")->isReadOnly());
    QLineEdit *h = Edit(d.get(), "editH");
    EXPECT_TRUE(h->isEnabled());
    Type(h, "8");
    EXPECT_TRUE(Red(h));
    Click(d.get(), "wAccept");
    EXPECT_TRUE(d->isVisible()) << "8 mm is not inside an 8 mm block";
    Type(h, "7.9");
    EXPECT_FALSE(Red(h));
    // Unticking frees X again. Ticking once more before accepting shows that the typed 7.9
    // survives the untick.
    QTest::mouseClick(Hole(d.get()), Qt::LeftButton);
    EXPECT_FALSE(Edit(d.get(), "editX")->isReadOnly());
    QTest::mouseClick(Hole(d.get()), Qt::LeftButton);
    Click(d.get(), "wAccept");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    double gx, gy, gz, bump, hole;
    d->GetSize(&gx, &gy, &gz, &bump, &hole);
    EXPECT_DOUBLE_EQ(hole, 7.9);
}

TEST_F(SaveSTLDialogTest, LegoHeightAndReject)
{
    g_blockRes = 160;
    // LEGO mode with kind 0 and 3 blocks high, so the height shown is computed rather than taken
    // from z.
    auto d = Make(3, 1, 0);
    double z = 24;
    d->SetSize(200, 80, &z, 4.8, 4.8);
    EXPECT_DOUBLE_EQ(z, 30.5); // 3 x 9.6 + 1.7
    EXPECT_EQ(Edit(d.get(), "editZ")->text(), "30.5");
    // In LEGO mode X cannot be edited, and the recess starts ticked.
    EXPECT_FALSE(Edit(d.get(), "editX")->isEnabled());
    EXPECT_TRUE(Hole(d.get())->isChecked());
    double gx, gy, gz, bump, hole;
    d->GetSize(&gx, &gy, &gz, &bump, &hole);
    // The returned Z is the 24 passed in, not the 30.5 shown.
    EXPECT_NEAR(gz, 24.0, 1e-9);
    EXPECT_EQ(bump, 4.8);
    EXPECT_EQ(hole, 4.8);
    Click(d.get(), "wReject");
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(SaveSTLDialogTest, PicturesAreDrawnAndKept)
{
    g_blockRes = 160;
    auto d = Make();
    double z = 40;
    d->SetSize(200, 80, &z, 0, 4.8);
    QApplication::processEvents();
    const QImage shot = d->grab().toImage();
    const QString folder = QStringLiteral(MOLDARIS_ARTEFACT_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/SaveSTLDialog.png")));
    // The accept button is green, the reject button red, the X badge red, the rest white.
    auto at = [&](const char *name) {
        // Samples 8 pixels below each area's centre in the grab of the whole dialog.
        return QColor(shot.pixel(d->findChild<QWidget *>(QString::fromLatin1(name))->geometry().center() +
                                 QPoint(0, 8)));
    };
    const QColor accept = at("wAccept"), reject = at("wReject");
    EXPECT_GT(accept.green(), accept.red() + 40);
    EXPECT_GT(reject.red(), reject.green() + 60);
    // The corner pixel at 5,5 must be plain white background.
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::white));
    // The lock: shut at first, open after a click.
    const QImage shut = d->findChild<QWidget *>(QStringLiteral("wimageA"))->grab().toImage();
    Click(d.get(), "wimageA");
    QApplication::processEvents();
    const QImage open = d->findChild<QWidget *>(QStringLiteral("wimageA"))->grab().toImage();
    // The lock area's own grab must change after one click.
    EXPECT_NE(shut, open);
}

} // namespace
