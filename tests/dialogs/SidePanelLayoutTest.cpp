// The layouts of the side panel and the count and text panel per panel type: which widgets
// show, which are enabled and where they are; the font signal of a switch; the value font
// fit; the text picture; the count and text panel's keys, edits and accept button.

#include "PanelTestSupport.h"

#include "dialogs/MyLineEdit.h"
#include "dialogs/MyToolButton.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "model/ModelHost.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <map>

namespace {

// "name visible enabled x,y,w,h" for every widget of the panel that a layout moves or shows.
std::map<QString, QString> Layout(modelingJob *p)
{
    // Keys are object names, so each widget is matched by name in the expected maps whatever its
    // place in the list; the two turn buttons appear there as RotateCCW_X and RotateCW_Z.
    std::map<QString, QString> out;
    // Only these 21 widgets are compared; from the rotate array only its first and last entries
    // are taken.
    const QList<QWidget *> widgets = {
        p->sliderX, p->sliderY, p->sliderZ,   p->editX,     p->editY,   p->editZ,   p->wImageX,
        p->wImageY, p->wImageZ, p->editRes,   p->labelMM,   p->cbxFont, p->chxBold, p->chxItalic,
        p->cbxSize, p->cut,     p->rotate[0], p->rotate[5], p->sliderH, p->editH,   p->wImageH};
    for (QWidget *w : widgets) {
        // geometry() is relative to the panel, so these numbers are the ones the tables below use.
        const QRect r = w->geometry();
        // The two-argument arg fills %1 and %2, then each chained arg fills the next free marker,
        // so wImageX in type 0 gives "shown on 5,8,24,24". isVisibleTo(p) asks whether the widget
        // would show if the panel did, so it does not depend on the panel itself being shown.
        out[w->objectName()] = QStringLiteral("%1 %2 %3,%4,%5,%6")
                                   .arg(w->isVisibleTo(p) ? "shown" : "hidden", w->isEnabled() ? "on" : "off")
                                   .arg(r.x())
                                   .arg(r.y())
                                   .arg(r.width())
                                   .arg(r.height());
    }
    return out;
}

} // namespace

TEST(SidePanelLayout, WidgetsPerPanelType)
{
    // One panel type and the full expected state of every compared widget after switching to it.
    struct Row {
        int type;
        std::map<QString, QString> expected;
    };
    // Hidden widgets stay where the layout before left them, so each row's hidden positions depend
    // on the type visited just before (see the first switch in the loop). Every entry is "on",
    // including the X slider the loop disables first.
    const Row rows[] = {
        {0, {{"wImageX", "shown on 5,8,24,24"},       {"wImageY", "shown on 5,41,24,24"},
             {"wImageZ", "shown on 5,74,24,24"},      {"editX", "shown on 38,10,50,20"},
             {"editY", "shown on 38,43,50,20"},       {"editZ", "shown on 38,76,50,20"},
             {"sliderX", "shown on 95,10,100,22"},    {"sliderY", "shown on 95,43,100,22"},
             {"sliderZ", "shown on 95,76,100,22"},    {"cbxFont", "shown on 5,106,189,25"},
             {"chxBold", "shown on 5,138,65,23"},     {"chxItalic", "shown on 68,138,60,20"},
             {"cbxSize", "shown on 134,136,60,23"},   {"editRes", "hidden on 5,133,150,20"},
             {"labelMM", "hidden on 160,133,50,20"},  {"cut", "hidden on 130,110,41,23"},
             {"RotateCCW_X", "hidden on 64,7,48,24"}, {"RotateCW_Z", "hidden on 134,90,48,24"},
             {"sliderH", "hidden on 95,100,100,22"},  {"editH", "hidden on 43,109,30,20"},
             {"wImageH", "hidden on 10,107,24,24"}}},
        {2, {{"wImageX", "shown on 5,8,24,24"},       {"wImageY", "shown on 5,49,24,24"},
             {"wImageZ", "shown on 5,90,24,24"},      {"editX", "shown on 38,10,50,20"},
             {"editY", "shown on 38,51,50,20"},       {"editZ", "shown on 38,92,50,20"},
             {"sliderX", "shown on 95,9,100,22"},     {"sliderY", "shown on 95,50,100,22"},
             {"sliderZ", "shown on 95,91,100,22"},    {"cbxFont", "hidden on 5,106,189,25"},
             {"chxBold", "hidden on 5,138,65,23"},    {"chxItalic", "hidden on 68,138,60,20"},
             {"cbxSize", "hidden on 134,136,60,23"},  {"editRes", "shown on 5,133,150,20"},
             {"labelMM", "shown on 160,133,50,20"},   {"cut", "hidden on 130,110,41,23"},
             {"RotateCCW_X", "hidden on 64,7,48,24"}, {"RotateCW_Z", "hidden on 134,90,48,24"},
             {"sliderH", "hidden on 95,100,100,22"},  {"editH", "hidden on 43,109,30,20"},
             {"wImageH", "hidden on 10,107,24,24"}}},
        {3, {{"wImageX", "shown on 5,8,24,24"},       {"wImageY", "shown on 5,49,24,24"},
             {"wImageZ", "shown on 5,90,24,24"},      {"editX", "shown on 38,10,50,20"},
             {"editY", "shown on 38,51,50,20"},       {"editZ", "shown on 38,92,50,20"},
             {"sliderX", "shown on 95,9,100,22"},     {"sliderY", "shown on 95,50,100,22"},
             {"sliderZ", "shown on 95,91,100,22"},    {"cbxFont", "hidden on 5,106,189,25"},
             {"chxBold", "hidden on 5,138,65,23"},    {"chxItalic", "hidden on 68,138,60,20"},
             {"cbxSize", "hidden on 134,136,60,23"},  {"editRes", "shown on 5,133,95,20"},
             {"labelMM", "shown on 105,133,50,20"},   {"cut", "shown on 145,129,41,23"},
             {"RotateCCW_X", "hidden on 64,7,48,24"}, {"RotateCW_Z", "hidden on 134,90,48,24"},
             {"sliderH", "hidden on 95,100,100,22"},  {"editH", "hidden on 43,109,30,20"},
             {"wImageH", "hidden on 10,107,24,24"}}},
        {4, {{"wImageX", "shown on 5,8,24,24"},      {"wImageY", "shown on 5,49,24,24"},
             {"wImageZ", "shown on 5,90,24,24"},     {"editX", "hidden on 38,10,50,20"},
             {"editY", "hidden on 38,51,50,20"},     {"editZ", "hidden on 38,92,50,20"},
             {"sliderX", "hidden on 95,9,100,22"},   {"sliderY", "hidden on 95,50,100,22"},
             {"sliderZ", "hidden on 95,91,100,22"},  {"cbxFont", "hidden on 5,106,189,25"},
             {"chxBold", "hidden on 5,138,65,23"},   {"chxItalic", "hidden on 68,138,60,20"},
             {"cbxSize", "hidden on 134,136,60,23"}, {"editRes", "shown on 5,133,150,20"},
             {"labelMM", "shown on 160,133,50,20"},  {"cut", "hidden on 130,110,41,23"},
             {"RotateCCW_X", "shown on 64,7,48,24"}, {"RotateCW_Z", "shown on 134,90,48,24"},
             {"sliderH", "hidden on 95,100,100,22"}, {"editH", "hidden on 43,109,30,20"},
             {"wImageH", "hidden on 10,107,24,24"}}},
        {5, {{"wImageX", "shown on 40,58,32,32"},     {"wImageY", "shown on 85,58,32,32"},
             {"wImageZ", "shown on 130,58,32,32"},    {"editX", "hidden on 38,10,50,20"},
             {"editY", "hidden on 38,51,50,20"},      {"editZ", "hidden on 38,92,50,20"},
             {"sliderX", "hidden on 95,9,100,22"},    {"sliderY", "hidden on 95,50,100,22"},
             {"sliderZ", "hidden on 95,91,100,22"},   {"cbxFont", "hidden on 5,106,189,25"},
             {"chxBold", "hidden on 5,138,65,23"},    {"chxItalic", "hidden on 68,138,60,20"},
             {"cbxSize", "hidden on 134,136,60,23"},  {"editRes", "shown on 5,133,150,20"},
             {"labelMM", "shown on 160,133,50,20"},   {"cut", "hidden on 145,129,41,23"},
             {"RotateCCW_X", "hidden on 64,7,48,24"}, {"RotateCW_Z", "hidden on 134,90,48,24"},
             {"sliderH", "hidden on 95,100,100,22"},  {"editH", "hidden on 43,109,30,20"},
             {"wImageH", "hidden on 10,107,24,24"}}},
    };
    // A new fixture per row keeps one row's switches from moving the next row's widgets.
    for (const Row &row : rows) {
        PanelFixture f;
        // Come from another type, with the X slider disabled by the model: a value layout
        // enables it again.
        f.job->sliderX->setEnabled(false);
        // Type 5 leaves the hidden value rows where type 2 put them.
        f.job->SetPanelType(row.type == 0 ? 4 : (row.type == 5 ? 3 : 0));
        // The first switch sets the starting layout: type 0 comes from 4, type 5 from 3, and 2, 3
        // and 4 from 0. So type 5 expects the cut button hidden at 145,129, where type 3 placed
        // it, not at 130,110 as in the other rows.
        f.job->SetPanelType(row.type);
        const auto seen = Layout(f.job);
        // at() throws if Layout made no entry for an expected name, so a renamed widget fails the
        // test instead of being skipped.
        for (const auto &[name, want] : row.expected) {
            EXPECT_EQ(seen.at(name), want) << "type " << row.type << " " << name.toStdString();
        }
        // The panel reports the type it was last set to.
        EXPECT_EQ(f.job->PanelType(), row.type);
    }
}

TEST(SidePanelLayout, UnknownTypeOnlyRecordsItself)
{
    PanelFixture f;
    // Snapshot taken before the switch.
    const auto before = Layout(f.job);
    // Clears earlier entries so only the switch's own signals are compared.
    f.log.clear();
    f.job->SetPanelType(9);
    // Type 9 has no layout, so every compared widget keeps its visibility, enabled state and
    // geometry.
    EXPECT_EQ(Layout(f.job), before);
    // The unknown number is still stored and reported back.
    EXPECT_EQ(f.job->PanelType(), 9);
    // Leaving type 2 for 9 still sends the single font signal that a change to a non-text type
    // sends.
    EXPECT_EQ(f.log, QStringList{"font Arial 8"});
}

TEST(SidePanelLayout, OneArialEightFontSignalPerSwitchToANonTextType)
{
    PanelFixture f; // the panel starts in type 2
    struct Step {
        int type;
        QStringList log;
    };
    // The sequence shows the rule: nothing when the type stays the same (2 to 2, 0 to 0, 3 to 3)
    // or becomes 0, and one "font Arial 8" on each change to any other type, including 5 back to
    // 2.
    const Step steps[] = {{2, {}},
                          {0, {}},
                          {0, {}},
                          {3, {"font Arial 8"}},
                          {3, {}},
                          {4, {"font Arial 8"}},
                          {5, {"font Arial 8"}},
                          {2, {"font Arial 8"}}};
    for (const Step &s : steps) {
        // Cleared before each step so every expectation covers that one switch only.
        f.log.clear();
        f.job->SetPanelType(s.type);
        EXPECT_EQ(f.log, s.log) << "to type " << s.type;
    }
}

TEST(SidePanelLayout, ValueFontFitsTheSizeField)
{
    PanelFixture f;
    // The widest text the size field is measured against: three five-digit values joined by " x ".
    const QString widest = QStringLiteral("99999 x 99999 x 99999");
    const int n = f.job->m_editFontSize;
    // The size chosen when the fixture builds the panel lies between 6 and 14 points.
    ASSERT_GE(n, 6);
    ASSERT_LE(n, 14);
    // n is the largest size at which the sample fits: it fits at n here and, unless n is already
    // 14, no longer fits at n + 1 below.
    EXPECT_GE(f.job->editRes->width(),
              QFontMetrics(QFont(QStringLiteral("Arial"), n)).horizontalAdvance(widest));
    if (n < 14) {
        EXPECT_LT(f.job->editRes->width(),
                  QFontMetrics(QFont(QStringLiteral("Arial"), n + 1)).horizontalAdvance(widest));
    }
    // The chosen size reaches the text font, the coordinate edits and the count panel's edit.
    EXPECT_EQ(f.job->m_textFont, QFont(QStringLiteral("Arial"), n));
    EXPECT_EQ(f.job->editX->font().pointSize(), n);
    EXPECT_EQ(f.job1->blocksOrText->font().pointSize(), n) << "the count panel takes the size";

    f.job->editRes->setText(QStringLiteral("keep me"));
    // A 30-pixel field is far too narrow for the sample; refitting then gives 5 for both the edit
    // and the label size.
    f.job->editRes->resize(30, 20);
    f.job->FitValueFont();
    EXPECT_EQ(f.job->m_editFontSize, 5);
    EXPECT_EQ(f.job->m_labelFontSize, 5);
    EXPECT_EQ(f.job->labelMM->font().pointSize(), 5);
    // Refitting changes fonts only; the field's text stays as it was.
    EXPECT_EQ(f.job->editRes->text(), QStringLiteral("keep me"));
}

TEST(SidePanelLayout, TextPictureIsWhiteButForTheInkOnItsBaseLine)
{
    PanelFixture f;
    // 48 points so that capitals reach clearly above y = 60.
    f.job->cbxSize->setCurrentText(QStringLiteral("48"));
    // Switching the count panel to 2 and back to 0 puts it in its text layout, so the text set
    // next is the panel's text.
    f.job1->SetPanelType(2);
    f.job1->SetPanelType(0);
    f.job1->blocksOrText->setText(QStringLiteral("Abc"));
    // The preview comes back as a pixmap; toImage lets each pixel be read.
    const QImage img = f.job->RenderTextPreview().toImage();
    ASSERT_EQ(img.size(), QSize(1024, 128));
    // The bounds start outside the picture (top past the last row, bottom and right before the
    // first), so any dark pixel moves them and a blank picture fails the checks below.
    int inkTop = 128, inkBottom = -1, inkRight = -1;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const QRgb p = img.pixel(x, y);
            // A grey level under 128 counts as ink, which leaves out faint anti-aliased edge
            // pixels.
            if (qGray(p) < 128) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    // The lowest ink lies in rows 86 to 90: letters without descenders stand on the base line at y
    // = 90.
    EXPECT_GE(inkBottom, 86) << "the letters stand on y = 90";
    EXPECT_LE(inkBottom, 90);
    EXPECT_LT(inkTop, 60) << "48 pt capitals reach well above";
    // The three letters start at the left and end well before x = 300 of the 1024-pixel width.
    EXPECT_LT(inkRight, 300);
    // A far-right point and the bottom-left corner are white, so the background outside the ink is
    // white.
    EXPECT_EQ(img.pixel(1000, 10), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(0, 127), qRgb(255, 255, 255));
    // Rendering keeps the edit's text as the panel's stored text.
    EXPECT_EQ(f.job1->StoredText(), QStringLiteral("Abc"));
    f.job->ClearTextPreview();
    // Point (20, 80) lies between the ink's top and its base line near the left edge, so white
    // there shows the clear wiped the letters, not only the margin.
    EXPECT_EQ(f.job->TextImage().toImage().pixel(20, 80), qRgb(255, 255, 255));
}

TEST(CountPanel, LayoutsPerType)
{
    // Language 0 is set before the fixture builds its panels, since the count panel picks its
    // sample text when built (see SampleTextFollowsTheLanguage).
    g_uiLanguage = 0;
    PanelFixture f;
    EXPECT_EQ(f.job1->StoredText(), QStringLiteral("Abc"));
    // The count layout shows the record's count, read-only, instead of the stored text.
    f.data.count = 77;
    f.job1->SetPanelType(2);
    EXPECT_EQ(f.job1->blocksOrText->text(), QStringLiteral("77"));
    EXPECT_TRUE(f.job1->blocksOrText->isReadOnly());
    EXPECT_EQ(f.job1->blocksOrText->geometry(), QRect(5, 8, 90, 25));
    EXPECT_EQ(f.job1->label->text(), QStringLiteral("(blocks)"));
    EXPECT_EQ(f.job1->label->geometry(), QRect(100, 8, 55, 25));
    EXPECT_FALSE(f.job1->wCheck->isVisibleTo(f.job1));
    // Back in the text layout the stored sample returns, editable and left-aligned, in a narrower
    // edit moved right (5,8 and 90 wide becomes 37,8 and 68 wide), with the accept button shown.
    f.job1->SetPanelType(0);
    EXPECT_EQ(f.job1->blocksOrText->text(), QStringLiteral("Abc"));
    EXPECT_FALSE(f.job1->blocksOrText->isReadOnly());
    EXPECT_TRUE(f.job1->blocksOrText->alignment() & Qt::AlignLeft);
    EXPECT_EQ(f.job1->blocksOrText->geometry(), QRect(37, 8, 68, 25));
    EXPECT_EQ(f.job1->label->text(), QStringLiteral("Text"));
    EXPECT_TRUE(f.job1->wCheck->isVisibleTo(f.job1));
    // Type 5 hides the accept button but keeps the text layout's edit geometry.
    f.job1->SetPanelType(5);
    EXPECT_FALSE(f.job1->wCheck->isVisibleTo(f.job1));
    EXPECT_EQ(f.job1->blocksOrText->geometry(), QRect(37, 8, 68, 25)) << "Mirror keeps the text layout";
}

TEST(CountPanel, SampleTextFollowsTheLanguage)
{
    // Languages 1 and 7 share one sample and 2 and 3 another; only 0 gives "Abc".
    const struct {
        int language;
        const char *text;
    } cases[] = {{0, "Abc"}, {1, "한글"}, {2, "文字"}, {3, "文字"}, {7, "한글"}};
    for (const auto &c : cases) {
        g_uiLanguage = c.language;
        STMODJOBDATA data;
        // Built with a null parent and its own record; the sample comes from g_uiLanguage at
        // construction.
        modelingJob1 panel(nullptr, &data);
        EXPECT_EQ(panel.StoredText(), QString::fromUtf8(c.text)) << c.language;
        // A newly built count panel starts hidden.
        EXPECT_TRUE(panel.isHidden());
    }
    // Restores language 0 so later tests build panels with "Abc".
    g_uiLanguage = 0;
}

TEST(CountPanel, CountEditSendsKindSixOnAChangeOnly)
{
    PanelFixture f;
    // In the count layout, finishing the edit sends change kind 6 with the number.
    f.job1->SetPanelType(2);
    f.job1->blocksOrText->setText(QStringLiteral("12"));
    f.job1->slotBlockEditingFinished();
    // Finishing again with 12 unchanged sends nothing more.
    f.job1->slotBlockEditingFinished();
    f.job1->blocksOrText->setText(QStringLiteral("many"));
    // A text that is not a number is sent as 0.
    f.job1->slotBlockEditingFinished();
    EXPECT_EQ(f.log, (QStringList{"data 6 12", "data 6 0"}));
    // In the text layout, finishing sends the text itself as "textdata" instead of a count.
    f.job1->SetPanelType(0);
    f.log.clear();
    f.job1->blocksOrText->setText(QStringLiteral("Hi"));
    f.job1->slotBlockEditingFinished();
    EXPECT_EQ(f.log, QStringList{"textdata Hi"});
}

TEST(CountPanel, KeysClearModifiersPassOnAndReturnCreatesTheText)
{
    PanelFixture f;
    // Shown and focused so QTest key clicks reach the panel.
    f.job1->show();
    f.job1->setFocus();
    // Shift and Control each clear their modifier in the host; other keys such as Escape are
    // passed on with their key code.
    QTest::keyClick(f.job1, Qt::Key_Shift);
    QTest::keyClick(f.job1, Qt::Key_Control);
    QTest::keyClick(f.job1, Qt::Key_Escape);
    EXPECT_EQ(f.host.calls, (QStringList{"shift-cleared", "ctrl-cleared",
                                         QStringLiteral("key %1").arg(int(Qt::Key_Escape))}));
    // With the host's start job and model, Return creates nothing.
    QTest::keyClick(f.job1->blocksOrText, Qt::Key_Return);
    EXPECT_EQ(f.Count(QStringLiteral("text")), 0) << "only while the text model is placed";
    f.host.calls.clear();
    // Job 3 with default model 10 is the placed text model the failure message above refers to;
    // Return now creates the text once.
    f.host.job = 3;
    f.host.defaultModel = 10;
    f.job1->blocksOrText->setText(QStringLiteral("Hey"));
    QTest::keyClick(f.job1->blocksOrText, Qt::Key_Return);
    EXPECT_EQ(f.Count(QStringLiteral("text")), 1);
    // The host records only the attach, with no key entry for this Return.
    EXPECT_EQ(f.host.calls, QStringList{"text-attached"}) << "Return accepts as the button does";
    // The created text becomes the stored text.
    EXPECT_EQ(f.job1->StoredText(), QStringLiteral("Hey"));
}

TEST(CountPanel, AcceptButtonAttachesAndCreatesTheText)
{
    PanelFixture f;
    // The text layout, where the accept button shows.
    f.job1->SetPanelType(0);
    f.job1->show();
    f.job1->blocksOrText->setText(QStringLiteral("Go"));
    // Press and release go to the panel at the button's centre, in panel coordinates, not to the
    // button widget.
    const QPoint at = f.job1->wCheck->geometry().center();
    QTest::mousePress(f.job1, Qt::LeftButton, Qt::NoModifier, at);
    // While held, the button shows the pressed picture.
    EXPECT_TRUE(f.job1->wCheck->styleSheet().contains(QStringLiteral("acceptc.png")));
    // The release attaches and creates the text, then puts back the normal picture.
    QTest::mouseRelease(f.job1, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(f.host.calls, QStringList{"text-attached"});
    EXPECT_EQ(f.Count(QStringLiteral("text")), 1);
    EXPECT_TRUE(f.job1->wCheck->styleSheet().contains(QStringLiteral("Accept.png")));
    EXPECT_EQ(f.job1->StoredText(), QStringLiteral("Go"));
}

TEST(CountPanel, FontSlotTakesFaceAndSize)
{
    PanelFixture f;
    f.job1->SetPanelType(2);
    // Emitting the side panel's font signal here reaches no slot.
    f.job->signalUpdateFont(QFont(QStringLiteral("Liberation Serif"), 20));
    // Not connected in the fixture: the main window connects them; call the slot as it does.
    f.job1->slotUpdateFont(QFont(QStringLiteral("Liberation Serif"), 20));
    // The slot takes the family but not the 20 points; the size stays the panel's edit font size.
    EXPECT_EQ(f.job1->blocksOrText->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(f.job1->blocksOrText->font().pointSize(), f.job1->EditFontSize());
    // The count layout's label is left as it was.
    EXPECT_EQ(f.job1->label->text(), QStringLiteral("(blocks)"));
}
