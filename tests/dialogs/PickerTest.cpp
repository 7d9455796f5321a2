// The language and brick-kind pickers (their click areas and how they close) and the stored
// UI language: what reads as which language and what a write stores.

#include "PanelTestSupport.h"

#include "dialogs/LanguageDlg.h"
#include "dialogs/LegoModeDialog.h"
#include "glview/UiLanguage.h"
#include "model/ModelHost.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTest>

TEST(StoredLanguage, ReadingRules)
{
    // Relies on the test's settings store starting empty.
    EXPECT_EQ(ReadLanguageFromRegistry(), -1) << "nothing stored in a fresh home";
    // Only the exact lowercase codes kor, chn and jpn read as 1, 2 and 3. Upper case, empty,
    // longer, space-prefixed and integer values all fall back to 0.
    const struct {
        QVariant stored;
        int read;
    } cases[] = {
        {QStringLiteral("kor"), 1},    {QStringLiteral("chn"), 2},  {QStringLiteral("jpn"), 3},
        {QStringLiteral("eng"), 0},    {QStringLiteral("KOR"), 0},  {QString(), 0},
        {QStringLiteral("korean"), 0}, {QStringLiteral(" kor"), 0}, {5, 0},
    };
    for (const auto &c : cases) {
        // ASSERT stops the loop when a write fails, so a read never checks a value that was not
        // stored.
        ASSERT_TRUE(platform::WriteSetting(QStringLiteral("language"), c.stored));
        EXPECT_EQ(ReadLanguageFromRegistry(), c.read) << c.stored.toString().toStdString();
    }
}

TEST(StoredLanguage, WritesTheThreeLetterCode)
{
    const struct {
        int language;
        const char *code;
        int readBack;
    } cases[] = {{5, "eng", 0}, {1, "kor", 1}, {2, "chn", 2}, {3, "jpn", 3}, {0, "eng", 0}, {-1, "eng", 0}};
    for (const auto &c : cases) {
        WriteLanguageToRegistry(c.language);
        EXPECT_EQ(platform::ReadSetting(QStringLiteral("language")).toString(), QLatin1String(c.code));
        EXPECT_EQ(ReadLanguageFromRegistry(), c.readBack);
        // Exactly the three letters in the file.
        QSettings file(platform::SettingsFilePath(), QSettings::IniFormat);
        // Reads the INI file directly to confirm the stored value is the bare three letters, with
        // no type or quoting added.
        EXPECT_EQ(file.value(QStringLiteral("language")).toString().size(), 3);
    }
}

TEST(LanguagePicker, ClickAreasAndTheirBoundaries)
{
    // The cases pin the bands on both sides: x 21–138 gives 2, 179–297 gives 0, 338–476 gives 3
    // and 496–613 gives 1, for y 60–98. Gaps such as 150 and points past the edges give -1.
    const struct {
        int x, y, language;
    } cases[] = {
        {20, 80, -1}, {21, 80, 2},   {138, 80, 2}, {139, 80, -1}, {150, 80, -1}, {179, 80, 0},
        {297, 80, 0}, {298, 80, -1}, {338, 80, 3}, {476, 80, 3},  {477, 80, -1}, {496, 80, 1},
        {613, 98, 1}, {613, 99, -1}, {613, 60, 1}, {613, 59, -1}, {614, 80, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageAt(c.x, c.y), c.language) << c.x << "," << c.y;
}

TEST(LanguagePicker, AReleaseOnANameChoosesAndAcceptsOthersLeaveItOpen)
{
    UseBuiltPictures();
    QDir::setCurrent(QStringLiteral(MOLDARIS_BIN_DIR));
    // -1 marks "nothing picked", so a click in a gap can be seen to change nothing.
    g_uiLanguage = -1;
    LanguageDlg picker;
    EXPECT_EQ(picker.size(), QSize(632, 114));
    EXPECT_TRUE(picker.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(picker.label->pixmap(Qt::ReturnByValue).isNull()) << "the picture of the program folder";
    picker.show();
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(g_uiLanguage, -1);
    // A right-button release on x 21 still picks language 2 and accepts the dialog.
    QTest::mouseClick(&picker, Qt::RightButton, Qt::NoModifier, QPoint(21, 80));
    EXPECT_EQ(g_uiLanguage, 2) << "any button";
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_FALSE(picker.isVisible());
    // Restores the global so later tests start in language 0.
    g_uiLanguage = 0;
}

// The kind bands are x 17–89 (0), 114–186 (1) and 212–284 (2), and 16, 90 and 200 fall in gaps.
TEST(LegoModePicker, KindsByLeftPressOnly)
{
    const struct {
        int x, y, kind;
    } cases[] = {{17, 10, 0},  {89, 80, 0},  {90, 40, -1}, {16, 40, -1},  {114, 9, 1},
                 {186, 80, 1}, {212, 11, 2}, {284, 79, 2}, {284, 80, -1}, {200, 40, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(LegoKindAt(c.x, c.y), c.kind) << c.x << "," << c.y;

    LegoModeDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(303, 92));
    dialog.show();
    // A right press over kind 2's area is ignored, because only the left button picks.
    QTest::mouseClick(&dialog, Qt::RightButton, Qt::NoModifier, QPoint(240, 40));
    EXPECT_TRUE(dialog.isVisible());
    // y 5 lies above every area, so a left press there leaves the dialog open.
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(150, 5));
    EXPECT_TRUE(dialog.isVisible());
    // Clicking the child widget itself, in its own coordinates, selects kind 2 and accepts.
    QTest::mouseClick(dialog.nano, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(dialog.GetMode(), 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(LegoModePicker, EscapeRejectsWithKindZero)
{
    LegoModeDialog dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetMode(), 0);
}
