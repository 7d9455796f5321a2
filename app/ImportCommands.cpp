// The import commands of the main window: an STL file ("OpenSTL") and a world through the
// world dialog ("MineViewer"), and what every import shares: the file choice before the save
// question, the block count after it, the undo snapshot the imported document begins with. The
// model reads the files; this decides folders, questions, the snapshot and the document's name.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ShellHooks.h"
#include "controller/C_CTRL.h"
#include "glview/MessageBox.h"
#include "io/StlImportGroup.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/UndoSnapshots.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kStlFilter = QStringLiteral("STL Files (*.stl);");
const QString kWorldFilter = QStringLiteral("Minecraft (*.dat)");

int CountBlocks()
{
    return g_pCtrl ? int(g_pCtrl->CountAllBlocks()) : 0;
}

QString WorldLoadingText()
{
    return PickLanguage("Wait a moment. File is loading now.", "파일을 여는 중입니다. 잠시만 기다려주세요.",
                        "文件正在打开，请稍等", "ファイルを開いています。 少々お待ちください");
}

} // namespace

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
        MarkWorkspaceSaved(g_pData);
}

bool Kivo3D::AskBeforeImport(int *blocksBefore)
{
    if (!SaveBeforeOpen())
        return false;
    // Counted after the question: "Save" and "Not save" have emptied the workspace, and the
    // import then brings the document's first state, not a change to the work thrown away.
    *blocksBefore = CountBlocks();
    return true;
}

QString Kivo3D::ChooseImportFile(const QString &caption, const QString &folder, const QString &filter,
                                 int *blocksBefore, const std::function<bool(const QString &path)> &check)
{
    *blocksBefore = CountBlocks();
    // The choice comes first: a cancelled dialog must find the workspace as it was, which it
    // would not after "Not save" had already cleared it. So must a refused file.
    QString title = caption;
    const QString path = FileOpen(this, title, folder, filter, 0);
    if (path.trimmed().isEmpty() || (check && !check(path)) || !AskBeforeImport(blocksBefore))
        return QString();
    return path;
}

namespace {

// The import both STL roads share: the file under a progress message, the snapshot, and for
// blocks brought in the document's new name (a bare name: "Save" asks where to write). A file
// refused after the save question had emptied the workspace (emptied) leaves a new document:
// the old name no longer stands for anything on the screen.
bool ImportStlDocument(Kivo3D &window, const QString &path, int blocksBefore, bool emptied,
                       const QString &progress)
{
    ShowProgressMessage(progress);
    const bool imported = g_pData && g_pData->ImportSTL(path);
    CloseProgressMessage(1);
    Kivo3D::PushImportSnapshot(blocksBefore, 3);
    if (!imported) {
        if (emptied)
            window.StartUntitledDocument();
        return false;
    }
    window.SetDocPath(QFileInfo(path).completeBaseName() + QStringLiteral(".vxw"));
    window.OneShot();
    return true;
}

} // namespace

bool Kivo3D::openSTLClickedSlot()
{
    // The save question empties the workspace; it comes only for a changed one, and only for a
    // file whose head and length the import takes: a refused file is told and changes nothing.
    const bool asks = g_workspaceChanged;
    const auto check = [this](const QString &path) {
        ChangeCurrentDirectory(path);
        const QString suffix = QFileInfo(path).suffix();
        if (!suffix.isEmpty())
            m_stlSuffix = suffix;
        return StlFileReadable(path);
    };
    int before = 0;
    const QString path =
        ChooseImportFile(QStringLiteral("Read File"), m_currentFolder + QStringLiteral("*.") + m_stlSuffix,
                         kStlFilter, &before, check);
    if (path.isEmpty())
        return false;
    return ImportStlDocument(*this, path, before, asks, OpeningProgressText());
}

void Kivo3D::OpenMinecraftWorld()
{
    const auto runWorldDialog = GetShellHooks().runWorldDialog;
    if (!runWorldDialog)
        return;
    QString caption = QStringLiteral("Minecraft File");
    const QString levelDat =
        FileOpen(this, caption, QDir::homePath() + QStringLiteral("/.minecraft/saves"), kWorldFilter, 0);
    if (!levelDat.endsWith(QLatin1String(".dat")) || !runWorldDialog(levelDat))
        return;
    LoadMinecraftSTL();
}

bool Kivo3D::LoadMinecraftSTL()
{
    const QString path = platform::WorldImportStlPath();
    if (!QFileInfo(path).isFile() || !StlFileReadable(path))
        return false;
    const bool asks = g_workspaceChanged;
    int before = 0;
    if (!AskBeforeImport(&before))
        return false;
    ChangeCurrentDirectory(path);
    return ImportStlDocument(*this, path, before, asks, WorldLoadingText());
}

QStringList Kivo3D::GetMDLLibList()
{
    QString caption = QStringLiteral("Read File");
    const QStringList files =
        FilesOpen(this, caption, m_currentFolder,
                  QStringLiteral("%1 model files (*.vxw *.mdl);").arg(QStringLiteral("MOLDARIS")), 0);
    if (!files.isEmpty())
        ChangeCurrentDirectory(files.first());
    return files;
}
