#include "app/ProgramFileHost.h"
#include "controller/JobGlobals.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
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

void ProgramFileHost::RequestThumbnailCapture()
{
    ArmCaptureFrame(2, QString());
}
