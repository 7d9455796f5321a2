#pragma once
// The program's small store of per-user values (the language, version values of the updater,
// the file association): one settings file in the user's configuration folder.

#include <QString>
#include <QVariant>

namespace platform {

// Answers the value stored under key, or fallback when none is stored.
QVariant ReadSetting(const QString &key, const QVariant &fallback = QVariant());

// Stores value under key and writes the file at once; answers false when it cannot be written.
bool WriteSetting(const QString &key, const QVariant &value);

// The path of the settings file (for messages and tests).
QString SettingsFilePath();

} // namespace platform
