#pragma once
// Starting other programs. Always with an argument list: nothing is ever parsed by a shell.

#include <QString>
#include <QStringList>

namespace platform {

// Starts program with the given arguments, detached from this process. workingDir may be
// empty (the current folder). Answers false when the program could not be started.
bool StartProgram(const QString &program, const QStringList &arguments, const QString &workingDir = QString());

} // namespace platform
