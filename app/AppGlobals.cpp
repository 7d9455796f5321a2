#include "app/AppGlobals.h"

int g_uiLanguage = 0;
QWidget *g_parentWgt = nullptr;

QString g_startupFilePath;
bool g_openStartupFile = false;

QString g_programFilePath;
QString g_programFolder;
QString g_documentsFolder;

int g_blockRes = 20;
int g_halfBlockRes = 10;
int g_workspaceHalfX = 2000;
int g_workspaceHalfY = 2000;
int g_workspaceHeight = 2000;

QColor g_workspaceColor(255, 255, 255);
QColor g_gridColor(0, 0, 0);
QColor g_statusColor(116, 171, 214);

unsigned char g_sceneReady = 0;
int g_appReady = 0;
int g_legoLevel = 0;
unsigned char g_workspaceChanged = 0;
