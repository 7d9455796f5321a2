// setting.cfg in the main window: read once at start and applied before the Main view
// exists (so the model's grid is made for the stored size), written by the settings dialog,
// by entering a LEGO mode and at shut-down.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "glview/MessageBox.h"
#include "model/StudMesh.h"
#include "model/files/SettingFile.h"
#include "view/C_VIEW.h"

namespace {

void ToBytes(const QColor &c, uint8_t out[3])
{
    out[0] = uint8_t(c.red());
    out[1] = uint8_t(c.green());
    out[2] = uint8_t(c.blue());
}

QColor FromBytes(const uint8_t c[3])
{
    return QColor(c[0], c[1], c[2]);
}

} // namespace

bool Kivo3D::ReadSettingFile(KIVO_CFG *cfg)
{
    int bad = 0;
    const SettingRead r =
        ::ReadSettingFile(m_settingFilePath, g_uiLanguage, cfg, &g_loginId, &g_viewer3DPath, &bad);
    if (r == SettingRead::BadGridRes)
        ShowMessageBox(UnsupportedGridText(g_uiLanguage, bad), g_uiLanguage, 0);
    return r == SettingRead::Read;
}

KIVO_CFG Kivo3D::CurrentSettings()
{
    KIVO_CFG cfg;
    cfg.gridRes = g_blockRes;
    cfg.dimX = g_workspaceHalfX;
    cfg.dimY = g_workspaceHalfY;
    cfg.dimZ = g_workspaceHeight;
    cfg.language = g_uiLanguage;
    ToBytes(g_workspaceColor, cfg.workspaceColor);
    ToBytes(g_gridColor, cfg.gridColor);
    ToBytes(g_statusColor, cfg.statusColor);
    return cfg;
}

void Kivo3D::SaveSettingFile(const KIVO_CFG &cfg)
{
    KIVO_CFG out = cfg;
    ToBytes(g_workspaceColor, out.workspaceColor);
    ToBytes(g_gridColor, out.gridColor);
    const double lego[4] = {g_legoWidth, g_legoHeight, g_legoBumpDiameter, g_legoBumpHeight};
    // A failed write keeps the old file; the next write tries again.
    if (!WriteSettingFile(m_settingFilePath, out, lego, g_loginId, g_viewer3DPath))
        return;
    if (g_pView)
        g_pView->UpdateSceneBounds();
}

void Kivo3D::ApplySettingsAtStart()
{
    KIVO_CFG cfg;
    const bool read = ReadSettingFile(&cfg);
    ApplyWorkspaceSize(read, cfg.dimX, cfg.dimY, cfg.dimZ, cfg.gridRes);
    if (read) {
        for (int i = 0; i < 5; ++i)
            g_customBrickFigures[i] = cfg.customBrick[i];
    }
    // Sizes have no upper bound in the file: a huge workspace would make every frame's grid
    // take seconds. Such a record is replaced as the first settings question replaces it.
    if (WorkspaceTooLarge(g_workspaceHalfX, g_workspaceHalfY, g_workspaceHeight, g_blockRes)) {
        g_workspaceHalfX = g_workspaceHalfY = g_workspaceHeight = 3000;
        g_blockRes = 20;
        g_halfBlockRes = 10;
    }
    g_workspaceColor = read ? FromBytes(cfg.workspaceColor) : QColor(255, 255, 255);
    g_gridColor = read ? FromBytes(cfg.gridColor) : QColor(0, 0, 0);
    g_statusColor = QColor(116, 171, 214);
}
