#pragma once
// A running "Main" view for the renderer tests: a program folder of our own with a menu file
// and pictures, a recording host, the model globals, and the view shown on the test display
// with its singletons created. Run under xvfb-run.

#include "glview/idGL.h"
#include "view/ViewHost.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

// Records what the renderer asked of the program.
class RecordingHost : public ViewHost {
public:
    QStringList calls;    // names of the operations called, in order
    QStringList messages; // texts of ShowMessage and ShowProgress
    bool holdsCubes = false;
    bool openResult = false;      // answer of OpenWorkspaceFile and the open dialogs
    int progressClosable = -1;    // the last CloseProgress mode
    std::function<void()> onUndo; // runs inside the "Undo" command

    void ShowMessage(const QString &text) override { calls << "ShowMessage", messages << text; }
    void ShowProgress(const QString &text) override { calls << "ShowProgress", messages << text; }
    void CloseProgress(int mode) override
    {
        if (mode == 1) {
            calls << "CloseProgress1";
            progressClosable = 1;
        }
    }
    bool OpenWorkspaceDialog() override { return calls << "OpenWorkspaceDialog", openResult; }
    bool OpenStlDialog() override { return calls << "OpenStlDialog", openResult; }
    void SaveWorkspace() override { calls << "SaveWorkspace"; }
    void SaveWorkspaceAs() override { calls << "SaveWorkspaceAs"; }
    void WriteCurrentCfg() override { calls << "WriteCurrentCfg"; }
    bool WorkspaceHoldsCubes() override { return holdsCubes; }
    void Undo() override
    {
        calls << "Undo";
        if (onUndo) {
            onUndo();
        }
    }
    void Redo() override { calls << "Redo"; }
    void RepeatGroupAlongFace() override { calls << "RepeatGroupAlongFace"; }
    void FinishCurrentJob() override { calls << "FinishCurrentJob"; }
    void GetWorkspaceSettingFromUser() override { calls << "GetWorkspaceSettingFromUser"; }
    bool OpenWorkspaceFile(const QString &path) override
    {
        return calls << "OpenWorkspaceFile " + path, openResult;
    }
    void SetCurrentFileName(const QString &path) override { calls << "SetCurrentFileName " + path; }
    void OneShot() override { calls << "OneShot"; }
    void ShowJobPanels(bool show, int x, int y, int layout) override
    {
        calls << (show ? QString("ShowJobPanels %1 %2 %3").arg(x).arg(y).arg(layout)
                       : QString("HideJobPanels"));
    }
    void CreateHelp() override { calls << "CreateHelp"; }
    void SetJobPanelSizeText(const QString &text, bool setCount, const QString &count) override
    {
        sizeTexts << text;
        counts << (setCount ? count : QStringLiteral("-"));
    }
    QStringList sizeTexts; // the side panel's size texts, in order
    QStringList counts;    // the block counts shown with them ("-": the count left alone)
    void ExitProgram(int code) override { calls << QString("ExitProgram %1").arg(code); }
    bool restoreMarker = false; // a restore of the last run broke down
    bool HasRestoreCrashMarker() override { return restoreMarker; }
    void DeleteNewestSnapshot() override { calls << "DeleteNewestSnapshot"; }
};

// Which menu file the program folder gets.
enum class MenuFile { Full, WithoutEdgeDrag, Missing };

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the program folder (call before StartView); pictures for every name of the menu
    // file are written unless listed in missing.
    void MakeProgramFolder(MenuFile menu, const QStringList &missing = {});
    // Creates the "Main" view, shows it and runs its GL initialisation. inWindow: the view
    // lies in a plain window, as in the main window, rather than being a window itself.
    void StartView(int width = 320, int height = 240, bool inWindow = false);
    // Serves every queued texture (the 10-ms timer's work) at once.
    void LoadAllTextures();
    // One tick of the repaint timer.
    void Tick() { m_view->Tick(); }

    RecordingHost m_host;
    QString m_programFolder;
    std::unique_ptr<idGL> m_view;
    std::unique_ptr<QWidget> m_window;
};
