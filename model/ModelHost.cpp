/*
 * Implements the base host's message box and log, the forwarding host, the installed-host pointer
 * and the language and error-name helpers. Each ForwardingModelHost method hands its arguments to
 * m_inner unchanged and returns its answer as is. g_modelHost points at a file-static headless
 * host from start-up, and again whenever SetModelHost gets null, so callers never test it for
 * null. Both language pickers read g_uiLanguage.
 */
#include "model/ModelHost.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>

int g_uiLanguage = 0;

int ModelHost::ShowMessageBox(const QString &text, int, int, const QString &)
{
    // Every headless box answers 1, so code asking for confirmation goes on as after OK.
    LogMessage(text);
    return 1;
}

void ModelHost::LogMessage(const QString &text)
{
    // Writes one line per call on stderr, prefixed and encoded as UTF-8 whatever the text's
    // language.
    std::fprintf(stderr, "moldaris: %s\n", text.toUtf8().constData());
}

// Like every forward below, this calls m_inner, which must not be null.
int ForwardingModelHost::ShowMessageBox(const QString &text, int language, int boxType,
                                        const QString &captions)
{
    return m_inner->ShowMessageBox(text, language, boxType, captions);
}
void ForwardingModelHost::LogMessage(const QString &text)
{
    m_inner->LogMessage(text);
}
void ForwardingModelHost::SetSliderX(int v, int lo, int hi, int single, int page)
{
    m_inner->SetSliderX(v, lo, hi, single, page);
}
void ForwardingModelHost::SetSliderY(int v, int lo, int hi, int single, int page)
{
    m_inner->SetSliderY(v, lo, hi, single, page);
}
void ForwardingModelHost::SetSliderZ(int v, int lo, int hi, int single, int page)
{
    m_inner->SetSliderZ(v, lo, hi, single, page);
}
void ForwardingModelHost::SetSliderH(int v, int lo, int hi, int single, int page)
{
    m_inner->SetSliderH(v, lo, hi, single, page);
}
void ForwardingModelHost::DisableSlider(int which)
{
    m_inner->DisableSlider(which);
}
void ForwardingModelHost::ShowPaletteDialog(bool show)
{
    m_inner->ShowPaletteDialog(show);
}
void ForwardingModelHost::ClearBackgroundPicture()
{
    m_inner->ClearBackgroundPicture();
}
void ForwardingModelHost::UpdateDimensionText()
{
    m_inner->UpdateDimensionText();
}
QString ForwardingModelHost::LibraryButtonName(const QObject *button) const
{
    return m_inner->LibraryButtonName(button);
}
void ForwardingModelHost::SetLibraryButtonCaption(QObject *button, const QString &caption)
{
    m_inner->SetLibraryButtonCaption(button, caption);
}
void ForwardingModelHost::SetLegoSliderRange(int max)
{
    m_inner->SetLegoSliderRange(max);
}
bool ForwardingModelHost::SelectionPlanes(double planes[4][4]) const
{
    return m_inner->SelectionPlanes(planes);
}
bool ForwardingModelHost::LegoSliceMode(int *level) const
{
    return m_inner->LegoSliceMode(level);
}
void ForwardingModelHost::BlockResChanged(int blockRes)
{
    m_inner->BlockResChanged(blockRes);
}
void ForwardingModelHost::ResetPlacementState()
{
    m_inner->ResetPlacementState();
}
void ForwardingModelHost::SetStartStage(int stage)
{
    m_inner->SetStartStage(stage);
}
bool ForwardingModelHost::HasController() const
{
    return m_inner->HasController();
}
int ForwardingModelHost::CurrentJob() const
{
    return m_inner->CurrentJob();
}
int ForwardingModelHost::CurrentDefaultModel() const
{
    return m_inner->CurrentDefaultModel();
}
void ForwardingModelHost::SetSelectedGroupID(int id)
{
    m_inner->SetSelectedGroupID(id);
}
int ForwardingModelHost::SelectedGroupID() const
{
    return m_inner->SelectedGroupID();
}
void ForwardingModelHost::ClearPickedCube()
{
    m_inner->ClearPickedCube();
}
void ForwardingModelHost::ResetPickState()
{
    m_inner->ResetPickState();
}
int ForwardingModelHost::DeleteJobCubeCount() const
{
    return m_inner->DeleteJobCubeCount();
}
void ForwardingModelHost::ForgetGroup(C_GROUP *group)
{
    m_inner->ForgetGroup(group);
}
bool ForwardingModelHost::WorldToScreen(const double world[3], double screen[3]) const
{
    return m_inner->WorldToScreen(world, screen);
}

namespace {
// A static object, so the fallback exists for the whole run and needs no owner.
ModelHost s_headlessHost;
}

ModelHost *g_modelHost = &s_headlessHost;

void SetModelHost(ModelHost *host)
{
    g_modelHost = host ? host : &s_headlessHost;
}

QString PickLanguage(const QString &joined)
{
    // A language outside 1 to 3 reads form 0, and so does an index past the forms given: with
    // "Yes|Ja" and language 2 the answer is Yes. Split always yields at least one form, so an
    // empty string answers empty.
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
    // Searches the table in order; where two names share a number on this system, the earlier
    // entry wins.
    for (const auto &entry : kNames) {
        if (entry.number == error)
            return QStringLiteral("MemoryError: ") + QLatin1String(entry.name);
    }
    // Also empty for 0, since every error constant is positive.
    return QString();
}
