#pragma once
// The real main window with the program's hosts, driven the way a user drives it: command
// words queued as the GL menus queue them, Qt's file dialog, the settings dialog and the
// program's message boxes answered as they come up.

#include "ProgramWorkspace.h"

#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramEditHost.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class Kivo3D;
class QWidget;

// Answers the modal windows one after the other, polling every 40 ms. Message boxes take
// the next of boxAnswers (1 OK / Save, 0 Cancel, 2 Not save; Cancel when none is left) and
// their texts are written down; every other modal window goes to the next step, which
// answers true when it has handled the window.
class Answerer {
public:
    using Step = std::function<bool(QWidget *)>;
    explicit Answerer(QList<Step> steps = {}, QList<int> boxAnswers = {});
    bool Done() const { return m_steps.isEmpty(); }
    QStringList boxes;

private:
    void Tick();
    QList<Step> m_steps;
    QList<int> m_boxAnswers;
    QTimer m_timer;
};

// Types the path into Qt's file dialog and presses Return; an empty path cancels it.
Answerer::Step AnswerFileDialog(const QString &path);
// Accepts the settings dialog with Return, after edit (may be null) has changed it.
Answerer::Step AnswerSettings(const std::function<void(QWidget *dialog)> &edit = nullptr);

// The program's hosts for the lifetime of a test; uninstalled by the destructor.
struct ShellHosts {
    ShellHosts();
    ~ShellHosts();
    QuietProgramViewHost view;
    ProgramModelHost model;
    ProgramFileHost file;
    ProgramEditHost edit;
};

// Makes and shows the main window (1024 x 768) with startupFile on its command line (none
// when empty) and waits for the end of start-up, answering the first start's settings
// question with Return. The language is stored first, so no language question comes up.
std::unique_ptr<Kivo3D> StartWindow(const QString &startupFile);

// Queues the command word and waits until it ran and the answers are used up.
bool RunCommand(const QString &word, Answerer &answers, int timeoutMs = 60000);

// Clicks the shutter button of the snapshot frame on the Main view.
void ClickShutter(Kivo3D &window);

// Adds one block to the workspace as an edit does (a new group and its undo snapshot), so
// the workspace is changed.
void MakeEdit();
