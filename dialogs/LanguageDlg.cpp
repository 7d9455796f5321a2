/*
 * Maps a mouse release on the language picture to a language number, stores it in g_uiLanguage and
 * accepts; a release outside the four name areas keeps the dialog open.
 */
#include "dialogs/LanguageDlg.h"

#include "model/ModelHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

int LanguageAt(int x, int y)
{
    // All four names share one band, y 60 to 98 inclusive; for example (100, 80) falls in the
    // first x range and gives 2.
    if (y < 60 || y > 98)
        return -1;
    if (x >= 21 && x <= 138)
        return 2;
    if (x >= 179 && x <= 297)
        return 0;
    if (x >= 338 && x <= 476)
        return 3;
    if (x >= 496 && x <= 613)
        return 1;
    return -1;
}

LanguageDlg::LanguageDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LanguageDlg"));
    resize(632, 114);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0);
    label->setPixmap(QPixmap(QStringLiteral("./Resources/Language.png")));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

void LanguageDlg::mouseReleaseEvent(QMouseEvent *event)
{
    const int language = LanguageAt(event->x(), event->y());
    if (language < 0)
        return;
    g_uiLanguage = language;
    accept();
}
