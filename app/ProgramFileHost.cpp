/*
 * Answers the workspace files' questions from the controller, the renderer and the main window,
 * and passes the files' requests on to them. The window is found by casting g_parentWgt to Kivo3D
 * on each call. When the parent is not that window, each window call does nothing or gives an
 * empty path or a fallback. Controller and renderer calls likewise check g_pCtrl and g_pView. A
 * thumbnail save either arms a capture frame or ends at once through SaveFinished as not written.
 */
#include "app/ProgramFileHost.h"
#include "controller/JobGlobals.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "model/StudMesh.h"
#include "model/files/VxwFile.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"

int ProgramFileHost::StartStage() const
{
    return g_startStage;
}

void ProgramFileHost::SetCurrentJob(int job)
{
    if (g_pCtrl) {
        g_pCtrl->SetCurrentJob(job);
    }
}

int ProgramFileHost::PreviousJob() const
{
    return g_pCtrl ? g_pCtrl->m_prevJob : 0;
}

int ProgramFileHost::DeleteJobGroupId() const
{
    // Without a controller the delete group id is -1, while PreviousJob above gives 0 in that
    // case.
    return g_pCtrl ? g_pCtrl->m_delGroupID : -1;
}

void ProgramFileHost::SetDeleteJobGroupId(int id)
{
    if (g_pCtrl) {
        g_pCtrl->m_delGroupID = id;
    }
}

void ProgramFileHost::UpdateSceneBounds()
{
    if (g_pView) {
        g_pView->UpdateSceneBounds();
    }
}

QString ProgramFileHost::CurrentDocumentPath() const
{
    // A workspace never saved has no folder: Current.cfg then records no document.
    const auto *window = qobject_cast<const Kivo3D *>(g_parentWgt);
    return window && window->DocPath() != window->DocName() ? window->DocPath() : QString();
}

void ProgramFileHost::SetCurrentDocumentPath(const QString &path)
{
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt)) {
        window->SetDocPath(path);
    }
}

bool ProgramFileHost::NewWorkspace(bool askToSave)
{
    auto *window = qobject_cast<Kivo3D *>(g_parentWgt);
    // askToSave becomes mode 1 or 0, and only a result of 0 from the window counts as done; with
    // no main window the base FileHost decides.
    return window ? window->NewWorkspace(askToSave ? 1 : 0) == 0 : FileHost::NewWorkspace(askToSave);
}

void ProgramFileHost::ExitLegoMode()
{
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt))
        window->ExitLegoMode();
}

void ProgramFileHost::EnterLegoMode(int kind, const double *figures, int blockRes)
{
    auto *window = qobject_cast<Kivo3D *>(g_parentWgt);
    // A null figure array leaves the mode unchanged; otherwise figures must hold at least four
    // values.
    if (!window || !figures)
        return;
    // The older files store four figures; the recess keeps its current size.
    window->EnterLegoMode(kind, figures[0], figures[1], figures[2], figures[3], g_legoHoleSize, blockRes);
}

void ProgramFileHost::RequestThumbnailCapture()
{
    // Without a renderer or controller no frame can wait: the pending save is dropped and
    // reported as not written.
    const QString target = RememberedSaveTarget();
    if (!ArmCaptureFrame(2, target)) {
        CancelPendingSave();
        // Reported through g_fileHost with the same target the capture would have used.
        g_fileHost->SaveFinished(target, false);
    }
}

void ProgramFileHost::RequestScreenCapture(int kind, const QString &path)
{
    if (g_pView)
        g_pView->BeginScreenCapture(path, kind);
}

void ProgramFileHost::SaveFinished(const QString &target, bool ok)
{
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt))
        window->SaveFinished(target, ok);
}

void ProgramFileHost::ReleaseToolbox()
{
    if (g_pCtrl)
        g_pCtrl->ReleaseToolbox();
}

void ProgramFileHost::ForgetStalePressedPick()
{
    // Only a pick marked picked whose group C_CTRL::LiveGroupOf no longer finds is emptied; an
    // empty or still-valid pick is kept.
    if (g_pCtrl && g_pCtrl->m_pressedPICK.picked && !C_CTRL::LiveGroupOf(g_pCtrl->m_pressedPICK))
        g_pCtrl->m_pressedPICK = STPICK();
}

void ProgramFileHost::CommitUnchangedScale()
{
    if (g_pCtrl)
        g_pCtrl->CommitUnchangedScale();
}

void ProgramFileHost::SetSnapshotTaken()
{
    if (g_pCtrl)
        g_pCtrl->m_snapshotTaken = 1;
}

QString ProgramFileHost::BackgroundPicturePath() const
{
    auto *window = qobject_cast<Kivo3D *>(g_parentWgt);
    return window ? window->FloorPicturePath() : QString();
}

void ProgramFileHost::SetBackgroundPictureFile(const QString &path)
{
    if (auto *window = qobject_cast<Kivo3D *>(g_parentWgt))
        window->LoadFloorPicture(path, false);
}
