// The program's entry: one copy per user, the workspace file named on the command line, the
// main window and the event loop. Everything after the window's constructor (start stages,
// crash restore, opening the command-line file) runs inside the frames of the Main view.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ProgramEditHost.h"
#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramPanelHost.h"
#include "app/ProgramViewHost.h"
#include "app/StartupFile.h"
#include "glview/MessageBox.h"
#include "model/ModelGlobals.h"
#include "platform/InstanceLock.h"
#include "platform/SystemInfo.h"
#include "view/qz/qzResource.h"

#include <QApplication>
#include <QStringList>

#include <clocale>
#include <cstdint>
#include <cstdio>

namespace {

// The model keeps all its pools in one arena: 1000 MB, or 1600 MB on machines with 8000 MB
// of memory or more.
uint64_t ArenaBytesForThisMachine()
{
    bool ok = false;
    const uint64_t mib = platform::PhysicalMemoryMiB(&ok);
    const uint64_t arenaMiB = (ok && mib >= 8000) ? 1600 : 1000;
    return arenaMiB * 1000ull * 1000ull;
}

// Messages and the C library follow the user's locale, but numbers never do: every file
// the program writes or reads must mean the same on every machine.
void SetCLocale()
{
    if (!std::setlocale(LC_ALL, ""))
        std::setlocale(LC_ALL, "C");
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace

int main(int argc, char **argv)
{
    SetCLocale();

    // The kernel drops this lock when the process ends in any way, so a crashed copy never
    // blocks the next start; a second live copy ends here, silently.
    platform::InstanceLock instanceLock(platform::InstanceLockPath());
    if (!instanceLock.TryAcquire()) {
        if (instanceLock.HeldByAnother())
            return 0;
        // Running without the lock could let two copies write the same undo snapshots.
        std::fprintf(stderr, "MOLDARIS cannot start: single-instance lock: %s\n",
                     instanceLock.ErrorString().toLocal8Bit().constData());
        return 1;
    }

    // The model's one explicit initialisation, before anything uses the model: the pools'
    // arena of ArenaBytesForThisMachine() bytes.
    const uint64_t arenaBytes = ArenaBytesForThisMachine();
    QString arenaError;
    if (!InitModelGlobals(static_cast<int>(arenaBytes / 1000000), &arenaError)) {
        std::fprintf(stderr, "MOLDARIS cannot start: %s\n", arenaError.toLocal8Bit().constData());
        return 1;
    }
    ProgramViewHost viewHost;
    SetViewHost(&viewHost);
    ProgramModelHost modelHost;
    SetModelHost(&modelHost);
    ProgramFileHost fileHost;
    SetFileHost(&fileHost);
    ProgramEditHost editHost;
    SetEditHost(&editHost);
    ProgramPanelHost panelHost;
    SetPanelHost(&panelHost);
    // The texture store's messages ("Tex buffer overflows! : " ...) go to the message box.
    qzSetMessageHook([](const QString &text) { ShowMessageBox(text, g_uiLanguage, 0); });

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Only the GL view needs a native window; its siblings stay plain widgets.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    // QApplication takes the user's locale for the C library once more.
    std::setlocale(LC_NUMERIC, "C");

    ParseStartupFile(arguments, &g_startupFilePath, &g_openStartupFile);

    auto *window = new Kivo3D(nullptr);
    window->show();
    const int rc = app.exec();
    delete window;
    return rc;
}
