/*
 * Defines the flags shared with the file code and the headless host; g_fileHost points at that
 * host until SetFileHost installs another, and again whenever null is passed.
 */
#include "model/files/FileHost.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

uint8_t g_workspaceChanged = 0;
uint8_t g_snapshotLiveOnly = 0;
uint8_t g_legoMode = 0;
int g_legoKind = -1;
QStringList g_reopenKivoLibItems;
QStringList g_reopenMyLibItems;
uint8_t g_reopenLibraryTabs = 0;

bool FileHost::NewWorkspace(bool)
{
    if (g_pData)
        g_pData->ResetWorkspace(false);
    return true;
}

namespace {
FileHost s_headlessFileHost;
}

FileHost *g_fileHost = &s_headlessFileHost;

void SetFileHost(FileHost *host)
{
    g_fileHost = host ? host : &s_headlessFileHost;
}
