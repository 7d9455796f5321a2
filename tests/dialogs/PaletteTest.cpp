// The colour palette: where a release picks a colour (pure hit tests with their boundaries),
// the current colour and the recent colours, the edits, the eyedropper and the keys.

#include "PanelTestSupport.h"

#include "dialogs/PaletteDialog.h"
#include "model/C_GROUP.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// The recording host is installed before the palette is made, so every host call from its
// constructor on is recorded. The palette is deleted before the host is removed.
struct PaletteFixture {
    PaletteFixture()
    {
        g_currentColor[0] = g_currentColor[1] = g_currentColor[2] = 0;
        g_spoidOn = 0;
        SetPanelHost(&host);
        palette = new PaletteDialog(nullptr);
    }
    ~PaletteFixture()
    {
        delete palette;
        SetPanelHost(nullptr);
    }
    RecordingPanelHost host;
    PaletteDialog *palette = nullptr;
};

QString Hex(uint32_t c)
{
    // Zero-pads to six upper-case hex digits, so 0x0B0000 reads "0B0000" and failures show whole
    // colours.
    return QString::number(c, 16).rightJustified(6, QLatin1Char('0')).toUpper();
}

} // namespace

TEST(PaletteHits, TableCellsAndTheGapsBetweenRows)
{
    // Columns touch: x 8 to 30 is column 0, 31 is already column 1, and 246 ends the tenth column.
    // Rows are 24 pixels with 5-pixel gaps: y 15 to 38, nothing at 39 to 43, then row 1 from 44.
    // Row 6 ends at 218. (127, 200) is column 5, row 6, so index 65.
    const struct {
        int x, y, index;
    } cases[] = {
        {8, 15, 0},     {7, 15, -1},    {8, 14, -1},    {30, 15, 0},    {31, 15, 1},   {8, 38, 0},
        {8, 39, -1},    {8, 43, -1},    {8, 44, 10},    {246, 15, 9},   {247, 15, -1}, {246, 218, 69},
        {246, 219, -1}, {246, 223, -1}, {246, 224, -1}, {127, 200, 65},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PaletteTableIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(PaletteHits, RecentCellsTheirGapAndTheLastColumn)
{
    // Recent cells are 26 pixels wide from x 51, and the fifth cell also takes x 185. The rows are
    // y 238 to 265 and 269 to 296, with a gap from 266 to 268. The index is column plus 5 times
    // the row.
    const struct {
        int x, y, index;
    } cases[] = {
        {51, 238, 0},  {50, 238, -1},  {76, 238, 0},  {77, 238, 1},  {184, 238, 4},
        {185, 238, 4}, // the fifth cell's last column stays the fifth cell
        {185, 270, 9}, {186, 238, -1}, {51, 265, 0},  {51, 266, -1}, {51, 268, -1},
        {51, 269, 5},  {185, 296, 9},  {51, 297, -1}, {51, 237, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PaletteRecentIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(PaletteHits, DragZoneAndEyedropper)
{
    // No case is both a drag and an eyedropper hit. (100, 250) lies on recent cell 1, so it is
    // neither, and y 237 and 297 fall outside the band.
    const struct {
        int x, y;
        bool drag, spoid;
    } cases[] = {
        {3, 250, true, false},   {30, 250, false, true},   {46, 285, false, true},   {48, 290, true, false},
        {190, 250, true, false}, {100, 250, false, false}, {190, 237, false, false}, {190, 297, false, false},
        {7, 246, false, true},   {47, 250, true, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PaletteDragZone(c.x, c.y), c.drag) << c.x << "," << c.y;
        EXPECT_EQ(PaletteEyedropperHit(c.x, c.y), c.spoid) << c.x << "," << c.y;
    }
}

TEST(Palette, StartUpStateAfterTheMainWindowMakesWhiteCurrent)
{
    PaletteFixture f;
    EXPECT_EQ(g_currentColor[0], 0) << "made over the start colour, black: the palette does not set one";
    EXPECT_EQ(f.palette->RecentColors(), QList<uint32_t>{0xFFFFFF});
    QSignalSpy spy(f.palette, &PaletteDialog::updateRecentColorSignal);
    // The repeat check compares with the current colour (black here), not the recent list. So
    // white goes in a second time and the signal fires once.
    f.palette->SetCurrentColor(255, 255, 255);
    EXPECT_EQ(f.palette->RecentColors(), (QList<uint32_t>{0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(g_currentColor[0], 255);
    EXPECT_EQ(g_currentColor[2], 255);
    for (QLineEdit *e : {f.palette->editRed, f.palette->editGreen, f.palette->editBlue})
        EXPECT_EQ(e->text(), QStringLiteral("255"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(f.palette->isHidden());
    EXPECT_FALSE(f.palette->IsCompact());
    // -1 means no job has been remembered yet by the eyedropper.
    EXPECT_EQ(f.palette->PrevJob(), -1);
    EXPECT_TRUE(f.palette->labSpoid->isHidden());
}

TEST(Palette, CurrentColourAgainChangesNothing)
{
    PaletteFixture f;
    f.palette->SetCurrentColor(10, 20, 30);
    QSignalSpy spy(f.palette, &PaletteDialog::updateRecentColorSignal);
    const auto before = f.palette->RecentColors();
    f.palette->SetCurrentColor(10, 20, 30);
    EXPECT_EQ(f.palette->RecentColors(), before);
    EXPECT_EQ(spy.count(), 0);
}

TEST(Palette, ElevenColoursKeepTheLastTenNewestFirst)
{
    PaletteFixture f;
    for (int i = 1; i <= 11; ++i)
        f.palette->SetCurrentColor(uint8_t(i), 0, 0);
    // RecentColors lists oldest first and the cells show newest first. White and 0x010000 are
    // dropped by the cap of ten.
    const auto recent = f.palette->RecentColors();
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.first(), 0x020000u);
    EXPECT_EQ(recent.last(), 0x0B0000u);
    EXPECT_EQ(f.palette->recentCell[0]->styleSheet(), QStringLiteral("background-color : #0B0000"));
    EXPECT_EQ(f.palette->recentCell[9]->styleSheet(), QStringLiteral("background-color : #020000"));
}

TEST(Palette, AThenBThenAKeepsATwice)
{
    PaletteFixture f;
    f.palette->SetCurrentColor(1, 2, 3);
    f.palette->SetCurrentColor(4, 5, 6);
    f.palette->SetCurrentColor(1, 2, 3);
    // Only a repeat of the current colour is skipped, so the earlier A is kept and A is added
    // again.
    EXPECT_EQ(f.palette->RecentColors(), (QList<uint32_t>{0xFFFFFF, 0x010203, 0x040506, 0x010203}));
}

TEST(Palette, TypedValuesWrapModuloTwoFiftySix)
{
    PaletteFixture f;
    f.palette->SetCurrentColor(255, 255, 255);
    f.palette->show();
    f.palette->editRed->setFocus();
    f.palette->editRed->selectAll();
    QTest::keyClicks(f.palette->editRed, QStringLiteral("300"));
    QTest::keyClick(f.palette->editRed, Qt::Key_Return);
    // 300 typed into red wraps to 300 - 256 = 44, and the edit is rewritten with the wrapped
    // value.
    EXPECT_EQ(g_currentColor[0], 44);
    EXPECT_EQ(f.palette->editRed->text(), QStringLiteral("44"));
    f.palette->editGreen->setText(QStringLiteral("green"));
    f.palette->colorEditFinished();
    EXPECT_EQ(g_currentColor[1], 0) << "not a number counts as 0";
}

TEST(Palette, ReleasesPickTableAndRecentColours)
{
    PaletteFixture f;
    f.palette->show();
    for (int index : {0, 27, 69}) {
        // Cells step 24 across from 7 and 30 down from 14, and +12 reaches the middle. Index 27 is
        // column 7, row 2: (187, 86).
        const QPoint cell(7 + 24 * (index % 10) + 12, 14 + 30 * (index / 10) + 12);
        QTest::mouseClick(f.palette, Qt::LeftButton, Qt::NoModifier, cell);
        // The three channels are packed as 0xRRGGBB to compare with the table entry.
        const uint32_t c = (uint32_t(g_currentColor[0]) << 16) | (g_currentColor[1] << 8) | g_currentColor[2];
        EXPECT_EQ(Hex(c), Hex(kPaletteColours[index])) << index;
    }
    // Recent: newest first; an empty cell picks nothing.
    f.palette->SetCurrentColor(9, 9, 9);
    // x 90 falls on recent cell 1. After 9,9,9 took cell 0, cell 1 holds the colour of index 69;
    // only the red channel is compared.
    QTest::mouseClick(f.palette, Qt::LeftButton, Qt::NoModifier, QPoint(77 + 13, 250));
    EXPECT_EQ(g_currentColor[0], kPaletteColours[69] >> 16) << "cell 1 holds the colour before the newest";
    const int before = f.palette->RecentColors().size();
    ASSERT_LT(before, 10);
    // (171, 282) is recent cell 9. With fewer than ten colours it is empty, and clicking it
    // changes nothing.
    QTest::mouseClick(f.palette, Qt::LeftButton, Qt::NoModifier, QPoint(158 + 13, 282));
    EXPECT_EQ(f.palette->RecentColors().size(), before);
    // The gap between two table rows.
    const auto current = g_currentColor[0];
    // y 41 lies in the 39 to 43 gap below table row 0.
    QTest::mouseClick(f.palette, Qt::LeftButton, Qt::NoModifier, QPoint(20, 14 + 27));
    EXPECT_EQ(g_currentColor[0], current);
}

TEST(Palette, RecentCellWithFewColoursPicksNothing)
{
    PaletteFixture f;
    f.palette->SetCurrentColor(7, 7, 7); // two recent colours: white and this one
    f.palette->show();
    QTest::mouseClick(f.palette, Qt::LeftButton, Qt::NoModifier, QPoint(131 + 13, 250)); // index 3
    EXPECT_EQ(g_currentColor[0], 7);
}

TEST(Palette, EyedropperReturnsToTheRememberedJob)
{
    PaletteFixture f;
    f.host.job = 4;
    f.palette->show();
    // The click in compact view also brings the full view back, as IsCompact shows afterwards.
    f.palette->SetFullView(false);
    const QPoint spoid(27, 266);
    QTest::mouseClick(f.palette, Qt::LeftButton, Qt::NoModifier, spoid);
    EXPECT_EQ(g_spoidOn, 1);
    EXPECT_EQ(f.palette->PrevJob(), 4);
    EXPECT_EQ(f.host.job, 25);
    EXPECT_FALSE(f.palette->IsCompact());
    EXPECT_TRUE(f.palette->labSpoid->isVisible());
    QTest::mouseClick(f.palette, Qt::LeftButton, Qt::NoModifier, spoid);
    EXPECT_EQ(g_spoidOn, 0);
    EXPECT_EQ(f.host.job, 4);
    EXPECT_FALSE(f.palette->labSpoid->isVisible());
    f.palette->SetEyedropper(true);
    f.palette->SetPrevJob(0);
    f.palette->SetEyedropper(false);
    // Each switch of the eyedropper sets a job on the host: 25 when it turns on, and the
    // remembered job when it turns off.
    EXPECT_EQ(f.host.calls, (QStringList{"set-job 25", "set-job 4", "set-job 25", "set-job 0"}));
}

TEST(Palette, CompactViewHidesTheEditsAndRecentCells)
{
    PaletteFixture f;
    f.palette->show();
    f.palette->SetFullView(false);
    EXPECT_TRUE(f.palette->IsCompact());
    EXPECT_FALSE(f.palette->editRed->isVisible());
    EXPECT_FALSE(f.palette->recentCell[0]->isVisible());
    // The compact view shows palette1.png and the full view /Menu/palette.png.
    EXPECT_TRUE(f.palette->image->styleSheet().contains(QStringLiteral("palette1.png")));
    f.palette->SetFullView(true);
    EXPECT_TRUE(f.palette->editRed->isVisible());
    EXPECT_TRUE(f.palette->image->styleSheet().contains(QStringLiteral("/Menu/palette.png")));
}

TEST(Palette, EscapeClosesAndReachesTheController)
{
    PaletteFixture f;
    f.palette->show();
    QTest::keyClick(f.palette, Qt::Key_Escape);
    EXPECT_FALSE(f.palette->isVisible());
    // Escape closes the palette and is also passed on to the host as "key <code>". F5 is passed on
    // without closing.
    EXPECT_EQ(f.host.calls, QStringList{QStringLiteral("key %1").arg(int(Qt::Key_Escape))});
    f.palette->show();
    QTest::keyClick(f.palette, Qt::Key_F5);
    EXPECT_TRUE(f.palette->isVisible());
    EXPECT_EQ(f.host.calls.last(), QStringLiteral("key %1").arg(int(Qt::Key_F5)));
}

TEST(Palette, DragInTheBandMovesTheWindow)
{
    PaletteFixture f;
    f.palette->move(200, 200);
    f.palette->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.palette));
    const QPoint start = f.palette->pos();
    const QPoint press(3, 250);
    QTest::mousePress(f.palette, Qt::LeftButton, Qt::NoModifier, press);
    const QPoint to = press + QPoint(30, 20);
    // The move is built by hand so that it carries the held left button and a global position. The
    // window then follows by the same (30, 20).
    QMouseEvent move(QEvent::MouseMove, to, f.palette->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f.palette, &move);
    QTest::mouseRelease(f.palette, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(f.palette->pos(), start + QPoint(30, 20));
}
