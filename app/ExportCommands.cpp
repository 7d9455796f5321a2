#include "app/ExportCommands.h"

#include "app/AppGlobals.h"
#include "app/FileDialogs.h"
#include "app/Kivo3D.h"
#include "dialogs/SaveSTLDialog.h"
#include "glview/MessageBox.h"
#include "io/ExportChoices.h"
#include "io/ExportMessages.h"
#include "io/StlModelExport.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/StudMesh.h"
#include "model/files/FileHost.h"

namespace {

void Tell(const char *joined)
{
    ShowMessageBox(PickLanguage(QString::fromUtf8(joined)), g_uiLanguage, 0, QString());
}

void TellStlOutcome(StlExportOutcome outcome, const QString &error)
{
    if (!error.isEmpty())
        qWarning("STL export: %s", qPrintable(error));
    switch (outcome) {
    case StlExportOutcome::SnapshotFailed:
        Tell(kMsgExportNoSnapshot);
        break;
    case StlExportOutcome::MergeFailed:
        Tell(kMsgExportNoMerge);
        break;
    case StlExportOutcome::TooLarge:
        Tell(kMsgExportTooLarge);
        break;
    case StlExportOutcome::WriteFailed:
        Tell(kMsgExportNotWritten);
        break;
    case StlExportOutcome::Written:
    case StlExportOutcome::NothingToExport:
    case StlExportOutcome::Cancelled:
        break;
    }
}

} // namespace

void ExportSTLSlot(Kivo3D *window)
{
    if (!g_pData || !g_pData->HasAnyCubes())
        return;
    int w = 0, d = 0, h = 0;
    g_pData->GetModelExtent(&w, &d, &h);
    double natural[3];
    exportchoice::NaturalSize(w, d, h, natural);
    SaveSTLDialog dialog(w / g_blockRes, d / g_blockRes, h / g_blockRes, window, g_legoMode, g_legoKind,
                         g_programFolder);
    const exportchoice::StlDialogStart extras =
        exportchoice::StlDialogExtras(g_legoMode != 0, g_blockRes, g_legoBumpDiameter, g_legoHoleSize);
    if (extras.storeHole)
        g_legoHoleSize = extras.hole;
    double shownZ = natural[2];
    dialog.SetSize(natural[0], natural[1], &shownZ, extras.bump, extras.hole);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString proposal = exportchoice::ProposeTarget(window->CurrentFolder(), window->DocName(), "stl");
    const QString path = filedialogs::AskSaveFile(window, QString::fromUtf8(kExportCaption), proposal,
                                                  QString::fromUtf8(kStlFilter));
    if (path.isEmpty())
        return;
    window->ChangeCurrentDirectory(path);
    if (!exportchoice::HasStlExtension(path)) {
        Tell(kMsgStlExtension);
        return;
    }
    double chosen[3];
    dialog.GetSize(&chosen[0], &chosen[1], &chosen[2], &g_legoBumpDiameter, &g_legoHoleSize);
    StlExportRequest request;
    request.target = path;
    exportchoice::StlScale(chosen, w, d, h, request.scale);
    request.bumpDiameter = g_legoBumpDiameter;
    request.holeSize = g_legoHoleSize;
    QString error;
    const StlExportOutcome outcome = ExportStl(
        g_pData, request,
        [] {
            return ShowMessageBox(PickLanguage(QString::fromUtf8(kMsgWorkspaceSize)), g_uiLanguage, 1) == 1;
        },
        &error);
    TellStlOutcome(outcome, error);
}

// TODO: the OBJ, FBX and DXF writers join here once their branch is merged.
void ExportOBJSlot(Kivo3D *window)
{
    Q_UNUSED(window);
}

void ExportFBXSlot(Kivo3D *window)
{
    Q_UNUSED(window);
}

void SaveDXFSlot(Kivo3D *window)
{
    Q_UNUSED(window);
}
