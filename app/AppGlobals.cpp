#include "app/AppGlobals.h"

// g_uiLanguage, the grid resolution and the workspace size are the model's (model/).
QWidget *g_parentWgt = nullptr;

QString g_startupFilePath;
bool g_openStartupFile = false;

QString g_programFilePath;
QString g_programFolder;
QString g_documentsFolder;

QColor g_workspaceColor(255, 255, 255);
QColor g_gridColor(0, 0, 0);
QColor g_statusColor(116, 171, 214);

unsigned char g_sceneReady = 0;
int g_appReady = 0;
int g_legoLevel = 0;
unsigned char g_legoSliceCumulative = 1;
unsigned char g_legoSlicePick = 0;
// g_workspaceChanged is the workspace files' (model/files/FileHost.h).
