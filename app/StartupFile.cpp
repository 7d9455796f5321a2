/*
 * Reads the workspace path given on the command line.
 */
#include "app/StartupFile.h"

void ParseStartupFile(const QStringList &arguments, QString *path, bool *open)
{
    if (arguments.size() < 2 || arguments[1].isEmpty())
        return;
    QString file = arguments[1];
    // Every double quote is removed, not just the outer ones; the '|' test scans all arguments.
    file.remove(QLatin1Char('"'));
    *path = file.trimmed();
    *open = !path->isEmpty() && !arguments.join(QLatin1Char(' ')).contains(QLatin1Char('|'));
}
