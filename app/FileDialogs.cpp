#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace filedialogs {

namespace {

// Runs a prepared dialog; answers the chosen paths, empty when cancelled.
QStringList Run(QFileDialog &dialog, QString *chosenFilter)
{
    dialog.setObjectName(QStringLiteral("FileDialogDoor"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles();
}

QString First(const QStringList &paths)
{
    return paths.isEmpty() ? QString() : paths.first();
}

} // namespace

QString CleanFilters(const QString &filters)
{
    QStringList kept;
    for (QString entry : filters.split(QStringLiteral(";;"))) {
        while (!entry.isEmpty() && (entry.endsWith(QLatin1Char(';')) || entry.back().isSpace()))
            entry.chop(1);
        entry = entry.trimmed();
        if (!entry.isEmpty())
            kept << entry;
    }
    return kept.join(QStringLiteral(";;"));
}

QString AskSaveFile(QWidget *parent, const QString &caption, const QString &proposal, const QString &filters,
                    const QString &selectedFilter, QString *chosenFilter)
{
    QFileDialog dialog(parent, caption, QFileInfo(proposal).absolutePath(), CleanFilters(filters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(CleanFilters(selectedFilter));
    dialog.selectFile(QFileInfo(proposal).fileName());
    return First(Run(dialog, chosenFilter));
}

QString AskOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filters)
{
    QFileDialog dialog(parent, caption, folder, CleanFilters(filters));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return First(Run(dialog, nullptr));
}

QStringList AskOpenFiles(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters)
{
    QFileDialog dialog(parent, caption, folder, CleanFilters(filters));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return Run(dialog, nullptr);
}

QString AskFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return First(Run(dialog, nullptr));
}

} // namespace filedialogs
