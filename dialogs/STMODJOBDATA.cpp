/*
 * Makes the one shared record on its first call and publishes it through g_modJobData.
 * ResetModJobData loads the main window's start values into a given record.
 */
#include "dialogs/STMODJOBDATA.h"

#include <memory>

STMODJOBDATA *g_modJobData = nullptr;

STMODJOBDATA *CreateModJobData()
{
    static std::unique_ptr<STMODJOBDATA> s_record;
    if (!s_record)
        s_record = std::make_unique<STMODJOBDATA>();
    g_modJobData = s_record.get();
    return g_modJobData;
}

void ResetModJobData(STMODJOBDATA *data, int resolution)
{
    data->x = data->y = data->z = data->h = 50;
    data->resolution = resolution;
    data->count = 0;
    data->font = QFont(QStringLiteral("Arial"), 8);
}
