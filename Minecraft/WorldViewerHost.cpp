// The world viewer's door to the user, and its stand-in while nobody is there.
#include "Minecraft/WorldViewerHost.h"

#include <QtGlobal>

namespace {

WorldViewerHost s_defaultHost;
WorldViewerHost *s_host = &s_defaultHost;

} // namespace

int WorldViewerHost::ShowMessage(const QString &text, int)
{
    qWarning("world viewer: %s", qPrintable(text));
    return 0;
}

void WorldViewerHost::OpenAddress(const QString &) {}

WorldViewerHost *GetWorldViewerHost()
{
    return s_host;
}

WorldViewerHost *SetWorldViewerHost(WorldViewerHost *host)
{
    WorldViewerHost *previous = s_host == &s_defaultHost ? nullptr : s_host;
    s_host = host ? host : &s_defaultHost;
    return previous;
}
