#include "model/ModelHost.h"

#include <QStringList>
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
