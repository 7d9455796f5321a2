/*
 * Drives the real main window from tests. Answerer polls on a timer for modal windows. It records
 * the program's message boxes and answers them from a queue of codes, and answers Qt's message
 * boxes with Yes. Any other window goes to the front step, which is dropped once it reports that
 * it handled the window. ShellHosts installs the program's hosts and removes them on destruction.
 * StartWindow builds the window and waits for start-up, while RunCommand queues command words and
 * waits for them and for the steps.
 */
#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/StartupFile.h"
#include "controller/PlacementMath.h"
#include "dialogs/PixmapFontDlg.h"
#include "dialogs/WorkspaceDialog.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/UndoSnapshots.h"
#include "support/MessageBoxText.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

Answerer::Answerer(QList<Step> steps, QList<int> boxAnswers)
    : m_steps(std::move(steps)), m_boxAnswers(std::move(boxAnswers))
{
    // The timer is a member, so polling stops when the Answerer is destroyed; keep it alive until
    // the expected windows have come and gone.
    m_timer.setInterval(40);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    m_timer.start();
}

void Answerer::Tick()
{
    // The message box is shown before its exec, so it never enters the modal stack: look for
    // it among the top-level windows first.
    QWidget *w = nullptr;
    // If several such boxes are visible, this tick answers the last one in the list; the rest wait
    // for later ticks.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<PixmapFontDlg *>(top) && top->isVisible())
            w = top;
    if (!w)
        w = QApplication::activeModalWidget();
    if (!w)
        return;
    if (auto *box = qobject_cast<PixmapFontDlg *>(w)) {
        if (!box->isVisible())
            return;
        boxes << MessageBoxText(box).trimmed();
        // An exhausted list yields 0, which falls to Cancel below.
        const int answer = m_boxAnswers.isEmpty() ? 0 : m_boxAnswers.takeFirst();
        if (answer == 1)
            box->OkPressed();
        else if (answer == 2)
            box->NoPressed();
        else
            box->CancelPressed();
        return;
    }
    // Qt's own questions (the file dialog's "replace?") are written down and answered Yes.
    if (auto *question = qobject_cast<QMessageBox *>(w)) {
        boxes << question->text();
        if (QAbstractButton *yes = question->button(QMessageBox::Yes))
            yes->click();
        else
            question->accept();
        return;
    }
    // A step that returns false stays at the front and is offered the next window; Done() turns
    // true only after every step has returned true once.
    if (!m_steps.isEmpty() && m_steps.first()(w))
        m_steps.removeFirst();
}

Answerer::Step AnswerFileDialog(const QString &path)
{
    return [path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog || !dialog->isVisible())
            return false;
        if (path.isEmpty()) {
            dialog->reject();
            return true;
        }
        QLineEdit *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        edit->setText(path);
        // Queued: a question the dialog asks on accepting must find this poll free to answer.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    };
}

Answerer::Step AnswerSettings(const std::function<void(QWidget *)> &edit)
{
    return [edit](QWidget *w) {
        if (w->objectName() != QLatin1String("WorkspaceDialog") || !w->isVisible())
            return false;
        if (edit)
            edit(w);
        // Pressed on a later turn of the event loop, after the step has returned; with w as
        // context the press is dropped if the dialog is gone by then.
        QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Return); });
        return true;
    };
}

ShellHosts::ShellHosts()
{
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
    SetViewHost(&view);
    SetModelHost(&model);
    SetFileHost(&file);
    SetEditHost(&edit);
}

ShellHosts::~ShellHosts()
{
    // Resets every host to null so nothing keeps pointing at the members being destroyed.
    SetViewHost(nullptr);
    SetModelHost(nullptr);
    SetFileHost(nullptr);
    SetEditHost(nullptr);
}

std::unique_ptr<Kivo3D> StartWindow(const QString &startupFile)
{
    QString error;
    // The model globals are set up once per process; on failure the error text is not passed on.
    if (!ModelGlobalsReady() && !InitModelGlobals(64, &error))
        return nullptr;
    WriteLanguageToRegistry(0);
    // The first entry stands where the program path goes; the file, if any, is the second.
    QStringList arguments{QStringLiteral("moldaris")};
    if (!startupFile.isEmpty())
        arguments << startupFile;
    ParseStartupFile(arguments, &g_startupFilePath, &g_openStartupFile);
    // Answers the settings dialog during start-up only; it is destroyed on return.
    Answerer settings({AnswerSettings()});
    auto window = std::make_unique<Kivo3D>();
    window->resize(1024, 768);
    window->show();
    // Start-up counts as finished when g_appReady reaches 2, waited for up to two minutes.
    if (!QTest::qWaitForWindowExposed(window.get()) || !WaitFor([] { return g_appReady == 2; }, 120000))
        return nullptr;
    return window;
}

bool RunCommand(const QString &word, Answerer &answers, int timeoutMs)
{
    g_commandQueue.append(word);
    // Only the steps must be used up; leftover box answers do not hold the wait.
    const bool ok = WaitFor([&] { return answers.Done() && g_commandQueue.isEmpty(); }, timeoutMs);
    QTest::qWait(100);
    return ok;
}

void ClickShutter(Kivo3D &window)
{
    QWidget *view = window.MainView();
    // The middle of the button in the frame as it is drawn.
    int32_t f[4];
    g_pView->CaptureFrameSquare(f);
    // Offsets scale with the frame's width over 512: a frame 1024 px wide gives u = 2, doubling
    // each offset.
    const double u = (f[1] - f[0]) / 512.0;
    // y is counted up from f[2], so it is subtracted from the view height to give Qt's top-down
    // coordinate.
    const QPoint at(int(f[1] - (kShutterFromRight[0] + kShutterFromRight[1]) / 2.0 * u),
                    view->height() - int(f[2] + (kShutterFromBottom[0] + kShutterFromBottom[1]) / 2.0 * u));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
}

void MakeEdit()
{
    const int n = 1;
    C_GROUP *group =
        g_pData->CreateGroupWithRoom(1, g_pData->MakeUniqueGroupName(1, QString()), QString(), n);
    STSEGMENT *run = group->m_cubeTbl;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    // Zero-initialised, so every field not set below is 0.
    STCUBE c{};
    c.m_xlatX32 = 40 * g_blockRes;
    c.m_xlatY32 = 40 * g_blockRes;
    c.m_xlatZ32 = g_blockRes / 2;
    c.m_r = 10, c.m_g = 200, c.m_b = 10;
    c.m_groupID = int16_t(group->m_groupID);
    out[0] = c;
    run->m_count = run->m_drawCount = n;
    // Rebuilt before PushUndo so the snapshot holds the group with its cube.
    g_pData->RebuildGroup(group);
    g_pData->PushUndo(1, 2);
}
