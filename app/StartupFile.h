#pragma once
// The workspace file named on the command line.

#include <QString>
#include <QStringList>

// arguments: the argument vector (program first). When a first argument follows the program,
// *path becomes it with double quotes removed and white space trimmed; *open becomes true
// unless the command line holds a '|' anywhere (such a file is remembered but not opened),
// and false when the path is empty. Without an argument both keep their values.
void ParseStartupFile(const QStringList &arguments, QString *path, bool *open);
