// The DXF size dialog driven by clicks on its picture areas and typing in its edits; the
// pictures are the ones the build draws into bin/Menu. A screenshot is kept as
// SaveDXFDialog.png in $MOLDARIS_TEST_ARTIFACTS, else in screenshots/ beside the test program.

#include "dialogs/SaveDXFDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

QString Pictures()
{
    return QCoreApplication::applicationDirPath() + "/../bin/Menu";
}

QLineEdit *Edit(SaveDXFDialog &d, const char *name)
{
    return d.findChild<QLineEdit *>(QString::fromLatin1(name));
}

void Click(SaveDXFDialog &d, const char *area)
{
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, d.Area(area)->geometry().center());
}

void Type(SaveDXFDialog &d, const char *edit, const char *text)
{
    QLineEdit *e = Edit(d, edit);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
    QTest::keyClick(e, Qt::Key_Return);
}

// The mean colour of an area in a grab of the dialog.
QColor Mean(const QImage &img, const QRect &r)
{
    long sum[3] = {0, 0, 0};
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
        }
    const long n = long(r.width()) * r.height();
    return QColor(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
}

} // namespace

TEST(SaveDXFDialog, EditsLockAndPictureAreas)
{
    ASSERT_TRUE(QFileInfo::exists(Pictures() + "/Accept.png")) << Pictures().toStdString();
    SaveDXFDialog d(nullptr, Pictures());
    d.SetSize(3, 1.5);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.size(), QSize(332, 191));
    EXPECT_EQ(d.windowTitle(), "MOLDARIS SaveDXF");
    EXPECT_EQ(Edit(d, "editX")->text(), "3");
    EXPECT_EQ(Edit(d, "editY")->text(), "1.5");
    EXPECT_TRUE(d.AspectLocked());

    // Below 1 mm the width goes back; with the lock on, doubling X doubles Y.
    Type(d, "editX", "0.5");
    EXPECT_EQ(Edit(d, "editX")->text(), "3");
    Type(d, "editX", "6");
    EXPECT_EQ(Edit(d, "editY")->text(), "3");
    EXPECT_TRUE(d.isVisible()) << "Return only ends the edit";

    // The lock picture switches the lock; unlocked, Y stays.
    const QString lockedStyle = d.Area("wimageA")->styleSheet();
    EXPECT_TRUE(lockedStyle.contains("AspectLockc.png"));
    Click(d, "wimageA");
    EXPECT_FALSE(d.AspectLocked());
    EXPECT_TRUE(d.Area("wimageA")->styleSheet().contains("AspectLock.png"));
    Type(d, "editX", "12");
    EXPECT_EQ(Edit(d, "editY")->text(), "3");

    // Back to the starting values, lock on again.
    Click(d, "wOrigin");
    EXPECT_EQ(Edit(d, "editX")->text(), "3");
    EXPECT_EQ(Edit(d, "editY")->text(), "1.5");
    EXPECT_TRUE(d.AspectLocked());

    // The pictures are drawn: accept is green, reject red, and pressed looks darker.
    QImage shot = d.grab().toImage();
    const QRect accept = d.Area("wAccept")->geometry().adjusted(8, 8, -8, -8);
    const QColor green = Mean(shot, accept);
    EXPECT_GT(green.green(), green.red() + 40);
    const QColor red = Mean(shot, d.Area("wReject")->geometry().adjusted(8, 8, -8, -8));
    EXPECT_GT(red.red(), red.green() + 40);
    const QByteArray artifacts = qgetenv("MOLDARIS_TEST_ARTIFACTS");
    const QString shots = artifacts.isEmpty() ? QCoreApplication::applicationDirPath() + "/screenshots"
                                              : QString::fromLocal8Bit(artifacts);
    QDir().mkpath(shots);
    EXPECT_TRUE(shot.save(shots + "/SaveDXFDialog.png"));
    QTest::mousePress(&d, Qt::LeftButton, Qt::NoModifier, d.Area("wAccept")->geometry().center());
    EXPECT_TRUE(d.Area("wAccept")->styleSheet().contains("AcceptC.png"));
    const QColor pressed = Mean(d.grab().toImage(), accept);
    EXPECT_LT(pressed.green(), green.green());
    QTest::mouseRelease(&d, Qt::LeftButton, Qt::NoModifier, d.Area("wAccept")->geometry().center());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    double x = 0, y = 0;
    d.GetSize(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 1.5);
}

TEST(SaveDXFDialog, RejectAndUnreadableNumbers)
{
    SaveDXFDialog d(nullptr, Pictures());
    d.SetSize(0.3, 0.1); // a grid below 20: sizes under 1 mm are shown as they are
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(Edit(d, "editX")->text(), "0.3");
    Edit(d, "editY")->setText("abc");
    double x = 0, y = 0;
    d.GetSize(x, y);
    EXPECT_DOUBLE_EQ(x, 0.3);
    EXPECT_EQ(y, 0);
    Click(d, "wReject");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
}
