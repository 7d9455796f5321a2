/*
 * Starts programs with QProcess::startDetached, so the child keeps running after this process ends
 * and no one waits for it to exit.
 */
#include "platform/ProcessLauncher.h"

#include <QProcess>

namespace platform {

bool StartProgram(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingDir);
}

} // namespace platform
