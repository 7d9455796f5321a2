#pragma once
// What a test reads off the program's message box: its rows, joined by spaces.

#include "dialogs/PixmapFontDlg.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

inline QString MessageBoxText(const PixmapFontDlg *box)
{
    QStringList rows;
    for (const QLineEdit *e : box->findChildren<QLineEdit *>())
        rows << e->text();
    return rows.join(QLatin1Char(' '));
}
