#pragma once
// Small pieces of the shell that the save commands use.

#include <QString>

// Creates the folder that holds path when it is missing: that one level only (a missing
// grandparent makes it fail, silently; the caller's write then fails and says so).
void MakeParentFolder(const QString &path);
