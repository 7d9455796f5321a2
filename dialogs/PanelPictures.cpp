/*
 * Registers the panels' packed pictures once and gives a panel the shared white look.
 */
#include "dialogs/PanelPictures.h"

#include <QFont>
#include <QPalette>
#include <QResource>
#include <QWidget>

bool RegisterPanelPictures(const QString &programFolder)
{
    // A failed registration leaves the flag false, so the next call tries the file again.
    static bool s_registered = false;
    if (!s_registered)
        s_registered = QResource::registerResource(programFolder + QStringLiteral("/Resources/Panels.rcc"));
    return s_registered;
}

void ApplyPanelLook(QWidget *panel)
{
    QPalette pal = panel->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, Qt::white);
        pal.setColor(g, QPalette::Window, Qt::white);
    }
    panel->setPalette(pal);
    panel->setFont(QFont(QStringLiteral("Arial")));
    panel->setAutoFillBackground(true);
}
