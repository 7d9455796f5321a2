// The view's point buffers after a failed allocation: no buffer and capacity 0, reported in
// the message box.

#include "dialogs/PixmapFontDlg.h"
#include "glview/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TEST(PointBuffers, FailedAllocationLeavesNoBufferAndNoCapacity)
{
    // Starts with a real 500-point buffer, so the test can show that a failure frees it.
    ASSERT_TRUE(AllocPointBuffers(500));
    ASSERT_EQ(g_pointCapacity, 500);
    QString shown;
    // Runs inside the message box's event loop. It notes that the box came up and presses OK so
    // AllocPointBuffers can return.
    QTimer::singleShot(0, [&] {
        if (PixmapFontDlg *box = g_msgBox) {
            shown = box->findChild<QLineEdit *>(QStringLiteral("Row1")) ? QStringLiteral("box")
                                                                        : QStringLiteral("?");
            box->OkButton()->click();
        }
    });
    EXPECT_FALSE(AllocPointBuffers(-1));
    EXPECT_EQ(shown, QStringLiteral("box")) << "the failure is reported in the message box";
    EXPECT_EQ(g_pointCapacity, 0);
    EXPECT_EQ(g_pointPositions, nullptr);
    EXPECT_EQ(g_pointColours, nullptr);
    EXPECT_EQ(g_pointFlags, nullptr);
    // A zero count still succeeds afterwards.
    ASSERT_TRUE(AllocPointBuffers(0));
}
