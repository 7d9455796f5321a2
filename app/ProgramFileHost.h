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

    // The floor picture's file while the renderer shows one (else no picture chunk is written),
    // and a file's picture (its copy in TempSave) made the floor picture and that path.
    QString BackgroundPicturePath() const override;
    void SetBackgroundPictureFile(const QString &path) override;

    // The main window's New (mode 0) and LEGO switch; the capture of interactive saves.
    bool NewWorkspace(bool askToSave) override;
    void ExitLegoMode() override;
    void EnterLegoMode(int kind, const double *figures, int blockRes) override;
    // Arms the snapshot frame for the save's thumbnail (capture kind 2, job 20); without a
    // frame the pending save is reported as not written.
    void RequestThumbnailCapture() override;
    void RequestScreenCapture(int kind, const QString &path) override;
    void SaveFinished(const QString &target, bool ok) override;
    // Undo and the export's return release the toolbox's pressed tool.
    void ReleaseToolbox() override;
    // After an undo the pressed pick is dropped when its group or block no longer exists.
    void ForgetStalePressedPick() override;
    // Undo during the Scale job commits the unchanged size (C_CTRL::CommitUnchangedScale).
    void CommitUnchangedScale() override;
    // Every undo push sets the controller's snapshot-taken byte.
    void SetSnapshotTaken() override;
};
