// The open world record.
#include "Minecraft/WorldInfo.h"

WorldInfo g_worldInfo;

int MapVersionForDataVersion(int32_t dataVersion)
{
    if (dataVersion < 1344)
        return 12;
    return dataVersion < 1632 ? 13 : 14;
}
