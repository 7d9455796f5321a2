/*
 * Keeps one function-local QSettings in INI format, created on first use, and syncs it after every
 * write so that each value reaches disk at once.
 */
#include "platform/SettingsStore.h"

#include <QSettings>

namespace platform {

namespace {
QSettings &Store()
{
    // One file per user: ~/.config/ZENTRO/MOLDARIS.conf.
    static QSettings s_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZENTRO"),
                                QStringLiteral("MOLDARIS"));
    return s_settings;
}
} // namespace

QVariant ReadSetting(const QString &key, const QVariant &fallback) { return Store().value(key, fallback); }

bool WriteSetting(const QString &key, const QVariant &value)
{
    Store().setValue(key, value);
    Store().sync();
    // status reports any access or format error found by the sync just above.
    return Store().status() == QSettings::NoError;
}

QString SettingsFilePath() { return Store().fileName(); }

} // namespace platform
