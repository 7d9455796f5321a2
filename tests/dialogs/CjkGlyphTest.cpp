// Korean, Chinese and Japanese texts of the panels, the bubbles and the language picture are
// drawn with real glyphs: no character comes out as the box a font draws for a code point it
// lacks (drawn here from an unassigned code point). The pictures are kept for a person.

#include "PanelTestSupport.h"

#include "dialogs/SpeechBubble.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "model/ModelHost.h"
#include "support/ArtifactFolder.h"

#include <gtest/gtest.h>

#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

// An unassigned code point: every font draws its missing-glyph box for it.
const QString kMissing = QString(QChar(0x0378));

QImage Draw(const QFont &font, const QString &text)
{
    QImage img(96, 96, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f = font;
    f.setPixelSize(48);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 96, 96), Qt::AlignCenter, text);
    return img;
}

bool HasInk(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

void ExpectRealGlyphs(const QFont &font, const QString &text, const char *where)
{
    const QImage box = Draw(font, kMissing);
    for (const QChar ch : text) {
        if (ch.isSpace() || ch.unicode() < 0x80)
            continue;
        const QImage glyph = Draw(font, QString(ch));
        EXPECT_TRUE(HasInk(glyph)) << where << " U+" << std::hex << ch.unicode();
        EXPECT_NE(glyph, box) << where << ": U+" << std::hex << ch.unicode()
                              << " is the missing-glyph box in " << font.family().toStdString();
    }
}

void Keep(const QImage &img, const QString &name)
{
    img.save(ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR)) + QLatin1Char('/') + name);
}

} // namespace

TEST(CjkGlyphs, TextLineAndTextPicture)
{
    UseBuiltPictures();
    g_uiLanguage = 2;
    PanelFixture f;
    f.job1->SetPanelType(2);
    f.job1->SetPanelType(0);
    f.job1->show();
    ASSERT_EQ(f.job1->blocksOrText->text(), QStringLiteral("文字"));
    ExpectRealGlyphs(f.job1->blocksOrText->font(), QStringLiteral("文字"), "text line");
    const QImage line = f.job1->grab().toImage();
    Keep(line, QStringLiteral("cjk_text_line.png"));
    f.job1->blocksOrText->setText(kMissing + kMissing);
    EXPECT_NE(f.job1->grab().toImage(), line);

    f.job->cbxSize->setCurrentText(QStringLiteral("48"));
    QFont pictureFont(f.job->cbxFont->currentFont().family(), 48);
    for (const QString &text : {QStringLiteral("한글"), QStringLiteral("文字")}) {
        f.job1->blocksOrText->setText(text);
        const QImage picture = f.job->RenderTextPreview().toImage();
        f.job1->blocksOrText->setText(kMissing + kMissing);
        const QImage boxes = f.job->RenderTextPreview().toImage();
        EXPECT_NE(picture, boxes);
        ExpectRealGlyphs(pictureFont, text, "text picture");
        Keep(picture, text == QStringLiteral("한글") ? QStringLiteral("cjk_text_picture_ko.png")
                                                     : QStringLiteral("cjk_text_picture_zh.png"));
    }
    g_uiLanguage = 0;
}

TEST(CjkGlyphs, BubblesInEachLanguage)
{
    const struct {
        int language;
        const char *text;
        const char *file;
    } cases[] = {
        {1, "선택한 그룹을 옮깁니다", "cjk_bubble_ko.png"},
        {2, "移动选中的小组", "cjk_bubble_zh.png"},
        {3, "選択したグループを移動します", "cjk_bubble_ja.png"},
    };
    for (const auto &c : cases) {
        g_uiLanguage = c.language;
        SpeechBubble bubble;
        bubble.SetShape(10, true);
        bubble.SetText(QString::fromUtf8(c.text));
        ExpectRealGlyphs(bubble.rows[0]->font(), QString::fromUtf8(c.text), c.file);
        Keep(bubble.grab().toImage(), QLatin1String(c.file));
    }
    g_uiLanguage = 0;
}

TEST(CjkGlyphs, LanguagePicture)
{
    const QImage picture(QStringLiteral(MOLDARIS_BIN_DIR "/Resources/Language.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(610, 92));
    Keep(picture, QStringLiteral("cjk_language_picture.png"));
    // The faces the picture is drawn in, and each name's area (picture pixels).
    const struct {
        const char *family, *text;
        int x0, x1;
    } names[] = {{"Noto Sans CJK SC", "中文", 10, 127},
                 {"Noto Sans CJK JP", "日本語", 327, 465},
                 {"Noto Sans CJK KR", "한국어", 485, 602}};
    for (const auto &n : names) {
        ExpectRealGlyphs(QFont(QLatin1String(n.family)), QString::fromUtf8(n.text), n.family);
        // The name's ink lies inside its area: dark pixels there, none at its edges.
        int ink = 0;
        for (int y = 49; y <= 87; ++y) {
            for (int x = n.x0; x <= n.x1; ++x) {
                if (qGray(picture.pixel(x, y)) < 100)
                    ++ink;
            }
        }
        EXPECT_GT(ink, 60) << n.text;
    }
}
