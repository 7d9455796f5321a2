// The import commands' shared step: the undo snapshot an imported document begins with.

#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"

void Kivo3D::PushImportSnapshot(int blocksBefore, int kind)
{
    if (!g_pData || !g_pCtrl)
        return;
    const int64_t after = g_pCtrl->CountAllBlocks();
    if (blocksBefore != 0 && after == blocksBefore)
        return;
    g_pData->MarkOnlyGroupDirty(-1);
    g_pData->PushUndo(1, kind);
    // Into an empty workspace the import is where the document starts: nothing to save yet.
    if (blocksBefore == 0)
        g_workspaceChanged = 0;
}
