#pragma once
// A home of the benchmark's own: HOME and the XDG folders moved into a temporary folder, so
// that the documents folder a benchmark writes into is never the user's.

#include <QByteArray>
#include <QTemporaryDir>

// Takes a temporary folder that lives as long as the benchmark; answers false (and moves
// nothing) when it could not be made.
inline bool UsePrivateHome(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toLocal8Bit());
    return true;
}
