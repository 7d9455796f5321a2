#pragma once
// The workspace files' host in the running program: the start-up stage, the controller's job
// and the renderer's scene bounds. main installs one.

#include "model/files/FileHost.h"

class ProgramFileHost : public FileHost {
public:
    int StartStage() const override;
    void SetCurrentJob(int job) override;
    int PreviousJob() const override;
    int DeleteJobGroupId() const override;
    void SetDeleteJobGroupId(int id) override;
    void UpdateSceneBounds() override;
    // The main window's current document, for Current.cfg and its restore.
    QString CurrentDocumentPath() const override;
    void SetCurrentDocumentPath(const QString &path) override;
    // Arms the snapshot frame for the save's thumbnail (capture kind 2, job 20).
    void RequestThumbnailCapture() override;
    // TODO: New, LEGO mode and save results and the toolbox are wired here as they come in.
};
