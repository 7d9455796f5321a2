/*
 * Converts between the language index and its three-letter code, kept under one key of the
 * settings store.
 */
#include "glview/UiLanguage.h"

#include "platform/SettingsStore.h"

namespace {
const char *const kLanguageKey = "language";
}

int ReadLanguageFromRegistry()
{
    const QVariant value = platform::ReadSetting(QLatin1String(kLanguageKey));
    if (!value.isValid())
        return -1;
    const QString code = value.toString();
    if (code == QLatin1String("kor"))
        return 1;
    if (code == QLatin1String("chn"))
        return 2;
    if (code == QLatin1String("jpn"))
        return 3;
    // Any other text, "eng" included, reads as 0.
    return 0;
}

void WriteLanguageToRegistry(int language)
{
    // Starting from "eng" makes any index outside 1..3 store the English code.
    const char *code = "eng";
    if (language == 1)
        code = "kor";
    else if (language == 2)
        code = "chn";
    else if (language == 3)
        code = "jpn";
    platform::WriteSetting(QLatin1String(kLanguageKey), QLatin1String(code));
}
