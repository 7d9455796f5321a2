/*
 * Holds the installed panel host and falls back to a static do-nothing host when null is set.
 */
#include "dialogs/PanelHost.h"

PanelHost::~PanelHost() = default;

namespace {
PanelHost g_defaultPanelHost;
PanelHost *g_panelHost = &g_defaultPanelHost;
} // namespace

PanelHost *GetPanelHost()
{
    return g_panelHost;
}

void SetPanelHost(PanelHost *host)
{
    g_panelHost = host ? host : &g_defaultPanelHost;
}
