#include "dialogs/PanelPictures.h"

#include <QResource>

bool RegisterPanelPictures(const QString &programFolder)
{
    static bool s_registered = false;
    if (!s_registered)
        s_registered = QResource::registerResource(programFolder + QStringLiteral("/Resources/Panels.rcc"));
    return s_registered;
}
