#include "model/ModelHost.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>

int g_uiLanguage = 0;

int ModelHost::ShowMessageBox(const QString &text, int, int, const QString &)
{
    LogMessage(text);
    return 1;
}

void ModelHost::LogMessage(const QString &text)
{
    std::fprintf(stderr, "moldaris: %s\n", text.toUtf8().constData());
}

namespace {
ModelHost s_headlessHost;
}

ModelHost *g_modelHost = &s_headlessHost;

void SetModelHost(ModelHost *host)
{
    g_modelHost = host ? host : &s_headlessHost;
}

QString PickLanguage(const QString &joined)
{
    const QStringList forms = joined.split('|');
    const int lang = (g_uiLanguage >= 1 && g_uiLanguage <= 3) ? g_uiLanguage : 0;
    return lang < forms.size() ? forms[lang] : forms.value(0);
}

QString PickLanguage(const char *en, const char *ko, const char *zh, const char *ja)
{
    switch (g_uiLanguage) {
    case 1:
        return QString::fromUtf8(ko);
    case 2:
        return QString::fromUtf8(zh);
    case 3:
        return QString::fromUtf8(ja);
    default:
        return QString::fromUtf8(en);
    }
}

QString MemoryErrorText(int error)
{
    // The names of this system's error numbers (the numbers differ between C libraries).
    static const struct {
        int number;
        const char *name;
    } kNames[] = {
        {ENOENT, "ENOENT"}, {E2BIG, "E2BIG"},   {ENOEXEC, "ENOEXEC"}, {EBADF, "EBADF"},
        {ECHILD, "ECHILD"}, {EAGAIN, "EAGAIN"}, {ENOMEM, "ENOMEM"},   {EACCES, "EACCES"},
        {EEXIST, "EEXIST"}, {EXDEV, "EXDEV"},   {EINVAL, "EINVAL"},   {EMFILE, "EMFILE"},
        {ENOSPC, "ENOSPC"}, {EDOM, "EDOM"},     {ERANGE, "ERANGE"},   {EDEADLK, "EDEADLOCK"},
        {EILSEQ, "EILSEQ"},
    };
    for (const auto &entry : kNames) {
        if (entry.number == error)
            return QStringLiteral("MemoryError: ") + QLatin1String(entry.name);
    }
    return QString();
}
