#pragma once
// Process-wide values of the application shell. The main window's constructor and main
// fill them; the model, the renderer, the controller and the dialogs read them.

#include <QColor>
#include <QString>

class QWidget;

// The UI language: 0 English, 1 Korean, 2 Chinese, 3 Japanese. Every message is chosen by it;
// the repaint tick sets a value outside 0..3 back to 0.
extern int g_uiLanguage;
// The main window (set when it creates its Main view).
extern QWidget *g_parentWgt;

// The workspace file named on the command line, and whether it is opened at start.
extern QString g_startupFilePath;
extern bool g_openStartupFile;

// The program file, its folder (also the process's current folder) and the user's
// documents folder (snapshots, markers and settings live under it).
extern QString g_programFilePath;
extern QString g_programFolder;
extern QString g_documentsFolder;

// Workspace grid: the edge of one block in world units and its half; the workspace size.
extern int g_blockRes;
extern int g_halfBlockRes;
extern int g_workspaceHalfX;
extern int g_workspaceHalfY;
extern int g_workspaceHeight;

// Colours of the workspace floor, its grid and the status texts.
extern QColor g_workspaceColor;
extern QColor g_gridColor;
extern QColor g_statusColor;

// 1: the views draw the workspace scene.
extern unsigned char g_sceneReady;
// 0 or less: the controller ignores mouse presses; 1 after the main window's constructor,
// 2 once the start stages are done.
extern int g_appReady;
// The LEGO layer level of the layer field.
extern int g_legoLevel;
// The LEGO slice view: every layer up to the current one (1) or only the current one (0);
// and whether the pointer places and picks on the current layer's plane.
extern unsigned char g_legoSliceCumulative;
extern unsigned char g_legoSlicePick;
// 1 after every undo snapshot push, 0 after a save.
extern unsigned char g_workspaceChanged;
