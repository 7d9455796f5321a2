#pragma once
// What the workspace files need of the main window, the renderer and the controller beyond
// the model's own host (model/ModelHost.h), and the flags that the files share with them.
// The program installs a host wired to the real objects; tests install fakes; the default
// host is headless and answers "nothing there".

#include <QString>
#include <QStringList>

#include <cstdint>

class QImage;

class FileHost {
public:
    virtual ~FileHost() = default;

    // Main window: asks to save the workspace and clears it (New). Answers false when the
    // user cancelled; the workspace is then unchanged. Headless: clears it, answers true.
    virtual bool NewWorkspace(bool askToSave);
    // Main window: leaves LEGO mode / enters it with a brick kind, the four brick figures
    // (width, height, stud diameter, stud height) and the block size.
    virtual void ExitLegoMode() {}
    virtual void EnterLegoMode(int /*kind*/, const double * /*figures*/, int /*blockRes*/) {}
    // Main window: the current document (folder with its trailing "/" + base name + ".vxw")
    // for Current.cfg, and the document named by a restored Current.cfg.
    virtual QString CurrentDocumentPath() const { return QString(); }
    virtual void SetCurrentDocumentPath(const QString &) {}
    // Main window: the picture file last set as the workspace background ("" none).
    virtual QString BackgroundPicturePath() const { return QString(); }
    // Renderer: the picture file taken out of a workspace file becomes the background.
    virtual void SetBackgroundPictureFile(const QString &) {}
    // Renderer: the library pages that Current.cfg records (KivoLib, MyLib); false when the
    // page is not open.
    virtual bool LibraryPageItems(int /*libraryId*/, QStringList *) const { return false; }
    // Renderer: the start-up stage counter (g_startStage); 10 once start-up has finished.
    virtual int StartStage() const { return 10; }

    // Renderer: arms the capture of the next frame for a save's thumbnail (capture kind 2,
    // controller job 20). The capture hands the picture to WriteWorkspaceWithThumbnail, or
    // calls CancelPendingSave when it cannot run. Headless: nothing; the save stays pending.
    virtual void RequestThumbnailCapture() {}
    // Renderer: captures the whole view into a picture file (kind 1) on its next frame.
    virtual void RequestScreenCapture(int /*kind*/, const QString & /*path*/) {}
    // Main window: a save of the thumbnail route ended; ok false means the file was not
    // written and the old one is kept.
    virtual void SaveFinished(const QString & /*target*/, bool /*ok*/) {}

    // Controller, for undo (all ignored without a controller, see ModelHost::HasController).
    virtual void SetCurrentJob(int) {}
    virtual int PreviousJob() const { return 0; }
    virtual void ReleaseToolbox() {}
    // The Scale job ends with the unchanged size (zoom level 2, ApplyGroupScale) when its
    // copies are prepared; nothing else changes.
    virtual void CommitUnchangedScale() {}
    // The Delete job's group (m_delGroupID), -1 none.
    virtual int DeleteJobGroupId() const { return -1; }
    virtual void SetDeleteJobGroupId(int) {}
    // Clears the pressed pick when the group it names no longer exists.
    virtual void ForgetStalePressedPick() {}
    // The controller's snapshot-taken byte.
    virtual void SetSnapshotTaken() {}
    // Renderer: recomputes the scene bounds before a snapshot is written.
    virtual void UpdateSceneBounds() {}
};

// The installed host; never null.
extern FileHost *g_fileHost;
// Installs a host (null puts back the headless one). The caller keeps ownership.
void SetFileHost(FileHost *host);

// (g_snapshotPending, "the model changed since the last snapshot", is the model's: Refresh.h.)
// The workspace differs from its file.
extern uint8_t g_workspaceChanged;
// Set by the Delete job around its snapshot: group chunks store the live count only.
extern uint8_t g_snapshotLiveOnly;
// LEGO mode on/off and the brick kind (0 Original, 1 Mixed, 2 Nano, 3 custom, 4 board;
// -1 until a LEGO library page was opened).
extern uint8_t g_legoMode;
extern int g_legoKind;
// What a restored Current.cfg asks the library panel to reopen.
extern QStringList g_reopenKivoLibItems;
extern QStringList g_reopenMyLibItems;
extern uint8_t g_reopenLibraryTabs;
