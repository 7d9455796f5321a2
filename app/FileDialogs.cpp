/*
 * Builds each question on a QFileDialog set up for its kind (save, open one, open many, folder)
 * and hands it to Run. Run adds the shared settings, executes the dialog and reads back the
 * selection. A cancel or an empty selection gives an empty answer from every call.
 */
#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace filedialogs {

namespace {

// Runs a prepared dialog; answers the first chosen path or empty.
QString Run(QFileDialog &dialog, QString *chosenFilter)
{
    dialog.setObjectName(QStringLiteral("FileDialogDoor"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    // An accepted dialog with nothing selected counts as a cancel, so first() below is never
    // called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The chosen filter is written only on acceptance; a cancel leaves *chosenFilter as it was.
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

} // namespace

QString AskSaveFile(QWidget *parent, const QString &caption, const QString &proposal, const QString &filters,
                    const QString &selectedFilter, QString *chosenFilter)
{
    // The dialog starts in the proposal's folder, made absolute against the current folder when
    // the proposal is relative; the file name is filled in separately below.
    QFileDialog dialog(parent, caption, QFileInfo(proposal).absolutePath(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    dialog.selectFile(QFileInfo(proposal).fileName());
    return Run(dialog, chosenFilter);
}

QString AskOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filters)
{
    QFileDialog dialog(parent, caption, folder, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog, nullptr);
}

QStringList AskOpenFiles(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters)
{
    QFileDialog dialog(parent, caption, folder, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Run answers only the first file, so here it serves as the accept test, and the full list is
    // then read from the dialog.
    return Run(dialog, nullptr).isEmpty() ? QStringList() : dialog.selectedFiles();
}

QString AskFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return Run(dialog, nullptr);
}

} // namespace filedialogs
