/*
 * Runs the export menu commands. Each slot first checks for cubes or selected groups, then asks
 * for sizes and a target through dialogs, and hands the cubes to ExportStl or to an io writer. OBJ
 * and FBX share ExportMeshSlot, which runs its writer inside WithMergedWorkspace. Failures reach
 * the user as a message box in g_uiLanguage, and details go to qWarning.
 */
#include "app/ExportCommands.h"

#include "app/AppGlobals.h"
#include "app/FileDialogs.h"
#include "app/Kivo3D.h"
#include "dialogs/SaveDXFDialog.h"
#include "dialogs/SaveSTLDialog.h"
#include "glview/MessageBox.h"
#include "io/DxfSliceExport.h"
#include "io/ExportAtlas.h"
#include "io/ExportChoices.h"
#include "io/ExportMessages.h"
#include "io/FbxExport.h"
#include "io/ObjExport.h"
#include "io/StlModelExport.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/StudMesh.h"
#include "model/files/ExportSession.h"
#include "model/files/FileHost.h"
#include "view/C_VIEW.h"
#include "view/ExportSurface.h"

#include <QDateTime>
#include <QDir>

#include <functional>
#include <vector>

namespace {

void Tell(const char *joined)
{
    ShowMessageBox(PickLanguage(QString::fromUtf8(joined)), g_uiLanguage, 0, QString());
}

void TellStlOutcome(StlExportOutcome outcome, const QString &error, const QString &target)
{
    // The writer's error text is logged whenever there is one, whatever the outcome, while the
    // user sees only the message chosen for the outcome.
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
        ShowMessageBox(
            PickLanguage(io::ExportResult::Failure(io::kMsgExportFileNotWritten, error, target).message),
            g_uiLanguage, 0, QString());
        break;
    // Success, an empty result and the user's own cancel show no message.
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
    // The dialog gets the extent divided by g_blockRes using integer division, so a width of 330
    // with g_blockRes 16 shows as 20.
    SaveSTLDialog dialog(w / g_blockRes, d / g_blockRes, h / g_blockRes, window, g_legoMode, g_legoKind,
                         g_programFolder);
    const exportchoice::StlDialogStart extras =
        exportchoice::StlDialogExtras(g_legoMode != 0, g_blockRes, g_legoBumpDiameter, g_legoHoleSize);
    // The hole size from StlDialogExtras is stored in the global before the dialog opens, so it
    // stays even if the user cancels.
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
    // The current folder follows the chosen path before the extension check, so a name without
    // ".stl" still moves it.
    window->ChangeCurrentDirectory(path);
    if (!exportchoice::HasStlExtension(path)) {
        Tell(kMsgStlExtension);
        return;
    }
    double chosen[3];
    // GetSize writes the user's bump diameter and hole size straight into the globals, which
    // StlDialogExtras reads when the next STL dialog opens.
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
            return ShowMessageBox(PickLanguage(QString::fromUtf8(io::kMsgDxfWorkspaceSizeError)),
                                  g_uiLanguage, 1) == 1;
        },
        &error);
    TellStlOutcome(outcome, error, path);
}

namespace {

// Runs write on the workspace merged into one group, then puts the workspace back; tells the
// user about a failure of either.
void WithMergedWorkspace(const std::function<io::ExportResult(const io::CubeRun &)> &write)
{
    ExportSession session(g_pData);
    // NoCubes returns silently, the two failures tell the user and return without writing, and
    // only Ready goes on to the write.
    switch (session.Begin()) {
    case ExportStart::NoCubes:
        return;
    case ExportStart::SnapshotFailed:
        Tell(kMsgExportNoSnapshot);
        return;
    case ExportStart::MergeFailed:
        Tell(kMsgExportNoMerge);
        return;
    case ExportStart::Ready:
        break;
    }
    io::CubeRun run;
    run.cubes = session.Cubes();
    run.count = session.CubeCount();
    const io::ExportResult result = write(run);
    // End runs right after the write whatever its result, so the workspace is put back before any
    // failure message appears.
    session.End();
    if (!result.ok) {
        qWarning("export: %s", qPrintable(result.detail));
        ShowMessageBox(PickLanguage(result.message), g_uiLanguage, 0, QString());
    }
}

// The OBJ and FBX commands: they differ in the extension, the filter selected first and the
// writer.
void ExportMeshSlot(Kivo3D *window, const char *extension, const char *filter,
                    const std::function<io::ExportResult(const QString &, const QString &,
                                                         const io::CubeRun &, const QByteArray &)> &writer)
{
    if (!g_pData || !g_pData->HasAnyCubes())
        return;
    const QString proposal = exportchoice::ProposeTarget(window->CurrentFolder(), window->DocName(),
                                                         QString::fromLatin1(extension));
    const QString path =
        filedialogs::AskSaveFile(window, QString::fromUtf8(kExportCaption), proposal,
                                 QString::fromUtf8(kObjFbxFilter), QString::fromUtf8(filter));
    if (path.isEmpty())
        return;
    // A name that fails the English file-name rule is reported and nothing is written, but the
    // current folder below still follows the chosen path.
    if (!exportchoice::IsEnglishFileName(path)) {
        Tell(kMsgEnglishFileName);
    } else {
        const QString baseName = io::ExportBaseName(path);
        // The surface bytes are taken from g_pView once, before the workspace is merged, and the
        // lambda captures them by reference for the writer.
        const QByteArray surface = ExportSurfaceFrom(g_pView);
        WithMergedWorkspace([&](const io::CubeRun &run) { return writer(path, baseName, run, surface); });
    }
    window->ChangeCurrentDirectory(path);
}

} // namespace

void ExportOBJSlot(Kivo3D *window)
{
    ExportMeshSlot(
        window, "obj", kObjFilterEntry,
        [](const QString &path, const QString &base, const io::CubeRun &run, const QByteArray &surface) {
            return io::ExportOBJ(path, base, run, g_blockRes, surface);
        });
}

void ExportFBXSlot(Kivo3D *window)
{
    ExportMeshSlot(
        window, "fbx", kFbxFilterEntry,
        [](const QString &path, const QString &base, const io::CubeRun &run, const QByteArray &surface) {
            return io::ExportFBX(path, base, run, g_blockRes, surface);
        });
}

void SaveDXFSlot(Kivo3D *window)
{
    if (!g_pData)
        return;
    std::vector<io::CubeRun> runs;
    // Selected ids that have no matching group are skipped, so the writer gets one run per group
    // found, in selection order.
    for (int id : g_pData->m_selectedGroupIDList) {
        if (const C_GROUP *g = g_pData->FindGroupById(id))
            runs.push_back(io::CubeRun{g->Cubes(), g->CubeCount()});
    }
    if (runs.empty()) {
        Tell(kMsgDxfNothingSelected);
        return;
    }
    // The dialog's starting size comes from the natural outline size of all runs together.
    const io::DxfSize start = exportchoice::DxfDialogSize(g_blockRes, io::DxfNaturalSize(runs, g_blockRes));
    SaveDXFDialog dialog(window);
    dialog.SetSize(start.width, start.depth);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // This folder question has no parent widget, unlike the save questions in this file.
    const QString folder =
        filedialogs::AskFolder(nullptr, QString::fromUtf8(kDxfFolderCaption), window->CurrentFolder());
    if (folder.isEmpty())
        return;
    double width = 0, depth = 0;
    dialog.GetSize(width, depth);
    const io::ExportResult result =
        io::ExportDXF(folder, width, depth, runs, g_blockRes, QDateTime::currentDateTime());
    if (!result.ok) {
        qWarning("DXF export: %s", qPrintable(result.detail));
        ShowMessageBox(PickLanguage(result.message), g_uiLanguage, 0, QString());
        return;
    }
    // The folder above the chosen one becomes the current folder.
    window->ChangeCurrentDirectory(QDir::cleanPath(folder));
}
