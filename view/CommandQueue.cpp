// The command executor: one table row per command word, compared case-sensitively in table
// order. A word that no row names (such as "NOP", which the key handler appends) does nothing.

#include "view/CommandQueue.h"

#include "controller/C_CTRL.h"
#include "view/C_VIEW.h"
#include "view/ViewHost.h"
#include "view/menu/MenuHandlers.h"

#include <QTimer>

// Producers append at the back; RunCommandStep reads and removes only the first entry, one per
// call.
QStringList g_commandQueue;
uint8_t g_commandBusy = 0;
QMutex g_commandMutex;
uint8_t g_docFromVXW = 0, g_docFromSTL = 0, g_docFromImage = 0;

void SetDocumentKind(int kind)
{
    // Each flag comes from its own comparison, so any kind other than 1, 2 or 3 (0 included)
    // clears all three.
    g_docFromVXW = kind == 1 ? 1 : 0;
    g_docFromSTL = kind == 2 ? 1 : 0;
    g_docFromImage = kind == 3 ? 1 : 0;
}

namespace {

// The longest wait "HideNotify" accepts, in seconds.
constexpr int kMaxNotifyWait = 60;

// Built once per command by ProcessCommand and handed to the matching row; view and host are
// references, so the handlers act on the live renderer and host.
struct CommandArgs {
    C_VIEW &view;
    ViewHost &host;
    QString argument; // the second part of the command, empty when none
    // True whenever the split gave a second part, even an empty one: "FinishRepeat " with a
    // trailing blank gives true and an empty argument, which toInt reads as 0.
    bool hasArgument;
    QString command; // the whole command string
};

using CommandHandler = void (*)(CommandArgs &a);

// ProcessCommand runs the first row whose word matches, so a repeated word further down the table
// would never run.
struct STCOMMANDROW {
    const char *word;
    CommandHandler run;
};

// Answers 0 when no controller exists, which Tool then treats as a job different from every tool's
// own.
int CurrentJob()
{
    return g_pCtrl ? g_pCtrl->m_currentJob : 0;
}

// The toolbox tools: finish the job in progress unless it is the tool's own, then the
// toolbox letter as a click.
void Tool(CommandArgs &a, int ownJob, char letter, bool pickMode)
{
    // When the tool's own job runs, FinishCurrentJob would itself send this letter's click, so
    // skipping it keeps the click below from being a second one.
    if (CurrentJob() != ownJob) {
        a.host.FinishCurrentJob();
    }
    // Set before the click; only AddGroup, UnGroup, Delete and Paint pass true.
    if (pickMode && g_pCtrl) {
        g_pCtrl->m_selectMode = 1;
    }
    ModelingButtonHandler(nullptr, 0, 0, letter, 3);
}

// The document kind set here later decides whether "Save" writes in place or turns into "SaveAs".
void FitAfterOpen(CommandArgs &a, int kind)
{
    a.view.FitCameraToModels(a.view.m_vp3D, 5);
    SetDocumentKind(kind);
}

const STCOMMANDROW kCommands[] = {
    {"New",
     [](CommandArgs &a) {
         // A result of 1 leaves the split dialog and the document kind as they were.
         if (a.host.NewWorkspace(0) == 1) {
             return;
         }
         a.host.CancelImageSplitDialog();
         SetDocumentKind(0);
     }},
    {"OpenVXW",
     [](CommandArgs &a) {
         if (a.host.OpenWorkspaceDialog()) {
             FitAfterOpen(a, 1);
         }
     }},
    {"OpenSTL",
     [](CommandArgs &a) {
         if (a.host.OpenStlDialog()) {
             FitAfterOpen(a, 2);
         }
     }},
    {"OpenIMG",
     [](CommandArgs &a) {
         // The kind becomes 3 whatever the dialog does, unlike the workspace and STL opens, which
         // set it only on success.
         a.host.OpenImageDialog();
         SetDocumentKind(3);
     }},
    {"Save",
     [](CommandArgs &a) {
         if (!a.host.WorkspaceHoldsCubes()) {
             return;
         }
         // Only a document opened from a workspace file saves in place; any other kind queues
         // "SaveAs", which runs in a later step because this command is still the queue's first
         // entry.
         if (g_docFromVXW) {
             a.host.SaveWorkspace();
             a.host.WriteCurrentCfg();
         } else {
             g_commandQueue.append("SaveAs");
         }
     }},
    {"SaveAs",
     [](CommandArgs &a) {
         if (a.host.WorkspaceHoldsCubes()) {
             a.host.SaveWorkspaceAs();
             a.host.WriteCurrentCfg();
         }
     }},
    {"SaveSelected", [](CommandArgs &a) { a.host.SaveSelected(); }},
    {"SaveSTL",
     [](CommandArgs &a) {
         if (!a.host.AnyGroupHasCubes()) {
             return;
         }
         // With the STL window shown the blocks are generated instead; the export also needs
         // WorkspaceHoldsCubes, not only a group with cubes.
         if (a.host.IsStlWindowShown()) {
             a.host.GenerateStlBlocks();
         } else if (a.host.WorkspaceHoldsCubes()) {
             a.host.ExportStl();
         }
     }},
    {"SaveOBJ",
     [](CommandArgs &a) {
         if (a.host.AnyGroupHasCubes()) {
             a.host.ExportObj();
         }
     }},
    {"SaveFBX",
     [](CommandArgs &a) {
         if (a.host.AnyGroupHasCubes()) {
             a.host.ExportFbx();
         }
     }},
    {"SaveDXF",
     [](CommandArgs &a) {
         if (a.host.WorkspaceHoldsCubes()) {
             a.host.ExportDxf();
         }
     }},
    {"SaveIMG",
     [](CommandArgs &a) {
         if (a.host.WorkspaceHoldsCubes()) {
             a.host.SaveImage();
         }
     }},
    {"SaveLego",
     [](CommandArgs &a) {
         if (a.host.WorkspaceHoldsCubes()) {
             a.host.SaveImage();
         }
     }},
    {"Undo", [](CommandArgs &a) { a.host.Undo(); }},
    {"Redo", [](CommandArgs &a) { a.host.Redo(); }},
    {"MineViewer", [](CommandArgs &a) { a.host.OpenMinecraftWorld(); }},
    {"Library", [](CommandArgs &) { ModelingButtonHandler(nullptr, 0, 0, 'H', 3); }},
    {"Setting", [](CommandArgs &a) { a.host.OpenSettingsDialog(); }},
    {"Home", [](CommandArgs &a) { a.host.GoHomeView(); }},
    {"ShowNotify", [](CommandArgs &a) { a.host.ShowProgress(a.command.mid(a.command.indexOf(' ') + 1)); }},
    {"HideNotify",
     [](CommandArgs &a) {
         // The wait runs on a timer: the frames, the input and the queue go on meanwhile.
         bool ok = false;
         // A non-number such as "abc" gives no wait; "90" is cut to 60 seconds and "-5" to 0.
         int seconds = a.argument.toInt(&ok, 10);
         seconds = ok ? qBound(0, seconds, kMaxNotifyWait) : 0;
         // The timer keeps a pointer to the host, since the CommandArgs is gone once this handler
         // returns.
         ViewHost *host = &a.host;
         QTimer::singleShot(seconds * 1000, [host]() { host->CloseProgress(1); });
     }},
    {"CUBE", [](CommandArgs &a) { a.host.ExitLegoMode(); }},
    {"LEGO", [](CommandArgs &a) { a.host.LegoClicked(); }},
    {"FinishRepeat",
     [](CommandArgs &a) {
         // "FinishRepeat 2" sets face 2 and keeps the repeat counts; without an argument the face
         // stays and the counts go to 0 after the repeat.
         if (a.hasArgument) {
             a.view.m_jobFaceID = a.argument.toInt(nullptr, 10);
         }
         a.host.RepeatGroupAlongFace();
         if (g_pCtrl) {
             g_pCtrl->m_extendedGroupID = -1;
             if (!a.hasArgument) {
                 g_pCtrl->m_nofRepeatX = g_pCtrl->m_nofRepeatY = g_pCtrl->m_nofRepeatZ = 0;
             }
         }
     }},
    {"RefreshAllGroupNew", [](CommandArgs &a) { a.host.RebuildAllGroups(); }},
    {"Move", [](CommandArgs &a) { a.host.FinishCurrentJob(); }},
    {"Scale", [](CommandArgs &a) { Tool(a, 5, 'B', false); }},
    {"Rot90", [](CommandArgs &a) { Tool(a, 6, 'C', false); }},
    {"Repeat", [](CommandArgs &a) { Tool(a, 4, 'D', false); }},
    {"Flip", [](CommandArgs &a) { Tool(a, 8, 'E', false); }},
    {"Split", [](CommandArgs &a) { Tool(a, 17, 'F', false); }},
    {"AddGroup", [](CommandArgs &a) { Tool(a, 9, 'G', true); }},
    {"UnGroup", [](CommandArgs &a) { Tool(a, 10, 'H', true); }},
    {"Copy", [](CommandArgs &a) { Tool(a, 15, 'I', false); }},
    {"Delete", [](CommandArgs &a) { Tool(a, 12, 'J', true); }},
    {"Paint", [](CommandArgs &a) { Tool(a, 11, 'K', true); }},
    {"MoldPressed", [](CommandArgs &) { ModelingButtonHandler(nullptr, 0, 0, 'L', 1); }},
    {"MoldReleased", [](CommandArgs &) { ModelingButtonHandler(nullptr, 0, 0, 'L', 3); }},
    {"SaveSetting", [](CommandArgs &a) { a.host.SaveSettingFile(); }},
};

} // namespace

void C_VIEW::ProcessCommand(const QString &command)
{
    // Empty parts are kept: "A  B" gives "A", "", "B", so the argument is empty; parts after the
    // second reach a handler only through the whole command string.
    const QStringList parts = command.split(' ', Qt::KeepEmptyParts, Qt::CaseSensitive);
    const QString word = parts.value(0);
    CommandArgs args{*this, *GetViewHost(), parts.value(1), parts.size() > 1, command};
    // The first exact, case-sensitive match runs and returns; "new" or "NOP" matches no row and
    // nothing happens, not even the key-move commit.
    for (const STCOMMANDROW &row : kCommands) {
        if (word == QLatin1String(row.word)) {
            // Undo, a save, an export or a tool must find the arrow keys' move in place.
            if (g_pCtrl)
                g_pCtrl->CommitKeyMove();
            row.run(args);
            return;
        }
    }
}

// Answers false only while a command is already running, as in a nested call from a modal dialog's
// event loop; an empty queue and a finished step both answer true.
bool C_VIEW::RunCommandStep()
{
    if (g_commandQueue.isEmpty()) {
        return true;
    }
    // Read without the mutex; the lock guards only the writes.
    if (g_commandBusy == 1) {
        return false;
    }
    {
        QMutexLocker lock(&g_commandMutex);
        g_commandBusy = 1;
    }
    // Copied, since the handler may append to the queue while it runs.
    const QString command = g_commandQueue.first();
    ProcessCommand(command);
    // A producer may have appended meanwhile: the command run is still the first entry.
    if (!g_commandQueue.isEmpty()) {
        g_commandQueue.removeFirst();
    }
    {
        QMutexLocker lock(&g_commandMutex);
        // Cleared only after the removal, so a nested call sees busy until the entry run is gone.
        g_commandBusy = 0;
    }
    return true;
}
