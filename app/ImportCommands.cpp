// The import commands of the main window: what every import shares, the file choice before
// the save question and the undo snapshot the imported document begins with.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

void Kivo3D::PushImportSnapshot(int blocksBefore, int kind)
{
    if (!g_pData || !g_pCtrl)
        return;
    const int64_t after = g_pCtrl->CountAllBlocks();
    if (blocksBefore != 0 && blocksBefore == after)
        return;
    g_pData->MarkOnlyGroupDirty(-1);
    g_pData->PushUndo(1, kind);
    // Into an empty workspace the import is the document's first state: "New" right after it
    // has nothing to ask about.
    if (blocksBefore == 0)
        g_workspaceChanged = 0;
}

QString Kivo3D::ChooseImportFile(const QString &caption, const QString &folder, const QString &filter,
                                 const std::function<bool(const QString &path)> &check)
{
    // The choice comes first: a cancelled dialog must find the workspace as it was, which it
    // would not after "Not save" had already cleared it. So must a refused file.
    QString title = caption;
    const QString path = FileOpen(this, title, folder, filter, 0);
    if (path.trimmed().isEmpty() || (check && !check(path)) || !SaveBeforeOpen())
        return QString();
    return path;
}
