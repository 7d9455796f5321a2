// The caption of a model-library button: how often the model is used shows only in LEGO
// mode, where a board counts its bricks.
#include "model/C_DATA.h"
#include "model/ModelHost.h"
#include "model/files/FileHost.h"

void C_DATA::SetCountCaption(QObject *button, int count)
{
    if (!button)
        return;
    const QString name = g_modelHost->LibraryButtonName(button);
    // The two-argument form keeps a '%' in the name from being taken for a place marker.
    const QString caption =
        g_legoMode == 1 ? QStringLiteral("[%1] %2").arg(QString::number(count), name) : name;
    g_modelHost->SetLibraryButtonCaption(button, caption);
}
